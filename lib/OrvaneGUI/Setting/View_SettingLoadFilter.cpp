/*
 * Lets the user choose which parts of a project file to load, then starts the load. One row table
 * ties check box tags to parameters, model slots and selector positions; the methods that fill the
 * boxes, store them and build the selector all walk it. A refresh first settles the user account
 * widgets, then fills the boxes, then applies the mode, because each step depends on the one
 * before. Releasing a box only re-evaluates the Load button. Load runs execLoadProject() at once
 * or, with a client connected, after the confirmation result reaches eventNotification().
 */
#include "OrvaneGUI/Setting/View_SettingLoadFilter.h"

#include <QPainter>
#include <QPen>

#include "OrvaneGUI/OrvaneGUIHelper.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "WMSG/WarningManager.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

typedef OrvaneWidgetFactory LoadFilterF;
using UIWidgets::PAButton;
using UIWidgets::PaintStateInfo;

const char kLoadFilterMode[] = "/ConsoleStatus/GUI:0/View_SettingLoadFilter:0/SelectMode:0";
const char kLoadFilterCurrentUser[] = "/StaticSetup/UserAccount:0/CurrentUserIndex:0";
// Tag 0 is shared by the tabs, the bottom strip and the Load button, so it cannot identify a check
// box and can mark a row without one.
const unsigned int kLoadFilterNoBox = 0;
const int kLoadFilterOverride = -1;
const int kLoadFilterNoPosition = -2;

// The item table in row order: check box tag, parameter, model slot and
// selector position (the override flag and the mode row have none).
struct LoadFilterRow {
    unsigned int tag;
    const char* parameter;
    unsigned int slot;
    int position;
};
// Row 7 must stay the override flag and row 8 the mode, as kOverrideRow and kModeRow address them
// by index. Slot and position do not follow the row number: Recall Safe is row 4 with slot 5 and
// position 6. Slot 10 is absent because SLOT_CURRENT_USER takes it.
const LoadFilterRow kLoadFilterRows[View_SettingLoadFilter::kRowCount] = {
    {13, "/ConsoleStatus/GUI:0/View_SettingLoadFilter:0/On:0/Scene:0", 1, 0},
    {14, "/ConsoleStatus/GUI:0/View_SettingLoadFilter:0/On:0/Scene:1", 2, 1},
    {15, "/ConsoleStatus/GUI:0/View_SettingLoadFilter:0/On:0/Library:0", 3, 2},
    {16, "/ConsoleStatus/GUI:0/View_SettingLoadFilter:0/On:0/Library:1", 4, 3},
    {17, "/ConsoleStatus/GUI:0/View_SettingLoadFilter:0/On:0/RecallSafe:0", 5, 6},
    {18, "/ConsoleStatus/GUI:0/View_SettingLoadFilter:0/On:0/UserDefinedControl:0", 6, 5},
    {19, "/ConsoleStatus/GUI:0/View_SettingLoadFilter:0/On:0/CustomFaderBank:0", 7, 7},
    {25, "/ConsoleStatus/GUI:0/View_SettingLoadFilter:0/OverrideSceneLibraries:0", 8, kLoadFilterOverride},
    {kLoadFilterNoBox, kLoadFilterMode, View_SettingLoadFilter::SLOT_MODE, kLoadFilterNoPosition},
    {24, "/ConsoleStatus/GUI:0/View_SettingLoadFilter:0/On:0/UserAccount:0", 9, 8},
    {20, "/ConsoleStatus/GUI:0/View_SettingLoadFilter:0/On:0/DantePatch:0", 11, 4},
    {21, "/ConsoleStatus/GUI:0/View_SettingLoadFilter:0/On:0/DanteSetup:0", 12, 9},
};

bool isLoadFilterItemRow(unsigned int row) {
    return row != View_SettingLoadFilter::kOverrideRow && row != View_SettingLoadFilter::kModeRow;
}

const UIWidgets::PABaseData kLoadFilterBottom = {{KVariant(0), PaintStateInfo::IMAGE_TYPE_PIXMAP,
                                                  ":/Setting/SaveLoad/svld_bg_load"}};
