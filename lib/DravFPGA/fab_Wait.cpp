/*
 * Sends a blocking wait to the installed hook, which then replaces the sleep entirely, or else to
 * the task sleep of oswrap.
 */
#include "DravFPGA/fab_Wait.h"

#include "oswrap/oswrap.h"

namespace {
FAB_WAIT::IWaitHook* g_FabWaitHook = nullptr;
}

namespace FAB_WAIT {

IWaitHook* setWaitHook(IWaitHook* hook) {
    IWaitHook* previous = g_FabWaitHook;
    g_FabWaitHook = hook;
    return previous;
}

void waitMs(unsigned int ms) {
    if (g_FabWaitHook != nullptr) {
        g_FabWaitHook->waited(ms);
        return;
    }
    (void)oswrap_WaiTsk(ms);
}

}  // namespace FAB_WAIT
