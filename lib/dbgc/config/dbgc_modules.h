// The module table of the application's debug consoles and its handlers.
#ifndef DBGC_CONFIG_DBGC_MODULES_H
#define DBGC_CONFIG_DBGC_MODULES_H

#include "dbgc/console/DebugConsole.h"

namespace DBGC {

extern const DBG_MODULE_INFO gDebugModuleTable[];
unsigned int getDebugModuleTableSize();

kerr_t dbgThreadModule(DebugConsole& console, unsigned int argc, const StringElement* argv);
kerr_t dbgDspModule(DebugConsole& console, unsigned int argc, const StringElement* argv);
kerr_t dbgHUIModule(DebugConsole& console, unsigned int argc, const StringElement* argv);
kerr_t dbgSceneModule(DebugConsole& console, unsigned int argc, const StringElement* argv);
kerr_t dbgLibraryModule(DebugConsole& console, unsigned int argc, const StringElement* argv);
kerr_t dbgInitializeModule(DebugConsole& console, unsigned int argc, const StringElement* argv);
kerr_t dbgRecPlayModule(DebugConsole& console, unsigned int argc, const StringElement* argv);
kerr_t dbgSyncModule(DebugConsole& console, unsigned int argc, const StringElement* argv);
kerr_t dbgSlotControlModule(DebugConsole& console, unsigned int argc, const StringElement* argv);
kerr_t dbgMmsModule(DebugConsole& console, unsigned int argc, const StringElement* argv);
// Gives the Mms module's selected facade back (the store is ending); on the
// debug-console thread.
void dbgMmsReleaseFacade();
kerr_t dbgBexModule(DebugConsole& console, unsigned int argc, const StringElement* argv);

}  // namespace DBGC

namespace TMS {
class AbstractMessage;
}

namespace DBGC {

// The recorder command of a packed word message ("argc", "argv0".."argv3",
// "argv0_str".."argv3_str").
kerr_t dbgRecPlayCommand(DebugConsole& console, TMS::AbstractMessage& message);

}  // namespace DBGC

#endif