// Both image arguments must be string literals, since the suffix is joined to them at compile
// time. The second state carries the mode value of the tab, 0 for All and 1 for Custom; the first
// carries -1, which is neither.
#define LOAD_FILTER_TAB(title, value, on, off)                                                             \
    {PAButton::Select, true, title, kCentred, 2,                                                          \
     {{KVariant(-1), 13, "#dadada", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_9PARTS, off, off "_handled"}, \
      {KVariant(value), 13, "#FFFFFF", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_9PARTS, on, on "_handled"}}, \
     0}
const UIWidgets::PAButtonData kLoadFilterAll =
    LOAD_FILTER_TAB("All", 0, ":/Common/Button/bt_tab_l_on", ":/Common/Button/bt_tab_l_off");
const UIWidgets::PAButtonData kLoadFilterCustom =
    LOAD_FILTER_TAB("Custom", 1, ":/Common/Button/bt_tab_r_on", ":/Common/Button/bt_tab_r_off");
#undef LOAD_FILTER_TAB
const UIWidgets::PAButtonData kLoadFilterBox = {
    PAButton::ToggleOnRelease, false, "", Qt::AlignLeft | Qt::AlignVCenter, 2,
    {{KVariant(0), 12, "#bebebe", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_PIXMAP,
      ":/Common/Button/bt_checkbox_off", ":/Common/Button/bt_checkbox_off_handled"},
     {KVariant(1), 12, "#bebebe", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_PIXMAP,
      ":/Common/Button/bt_checkbox_on", ":/Common/Button/bt_checkbox_on_handled"}},
    0};
const UIWidgets::PAButtonData kLoadFilterLoad = {
    PAButton::Push, false, "Load", kCentred, 1,
    {{KVariant(0), 13, "#dadada", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_9PARTS, ":/Common/Button/bt_off",
      ":/Common/Button/bt_on_handled"},
     {}},
    0};

#define LOAD_FILTER_LABEL(tag, x, y, w, h, text) \
    {LoadFilterF::WT_LABEL, nullptr, tag, x, y, w, h, nullptr, nullptr, nullptr, false, false, false, nullptr, nullptr, text, nullptr}
// Unlike the tabs, a box is given no parameter, so ticking it changes only the screen until
// pushMemory() runs. Its rectangle spans the caption too: the Scene A box ends at 148 + 158 = 306,
// as does its label at 190 + 116.
#define LOAD_FILTER_BOX(tag, x, y, w, h) \
    {LoadFilterF::WT_BUTTON, nullptr, tag, x, y, w, h, nullptr, nullptr, nullptr, true, false, false, nullptr, nullptr, &kLoadFilterBox, nullptr}
#define LOAD_FILTER_TEXT(name, text)                                                                              \
    const UIWidgets::PALabelData name = {false, 12, "#bebebe", Qt::AlignLeft | Qt::AlignVCenter, text, \
                                         {KVariant(0), 0, nullptr}}
LOAD_FILTER_TEXT(kLoadFilterScene, "Scene");
LOAD_FILTER_TEXT(kLoadFilterSceneA, "Scene A");
LOAD_FILTER_TEXT(kLoadFilterSceneB, "Scene B");
LOAD_FILTER_TEXT(kLoadFilterLibrary, "Library");
LOAD_FILTER_TEXT(kLoadFilterLibraryA, "Library A");
LOAD_FILTER_TEXT(kLoadFilterLibraryB, "Library B");
LOAD_FILTER_TEXT(kLoadFilterDantePatch, "Dante Patch");
LOAD_FILTER_TEXT(kLoadFilterSetup, "Setup");
LOAD_FILTER_TEXT(kLoadFilterUserDefined, "User Defined Controls");
LOAD_FILTER_TEXT(kLoadFilterFaderBank, "Custom Fader Bank");
LOAD_FILTER_TEXT(kLoadFilterRecallSafe, "Recall Safe");
LOAD_FILTER_TEXT(kLoadFilterDanteSetup, "Dante Setup");
LOAD_FILTER_TEXT(kLoadFilterUserAccount, "User Account");
LOAD_FILTER_TEXT(kLoadFilterGuest, "Guest");
#undef LOAD_FILTER_TEXT

