#include "dbgc/config/dbgc_modules.h"

namespace DBGC {

const DBG_MODULE_INFO gDebugModuleTable[] = {
    {"Top", dbgTopModule, "基本コマンド"},
    {"Thread", dbgThreadModule, "Threadコマンド"},
    {"Dsp", dbgDspModule, "DSPコマンド"},
    {"Hui", dbgHUIModule, "HUIコマンド"},
    {"Scene", dbgSceneModule, "Sceneコマンド"},
    {"Library", dbgLibraryModule, "Libraryコマンド"},
    {"Initialize", dbgInitializeModule, "Initializeコマンド"},
    {"RecPlay", dbgRecPlayModule, "RecPlayコマンド"},
    {"Sync", dbgSyncModule, "Syncコマンド"},
    {"SlotCtrl", dbgSlotControlModule, "SlotControlコマンド"},
    {"Mms", dbgMmsModule, "MMSコマンド"},
    {"Bex", dbgBexModule, "Bexコマンド"},
};

unsigned int getDebugModuleTableSize() { return sizeof gDebugModuleTable / sizeof gDebugModuleTable[0]; }

// Modules whose commands this build does not carry yet: every word fails, so
// the console says so with its error line.
kerr_t dbgSceneModule(DebugConsole&, unsigned int, const StringElement*) { return (kerr_t)0x80000000; }
kerr_t dbgLibraryModule(DebugConsole&, unsigned int, const StringElement*) { return (kerr_t)0x80000000; }

}  // namespace DBGC
