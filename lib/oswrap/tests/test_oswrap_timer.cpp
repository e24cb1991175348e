// The millisecond counter, its test hook, sleeping and millisecond timers.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <string>

#include "oswrap_fixture.h"

namespace {

class OswrapTimer : public ::testing::Test {
protected:
    void TearDown() override { oswrap_test_Set1msOffset(0); }
    static uint32_t count() {
        uint32_t c = 0;
        EXPECT_EQ(oswrap_Get1msCount(&c), 0);
        return c;
    }
    // The monotonic clock in milliseconds, as the counter reads it (from
    // the start the environment gave, when it gave one).
    static uint32_t mono() {
        struct timespec ts;
        clock_gettime(CLOCK_MONOTONIC, &ts);
        return (uint32_t)((uint64_t)ts.tv_sec * 1000u + (uint64_t)ts.tv_nsec / 1000000u) +
               oswrap_test_Get1msStartOffset();
    }
};

// A reading taken between two readings of the monotonic clock is, less its
// offset, within them (modulo the wrap), however late the thread ran.
::testing::AssertionResult between(uint32_t before, uint32_t reading, uint32_t offset, uint32_t after) {
    if (reading - offset - before <= after - before) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << std::hex << "0x" << reading << " - 0x" << offset
                                         << " is outside [0x" << before << ", 0x" << after << "]";
}

}  // namespace

TEST_F(OswrapTimer, CounterRunsOnTheMonotonicClockPlusTheTestOffset) {
    uint32_t before = mono();
    uint32_t c = count();
    EXPECT_TRUE(between(before, c, 0, mono()));

    oswrap_test_Advance1ms(123456);
    EXPECT_EQ(oswrap_test_Get1msOffset(), 123456u);
    before = mono();
    c = count();
    EXPECT_TRUE(between(before, c, 123456u, mono()));

    // Setting the count: the readings run on from the value set.
    before = mono();
    oswrap_test_Set1msCount(0xFFFFFFF0u);
    c = count();
    EXPECT_TRUE(between(before, c, 0xFFFFFFF0u - before, mono()));
    oswrap_test_Advance1ms(0x20);
    c = count();
    EXPECT_TRUE(between(before, c, 0x10u - before, mono()));  // wrapped
    EXPECT_EQ(oswrap_Get1msCount(nullptr), OSWRAP_E_PAR);
}

