// The general-purpose expression over a range, a step and a scale: angles,
// accelerated steps, texts, LED rings and text values.
#include <gtest/gtest.h>

#include <string.h>

#include "V2IServer/UIExpressions/DefaultExpression.h"

using namespace UIExpressions;

namespace {

// The checks set a range, step and scale with setParamAttribute and then convert handles to and
// from angles, steps, texts and LED patterns. Conversions use the attribute set last, so it has to
// be set before them; an expression that never got one has the single value 0. Handles are signed
// values carried in an unsigned, hence the casts. Input outside the range is mostly pulled to the
// nearest bound, while writing such a handle as text is refused.
ParamAttribute rangeOf(int minimum, int maximum, int step = 1, ParamAttribute::EScale scale = ParamAttribute::SCALE_0) {
    ParamAttribute a;
    a.minimum = KVariant(minimum);
    a.maximum = KVariant(maximum);
    a.step = KVariant(step);
    a.scale = scale;
    return a;
}

TEST(UIExprDefault, KnobAngles) {
    DefaultExpression e(nullptr);
    ASSERT_EQ(e.setParamAttribute(rangeOf(-100, 100)), 0);
    // The range is spread over 300 degrees, from 30 to 330. For 105 that is 75 / 300 of 200 above
    // -100, giving -50. Angles in the dead zone, such as 10 or 340, give the bound and still
    // return 0.
    const struct {
        int degree;
        int handle;
    } kCases[] = {{10, -100}, {30, -100}, {180, 0}, {330, 100}, {340, 100}, {105, -50}};
    for (const auto& c : kCases) {
        unsigned h = 1;
        ASSERT_EQ(e.degreeToHandle(h, c.degree, 0), 0);
        EXPECT_EQ((int)h, c.handle) << c.degree;
    }
    int degree = 0;
    ASSERT_EQ(e.handleToDegree(degree, 0), 0);
    EXPECT_EQ(degree, 180);
    ASSERT_EQ(e.handleToDegree(degree, (unsigned)-100), 0);
    EXPECT_EQ(degree, 30);

    // A new attribute: the single value 0.
    DefaultExpression fresh(nullptr);
    // Minimum and maximum are equal, so no angle can be worked out for the value; the other
    // direction still has an answer, the one value there is.
    EXPECT_EQ(fresh.handleToDegree(degree, 0), kBadArgument);
    unsigned h = 5;
    EXPECT_EQ(fresh.degreeToHandle(h, 250, 0), 0);
    EXPECT_EQ(h, 0u);
}

TEST(UIExprDefault, AcceleratedSteps) {
    DefaultExpression e(nullptr);
    // The step grows with both speed and range: speed 9 moves 10 in a range of 100, 83 in one of
    // 1000 and 1 in one of 10.
    const struct {
        int maximum;
        unsigned speed;
        int moved;
    } kCases[] = {{100, 0, 1}, {100, 1, 1}, {100, 6, 5}, {100, 9, 10}, {100, 15, 10},
                  {1000, 1, 2}, {1000, 9, 83}, {10, 9, 1}};
    for (const auto& c : kCases) {
        ASSERT_EQ(e.setParamAttribute(rangeOf(0, c.maximum)), 0);
        // Starting at 0 with a delta of 1 makes the resulting handle equal to the step, which
        // speedToDelta must also give.
        unsigned h = 0;
        EXPECT_EQ(e.escalate(h, 1, 0, c.speed), 0);
        EXPECT_EQ((int)h, c.moved) << c.maximum << " at speed " << c.speed;
        EXPECT_EQ(e.speedToDelta(c.speed), (unsigned)c.moved);
    }
    EXPECT_EQ(e.getResolution(), 10u);
    // Past the range: the bound, adjusted.
    ASSERT_EQ(e.setParamAttribute(rangeOf(0, 100)), 0);
    unsigned h = 98;
    EXPECT_EQ(e.escalate(h, 5, 0, 0), kAdjusted);
    EXPECT_EQ(h, 100u);
    h = 2;
    // Speed 9 makes the step 10 in this range, so 2 would become -8 and is held at 0.
    EXPECT_EQ(e.escalate(h, -1, 0, 9), kAdjusted);
    EXPECT_EQ(h, 0u);

    // The new attribute always ends on 0.
    DefaultExpression fresh(nullptr);
    h = 0;
    EXPECT_EQ(fresh.escalate(h, 3, 0, 5), kAdjusted);
    EXPECT_EQ(h, 0u);
    // A delta of 0 asks for no move, so nothing is adjusted.
    EXPECT_EQ(fresh.escalate(h, 0, 0, 5), 0);
}

TEST(UIExprDefault, TextsInAndOut) {
    DefaultExpression e(nullptr);
    ParamAttribute a = rangeOf(-1000, 1000, 1, ParamAttribute::SCALE_1);
    a.unit = "dB";
    ASSERT_EQ(e.setParamAttribute(a), 0);
    const struct {
        const char* text;
        int handle;
        kerr_t result;
    } kIn[] = {{"12.7", 120, 0}, {"abc", 0, 0}, {"  -3", -30, 0}, {"500", 1000, kAdjusted}, {"99999999999", 1000, 1}};
    for (const auto& c : kIn) {
        unsigned h = 7;
        EXPECT_EQ(e.stringToHandle(h, c.text, strlen(c.text) + 1, 0), c.result) << c.text;
        EXPECT_EQ((int)h, c.handle) << c.text;
    }
    unsigned h = 0;
    EXPECT_EQ(e.stringToHandle(h, nullptr, 4, 0), kBadArgument);
    EXPECT_EQ(e.stringToHandle(h, "1", 0, 0), kBadArgument);
    // Only length characters are read.
    EXPECT_EQ(e.stringToHandle(h, "123", 2, 0), 0);
    // Two characters leave "12", which is 120 tenths.
    EXPECT_EQ(h, 120u);

    unsigned long length = 0;
    EXPECT_EQ(e.getLength(length, 0, 0), 0);
    // Room for the longest signed number: a sign, ten digits, the point and the terminator.
    EXPECT_EQ(length, 13u);
    char buffer[32];
    EXPECT_EQ(e.handleToString(buffer, sizeof buffer, (unsigned)-15, 0), 0);
    EXPECT_STREQ(buffer, "-1.5");
    // The unit follows the number directly.
    EXPECT_EQ(e.handleToString(buffer, sizeof buffer, (unsigned)-15, 1), 0);
    EXPECT_STREQ(buffer, "-1.5dB");
    // Unlike stringToHandle, this direction does not pull 1001 back to the maximum of 1000.
    EXPECT_EQ(e.handleToString(buffer, sizeof buffer, 1001, 0), kOutOfRange);
    EXPECT_EQ(e.handleToString(nullptr, sizeof buffer, 0, 0), kNoText);
    // The reported length is the one written into: below it, a clear refusal.
    EXPECT_EQ(e.handleToString(buffer, 12, 0, 0), kBufferTooSmall);
    EXPECT_EQ(e.handleToString(buffer, 13, 0, 0), 0);
    EXPECT_STREQ(buffer, "0.0");

    DefaultExpression hundredths(nullptr);
    ASSERT_EQ(hundredths.setParamAttribute(rangeOf(-1000, 1000, 1, ParamAttribute::SCALE_2)), 0);
    EXPECT_EQ(hundredths.handleToString(buffer, 13, (unsigned)-150, 0), 0);
    EXPECT_STREQ(buffer, "-1.50");

    // The process-wide expression's single value.
    DefaultExpression fresh(nullptr);
    EXPECT_EQ(fresh.handleToString(buffer, sizeof buffer, 0, 0), 0);
    EXPECT_STREQ(buffer, "0");
    EXPECT_EQ(fresh.handleToString(buffer, sizeof buffer, 1, 0), kOutOfRange);
    EXPECT_EQ(fresh.stringToHandle(h, "0", 2, 0), 0);
    EXPECT_EQ(fresh.stringToHandle(h, "5", 2, 0), kAdjusted);
    EXPECT_EQ(h, 0u);
}

TEST(UIExprDefault, LedRings) {
    DefaultExpression e(nullptr);
    ASSERT_EQ(e.setParamAttribute(rangeOf(-100, 100)), 0);
    // The lit run goes from the centre to the value's position. With 9 LEDs, 50 lies at 150 / 200
    // of 8, position 6, so 4 to 6 are lit. An even count has two centre LEDs, 3 and 4 of 8. Values
    // outside the range light up to the end, still with result 0.
    const struct {
        unsigned count;
        int value;
        unsigned first, last;  // the lit positions
    } kCases[] = {{9, 50, 4, 6},  {9, -50, 2, 4}, {9, 0, 4, 4},   {8, 0, 3, 4},
                  {9, 100, 4, 8}, {9, -500, 0, 4}, {1, 0, 0, 0},  {9, 1000, 4, 8}};
    for (const auto& c : kCases) {
        // Left unset on purpose of the check: handleToPattern has to write the dark positions as 0
        // too.
        unsigned ring[9];
        ASSERT_EQ(e.handleToPattern(ring, (unsigned)c.value, c.count), 0);
        for (unsigned p = 0; p < c.count; ++p)
            EXPECT_EQ(ring[p], p >= c.first && p <= c.last ? DefaultExpression::Color : 0u)
                << c.count << " LEDs, value " << c.value << ", position " << p;
    }
    unsigned ring[1];
    EXPECT_EQ(e.handleToPattern(nullptr, 0, 4), kBadArgument);
    EXPECT_EQ(e.handleToPattern(ring, 0, 0), kBadArgument);
}

TEST(UIExprDefault, TextValues) {
    DefaultExpression e(nullptr);
    char out[8];
    // Room for 4 bytes holds three characters and the terminator; the cut is reported as
    // kAdjusted.
    EXPECT_EQ(e.textValueToHandle(out, 4, "ABCDEF", 7), kAdjusted);
    EXPECT_STREQ(out, "ABC");
    EXPECT_EQ(e.handleToTextValue(out, 8, "AB", 3), 0);
    EXPECT_STREQ(out, "AB");
    // With no room even for a terminator the call is refused rather than cut.
    EXPECT_EQ(e.textValueToHandle(out, 0, "AB", 3), kBadArgument);
    EXPECT_EQ(e.textValueToHandle(nullptr, 4, "AB", 3), kBadArgument);
}

}  // namespace
