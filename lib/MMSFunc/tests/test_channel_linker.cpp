// The console's root channel linkers on live fields of the installed
// descriptors: which writes reach the other channels of a link group, and
// with which values.
#include <gmock/gmock.h>
#include <string.h>

#include <atomic>
#include <thread>

#include "link_recorders.h"
#include "ranged_descriptors.h"

namespace mmsfunctest {
namespace {


// The fixture gives each test its own LinkConsole, so groups, flags and levels left by one test
// cannot reach the next. Tests lay down starting values, form a group through notify, write on one
// channel and then read the others. Values written before the grouping are not spread, and the
// offsets between channels come from them.
class Linked : public ::testing::Test {
protected:
    Linked() : link(true, true) {}

    int value(const char* path, std::vector<unsigned int> at) { return (int)link.read("Mixing", path, at); }
    void set(const char* path, std::vector<unsigned int> at, int v) { link.write("Mixing", path, at, KVariant(v)); }
    // The members join first and a single notify follows, so the group takes effect in one pass. A
    // later call with the same number adds members to it; the joining test uses this to bring in
    // channel 2 after channel 1.
    void group(unsigned int g, std::initializer_list<unsigned int> inputs) {
        for (unsigned int ch : inputs) link.join(kInput, ch, g);
        link.notify();
    }
    // A failed ASSERT only leaves this helper: the notify is skipped, but the calling test carries
    // on. The sub argument picks one bus for a flag such as "ToMix/On", while the other flags used
    // here are set with 0.
    void flag(unsigned int g, const char* name, unsigned int sub, bool on) {
        ASSERT_EQ(link.api.setLinkParameterFlag(0, g, name, sub, on), 0) << name;
        link.notify();
    }

    // The whole "Mixing" root as one block, and that block imported again.
    std::vector<unsigned char> wholeRoot() {
        MMS::IField* mixing = link.console.field("Mixing");
        unsigned int size = 0;
        // EXPECT is used because the ASSERT macros return without a value and would not compile in
        // a function that returns the dump.
        EXPECT_GE(mixing->getExportDataSize(&size, nullptr, nullptr, 0, 1), 0);
        std::vector<unsigned char> dump(size);
        unsigned int written = 0;
        EXPECT_GE(
            mixing->exportData(dump.data(), &written, size, nullptr, nullptr, 0, nullptr, 0, 1, 0, 0, 0, 0, nullptr), 0);
        // The queried size only sets the room for the export; the block is cut to the count
        // actually written so that a later import is given no trailing bytes.
        dump.resize(written);
        return dump;
    }
    void importWhole(std::vector<unsigned char>& dump) {
        EXPECT_GE(link.console.field("Mixing")->importData(dump.data(), (unsigned int)dump.size(), nullptr, 0, nullptr,
                                                            nullptr, 0, nullptr, 0, 0, 1, 0, 0, nullptr),
                  0);
    }