// Tags decide what the mode hides. Tags 1 to 21 belong to the custom choice; 22 to 25, the user
// account group and the override box, stay visible in both modes. A new custom item needs a tag
// within the range that changeView() tests.
const LoadFilterF::WidgetData kLoadFilterWidgets[] = {
    {LoadFilterF::WT_BUTTON, nullptr, 0, 233, 64, 167, 42, kLoadFilterMode, nullptr, nullptr, true, false, false,
     nullptr, nullptr, &kLoadFilterAll, nullptr},
    {LoadFilterF::WT_BUTTON, nullptr, 0, 400, 64, 167, 42, kLoadFilterMode, nullptr, nullptr, true, false, false,
     nullptr, nullptr, &kLoadFilterCustom, nullptr},
    LOAD_FILTER_LABEL(1, 60, 125, 116, 40, &kLoadFilterScene),
    LOAD_FILTER_LABEL(2, 190, 125, 116, 40, &kLoadFilterSceneA),
    LOAD_FILTER_BOX(13, 148, 125, 158, 40),
    LOAD_FILTER_LABEL(3, 190, 170, 116, 40, &kLoadFilterSceneB),
    LOAD_FILTER_BOX(14, 148, 170, 158, 40),
    LOAD_FILTER_LABEL(4, 60, 234, 104, 40, &kLoadFilterLibrary),
    LOAD_FILTER_LABEL(5, 190, 223, 116, 40, &kLoadFilterLibraryA),
    LOAD_FILTER_BOX(15, 148, 223, 158, 40),
    LOAD_FILTER_LABEL(6, 190, 268, 116, 40, &kLoadFilterLibraryB),
    LOAD_FILTER_BOX(16, 148, 268, 158, 40),
    LOAD_FILTER_LABEL(11, 190, 313, 116, 40, &kLoadFilterDantePatch),
    LOAD_FILTER_BOX(20, 148, 313, 158, 40),
    LOAD_FILTER_LABEL(7, 350, 125, 116, 40, &kLoadFilterSetup),
    LOAD_FILTER_LABEL(8, 530, 125, 190, 40, &kLoadFilterUserDefined),
    LOAD_FILTER_BOX(18, 488, 125, 232, 40),
    LOAD_FILTER_LABEL(9, 530, 170, 190, 40, &kLoadFilterFaderBank),
    LOAD_FILTER_BOX(19, 488, 170, 232, 40),
    LOAD_FILTER_LABEL(10, 530, 215, 116, 40, &kLoadFilterRecallSafe),
    LOAD_FILTER_BOX(17, 488, 215, 158, 40),
    LOAD_FILTER_LABEL(12, 530, 260, 116, 40, &kLoadFilterDanteSetup),
    LOAD_FILTER_BOX(21, 488, 260, 158, 40),
    LOAD_FILTER_LABEL(22, 350, 312, 116, 40, &kLoadFilterUserAccount),
    LOAD_FILTER_LABEL(23, 530, 312, 214, 40, &kLoadFilterGuest),
    LOAD_FILTER_BOX(24, 488, 312, 259, 40),
    {LoadFilterF::WT_BASE, nullptr, 0, 0, 370, 800, 44, nullptr, nullptr, nullptr, false, false, false, nullptr,
     nullptr, &kLoadFilterBottom, nullptr},
    {LoadFilterF::WT_BUTTON, "Load", 0, 328, 371, 138, 42, nullptr, nullptr, nullptr, true, false, false, nullptr,
     nullptr, &kLoadFilterLoad, nullptr},
    LOAD_FILTER_BOX(25, 483, 372, 300, 40),
    {}};
#undef LOAD_FILTER_LABEL
#undef LOAD_FILTER_BOX

}  // namespace

