// The one-knob EQ and compressor of the Mixing root over a device-control
// start-up on the project's descriptors.
#include <limits.h>

#include <string>
#include <vector>

#include "OrvaneMMS/OrvaneOneKnobComp.h"
#include "OrvaneMMS/OrvaneOneKnobEQ.h"
#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneMMS/OrvaneStLink.h"
#include "OrvaneMMS/OrvaneStLinkProcessing.h"
#include "OrvaneMMS/OrvaneStereoSubLink.h"
#include "bus_links_fixture.h"

using namespace ORVANE;

namespace {

// INT_MIN cannot collide with a real expectation, while 0 could: many rows expect a gain,
// threshold or switch of exactly 0.
constexpr int kAny = INT_MIN;  // not checked
// The bit is tested in write results only to prove it clear, which is how a test sees that a write
// was passed over and merely stored.
constexpr kerr_t kHandled = 0x800;

// Drives the store by path and index and reads results back from it, so a test sees what the nodes
// really left behind. Setters hand back the store's result and leave the check to the caller;
// success is any value of zero or more.
class OneKnob : public buslinks::LinkedStore {
protected:
    std::string eq(const std::string& kind, const std::string& rest) { return kind + "/PEQ/" + rest; }
    // The channel is the first of the five indices and the element the fourth. The element picks
    // one of the two mid bands, so it stays 0 for parameters that are not repeated, such as the
    // low band's gain.
    kerr_t setEQ(const std::string& kind, unsigned int ch, const std::string& rest, const KVariant& v,
                 unsigned int element = 0) {
        return set(eq(kind, rest), {ch, 0, 0, element, 0}, v);
    }
    int eqNum(const std::string& kind, unsigned int ch, const std::string& rest, unsigned int element = 0) {
        return get(eq(kind, rest), {ch, 0, 0, element, 0}).toInt32();
    }
    // The text pointer can be null, and building a std::string from null is undefined. An empty
    // string makes the comparison fail instead of crashing the test.
    std::string mode(const std::string& kind, unsigned int ch) {
        const KVariant v = get(eq(kind, "Bank/OneKnob/Mode"), {ch});
        return v.toString() != nullptr ? v.toString() : "";
    }
    kerr_t on(const std::string& kind, unsigned int ch, unsigned int v) {
        return setEQ(kind, ch, "Bank/OneKnob/On", KVariant(v));
    }
    kerr_t depth(const std::string& kind, unsigned int ch, unsigned int v) {
        return setEQ(kind, ch, "Bank/OneKnob/Depth", KVariant(v));
    }
    kerr_t setMode(const std::string& kind, unsigned int ch, const char* m) {
        return setEQ(kind, ch, "Bank/OneKnob/Mode", KVariant(m, 16));
    }
    // Low, both mid elements, high.
    struct Gains {
        int low, mid0, mid1, high;
    };
    // The four gains go in as separate writes, so an active one-knob mode may react between them.
    // A failed ASSERT leaves only this helper, not the calling test. The part argument picks the
    // live bank or the one-knob backup.
    void setBankGains(const std::string& kind, unsigned int ch, const Gains& g, const char* part = "Bank") {
        const std::string p = std::string(part) + "/";
        ASSERT_GE(setEQ(kind, ch, p + "BandL/Gain", KVariant((int)g.low)), 0);
        ASSERT_GE(setEQ(kind, ch, p + "Band/Gain", KVariant((int)g.mid0), 0), 0);
        ASSERT_GE(setEQ(kind, ch, p + "Band/Gain", KVariant((int)g.mid1), 1), 0);
        ASSERT_GE(setEQ(kind, ch, p + "BandH/Gain", KVariant((int)g.high)), 0);
    }
    // EXPECT rather than ASSERT, so one wrong band does not hide the other three. The reason text
    // and the channel in the message tell the loop rounds apart.
    void expectGains(const std::string& kind, unsigned int ch, const Gains& g, const char* part, const char* why) {
        const std::string p = std::string(part) + "/";
        EXPECT_EQ(eqNum(kind, ch, p + "BandL/Gain"), g.low) << why << " " << kind << ch;
        EXPECT_EQ(eqNum(kind, ch, p + "Band/Gain", 0), g.mid0) << why << " " << kind << ch;
        EXPECT_EQ(eqNum(kind, ch, p + "Band/Gain", 1), g.mid1) << why << " " << kind << ch;
        EXPECT_EQ(eqNum(kind, ch, p + "BandH/Gain"), g.high) << why << " " << kind << ch;
    }
};

TEST_F(OneKnob, ManagerRegistersBothNodesAfterThePanLink) {
    const std::vector<OrvaneMMSPluginNode*>& nodes = manager().getPlugin(0)->nodes();
    // The size check has to stop the test, because the lines below index up to node 4.
    ASSERT_GE(nodes.size(), 5u);
    // dynamic_cast gives null for a node of another class, so these lines pin both the class and
    // its position in the list.
    EXPECT_NE(dynamic_cast<OrvaneStLink*>(nodes[0]), nullptr);
    EXPECT_NE(dynamic_cast<OrvaneOneKnobEQ*>(nodes[3]), nullptr);
    EXPECT_NE(dynamic_cast<OrvaneOneKnobComp*>(nodes[4]), nullptr);
    // This platform has no stereo sub link and no Processing gain link.
    EXPECT_TRUE(manager().getPlugin(1)->nodes().empty());
}

// The same start-up as product type 1: the older family's nodes join.
class OlderFamilyStartup : public buslinks::LinkedStore {
protected:
    // The product type lives in a singleton and outlasts the fixture. OrvaneChInfo is reset after
    // each change of type, here and in TearDown.
    void editDescriptors() override {
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_ZO5);
        OrvaneChInfo::test_ResetProductType();
    }
    // The base is torn down first, while the product type is still the one the start-up ran with.
    // Only then does the type go back; otherwise later tests of the same process would start as
    // the older family.
    void TearDown() override {
        buslinks::LinkedStore::TearDown();
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_RV8);
        OrvaneChInfo::test_ResetProductType();
    }
};

