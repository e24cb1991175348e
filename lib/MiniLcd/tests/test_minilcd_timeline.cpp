// Time lines read against a held millisecond clock: curves, loops, the end
// value, reversal, the remaining time and the counter's wrap.
#include <gtest/gtest.h>

#include "MiniLcd/TimeLine.h"
#include "MiniLcd/minilcd_types.h"
#include "minilcd_test_model.h"

namespace {

using MINILCD::TimeLine;
using minilcdtest::HeldClock;

TimeLine::TIMELINE_TYPE curve(int c) { return (TimeLine::TIMELINE_TYPE)c; }

TEST(MiniLcdTimeLine, RefusedStartsAndANeverStartedLine) {
    HeldClock clock;
    TimeLine t;
    EXPECT_EQ(t.start(curve(0), 500, 0, false), MINILCD::MINILCD_E_RANGE);
    EXPECT_EQ(t.start(curve(10), 500, 0, false), MINILCD::MINILCD_E_RANGE);
    EXPECT_EQ(t.start(curve(1), 0, 0, false), MINILCD::MINILCD_E_RANGE);
    clock.advance(100);
    EXPECT_FALSE(t.isRunning());
    EXPECT_EQ(t.getCurrentValue(3, 9), 3);
    EXPECT_EQ(t.getLoopCount(), 0u);
    EXPECT_EQ(t.getRemainMs(), 0);
    EXPECT_EQ(t.stop(), MINILCD::MINILCD_E_NEVER_STARTED);
    EXPECT_EQ(t.reverse(), MINILCD::MINILCD_E_NEVER_STARTED);

    // A refused restart leaves a running line as it was.
    ASSERT_EQ(t.start(curve(1), 1000, 0, false), 0);
    clock.advance(250);
    EXPECT_EQ(t.start(curve(11), 10, 0, true), MINILCD::MINILCD_E_RANGE);
    EXPECT_EQ(t.getCurrentValue(0, 100), 25);
}

struct ValueCase {
    int curve;
    uint16_t duration;
    uint8_t loops;
    bool reverse;
    int32_t from, to;
    uint32_t at;  // ms after start
    int32_t value;
};

TEST(MiniLcdTimeLine, ValuesAlongTheCurves) {
    const ValueCase cases[] = {
        {1, 1000, 0, false, 0, 100, 250, 25},
        {1, 1000, 0, false, 0, 100, 1250, 25},   // the next period
        {1, 1000, 1, false, 0, 100, 1500, 100},  // ended: the end value
        {1, 1000, 0, false, 0, 100, 0, 0},
        {2, 1000, 0, false, 0, 100, 250, 50},
        {2, 1000, 0, false, 0, 100, 500, 100},
        {2, 1000, 0, false, 0, 100, 750, 50},
        {2, 1000, 1, false, 0, 100, 1000, 100},  // weight 1 after the end, not the last point 0
        {1, 1000, 0, false, 10, 0, 250, 7},      // -2.5 rounds away from zero to -3
        {1, 1000, 0, true, 0, 100, 250, 75},
        {3, 1000, 0, false, 0, 1000, 100, 250},  // 0 to 0.5 over the first fifth
        {4, 1000, 0, false, 0, 1000, 500, 150},  // 0.1 + 0.5 x (0.2 - 0.1)
        {5, 600, 0, false, 0, 100, 300, 50},
        {6, 1200, 0, false, 0, 100, 0, 50},      // the sine starts in the middle
        {6, 1200, 0, false, 0, 100, 300, 100},
        {7, 1200, 0, false, 0, 100, 600, 100},
        {8, 800, 0, false, 0, 100, 200, 80},
        {9, 1200, 0, false, 0, 100, 600, 80},    // the dip of the bounce
        {9, 1200, 0, false, 0, 100, 700, 92},
        {1, 1000, 0, false, -100, 100, 500, 0},
        {1, 1000, 0, false, INT32_MIN, INT32_MAX, 500, 0},  // spans beyond 32 bits
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "curve " << c.curve << " at " << c.at << " ms, " << c.from << " to "
                                        << c.to);
        HeldClock clock;
        TimeLine t;
        ASSERT_EQ(t.start(curve(c.curve), c.duration, c.loops, c.reverse), 0);
        clock.advance(c.at);
        EXPECT_EQ(t.getCurrentValue(c.from, c.to), c.value);
        EXPECT_TRUE(t.isRunning());
    }
}

