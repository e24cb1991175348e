// The change walk over a subscriber's flags: the skip index behind each
// change-flag area (word and index-word boundaries, stale index bits after
// clears, several areas) and the walk of a root through it (tree order,
// resuming after any element, clearing, starts that take the tree walk).
#include <stdint.h>

#include <algorithm>
#include <random>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "MMS/CommonFunction.h"
#include "MMS/MMSStatus.h"
#include "MMS/Parameter.h"
#include "MMS/Root.h"
#include "MMS/RootList.h"
#include "MMS/TaskItemList.h"

using namespace MMS;

namespace {

// ------------------------------------------------------------ skip index

class SkipIndexTest : public ::testing::Test {
protected:
    // 40,000 bytes: 5,000 words, 79 level-1 words, 2 level-2 words.
    void make(unsigned int bytes, unsigned int areas = 1) {
        ASSERT_EQ(list.createMemoryArea(&memory), 0);
        ASSERT_EQ(list.setDirtySize(bytes), 0);
        ASSERT_EQ(list.append(&memory, 0, 3, areas), 0);
        bits = bytes * 8;
    }
    void TearDown() override { EXPECT_EQ(list.clear(&memory), 0); }
    unsigned char* area() {
        unsigned char* a = nullptr;
        unsigned char* index = nullptr;
        EXPECT_TRUE(list.getTaskDirtyView(3, &a, &index));
        return a;
    }
    unsigned int next(unsigned int from) {
        unsigned char* a = nullptr;
        unsigned char* index = nullptr;
        EXPECT_TRUE(list.getTaskDirtyView(3, &a, &index));
        EXPECT_NE(index, nullptr);
        return list.nextDirtyBit(a, index, from);
    }
    unsigned int naive(unsigned int from) {
        const unsigned char* a = area();
        for (unsigned int b = from; b < bits; ++b)
            if (CommonFunction::isDirty(a, b)) return b;
        return bits;
    }
    // Every start near a flag and around every word and index-word boundary.
    void expectSameAsScan(const std::vector<unsigned int>& flags) {
        std::vector<unsigned int> starts = {0, 1, bits - 1, bits};
        for (unsigned int f : flags)
            for (unsigned int d = 0; d < 3; ++d) starts.insert(starts.end(), {f - d, f + d});
        for (unsigned int w : {63u, 64u, 4095u, 4096u, 262143u, 262144u}) starts.insert(starts.end(), {w, w + 1});
        for (unsigned int s : starts) {
            if (s > bits) continue;
            EXPECT_EQ(next(s), naive(s)) << "from " << s;
        }
    }
    SharedMemWrapper memory;
    TaskItemList list;
    unsigned int bits = 0;
};

TEST_F(SkipIndexTest, FindsFlagsAcrossWordsAndIndexWords) {
    make(40000);
    DirtyFlagHolder holder(&list, 0, 1);
    const std::vector<unsigned int> flags = {0, 63, 64, 127, 128, 4095, 4096, 262143, 262144, 319999};
    EXPECT_EQ(next(0), 320000u);  // nothing raised
    for (unsigned int f : flags) holder.set(f);
    expectSameAsScan(flags);
    // Flags cleared behind the index's back (as reads and walks do): the
    // index still answers right and sheds the words it finds clear.
    for (unsigned int k = 0; k < flags.size(); k += 2) CommonFunction::dirtyFlagController(area(), flags[k], 0);
    expectSameAsScan(flags);
    expectSameAsScan(flags);
    // Raised again after the index dropped its words.
    holder.set(flags[0]);
    holder.set(flags[8]);
    expectSameAsScan(flags);
}

TEST_F(SkipIndexTest, RunsOfFlagsAtAnyPosition) {
    make(40000);
    DirtyFlagHolder holder(&list, 0, 1);
    // A whole run at an unaligned start covers 9 bytes and two words.
    holder.setMany(4093, ~0ull);
    for (unsigned int b = 4090; b < 4160; ++b) EXPECT_EQ(CommonFunction::isDirty(area(), b), b >= 4093 && b < 4157);
    holder.setMany(262100, 0x8000000000000005ull);
    EXPECT_EQ(next(4157), 262100u);
    EXPECT_EQ(next(262101), 262102u);
    EXPECT_EQ(next(262103), 262163u);
    EXPECT_EQ(next(262164), 320000u);
    // A holder of another kind gets one set per flag.
    class Recorder : public IDirtyFlagHolder {
    public:
        kerr_t set(unsigned int bit) override {
            seen.push_back(bit);
            return 0;
        }
        kerr_t setImportFlag(unsigned int) override { return 0; }
        kerr_t setImportSearcher(unsigned int) override { return 0; }
        std::vector<unsigned int> seen;
    } recorder;
    recorder.setMany(10, 0x8000000000000005ull);
    EXPECT_EQ(recorder.seen, (std::vector<unsigned int>{10, 12, 73}));
}

TEST_F(SkipIndexTest, WholeAreaRaisedAndReset) {
    make(13);  // the last word is partly outside the area
    EXPECT_EQ(list.setDirtyFlag(3), 0);
    for (unsigned int b = 0; b < 104; ++b) EXPECT_EQ(next(b), b);
    EXPECT_EQ(next(104), 104u);
    EXPECT_EQ(list.resetDirtyFlag(3), 0);
    EXPECT_EQ(next(0), 104u);
    DirtyFlagHolder holder(&list, 0, 1);
    holder.set(103);
    EXPECT_EQ(next(0), 103u);
    EXPECT_EQ(next(64), 103u);
}

TEST_F(SkipIndexTest, EachAreaHasItsOwnIndex) {
    make(1000, 2);
    DirtyFlagHolder holder(&list, 0, 1);
    ASSERT_EQ(list.exchangeSettingDirtyArea(3), 0);
    holder.set(7000);  // into area 1
    EXPECT_EQ(next(0), 8000u);
    ASSERT_EQ(list.exchangeGettingDirtyArea(3), 0);
    EXPECT_EQ(next(0), 7000u);
}

// The flags of one write (the element's and the summaries above it) raised
// for every subscriber but the writer: up to four take the unlooped test, more
// the loop; flags may share a byte; a subscriber may have some set already.
TEST(RaisedFlagsTest, EverySubscriberButTheWriterGetsEveryFlagOfAWrite) {
    const std::vector<std::vector<unsigned int>> writes = {
        {9}, {9, 0}, {2000, 1001, 1000, 0}, {7, 6, 1, 0}, {5000, 4100, 4096, 64, 0}, {3, 2, 1, 0, 4095, 4094}};
    for (unsigned char includeSelf : {0, 1}) {
        for (const std::vector<unsigned int>& bits : writes) {
            SharedMemWrapper memory;
            TaskItemList list;
            ASSERT_EQ(list.createMemoryArea(&memory), 0);
            ASSERT_EQ(list.setDirtySize(1000), 0);
            // 3 and 4 take no changes of notify mode 2.
            for (unsigned int id : {3u, 4u, 5u}) ASSERT_EQ(list.append(&memory, id == 5 ? 0 : 2, id, 1), 0);
            // Subscriber 5 has the first flag already.
            DirtyFlagHolder(&list, 2, 1, 0).set(bits[0]);
            DirtyFlagHolder writer(&list, includeSelf, 4);
            ASSERT_EQ(writer.setEach(bits.data(), (unsigned int)bits.size()), 0);
            for (unsigned int id : {3u, 4u, 5u}) {
                unsigned char* area = nullptr;
                unsigned char* index = nullptr;
                ASSERT_TRUE(list.getTaskDirtyView(id, &area, &index));
                std::vector<unsigned int> sorted = bits, found;
                std::sort(sorted.begin(), sorted.end());
                // Through the skip index: each flag raised has its word marked.
                for (unsigned int b = list.nextDirtyBit(area, index, 0); b < 8000u;
                     b = list.nextDirtyBit(area, index, b + 1))
                    found.push_back(b);
                const bool raised = id != 4 || includeSelf;
                EXPECT_EQ(found, raised ? sorted : std::vector<unsigned int>{})
                    << "subscriber " << id << ", " << bits.size() << " flags, self " << (int)includeSelf;
            }
            EXPECT_EQ(list.clear(&memory), 0);
        }
    }
}

// A write's flags over records added and removed between writes, and over
// subscribers that hold all, some or none of them already: every record in
// the list then gets exactly what it lacks, a removed one nothing.
TEST(RaisedFlagsTest, RecordsComingAndGoingAndPartlySetAreRaisedExactly) {
    SharedMemWrapper memory;
    TaskItemList list;
    ASSERT_EQ(list.createMemoryArea(&memory), 0);
    ASSERT_EQ(list.setDirtySize(1000), 0);
    const unsigned int write[4] = {2000, 1001, 1000, 0};
    auto flags = [&](unsigned int id) {
        unsigned char* area = nullptr;
        unsigned char* index = nullptr;
        std::vector<unsigned int> found;
        if (!list.getTaskDirtyView(id, &area, &index)) return found;
        for (unsigned int b = list.nextDirtyBit(area, index, 0); b < 8000u; b = list.nextDirtyBit(area, index, b + 1))
            found.push_back(b);
        return found;
    };
    const std::vector<unsigned int> all = {0, 1000, 1001, 2000};
    // 2 holds every flag of the write already, 3 all but one of its summary
    // bits, 4 only the top's (notify modes 2 and 4 pass 3 and 4 by); then 1
    // comes, who writes.
    ASSERT_EQ(list.append(&memory, 0, 2, 1), 0);
    ASSERT_EQ(list.append(&memory, 2, 3, 1), 0);
    ASSERT_EQ(list.append(&memory, 4, 4, 1), 0);
    ASSERT_EQ(DirtyFlagHolder(&list, 6, 1, 0).setEach(write, 4), 0);
    const unsigned int some[3] = {2000, 1000, 0};
    ASSERT_EQ(DirtyFlagHolder(&list, 4, 1, 0).setEach(some, 3), 0);
    ASSERT_EQ(DirtyFlagHolder(&list, 0, 1, 0).set(0), 0);
    ASSERT_EQ(list.append(&memory, 0, 1, 1), 0);
    EXPECT_EQ(flags(2), all);
    EXPECT_EQ(flags(3), (std::vector<unsigned int>{0, 1000, 2000}));
    EXPECT_EQ(flags(4), (std::vector<unsigned int>{0}));
    ASSERT_EQ(DirtyFlagHolder(&list, 0, 1).setEach(write, 4), 0);
    EXPECT_EQ(flags(1), std::vector<unsigned int>{});
    for (unsigned int id : {2u, 3u, 4u}) EXPECT_EQ(flags(id), all) << "subscriber " << id;

    // The last and a middle record go, then the first, and one comes; a
    // write after each change reaches exactly the records in the list.
    const unsigned int other[4] = {3000, 1002, 1000, 0};
    const std::vector<unsigned int> both = {0, 1000, 1001, 1002, 2000, 3000};
    ASSERT_EQ(list.eraseItem(&memory, 1), 0);
    ASSERT_EQ(list.eraseItem(&memory, 3), 0);
    ASSERT_EQ(DirtyFlagHolder(&list, 0, 9).setEach(other, 4), 0);
    EXPECT_EQ(flags(2), both);
    EXPECT_EQ(flags(4), both);
    ASSERT_EQ(list.eraseItem(&memory, 2), 0);
    ASSERT_EQ(DirtyFlagHolder(&list, 0, 9).setEach(other, 4), 0);
    ASSERT_EQ(list.append(&memory, 0, 5, 1), 0);
    ASSERT_EQ(DirtyFlagHolder(&list, 0, 4).setEach(write, 4), 0);
    EXPECT_EQ(flags(5), all);
    EXPECT_EQ(flags(4), both);
    EXPECT_EQ(list.clear(&memory), 0);
}

// Another list that joins this one's memory adds and removes records there
// that this one's raising must reach and must not touch.
TEST(RaisedFlagsTest, RecordsOfAJoinedListAreRaisedByTheOwner) {
    SharedMemWrapper memory;
    TaskItemList owner, joined;
    ASSERT_EQ(owner.createMemoryArea(&memory), 0);
    ASSERT_EQ(owner.setDirtySize(100), 0);
    ASSERT_EQ(owner.append(&memory, 0, 1, 1), 0);
    ASSERT_EQ(joined.joint(owner.getListOrigin()), 0);
    ASSERT_EQ(joined.setDirtySize(100), 0);
    ASSERT_EQ(joined.append(&memory, 0, 2, 1), 0);
    const unsigned int write[3] = {500, 10, 0};
    ASSERT_EQ(DirtyFlagHolder(&owner, 0, 9).setEach(write, 3), 0);
    for (unsigned int id : {1u, 2u}) {
        for (unsigned int bit : write) EXPECT_TRUE(CommonFunction::isDirty(owner.getTaskDirtyMem(id), bit)) << id;
    }
    ASSERT_EQ(joined.eraseItem(&memory, 1), 0);
    ASSERT_EQ(DirtyFlagHolder(&owner, 0, 9).setEach(write, 3), 0);
    EXPECT_EQ(owner.find(1), nullptr);
    joined.forgetJoint();
    EXPECT_EQ(owner.clear(&memory), 0);
}

// ------------------------------------------------------------ root walk

// T: P int8[3], Q uint16[2], A[4] {a uint8[70], B[3] {b bit[5], c int32[2]}}, C[2] {d uint8};
// other roots take other sizes of P, A and a.
struct WalkAddress {
    std::vector<unsigned int> fast, channel;
    bool operator==(const WalkAddress& o) const { return fast == o.fast && channel == o.channel; }
};
struct Shape {
    unsigned int p, a, aSize;
};

class RootWalkTest : public ::testing::Test {
protected:
    void SetUp() override { build(&list, "T", {3, 4, 70}, &root, &all); }
    void TearDown() override { delete list; }

