#include "klib/OSSupportTime.h"

#include <time.h>

#include "klib/klib_status.h"

namespace OSSUPPORT {

namespace {

int32_t writeDateTime(bool local, unsigned int* year, unsigned int* month, unsigned int* day,
                      unsigned int* weekday, unsigned int* hour, unsigned int* minute, unsigned int* second) {
    const time_t now = time(nullptr);
    if (now == (time_t)-1) return KERR_FAIL;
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

int32_t SetLocalDateTime(unsigned int, unsigned int, unsigned int, unsigned int, unsigned int, unsigned int) {
    return KERR_OK;
}

}  // namespace OSSUPPORT
