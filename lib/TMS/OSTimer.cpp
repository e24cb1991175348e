#include "TMS/OSTimer.h"

#include <errno.h>
#include <time.h>

#include <atomic>

#include "klib/klib_cfg.h"
#include "oswrap/oswrap.h"

namespace TMS {

namespace {

std::atomic<int> g_state{OSTimer::OSTIMER_IDLE};
std::atomic<IOSTimerCallback*> g_callback{nullptr};
uint16_t g_taskId = 0;
// Written before the task starts, read by the task only.
struct timespec g_span = {0, 0};

}  // namespace

OSTimer::OSTimer() = default;

OSTimer::~OSTimer() {
    if (g_state.load() == OSTIMER_RUNNING) (void)stop();
}

OSTimer& OSTimer::getInstance() {
    static OSTimer instance;
    return instance;
}

OSTimer::State OSTimer::state() const { return (State)g_state.load(); }

kerr_t OSTimer::start(unsigned int periodMs, IOSTimerCallback& callback) {
    if (periodMs == 0) return (kerr_t)0x80000000;
    int expected = OSTIMER_IDLE;
    if (!g_state.compare_exchange_strong(expected, OSTIMER_STARTING)) return (kerr_t)0x80000000;
    g_span.tv_sec = (time_t)(periodMs / 1000u);
    g_span.tv_nsec = (long)(periodMs % 1000u) * 1000000L;
    g_callback.store(nullptr);
    T_CTSK ctsk = {nullptr, 0, &OSTimer::body, 0, 0, 512, nullptr, "TimerThread"};
    uint16_t id = 0;
    if (KLIB_FAILED(oswrap_AcreTsk(&id, &ctsk))) {
        g_state.store(OSTIMER_IDLE);
        return (kerr_t)0x80000000;
    }
    if (KLIB_FAILED(oswrap_StaTsk(id, nullptr))) {
        (void)oswrap_DelTsk(id);
        g_state.store(OSTIMER_IDLE);
        return (kerr_t)0x80000000;
    }
    g_taskId = id;
    g_callback.store(&callback);
    return 0;
}

kerr_t OSTimer::stop() {
    // A task that has not yet reported running is stopped the same way; it
    // may report running between two looks at the state, so the state is
    // taken from whatever it was, as long as the timer was started.
    int expected = g_state.load();
    do {
        if (expected != OSTIMER_RUNNING && expected != OSTIMER_STARTING) return (kerr_t)0x80000000;
    } while (!g_state.compare_exchange_weak(expected, OSTIMER_STOPPING));
    // No further ticks reach the callback, whatever the task does next.
    g_callback.store(nullptr);
    unsigned int waited = 0;
    while (g_state.load() != OSTIMER_STOPPED) {
        (void)oswrap_WaiTsk(10);
        waited += 10;
        if (waited % 2000 == 0) K_LOG("[E] OSTimer::stop - 'TimerThread' does not end!\n");
    }
    (void)oswrap_DelTsk(g_taskId);
    g_taskId = 0;
    g_span.tv_sec = 0;
    g_span.tv_nsec = 0;
    g_state.store(OSTIMER_IDLE);
    return 0;
}

kerr_t OSTimer::onOSTimer() {
    IOSTimerCallback* callback = g_callback.load();
    if (callback != nullptr) (void)callback->onOSTimer();
    return 0;
}

void OSTimer::body(void*) {
    int expected = OSTIMER_STARTING;
    (void)g_state.compare_exchange_strong(expected, OSTIMER_RUNNING);
    const struct timespec span = g_span;
    bool fullSleep = true;
    while (g_state.load() != OSTIMER_STOPPING) {
        if (fullSleep) (void)getInstance().onOSTimer();
        struct timespec left;
        fullSleep = nanosleep(&span, &left) == 0 || errno != EINTR;
    }
    g_state.store(OSTIMER_STOPPED);
}

}  // namespace TMS
