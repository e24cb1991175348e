// Container files and archives from outside: reading a container, writing it
// back, and extracting it as an archive into a fresh folder. Nothing may
// crash or hang, a container that reads must write and read back alike, and
// nothing may appear beside the target folder.
#include <dirent.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

#include <string>

#include "FileCache/ArchiveFile.h"
#include "FileCache/MBDF.h"
#include "fuzz_sandbox.h"

namespace {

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& sandbox = fuzzsandbox::folder("fc-fuzz");
    const std::string in = sandbox + "/in.bin";
    fuzzsandbox::writeInput(in, data, size);

    {
        FILECACHE::MBDF m;
        if (m.readAll(in.c_str(), true, nullptr, nullptr) == 0 && m.isValid()) {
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
            char target[64];
            snprintf(target, sizeof target, "%s/t-XXXXXX", sandbox.c_str());
            if (mkdtemp(target) == nullptr) abort();
            (void)a.unpack(target, nullptr, nullptr);
            if (a.begin() != a.end()) {
                FILECACHE::ArchiveReadHandle* h = nullptr;
                if (a.fopen(&h, a.begin()->name.c_str()) == 0) {
                    unsigned char buf[4096];
                    unsigned got = 0;
                    while (a.fread(buf, &got, sizeof buf, h) >= 0 && got != 0) {
                    }
                    (void)a.fclose(h);
                }
            }
            fuzzsandbox::removeTree(target);
        }
    }
    checkSandbox(sandbox);
    return 0;
}
