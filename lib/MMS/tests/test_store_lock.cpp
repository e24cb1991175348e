// The store's parameter lock of one word: what one task may take again, what
// it is refused, and that writes exclude each other and the readers of other
// tasks while the owner's own reads outlive its write.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "MMS/StoreLock.h"

using DeviceControl::StoreLock;

namespace {

constexpr kerr_t kLockRefused = (kerr_t)0x80000000;
constexpr unsigned long long kMe = 101, kOther = 202;

// Waits (bounded) for a condition another thread makes true.
template <class F>
bool eventually(F done) {
    for (int i = 0; i < 4000 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return done();
}

}  // namespace

TEST(StoreLock, OneTaskTakesAgainReadsUnderItsWriteAndIsRefusedTheRest) {
    enum Op { W, WU, R, RU };
    struct Step {
        Op op;
        unsigned long long task;
        kerr_t rc;
        bool writerAfter;  // whether kMe holds the write afterwards
    };
    const Step steps[] = {
        {WU, kMe, kLockRefused, false},     // nothing held
        {RU, kMe, kLockRefused, false},
        {W, kMe, 0, true},
        {W, kMe, 0, true},             // again by its owner
        {R, kMe, 0, true},             // the owner reads under it
        {WU, kOther, kLockRefused, true},   // not given back by another task
        {WU, kMe, 0, true},
        {WU, kMe, 0, false},           // the last level: the key goes, the read stays
        {WU, kMe, kLockRefused, false},
        {RU, kMe, 0, false},
        {W, kOther, 0, false},         // free again for anyone
        {WU, kOther, 0, false},
        {W, 0x100000000ull + kMe, kLockRefused, false},  // a key of more than 32 bits
        {WU, 0x100000000ull + kMe, kLockRefused, false},
        {R, kMe, 0, false},
        {R, kOther, 0, false},         // reads share
        {RU, kMe, 0, false},
        {RU, kOther, 0, false},
    };
    StoreLock lock;
    int n = 0;
    for (const Step& s : steps) {
        kerr_t rc = 0;
        switch (s.op) {
            case W: rc = lock.writeLock(s.task); break;
            case WU: rc = lock.writeUnlock(s.task); break;
            case R: rc = lock.readLock(s.task); break;
            case RU: rc = lock.readUnlock(); break;
        }
        EXPECT_EQ(rc, s.rc) << "step " << n;
        EXPECT_EQ(lock.isWriter(kMe), s.writerAfter) << "step " << n;
        EXPECT_FALSE(lock.isWriter(0)) << "step " << n;
        ++n;
    }
}

TEST(StoreLock, TheOwnersReadOutlivesItsWriteAndHoldsOtherWritersOff) {
    StoreLock lock;
    ASSERT_EQ(lock.writeLock(kMe), 0);
    ASSERT_EQ(lock.readLock(kMe), 0);
    std::atomic<int> stage{0};
    std::thread reader([&] {
        EXPECT_EQ(lock.readLock(kOther), 0);  // waits for the write
        stage = 1;
        EXPECT_EQ(lock.readUnlock(), 0);
    });
    // 5 ms show that the other task's read does not get in under the write
    // (a span, not a wait for something).
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(stage, 0) << "another task read under the write";
    ASSERT_EQ(lock.writeUnlock(kMe), 0);
    EXPECT_TRUE(eventually([&] { return stage == 1; }));
    reader.join();
    std::thread writer([&] {
        EXPECT_EQ(lock.writeLock(kOther), 0);  // waits for the owner's read
        stage = 2;
        EXPECT_EQ(lock.writeUnlock(kOther), 0);
    });
    // 5 ms show that the other task's write does not get in over the read
    // (a span, not a wait for something).
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(stage, 1) << "a write was taken over a read";
    ASSERT_EQ(lock.readUnlock(), 0);
    EXPECT_TRUE(eventually([&] { return stage == 2; }));
    writer.join();
}

// Writers on several threads, each also taking the lock again, count under
// it without atomics; readers check that they never see half a write.
TEST(StoreLock, WritesExcludeEachOtherAndOtherReaders) {
    StoreLock lock;
    unsigned long long a = 0, b = 0;
    constexpr int kWriters = 4, kRounds = 2000;
    std::atomic<bool> torn{false}, go{false};
    std::vector<std::thread> threads;
    for (int w = 0; w < kWriters; ++w) {
        threads.emplace_back([&, w] {
            const unsigned long long me = 1000 + (unsigned long long)w;
            while (!go) std::this_thread::yield();
            for (int i = 0; i < kRounds; ++i) {
                ASSERT_EQ(lock.writeLock(me), 0);
                ++a;
                ASSERT_EQ(lock.writeLock(me), 0);
                ++b;
                ASSERT_EQ(lock.writeUnlock(me), 0);
                ASSERT_EQ(lock.writeUnlock(me), 0);
            }
        });
    }
    for (int r = 0; r < 2; ++r) {
        threads.emplace_back([&, r] {
            while (!go) std::this_thread::yield();
            for (int i = 0; i < kRounds; ++i) {
                ASSERT_EQ(lock.readLock(2000 + (unsigned long long)r), 0);
                if (a != b) torn = true;
                ASSERT_EQ(lock.readUnlock(), 0);
            }
        });
    }
    go = true;
    for (std::thread& t : threads) t.join();
    EXPECT_FALSE(torn);
    EXPECT_EQ(a, (unsigned long long)kWriters * kRounds);
    EXPECT_EQ(b, a);
}
