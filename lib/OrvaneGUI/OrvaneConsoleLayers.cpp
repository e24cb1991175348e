#include "OrvaneGUI/OrvaneConsoleLayers.h"

#include <string.h>

namespace ORVANE {

namespace {

// Help, the context menu and the confirmations cover the whole screen; the
// system-message bar stays visible over the help pages; the service screens
// lie above everything.
const OrvaneLayerRect kLayers[kConsoleLayerCount] = {
    {"LayerMain", 0, 46, 800, 434, true},         {"LayerNavigation", 0, 46, 104, 434, true},
    {"LayerToolBar", 0, 0, 800, 46, true},        {"LayerChView", 0, 46, 800, 434, true},
    {"LayerService", 0, 46, 800, 434, true},      {"LayerIncoming", 0, 46, 800, 434, true},
    {"LayerLibrary", 0, 46, 800, 434, true},      {"LayerLibrarySub", 0, 46, 800, 434, true},
    {"LayerHelp", 0, 0, 800, 480, false},         {"LayerSysMessage", 0, 427, 800, 53, true},
    {"LayerContextMenu", 0, 0, 800, 480, false},  {"LayerConfirmation", 0, 0, 800, 480, true},
    {"LayerLogin", 0, 0, 800, 480, true},         {"LayerDiag", 0, 0, 800, 480, false},
    {"LayerDiagUpper", 0, 0, 800, 480, false},
};

constexpr unsigned int kRunModeDiagnosis = 2;

}  // namespace

const OrvaneLayerRect* consoleLayers() { return kLayers; }

OrvaneScreenSize consoleScreenSize(unsigned int runMode) {
    return runMode == kRunModeDiagnosis ? OrvaneScreenSize{1024, 600} : OrvaneScreenSize{800, 480};
}

bool isServiceScreenLayer(const char* name) {
    return name != nullptr && (strcmp(name, "LayerDiag") == 0 || strcmp(name, "LayerDiagUpper") == 0);
}

}  // namespace ORVANE
