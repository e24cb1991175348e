// The console family's recall filters: recall safe of scene recalls on
// product 6, a scene's focus, and the channel paste and reset filters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MMSFunc/FieldFactory.h"
#include "MMSFunc/FocusRecall.h"
#include "MMSFunc/RecallSafe.h"
#include "MMSFunc/config/CopyPasteFilterImplForKR.h"
#include "scene_fixture.h"

using MMSFUNC::RecallSafe;
using mmsfunctest::IdentityDouble;
using mmsfunctest::kMixing;
using mmsfunctest::kProcessing;
using mmsfunctest::kSetup;
using mmsfunctest::kVolatile;
using mmsfunctest::SceneConsole;

namespace {

// Pairs a leaf's path with the indexes that address it. The channel comes first, and a send adds
// its destination, so {3, 5} on ToMix/Level is input 3 into mix 5.
struct Element {
    const char* path;
    std::vector<unsigned int> ch;
};

// One leaf of every part of input channel 3 that a whole-channel safe covers.
const std::vector<Element> kChannel3 = {
    {"InputChannel/Label/Name", {3}},        {"InputChannel/Patch/Source", {3}},
    {"InputChannel/Signal/Relation", {3}},   {"InputChannel/Input/Gain", {3}},
    {"InputChannel/Insert/On", {3}},         {"InputChannel/PEQ/On", {3}},
    {"InputChannel/Gate/On", {3}},           {"InputChannel/Comp/On", {3}},
    {"InputChannel/Delay/Time", {3}},        {"InputChannel/AutoMixer/On", {3}},
    {"InputChannel/ToMix/Level", {3, 5}},    {"InputChannel/ToMatrix/On", {3, 1}},
    {"InputChannel/ToFX/Level", {3, 1}},     {"InputChannel/ToStereo/Pan", {3}},
    {"InputChannel/MuteGroup/Assign", {3, 2}}, {"InputChannel/Fader/Level", {3}},
    {"InputChannel/Fader/On", {3}},
};

// Googletest builds this fixture anew for each test, so no setting or filter state carries over.
// Tests of stored safes write them with safe() before start() initializes the filter against the
// console's fields; a later change of patch or temporary flags needs preRecall() to show in the
// answers.
class RecallSafeTest : public ::testing::Test {
protected:
    // Switches on the safe of one channel. The target is a bit mask of the parts to hold, with 0
    // standing for the whole channel. A withSend of 0 writes nothing, so that leaf keeps the value
    // the console started with.
    void safe(const char* kind, unsigned int ch, unsigned int target, unsigned int withSend = 0) {
        const std::string base = std::string("RecallSafe/KR/") + kind;
        c.set(kSetup, (base + "/SafeOn").c_str(), {0, 0, ch}, KVariant(1u));
        c.set(kSetup, (base + "/Target").c_str(), {0, 0, ch}, KVariant(target));
        if (withSend != 0) c.set(kSetup, (base + "/WithSend").c_str(), {0, 0, ch}, KVariant(withSend));
    }
    // The ASSERT macros only compile in functions returning void, so this helper cannot hand the
    // result back to its caller.
    void start() {
        ASSERT_EQ(front.initialize(RecallSafe::RECALL_FILTER_SCENE, c.console.collection, nullptr, nullptr), 0);
    }
    // Asks for the filter on each call, so the answer reflects the latest preRecall() and not the
    // state at start().
    bool held(unsigned int field, const Element& e) { return c.held(front.filter(field), field, e.path, e.ch); }
    // Head amps live in the Processing field, not in Mixing, and are addressed by port and not by
    // channel. The kind is the leading part of the path, "BuiltIn" or "Dante" in these tests.
    bool heldPort(const char* kind, unsigned int port) {
        return c.held(front.filter(kProcessing), kProcessing, (std::string(kind) + "/InputPort/HeadAmp/Gain").c_str(),
                      {0, port});
    }

