// Object timers: intervals on the millisecond counter, late runs that catch up,
// one-shots, the manager's list, timers changed from inside their own call,
// timers firing in their thread, and a thread left asleep while none is due.
#include "TMS/ObjectTimer.h"
#include "oswrap/tests/held_clock.h"
#include "tms_test_util.h"

using TMS::ObjectTimer;
using TMS::ThreadTimerManager;
using tmstest::nowMs;
using tmstest::RecordingThread;
using tmstest::waitFor;

namespace {

class Observer : public TMS::IObjectTimerObserver {
public:
    kerr_t onTimer(unsigned int id, unsigned int count) override {
        calls.push_back({id, count});
        if (action) action(id, count);
        return 0;
    }
    std::vector<std::pair<unsigned int, unsigned int>> calls;
    std::function<void(unsigned int, unsigned int)> action;
};

class TimerTest : public tmstest::TmsTest {
protected:
    void SetUp() override {
        TmsTest::SetUp();
        m_mutex = new TMS::TMSMutex("TimerTest");
        ASSERT_EQ(m_timers.initialize(*m_mutex), 0);
    }
    void TearDown() override {
        m_timers.release();
        delete m_mutex;
        TmsTest::TearDown();
    }
    ObjectTimer& timer(unsigned int id) { return *m_timers.find(id); }

