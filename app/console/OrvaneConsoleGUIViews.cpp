// The console's view registry: its layers and the holder of every page it
// offers. A name not registered here cannot open.
#include <iterator>
#include <new>

#include "OrvaneConsoleGUI.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/OrvaneViewHolders.h"

namespace ORVANE {

namespace {

// The console's own beside the pages it shares with the editor.
const OrvanePageRow kConsolePages[] = {
    {"LayerMain", "View_DAWRemote", true},
    // Service and setting pages; each opens the next in the same layer with
    // the way back as "_RightButton".
    {"LayerService", "View_ServiceRack", true},
    {"LayerService", "View_ServiceRecorder", true},
    {"LayerService", "View_UserSettingMenu", true},
    {"LayerService", "View_SettingPatchRecorder", true},
    {"LayerService", "View_SettingPatchPlayBack", true},
    {"LayerService", "View_SettingTime", true},
    {"LayerService", "View_SettingNetwork", true},
    {"LayerService", "View_SettingSaveLoad", true},
    {"LayerService", "View_SettingLogin", true},
    {"LayerService", "View_SettingUserAccount", true},
    {"LayerService", "View_SettingUserLevel", true},
    {"LayerService", "View_SettingUserLevel_Drav", true},
    {"LayerService", "View_SettingPreference", true},
    {"LayerService", "View_SettingBrightness", true},
    {"LayerService", "View_SettingMIDI", true},
    {"LayerService", "View_SettingDanteSetup", true},
    {"LayerService", "View_SettingDanteDomainManager", true},
    {"LayerService", "View_SettingDantePatch", true},
    {"LayerService", "View_SettingDanteAutoSetup", true},
    {"LayerService", "View_SettingDantePatchLibrary", true},
    {"LayerService", "View_SettingDantePatchLibraryRecall", true},
    // Entry pages sliding in over the page that opened them.
    {"LayerIncoming", "View_SettingMIDIProgramChange", true},
    {"LayerIncoming", "View_SettingMIDIControlChange", true},
    {"LayerIncoming", "View_SettingLoadFilter", true},
    {"LayerIncoming", "View_KeyboardUserPassword", true},
    {"LayerIncoming", "View_KeyboardUserNameComment", true},
    {"LayerIncoming", "View_KeyboardPIN", true},
    {"LayerIncoming", "View_KeyboardRecorder", true},
    {"LayerIncoming", "View_KeyboardSaveLoad", true},
    {"LayerIncoming", "View_KeyboardNetwork", true},
    {"LayerIncoming", "View_KeyboardDanteDomainManager", true},
    {"LayerHelp", "View_HelpTutorial", true},
    {"LayerHelp", "View_HelpLanguage", true},
    // The test pages, reached from the About page in debug mode; each
    // closes the help layer.
    {"LayerHelp", "View_TestFader", true},
    {"LayerHelp", "View_TestImageViewer", true},
    {"LayerHelp", "View_TestLcd", true},
    {"LayerHelp", "View_TestTouchDraw", true},
    {"LayerContextMenu", "View_ContextMenu", true},
    // A new dialog for every opening.
    {"LayerConfirmation", "View_ConfirmDisconnectNetwork", false},
    {"LayerConfirmation", "View_ConfirmFormatComplete", false},
    {"LayerConfirmation", "View_ConfirmDDMLogout", false},
    {"LayerConfirmation", "View_ConfirmDantePatchRecall", false},
    {"LayerConfirmation", "View_ConfirmFsChange", false},
    {"LayerConfirmation", "View_ConfirmDanteSetup", false},
    {"LayerConfirmation", "View_ConfirmSwitchToGuest", false},
    {"LayerConfirmation", "View_ConfirmUSBDriverMode", false},
    {"LayerConfirmation", "View_ConfirmVBusOnOff", false},
    {"LayerConfirmation", "View_ConfirmQuickConfig", false},
    {"LayerConfirmation", "View_ConfirmMIDI", false},
    {"LayerConfirmation", "View_ConfirmNetwork", false},
    {"LayerConfirmation", "View_ConfirmRecorder", false},
    {"LayerConfirmation", "View_ConfirmLoadImage", false},
    {"LayerConfirmation", "View_PowerSaving", false},
    {"LayerLogin", "View_Lock", true},
    {"LayerLogin", "View_UpdateFirmwares", true},
    // The service screens, built anew for every opening at the size of the
    // run mode's screen.
    {"LayerDiag", "View_Diag", false},
    {"LayerDiag", "View_Maintenance", false},
    {"LayerDiagUpper", "View_DiagLcd", false},
    {"LayerDiagUpper", "View_DiagTouch", false},
    {"LayerDiagUpper", "View_ConfirmUpdateFirmware", false},
};

}  // namespace

void OrvaneConsoleGUI::addLayers() {
    for (unsigned int i = 0; i < kConsoleLayerCount; ++i) {
        const OrvaneLayerRect& r = consoleLayers()[i];
        (void)m_Layers[i].initialize(QString::fromLatin1(r.name), QString(), r.x, r.y, r.width, r.height);
        (void)m_Course.addLayer(m_Layers[i]);
    }
}

void OrvaneConsoleGUI::registerViews() {
    const ProductType type = OrvaneProductInfo::getInstance()->productType();
    for (const OrvanePageRow& r : consolePageTable(kConsolePages, std::size(kConsolePages))) {
        UIWidgets::ViewHolder* holder = createOrvaneViewHolder(this, r.layer, r.name, r.keep, type);
        // A holder that could not be made is refused (logged); the rest go on.
        if (addViewHolder(holder) == 0)
            m_RegisteredNames << QString::fromLatin1(r.name);
        else
            qWarning("OrvaneConsoleGUI: no page \"%s\" to register", r.name);
    }
}

}  // namespace ORVANE
