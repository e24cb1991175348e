// Parameter filters over the console's fields through real recalls, the
// fronts without implementation, and the field and filter blocks of the
// container files.
#include <gtest/gtest.h>

#include "FileCache/MBDF.h"
#include "MMSFunc/AbstractFilter.h"
#include "MMSFunc/FieldCache.h"
#include "MMSFunc/GlobalPaste.h"
#include "MMSFunc/MBDFMMSFieldBlock.h"
#include "MMSFunc/MBDFMMSFilterBlock.h"
#include "MMSFunc/RecallSafe.h"
#include "scene_fixture.h"

using MMSFUNC::AbstractFilter;
using MMSFUNC::FieldCache;
using MMSFUNC::MBDFMMSFieldBlock;
using MMSFUNC::MBDFMMSFilterBlock;
using MMSFUNC::MMSAddress;
using mmsfunctest::kMixing;
using mmsfunctest::SceneConsole;

namespace {

// Sets up a recall whose result shows what a filter did. A snapshot is stored, the same parameters
// are changed again, and the snapshot is then recalled through the filter under test. What the
// filter holds keeps its later value, and what it passes returns to the stored one. The two
// images, before and after, are the expected results when everything passes or everything is held.
class FilterTest : public ::testing::Test {
protected:
    // Every fader and every channel name changed after the snapshot.
    void snapshotThenChange() {
        for (unsigned int ch = 0; ch < 16; ++ch) c.set(kMixing, "InputChannel/Fader/Level", {ch}, KVariant(-100));
        c.set(kMixing, "InputChannel/Input/Gain", {3}, KVariant(10));
        ASSERT_EQ(snapshot.storeFromField(c.field(kMixing), nullptr), 0);
        before = c.image(kMixing);
        // Only the 16 faders and the gain of channel 3 differ between the images. A held fader
        // reads -200 after a recall and a passed one -100; a passed gain reads 10 and a held one
        // 20.
        for (unsigned int ch = 0; ch < 16; ++ch) c.set(kMixing, "InputChannel/Fader/Level", {ch}, KVariant(-200));
        c.set(kMixing, "InputChannel/Input/Gain", {3}, KVariant(20));
        after = c.image(kMixing);
    }
    // An ASSERT in here leaves only this helper, not the calling test, so a failed recall is
    // followed by the test's own comparisons.
    void recall(const AbstractFilter* filter) {
        ASSERT_EQ(snapshot.recallToField(c.field(kMixing), nullptr, filter, 0, false, false, true), 0);
    }

