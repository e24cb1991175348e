/*
 * Turns a page's registry name into a new view holder and supplies the list of pages that programs
 * register. createOrvaneViewHolder asks the page folders' factories first, with the name as
 * registered, and searches kScreens last, by the class name that orvaneViewClassName gives.
 * consolePageTable joins kSharedPages with a program's own rows; it makes no holders and does not
 * check that a name can be made. A new screen that no folder factory makes therefore needs a row
 * in kScreens and one in a registry table.
 */
#include "OrvaneGUI/OrvaneViewHolders.h"

#include <string.h>

#include <iterator>
#include <new>

#include "OrvaneGUI/CheckPages/View_TestFader.h"
#include "OrvaneGUI/CheckPages/View_TestImageViewer.h"
#include "OrvaneGUI/CheckPages/View_TestLcd.h"
#include "OrvaneGUI/CheckPages/View_TestTouchDraw.h"
#include "OrvaneGUI/Confirm/ConfirmationViews.h"
#include "OrvaneGUI/Diag/View_Diag.h"
#include "OrvaneGUI/Diag/View_DiagLcd.h"
#include "OrvaneGUI/Diag/View_DiagTouch.h"
#include "OrvaneGUI/Diag/View_Maintenance.h"
#include "OrvaneGUI/Help/HelpViews.h"
#include "OrvaneGUI/Keyboard/KeyboardViews.h"
#include "OrvaneGUI/Main/View_ChView.h"
#include "OrvaneGUI/Main/View_DAWRemote.h"
#include "OrvaneGUI/Main/View_FxSelectType.h"
#include "OrvaneGUI/Main/View_OpeningSplash.h"
#include "OrvaneGUI/Main/View_SelChFx.h"
#include "OrvaneGUI/Main/View_SelChGEQ.h"
#include "OrvaneGUI/Main/View_SelChGate.h"
#include "OrvaneGUI/Main/View_SelChInput.h"
#include "OrvaneGUI/Main/View_SelChInput_DRAV.h"
#include "OrvaneGUI/Main/View_SelChInsert.h"
#include "OrvaneGUI/Main/View_SelChLeveler.h"
#include "OrvaneGUI/Main/View_ToolBar.h"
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
#include "OrvaneGUI/Service/ServiceViews.h"
#include "OrvaneGUI/Service/View_ServiceRack.h"
#include "OrvaneGUI/Setting/SettingViews.h"
#include "OrvaneGUI/Setting/View_Lock.h"
#include "OrvaneGUI/Setting/View_SettingBrightness.h"
#include "OrvaneGUI/Setting/View_SettingPatchPlayBack.h"
#include "OrvaneGUI/Setting/View_SettingPatchRecorder.h"
#include "OrvaneGUI/View_ContextMenu.h"
#include "OrvaneGUI/View_Overview.h"
#include "OrvaneGUI/View_ServiceFx.h"
#include "OrvaneGUI/View_SystemMessage.h"