    TMS::TMSMutex* m_mutex = nullptr;
    ThreadTimerManager m_timers;
    Observer m_observer;
};

// The counter moves in real time too: where a test counts intervals they are
// seconds long, so that a slow run never adds or skips one.

TEST_F(TimerTest, LateRunCatchesUpAndStaysOnTheGrid) {
    ASSERT_EQ(m_timers.addTimer(1, 30000, false, m_observer), 0);
    ASSERT_EQ(m_timers.getTimer(1).start(), 0);
    oswrap_test_Advance1ms(75000);
    ASSERT_EQ(m_timers.run(), 0);
    ASSERT_EQ(m_observer.calls.size(), 1u);
    EXPECT_EQ(m_observer.calls[0], std::make_pair(1u, 1u));
    EXPECT_EQ(m_timers.getTimer(1).getCount(), 2u);
    // The previous boundary is 60 s after the start: 15 s (plus the real
    // time the test took) have passed since.
    const unsigned int elapsed = m_timers.getTimer(1).getElapsedTime();
    EXPECT_GE(elapsed, 15000u);
    EXPECT_LT(elapsed, 25000u);

    oswrap_test_Advance1ms(30000 - elapsed);  // 90 s after the start
    ASSERT_EQ(m_timers.run(), 0);
    ASSERT_EQ(m_observer.calls.size(), 2u);
    EXPECT_EQ(m_observer.calls[1], std::make_pair(1u, 3u));
}

TEST_F(TimerTest, IntervalsSurviveTheCounterWrap) {
    // Started 28 s before the wrap: the first run comes before it, the second
    // after it.
    oswrap_test_Set1msCount(0u - 28000u);
    ASSERT_EQ(m_timers.addTimer(2, 30000, false, m_observer), 0);
    ASSERT_EQ(m_timers.getTimer(2).start(), 0);
    oswrap_test_Advance1ms(29900 - 5000);
    ASSERT_EQ(m_timers.run(), 0);
    EXPECT_TRUE(m_observer.calls.empty());
    oswrap_test_Advance1ms(6000);
    ASSERT_EQ(m_timers.run(), 0);
    ASSERT_EQ(m_observer.calls.size(), 1u);
    EXPECT_LT(nowMs(), 0x10000u);
}

TEST_F(TimerTest, OneShotStopsAfterItsCall) {
    ASSERT_EQ(m_timers.addTimer(3, 100, true, m_observer), 0);
    ASSERT_EQ(m_timers.getTimer(3).start(), 0);
    oswrap_test_Advance1ms(450);
    ASSERT_EQ(m_timers.run(), 0);
    oswrap_test_Advance1ms(450);
    ASSERT_EQ(m_timers.run(), 0);
    ASSERT_EQ(m_observer.calls.size(), 1u);
    EXPECT_EQ(m_observer.calls[0].second, 1u);
    EXPECT_FALSE(m_timers.getTimer(3).isRunning());
    EXPECT_TRUE(m_timers.getTimer(3).isValid());
    EXPECT_EQ(m_timers.getTimer(3).getCount(), 0u);
}

TEST_F(TimerTest, ManagerRefusalsAndTheNullTimer) {
    EXPECT_EQ(m_timers.addTimer(4, 0, false, m_observer), (kerr_t)0x80000002);
    EXPECT_TRUE(m_timers.getTimer(4).isNull());
    TMS::IObjectTimer& missing = m_timers.getTimer(99);
    EXPECT_EQ(missing.getTimerId(), 0xFFFFFFFFu);
    EXPECT_EQ(missing.start(), 0);
    EXPECT_EQ(m_timers.deleteTimer(99, false), (kerr_t)0x80000009);

    // Released in place: the entry stays but no longer answers to its id.
    ASSERT_EQ(m_timers.addTimer(5, 100, false, m_observer), 0);
    ASSERT_EQ(m_timers.deleteTimer(5, true), 0);
    EXPECT_TRUE(m_timers.getTimer(5).isNull());
    ASSERT_EQ(m_timers.addTimer(5, 100, false, m_observer), 0);
    EXPECT_FALSE(m_timers.getTimer(5).isRunning());

    // A stopwatch timer has no observer and never calls anyone.
    ASSERT_EQ(m_timers.addTimer(6), 0);
    ASSERT_EQ(m_timers.getTimer(6).start(), 0);
    oswrap_test_Advance1ms(1000);
    EXPECT_EQ(m_timers.run(), 0);
    EXPECT_GE(m_timers.getTimer(6).getElapsedTime(), 1000u);

    ThreadTimerManager unset;
    EXPECT_EQ(unset.addTimer(1), (kerr_t)0x80000004);
    EXPECT_EQ(unset.run(), (kerr_t)0x80000004);
    EXPECT_TRUE(unset.getTimer(1).isNull());
}

TEST_F(TimerTest, ObserverMayRemoveOrRestartItsOwnTimer) {
    Observer later;
    ASSERT_EQ(m_timers.addTimer(10, 10000, false, m_observer), 0);
    ASSERT_EQ(m_timers.addTimer(11, 10000, false, later), 0);
    ASSERT_EQ(m_timers.addTimer(12, 10000, false, m_observer), 0);
    m_observer.action = [this](unsigned int id, unsigned int) {
        if (id == 10) {
            // Removed while its own call runs: no touch of freed memory.
            EXPECT_EQ(m_timers.deleteTimer(10, false), 0);
            EXPECT_EQ(m_timers.addTimer(13, 5000, false, m_observer), 0);
        }
        if (id == 12) {
            EXPECT_EQ(m_timers.getTimer(12).restart(), 0);
        }
    };
    for (unsigned int id : {10u, 11u, 12u}) {
        ASSERT_EQ(m_timers.getTimer(id).start(), 0);
    }
    oswrap_test_Advance1ms(35000);
    ASSERT_EQ(m_timers.run(), 0);
    ASSERT_EQ(m_observer.calls.size(), 2u);
    EXPECT_EQ(later.calls.size(), 1u);
    EXPECT_TRUE(m_timers.getTimer(10).isNull());
    EXPECT_FALSE(m_timers.getTimer(13).isRunning());
    // The restart stands: no catch-up on the old grid.
    EXPECT_EQ(m_timers.getTimer(12).getCount(), 0u);
    EXPECT_LT(m_timers.getTimer(12).getElapsedTime(), 10000u);
    EXPECT_EQ(later.calls[0].second, 1u);
    EXPECT_EQ(m_timers.getTimer(11).getCount(), 3u);
}

TEST_F(TimerTest, TimerFiresInItsThreadAtItsThreadsPeriod) {
    RecordingThread t;
    std::atomic<bool> ownTask{true};
    t.onTimerHook = [&](unsigned int, unsigned int) {
        if (TMS::getCurrentThread() != &t) ownTask = false;
    };
    ASSERT_EQ(t.initializeAs("Ticking", 0, 100), 0);
    ASSERT_EQ(t.start(TMS::AbstractMessage::getNullDataMap()), 0);
    t.runInThread([&t] {
        ASSERT_EQ(t.getTimerManager().addTimer(7, 30000, false, t), 0);
        ASSERT_EQ(t.getTimerManager().getTimer(7).start(), 0);
    });
    for (unsigned int count = 1; count <= 3; ++count) {
        oswrap_test_Advance1ms(30000);
        const std::string expected = "timer:7:" + std::to_string(count);
        ASSERT_TRUE(waitFor([&] { return t.countCalls(expected) == 1; })) << expected;
    }
    EXPECT_TRUE(ownTask.load());
}

// The period's ticks wake a thread only when one of its running timers is
// due; a timer started later is served at its own deadline.
TEST_F(TimerTest, AThreadSleepsUntilOneOfItsTimersIsDue) {
    RecordingThread t;
    ASSERT_EQ(t.initializeAs("Sleeper", 0, 10), 0);
    ASSERT_EQ(t.start(TMS::AbstractMessage::getNullDataMap()), 0);
    // The loop count once the pass that ran `body` has ended: each pass is
    // counted just after its work.
    auto afterPass = [&t](std::function<void()> body) {
        unsigned int during = 0;
        t.runInThread([&] {
            body();
            during = t.getLoopCount();
        });
        EXPECT_TRUE(waitFor([&] { return t.getLoopCount() != during; }));
        return t.getLoopCount();
    };
    // The waits of 100 ms below show that no pass comes.
    const unsigned int idle = afterPass([&t] { ASSERT_EQ(t.getTimerManager().addTimer(8, 30000, false, t), 0); });
    oswrap_test_Advance1ms(60000);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(t.getLoopCount(), idle) << "no timer runs: no tick wakes it";
    const unsigned int started = afterPass([&t] { ASSERT_EQ(t.getTimerManager().getTimer(8).start(), 0); });
    oswrap_test_Advance1ms(28000);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(t.getLoopCount(), started) << "not yet due";
    oswrap_test_Advance1ms(2000);
    ASSERT_TRUE(waitFor([&] { return t.countCalls("timer:8:1") == 1; }));
    // Stopped again: a tick may find the deadline it left, and nothing more;
    // once that is gone nothing is due.
    t.runInThread([&t] { ASSERT_EQ(t.getTimerManager().getTimer(8).stop(), 0); });
    oswrap_test_Advance1ms(40000);
    ASSERT_TRUE(waitFor([&t] { return t.getTimerManager().msUntilDue(nowMs()) == ~0u; }));
    const unsigned int stopped = afterPass([] {});
    oswrap_test_Advance1ms(40000);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(t.getLoopCount(), stopped);
    EXPECT_EQ(t.countCalls("timer:8:2"), 0);
}

TEST_F(TimerTest, ThreadWithoutPeriodNeverRunsItsTimers) {
    RecordingThread t;
    ASSERT_EQ(t.initializeAs("Still", 0, 0), 0);
    ASSERT_EQ(t.start(TMS::AbstractMessage::getNullDataMap()), 0);
    t.runInThread([&t] {
        ASSERT_EQ(t.getTimerManager().addTimer(1, 20, false, t), 0);
        ASSERT_EQ(t.getTimerManager().getTimer(1).start(), 0);
    });
    oswrap_test_Advance1ms(1000);
    // 100 ms show that no timer runs (a span, not a wait for something).
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(t.countCalls("timer:1:1"), 0);
}

TEST_F(TimerTest, ThreadPeriodWorksAcrossTheWrap) {
    oswrap_test_Set1msCount(0xFFFFFFF0u);
    RecordingThread t;
    ASSERT_EQ(t.initializeAs("Wrapping", 0, 100), 0);
    ASSERT_EQ(t.start(TMS::AbstractMessage::getNullDataMap()), 0);
    t.runInThread([&t] {
        ASSERT_EQ(t.getTimerManager().addTimer(2, 20000, false, t), 0);
        ASSERT_EQ(t.getTimerManager().getTimer(2).start(), 0);
    });
    oswrap_test_Advance1ms(25000);
    ASSERT_TRUE(waitFor([&] { return t.countCalls("timer:2:1") == 1; }));
}

// A thread whose timers are all stopped is ticked for nothing for as long
// as the counter takes to come round (49.7 days): its last tick must not
// read as 50 ms ago then, or the timer it starts fires a thread period late.
TEST_F(TimerTest, AThreadIdleForAWholeRoundOfTheCounterFiresItsNextTimerInTime) {
    const oswraptest::HeldClock held;
    const TMS::OSTimer& ticks = TMS::OSTimer::getInstance();
    // Once the timer task has ticked since the reading `seen` and sleeps.
    auto tickedSince = [&ticks](uint32_t seen) {
        return waitFor([&] {
            uint32_t until = 0, now = 0;
            return ticks.test_AsleepUntil(&until, &now) && now != seen;
        });
    };
    RecordingThread t;
    ASSERT_EQ(t.initializeAs("Idle", 0, 100), 0);
    ASSERT_EQ(t.start(TMS::AbstractMessage::getNullDataMap()), 0);
    t.runInThread([&t] { ASSERT_EQ(t.getTimerManager().addTimer(4, 100, false, t), 0); });
    uint32_t until = 0, seen = 0;
    ASSERT_TRUE(waitFor([&] { return ticks.test_AsleepUntil(&until, &seen); }));
    // The round in two moves, each woken and ticked for with nothing due.
    oswrap_test_Advance1ms(0x80000000u);
    ASSERT_TRUE(tickedSince(seen));
    ASSERT_TRUE(waitFor([&] { return ticks.test_AsleepUntil(&until, &seen); }));
    oswrap_test_Advance1ms(0x80000000u - 50);
    ASSERT_TRUE(tickedSince(seen));

    t.runInThread([&t] { ASSERT_EQ(t.getTimerManager().getTimer(4).start(), 0); });
    oswrap_test_Advance1ms(100);
    EXPECT_TRUE(waitFor([&] { return t.countCalls("timer:4:1") == 1; }));
}

// Counts the timer task's ticks and tells it `due` ms until anything is due
// (0: at the next period); a tick moves the held counter on by `moveBy` once
// that is set, as a test's move during a tick would.
struct TickCounter : TMS::IOSTimerCallback {
    explicit TickCounter(unsigned int dueMs = 0) : due(dueMs) {}
    kerr_t onOSTimer() override {
        ++ticks;
        if (const uint32_t ms = moveBy.exchange(0)) oswrap_test_Advance1ms(ms);
        return 0;
    }
    unsigned int msUntilDue() const override { return due; }
    std::atomic<int> ticks{0};
    std::atomic<uint32_t> moveBy{0};
    const unsigned int due;
};

TEST(OSTimerTest, StartTwiceIsRefused) {
    tmstest::LogCapture log;
    ASSERT_EQ(oswrap_init(), 0);
    TickCounter callback;
    TMS::OSTimer& timer = TMS::OSTimer::getInstance();
    EXPECT_EQ(timer.start(0, callback), (kerr_t)0x80000000);
    ASSERT_EQ(timer.start(10, callback), 0);
    EXPECT_EQ(timer.start(10, callback), (kerr_t)0x80000000);
    ASSERT_TRUE(waitFor([&] { return callback.ticks.load() >= 3; }));
    EXPECT_EQ(timer.stop(), 0);
    const int ticks = callback.ticks.load();
    // Three periods show that a stopped timer ticks no more (a span, not a
    // wait for something).
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(callback.ticks.load(), ticks);
    EXPECT_EQ(timer.stop(), (kerr_t)0x80000000);
    EXPECT_EQ(oswrap_exit(), 0);
}

// A stop right after the start meets the task as it reports running: it must
// still stop it (the stop once looked at the state twice and, between the
// looks, gave up and left the task ticking into a freed callback).
TEST(OSTimerTest, AStopRightAfterTheStartAlwaysStops) {
    tmstest::LogCapture log;
    ASSERT_EQ(oswrap_init(), 0);
    TickCounter callback;
    TMS::OSTimer& timer = TMS::OSTimer::getInstance();
    for (int round = 0; round < 200; ++round) {
        ASSERT_EQ(timer.start(1, callback), 0) << "round " << round;
        ASSERT_EQ(timer.stop(), 0) << "round " << round;
        ASSERT_EQ(timer.state(), TMS::OSTimer::OSTIMER_IDLE) << "round " << round;
    }
    EXPECT_EQ(oswrap_exit(), 0);
}

}  // namespace

