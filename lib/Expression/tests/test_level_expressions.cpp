/*
 * Checks the expressions for faders, levels with a floor, centred gains, pan and switches: value
 * to angle and back, value to text and back, steps, and the lamps of an indicator. An attribute
 * gives the limits, and in the level cases -32768 is the stored form of minus infinity, with a
 * place of its own below the lowest finite level. Small case tables pair an input with its
 * expected result. The two directions are checked apart, because rounding to entries and whole
 * degrees keeps them from being exact inverses.
 */
#include <gtest/gtest.h>

#include "Expression/LevelExpressions.h"
#include "expression_test_support.h"

using namespace Expression;
using namespace exprtest;

namespace {

// A minus and the infinity sign in UTF-8. The sign takes three bytes, so this is four bytes long
// and the length reported with the terminator is 5.
const char kMinusInf[] = "-\xE2\x88\x9E";

class LevelTest : public ::testing::Test {
protected:
    LevelExpression level;
    PrmAttribute fader = attr(-32768, 1000, 5, 100);
};

TEST_F(LevelTest, KnobLaw) {
    // The travel per dB shrinks towards the bottom: 6 degrees from 0 down to -20 dB, 3 down to -40
    // and 2 down to -60. One hundredth below -14100 the knob drops to 30, the place of minus
    // infinity.
    struct Case {
        int value;
        uint32_t angle;
    } cases[] = {{1000, 330}, {0, 270}, {-2000, 150}, {-4000, 90}, {-6000, 50}, {-14100, 31}, {-14101, 30},
                 {-32768, 30}};
    for (const Case& c : cases) {
        uint32_t angle = 0;
        EXPECT_EQ(0, level.toDegree(angle, KVariant(c.value), fader));
        EXPECT_EQ(c.angle, angle) << c.value;
    }
    // 31 gives -13800 although -14100 also shows at 31: whole degrees are too coarse at the bottom
    // to tell the two apart.
    struct Back {
        uint32_t angle;
        int value;
    } backs[] = {{330, 1000}, {270, 0}, {150, -2000}, {30, -32768}, {90, -4000}, {50, -6000}, {31, -13800}};
    for (const Back& b : backs) {
        KVariant out;
        EXPECT_EQ(0, level.fromDegree(out, b.angle, fader));
        EXPECT_EQ(b.value, sint(out)) << b.angle;
    }
}

TEST_F(LevelTest, Texts) {
    struct Case {
        int value;
        const char* text;
    } cases[] = {{-32768, kMinusInf}, {-1250, "-12.50"}, {-9999, "-99.99"}, {-10000, "-100.0"},
                 {-13800, "-138.0"},  {0, "0.00"},       {1000, "10.00"}};
    for (const Case& c : cases) {
        const Text t = textOf(level, KVariant(c.value), fader);
        EXPECT_EQ(0, t.status) << c.value;
        EXPECT_EQ(c.text, t.text) << c.value;
        EXPECT_EQ(strlen(c.text) + 1, t.length) << c.value;
    }
    // A capacity of 0 has a status of its own. 7 is refused although 0.00 needs only 5, so the
    // check is not made against the text at hand.
    EXPECT_EQ(EXPR_E_UNSUPPORTED, textOf(level, KVariant(0), fader, TEXT_LONG, 0).status);
    EXPECT_EQ(EXPR_E_BUFFER, textOf(level, KVariant(0), fader, TEXT_LONG, 7).status);
}

TEST_F(LevelTest, Indicator) {
    // The count selects the scale. With 43 lamps the first stays lit at -32768 and 0 lights 33; a
    // value of 1, a hundredth of a dB more, lights the next. With 11 lamps 0 already lights the
    // whole row. In a row of 100 the maximum lights 43, as in a row of 43.
    struct Case {
        uint32_t count;
        int value;
        uint32_t lit;
    } cases[] = {{43, -32768, 1}, {43, 0, 33}, {43, 1, 34}, {43, 1000, 43}, {11, 0, 11}, {11, 1000, 11},
                 {11, -32768, 0}, {100, 1000, 43}};
    for (const Case& c : cases) {
        ColorFormat colours[100];
        // The fill is not 0, so a dark lamp that the call left unwritten fails the check in the
        // loop.
        memset(colours, 0x55, sizeof colours);
        EXPECT_EQ(0, level.toIndicator(colours, c.count, KVariant(c.value)));
        uint32_t lit = 0;
        for (uint32_t i = 0; i < c.count; ++i) {
            EXPECT_TRUE(colours[i] == 0 || colours[i] == kIndicatorLit);
            if (colours[i] == kIndicatorLit) ++lit;
        }
        EXPECT_EQ(c.lit, lit) << c.count << " " << c.value;
    }
    EXPECT_EQ(0, level.toIndicator(nullptr, 0, KVariant(0)));
}

TEST_F(LevelTest, EveryFiniteEntryReadsBack) {
    const short* tables[2] = {LevelExpression::normalTable(), LevelExpression::fineTable()};
    const uint32_t counts[2] = {LevelExpression::kNormalCount, LevelExpression::kFineCount};
    for (int t = 0; t < 2; ++t) {
        // In the normal table entry 0 is -32768, whose text is the infinity sign and no number, so
        // the loop starts at 1.
        for (uint32_t i = 1; i < counts[t]; ++i) {
            const Text text = textOf(level, KVariant(tables[t][i]), fader);
            ASSERT_EQ(0, text.status);
            KVariant out;
            EXPECT_EQ(0, parse(level, text.text.c_str(), fader, out));
            EXPECT_EQ(tables[t][i], sint(out)) << text.text;
        }
    }
    EXPECT_EQ(-32768, LevelExpression::normalTable()[0]);
    EXPECT_EQ(1000, LevelExpression::fineTable()[LevelExpression::kFineCount - 1]);
}

TEST_F(LevelTest, StepsCountTableEntries) {
    KVariant out;
    // Fineness chooses the table: one step from 0 is 1 dB in the normal table and 0.05 dB in the
    // fine one.
    EXPECT_EQ(0, level.incDec(out, KVariant(0), fader, 1, 0, FINENESS_NORMAL));
    EXPECT_EQ(100, sint(out));
    EXPECT_EQ(0, level.incDec(out, KVariant(0), fader, 1, 0, FINENESS_FINE));
    EXPECT_EQ(5, sint(out));
    // The fifth argument speeds the step up: with 10, one step covers 85 entries and leads from
    // index 0 to index 85.
    EXPECT_EQ(0, level.incDec(out, KVariant(-32768), fader, 1, 10, FINENESS_FINE));
    EXPECT_EQ(LevelExpression::fineTable()[85], sint(out));  // 1024 / 12 entries per step
}

TEST(FloorLevels, DimmerAndRange) {
    const DimmerLevelExpression dimmer;
    const PrmAttribute d = attr(-32768, 0, 100, 100);
    KVariant out;
    // One step joins minus infinity and -96 dB in both directions; there is nothing to stop at in
    // between.
    EXPECT_EQ(0, dimmer.incDec(out, KVariant(-32768), d, 1, 0, FINENESS_FINE));
    EXPECT_EQ(-9600, sint(out));
    dimmer.incDec(out, KVariant(-9600), d, -1, 0, FINENESS_FINE);
    EXPECT_EQ(-32768, sint(out));
    uint32_t angle = 0;
    EXPECT_EQ(0, dimmer.toDegree(angle, KVariant(-9600), d));
    EXPECT_EQ(35u, angle);
    EXPECT_EQ(0, dimmer.toDegree(angle, KVariant(-32768), d));
    EXPECT_EQ(30u, angle);
    EXPECT_EQ(0, dimmer.fromDegree(out, 30, d));
    EXPECT_EQ(-32768, sint(out));
    EXPECT_EQ(0, dimmer.fromDegree(out, 330, d));
    EXPECT_EQ(0, sint(out));
    EXPECT_EQ(kMinusInf, textOf(dimmer, KVariant(-32768), d).text);
    EXPECT_EQ("-96.0", textOf(dimmer, KVariant(-9600), d).text);
    EXPECT_EQ(EXPR_E_ARGUMENT, textOf(dimmer, KVariant(10), d).status);
    EXPECT_EQ(0, parse(dimmer, "-12.3", d, out));
    EXPECT_EQ(-1200, sint(out));

    // 74 entries: -32768 at index 0, then -7200 to 0 in steps of 100, which is 73 more.
    const DynamicsRangeExpression range(0, 74);
    const PrmAttribute r = attr(-32768, 0, 100, 100);
    EXPECT_EQ("0", textOf(range, KVariant(0), r).text);
    EXPECT_EQ(2u, textOf(range, KVariant(0), r).length);
    EXPECT_EQ("-25", textOf(range, KVariant(-2500), r).text);
    EXPECT_EQ(kMinusInf, textOf(range, KVariant(-32768), r).text);
    EXPECT_EQ(0, range.incDec(out, KVariant(-7200), r, -1, 0, FINENESS_FINE));
    EXPECT_EQ(-32768, sint(out));
    EXPECT_EQ(0, range.incDec(out, KVariant(-32768), r, 1, 0, FINENESS_FINE));
    EXPECT_EQ(-7200, sint(out));
    EXPECT_EQ(0, parse(range, "-25", r, out));
    EXPECT_EQ(-2500, sint(out));
}

// Each range expression owns its table: building one slice changes no other.
TEST(FloorLevels, RangeSlicesDoNotShareTheirTable) {
    const DynamicsRangeExpression whole(0, 74);
    EXPECT_EQ(-7000, whole.rangeTable()[3]);
    // The slice starts at index 3, and its first entry becomes -32768 in place of -7000. Its first
    // finite level is therefore entry 4, -6900, which one step up reaches below.
    const DynamicsRangeExpression sliced(3, 71);
    EXPECT_EQ(-32768, sliced.rangeTable()[3]);
    EXPECT_EQ(-7000, whole.rangeTable()[3]);
    const PrmAttribute r = attr(-32768, 0, 100, 100);
    KVariant out;
    EXPECT_EQ(0, whole.rounding(out, KVariant(-7000), r, FINENESS_FINE));
    EXPECT_EQ(-7000, sint(out));
    EXPECT_EQ(0, sliced.rounding(out, KVariant(-30000), r, FINENESS_FINE));
    EXPECT_EQ(-32768, sint(out));
    EXPECT_EQ(0, sliced.incDec(out, KVariant(-32768), r, 1, 0, FINENESS_FINE));
    EXPECT_EQ(-6900, sint(out));
    // With no entries, and a range and step of 0, the resolution is still 1.
    const DynamicsRangeExpression empty(0, 0);
    EXPECT_EQ(1u, empty.getResolution(attr(0, 0, 0), FINENESS_FINE));
}

TEST(FloorLevels, MSDecodeSideGain) {
    const MSDecodeSideGainExpression ms;
    const PrmAttribute a = attr(-32768, 600, 1, 100);
    struct Case {
        int value;
        uint32_t angle;
    } cases[] = {{-9000, 35}, {0, 270}, {600, 330}, {-32768, 30}};
    for (const Case& c : cases) {
        uint32_t angle = 0;
        EXPECT_EQ(0, ms.toDegree(angle, KVariant(c.value), a));
        EXPECT_EQ(c.angle, angle) << c.value;
    }
    // 35 to 270 degrees cover -9000 to 0. 152 is 117 of those 235 degrees up, and 117 * 9000 / 235
    // is about 4481, which gives -4519. 34 is already below the finite range and gives minus
    // infinity.
    struct Back {
        uint32_t angle;
        int value;
    } backs[] = {{34, -32768}, {35, -9000}, {152, -4519}, {270, 0}, {330, 600}};
    for (const Back& b : backs) {
        KVariant out;
        EXPECT_EQ(0, ms.fromDegree(out, b.angle, a));
        EXPECT_EQ(b.value, sint(out)) << b.angle;
    }
    // Three values have names: 0, the minimum of -32768 and the maximum of 600. A value such as
    // 100 between them is printed as a signed number.
    EXPECT_EQ("STEREO", textOf(ms, KVariant(0), a).text);
    EXPECT_EQ(7u, textOf(ms, KVariant(0), a).length);
    EXPECT_EQ("MONO", textOf(ms, KVariant(-32768), a).text);
    EXPECT_EQ("EXP.ST", textOf(ms, KVariant(600), a).text);
    EXPECT_EQ("+1.0", textOf(ms, KVariant(100), a).text);
    EXPECT_EQ(5u, textOf(ms, KVariant(100), a).length);
    for (const char* t : {"mono", "Stereo", "EXP.ST", "-45.2"}) {
        KVariant out;
        EXPECT_EQ(0, parse(ms, t, a, out)) << t;
    }
    KVariant out;
    parse(ms, "exp.st", a, out);
    EXPECT_EQ(600, sint(out));
    parse(ms, "stereo", a, out);
    EXPECT_EQ(0, sint(out));
}

TEST(CentreLaws, ChannelGainAndInputLevel) {
    const ChannelGainExpression gain;
    const PrmAttribute a = attr(-9600, 2400, 100, 100);
    // 0 stands at 180 although the range is lopsided, so each half has its own scale: 150 degrees
    // for 96 dB below and 150 for 24 dB above. -4800 is half of the lower part, 180 - 75 = 105.
    struct Case {
        int value;
        uint32_t angle;
    } cases[] = {{0, 180}, {-9600, 30}, {2400, 330}, {-4800, 105}};
    for (const Case& c : cases) {
        uint32_t angle = 0;
        EXPECT_EQ(0, gain.toDegree(angle, KVariant(c.value), a));
        EXPECT_EQ(c.angle, angle) << c.value;
    }
    struct Back {
        uint32_t angle;
        int value;
    } backs[] = {{105, -4800}, {255, 1200}, {330, 2400}, {10, -9600}};
    for (const Back& b : backs) {
        KVariant out;
        EXPECT_EQ(0, gain.fromDegree(out, b.angle, a));
        EXPECT_EQ(b.value, sint(out)) << b.angle;
    }
    EXPECT_EQ("12", textOf(gain, KVariant(1250), a).text);

    const PEQInputLevelExpression input;
    uint32_t angle = 0;
    EXPECT_EQ(0, input.toDegree(angle, KVariant(0), a));
    // The same attribute as for the channel gain, but here 0 stands at 270.
    EXPECT_EQ(270u, angle);
    EXPECT_EQ("+2.4", textOf(input, KVariant(240), a).text);
    EXPECT_EQ(EXPR_E_ARGUMENT, textOf(input, KVariant(2500), a).status);
}

TEST(CentreLaws, Pan) {
    const PanExpression pan;
    const PrmAttribute a = attr(-63, 63, 1, 1);
    EXPECT_EQ("C", textOf(pan, KVariant(0), a).text);
    EXPECT_EQ("L63", textOf(pan, KVariant(-63), a).text);
    EXPECT_EQ(4u, textOf(pan, KVariant(-63), a).length);
    EXPECT_EQ("R12", textOf(pan, KVariant(12), a).text);
    EXPECT_EQ(EXPR_E_RANGE, textOf(pan, KVariant(64), a).status);
    // A letter sets the side and may be followed by a blank; a bare number carries its own sign.
    // R99 is limited to 63, while a lone plus, blanks or an unknown letter are refused.
    struct Parse {
        const char* text;
        kerr_t status;
        int value;
    } parses[] = {{"l12", 0, -12}, {"R 5", 0, 5},  {"7", 0, 7},    {"X3", EXPR_E_ARGUMENT, 99},
                  {"  center", 0, 0}, {"c", 0, 0}, {"-9", 0, -9}, {"+", EXPR_E_ARGUMENT, 99},
                  {"   ", EXPR_E_ARGUMENT, 99}, {"R99", 0, 63}};
    for (const Parse& p : parses) {
        // 99 lies outside the pan range, so the refused rows show that the variant was left alone.
        KVariant out(99);
        EXPECT_EQ(p.status, parse(pan, p.text, a, out)) << p.text;
        EXPECT_EQ(p.value, sint(out)) << p.text;
    }
    uint32_t angle = 0;
    EXPECT_EQ(0, pan.toDegree(angle, KVariant(-63), a));
    EXPECT_EQ(30u, angle);
    EXPECT_EQ(0, pan.toDegree(angle, KVariant(63), a));
    EXPECT_EQ(330u, angle);
    EXPECT_EQ(EXPR_E_RANGE, pan.toDegree(angle, KVariant(5), attr(-63, 0)));
    KVariant out;
    EXPECT_EQ(0, pan.fromDegree(out, 105, a));
    EXPECT_EQ(-32, sint(out));
    EXPECT_EQ(0, pan.fromDegree(out, 180, a));
    EXPECT_EQ(0, sint(out));
}

TEST(DisplayUnits, PEQGainAndDynamicsGain) {
    const PEQGainExpression peq;
    const PrmAttribute a = attr(-1800, 1800, 10, 100);
    KVariant out;
    // 101 positions span 3600, so one is worth 36. Position 51 is 36 above the middle and comes
    // out as 50; 49 mirrors it.
    struct Ratio {
        uint32_t ratio;
        int value;
    } ratios[] = {{50, 0}, {51, 50}, {49, -50}, {100, 1800}, {0, -1800}};
    for (const Ratio& r : ratios) {
        EXPECT_EQ(0, peq.fromRatio(out, r.ratio, 101, a));
        EXPECT_EQ(r.value, sint(out)) << r.ratio;
    }
    EXPECT_EQ(0, parse(peq, "3.5", a, out));
    EXPECT_EQ(350, sint(out));
    EXPECT_EQ(0, parse(peq, "40", a, out));
    EXPECT_EQ(1800, sint(out));
    EXPECT_EQ("+3.5", textOf(peq, KVariant(350), a).text);
    EXPECT_EQ("-0.1", textOf(peq, KVariant(-10), a).text);

    const DynamicsGainExpression dyn;
    const PrmAttribute g = attr(0, 240, 1, 10);
    // A normal step goes to the next multiple of 10 rather than adding 10: 15 becomes 20 or 10,
    // not 25 or 5. A fine step adds 1.
    EXPECT_EQ(0, dyn.incDec(out, KVariant(15), g, 1, 0, FINENESS_NORMAL));
    EXPECT_EQ(20, sint(out));
    EXPECT_EQ(0, dyn.incDec(out, KVariant(15), g, -1, 0, FINENESS_NORMAL));
    EXPECT_EQ(10, sint(out));
    EXPECT_EQ(0, dyn.incDec(out, KVariant(235), g, 1, 0, FINENESS_NORMAL));
    EXPECT_EQ(240, sint(out));
    EXPECT_EQ(0, dyn.incDec(out, KVariant(15), g, 1, 0, FINENESS_FINE));
    EXPECT_EQ(16, sint(out));
    EXPECT_EQ("+1.5", textOf(dyn, KVariant(150), attr(-2400, 2400)).text);
    EXPECT_EQ("-0.5", textOf(dyn, KVariant(-50), attr(-2400, 2400)).text);
    EXPECT_EQ("0.0", textOf(dyn, KVariant(0), g).text);
    EXPECT_EQ(0, dyn.fromDegree(out, 180, g));
    EXPECT_EQ(120, sint(out));
}

TEST(TypedLevels, NegativeTextsRoundToTheNearestValueAsPositiveOnesDo) {
    const DynamicsGainExpression gain;
    const DynamicsThresholdExpression threshold;
    const PrmAttribute trim = attr(-2000, 1000, 1, 100);
    // Rounding must go away from zero for negative texts. Adding one half before cutting off the
    // fraction works for 600 but would turn -600 into -599. -0.005 is -0.5 in stored units and
    // must become -1.
    const struct {
        const IExpression* kind;
        const char* text;
        int stored;
    } cases[] = {
        {&gain, "-6", -600},      {&gain, "6", 600},         {&gain, "-0.004", 0},
        {&gain, "-0.005", -1},    {&gain, "-19.99", -1999},  {&threshold, "-6", -600},
    };
    for (const auto& c : cases) {
        KVariant out;
        EXPECT_EQ(0, parse(*c.kind, c.text, trim, out)) << c.text;
        EXPECT_EQ(c.stored, sint(out)) << c.text;
    }
}

TEST(Switches, OnOffAndFadeTime) {
    const OnOffExpression onOff;
    const PrmAttribute a = attr(0, 1);
    // The room needed is that of OFF with its terminator, so 3 is refused even for ON, which would
    // fit.
    EXPECT_EQ(EXPR_E_UNSUPPORTED, textOf(onOff, KVariant(1), a, TEXT_LONG, 3).status);
    EXPECT_EQ("ON", textOf(onOff, KVariant(1), a, TEXT_LONG, 4).text);
    EXPECT_EQ("OFF", textOf(onOff, KVariant(0), a).text);
    EXPECT_EQ(EXPR_E_RANGE, textOf(onOff, KVariant(2), a).status);
    KVariant out;
    EXPECT_EQ(0, parse(onOff, "on", a, out));
    EXPECT_EQ(1, sint(out));
    EXPECT_EQ(EXPR_E_ARGUMENT, parse(onOff, "maybe", a, out));
    // Text for a value out of range is refused, but rounding limits the value: 5 becomes 1, with
    // EXPR_CLAMPED as the status.
    EXPECT_EQ(EXPR_CLAMPED, onOff.rounding(out, KVariant(5), a, FINENESS_FINE));
    EXPECT_EQ(1, sint(out));

    const FadeTimeExpression fade;
    EXPECT_EQ("1.5", textOf(fade, KVariant(1530), attr(0, 100000)).text);
    const AutoMixerWeightExpression weight;
    EXPECT_EQ("-29.5", textOf(weight, KVariant(-2950), attr(-10000, 1500)).text);
    const AnalogInputGainExpression analog;
    EXPECT_EQ("+12", textOf(analog, KVariant(1200), attr(-600, 6600, 100, 100)).text);
    EXPECT_EQ(4u, textOf(analog, KVariant(1200), attr(-600, 6600, 100, 100)).length);
    EXPECT_EQ("-6", textOf(analog, KVariant(-600), attr(-600, 6600, 100, 100)).text);
    EXPECT_EQ(0, analog.fromDegree(out, 180, attr(-600, 6600, 100, 100)));
    EXPECT_EQ(3000, sint(out));
}

}  // namespace
