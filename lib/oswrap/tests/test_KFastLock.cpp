// The task-keyed reader/writer lock.
#include "oswrap/KFastLock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "klib/klib_cfg.h"

using KLIB::KFastLock;

namespace {

std::atomic<int> g_locks{0};
std::atomic<int> g_unlocks{0};

unsigned int onLock(unsigned long long) { return (unsigned int)++g_locks; }
unsigned int onUnlock(unsigned long long) { return (unsigned int)++g_unlocks; }

class CountingBreaks : public KLIB::ILogBackend {
public:
    std::atomic<int> breaks{0};
    void deviceLogHead(const char*, int) override {}
    void deviceLogMsg(const char*, va_list) override {}
    void hardErrorHead(const char*, int) override {}
    void hardErrorMsg(const char*, va_list) override {}
    void debugBreak(const char*, int) override { ++breaks; }
};

class KFastLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_locks = 0;
        g_unlocks = 0;
    }
    const unsigned long long A = 1001;
    const unsigned long long B = 2002;
};

}  // namespace

TEST_F(KFastLockTest, NestedWriteCallsLockOnceAndUnlockEachTime) {
    KFastLock lock(onLock, onUnlock);
    EXPECT_EQ(lock.WriteLock(A), 0);
    EXPECT_EQ(lock.WriteLock(A), 0);
    EXPECT_EQ(g_locks.load(), 1);
    EXPECT_EQ(lock.tryWriteLock(B), 2);  // depth 2, no readers
    EXPECT_EQ(lock.WriteUnlock(A), 0);
    EXPECT_EQ(lock.tryWriteLock(B), 1);  // A still owns it
    EXPECT_EQ(lock.WriteUnlock(A), 0);
    EXPECT_EQ(g_unlocks.load(), 2);
    EXPECT_EQ(g_locks.load(), 1);
    // No owner any more: B takes it at once.
    EXPECT_EQ(lock.tryWriteLock(B), 0);
    EXPECT_EQ(lock.WriteUnlock(B), 0);
}

TEST_F(KFastLockTest, WriterBlocksOtherReadersButReadsItself) {
    KFastLock lock(onLock, onUnlock);
    ASSERT_EQ(lock.WriteLock(A), 0);
    EXPECT_EQ(lock.tryReadLock(B), 1);
    // The owner reads without waiting and without a lock callback.
    EXPECT_EQ(lock.ReadLock(A), 0);
    EXPECT_EQ(g_locks.load(), 1);
    EXPECT_EQ(lock.ReadUnlock(A), 0);

    std::atomic<bool> got{false};
    std::thread reader([&] {
        lock.ReadLock(B);
        got = true;
        lock.ReadUnlock(B);
    });
    // B waits while A writes: 30 ms show that its read does not get in
    // meanwhile (a span, not a wait for something).
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_FALSE(got.load());
    EXPECT_EQ(lock.WriteUnlock(A), 0);
    reader.join();
    EXPECT_TRUE(got.load());
    EXPECT_EQ(g_locks.load(), 2);    // A's write, B's read
    EXPECT_EQ(g_unlocks.load(), 3);  // A's read, A's write, B's read
}

TEST_F(KFastLockTest, ReadersKeepWritersOut) {
    KFastLock lock(onLock, onUnlock);
    ASSERT_EQ(lock.ReadLock(A), 0);
    ASSERT_EQ(lock.ReadLock(B), 0);
    EXPECT_EQ(lock.tryWriteLock(A), 2);
    EXPECT_EQ(lock.ReadUnlock(A), 0);
    EXPECT_EQ(lock.ReadUnlock(B), 0);
    EXPECT_EQ(lock.ReadUnlock(B), (kerr_t)0x80000000);  // none left
    EXPECT_EQ(lock.tryWriteLock(A), 0);
    EXPECT_EQ(lock.WriteUnlock(A), 0);
}

