// The console role's root thread "System": "DebugConsole", "DeviceControl",
// "GUIBridge" and the console's "Sync", started in that order, as the
// editor's root starts its own; "ProductState" becomes 1 once the store is
// built and the GUI root reports its opening done.
#ifndef APP_CONSOLE_ORVANECONSOLESYSTEMTHREAD_H
#define APP_CONSOLE_ORVANECONSOLESYSTEMTHREAD_H

#include "OrvaneConsoleSyncThread.h"
#include "OrvaneCore/OrvaneDeviceControlThread.h"
#include "OrvaneGUI/OrvaneGUIBridgeThread.h"
#include "TMS/SystemThread.h"
#include "dbgc/config/OrvaneDebugConsoleThread.h"

namespace ORVANE {

class OrvaneConsoleSystemThread : public TMS::SystemThread {
public:
    // Construct after the GUI root: the bridge looks it up.
    OrvaneConsoleSystemThread();
    ~OrvaneConsoleSystemThread() override;

    OrvaneConsoleSyncThread& syncThread() { return m_Sync; }

protected:
    kerr_t onInitialize(const TMS::MessageDataMap& arguments) override;
    kerr_t onChangeSystemInfo() override;

private:
    OrvaneDebugConsoleThread m_DebugConsole;
    OrvaneDeviceControlThread m_DeviceControl;
    OrvaneGUIBridgeThread m_GUIBridge;
    OrvaneConsoleSyncThread m_Sync;
};

}  // namespace ORVANE

#endif