TEST_F(OlderFamilyStartup, ManagerAddsTheSubLinkAndTheProcessingGainLink) {
    const std::vector<OrvaneMMSPluginNode*>& nodes = manager().getPlugin(0)->nodes();
    ASSERT_GE(nodes.size(), 6u);
    EXPECT_NE(dynamic_cast<OrvaneOneKnobEQ*>(nodes[3]), nullptr);
    EXPECT_NE(dynamic_cast<OrvaneOneKnobComp*>(nodes[4]), nullptr);
    EXPECT_NE(dynamic_cast<OrvaneStereoSubLink*>(nodes[5]), nullptr);
    const std::vector<OrvaneMMSPluginNode*>& processing = manager().getPlugin(1)->nodes();
    // Exactly one node is expected, where the list is empty on the other product type.
    ASSERT_EQ(processing.size(), 1u);
    EXPECT_NE(dynamic_cast<OrvaneStLinkProcessing*>(processing[0]), nullptr);
}

TEST_F(OneKnob, SwitchOnEntersIntensityWhateverTheStoredMode) {
    // A mix does not serve "Vocal" (a stored scene may still hold it) and
    // still enters "Intensity" when switched on.
    for (const char* kind : {"InputChannel", "Mix"}) {
        // Another mode is stored first, so the "Intensity" read after switching on can only come
        // from the switch.
        ASSERT_GE(setMode(kind, 0, "Vocal"), 0);
        ASSERT_EQ(mode(kind, 0), "Vocal");
        const Gains bank{300, 120, -240, 600};
        setBankGains(kind, 0, bank);
        // A frequency is set as well, to show that the backup takes more of a band than its gain.
        ASSERT_GE(setEQ(kind, 0, "Bank/BandL/Frequency", KVariant(2000u)), 0);
        EXPECT_GE(on(kind, 0, 1), 0);
        EXPECT_EQ(mode(kind, 0), "Intensity") << kind;
        // Depth 50 is the neutral point of Intensity: a gain becomes backup * 50 / 50, so entering
        // the mode leaves the bank as it was.
        EXPECT_EQ(eqNum(kind, 0, "Bank/OneKnob/Depth"), 50) << kind;
        expectGains(kind, 0, bank, "OneKnobBackup", "backup");
        expectGains(kind, 0, bank, "Bank", "bank unchanged");
        EXPECT_EQ(eqNum(kind, 0, "OneKnobBackup/BandL/Frequency"), 2000) << kind;
    }
}

