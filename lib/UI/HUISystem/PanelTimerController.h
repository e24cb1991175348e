// The panel's own millisecond timers, driven by the panel thread's tick
// instead of by operating-system timers: a pool of timer objects that call
// back their handlers when the owner's trigger() finds their time used up.
// Time is the OS wrapper's free-running millisecond counter, differences in
// unsigned 32-bit arithmetic, so the counter may wrap.
//
// Threads: none; the controller is used from the panel thread only.
#ifndef UI_HUISYSTEM_PANELTIMERCONTROLLER_H
#define UI_HUISYSTEM_PANELTIMERCONTROLLER_H

#include <vector>

namespace HUISYSTEM {

// The first minus the second, and the sum, both modulo 2^32.
unsigned int diffTime(unsigned int later, unsigned int earlier);
unsigned int offsetTime(unsigned int time, int offset);

class PanelTimerObject;

class IPanelTimerHandler {
public:
    // The timer that fired and the millisecond count of the tick.
    virtual bool timerEvent(PanelTimerObject& timer, unsigned int now) = 0;
    virtual ~IPanelTimerHandler() {}
};

class PanelTimerObject {
public:
    explicit PanelTimerObject(IPanelTimerHandler& handler) : m_Handler(&handler) {}

    IPanelTimerHandler* m_Handler;
    unsigned int m_Period = 0;
    unsigned int m_Remaining = 0;
    bool m_OneShot = false;
};

class PanelTimerController {
public:
    enum : unsigned int { LIST_GROWTH = 8 };

    PanelTimerController();
    // Deletes every timer still in its list.
    ~PanelTimerController();
    PanelTimerController(const PanelTimerController&) = delete;
    PanelTimerController& operator=(const PanelTimerController&) = delete;

    // A new inactive timer, or null when memory is short.
    PanelTimerObject* create(IPanelTimerHandler& handler);
    bool destroy(PanelTimerObject& timer);
    // Period in ms (0 refused); the controller's last tick becomes now.
    bool start(PanelTimerObject& timer, unsigned int period, bool oneShot);
    // Resumes with the time left; an expired timer gets a full period.
    bool restart(PanelTimerObject& timer);
    bool activate(PanelTimerObject& timer);
    bool stop(PanelTimerObject& timer);
    bool inactivate(PanelTimerObject& timer);
    bool isActive(const PanelTimerObject& timer) const;
    bool isOneshot(const PanelTimerObject& timer) const;
    // One tick: counts every active timer down by the time since the last
    // tick and fires those whose time is used up (at most once each). The
    // first call only starts the count.
    bool trigger();

    static unsigned int getTimeTick();

private:
    static bool holds(const std::vector<PanelTimerObject*>& list, const PanelTimerObject& timer);
    static bool putIntoFreeSlot(std::vector<PanelTimerObject*>& list, PanelTimerObject* timer);
    static void freeSlot(std::vector<PanelTimerObject*>& list, const PanelTimerObject& timer);

    bool m_Started;
    unsigned int m_LastTick;
    std::vector<PanelTimerObject*> m_Active;
    std::vector<PanelTimerObject*> m_Timers;
};

}  // namespace HUISYSTEM

#endif