    SceneConsole c;
    RecallSafe front;
};

TEST_F(RecallSafeTest, WholeInputChannelAndThePortPatchedToIt) {
    // The patch has to be in place before start(), since this test never calls preRecall(): the
    // port is expected to be held straight after initialization.
    c.set(kMixing, "InputChannel/Patch/Source", {3}, KVariant(IdentityDouble::patch(10, 5)));
    safe("InputChannel", 3, 0);
    start();
    EXPECT_TRUE(front.isUsed());
    for (const Element& e : kChannel3) EXPECT_TRUE(held(kMixing, e)) << e.path;
    // Channel link is outside even a whole-channel safe. The two checks after it use channel 4, to
    // catch a filter that holds a part for all channels instead of for channel 3 alone.
    EXPECT_FALSE(c.held(front.filter(kMixing), kMixing, "InputChannel/ChannelLink/GroupId", {3}));
    EXPECT_FALSE(c.held(front.filter(kMixing), kMixing, "InputChannel/Fader/Level", {4}));
    EXPECT_FALSE(c.held(front.filter(kMixing), kMixing, "InputChannel/ToMix/Level", {4, 5}));
    EXPECT_TRUE(heldPort("BuiltIn", 5));
    EXPECT_FALSE(heldPort("BuiltIn", 6));
}

// Maps each target bit to the parts it holds. One bit may cover several parts, as 0x10 does with
// insert, PEQ, gate, comp, delay and auto mixer. 0x40 holds none of the listed leaves, yet the
// filter still reports itself as used.
TEST_F(RecallSafeTest, TargetBitsChooseParts) {
    struct Case {
        unsigned int target;
        std::vector<const char*> held;
    };
    const std::vector<Case> cases = {
        {0x1, {"InputChannel/Label/Name"}},
        {0x4, {"InputChannel/Patch/Source"}},
        {0x10,
         {"InputChannel/Insert/On", "InputChannel/PEQ/On", "InputChannel/Gate/On", "InputChannel/Comp/On",
          "InputChannel/Delay/Time", "InputChannel/AutoMixer/On"}},
        {0x100, {"InputChannel/Fader/Level"}},
        {0x200, {"InputChannel/Fader/On"}},
        {0x40, {}},
    };
    // Every case gets its own console and filter, so a target set by an earlier case cannot
    // influence a later one.
    for (const Case& k : cases) {
        SceneConsole console;
        RecallSafe safeFront;
        const std::string base = "RecallSafe/KR/InputChannel";
        console.set(kSetup, (base + "/SafeOn").c_str(), {0, 0, 3}, KVariant(1u));
        console.set(kSetup, (base + "/Target").c_str(), {0, 0, 3}, KVariant(k.target));
        ASSERT_EQ(safeFront.initialize(RecallSafe::RECALL_FILTER_SCENE, console.console.collection, nullptr, nullptr), 0);
        EXPECT_TRUE(safeFront.isUsed());
        // Walks the whole table, so a bit that holds too much fails just as one that holds too
        // little. For 0x100 only Fader/Level is expected to be held and the other 16 leaves must
        // pass.
        for (const Element& e : kChannel3) {
            bool expected = false;
            // Converting to std::string compares the characters; comparing two const char* would
            // compare addresses.
            for (const char* p : k.held) expected = expected || std::string(p) == e.path;
            EXPECT_EQ(console.held(safeFront.filter(kMixing), kMixing, e.path, e.ch), expected)
                << std::hex << k.target << " " << e.path;
        }
    }
}

// Holding a head amp takes two steps, because the port depends on a patch that the same recall may
// change. preRecall(0) comes before the Mixing field is recalled and preRecall(1) after it; the
// port is taken from the patch as it stands at the second step.
TEST_F(RecallSafeTest, HeadAmpOnlyHoldsThePortPatchedAfterTheMixingRecall) {
    c.set(kMixing, "InputChannel/Patch/Source", {3}, KVariant(IdentityDouble::patch(10, 5)));
    safe("InputChannel", 3, 0x2);
    start();
    // Target 0x2 holds nothing in Mixing, Patch/Source included, which is why the recall is free
    // to move the channel to another port.
    for (const Element& e : kChannel3) EXPECT_FALSE(held(kMixing, e)) << e.path;
    EXPECT_FALSE(heldPort("BuiltIn", 5));
    ASSERT_EQ(front.preRecall(0), 0);
    // The recalled Mixing field patched the channel to another port.
    c.set(kMixing, "InputChannel/Patch/Source", {3}, KVariant(IdentityDouble::patch(10, 7)));
    ASSERT_EQ(front.preRecall(1), 0);
    EXPECT_TRUE(heldPort("BuiltIn", 7));
    EXPECT_FALSE(heldPort("BuiltIn", 5));
    // A second recall must drop the port of the first. With the patch now at (12, 2), Dante port 2
    // is held and BuiltIn port 7 is released.
    c.set(kMixing, "InputChannel/Patch/Source", {3}, KVariant(IdentityDouble::patch(12, 2)));
    ASSERT_EQ(front.preRecall(0), 0);
    ASSERT_EQ(front.preRecall(1), 0);
    EXPECT_TRUE(heldPort("Dante", 2));
    EXPECT_FALSE(heldPort("BuiltIn", 7));
}

TEST_F(RecallSafeTest, MixBusWithSendHoldsEveryInputSideSendToIt) {
    // Target 0x40 together with WithSend moves the safe to the sending side: the held leaves
    // belong to the input channels, with mix 2 as their second index.
    safe("Mix", 2, 0x40, 1);
    start();
    for (unsigned int ch = 0; ch < 16; ++ch) {
        EXPECT_TRUE(c.held(front.filter(kMixing), kMixing, "InputChannel/ToMix/Level", {ch, 2})) << ch;
        // Mix 1 is the neighbouring destination and shows that only the column of the safed bus is
        // held.
        EXPECT_FALSE(c.held(front.filter(kMixing), kMixing, "InputChannel/ToMix/Level", {ch, 1})) << ch;
    }
    EXPECT_TRUE(c.held(front.filter(kMixing), kMixing, "StInChannel/ToMix/On", {1, 2}));
    EXPECT_TRUE(c.held(front.filter(kMixing), kMixing, "FxRtnChannel/ToMix/Level", {3, 2}));
    // The bus's own fader has a separate target bit, which 0x40 does not include, so it is still
    // recalled.
    EXPECT_FALSE(c.held(front.filter(kMixing), kMixing, "Mix/Fader/Level", {2}));
}

TEST_F(RecallSafeTest, TemporarySafeServesOneRecall) {
    start();
    const Element fader{"InputChannel/Fader/Level", {5}};
    EXPECT_FALSE(held(kMixing, fader));
    // The flag is set after start(), so only preRecall(0) can bring it into the filter.
    c.set(kVolatile, "TemporaryRecallSafe/InputChannel/On", {0, 5}, KVariant(1u));
    ASSERT_EQ(front.preRecall(0), 0);
    EXPECT_TRUE(held(kMixing, fader));
    // The flags are read again at every recall; the settings never took it.
    c.set(kVolatile, "TemporaryRecallSafe/InputChannel/On", {0, 5}, KVariant(0u));
    ASSERT_EQ(front.preRecall(0), 0);
    EXPECT_FALSE(held(kMixing, fader));
}

// No channel safe is set here: Dante head amps are held by default, and WithRecall lifts that for
// its own index. Index 3 is therefore recalled while index 4 stays held.
TEST_F(RecallSafeTest, DanteRemoteHeadAmpsAreHeldUnlessRecalled) {
    c.set(kSetup, "Dante/RemoteDevice/WithRecall", {0, 3}, KVariant(1u));
    start();
    EXPECT_FALSE(heldPort("Dante", 3));
    EXPECT_TRUE(heldPort("Dante", 4));
}

// A format the filter does not accept makes initialize() return a negative value. The object then
// stays unused, and refresh() fails too instead of working on half-read settings.
TEST_F(RecallSafeTest, AnotherDataFormatFailsInitialize) {
    c.setText(kSetup, "RecallSafe/DataFormat", {}, "RV");
    EXPECT_LT(front.initialize(RecallSafe::RECALL_FILTER_SCENE, c.console.collection, nullptr, nullptr), 0);
    EXPECT_FALSE(front.isUsed());
    EXPECT_LT(front.refresh(), 0);
}

// ---- focus ----

class FocusTest : public ::testing::Test {
protected:
    FocusTest() : factory("SceneInfo", "mms_SceneInfo.xml", nullptr) {
        // The instance comes from the factory and has to go back to it through destroyInstance(),
        // which the destructor does.
        info = factory.createInstance("Root", nullptr, false);
        EXPECT_NE(info, nullptr);
    }
    ~FocusTest() override { (void)factory.destroyInstance(info); }

