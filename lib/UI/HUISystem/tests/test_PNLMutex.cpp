#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "UI/HUISystem/PNLMutex.h"
#include "oswrap/oswrap.h"
#include "oswrap/tests/os_layer.h"

TEST(PNLMutexTest, HolderLocksAgainAndAnotherThreadWaitsForTheLastUnlock) {
    oswraptest::CaseOsLayer os;
    bool ok = false;
    HUISYSTEM::PNLMutex mutex("AppStack", &ok);
    ASSERT_TRUE(ok);
    ASSERT_TRUE(mutex.lock());
    ASSERT_TRUE(mutex.lock());
    std::atomic<bool> taken{false};
    std::thread other([&] {
        EXPECT_TRUE(mutex.lock());
        taken = true;
        EXPECT_TRUE(mutex.unlock());
    });
    EXPECT_TRUE(mutex.unlock());
    // Still held once: 20 ms show that the other does not take it (a span,
    // not a wait for something).
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(taken.load()) << "still held once";
    EXPECT_TRUE(mutex.unlock());
    other.join();
    EXPECT_TRUE(taken.load());
}
