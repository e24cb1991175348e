#include <stdlib.h>
#include <string.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "dbgc_test_util.h"

namespace {

using DBGC::DataLogger;
using DBGC::LogRecord;

class DataLoggerTest : public DbgcTest {};

void ExpectEmpty(const LogRecord& r) {
    EXPECT_EQ(r.category, 0u);
    EXPECT_EQ(r.level, 0u);
    EXPECT_STREQ(r.file, "");
    EXPECT_EQ(r.line, 0u);
    EXPECT_EQ(r.year, 2000u);
    EXPECT_EQ(r.month, 1);
    EXPECT_EQ(r.day, 1);
    EXPECT_EQ(r.hour | r.minute | r.second, 0);
    EXPECT_STREQ(r.message, "");
}

// A record that reads as nothing the logger writes.
LogRecord Junk() {
    LogRecord r;
    r.category = 9;
    r.level = 9;
    strcpy(r.file, "junk");
    r.line = 9;
    r.year = 1999;
    r.month = r.day = r.hour = r.minute = r.second = 9;
    strcpy(r.message, "junk");
    return r;
}

TEST_F(DataLoggerTest, FullRingDropsTheOldestAndCountsEveryPush) {
    for (int i = 0; i < 1001; ++i) ASSERT_EQ(logger().push(1, 1, "f.cpp", 1, "record %d", i), 0);
    EXPECT_EQ(logger().size(1), 1000u);
    EXPECT_STREQ(record(1, 0).message, "record 1");
    EXPECT_STREQ(record(1, 999).message, "record 1000");
    EXPECT_EQ(logger().logCount(1), 1001u);
    EXPECT_EQ(logger().size(0), 0u);
    EXPECT_EQ(logger().logCount(0), 0u);
}

TEST_F(DataLoggerTest, EventRecordGoesIntoBothRingsWithItsFields) {
    ASSERT_EQ(logger().push(0, 4, "Foo.cpp", 42, "hard %s %d", "error", 7), 0);
    EXPECT_EQ(logger().size(0), 1u);
    EXPECT_EQ(logger().size(1), 1u);
    EXPECT_EQ(logger().logCount(0), 1u);
    EXPECT_EQ(logger().logCount(1), 1u);
    for (DBGC::LogCategory c : {0u, 1u}) {
        const LogRecord r = record(c, 0);
        EXPECT_EQ(r.category, 0u);
        EXPECT_EQ(r.level, 4u);
        EXPECT_STREQ(r.file, "Foo.cpp");
        EXPECT_EQ(r.line, 42u);
        EXPECT_STREQ(r.message, "hard error 7");
        EXPECT_GE(r.year, 2020u);
        EXPECT_GE(r.month, 1);
        EXPECT_LE(r.month, 12);
        EXPECT_GE(r.day, 1);
    }
}

TEST_F(DataLoggerTest, RefusedPushesAndStoredTexts) {
    EXPECT_EQ(logger().push(2, 1, "f", 1, "x"), (kerr_t)0x80000000);
    EXPECT_EQ(logger().push(1, 1, "f", 1, nullptr), (kerr_t)0x80000000);
    EXPECT_EQ(logger().size(1), 0u);
    EXPECT_EQ(logger().logCount(1), 0u);

    ASSERT_EQ(logger().push(1, 1, nullptr, 3, "no file"), 0);
    EXPECT_STREQ(record(1, 0).file, "");

    const std::string longText(300, 'x');
    ASSERT_EQ(logger().push(1, 1, "f", 1, "%s", longText.c_str()), 0);
    EXPECT_EQ(std::string(record(1, 1).message), longText.substr(0, 255));

    // Outside text given as the argument of "%s" is stored as it is.
    ASSERT_EQ(logger().push(1, 1, "f", 1, "%s", "%d%s%x"), 0);
    EXPECT_STREQ(record(1, 2).message, "%d%s%x");

    // A file name is cut to its room like the message.
    ASSERT_EQ(logger().push(1, 1, longText.c_str(), 1, "x"), 0);
    EXPECT_EQ(std::string(record(1, 3).file), longText.substr(0, 255));
}

TEST_F(DataLoggerTest, ReadsOnlyRecordsHeld) {
    LogRecord r;
    // At the capacity, as before.
    r = Junk();
    EXPECT_EQ(logger().at(0, 300, r), (kerr_t)0x80000001);
    ExpectEmpty(r);
    // Below the capacity but not below the records held.
    ASSERT_EQ(logger().push(1, 1, "f", 1, "one"), 0);
    r = Junk();
    EXPECT_EQ(logger().at(1, 1, r), (kerr_t)0x80000001);
    ExpectEmpty(r);
    EXPECT_EQ(logger().at(0, 0, r), (kerr_t)0x80000001);
    ExpectEmpty(r);
    // A record from before clear() is not read back.
    ASSERT_EQ(logger().clear(), 0);
    r = Junk();
    EXPECT_EQ(logger().at(1, 0, r), (kerr_t)0x80000001);
    ExpectEmpty(r);
    // A bad category leaves the record alone.
    strcpy(r.message, "kept");
    EXPECT_EQ(logger().at(2, 0, r), (kerr_t)0x80000000);
    EXPECT_STREQ(r.message, "kept");
}

TEST_F(DataLoggerTest, ClearEmptiesBothRingsAndKeepsCounters) {
    ASSERT_EQ(logger().push(0, 3, "f", 1, "a"), 0);
    ASSERT_EQ(logger().push(1, 3, "f", 1, "b"), 0);
    ASSERT_EQ(logger().clear(), 0);
    EXPECT_EQ(logger().size(0), 0u);
    EXPECT_EQ(logger().size(1), 0u);
    EXPECT_EQ(logger().capacity(0), 300u);
    EXPECT_EQ(logger().capacity(1), 1000u);
    EXPECT_EQ(logger().logCount(0), 1u);
    EXPECT_EQ(logger().logCount(1), 2u);
    ASSERT_EQ(logger().push(1, 3, "f", 1, "c"), 0);
    EXPECT_STREQ(record(1, 0).message, "c");
}

TEST_F(DataLoggerTest, UninitialisedLoggerRefusesEverything) {
    ASSERT_EQ(logger().push(0, 1, "f", 1, "before"), 0);
    ASSERT_EQ(logger().finalize(), 0);
    LogRecord r;
    EXPECT_EQ(logger().size(1), 0u);
    EXPECT_EQ(logger().capacity(1), 0u);
    EXPECT_EQ(logger().logCount(1), 0u);
    EXPECT_EQ(logger().push(1, 1, "f", 1, "x"), (kerr_t)0x80000000);
    EXPECT_EQ(logger().at(1, 0, r), (kerr_t)0x80000000);
    EXPECT_EQ(logger().clear(), (kerr_t)0x80000000);
    EXPECT_EQ(logger().finalize(), (kerr_t)0x80000000);
    EXPECT_EQ(logger().beginMutex(), (kerr_t)0x80000000);
    EXPECT_EQ(logger().endMutex(), (kerr_t)0x80000000);
    // Set up again: fresh rings and counters.
    ASSERT_EQ(logger().initialize(0, 300, 1000), 0);
    EXPECT_EQ(logger().size(0), 0u);
    EXPECT_EQ(logger().logCount(0), 0u);
    EXPECT_EQ(logger().beginMutex(), 0);
    EXPECT_EQ(logger().endMutex(), 0);
}

TEST_F(DataLoggerTest, RingSetUpResults) {
    struct Case {
        const char* what;
        KLIB::HeapId heap;
        uint32_t capacity0, capacity1;
        kerr_t expected;
        uint32_t held0, held1;  // capacities afterwards
    } cases[] = {
        {"both fine", 0, 3, 5, 0, 3, 5},
        {"capacity 0 in ring 0", 0, 0, 5, (kerr_t)0x80000001, 0, 5},
        {"too large ring 1", 0, 3, 0x1000000, (kerr_t)0x80000002, 3, 0},
        {"largest count, block too large for the heap", 0, 3, 0xFFFFFF, (kerr_t)0x80000002, 3, 0},
        {"heap without manager", 29, 3, 5, (kerr_t)0x80000002, 0, 0},
        {"both bad", 0, 0, 0x1000000, (kerr_t)0x80000003, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(logger().initialize(c.heap, c.capacity0, c.capacity1), c.expected) << c.what;
        EXPECT_EQ(logger().capacity(0), c.held0) << c.what;
        EXPECT_EQ(logger().capacity(1), c.held1) << c.what;
    }
    // A ring without storage refuses, the other one still takes the record.
    ASSERT_EQ(logger().initialize(0, 0, 5), (kerr_t)0x80000001);
    EXPECT_EQ(logger().push(0, 1, "f", 1, "event"), (kerr_t)0x80000003);
    EXPECT_EQ(logger().size(1), 1u);
    EXPECT_EQ(logger().logCount(0), 1u);
    LogRecord r;
    EXPECT_EQ(logger().at(0, 0, r), (kerr_t)0x80000003);
    ExpectEmpty(r);
}

TEST_F(DataLoggerTest, PushesFromSeveralThreadsAreAllKept) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < 200; ++i) (void)DataLogger::getInstance()->push(t % 2, 1, "f", t, "t%d n%d", t, i);
        });
    }
    for (std::thread& th : threads) th.join();
    EXPECT_EQ(logger().logCount(1), 800u);
    EXPECT_EQ(logger().logCount(0), 400u);
    EXPECT_EQ(logger().size(1), 800u);
    EXPECT_EQ(logger().size(0), 300u);
}

