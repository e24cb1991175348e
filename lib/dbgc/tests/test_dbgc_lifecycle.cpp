// The debug output and the log hooks from program start to their end.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "dbgc/LogBackend.h"
#include "dbgc_test_util.h"
#include "klib/klib_cfg.h"

namespace {

size_t WholeLines(const std::string& text, const std::regex& whole, size_t* broken) {
    std::istringstream in(text);
    size_t n = 0;
    *broken = 0;
    for (std::string line; std::getline(in, line);) {
        if (std::regex_match(line, whole)) {
            ++n;
        } else {
            ++*broken;
        }
    }
    return n;
}

TEST(DebugOutputLifecycle, FromStartToFinalise) {
    // Before the OS wrapper runs no semaphore can be had: log lines are still
    // printed, and a print reports the failure once and returns.
    EXPECT_EQ(KLIB::GetLogBackend(), &DBGC::logBackend());
    EXPECT_EQ(dbgFinalize(), (kerr_t)0x80000000);
    std::string out = CapturedStdout([] {
        K_LOG("[i] Main::start - %s\n", "early");
        EXPECT_EQ(dbgPrintf("locked %d\n", 1), 0);
        EXPECT_EQ(dbgPrintfRaw("raw %d\n", 2), 6);
    });
    EXPECT_EQ(out, "test_dbgc_lifecycle.cpp\t[   36]:\t[i] Main::start - early\nraw 2\n");
    EXPECT_EQ(DBGC::DataLogger::getInstance()->size(1), 0u);

    // Started: the owner sets up the logger and registers its output.
    ASSERT_EQ(oswrap_init(), 0);
    DBGC::DataLogger& logger = *DBGC::DataLogger::getInstance();
    ASSERT_EQ(logger.initialize(0, 300, 1000), 0);
    CaptureIO window;
    ASSERT_EQ(dbgAddLowIO(window), 0);
    out = CapturedStdout([] { EXPECT_EQ(dbgPrintf("locked %d\n", 3), 9); });
    EXPECT_EQ(out, "locked 3\n");
    EXPECT_EQ(window.text(), "locked 3\n");

    // Finalised: locked prints and registrations end, raw prints and log
    // lines go to standard output only, still whole from several threads.
    ASSERT_EQ(dbgFinalize(), 0);
    EXPECT_EQ(dbgFinalize(), (kerr_t)0x80000000);
    CaptureIO late;
    window.reset();
    out = CapturedStdout([&] {
        EXPECT_EQ(dbgPrintf("gone\n"), 0);
        EXPECT_EQ(dbgPrintStr("gone\n"), 0);
        EXPECT_EQ(dbgAddLowIO(late), 0);
        EXPECT_EQ(dbgPrintfRaw("raw after\n"), 10);
        std::vector<std::thread> threads;
        StartLine start(4);
        for (int t = 0; t < 4; ++t) {
            threads.emplace_back([t, &start] {
                start.arrive();
                for (int i = 0; i < 100; ++i) K_LOG("[i] Late::run - thread %d line %d\n", t, i);
            });
        }
        for (std::thread& th : threads) th.join();
    });
    EXPECT_EQ(window.text(), "");
    EXPECT_EQ(late.text(), "");
    EXPECT_EQ(out.substr(0, 10), "raw after\n");
    size_t broken = 0;
    const std::regex whole(R"(test_dbgc_lifecycle\.cpp\t\[ *\d+\]:\t\[i\] Late::run - thread \d line \d+)");
    EXPECT_EQ(WholeLines(out.substr(10), whole, &broken), 400u);
    EXPECT_EQ(broken, 0u);
    EXPECT_EQ(logger.size(1), 400u);

    ASSERT_EQ(logger.finalize(), 0);
    EXPECT_EQ(logger.push(1, 1, "f", 1, "x"), (kerr_t)0x80000000);
    EXPECT_EQ(oswrap_exit(), 0);
}

}  // namespace