    // A root of that shape in a list of its own, subscriber 9 without flags,
    // and its elements in tree order.
    void build(RootList** made, const char* name, Shape shape, Root** out, std::vector<WalkAddress>* elements) {
        kerr_t status = 0;
        *made = new RootList(&status, nullptr, nullptr, nullptr);
        ASSERT_EQ((*made)->append(name, name, 8, 8, 0), 0);
        Root* r = (*made)->get(name);
        ASSERT_NE(r, nullptr);
        *out = r;
        unsigned int index = 0;
        KVariant zero(0), zeroU(0u);
        auto prm = [&](std::vector<unsigned int> at, const char* prmName, unsigned int size, unsigned int type) {
            const KVariant* def = (type >> 8) == 0 ? &zero : &zeroU;
            ASSERT_EQ(r->addPrmFast(&index, at.data(), (unsigned int)at.size(), prmName, size, type, nullptr, nullptr,
                                    def, nullptr, nullptr, nullptr, 0, 1, 0),
                      0);
        };
        auto collection = [&](std::vector<unsigned int> at, const char* collectionName, unsigned int size) {
            ASSERT_EQ(r->addCollectionFast(&index, at.data(), (unsigned int)at.size(), collectionName, size), 0);
        };
        collection({}, "A", shape.a);
        prm({}, "P", shape.p, MMS_TYPE_INT8);
        prm({}, "Q", 2, MMS_TYPE_UINT16);
        collection({}, "C", 2);
        // Children: P 0, Q 1, A 2, C 3.
        prm({2}, "a", shape.aSize, MMS_TYPE_UINT8);
        collection({2}, "B", 3);
        prm({2, 1}, "b", 5, MMS_TYPE_BIT);
        prm({2, 1}, "c", 2, MMS_TYPE_INT32);
        prm({3}, "d", 1, MMS_TYPE_UINT8);
        ASSERT_EQ(r->finishBuild(1), 0);
        ASSERT_EQ(r->subscribe(0, 9, 1), 0);
        r->clearDirtyFlag(9);
        elements->clear();
        for (unsigned int i = 0; i < shape.p; ++i) elements->push_back({{0}, {i}});
        for (unsigned int i = 0; i < 2; ++i) elements->push_back({{1}, {i}});
        for (unsigned int e = 0; e < shape.a; ++e) {
            for (unsigned int i = 0; i < shape.aSize; ++i) elements->push_back({{2, 0}, {e, i}});
            for (unsigned int f = 0; f < 3; ++f) {
                for (unsigned int i = 0; i < 5; ++i) elements->push_back({{2, 1, 0}, {e, f, i}});
                for (unsigned int i = 0; i < 2; ++i) elements->push_back({{2, 1, 1}, {e, f, i}});
            }
        }
        for (unsigned int e = 0; e < 2; ++e) elements->push_back({{3, 0}, {e, 0}});
    }