// Intensity gives backup * depth / 50, with the fraction dropped toward zero and the result
// limited by the store. At 25, -3 becomes -1.5 and is stored as -1, and 7 becomes 3.5 and is
// stored as 3. At 100, -1000 becomes -2000 and is stored as -1800.
TEST_F(OneKnob, IntensityScalesTheBackupGains) {
    ASSERT_GE(on("InputChannel", 0, 1), 0);
    // A backup write rescales the bank at the stored depth (50: the backup).
    const Gains backup{400, -3, 7, -1000};
    setBankGains("InputChannel", 0, backup, "OneKnobBackup");
    expectGains("InputChannel", 0, backup, "Bank", "backup write at 50");
    const struct {
        unsigned int knob;
        Gains bank;
    } cases[] = {
        {100, {800, -6, 14, -1800}},  // the store limits -2000
        {0, {0, 0, 0, 0}},
        {25, {200, -1, 3, -500}},  // toward zero
        {50, {400, -3, 7, -1000}},
    };
    // The last row returns to 50 on purpose: it leaves the bank equal to the backup, which the
    // pass-type check below starts from.
    for (const auto& c : cases) {
        EXPECT_GE(depth("InputChannel", 0, c.knob), 0);
        expectGains("InputChannel", 0, c.bank, "Bank", std::to_string(c.knob).c_str());
    }
    // A low band of the pass type keeps its gain.
    ASSERT_GE(setEQ("InputChannel", 0, "Bank/BandL/Type", KVariant(2u)), 0);
    EXPECT_GE(depth("InputChannel", 0, 100), 0);
    // 400 is what depth 50 left in the low band; scaled like the others it would read 800. The
    // high band still follows, which shows that the knob itself is working.
    EXPECT_EQ(eqNum("InputChannel", 0, "Bank/BandL/Gain"), 400);
    EXPECT_EQ(eqNum("InputChannel", 0, "Bank/BandH/Gain"), -1800);
    // Off: the bank as it stands becomes the backup, depth 50.
    EXPECT_GE(on("InputChannel", 0, 0), 0);
    EXPECT_EQ(eqNum("InputChannel", 0, "Bank/OneKnob/Depth"), 50);
    // The new backup holds the results and not the gains the knob started from: the high band is
    // -1800 where the backup had -1000. Switching on again therefore starts from the scaled sound.
    expectGains("InputChannel", 0, {400, -6, 14, -1800}, "OneKnobBackup", "off");
    expectGains("InputChannel", 0, {400, -6, 14, -1800}, "Bank", "off");
}

TEST_F(OneKnob, PairedInputRepeatsEachReactionOnItsPartner) {
    // The relation value 128 on channel 0 pairs it with channel 1; the next writes go to channel 0
    // alone and are read on both.
    ASSERT_GE(set("InputChannel/Signal/Relation", {0}, KVariant(128u)), 0);
    const Gains bank{300, 120, -240, 600};
    setBankGains("InputChannel", 0, bank);
    expectGains("InputChannel", 1, bank, "Bank", "mirrored");
    EXPECT_GE(on("InputChannel", 0, 1), 0);
    for (unsigned int ch : {0u, 1u}) {
        EXPECT_EQ(mode("InputChannel", ch), "Intensity") << ch;
        EXPECT_EQ(eqNum("InputChannel", ch, "Bank/OneKnob/Depth"), 50) << ch;
        expectGains("InputChannel", ch, bank, "OneKnobBackup", "on");
    }
    // The stereo link mirrors only the depth: the partner's gains are this
    // node's own reaction.
    EXPECT_GE(depth("InputChannel", 0, 100), 0);
    // Depth 100 doubles the backup on both channels: 300 to 600 and -240 to -480. The partner can
    // only show this if its own backup was filled when the knob was switched on.
    for (unsigned int ch : {0u, 1u}) expectGains("InputChannel", ch, {600, 240, -480, 1200}, "Bank", "depth 100");
}