View_SettingLoadFilter::View_SettingLoadFilter(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractIncoming(info, parent) {
    setObjectName(QStringLiteral("View_SettingLoadFilter"));
    (void)setHeaderButtonType(HEADER_BUTTON_CANCEL);
    (void)setTitle(QStringLiteral(":/Setting/Background/stt_ttl_loadselect"));
    OrvaneWidgetFactory factory;
    (void)factory.create(this, kLoadFilterWidgets);
    m_LoadButton = findChild<PAButton*>(QStringLiteral("Load"));
    // The constructor ends here without the button: the slots below are not registered and no box
    // is connected.
    if (m_LoadButton == nullptr) {
        K_DBGBRK();
        return;
    }
    (void)connect(m_LoadButton, &PAButton::released, this, &View_SettingLoadFilter::releaseButtonLoad);
    for (unsigned int row = 0; row < kRowCount; ++row) {
        setParameterName(QLatin1String(kLoadFilterRows[row].parameter), kLoadFilterRows[row].slot, false);
        if (!isLoadFilterItemRow(row)) continue;
        if (PAButton* box = checkBox(row))
            (void)connect(box, &PAButton::released, this, &View_SettingLoadFilter::releaseButtonCheck);
    }
    setParameterName(QLatin1String(kLoadFilterCurrentUser), SLOT_CURRENT_USER, false);
}

View_SettingLoadFilter::~View_SettingLoadFilter() = default;

kerr_t View_SettingLoadFilter::getBookmarkTitle(QString& out) const {
    out = QStringLiteral("LOAD FILTER");
    return 0;
}

// Null also for a row out of range and for a tagged child that is missing or no PAButton, so
// callers test the result.
PAButton* View_SettingLoadFilter::checkBox(unsigned int row) const {
    if (row >= kRowCount || kLoadFilterRows[row].tag == kLoadFilterNoBox) return nullptr;
    return qobject_cast<PAButton*>(findChildByTag(kLoadFilterRows[row].tag, 0xFFFFFFFF));
}

// The item to load arrives in the options. If it is missing or of another type, m_Item becomes a
// null item, so the file of an earlier opening does not linger.
kerr_t View_SettingLoadFilter::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t r = View_AbstractIncoming::eventOpen(rect, options);
    const QVariant item = options.value(QStringLiteral("_ItemCache"));
    m_Item = item.canConvert<FileItemCache>() ? item.value<FileItemCache>() : FileItemCache(nullptr);
    return r;
}

// The order matters. Pulling before the user account widgets are settled would skip a box that is
// still disabled but about to be enabled for user 0. changeView() comes last because in custom
// mode it judges the Load button by the finished box states.
kerr_t View_SettingLoadFilter::eventRefresh() {
    const kerr_t r = View_AbstractIncoming::eventRefresh();
    (void)updateUserAccountWidgets();
    (void)pullMemory();
    (void)changeView();
    return r;
}

kerr_t View_SettingLoadFilter::modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) {
    const kerr_t r = View_AbstractIncoming::modelValueChanged(index, data);
    // The tabs write the mode; the boxes show the parameters only at a refresh.
    if (index == SLOT_MODE) {
        (void)changeView();
        // paintEvent() draws the section lines only in custom mode, so the page itself needs a
        // repaint besides its widgets.
        update();
    } else if (index == SLOT_CURRENT_USER) {
        (void)updateUserAccountWidgets();
    }
    return r;
}

// User index 0 is the administrator. For another user both labels and the box are disabled and the
// box is forced off; being disabled, it is then skipped when boxes are filled, stored or turned
// into a selector. An unreadable index changes nothing.
kerr_t View_SettingLoadFilter::updateUserAccountWidgets() {
    const KVariant user = modelValue(SLOT_CURRENT_USER);
    if (!user.isValid()) return kFail;
    const bool administrator = user.toUInt32() == 0;
    for (unsigned int tag : {22u, 23u, 24u}) {
        UIWidgets::PAWidget* w = findChildByTag(tag, 0xFFFFFFFF);
        if (w == nullptr) continue;
        w->setEnabled(administrator);
        if (!administrator)
            if (PAButton* box = qobject_cast<PAButton*>(w)) (void)box->changeState(0, false);
    }
    return 0;
}