    SceneConsole c;
    FieldCache snapshot;
    std::vector<unsigned char> before, after;
};

TEST_F(FilterTest, AllHeldOrAllPassingIsNotUsedAndActsOnTheWholeField) {
    snapshotThenChange();
    AbstractFilter hold, pass;
    // The last argument chooses the starting state: true holds every parameter, false passes every
    // one.
    ASSERT_EQ(hold.initialize(&c.console.collection, kMixing, true), 0);
    ASSERT_EQ(pass.initialize(&c.console.collection, kMixing, false), 0);
    // isUsed is false for both, although one of them blocks the whole recall. It must not be read
    // as "this filter has no effect".
    EXPECT_FALSE(hold.isUsed());
    EXPECT_FALSE(pass.isUsed());
    // A second initialize is refused: a filter gets its image once.
    EXPECT_LT(hold.initialize(&c.console.collection, kMixing, false), 0);

    // The holding filter has to go first. It leaves the field at after, and only then does the
    // passing one bring it back to before.
    recall(&hold);
    EXPECT_EQ(c.image(kMixing), after);
    recall(&pass);
    EXPECT_EQ(c.image(kMixing), before);
}

TEST_F(FilterTest, WildcardSetKeepsEveryFaderAndClearPassesItAgain) {
    snapshotThenChange();
    AbstractFilter filter;
    ASSERT_EQ(filter.initialize(&c.console.collection, kMixing, false), 0);
    MMSAddress faders = c.at(kMixing, "InputChannel/Fader/Level");
    // Makes the channel level a wildcard, so that one set call marks all 16 faders.
    faders.setAnyCh(0);
    ASSERT_EQ(filter.set(faders), 0);
    EXPECT_TRUE(filter.isUsed());
    recall(&filter);
    for (unsigned int ch = 0; ch < 16; ++ch) EXPECT_EQ(c.get(kMixing, "InputChannel/Fader/Level", {ch}), -200) << ch;
    // The gain came back in the same recall, which shows that the mark covers the faders alone.
    EXPECT_EQ(c.get(kMixing, "InputChannel/Input/Gain", {3}), 10);

    ASSERT_EQ(filter.clear(faders), 0);
    // Clearing the last mark does not reset the flag: the filter counts as used although it now
    // passes everything, as the full image below confirms.
    EXPECT_TRUE(filter.isUsed());
    recall(&filter);
    EXPECT_EQ(c.image(kMixing), before);
}

TEST_F(FilterTest, TwoWildcardLevelsMarkEveryCombination) {
    AbstractFilter filter;
    ASSERT_EQ(filter.initialize(&c.console.collection, kMixing, false), 0);
    MMSAddress sends = c.at(kMixing, "InputChannel/ToMix/Level");
    // Both levels are wildcards, so the single call has to mark 16 channels times 6 mixes, 96
    // sends in all.
    sends.setAnyCh(0);
    sends.setAnyCh(1);
    ASSERT_EQ(filter.set(sends), 0);
    for (unsigned int ch = 0; ch < 16; ++ch)
        for (unsigned int mix = 0; mix < 6; ++mix)
            EXPECT_TRUE(c.held(filter, kMixing, "InputChannel/ToMix/Level", {ch, mix})) << ch << "/" << mix;
    // The other parameter of the same send and the channel's own fader stay unmarked: a wildcard
    // widens the channels, not the parameter.
    EXPECT_FALSE(c.held(filter, kMixing, "InputChannel/ToMix/On", {0, 0}));
    EXPECT_FALSE(c.held(filter, kMixing, "InputChannel/Fader/Level", {0}));
}

TEST_F(FilterTest, ImportOnlyTellsWhetherABlockWasThere) {
    AbstractFilter filter;
    ASSERT_EQ(filter.initialize(&c.console.collection, kMixing, false), 0);
    // A copy, because filter() points into the filter itself and would follow any change made by
    // import.
    const std::vector<unsigned char> image(static_cast<const unsigned char*>(filter.filter()),
                                           static_cast<const unsigned char*>(filter.filter()) + filter.filterSize());
    std::vector<unsigned char> held(image.size(), 0xFF);
    // A block of the right size is accepted with 0, but its bytes are not taken over: flag and
    // image are compared below and have not changed. Only a zero size or a null pointer gives an
    // error.
    EXPECT_EQ(filter.import(held.data(), (unsigned int)held.size()), 0);
    EXPECT_EQ(filter.import(held.data(), 0), (kerr_t)0x80000000);
    EXPECT_EQ(filter.import(nullptr, 4), (kerr_t)0x80000000);
    EXPECT_FALSE(filter.isUsed());
    EXPECT_EQ(std::vector<unsigned char>(static_cast<const unsigned char*>(filter.filter()),
                                         static_cast<const unsigned char*>(filter.filter()) + filter.filterSize()),
              image);
}

TEST_F(FilterTest, CopyMergeAndTheNullFilter) {
    AbstractFilter mixing, fx, merged;
    ASSERT_EQ(mixing.initialize(&c.console.collection, kMixing, false), 0);
    // Another field, so its image has another size. It starts all held, which leaves its used flag
    // false.
    ASSERT_EQ(fx.initialize(&c.console.collection, mmsfunctest::kFx, true), 0);
    MMSAddress fader = c.at(kMixing, "InputChannel/Fader/Level", {2});
    ASSERT_EQ(mixing.set(fader), 0);

    // A copy of another size takes that size; its used flag is the source's.
    ASSERT_EQ(merged.copy(fx), 0);
    EXPECT_EQ(merged.filterSize(), fx.filterSize());
    EXPECT_FALSE(merged.isUsed());
    // A filter that already has an image can be copied over again, here back to the other size,
    // whereas a second initialize is refused.
    ASSERT_EQ(merged.copy(mixing), 0);
    EXPECT_EQ(merged.filterSize(), mixing.filterSize());
    EXPECT_TRUE(merged.isUsed());

    AbstractFilter unused;
    ASSERT_EQ(unused.initialize(&c.console.collection, kMixing, false), 0);
    // Merging adds the source's marks and makes an unused filter a used one. Channel 2 is now
    // held, while its neighbour 3 still passes.
    ASSERT_EQ(unused.merge(mixing), 0);
    EXPECT_TRUE(unused.isUsed());
    EXPECT_TRUE(c.held(unused, kMixing, "InputChannel/Fader/Level", {2}));
    EXPECT_FALSE(c.held(unused, kMixing, "InputChannel/Fader/Level", {3}));

    // One shared instance without an image: a null pointer, size 0 and not used.
    EXPECT_EQ(&MMSFUNC::NullFilter::getInstance(), &MMSFUNC::NullFilter::getInstance());
    EXPECT_EQ(MMSFUNC::NullFilter::getInstance().filter(), nullptr);
    EXPECT_EQ(MMSFUNC::NullFilter::getInstance().filterSize(), 0u);
    EXPECT_FALSE(MMSFUNC::NullFilter::getInstance().isUsed());

    // Without image every mark is refused.
    AbstractFilter empty;
    EXPECT_LT(empty.setAll(), 0);
    EXPECT_LT(empty.set(fader), 0);
}

TEST(SceneFilterFronts, WithoutImplementationEveryStatusFails) {
    mmsfunctest::LogCapture log;
    MMSFUNC::RecallSafe front;
    EXPECT_LT(front.refresh(), 0);
    EXPECT_LT(front.preRecall(0), 0);
    EXPECT_FALSE(front.isUsed());
    // Even without an implementation the front hands out a filter object. It has no image, so
    // callers must be ready for a null pointer.
    EXPECT_EQ(front.filter(1).filter(), nullptr);
    MMSFUNC::GlobalPaste paste;
    // With nothing cached there is nothing to fail at, so uncache succeeds where paste reports an
    // error.
    EXPECT_EQ(paste.uncache(), 0);
    EXPECT_LT(paste.paste("x.rv8s"), 0);
    SceneConsole c;
    // A type outside the known ones is refused and does not use up the front: the next initialize
    // succeeds, and only the one after that is refused for coming second.
    EXPECT_LT(front.initialize((MMSFUNC::RecallSafe::RecallFilterType)2, c.console.collection, nullptr, nullptr), 0);
    EXPECT_EQ(front.initialize(MMSFUNC::RecallSafe::RECALL_FILTER_SCENE, c.console.collection, nullptr, nullptr), 0);
    EXPECT_LT(front.initialize(MMSFUNC::RecallSafe::RECALL_FILTER_SCENE, c.console.collection, nullptr, nullptr), 0);
}

// ---- blocks ----

class BlockTest : public ::testing::Test {
protected:
    BlockTest() {
        (void)MBDFMMSFieldBlock::useThisBlock();
        (void)MBDFMMSFilterBlock::useThisBlock();
    }
    // Writes the block into a container and reads it back as that kind.
    template <typename T>
    T read(const T& block, std::vector<unsigned char>* bytes = nullptr) {
        FILECACHE::MBDF out;
        // The remaining 15 bytes are zero.
        const unsigned char uuid[16] = {1};
        EXPECT_EQ(out.initialize("Scene", "RV8", 0, uuid, 16), 0);
        EXPECT_EQ(out.insertBlock(FILECACHE::MBDF::BLOCKINDEX_TAIL, block), 0);
        const std::string file = c.path("blocks.bin");
        EXPECT_EQ(out.writeAll(file.c_str(), nullptr, nullptr), 0);
        if (bytes != nullptr) {
            FILE* f = fopen(file.c_str(), "rb");
            // The buffer takes at most 4096 bytes and is then cut to what was read, so a larger
            // file would be compared only in its first part.
            bytes->assign(4096, 0);
            bytes->resize(fread(bytes->data(), 1, bytes->size(), f));
            fclose(f);
        }
        FILECACHE::MBDF in;
        EXPECT_EQ(in.readAll(file.c_str(), true, nullptr, nullptr), 0);
        T* got = in.typedBlockPtr<T>(in.begin());
        EXPECT_NE(got, nullptr);
        // Returned by value, because the block belongs to the local container and goes with it. If
        // the kind did not match, an empty block comes back, so the test goes on to its own checks
        // instead of reading through a null pointer.
        return got != nullptr ? *got : T();
    }

