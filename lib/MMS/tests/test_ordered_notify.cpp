// Ordered notification: each entry queued at most once, in the order of its
// latest notice; and a parameter root telling it the changed elements.
#include <string.h>

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "MMS/MMSSystem.h"
#include "MMS/OrderedNotifyCore.h"
#include "field_fixture.h"
#include "oswrap/oswrap.h"

using namespace OrderedNotify;

namespace {

// Takes entries off the queue one at a time until getFirst answers something other than 0, so each
// call leaves the queue empty and the next check starts from nothing. The last status must be 1:
// an error would end the loop just as well, and only this check tells the two apart.
std::vector<std::pair<std::string, unsigned int>> drain(OrderedNotifyCore& core) {
    std::vector<std::pair<std::string, unsigned int>> out;
    char name[24];
    unsigned int index = 0;
    kerr_t rc;
    while ((rc = core.getFirst(name, &index)) == 0) out.push_back({name, index});
    EXPECT_EQ(rc, 1);  // empty
    return out;
}

using Notices = std::vector<std::pair<std::string, unsigned int>>;

TEST(OrderedNotify, KeepsEachEntryOnceInOrderOfItsLatestNotice) {
    OrderedNotifyCore core(0, nullptr);
    // Four entries, so the indices run from 0 to 3.
    ASSERT_EQ(core.create("T", 4), 0);
    ISetOrderedNotify* t = core.setOrderNotifyFactory("T");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->notify(3), 0);
    EXPECT_EQ(t->notify(1), 0);
    EXPECT_EQ(t->notify(3), 0);
    // The second notice of 3 moves it behind 1: the queue goes from 3 to 3, 1 and then to 1, 3.
    EXPECT_EQ(drain(core), (Notices{{"T", 1}, {"T", 3}}));

    // Notifying the only queued entry again changes nothing.
    EXPECT_EQ(t->notify(2), 0);
    EXPECT_EQ(t->notify(2), 0);
    EXPECT_EQ(drain(core), (Notices{{"T", 2}}));

    // An entry taken off comes back at the end; the others stay in place.
    t->notify(0);
    t->notify(2);
    t->notify(1);
    char name[24];
    // Starts at a value outside the table, so that the 0 read below must have been written by
    // getFirst.
    unsigned int index = 9;
    ASSERT_EQ(core.getFirst(name, &index), 0);
    EXPECT_EQ(index, 0u);
    // With 0 taken off, 2 and 1 are still queued; this notice puts 0 behind them.
    t->notify(0);
    EXPECT_EQ(drain(core), (Notices{{"T", 2}, {"T", 1}, {"T", 0}}));

    // Beyond the table: refused, queue unchanged.
    t->notify(1);
    // One past the last index. The drain that follows must still find the entry queued just
    // before.
    EXPECT_EQ(t->notify(4), (kerr_t)0x80000000);
    EXPECT_EQ(drain(core), (Notices{{"T", 1}}));
    EXPECT_EQ(t->release(), 0);
}

TEST(OrderedNotify, KeyTablesAndTheirNames) {
    OrderedNotifyCore core(0, nullptr);
    // With its terminator this name fills the 24 bytes that drain hands to getFirst, so a longer
    // name would not fit there.
    EXPECT_EQ(core.create("ABCDEFGHIJKLMNOPQRSTUVW", 2), 0);                    // 23 characters
    EXPECT_EQ(core.create("ABCDEFGHIJKLMNOPQRSTUVWX", 2), (kerr_t)0x80000000);  // 24
    EXPECT_EQ(core.create("", 2), (kerr_t)0x80000000);
    EXPECT_EQ(core.create("A", 0), (kerr_t)0x80000000);
    EXPECT_EQ(core.create("A", 2), 0);
    // The name alone decides: asking for another size does not replace or resize the table.
    EXPECT_EQ(core.create("A", 5), (kerr_t)0x80000000);  // already present
    ASSERT_EQ(core.create("B", 3), 0);
    EXPECT_EQ(core.setOrderNotifyFactory("C"), nullptr);

    ISetOrderedNotify* a = core.setOrderNotifyFactory("A");
    ISetOrderedNotify* b = core.setOrderNotifyFactory("B");
    b->notify(2);
    a->notify(0);
    // Both tables feed one queue. B comes first because it was notified first, although A was
    // created before it.
    EXPECT_EQ(drain(core), (Notices{{"B", 2}, {"A", 0}}));
    a->release();
    b->release();
    // Only a core over shared memory hands out its tables.
    void* buffer = nullptr;
    unsigned int size = 0;
    // This core was built with a null memory, so there is no shared block to give out and the call
    // is refused.
    EXPECT_EQ(core.getSharedList("A", &buffer, &size), (kerr_t)0x80000000);
}

