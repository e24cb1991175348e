// The editor's view registry: the layers of both courses and the holder of
// every view the editor offers. A name not registered here cannot open.
#include <new>

#include "OrvaneClientGUI.h"
#include "OrvaneEditorViews.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/Confirm/ConfirmationViews.h"
#include "OrvaneGUI/Keyboard/KeyboardViews.h"
#include "OrvaneGUI/Main/View_ChView.h"
#include "OrvaneGUI/Main/View_FxSelectType.h"
#include "OrvaneGUI/Main/View_OpeningSplash.h"
#include "OrvaneGUI/Main/View_SelChFx.h"
#include "OrvaneGUI/Main/View_SelChGEQ.h"
#include "OrvaneGUI/Main/View_SelChGate.h"
#include "OrvaneGUI/Main/View_SelChInsert.h"
#include "OrvaneGUI/Main/View_SelChInput.h"
#include "OrvaneGUI/Main/View_SelChInput_DRAV.h"
#include "OrvaneGUI/Main/View_SelChLeveler.h"
#include "OrvaneGUI/Main/View_ToolBar.h"
#include "OrvaneGUI/Setting/SettingViews.h"
#include "OrvaneGUI/Service/ServiceViews.h"
#include "OrvaneGUI/Main/view_SelChAssign.h"
#include "OrvaneGUI/Main/view_SelChComp.h"
#include "OrvaneGUI/Main/view_SelChDelay.h"
#include "OrvaneGUI/Main/view_SelChDucker.h"
#include "OrvaneGUI/Main/view_SelChEQ.h"
#include "OrvaneGUI/Main/view_SelChEmpty.h"
#include "OrvaneGUI/Main/view_SelChMember.h"
#include "OrvaneGUI/Main/view_SelChNavigation.h"
#include "OrvaneGUI/Main/view_SelChOutput.h"
#include "OrvaneGUI/Main/view_SelChSendFrom.h"
#include "OrvaneGUI/Main/view_SelChToAUX.h"
#include "OrvaneGUI/Main/view_SelChView.h"
#include "OrvaneGUI/View_Overview.h"
#include "OrvaneGUI/View_ServiceFx.h"
#include "OrvaneGUI/View_SystemMessage.h"
#include "View_EditorChNames.h"
#include "View_EditorChStrip.h"
#include "View_EditorConnect.h"
#include "View_EditorFaderBank.h"
#include "View_EditorFxEdit.h"
#include "View_EditorLibraryHome.h"
#include "View_EditorMasterStrip.h"
#include "View_EditorMenu.h"
#include "View_EditorMute.h"
#include "View_EditorPopupConnect.h"
#include "View_EditorPopupDisconnect.h"
#include "View_EditorSendsOnFader.h"

