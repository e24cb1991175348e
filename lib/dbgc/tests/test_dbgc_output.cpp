#include <string.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "dbgc_test_util.h"

namespace {

class DebugOutputTest : public DbgcTest {};

TEST_F(DebugOutputTest, PrintReachesEveryOutputAndStandardOutput) {
    int n = 0;
    const std::string out = CapturedStdout([&] { n = dbgPrintf("value %d of %s\n", 12, "x"); });
    EXPECT_EQ(n, 14);
    EXPECT_EQ(out, "value 12 of x\n");
    EXPECT_EQ(a().text(), "value 12 of x\n");
    EXPECT_EQ(b().text(), "value 12 of x\n");
    EXPECT_EQ(a().flushes(), 1);
}

TEST_F(DebugOutputTest, ThirdOutputIsRefusedAndNeverServed) {
    CaptureIO third;
    EXPECT_EQ(dbgAddLowIO(third), (kerr_t)0x80000000);
    dbgPrintf("after\n");
    EXPECT_EQ(third.text(), "");
    EXPECT_TRUE(third.sends().empty());
    EXPECT_EQ(a().text(), "after\n");
}

TEST_F(DebugOutputTest, ModeOffSilencesEveryPrint) {
    ASSERT_EQ(dbgSetDbgMode(0), 0);
    const std::string out = CapturedStdout([&] {
        EXPECT_EQ(dbgPrintf("hidden %d\n", 1), 0);
        EXPECT_EQ(dbgPrintStr("hidden\n"), 0);
        EXPECT_EQ(dbgPrintfRaw("hidden\n"), 0);
    });
    EXPECT_EQ(out, "");
    EXPECT_EQ(a().text(), "");
    EXPECT_EQ(dbgGetDbgMode(), 0u);
    EXPECT_EQ(dbgSetDbgMode(2), (kerr_t)0x80000000);
    EXPECT_EQ(dbgGetDbgMode(), 0u);
    ASSERT_EQ(dbgSetDbgMode(1), 0);
    EXPECT_EQ(dbgGetDbgMode(), 1u);
}

TEST_F(DebugOutputTest, FormattedPrintIsCutAt399Characters) {
    const std::string text(500, 'y');
    EXPECT_EQ(CapturedStdout([&] { EXPECT_EQ(dbgPrintf("%s", text.c_str()), 399); }), text.substr(0, 399));
    EXPECT_EQ(a().text(), text.substr(0, 399));
    // The plain-text form has no limit and formats nothing.
    a().reset();
    const std::string plain = std::string(450, 'z') + "%s%d%n";
    CapturedStdout([&] { EXPECT_EQ(dbgPrintStr(plain.c_str()), (int)plain.size()); });
    EXPECT_EQ(a().text(), plain);
}

TEST_F(DebugOutputTest, OutputTakingPartsIsSentTheRestUntilDone) {
    a().reset(10);
    const std::string text = "0123456789abcdefghijklmno";  // 25 characters
    CapturedStdout([&] { EXPECT_EQ(dbgPrintStr(text.c_str()), 25); });
    EXPECT_EQ(a().sends(), (std::vector<unsigned int>{25, 15, 5}));
    EXPECT_EQ(a().flushes(), 3);
    EXPECT_EQ(a().text(), text);
    EXPECT_EQ(b().text(), text);
}

TEST_F(DebugOutputTest, FailingOutputIsSkipped) {
    a().reset(0, true);
    const std::string out = CapturedStdout([&] { EXPECT_EQ(dbgPrintf("through\n"), 8); });
    EXPECT_EQ(a().sends().size(), 1u);
    EXPECT_EQ(a().flushes(), 0);
    EXPECT_EQ(b().text(), "through\n");
    EXPECT_EQ(out, "through\n");
}

TEST_F(DebugOutputTest, CriticalSectionHoldsOffOtherThreadsOnly) {
    ASSERT_EQ(dbgEnterCriticalSection(), 0);
    std::atomic<bool> printed{false};
    std::thread other([&] {
        dbgPrintf("other\n");
        printed = true;
    });
    CapturedStdout([&] {
        // The holder itself may still print, locked or raw, without blocking.
        EXPECT_EQ(dbgPrintf("mine\n"), 5);
        EXPECT_EQ(dbgPrintfRaw("raw\n"), 4);
        // 50 ms show that the other thread's print waits (a span, not a wait
        // for something).
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_FALSE(printed.load());
        ASSERT_EQ(dbgLeaveCriticalSection(), 0);
        other.join();
    });
    EXPECT_EQ(a().text(), "mine\nraw\nother\n");
}

// A new thread system ends and starts the OS wrapper within the process. The
// output's semaphore and the logger's, made in the old life, are made again
// in the new one: their old ids name other objects' held locks by then.
TEST_F(DebugOutputTest, ANewLifeOfTheOSWrapperMakesTheLocksAgain) {
    CapturedStdout([] { EXPECT_EQ(dbgPrintf("before\n"), 7); });
    uint16_t output = 0, logging = 0;
    ASSERT_EQ(oswrap_VinqSem(&output, "DBGC"), 0);
    ASSERT_EQ(oswrap_VinqSem(&logging, "Logger"), 0);
    ASSERT_EQ(oswrap_exit(), 0);
    ASSERT_EQ(oswrap_init(), 0);  // ended with the case, by the fixture
    oswraptest::HeldSlots held({output, logging});
    ASSERT_TRUE(held.covers());
    a().reset();
    int printed = 0;
    kerr_t started = -1, pushed = -1;
    CapturedStdout([&] {
        EXPECT_TRUE(oswraptest::endsWithin(
            [&] {
                printed = dbgPrintf("after\n");
                started = logger().initialize(0, 300, 1000);
                pushed = logger().push(DBGC::LOG_CATEGORY_ALL, 1, "f", 1, "x");
            },
            5000, held))
            << "a lock of the old life was taken";
    });
    EXPECT_EQ(printed, 6);
    EXPECT_EQ(a().text(), "after\n");
    EXPECT_EQ(started, 0);
    EXPECT_EQ(pushed, 0);
    EXPECT_EQ(logger().size(DBGC::LOG_CATEGORY_ALL), 1u);
}

// The debug console thread of a thread system finalises the output when it
// goes; the next thread system's console registers its outputs again.
TEST_F(DebugOutputTest, AFinalisedOutputOpensAgainInTheNextLife) {
    ASSERT_EQ(dbgFinalize(), 0);
    CapturedStdout([] { EXPECT_EQ(dbgPrintf("gone\n"), 0); });
    ASSERT_EQ(oswrap_exit(), 0);
    CapturedStdout([] { EXPECT_EQ(dbgPrintf("gone\n"), 0) << "past the life's end too"; });
    EXPECT_EQ(a().text(), "");
    ASSERT_EQ(oswrap_init(), 0);  // ended with the case, by the fixture
    ASSERT_EQ(dbgAddLowIO(a()), 0);
    ASSERT_EQ(dbgAddLowIO(b()), 0);
    CapturedStdout([] { EXPECT_EQ(dbgPrintf("again\n"), 6); });
    EXPECT_EQ(a().text(), "again\n");
    EXPECT_EQ(b().text(), "again\n");
}

TEST(DebugOutputConversion, TextToNumberAndCase) {
    struct Case {
        kerr_t (*convert)(uint32_t*, const char*);
        const char* text;
        uint32_t value;
        kerr_t status;
    } cases[] = {
        {dbgCnvHex2Bin, "1A2B", 0x1A2B, 0},
        {dbgCnvHex2Bin, "123456789", 0x12345678, 0},  // at most 8 characters
        {dbgCnvDec2Bin, "4294967295", 0xFFFFFFFFu, 0},
        {dbgCnvDec2Bin, "12345678901", 1234567890, 0},  // at most 10 characters
        {dbgCnvBit2Bin, "101", 5, 0},
        {dbgCnvBit2Bin, "11111111111111111111111111111111", 0xFFFFFFFFu, 0},
    };
    for (const Case& c : cases) {
        uint32_t v = 0;
        EXPECT_EQ(c.convert(&v, c.text), c.status) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
    char text[] = "MiXeD 12";
    EXPECT_EQ(dbgCnvChrBig2Small(text), 0);
    EXPECT_STREQ(text, "mixed 12");
    EXPECT_EQ(dbgCnvChrSmall2Big(text), 0);
    EXPECT_STREQ(text, "MIXED 12");
}

}  // namespace
