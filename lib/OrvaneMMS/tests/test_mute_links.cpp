// The mute links over a device-control start-up: mute-group masters,
// assignments and mute safes keep the temporary-off flags and on switches of
// the channels right. This platform has no DCAs.
#include <string>
#include <vector>

#include "OrvaneMMS/OrvaneMuteLink.h"
#include "bus_links_fixture.h"

using namespace ORVANE;
using buslinks::MIXING;
using buslinks::SETUP;
using buslinks::VOLATILE;

namespace {

// One write to a store: the field index picks the root, and `at` holds the array indices in path
// order, outermost first. A collection that is not an array still takes an index, so
// MuteSafe/InputChannel/On is addressed as {0, channel} but InputChannel/MuteGroup/Assign as
// {channel, group}.
struct Write {
    unsigned int field;
    const char* path;
    std::vector<unsigned int> at;
    unsigned int value;
};

class MuteLinks : public buslinks::LinkedStore {
protected:
    // Writes strictly in list order, so a later write meets the state the earlier ones left. A
    // negative result fails the assertion, which returns from this helper only: the calling test
    // carries on after it.
    void apply(const std::vector<Write>& writes) {
        for (const Write& w : writes) ASSERT_GE(set(w.field, w.path, w.at, KVariant(w.value)), 0) << w.path;
    }
    // The leading 0 stands for MuteTemporaryOff itself; the channel is the second index. The on
    // switch below has the channel as its first index.
    unsigned int flag(const char* kind, unsigned int ch) {
        return get(VOLATILE, std::string("MuteTemporaryOff/") + kind + "/On", {0, ch}).toUInt32();
    }
    unsigned int on(const char* kind, unsigned int ch) {
        return get(MIXING, std::string(kind) + "/Fader/On", {ch}).toUInt32();
    }
};

// Channel 5 of a kind, switched off with its flag set, then one change.
TEST_F(MuteLinks, FlagsAndOnSwitchesFollowTheMutes) {
    // `flag` and `on` are the values expected after `change`. The channel enters the change with
    // its flag at 1 and its switch at 0, so an expected 1, 0 means that the change left it
    // untouched.
    struct Case {
        const char* name;
        const char* kind;
        std::vector<Write> before;  // before the flag is set
        Write change;
        unsigned int flag, on;
    };
    const Write assign2 = {MIXING, "InputChannel/MuteGroup/Assign", {5, 2}, 1};
    const Write master2 = {SETUP, "MuteMaster/On", {2}, 1};
    // A set flag with the switch off is given back (0, 1) when the change removes the last mute.
    // It is dropped with the channel still off (0, 0) when the change brings a mute. It stays (1,
    // 0) when the change makes no difference to the channel, as when group 1 is assigned while its
    // master is off.
    const std::vector<Case> cases = {
        {"master off: last mute gone", "InputChannel", {assign2, master2}, {SETUP, "MuteMaster/On", {2}, 0}, 0, 1},
        {"master off, still muted by group 4", "InputChannel",
         {assign2, master2, {MIXING, "InputChannel/MuteGroup/Assign", {5, 4}, 1}, {SETUP, "MuteMaster/On", {4}, 1}},
         {SETUP, "MuteMaster/On", {2}, 0}, 1, 0},
        {"mute safe is left alone", "InputChannel",
         {assign2, master2, {SETUP, "MuteSafe/InputChannel/On", {0, 5}, 1}}, {SETUP, "MuteMaster/On", {2}, 0}, 1,
         0},
        {"a new mute clears the flag", "InputChannel", {assign2}, master2, 0, 0},
        {"assigned to a group whose master is off", "InputChannel", {assign2},
         {MIXING, "InputChannel/MuteGroup/Assign", {5, 1}, 1}, 1, 0},
        {"assigned to an active group", "InputChannel", {master2}, assign2, 0, 0},
        {"unassigned from its only active group", "InputChannel", {assign2, master2},
         {MIXING, "InputChannel/MuteGroup/Assign", {5, 2}, 0}, 0, 1},
        {"safe switched on in an active group", "InputChannel", {assign2, master2},
         {SETUP, "MuteSafe/InputChannel/On", {0, 5}, 1}, 0, 1},
        {"safe switched off again", "InputChannel",
         {assign2, master2, {SETUP, "MuteSafe/InputChannel/On", {0, 5}, 1}},
         {SETUP, "MuteSafe/InputChannel/On", {0, 5}, 0}, 0, 0},
        {"effect return: master off", "FxRtnChannel",
         {{MIXING, "FxRtnChannel/MuteGroup/Assign", {3, 0}, 1}, {SETUP, "MuteMaster/On", {0}, 1}},
         {SETUP, "MuteMaster/On", {0}, 0}, 0, 1},
    };
    // The cases share one fixture and therefore one store, so whatever a case switches on must be
    // undone at the end of the loop body.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        apply(c.before);
        const unsigned int ch = std::string(c.kind) == "FxRtnChannel" ? 3 : 5;
        // Switch and flag are written after the preparation because a mute arriving clears the
        // flag: set before master 2 goes on, it would be 0 again when the change is made.
        ASSERT_GE(set(MIXING, std::string(c.kind) + "/Fader/On", {ch}, KVariant(0u)), 0);
        ASSERT_GE(set(VOLATILE, std::string("MuteTemporaryOff/") + c.kind + "/On", {0, ch}, KVariant(1u)), 0);
        apply({c.change});
        EXPECT_EQ(flag(c.kind, ch), c.flag);
        EXPECT_EQ(on(c.kind, ch), c.on);
        // Back to a silent start for the next case.
        for (unsigned int g = 0; g < 6; ++g) {
            // The switch itself is not restored here, since the next case writes it to 0 before
            // its change. All six groups are cleared, which covers groups 0, 1, 2 and 4 that the
            // cases use.
            ASSERT_GE(set(SETUP, "MuteMaster/On", {g}, KVariant(0u)), 0);
            ASSERT_GE(set(MIXING, std::string(c.kind) + "/MuteGroup/Assign", {ch, g}, KVariant(0u)), 0);
        }
        ASSERT_GE(set(SETUP, std::string("MuteSafe/") + c.kind + "/On", {0, ch}, KVariant(0u)), 0);
        // The flag goes last, after the master, assignment and safe writes that can still act on
        // it. A flag left at 1 would leak into the preparation of the next case.
        ASSERT_GE(set(VOLATILE, std::string("MuteTemporaryOff/") + c.kind + "/On", {0, ch}, KVariant(0u)), 0);
    }
}