TEST(MiniLcdTimeLine, NoValueLeavesTheEndPoints) {
    HeldClock clock;
    for (int c = 1; c <= 9; ++c) {
        TimeLine t;
        ASSERT_EQ(t.start(curve(c), 97, 3, c % 2 == 0), 0);
        for (uint32_t ms = 0; ms < 400; ++ms) {
            const int32_t v = t.getCurrentValue(7, -5);
            ASSERT_TRUE(v >= -5 && v <= 7) << "curve " << c << " at " << ms << ": " << v;
            clock.advance(1);
        }
    }
}

TEST(MiniLcdTimeLine, LoopsAndRemainingTime) {
    HeldClock clock;
    TimeLine endless, once;
    ASSERT_EQ(endless.start(curve(1), 1000, 0, false), 0);
    ASSERT_EQ(once.start(curve(1), 1000, 1, false), 0);
    clock.advance(1250);
    EXPECT_EQ(endless.getLoopCount(), 1u);
    EXPECT_EQ(endless.getRemainMs(), 750);
    clock.advance(250);
    EXPECT_EQ(once.getLoopCount(), 1u);
    EXPECT_EQ(once.getRemainMs(), -500);
    EXPECT_TRUE(once.isRunning());
    // A stopped line keeps its timing.
    EXPECT_EQ(once.stop(), 0);
    EXPECT_FALSE(once.isRunning());
    EXPECT_EQ(once.getCurrentValue(0, 100), 100);
}

TEST(MiniLcdTimeLine, ReverseRunsBackFromTheValueReached) {
    HeldClock clock;
    TimeLine once, endless;
    ASSERT_EQ(once.start(curve(1), 1000, 1, false), 0);
    ASSERT_EQ(endless.start(curve(1), 1000, 0, false), 0);
    clock.advance(300);
    EXPECT_EQ(once.getCurrentValue(0, 100), 30);
    ASSERT_EQ(once.reverse(), 0);
    ASSERT_EQ(endless.reverse(), 0);
    EXPECT_EQ(once.getCurrentValue(0, 100), 30);
    EXPECT_EQ(endless.getCurrentValue(0, 100), 30);
    clock.advance(100);
    EXPECT_EQ(once.getCurrentValue(0, 100), 20);
    clock.advance(200);
    EXPECT_EQ(once.getCurrentValue(0, 100), 0);
    EXPECT_EQ(endless.getCurrentValue(0, 100), 100);  // the next reversed period begins
    clock.advance(5000);
    EXPECT_EQ(once.getCurrentValue(0, 100), 0);
}

TEST(MiniLcdTimeLine, PeriodsAcrossTheCountersWrap) {
    HeldClock clock(0xFFFFFF00u);
    TimeLine t;
    ASSERT_EQ(t.start(curve(1), 1000, 2, false), 0);
    clock.advance(250);  // the counter wrapped at 256 ms
    EXPECT_EQ(t.getCurrentValue(0, 100), 25);
    EXPECT_EQ(t.getRemainMs(), 1750);
    clock.advance(1000);
    EXPECT_EQ(t.getLoopCount(), 1u);
    EXPECT_EQ(t.getCurrentValue(0, 100), 25);
    EXPECT_EQ(MINILCD::getCurrentMs(), 0xFFFFFF00u + 1250u);
}

TEST(MiniLcdTimeLine, AnEndedLineStaysEndedWhenTheCountComesRound) {
    HeldClock clock(0xFFFFFF00u);
    TimeLine once;
    ASSERT_EQ(once.start(curve(1), 1000, 1, false), 0);
    clock.advance(1500);
    EXPECT_EQ(once.getCurrentValue(0, 100), 100);
    EXPECT_EQ(once.getRemainMs(), -500);
    clock.advance(0x7FFFFFFFu);  // 2^31 ms past the end, and more
    EXPECT_EQ(once.getCurrentValue(0, 100), 100);
    EXPECT_LT(once.getRemainMs(), 0) << "nothing is left of an ended line";
    clock.advance(0x80000000u - 1250u);  // 2^32 + 250 ms after the start
    EXPECT_EQ(once.getCurrentValue(0, 100), 100) << "no second run";
    EXPECT_LT(once.getRemainMs(), 0);
    EXPECT_GE(once.getLoopCount(), 1u);
    EXPECT_TRUE(once.isRunning());
    // Started again, it runs again.
    ASSERT_EQ(once.start(curve(1), 1000, 1, false), 0);
    clock.advance(250);
    EXPECT_EQ(once.getCurrentValue(0, 100), 25);
}

}  // namespace