TEST_F(OneKnob, UnservedModesWriteNothing) {
    // Loudness on an input, Vocal on a mix: the one-knob EQ stays as it was.
    const struct {
        const char* kind;
        const char* mode;
    } cases[] = {{"InputChannel", "Loudness"}, {"Mix", "Vocal"}};
    // Switching on comes first because it enters Intensity, a served mode with depth 50. The
    // unserved mode is then a change away from a working state.
    for (const auto& c : cases) {
        ASSERT_GE(on(c.kind, 0, 1), 0);
        const Gains bank{300, 120, -240, 600};
        // These gains are written after switching on, so they are plain values in the bank that a
        // reaction to the mode or the depth would disturb.
        setBankGains(c.kind, 0, bank);
        const kerr_t changed = setMode(c.kind, 0, c.mode);
        EXPECT_GE(changed, 0);
        EXPECT_EQ(changed & kHandled, 0) << c.kind;
        EXPECT_EQ(mode(c.kind, 0), c.mode);
        // Still the 50 from switching on. A morphing mode that is served would have reset the
        // depth to 0.
        EXPECT_EQ(eqNum(c.kind, 0, "Bank/OneKnob/Depth"), 50) << c.kind;
        // Under Intensity this depth would rewrite the bank as backup * 80 / 50, so unchanged
        // gains show that no scaling ran.
        const kerr_t moved = depth(c.kind, 0, 80);
        EXPECT_EQ(moved & kHandled, 0) << c.kind;
        expectGains(c.kind, 0, bank, "Bank", c.mode);
    }
}

TEST_F(OneKnob, VocalMorphsTheInputEQ) {
    ASSERT_GE(on("InputChannel", 0, 1), 0);
    ASSERT_GE(setMode("InputChannel", 0, "Vocal"), 0);
    // Entering a morphing mode puts the knob at 0, unlike Intensity, which starts at 50.
    EXPECT_EQ(eqNum("InputChannel", 0, "Bank/OneKnob/Depth"), 0);
    EXPECT_EQ(eqNum("InputChannel", 0, "Bank/BandL/Frequency"), 3350);
    EXPECT_EQ(eqNum("InputChannel", 0, "Bank/Band/Frequency", 1), 30000);
    EXPECT_EQ(eqNum("InputChannel", 0, "Bank/BandH/Frequency"), 80000);
    // The rows sit on and beside the bends of the curves, where a wrong segment or rounding shows.
    // The high gain is 50 at 65 and 200 at 77, 12.5 a step, so 66 gives 62.5, stored as 62. It
    // then falls by 12.5 a step to 0 at 93, so 78 gives 187. The low gain runs from 0 at knob 0 to
    // -50 at 16, so 15 gives -46.875, stored as -46.
    const struct {
        unsigned int knob;
        int hpfOn, hpfFreq, lowGain, highGain;
    } cases[] = {
        {0, 0, 800, 0, 0},           {1, 1, 800, kAny, kAny},      {2, kAny, 816, kAny, kAny},
        {3, kAny, 833, kAny, kAny},  {50, kAny, 1259, kAny, kAny}, {100, kAny, 1400, -600, 0},
        {15, kAny, kAny, -46, kAny}, {16, kAny, kAny, -50, kAny},  {17, kAny, kAny, -66, kAny},
        {18, kAny, kAny, -83, kAny}, {61, kAny, kAny, -600, kAny}, {64, kAny, kAny, kAny, 49},
        {65, kAny, kAny, kAny, 50},  {66, kAny, kAny, kAny, 62},   {77, kAny, kAny, kAny, 200},
        {78, kAny, kAny, kAny, 187}, {80, kAny, kAny, kAny, 162},  {81, kAny, kAny, kAny, 150},
        {92, kAny, kAny, kAny, 12},  {93, kAny, kAny, kAny, 0},
    };
    // The knob jumps back and forth between rows (100, then 15), so each value has to follow from
    // the knob alone and not from the previous position.
    for (const auto& c : cases) {
        EXPECT_GE(depth("InputChannel", 0, c.knob), 0);
        const std::string at = "knob " + std::to_string(c.knob);
        // Each column is compared only where the row gives a number, so a row can probe one curve
        // without stating the others.
        if (c.hpfOn != kAny) EXPECT_EQ(eqNum("InputChannel", 0, "Bank/HPF/On"), c.hpfOn) << at;
        if (c.hpfFreq != kAny) EXPECT_EQ(eqNum("InputChannel", 0, "Bank/HPF/Frequency"), c.hpfFreq) << at;
        if (c.lowGain != kAny) EXPECT_EQ(eqNum("InputChannel", 0, "Bank/BandL/Gain"), c.lowGain) << at;
        if (c.highGain != kAny) EXPECT_EQ(eqNum("InputChannel", 0, "Bank/BandH/Gain"), c.highGain) << at;
    }
    // Above knob 0 the high-pass switch follows the EQ's own switch.
    ASSERT_GE(depth("InputChannel", 0, 50), 0);
    // The switch has to be 1 here, or the 0 expected after the EQ goes off would prove nothing.
    ASSERT_EQ(eqNum("InputChannel", 0, "Bank/HPF/On"), 1);
    // This is the switch of the whole EQ, outside the Bank part of the path, not the one-knob
    // switch.
    EXPECT_GE(setEQ("InputChannel", 0, "On", KVariant(0u)), 0);
    EXPECT_EQ(eqNum("InputChannel", 0, "Bank/HPF/On"), 0);
    // Off in a morphing mode: depth 0, the EQ as the tables left it.
    EXPECT_GE(on("InputChannel", 0, 0), 0);
    EXPECT_EQ(eqNum("InputChannel", 0, "Bank/OneKnob/Depth"), 0);
    // 1259 is the table's value for knob 50, the last depth set: resetting the depth to 0 does not
    // run the morph for 0, which would give 800.
    EXPECT_EQ(eqNum("InputChannel", 0, "Bank/HPF/Frequency"), 1259);
}