namespace {

// Periods in which the callback has nothing due are slept through, and a
// wake asks it again at once (a thread's timer that starts meanwhile is not
// kept waiting for the sleep to end).
// On a held counter: until the timer task has given its callback a first
// tick and sleeps (until `until`). Its first turn may come before the
// callback is set; it then sleeps a period, which the counter is moved on by.
bool sleepsAfterItsFirstTick(oswraptest::HeldClock& clock, const std::atomic<int>& ticks, uint32_t& until) {
    const TMS::OSTimer& timer = TMS::OSTimer::getInstance();
    if (!waitFor([&] { return timer.test_AsleepUntil(&until, nullptr); })) return false;
    if (ticks.load() == 0) clock.advance(until - tmstest::nowMs());
    return waitFor([&] { return ticks.load() >= 1 && timer.test_AsleepUntil(&until, nullptr); });
}

TEST(OSTimerTest, PeriodsWithNothingDueAreSleptThroughUntilAWake) {
    tmstest::LogCapture log;
    ASSERT_EQ(oswrap_init(), 0);
    TickCounter callback(60000);
    // The counter held, so that only a wake can bring a tick before the
    // longest sleep (a second) is over, however late the task is scheduled.
    oswraptest::HeldClock clock(5000);
    TMS::OSTimer& timer = TMS::OSTimer::getInstance();
    ASSERT_EQ(timer.start(10, callback), 0);
    uint32_t until = 0;
    ASSERT_TRUE(sleepsAfterItsFirstTick(clock, callback.ticks, until));
    const uint32_t first = tmstest::nowMs();
    EXPECT_EQ(callback.ticks.load(), 1);
    EXPECT_EQ(until, first + 1000) << "a sleep of its longest, not of a period";
    clock.advance(999);
    EXPECT_TRUE(timer.test_AsleepUntil(&until, nullptr));
    EXPECT_EQ(callback.ticks.load(), 1);
    for (int round = 0; round < 3; ++round) {
        const int before = callback.ticks.load();
        timer.wake();
        ASSERT_TRUE(waitFor([&] { return callback.ticks.load() > before; })) << "round " << round;
        // A wake starts the grid again from its tick.
        ASSERT_TRUE(waitFor([&] { return timer.test_AsleepUntil(&until, nullptr); }));
        EXPECT_EQ(until, first + 999 + 1000) << "round " << round;
    }
    EXPECT_EQ(callback.ticks.load(), 4);
    EXPECT_EQ(timer.stop(), 0);
    EXPECT_EQ(oswrap_exit(), 0);
}

// A move of the held counter while a tick runs gets the tick it makes due,
// as a move during the sleep would: nothing else would bring it.
TEST(OSTimerTest, AMoveOfAHeldCounterDuringATickIsServedAtOnce) {
    tmstest::LogCapture log;
    ASSERT_EQ(oswrap_init(), 0);
    TickCounter callback(30);
    oswraptest::HeldClock clock(5000);
    TMS::OSTimer& timer = TMS::OSTimer::getInstance();
    ASSERT_EQ(timer.start(10, callback), 0);
    uint32_t until = 0;
    ASSERT_TRUE(sleepsAfterItsFirstTick(clock, callback.ticks, until));
    const int before = callback.ticks.load();
    callback.moveBy = 100;
    clock.advance(until - tmstest::nowMs());
    ASSERT_TRUE(waitFor([&] { return callback.ticks.load() >= before + 2; })) << "the move's tick never came";
    ASSERT_TRUE(waitFor([&] { return timer.test_AsleepUntil(&until, nullptr); }));
    EXPECT_EQ(until, tmstest::nowMs() + 30);
    EXPECT_EQ(callback.ticks.load(), before + 2);
    EXPECT_EQ(timer.stop(), 0);
    EXPECT_EQ(oswrap_exit(), 0);
}

}  // namespace