    SceneConsole c{{"Mixing", "Processing", "FX", "Setup", "SceneInfo"}};
};

TEST_F(BlockTest, SubTagIsCutToTwelveAndDataIsPadded) {
    MBDFMMSFieldBlock block;
    ASSERT_EQ(block.setBlockTag(MBDFMMSFieldBlock::TAG), 0);
    ASSERT_EQ(block.setBlockSubTag("ThirteenChars"), 0);
    const unsigned char five[5] = {1, 2, 3, 4, 5};
    ASSERT_EQ(block.setData(five, 5), 0);
    std::vector<unsigned char> bytes;
    const MBDFMMSFieldBlock back = read(block, &bytes);
    EXPECT_EQ(back.blockSubTag(), "ThirteenChar");
    // The size comes in two forms: false gives the 5 bytes that were set, true gives the 8 they
    // take up with padding.
    EXPECT_EQ(back.dataSize(false), 5u);
    EXPECT_EQ(back.dataSize(true), 8u);
    // Top block (36 + 36 option), then this block: header, 5 bytes, 3 zeros.
    const size_t at = 72;
    // 72 + 36 + 8 = 116 bytes are needed, or the indexes below would run past the end.
    ASSERT_GE(bytes.size(), at + 36 + 8);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[at]), 10), "#MMS FIELD");
    // The sub tag fills all 12 characters of its place, with no terminating zero inside it.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[at + 12]), 12), "ThirteenChar");
    // The header holds the unpadded size, 5 and not 8, so a reader can tell data from padding.
    EXPECT_EQ(bytes[at + 31], 5);
    EXPECT_EQ(std::vector<unsigned char>(bytes.begin() + at + 36, bytes.begin() + at + 44),
              (std::vector<unsigned char>{1, 2, 3, 4, 5, 0, 0, 0}));
}

