/*
 * Thin layer over the OS wrapper's millisecond timer calls; the methods share the one record that
 * the constructor initialises.
 */
#include "OSCServer/OscCore/OscTimer.h"

namespace KOSC {

OscTimer::OscTimer() { oswrap_svcInitTimerMs(&m_timer); }

int32_t OscTimer::start(unsigned int ms) {
    if (m_timer.state == OSWRAP_TIMER_FREERUN) return (int32_t)0x80000000;
    return oswrap_svcStartOneshotTimerMs(&m_timer, ms) < 0 ? (int32_t)0x80000000 : 0;
}

int32_t OscTimer::stop() {
    oswrap_svcStopTimerMs(&m_timer);
    return 0;
}

bool OscTimer::isExpired() const {
    // The state is checked first, so a stopped or free-running timer gives false without a call to
    // the OS wrapper.
    if (m_timer.state != OSWRAP_TIMER_ONESHOT && m_timer.state != OSWRAP_TIMER_EXPIRED) return false;
    return oswrap_svcCheckOneshotTimerMs(&m_timer) == OSWRAP_R_EXPIRED;
}

bool OscTimer::isActive() const { return m_timer.state != OSWRAP_TIMER_STOPPED; }

}  // namespace KOSC