TEST_F(OneKnob, LoudnessOnAnEngagedStereoInput) {
    ASSERT_GE(on("StInChannel", 0, 1), 0);
    // Non-zero gains go in first, so the zeros read below must have been written by the mode
    // change.
    setBankGains("StInChannel", 0, {300, 120, -240, 600});
    ASSERT_GE(setMode("StInChannel", 0, "Loudness"), 0);
    // Only channel 0 was written. The second round shows that the other half of the stereo input
    // received the same bands.
    for (unsigned int ch : {0u, 1u}) {
        EXPECT_EQ(eqNum("StInChannel", ch, "Bank/OneKnob/Depth"), 0) << ch;
        expectGains("StInChannel", ch, {0, 0, 0, 0}, "Bank", "Loudness at 0");
        EXPECT_EQ(eqNum("StInChannel", ch, "Bank/BandL/Frequency"), 900) << ch;
        EXPECT_EQ(eqNum("StInChannel", ch, "Bank/Band/Frequency", 0), 4000) << ch;
        EXPECT_EQ(eqNum("StInChannel", ch, "Bank/Band/Frequency", 1), 20000) << ch;
        EXPECT_EQ(eqNum("StInChannel", ch, "Bank/BandH/Frequency"), 60000) << ch;
        EXPECT_EQ(eqNum("StInChannel", ch, "Bank/BandH/Type"), 1) << ch;
        EXPECT_EQ(eqNum("StInChannel", ch, "Bank/BandL/Q"), 560) << ch;
    }
    // The ±20 dB ends come back limited to the gain's ±18 dB.
    EXPECT_GE(depth("StInChannel", 0, 100), 0);
    expectGains("StInChannel", 1, {1800, -1800, 200, 1000}, "Bank", "Loudness at 100");
    EXPECT_GE(depth("StInChannel", 0, 50), 0);
    // Half of the unlimited ends: 2000 * 50 / 100 is 1000. If the tables themselves were limited
    // to 1800, this would read 900.
    expectGains("StInChannel", 0, {1000, -1000, 100, 500}, "Bank", "Loudness at 50");
    // Beyond the tables nothing morphs; the depth is stored (at its limit).
    EXPECT_GE(depth("StInChannel", 0, 101), 0);
    expectGains("StInChannel", 0, {1000, -1000, 100, 500}, "Bank", "Loudness at 101");
    // The stored depth reads 100 while the gains are still those of knob 50, so the limit on the
    // depth does not set off a morph of its own.
    EXPECT_EQ(eqNum("StInChannel", 0, "Bank/OneKnob/Depth"), 100);
}

