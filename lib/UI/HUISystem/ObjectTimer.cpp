/*
 * Runs timers by polling. TimerManager::run visits its timers, and each running ObjectTimer
 * compares the current tick with the start of its current period and calls its observer once for
 * every whole period that has passed. A timer has to be initialized and then started before it
 * reports. Asking the manager for an unknown id yields a shared NullObjectTimer that accepts start
 * and stop without effect, so callers need no null check.
 */
#include "UI/HUISystem/ObjectTimer.h"

#include <stdio.h>

#include "UI/HUISystem/HUIResult.h"
#include "UI/HUISystem/PanelTimerController.h"

namespace HUISYSTEM {

kerr_t ObjectTimer::initialize(unsigned int id, unsigned int period, bool oneShot, IObjectTimerObserver& observer) {
    // A period of 0 would keep the loop in run() from ever using up the elapsed time. The refusal
    // comes before any field changes.
    if (period == 0) return ERR;
    m_Id = id;
    m_Period = period;
    m_OneShot = oneShot;
    m_Observer = &observer;
    m_State = STATE_STOPPED;
    m_Count = 0;
    return RES_NONE;
}

kerr_t ObjectTimer::release() {
    m_Id = 0xFFFFFFFF;
    m_OneShot = false;
    m_Observer = nullptr;
    m_State = STATE_INVALID;
    m_Count = 0;
    return RES_NONE;
}

// Starting a timer that is already running begins a fresh period and counts from 1 again.
kerr_t ObjectTimer::start() {
    if (!isValid()) return ERR;
    m_State = STATE_RUNNING;
    m_PrevTime = PanelTimerController::getTimeTick();
    m_Count = 0;
    return RES_NONE;
}

kerr_t ObjectTimer::stop() {
    if (!isValid()) return ERR;
    m_State = STATE_STOPPED;
    m_Count = 0;
    return RES_NONE;
}

kerr_t ObjectTimer::run() {
    if (!isValid()) return ERR;
    if (m_State != STATE_RUNNING) return RES_NONE;
    unsigned int elapsed = diffTime(PanelTimerController::getTimeTick(), m_PrevTime);
    // Catches up on missed periods: with period 10 and 35 elapsed, the observer gets counts 1, 2
    // and 3, and the remaining 5 carry over because m_PrevTime moved by only 30. The state is
    // tested each time since a callback may stop the timer.
    while (m_State == STATE_RUNNING && elapsed >= m_Period) {
        ++m_Count;
        const unsigned int count = m_Count;
        m_PrevTime = offsetTime(m_PrevTime, (int)m_Period);
        elapsed -= m_Period;
        // Read before the callback, which may change the setting through initialize() or
        // release().
        const bool oneShot = m_OneShot;
        if (m_Observer) (void)m_Observer->onTimer(m_Id, count);
        if (oneShot) {
            (void)stop();
            break;
        }
    }
    return RES_NONE;
}

kerr_t ObjectTimer::dump() const {
    printf("[%d, %d] m_PrevTime = %08X\n", (int)m_Id, (int)m_Count, m_PrevTime);
    return RES_NONE;
}

NullObjectTimer& NullObjectTimer::getInstance() {
    static NullObjectTimer instance;
    return instance;
}

kerr_t NullObjectTimer::start() { return RES_NONE; }
kerr_t NullObjectTimer::stop() { return RES_NONE; }
kerr_t NullObjectTimer::dump() const { return RES_NONE; }

TimerManager::~TimerManager() { m_Timers.clear(); }

kerr_t TimerManager::initialize() {
    m_Timers.clear();
    return RES_NONE;
}

kerr_t TimerManager::release() {
    m_Timers.clear();
    return RES_NONE;
}

ObjectTimer* TimerManager::find(unsigned int id) {
    for (ObjectTimer& timer : m_Timers)
        if (timer.getTimerId() == id) return &timer;
    return nullptr;
}

const ObjectTimer* TimerManager::find(unsigned int id) const {
    for (const ObjectTimer& timer : m_Timers)
        if (timer.getTimerId() == id) return &timer;
    return nullptr;
}

kerr_t TimerManager::addTimer(unsigned int id, unsigned int period, bool oneShot, IObjectTimerObserver& observer) {
    // A known id is set up again in place, so ids stay unique; on success the timer is left
    // stopped and needs a new start().
    if (ObjectTimer* existing = find(id)) return existing->initialize(id, period, oneShot, observer);
    ObjectTimer timer;
    const kerr_t result = timer.initialize(id, period, oneShot, observer);
    if (result == RES_NONE) m_Timers.push_back(timer);
    return result;
}

kerr_t TimerManager::deleteTimer(unsigned int id, bool keepEntry) {
    for (auto it = m_Timers.begin(); it != m_Timers.end(); ++it) {
        if (it->getTimerId() != id) continue;
        // Keeping the entry leaves an iterator on it valid, as in run(), where erasing the current
        // entry would not. Its id becomes 0xFFFFFFFF, so the old id no longer finds it.
        if (keepEntry) {
            (void)it->release();
        } else {
            m_Timers.erase(it);
        }
        return RES_NONE;
    }
    return ERR;
}

IObjectTimer* TimerManager::getTimer(unsigned int id) {
    if (ObjectTimer* timer = find(id)) return timer;
    return &NullObjectTimer::getInstance();
}

const IObjectTimer* TimerManager::getTimer(unsigned int id) const {
    if (const ObjectTimer* timer = find(id)) return timer;
    return &NullObjectTimer::getInstance();
}

kerr_t TimerManager::run() {
    // Ends at the entries present when it began: a callback may add timers.
    const size_t count = m_Timers.size();
    size_t i = 0;
    for (auto it = m_Timers.begin(); it != m_Timers.end() && i < count; ++it, ++i) (void)it->run();
    return RES_NONE;
}

}  // namespace HUISYSTEM
