/*
 * Checks the delay kinds, which show one stored time as milliseconds, metres, feet, frames or
 * samples. Each test converts in both directions and then steps with normal and fine turns, since
 * the size of a move depends on the unit shown. Milliseconds and distances need no setup, but
 * frames and samples depend on a rate held in static members. Tests that change a rate therefore
 * run in a fixture that puts it back.
 */
#include <gtest/gtest.h>

#include "Expression/DelayTimeExpressions.h"
#include "expression_test_support.h"

using namespace Expression;
using namespace exprtest;

namespace {

// A scale of 1000 puts 1000 stored units in a millisecond, so the range reaches one second.
const PrmAttribute kDelay = uattr(0, 1000000, 1, 1000);

TEST(DelayTime, Milliseconds) {
    const DelayTimeExpression ms;
    // The third decimal is dropped from the display, but typing 12.345 still keeps it.
    EXPECT_EQ("12.34", textOf(ms, KVariant(12345u), kDelay).text);
    KVariant out;
    EXPECT_EQ(0, parse(ms, "12.345", kDelay, out));
    EXPECT_EQ(12345, sint(out));
    EXPECT_EQ(EXPR_E_RANGE, parse(ms, "2000", kDelay, out));
    EXPECT_EQ(1000000u, uns(out));
    EXPECT_EQ(EXPR_E_ARGUMENT, parse(ms, "ms", kDelay, out));
    // A normal turn goes to the next whole millisecond in its direction: from 12345 up to 13000 or
    // down to 12000. A fine turn moves one stored unit.
    EXPECT_EQ(0, ms.incDec(out, KVariant(12345u), kDelay, 1, 0, FINENESS_NORMAL));
    EXPECT_EQ(13000, sint(out));
    EXPECT_EQ(0, ms.incDec(out, KVariant(12345u), kDelay, -1, 0, FINENESS_NORMAL));
    EXPECT_EQ(12000, sint(out));
    EXPECT_EQ(0, ms.incDec(out, KVariant(12345u), kDelay, 1, 0, FINENESS_FINE));
    EXPECT_EQ(12346, sint(out));
    EXPECT_EQ(EXPR_E_RANGE, ms.incDec(out, KVariant(0u), kDelay, -1, 0, FINENESS_FINE));
    EXPECT_EQ(0, sint(out));
    EXPECT_EQ(0, ms.fromDegree(out, 180, kDelay));
    EXPECT_EQ(500000, sint(out));
}

TEST(DelayTime, Distances) {
    const DelayTimeMeterExpression meters;
    const DelayTimeFeetExpression feet;
    // 10000 units are 10 ms, in which sound travels about 3.436 m at the speed used here.
    EXPECT_EQ("3.4", textOf(meters, KVariant(10000u), kDelay).text);
    EXPECT_EQ(4u, textOf(meters, KVariant(10000u), kDelay).length);
    EXPECT_EQ("1127.3", textOf(feet, KVariant(1000000u), kDelay).text);
    KVariant out;
    EXPECT_EQ(0, parse(meters, "3.4359", kDelay, out));
    EXPECT_EQ(10000, sint(out));
    EXPECT_EQ(EXPR_E_RANGE, parse(meters, "-1", kDelay, out));
    EXPECT_EQ(0, sint(out));
    // The C library's number parsing accepts nan, so it has to be refused separately.
    EXPECT_EQ(EXPR_E_ARGUMENT, parse(meters, "nan", kDelay, out));
    // Only a leading number counts; a text without one is refused, never 0.
    EXPECT_EQ(0, parse(meters, "12m", kDelay, out));
    EXPECT_EQ(34925, sint(out));
    EXPECT_EQ(0, parse(feet, " 1ft", kDelay, out));
    EXPECT_EQ(887, sint(out));
    // The preset 7 shows that refused text leaves the output alone.
    for (const char* refused : {"m", "abc", "  ", "-", "."}) {
        out = 7;
        EXPECT_EQ(EXPR_E_ARGUMENT, parse(meters, refused, kDelay, out)) << refused;
        EXPECT_EQ(EXPR_E_ARGUMENT, parse(feet, refused, kDelay, out)) << refused;
        EXPECT_EQ(7, sint(out)) << refused;
    }
    EXPECT_EQ(0, meters.incDec(out, KVariant(0u), kDelay, 1, 0, FINENESS_FINE));
    // A fine turn is a tenth of the unit: 0.1 m takes about 291.04 stored units and 0.1 ft about
    // 88.7, both cut to whole units.
    EXPECT_EQ(291u, uns(out));
    EXPECT_EQ(0, feet.incDec(out, KVariant(0u), kDelay, 1, 0, FINENESS_FINE));
    EXPECT_EQ(88u, uns(out));
    EXPECT_EQ(0, meters.incDec(out, KVariant(0u), kDelay, 1, 0, FINENESS_NORMAL));
    EXPECT_EQ(2910u, uns(out));  // one whole meter
    // Five fine steps back would pass 0. The distance kinds stop there with status 0, whereas the
    // millisecond kind reports EXPR_E_RANGE.
    EXPECT_EQ(0, meters.incDec(out, KVariant(100u), kDelay, -5, 0, FINENESS_FINE));
    EXPECT_EQ(0u, uns(out));
    // Stepping stops at the end of the range.
    EXPECT_EQ(0, meters.incDec(out, KVariant(999900u), kDelay, 3, 0, FINENESS_FINE));
    EXPECT_EQ(1000000u, uns(out));
    EXPECT_EQ(0, feet.incDec(out, KVariant(999999u), kDelay, 1, 0, FINENESS_NORMAL));
    EXPECT_EQ(1000000u, uns(out));
    out = 42u;
    // Refused are a step of 0 and a step of 300, which is more than the 291 units of one fine
    // move. The output keeps its 42.
    EXPECT_EQ(EXPR_E_RANGE, meters.incDec(out, KVariant(0u), uattr(0, 1000000, 0, 1000), 1, 0, FINENESS_FINE));
    EXPECT_EQ(EXPR_E_RANGE, meters.incDec(out, KVariant(0u), uattr(0, 1000000, 300, 1000), 1, 0, FINENESS_FINE));
    EXPECT_EQ(42u, uns(out));
}

class RateSelection : public ::testing::Test {
protected:
    // The rates are static and outlive the test objects. Restoring them here, even after a failed
    // check, keeps the tests independent of their order.
    ~RateSelection() override {
        DelayTimeFrameExpression::setFrameRateType(KVariant(0u));
        DelayTimeSampleExpression::setSampleType(KVariant("48000", 8));
    }
    DelayTimeFrameExpression frames;
    DelayTimeSampleExpression samples;
};

TEST_F(RateSelection, Frames) {
    // Type 4 selects 25 frames a second, so one frame lasts 1000000 / 25 = 40000 units. A normal
    // turn moves one frame and a fine turn a hundredth, 400 units.
    EXPECT_EQ(0, DelayTimeFrameExpression::setFrameRateType(KVariant(4u)));
    EXPECT_EQ(25.0, DelayTimeFrameExpression::m_pFrameTableExpression->rate());
    EXPECT_EQ("1.00", textOf(frames, KVariant(40000u), kDelay).text);
    KVariant out;
    EXPECT_EQ(0, frames.incDec(out, KVariant(40000u), kDelay, 1, 0, FINENESS_NORMAL));
    EXPECT_EQ(80000u, uns(out));
    EXPECT_EQ(0, frames.incDec(out, KVariant(40000u), kDelay, 1, 0, FINENESS_FINE));
    EXPECT_EQ(40400u, uns(out));
    EXPECT_EQ(EXPR_E_ARGUMENT, parse(frames, "f", kDelay, out));
    EXPECT_EQ(0, parse(frames, "2", kDelay, out));
    EXPECT_EQ(80000u, uns(out));
    // Without a step the typed value stays unsnapped.
    EXPECT_EQ(0, frames.fromText(out, "1.01", 5, uattr(0, 1000000, 0, 1000)));
    EXPECT_EQ(40400u, uns(out));
    // Unlike the distance kinds, frames can be stepped without an attribute step.
    EXPECT_EQ(0, frames.incDec(out, KVariant(40000u), uattr(0, 1000000, 0, 1000), 1, 0, FINENESS_NORMAL));
    EXPECT_EQ(80000u, uns(out));
    EXPECT_EQ(0, frames.fromText(out, "1.00", 5, uattr(0, 1000000, 1000, 1000)));
    EXPECT_EQ(40000u, uns(out));
    EXPECT_EQ(0u, frames.getResolution(kDelay, FINENESS_FINE));
    EXPECT_EQ(0u, frames.speedToDelta(kDelay, 10, FINENESS_FINE));

    struct Case {
        unsigned type;
        double rate;
    } cases[] = {{0, 30.0}, {1, 30.0}, {2, 29.97}, {3, 29.97}, {5, 24.0}, {6, 60.0}, {9, 30.0}};
    for (const Case& c : cases) {
        EXPECT_EQ(0, DelayTimeFrameExpression::setFrameRateType(KVariant(c.type)));
        EXPECT_EQ(c.rate, DelayTimeFrameExpression::m_pFrameTableExpression->rate()) << c.type;
    }
}

TEST_F(RateSelection, Samples) {
    EXPECT_EQ(0, DelayTimeSampleExpression::setSampleType(KVariant("Int 48000", 16)));
    // 1000 units at 48000 a second are 48 samples, padded on the left to five characters.
    EXPECT_EQ("   48", textOf(samples, KVariant(1000u), kDelay).text);
    KVariant out;
    // A normal turn moves one sample, about 20.8 units, giving 1020 after the fraction is cut. The
    // fine turn below moves 100 samples, about 2083 units.
    EXPECT_EQ(0, samples.incDec(out, KVariant(1000u), kDelay, 1, 0, FINENESS_NORMAL));
    EXPECT_EQ(1020u, uns(out));
    EXPECT_EQ(0, samples.incDec(out, KVariant(0u), kDelay, 1, 0, FINENESS_FINE));
    EXPECT_EQ(2083u, uns(out));
    out = 5u;
    EXPECT_EQ(EXPR_E_RANGE, samples.incDec(out, KVariant(0u), uattr(0, 1000000, 0, 1000), 1, 0, FINENESS_FINE));
    EXPECT_EQ(5u, uns(out));
    EXPECT_EQ(0, parse(samples, "48", kDelay, out));
    EXPECT_EQ(1000u, uns(out));
    // Padded text reads back to the same value, so displayed text can be typed in again.
    EXPECT_EQ(0, parse(samples, "   48", kDelay, out));
    EXPECT_EQ(1000u, uns(out));
    EXPECT_EQ(EXPR_E_ARGUMENT, parse(samples, "x48", kDelay, out));

    EXPECT_EQ(0, DelayTimeSampleExpression::setSampleType(KVariant("Int 96000", 16)));
    EXPECT_EQ(96000.0, DelayTimeSampleExpression::m_pSampleTableExpression->rate());
    // The rate must come as a text naming a supported rate. A refused choice leaves the earlier
    // 96000 in force.
    EXPECT_EQ(EXPR_E_FAIL, DelayTimeSampleExpression::setSampleType(KVariant(48000u)));
    EXPECT_EQ(EXPR_E_FAIL, DelayTimeSampleExpression::setSampleType(KVariant("44100", 8)));
    EXPECT_EQ(96000.0, DelayTimeSampleExpression::m_pSampleTableExpression->rate());
}

}  // namespace