// One arena standing for memory that several parties map.
class Arena : public MMS::ISharedMemory {
public:
    void* malloc(unsigned int size) override {
        // The blocks are zeroed, and each is noted in the list so that free can find it again.
        void* p = ::calloc(1, size);
        blocks.push_back(p);
        return p;
    }
    void free(void* block) override {
        // The slot is cleared rather than erased, so the list keeps its length and no longer holds
        // the address of a freed block.
        for (auto& p : blocks)
            if (p == block) p = nullptr;
        ::free(block);
    }
    std::vector<void*> blocks;
};

TEST(OrderedNotify, SecondPartyOverTheSharedTableUnderASemaphore) {
    ASSERT_GE(oswrap_init(), 0);
    uint16_t semaphore = 0;
    T_CSEM csem = {nullptr, 0, 1, "ONTest"};
    ASSERT_GE(oswrap_AcreSem(&semaphore, &csem), 0);
    {
        // The inner block makes the core and the second party go before the semaphore they were
        // given is deleted. The arena is declared first, so it is destroyed last and outlives the
        // core that takes memory from it.
        Arena arena;
        OrderedNotifyCore core(semaphore, &arena);
        ASSERT_EQ(core.create("TCM", 8), 0);
        void* table = nullptr;
        unsigned int size = 0;
        ASSERT_EQ(core.getSharedList("TCM", &table, &size), 0);
        // 8 entries of 16 bytes and 4 bytes more, 132 in all.
        EXPECT_EQ(size, 8u * 16 + 4);
        // The second party gets the same semaphore and the core's anchor, which is how its notices
        // end up in the queue that the core drains.
        OrderedNotifySub sub(semaphore, core.getAnchor());
        // Here the table is found by its address and not by its name; a null address gives no
        // notifier.
        ISetOrderedNotify* n = sub.setOrderNotifyFactory(table);
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(sub.setOrderNotifyFactory(nullptr), nullptr);
        n->notify(7);
        n->notify(5);
        EXPECT_EQ(drain(core), (Notices{{"TCM", 7}, {"TCM", 5}}));
        n->release();
    }
    oswrap_DelSem(semaphore);
    oswrap_exit();
}

TEST(OrderedNotify, RootNotifiesChangedParameterIndices) {
    auto field = MMS::test::makeMix();
    OrderedNotifyCore core(0, nullptr);
    unsigned int prmCount = 0;
    ASSERT_EQ(field->getPrmNum(&prmCount, "Mix"), 0);
    // One entry for each parameter element of the root, so that the indices it reports fit the
    // table.
    ASSERT_EQ(core.create("Mix", prmCount), 0);
    ASSERT_EQ(field->attachOrderedNotify("Mix", core.setOrderNotifyFactory("Mix")), 0);
    const unsigned int ch[2] = {2, 1};
    field->setPrmFast(KVariant(5), "Mix", MMS::test::kLevel, ch, 2, 0, 0, 0, 0, 0, nullptr);
    field->setPrmFast(KVariant(5), "Mix", MMS::test::kMaster, MMS::test::kMaster, 1, 0, 0, 0, 0, 0, nullptr);
    // The value 5 is already stored, so no notice may come of it. If one did, the level would move
    // behind the master, and the checks on got[0] and got[1] below would fail although the size
    // would still be 2.
    field->setPrmFast(KVariant(5), "Mix", MMS::test::kLevel, ch, 2, 0, 0, 0, 0, 0, nullptr);  // unchanged
    Notices got = drain(core);
    ASSERT_EQ(got.size(), 2u);
    // Each index names the element written.
    unsigned int fast[5] = {}, channel[5] = {}, levels = 0;
    // The index is turned back into an address: channel 2, element 1 below it, as written through
    // ch. The 5 is the room in the two arrays.
    ASSERT_EQ(field->cnvPrmIndexToFastAddr(fast, channel, &levels, 5, "Mix", got[0].second), 0);
    EXPECT_EQ(levels, 2u);
    EXPECT_EQ(channel[0], 2u);
    EXPECT_EQ(channel[1], 1u);
    ASSERT_EQ(field->cnvPrmIndexToFastAddr(fast, channel, &levels, 5, "Mix", got[1].second), 0);
    EXPECT_EQ(levels, 1u);
    // A second notifier is refused.
    ISetOrderedNotify* second = core.setOrderNotifyFactory("Mix");
    // The refusal is a positive code, so a caller that tests only for negative values would miss
    // it. The refused notifier stays with the caller, which releases it itself.
    EXPECT_EQ(field->attachOrderedNotify("Mix", second), 2);
    second->release();
}

}  // namespace