// The flag is what permits switching a channel back on. Here channel 7 is off without one, so
// losing its last mute leaves it off.
TEST_F(MuteLinks, UnflaggedChannelsAreNeverSwitchedOn) {
    apply({{MIXING, "InputChannel/MuteGroup/Assign", {7, 0}, 1}, {SETUP, "MuteMaster/On", {0}, 1},
           {MIXING, "InputChannel/Fader/On", {7}, 0}});
    // Group 0 is the only group channel 7 is in, so this does remove its last mute, and the
    // missing flag alone keeps the switch at 0.
    apply({{SETUP, "MuteMaster/On", {0}, 0}});
    EXPECT_EQ(on("InputChannel", 7), 0u);
    EXPECT_EQ(flag("InputChannel", 7), 0u);
}

TEST_F(MuteLinks, WithoutDCAsTheMixingNodeReportsItsSetButServesTheChannels) {
    OrvaneMuteLinkMixing* mixing = nullptr;
    OrvaneMuteLinkSetup* setup = nullptr;
    // The nodes are found by type among all those of the manager, so the test does not depend on
    // their position here; the position is checked separately below.
    for (OrvaneMMSPluginNode* n : manager().nodes()) {
        if (auto* m = dynamic_cast<OrvaneMuteLinkMixing*>(n)) mixing = m;
        if (auto* s = dynamic_cast<OrvaneMuteLinkSetup*>(n)) setup = s;
    }
    ASSERT_NE(mixing, nullptr);
    ASSERT_NE(setup, nullptr);
    // With no DCAs the mixing node answers with an error code, while the setup node, which needs
    // none, answers 0. The assignment at the end of the test shows that this error does not stop
    // the mixing node from working.
    EXPECT_EQ(mixing->initialize(), (kerr_t)0x80000000);
    EXPECT_EQ(setup->initialize(), 0);
    // Last in the Mixing and Setup roots.
    EXPECT_EQ(manager().getPlugin(0)->nodes().back(), mixing);
    EXPECT_EQ(manager().getPlugin(3)->nodes().back(), setup);
    // The channel sets still route an assignment.
    apply({{SETUP, "MuteMaster/On", {1}, 1}, {MIXING, "InputChannel/MuteGroup/Assign", {9, 1}, 1},
           {MIXING, "InputChannel/Fader/On", {9}, 0}, {VOLATILE, "MuteTemporaryOff/InputChannel/On", {0, 9}, 1}});
    // Channel 9 was switched off and flagged after group 1 became active. Leaving that group
    // removes its only mute, so the flag falls to 0 and the switch returns to 1.
    apply({{MIXING, "InputChannel/MuteGroup/Assign", {9, 1}, 0}});
    EXPECT_EQ(flag("InputChannel", 9), 0u);
    EXPECT_EQ(on("InputChannel", 9), 1u);
}

}  // namespace
