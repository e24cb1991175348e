// Scratch folders of tests and benchmarks: under TMPDIR, where the C
// library's and Qt's own temporary files go, else under /tmp.
#ifndef KLIB_TESTS_SCRATCH_FOLDER_H
#define KLIB_TESTS_SCRATCH_FOLDER_H

#include <stdlib.h>

#include <string>

namespace klibtest {

inline std::string tempRoot() {
    const char* t = getenv("TMPDIR");
    std::string root = t != nullptr && t[0] == '/' ? t : "/tmp";
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    return root;
}

// A new folder <temp root>/<prefix>-XXXXXX; empty when none could be made,
// never a folder that existed before (callers remove what they get).
inline std::string makeScratchFolder(const char* prefix) {
    std::string pattern = tempRoot() + "/" + prefix + "-XXXXXX";
    return mkdtemp(&pattern[0]) != nullptr ? pattern : std::string();
}

}  // namespace klibtest

#endif
