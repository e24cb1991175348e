#include <stdarg.h>

#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "dbgc/LogBackend.h"
#include "dbgc_test_util.h"
#include "klib/klib_cfg.h"

namespace {

class LogBackendTest : public DbgcTest {};

// A message given as a variable, as the level table needs; the hooks forward
// it to the backend unchanged.
void Message(const char* format, ...) {
    va_list args;
    va_start(args, format);
    KLIB::GetLogBackend()->deviceLogMsg(format, args);
    va_end(args);
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST_F(LogBackendTest, InstalledFromProgramStart) {
    // Nothing in this program installed it by hand.
    EXPECT_EQ(KLIB::GetLogBackend(), &DBGC::logBackend());
    EXPECT_EQ(DBGC::installLogBackend(), &DBGC::logBackend());
}

TEST_F(LogBackendTest, HeadPadsTheBaseNameAndLine) {
    struct Case {
        const char* path;
        int line;
        const char* head;
        const char* file;
    } cases[] = {
        {"/a/b/Foo", 42, "Foo                    \t[   42]:\t", "Foo"},
        {"NoSlash.cpp", 7, "NoSlash.cpp            \t[    7]:\t", "NoSlash.cpp"},
        {"/x/AVeryLongFileNameBeyondTheWidth.cpp", 123456, "AVeryLongFileNameBeyondTheWidth.cpp\t[123456]:\t",
         "AVeryLongFileNameBeyondTheWidth.cpp"},
    };
    for (const Case& c : cases) {
        a().reset();
        const std::string out = CapturedStdout([&] {
            EXPECT_EQ(klib_cfg_devicelog_head(c.path, c.line), 0);
            EXPECT_EQ(klib_cfg_devicelog_msg("[i] Test::run - hello %d\n", 5), 0);
        });
        const std::string line = std::string(c.head) + "[i] Test::run - hello 5\n";
        EXPECT_EQ(a().text(), line) << c.path;
        EXPECT_EQ(out, line) << c.path;
        const DBGC::LogRecord r = last(1);
        EXPECT_STREQ(r.file, c.file);
        EXPECT_EQ(r.line, (uint32_t)c.line);
        EXPECT_STREQ(r.message, "[i] Test::run - hello 5\n");
    }
}

TEST_F(LogBackendTest, LevelComesFromTheFirstThreeCharacters) {
    struct Case {
        const char* format;
        unsigned int level;
    } cases[] = {
        {"[i] A::b - info\n", 1}, {"[W] A::b - warn\n", 2}, {"[E] A::b - error\n", 3},
        {"[I] A::b - info\n", 1}, {"*** A::b - stars\n", 1}, {"[E", 1},
        {"[e] lower case\n", 1},  {"", 1},
    };
    for (const Case& c : cases) {
        CapturedStdout([&] {
            klib_cfg_devicelog_head("/src/Lvl.cpp", 1);
            Message(c.format);
        });
        const DBGC::LogRecord r = last(1);
        EXPECT_EQ(r.level, c.level) << c.format;
        EXPECT_EQ(r.category, 1u) << c.format;
        EXPECT_STREQ(r.message, c.format);
    }
    EXPECT_EQ(logger().size(0), 0u);
}

TEST_F(LogBackendTest, ModeOffStillLogsButPrintsNothing) {
    ASSERT_EQ(dbgSetDbgMode(0), 0);
    const std::string out = CapturedStdout([&] { K_LOG("[W] Test::quiet - %s\n", "still kept"); });
    ASSERT_EQ(dbgSetDbgMode(1), 0);
    EXPECT_EQ(out, "");
    EXPECT_EQ(a().text(), "");
    const DBGC::LogRecord r = last(1);
    EXPECT_EQ(r.level, 2u);
    EXPECT_STREQ(r.message, "[W] Test::quiet - still kept\n");
    EXPECT_STREQ(r.file, "test_LogBackend.cpp");
}

TEST_F(LogBackendTest, HardErrorIsAnEventRecordAtLevel4) {
    CapturedStdout([&] { K_HARDERR("[E] Test::fail - code %X\n", 0xBEEFu); });
    ASSERT_EQ(logger().size(0), 1u);
    const DBGC::LogRecord r = record(0, 0);
    EXPECT_EQ(r.category, 0u);
    EXPECT_EQ(r.level, 4u);
    EXPECT_STREQ(r.message, "[E] Test::fail - code BEEF\n");
    EXPECT_EQ(logger().size(1), 1u);
    EXPECT_NE(a().text().find("\t[E] Test::fail - code BEEF\n"), std::string::npos);
}

TEST_F(LogBackendTest, DebugBreakLogsAtLevel5AndExecutionContinues) {
    struct Case {
        const char* path;
        int line;
        const char* message;
        const char* printed;
    } cases[] = {
        {"/x/y", 7, "K_DBGBRK /x/y:[7]", "****** K_DBGBRK /x/y:[7]\n"},
        // A path is text, never a format.
        {"/odd/%s%d%n.cpp", 3, "K_DBGBRK /odd/%s%d%n.cpp:[3]", "****** K_DBGBRK /odd/%s%d%n.cpp:[3]\n"},
    };
    for (const Case& c : cases) {
        a().reset();
        int result = -1;
        const std::string out = CapturedStdout([&] { result = klib_cfg_dbgbrk(c.path, c.line); });
        EXPECT_EQ(result, 0);
        const DBGC::LogRecord r = last(1);
        EXPECT_EQ(r.category, 1u);
        EXPECT_EQ(r.level, 5u);
        EXPECT_STREQ(r.file, c.path);  // the full path
        EXPECT_EQ(r.line, (uint32_t)c.line);
        EXPECT_STREQ(r.message, c.message);
        EXPECT_EQ(a().text(), c.printed);
        EXPECT_EQ(out, c.printed);
    }
    bool continued = false;
    CapturedStdout([&] {
        K_DBGBRK();
        continued = true;
    });
    EXPECT_TRUE(continued);
    EXPECT_EQ(last(1).level, 5u);
}

TEST_F(LogBackendTest, LongMessagesArePrintedTo399AndKeptTo255Characters) {
    struct Case {
        size_t length;
        size_t printed;
        size_t kept;
    } cases[] = {{254, 254, 254}, {255, 255, 255}, {300, 300, 255}, {399, 399, 255}, {500, 399, 255}};
    for (const Case& c : cases) {
        a().reset();
        const std::string text = "[i] Long::run - " + std::string(c.length - 16, 'x');
        const std::string out = CapturedStdout([&] { K_LOG("%s", text.c_str()); });
        const std::string head = "test_LogBackend.cpp    \t[";
        ASSERT_EQ(out.compare(0, head.size(), head), 0) << c.length;
        const size_t body = out.find("]:\t") + 3;
        EXPECT_EQ(out.substr(body), text.substr(0, c.printed)) << c.length;
        EXPECT_EQ(a().text(), out) << c.length;
        EXPECT_EQ(a().sends().size(), 1u) << "one whole line, one send";
        EXPECT_EQ(std::string(last(1).message), text.substr(0, c.kept)) << c.length;
    }
}

TEST_F(LogBackendTest, AnotherThreadsLineBetweenHeadAndMessageStaysApart) {
    a().reset();
    const std::string out = CapturedStdout([&] {
        EXPECT_EQ(klib_cfg_devicelog_head("/src/First.cpp", 11), 0);
        std::thread other([] { K_LOG("[W] Other::run - in between\n"); });
        other.join();
        EXPECT_EQ(klib_cfg_devicelog_msg("[i] First::run - %d\n", 1), 0);
    });
    // The other thread's whole line first, then this one's, nothing else.
    const std::string other = out.substr(0, out.find('\n') + 1);
    EXPECT_TRUE(std::regex_match(other, std::regex(R"(test_LogBackend\.cpp    \t\[ *\d+\]:\t\[W\] Other::run - in between\n)")))
        << other;
    EXPECT_EQ(out.substr(other.size()), "First.cpp              \t[   11]:\t[i] First::run - 1\n");
    EXPECT_EQ(a().text(), out);
    const DBGC::LogRecord r = last(1);
    EXPECT_STREQ(r.file, "First.cpp");
    EXPECT_EQ(r.line, 11u);
    const DBGC::LogRecord o = record(1, logger().size(1) - 2);
    EXPECT_STREQ(o.file, "test_LogBackend.cpp");
    EXPECT_EQ(o.level, 2u);
}

TEST_F(LogBackendTest, FourThreadsAtOnceGiveWholeLines) {
    const int kLines = 200;
    const std::string out = CapturedStdout([&] {
        std::vector<std::thread> threads;
        StartLine start(4);
        for (int t = 0; t < 4; ++t) {
            threads.emplace_back([t, &start] {
                start.arrive();
                for (int i = 0; i < kLines; ++i) K_LOG("[i] Worker::run - thread %d line %d done\n", t, i);
            });
        }
        for (std::thread& th : threads) th.join();
    });
    const std::regex whole(R"(test_LogBackend\.cpp    \t\[ *\d+\]:\t\[i\] Worker::run - thread (\d) line (\d+) done)");
    for (const std::string& text : {a().text(), out}) {
        const std::vector<std::string> lines = Lines(text);
        ASSERT_EQ(lines.size(), 4u * kLines);
        int next[4] = {0, 0, 0, 0};
        for (const std::string& line : lines) {
            std::smatch m;
            ASSERT_TRUE(std::regex_match(line, m, whole)) << line;
            const int t = std::stoi(m[1]);
            EXPECT_EQ(std::stoi(m[2]), next[t]++) << line;
        }
    }
    EXPECT_EQ(logger().size(1), 4u * kLines);
    const std::regex message(R"(\[i\] Worker::run - thread \d line \d+ done\n)");
    for (uint32_t i = 0; i < logger().size(1); ++i) {
        const DBGC::LogRecord r = record(1, i);
        EXPECT_TRUE(std::regex_match(r.message, message))
            << r.message;
        EXPECT_STREQ(r.file, "test_LogBackend.cpp");
    }
}

}  // namespace
