#include "TMS/OSTimer.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "klib/klib_cfg.h"
#include "oswrap/oswrap.h"

namespace TMS {

namespace {

std::atomic<int> g_state{OSTimer::OSTIMER_IDLE};
std::atomic<IOSTimerCallback*> g_callback{nullptr};
uint16_t g_taskId = 0;
// Written before the task starts, read by the task only.
unsigned int g_periodMs = 0;
// The longest sleep through periods with nothing due: a bound should a
// change of what is due ever go unannounced.
constexpr unsigned int kLongestSleepMs = 1000;
std::mutex g_wakeLock;
std::condition_variable g_wakeSignal;
bool g_woken = false;  // under g_wakeLock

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
    g_periodMs = periodMs;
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
    getInstance().wake();
    unsigned int waited = 0;
    while (g_state.load() != OSTIMER_STOPPED) {
        (void)oswrap_WaiTsk(10);
        waited += 10;
        if (waited % 2000 == 0) K_LOG("[E] OSTimer::stop - 'TimerThread' does not end!\n");
    }
    (void)oswrap_DelTsk(g_taskId);
    g_taskId = 0;
    g_periodMs = 0;
    g_state.store(OSTIMER_IDLE);
    return 0;
}

kerr_t OSTimer::onOSTimer() {
    IOSTimerCallback* callback = g_callback.load();
    if (callback != nullptr) (void)callback->onOSTimer();
    return 0;
}

void OSTimer::wake() {
    {
        std::lock_guard<std::mutex> lock(g_wakeLock);
        g_woken = true;
    }
    g_wakeSignal.notify_all();
}

void OSTimer::body(void*) {
    int expected = OSTIMER_STARTING;
    (void)g_state.compare_exchange_strong(expected, OSTIMER_RUNNING);
    const unsigned int period = g_periodMs;
    // The grid the ticks keep: a sleep through idle periods ends on it, as
    // the ticks every period did.
    auto next = std::chrono::steady_clock::now();
    while (g_state.load() != OSTIMER_STOPPING) {
        (void)getInstance().onOSTimer();
        IOSTimerCallback* callback = g_callback.load();
        unsigned int idle = callback != nullptr ? callback->msUntilDue() : 0;
        if (idle > kLongestSleepMs) idle = kLongestSleepMs;
        const unsigned int periods = idle <= period ? 1 : (idle + period - 1) / period;
        next += std::chrono::milliseconds(period) * periods;
        const auto now = std::chrono::steady_clock::now();
        // A late tick does not make up the missed ones: the grid restarts a
        // period on.
        if (next < now) next = now + std::chrono::milliseconds(period);
        std::unique_lock<std::mutex> lock(g_wakeLock);
        const bool woken = g_wakeSignal.wait_until(
            lock, next, [] { return g_woken || g_state.load() == OSTIMER_STOPPING; });
        g_woken = false;
        if (woken) next = std::chrono::steady_clock::now();
    }
    g_state.store(OSTIMER_STOPPED);
}

}  // namespace TMS
