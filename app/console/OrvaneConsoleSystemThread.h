// The console role's root thread "System": "DebugConsole", "DeviceControl",
// "GUIBridge" and the console's "Sync", started in that order, as the
// editor's root starts its own; "ProductState" becomes 1 once the store is
// built and the GUI root reports its opening done.
#ifndef APP_CONSOLE_ORVANECONSOLESYSTEMTHREAD_H
#define APP_CONSOLE_ORVANECONSOLESYSTEMTHREAD_H

#include "OrvaneConsoleSyncThread.h"
#include "OrvaneRootThread.h"

namespace ORVANE {

class OrvaneConsoleSystemThread : public OrvaneRootThread<OrvaneConsoleSyncThread> {};

}  // namespace ORVANE

#endif
