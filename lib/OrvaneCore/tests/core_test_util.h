// Shared pieces of the core-library tests: a scratch folder per test and
// small file helpers.
#ifndef ORVANECORE_TESTS_CORE_TEST_UTIL_H
#define ORVANECORE_TESTS_CORE_TEST_UTIL_H

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../../../fuzz/fuzz_sandbox.h"
#include "klib/tests/scratch_folder.h"

namespace coretest {

// The scratch folders a process removed, removed once more as it ends:
// objects that outlive a test, such as the editor's settings, which write
// their file back when the process ends, would make them again. Made with
// the process's first scratch folder, before any such object, so it ends
// after them.
class RemovedScratchFolders {
public:
    static RemovedScratchFolders& instance() {
        static RemovedScratchFolders folders;
        return folders;
    }
    void add(const std::string& path) { m_Paths.push_back(path); }
    ~RemovedScratchFolders() {
        for (const std::string& path : m_Paths) fuzzsandbox::removeTree(path);
    }

private:
    std::vector<std::string> m_Paths;
};

// A scratch folder, removed with its contents at the end of the test.
class ScratchDir {
public:
    ScratchDir() : m_Path(klibtest::makeScratchFolder("orvanecore")) {
        if (m_Path.empty()) ADD_FAILURE() << "mkdtemp";
        (void)RemovedScratchFolders::instance();
    }
    ~ScratchDir() {
        if (m_Path.empty()) return;
        fuzzsandbox::removeTree(m_Path);
        RemovedScratchFolders::instance().add(m_Path);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& path() const { return m_Path; }
    std::string operator/(const std::string& name) const { return m_Path + "/" + name; }

private:
    std::string m_Path;
};

inline void makeDir(const std::string& path) { ASSERT_EQ(mkdir(path.c_str(), 0755), 0) << path; }

inline void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    ASSERT_TRUE(out.good()) << path;
}

inline bool exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace coretest

#endif
