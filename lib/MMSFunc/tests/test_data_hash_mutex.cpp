// Data container, data hash and the named recursive mutex.
#include <string.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "MMSFunc/DataContainer.h"
#include "MMSFunc/DataHash.h"
#include "MMSFunc/MMSFuncStatus.h"
#include "MMSFunc/RecursiveMutex.h"
#include "mmsfunc_test_util.h"

using MMSFUNC::DataContainer;
using MMSFUNC::DataHash;
using MMSFUNC::RecursiveMutex;

namespace {

TEST(DataContainerTest, AnswersOnlyForItsOwnIndex) {
    const unsigned char bytes[3] = {1, 2, 3};
    DataContainer container(4, bytes, sizeof bytes);
    EXPECT_EQ(container.data(4), bytes);
    EXPECT_EQ(container.dataSize(4), 3u);
    EXPECT_EQ(container.data(3), nullptr);
    EXPECT_EQ(container.dataSize(5), 0u);
    EXPECT_EQ(container.field(4), nullptr);

    // The empty container the start-up conversion of "Setup" is given.
    DataContainer empty(18, nullptr, 0);
    EXPECT_EQ(empty.data(18), nullptr);
    EXPECT_EQ(empty.dataSize(18), 0u);
}

DataHash hashOf(unsigned char first, unsigned char last, unsigned int length = 16) {
    unsigned char bytes[16] = {};
    bytes[0] = first;
    bytes[length - 1] = last;
    DataHash hash;
    EXPECT_EQ(hash.initialize(bytes, length), 0);
    return hash;
}

TEST(DataHashTest, InitializeTakesOneToSixteenBytes) {
    const unsigned char bytes[17] = {9, 8, 7, 6, 5, 4, 3, 2, 1, 1, 2, 3, 4, 5, 6, 7, 8};
    DataHash hash;
    EXPECT_EQ(hash.initialize(bytes, 17), (kerr_t)0x80000000);
    EXPECT_EQ(hash.initialize(bytes, 0), (kerr_t)0x80000000);
    EXPECT_EQ(hash.initialize(nullptr, 4), (kerr_t)0x80000000);
    EXPECT_FALSE(hash.isValid());
    EXPECT_EQ(hash.blockSize(), 0u);

    ASSERT_EQ(hash.initialize(bytes, 16), 0);
    EXPECT_TRUE(hash.isValid());
    EXPECT_EQ(hash.blockSize(), 16u);
    EXPECT_EQ(hash.capacity(), 16u);
    EXPECT_EQ(memcmp(hash.block(), bytes, 16), 0);

    // A refused initialisation leaves the hash as it was.
    EXPECT_EQ(hash.initialize(bytes + 1, 17), (kerr_t)0x80000000);
    EXPECT_EQ(memcmp(hash.block(), bytes, 16), 0);

    DataHash copy(hash);
    EXPECT_EQ(copy.blockSize(), 16u);
    EXPECT_TRUE(copy.isMatch(bytes, 16));
    hash.clear();
    EXPECT_FALSE(hash.isValid());
    EXPECT_TRUE(copy.isValid());
}

TEST(DataHashTest, EmptyAndZeroHashesAreWildcards) {
    const DataHash a = hashOf(1, 2);
    const DataHash b = hashOf(1, 3);
    const DataHash shorter = hashOf(1, 2, 8);
    const DataHash empty;
    const DataHash zero = hashOf(0, 0);

    struct Case {
        const DataHash* left;
        const DataHash* right;
        bool match;
    } cases[] = {
        {&a, &a, true},         {&a, &b, false},          {&b, &a, false},
        {&empty, &a, true},     {&a, &empty, true},       {&empty, &empty, true},
        {&zero, &a, true},      {&a, &zero, true},        {&a, &shorter, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.left->isMatch(*c.right), c.match);
        EXPECT_EQ(*c.left == *c.right, c.match);
        EXPECT_EQ(*c.left != *c.right, !c.match);
    }
    EXPECT_TRUE(a.isMatch(nullptr, 0));
    const unsigned char zeros[4] = {};
    EXPECT_TRUE(a.isMatch(zeros, 4));
}

TEST(DataHashTest, AssignmentCopiesTheOthersLength) {
    DataHash target = hashOf(5, 6);
    target = hashOf(7, 8, 4);
    EXPECT_EQ(target.blockSize(), 4u);
    EXPECT_EQ(target.block()[0], 7);
    EXPECT_EQ(target.block()[3], 8);
    EXPECT_TRUE(target == hashOf(7, 8, 4));
}

class RecursiveMutexTest : public ::testing::Test {
protected:
    mmsfunctest::OsWrapper m_OsWrapper;
    mmsfunctest::LogCapture m_Log;
};

// A mutex kept across an end and a new start of the OS wrapper is no lock
// any more: its id names another object's semaphore in the new life, which
// it neither takes nor deletes.
TEST_F(RecursiveMutexTest, AMutexOfAnEarlierLifeTakesNothingOfTheNextOne) {
    std::unique_ptr<RecursiveMutex> mutex(new RecursiveMutex("Earlier"));
    ASSERT_TRUE(mutex->isValid());
    uint16_t id = 0;
    ASSERT_EQ(oswrap_VinqSem(&id, "Earlier"), 0);
    ASSERT_EQ(oswrap_exit(), 0);
    ASSERT_EQ(oswrap_init(), 0);  // ended with the case, by the fixture
    T_CSEM c = {nullptr, 0, 1, "Other"};
    uint16_t other = 0;
    ASSERT_EQ(oswrap_AcreSem(&other, &c), 0);
    ASSERT_EQ(other, id) << "the new life gives the slot out again";
    EXPECT_FALSE(mutex->isValid());
    EXPECT_EQ(mutex->begin(), MMSFUNC::MMSFUNC_E_NO_OBJECT) << "the other object's lock is not taken";
    EXPECT_EQ(mutex->end(), MMSFUNC::MMSFUNC_E_NO_OBJECT);
    mutex.reset();
    uint16_t found = 0;
    EXPECT_EQ(oswrap_VinqSem(&found, "Other"), 0) << "and it was not deleted";
    EXPECT_EQ(oswrap_DelSem(other), 0);
}

TEST_F(RecursiveMutexTest, NestsForItsOwnerAndExcludesOthers) {
    RecursiveMutex mutex("SceneList");
    uint16_t id = 0;
    EXPECT_EQ(oswrap_VinqSem(&id, "SceneList"), 0);
    ASSERT_EQ(mutex.begin(), 0);
    ASSERT_EQ(mutex.begin(), 0);

    std::atomic<bool> taken{false};
    std::thread other([&] {
        EXPECT_EQ(mutex.begin(), 0);
        taken = true;
        EXPECT_EQ(mutex.end(), 0);
    });
    ASSERT_EQ(mutex.end(), 0);
    // Still held once: 30 ms show that the other does not take it (a span,
    // not a wait for something).
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_FALSE(taken.load());
    ASSERT_EQ(mutex.end(), 0);
    other.join();
    EXPECT_TRUE(taken.load());

    // Free again: a third end has no owner to match.
    EXPECT_EQ(mutex.end(), (kerr_t)0x80000008);
    EXPECT_EQ(m_Log.breaks(), 1u);
}

TEST_F(RecursiveMutexTest, EndFromAnotherTaskLeavesItHeld) {
    RecursiveMutex mutex(nullptr);
    uint16_t id = 0;
    EXPECT_EQ(oswrap_VinqSem(&id, "MMSFUNC"), 0);  // the default name
    ASSERT_EQ(mutex.begin(), 0);

    kerr_t foreign = 0;
    std::thread([&] { foreign = mutex.end(); }).join();
    EXPECT_EQ(foreign, (kerr_t)0x80000008);

    // Still held here: another task has to wait until this one lets go.
    std::atomic<bool> taken{false};
    std::thread waiter([&] {
        EXPECT_EQ(mutex.begin(), 0);
        taken = true;
        EXPECT_EQ(mutex.end(), 0);
    });
    // 30 ms show that it does not get it meanwhile (a span, not a wait for
    // something).
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_FALSE(taken.load());
    EXPECT_EQ(mutex.end(), 0);
    waiter.join();
    EXPECT_TRUE(taken.load());
}

TEST_F(RecursiveMutexTest, LockerHoldsForItsScope) {
    RecursiveMutex mutex("FileList");
    {
        MMSFUNC::RecursiveMutexLocker lock(mutex);
        ASSERT_TRUE(lock.ok());
        MMSFUNC::RecursiveMutexLocker nested(mutex);
        EXPECT_TRUE(nested.ok());
    }
    kerr_t result = 1;
    std::thread([&] {
        result = mutex.begin();
        if (result == 0) (void)mutex.end();
    }).join();
    EXPECT_EQ(result, 0);
}

}  // namespace
