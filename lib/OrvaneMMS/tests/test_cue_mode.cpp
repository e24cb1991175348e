// Cue-mode changes, cache rebuilds after a synchronisation, cued channels
// that follow pairs made or broken, and cue switches written without the
// link plug-ins.
#include <gtest/gtest.h>
#include <string.h>

#include <string>

#include "OrvaneMMS/OrvaneCueMode.h"
#include "cue_fixture.h"

using namespace ORVANE;
using cuetest::CueTest;

namespace {

// Types set through info() change the link info alone. The cached cues take up the new partners
// only when a mode update makes the cue stack look again.
class CueMode : public CueTest {
protected:
    const MMS::PLUGIN_ADDR_INFO* entry(CUESTACK_ADDR a) { return cueStack().getAddressSet()->getAddr((int)a); }
    OrvaneMMSStLinkInfo& info() { return *manager().getStLinkInfo(); }
};

// Going to last cue keeps nothing of the mix cue: inputs 1 and 2 go off, the category falls to 0
// and the last cue starts empty. describe() gives "-" for an empty cue and an empty text for a set
// without cues.
TEST_F(CueMode, MixToLastSwitchesEverythingOff) {
    reset(MIX);
    ASSERT_GE(cue("in", 1, 1), 0);
    ASSERT_GE(cue("in", 2, 1), 0);
    ASSERT_GE(setMode(LAST), 0);
    EXPECT_TRUE(switchesOn().empty());
    EXPECT_EQ(activeCategory(), 0);
    EXPECT_TRUE(cueStack().getMixCueSet().empty());
    EXPECT_EQ(describe(cueStack().getLastCue()), "-");
}

// Going to mix cue keeps what was on. The last cue becomes a mix cue set of one entry, and the
// stacked cue moves to the mix cue stack. Partners are looked up again on the way: input 0 was
// cued alone, but 1 is linked to it by then, so both switches end up on.
TEST_F(CueMode, LastToMixBringsAPartnerThatBecameLinked) {
    reset(LAST);
    ASSERT_GE(cue("mix", 2, 1), 0);
    ASSERT_GE(cue("in", 0, 1), 0);  // stacks mix 2
    // Linked behind the cue stack's back, as a recall does.
    ASSERT_EQ(info().setType(STLINK_CH_INPUT, 0, STLINK_FIRST), 0);
    ASSERT_EQ(info().setType(STLINK_CH_INPUT, 1, STLINK_SECOND), 0);
    ASSERT_GE(setMode(MIX), 0);
    EXPECT_EQ(switchesOn(), switches({{"in", 0}, {"in", 1}}));
    const OrvaneCueStack::CueSet& set = cueStack().getMixCueSet();
    ASSERT_EQ(set.size(), 1u);
    EXPECT_TRUE(set[0].holds(0));
    EXPECT_TRUE(set[0].holds(1));
    ASSERT_EQ(cueStack().getMixCueStack().size(), 1u);
    EXPECT_EQ(describe(cueStack().getMixCueStack()[0]), "Cue/Mix/On:[2]");
    EXPECT_EQ(describe(cueStack().getLastCue()), "-");
    EXPECT_TRUE(cueStack().getLastCueStack().empty());
    // Input 0 off brings the stacked mix back in mix cue.
    ASSERT_GE(cue("in", 0, 0), 0);
    EXPECT_EQ(switchesOn(), switches({{"mix", 2}}));
    EXPECT_EQ(activeCategory(), 9);
}

// Applying the same mode again corrects the partner of the cached cue without dropping the cue.
// Cueing 4 alone and then linking 4-5 adds 5; cueing 4 while linked brings 5 too, and unlinking
// then takes 5 off.
TEST_F(CueMode, RepairsInPlaceWhenTheModeIsAppliedAgain) {
    struct Case {
        unsigned int mode;
        bool linkFirst;  // 4-5 linked before the cue, unlinked afterwards
        std::vector<std::pair<std::string, unsigned int>> on;
        // Channel order is part of the text. Last cue puts the added partner in front, giving
        // [5,4], while mix cue puts it behind, giving [4,5].
        std::string current;
    } cases[] = {
        {LAST, false, {{"in", 4}, {"in", 5}}, "Cue/InputChannel/On:[5,4]"},
        {LAST, true, {{"in", 4}}, "Cue/InputChannel/On:[4]"},
        {MIX, false, {{"in", 4}, {"in", 5}}, "Cue/InputChannel/On:[4,5]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + (c.linkFirst ? " unlinked" : " linked"));
        reset(c.mode);
        const STLINK_TYPE first = c.linkFirst ? STLINK_FIRST : STLINK_NONE;
        const STLINK_TYPE second = c.linkFirst ? STLINK_SECOND : STLINK_NONE;
        ASSERT_EQ(info().setType(STLINK_CH_INPUT, 4, first), 0);
        ASSERT_EQ(info().setType(STLINK_CH_INPUT, 5, second), 0);
        ASSERT_GE(cue("in", 4, 1), 0);
        ASSERT_EQ(info().setType(STLINK_CH_INPUT, 4, c.linkFirst ? STLINK_NONE : STLINK_FIRST), 0);
        ASSERT_EQ(info().setType(STLINK_CH_INPUT, 5, c.linkFirst ? STLINK_NONE : STLINK_SECOND), 0);
        const int category = activeCategory();
        // Called directly because writing an unchanged mode runs no node, so the mode switch could
        // not start the repair.
        EXPECT_EQ(manager().updateCueMode(&cueStack()), 0);
        EXPECT_EQ(switchesOn(), switches(c.on));
        EXPECT_EQ(describe(c.mode == LAST ? OrvaneCueStack::CueSet(1, cueStack().getLastCue())
                                          : cueStack().getMixCueSet()),
                  c.current);
        EXPECT_EQ(activeCategory(), category);
        ASSERT_EQ(info().setType(STLINK_CH_INPUT, 4, STLINK_NONE), 0);
        ASSERT_EQ(info().setType(STLINK_CH_INPUT, 5, STLINK_NONE), 0);
    }
}

// The cache is built again from the stored switches and category. In mix cue only the kinds of
// that category are taken: with category 6, input 3 and effect return 2 enter the cache, while mix
// 1 stays on outside it. Last cue holds a single cue, so inputs 1 and 7 together give none, both
// go off and the category becomes 0; a stereo pair counts as one cue.
TEST_F(CueMode, RebuildFromTheStoredSwitches) {
    struct Case {
        const char* name;
        unsigned int mode;
        int category;
        std::vector<std::pair<std::string, unsigned int>> stored;
        std::vector<std::pair<std::string, unsigned int>> on;
        int categoryAfter;
        std::string cache;
    } cases[] = {
        {"mix: outputs in table order", MIX, 9, {{"mtx", 1}, {"mix", 1}}, {{"mtx", 1}, {"mix", 1}}, 9,
         "Cue/Mix/On:[1] Cue/Matrix/On:[1]"},
        {"mix: only the active category", MIX, 6, {{"mix", 1}, {"in", 3}, {"rtn", 2}}, {{"mix", 1}, {"in", 3}, {"rtn", 2}},
         6, "Cue/InputChannel/On:[3] Cue/FxRtnChannel/On:[2]"},
        {"last: two cues leave none", LAST, 6, {{"in", 1}, {"in", 7}}, {}, 0, "-"},
        {"last: one cue with its partner", LAST, 6, {{"st", 0}, {"st", 1}}, {{"st", 0}, {"st", 1}}, 6,
         "Cue/StInChannel/On:[0,1]"},
        {"group category has no kind here", MIX, 7, {{"in", 3}}, {{"in", 3}}, 7, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset(c.mode);
        for (const auto& s : c.stored) {
            const std::string path = cuetest::cuePath(s.first);
            const OrvaneCueStackAddressSet* set = cueStack().getAddressSet();
            const MMS::PLUGIN_ADDR_INFO* e = nullptr;
            for (int a = 2; a < 20; ++a)
                if (set->getAddr(a) != nullptr && path == set->getAddr(a)->address) e = set->getAddr(a);
            ASSERT_NE(e, nullptr) << path;
            // Written past the link plug-ins, as cue() would itself fill the cache and set the
            // category, leaving the rebuild nothing to prove.
            ASSERT_EQ(cueStack().setCueWithoutLinkPlugin(KVariant(1u), e, s.second), 0);
        }
        // Has to come before the rebuild, which chooses the kinds by it. A nonzero category is
        // only stored, so this write changes no cue.
        ASSERT_GE(write(6, "Cue/ActiveCategory", {0}, KVariant((int32_t)c.category)), 0);
        EXPECT_EQ(manager().onSynchronized(), 0);
        EXPECT_EQ(switchesOn(), switches(c.on));
        EXPECT_EQ(activeCategory(), c.categoryAfter);
        EXPECT_EQ(describe(c.mode == MIX ? cueStack().getMixCueSet()
                                         : OrvaneCueStack::CueSet(1, cueStack().getLastCue())),
                  c.cache);
        EXPECT_TRUE(cueStack().getMixCueStack().empty());
        EXPECT_TRUE(cueStack().getLastCueStack().empty());
        // Leave nothing on outside the cache for the next case.
        for (const auto& s : c.on) ASSERT_GE(cue(s.first, s.second, 0), 0);
    }
}

// A stacked cue follows a pair made meanwhile. Input 4, the first of the new pair, gains 5,
// whereas input 5 alone, being the second, is dropped from the stack. Neither is switched on while
// the key-in is active.
TEST_F(CueMode, StackedCuesFollowPairsMadeOrBroken) {
    struct Case {
        const char* name;
        unsigned int stackedInput;
        std::string stackAfter;
    } cases[] = {
        {"4 stacked gains 5", 4, "Cue/InputChannel/On:[4,5]"},
        {"only 5 stacked is dropped", 5, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset(LAST);
        ASSERT_GE(cue("in", c.stackedInput, 1), 0);
        ASSERT_GE(cue("key", 0, 1), 0);  // a key-in interrupts it
        ASSERT_EQ(describe(cueStack().getLastCueStack()), "Cue/InputChannel/On:[" + std::to_string(c.stackedInput) + "]");
        ASSERT_GE(pair("InputChannel", 4, 128), 0);
        EXPECT_EQ(describe(cueStack().getLastCueStack()), c.stackAfter);
        EXPECT_EQ(switchesOn(), switches({{"key", 0}}));
        ASSERT_GE(cue("key", 0, 0), 0);
    }
    // In mix cue the first stacked set of the kind follows. Coming from
    // last cue with no cue on, the mix cue set held the empty cue, which
    // mix 0 stacked first.
    reset(MIX);
    ASSERT_EQ(describe(cueStack().getMixCueSet()), "-");
    ASSERT_GE(cue("mix", 0, 1), 0);
    ASSERT_GE(cue("in", 1, 1), 0);  // stacks mix 0
    ASSERT_GE(pair("Mix", 0, 128), 0);
    // Oldest first: the empty cue lies at index 0 and mix 0 above it, so the new pair has to pass
    // over the empty entry to reach the one of its own kind.
    ASSERT_EQ(cueStack().getMixCueStack().size(), 2u);
    EXPECT_EQ(describe(cueStack().getMixCueStack()[0]), "-");
    EXPECT_EQ(describe(cueStack().getMixCueStack()[1]), "Cue/Mix/On:[0,1]");
    ASSERT_GE(cue("in", 1, 0), 0);
    EXPECT_EQ(switchesOn(), switches({{"mix", 0}, {"mix", 1}}));
    // And the empty cue comes back, switching nothing on.
    ASSERT_GE(cue("mix", 1, 0), 0);
    EXPECT_TRUE(switchesOn().empty());
    EXPECT_EQ(describe(cueStack().getMixCueSet()), "-");
    EXPECT_EQ(activeCategory(), 0);
}

// In last cue, breaking the pair cuts the cue down to matrix 0 at once, without a mode update. The
// category stays 9, as a matrix is still cued.
TEST_F(CueMode, BreakingAPairOfTheLastCueSwitchesThePartnerOff) {
    reset(LAST);
    ASSERT_GE(pair("Matrix", 0, 128), 0);
    ASSERT_GE(cue("mtx", 0, 1), 0);
    ASSERT_EQ(switchesOn(), switches({{"mtx", 0}, {"mtx", 1}}));
    ASSERT_GE(pair("Matrix", 0, 0), 0);
    EXPECT_EQ(switchesOn(), switches({{"mtx", 0}}));
    EXPECT_EQ(describe(cueStack().getLastCue()), "Cue/Matrix/On:[0]");
    EXPECT_EQ(activeCategory(), 9);
    // In mix cue nothing changes.
    reset(MIX);
    ASSERT_GE(pair("Matrix", 0, 128), 0);
    ASSERT_GE(cue("mtx", 0, 1), 0);
    ASSERT_GE(pair("Matrix", 0, 0), 0);
    EXPECT_EQ(switchesOn(), switches({{"mtx", 0}, {"mtx", 1}}));
    EXPECT_EQ(describe(cueStack().getMixCueSet()), "Cue/Matrix/On:[0,1]");
}

// Records what the cue-mode node tells its observers.
class Recorder : public OrvaneMMSPluginNodeObserver {
public:
    int32_t update(const KVariant& value, const char* name, unsigned int length, const MMS_FAST_ADDR&) override {
        calls.push_back({value.toUInt32(), std::string(name != nullptr ? name : "", length)});
        lengths.push_back(length);
        return 0;
    }
    std::vector<std::pair<unsigned int, std::string>> calls;
    // The length as passed, kept apart from the name to show that the terminating zero is not
    // counted: 8 for Cue/Mode.
    std::vector<unsigned int> lengths;
};

TEST_F(CueMode, ANewModeReachesTheCueStackOnce) {
    OrvaneMMSLinkPlugin* setup = manager().getPlugin(3);
    ASSERT_FALSE(setup->nodes().empty());
    OrvaneCueMode* node = dynamic_cast<OrvaneCueMode*>(setup->nodes().front());
    ASSERT_NE(node, nullptr);
    Recorder recorder;
    ASSERT_EQ(node->attach(&recorder), 0);
    // The start must be mix cue, or writing mode 1 would be no change and the recorder would stay
    // empty.
    ASSERT_EQ(cueStack().getCueMode(), (unsigned int)MIX);
    EXPECT_GE(setMode(1), 0);
    EXPECT_GE(setMode(1), 0);  // unchanged: no node runs
    EXPECT_GE(write(3, "Cue/Input/Point", {0}, KVariant(1u)), 0);
    // The recorder is a local, so it is detached before the test ends and the node is left without
    // a pointer to it.
    ASSERT_EQ(node->detach(&recorder), 0);
    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_EQ(recorder.calls[0].first, 1u);
    EXPECT_EQ(recorder.calls[0].second, "Cue/Mode");
    EXPECT_EQ(recorder.lengths[0], 8u);
    EXPECT_EQ(cueStack().getCueMode(), (unsigned int)LAST);
}

TEST_F(CueMode, AnUnreadableModeSelectsMixCue) {
    reset(LAST);
    OrvaneMMSLinkPluginManager fresh;
    const KVariant unreadable = fresh.getCueMode();
    EXPECT_EQ(unreadable, KVariant(0x80000000u));
    const MMS_FAST_ADDR none = {nullptr, nullptr, 0};
    // The name must match in length and in characters: the first is one character short, the
    // second differs only in its last. Both calls return 0 and leave last cue in force.
    EXPECT_EQ(cueStack().update(unreadable, "Cue/Mod", 7, none), 0);
    EXPECT_EQ(cueStack().update(unreadable, "Cue/Mods", 8, none), 0);
    EXPECT_EQ(cueStack().getCueMode(), (unsigned int)LAST);
    // With the exact name the unreadable value is taken, and the cue stack falls back to mix cue
    // instead of keeping its mode.
    EXPECT_GE(cueStack().update(unreadable, "Cue/Mode", 8, none), 0);
    EXPECT_EQ(cueStack().getCueMode(), (unsigned int)MIX);
    EXPECT_EQ(fresh.updateCueMode(nullptr), (kerr_t)0x80000000);
}

// Both forms, one channel or a list, store the switches and nothing more: the category, the stack
// and the cached cue are not touched. They return 0 on success and 0x80000000 for a null entry, an
// empty list or channel 40.
TEST_F(CueMode, SwitchesWrittenWithoutLinkPlugins) {
    reset(MIX);
    ASSERT_GE(cue("key", 2, 1), 0);
    const int category = activeCategory();
    const MMS::PLUGIN_ADDR_INFO* input = entry(CUESTACK_ADDR_INPUT);
    EXPECT_EQ(cueStack().setCueWithoutLinkPlugin(KVariant(1u), input, 2), 0);
    EXPECT_EQ(cueStack().setCueWithoutLinkPlugin(KVariant(1u), input, std::vector<unsigned int>{5, 9}), 0);
    // Nothing ran: the key-in of channel 2 and the cache stay.
    EXPECT_EQ(switchesOn(), switches({{"key", 2}, {"in", 2}, {"in", 5}, {"in", 9}}));
    EXPECT_EQ(describe(cueStack().getMixCueSet()), "Cue/InputChannel/Gate/KeyIn/On:[2]");
    EXPECT_EQ(activeCategory(), category);
    EXPECT_EQ(cueStack().setCueWithoutLinkPlugin(KVariant(0u), input, std::vector<unsigned int>{2, 5, 9}), 0);
    EXPECT_EQ(switchesOn(), switches({{"key", 2}}));
    // Refusals leave the field alone.
    EXPECT_EQ(cueStack().setCueWithoutLinkPlugin(KVariant(1u), nullptr, 2), (kerr_t)0x80000000);
    EXPECT_EQ(cueStack().setCueWithoutLinkPlugin(KVariant(1u), input, std::vector<unsigned int>{}),
              (kerr_t)0x80000000);
    EXPECT_EQ(cueStack().setCueWithoutLinkPlugin(KVariant(1u), input, 40), (kerr_t)0x80000000);
    EXPECT_EQ(switchesOn(), switches({{"key", 2}}));
}

}  // namespace
