#include "TMS/OSTimer.h"

#include <atomic>

#include "klib/klib_cfg.h"
#include "oswrap/oswrap.h"

namespace TMS {

namespace {

std::atomic<int> g_state{OSTimer::OSTIMER_IDLE};
std::atomic<IOSTimerCallback*> g_callback{nullptr};
// The task's id from its creation to its deletion, 0 otherwise.
std::atomic<uint16_t> g_taskId{0};
// The ticks given, for the tests' look at the sleep between two.
std::atomic<uint32_t> g_ticks{0};
// Written before the task starts, read by the task only.
unsigned int g_periodMs = 0;
// The longest sleep through periods with nothing due: a bound should a
// change of what is due ever go unannounced.
constexpr unsigned int kLongestSleepMs = 1000;
// The task flag of a wake. The sleep is a wait on the task's flags, on the
// millisecond counter: what is due is counted on that counter too (and the
// tests' hook that moves it ends the wait).
constexpr uint32_t kWakeFlag = 0x1;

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

bool OSTimer::test_AsleepUntil(uint32_t* until, uint32_t* ticks) const {
    // The count first: a tick after the look at the sleep changes it.
    if (ticks != nullptr) *ticks = g_ticks.load();
    const uint16_t id = g_taskId.load();
    return id != 0 && oswrap_test_TaskAsleepUntil(id, until) != 0;
}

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
    g_taskId.store(id);
    if (KLIB_FAILED(oswrap_StaTsk(id, nullptr))) {
        g_taskId.store(0);
        (void)oswrap_DelTsk(id);
        g_state.store(OSTIMER_IDLE);
        return (kerr_t)0x80000000;
    }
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
    const uint16_t id = g_taskId.exchange(0);
    (void)oswrap_DelTsk(id);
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
    const uint16_t id = g_taskId.load();
    if (id != 0) (void)oswrap_VsetTfl(id, kWakeFlag);
}

namespace {
uint32_t now1ms() {
    uint32_t now = 0;
    (void)oswrap_Get1msCount(&now);
    return now;
}
}  // namespace

void OSTimer::body(void*) {
    int expected = OSTIMER_STARTING;
    (void)g_state.compare_exchange_strong(expected, OSTIMER_RUNNING);
    const unsigned int period = g_periodMs;
    // The grid the ticks keep: a sleep through idle periods ends on it, as
    // the ticks every period did.
    uint32_t next = now1ms();
    while (g_state.load() != OSTIMER_STOPPING) {
        // Moved only by a test's hook (0 in the program).
        const uint32_t offset = oswrap_test_Get1msOffset();
        (void)getInstance().onOSTimer();
        g_ticks.fetch_add(1);
        IOSTimerCallback* callback = g_callback.load();
        unsigned int idle = callback != nullptr ? callback->msUntilDue() : 0;
        if (idle > kLongestSleepMs) idle = kLongestSleepMs;
        const unsigned int periods = idle <= period ? 1 : (idle + period - 1) / period;
        next += period * periods;
        uint32_t now = now1ms();
        // A late tick does not make up the missed ones: the grid restarts a
        // period on. Late because a test moved the counter during the tick,
        // the task ticks again at once, as the move would have woken its
        // sleep: on a held counter nothing else brings that tick.
        if ((int32_t)(next - now) < 0) next = oswrap_test_Get1msOffset() != offset ? now : now + period;
        uint32_t flags = 0;
        // Until `next` on the counter: a move of it since `now` was read
        // (a test's) must not make the sleep longer.
        const kerr_t waited = oswrap_VtwaiTflSince(&flags, kWakeFlag, (int32_t)(next - now), now);
        if (waited == OSWRAP_E_TERM) break;
        if (KLIB_SUCCEEDED(waited) && (flags & kWakeFlag) != 0) next = now1ms();
    }
    g_state.store(OSTIMER_STOPPED);
}

}  // namespace TMS
