// The one OS timer task of the thread system, "TimerThread": it wakes on a
// fixed grid of periods and hands each tick to its callback (the thread
// repository). Periods in which the callback has nothing due are slept
// through; wake() ends such a sleep when what is due changed. The grid and
// the sleep are on the millisecond counter, as what is due is.
#ifndef TMS_OSTIMER_H
#define TMS_OSTIMER_H

#include <stdint.h>

#include "klib/klib_status.h"

namespace TMS {

class IOSTimerCallback {
public:
    virtual kerr_t onOSTimer() = 0;
    // After a tick: the milliseconds until anything is due again (0: at the
    // next period, as every tick is by default).
    virtual unsigned int msUntilDue() const { return 0; }
    virtual ~IOSTimerCallback() = default;
};

class OSTimer {
public:
    enum State {
        OSTIMER_IDLE = 0,
        OSTIMER_STARTING = 1,
        OSTIMER_RUNNING = 2,
        OSTIMER_STOPPING = 3,
        OSTIMER_STOPPED = 4,
    };

    static OSTimer& getInstance();

    // 0; 0x80000000 for a period of 0, a timer not idle, or a task that cannot
    // be created or started. Periods of 1000 ms and more are allowed.
    kerr_t start(unsigned int periodMs, IOSTimerCallback& callback);
    // 0; 0x80000000 when not running. Returns once the timer task has ended;
    // the timer is then idle and may be started again.
    kerr_t stop();
    kerr_t onOSTimer();
    // Ends the sleep between two ticks, so the callback is asked again what
    // is due (a thread's timer started or its status changed).
    void wake();
    State state() const;
    // For tests that hold the millisecond counter: true when the timer task
    // sleeps until *until on the counter with no wake asked of it, so that
    // nothing it serves happens before the counter gets there. *ticks counts
    // the ticks it has given, so that two such readings with one count saw
    // one sleep.
    bool test_AsleepUntil(uint32_t* until, uint32_t* ticks) const;

    ~OSTimer();
    OSTimer(const OSTimer&) = delete;
    OSTimer& operator=(const OSTimer&) = delete;

private:
    OSTimer();
    static void body(void* argument);
};

}  // namespace TMS

#endif
