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


}  // namespace DBGC
