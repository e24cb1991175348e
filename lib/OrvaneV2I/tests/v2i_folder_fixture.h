// A case that runs in a fresh working folder holding "./velmor/v2i", as
// the console's report files are named relative to it.
#ifndef ORVANEV2I_TESTS_V2I_FOLDER_FIXTURE_H
#define ORVANEV2I_TESTS_V2I_FOLDER_FIXTURE_H

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "fsw/fsw.h"
#include "klib/tests/scratch_folder.h"

namespace v2ifiles {

class WorkingFolder {
public:
    WorkingFolder() {
        m_folder = klibtest::makeScratchFolder("v2i_work");
        // Without it the test's files would go where it was started.
        if (m_folder.empty()) abort();
        char here[4096];
        m_previous = getcwd(here, sizeof here) != nullptr ? here : "/";
        EXPECT_EQ(0, chdir(m_folder.c_str()));
        EXPECT_EQ(0, mkdir("velmor", 0755));
        EXPECT_EQ(0, mkdir("velmor/v2i", 0755));
    }
    ~WorkingFolder() {
        (void)chdir(m_previous.c_str());
        (void)fsw_removeDir(m_folder.c_str(), true);
    }
    const std::string& path() const { return m_folder; }

    static std::string read(const std::string& name) {
        std::ifstream in(name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static bool exists(const std::string& name) {
        struct stat st;
        return stat(name.c_str(), &st) == 0;
    }
    static void write(const std::string& name, const std::string& text) {
        std::ofstream out(name, std::ios::binary);
        out << text;
    }
    // Sets the modification time, seconds after a fixed second.
    static void stamp(const std::string& name, int seconds) {
        timeval times[2] = {{1700000000 + seconds, 0}, {1700000000 + seconds, 0}};
        EXPECT_EQ(0, utimes(name.c_str(), times)) << name;
    }

private:
    std::string m_folder;
    std::string m_previous;
};

}  // namespace v2ifiles

#endif
