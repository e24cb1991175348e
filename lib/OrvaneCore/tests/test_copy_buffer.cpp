// The copy buffer's channel and module operations on the "RV8" fields built
// from the installed descriptors: copy types and groups, pastes, compare and
// defaults.
#include "OrvaneCore/PatchValue.h"
#include "copy_buffer_fixture.h"

using namespace coretest;
using ORVANE::OrvaneCopyBuffer;

namespace {

// Category numbers, passed as the first argument of ch() and of the Ch constructor. kAux belongs
// to the "Mix" paths: a copy from ch(kAux, 0) is prepared by setting fields such as
// Mix/Fader/Level at index 0.
enum : int { kInput = 3, kStIn = 5, kFxRtn = 6, kDaw = 8, kAux = 9, kMonitor = 11, kStereo = 13, kMatrix = 14, kFxBus = 15 };

TEST_F(CopyBufferTest, AnEmptyBufferOffersNothingAndTheRecordLivesFromInitializeToFinalize) {
    EXPECT_EQ(Buffer::initialize(), (kerr_t)0x80000000);  // already made
    const Ch probe = ch(kInput, 0);
    // Starts non-null so that the next checks can show bufferedType writing nullptr through the
    // pointer when nothing is buffered. A variable that began as null would pass even if it were
    // never touched.
    const Ch* source = &probe;
    EXPECT_EQ(Buffer::bufferedType(&source), Buffer::COPYTYPE_NONE);
    EXPECT_EQ(source, nullptr);
    EXPECT_FALSE(Buffer::canPasteCh(ch(kInput, 0)));
    EXPECT_FALSE(Buffer::canCompareCh(ch(kInput, 0)));

    // From here to the next initialize there is no record. The calls in between must answer
    // 0x80000000, false or COPYTYPE_NONE instead of reaching for one, and a second finalize is
    // refused in the same way.
    ASSERT_EQ(Buffer::finalize(), 0);
    EXPECT_EQ(Buffer::finalize(), (kerr_t)0x80000000);
    EXPECT_EQ(Buffer::clear(), (kerr_t)0x80000000);
    EXPECT_FALSE(Buffer::canCopyCh(Buffer::COPYTYPE_EQ, ch(kInput, 0)));
    EXPECT_EQ(Buffer::copyCH(Buffer::COPYTYPE_EQ, ch(kInput, 0)), (kerr_t)0x80000000);
    EXPECT_EQ(Buffer::pasteCH(ch(kInput, 0)), (kerr_t)0x80000000);
    EXPECT_EQ(Buffer::bufferedType(nullptr), Buffer::COPYTYPE_NONE);
    // Puts the record back, so the test ends in the state it began in.
    ASSERT_EQ(Buffer::initialize(), 0);
}

TEST_F(CopyBufferTest, GroupsDecideWhereACopyMayBePasted) {
    // One copy and one target. pastes is the expected answer of both canPasteCh and canCompareCh;
    // type stays a plain number so that failure messages can print it.
    struct Case {
        unsigned int type;
        Ch from;
        Ch onto;
        bool pastes;
    };
    // The numbers at the row ends are copy groups: a paste is accepted when source and target
    // share the group for the copied type. An EQ from StIn 0 has group 67, so FxRtn 1 with 67
    // takes it and Input 0 with 65 refuses it. For whole channels StIn and FxRtn share 3 while
    // Input has 1, so StIn 1 goes onto FxRtn 2 but Input 0 goes onto neither.
    const Case cases[] = {
        {Buffer::COPYTYPE_EQ, ch(kStIn, 0), ch(kFxRtn, 1), true},    // both 67
        {Buffer::COPYTYPE_EQ, ch(kStIn, 0), ch(kInput, 0), false},   // 65
        {Buffer::COPYTYPE_EQ, ch(kAux, 0), ch(kStereo, 1), true},    // 70
        {Buffer::COPYTYPE_CH, ch(kInput, 0), ch(kInput, 7), true},   // 1
        {Buffer::COPYTYPE_CH, ch(kInput, 0), ch(kStIn, 0), false},   // 3
        {Buffer::COPYTYPE_CH, ch(kInput, 0), ch(kFxRtn, 0), false},  // 3
        {Buffer::COPYTYPE_CH, ch(kInput, 0), ch(kAux, 0), false},    // 6
        {Buffer::COPYTYPE_CH, ch(kStIn, 1), ch(kFxRtn, 2), true},    // 3
        {Buffer::COPYTYPE_GEQ, ch(kAux, 1), ch(kStereo, 0), true},   // 166
        {Buffer::COPYTYPE_GEQ, ch(kAux, 1), ch(kMatrix, 0), false},  // none
        {Buffer::COPYTYPE_LABEL, ch(kFxBus, 0), ch(kAux, 0), false}, // 43 and 38
    };
    for (const Case& c : cases) {
        // A refused copy ends the test here, since the checks below would otherwise judge
        // something other than this row's copy.
        ASSERT_TRUE(Buffer::canCopyCh((Buffer::CopyType)c.type, c.from)) << c.type;
        ASSERT_EQ(Buffer::copyCH((Buffer::CopyType)c.type, c.from), 0) << c.type;
        const Ch* source = nullptr;
        EXPECT_EQ(Buffer::bufferedType(&source), c.type);
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(*source, c.from);
        EXPECT_EQ(Buffer::canPasteCh(c.onto), c.pastes) << c.type << " onto " << c.onto.toString(4);
        EXPECT_EQ(Buffer::canCompareCh(c.onto), c.pastes);
        // Paste must agree with canPasteCh: where that says no, the call itself answers
        // 0x80000002.
        if (!c.pastes) EXPECT_EQ(Buffer::pasteCH(c.onto), (kerr_t)0x80000002) << c.type;
    }
}

TEST_F(CopyBufferTest, OlderFamilyTypesAndChannelsWithoutAColumnNeverCopy) {
    // Fills the buffer first, so that the COPYTYPE_NONE seen after the first refused copy proves
    // that a refused copyCH empties the buffer, not that it was never filled.
    ASSERT_EQ(Buffer::copyCH(Buffer::COPYTYPE_EQ, ch(kInput, 0)), 0);
    for (unsigned int type : {8u, 9u, 16u}) {
        for (const Ch& c : {ch(kInput, 0), ch(kStIn, 0), ch(kFxRtn, 0), ch(kAux, 0), ch(kStereo, 0), ch(kFxBus, 0)}) {
            EXPECT_FALSE(Buffer::canCopyCh((Buffer::CopyType)type, c));
            EXPECT_EQ(Buffer::copyCH((Buffer::CopyType)type, c), (kerr_t)0x80000001) << type;
            EXPECT_EQ(Buffer::bufferedType(nullptr), Buffer::COPYTYPE_NONE);
        }
    }
    // A monitor has no column; the DAW column holds no group here.
    for (int category : {kMonitor, kDaw}) {
        const Ch c(category, 0, 0);
        for (unsigned int type = 1; type <= 17; ++type) {
            EXPECT_FALSE(Buffer::canCopyCh((Buffer::CopyType)type, c)) << category << " " << type;
            // Checked for a negative result without fixing the code, unlike the loop above, which
            // demands 0x80000001.
            EXPECT_LT(Buffer::copyCH((Buffer::CopyType)type, c), 0) << category << " " << type;
            EXPECT_EQ(Buffer::bufferedType(nullptr), Buffer::COPYTYPE_NONE);
        }
        // The refused copies above left the buffer empty, and canPasteCh on an empty buffer is
        // false for a valid target too. A copy that succeeds has to come first, once as a label
        // and once as a whole channel.
        ASSERT_EQ(Buffer::copyCH(Buffer::COPYTYPE_LABEL, ch(kInput, 0)), 0);
        EXPECT_FALSE(Buffer::canPasteCh(c));
        EXPECT_EQ(Buffer::pasteCH(c), (kerr_t)0x80000002);
        ASSERT_EQ(Buffer::copyCH(Buffer::COPYTYPE_CH, ch(kInput, 0)), 0);
        EXPECT_FALSE(Buffer::canPasteCh(c));
    }
    // Types beyond the channel types are refused.
    EXPECT_EQ(Buffer::copyCH(Buffer::COPYTYPE_SCENE, ch(kInput, 0)), (kerr_t)0x80000000);
    // The loop ended with Input 0 buffered as a whole channel; the refused scene type drops that
    // copy too.
    EXPECT_EQ(Buffer::bufferedType(nullptr), Buffer::COPYTYPE_NONE);
}

TEST_F(CopyBufferTest, APastedModuleEqualsItsSource) {
    // Source and target may differ in category, as with StIn onto FxRtn, as long as they share the
    // group for the type.
    struct Case {
        unsigned int type;
        Ch from;
        Ch onto;
    };
    const Case cases[] = {
        {Buffer::COPYTYPE_EQ, ch(kStIn, 0), ch(kFxRtn, 1)},      {Buffer::COPYTYPE_GATE, ch(kInput, 0), ch(kStIn, 1)},
        {Buffer::COPYTYPE_COMP, ch(kAux, 0), ch(kMatrix, 1)},    {Buffer::COPYTYPE_LABEL, ch(kInput, 2), ch(kFxRtn, 2)},
        {Buffer::COPYTYPE_SEND_TO, ch(kInput, 0), ch(kInput, 5)}, {Buffer::COPYTYPE_ASSIGN, ch(kStIn, 0), ch(kInput, 2)},
        {Buffer::COPYTYPE_OUTPUT, ch(kAux, 1), ch(kAux, 4)},  {Buffer::COPYTYPE_DELAY, ch(kInput, 0), ch(kInput, 1)},
        {Buffer::COPYTYPE_FX, ch(kFxBus, 0), ch(kFxBus, 1)},     {Buffer::COPYTYPE_GEQ, ch(kAux, 0), ch(kAux, 2)},
        {Buffer::COPYTYPE_SEND_FROM, ch(kAux, 0), ch(kAux, 3)},
    };
    // A new seed for each of the eleven rows, from 3 to 13.
    int seed = 3;
    for (const Case& c : cases) {
        scramble(c.type, c.from, seed++);
        const ORVANE::CopyBufferValueMap source = module(c.type, c.from);
        // Source and target must differ before the paste. If they were equal already, the
        // comparison after pasteCH would pass even though nothing had been written.
        ASSERT_NE(module(c.type, c.onto), source) << c.type;
        ASSERT_EQ(Buffer::copyCH((Buffer::CopyType)c.type, c.from), 0) << c.type;
        EXPECT_EQ(Buffer::pasteCH(c.onto), 0) << c.type;
        EXPECT_EQ(module(c.type, c.onto), source) << c.type;
        EXPECT_EQ(module(c.type, c.from), source) << c.type;
    }
}

// Channel 4 must end with the gain 600 and the level -1000 of channel 0, yet still be called
// "Kick" and keep its own patch.
TEST_F(CopyBufferTest, AWholeChannelPasteKeepsTheTargetsNameAndPatch) {
    set("InputChannel/PEQ/Bank/BandL/Gain", {0}, KVariant(600));
    set("InputChannel/Fader/Level", {0}, KVariant(-1000));
    setText("InputChannel/Label/Name", {0, 0, 0}, "Vox");
    set("InputChannel/Patch/Source", {0}, KVariant(ORVANE::OrvaneChInfo(kInput, 0, 0).toData()));
    setText("InputChannel/Label/Name", {4, 0, 0}, "Kick");
    // Read before the paste and compared after it, so the test does not depend on which patch the
    // channel starts with.
    const int patch = get("InputChannel/Patch/Source", {4});
    ASSERT_EQ(Buffer::copyCH(Buffer::COPYTYPE_CH, ch(kInput, 0)), 0);
    // The result must be exactly 0: leaving out the name and the patch does not count as a partial
    // paste.
    EXPECT_EQ(Buffer::pasteCH(ch(kInput, 4)), 0) << "done, not partly";
    EXPECT_EQ(get("InputChannel/PEQ/Bank/BandL/Gain", {4}), 600);
    EXPECT_EQ(get("InputChannel/Fader/Level", {4}), -1000);
    EXPECT_EQ(text("InputChannel/Label/Name", {4, 0, 0}), "Kick");
    EXPECT_EQ(get("InputChannel/Patch/Source", {4}), patch);
    // The copy can be pasted again.
    EXPECT_EQ(Buffer::bufferedType(nullptr), Buffer::COPYTYPE_CH);
    EXPECT_EQ(Buffer::pasteCH(ch(kInput, 5)), 0);
    EXPECT_EQ(get("InputChannel/PEQ/Bank/BandL/Gain", {5}), 600);
}

// Gain and 48V are stored at the port, not at the channel, so the paste has to follow the patch on
// both sides. Channel 0 is patched to port 3 and channel 1 to port 7; pasting the input module
// from 0 onto 1 therefore carries 2500 and 1 from port 3 to port 7, next to the channel's own
// phase and gain.
TEST_F(CopyBufferTest, AnInputCopyCarriesTheHeadAmpOfThePatchedPort) {
    // Builds a patch value in two steps: the category is put into 0, then the port number into
    // that result.
    auto builtIn = [](unsigned int port) {
        return ORVANE::PatchValue::setChannelNo(port, ORVANE::PatchValue::setCategory(ORVANE::PATCH_CAT_INPUT, 0));
    };
    set("InputChannel/Patch/Source", {0}, KVariant(builtIn(3)));
    set("InputChannel/Patch/Source", {1}, KVariant(builtIn(7)));
    set("InputChannel/Input/Phase", {0}, KVariant(1));
    set("InputChannel/Input/Gain", {0}, KVariant(-300));
    MMSFUNC::MMSAddress gain = at(1, "BuiltIn/InputPort/HeadAmp/Gain", {0, 3});
    MMSFUNC::MMSAddress power = at(1, "BuiltIn/InputPort/HeadAmp/48V", {0, 3});
    ASSERT_GE(gain.setValue(KVariant(2500), 0, 1, 0, 0, 0), 0);
    ASSERT_GE(power.setValue(KVariant(1), 0, 1, 0, 0, 0), 0);
    ASSERT_EQ(Buffer::copyCH(Buffer::COPYTYPE_INPUT, ch(kInput, 0)), 0);
    EXPECT_EQ(Buffer::pasteCH(ch(kInput, 1)), 0);
    EXPECT_EQ(get("InputChannel/Input/Phase", {1}), 1);
    EXPECT_EQ(get("InputChannel/Input/Gain", {1}), -300);
    EXPECT_EQ(at(1, "BuiltIn/InputPort/HeadAmp/Gain", {0, 7}).getValue().toInt32(), 2500);
    EXPECT_EQ(at(1, "BuiltIn/InputPort/HeadAmp/48V", {0, 7}).getValue().toInt32(), 1);
}

// The index pairs are {sending channel, mix}. Mix 0 is copied onto mix 5, so the -900 that input 6
// sends at {6, 0} must turn up at {6, 5}, and the switch of effect return 2 at {2, 5}, along with
// the fader of the mix.
TEST_F(CopyBufferTest, AChannelWithSendsCarriesTheBusAndEveryChannelsSendIntoIt) {
    set("Mix/Fader/Level", {0}, KVariant(-700));
    set("InputChannel/ToMix/Level", {6, 0}, KVariant(-900));
    set("FxRtnChannel/ToMix/On", {2, 0}, KVariant(1));
    // An input lacks this copy type and is refused with the same code as other types a channel
    // does not have.
    EXPECT_EQ(Buffer::copyCH(Buffer::COPYTYPE_CH_WITH_SEND, ch(kInput, 0)), (kerr_t)0x80000001);
    ASSERT_EQ(Buffer::copyCH(Buffer::COPYTYPE_CH_WITH_SEND, ch(kAux, 0)), 0);
    const Ch* source = nullptr;
    EXPECT_EQ(Buffer::bufferedType(&source), Buffer::COPYTYPE_CH_WITH_SEND);
    EXPECT_EQ(*source, ch(kAux, 0));
    EXPECT_FALSE(Buffer::canPasteCh(ch(kMatrix, 0)));
    EXPECT_EQ(Buffer::pasteCH(ch(kAux, 5)), 0);
    EXPECT_EQ(get("Mix/Fader/Level", {5}), -700);
    EXPECT_EQ(get("InputChannel/ToMix/Level", {6, 5}), -900);
    EXPECT_EQ(get("FxRtnChannel/ToMix/On", {2, 5}), 1);
}

// Paste and default treat the gate type differently. The paste writes "DUCKING" to channel 1,
// while the default takes threshold and switch of channel 0 back and leaves its type alone.
TEST_F(CopyBufferTest, AGateDefaultKeepsTheGateTypeAndAGatePasteCarriesIt) {
    setText("InputChannel/Gate/Bank/Type", {0}, "DUCKING");
    set("InputChannel/Gate/Bank/Gate/Threshold", {0}, KVariant(-100));
    set("InputChannel/Gate/On", {0}, KVariant(1));
    const int threshold = at(0, "InputChannel/Gate/Bank/Gate/Threshold", {0}).getDefault().toInt32();
    // If -100 were the default, the reset check further down could not tell a reset from no
    // change.
    ASSERT_NE(threshold, -100);
    ASSERT_EQ(Buffer::copyCH(Buffer::COPYTYPE_GATE, ch(kInput, 0)), 0);
    EXPECT_EQ(Buffer::pasteCH(ch(kInput, 1)), 0);
    EXPECT_EQ(text("InputChannel/Gate/Bank/Type", {1}), "DUCKING");

    EXPECT_EQ(Buffer::recallCHDefault(Buffer::COPYTYPE_GATE, ch(kInput, 0)), 0);
    EXPECT_EQ(text("InputChannel/Gate/Bank/Type", {0}), "DUCKING");
    EXPECT_EQ(get("InputChannel/Gate/Bank/Gate/Threshold", {0}), threshold);
    EXPECT_EQ(get("InputChannel/Gate/On", {0}), 0);
    // The buffer is untouched by a default.
    EXPECT_EQ(Buffer::bufferedType(nullptr), Buffer::COPYTYPE_GATE);
    // Channel 0 is back at its default by now, yet channel 2 receives -100. The buffer thus holds
    // the values taken at copy time and does not read the source again when pasting.
    EXPECT_EQ(Buffer::pasteCH(ch(kInput, 2)), 0);
    EXPECT_EQ(get("InputChannel/Gate/Bank/Gate/Threshold", {2}), -100);
}

// The sends into mix 0 carry Level, Pan, On and Pre. Pasted onto mix 3, which is set to FIXED, On
// arrives and the other three do not; the same buffer pasted onto mix 2 afterwards brings Level
// and Pan as well.
TEST_F(CopyBufferTest, ASendFromPasteOntoAFixedMixWritesOnlyTheSwitches) {
    for (const char* node : {"InputChannel", "StInChannel", "FxRtnChannel"}) {
        const std::string base = std::string(node) + "/ToMix/";
        set((base + "Level").c_str(), {1, 0}, KVariant(-500));
        set((base + "Pan").c_str(), {1, 0}, KVariant(20));
        set((base + "On").c_str(), {1, 0}, KVariant(1));
        set((base + "Pre").c_str(), {1, 0}, KVariant(1));
    }
    setText("Mix/BusType", {3}, "FIXED");
    // This one reading is compared for all three nodes below, so it relies on their untouched
    // levels into mix 3 being equal.
    const int level = get("InputChannel/ToMix/Level", {1, 3});
    ASSERT_NE(level, -500);
    ASSERT_EQ(Buffer::copyCH(Buffer::COPYTYPE_SEND_FROM, ch(kAux, 0)), 0);
    EXPECT_EQ(Buffer::pasteCH(ch(kAux, 3)), 0);
    for (const char* node : {"InputChannel", "StInChannel", "FxRtnChannel"}) {
        const std::string base = std::string(node) + "/ToMix/";
        EXPECT_EQ(get((base + "On").c_str(), {1, 3}), 1) << node;
        EXPECT_EQ(get((base + "Level").c_str(), {1, 3}), level) << node;
        EXPECT_NE(get((base + "Pan").c_str(), {1, 3}), 20) << node;
        EXPECT_EQ(get((base + "Pre").c_str(), {1, 3}), 0) << node;
    }
    // A variable mix takes every part.
    EXPECT_EQ(Buffer::pasteCH(ch(kAux, 2)), 0);
    EXPECT_EQ(get("InputChannel/ToMix/Level", {1, 2}), -500);
    EXPECT_EQ(get("InputChannel/ToMix/Pan", {1, 2}), 20);
}

// The GEQ is pasted onto half 0 and the delay onto half 1, so the link is tried from both sides.
// LRLink must read 1 on both halves after each paste.
TEST_F(CopyBufferTest, AGeqAndADelayPasteOntoALinkedPairWriteBothHalvesAndKeepTheLink) {
    identity.pair(kStereo, 0, 1);
    for (unsigned int s : {0u, 1u}) {
        set("Stereo/GEQ/LRLink", {s}, KVariant(1));
        set("Stereo/Delay/LRLink", {s}, KVariant(1));
    }
    set("Mix/GEQ/On", {0}, KVariant(1));
    // A ramp from -150 in band 0 to 150 in band 30 gives each band its own gain, so bands that
    // changed places would show.
    for (unsigned int band = 0; band < 31; ++band) set("Mix/GEQ/Band/Gain", {0, 0, band}, KVariant((int)band * 10 - 150));
    ASSERT_EQ(Buffer::copyCH(Buffer::COPYTYPE_GEQ, ch(kAux, 0)), 0);
    EXPECT_EQ(Buffer::pasteCH(ch(kStereo, 0)), 0);
    for (unsigned int s : {0u, 1u}) {
        EXPECT_EQ(get("Stereo/GEQ/On", {s}), 1) << s;
        EXPECT_EQ(get("Stereo/GEQ/LRLink", {s}), 1) << s;
        for (unsigned int band = 0; band < 31; ++band)
            EXPECT_EQ(get("Stereo/GEQ/Band/Gain", {s, 0, band}), (int)band * 10 - 150) << s << " " << band;
    }

    set("Mix/Delay/On", {1}, KVariant(1));
    set("Mix/Delay/Time", {1}, KVariant(1230));
    ASSERT_EQ(Buffer::copyCH(Buffer::COPYTYPE_DELAY, ch(kAux, 1)), 0);
    EXPECT_EQ(Buffer::pasteCH(ch(kStereo, 1)), 0);
    for (unsigned int s : {0u, 1u}) {
        EXPECT_EQ(get("Stereo/Delay/On", {s}), 1) << s;
        EXPECT_EQ(get("Stereo/Delay/Time", {s}), 1230) << s;
        EXPECT_EQ(get("Stereo/Delay/LRLink", {s}), 1) << s;
    }
    // Unlinked, only the target itself.
    set("Mix/GEQ/Band/Gain", {0, 0, 4}, KVariant(700));
    // Copied again because the buffer holds the delay by now, and band 4 of mix 0 has just gone
    // from -110 to 700.
    ASSERT_EQ(Buffer::copyCH(Buffer::COPYTYPE_GEQ, ch(kAux, 0)), 0);
    set("Mix/GEQ/LRLink", {2}, KVariant(0));
    EXPECT_EQ(Buffer::pasteCH(ch(kAux, 2)), 0);
    EXPECT_EQ(get("Mix/GEQ/Band/Gain", {2, 0, 4}), 700);
    EXPECT_NE(get("Mix/GEQ/Band/Gain", {3, 0, 4}), 700);
}

// compareCH exchanges: the target gets the buffered values and the buffer takes the target's
// former ones, so a second call on the same channel undoes the first. With 300 buffered and 800 in
// channel 1, the first call leaves 300 in the channel and the second 800, after which a paste onto
// channel 2 brings 300 again.
TEST_F(CopyBufferTest, CompareTwiceRestoresTheChannelAndTheBuffer) {
    struct Case {
        unsigned int type;
        const char* path;
    };
    for (const Case& c : {Case{Buffer::COPYTYPE_EQ, "InputChannel/PEQ/Bank/BandL/Gain"},
                          Case{Buffer::COPYTYPE_CH, "InputChannel/PEQ/Bank/BandL/Gain"},
                          Case{Buffer::COPYTYPE_DELAY, "InputChannel/Delay/Time"}}) {
        set(c.path, {0}, KVariant(300));
        set(c.path, {1}, KVariant(800));
        ASSERT_EQ(Buffer::copyCH((Buffer::CopyType)c.type, ch(kInput, 0)), 0);
        // Tests for no error rather than for 0, so a positive result passes as well.
        EXPECT_GE(Buffer::compareCH(ch(kInput, 1)), 0) << c.type;
        EXPECT_EQ(get(c.path, {1}), 300) << c.type;
        const Ch* source = nullptr;
        EXPECT_EQ(Buffer::bufferedType(&source), c.type);
        ASSERT_NE(source, nullptr);
        // The reported source moves from channel 0, where the copy was made, to the channel it was
        // compared with, and stays there after the second compare.
        EXPECT_EQ(*source, ch(kInput, 1));

        EXPECT_GE(Buffer::compareCH(ch(kInput, 1)), 0) << c.type;
        EXPECT_EQ(get(c.path, {1}), 800) << c.type;
        EXPECT_EQ(Buffer::bufferedType(&source), c.type);
        EXPECT_EQ(*source, ch(kInput, 1));
        // The buffer holds the values of the first copy again.
        EXPECT_GE(Buffer::pasteCH(ch(kInput, 2)), 0);
        EXPECT_EQ(get(c.path, {2}), 300) << c.type;
    }
    // A compare onto a channel outside the groups leaves the buffer alone.
    EXPECT_EQ(Buffer::compareCH(ch(kAux, 0)), (kerr_t)0x80000002);
    // Still the delay from the last round of the loop. A refused compare keeps the buffer, whereas
    // a refused copyCH empties it.
    EXPECT_EQ(Buffer::bufferedType(nullptr), Buffer::COPYTYPE_DELAY);
}

// The EQ default takes the gain from 450 to 0 and leaves the delay time at 1000; the whole-channel
// default then resets the delay time too. Neither needs anything in the buffer.
TEST_F(CopyBufferTest, ADefaultResetsTheModuleOnlyAndAWholeChannelDefaultResetsTheChannel) {
    set("InputChannel/PEQ/Bank/BandL/Gain", {3}, KVariant(450));
    set("InputChannel/Delay/Time", {3}, KVariant(1000));
    EXPECT_EQ(Buffer::recallCHDefault(Buffer::COPYTYPE_EQ, ch(kInput, 3)), 0);
    EXPECT_EQ(get("InputChannel/PEQ/Bank/BandL/Gain", {3}), 0);
    EXPECT_EQ(get("InputChannel/Delay/Time", {3}), 1000);
    EXPECT_EQ(Buffer::bufferedType(nullptr), Buffer::COPYTYPE_NONE);

    EXPECT_EQ(Buffer::recallCHDefault(Buffer::COPYTYPE_CH, ch(kInput, 3)), 0);
    EXPECT_EQ(get("InputChannel/Delay/Time", {3}), at(0, "InputChannel/Delay/Time", {3}).getDefault().toInt32());
    // The stereo bus's own fader, which the default filter keeps, is reset too.
    set("Stereo/Fader/Level", {0}, KVariant(-2000));
    set("Stereo/Fader/On", {0}, KVariant(0));
    EXPECT_EQ(Buffer::recallCHDefault(Buffer::COPYTYPE_CH, ch(kStereo, 0)), 0);
    EXPECT_EQ(get("Stereo/Fader/Level", {0}), at(0, "Stereo/Fader/Level", {0}).getDefault().toInt32());
    EXPECT_EQ(get("Stereo/Fader/On", {0}), at(0, "Stereo/Fader/On", {0}).getDefault().toInt32());
    // Defaults of a type the channel does not have are refused.
    EXPECT_EQ(Buffer::recallCHDefault(Buffer::COPYTYPE_GEQ, ch(kInput, 3)), (kerr_t)0x80000001);
}

}  // namespace
