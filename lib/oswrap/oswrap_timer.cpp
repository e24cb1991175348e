// Millisecond timers: caller-owned records measured on oswrap_Get1msCount by
// polling. A record belongs to one thread; no lock is taken.
#include "oswrap/oswrap_internal.h"

// Timers run on no thread of their own: a start call stores a counter reading, and time is noticed
// only when a check or watch call compares it with the counter. The start calls read the state
// first, so a record must be initialised before them; a one-shot, even expired, and a free-running
// timer must be stopped before the other kind starts.
kerr_t oswrap_svcInitTimerMs(T_TIMER_MS* timer) {
    if (timer == nullptr) return OSWRAP_E_PAR;
    timer->state = OSWRAP_TIMER_STOPPED;
    return 0;
}

kerr_t oswrap_svcStartOneshotTimerMs(T_TIMER_MS* timer, uint32_t ms) {
    if (timer == nullptr) return OSWRAP_E_PAR;
    // A running or expired one-shot may be started again, which begins a new full period.
    if (timer->state == OSWRAP_TIMER_FREERUN) return OSWRAP_E_OBJ;
    timer->start = _osw_now();
    timer->duration = ms;
    timer->state = OSWRAP_TIMER_ONESHOT;
    return 0;
}

kerr_t oswrap_svcCheckOneshotTimerMs(T_TIMER_MS* timer) {
    if (timer == nullptr) return OSWRAP_E_PAR;
    if (timer->state == OSWRAP_TIMER_EXPIRED) return OSWRAP_R_EXPIRED;
    if (timer->state != OSWRAP_TIMER_ONESHOT) return OSWRAP_E_OBJ;
    const uint32_t now = _osw_now();
    // Unsigned subtraction stays right across the wrap: start 0xFFFFFFF0 and now 0x10 give 32.
    uint32_t elapsed = now - timer->start;
    // Across the wrap of the counter: keep only the time still to run from the
    // new side of the wrap.
    if (now < timer->start && elapsed < timer->duration) {
        timer->start = now;
        // With that example and a duration of 100, 68 ms remain from 0x10, so the end stays at
        // 0x54.
        timer->duration -= elapsed;
        elapsed = 0;
    }
    if (elapsed < timer->duration) return 0;
    // Expiry is kept in the state, so later checks report it without reading the counter.
    timer->state = OSWRAP_TIMER_EXPIRED;
    return OSWRAP_R_EXPIRED;
}

kerr_t oswrap_svcStartFreerunTimerMs(T_TIMER_MS* timer) {
    if (timer == nullptr) return OSWRAP_E_PAR;
    if (timer->state == OSWRAP_TIMER_ONESHOT || timer->state == OSWRAP_TIMER_EXPIRED)
        return OSWRAP_E_OBJ;
    timer->start = _osw_now();
    timer->state = OSWRAP_TIMER_FREERUN;
    return 0;
}

kerr_t oswrap_svcWatchFreerunTimerMs(T_TIMER_MS* timer, uint32_t* p_elapsed, uint32_t period) {
    if (timer == nullptr) return OSWRAP_E_PAR;
    if (timer->state != OSWRAP_TIMER_FREERUN) {
        if (p_elapsed != nullptr) *p_elapsed = 0;
        return OSWRAP_E_OBJ;
    }
    const uint32_t elapsed = _osw_now() - timer->start;
    if (p_elapsed != nullptr) *p_elapsed = elapsed;
    // The record is left unchanged, so the period keeps being reported as over until a restart or
    // the counter's wrap; a period of 0 is over at once.
    return elapsed >= period ? OSWRAP_R_EXPIRED : 0;
}

kerr_t oswrap_svcStopTimerMs(T_TIMER_MS* timer) {
    if (timer == nullptr) return OSWRAP_E_PAR;
    timer->state = OSWRAP_TIMER_STOPPED;
    return 0;
}

kerr_t oswrap_svcIsActiveTimerMs(T_TIMER_MS* timer) {
    if (timer == nullptr) return OSWRAP_E_PAR;
    // An expired one-shot still counts as active until it is stopped.
    return timer->state != OSWRAP_TIMER_STOPPED ? 0 : OSWRAP_E_OBJ;
}