    // Writes the focus mask and then refreshes, so that the filter takes up the new value before
    // the next check.
    void target(unsigned int mask) {
        MMSFUNC::MMSAddress a(info, nullptr, "Focus/KR/Target");
        ASSERT_GE(a.setValue(KVariant(mask), 0, 1, 0, 0, 0), 0);
        ASSERT_EQ(focus.refresh(), 0);
    }
    // Focus is the inverse view of held(): a kind passes when its leaf is not held. One fader at
    // index 1 stands in for the whole kind.
    bool passes(const char* kind) {
        return !c.held(focus.filter(kMixing), kMixing, (std::string(kind) + "/Fader/Level").c_str(), {1});
    }

    // The fixture Mixing field has groups and DCAs.
    SceneConsole c{{"Mixing"}, RV8_TEST_DATA_DIR "/fixtures/focus"};
    MMSFUNC::FieldFactory factory;
    MMS::IField* info = nullptr;
    MMSFUNC::FocusRecall focus;
};

TEST_F(FocusTest, GroupTargetsLetChannelKindsThrough) {
    ASSERT_EQ(focus.initialize(c.console.collection, nullptr, info), 0);
    EXPECT_FALSE(focus.isUsed());
    struct Case {
        unsigned int mask;
        std::vector<bool> pass;  // InputChannel, StInChannel, FxRtnChannel, Group, DCA, Mix
    };
    const char* const kinds[] = {"InputChannel", "StInChannel", "FxRtnChannel", "Group", "DCA", "Mix"};
    // The bits add up. 0x10 lets groups and DCAs through, 0x12 adds the FX returns with 0x2, and
    // 0x16 adds both input kinds with 0x4. A mask of 0 means no focus, so everything passes.
    const std::vector<Case> cases = {
        {0x10, {false, false, false, true, true, false}},
        {0x12, {false, false, true, true, true, false}},
        {0x16, {true, true, true, true, true, false}},
        {0x20, {false, false, false, false, false, true}},
        {0x0, {true, true, true, true, true, true}},
    };
    // The same filter object runs through all masks, so each refresh must replace the previous
    // one; ending on 0x0 after 0x20 proves that focus can be switched off again.
    for (const Case& k : cases) {
        target(k.mask);
        EXPECT_EQ(focus.isUsed(), k.mask != 0) << k.mask;
        for (unsigned int i = 0; i < 6; ++i) EXPECT_EQ(passes(kinds[i]), k.pass[i]) << std::hex << k.mask << kinds[i];
    }
}

TEST_F(FocusTest, AnotherDataFormatFailsInitialize) {
    MMSFUNC::MMSAddress a(info, nullptr, "Focus/DataFormat");
    KVariant rv;
    // The length 4 covers the three characters and the terminating null.
    rv.setString("RV8", 4);
    ASSERT_GE(a.setValue(rv, 0, 1, 0, 0, 0), 0);
    EXPECT_LT(focus.initialize(c.console.collection, nullptr, info), 0);
    // The rejection must also show in the console's log, not only in the return value.
    EXPECT_GT(c.log.breaks(), 0u);
    EXPECT_LT(focus.refresh(), 0);
    EXPECT_FALSE(focus.isUsed());
}

// ---- channel paste and reset ----

TEST(CopyPasteFilter, PasteKeepsRoutingAndNamesResetKeepsTheStereoFader) {
    SceneConsole c;
    struct Case {
        const char* path;
        std::vector<unsigned int> ch;
        bool paste;
        bool reset;
    };
    // The expectations fall into four groups: key-in sources, links, patches and signal relations
    // are held in both modes, names only on paste, the stereo fader only on reset, and ordinary
    // settings in neither.
    const std::vector<Case> cases = {
        {"InputChannel/Gate/KeyIn/Source", {2}, true, true},
        {"Mix/Comp/KeyIn/SourceSelect", {1}, true, true},
        {"InputChannel/ChannelLink/GroupId", {2}, true, true},
        {"InputChannel/Patch/Source", {2}, true, true},
        {"InputChannel/Signal/Relation", {2}, true, true},
        {"InputChannel/Label/Name", {2}, true, false},
        {"Mix/Label/Name", {4}, true, false},
        {"Stereo/Fader/Level", {0}, false, true},
        {"Stereo/Fader/On", {1}, false, true},
        {"InputChannel/Fader/Level", {2}, false, false},
        {"InputChannel/PEQ/On", {2}, false, false},
    };
    for (bool reset : {false, true}) {
        // Declared before the front that receives its address, so it is destroyed after it.
        MMSFUNC::CopyPasteFilterImplForKR impl(reset);
        ASSERT_EQ(impl.initialize(c.console.collection, nullptr, nullptr), 0);
        RecallSafe front;
        // This overload takes a ready-made implementation, so the paste and reset rules are
        // queried through the same front as the scene safes.
        ASSERT_EQ(front.initialize(&impl), 0);
        EXPECT_TRUE(front.isUsed());
        for (const Case& k : cases)
            EXPECT_EQ(c.held(front.filter(kMixing), kMixing, k.path, k.ch), reset ? k.reset : k.paste)
                << (reset ? "reset " : "paste ") << k.path;
    }
}

}  // namespace
