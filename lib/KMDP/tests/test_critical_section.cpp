// The transports' shared locks, kept for the process: a new thread system,
// which ends and starts the OS wrapper within the process, has them made
// again in its life, where their old ids name other objects' held locks.
#include <gtest/gtest.h>

#include "KMDP/CriticalSection.h"
#include "oswrap/oswrap.h"
#include "oswrap/tests/os_layer.h"
#include "vsock/vsock.h"

namespace {

TEST(KmdpCriticalSection, ASharedLockIsMadeAgainInANewLifeOfTheOSWrapper) {
    KMDP::CriticalSection* lock = KMDP::sharedCriticalSection("KMDPVsockClient");
    ASSERT_NE(lock, nullptr);
    uint16_t old = 0;
    ASSERT_EQ(oswrap_VinqSem(&old, "KMDPVsockClient"), 0);
    // As every case of the program has it: the socket module over the wrapper.
    ASSERT_EQ(vsock_wrappedSocketEndModule(), 0);
    ASSERT_EQ(oswrap_exit(), 0);
    ASSERT_EQ(oswrap_init(), 0);
    ASSERT_EQ(vsock_wrappedSocketInitModule(), 0);
    EXPECT_FALSE(lock->exists()) << "the old life's lock";
    oswraptest::HeldSlots held({old});
    ASSERT_TRUE(held.holds(old));
    KMDP::CriticalSection* again = nullptr;
    kerr_t entered = -1, left = -1;
    EXPECT_TRUE(oswraptest::endsWithin(
        [&] {
            again = KMDP::sharedCriticalSection("KMDPVsockClient");
            if (again == nullptr) return;
            entered = again->enter();
            left = again->leave();
        },
        5000, held))
        << "a lock of the old life was taken";
    EXPECT_EQ(again, lock);
    EXPECT_EQ(entered, 0);
    EXPECT_EQ(left, 0);
}

}  // namespace
