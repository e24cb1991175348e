// Link flags, trigger rows and the relative-value store of the link manager.
#include <gmock/gmock.h>

#include "link_recorders.h"

using MMSFUNC::ChannelLinkManager;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace mmsfunctest {
namespace {


// Follows link flags from the store into the manager and on to the linkers, then covers the
// relative values kept beside them. A flag set through the front lands in the store at once, but
// the manager answers from a copy that notify() brings up to date; the same pass tells the linkers
// what to copy or read again, which the tests check in the journal. Flag names are relative when a
// flag is set or searched, and full paths when it is read by name. Relative values reach the store
// without a notify.
TEST(ChannelLinkFlags, AFlagReadsItsOldValueUntilTheNextNotify) {
    LinkConsole link;
    const char kDelay[] = "ChannelLink/Input/Delay";
    const bool before = link.manager->getParameterFlag(0, 3, kDelay, 0);
    ASSERT_EQ(link.api.setLinkParameterFlag(0, 3, "Delay", 0, !before), 0);
    EXPECT_EQ(link.manager->getParameterFlag(0, 3, kDelay, 0), before);
    link.notify();
    EXPECT_EQ(link.manager->getParameterFlag(0, 3, kDelay, 0), !before);
    EXPECT_EQ(link.api.getParameterFlag(0, 3, kDelay, 0), !before);
    EXPECT_FALSE(link.api.getParameterFlag(0, 3, "Delay", 0)) << "the full path is expected";
    // A full pass reads the same from the store.
    link.notify(ChannelLinkManager::NOTIFY_SYNCHRONIZED);
    EXPECT_EQ(link.manager->getParameterFlag(0, 3, kDelay, 0), !before);
}

TEST(ChannelLinkFlags, TheRowWithoutAFlagIsOnForEveryLinkGroupOnly) {
    LinkConsole link;
    // Row 24 is addressed by number; with no flag behind it, the answer depends on side and group
    // alone: true for side 0 and groups 1 to 9, false for groups 0 and 10 and for side 1.
    for (unsigned int g = 1; g <= 9; ++g) EXPECT_TRUE(link.manager->getParameterFlag(0, g, 24u, 0)) << g;
    EXPECT_FALSE(link.manager->getParameterFlag(0, 0, 24u, 0));
    EXPECT_FALSE(link.manager->getParameterFlag(0, 10, 24u, 0));
    EXPECT_FALSE(link.manager->getParameterFlag(1, 1, 24u, 0));
    EXPECT_FALSE(link.manager->getParameterFlag(0, 0, 2u, 0));
    EXPECT_FALSE(link.manager->getParameterFlag(0, 10, 2u, 0));
}

TEST(ChannelLinkFlags, FlagNamesAreFoundRelativeToTheFlagRoot) {
    LinkConsole link;
    const MMSFUNC::T_CHANNEL_LINK_ITEM* rows = ChannelLinkManager::sTableInfo.rows;
    struct Case {
        const char* name;
        kerr_t status;
        const char* path;  // the row's own text, compared by identity
        // Levels count from 0: in ChannelLink/Input/ToMix/On, of depth 4, the group index belongs
        // to level 1 and the ToMix index to level 2. MixSend has no such second level and gives
        // CHLINK_NO_LEVEL.
        unsigned int depth, subLevel;
    } const cases[] = {
        {"ToMix/On", 0, rows[13].flag.path, 4, 2},
        {"Delay", 0, rows[5].flag.path, 3, 2},
        {"MixSend", 0, rows[12].flag.path, 3, MMSFUNC::CHLINK_NO_LEVEL},
        {"ChannelLink/Input/Delay", (kerr_t)0x80000007, nullptr, 0, 0},
        {nullptr, (kerr_t)0x80000007, nullptr, 0, 0},
    };
    for (const Case& c : cases) {
        unsigned int field = 99, depth = 0, groupLevel = 0, subLevel = 0;
        const char* path = nullptr;
        EXPECT_EQ(link.manager->searchFlagAddr(&field, nullptr, &path, &depth, &groupLevel, &subLevel, 0, c.name),
                  c.status)
            << text(c.name);
        if (c.status != 0) continue;
        // Compares pointers, not text, so an equal copy of the path would fail: the result must be
        // the table row's own string.
        EXPECT_EQ(path, c.path) << c.name;
        EXPECT_EQ(field, 0u);
        EXPECT_EQ(depth, c.depth) << c.name;
        EXPECT_EQ(groupLevel, 1u);
        EXPECT_EQ(subLevel, c.subLevel) << c.name;
    }
    EXPECT_EQ(link.manager->searchFlagAddr(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 1, "Delay"),
              (kerr_t)0x80000002);
}

// Switching off leaves the members as they are, whereas switching on copies the EQ across the
// group and realigns the relative values. The loop runs with answers 0 and 1 from the recorders
// about a relative change, since that answer decides whether Volatile emits.
TEST(ChannelLinkFlags, SwitchingAFlagOnAlignsTheGroupAndOffOnlyRecordsIt) {
    for (const kerr_t changed : {0, 1}) {
        SCOPED_TRACE(changed);
        LinkConsole link;
        link.join(kInput, 1, 2);
        link.join(kInput, 2, 2);
        link.join(kStIn, 0, 2);
        link.join(kInput, 6, 4);
        link.notify();
        link.factory.answers.channelRelativeChanged = changed;
        const Journal& j = link.factory.journal;
        const char kEq[] = "ChannelLink/Input/EQ";

        ASSERT_TRUE(link.manager->getParameterFlag(0, 2, kEq, 0)) << "a new group links the EQ";
        link.factory.journal.clear();
        ASSERT_EQ(link.api.setLinkParameterFlag(0, 2, "EQ", 0, false), 0);
        link.notify();
        EXPECT_FALSE(link.manager->getParameterFlag(0, 2, kEq, 0));
        for (const char* op : {"Mixing copy", "Mixing channels", "Mixing emit", "HA copy", "HA relative"}) {
            EXPECT_THAT(j.starting(op), IsEmpty()) << "off only patches the copy";
        }

        ASSERT_EQ(link.api.setLinkParameterFlag(0, 2, "EQ", 0, true), 0);
        link.notify();
        EXPECT_TRUE(link.manager->getParameterFlag(0, 2, kEq, 0));
        EXPECT_THAT(j.starting("HA"), ElementsAre("HA copy 0 2 0xFFFFFFFF ChannelLink/Input/EQ 1",
                                                  "HA relative 0 2 0xFFFFFFFF ChannelLink/Input/EQ 1"));
        EXPECT_THAT(j.starting("Mixing copy"), ElementsAre("Mixing copy 0 2 0xFFFFFFFF ChannelLink/Input/EQ"));
        // The channel call goes out once per category as a range: inputs 1 and 2 as 1..2 of
        // category 0, then channel 0 of kStIn as 0..0 of category 1.
        EXPECT_THAT(j.starting("Mixing channels"), ElementsAre("Mixing channels 0 2 1..2 ChannelLink/Input/EQ 0",
                                                               "Mixing channels 1 2 0..0 ChannelLink/Input/EQ 0"));
        if (changed) {
            EXPECT_THAT(j.starting("Volatile emit"), ElementsAre("Volatile emit ChannelLink/Input/EQ"));
        } else {
            EXPECT_THAT(j.starting("Volatile emit"), IsEmpty());
        }
        EXPECT_TRUE(link.manager->getParameterFlag(0, 4, kEq, 0)) << "other groups keep theirs";
    }
}

TEST(ChannelLinkFlags, ABusTypeChangeReReadsTheSendsToThatBusForEveryLinkedChannel) {
    LinkConsole link;
    link.join(kInput, 0, 1);
    link.join(kInput, 4, 1);
    link.notify();
    link.factory.journal.clear();
    link.write("Mixing", "Mix/BusType", {3}, KVariant("FIXED", 9));
    link.notify();
    // The #3 is the bus written above. The group has two members, inputs 0 and 4, so the same line
    // appears twice, once per member.
    EXPECT_THAT(link.factory.journal.starting("Setup group"),
                ElementsAre("Setup group 0 1 ChannelLink/Input/ToMix/On#3 0x00010001",
                            "Setup group 0 1 ChannelLink/Input/ToMix/On#3 0x00010001"));
    EXPECT_EQ(link.factory.journal.starting("Mixing group").size(), 2u);
}

TEST(ChannelLinkFlags, TriggersReReadTheGroupOfALinkedChannelOnly) {
    LinkConsole link;
    link.join(kInput, 2, 6);
    link.notify();
    link.factory.journal.clear();
    link.write("Mixing", "InputChannel/Signal/Relation", {5}, KVariant(1u));
    link.notify();
    EXPECT_THAT(link.factory.journal.starting("Mixing group"), IsEmpty()) << "input 5 is in no group";
    // One notify follows both writes, yet they stay separate: one re-read covers all of group 6,
    // the other just the head-amp gain of channel 2, and that gain is also refreshed in the
    // head-amp linker.
    link.write("Mixing", "InputChannel/Signal/Relation", {2}, KVariant(1u));
    link.write("Mixing", "InputChannel/Patch/Source", {2}, KVariant(0x0A000102u));
    link.notify();
    EXPECT_THAT(
        link.factory.journal.starting("Mixing group"),
        ElementsAre("Mixing group 0 6 all 0x00010001", "Mixing group 0 6 ChannelLink/Input/HeadAmp/Gain#2 0x00010001"));
    EXPECT_THAT(link.factory.journal.starting("HA refresh"),
                ElementsAre("HA refresh 0 ChannelLink/Input/HeadAmp/Gain"));
}

// Keeps a copy of what handleRelativeValues hands to a command, so it can be checked after the
// call. Five entries are read from each index array whatever the level count, so both must be that
// long. The error returned here must not become the caller's result, which is expected to be 0.
class RecordingCommand : public ChannelLinkManager::IRelativeValueCommand {
public:
    kerr_t execute(MMS::IField*, const char*, const char* p, unsigned int size, const unsigned int* f,
                   const unsigned int* l, unsigned int n, unsigned int s) override {
        path = p;
        pathSize = size;
        first.assign(f, f + 5);
        last.assign(l, l + 5);
        levels = n;
        subscriber = s;
        return (kerr_t)0x80000006;  // not passed on
    }
    std::string path;
    unsigned int pathSize = 0, levels = 0, subscriber = 0;
    std::vector<unsigned int> first, last;
};

// The manager puts ChannelLink/RelativeValue/ before the public path and two zero indices before
// the caller's, so 2 levels become 4: first {4, 0} turns into {0, 0, 4, 0, 0} and last {4, 7} into
// {0, 0, 4, 7, 0}.
TEST(ChannelLinkFlags, RelativeValuesLiveBelowTheirPublicPath) {
    LinkConsole link;
    RecordingCommand command;
    const unsigned int first[2] = {4, 0};
    const unsigned int last[2] = {4, 7};
    EXPECT_EQ(link.manager->handleRelativeValues(command, nullptr, "InputChannel/Input/Gain", first, last, 2), 0);
    EXPECT_EQ(command.path, "ChannelLink/RelativeValue/InputChannel/Input/Gain");
    EXPECT_EQ(command.pathSize, 120u);
    EXPECT_EQ(command.levels, 4u);
    EXPECT_THAT(command.first, ElementsAre(0u, 0u, 4u, 0u, 0u));
    EXPECT_THAT(command.last, ElementsAre(0u, 0u, 4u, 7u, 0u));
    EXPECT_EQ(command.subscriber, kSubscriberA);

    EXPECT_EQ(link.manager->handleRelativeValues(command, nullptr, nullptr, first, last, 2), (kerr_t)0x80000002);
    EXPECT_EQ(link.manager->handleRelativeValues(command, nullptr, "X", nullptr, last, 2), (kerr_t)0x80000002);
    // Four levels plus the two in front make six, one more than the five entries a command
    // receives; the three levels used below still fit.
    EXPECT_EQ(link.manager->handleRelativeValues(command, nullptr, "X", first, last, 4), (kerr_t)0x80000001);
    // With the 26 characters of the prefix this makes 126, more than the path size of 120.
    const std::string tooLong(100, 'A');
    EXPECT_EQ(link.manager->handleRelativeValues(command, nullptr, tooLong.c_str(), first, last, 2),
              (kerr_t)0x80000001);

    // Published and read back through the store.
    KVariantArray values(0, 2, 1);
    ASSERT_GE(values.setValue(0, KVariant(-350)), 0);
    const unsigned int at[3] = {5, 0, 0};
    EXPECT_EQ(link.manager->emitRelativeValues(values, nullptr, "InputChannel/Input/Gain", at, at, 3, 0x80), 0);
    KVariantArray back(0, 2, 1);
    EXPECT_EQ(link.manager->absorbRelativeValues(&back, nullptr, "InputChannel/Input/Gain", at, at, 3), 0);
    KVariant value;
    ASSERT_GE(back.getValue(&value, 0), 0);
    EXPECT_EQ(value.toInt32(), -350);
    // Channel 5 is found behind the two added zero indices. The cast turns -350 into 4294966946,
    // the form in which the unsigned read returns it.
    EXPECT_EQ(link.read("Volatile", "ChannelLink/RelativeValue/InputChannel/Input/Gain", {0, 0, 5}),
              (unsigned int)-350);
}

TEST(ChannelLinkFlags, WithRelativeValuesOffTheStoreIsLeftAlone) {
    LinkConsole link(false);
    KVariantArray values(0, 2, 1);
    ASSERT_GE(values.setValue(0, KVariant(-350)), 0);
    const unsigned int at[3] = {5, 0, 0};
    // Status 4 is neither 0 nor one of the 0x8000000x refusals: the call was skipped, nothing was
    // stored and, below, the command is not run. A caller that accepts 0 alone would take this for
    // a failure.
    EXPECT_EQ(link.manager->emitRelativeValues(values, nullptr, "InputChannel/Input/Gain", at, at, 3, 0x80), 4);
    EXPECT_EQ(link.read("Volatile", "ChannelLink/RelativeValue/InputChannel/Input/Gain", {0, 0, 5}), 0u);
    RecordingCommand command;
    EXPECT_EQ(link.manager->handleRelativeValues(command, nullptr, "InputChannel/Input/Gain", at, at, 3), 4);
    EXPECT_TRUE(command.path.empty());
}

}  // namespace
}  // namespace mmsfunctest
