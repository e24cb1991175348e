// Cue switches written into the Volatile root of a device-control start-up
// from another thread: mix cue and last cue with their priorities, stereo
// partners, interrupted cues and the active category.
#include <gtest/gtest.h>

#include "MMS/ILinkPlugin.h"
#include "cue_fixture.h"

using namespace ORVANE;
using cuetest::CueTest;

namespace {

struct Step {
    const char* kind;
    unsigned int ch;
    unsigned int value;
};

struct Case {
    const char* name;
    unsigned int mode;
    std::vector<unsigned int> pairedInputs;  // first channels of input pairs
    std::vector<Step> steps;
    std::vector<std::pair<std::string, unsigned int>> on;
    int category;
    // Text from describe(): empty for a mix cue set without cues, "-" for an empty last cue.
    std::string current;  // the mix cue set, or the last cue
    // Depth of the stack that belongs to the row's mode. It is 0 again once a stacked cue has come
    // back, as the cue leaves the stack.
    size_t stacked;
};

class CueWrites : public CueTest {};

// The order of kinds decides what happens to the older cue. Input 1 interrupts mix 3 and stacks
// it, so taking input 1 off brings mix 3 back; mix 3 after input 1 discards the input. A key-in
// stacks the input cues, while effect 1 replaces effect 0 with nothing stacked. Inputs add up in
// mix cue, whereas last cue keeps the newer one.
TEST_F(CueWrites, CasesInBothModes) {
    const Case cases[] = {
        {"mix: inputs 1 and 2 together", MIX, {}, {{"in", 1, 1}, {"in", 2, 1}}, {{"in", 1}, {"in", 2}}, 6,
         "Cue/InputChannel/On:[1,2]", 0},
        {"mix: mix 3 discards input 1", MIX, {}, {{"in", 1, 1}, {"mix", 3, 1}}, {{"mix", 3}}, 9, "Cue/Mix/On:[3]", 0},
        {"mix: input 1 stacks mix 3", MIX, {}, {{"mix", 3, 1}, {"in", 1, 1}}, {{"in", 1}}, 6,
         "Cue/InputChannel/On:[1]", 1},
        {"mix: mix 3 comes back", MIX, {}, {{"mix", 3, 1}, {"in", 1, 1}, {"in", 1, 0}}, {{"mix", 3}}, 9,
         "Cue/Mix/On:[3]", 0},
        {"mix: effect 1 replaces effect 0 unstacked", MIX, {}, {{"fx", 0, 1}, {"fx", 1, 1}}, {{"fx", 1}}, 2,
         "Cue/FX/On:[1]", 0},
        {"mix: a key-in interrupts the input cues", MIX, {}, {{"in", 1, 1}, {"key", 3, 1}}, {{"key", 3}}, 1,
         "Cue/InputChannel/Gate/KeyIn/On:[3]", 1},
        {"mix: paired 4 brings 5", MIX, {4}, {{"in", 4, 1}}, {{"in", 4}, {"in", 5}}, 6, "Cue/InputChannel/On:[4,5]",
         0},
        {"mix: paired 5 off takes both", MIX, {4}, {{"in", 4, 1}, {"in", 5, 0}}, {}, 0, "", 0},
        {"mix: stereo input 0 and effect return 3 bring their partners", MIX, {}, {{"st", 0, 1}, {"rtn", 3, 1}},
         {{"st", 0}, {"st", 1}, {"rtn", 3}, {"rtn", 2}}, 6, "Cue/StInChannel/On:[0,1] Cue/FxRtnChannel/On:[3,2]", 0},
        {"last: input 2 replaces input 1", LAST, {}, {{"in", 1, 1}, {"in", 2, 1}}, {{"in", 2}}, 6,
         "Cue/InputChannel/On:[2]", 0},
        {"last: input 2 off leaves nothing", LAST, {}, {{"in", 1, 1}, {"in", 2, 1}, {"in", 2, 0}}, {}, 0, "-", 0},
        {"last: input 1 stacks mix 3", LAST, {}, {{"mix", 3, 1}, {"in", 1, 1}}, {{"in", 1}}, 6,
         "Cue/InputChannel/On:[1]", 1},
        {"last: mix 3 returns", LAST, {}, {{"mix", 3, 1}, {"in", 1, 1}, {"in", 1, 0}}, {{"mix", 3}}, 9,
         "Cue/Mix/On:[3]", 0},
        {"last: mix 3 after input 1 empties the stack", LAST, {}, {{"mix", 3, 1}, {"in", 1, 1}, {"mix", 3, 1}},
         {{"mix", 3}}, 9, "Cue/Mix/On:[3]", 0},
        {"last: paired 4 brings 5", LAST, {4}, {{"in", 4, 1}}, {{"in", 4}, {"in", 5}}, 6,
         "Cue/InputChannel/On:[4,5]", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset(c.mode);
        // Pairs have to exist before the first step, since the partner is brought in as the cue is
        // made. Writing 128 on input 4 pairs it with 5.
        for (unsigned int first : c.pairedInputs) ASSERT_GE(pair("InputChannel", first, 128), 0);
        for (const Step& s : c.steps) ASSERT_GE(cue(s.kind, s.ch, s.value), 0);
        EXPECT_EQ(switchesOn(), switches(c.on));
        EXPECT_EQ(activeCategory(), c.category);
        // Each mode has its own cache, so the one of the other mode is checked to be empty as
        // well.
        if (c.mode == MIX) {
            EXPECT_EQ(describe(cueStack().getMixCueSet()), c.current);
            EXPECT_EQ(cueStack().getMixCueStack().size(), c.stacked);
            EXPECT_EQ(describe(cueStack().getLastCue()), "-");
        } else {
            EXPECT_EQ(describe(cueStack().getLastCue()), c.current);
            EXPECT_EQ(cueStack().getLastCueStack().size(), c.stacked);
            EXPECT_TRUE(cueStack().getMixCueSet().empty());
        }
    }
}

// Zero works as a command: it switches the cached cues off and empties set and stack. The 9 does
// not fit the input cues but is only stored, so the later 0 still finds inputs 1 and 2 in the
// cache.
TEST_F(CueWrites, ActiveCategoryZeroSwitchesEveryCachedCueOff) {
    ASSERT_GE(cue("in", 1, 1), 0);
    ASSERT_GE(cue("in", 2, 1), 0);
    ASSERT_EQ(activeCategory(), 6);
    // Another value is stored as written and does nothing.
    ASSERT_GE(write(6, "Cue/ActiveCategory", {0}, KVariant((int32_t)9)), 0);
    EXPECT_EQ(activeCategory(), 9);
    EXPECT_EQ(switchesOn(), switches({{"in", 1}, {"in", 2}}));
    EXPECT_EQ(describe(cueStack().getMixCueSet()), "Cue/InputChannel/On:[1,2]");

    ASSERT_GE(write(6, "Cue/ActiveCategory", {0}, KVariant((int32_t)0)), 0);
    EXPECT_TRUE(switchesOn().empty());
    EXPECT_EQ(activeCategory(), 0);
    EXPECT_TRUE(cueStack().getMixCueSet().empty());
    EXPECT_TRUE(cueStack().getMixCueStack().empty());
}

// A cue stack that has not yet had its first mode update passes writes by.
TEST_F(CueWrites, BeforeTheFirstModeUpdateACueStaysAsWritten) {
    MMS::IField* vol = field(6);
    OrvaneCueStack fresh(vol, manager().getStLinkInfo());
    OrvaneMMSLinkPlugin* plugin = manager().getPlugin(6);
    (void)fresh.setCollectionWrapper(plugin->getCollWrapper());
    ASSERT_EQ(fresh.initialize(), 0);
    EXPECT_FALSE(fresh.hasCueHandler());
    // Run it in place of the manager's cue stack for one write.
    std::vector<OrvaneMMSPluginNode*>& list = nodes(6);
    ASSERT_EQ(list.front(), manager().getCueStack());
    // Swapped under the store lock, so that no write walks the node list while its first entry
    // changes.
    underStoreLock([&] { list.front() = &fresh; });
    const kerr_t r = cue("in", 4, 1);
    // A cue stack in service would switch input 4 off at this value; before the first mode update
    // the input stays on.
    const kerr_t category = write(6, "Cue/ActiveCategory", {0}, KVariant((int32_t)0));
    // Put back before the checks, because fresh is a local and must not be in the list when it is
    // destroyed. For the same reason no ASSERT stands between the two swaps.
    underStoreLock([&] { list.front() = manager().getCueStack(); });
    EXPECT_GE(r, 0);
    EXPECT_EQ(r & 0x800, 0);
    EXPECT_GE(category, 0);
    EXPECT_EQ(switchesOn(), switches({{"in", 4}}));
    EXPECT_TRUE(fresh.getMixCueSet().empty());
    EXPECT_TRUE(fresh.getMixCueStack().empty());
    EXPECT_EQ(describe(fresh.getLastCue()), "-");
}

TEST_F(CueWrites, RefusalsOfTheNodeEntry) {
    const KVariant one(1u);
    const unsigned int ids[5] = {0, 0, 0, 0, 0}, at[5] = {0, 0, 0, 0, 0};
    const MMS_FAST_ADDR address = {ids, at, 3};
    const MMS_FAST_ADDR noIndices = {ids, nullptr, 3};
    MMS::MMS_PLUGIN_STRUCT call{};
    // Each of the three calls spoils one argument: the third is 1 instead of 0, the address has no
    // index array, or the call structure is null.
    EXPECT_EQ(cueStack().execute(one, one, 1, address, &call), (kerr_t)0x80000000);
    EXPECT_EQ(cueStack().execute(one, one, 0, noIndices, &call), (kerr_t)0x80000000);
    EXPECT_EQ(cueStack().execute(one, one, 0, address, nullptr), (kerr_t)0x80000000);
    // Given neither link info nor a collection wrapper, it cannot be initialised, and execute()
    // and the cache rebuild refuse as well.
    OrvaneCueStack unattached(field(6), nullptr);
    EXPECT_EQ(unattached.initialize(), (kerr_t)0x80000000);
    EXPECT_EQ(unattached.execute(one, one, 0, address, &call), (kerr_t)0x80000000);
    EXPECT_EQ(unattached.buildCueCacheFromCurrentMMS(KVariant(0u)), (kerr_t)0x80000000);
    // Without stereo-link info every channel is its own partner.
    EXPECT_EQ(unattached.getStLinkPairId(4, CUESTACK_ADDR_STIN), 4u);
    // Stereo inputs and effect returns have fixed partners that differ in the lowest bit: 0 gives
    // 1 and 3 gives 2. For the effect bus and effect kinds the channel itself comes back.
    EXPECT_EQ(cueStack().getStLinkPairId(0, CUESTACK_ADDR_STIN), 1u);
    EXPECT_EQ(cueStack().getStLinkPairId(3, CUESTACK_ADDR_FXRTN_KEYIN), 2u);
    EXPECT_EQ(cueStack().getStLinkPairId(1, CUESTACK_ADDR_FXBUS), 1u);
    EXPECT_EQ(cueStack().getStLinkPairId(1, CUESTACK_ADDR_FX), 1u);
}

}  // namespace
