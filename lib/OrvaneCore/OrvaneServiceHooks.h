// The few outside effects of the console services, each replaceable by a
// test: warnings for the GUI and the user-level permission of a general
// function. Without a replacement they go to the warning manager and the
// current user level.
#ifndef ORVANECORE_ORVANESERVICEHOOKS_H
#define ORVANECORE_ORVANESERVICEHOOKS_H

#include <functional>

#include "klib/klib_status.h"

namespace ORVANE {

typedef std::function<void(const char* warningId)> WarningSink;
typedef std::function<bool(unsigned int generalFunction)> PermissionCheck;

// Null restores the default. Returns the previous replacement.
WarningSink setServiceWarningSink(WarningSink sink);
PermissionCheck setServicePermissionCheck(PermissionCheck check);

kerr_t raiseServiceWarning(const char* warningId);
bool isServicePermitted(unsigned int generalFunction);

}  // namespace ORVANE

#endif