TEST_F(DataLoggerTest, CopyAllTakesOneUnbrokenWindowWhilePushesGoOn) {
    std::atomic<bool> done{false};
    std::thread writer([&done] {
        for (int i = 0; i < 3000; ++i) (void)DataLogger::getInstance()->push(1, 1, "f", 1, "%d", i);
        done = true;
    });
    int copies = 0;
    std::vector<LogRecord> records;
    while (!done || copies == 0) {
        uint32_t count = 0;
        ASSERT_EQ(logger().copyAll(1, records, &count), 0);
        ++copies;
        // The records held at one moment: consecutive, the newest the last one counted.
        for (size_t i = 1; i < records.size(); ++i)
            ASSERT_EQ(atoi(records[i].message), atoi(records[i - 1].message) + 1) << i;
        if (!records.empty()) EXPECT_EQ((uint32_t)atoi(records.back().message) + 1, count);
        EXPECT_EQ(records.size(), count < 1000 ? count : 1000u);
    }
    writer.join();
    ASSERT_EQ(logger().finalize(), 0);
    EXPECT_EQ(logger().copyAll(1, records), (kerr_t)0x80000000);
    EXPECT_TRUE(records.empty());
    EXPECT_EQ(logger().copyAll(2, records), (kerr_t)0x80000000);
    ASSERT_EQ(logger().initialize(0, 300, 1000), 0);
}

}  // namespace
