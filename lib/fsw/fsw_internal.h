// Helpers shared by the file-system wrapper's sources; not for callers.
#ifndef FSW_FSW_INTERNAL_H
#define FSW_FSW_INTERNAL_H

#include <time.h>

#include "fsw/fsw.h"

// Runs the before-hook of an operation (slot) and tells whether its after-hook
// is wanted; the result is the before-hook's own.
int32_t fsw_hookBefore(int slot, int* callAfter, const void* arg1, const void* arg2);
void fsw_hookAfter(int slot, int callAfter, const void* arg1);

// The status of a call that failed: the translated errno, and never success
// even when the C library left errno at 0.
kerr_t fsw_failStatus(int err);

// UTC seconds to a record; false when the C library cannot convert.
bool fsw_timeToUtcRecord(time_t t, fsw_DateTime* out);
// UTC seconds to a local-time record.
bool fsw_timeToLocalRecord(time_t t, fsw_DateTime* out);
// A local-time record to seconds; the C library decides about summer time.
bool fsw_localRecordToTime(const fsw_DateTime* in, time_t* out);
// A UTC record to seconds.
bool fsw_utcRecordToTime(const fsw_DateTime* in, time_t* out);

#endif
