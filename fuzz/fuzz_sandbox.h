// The scratch folder of a fuzz target that parses files: made under /tmp on
// first use (the replay driver calls no initializer) and removed at exit with
// whatever it holds, read-only folders included.
#ifndef FUZZ_FUZZ_SANDBOX_H
#define FUZZ_FUZZ_SANDBOX_H

#include <ftw.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <string>

namespace fuzzsandbox {

inline int openUp(const char* path, const struct stat* st, int type, struct FTW*) {
    if (type == FTW_D || type == FTW_DNR) chmod(path, (st->st_mode & 07777) | 0700);
    return 0;
}

inline int removeOne(const char* path, const struct stat*, int, struct FTW*) {
    remove(path);
    return 0;
}

// Read-only folders are opened up first so that their contents can go.
inline void removeTree(const std::string& dir) {
    nftw(dir.c_str(), openUp, 16, FTW_PHYS);
    nftw(dir.c_str(), removeOne, 16, FTW_PHYS | FTW_DEPTH);
}

inline std::string& folderText() {
    static std::string folder;
    return folder;
}

inline void removeFolder() { removeTree(folderText()); }

// The folder, named /tmp/<prefix>-XXXXXX.
inline const std::string& folder(const char* prefix) {
    std::string& dir = folderText();
    if (dir.empty()) {
        std::string pattern = std::string("/tmp/") + prefix + "-XXXXXX";
        if (mkdtemp(&pattern[0]) == nullptr) abort();
        dir = pattern;
        atexit(removeFolder);
    }
    return dir;
}

// Writes the fuzzer's bytes to path.
inline void writeInput(const std::string& path, const uint8_t* data, size_t size) {
    if (FILE* f = fopen(path.c_str(), "wb")) {
        if (size) fwrite(data, 1, size, f);
        fclose(f);
    }
}

}  // namespace fuzzsandbox

#endif
