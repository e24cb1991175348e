// The store mutex: its named semaphores, the locks by category, the refused
// write lock under a read lock, forceUnlok, and the user's writes held while
// memories are put back.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "MMS/MMSMutex.h"
#include "MMS/WriteHold.h"
#include "oswrap/oswrap.h"
#include "oswrap/tests/os_layer.h"

using DeviceControl::MMSMutex;

namespace {

constexpr kerr_t kFailed = (kerr_t)0x80000000;

}  // namespace

TEST(MMSMutex, SemaphoresCarryTheNames) {
    oswraptest::CaseOsLayer os;
    struct Case {
        const char* prm;
        const char* ctrl;
        const char* expectedPrm;
        const char* expectedCtrl;
    } cases[] = {{nullptr, nullptr, "MMSPrm", "MMSCtrl"}, {"TestPrm", "TestCtrl", "TestPrm", "TestCtrl"}};
    for (const Case& c : cases) {
        uint16_t prmId = 0, ctrlId = 0;
        {
            MMSMutex mutex(c.prm, c.ctrl);
            EXPECT_STREQ(mutex.prmName(), c.expectedPrm);
            EXPECT_STREQ(mutex.ctrlName(), c.expectedCtrl);
            ASSERT_EQ(oswrap_VinqSem(&prmId, c.expectedPrm), 0);
            ASSERT_EQ(oswrap_VinqSem(&ctrlId, c.expectedCtrl), 0);
            EXPECT_EQ(prmId, mutex.prmSemId());
            EXPECT_EQ(ctrlId, mutex.ctrlSemId());
            EXPECT_NE(prmId, ctrlId);
        }
        // Deleted with the mutex.
        EXPECT_LT(oswrap_VinqSem(&prmId, c.expectedPrm), 0);
    }
}

TEST(MMSMutex, LocksByCategory) {
    oswraptest::CaseOsLayer os;
    MMSMutex mutex;
    struct Case {
        unsigned int category;
        kerr_t lock;
        kerr_t unlock;
    } cases[] = {{MMSMutex::SEMTYPE_GET, 0, 0},
                 {MMSMutex::SEMTYPE_SET, 0, 0},
                 {MMSMutex::SEMTYPE_CTRL, 0, 0},
                 {3, kFailed, kFailed}};
    for (const Case& c : cases) {
        EXPECT_EQ(mutex.lock(c.category), c.lock) << c.category;
        EXPECT_EQ(mutex.unlock(c.category), c.unlock) << c.category;
        EXPECT_EQ(mutex.unlock(c.category), kFailed) << c.category << ": nothing held any more";
    }
    // The control lock is recursive for its holder.
    EXPECT_EQ(mutex.lock(MMSMutex::SEMTYPE_CTRL), 0);
    EXPECT_EQ(mutex.lock(MMSMutex::SEMTYPE_CTRL), 0);
    EXPECT_EQ(mutex.unlock(MMSMutex::SEMTYPE_CTRL), 0);
    EXPECT_EQ(mutex.unlock(MMSMutex::SEMTYPE_CTRL), 0);
}

TEST(MMSMutex, WriteUnderOwnReadIsRefusedNotWaitedFor) {
    oswraptest::CaseOsLayer os;
    MMSMutex mutex;
    ASSERT_EQ(mutex.getPrmLock(), 0);
    EXPECT_EQ(mutex.setPrmLock(), kFailed);  // would wait for its own read hold for ever
    EXPECT_EQ(mutex.getPrmUnlock(), 0);
    // The writer may read and write again under its write lock.
    ASSERT_EQ(mutex.setPrmLock(), 0);
    ASSERT_EQ(mutex.getPrmLock(), 0);
    EXPECT_EQ(mutex.setPrmLock(), 0);
    EXPECT_EQ(mutex.setPrmUnlock(), 0);
    EXPECT_EQ(mutex.getPrmUnlock(), 0);
    EXPECT_EQ(mutex.setPrmUnlock(), 0);
    // Another task's write lock is not given back by this one, and it waits.
    std::atomic<int> stage{0};
    std::thread writer([&] {
        EXPECT_EQ(mutex.setPrmLock(), 0);
        stage = 1;
        while (stage != 2) std::this_thread::yield();
        EXPECT_EQ(mutex.setPrmUnlock(), 0);
    });
    while (stage != 1) std::this_thread::yield();
    EXPECT_EQ(mutex.setPrmUnlock(), kFailed);
    stage = 2;
    writer.join();
    EXPECT_EQ(mutex.setPrmLock(), 0);
    EXPECT_EQ(mutex.setPrmUnlock(), 0);
}

TEST(MMSMutex, ForceUnlokOpensLocksLeftHeld) {
    oswraptest::CaseOsLayer os;
    MMSMutex mutex;
    std::atomic<bool> held{false};
    std::thread gone([&] {
        mutex.setPrmLock();
        mutex.ctrlLock();
        held = true;
    });  // ends holding both
    gone.join();
    ASSERT_TRUE(held);
    EXPECT_EQ(mutex.forceUnlok(), 0);
    EXPECT_EQ(mutex.ctrlLock(), 0);
    EXPECT_EQ(mutex.setPrmLock(), 0);
    EXPECT_EQ(mutex.getPrmLock(), 0);
    EXPECT_EQ(mutex.getPrmUnlock(), 0);
    EXPECT_EQ(mutex.setPrmUnlock(), 0);
    EXPECT_EQ(mutex.ctrlUnlock(), 0);
    // A read hold from before is forgotten: its release answers an error.
    ASSERT_EQ(mutex.getPrmLock(), 0);
    EXPECT_EQ(mutex.forceUnlok(), 0);
    EXPECT_EQ(mutex.getPrmUnlock(), kFailed);
    EXPECT_EQ(mutex.setPrmLock(), 0);
    EXPECT_EQ(mutex.setPrmUnlock(), 0);
}

