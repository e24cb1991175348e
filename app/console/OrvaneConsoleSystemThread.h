// The console role's root thread "System": "DebugConsole", "DeviceControl",
// "GUIBridge" and the console's "Sync", started in that order, as the
// editor's root starts its own, and the console's remote-control server
// "SCPServer" and its health-report server "V2IServer" after them; "ProductState" becomes 1 once the store is built
// and the GUI root reports its opening done. "Bex" (external devices, on
// the "RV8" only) starts with "Sync".
#ifndef APP_CONSOLE_ORVANECONSOLESYSTEMTHREAD_H
#define APP_CONSOLE_ORVANECONSOLESYSTEMTHREAD_H

#include "OrvaneConsoleSyncThread.h"
#include "OrvaneBex/OrvaneBexThread.h"
#include "OrvaneRootThread.h"
#include "OrvaneOSC/OrvaneOscServerThread.h"
#include "OrvaneSCP/OrvaneSCPServerThread.h"
#include "OrvaneV2I/OrvaneV2iServerThread.h"

namespace ORVANE {

class OrvaneConsoleSystemThread : public OrvaneRootThread<OrvaneConsoleSyncThread> {
public:
    // The children stop before the server members go.
    ~OrvaneConsoleSystemThread() override { (void)release(); }

protected:
    kerr_t onInitialize(const TMS::MessageDataMap& arguments) override;

private:
    OrvaneSCPServerThread m_ScpServer;
    OrvaneV2iServerThread m_V2iServer;
    OrvaneBexThread m_Bex;
    // "OSCServer", last.
    OrvaneOscServerThread m_OscServer;
};

}  // namespace ORVANE

#endif
