// Definitions that several sources of the module share: one definition
// here, so that the sources can also be compiled together.
#ifndef MMS_FIELDSHARED_P_H
#define MMS_FIELDSHARED_P_H

#include <string.h>
#include "MMS/MMSStatus.h"
#include "MMS/MutexLock.h"

namespace MMS {

// A field's write of control data: the control lock in set mode.
constexpr unsigned char kControlWrite = MutexLock::MODE_CTRL | MutexLock::MODE_SET;

// Both null, or equal on their first 24 characters.
inline bool sameRootName(const char* a, const char* b) {
    if (!a || !b) return !a && !b;
    return strncmp(a, b, MMS_NAME_SIZE) == 0;
}

}  // namespace MMS

#endif
