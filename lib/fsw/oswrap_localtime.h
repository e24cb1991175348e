// Conversion of date-time records between UTC and the local time zone. The
// file-system wrapper reports times in UTC; callers convert before showing.
#ifndef FSW_OSWRAP_LOCALTIME_H
#define FSW_OSWRAP_LOCALTIME_H

#include "fsw/fsw.h"

// 0; 0x80000000 for a missing record or a time the C library cannot convert
// (the output is then untouched). Out-of-range fields are normalised.
kerr_t oswrap_UTCtoLocalTime(fsw_DateTime* local, const fsw_DateTime* utc);
// Summer time is decided by the C library for the moment given, so a local
// time in summer converts to the right UTC and back again.
kerr_t oswrap_LocalTimetoUTC(fsw_DateTime* utc, const fsw_DateTime* local);

#endif