// A read hold that forceUnlok forgot goes on its release, which still
// answers an error: the thread's records of it go with it, so recoveries
// do not use up the locks a thread can read, and the set-aside lock counts
// the reader gone (for a writer that still waits on it).
TEST(MMSMutex, AForgottenReadHoldGoesOnItsRelease) {
    oswraptest::CaseOsLayer os;
    MMSMutex mutex;
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        const int depth = 1 + round % 2;
        for (int i = 0; i < depth; ++i) ASSERT_EQ(mutex.getPrmLock(), 0);
        ASSERT_EQ(mutex.forceUnlok(), 0);
        for (int i = 0; i < depth; ++i) EXPECT_EQ(mutex.getPrmUnlock(), kFailed);
        EXPECT_EQ(mutex.getPrmUnlock(), kFailed);  // nothing left to give back
    }
    ASSERT_EQ(mutex.getPrmLock(), 0);
    EXPECT_EQ(mutex.setPrmLock(), kFailed);  // its own read, the present one
    EXPECT_EQ(mutex.getPrmUnlock(), 0);
    EXPECT_EQ(mutex.setPrmLock(), 0);
    EXPECT_EQ(mutex.setPrmUnlock(), 0);
}

// While memories are put back after a link, a write of the user's thread
// waits for the put-back's release, before any lock of the store (so the
// put-back can take the control lock meanwhile); a hold nobody armed, another
// thread, and the user inside a list's lock or the store's control lock
// (which the put-back takes too) write at once.
TEST(MMSMutex, APutBackHoldsOnlyTheUsersWrites) {
    oswraptest::CaseOsLayer os;
    using MMS::WriteHold;
    MMSMutex mutex;
    struct Case {
        const char* who;
        bool armed;
        bool takesPart;
        bool outerLock;
        bool underControl;
        bool scoped;  // control and write lock together, as an address write takes them
        bool waits;
    } cases[] = {{"the user", true, true, false, false, false, true},
                 {"the user, control and write", true, true, false, false, true, true},
                 {"the user, nothing armed", false, true, false, false, false, false},
                 {"another thread", true, false, false, false, false, false},
                 {"the user inside a list", true, true, true, false, false, false},
                 {"the user under the control lock", true, true, false, true, false, false}};
    for (const Case& c : cases) {
        if (c.armed) WriteHold::arm();
        EXPECT_EQ(WriteHold::engage(), c.armed) << c.who;
        std::atomic<bool> wrote{false};
        std::thread writer([&] {
            WriteHold::takePart(c.takesPart);
            if (c.outerLock) WriteHold::enterOuterLock();
            if (c.underControl) EXPECT_EQ(mutex.ctrlLock(), 0);
            if (c.scoped) {
                MMS::MutexLock lock(&mutex, MMS::MutexLock::MODE_CTRL | MMS::MutexLock::MODE_SET);
                EXPECT_EQ(lock.status(), 0);
                wrote = true;
            } else {
                EXPECT_EQ(mutex.setPrmLock(), 0);
                wrote = true;
                EXPECT_EQ(mutex.setPrmUnlock(), 0);
            }
            if (c.underControl) EXPECT_EQ(mutex.ctrlUnlock(), 0);
            if (c.outerLock) WriteHold::leaveOuterLock();
        });
        const auto until = [](const std::function<bool()>& done) {
            for (int i = 0; i < 2000 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            return done();
        };
        if (c.waits) {
            EXPECT_TRUE(until([] { return WriteHold::waitingWrites() == 1; })) << c.who;
            EXPECT_FALSE(wrote) << c.who;
            // What the put-back's backup takes while the write waits.
            EXPECT_EQ(mutex.ctrlLock(), 0) << c.who;
            EXPECT_EQ(mutex.setPrmLock(), 0) << c.who;
            EXPECT_EQ(mutex.setPrmUnlock(), 0) << c.who;
            EXPECT_EQ(mutex.ctrlUnlock(), 0) << c.who;
            EXPECT_FALSE(wrote) << c.who << ": the put-back's locks waited for the held write";
        } else {
            EXPECT_TRUE(until([&] { return wrote.load(); })) << c.who << " was held";
        }
        WriteHold::release();
        writer.join();
        EXPECT_TRUE(wrote) << c.who;
        EXPECT_FALSE(WriteHold::engaged()) << c.who;
    }
    // Released, the hold is disarmed: the next link's end holds nothing.
    EXPECT_FALSE(WriteHold::engage());
}

// With several peers linked at once, the hold armed for the peer whose
// memories are set aside is engaged by that peer's end alone; an owner of 0
// (a side with one link) matches any.
TEST(MMSMutex, OnlyItsOwnersEndEngagesTheHold) {
    oswraptest::CaseOsLayer os;
    using MMS::WriteHold;
    struct Row {
        unsigned int armedFor, endOf;
        bool engages;
    } rows[] = {{1, 2, false}, {2, 2, true}, {0, 2, true}, {2, 0, true}};
    for (const Row& r : rows) {
        ASSERT_TRUE(WriteHold::arm(0, r.armedFor));
        EXPECT_EQ(WriteHold::engage(0, r.endOf), r.engages) << r.armedFor << " " << r.endOf;
        EXPECT_EQ(WriteHold::engaged(), r.engages) << r.armedFor << " " << r.endOf;
        if (!r.engages) EXPECT_TRUE(WriteHold::engage(0, r.armedFor)) << "still armed for its owner";
        WriteHold::release();
    }
}
