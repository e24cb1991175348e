// Container files and archives from outside: reading a container, writing it
// back, and extracting it as an archive into a fresh folder. Nothing may
// crash or hang, a container that reads must write and read back alike, and
// nothing may appear beside the target folder.
#include <ftw.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "FileCache/ArchiveFile.h"
#include "FileCache/MBDF.h"
#include "klib/klib_cfg.h"

namespace {

std::string g_sandbox;

int openUp(const char* path, const struct stat* st, int type, struct FTW*) {
    if (type == FTW_D || type == FTW_DNR) chmod(path, (st->st_mode & 07777) | 0700);
    return 0;
}

int removeOne(const char* path, const struct stat*, int, struct FTW*) {
    remove(path);
    return 0;
}

// Read-only folders an archive made are opened up first so that they can go.
void removeTree(const std::string& dir) {
    nftw(dir.c_str(), openUp, 16, FTW_PHYS);
    nftw(dir.c_str(), removeOne, 16, FTW_PHYS | FTW_DEPTH);
}

void removeSandbox() { removeTree(g_sandbox); }

// The sandbox holds the input and nothing else once the target is gone.
void checkSandbox() {
    std::string unexpected;
    if (DIR* d = opendir(g_sandbox.c_str())) {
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

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char tmpl[] = "/tmp/fc-fuzz-XXXXXX";
    if (mkdtemp(tmpl) == nullptr) abort();
    g_sandbox = tmpl;
    atexit(removeSandbox);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (g_sandbox.empty()) LLVMFuzzerInitialize(nullptr, nullptr);    // replay driver
    const std::string in = g_sandbox + "/in.bin";
    if (FILE* f = fopen(in.c_str(), "wb")) {
        if (size) fwrite(data, 1, size, f);
        fclose(f);
    }

    {
        FILECACHE::MBDF m;
        if (m.readAll(in.c_str(), true, nullptr, nullptr) == 0 && m.isValid()) {
            const std::string copy = g_sandbox + "/copy.bin";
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
        if (a.load(g_sandbox.c_str(), "in.bin", nullptr, 0) == 0) {
            char target[64];
            snprintf(target, sizeof target, "%s/t-XXXXXX", g_sandbox.c_str());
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
            removeTree(target);
        }
    }
    checkSandbox();
    return 0;
}
