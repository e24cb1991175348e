/*
 * Tests a lock that its holder may take again and that another task can neither pass nor free.
 * Each test builds its own lock in a fixture that holds an OS wrapper, calls begin and end, and
 * reads owner and depth in between. Threads play the other tasks, and a recorder collects the
 * reports that misuse raises. A result of 0 is success, 0x80000000 failure.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "RecPlay/Core/RecPlayMutex.h"
#include "RecPlay/Core/tests/recplay_test_support.h"

using RecPlay::RecPlayMutex;

namespace {

class RecPlayMutexTest : public ::testing::Test {
protected:
    recplaytest::OsWrapper m_OsWrapper;
};

}  // namespace

TEST_F(RecPlayMutexTest, NestedHoldsFreeOnlyOnTheLastEnd) {
    RecPlayMutex lock;
    ASSERT_TRUE(lock.isValid());
    ASSERT_EQ(lock.begin(), 0u);
    ASSERT_EQ(lock.begin(), 0u);
    // Depth counts the holds beyond the first: two begins give 1, one end gives 0 with the owner
    // still set, and the second end resets the owner to -1.
    EXPECT_EQ(lock.depth(), 1);
    ASSERT_EQ(lock.end(), 0u);
    EXPECT_NE(lock.owner(), -1);
    EXPECT_EQ(lock.depth(), 0);
    ASSERT_EQ(lock.end(), 0u);
    EXPECT_EQ(lock.owner(), -1);
    // Free: another task takes it at once.
    uint32_t other = 1;
    std::thread([&] {
        other = lock.begin();
        // Taking and freeing stay in one thread, because end fails for a task that is not the
        // owner.
        if (other == 0) other = lock.end();
    }).join();
    EXPECT_EQ(other, 0u);
}

TEST_F(RecPlayMutexTest, OnlyTheOwnerFreesIt) {
    recplaytest::BreakRecorder breaks;
    RecPlayMutex lock;
    ASSERT_EQ(lock.begin(), 0u);
    ASSERT_EQ(lock.begin(), 0u);
    const int32_t owner = lock.owner();
    uint32_t foreign = 0;
    std::thread([&] { foreign = lock.end(); }).join();
    EXPECT_EQ(foreign, 0x80000000u);
    EXPECT_EQ(lock.owner(), owner);
    EXPECT_EQ(lock.depth(), 1);
    ASSERT_EQ(breaks.breaks().size(), 1u);
    EXPECT_EQ(breaks.breaks()[0].second, 104);
    EXPECT_EQ(lock.end(), 0u);
    EXPECT_EQ(lock.end(), 0u);
}

TEST_F(RecPlayMutexTest, AnotherTaskWaitsUntilFreed) {
    RecPlayMutex lock;
    ASSERT_EQ(lock.begin(), 0u);
    std::atomic<int> stage{0};
    std::thread waiter([&] {
        stage = 1;
        if (lock.begin() == 0) {
            stage = 2;
            (void)lock.end();
        }
    });
    while (stage.load() == 0) std::this_thread::yield();
    // The waiter sets 1 before it asks for the lock, so this check may run early but cannot fail
    // for a correct lock.
    EXPECT_NE(stage.load(), 2);  // cannot have passed while the lock is held
    ASSERT_EQ(lock.end(), 0u);
    waiter.join();
    EXPECT_EQ(stage.load(), 2);
}

TEST_F(RecPlayMutexTest, DestroyedWhileHeldReportsAndReleases) {
    recplaytest::BreakRecorder breaks;
    {
        RecPlayMutex lock;
        ASSERT_EQ(lock.begin(), 0u);
        // Two holds are open at the end of the scope, yet a single report is expected.
        ASSERT_EQ(lock.begin(), 0u);
    }
    ASSERT_EQ(breaks.breaks().size(), 1u);
    EXPECT_EQ(breaks.breaks()[0].first, "lib/RecPlay/Core/RecPlayMutex");
    EXPECT_EQ(breaks.breaks()[0].second, 45);
    // The semaphore went back: a later lock works.
    RecPlayMutex next;
    EXPECT_EQ(next.begin(), 0u);
    EXPECT_EQ(next.end(), 0u);
}

TEST_F(RecPlayMutexTest, WithoutSemaphoreEverythingFails) {
    RecPlayMutex lock;
    ASSERT_EQ(lock.release(), 0u);
    EXPECT_FALSE(lock.isValid());
    EXPECT_EQ(lock.begin(), 0x80000000u);
    EXPECT_EQ(lock.end(), 0x80000000u);
}
