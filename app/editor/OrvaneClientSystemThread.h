// The editor's root thread "System": parent of "DebugConsole",
// "DeviceControl", "GUIBridge" and "Sync" (started in that order), holder of
// the shared system information, and the one that moves "ProductState" to 1
// once the store is built ("MMSState") and the splash is done ("GUIState").
#ifndef APP_EDITOR_ORVANECLIENTSYSTEMTHREAD_H
#define APP_EDITOR_ORVANECLIENTSYSTEMTHREAD_H

#include "OrvaneClientSyncThread.h"
#include "dbgc/config/OrvaneDebugConsoleThread.h"
#include "OrvaneCore/OrvaneDeviceControlThread.h"
#include "OrvaneGUI/OrvaneGUIBridgeThread.h"
#include "TMS/SystemThread.h"

namespace ORVANE {

class OrvaneClientSystemThread : public TMS::SystemThread {
public:
    // Construct after the GUI root: the bridge looks it up.
    OrvaneClientSystemThread();
    ~OrvaneClientSystemThread() override;

    kerr_t onChangeMMSStatus() { return 0; }

    OrvaneDeviceControlThread& deviceControl() { return m_DeviceControl; }
    OrvaneClientSyncThread& syncThread() { return m_Sync; }

protected:
    kerr_t onInitialize(const TMS::MessageDataMap& arguments) override;
    kerr_t onChangeSystemInfo() override;

private:
    OrvaneDebugConsoleThread m_DebugConsole;
    OrvaneDeviceControlThread m_DeviceControl;
    OrvaneGUIBridgeThread m_GUIBridge;
    OrvaneClientSyncThread m_Sync;
};

// The root made for the program. A separate entry because the GUI root's
// headers and the device control's cannot meet in one file.
TMS::SystemThread* createClientSystemThread();

}  // namespace ORVANE

#endif