    LinkConsole link;
};

TEST_F(Linked, AChannelWithoutAGroupWritesAlone) {
    group(1, {1, 2});
    set("InputChannel/Fader/Level", {3}, -1200);
    EXPECT_EQ(value("InputChannel/Fader/Level", {3}), -1200);
    // Channel 0 is not written in this test, so it stands for the starting level. Channel 4 is in
    // no group and channel 1 is in a group that channel 3 did not join, and both must still match
    // it.
    EXPECT_EQ(value("InputChannel/Fader/Level", {4}), value("InputChannel/Fader/Level", {0}));
    EXPECT_EQ(value("InputChannel/Fader/Level", {1}), value("InputChannel/Fader/Level", {0}));
}

TEST_F(Linked, FaderLevelsKeepTheirOffsetsAsRelativeLevels) {
    set("InputChannel/Fader/Level", {1}, -1000);
    set("InputChannel/Fader/Level", {2}, -2000);
    set("InputChannel/Fader/Level", {5}, -1000);
    set("InputChannel/Fader/Level", {6}, -32768);
    // The levels have to be in place before this call, because the difference at the time of
    // joining is what later writes preserve: channel 2 lies 1000 below channel 1.
    group(1, {1, 2});
    group(2, {5, 6});

    set("InputChannel/Fader/Level", {1}, -500);
    // Channel 1 rises by 500, from -1000 to -500, so channel 2 rises from -2000 to -1500.
    EXPECT_EQ(value("InputChannel/Fader/Level", {2}), -1500);
    for (const int low : {-14400, -20000}) {
        set("InputChannel/Fader/Level", {1}, low);
        // A level of -14400 or below ends at -32768 on the written channel as well as on its
        // partner. The second pass writes while both are already at that bottom value and must
        // leave them there.
        EXPECT_EQ(value("InputChannel/Fader/Level", {2}), -32768) << low;
        EXPECT_EQ(value("InputChannel/Fader/Level", {1}), -32768) << low;
    }
    set("InputChannel/Fader/Level", {5}, -500);
    // Channel 5 rises by 500 and channel 6 lands on -14400 + 500 = -13900. The bottom value -32768
    // therefore counts as -14400 when a step is applied, not as its raw number.
    EXPECT_EQ(value("InputChannel/Fader/Level", {6}), -13900);
}

TEST_F(Linked, SendsFollowTheirBusFlagsAndPanStaysPerChannel) {
    group(2, {1, 2});
    set("InputChannel/ToMix/Level", {1, 3}, -600);
    // Both sends start from the same level, so the relative link carries -600 over unchanged.
    EXPECT_EQ(value("InputChannel/ToMix/Level", {2, 3}), -600);

    const int pan = value("InputChannel/ToMix/Pan", {2, 3});
    set("InputChannel/ToMix/Pan", {1, 3}, pan + 10);
    EXPECT_EQ(value("InputChannel/ToMix/Pan", {2, 3}), pan) << "carved out of the send";

    set("InputChannel/ToMix/On", {1, 3}, 0);
    EXPECT_EQ(value("InputChannel/ToMix/On", {2, 3}), 0);

    // The flag for a single bus governs the level and the on switch of that send together, so both
    // checks for mix 3 below must show channel 2 standing still while mix 4 goes on following.
    flag(2, "ToMix/On", 3, false);
    set("InputChannel/ToMix/Level", {1, 3}, -900);
    EXPECT_EQ(value("InputChannel/ToMix/Level", {2, 3}), -600) << "mix 3 unlinked";
    set("InputChannel/ToMix/On", {1, 3}, 1);
    EXPECT_EQ(value("InputChannel/ToMix/On", {2, 3}), 0);
    set("InputChannel/ToMix/Level", {1, 4}, -700);
    EXPECT_EQ(value("InputChannel/ToMix/Level", {2, 4}), -700) << "mix 4 still linked";

    // This flag covers the send levels across the buses, but not the on switches. Channel 2 keeps
    // -700 on mix 4 while its switch still follows, until "MixOn" is turned off as well.
    flag(2, "MixSend", 0, false);
    set("InputChannel/ToMix/Level", {1, 4}, -800);
    EXPECT_EQ(value("InputChannel/ToMix/Level", {2, 4}), -700);
    set("InputChannel/ToMix/On", {1, 4}, 0);
    EXPECT_EQ(value("InputChannel/ToMix/On", {2, 4}), 0) << "the on switch goes by MixOn";
    flag(2, "MixOn", 0, false);
    set("InputChannel/ToMix/On", {1, 4}, 1);
    // Channel 2 still holds the 0 it received before "MixOn" was cleared, so a link left in force
    // would show up here as 1.
    EXPECT_EQ(value("InputChannel/ToMix/On", {2, 4}), 0);
}

TEST_F(Linked, TemporaryOffKeepsRelativeWritesOnTheirChannel) {
    set("InputChannel/Input/Gain", {1}, 100);
    set("InputChannel/Input/Gain", {2}, 300);
    // The gain tests here turn this flag on before grouping, so that the gains are linked from the
    // moment the channels join.
    flag(3, "ChannelGain", 0, true);
    group(3, {1, 2});
    set("InputChannel/Input/Gain", {1}, 200);
    EXPECT_EQ(value("InputChannel/Input/Gain", {2}), 400);

    // Despite the method's name, passing true is what holds relative writes back on their own
    // channel; passing false further down links them again.
    ASSERT_EQ(link.api.setLinkOn(0, 3, true), 0);
    link.notify();
    set("InputChannel/Input/Gain", {1}, 1000);
    EXPECT_EQ(value("InputChannel/Input/Gain", {2}), 400);
    set("InputChannel/Fader/On", {1}, 0);
    EXPECT_EQ(value("InputChannel/Fader/On", {2}), 0) << "absolute parameters stay linked";

    ASSERT_EQ(link.api.setLinkOn(0, 3, false), 0);
    link.notify();
    set("InputChannel/Input/Gain", {1}, 1100);
    // While the link was held back, channel 1 went to 1000 and channel 2 stayed at 400, so the
    // offset became -600. The write of 1100 then gives 500; the old offset of +200 would have
    // given 1300.
    EXPECT_EQ(value("InputChannel/Input/Gain", {2}), 500) << "the new offset is in force";
}

TEST_F(Linked, RelativeWritesStopWhereAPartnerWouldLeaveItsRange) {
    // Gains run from -9600 to 2400.
    set("InputChannel/Input/Gain", {1}, -9000);
    set("InputChannel/Input/Gain", {2}, 2000);
    flag(4, "ChannelGain", 0, true);
    group(4, {1, 2});
    set("InputChannel/Input/Gain", {1}, -8000);
    // The write asks for a step of +1000, but channel 2 has only 400 left below its maximum of
    // 2400. Both channels move by 400, from -9000 to -8600 and from 2000 to 2400, which preserves
    // their offset.
    EXPECT_EQ(value("InputChannel/Input/Gain", {1}), -8600);
    EXPECT_EQ(value("InputChannel/Input/Gain", {2}), 2400);
}

TEST_F(Linked, ArrayWritesOverSeveralChannelsAreLinkedElementByElement) {
    set("InputChannel/Fader/Level", {1}, -1000);
    set("InputChannel/Fader/Level", {2}, -2000);
    group(5, {1, 2});
    KVariantArray values(0, 2, 2);
    ASSERT_GE(values.setValue(0, KVariant(-3000)), 0);
    ASSERT_GE(values.setValue(1, KVariant(-3000)), 0);
    // The last index is inclusive, so the two elements go to channels 0 and 1. Only channel 1
    // belongs to the group.
    const unsigned int first[3] = {0, 0, 0}, last[3] = {1, 0, 0};
    const char kPath[] = "InputChannel/Fader/Level";
    ASSERT_GE(link.console.field("Mixing")->setPrmArray(values, nullptr, kPath, sizeof kPath, first, last, 3, 0, 0, 0,
                                                        0, 0, 0, nullptr, 0),
              0);
    // Channel 1's write moved channel 2 by the same step, element by element.
    EXPECT_EQ(value(kPath, {1}), -3000);
    // Channel 2 is not addressed by the array. It moves by channel 1's step of -2000, from -2000
    // to -4000, rather than taking the written value.
    EXPECT_EQ(value(kPath, {2}), -4000);
}

TEST_F(Linked, AnArrayOverOneChannelOfAnAbsoluteParameterIsLinkedAsOneBlock) {
    group(5, {1, 2});
    MMS::IField* mixing = link.console.field("Mixing");
    MMSFUNC::IRootChannelLinker* linker =
        const_cast<MMSFUNC::IRootChannelLinker*>(link.manager->mmsRootChannelLinker(0, nullptr));
    ASSERT_NE(linker, nullptr);
    // Turns the path into a fast address and asks the linker whether the index range can be
    // written as one block. The address holds bare pointers into the local arrays, so these must
    // live until the call returns. Indices are padded with zeros to five levels to match the room
    // given to the conversion.
    auto blockPossible = [&](const char* path, std::vector<unsigned int> first, std::vector<unsigned int> last) {
        unsigned int fast[5] = {}, levels = 0;
        EXPECT_GE(mixing->cnvStrToFastAddr(fast, &levels, 5, nullptr, path, (unsigned int)strlen(path) + 1), 0);
        first.resize(5, 0);
        last.resize(5, 0);
        const MMS::T_FAST_ADDRESS address = {fast, first.data(), levels};
        return linker->isSetPrmArrayPossible(address, last.data());
    };
    EXPECT_TRUE(blockPossible("InputChannel/ToMix/On", {1, 0}, {1, 5}));
    EXPECT_FALSE(blockPossible("InputChannel/ToMix/On", {1, 0}, {2, 5})) << "several channels";
    // A relative parameter needs a step worked out for every element, so one block of equal values
    // cannot serve the partners even when a single channel is addressed.
    EXPECT_FALSE(blockPossible("InputChannel/ToMix/Level", {1, 0}, {1, 5})) << "relative";

    KVariantArray values(1, 1, 6);
    for (unsigned int i = 0; i < 6; ++i) ASSERT_GE(values.setValue(i, KVariant(0u)), 0);
    const unsigned int first[3] = {1, 0, 0}, last[3] = {1, 5, 0};
    const char kPath[] = "InputChannel/ToMix/On";
    ASSERT_GE(mixing->setPrmArray(values, nullptr, kPath, sizeof kPath, first, last, 3, 0, 0, 0, 0, 0, 0, nullptr, 0),
              0);
    // The array named channel 1 alone; reading the six sends of channel 2 shows that the whole
    // block was passed on, including its first and last element.
    for (unsigned int mix = 0; mix < 6; ++mix) EXPECT_EQ(value(kPath, {2, mix}), 0) << mix;
}

TEST_F(Linked, AJoiningChannelTakesTheAbsoluteValuesButKeepsCarveOutsAndOffsets) {
    set("InputChannel/Gate/On", {1}, 1);
    set("InputChannel/Gate/On", {2}, 0);
    set("InputChannel/ToMix/Pre", {1, 2}, 1);
    set("InputChannel/ToMix/Pre", {2, 2}, 0);
    set("InputChannel/ToMix/Pan", {1, 2}, 10);
    set("InputChannel/ToMix/Pan", {2, 2}, -10);
    set("InputChannel/ToMix/Level", {1, 2}, -1000);
    set("InputChannel/ToMix/Level", {2, 2}, -3000);
    set("InputChannel/ToMix/On", {1, 2}, 1);
    set("InputChannel/ToMix/On", {2, 2}, 0);
    flag(6, "MixOn", 0, false);  // the send copy alone
    // Channel 1 joins in a pass of its own, so it is already a member when channel 2 arrives and
    // its values are the ones handed over. Joining both in one call would not fix the source this
    // way.
    group(6, {1});
    group(6, {2});
    EXPECT_EQ(value("InputChannel/Gate/On", {2}), 1);
    EXPECT_EQ(value("InputChannel/ToMix/Pre", {2, 2}), 1);
    EXPECT_EQ(value("InputChannel/ToMix/Pan", {2, 2}), -10) << "carved out of the send copy";
    EXPECT_EQ(value("InputChannel/ToMix/Level", {2, 2}), -3000) << "relative levels keep their offset";
    EXPECT_EQ(value("InputChannel/ToMix/On", {2, 2}), 0) << "carved out of the send copy";
    EXPECT_EQ(value("InputChannel/Gate/On", {1}), 1) << "the source keeps its own";
}

TEST_F(Linked, SwitchingAFlagOnAlignsWhatItGoverns) {
    // Both flags are cleared before the group forms, so joining does not align the channels and
    // the differing values set below stay on their own channels.
    flag(7, "EQ", 0, false);
    flag(7, "Gate", 0, false);
    group(7, {3, 4});
    set("InputChannel/PEQ/On", {3}, 0);
    set("InputChannel/PEQ/On", {4}, 1);
    set("InputChannel/Gate/On", {3}, 1);
    set("InputChannel/Gate/On", {4}, 0);
    EXPECT_EQ(value("InputChannel/PEQ/On", {4}), 1) << "unlinked while the flag is off";
    flag(7, "EQ", 0, true);
    // Turning the flag on copies channel 3's 0 over channel 4's 1 without any further write to the
    // parameter.
    EXPECT_EQ(value("InputChannel/PEQ/On", {4}), 0);
    EXPECT_EQ(value("InputChannel/Gate/On", {4}), 0) << "only what the switched flag governs";
}

TEST_F(Linked, AGroupAcrossCategoriesReachesTheSameParameterOfEachCategory) {
    set("InputChannel/Fader/Level", {3}, -1000);
    link.write("Mixing", "StInChannel/Fader/Level", {0}, KVariant(-2000));
    link.join(MMSFUNC::CHANNEL_CATEGORY_STIN, 0, 8);
    link.join(MMSFUNC::CHANNEL_CATEGORY_FXRTN, 1, 8);
    // The two joins above do not run notify themselves; the one inside this call puts the members
    // from the three categories into effect together.
    group(8, {3});

    set("InputChannel/Gate/On", {3}, 1);
    EXPECT_EQ((int)link.read("Mixing", "StInChannel/Gate/On", {0}), 1);
    EXPECT_EQ((int)link.read("Mixing", "FxRtnChannel/Gate/On", {1}), 1);
    // The write now starts from another category, which shows that the link runs both ways and has
    // no fixed leading channel.
    link.write("Mixing", "FxRtnChannel/Gate/On", {1}, KVariant(0u));
    EXPECT_EQ(value("InputChannel/Gate/On", {3}), 0);
    EXPECT_EQ((int)link.read("Mixing", "StInChannel/Gate/On", {0}), 0);

    set("InputChannel/Fader/Level", {3}, -500);
    EXPECT_EQ((int)(int16_t)link.read("Mixing", "StInChannel/Fader/Level", {0}), -1500);

    // Only inputs have an insert: it reaches the other input, and the walk
    // passes over the categories that lack it.
    flag(8, "Insert", 0, true);
    group(8, {4});
    // The present value of channel 4 is read so that the write below can use its opposite. The
    // change is then visible whatever the descriptors set at the start.
    const unsigned int before = link.read("Mixing", "InputChannel/Insert/On", {4});
    const unsigned int other = link.read("Mixing", "InputChannel/Insert/On", {5});
    set("InputChannel/Insert/On", {3}, before ? 0 : 1);
    EXPECT_EQ(link.read("Mixing", "InputChannel/Insert/On", {4}), before ? 0u : 1u);
    EXPECT_EQ(link.read("Mixing", "InputChannel/Insert/On", {5}), other) << "not in the group";
}

// Linked writes from two threads while the device-control thread re-reads
// the references.
TEST_F(Linked, LinkedWritesFromTwoThreadsKeepOneWalkAtATime) {
    set("InputChannel/Fader/Level", {1}, -1000);
    set("InputChannel/Fader/Level", {2}, -2000);
    set("InputChannel/Fader/Level", {5}, -1000);
    set("InputChannel/Fader/Level", {6}, -3000);
    group(1, {1, 2});
    group(2, {5, 6});
    std::atomic<bool> stop(false);
    auto writer = [&](unsigned int channel) {
        MMS::IField* field = link.console.field("Mixing");
        const char kPath[] = "InputChannel/Fader/Level";
        // The levels cycle from -500 to -549, well above the bottom. With offsets of -1000 and
        // -2000 the partners stay above it too, so no clipping can alter the offsets being
        // checked.
        for (int i = 0; !stop.load() && i < 400; ++i) {
            const unsigned int at[3] = {channel, 0, 0};
            (void)field->setPrm(KVariant(-500 - (i % 50)), nullptr, kPath, sizeof kPath, at, 3, 0, 1, 0, 0, 0, nullptr);
        }
    };
    // The threads write to different groups but go through the same root field, so their linked
    // walks meet in the same linker.
    std::thread a(writer, 1u), b(writer, 5u);
    // Even rounds write channel 1 and odd rounds channel 5. Rounds 0 and 1 write 1, rounds 2 and 3
    // write 0 and so on, so every visit to a channel really changes its relation.
    for (int round = 0; round < 20; ++round) {
        // A stereo relation change re-reads the group's references.
        set("InputChannel/Signal/Relation", {round % 2 == 0 ? 1u : 5u}, round % 4 < 2 ? 1 : 0);
        link.notify();
    }
    // Both writers must be joined before the levels are read; otherwise a write could fall between
    // the two reads of one difference.
    stop = true;
    a.join();
    b.join();
    // Each group kept its offset.
    EXPECT_EQ(value("InputChannel/Fader/Level", {2}) - value("InputChannel/Fader/Level", {1}), -1000);
    EXPECT_EQ(value("InputChannel/Fader/Level", {6}) - value("InputChannel/Fader/Level", {5}), -2000);
}

TEST_F(Linked, ImportsOfWholeChannelsAndCorrectedNodesMakeTheGroupFollow) {
    MMS::IField* mixing = link.console.field("Mixing");
    // Exports the node of one channel and imports the same block at another index. The size query
    // needs no index, while the export and import take five levels of which only the first is set.
    // An ASSERT in here leaves the lambda, not the test.
    auto copyNode = [&](const char* path, unsigned int from, unsigned int to) {
        const unsigned int pathSize = (unsigned int)strlen(path) + 1;
        unsigned int size = 0;
        ASSERT_GE(mixing->getExportDataSize(&size, nullptr, path, pathSize, 0), 0);
        std::vector<unsigned char> block(size);
        const unsigned int source[5] = {from}, target[5] = {to};
        unsigned int written = 0;
        ASSERT_GE(mixing->exportData(block.data(), &written, size, nullptr, path, pathSize, source, 5, 0, 0, 0, 0, 0,
                                     nullptr),
                  0);
        ASSERT_GE(mixing->importData(block.data(), written, nullptr, 0, nullptr, path, pathSize, target, 5, 0, 1, 0, 0,
                                     nullptr),
                  0);
    };
    set("InputChannel/Gate/On", {3}, 1);
    set("InputChannel/PEQ/On", {3}, 0);
    set("InputChannel/Gate/On", {4}, 0);
    set("InputChannel/PEQ/On", {4}, 1);
    // Channels 3 and 4 stay outside the group and act only as sources, so channel 2 can change
    // only by following the import into channel 1.
    group(9, {1, 2});
    copyNode("InputChannel", 3, 1);
    EXPECT_EQ(value("InputChannel/Gate/On", {2}), 1);
    EXPECT_EQ(value("InputChannel/PEQ/On", {2}), 0);

    // Only the equalizer node is copied this time, so the channel's other parameters are not part
    // of the import.
    copyNode("InputChannel/PEQ", 4, 1);
    EXPECT_EQ(value("InputChannel/PEQ/On", {1}), 1);
    EXPECT_EQ(value("InputChannel/PEQ/On", {2}), 1) << "the EQ flag's parameters follow";

    // A whole root only marks the import; the next pass runs as after a recall.
    std::vector<unsigned char> dump = wholeRoot();
    importWhole(dump);
    const MMSFUNC::IRootChannelLinker* linker = link.manager->mmsRootChannelLinker(0, nullptr);
    ASSERT_NE(linker, nullptr);
    EXPECT_TRUE(const_cast<MMSFUNC::IRootChannelLinker*>(linker)->isImportedAll(false));
    link.notify();
    EXPECT_FALSE(const_cast<MMSFUNC::IRootChannelLinker*>(linker)->isImportedAll(false)) << "taken by notify";
}

// The editor's link thread imports whole roots while the device-control
// thread's notify takes the mark (a race the thread checker sees when the
// mark is a plain flag, looked at and cleared in two steps): every import's
// mark is taken by a notify and none is left after the last.
TEST_F(Linked, WholeImportsOnAnotherThreadAreTakenByTheNotifies) {
    std::vector<unsigned char> dump = wholeRoot();
    std::atomic<bool> done(false);
    std::thread importer([&] {
        for (int i = 0; i < 40; ++i) importWhole(dump);
        done = true;
    });
    while (!done.load()) link.notify();
    importer.join();
    // The last import may finish after the loop's final notify has run but before the flag is
    // seen. One more pass after the join takes a mark left that way.
    link.notify();
    auto* linker = const_cast<MMSFUNC::IRootChannelLinker*>(link.manager->mmsRootChannelLinker(0, nullptr));
    ASSERT_NE(linker, nullptr);
    EXPECT_FALSE(linker->isImportedAll(false));
}

TEST_F(Linked, ReferencesArePublishedAndTakenBackThroughTheRelativeValueStore) {
    // In this store the channel is the third index; the category and the parameter are spelled out
    // in the path.
    const char kStored[] = "ChannelLink/RelativeValue/InputChannel/Input/Gain";
    set("InputChannel/Input/Gain", {1}, 100);
    set("InputChannel/Input/Gain", {2}, 300);
    flag(3, "ChannelGain", 0, true);
    group(3, {1, 2});
    link.notify(MMSFUNC::ChannelLinkManager::NOTIFY_INITIALIZED);
    EXPECT_EQ((int16_t)link.read("Volatile", kStored, {0, 0, 1}), 100);
    EXPECT_EQ((int16_t)link.read("Volatile", kStored, {0, 0, 2}), 300);

    // After a synchronisation the references come from the store.
    link.write("Volatile", kStored, {0, 0, 2}, KVariant(700));
    // The changed reference takes effect only through this notification; the write to the store
    // does not touch channel 2's actual gain, which is still 300.
    link.notify(MMSFUNC::ChannelLinkManager::NOTIFY_SYNCHRONIZED);
    set("InputChannel/Input/Gain", {1}, 200);
    // The stored references of 100 and 700 give an offset of 600, so writing 200 yields 800. The
    // actual gains of 100 and 300 would have yielded 400.
    EXPECT_EQ(value("InputChannel/Input/Gain", {2}), 800);
}

// Input gains over 0 to 50.
class LinkedRange : public ::testing::Test {
protected:
    LinkedRange() : link(ranges().folder(), true, true) {}
    // The altered descriptors are built on first use and kept for the rest of the run, so the
    // tests of this fixture share one folder and it outlives the consoles that read it.
    static const RangedDescriptors& ranges() {
        static const RangedDescriptors r(
            {{"Mixing", "<parameter name=\"Gain\" type=\"int16_t\"><minimum>-9600</minimum><maximum>2400</maximum>",
              "<parameter name=\"Gain\" type=\"int16_t\"><minimum>0</minimum><maximum>50</maximum>"}});
        return r;
    }
    int gain(unsigned int channel) { return (int)(int16_t)link.read("Mixing", "InputChannel/Input/Gain", {channel}); }
    void setGain(unsigned int channel, int v) { link.write("Mixing", "InputChannel/Input/Gain", {channel}, KVariant(v)); }

    LinkConsole link;
};

TEST_F(LinkedRange, RelativeWritesAreClippedSoThatNoPartnerLeavesTheRange) {
    setGain(1, 10);
    setGain(2, 40);
    ASSERT_EQ(link.api.setLinkParameterFlag(0, 4, "ChannelGain", 0, true), 0);
    link.join(kInput, 1, 4);
    link.join(kInput, 2, 4);
    link.notify();
    setGain(1, 30);
    // The write asks for +20, but channel 2 can rise only from 40 to 50, so both channels move by
    // 10.
    EXPECT_EQ(gain(1), 20);
    EXPECT_EQ(gain(2), 50);
    setGain(1, -5);
    // The written channel is limited too: it asks for -25 but has only 20 left above the minimum,
    // so both move by -20 and channel 2 ends at 30.
    EXPECT_EQ(gain(1), 0);
    EXPECT_EQ(gain(2), 30);
}

}  // namespace
}  // namespace mmsfunctest
