// Object timers of a thread and the millisecond arithmetic of the thread system.
//
// A thread's loop runs its ThreadTimerManager whenever the thread's own timer
// period has elapsed and one of its timers is due; each running ObjectTimer
// whose interval has passed calls its observer's onTimer in the thread's own
// task. A late run catches the count up with every elapsed interval but calls
// the observer once, and the timer stays on the grid of whole intervals
// counted from its start. A thread whose timers are stopped is not woken.
#ifndef TMS_OBJECTTIMER_H
#define TMS_OBJECTTIMER_H

#include <stdint.h>

#include <atomic>
#include <list>

#include "TMS/TMSMutex.h"
#include "klib/klib_status.h"

namespace TMS {

// The OS wrapper's millisecond counter.
unsigned int nowMs();
// First count minus the second, modulo 2^32.
inline unsigned int diffTime(unsigned int first, unsigned int second) { return first - second; }
inline unsigned int offsetTime(unsigned int time, int offset) { return time + (unsigned int)offset; }

class IObjectTimerObserver {
public:
    // The timer's id and the count of intervals just reached.
    virtual kerr_t onTimer(unsigned int timerId, unsigned int count) = 0;
    virtual ~IObjectTimerObserver() = default;
};

class IObjectTimer {
public:
    virtual kerr_t start() = 0;
    virtual kerr_t stop() = 0;
    virtual kerr_t restart() = 0;
    virtual unsigned int getTimerId() const = 0;
    virtual unsigned int getCount() const = 0;
    virtual unsigned int getElapsedTime() const = 0;
    virtual bool isValid() const = 0;
    virtual bool isRunning() const = 0;
    virtual bool isNull() const = 0;
    virtual kerr_t dump() const = 0;
    virtual ~IObjectTimer() = default;
};

class ObjectTimer : public IObjectTimer {
public:
    enum State { TIMER_INVALID = 0, TIMER_STOPPED = 1, TIMER_RUNNING = 2 };

    ObjectTimer();
    ~ObjectTimer() override;

    kerr_t start() override;
    kerr_t stop() override;
    kerr_t restart() override;
    unsigned int getTimerId() const override { return m_TimerId; }
    unsigned int getCount() const override { return m_Count; }
    unsigned int getElapsedTime() const override;
    bool isValid() const override { return m_State != TIMER_INVALID; }
    bool isRunning() const override { return m_State == TIMER_RUNNING; }
    bool isNull() const override { return false; }
    kerr_t dump() const override;

    // A stopwatch: no observer, interval 0xFFFFFFFF.
    virtual kerr_t initialize(unsigned int timerId);
    // 0x80000002 for an interval of 0 (nothing changes).
    virtual kerr_t initialize(unsigned int timerId, unsigned int interval, bool oneShot,
                              IObjectTimerObserver& observer);
    virtual kerr_t release();

    // Serves an elapsed interval. With `held`, that mutex (held once by the
    // caller) is let go while the observer runs, so the observer may take
    // other threads' locks and may change or remove this very timer.
    kerr_t run(const TMSMutex* held = nullptr);

private:
    friend class ThreadTimerManager;

    // Its deadline to the manager it lives in, if any.
    void announceDeadline() const;

    class ThreadTimerManager* m_Manager = nullptr;
    unsigned int m_TimerId;
    unsigned int m_Interval;
    bool m_OneShot;
    IObjectTimerObserver* m_Observer;
    State m_State;
    unsigned int m_PrevTime;
    unsigned int m_Count;
    // Moves on every change by the owner, so run() sees whether the observer
    // changed the timer it is serving.
    unsigned int m_Generation;
    // Removed while the manager walks its list; erased after the walk.
    bool m_Removed;
};

// Stands for a timer that does not exist.
class NullObjectTimer : public IObjectTimer {
public:
    static NullObjectTimer& getInstance();

    kerr_t start() override { return 0; }
    kerr_t stop() override { return 0; }
    kerr_t restart() override { return 0; }
    unsigned int getTimerId() const override { return 0xFFFFFFFFu; }
    unsigned int getCount() const override { return 0; }
    unsigned int getElapsedTime() const override { return 0; }
    bool isValid() const override { return false; }
    bool isRunning() const override { return false; }
    bool isNull() const override { return true; }
    kerr_t dump() const override { return 0; }
};

// The object timers of one thread, in insertion order, under the thread's
// "TMSThread" mutex. Every operation needs that mutex set and valid
// (0x80000004 otherwise).
class ThreadTimerManager {
public:
    typedef std::list<ObjectTimer> TimerList;

    ThreadTimerManager();
    virtual ~ThreadTimerManager();

    kerr_t initialize(const TMSMutex& mutex);
    kerr_t release();
    TimerList::iterator find(unsigned int timerId);
    TimerList::const_iterator find(unsigned int timerId) const;
    // A stopwatch timer; an existing timer of that id is re-initialised.
    kerr_t addTimer(unsigned int timerId);
    // 0x80000002 for an interval of 0. Added or re-initialised stopped.
    kerr_t addTimer(unsigned int timerId, unsigned int interval, bool oneShot, IObjectTimerObserver& observer);
    // 0x80000009 when there is none. releaseOnly: the entry stays, invalid.
    kerr_t deleteTimer(unsigned int timerId, bool releaseOnly);
    // The timer, or the shared null timer. Used by the owner without the lock.
    IObjectTimer& getTimer(unsigned int timerId);
    const IObjectTimer& getTimer(unsigned int timerId) const;
    // Runs every timer in insertion order; the mutex is let go while an
    // observer runs.
    kerr_t run();

    // Read without the lock by the thread system's ticker: whether a running
    // timer's deadline has come, and the milliseconds until the earliest one
    // (~0u: no timer runs). The deadline is a hint that is never later than
    // a running timer's: a stopped timer may leave one that finds nothing.
    bool isDue(unsigned int now) const;
    unsigned int msUntilDue(unsigned int now) const;

private:
    friend class ObjectTimer;

    bool usable() const { return m_Mutex != nullptr && m_Mutex->isValid(); }
    void removeAll();
    void eraseRemoved();
    // A timer's deadline: the hint moves to it when it is earlier (and the
    // ticker is woken, as it may sleep past it).
    void noteDeadline(unsigned int deadline);
    // The hint made anew from the running timers, under the lock.
    void recomputeDeadline();

    TimerList m_Timers;
    const TMSMutex* m_Mutex;
    int m_Walking;
    // Bit 32: a deadline is set; bits 0..31: its millisecond count.
    std::atomic<uint64_t> m_Deadline{0};
};

// A stopwatch that prints elapsed milliseconds to standard output.
class MeasurementTimer {
public:
    MeasurementTimer();
    MeasurementTimer(const char* startText, const char* traceText, const char* endText);
    MeasurementTimer(const char* startText, const char* endText);
    virtual ~MeasurementTimer();

    kerr_t start();
    kerr_t trace();
    kerr_t stop();

private:
    void begin();

    const char* m_StartText;
    const char* m_TraceText;
    const char* m_EndText;
    ObjectTimer m_Timer;
};

}  // namespace TMS

#endif