namespace ORVANE {

namespace {

struct LayerRow {
    const char* name;
    int x, y, width, height;
};

// Bottom to top.
const LayerRow kMainLayers[OrvaneClientGUI::kLayerCount] = {
    {"LayerMain", 0, 46, 800, 434},         {"LayerNavigation", 0, 46, 104, 434},
    {"LayerToolBar", 0, 0, 800, 46},        {"LayerChView", 0, 46, 800, 434},
    {"LayerService", 0, 46, 800, 434},      {"LayerIncoming", 0, 46, 800, 434},
    {"LayerLibrary", 0, 46, 800, 434},      {"LayerLibrarySub", 0, 46, 800, 434},
    {"LayerSysMessage", 0, 427, 800, 53},   {"LayerConfirmation", 0, 0, 800, 480},
    {"LayerLogin", 0, 0, 800, 480},
};

// For the design size 1280 x 782; the GUI root moves some views on resize.
const LayerRow kEditorLayers[OrvaneClientGUI::kLayerCount] = {
    {"LayerEditorConnect", 4, 238, 114, 232},        {"LayerEditorLibraryHome", 4, 4, 114, 146},
    {"LayerEditorChNames", 4, 160, 114, 68},         {"LayerEditorFaderBank", 4, 480, 114, 170},
    {"LayerEditorFxEdit", 4, 664, 114, 114},         {"LayerEditorMenu", 926, 126, 190, 344},
    {"LayerEditorMute", 926, 4, 190, 112},           {"LayerEditorChStrip", 119, 480, 861, 302},
    {"LayerEditorSendsOnFader", 1120, 4, 154, 474},  {"LayerEditorMasterStrip", 1013, 480, 260, 302},
    {"LayerEditorPopup", 0, 0, 1280, 782},
};

struct ViewRow {
    const char* layer;
    const char* name;
    bool keep;
};

const ViewRow kMainViews[] = {
    {"LayerToolBar", "View_ToolBar", true},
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
    {"LayerChView", "View_ChView", true},
    {"LayerNavigation", "View_SelChNavigation", true},
    {"LayerService", "View_ServiceMeter", true},
    {"LayerService", "View_ServiceScene", true},
    {"LayerService", "View_ServiceMonitor", true},
    {"LayerService", "View_ServiceFx", true},
    {"LayerService", "View_SettingMenu", true},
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
    {"LayerService", "View_SettingChLink", true},
    {"LayerService", "View_SettingChLinkSet", true},
    {"LayerService", "View_SettingWordClock", true},
    {"LayerIncoming", "View_SettingUserDefinedKey", true},
    {"LayerIncoming", "View_SettingUserDefinedKnob", true},
    {"LayerIncoming", "View_SettingUserDefinedFootSwitch", true},
    {"LayerIncoming", "View_SettingDateTime", true},
    {"LayerIncoming", "View_FxSelectType", true},
    {"LayerIncoming", "View_KeyboardScene", true},
    {"LayerIncoming", "View_KeyboardInputGain", true},
    {"LayerIncoming", "View_KeyboardOutGain", true},
    {"LayerIncoming", "View_KeyboardDelayTime", true},
    {"LayerIncoming", "View_KeyboardChAttribute", true},
    {"LayerIncoming", "View_KeyboardUnitname", true},
    {"LayerIncoming", "View_KeyboardAuthorization", true},
    {"LayerIncoming", "View_KeyboardPFLTrim", true},
    {"LayerIncoming", "View_KeyboardRTAOffset", true},
    {"LayerIncoming", "View_KeyboardMuteGroupName", true},
    {"LayerLibrary", "View_ServiceFadeTime", true},
    {"LayerLibrary", "View_ServiceLibrary", true},
    {"LayerLibrary", "View_ServiceAutoMixerDrav", true},
    {"LayerLibrarySub", "View_KeyboardLibrary", true},
    {"LayerLibrarySub", "View_KeyboardAutoMixerWeight", true},
    {"LayerSysMessage", "View_SystemMessage", true},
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
    {"LayerLogin", "View_OpeningSplash", false},
    // No course has this layer: registered, never opened.
    {"LayerDiagUpper", "View_ConfirmInitializeMemory", false},
    {"LayerDiagUpper", "View_ConfirmResetAllPortTrim", false},
    {"LayerDiagUpper", "View_ConfirmFaderCalibration", false},
};

// One per layer; the two popups share theirs.
const ViewRow kEditorViews[] = {
    {"LayerEditorConnect", "View_EditorConnect", true},
    {"LayerEditorLibraryHome", "View_EditorLibraryHome", true},
    {"LayerEditorChNames", "View_EditorChNames", true},
    {"LayerEditorFaderBank", "View_EditorFaderBank", true},
    {"LayerEditorFxEdit", "View_EditorFxEdit", true},
    {"LayerEditorMute", "View_EditorMute", true},
    {"LayerEditorMenu", "View_EditorMenu", true},
    {"LayerEditorChStrip", "View_EditorChStrip", true},
    {"LayerEditorMasterStrip", "View_EditorMasterStrip", true},
    {"LayerEditorSendsOnFader", "View_EditorSendsOnFader", true},
    {"LayerEditorPopup", "View_EditorPopupConnect", true},
    {"LayerEditorPopup", "View_EditorPopupDisconnect", true},
};

QSize layerSize(const LayerRow* rows, const char* layer) {
    for (unsigned int i = 0; i < OrvaneClientGUI::kLayerCount; ++i)
        if (qstrcmp(rows[i].name, layer) == 0) return QSize(rows[i].width, rows[i].height);
    return QSize(800, 480);
}

// The class a registry name stands for where the two differ.
const char* classOf(const char* name, ProductType type) {
    if (qstrcmp(name, "View_SelChInput") == 0)
        return type == PRODUCT_NONE || type == PRODUCT_RV8S || type == PRODUCT_RV8 ? "View_SelChInput_DRAV"
                                                                                   : "View_SelChInput";
    if (qstrcmp(name, "View_ServiceAutoMixerDrav") == 0) return "View_ServiceAutoMixer";
    return name;
}

template <class V>
UIWidgets::ViewHolder* holderOf(QObject* parent, const char* layer, const char* name, bool keep) {
    return new (std::nothrow) UIWidgets::DefaultViewHolder<V>(parent, layer, name, keep);
}

// The surface views that exist; null for those still standing in.
UIWidgets::ViewHolder* createEditorSurfaceHolder(QObject* parent, const char* layer, const char* name, bool keep) {
    typedef UIWidgets::ViewHolder* (*Make)(QObject*, const char*, const char*, bool);
    static const struct {
        const char* name;
        Make make;
    } kSurface[] = {
        {"View_EditorChStrip", &holderOf<View_EditorChStrip>},
        {"View_EditorMasterStrip", &holderOf<View_EditorMasterStrip>},
        {"View_EditorFaderBank", &holderOf<View_EditorFaderBank>},
        {"View_EditorSendsOnFader", &holderOf<View_EditorSendsOnFader>},
        {"View_EditorMenu", &holderOf<View_EditorMenu>},
        {"View_EditorLibraryHome", &holderOf<View_EditorLibraryHome>},
        {"View_EditorChNames", &holderOf<View_EditorChNames>},
        {"View_EditorMute", &holderOf<View_EditorMute>},
        {"View_EditorFxEdit", &holderOf<View_EditorFxEdit>},
        {"View_EditorConnect", &holderOf<View_EditorConnect>},
        {"View_EditorPopupConnect", &holderOf<View_EditorPopupConnect>},
        {"View_EditorPopupDisconnect", &holderOf<View_EditorPopupDisconnect>},
    };
    for (const auto& row : kSurface)
        if (qstrcmp(row.name, name) == 0) return row.make(parent, layer, name, keep);
    return nullptr;
}

}  // namespace

void OrvaneClientGUI::addMainLayers() {
    for (unsigned int i = 0; i < kLayerCount; ++i) {
        const LayerRow& r = kMainLayers[i];
        (void)m_MainLayers[i].initialize(QString::fromLatin1(r.name), QString(), r.x, r.y, r.width, r.height);
        (void)m_MainCourse.addLayer(m_MainLayers[i]);
    }
}

void OrvaneClientGUI::addEditorLayers() {
    for (unsigned int i = 0; i < kLayerCount; ++i) {
        const LayerRow& r = kEditorLayers[i];
        (void)m_EditorLayers[i].initialize(QString::fromLatin1(r.name), QString(), r.x, r.y, r.width, r.height);
        (void)m_EditorCourse.addLayer(m_EditorLayers[i]);
    }
}

void OrvaneClientGUI::registerViews() {
    const ProductType type = OrvaneProductInfo::getInstance()->productType();
    for (const ViewRow& r : kMainViews) {
        // The confirmation dialogs and entry screens that exist take their
        // stand-ins' places.
        UIWidgets::ViewHolder* holder = createConfirmationHolder(this, r.layer, r.name, r.keep);
        if (holder == nullptr) holder = createKeyboardHolder(this, r.layer, r.name, r.keep);
        if (holder == nullptr) holder = createSettingHolder(this, r.layer, r.name, r.keep);
        if (holder == nullptr) holder = createServiceHolder(this, r.layer, r.name, r.keep);
        if (holder == nullptr && qstrcmp(r.name, "View_Overview") == 0)
            holder = new (std::nothrow) View_Overview::ViewHolder_Overview(this, r.layer, r.name, r.keep);
        else if (holder == nullptr && qstrcmp(r.name, "View_ChView") == 0)
            holder = new (std::nothrow) UIWidgets::DefaultViewHolder<View_ChView>(this, r.layer, r.name, r.keep);
        else if (holder == nullptr && qstrcmp(r.name, "View_SelChView") == 0)
            holder = new (std::nothrow) View_SelChView::ViewHolder_SelChView(this, r.layer, r.name, r.keep);
        else if (holder == nullptr && qstrcmp(r.name, "View_SelChNavigation") == 0)
            holder = new (std::nothrow)
                UIWidgets::DefaultViewHolder<View_SelChNavigation>(this, r.layer, r.name, r.keep);
        else if (holder == nullptr && qstrcmp(r.name, "View_SelChEmpty") == 0)
            holder = new (std::nothrow) UIWidgets::DefaultViewHolder<View_SelChEmpty>(this, r.layer, r.name, r.keep);
        else if (holder == nullptr && qstrcmp(r.name, "View_SelChEQ") == 0)
            holder = new (std::nothrow) UIWidgets::DefaultViewHolder<View_SelChEQ>(this, r.layer, r.name, r.keep);
        else if (holder == nullptr && qstrcmp(r.name, "View_SelChComp") == 0)
            holder = new (std::nothrow) UIWidgets::DefaultViewHolder<View_SelChComp>(this, r.layer, r.name, r.keep);
        else if (holder == nullptr && qstrcmp(r.name, "View_SelChSendFrom") == 0)
            holder =
                new (std::nothrow) UIWidgets::DefaultViewHolder<View_SelChSendFrom>(this, r.layer, r.name, r.keep);
        else if (holder == nullptr && qstrcmp(r.name, "View_SelChToAUX") == 0)
            holder = new (std::nothrow) UIWidgets::DefaultViewHolder<View_SelChToAUX>(this, r.layer, r.name, r.keep);
        else if (holder == nullptr && qstrcmp(r.name, "View_SelChInput") == 0 &&
                 qstrcmp(classOf(r.name, type), "View_SelChInput_DRAV") == 0)
            holder = new (std::nothrow)
                UIWidgets::DefaultViewHolder<View_SelChInput_DRAV>(this, r.layer, r.name, r.keep);
        // The older family's page: never in the editor, which folds those
        // products into none.
        else if (holder == nullptr && qstrcmp(r.name, "View_SelChInput") == 0)
            holder = new (std::nothrow) UIWidgets::DefaultViewHolder<View_SelChInput>(this, r.layer, r.name, r.keep);
        else if (holder == nullptr && qstrcmp(r.name, "View_SelChLeveler") == 0)
            holder =
                new (std::nothrow) UIWidgets::DefaultViewHolder<View_SelChLeveler>(this, r.layer, r.name, r.keep);
        else if (holder == nullptr && qstrcmp(r.name, "View_SelChFx") == 0)
            holder = new (std::nothrow) UIWidgets::DefaultViewHolder<View_SelChFx>(this, r.layer, r.name, r.keep);
        else if (holder == nullptr && qstrcmp(r.name, "View_SelChGEQ") == 0)
            holder = new (std::nothrow) UIWidgets::DefaultViewHolder<View_SelChGEQ>(this, r.layer, r.name, r.keep);
        else if (holder == nullptr && qstrcmp(r.name, "View_SelChAssign") == 0)
            holder = new (std::nothrow) UIWidgets::DefaultViewHolder<View_SelChAssign>(this, r.layer, r.name, r.keep);
        else if (holder == nullptr && qstrcmp(r.name, "View_SelChOutput") == 0)
            holder = new (std::nothrow) UIWidgets::DefaultViewHolder<View_SelChOutput>(this, r.layer, r.name, r.keep);
        else if (holder == nullptr && qstrcmp(r.name, "View_SelChDelay") == 0)
            holder = new (std::nothrow) UIWidgets::DefaultViewHolder<View_SelChDelay>(this, r.layer, r.name, r.keep);
        else if (holder == nullptr && qstrcmp(r.name, "View_SelChDucker") == 0)
            holder = new (std::nothrow) UIWidgets::DefaultViewHolder<View_SelChDucker>(this, r.layer, r.name, r.keep);
        else if (holder == nullptr && qstrcmp(r.name, "View_SelChMember") == 0)
            holder = new (std::nothrow) UIWidgets::DefaultViewHolder<View_SelChMember>(this, r.layer, r.name, r.keep);
        else if (holder == nullptr && qstrcmp(r.name, "View_SelChGate") == 0)
            holder = new (std::nothrow) UIWidgets::DefaultViewHolder<View_SelChGate>(this, r.layer, r.name, r.keep);
        else if (holder == nullptr && qstrcmp(r.name, "View_SelChInsert") == 0)
            holder = new (std::nothrow) UIWidgets::DefaultViewHolder<View_SelChInsert>(this, r.layer, r.name, r.keep);
        else if (holder == nullptr && qstrcmp(r.name, "View_FxSelectType") == 0)
            holder =
                new (std::nothrow) UIWidgets::DefaultViewHolder<View_FxSelectType>(this, r.layer, r.name, r.keep);
        else if (holder == nullptr && qstrcmp(r.name, "View_ToolBar") == 0)
            holder = new (std::nothrow) UIWidgets::DefaultViewHolder<View_ToolBar>(this, r.layer, r.name, r.keep);
        else if (holder == nullptr && qstrcmp(r.name, "View_OpeningSplash") == 0)
            holder =
                new (std::nothrow) UIWidgets::DefaultViewHolder<View_OpeningSplash>(this, r.layer, r.name, r.keep);
        else if (holder == nullptr && qstrcmp(r.name, "View_SystemMessage") == 0)
            holder = new (std::nothrow)
                UIWidgets::DefaultViewHolder<View_SystemMessage>(this, r.layer, r.name, r.keep);
        // The effect unit page; the effect-rack keys learn from it which
        // unit is open.
        else if (holder == nullptr && qstrcmp(r.name, "View_ServiceFx") == 0)
            holder = new (std::nothrow) UIWidgets::DefaultViewHolder<View_ServiceFx>(this, r.layer, r.name, r.keep);
        else if (holder == nullptr)
            holder = new (std::nothrow) OrvaneStandInHolder(this, r.layer, r.name, r.keep,
                                                            layerSize(kMainLayers, r.layer), classOf(r.name, type));
        // A holder that could not be made is refused; the rest go on.
        if (addViewHolder(holder) == 0) m_RegisteredNames << QString::fromLatin1(r.name);
    }
    for (const ViewRow& r : kEditorViews) {
        UIWidgets::ViewHolder* holder = createEditorSurfaceHolder(this, r.layer, r.name, r.keep);
        if (holder == nullptr)
            holder = new (std::nothrow) OrvaneStandInHolder(this, r.layer, r.name, r.keep,
                                                            layerSize(kEditorLayers, r.layer));
        if (addViewHolder(holder) == 0) m_RegisteredNames << QString::fromLatin1(r.name);
    }
}

}  // namespace ORVANE
