// A benchmark's scratch folder under TMPDIR, removed when the program ends:
// also where the object that holds it is kept to the end on purpose (views
// keep models that live in it) and where a failed setup ends the program
// through rv8bench::abortRun.
#ifndef RV8_BENCH_BENCH_TEMP_H
#define RV8_BENCH_BENCH_TEMP_H

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include <QFile>
#include <QTemporaryDir>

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

class TempDir : public QTemporaryDir {
public:
    TempDir() {
        if (isValid()) detail::removeAtExit(QFile::encodeName(path()).toStdString());
    }
};

// Ends a run whose setup or check failed, leaving no scratch folder behind.
[[noreturn]] inline void abortRun() {
    std::fflush(stdout);
    detail::removeScratchFolders();
    std::abort();
}

}  // namespace rv8bench

#endif
