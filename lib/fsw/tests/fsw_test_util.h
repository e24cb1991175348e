// Test helpers: a scratch folder, file helpers, a time-zone switch and a log
// catcher. The file cache's tests build on them.
#ifndef FSW_TESTS_FSW_TEST_UTIL_H
#define FSW_TESTS_FSW_TEST_UTIL_H

#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fsw/fsw.h"
#include "klib/klib_cfg.h"

namespace fswtest {

namespace fs = std::filesystem;

// A fresh folder under the system's temporary folder, removed afterwards
// (remove_all does not follow links, so an outside target survives it).
class TempDir : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "fswtest-XXXXXX").string();
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        ASSERT_NE(mkdtemp(buf.data()), nullptr);
        root_ = buf.data();
    }
    void TearDown() override {
        std::error_code ec;
        // Read-only folders made by a test are opened up so that they can go.
        for (auto it = fs::recursive_directory_iterator(root_, ec);
             it != fs::recursive_directory_iterator(); it.increment(ec))
            if (!it->is_symlink()) fs::permissions(it->path(), fs::perms::owner_all,
                                                   fs::perm_options::add, ec);
        fs::remove_all(root_, ec);
    }
    std::string path(const std::string& rel) const { return root_ + "/" + rel; }

    std::string root_;
};

inline fsw_DateTime dt(int y, int mo, int d, int h, int mi, int s) {
    return fsw_DateTime{(uint16_t)y, (uint8_t)mo, (uint8_t)d, (uint8_t)h, (uint8_t)mi, (uint8_t)s};
}

inline void writeFile(const std::string& path, const std::string& data) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << data;
}

inline std::string readFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

inline mode_t modeOf(const std::string& path) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0) return (mode_t)-1;
    return st.st_mode & 07777;
}

inline bool isLink(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

inline bool exists(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

// Switches the process's time zone for one test.
class ScopedTz {
public:
    explicit ScopedTz(const char* tz) {
        const char* old = getenv("TZ");
        had_ = old != nullptr;
        if (had_) old_ = old;
        setenv("TZ", tz, 1);
        tzset();
    }
    ~ScopedTz() {
        if (had_) setenv("TZ", old_.c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

private:
    bool had_ = false;
    std::string old_;
};

// Collects log messages and debug breaks while installed.
class LogCatcher : public KLIB::ILogBackend {
public:
    LogCatcher() { prev_ = KLIB::SetLogBackend(this); }
    ~LogCatcher() override { KLIB::SetLogBackend(prev_); }
    void deviceLogHead(const char*, int) override {}
    // The formats are the logging code's own literals.
    __attribute__((format(printf, 2, 0))) void deviceLogMsg(const char* format,
                                                            va_list args) override {
        char buf[1024];
        vsnprintf(buf, sizeof buf, format, args);
        messages.push_back(buf);
    }
    void hardErrorHead(const char*, int) override {}
    void hardErrorMsg(const char*, va_list) override {}
    void debugBreak(const char*, int) override { ++breaks; }

    bool logged(const std::string& part) const {
        for (const std::string& m : messages)
            if (m.find(part) != std::string::npos) return true;
        return false;
    }

    std::vector<std::string> messages;
    int breaks = 0;

private:
    KLIB::ILogBackend* prev_ = nullptr;
};

}  // namespace fswtest

#endif
