// Clocks, sleeping and the test hook of the millisecond counter.
#include <errno.h>
#include <sched.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/time.h>
#include <time.h>

#include "oswrap/oswrap_coarse.h"
#include "oswrap/oswrap_internal.h"

namespace {

// Added to every reading; moved only by the test hook.
std::atomic<uint32_t> g_testOffset{0};
// While frozen, the clock reads this raw value instead of the monotonic clock.
std::atomic<bool> g_frozen{false};
std::atomic<uint32_t> g_frozenRaw{0};

// CLOCK_MONOTONIC, so that setting the system time does not move time-outs.
bool raw1ms(uint32_t* out, clockid_t clock = CLOCK_MONOTONIC) {
    struct timespec ts;
    if (clock_gettime(clock, &ts) != 0) return false;
    *out = (uint32_t)((uint64_t)ts.tv_sec * 1000u + (uint64_t)ts.tv_nsec / 1000000u);
    return true;
}

// Where the counter starts: "RV8_TEST_1MS_START" (read once, as the program
// is loaded) puts it at that value then, so that a whole run can be made to
// cross the counter's wrap or its signed half within seconds. Decimal or
// 0x-hex; a negative value counts back from the wrap ("-5000": 5 s before
// it). Without it, or when it is no number, the counter is the clock's own.
uint32_t startOffset() {
    static const uint32_t offset = [] {
        const char* text = getenv("RV8_TEST_1MS_START");
        if (text == nullptr || *text == '\0') return 0u;
        char* end = nullptr;
        errno = 0;
        const unsigned long long start = strtoull(text, &end, 0);
        if (errno != 0 || end == text || *end != '\0') {
            fprintf(stderr, "[W] oswrap - RV8_TEST_1MS_START \"%s\" is no number; the counter is the clock's own\n",
                    text);
            return 0u;
        }
        uint32_t raw = 0;
        if (!raw1ms(&raw)) return 0u;
        return (uint32_t)start - raw;
    }();
    return offset;
}

// Read while the program starts, on its one thread: getenv is no safe read
// once another thread may set a variable (a test's setenv, Qt's own), and the
// first reading of the counter may come from any thread.
[[maybe_unused]] const uint32_t g_startOffsetAtLoad = startOffset();

uint32_t nowOn(clockid_t clock) {
    uint32_t raw = 0;
    if (g_frozen.load(std::memory_order_acquire))
        raw = g_frozenRaw.load(std::memory_order_relaxed);
    else if (!raw1ms(&raw, clock))
        return 0;
    return raw + startOffset() + g_testOffset.load(std::memory_order_relaxed);
}

}  // namespace

uint32_t _osw_now() { return nowOn(CLOCK_MONOTONIC); }

uint32_t oswrap_Get1msCountCoarse(void) {
#if defined(CLOCK_MONOTONIC_COARSE)
    return nowOn(CLOCK_MONOTONIC_COARSE);
#else
    return nowOn(CLOCK_MONOTONIC);
#endif
}

kerr_t oswrap_Get1msCount(uint32_t* p_count) {
    if (p_count == nullptr) return OSWRAP_E_PAR;
    *p_count = _osw_now();
    return 0;
}

kerr_t oswrap_Get1usCount(uint32_t* p_sec, uint32_t* p_usec) {
    if (p_sec == nullptr || p_usec == nullptr) return OSWRAP_E_PAR;
    struct timeval tv;
    if (gettimeofday(&tv, nullptr) != 0) {
        *p_sec = 0;
        *p_usec = 0;
        return 0;
    }
    *p_sec = (uint32_t)tv.tv_sec;
    *p_usec = (uint32_t)tv.tv_usec;
    return 0;
}

uint32_t oswrap_CnvSysClk(uint32_t value) { return value; }
uint32_t oswrap_CnvSysClkToMsec(uint32_t value) { return value; }
kerr_t oswrap_VsysClk(void) { return OSWRAP_E_NOSPT; }
kerr_t oswrap_RefSys(void) { return OSWRAP_E_NOSPT; }

kerr_t oswrap_WaiTsk(uint32_t ms) {
    if (ms == 0) {
        sched_yield();
        return 0;
    }
    struct timespec left;
    left.tv_sec = (time_t)(ms / 1000u);
    left.tv_nsec = (long)(ms % 1000u) * 1000000L;
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
    return 0;
}

kerr_t oswrap_yield(void) {
    sched_yield();
    return 0;
}

kerr_t oswrap_RotRdq(void) { return 0; }

// ---- test hook ------------------------------------------------------------------

void oswrap_test_Set1msOffset(uint32_t offset) {
    g_testOffset.store(offset, std::memory_order_relaxed);
    _osw_sync_kick_all();
}

uint32_t oswrap_test_Get1msOffset(void) { return g_testOffset.load(std::memory_order_relaxed); }

uint32_t oswrap_test_Get1msStartOffset(void) { return startOffset(); }

void oswrap_test_Advance1ms(uint32_t ms) {
    g_testOffset.fetch_add(ms, std::memory_order_relaxed);
    _osw_sync_kick_all();
}

void oswrap_test_Freeze1ms(int frozen) {
    uint32_t raw = 0;
    (void)raw1ms(&raw);
    if (frozen) {
        if (g_frozen.load(std::memory_order_acquire)) return;
        g_frozenRaw.store(raw, std::memory_order_relaxed);
        g_frozen.store(true, std::memory_order_release);
    } else if (g_frozen.load(std::memory_order_acquire)) {
        // Go on from the held reading: the clock never jumps when it thaws.
        g_testOffset.fetch_add(g_frozenRaw.load(std::memory_order_relaxed) - raw, std::memory_order_relaxed);
        g_frozen.store(false, std::memory_order_release);
    }
    _osw_sync_kick_all();
}

void oswrap_test_Set1msCount(uint32_t count) {
    uint32_t raw = 0;
    if (g_frozen.load(std::memory_order_acquire))
        raw = g_frozenRaw.load(std::memory_order_relaxed);
    else
        (void)raw1ms(&raw);
    g_testOffset.store(count - raw - startOffset(), std::memory_order_relaxed);
    _osw_sync_kick_all();
}
