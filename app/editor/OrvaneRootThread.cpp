#include "OrvaneRootThread.h"

#include <stdio.h>
#include <unistd.h>

#include <new>

#include "EditorShared_p.h"
#include "OrvaneCore/OrvaneAppThread.h"
#include "OrvaneCore/OrvaneProductInfo.h"

namespace ORVANE {

namespace {
const TMS::MessageDataMap& none() { return TMS::AbstractMessage::getNullDataMap(); }
}  // namespace

kerr_t initializeRootChildren(TMS::SystemThread& root, TMS::AbstractThread& debugConsole,
                              TMS::AbstractThread& deviceControl, TMS::AbstractThread& bridge,
                              TMS::AbstractThread& sync) {
    if (registSystemInfo(root) < 0) return kFail;
    (void)debugConsole.initialize("DebugConsole", 0, 1, 20000, 20000, 100, 100, none());
    (void)deviceControl.initialize("DeviceControl", 0, 2, 20000, 20000, 100, 100, none());
    (void)bridge.initialize("GUIBridge", 0, 3, 20000, 20000, 100, 100, none());
    // Object timers run on the thread's own period: the link's 50 ms service
    // timer needs a 50 ms period, or it runs every 100 ms (and so do the
    // folders' files and the transfer time-outs).
    (void)sync.initialize("Sync", 0, 4, 20000, 20000, 100, 50, none());
    (void)root.addThread(debugConsole);
    (void)root.addThread(deviceControl);
    (void)root.addThread(bridge);
    (void)root.addThread(sync);
    return 0;
}

OrvaneHUIThread* startPanelThread(TMS::SystemThread& root) {
    OrvaneProductInfo* info = OrvaneProductInfo::getInstance();
    if (info->applicationType() == APPLICATION_EDITOR || info->huiControlMode() == 0) return nullptr;
    OrvaneHUIThread* panel = new (std::nothrow) OrvaneHUIThread();
    if (!panel) return nullptr;
    // After the role's own threads; the panel's 10 ms timer needs the period.
    (void)panel->initialize("HUI", 0, 7, 20000, 20000, 100, 10, none());
    (void)root.addThread(*panel);
    return panel;
}

void endWithTreeRunning(const char* program, int status) {
    K_LOG("[E] %s - a thread does not end: the program ends without its teardown\n", program);
    (void)fflush(nullptr);
    _exit(status);
}

void promoteProductState(TMS::SystemThread& root, bool withPanel) {
    // Not short-circuited: each read takes the change mark.
    const bool product = root.isSysParamChanged("ProductState", 0, true);
    const bool store = root.isSysParamChanged("MMSState", 0, true);
    const bool gui = root.isSysParamChanged("GUIState", 0, true);
    const bool panel = withPanel && root.isSysParamChanged("HUIState", 0, true);
    if (!product && !store && !gui && !panel) return;
    KVariant productState, mms, guiState, hui;
    if (root.getSysParam(productState, "ProductState", 0) != 0 || root.getSysParam(mms, "MMSState", 0) != 0 ||
        root.getSysParam(guiState, "GUIState", 0) != 0)
        return;
    // The panel builds its view on the first normal run mode after its
    // start-up: "ProductState" 1 waits for it.
    if (withPanel && (root.getSysParam(hui, "HUIState", 0) != 0 || hui.toUInt32() != 1)) return;
    if (productState.toUInt32() == 0 && mms.toUInt32() == 1 && guiState.toUInt32() == 1) {
        (void)root.setSysParam("ProductState", 0, KVariant(static_cast<int32_t>(1)));
        (void)root.flushSysParam();
    }
}

}  // namespace ORVANE
