/*
 * Runs software countdowns from a repeated trigger() call. create() puts a timer into m_Timers,
 * which owns it; start() and restart() also enter it in m_Active, which only points at it. After
 * its first call, trigger() takes the time since m_LastTick, counts the active timers down by it
 * and calls the handlers of those used up. Free slots in both lists are null and are never erased,
 * so indices stay valid while a handler changes the lists.
 */
#include "UI/HUISystem/PanelTimerController.h"

#include <new>

#include "oswrap/oswrap.h"

namespace HUISYSTEM {

// The distance stays right across a wrap: 3 minus 0xFFFFFFFE gives 5.
unsigned int diffTime(unsigned int later, unsigned int earlier) { return later - earlier; }

unsigned int offsetTime(unsigned int time, int offset) { return time + (unsigned int)offset; }

PanelTimerController::PanelTimerController()
    : m_Started(false), m_LastTick(0), m_Active(LIST_GROWTH, nullptr), m_Timers(LIST_GROWTH, nullptr) {}

PanelTimerController::~PanelTimerController() {
    for (PanelTimerObject* timer : m_Timers) delete timer;
}

unsigned int PanelTimerController::getTimeTick() {
    uint32_t now = 0;
    (void)oswrap_Get1msCount(&now);
    return now;
}

bool PanelTimerController::holds(const std::vector<PanelTimerObject*>& list, const PanelTimerObject& timer) {
    for (const PanelTimerObject* entry : list)
        if (entry == &timer) return true;
    return false;
}

bool PanelTimerController::putIntoFreeSlot(std::vector<PanelTimerObject*>& list, PanelTimerObject* timer) {
    for (PanelTimerObject*& entry : list) {
        if (entry) continue;
        entry = timer;
        return true;
    }
    // No slot is free: a full list of 8 grows to 16 entries and the timer takes index 8.
    const size_t at = list.size();
    try {
        list.resize(at + LIST_GROWTH, nullptr);
    } catch (...) {
        return false;
    }
    list[at] = timer;
    return true;
}

void PanelTimerController::freeSlot(std::vector<PanelTimerObject*>& list, const PanelTimerObject& timer) {
    for (PanelTimerObject*& entry : list)
        if (entry == &timer) entry = nullptr;
}

PanelTimerObject* PanelTimerController::create(IPanelTimerHandler& handler) {
    PanelTimerObject* timer = new (std::nothrow) PanelTimerObject(handler);
    if (!timer) return nullptr;
    if (!putIntoFreeSlot(m_Timers, timer)) {
        delete timer;
        return nullptr;
    }
    return timer;
}

bool PanelTimerController::destroy(PanelTimerObject& timer) {
    // holds() compares addresses only, so an unknown timer is refused without being read. The
    // active slot is emptied before the delete, or trigger() would follow a dangling pointer.
    if (!holds(m_Timers, timer)) return false;
    freeSlot(m_Active, timer);
    freeSlot(m_Timers, timer);
    delete &timer;
    return true;
}

bool PanelTimerController::start(PanelTimerObject& timer, unsigned int period, bool oneShot) {
    if (period == 0 || !holds(m_Timers, timer)) return false;
    timer.m_OneShot = oneShot;
    timer.m_Period = period;
    // Starting a running timer sets its count back to the full period; activate() then leaves it
    // in its slot.
    timer.m_Remaining = period;
    m_LastTick = getTimeTick();
    return activate(timer);
}

bool PanelTimerController::activate(PanelTimerObject& timer) {
    if (holds(m_Active, timer)) return true;
    return putIntoFreeSlot(m_Active, &timer);
}

bool PanelTimerController::restart(PanelTimerObject& timer) {
    if (holds(m_Active, timer)) return true;
    if (!holds(m_Timers, timer) || timer.m_Period == 0) return false;
    // A timer stopped with 40 of 100 ms left goes on with 40; only a count of 0 is refilled.
    if (timer.m_Remaining == 0) timer.m_Remaining = timer.m_Period;
    return activate(timer);
}

bool PanelTimerController::stop(PanelTimerObject& timer) {
    freeSlot(m_Active, timer);
    return true;
}

bool PanelTimerController::inactivate(PanelTimerObject& timer) { return stop(timer); }

bool PanelTimerController::isActive(const PanelTimerObject& timer) const { return holds(m_Active, timer); }

bool PanelTimerController::isOneshot(const PanelTimerObject& timer) const {
    return holds(m_Timers, timer) && timer.m_OneShot;
}

bool PanelTimerController::trigger() {
    const unsigned int now = getTimeTick();
    const unsigned int elapsed = diffTime(now, m_LastTick);
    m_LastTick = now;
    if (!m_Started) {
        m_Started = true;
        return true;
    }
    // By index, the size read again each time: a handler may activate
    // timers (reached in this pass) or grow the list.
    for (size_t i = 0; i < m_Active.size(); ++i) {
        PanelTimerObject* timer = m_Active[i];
        if (!timer) continue;
        if (timer->m_Remaining > elapsed) {
            timer->m_Remaining -= elapsed;
            continue;
        }
        // Zero is the mark for the check after the handler: start() refuses a period of 0, so a
        // non-zero count there means a new start.
        timer->m_Remaining = 0;
        (void)timer->m_Handler->timerEvent(*timer, now);
        // The handler may have stopped, restarted or destroyed it.
        if (i >= m_Active.size() || m_Active[i] != timer) continue;
        // A handler that started its timer again keeps it running.
        if (timer->m_Remaining != 0) continue;
        if (timer->m_OneShot) {
            m_Active[i] = nullptr;
        } else {
            // The overshoot is dropped: with 30 ms left, a period of 100 and 50 ms elapsed, the
            // next firing is due 100 ms from this tick, not 80.
            timer->m_Remaining = timer->m_Period;
        }
    }
    return true;
}

}  // namespace HUISYSTEM