// The start the environment gives is read in a program of its own (this one,
// run again for the case below): a process reads it once, as it is loaded.
TEST_F(OswrapTimer, TheEnvironmentSetsWhereTheCounterStarts) {
    struct Row {
        const char* start;
        uint32_t expected;  // what the first reading is at least
        bool taken;
    } const rows[] = {
        {"-5000", 0xFFFFFFFFu - 4999u, true},
        {"2147478648", 2147478648u, true},
        {"0x7FFFEC78", 0x7FFFEC78u, true},
        {"soon", 0, false},
        {"12ms", 0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.start);
        std::string command = "RV8_TEST_1MS_START='";
        command += row.start;
        command += "' RV8_TEST_1MS_START_CHECK=";
        command += row.taken ? std::to_string(row.expected) : std::string("none");
        command += " /proc/" + std::to_string(getpid()) +
                   "/exe --gtest_filter=OswrapTimer.StartOfTheEnvironment_InItsOwnProcess 2>&1";
        FILE* child = popen(command.c_str(), "r");
        ASSERT_NE(child, nullptr);
        std::string output;
        char buffer[512];
        while (fgets(buffer, sizeof buffer, child) != nullptr) output += buffer;
        const int status = pclose(child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
        EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
        EXPECT_EQ(output.find("is no number") != std::string::npos, !row.taken) << output;
    }
}

// Run by the case above in a program of its own; nothing to check otherwise.
TEST_F(OswrapTimer, StartOfTheEnvironment_InItsOwnProcess) {
    const char* check = getenv("RV8_TEST_1MS_START_CHECK");
    if (check == nullptr) GTEST_SKIP() << "run by TheEnvironmentSetsWhereTheCounterStarts";
    const uint32_t first = count();
    if (strcmp(check, "none") == 0) {
        EXPECT_EQ(oswrap_test_Get1msStartOffset(), 0u);
    } else {
        // The program ran a moment before its first reading: within 10 s.
        EXPECT_LT(first - (uint32_t)strtoul(check, nullptr, 10), 10000u) << first;
        EXPECT_NE(oswrap_test_Get1msStartOffset(), 0u);
    }
    // The counter runs on from there with the test hook as ever.
    const uint32_t before = mono();
    oswrap_test_Advance1ms(1000);
    EXPECT_TRUE(between(before, count(), 1000u, mono()));
}

TEST_F(OswrapTimer, AFrozenCounterMovesOnlyByTheHookAndThawsWithoutAJump) {
    oswrap_test_Freeze1ms(1);
    const uint32_t held = count();
    // Real milliseconds pass: the spans show that the held counter does not
    // move with them.
    oswrap_WaiTsk(5);
    EXPECT_EQ(count(), held);
    oswrap_test_Advance1ms(100);
    EXPECT_EQ(count(), held + 100);
    oswrap_test_Set1msCount(0xFFFFFFF0u);
    oswrap_WaiTsk(5);
    EXPECT_EQ(count(), 0xFFFFFFF0u);
    oswrap_test_Freeze1ms(0);
    const uint32_t thawed = count() - 0xFFFFFFF0u;
    EXPECT_LT(thawed, 1000u) << "runs on from the held reading";
}

TEST_F(OswrapTimer, ClockHelpers) {
    uint32_t sec = 0, usec = 0;
    EXPECT_EQ(oswrap_Get1usCount(&sec, &usec), 0);
    EXPECT_GT(sec, 1600000000u);  // the wall clock, not the monotonic one
    EXPECT_LT(usec, 1000000u);
    EXPECT_EQ(oswrap_CnvSysClk(4711), 4711u);
    EXPECT_EQ(oswrap_CnvSysClkToMsec(4711), 4711u);
    EXPECT_EQ(oswrap_yield(), 0);
    EXPECT_EQ(oswrap_RotRdq(), 0);
    EXPECT_EQ(oswrap_WaiTsk(0), 0);
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_EQ(oswrap_WaiTsk(20), 0);
    EXPECT_GE(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(20));
}

TEST_F(OswrapTimer, OneShotAcrossTheWrapOfTheCounter) {
    T_TIMER_MS t;
    ASSERT_EQ(oswrap_svcInitTimerMs(&t), 0);
    const uint32_t before = mono();
    oswrap_test_Set1msCount(0xFFFFF000u);
    ASSERT_EQ(oswrap_svcStartOneshotTimerMs(&t, 10000), 0);
    EXPECT_TRUE(between(before, t.start, 0xFFFFF000u - before, mono()));
    t.start = 0xFFFFF000u;  // exact, whatever real time passed since
    struct Row {
        uint32_t count;
        kerr_t result;
    };
    // Counter readings in order on one timer. Each is set just before the check,
    // so real time can only move a reading later: the rows before the wrap and
    // before the expiry keep seconds of margin, the expiry row is exact.
    const Row rows[] = {
        {0xFFFFF000u, 0},  // 4096 ms before the wrap
        {0x00000010u, 0},  // 4112 ms elapsed, past the wrap
        {0x00000F40u, 0},  // 8000 ms
        {0x00001710u, OSWRAP_R_EXPIRED},  // 10000 ms
        {0x00004000u, OSWRAP_R_EXPIRED},  // and on every later check
    };
    for (const Row& r : rows) {
        oswrap_test_Set1msCount(r.count);
        EXPECT_EQ(oswrap_svcCheckOneshotTimerMs(&t), r.result) << std::hex << r.count;
    }
    EXPECT_EQ(t.state, OSWRAP_TIMER_EXPIRED);
    EXPECT_EQ(oswrap_svcIsActiveTimerMs(&t), 0);

    // Restarting an expired one-shot is allowed.
    EXPECT_EQ(oswrap_svcStartOneshotTimerMs(&t, 10000), 0);
    EXPECT_EQ(oswrap_svcCheckOneshotTimerMs(&t), 0);
    oswrap_test_Advance1ms(10000);
    EXPECT_EQ(oswrap_svcCheckOneshotTimerMs(&t), OSWRAP_R_EXPIRED);
}

TEST_F(OswrapTimer, FreeRunningTimerReportsElapsedTime) {
    T_TIMER_MS t;
    oswrap_svcInitTimerMs(&t);
    uint32_t elapsed = 0xDEAD;
    EXPECT_EQ(oswrap_svcWatchFreerunTimerMs(&t, &elapsed, 10), OSWRAP_E_OBJ);
    EXPECT_EQ(elapsed, 0u);
    ASSERT_EQ(oswrap_svcStartFreerunTimerMs(&t), 0);
    EXPECT_EQ(oswrap_svcWatchFreerunTimerMs(&t, &elapsed, 1000), 0);
    EXPECT_LT(elapsed, 1000u);
    oswrap_test_Advance1ms(1000);
    EXPECT_EQ(oswrap_svcWatchFreerunTimerMs(&t, &elapsed, 1000), OSWRAP_R_EXPIRED);
    EXPECT_GE(elapsed, 1000u);
    oswrap_test_Advance1ms(500);
    EXPECT_EQ(oswrap_svcWatchFreerunTimerMs(&t, nullptr, 5000), 0);  // same start
    EXPECT_EQ(oswrap_svcWatchFreerunTimerMs(&t, &elapsed, 1500), OSWRAP_R_EXPIRED);
    EXPECT_GE(elapsed, 1500u);
}

TEST_F(OswrapTimer, StateRulesOfTheTimerCalls) {
    T_TIMER_MS t;
    oswrap_svcInitTimerMs(&t);
    EXPECT_EQ(oswrap_svcCheckOneshotTimerMs(&t), OSWRAP_E_OBJ);  // stopped
    EXPECT_EQ(oswrap_svcIsActiveTimerMs(&t), OSWRAP_E_OBJ);

    ASSERT_EQ(oswrap_svcStartFreerunTimerMs(&t), 0);
    EXPECT_EQ(oswrap_svcIsActiveTimerMs(&t), 0);
    EXPECT_EQ(oswrap_svcStartOneshotTimerMs(&t, 10), OSWRAP_E_OBJ);
    EXPECT_EQ(oswrap_svcCheckOneshotTimerMs(&t), OSWRAP_E_OBJ);
    EXPECT_EQ(oswrap_svcStartFreerunTimerMs(&t), 0);  // restarting a free-run is allowed
    EXPECT_EQ(oswrap_svcStopTimerMs(&t), 0);

    ASSERT_EQ(oswrap_svcStartOneshotTimerMs(&t, 10), 0);
    EXPECT_EQ(oswrap_svcStartFreerunTimerMs(&t), OSWRAP_E_OBJ);  // running one-shot
    oswrap_test_Advance1ms(10);
    EXPECT_EQ(oswrap_svcCheckOneshotTimerMs(&t), OSWRAP_R_EXPIRED);
    EXPECT_EQ(oswrap_svcStartFreerunTimerMs(&t), OSWRAP_E_OBJ);  // expired one-shot
    EXPECT_EQ(oswrap_svcStopTimerMs(&t), 0);
    EXPECT_EQ(oswrap_svcIsActiveTimerMs(&t), OSWRAP_E_OBJ);

    T_TIMER_MS* none = nullptr;
    EXPECT_EQ(oswrap_svcInitTimerMs(none), OSWRAP_E_PAR);
    EXPECT_EQ(oswrap_svcStartOneshotTimerMs(none, 1), OSWRAP_E_PAR);
    EXPECT_EQ(oswrap_svcCheckOneshotTimerMs(none), OSWRAP_E_PAR);
    EXPECT_EQ(oswrap_svcStartFreerunTimerMs(none), OSWRAP_E_PAR);
    EXPECT_EQ(oswrap_svcWatchFreerunTimerMs(none, nullptr, 1), OSWRAP_E_PAR);
    EXPECT_EQ(oswrap_svcStopTimerMs(none), OSWRAP_E_PAR);
    EXPECT_EQ(oswrap_svcIsActiveTimerMs(none), OSWRAP_E_PAR);
}
