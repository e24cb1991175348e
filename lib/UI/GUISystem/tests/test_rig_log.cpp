// The rig's log capture while several threads log: each line keeps the head
// its own thread gave, and a read taken while threads push is a whole copy.
#include <gtest/gtest.h>

#include <stdio.h>

#include <atomic>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "RigLog.h"

namespace {

TEST(RigLogCapture, EachThreadsHeadGoesWithItsOwnMessage) {
    rig::LogCapture log;
    std::promise<void> aHead, bHead, aMessage;
    std::shared_future<void> aHeadGiven = aHead.get_future(), bHeadGiven = bHead.get_future(),
                             aMessageGiven = aMessage.get_future();
    // a's head, b's head, a's message, b's message.
    std::thread a([&] {
        klib_cfg_devicelog_head("a.cpp", 1);
        aHead.set_value();
        bHeadGiven.wait();
        klib_cfg_devicelog_msg("from a");
        aMessage.set_value();
    });
    std::thread b([&] {
        aHeadGiven.wait();
        klib_cfg_devicelog_head("b.cpp", 2);
        bHead.set_value();
        aMessageGiven.wait();
        klib_cfg_devicelog_msg("from b");
    });
    a.join();
    b.join();
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"a.cpp: from a", "b.cpp: from b"}));
}

// Whether every line is "threadT.cpp: line I of T" with the same T twice.
bool paired(const std::vector<std::string>& lines) {
    for (const std::string& l : lines) {
        int head = -1, line = -1, of = -2;
        if (sscanf(l.c_str(), "thread%d.cpp: line %d of %d", &head, &line, &of) != 3 || head != of) {
            ADD_FAILURE() << l;
            return false;
        }
    }
    return true;
}

TEST(RigLogCapture, ReadsWhileThreadsLogAreWholeCopies) {
    rig::LogCapture log;
    constexpr int kThreads = 4;
    constexpr int kLines = 2000;
    std::atomic<int> finished{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            const std::string path = "thread" + std::to_string(t) + ".cpp";
            for (int i = 0; i < kLines; ++i) {
                klib_cfg_devicelog_head(path.c_str(), i);
                klib_cfg_devicelog_msg("line %d of %d", i, t);
                if (i % 100 == 0) klib_cfg_dbgbrk(path.c_str(), i);
            }
            finished.fetch_add(1);
        });
    }
    int reads = 0;
    while (finished.load() != kThreads) {
        if (!paired(log.lines())) break;
        (void)log.breaks();
        ++reads;
    }
    for (std::thread& t : threads) t.join();
    const std::vector<std::string> lines = log.lines();
    EXPECT_EQ(lines.size(), (size_t)(kThreads * kLines)) << "after " << reads << " reads";
    EXPECT_TRUE(paired(lines));
    EXPECT_EQ(log.breaks().size(), (size_t)(kThreads * kLines / 100));
    EXPECT_EQ(log.breaksFrom("thread2.cpp"), (size_t)(kLines / 100));
}

}  // namespace
