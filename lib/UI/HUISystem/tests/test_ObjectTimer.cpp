/*
 * Drives the timer manager with a clock that moves only when a test advances it. Timers are added
 * by id and started through getTimer(), and run() then delivers the firings that have come due to
 * an observer that lists them. Due times are counted from the start of a timer and not from the
 * last run(), so a late run catches up without shifting the later ones. An id without a valid
 * timer gets a shared null timer, so callers never receive a null pointer.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "UI/HUISystem/HUIResult.h"
#include "UI/HUISystem/ObjectTimer.h"
#include "UI/HUISystem/tests/huisystem_clock.h"

using HUISYSTEM::TimerManager;

namespace {

class TimerCalls : public HUISYSTEM::IObjectTimerObserver {
public:
    kerr_t onTimer(unsigned int id, unsigned int count) override {
        calls.emplace_back(id, count);
        return 0;
    }
    std::vector<std::pair<unsigned int, unsigned int>> calls;
};

}  // namespace

TEST(ObjectTimerTest, LateRunFiresEveryMissedPeriodAndKeepsTheGrid) {
    // The second start is 40 ms before the 32-bit counter wraps, so the first period of 100
    // already ends past the wrap, at count 60. Comparing plain counts would go wrong there.
    for (uint32_t start : huitest::kClockStarts) {
        huitest::HeldClock clock(start);
        TimerManager timers;
        TimerCalls observer;
        ASSERT_EQ(timers.addTimer(7, 100, false, observer), HUISYSTEM::RES_NONE);
        ASSERT_EQ(timers.getTimer(7)->start(), HUISYSTEM::RES_NONE);
        // Periods end at 100, 200 and 300, which gives three calls in one run, numbered from 1.
        // The remaining 50 ms count towards the fourth.
        clock.advance(350);
        timers.run();
        using Calls = std::vector<std::pair<unsigned int, unsigned int>>;
        EXPECT_EQ(observer.calls, Calls({{7, 1}, {7, 2}, {7, 3}})) << start;
        clock.advance(49);  // 399 after the start: still before the grid's 400
        timers.run();
        EXPECT_EQ(observer.calls.size(), 3u);
        clock.advance(1);
        timers.run();
        EXPECT_EQ(observer.calls.back(), std::make_pair(7u, 4u));
    }
}

TEST(ObjectTimerTest, OneShotStopsAfterItsFirstFiring) {
    huitest::HeldClock clock(10);
    TimerManager timers;
    TimerCalls observer;
    ASSERT_EQ(timers.addTimer(1, 10, true, observer), HUISYSTEM::RES_NONE);
    timers.getTimer(1)->start();
    // Five periods of 10 have passed, but a one-shot timer doesn't catch up: it fires once and
    // stops, and its entry stays valid.
    clock.advance(55);
    timers.run();
    EXPECT_EQ(observer.calls.size(), 1u);
    EXPECT_FALSE(timers.getTimer(1)->isRunning());
    EXPECT_TRUE(timers.getTimer(1)->isValid());
}

TEST(ObjectTimerTest, AddTimerReplacesAnExistingIdAndRefusesPeriodZero) {
    huitest::HeldClock clock(10);
    TimerManager timers;
    TimerCalls first, second;
    ASSERT_EQ(timers.addTimer(3, 100, false, first), HUISYSTEM::RES_NONE);
    timers.getTimer(3)->start();
    // The entry is reused: the new period and observer replace the old ones, and the timer has to
    // be started again.
    EXPECT_EQ(timers.addTimer(3, 20, false, second), HUISYSTEM::RES_NONE);
    EXPECT_FALSE(timers.getTimer(3)->isRunning()) << "re-initialised: stopped";
    timers.getTimer(3)->start();
    clock.advance(20);
    timers.run();
    EXPECT_TRUE(first.calls.empty());
    EXPECT_EQ(second.calls.size(), 1u);
    EXPECT_EQ(timers.addTimer(4, 0, false, first), HUISYSTEM::ERR);
    EXPECT_TRUE(timers.getTimer(4)->isNull());
    EXPECT_EQ(timers.addTimer(3, 0, false, first), HUISYSTEM::ERR);
    EXPECT_TRUE(timers.getTimer(3)->isValid()) << "a refused period changes nothing";
}

TEST(ObjectTimerTest, UnknownIdGivesTheNullTimer) {
    TimerManager timers;
    HUISYSTEM::IObjectTimer* timer = timers.getTimer(42);
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isNull());
    EXPECT_EQ(timer->getTimerId(), 0xFFFFFFFFu);
    // Starting the null timer reports success and does nothing, so callers need no check of their
    // own.
    EXPECT_EQ(timer->start(), HUISYSTEM::RES_NONE);
    EXPECT_FALSE(timer->isRunning());
    EXPECT_EQ(timer, &HUISYSTEM::NullObjectTimer::getInstance());
}

TEST(ObjectTimerTest, DeleteKeepingTheEntryLeavesAnInvalidTimerThatNoLongerFires) {
    huitest::HeldClock clock(10);
    TimerManager timers;
    TimerCalls observer;
    timers.addTimer(5, 10, false, observer);
    timers.addTimer(6, 10, false, observer);
    timers.getTimer(5)->start();
    timers.getTimer(6)->start();
    // With true the entry stays in the manager but its id becomes 0xFFFFFFFF, which is why find()
    // still reaches it below.
    EXPECT_EQ(timers.deleteTimer(5, true), HUISYSTEM::RES_NONE);
    EXPECT_TRUE(timers.getTimer(5)->isNull()) << "the entry no longer matches its id";
    HUISYSTEM::ObjectTimer* released = timers.find(0xFFFFFFFF);
    ASSERT_NE(released, nullptr);
    EXPECT_EQ(released->run(), HUISYSTEM::ERR);
    clock.advance(10);
    // The invalid entry is passed over and doesn't keep timer 6 from firing.
    timers.run();
    ASSERT_EQ(observer.calls.size(), 1u);
    EXPECT_EQ(observer.calls[0].first, 6u);
    // With false the entry itself is removed, so a second delete finds nothing and returns ERR.
    EXPECT_EQ(timers.deleteTimer(6, false), HUISYSTEM::RES_NONE);
    EXPECT_EQ(timers.deleteTimer(6, false), HUISYSTEM::ERR);
}
