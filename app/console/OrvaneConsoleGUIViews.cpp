// The console's view registry: its layers and the holder of every page it
// offers. A name not registered here cannot open.
#include <new>

#include "OrvaneConsoleGUI.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/OrvaneViewHolders.h"

namespace ORVANE {

namespace {

struct ViewRow {
    const char* layer;
    const char* name;
    bool keep;
};

const ViewRow kViews[] = {
    {"LayerToolBar", "View_ToolBar", true},
    // Home screens, the selected channel's pages and the DAW remote.
    {"LayerMain", "View_Overview", true},
    {"LayerMain", "View_SelChView", true},
    {"LayerMain", "View_SelChInput", true},
    {"LayerMain", "View_SelChEQ", true},
    {"LayerMain", "View_SelChGate", true},
    {"LayerMain", "View_SelChComp", true},
    {"LayerMain", "View_SelChAssign", true},
    {"LayerMain", "View_SelChDucker", true},
    {"LayerMain", "View_SelChGEQ", true},
    {"LayerMain", "View_SelChLeveler", true},
    {"LayerMain", "View_SelChSendFrom", true},
    {"LayerMain", "View_SelChToAUX", true},
    {"LayerMain", "View_SelChOutput", true},
    {"LayerMain", "View_SelChMember", true},
    {"LayerMain", "View_SelChFx", true},
    {"LayerMain", "View_SelChEmpty", true},
    {"LayerMain", "View_SelChDelay", true},
    {"LayerMain", "View_SelChInsert", true},
    {"LayerMain", "View_DAWRemote", true},
    {"LayerNavigation", "View_SelChNavigation", true},
    {"LayerChView", "View_ChView", true},
    // Service and setting pages; each opens the next in the same layer with
    // the way back as "_RightButton".
    {"LayerService", "View_ServiceMeter", true},
    {"LayerService", "View_ServiceScene", true},
    {"LayerService", "View_ServiceMonitor", true},
    {"LayerService", "View_ServiceFx", true},
    {"LayerService", "View_ServiceRack", true},
    {"LayerService", "View_ServiceRecorder", true},
    {"LayerService", "View_SettingMenu", true},
    {"LayerService", "View_UserSettingMenu", true},
    {"LayerService", "View_SettingUserDefined", true},
    {"LayerService", "View_SettingBus", true},
    {"LayerService", "View_SettingFaderBank", true},
    {"LayerService", "View_SettingOmniOut", true},
    {"LayerService", "View_SettingPatch", true},
    {"LayerService", "View_SettingDCA", true},
    {"LayerService", "View_SettingRecallSafe", true},
    {"LayerService", "View_SettingMuteGroupAssign", true},
    {"LayerService", "View_SettingAbout", true},
    {"LayerService", "View_SettingLog", true},
    {"LayerService", "View_SettingPatchInput", true},
    {"LayerService", "View_SettingPatchOutput", true},
    {"LayerService", "View_SettingPatchInsertOut", true},
    {"LayerService", "View_SettingPatchInsertIn", true},
    {"LayerService", "View_SettingPatchRecorder", true},
    {"LayerService", "View_SettingPatchPlayBack", true},
    {"LayerService", "View_SettingChLink", true},
    {"LayerService", "View_SettingChLinkSet", true},
    {"LayerService", "View_SettingWordClock", true},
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
    {"LayerIncoming", "View_SettingUserDefinedKey", true},
    {"LayerIncoming", "View_SettingUserDefinedKnob", true},
    {"LayerIncoming", "View_SettingUserDefinedFootSwitch", true},
    {"LayerIncoming", "View_SettingMIDIProgramChange", true},
    {"LayerIncoming", "View_SettingMIDIControlChange", true},
    {"LayerIncoming", "View_SettingDateTime", true},
    {"LayerIncoming", "View_SettingLoadFilter", true},
    {"LayerIncoming", "View_FxSelectType", true},
    {"LayerIncoming", "View_KeyboardScene", true},
    {"LayerIncoming", "View_KeyboardInputGain", true},
    {"LayerIncoming", "View_KeyboardOutGain", true},
    {"LayerIncoming", "View_KeyboardDelayTime", true},
    {"LayerIncoming", "View_KeyboardChAttribute", true},
    {"LayerIncoming", "View_KeyboardUnitname", true},
    {"LayerIncoming", "View_KeyboardAuthorization", true},
    {"LayerIncoming", "View_KeyboardUserPassword", true},
    {"LayerIncoming", "View_KeyboardUserNameComment", true},
    {"LayerIncoming", "View_KeyboardPIN", true},
    {"LayerIncoming", "View_KeyboardPFLTrim", true},
    {"LayerIncoming", "View_KeyboardRTAOffset", true},
    {"LayerIncoming", "View_KeyboardMuteGroupName", true},
    {"LayerIncoming", "View_KeyboardRecorder", true},
    {"LayerIncoming", "View_KeyboardSaveLoad", true},
    {"LayerIncoming", "View_KeyboardNetwork", true},
    {"LayerIncoming", "View_KeyboardDanteDomainManager", true},
    {"LayerLibrary", "View_ServiceFadeTime", true},
    {"LayerLibrary", "View_ServiceLibrary", true},
    {"LayerLibrary", "View_ServiceAutoMixerDrav", true},
    {"LayerLibrarySub", "View_KeyboardLibrary", true},
    {"LayerLibrarySub", "View_KeyboardAutoMixerWeight", true},
    {"LayerHelp", "View_HelpTutorial", true},
    {"LayerHelp", "View_HelpLanguage", true},
    {"LayerSysMessage", "View_SystemMessage", true},
    {"LayerContextMenu", "View_ContextMenu", true},
    // A new dialog for every opening; the warning popup stays.
    {"LayerConfirmation", "View_ConfirmWarning", true},
    {"LayerConfirmation", "View_ConfirmPhantomMaster", false},
    {"LayerConfirmation", "View_ConfirmCustomFaderBank", false},
    {"LayerConfirmation", "View_ConfirmCompOneKnob", false},
    {"LayerConfirmation", "View_ConfirmGEQLinkOn", false},
    {"LayerConfirmation", "View_ConfirmEQOneKnob", false},
    {"LayerConfirmation", "View_ConfrimStartupHelp", false},
    {"LayerConfirmation", "View_ConfirmReturnDefaultChSetting", false},
    {"LayerConfirmation", "View_ConfirmWordClock", false},
    {"LayerConfirmation", "View_ConfirmInsertActive", false},
    {"LayerConfirmation", "View_ConfirmSaveLoad", false},
    {"LayerConfirmation", "View_ConfirmLibrary", false},
    {"LayerConfirmation", "View_ConfirmScene", false},
    {"LayerConfirmation", "View_ConfirmChangePatchSelect", false},
    {"LayerConfirmation", "View_ConfirmInput", false},
    {"LayerConfirmation", "View_ConfirmInputDrav", false},
    {"LayerConfirmation", "View_ConfirmProgressBarSaveLoad", false},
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
    {"LayerDiagUpper", "View_ConfirmInitializeMemory", false},
    {"LayerDiagUpper", "View_ConfirmResetAllPortTrim", false},
    {"LayerDiagUpper", "View_ConfirmFaderCalibration", false},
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
    for (const ViewRow& r : kViews) {
        UIWidgets::ViewHolder* holder = createOrvaneViewHolder(this, r.layer, r.name, r.keep, type);
        // A holder that could not be made is refused (logged); the rest go on.
        if (addViewHolder(holder) == 0)
            m_RegisteredNames << QString::fromLatin1(r.name);
        else
            qWarning("OrvaneConsoleGUI: no page \"%s\" to register", r.name);
    }
}

}  // namespace ORVANE
