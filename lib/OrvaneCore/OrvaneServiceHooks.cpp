/*
 * Sends service warnings and permission questions to a replaceable function, or to the default
 * behind it when none is set. Both replacements are process-wide and share one mutex.
 */
#include "OrvaneCore/OrvaneServiceHooks.h"

#include <mutex>

#include "OrvaneCore/OrvaneUserLevel.h"
#include "WMSG/WarningManager.h"

namespace ORVANE {

namespace {
std::mutex g_Mutex;
WarningSink g_Sink;
PermissionCheck g_Check;
}  // namespace

WarningSink setServiceWarningSink(WarningSink sink) {
    std::lock_guard<std::mutex> lock(g_Mutex);
    WarningSink old = std::move(g_Sink);
    g_Sink = std::move(sink);
    return old;
}

PermissionCheck setServicePermissionCheck(PermissionCheck check) {
    std::lock_guard<std::mutex> lock(g_Mutex);
    PermissionCheck old = std::move(g_Check);
    g_Check = std::move(check);
    return old;
}

kerr_t raiseServiceWarning(const char* warningId) {
    WarningSink sink;
    {
        // The sink is copied under the lock and called after its release, so it may itself set a
        // new hook without blocking on this non-recursive mutex.
        std::lock_guard<std::mutex> lock(g_Mutex);
        sink = g_Sink;
    }
    if (!sink) return WMSG::requestWarningMessage(warningId);
    sink(warningId);
    return 0;
}

bool isServicePermitted(unsigned int generalFunction) {
    PermissionCheck check;
    {
        std::lock_guard<std::mutex> lock(g_Mutex);
        check = g_Check;
    }
    if (check) return check(generalFunction);
    OrvaneUserLevelFacade facade;
    return facade.isPermitted((GeneralUserLevel)generalFunction, 0);
}

}  // namespace ORVANE
