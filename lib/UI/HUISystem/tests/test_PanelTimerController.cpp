/*
 * Checks PanelTimerController against a clock that the tests move by hand, so each firing can be
 * pinned to an exact tick. A test creates timers for a TickRecorder, calls trigger() once to start
 * the count, then advances the clock and triggers again, comparing the ticks at which the handler
 * was called. The cases cover one-shot and periodic timers, stop and restart, refused requests and
 * a handler that changes the timers while a pass is running.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "UI/HUISystem/PanelTimerController.h"
#include "UI/HUISystem/tests/huisystem_clock.h"

using HUISYSTEM::PanelTimerController;
using HUISYSTEM::PanelTimerObject;

namespace {

// Keeps the tick passed to each call in order, so the size of fired is the number of firings.
// onFire runs after the tick is recorded and lets a test act on the controller from inside the
// callback.
class TickRecorder : public HUISYSTEM::IPanelTimerHandler {
public:
    bool timerEvent(PanelTimerObject&, unsigned int now) override {
        fired.push_back(now);
        if (onFire) onFire();
        return true;
    }
    std::vector<unsigned int> fired;
    std::function<void()> onFire;
};

// Ticks of 10 ms; the ticks (1-based, after the start) at which it fired.
std::vector<int> tickAndCollect(huitest::HeldClock& clock, PanelTimerController& timers, TickRecorder& handler,
                                int ticks) {
    std::vector<int> at;
    for (int t = 1; t <= ticks; ++t) {
        // The size before and after trigger() shows whether this tick fired; a tick is listed once
        // even if the handler ran more than once in it.
        const size_t before = handler.fired.size();
        clock.advance(10);
        timers.trigger();
        if (handler.fired.size() != before) at.push_back(t);
    }
    return at;
}

}  // namespace

// With 10 ms steps a 50 ms timer uses up its time on tick 5; the periodic one starts over there
// and fires again on tick 10, while the one-shot becomes inactive.
TEST(PanelTimerControllerTest, FiresOnTheTickThatUsesUpItsTimeAlsoAcrossTheWrap) {
    for (uint32_t start : huitest::kClockStarts) {
        huitest::HeldClock clock(start);
        PanelTimerController timers;
        TickRecorder oneShotHandler, periodicHandler;
        PanelTimerObject* oneShot = timers.create(oneShotHandler);
        PanelTimerObject* periodic = timers.create(periodicHandler);
        ASSERT_TRUE(oneShot && periodic);
        timers.trigger();  // the first tick only starts the count
        ASSERT_TRUE(timers.start(*oneShot, 50, true));
        ASSERT_TRUE(timers.start(*periodic, 50, false));
        // Both share the tick: one-shot fires once, periodic every fifth.
        std::vector<int> periodicAt;
        std::vector<int> oneShotAt;
        for (int t = 1; t <= 12; ++t) {
            const size_t a = oneShotHandler.fired.size(), b = periodicHandler.fired.size();
            clock.advance(10);
            timers.trigger();
            if (oneShotHandler.fired.size() != a) oneShotAt.push_back(t);
            if (periodicHandler.fired.size() != b) periodicAt.push_back(t);
        }
        EXPECT_EQ(oneShotAt, std::vector<int>({5})) << start;
        EXPECT_EQ(periodicAt, std::vector<int>({5, 10})) << start;
        EXPECT_FALSE(timers.isActive(*oneShot));
        EXPECT_TRUE(timers.isActive(*periodic));
        // The sum is unsigned, so it wraps in the same way as the clock does when the start value
        // lies just below the wrap.
        EXPECT_EQ(oneShotHandler.fired[0], start + 50) << "the tick's count is passed";
    }
}

// The timer is started before any trigger and forced to have no time left. The first trigger still
// only takes the clock's value, so the 500 ms that passed count for nothing; the second one fires.
TEST(PanelTimerControllerTest, FirstTriggerNeverFiresEvenAnExpiredTimer) {
    huitest::HeldClock clock(5000);
    PanelTimerController timers;
    TickRecorder handler;
    PanelTimerObject* timer = timers.create(handler);
    ASSERT_TRUE(timers.start(*timer, 10, false));
    timer->m_Remaining = 0;
    clock.advance(500);
    EXPECT_TRUE(timers.trigger());
    EXPECT_TRUE(handler.fired.empty());
    clock.advance(10);
    timers.trigger();
    EXPECT_EQ(handler.fired.size(), 1u);
}

TEST(PanelTimerControllerTest, RestartResumesWithTheTimeLeftAndExpiredOneShotGetsAFullPeriod) {
    for (uint32_t start : huitest::kClockStarts) {
        huitest::HeldClock clock(start);
        PanelTimerController timers;
        TickRecorder handler;
        PanelTimerObject* timer = timers.create(handler);
        timers.trigger();
        ASSERT_TRUE(timers.start(*timer, 50, true));
        EXPECT_TRUE(tickAndCollect(clock, timers, handler, 2).empty());
        EXPECT_TRUE(timers.stop(*timer));
        // Two ticks of 10 ms out of 50 leave 30, and the ten ticks while stopped must not change
        // that: after restart it fires on tick 3.
        EXPECT_EQ(timer->m_Remaining, 30u);
        EXPECT_TRUE(tickAndCollect(clock, timers, handler, 10).empty()) << "stopped";
        EXPECT_TRUE(timers.restart(*timer));
        EXPECT_EQ(tickAndCollect(clock, timers, handler, 5), std::vector<int>({3}));
        EXPECT_EQ(timer->m_Remaining, 0u);
        // With 0 left there is nothing to resume, so restart loads the whole period again and the
        // firing comes on tick 5.
        EXPECT_TRUE(timers.restart(*timer));
        EXPECT_EQ(tickAndCollect(clock, timers, handler, 6), std::vector<int>({5})) << "a full period again";
    }
}

TEST(PanelTimerControllerTest, RefusedRequestsLeaveTheTimerAsItWas) {
    huitest::HeldClock clock(100);
    PanelTimerController timers;
    TickRecorder handler;
    PanelTimerObject* timer = timers.create(handler);
    ASSERT_TRUE(timers.start(*timer, 40, true));
    // A period of 0 is refused before anything is stored: the period stays 40 and the timer stays
    // one-shot, although false was passed.
    EXPECT_FALSE(timers.start(*timer, 0, false));
    EXPECT_EQ(timer->m_Period, 40u);
    EXPECT_TRUE(timer->m_OneShot);
    // Built directly and not by create(), so the controller does not know it and must refuse every
    // request for it.
    PanelTimerObject foreign(handler);
    EXPECT_FALSE(timers.start(foreign, 10, false));
    EXPECT_FALSE(timers.restart(foreign));
    EXPECT_FALSE(timers.destroy(foreign));
    EXPECT_FALSE(timers.isOneshot(foreign));
    EXPECT_TRUE(timers.destroy(*timer));
}

TEST(PanelTimerControllerTest, HandlerMayStartTimersAndGrowTheListsInsideItsCallback) {
    huitest::HeldClock clock(100);
    PanelTimerController timers;
    TickRecorder first, later;
    PanelTimerObject* timer = timers.create(first);
    std::vector<PanelTimerObject*> made;
    // Twelve timers started from a callback: the lists grow past 8 slots.
    first.onFire = [&] {
        for (int i = 0; i < 12; ++i) {
            PanelTimerObject* t = timers.create(later);
            ASSERT_NE(t, nullptr);
            ASSERT_TRUE(timers.start(*t, 10, true));
            made.push_back(t);
        }
        // Its own timer again: it keeps running instead of being dropped.
        ASSERT_TRUE(timers.start(*timer, 20, true));
    };
    // Starts the count, so that the next trigger sees 10 ms elapsed and fires the timer.
    timers.trigger();
    ASSERT_TRUE(timers.start(*timer, 10, true));
    clock.advance(10);
    timers.trigger();
    EXPECT_EQ(first.fired.size(), 1u);
    EXPECT_TRUE(timers.isActive(*timer));
    // Reached in the same pass, with that pass's elapsed time.
    EXPECT_EQ(later.fired.size(), 12u);
    for (PanelTimerObject* t : made) EXPECT_FALSE(timers.isActive(*t));
    // The restart inside the callback gave the timer 20 ms that the running pass does not reduce:
    // nothing fires after 10 ms more, and the second firing comes after 20.
    first.onFire = nullptr;
    clock.advance(10);
    timers.trigger();
    EXPECT_EQ(first.fired.size(), 1u);
    clock.advance(10);
    timers.trigger();
    EXPECT_EQ(first.fired.size(), 2u);
}
