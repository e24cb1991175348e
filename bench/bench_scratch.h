// A benchmark's scratch folders under TMPDIR, removed when the program ends,
// also where a failed setup or check ends it through rv8bench::abortRun.
#ifndef RV8_BENCH_BENCH_SCRATCH_H
#define RV8_BENCH_BENCH_SCRATCH_H

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "klib/tests/scratch_folder.h"

namespace rv8bench {

namespace detail {

struct ScratchFolders {
    std::mutex mutex;
    std::vector<std::string> paths;
};

inline ScratchFolders& scratchFolders() {
    static ScratchFolders* folders = new ScratchFolders;  // kept: used from atexit
    return *folders;
}

inline void removeScratchFolders() {
    ScratchFolders& f = scratchFolders();
    std::lock_guard<std::mutex> lock(f.mutex);
    for (const std::string& p : f.paths) {
        std::error_code ignored;
        std::filesystem::remove_all(p, ignored);
    }
    f.paths.clear();
}

inline void removeAtExit(const std::string& path) {
    ScratchFolders& f = scratchFolders();
    std::lock_guard<std::mutex> lock(f.mutex);
    if (f.paths.empty()) std::atexit(removeScratchFolders);
    f.paths.push_back(path);
}

}  // namespace detail

// Ends a run whose setup or check failed, leaving no scratch folder behind.
[[noreturn]] inline void abortRun() {
    std::fflush(stdout);
    detail::removeScratchFolders();
    std::abort();
}

// A new folder <TMPDIR>/<prefix>-XXXXXX for the rest of the run; the run
// ends when none can be made.
inline std::string scratchFolder(const char* prefix) {
    const std::string path = klibtest::makeScratchFolder(prefix);
    if (path.empty()) {
        std::fprintf(stderr, "no scratch folder %s-* under %s\n", prefix, klibtest::tempRoot().c_str());
        abortRun();
    }
    detail::removeAtExit(path);
    return path;
}

}  // namespace rv8bench

#endif
