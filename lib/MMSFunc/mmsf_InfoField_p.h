// What the scene, library and project items do alike with their info
// fields: a text written as a string value, and the time stamp kept as six
// numbers (year to second, UTC) read back as a file date and time.
#ifndef MMSFUNC_MMSF_INFOFIELD_P_H
#define MMSFUNC_MMSF_INFOFIELD_P_H

#include <stdint.h>
#include <string.h>

#include "FileCache/FileAccessor.h"
#include "fsw/fsw.h"
#include "fsw/oswrap_localtime.h"
#include "klib/KVariant.h"

namespace MMSFUNC {
namespace infofield {

// A missing text writes as the empty string.
inline KVariant stringValue(const char* text) {
    if (text == nullptr) text = "";
    KVariant value;
    (void)value.setString(text, (unsigned int)strlen(text) + 1);
    return value;
}

// get(path, value) reads one info value (status < 0 when it fails); a value
// that cannot be read or lies out of range reads as the earliest valid one,
// so that a damaged stamp still shows a date.
template <class GetInfo>
void readStamp(const char* const (&paths)[6], GetInfo get, bool local, FILECACHE::FileAccessor::DateTime& out) {
    unsigned int v[6] = {0, 0, 0, 0, 0, 0};
    for (unsigned int i = 0; i < 6; ++i) {
        KVariant value;
        if (get(paths[i], value) >= 0) v[i] = value.toUInt32();
    }
    if (local) {
        fsw_DateTime utc = {(uint16_t)v[0], (uint8_t)v[1], (uint8_t)v[2], (uint8_t)v[3], (uint8_t)v[4], (uint8_t)v[5]};
        fsw_DateTime converted = utc;
        if (oswrap_UTCtoLocalTime(&converted, &utc) >= 0) {
            v[0] = converted.year;
            v[1] = converted.month;
            v[2] = converted.day;
            v[3] = converted.hour;
            v[4] = converted.minute;
            v[5] = converted.second;
        }
    }
    out.year = (uint16_t)(v[0] < 2000 || v[0] > 3000 ? 2000 : v[0]);
    out.month = (uint8_t)(v[1] < 1 || v[1] > 12 ? 1 : v[1]);
    out.day = (uint8_t)(v[2] < 1 || v[2] > 31 ? 1 : v[2]);
    out.hour = (uint8_t)(v[3] >= 24 ? 0 : v[3]);
    out.minute = (uint8_t)(v[4] >= 60 ? 0 : v[4]);
    out.second = (uint8_t)(v[5] >= 62 ? 0 : v[5]);
}

}  // namespace infofield
}  // namespace MMSFUNC

#endif
