// The program's root thread "System", for the editor and the console role
// alike: parent of "DebugConsole", "DeviceControl", "GUIBridge" and the
// role's "Sync" (started in that order, each id its start stage), holder of
// the shared system information, and the one that moves "ProductState" to 1
// once the store is built ("MMSState") and the GUI root's opening is done
// ("GUIState"). The console role also starts the panel thread "HUI" when
// "SystemSetting.ini" switches it on ("UseHUI") and then waits for its
// start-up too ("HUIState"); the editor never starts it.
#ifndef APP_EDITOR_ORVANEROOTTHREAD_H
#define APP_EDITOR_ORVANEROOTTHREAD_H

#include "OrvaneCore/OrvaneDeviceControlThread.h"
#include "OrvaneGUI/OrvaneGUIBridgeThread.h"
#include "OrvaneHUI/OrvaneHUIThread.h"
#include "TMS/SystemThread.h"
#include "dbgc/config/OrvaneDebugConsoleThread.h"

#include <memory>

namespace ORVANE {

// The shared steps, apart from the role's "Sync" type.
kerr_t initializeRootChildren(TMS::SystemThread& root, TMS::AbstractThread& debugConsole,
                              TMS::AbstractThread& deviceControl, TMS::AbstractThread& bridge,
                              TMS::AbstractThread& sync);
// withPanel: "HUIState" 1 is awaited as well.
void promoteProductState(TMS::SystemThread& root, bool withPanel);
// The panel thread of a role other than the editor's, started under root
// when "UseHUI" is on; null for the editor or with the switch off.
OrvaneHUIThread* startPanelThread(TMS::SystemThread& root);
// The program's end when the root, released and deleted through the thread
// system's keeping (TMS::releaseAndDelete), was kept: a thread of the tree
// does not end. Its hook reaches all that the teardown would free (the GUI
// root through the bridge, the product information, the sockets, the OS
// layer), so the process ends here with `status`, without the teardown, once
// its output is flushed. The caller stores its settings first; nothing else
// of the teardown is kept anywhere.
[[noreturn]] void endWithTreeRunning(const char* program, int status);

template <class SyncThread>
class OrvaneRootThread : public TMS::SystemThread {
public:
    // Construct after the GUI root: the bridge looks it up.
    OrvaneRootThread() : SystemThread(32) {}
    // The children are stopped and released before the members go.
    ~OrvaneRootThread() override { (void)release(); }

    OrvaneDeviceControlThread& deviceControl() { return m_DeviceControl; }
    SyncThread& syncThread() { return m_Sync; }

protected:
    kerr_t onInitialize(const TMS::MessageDataMap& arguments) override {
        const kerr_t r = initializeRootChildren(*this, m_DebugConsole, m_DeviceControl, m_GUIBridge, m_Sync);
        if (r < 0) return r;
        m_Panel.reset(startPanelThread(*this));
        return SystemThread::onInitialize(arguments);
    }
    kerr_t onChangeSystemInfo() override {
        const kerr_t result = SystemThread::onChangeSystemInfo();
        promoteProductState(*this, m_Panel != nullptr);
        return result;
    }

private:
    OrvaneDebugConsoleThread m_DebugConsole;
    OrvaneDeviceControlThread m_DeviceControl;
    OrvaneGUIBridgeThread m_GUIBridge;
    SyncThread m_Sync;
    std::unique_ptr<OrvaneHUIThread> m_Panel;
};

}  // namespace ORVANE

#endif