TEST_F(BlockTest, LiveRootAndFieldCacheGiveTheSameData) {
    // A value of its own, so that the two blocks agree on more than an untouched field.
    c.set(kMixing, "InputChannel/Fader/Level", {4}, KVariant(-300));
    MBDFMMSFieldBlock live, cached;
    ASSERT_EQ(live.initialize("Mixing", c.field(kMixing), nullptr), 0);
    FieldCache cache;
    ASSERT_EQ(cache.storeFromField(c.field(kMixing), nullptr), 0);
    ASSERT_EQ(cached.initialize("Mixing", cache), 0);
    ASSERT_TRUE(live.isValid());
    // Equal sizes first: memcmp reads the same number of bytes from both blocks.
    ASSERT_EQ(live.dataSize(false), cached.dataSize(false));
    EXPECT_EQ(memcmp(live.data(), cached.data(), live.dataSize(false)), 0);

    // An empty cache gives a block without data: made, but not valid.
    MBDFMMSFieldBlock empty;
    // The result is 0 all the same, so callers have to ask isValid before they use the block.
    EXPECT_EQ(empty.initialize("Mixing", FieldCache()), 0);
    EXPECT_FALSE(empty.isValid());
}

TEST_F(BlockTest, ATagWithOneMoreCharacterIsNotAFieldBlock) {
    MBDFMMSFieldBlock block;
    ASSERT_EQ(block.initialize("Mixing", c.field(kMixing), nullptr), 0);
    ASSERT_TRUE(block.isValid());
    // The longer tag has 11 characters and still fits into 12, so it is not cut back to the real
    // one. Comparing only the first 10 would wrongly accept it.
    ASSERT_EQ(block.setBlockTag("#MMS FIELDX"), 0);
    EXPECT_FALSE(block.isValid());
    MBDFMMSFilterBlock filter;
    AbstractFilter none;
    // A filter without an image behaves like the empty cache: the block is made, but is not valid.
    EXPECT_EQ(filter.initialize("Mixing", none), 0);
    EXPECT_FALSE(filter.isValid());
}

TEST_F(BlockTest, InsertPutsBlocksFirstOrLast) {
    FILECACHE::MBDF container;
    const unsigned char uuid[16] = {2};
    ASSERT_EQ(container.initialize("Scene", "RV8", 0, uuid, 16), 0);
    const char* const names[] = {"B", "C", "A", "D"};
    // -1 appends and other values are positions. The container grows as B, BC, ABC and ABCD; the
    // final 3 equals the number of blocks already there and so also means the end.
    const int at[] = {-1, -1, 0, 3};
    for (int i = 0; i < 4; ++i) {
        MBDFMMSFieldBlock block;
        ASSERT_EQ(block.setBlockTag(MBDFMMSFieldBlock::TAG), 0);
        ASSERT_EQ(block.setBlockSubTag(names[i]), 0);
        ASSERT_EQ(MMSFUNC::insertMMSFieldBlock(container, at[i], block), 0);
    }
    std::string order;
    for (FILECACHE::MBDF::iterator it = container.begin(); it != container.end(); ++it) {
        // Each finder answers only for its own kind and gives null for the other, so they double
        // as a test of the kind.
        ASSERT_NE(MMSFUNC::findMMSFieldBlock(container, it), nullptr);
        EXPECT_EQ(MMSFUNC::findMMSFilterBlock(container, it), nullptr);
        order += container.block(it)->blockSubTag();
    }
    EXPECT_EQ(order, "ABCD");
}

}  // namespace