// Calls the lookup directly, with no store behind it, so bad tables and keys can be given that the
// device's own tables would not contain.
TEST(OneKnobTables, LookupsOutsideTheTablesFail) {
    OrvaneOneKnobEQMorphing eq;
    const ONE_KNOB::TableElem two[] = {ONE_KNOB::s16Elem(0, 0), ONE_KNOB::s16Elem(100, 2000)};
    // Two points at the same knob value leave a span of zero, over which no slope can be worked
    // out.
    const ONE_KNOB::TableElem flat[] = {ONE_KNOB::s16Elem(10, 0), ONE_KNOB::s16Elem(10, 5)};
    KVariant out;
    // The last point belongs to the table: 100 is found, and 101 just below is already outside.
    EXPECT_GE(eq.getValue(&out, OrvaneOneKnobEQMorphing::KEY_GAIN, ONE_KNOB::Table(two, 2), KVariant(100u)), 0);
    EXPECT_EQ(out.toInt32(), 2000);
    EXPECT_LT(eq.getValue(&out, OrvaneOneKnobEQMorphing::KEY_GAIN, ONE_KNOB::Table(two, 2), KVariant(101u)), 0);
    EXPECT_LT(eq.getValue(&out, OrvaneOneKnobEQMorphing::KEY_GAIN, ONE_KNOB::Table(flat, 2), KVariant(10u)), 0);
    // A key the lookup does not know fails even though the table and the knob value are good.
    EXPECT_LT(eq.getValue(&out, 5, ONE_KNOB::Table(two, 2), KVariant(10u)), 0);
    // The knob has to be a number; text is refused even when it reads as one.
    EXPECT_LT(eq.getValue(&out, OrvaneOneKnobEQMorphing::KEY_GAIN, ONE_KNOB::Table(two, 2), KVariant("10", 4)), 0);
    // An empty table has no points to search and must fail rather than be read.
    EXPECT_LT(eq.getValue(&out, OrvaneOneKnobEQMorphing::KEY_GAIN, ONE_KNOB::Table(), KVariant(10u)), 0);
}

// Reuses the store access of the EQ fixture for the compressor of input channel 0; tests on other
// channels spell out their paths.
class OneKnobComp : public OneKnob {
protected:
    std::string comp(const std::string& rest) { return "InputChannel/Comp/Bank/" + rest; }
    kerr_t setComp(const std::string& rest, const KVariant& v) { return set(comp(rest), {0}, v); }
    int compNum(const std::string& rest) { return num(comp(rest), {0}); }
    // A column given as kAny is skipped, so a row can pin the ratio alone.
    void expectKnobResult(int threshold, int ratio, int gain, const std::string& why) {
        if (threshold != kAny) EXPECT_EQ(compNum("Compressor/Threshold"), threshold) << why;
        if (ratio != kAny) EXPECT_EQ(compNum("Compressor/Ratio"), ratio) << why;
        if (gain != kAny) EXPECT_EQ(compNum("Compressor/Gain"), gain) << why;
    }
};

