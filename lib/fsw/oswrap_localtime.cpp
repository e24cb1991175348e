/*
 * Converts date-time records between UTC and local time by way of a time_t, building the result in
 * a local record first, so input and output may be the same record.
 */
#include "fsw/oswrap_localtime.h"

#include "fsw/fsw_internal.h"

kerr_t oswrap_UTCtoLocalTime(fsw_DateTime* local, const fsw_DateTime* utc) {
    if (local == nullptr || utc == nullptr) return KERR_FAIL;
    time_t t;
    fsw_DateTime out;
    if (!fsw_utcRecordToTime(utc, &t) || !fsw_timeToLocalRecord(t, &out)) return KERR_FAIL;
    *local = out;
    return KERR_OK;
}

kerr_t oswrap_LocalTimetoUTC(fsw_DateTime* utc, const fsw_DateTime* local) {
    if (utc == nullptr || local == nullptr) return KERR_FAIL;
    time_t t;
    fsw_DateTime out;
    if (!fsw_localRecordToTime(local, &t) || !fsw_timeToUtcRecord(t, &out)) return KERR_FAIL;
    *utc = out;
    return KERR_OK;
}