    void write(const WalkAddress& a) { write(root, a); }
    void write(Root* r, const WalkAddress& a) {
        ASSERT_EQ(r->setPrmFast(KVariant(1u), a.fast.data(), a.channel.data(), (unsigned int)a.fast.size(), 0, 0, 0, 0,
                                1, nullptr, 0),
                  MMS_CHANGED);
    }
    // The walk from a start (none: from the beginning) to its end.
    std::vector<WalkAddress> walk(const WalkAddress* start, unsigned char clear, unsigned int capacity = 5) {
        std::vector<WalkAddress> found;
        unsigned int fast[5] = {}, channel[5] = {}, levels = 0;
        if (start) {
            std::copy(start->fast.begin(), start->fast.end(), fast);
            std::copy(start->channel.begin(), start->channel.end(), channel);
            levels = (unsigned int)start->fast.size();
        }
        for (;;) {
            kerr_t rc = root->getChangedPrmAddrFast(fast, channel, &levels, capacity, fast, channel, levels, clear, 9);
            if (rc == MMS_E_NO_ITEM) break;
            EXPECT_EQ(rc, clear ? (kerr_t)(MMS_FOUND | MMS_CHANGED) : (kerr_t)MMS_FOUND);
            if (rc < 0 || found.size() > all.size()) break;
            found.push_back({{fast, fast + levels}, {channel, channel + levels}});
        }
        return found;
    }
    // One call: the next change after a start (none: from the beginning), or
    // an empty address when there is none.
    WalkAddress step(Root* r, const WalkAddress* start, unsigned int subscriber = 9) {
        unsigned int fast[5] = {}, channel[5] = {}, levels = 0, from[5] = {}, fromChannel[5] = {}, fromLevels = 0;
        if (start) {
            std::copy(start->fast.begin(), start->fast.end(), from);
            std::copy(start->channel.begin(), start->channel.end(), fromChannel);
            fromLevels = (unsigned int)start->fast.size();
        }
        kerr_t rc = r->getChangedPrmAddrFast(fast, channel, &levels, 5, from, fromChannel, fromLevels, 0, subscriber);
        if (rc == MMS_E_NO_ITEM) return {};
        EXPECT_EQ(rc, (kerr_t)MMS_FOUND);
        return {{fast, fast + levels}, {channel, channel + levels}};
    }
    WalkAddress step(const WalkAddress& start, unsigned int subscriber = 9) { return step(root, &start, subscriber); }
    RootList* list = nullptr;
    Root* root = nullptr;
    std::vector<WalkAddress> all;
};

TEST_F(RootWalkTest, FindsEveryChangeOnceInTreeOrder) {
    std::mt19937 random(7);
    for (unsigned int share : {1u, 5u, 50u, 100u}) {
        std::vector<WalkAddress> changed;
        for (const WalkAddress& a : all) {
            if (random() % 100 < share) {
                write(a);
                changed.push_back(a);
            }
        }
        EXPECT_EQ(walk(nullptr, 0), changed) << share << "%";
        EXPECT_EQ(walk(nullptr, 1), changed) << share << "%";
        // Cleared on the way, summary bits included.
        EXPECT_TRUE(walk(nullptr, 1).empty());
        unsigned int topChanged = 1;
        EXPECT_EQ(root->isChangedFast(&topChanged, nullptr, nullptr, 0, 0, 9), 0);
        EXPECT_EQ(topChanged, 0u);
        // Back to 0 for the next round, unflagged.
        for (const WalkAddress& a : changed)
            root->setPrmFast(KVariant(0u), a.fast.data(), a.channel.data(), (unsigned int)a.fast.size(), 0, 0, 0, 0,
                             9, nullptr, 0);
    }
}

TEST_F(RootWalkTest, GoesOnAfterAnyElement) {
    std::vector<bool> isChanged(all.size());
    std::mt19937 random(11);
    for (size_t n = 0; n < all.size(); ++n) {
        if (random() % 10 == 0) {
            write(all[n]);
            isChanged[n] = true;
        }
    }
    for (size_t n = 0; n < all.size(); ++n) {
        std::vector<WalkAddress> expected;
        for (size_t m = n + 1; m < all.size(); ++m)
            if (isChanged[m]) expected.push_back(all[m]);
        EXPECT_EQ(walk(&all[n], 0), expected) << "after element " << n;
    }
}

TEST_F(RootWalkTest, EveryElementWhenAllFlagsAreRaised) {
    ASSERT_EQ(root->raiseDirtyFlag(9), 0);
    EXPECT_EQ(walk(nullptr, 0), all);
    // The capacity holding exactly the tree's depth takes the same walk.
    EXPECT_EQ(walk(nullptr, 0, 3), all);
}

// Stepping into the next element looks for its first flag in the word of
// its summary bit first: summary bits at every place in a word, the first
// flag just after it, further on in the word, in the next word, and none.
TEST_F(RootWalkTest, EntersEachElementWhereverItsSummaryBitLies) {
    for (unsigned int aSize : {38u, 39u, 40u, 63u, 100u}) {
        RootList* otherList = nullptr;
        Root* other = nullptr;
        std::vector<WalkAddress> otherAll;
        build(&otherList, "W", {3, 70, aSize}, &other, &otherAll);
        std::vector<WalkAddress> changed;
        for (const WalkAddress& a : otherAll) {
            if (a.fast != std::vector<unsigned int>{2, 0}) continue;
            const unsigned int e = a.channel[0], i = a.channel[1];
            const bool pick = e % 4 == 0 ? i == 0 : e % 4 == 1 ? i == 5 : e % 4 == 2 ? i == aSize - 1 : false;
            if (!pick) continue;
            write(other, a);
            changed.push_back(a);
        }
        std::swap(root, other);
        std::swap(all, otherAll);
        EXPECT_EQ(walk(nullptr, 0), changed) << aSize;
        EXPECT_EQ(walk(nullptr, 1), changed) << aSize;
        EXPECT_TRUE(walk(nullptr, 1).empty()) << aSize;
        std::swap(root, other);
        std::swap(all, otherAll);
        delete otherList;
    }
}

TEST_F(RootWalkTest, StartsThatNameNoElementTakeTheTreeWalk) {
    const WalkAddress inA1 = {{2, 0}, {1, 5}}, inC0 = {{3, 0}, {0, 0}}, inP = {{0}, {2}};
    for (const WalkAddress* a : {&inP, &inA1, &inC0}) write(*a);
    // A collection element: its own changes are searched from its start.
    const WalkAddress a1 = {{2}, {1}};
    EXPECT_EQ(walk(&a1, 0), (std::vector<WalkAddress>{inA1, inC0}));
    // An element past its array.
    const WalkAddress pastP = {{0}, {7}};
    EXPECT_EQ(walk(&pastP, 0), (std::vector<WalkAddress>{inA1, inC0}));
}

// A thread's walk goes on from its last find only when asked to go on from
// that element, and reads the flags as they are at each call.
TEST_F(RootWalkTest, GoesOnFromItsLastFindOnlyFromThatElement) {
    ASSERT_EQ(root->subscribe(0, 8, 1), 0);
    const WalkAddress c0 = {{0}, {0}}, c1 = {{0}, {1}}, c2 = {{2, 0}, {1, 5}}, c2b = {{2, 0}, {1, 6}},
                  c3 = {{2, 1, 1}, {2, 0, 1}}, c4 = {{3, 0}, {1, 0}};
    for (const WalkAddress* a : {&c1, &c2, &c3, &c4}) write(*a);
    root->clearDirtyFlag(8);
    write(root, c2b);  // subscriber 8 has only this one
    const WalkAddress none;
    EXPECT_EQ(step(root, nullptr), c1);
    EXPECT_EQ(step(c1), c2);
    EXPECT_EQ(step(c3), c4);  // not the last find
    EXPECT_EQ(step(c1), c2);
    // Another subscriber on from the same element.
    EXPECT_EQ(step(c2, 8), c2b);
    EXPECT_EQ(step(c2b, 8), none);
    EXPECT_EQ(step(c1), c2);
    // Changes between the calls: one behind, one just after the find, one ahead cleared.
    write(c0);
    unsigned int changed = 0;
    root->isChangedFast(&changed, c3.fast.data(), c3.channel.data(), 3, 1, 9);
    EXPECT_EQ(changed, 1u);
    EXPECT_EQ(step(c2), c2b);
    EXPECT_EQ(step(c2b), c4);
    EXPECT_EQ(step(c4), none);
    EXPECT_EQ(step(root, nullptr), c0);
}

// The same numbers name other flags in a root of another shape, and in a root
// made again where an earlier one was.
TEST_F(RootWalkTest, ALastFindInOneRootIsNotTakenUpInAnother) {
    const WalkAddress t1 = {{2, 0}, {1, 5}}, t2 = {{2, 0}, {3, 60}};
    write(t1);
    write(t2);
    RootList* otherList = nullptr;
    Root* other = nullptr;
    std::vector<WalkAddress> otherAll;
    build(&otherList, "U", {5, 2, 40}, &other, &otherAll);
    const WalkAddress u1 = {{0}, {4}}, u2 = {{2, 0}, {1, 30}}, u3 = {{2, 1, 0}, {1, 2, 4}};
    for (const WalkAddress* a : {&u1, &u2, &u3}) write(other, *a);
    EXPECT_EQ(step(root, nullptr), t1);
    EXPECT_EQ(step(other, &t1), u2);
    EXPECT_EQ(step(t1), t2);
    EXPECT_EQ(step(other, &u2), u3);
    // U goes; V takes its place (often at the same address) with other sizes.
    delete otherList;
    build(&otherList, "U", {2, 3, 10}, &other, &otherAll);
    const WalkAddress v1 = {{2, 0}, {1, 5}}, v2 = {{2, 0}, {1, 9}}, v3 = {{3, 0}, {0, 0}};
    for (const WalkAddress* a : {&v1, &v2, &v3}) write(other, *a);
    EXPECT_EQ(step(other, &u3), v3);  // U's last find, named in V
    EXPECT_EQ(step(other, &v1), v2);
    delete otherList;
}

// Walks of one root in two threads at once, each for its own subscriber.
TEST_F(RootWalkTest, ThreadsWalkTheSameRootEachFromItsOwnFinds) {
    ASSERT_EQ(root->subscribe(0, 8, 1), 0);
    root->clearDirtyFlag(8);
    std::vector<WalkAddress> changed[2];
    for (size_t n = 0; n < all.size(); ++n) {
        if (n % 7 == 0 || n % 11 == 0) {
            write(all[n]);
            changed[0].push_back(all[n]);
            if (n % 11 == 0) changed[1].push_back(all[n]);
        }
    }
    // Subscriber 8 keeps the changes at multiples of 11 only.
    for (size_t n = 0; n < all.size(); ++n) {
        if (n % 7 != 0 || n % 11 == 0) continue;
        unsigned int flag = 0;
        root->isChangedFast(&flag, all[n].fast.data(), all[n].channel.data(), (unsigned int)all[n].fast.size(), 1, 8);
    }
    bool same[2] = {true, true};
    auto run = [&](int k) {
        for (int round = 0; round < 50; ++round) {
            std::vector<WalkAddress> found;
            const unsigned int subscriber = k ? 8 : 9;
            for (WalkAddress a = step(root, nullptr, subscriber); !a.fast.empty(); a = step(a, subscriber))
                found.push_back(a);
            same[k] = same[k] && found == changed[k];
        }
    };
    std::thread other(run, 1);
    run(0);
    other.join();
    EXPECT_TRUE(same[0]);
    EXPECT_TRUE(same[1]);
}

}  // namespace
