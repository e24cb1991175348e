// Where a test program keeps its pictures for a look after the run: a folder
// of this process's own under the program's output folder in the build tree
// (its RV8_TEST_OUTPUT_DIR), made at first use and named in the log. Copies
// of one program run at once (two CTest runs of one build, a sweep) then
// never write over or remove each other's pictures.
#ifndef KLIB_TESTS_OUTPUT_FOLDER_H
#define KLIB_TESTS_OUTPUT_FOLDER_H

#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <string>

namespace klibtest {

// <base>/<date>-<time>-<pid>-XXXXXX, the same for every call in the process:
// the names sort by the run's start, and the process number matches a log.
// A program that cannot make it ends here, rather than keep its pictures
// where another run's go.
inline const std::string& runOutputFolder(const char* base) {
    static const std::string folder = [base] {
        std::string parent = base != nullptr ? base : "";
        for (size_t at = 1; at <= parent.size(); ++at)
            if (at == parent.size() || parent[at] == '/') (void)mkdir(parent.substr(0, at).c_str(), 0755);
        char stamp[32] = {};
        const time_t now = time(nullptr);
        struct tm local = {};
        if (localtime_r(&now, &local) != nullptr) (void)strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
        std::string pattern = parent + "/" + stamp + "-" + std::to_string(getpid()) + "-XXXXXX";
        if (parent.empty() || mkdtemp(&pattern[0]) == nullptr) {
            fprintf(stderr, "no output folder of this run's own under '%s': %s\n", parent.c_str(), strerror(errno));
            abort();
        }
        fprintf(stderr, "pictures of this run: %s\n", pattern.c_str());
        return pattern;
    }();
    return folder;
}

}  // namespace klibtest

#endif
