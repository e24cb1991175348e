// Container files and archives from outside: reading a container, writing it
// back, and extracting it as an archive into a fresh folder. Nothing may
// crash or hang, a container that reads must write and read back alike, and
// nothing may appear beside the target folder. The size and stream checks:
// a container that reads holds no more than the input (a block that claims
// more than the file holds must fail the read); one unpack writes no more
// than its limit, whatever its streams inflate to; and an entry that fails
// leaves the file it would replace as it was, with no temporary file left.
#include <dirent.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <map>
#include <string>

#include "FileCache/ArchiveFile.h"
#include "FileCache/MBDF.h"
#include "fuzz_sandbox.h"

namespace {

const unsigned long long kUnpackLimit = 1 << 20;
const char kPrevious[] = "previous\n";

// The sandbox holds the input and nothing else once the target is gone.
void checkSandbox(const std::string& sandbox) {
    std::string unexpected;
    if (DIR* d = opendir(sandbox.c_str())) {
        while (dirent* e = readdir(d)) {
            const std::string n = e->d_name;
            if (n != "." && n != ".." && n != "in.bin") unexpected = n;
        }
        closedir(d);
    }
    if (!unexpected.empty()) {
        fprintf(stderr, "written beside the target folder: %s\n", unexpected.c_str());
        abort();
    }
}

void fail(const char* what, const std::string& name) {
    fprintf(stderr, "%s: %s\n", what, name.c_str());
    abort();
}

bool readWhole(const std::string& path, std::string& out) {
    FILE* f = fopen(path.c_str(), "rb");
    if (f == nullptr) return false;
    out.clear();
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    fclose(f);
    return true;
}

// The bytes of every regular file below dir; a leftover temporary file of
// the replacing writer aborts.
unsigned long long treeBytes(const std::string& dir) {
    unsigned long long total = 0;
    DIR* d = opendir(dir.c_str());
    if (d == nullptr) return 0;
    while (dirent* e = readdir(d)) {
        const std::string n = e->d_name;
        if (n == "." || n == "..") continue;
        const std::string p = dir + "/" + n;
        struct stat st;
        if (lstat(p.c_str(), &st) != 0) continue;
        if (n.compare(0, 6, ".mbdf-") == 0) fail("temporary file left behind", p);
        if (S_ISDIR(st.st_mode)) total += treeBytes(p);
        else if (S_ISREG(st.st_mode)) total += (unsigned long long)st.st_size;
    }
    closedir(d);
    return total;
}

// The entry's bytes as a streamed read gives them; false when the read fails
// or gives more than one unpack may write.
bool streamedBytes(FILECACHE::ArchiveFile& a, const std::string& name, std::string& out) {
    FILECACHE::ArchiveReadHandle* h = nullptr;
    if (a.fopen(&h, name.c_str()) != 0) return false;
    out.clear();
    bool ok = true;
    unsigned char buf[4096];
    for (;;) {
        unsigned got = 0;
        if (a.fread(buf, &got, sizeof buf, h) < 0) {
            ok = false;
            break;
        }
        if (got == 0) break;
        out.append(reinterpret_cast<const char*>(buf), got);
        if (out.size() > kUnpackLimit) {
            ok = false;
            break;
        }
    }
    (void)a.fclose(h);
    return ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& sandbox = fuzzsandbox::folder("fc-fuzz");
    const std::string in = sandbox + "/in.bin";
    fuzzsandbox::writeInput(in, data, size);

    {
        FILECACHE::MBDF m;
        if (m.readAll(in.c_str(), true, nullptr, nullptr) == 0 && m.isValid()) {
            if (m.size() > size) fail("read more than the input holds", in);
            const std::string copy = sandbox + "/copy.bin";
            if (m.writeAll(copy.c_str(), nullptr, nullptr) != 0) abort();
            FILECACHE::MBDF back;
            if (back.readAll(copy.c_str(), true, nullptr, nullptr) != 0 ||
                back.blockNum() != m.blockNum() || back.size() != m.size())
                abort();
            remove(copy.c_str());
        }
        (void)FILECACHE::MBDF::checkValidity(in.c_str());
    }

    {
        FILECACHE::ArchiveFile a;
        if (a.load(sandbox.c_str(), "in.bin", nullptr, 0) == 0) {
            if (a.container().size() > size) fail("listed more than the input holds", in);
            char target[64];
            snprintf(target, sizeof target, "%s/t-XXXXXX", sandbox.c_str());
            if (mkdtemp(target) == nullptr) abort();

            // Each plain name listed once gets a previous file in the target,
            // and what a whole entry holds.
            std::map<std::string, int> seen;
            bool writerNames = false;
            for (const auto& e : a) {
                ++seen[e.name];
                writerNames = writerNames || e.name.find(".mbdf-") != std::string::npos;
            }
            std::map<std::string, std::pair<bool, std::string>> previous;
            for (const auto& e : a) {
                const std::string& n = e.name;
                if (e.isDirectory || seen[n] != 1 || n.empty() || n == "." || n == ".." ||
                    n.find('/') != std::string::npos || n.find('\\') != std::string::npos)
                    continue;
                FILE* f = fopen((std::string(target) + "/" + n).c_str(), "wb");
                if (f == nullptr) continue;
                fputs(kPrevious, f);
                fclose(f);
                std::string whole;
                const bool ok = streamedBytes(a, n, whole);
                previous[n] = std::make_pair(ok, whole);
            }

            if (a.begin() != a.end()) {
                std::string first;
                (void)streamedBytes(a, a.begin()->name, first);
            }
            a.setUnpackLimit(kUnpackLimit);
            (void)a.unpack(target, nullptr, nullptr);
            if (!writerNames &&
                treeBytes(target) > kUnpackLimit + previous.size() * (sizeof kPrevious - 1))
                fail("unpacked past its limit", in);
            for (const auto& p : previous) {
                std::string now;
                if (!readWhole(std::string(target) + "/" + p.first, now)) continue;
                if (now != kPrevious && !(p.second.first && now == p.second.second))
                    fail("a target was cut", p.first);
            }
            fuzzsandbox::removeTree(target);
        }
    }
    checkSandbox(sandbox);
    return 0;
}
