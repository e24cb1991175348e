// Replays a libFuzzer entry point over files and folders without libFuzzer, so
// that a build without fuzzing still runs every seed through the target.
#include <dirent.h>
#include <stdint.h>
#include <stdio.h>
#include <sys/stat.h>

#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

static int replayFile(const std::string& path) {
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) {
        fprintf(stderr, "cannot open %s\n", path.c_str());
        return 1;
    }
    std::vector<uint8_t> bytes;
    uint8_t buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0) bytes.insert(bytes.end(), buf, buf + n);
    fclose(f);
    // An empty file arrives as a null pointer with size 0, so a target has to test the size before
    // it reads a byte. A failed check inside the target ends the whole process, so its return
    // value carries nothing here.
    LLVMFuzzerTestOneInput(bytes.empty() ? nullptr : bytes.data(), bytes.size());
    return 0;
}

static int replay(const std::string& path) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0) {
        fprintf(stderr, "no such corpus %s\n", path.c_str());
        return 1;
    }
    if (!S_ISDIR(st.st_mode)) return replayFile(path);
    DIR* d = opendir(path.c_str());
    if (!d) return 1;
    int rc = 0;
    while (dirent* e = readdir(d)) {
        std::string name = e->d_name;
        // Following these two would walk the same folder again or climb into its parent.
        if (name == "." || name == "..") continue;
        // The OR keeps an earlier failure while the remaining entries still run.
        rc |= replay(path + "/" + name);
    }
    closedir(d);
    return rc;
}

int main(int argc, char** argv) {
    int rc = 0;
    // With no arguments nothing is replayed and the exit status is 0.
    for (int i = 1; i < argc; ++i) rc |= replay(argv[i]);
    return rc;
}
