#include "klib/OSSupportTime.h"

#include <time.h>

#include <atomic>

#include "klib/klib_status.h"

namespace OSSUPPORT {

namespace {

// The console's clock as this process sees it: the host's clock plus the
// offset the last SetLocalDateTime made. The host's own clock is never set.
std::atomic<int64_t> g_ClockOffset{0};
// The host's time the test hook holds the clock at, while it does.
std::atomic<bool> g_Held{false};
std::atomic<int64_t> g_HeldHostTime{0};

time_t hostTime() {
    if (g_Held.load(std::memory_order_acquire)) return (time_t)g_HeldHostTime.load(std::memory_order_relaxed);
    return time(nullptr);
}

int32_t writeDateTime(bool local, unsigned int* year, unsigned int* month, unsigned int* day,
                      unsigned int* weekday, unsigned int* hour, unsigned int* minute, unsigned int* second) {
    time_t now = hostTime();
    if (now == (time_t)-1) return KERR_FAIL;
    now = (time_t)(now + g_ClockOffset.load());
    struct tm t;
    // The reentrant forms: callers run on several threads.
    if (!(local ? localtime_r(&now, &t) : gmtime_r(&now, &t))) return KERR_FAIL;
    if (year) *year = (unsigned int)(t.tm_year + 1900);
    if (month) *month = (unsigned int)(t.tm_mon + 1);
    if (day) *day = (unsigned int)t.tm_mday;
    if (weekday) *weekday = (unsigned int)t.tm_wday;
    if (hour) *hour = (unsigned int)t.tm_hour;
    if (minute) *minute = (unsigned int)t.tm_min;
    if (second) *second = (unsigned int)t.tm_sec;
    return KERR_OK;
}

}  // namespace

int32_t GetLocalDateTime(unsigned int* year, unsigned int* month, unsigned int* day, unsigned int* weekday,
                         unsigned int* hour, unsigned int* minute, unsigned int* second) {
    return writeDateTime(true, year, month, day, weekday, hour, minute, second);
}

int32_t GetUTCDateTime(unsigned int* year, unsigned int* month, unsigned int* day, unsigned int* weekday,
                       unsigned int* hour, unsigned int* minute, unsigned int* second) {
    return writeDateTime(false, year, month, day, weekday, hour, minute, second);
}

int32_t GetTimeZone() { return 540; }

int32_t SetTimeZone(int32_t) { return KERR_OK; }

int32_t SetLocalDateTime(unsigned int year, unsigned int month, unsigned int day, unsigned int hour,
                         unsigned int minute, unsigned int second) {
    if (year < 1970 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 ||
        second > 60)
        return KERR_FAIL;
    struct tm t = {};
    t.tm_year = (int)year - 1900;
    t.tm_mon = (int)month - 1;
    t.tm_mday = (int)day;
    t.tm_hour = (int)hour;
    t.tm_min = (int)minute;
    t.tm_sec = (int)second;
    t.tm_isdst = -1;
    const time_t wanted = mktime(&t);
    const time_t now = hostTime();
    if (wanted == (time_t)-1 || now == (time_t)-1) return KERR_FAIL;
    g_ClockOffset = (int64_t)wanted - (int64_t)now;
    return KERR_OK;
}

void test_HoldLocalDateTime(bool held) {
    const time_t now = time(nullptr);
    if (now == (time_t)-1) return;
    if (held) {
        if (g_Held.load(std::memory_order_acquire)) return;
        g_HeldHostTime.store((int64_t)now, std::memory_order_relaxed);
        g_Held.store(true, std::memory_order_release);
    } else if (g_Held.load(std::memory_order_acquire)) {
        // On from the held reading: the clock does not jump when let go.
        g_ClockOffset += g_HeldHostTime.load(std::memory_order_relaxed) - (int64_t)now;
        g_Held.store(false, std::memory_order_release);
    }
}

void test_ForgetLocalDateTime() {
    g_Held.store(false, std::memory_order_release);
    g_ClockOffset = 0;
}

}  // namespace OSSUPPORT
