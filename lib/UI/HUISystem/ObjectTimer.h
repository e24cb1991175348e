// The object timers of the panel element model: timers kept by id in a
// TimerManager, run by the system on every tick and calling back their
// observer once per period passed. A late run fires the missed periods one
// after another, so a timer keeps its phase. NullObjectTimer stands in for
// a timer that does not exist.
//
// Threads: none; used from the panel thread only.
#ifndef UI_HUISYSTEM_OBJECTTIMER_H
#define UI_HUISYSTEM_OBJECTTIMER_H

#include <stdint.h>

#include <list>

#include "klib/klib_status.h"

namespace HUISYSTEM {

class IObjectTimerObserver {
public:
    // Timer id and the firing count since the timer's last start.
    virtual kerr_t onTimer(unsigned int id, unsigned int count) = 0;
    virtual ~IObjectTimerObserver() {}
};

class IObjectTimer {
public:
    virtual kerr_t start() = 0;
    virtual kerr_t stop() = 0;
    virtual unsigned int getTimerId() const = 0;
    virtual unsigned int getCount() const = 0;
    virtual bool isValid() const = 0;
    virtual bool isRunning() const = 0;
    virtual bool isNull() const = 0;
    virtual kerr_t dump() const = 0;
    virtual ~IObjectTimer() {}
};

class ObjectTimer : public IObjectTimer {
public:
    enum State : uint8_t { STATE_INVALID = 0, STATE_STOPPED = 1, STATE_RUNNING = 2 };

    ObjectTimer() {}
    kerr_t start() override;
    kerr_t stop() override;
    unsigned int getTimerId() const override { return m_Id; }
    unsigned int getCount() const override { return m_Count; }
    bool isValid() const override { return m_State != STATE_INVALID; }
    bool isRunning() const override { return m_State == STATE_RUNNING; }
    bool isNull() const override { return false; }
    kerr_t dump() const override;
    ~ObjectTimer() override {}
    // Period in ms; 0x80000000 (nothing changed) for a period of 0.
    virtual kerr_t initialize(unsigned int id, unsigned int period, bool oneShot, IObjectTimerObserver& observer);
    virtual kerr_t release();

    // Fires the periods passed since the last expiry.
    kerr_t run();

private:
    unsigned int m_Id = 0xFFFFFFFF;
    unsigned int m_Period = 0;
    bool m_OneShot = false;
    IObjectTimerObserver* m_Observer = nullptr;
    uint8_t m_State = STATE_INVALID;
    unsigned int m_PrevTime = 0;
    unsigned int m_Count = 0;
};

class NullObjectTimer : public IObjectTimer {
public:
    static NullObjectTimer& getInstance();
    kerr_t start() override;
    kerr_t stop() override;
    unsigned int getTimerId() const override { return 0xFFFFFFFF; }
    unsigned int getCount() const override { return 0; }
    bool isValid() const override { return false; }
    bool isRunning() const override { return false; }
    bool isNull() const override { return true; }
    kerr_t dump() const override;
};

class TimerManager {
public:
    TimerManager() {}
    ~TimerManager();
    TimerManager(const TimerManager&) = delete;
    TimerManager& operator=(const TimerManager&) = delete;

    kerr_t initialize();
    kerr_t release();
    ObjectTimer* find(unsigned int id);
    const ObjectTimer* find(unsigned int id) const;
    // A new timer is stopped; an existing id is initialised again (stopped).
    kerr_t addTimer(unsigned int id, unsigned int period, bool oneShot, IObjectTimerObserver& observer);
    // keepEntry releases the timer in place (it stays, invalid, in the list,
    // which is what a callback of run() may do); else it is removed.
    kerr_t deleteTimer(unsigned int id, bool keepEntry);
    // Never null: the null timer when there is none.
    IObjectTimer* getTimer(unsigned int id);
    const IObjectTimer* getTimer(unsigned int id) const;
    kerr_t run();

private:
    std::list<ObjectTimer> m_Timers;
};

}  // namespace HUISYSTEM

#endif