TEST_F(OneKnobComp, KnobSetsThresholdRatioAndGain) {
    // Attack and ratio are moved off the one-knob values first, so the 25 and 10 read after
    // switching on show that the switch wrote them.
    ASSERT_GE(setComp("Compressor/Attack", KVariant(60)), 0);
    ASSERT_GE(setComp("Compressor/Ratio", KVariant(40u)), 0);
    ASSERT_GE(setComp("OneKnob/On", KVariant(1u)), 0);
    expectKnobResult(0, 10, 0, "on");
    EXPECT_EQ(compNum("OneKnob/Depth"), 0);
    EXPECT_EQ(compNum("Compressor/Attack"), 25);
    EXPECT_EQ(compNum("Compressor/Release"), 296000);
    EXPECT_STREQ(get(comp("Compressor/Knee"), {0}).toString(), "SOFT-2");
    // The neighbours 8 and 9, and 33 and 34, catch a ratio step that comes one knob position early
    // or late. Rows are not in rising order, so a result may not depend on the previous knob
    // position.
    const struct {
        unsigned int knob;
        int threshold, ratio, gain;
    } cases[] = {
        {33, -1700, 15, 410}, {34, kAny, 17, kAny}, {1, 0, 10, 10}, {8, kAny, 10, kAny},
        {9, kAny, 11, kAny},  {100, -5400, 60, 1260},  // the last point's 255 is never reached
    };
    for (const auto& c : cases) {
        EXPECT_GE(setComp("OneKnob/Depth", KVariant(c.knob)), 0);
        expectKnobResult(c.threshold, c.ratio, c.gain, "knob " + std::to_string(c.knob));
    }
}

TEST_F(OneKnobComp, HeldValuesAndHandEdits) {
    ASSERT_GE(setComp("OneKnob/On", KVariant(1u)), 0);
    ASSERT_GE(setComp("OneKnob/Depth", KVariant(50u)), 0);
    // The write succeeds, but the knob owns the value: it is put back to 25 at once. Release and
    // knee behave the same, so a caller cannot tell from the result that the edit did not last.
    EXPECT_GE(setComp("Compressor/Attack", KVariant(50)), 0);
    EXPECT_EQ(compNum("Compressor/Attack"), 25);
    EXPECT_GE(setComp("Compressor/Release", KVariant(100000)), 0);
    EXPECT_EQ(compNum("Compressor/Release"), 296000);
    EXPECT_GE(setComp("Compressor/Knee", KVariant("HARD", 8)), 0);
    EXPECT_STREQ(get(comp("Compressor/Knee"), {0}).toString(), "SOFT-2");
    // A hand-set ratio stays and ends the knob's control.
    EXPECT_GE(setComp("Compressor/Ratio", KVariant(40u)), 0);
    EXPECT_EQ(compNum("Compressor/Ratio"), 40);
    EXPECT_EQ(compNum("OneKnob/On"), 0);
    EXPECT_EQ(compNum("OneKnob/Depth"), 0);
    // Off: every write is passed over.
    const int threshold = compNum("Compressor/Threshold");
    for (const char* rest : {"OneKnob/Depth", "Compressor/Attack", "Compressor/Gain"}) {
        // One number serves all three parameters; it only has to differ from what is stored. The
        // attack really becomes 70, which shows that the hold ended with the switch.
        const kerr_t r = setComp(rest, KVariant(70));
        EXPECT_GE(r, 0);
        EXPECT_EQ(r & kHandled, 0) << rest;
    }
    EXPECT_EQ(compNum("Compressor/Threshold"), threshold);
    EXPECT_EQ(compNum("Compressor/Attack"), 70);
}

TEST_F(OneKnobComp, StereoInputsActAsPairs) {
    // Written on the second channel of the pair, so the reaction has to reach back to channel 0 as
    // well as act on channel 1.
    ASSERT_GE(set("StInChannel/Comp/Bank/OneKnob/On", {1}, KVariant(1u)), 0);
    ASSERT_GE(set("StInChannel/Comp/Bank/OneKnob/Depth", {1}, KVariant(100u)), 0);
    for (unsigned int ch : {0u, 1u}) {
        EXPECT_EQ(num("StInChannel/Comp/Bank/Compressor/Threshold", {ch}), -5400) << ch;
        EXPECT_EQ(num("StInChannel/Comp/Bank/Compressor/Gain", {ch}), 1260) << ch;
    }
}

}  // namespace
