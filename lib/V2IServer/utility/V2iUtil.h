// Texts shared by the health history lists and files: the two text forms of
// a history time stamp and their parser, the column tags and cell texts of
// the sensor and fault histories, the conversion of a sensor cell to its
// communication form, a seconds counter and the alternating file names.
// Status codes: 0 success, 0x80000000 failure.
#ifndef V2ISERVER_UTILITY_V2IUTIL_H
#define V2ISERVER_UTILITY_V2IUTIL_H

#include <stdint.h>

#include <string>

#include "V2IServer/module/IR2dParameterAccess.h"
#include "V2IServer/module/V2iParameterTypes.h"
#include "klib/KVariant.h"

namespace V2I {
namespace Util {

// "%04d%02d%02dT%02d%02d%02d" (only for a valid record, else "") and
// "%d+%d" of the power-on count and seconds, as string values.
kerr_t makeTimeStamp(KVariant& absolute, KVariant& relative, const DateTime& time);
// The fields read so far stay on a failure, and valid is set only by a
// complete absolute text. Either text may be null.
kerr_t resolveTimeStamp(DateTime* time, const char* absolute, const char* relative);

kerr_t makeSensorHistoryTag(char* buffer, unsigned size, unsigned id, unsigned index1, unsigned index2);
// "UUID", "AbsTime", "RelTime", then "id:index1:index2" of each sensor element.
kerr_t getSensorHistoryTag(char* buffer, unsigned size, unsigned column, const IR2dParameterAccess& access);
unsigned getSensorHistoryColumnNum(const IR2dParameterAccess& access);
kerr_t makeSensorDataStr(char* buffer, unsigned size, unsigned& length, const KVariant& value);
kerr_t getFaultHistoryTag(char* buffer, unsigned size, unsigned column);
unsigned getFaultHistoryColumnNum();
// A column above 7, a value of the wrong kind or a status above 3 writes
// nothing and answers 0.
kerr_t makeFaultDataStr(char* buffer, unsigned size, unsigned& length, unsigned column, const KVariant& value);
kerr_t convertToCommunicationSensorData(KVariant& out, unsigned column, const KVariant& value,
                                        const IR2dParameterAccess& access);

// Seconds counted since the first call, process-wide.
unsigned get1SecCount();

// name with "0" or "1" (after the toggle) before its last "."; the toggle
// flips. Empty for a null toggle or name.
std::string createAlternateFileName(unsigned* toggle, const char* name);

}  // namespace Util
}  // namespace V2I

#endif