namespace ORVANE {

namespace {

// One signature for all makers lets kScreens keep them as plain function pointers; the arguments
// are the owner, the layer, the registry name and the keep flag.
typedef UIWidgets::ViewHolder* (*MakeHolder)(QObject*, const char*, const char*, bool);

// Each use in kScreens instantiates this for one view class, so the class is fixed at compile time
// while layer, name and keep come with the call.
template <class V>
UIWidgets::ViewHolder* plain(QObject* parent, const char* layer, const char* view, bool keep) {
    // The holder is given the registry name, which can differ from the name of its view class. The
    // nothrow form gives null when memory runs out, and that null goes on to the caller of
    // createOrvaneViewHolder.
    return new (std::nothrow) UIWidgets::DefaultViewHolder<V>(parent, layer, view, keep);
}

// Holders with opening rules of their own.
template <class H>
UIWidgets::ViewHolder* special(QObject* parent, const char* layer, const char* view, bool keep) {
    // The holder class needs a constructor with these four arguments in this order; one with
    // another constructor gets a maker of its own, as the context menu does.
    return new (std::nothrow) H(parent, layer, view, keep);
}

// Its layer and name are its own.
UIWidgets::ViewHolder* contextMenu(QObject* parent, const char*, const char*, bool) {
    // The keep flag is dropped along with the layer and name, so the values of a registry row have
    // no effect on this holder.
    return new (std::nothrow) ViewHolder_ContextMenu(parent);
}

// Pairs a class name with its maker. The name is the one orvaneViewClassName returns, not always
// the registered one: View_SelChInput_DRAV has a row here but none in kSharedPages.
struct ScreenRow {
    // Compared by exact text, so its spelling, capitals included, must match the translated name.
    const char* name;
    // Called without a null test, so a row must carry a maker.
    MakeHolder make;
};

// The screens outside the page folders' tables, by class name.
const ScreenRow kScreens[] = {
    {"View_ToolBar", &plain<View_ToolBar>},
    {"View_Overview", &special<View_Overview::ViewHolder_Overview>},
    {"View_SelChView", &special<View_SelChView::ViewHolder_SelChView>},
    {"View_SelChInput_DRAV", &plain<View_SelChInput_DRAV>},
    {"View_SelChInput", &plain<View_SelChInput>},
    {"View_SelChEQ", &plain<View_SelChEQ>},
    {"View_SelChGate", &plain<View_SelChGate>},
    {"View_SelChComp", &plain<View_SelChComp>},
    {"View_SelChAssign", &plain<View_SelChAssign>},
    {"View_SelChDucker", &plain<View_SelChDucker>},
    {"View_SelChGEQ", &plain<View_SelChGEQ>},
    {"View_SelChLeveler", &plain<View_SelChLeveler>},
    {"View_SelChSendFrom", &plain<View_SelChSendFrom>},
    {"View_SelChToAUX", &plain<View_SelChToAUX>},
    {"View_SelChOutput", &plain<View_SelChOutput>},
    {"View_SelChMember", &plain<View_SelChMember>},
    {"View_SelChFx", &plain<View_SelChFx>},
    {"View_SelChEmpty", &plain<View_SelChEmpty>},
    {"View_SelChDelay", &plain<View_SelChDelay>},
    {"View_SelChInsert", &plain<View_SelChInsert>},
    {"View_SelChNavigation", &plain<View_SelChNavigation>},
    {"View_ChView", &plain<View_ChView>},
    {"View_DAWRemote", &special<View_DAWRemote::ViewHolder_DAWRemote>},
    {"View_FxSelectType", &plain<View_FxSelectType>},
    // The effect unit page; the effect-rack keys learn from it which unit
    // is open.
    {"View_ServiceFx", &plain<View_ServiceFx>},
    {"View_ServiceRack", &plain<View_ServiceRack>},
    {"View_SettingBrightness", &plain<View_SettingBrightness>},
    {"View_SettingPatchPlayBack", &plain<View_SettingPatchPlayBack>},
    {"View_SettingPatchRecorder", &plain<View_SettingPatchRecorder>},
    {"View_Lock", &plain<View_Lock>},
    {"View_PowerSaving", &plain<View_PowerSaving>},
    {"View_OpeningSplash", &plain<View_OpeningSplash>},
    {"View_SystemMessage", &plain<View_SystemMessage>},
    {"View_ContextMenu", &contextMenu},
    {"View_Diag", &special<View_Diag::ViewHolder_Diag>},
    {"View_Maintenance", &special<View_Maintenance::ViewHolder_Maintenance>},
    {"View_DiagLcd", &special<View_DiagLcd::ViewHolder_DiagLcd>},
    {"View_DiagTouch", &special<View_DiagTouch::ViewHolder_DiagTouch>},
    // The test pages of a console that offers them.
    {"View_TestFader", &plain<View_TestFader>},
    {"View_TestImageViewer", &plain<View_TestImageViewer>},
    {"View_TestLcd", &plain<View_TestLcd>},
    {"View_TestTouchDraw", &plain<View_TestTouchDraw>},
};

// Outside the confirmation pages each row keeps its instance; in LayerConfirmation only
// View_ConfirmWarning does. The names are registry names: View_SelChInput stands here once, and
// the class behind it is chosen when the holder is made. Screens of kScreens without a row here,
// such as View_Lock or View_Diag, get into consolePageTable's result only through the program's
// own rows.
const OrvanePageRow kSharedPages[] = {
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
    // The editor has no such layer: registered there, never opened.
    {"LayerDiagUpper", "View_ConfirmInitializeMemory", false},
    {"LayerDiagUpper", "View_ConfirmResetAllPortTrim", false},
    {"LayerDiagUpper", "View_ConfirmFaderCalibration", false},
};

}  // namespace

// The own rows follow in the order given. Duplicates are not looked for: a page named in both
// tables is in the result twice.
std::vector<OrvanePageRow> consolePageTable(const OrvanePageRow* own, size_t ownCount) {
    // Copies the rows but not the texts: layer and name still point to the strings of the table
    // they came from, so the strings of own must outlive the result.
    std::vector<OrvanePageRow> pages(std::begin(kSharedPages), std::end(kSharedPages));
    // With ownCount 0 the range is empty and nothing is added, even when own is null.
    pages.insert(pages.end(), own, own + ownCount);
    return pages;
}

// The result is a literal or viewName itself, not a new string, so it must not be freed and may
// live only as long as the argument. For example, View_SelChInput gives View_SelChInput_DRAV for
// PRODUCT_RV8, and stays View_SelChInput for a product that is not tested below.
const char* orvaneViewClassName(const char* viewName, ProductType product) {
    if (viewName == nullptr) return nullptr;
    // The older family's input page never shows on this platform's consoles
    // (nor in the editor, which folds the older products into none).
    if (strcmp(viewName, "View_SelChInput") == 0)
        return product == PRODUCT_NONE || product == PRODUCT_RV8S || product == PRODUCT_RV8 ? "View_SelChInput_DRAV"
                                                                                           : "View_SelChInput";
    // Unlike the input page, this translation does not depend on the product.
    if (strcmp(viewName, "View_ServiceAutoMixerDrav") == 0) return "View_ServiceAutoMixer";
    // Any other name, known or not, comes back unchanged; a returned name is no proof that the
    // page exists.
    return viewName;
}

// The first factory that answers wins, so a name made by a page folder hides a kScreens row of the
// same name. layerName is passed on without a test.
UIWidgets::ViewHolder* createOrvaneViewHolder(QObject* parent, const char* layerName, const char* viewName, bool keep,
                                              ProductType product) {
    // The search at the end relies on this test: with a name present cls is not null either, so
    // strcmp gets two strings.
    if (viewName == nullptr) return nullptr;
    UIWidgets::ViewHolder* holder = createConfirmationHolder(parent, layerName, viewName, keep);
    // A null answer is taken to mean that the folder does not carry the name, and the search goes
    // on with the next one.
    if (holder == nullptr) holder = createKeyboardHolder(parent, layerName, viewName, keep);
    if (holder == nullptr) holder = createSettingHolder(parent, layerName, viewName, keep);
    if (holder == nullptr) holder = createServiceHolder(parent, layerName, viewName, keep);
    if (holder == nullptr) holder = createHelpHolder(parent, layerName, viewName, keep);
    if (holder != nullptr) return holder;
    // Only the kScreens search uses the translated name; the factories above got the registered
    // one. For View_SelChInput on PRODUCT_RV8S, cls is View_SelChInput_DRAV, the fourth row
    // matches, and its maker builds the holder of that class under the name View_SelChInput.
    const char* cls = orvaneViewClassName(viewName, product);
    // Each class name occurs once in the table, so the order of the rows does not affect the
    // result.
    for (const ScreenRow& r : kScreens)
        if (strcmp(r.name, cls) == 0) return r.make(parent, layerName, viewName, keep);
    // Reached for an unknown name. A failed allocation has already returned null from the maker,
    // so the caller cannot tell the two apart.
    return nullptr;
}

}  // namespace ORVANE
