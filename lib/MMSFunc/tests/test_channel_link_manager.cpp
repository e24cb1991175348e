// The channel link manager over fields of the installed descriptors, with
// recording linkers: what it attaches, how its caches follow the store, and
// which group operations each change dispatches.
#include <gmock/gmock.h>

#include <atomic>
#include <thread>

#include "link_recorders.h"

using MMSFUNC::ChannelLinkManager;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

namespace mmsfunctest {
namespace {

// Drives the link manager with recording linkers and checks what a pass leaves in its lists and
// what it asks the linkers to do. The dispatch tests join channels, notify so the caches take them
// in, clear the journal, make a change and notify again; without the clear, lines from the setup
// would be compared too. Entries hold the category in the top byte and the channel below it, so
// 0x01000000 is channel 0 of kStIn, and 0xFFFFFFFF stands for no entry. Later tests call the list
// functions directly and query from a second thread while passes run.
constexpr unsigned int kNone = 0xFFFFFFFF;

TEST(ChannelLinkManager, InitializeAttachesOneLinkerPerLinkedRootAndTheHeadAmpLinker) {
    LinkConsole link;
    const Journal& j = link.factory.journal;
    EXPECT_THAT(j.starting("factory"), ElementsAre("factory root", "factory root", "factory root", "factory head-amp"));
    EXPECT_THAT(j.starting("Setup append"), ElementsAre("Setup append 0 - field 3"));
    EXPECT_THAT(j.starting("Volatile append"),
                ElementsAre("Volatile append 0 ChannelLink/Input/ChannelOn field 6", "Volatile append 0 - field 6"));
    EXPECT_THAT(j.starting("Mixing correct"),
                ElementsAre("Mixing correct InputChannel/PEQ", "Mixing correct InputChannel/Delay",
                            "Mixing correct StInChannel/Delay", "Mixing correct FxRtnChannel/Delay"));
    EXPECT_THAT(j.lines(), Contains("HA append 0"));

    // Attached: the store consults each one on a write in its root.
    link.factory.journal.clear();
    // Five writes go to five fields and four reach a linker: the Processing gain is answered by
    // the head-amp linker, while the Status write leaves no line, which the total of 4 confirms.
    link.write("Mixing", "InputChannel/Fader/Level", {2}, KVariant(-1000));
    link.write("Setup", "RecallSafe/KR/InputChannel/SafeOn", {0, 0, 3}, KVariant(1u));
    link.write("Volatile", "InputChannel/GainUnlink", {4}, KVariant(1u));
    link.write("Processing", "BuiltIn/InputPort/HeadAmp/Gain", {0, 3}, KVariant(1000));
    link.write("Status", "Dante/RemoteDevice/HeadAmp/Enable", {0, 2}, KVariant(1u));
    EXPECT_THAT(j.starting("Mixing write"), ElementsAre("Mixing write"));
    EXPECT_THAT(j.starting("Setup write"), ElementsAre("Setup write"));
    EXPECT_THAT(j.starting("Volatile write"), ElementsAre("Volatile write"));
    EXPECT_THAT(j.starting("HA write"), ElementsAre("HA write"));
    EXPECT_EQ(j.lines().size(), 4u);
}

TEST(ChannelLinkManager, KeysNameTheFieldAndRoot) {
    LinkConsole link;
    const ChannelLinkManager& m = *link.manager;
    EXPECT_EQ(m.generateKey(0, nullptr), "Mixing");
    EXPECT_EQ(m.generateKey(0, "R"), "Mixing/R");
    unsigned int field = 99;
    const char* root = nullptr;
    EXPECT_EQ(m.analyzeKey(&field, &root, "Mixing/R"), 0);
    EXPECT_EQ(field, 0u);
    // The root comes back with its leading slash, although generateKey was given it without one.
    EXPECT_STREQ(root, "/R");
    EXPECT_EQ(m.analyzeKey(&field, &root, "/R"), 0);
    // An empty field name is no error: the status is 0 and the field number is FIELD_NUM, so a
    // caller has to test for that value.
    EXPECT_EQ(field, MMSFUNC::FieldCollectionForKR::FIELD_NUM);
    EXPECT_EQ(m.analyzeKey(&field, nullptr, "Volatile/"), 0);
    EXPECT_EQ(field, 6u);
}

TEST(ChannelLinkManager, GroupIdQueriesOutsideTheInputSideAnswerNoGroup) {
    LinkConsole link;
    link.join(kInput, 3, 4);
    EXPECT_EQ(link.api.setLinkOn(0, 4, true), 0);
    link.notify();
    bool off = false;
    EXPECT_EQ(link.manager->getGroupId(&off, kInput, 3), 4u);
    EXPECT_TRUE(off);
    for (unsigned int category : {3u, 4u}) {
        // Preset to true to tell two cases apart: for categories 3 and 4 the manager writes false,
        // while for input 22 or category 5 it leaves the caller's variable as it was. The return
        // value is 0 in both, so a caller must initialize the variable.
        off = true;
        EXPECT_EQ(link.manager->getGroupId(&off, category, 3), 0u);
        EXPECT_FALSE(off);
    }
    struct Case {
        unsigned int category, channel;
    } const untouched[] = {{kInput, 22}, {5, 3}};
    for (const Case& c : untouched) {
        bool out = true;
        EXPECT_EQ(link.manager->getGroupId(&out, c.category, c.channel), 0u);
        EXPECT_TRUE(out) << c.category << " " << c.channel;
    }
    EXPECT_EQ(link.manager->getChannels(0, 0), nullptr);
    EXPECT_EQ(link.manager->getChannels(0, 10), nullptr);
    EXPECT_EQ(link.manager->getChannels(1, 4), nullptr);
}

TEST(ChannelLinkManager, AJoiningChannelTakesOverTheGroupFromItsFirstMember) {
    LinkConsole link;
    link.join(kInput, 1, 2);
    link.join(kStIn, 0, 2);
    link.notify();
    link.factory.journal.clear();

    link.join(kInput, 3, 2);
    EXPECT_EQ(link.manager->getGroupId(nullptr, kInput, 3), 0u) << "the cache follows on notify";
    link.notify();
    EXPECT_EQ(link.manager->getGroupId(nullptr, kInput, 3), 2u);
    EXPECT_THAT(link.members(2), ElementsAre(0x00000001u, 0x00000003u, 0x01000000u));
    const Journal& j = link.factory.journal;
    EXPECT_THAT(j.lines(), Contains("HA prepare 0"));
    // The newcomer takes its values from the first member in list order, input 1; the relative
    // call below names no source channel.
    EXPECT_THAT(j.lines(), Contains("HA copy 0 2 0x00000001 - 0"));
    EXPECT_THAT(j.lines(), Contains("HA relative 0 2 0xFFFFFFFF - 0"));
    for (const char* linker : {"Mixing", "Setup", "Volatile"}) {
        const std::string name(linker);
        EXPECT_THAT(j.starting(name + " copy"), ElementsAre(name + " copy 0 2 0x00000001 all"));
        EXPECT_THAT(j.starting(name + " group"), ElementsAre(name + " group 0 2 all 0x00000000"));
        EXPECT_THAT(j.starting(name + " emit"), IsEmpty()) << "no reference changed";
    }
}

TEST(ChannelLinkManager, TheCopySourceIsChosenAgainWhenItLeavesInTheSamePass) {
    LinkConsole link;
    link.join(kStIn, 0, 1);
    link.join(kStIn, 1, 1);
    link.notify();
    link.factory.journal.clear();

    // When input 5 joins, the list still starts with channel 0 of kStIn, which leaves before the
    // same notify. The source has to come from the final list, whose first entry is the newcomer
    // itself, or the group would be copied from a channel no longer in it.
    link.join(kInput, 5, 1);
    link.join(kStIn, 0, 0);
    link.notify();
    EXPECT_THAT(link.members(1), ElementsAre(0x00000005u, 0x01000001u));
    EXPECT_THAT(link.factory.journal.starting("Mixing copy"), ElementsAre("Mixing copy 0 1 0x00000005 all"));
    EXPECT_THAT(link.factory.journal.lines(), Contains("HA copy 0 1 0x00000005 - 0"));
}

// The number of switched-off groups decides how a pass treats relative changes: going from 0 to 1
// consumes them, staying at 1 follows them, and staying at 0 does not ask for them.
TEST(ChannelLinkManager, TemporaryOffCountsGroupsAndEmitsOncePendingChangesWhenSwitchedOff) {
    for (const bool referenceChanged : {false, true}) {
        SCOPED_TRACE(referenceChanged);
        LinkConsole link;
        link.join(kInput, 0, 3);
        link.notify();
        link.factory.answers.relativeChanged = referenceChanged ? 1 : 0;
        const Journal& j = link.factory.journal;

        link.factory.journal.clear();
        EXPECT_EQ(link.api.setLinkOn(0, 3, true), 0);
        link.notify();
        EXPECT_TRUE(link.manager->isTemporaryOff(0, 3));
        // No group was off at the start, one is now: the changes so far are consumed.
        EXPECT_THAT(j.starting("Mixing relative"), ElementsAre("Mixing relative 0x00010001 consume"));

        link.factory.journal.clear();
        link.notify();
        // Count 1: the pass follows relative changes.
        EXPECT_THAT(j.starting("Mixing relative"), ElementsAre("Mixing relative 0x00010001 follow"));

        link.factory.journal.clear();
        EXPECT_EQ(link.api.setLinkOn(0, 3, false), 0);
        link.notify();
        EXPECT_FALSE(link.manager->isTemporaryOff(0, 3));
        EXPECT_THAT(j.lines(), Contains("HA relative 0 3 0xFFFFFFFF - 0"));
        const std::vector<std::string> emits = j.starting("Mixing emit");
        // A single emit without a path covers the changes gathered while the group was off; the
        // next notify must not send it again.
        if (referenceChanged) {
            EXPECT_THAT(emits, ElementsAre("Mixing emit -"));
            EXPECT_THAT(j.starting("Setup emit"), ElementsAre("Setup emit -"));
        } else {
            EXPECT_THAT(emits, IsEmpty());
        }

        link.factory.journal.clear();
        link.notify();
        EXPECT_THAT(j.starting("Mixing relative"), IsEmpty()) << "count 0 again";
        EXPECT_THAT(j.starting("Mixing emit"), IsEmpty());
    }
}

TEST(ChannelLinkManager, FullPassesRefreshRelativeReferencesOnlyWhenAGroupHasMembers) {
    struct Case {
        unsigned int mode;
        const char* refresh;
    } const cases[] = {
        {ChannelLinkManager::NOTIFY_INITIALIZED, "Mixing refresh 1 0 0x00020001 1"},
        {ChannelLinkManager::NOTIFY_SYNCHRONIZED, "Mixing refresh 1 1 0x00020001 1"},
        {ChannelLinkManager::NOTIFY_RECALLED, "Mixing refresh 0 0 0x00020001 1"},
    };
    // One console serves both loops, so the case without members has to run before the join. The
    // modes then differ in the first two numbers of the refresh line: 1 0 for initialized, 1 1 for
    // synchronized, 0 0 for recalled.
    LinkConsole link;
    for (const Case& c : cases) {
        link.factory.journal.clear();
        link.notify(c.mode);
        EXPECT_THAT(link.factory.journal.starting("Mixing refresh"), IsEmpty()) << c.mode;
        EXPECT_THAT(link.factory.journal.starting("HA refresh"), IsEmpty()) << c.mode;
    }
    link.join(kInput, 0, 9);
    link.notify();
    for (const Case& c : cases) {
        link.factory.journal.clear();
        link.notify(c.mode);
        EXPECT_THAT(link.factory.journal.starting("Mixing refresh"), ElementsAre(c.refresh)) << c.mode;
        EXPECT_THAT(link.factory.journal.starting("HA refresh"), ElementsAre("HA refresh 0 -")) << c.mode;
        // Input 0 has the entry value 0x00000000, so this is a list with one member and not an
        // empty one.
        EXPECT_THAT(link.members(9), ElementsAre(0x00000000u)) << "a full pass rebuilds the lists";
    }
}

TEST(ChannelLinkManager, AWholeRootImportTurnsAChangePassIntoARecallPass) {
    LinkConsole link;
    link.join(kInput, 2, 5);
    link.notify();
    link.factory.journal.clear();
    // The mark is set on Volatile, yet Mixing is refreshed too, with the same line that
    // NOTIFY_RECALLED gives. The pass has to clear the mark, or later passes would run as recalls
    // as well.
    link.factory.answers.importedAll["Volatile"] = true;
    link.notify();
    EXPECT_THAT(link.factory.journal.starting("Mixing refresh"), ElementsAre("Mixing refresh 0 0 0x00020001 1"));
    EXPECT_FALSE(link.factory.answers.importedAll["Volatile"]) << "the mark is cleared";
    link.factory.journal.clear();
    link.notify();
    EXPECT_THAT(link.factory.journal.starting("Mixing refresh"), IsEmpty());
}

TEST(ChannelLinkManager, AGroupIdAboveNineCountsAsNoGroupAndIsLoggedOnce) {
    LogCapture log;
    LinkConsole link;
    const unsigned int ids[2] = {12, 11};
    // The descriptors keep the store below 10; the update itself must not
    // index past the lists either way.
    EXPECT_EQ(link.manager->updateGroupIds(true, kInput, 0, 1, ids, nullptr, nullptr), 0);
    // One slot per group id from 0 to 9. The id 10 passed below would index one past the end if it
    // were not taken as 0 first.
    unsigned int sources[10];
    for (unsigned int& s : sources) s = kNone;
    EXPECT_EQ(link.manager->updateGroupId(false, kInput, 4, 10, nullptr, sources), 0);
    EXPECT_EQ(link.manager->getGroupId(nullptr, kInput, 4), 0u);
    unsigned int logged = 0;
    for (const std::string& line : log.lines()) logged += line.find("taken as none") != std::string::npos;
    // Three ids were out of range over the two calls, 12, 11 and 10, and they share one log line.
    EXPECT_EQ(logged, 1u);
}

TEST(ChannelLinkManager, ListsStaySortedWithoutDuplicates) {
    unsigned int list[4] = {kNone, kNone, kNone, kNone};
    // The first three adds give input 1, input 3 and channel 0 of kStIn. The isolated 0x80000003
    // then replaces input 3, as the top bit does not count in the comparison. 0x02000001 fills the
    // fourth slot, and 0x00000002 pushes it out again; that add still returns 0.
    for (unsigned int entry : {0x01000000u, 0x00000003u, 0x00000001u, 0x80000003u, 0x02000001u, 0x00000002u}) {
        EXPECT_EQ(ChannelLinkManager::addChannel(entry, list, 4), 0);
    }
    // The isolated form replaced input 3; a full list drops its last entry.
    EXPECT_THAT(list, ElementsAre(0x00000001u, 0x00000002u, 0x80000003u, 0x01000000u));
    // Deleting by the plain entry also finds the isolated one: 1 reports that form and 0 the plain
    // one, so both are successes. The remaining entries move up and freed slots become kNone.
    EXPECT_EQ(ChannelLinkManager::deleteChannel(0x00000003u, list, 4), 1);
    EXPECT_EQ(ChannelLinkManager::deleteChannel(0x00000001u, list, 4), 0);
    EXPECT_THAT(list, ElementsAre(0x00000002u, 0x01000000u, kNone, kNone));
    EXPECT_EQ(ChannelLinkManager::deleteChannel(0x00000009u, list, 4), (kerr_t)0x80000007);
}

// A thread asks what link plug-ins ask inside parameter writes while the
// device-control thread changes memberships and follows them.
TEST(ChannelLinkManager, QueriesNeverWaitForNotifyAndSeeWholeValues) {
    LinkConsole link;
    std::atomic<bool> stop(false);
    std::atomic<unsigned int> bad(0);
    std::thread reader([&] {
        while (!stop.load()) {
            for (unsigned int ch = 0; ch < 22; ++ch) {
                bool off = false;
                if (link.manager->getGroupId(&off, kInput, ch) > 9) ++bad;
                if (link.api.getGroupId(&off, kStIn, ch) > 9) ++bad;
            }
            for (unsigned int g = 1; g < 10; ++g) {
                (void)link.manager->isTemporaryOff(0, g);
                (void)link.manager->getParameterFlag(0, g, "ChannelLink/Input/EQ", 0);
                (void)link.api.getParameterFlag(0, g, "ChannelLink/Input/ToMix/On", 3);
                // Memberships change while the list is read, so the loop allows for a null list
                // and stops at the first free slot or after 22 entries. Which members it sees is
                // open; what must hold is that an entry is whole, with category 0 to 2 and channel
                // 0 to 21.
                const ChannelLinkManager::ChannelEntry* list = link.manager->getChannels(0, g);
                for (unsigned int i = 0; list && i < 22; ++i) {
                    const unsigned int e = list[i];
                    if (e == kNone) break;
                    if (MMSFUNC::channelEntryCategory(e) > 2 || MMSFUNC::channelEntryChannel(e) > 21) ++bad;
                }
            }
        }
    });
    // The remainders by 16 and 9 make channels change groups, not just join: input 4 goes to group
    // 5 in round 4 and to group 3 in round 20. Rounds 9, 19, 29 and 39 run a recall pass, which
    // rebuilds the lists while the reader is asking.
    for (unsigned int round = 0; round < 40; ++round) {
        link.join(kInput, round % 16, 1 + round % 9);
        EXPECT_EQ(link.api.setLinkParameterFlag(0, 1 + round % 9, "EQ", 0, round % 2 == 0), 0);
        EXPECT_EQ(link.api.setLinkOn(0, 1 + round % 9, round % 3 == 0), 0);
        link.notify(round % 10 == 9 ? ChannelLinkManager::NOTIFY_RECALLED : ChannelLinkManager::NOTIFY_CHANGED);
    }
    stop = true;
    reader.join();
    EXPECT_EQ(bad.load(), 0u);
}

}  // namespace
}  // namespace mmsfunctest