// Disabled boxes are left out so that a parameter cannot tick them again. A slot without model
// data ends the pass: boxes of earlier rows are already set, later ones keep their state.
kerr_t View_SettingLoadFilter::pullMemory() {
    for (unsigned int row = 0; row < kRowCount; ++row) {
        PAButton* box = checkBox(row);
        if (box == nullptr || !box->isEnabled()) continue;
        if (modelData(kLoadFilterRows[row].slot) == nullptr) return kFail;
        (void)box->changeState(modelValueUInt(kLoadFilterRows[row].slot) != 0 ? 1 : 0, false);
    }
    return 0;
}

// A slot without model data is skipped here and the remaining rows are still written. A disabled
// user account box writes nothing, so the stored choice survives a load by a user other than the
// administrator.
kerr_t View_SettingLoadFilter::pushMemory() {
    for (unsigned int row = 0; row < kRowCount; ++row) {
        PAButton* box = checkBox(row);
        if (box == nullptr || !box->isEnabled() || modelData(kLoadFilterRows[row].slot) == nullptr) continue;
        (void)setModelValue(KVariant(box->currentState() != 0 ? 1u : 0u), kLoadFilterRows[row].slot);
    }
    return 0;
}

bool View_SettingLoadFilter::isModeAll() const {
    const KVariant mode = modelValue(SLOT_MODE);
    return !mode.isValid() || mode.toUInt32() == 0;
}

// Ticking only the override box still gives true, because that box chooses no content.
bool View_SettingLoadFilter::isAllOff() const {
    for (unsigned int row = 0; row < kRowCount; ++row) {
        if (!isLoadFilterItemRow(row)) continue;
        const PAButton* box = checkBox(row);
        if (box != nullptr && box->isEnabled() && box->currentState() != 0) return false;
    }
    return true;
}

kerr_t View_SettingLoadFilter::setLoadButton(bool modeAll) {
    if (m_LoadButton == nullptr) return kFail;
    m_LoadButton->setEnabled(modeAll || !isAllOff());
    return 0;
}

// An unreadable mode leaves the widgets and the Load button alone, whereas isModeAll() counts it
// as All. Hiding a box does not disable it, so hidden boxes keep their state and still count in
// pushMemory() and generateLoadSelector().
kerr_t View_SettingLoadFilter::changeView() {
    const KVariant mode = modelValue(SLOT_MODE);
    if (!mode.isValid()) return kFail;
    const bool all = mode.toUInt32() == 0;
    for (UIWidgets::PAWidget* w : findChildren<UIWidgets::PAWidget*>()) {
        if (w->tag() >= 1 && w->tag() <= 21) w->setVisible(!all);
    }
    return setLoadButton(all);
}

// The user account box stays visible in All mode, so a release can come in either mode. Passing
// the current mode keeps Load enabled in All even when that box goes off.
void View_SettingLoadFilter::releaseButtonCheck(PAButton*) { (void)setLoadButton(isModeAll()); }

// With a client connected, nothing is loaded or stored yet. The confirmation view receives the
// names of this layer and view, and the parameters stay as they were if the user declines.
void View_SettingLoadFilter::releaseButtonLoad(PAButton*) {
    if (!OrvaneGUIHelper::isClientConnecting()) {
        (void)execLoadProject();
        return;
    }
    UIWidgets::ViewOptions o;
    o.insert(QStringLiteral("_ConfirmType"), QStringLiteral("_Load"));
    o.insert(QStringLiteral("_ReturnLayerName"), viewInfo().layerName());
    o.insert(QStringLiteral("_ReturnViewName"), viewInfo().viewName());
    (void)getGUISystem().sendOpenViewEvent(QStringLiteral("View_ConfirmDisconnectNetwork"), o, true);
}