TEST_F(KFastLockTest, WriteUnlockByAnotherTaskIsRefused) {
    CountingBreaks breaks;
    KLIB::ILogBackend* previous = KLIB::SetLogBackend(&breaks);
    KFastLock lock(onLock, onUnlock);
    ASSERT_EQ(lock.WriteLock(A), 0);
    EXPECT_EQ(lock.WriteUnlock(B), (kerr_t)0x80000000);
    EXPECT_EQ(breaks.breaks.load(), 1);
    EXPECT_EQ(g_unlocks.load(), 0);
    EXPECT_EQ(lock.tryReadLock(B), 1);  // A still writes
    EXPECT_EQ(lock.WriteUnlock(A), 0);
    EXPECT_EQ(lock.WriteUnlock(A), (kerr_t)0x80000000);  // no longer the owner
    EXPECT_EQ(breaks.breaks.load(), 2);
    KLIB::SetLogBackend(previous);
}

TEST_F(KFastLockTest, ForceUnlockAndTaskIds) {
    KFastLock lock(nullptr, nullptr);  // callbacks are optional
    ASSERT_EQ(lock.WriteLock(A), 0);
    ASSERT_EQ(lock.ReadLock(A), 0);
    EXPECT_EQ(lock.forceUnlok(), 0);
    EXPECT_EQ(lock.tryWriteLock(B), 0);
    EXPECT_EQ(lock.enterCriticalSection(), 0);
    EXPECT_EQ(lock.leaveCriticalSection(), 0);

    EXPECT_EQ(KFastLock::getTaskId(nullptr), (kerr_t)0x80000000);
    unsigned long long mine = 0, again = 0, other = 0;
    EXPECT_EQ(KFastLock::getTaskId(&mine), 0);
    EXPECT_EQ(KFastLock::getTaskId(&again), 0);
    std::thread([&] { KFastLock::getTaskId(&other); }).join();
    EXPECT_EQ(mine, again);
    EXPECT_NE(mine, other);
    EXPECT_NE(mine, KFastLock::kNoOwner);
}

TEST_F(KFastLockTest, ReadersAndWritersKeepConsistentCounts) {
    KFastLock lock(onLock, onUnlock);
    constexpr int kThreads = 8;
    constexpr int kRounds = 300;
    // Written by writers only under the write hold; readers check that they
    // never see the two halves apart.
    long first = 0, second = 0;
    std::atomic<int> torn{0}, reads{0}, writes{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            unsigned long long me = 0;
            KFastLock::getTaskId(&me);
            const bool writer = t % 2 == 0;
            for (int i = 0; i < kRounds; ++i) {
                if (writer) {
                    lock.WriteLock(me);
                    lock.WriteLock(me);  // nested
                    ++first;
                    lock.ReadLock(me);   // the owner reads its own lock
                    if (first != second + 1) ++torn;
                    lock.ReadUnlock(me);
                    ++second;
                    lock.WriteUnlock(me);
                    lock.WriteUnlock(me);
                    ++writes;
                } else {
                    lock.ReadLock(me);
                    if (first != second) ++torn;
                    lock.ReadUnlock(me);
                    ++reads;
                }
            }
        });
    }
    for (auto& t : threads) t.join();
    const int writers = kThreads / 2, readers = kThreads - writers;
    EXPECT_EQ(torn.load(), 0);
    EXPECT_EQ(first, long(writers) * kRounds);
    EXPECT_EQ(second, first);
    EXPECT_EQ(reads.load(), readers * kRounds);
    EXPECT_EQ(writes.load(), writers * kRounds);
    // One lock callback per outer write and per foreign read; one unlock per
    // release of any kind.
    EXPECT_EQ(g_locks.load(), writers * kRounds + readers * kRounds);
    EXPECT_EQ(g_unlocks.load(), writers * kRounds * 3 + readers * kRounds);
    EXPECT_EQ(lock.tryWriteLock(1), 0);  // free at the end
}
