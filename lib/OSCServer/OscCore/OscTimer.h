// A one-shot millisecond timer on the OS wrapper's timer record; owned by one
// thread.
#ifndef OSCCORE_OSCTIMER_H
#define OSCCORE_OSCTIMER_H

#include <stdint.h>

#include "oswrap/oswrap.h"

namespace KOSC {

class OscTimer {
public:
    OscTimer();
    virtual ~OscTimer() = default;

    // Restarts a running or expired timer; 0x80000000 when the OS wrapper
    // refuses.
    int32_t start(unsigned int ms);
    int32_t stop();
    // Stays true once reached, until started or stopped.
    bool isExpired() const;
    // Running or expired.
    bool isActive() const;

private:
    mutable T_TIMER_MS m_timer;
};

}  // namespace KOSC

#endif