// A hidden page acts on neither a confirmation nor a disconnect. Losing the _SaveLoad connector
// cancels the page, while other USB messages are answered as ignored. A false or absent _Result
// does nothing.
kerr_t View_SettingLoadFilter::eventNotification(const UIWidgets::ViewOptions& options) {
    if (!isVisible()) return UIWidgets::RES_IGNORED;
    const QString type = options.value(QStringLiteral("_NotificationType")).toString();
    if (type == QLatin1String("_USBConnectionStatus")) {
        if (options.value(QStringLiteral("_USBConnectorName")).toString() != QLatin1String("_SaveLoad") ||
            options.value(QStringLiteral("_Status")).toString() != QLatin1String("_Disconnect"))
            return UIWidgets::RES_IGNORED;
        (void)onCancel();
        return 0;
    }
    if (type == QLatin1String("_ConfirmResult") && options.value(QStringLiteral("_Result")).toBool())
        (void)execLoadProject();
    return 0;
}

// Reads the boxes, not the parameters. Overwriting protected items starts on and then follows the
// override box if that is enabled. Example: custom mode with only Library B ticked sets position 3
// on, the positions of the other enabled boxes off, overwriting off and WHOLE_PROJECT off.
MMSFUNC::LoadItemSelectorForKR View_SettingLoadFilter::generateLoadSelector() const {
    MMSFUNC::LoadItemSelectorForKR selector;
    (void)selector.setAll(false);
    (void)selector.setOverwriteProtectedItems(true);
    for (unsigned int row = 0; row < kRowCount; ++row) {
        if (row == kModeRow) continue;
        const PAButton* box = checkBox(row);
        if (box == nullptr || !box->isEnabled()) continue;
        const bool on = box->currentState() != 0;
        if (kLoadFilterRows[row].position == kLoadFilterOverride)
            (void)selector.setOverwriteProtectedItems(on);
        else
            (void)selector.setSelector((unsigned int)kLoadFilterRows[row].position, on);
    }
    (void)selector.setSelector(MMSFUNC::LoadItemSelectorForKR::WHOLE_PROJECT, isModeAll());
    return selector;
}

// Stores the boxes, opens the progress view, then loads. If the view cannot be opened, the load is
// not tried. A failed load closes the view again; after a successful one it is left open here.
// onDone() is called in all three cases.
kerr_t View_SettingLoadFilter::execLoadProject() {
    (void)pushMemory();
    const MMSFUNC::LoadItemSelectorForKR selector = generateLoadSelector();
    UIWidgets::IGUISystem& gui = getGUISystem();
    UIWidgets::ViewOptions o;
    o.insert(QStringLiteral("_Message"), QStringLiteral("Loading..."));
    kerr_t r = gui.sendOpenViewEvent(QStringLiteral("View_ConfirmProgressBarSaveLoad"), o, true);
    if (r < 0) {
        (void)WMSG::requestWarningMessage("WMID_OPERATION_FAILED");
    } else {
        r = FileItemCacheList::load(m_Item, &selector);
        if (r < 0) {
            (void)WMSG::requestWarningMessage("WMID_OPERATION_FAILED");
            (void)gui.sendCloseViewEvent(QStringLiteral("LayerConfirmation"),
                                         QStringLiteral("View_ConfirmProgressBarSaveLoad"), true);
        }
    }
    (void)onDone();
    return r < 0 ? kFail : 0;
}

// The line at 359 shows in both modes. The other two divide the custom groups: 216 lies between
// Scene B, ending at 170 + 40 = 210, and Library A at 223; 305 lies between Dante Setup, ending at
// 300, and User Account at 312.
void View_SettingLoadFilter::paintEvent(QPaintEvent* event) {
    View_AbstractIncoming::paintEvent(event);
    const KVariant mode = modelValue(SLOT_MODE);
    if (!mode.isValid()) return;
    QPainter p(this);
    p.setPen(QPen(QColor(QLatin1String("#808080")), 1));
    p.drawLine(19, 359, 19 + 761, 359);
    if (mode.toUInt32() != 0) {
        p.drawLine(53, 216, 53 + 230, 216);
        p.drawLine(343, 305, 343 + 410, 305);
    }
}

// Takes the focus away from the page's widgets instead of giving it to one of them.
kerr_t View_SettingLoadFilter::setDefaultFocus() {
    if (!isCurrentFocusedView()) return kFail;
    if (QWidget* focused = focusWidget()) focused->clearFocus();
    clearFocus();
    return 0;
}

}  // namespace ORVANE
