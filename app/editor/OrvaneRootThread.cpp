#include "OrvaneRootThread.h"

#include "EditorShared_p.h"
#include "OrvaneCore/OrvaneAppThread.h"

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
    (void)sync.initialize("Sync", 0, 4, 20000, 20000, 100, 100, none());
    (void)root.addThread(debugConsole);
    (void)root.addThread(deviceControl);
    (void)root.addThread(bridge);
    (void)root.addThread(sync);
    return 0;
}

void promoteProductState(TMS::SystemThread& root) {
    if (!root.isSysParamChanged("ProductState", 0, true) && !root.isSysParamChanged("MMSState", 0, true) &&
        !root.isSysParamChanged("GUIState", 0, true))
        return;
    KVariant product, mms, gui;
    if (root.getSysParam(product, "ProductState", 0) != 0 || root.getSysParam(mms, "MMSState", 0) != 0 ||
        root.getSysParam(gui, "GUIState", 0) != 0)
        return;
    if (product.toUInt32() == 0 && mms.toUInt32() == 1 && gui.toUInt32() == 1) {
        (void)root.setSysParam("ProductState", 0, KVariant(static_cast<int32_t>(1)));
        (void)root.flushSysParam();
    }
}

}  // namespace ORVANE
