/*
 * Shows and edits the effect that belongs to the selected channel, in one of four kinds: two
 * sends, an insert, or the channel's own effect. The kind arrives with the open options and,
 * together with the channel, decides which effect channel, slot number and parameter addresses
 * apply. Changes to the channel or plug-in arrive through modelValueChanged, which rebuilds the
 * inner Widget_Fx and then restores the page and focus remembered for that slot. Copy, paste,
 * compare and default act on the same effect channel. The kind has to be set before addresses with
 * macros can be resolved, and the inner screen must exist before its page is restored.
 */
#include "OrvaneGUI/Main/View_SelChFx.h"

#include <new>

#include <QApplication>
#include <QFocusEvent>
#include <QPainter>

#include "FxAPI/fxapi_FxExpression.h"
#include "OrvaneCore/OrvaneChInfoMetaType.h"
#include "OrvaneCore/OrvaneCopyBuffer.h"
#include "OrvaneCore/OrvaneMeterPool.h"
#include "OrvaneCore/OrvaneUserLevel.h"
#include "OrvaneGUI/Common/Widget_FocusableLabel.h"
#include "OrvaneGUI/Common/Widget_Fx.h"
#include "OrvaneGUI/Common/Widget_Meter.h"
#include "OrvaneGUI/OrvaneContextMenu.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "OrvaneGUI/OrvaneGUISystem.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUISystem/gui_Result.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "UI/GUIWidget/gui_PASlider2.h"
#include "WMSG/WarningManager.h"

namespace ORVANE {

namespace selchfx {
namespace {

typedef OrvaneWidgetFactory XF;
typedef UIWidgets::PaintStateInfo XPaint;
using UIWidgets::PAButton;
using UIWidgets::PAWidget;

// The parts beginning with # are placeholders, which evaluateParameterAddress replaces for the
// current kind and channel.
const char kSelChFxPluginAddress[] = "/FX/#SEL_FX/Param:0/PluginName:0";
const char kSelChFxLibraryAddress[] = "/FX/#SEL_FX/Param:0/LibraryName:0";
const char kSelChFxSafeOnAddress[] = "/Setup/RecallSafe:0/KR:0/#SEL_RSAFE_FXTYPE/SafeOn:0";
const char kSelChFxTargetAddress[] = "/Setup/RecallSafe:0/KR:0/#SEL_RSAFE_FXTYPE/Target:0";
const char kSelChFxUserAddress[] = "/StaticSetup/UserAccount/CurrentUserIndex";
// The right asked for before the effect type may be changed or the effect reset to its default.
const ChannelUserLevel kSelChFxEffectRight = (ChannelUserLevel)3;
// The channel's module bit of each kind; the titles of the bookmarks.
const unsigned kSelChFxModuleOfKind[4] = {9, 10, 11, 8};
const char* const kSelChFxTitles[4] = {"TO FX1", "TO FX2", "INS FX", "FX"};
// Channel categories that the two send kinds resolve to in generateChInfo: this one on console
// products, the next one on the others.
const int kSelChFxEffectBus = 15;
const int kSelChFxEffectReturn = 6;

const UIWidgets::PABaseData kSelChFxBlack = {{KVariant(0), XPaint::IMAGE_TYPE_COLOR, "#000000"}};
const UIWidgets::PABaseData kSelChFxOverText = {{KVariant(0), XPaint::IMAGE_TYPE_PIXMAP, ":/Common/Meter/meter_text_over"}};
const UIWidgets::PABaseData kSelChFxScale = {
    {KVariant(0), XPaint::IMAGE_TYPE_PIXMAP, ":/Common/Meter/meter_selch_standard_text_scale"}};
const UIWidgets::PALabelData kSelChFxSend = {
    false, 12, "#bebebe", kCentred, "Send", {KVariant(0), XPaint::IMAGE_TYPE_NONE, nullptr}};
const UIWidgets::PALabelData kSelChFxOut = {
    false, 12, "#bebebe", kCentred, "OUT", {KVariant(0), XPaint::IMAGE_TYPE_NONE, nullptr}};
const UIWidgets::PALabelData kSelChFxLevel = {
    true, 13, "white", kCentred, "", {KVariant(0), XPaint::IMAGE_TYPE_COLOR, "transparent"}};
const UIWidgets::PAButtonData kSelChFxOn = {
    PAButton::ToggleOnRelease,
    true,
    "ON",
    kCentred,
    2,
    {{KVariant(0), 13, "#a6a6a6", nullptr, nullptr, XPaint::IMAGE_TYPE_PIXMAP, ":/Common/Button/bt_off",
      ":/Common/Button/bt_off_handled"},
     {KVariant(1), 13, "#181818", nullptr, nullptr, XPaint::IMAGE_TYPE_PIXMAP, ":/Common/Button/bt_on",
      ":/Common/Button/bt_on_handled"}},
    0};
const UIWidgets::PAButtonData kSelChFxPre = {
    PAButton::ToggleOnRelease,
    true,
    "Pre",
    kCentred,
    2,
    {{KVariant(0), 12, "#a6a6a6", nullptr, nullptr, XPaint::IMAGE_TYPE_PIXMAP, ":/Common/Button/bt_small_off",
      ":/Common/Button/bt_small_off_handled"},
     {KVariant(1), 12, "#181818", nullptr, nullptr, XPaint::IMAGE_TYPE_PIXMAP, ":/Common/Button/bt_small_on",
      ":/Common/Button/bt_small_on_handled"}},
    0};
const UIWidgets::PAButtonData kSelChFxCue = {
    PAButton::ToggleOnRelease,
    true,
    "CUE",
    kCentred,
    2,
    {{KVariant(0), 13, "#a6a6a6", nullptr, nullptr, XPaint::IMAGE_TYPE_PIXMAP, ":/Common/Button/bt_off",
      ":/Common/Button/bt_off_handled"},
     {KVariant(1), 13, "#181818", nullptr, nullptr, XPaint::IMAGE_TYPE_PIXMAP, ":/Common/Button/bt_on",
      ":/Common/Button/bt_on_handled"}},
    0};
// The "on" picture while Bypass is 0.
const UIWidgets::PAButtonData kSelChFxOn1 = {
    PAButton::ToggleOnRelease,
    true,
    "",
    kCentred,
    2,
    {{KVariant(0), 13, "white", nullptr, nullptr, XPaint::IMAGE_TYPE_PIXMAP, ":/FX/FX_bt_FX1_on",
      ":/FX/FX_bt_FX1_on_handled"},
     {KVariant(1), 13, "white", nullptr, nullptr, XPaint::IMAGE_TYPE_PIXMAP, ":/FX/FX_bt_FX1_off",
      ":/FX/FX_bt_FX1_off_handled"}},
    0};
// Same reversed states as the FX1 button: both are bound to Bypass, so value 0 shows the effect as
// running.
const UIWidgets::PAButtonData kSelChFxOn2 = {
    PAButton::ToggleOnRelease,
    true,
    "",
    kCentred,
    2,
    {{KVariant(0), 13, "white", nullptr, nullptr, XPaint::IMAGE_TYPE_PIXMAP, ":/FX/FX_bt_FX2_on",
      ":/FX/FX_bt_FX2_on_handled"},
     {KVariant(1), 13, "white", nullptr, nullptr, XPaint::IMAGE_TYPE_PIXMAP, ":/FX/FX_bt_FX2_off",
      ":/FX/FX_bt_FX2_off_handled"}},
    0};
const XF::SliderData kSelChFxSlider = {
    {2,
     {KVariant(0u), XPaint::IMAGE_TYPE_PIXMAP, ":/Common/Slider/sld_bar_v_fg"},
     {KVariant(0u), XPaint::IMAGE_TYPE_PIXMAP, ":/Common/Slider/sld_bar_v_bg"},
     44,
     46,
     0,
     true,
     1.0f,
     {KVariant(0u), 0, "white", nullptr, nullptr, XPaint::IMAGE_TYPE_PIXMAP, ":/Common/Slider/sld_knob_dot",
      ":/Common/Slider/sld_knob_dot_handled"},
     true,
     "",
     kCentred,
     true,
     0},
    1,
    true};
const XF::MeterData kSelChFxMeterL = {2,  false, 60, 0, 16, 0, 0, XPaint::IMAGE_TYPE_PIXMAP,
                                      ":/Common/Meter/meter_selch_standard_fg", XPaint::IMAGE_TYPE_PIXMAP,
                                      ":/Common/Meter/meter_selch_standard_bg", 10};
const XF::MeterData kSelChFxMeterR = {2,  false, 60, 0, 17, 0, 0, XPaint::IMAGE_TYPE_PIXMAP,
                                      ":/Common/Meter/meter_selch_standard_fg", XPaint::IMAGE_TYPE_PIXMAP,
                                      ":/Common/Meter/meter_selch_standard_bg", 10};

// Fills the columns that are alike in these rows, so that a row lists just its name, place,
// address, input flags and record.
#define SELCHFX_ROW(type, name, x, y, w, h, parameter, clickable, focusable, record)                            \
    {XF::type, name, 0, x, y, w, h, parameter, nullptr, nullptr, clickable, focusable, false, nullptr, nullptr, \
     record, nullptr}
// The widgets around the effect screen, closed by an empty row. Both FX on buttons have the same
// place and address, and setItems shows one of them. Rows without a name cannot be looked up
// later, so the ones that code needs to reach must keep theirs.
const XF::WidgetData kSelChFxRows[] = {
    SELCHFX_ROW(WT_BASE, "BaseFXType", 1, 9, 86, 47, nullptr, false, false, &kSelChFxBlack),
    SELCHFX_ROW(WT_LABEL, "LabelSend", 17, 80, 66, 20, nullptr, false, false, &kSelChFxSend),
    SELCHFX_ROW(WT_BUTTON, "ButtonToFxOn", 17, 99, 66, 42, "#SEL_CH/#SEL_TOFX/On:0", true, false, &kSelChFxOn),
    SELCHFX_ROW(WT_LABEL, "LabelToFxLevel", 20, 146, 60, 23, "#SEL_CH/#SEL_TOFX/Level:0", false, false,
                &kSelChFxLevel),
    SELCHFX_ROW(WT_SLIDER, "SliderToFxLevel", 28, 169, 44, 218, "#SEL_CH/#SEL_TOFX/Level:0", true, true,
                &kSelChFxSlider),
    SELCHFX_ROW(WT_BUTTON, "ButtonToFxPre", 21, 388, 60, 30, "#SEL_CH/#SEL_TOFX/Pre:0", true, false, &kSelChFxPre),
    SELCHFX_ROW(WT_LABEL, nullptr, 643, 92, 38, 21, nullptr, false, false, &kSelChFxOut),
    SELCHFX_ROW(WT_BASE, nullptr, 647, 117, 31, 11, nullptr, false, false, &kSelChFxOverText),
    SELCHFX_ROW(WT_METER, "MeterL", 652, 147, 8, 215, nullptr, false, false, &kSelChFxMeterL),
    SELCHFX_ROW(WT_METER, "MeterR", 664, 147, 8, 215, nullptr, false, false, &kSelChFxMeterR),
    SELCHFX_ROW(WT_BASE, nullptr, 674, 130, 17, 234, nullptr, false, false, &kSelChFxScale),
    SELCHFX_ROW(WT_BUTTON, "ButtonCue", 627, 382, 66, 42, "/Volatile/Cue:0/#SEL_FX/On:0", true, false, &kSelChFxCue),
    SELCHFX_ROW(WT_BUTTON, "FX1OnButton", 7, 21, 106, 50, "/FX/#SEL_FX/Bypass:0", true, false, &kSelChFxOn1),
    SELCHFX_ROW(WT_BUTTON, "FX2OnButton", 7, 21, 106, 50, "/FX/#SEL_FX/Bypass:0", true, false, &kSelChFxOn2),
    {}};
#undef SELCHFX_ROW

// Names of the rows that make sense for a send alone; setItems shows or hides them together. They
// must match the names in kSelChFxRows, because a name that is not found is skipped silently.
const char* const kSelChFxSendControls[] = {"ButtonToFxOn", "LabelToFxLevel", "SliderToFxLevel", "ButtonToFxPre",
                                            "LabelSend"};

typedef OrvaneContextMenuItemData SelChFxMenuRow;
// The slots are given as text through SLOT(), so renaming a menu method without changing its row
// is noticed at run time, not by the compiler.
const SelChFxMenuRow kSelChFxMenu[] = {
    {SelChFxMenuRow::KIND_ITEM, "Copy", 1, 0, ":/Common/ContextMenu/icon_copy", SLOT(menuCopy())},
    {SelChFxMenuRow::KIND_ITEM, "Paste", 0, 0, ":/Common/ContextMenu/icon_paste", SLOT(menuPaste())},
    {SelChFxMenuRow::KIND_ITEM, "Compare", 0, 0, ":/Common/ContextMenu/icon_compare", SLOT(menuCompare())},
    {SelChFxMenuRow::KIND_GAP, nullptr, 0, 0, nullptr, nullptr},
    {SelChFxMenuRow::KIND_ITEM, "Default", 1, 1, ":/Common/ContextMenu/icon_default", SLOT(menuDefault())},
    {SelChFxMenuRow::KIND_END, nullptr, 0, 0, nullptr, nullptr},
};

KVariant selChFxArgument() { return KVariant("FX", 3); }

// Searches the whole tree below root. The result is null when either the name or the class does
// not match, so callers test it.
template <class W>
W* selChFxFind(const QObject& root, const char* name) {
    return root.findChild<W*>(QString::fromLatin1(name));
}

}  // namespace
}  // namespace selchfx

using namespace selchfx;

// The model access is set up first, then the core on top of it, and then the core is offered to
// the view as a local collection. The fixed widgets are created after that. The effect screen is
// not made here, since kind and channel are still unknown.
View_SelChFx::View_SelChFx(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractSelCh(info, parent), m_fxType(EffectType::TYPE_NUM) {
    static const int registered = qRegisterMetaType<EffectType::TypeEnum>("ORVANE::EffectType::TypeEnum");
    (void)registered;
    (void)m_fxModelAccess.initialize(modelDataCollection());
    (void)m_fxModelCore.initialize(m_fxModelAccess);
    (void)setLocalCollections(&m_fxModelCore, &FXAPI::getFxExpressionCollection());
    setObjectName(QStringLiteral("View_SelChFx"));
    OrvaneWidgetFactory factory;
    (void)factory.create(this, kSelChFxRows);
    // The meters come from the fixed rows and live as long as the view, so unlike the recall safe
    // buttons they are looked up once.
    m_meterL = selChFxFind<Widget_Meter>(*this, "MeterL");
    m_meterR = selChFxFind<Widget_Meter>(*this, "MeterR");
    // This address has no placeholder and so does not depend on the kind; the others are set in
    // eventOpen.
    setParameterName(QString::fromLatin1(kSelChFxUserAddress), SLOT_CURRENT_USER, true);
    (void)getContextMenu().createItems(this, kSelChFxMenu);
}

// Takes things down in the reverse order of the constructor: screen, local collections, core,
// model access. Releasing the core while the view still refers to it would leave dangling
// collections.
View_SelChFx::~View_SelChFx() {
    // The screen's widgets hold the core's data: they go first.
    delete m_widgetFx;
    m_widgetFx = nullptr;
    (void)setLocalCollections(nullptr, nullptr);
    (void)m_fxModelCore.finalize();
    (void)m_fxModelAccess.release();
}

// Tells whether the channel has the module that the kind needs. Kind 2, the insert, maps to module
// 11, so the channel's mask must contain 1 << 11, or 0x800. A mask of 0xFFFFFFFF is refused
// although that bit is set in it. Most operations here ask this first.
bool View_SelChFx::isValidFxType() const {
    if (m_fxKind > 3 || !m_chInfo.isValid()) return false;
    const unsigned mask = (unsigned)m_chInfo.getModuleParam();
    return mask != 0xFFFFFFFFu && (mask & (1u << kSelChFxModuleOfKind[m_fxKind])) != 0;
}

// Finds the channel that carries the effect, which need not be the selected one. The sends lead to
// fixed channels: FX2 gives id 1 of the effect buses on a console, and id 2 of the effect returns
// elsewhere. The other two kinds give the selected channel if its mask has the matching bit, and
// otherwise an invalid channel that callers must test for.
OrvaneChInfo View_SelChFx::generateChInfo() const {
    const bool console = isConsoleProduct();
    const unsigned mask = m_chInfo.isValid() ? (unsigned)m_chInfo.getModuleParam() : 0xFFFFFFFFu;
    switch (m_fxKind) {
    case EffectType::KIND_FX1: return console ? OrvaneChInfo(kSelChFxEffectBus, 0, false) : OrvaneChInfo(kSelChFxEffectReturn, 0, false);
    case EffectType::KIND_FX2: return console ? OrvaneChInfo(kSelChFxEffectBus, 1, false) : OrvaneChInfo(kSelChFxEffectReturn, 2, false);
    case EffectType::KIND_INS_FX:
        if (mask != 0xFFFFFFFFu && (mask & 0x800u) != 0) return m_chInfo;
        break;
    case EffectType::KIND_FX:
        if (mask != 0xFFFFFFFFu && (mask & 0x100u) != 0) return m_chInfo;
        break;
    default: break;
    }
    return OrvaneChInfo(OrvaneChInfo::INVALID_DATA);
}

// Turns a channel id into the number of the effect slot. Inserts, and effect returns on other
// products, count two ids to a slot, so insert ids 4 and 5 both give 2. FX2 gives 1 either way: id
// 1 taken directly on a console, or id 2 halved.
unsigned View_SelChFx::slotNumber() const {
    if (m_fxKind == EffectType::KIND_INS_FX) return (unsigned)m_chInfo.getId() / 2;
    const OrvaneChInfo fx = generateChInfo();
    return isConsoleProduct() ? (unsigned)fx.getId() : (unsigned)fx.getId() / 2;
}

// "%1:%2" of the kind's node and the slot number.
kerr_t View_SelChFx::generateEffectNameAddress(QString& address) const {
    // For FX2, "/FX/#SEL_FX/Param:0/PluginName:0" becomes "/FX/FX:1/Param:0/PluginName:0".
    static const QString macro = QStringLiteral("#SEL_FX");
    const QString node = m_fxKind == EffectType::KIND_INS_FX ? QStringLiteral("InsFX") : QStringLiteral("FX");
    address.replace(macro, QStringLiteral("%1:%2").arg(node).arg(slotNumber()));
    return 0;
}

// Recall safe is addressed by channel, so the channel id goes in and not the slot number. FX2
// gives "FxBus:1" on a console and "FxRtnChannel:2" elsewhere; an insert uses "StMix" with the id
// of its channel.
kerr_t View_SelChFx::generateEffectNameAddressForRSafe(QString& address) const {
    static const QString macro = QStringLiteral("#SEL_RSAFE_FXTYPE");
    const QString node = m_fxKind == EffectType::KIND_INS_FX ? QStringLiteral("StMix")
                         : isConsoleProduct()                 ? QStringLiteral("FxBus")
                                                              : QStringLiteral("FxRtnChannel");
    address.replace(macro, QStringLiteral("%1:%2").arg(node).arg(generateChInfo().getId()));
    return 0;
}

// Mixes the two schemes: an insert is named by its slot number, while the other kinds use the id
// of the effect channel, as for recall safe.
kerr_t View_SelChFx::generateEffectNameAddressForMSafe(QString& address) const {
    static const QString macro = QStringLiteral("#SEL_MSAFE_FXTYPE");
    const bool insert = m_fxKind == EffectType::KIND_INS_FX;
    const QString node = insert               ? QStringLiteral("InsFX")
                         : isConsoleProduct() ? QStringLiteral("FxBus")
                                              : QStringLiteral("FxRtnChannel");
    const unsigned number = insert ? slotNumber() : (unsigned)generateChInfo().getId();
    address.replace(macro, QStringLiteral("%1:%2").arg(node).arg(number));
    return 0;
}

// Lets the base class resolve its own placeholders first, then replaces the effect ones. If the
// channel lacks the effect, the address keeps these placeholders and the base class's answer
// stands. Otherwise one successful replacement is enough to answer true.
bool View_SelChFx::evaluateParameterAddress(const PAWidget& widget, QString& address) const {
    bool answer = View_AbstractSelCh::evaluateParameterAddress(widget, address);
    if (!isValidFxType()) return answer;
    static const QString toFx = QStringLiteral("#SEL_TOFX");
    static const QString fx = QStringLiteral("#SEL_FX");
    static const QString rsafe = QStringLiteral("#SEL_RSAFE_FXTYPE");
    static const QString msafe = QStringLiteral("#SEL_MSAFE_FXTYPE");
    if (address.contains(toFx)) {
        address.replace(toFx, QStringLiteral("ToFX:%1").arg(slotNumber()));
        answer = true;
    }
    if (address.contains(fx) && generateEffectNameAddress(address) == 0) answer = true;
    if (address.contains(rsafe) && generateEffectNameAddressForRSafe(address) == 0) answer = true;
    if (address.contains(msafe) && generateEffectNameAddressForMSafe(address) == 0) answer = true;
    return answer;
}

kerr_t View_SelChFx::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t r = View_AbstractSelCh::eventOpen(rect, options);
    if (r < 0) return r;
    bool ok = false;
    const QVariant kind = options.value(QStringLiteral("_FxKind"));
    const int value = kind.toInt(&ok);
    // A missing, unreadable or out of range kind refuses the opening. Kind serves as an index into
    // the four-entry tables, so it must be 0 to 3 before it is stored.
    if (!kind.isValid() || !ok || value < 0 || value > 3) return UIWidgets::ERR_CORRUPTED_DATA;
    m_fxKind = (unsigned)value;
    m_moduleType = kSelChFxModuleOfKind[m_fxKind];
    // These addresses contain placeholders that depend on m_fxKind, so they are set after the kind
    // is known.
    setParameterName(QString::fromLatin1(kSelChFxPluginAddress), SLOT_PLUGIN_NAME, false);
    setParameterName(QString::fromLatin1(kSelChFxLibraryAddress), SLOT_LIBRARY_NAME, false);
    setParameterName(QString::fromLatin1(kSelChFxSafeOnAddress), SLOT_RSAFE_ON, false);
    setParameterName(QString::fromLatin1(kSelChFxTargetAddress), SLOT_RSAFE_TARGET, false);
    return UIWidgets::RES_NONE;
}

// Rebuilds the screen unconditionally, then aligns the meters and the menu. The page is restored
// last, because that needs the new screen and sets the focus inside it.
kerr_t View_SelChFx::eventRefresh() {
    const kerr_t r = View_AbstractSelCh::eventRefresh();
    (void)changeEffectType(true);
    (void)setEventFilter();
    (void)setMeter();
    (void)setConditionMenu();
    (void)raiseWidget();
    (void)popPageState();
    return r;
}

kerr_t View_SelChFx::eventOpened() { return View_AbstractSelCh::eventOpened(); }

kerr_t View_SelChFx::eventClose() { return View_AbstractSelCh::eventClose(); }

// Derived from the plug-in name in the model rather than kept, so it can differ from m_fxType
// until changeEffectType has run.
EffectType::TypeEnum View_SelChFx::fxType() const {
    if (modelData(SLOT_PLUGIN_NAME) == nullptr) return EffectType::TYPE_NONE;
    return EffectType::getEffectType(modelValueText(SLOT_PLUGIN_NAME));
}

// Points the effect model at the current slot and rebuilds the screen if the type differs or force
// is set. Force is needed when the channel changes, since another slot may hold the same type. If
// the channel has no such effect, it fails early and leaves the present screen standing.
kerr_t View_SelChFx::changeEffectType(bool force) {
    if (!isValidFxType()) return kFail;
    const OrvaneChInfo fx = generateChInfo();
    if (!fx.isValid()) return kFail;
    // Read before the slot is switched below, and compared with m_fxType, which still describes
    // the screen on display.
    const EffectType::TypeEnum type = fxType();
    (void)m_fxModelAccess.changeFxId(m_fxKind == EffectType::KIND_INS_FX, slotNumber(), false);
    if (force || type != m_fxType) {
        m_fxType = type;
        (void)reConstructWidget();
        // Each control's focus is noted, so the page can come back to it.
        for (Widget_FocusableLabel* label : findChildren<Widget_FocusableLabel*>())
            connect(label, &PAWidget::delegateFocusEvent, this, &View_SelChFx::chanedFocus, Qt::UniqueConnection);
        // The search also returns controls outside the effect screen, which survive a rebuild. The
        // unique connection keeps them from reporting a focus change several times.
        for (UIWidgets::PASlider2* slider : findChildren<UIWidgets::PASlider2*>())
            connect(slider, &PAWidget::delegateFocusEvent, this, &View_SelChFx::chanedFocus, Qt::UniqueConnection);
    }
    (void)setItems();
    (void)setButtonRSafe();
    (void)raiseWidget();
    return 0;
}

// Replaces the effect screen and looks up again what lies inside it. The old one is deleted first,
// so two screens with equally named widgets don't exist side by side and confuse the lookups by
// name.
kerr_t View_SelChFx::reConstructWidget() {
    delete m_widgetFx;
    m_widgetFx = nullptr;
    // Found by name after the last build, these may point into the screen just deleted, so they
    // are cleared before anything can use them.
    m_rsafeButton = nullptr;
    m_rsafeLaunchButton = nullptr;
    const OrvaneChInfo fx = generateChInfo();
    // If memory runs out the pointer stays null, and the view goes on without a screen; the page
    // functions check for that.
    m_widgetFx = new (std::nothrow)
        Widget_Fx(this, m_fxType, 100, 10, 528, 420, (EffectType::KindEnum)m_fxKind, (unsigned)fx.getId(), fx);
    if (m_widgetFx != nullptr) {
        if (auto* type = selChFxFind<PAButton>(*m_widgetFx, "ButtonEffectType"))
            connect(type, &PAButton::released, this, &View_SelChFx::releaseEffectType);
        connect(m_widgetFx, &Widget_Fx::pageChanged, this, &View_SelChFx::pageChanged);
        m_widgetFx->setEnabled(true);
        m_widgetFx->show();
    }
    m_rsafeButton = selChFxFind<PAButton>(*this, "RSafe");
    m_rsafeLaunchButton = selChFxFind<PAButton>(*this, "ButtonLaunchRSafe");
    // The small launch button gets its own picture and opens the recall safe settings. Not every
    // screen needs to have one.
    if (m_rsafeLaunchButton != nullptr) {
        connect(m_rsafeLaunchButton, &PAButton::released, this, &View_SelChFx::releaseRSafeOn);
        connect(m_rsafeLaunchButton, &PAWidget::delegatePaintEvent, this, &View_SelChFx::paintRecallSafeButton);
    }
    if (m_widgetFx != nullptr)
        if (auto* top = selChFxFind<PAWidget>(*m_widgetFx, "BaseTop"))
            connect(top, &PAWidget::delegatePaintEvent, this, &View_SelChFx::paintBaseTop);
    return 0;
}

kerr_t View_SelChFx::setItems() {
    if (!isValidFxType()) return kFail;
    // The insert and the channel's own effect have no send level, so the send controls are hidden
    // for them.
    const bool send = m_fxKind == EffectType::KIND_FX1 || m_fxKind == EffectType::KIND_FX2;
    for (const char* name : kSelChFxSendControls)
        if (auto* w = selChFxFind<QWidget>(*this, name)) w->setVisible(send);
    bool first = m_fxKind == EffectType::KIND_FX1;
    // When the selected channel is itself an effect bus, its id decides instead of the kind: id 0
    // shows the FX1 button, other ids the FX2 button. The two overlap, so exactly one is made
    // visible.
    if (m_chInfo.getCategory() == kSelChFxEffectBus) first = m_chInfo.getId() == 0;
    if (auto* on1 = selChFxFind<QWidget>(*this, "FX1OnButton")) on1->setVisible(first);
    if (auto* on2 = selChFxFind<QWidget>(*this, "FX2OnButton")) on2->setVisible(!first);
    (void)setLibraryName();
    if (auto* name = selChFxFind<UIWidgets::PALabel>(*this, "TypeName")) (void)name->setTitle(EffectType::getEffectName(m_fxType));
    return 0;
}

// Fails quietly when the current screen has no such label or the model has no name, which lets
// callers run it after each rebuild.
kerr_t View_SelChFx::setLibraryName() {
    auto* label = selChFxFind<UIWidgets::PALabel>(*this, "LibraryName");
    if (label == nullptr || modelData(SLOT_LIBRARY_NAME) == nullptr) return kFail;
    QString text = modelValueText(SLOT_LIBRARY_NAME);
    // The stored name of this one entry is shown under another name; the model itself is not
    // changed.
    if (text == QLatin1String("SingleDelay")) text = QStringLiteral("OutputDelay");
    (void)label->setTitle(UIWidgets::DrawHelper::elidedText(text, 12, label->width(), QStringLiteral("..")));
    label->update();
    return 0;
}

kerr_t View_SelChFx::setButtonRSafe() {
    if (m_rsafeButton == nullptr) return kFail;
    // The button lights when safe is on and the target covers the effect. A target of 0 counts as
    // covering everything; otherwise the bit with value 8 must be set. So 0 and 10 light it, while
    // 4 does not. A missing target is read as 0.
    const bool on = modelData(SLOT_RSAFE_ON) != nullptr && modelValueUInt(SLOT_RSAFE_ON) != 0;
    const uint32_t target = modelData(SLOT_RSAFE_TARGET) != nullptr ? modelValueUInt(SLOT_RSAFE_TARGET) : 0;
    (void)m_rsafeButton->changeState(on && (target == 0 || (target & 8u) != 0) ? 1 : 0, true);
    m_rsafeButton->update();
    return 0;
}

kerr_t View_SelChFx::raiseWidget() {
    // The screen is made after these and overlaps them.
    for (const char* name : {"ButtonCue", "LabelToFxLevel", "FX1OnButton", "FX2OnButton"})
        if (auto* w = selChFxFind<QWidget>(*this, name)) w->raise();
    return 0;
}

// Connects the two meters to the output of the effect. For an insert, or a channel without the
// effect, it fails and leaves them as they were.
kerr_t View_SelChFx::setMeter() {
    if (m_fxKind == EffectType::KIND_INS_FX || !isValidFxType()) return kFail;
    const int product = (int)OrvaneProductInfo::getInstance()->productType();
    const bool older = (product >= 1 && product <= 4) || product > 6;
    // The channel's own effect starts from the channel id, the sends from the kind itself, which
    // is 0 or 1 for them.
    unsigned unit = m_fxKind == EffectType::KIND_FX ? (unsigned)m_chInfo.getId() : m_fxKind;
    // These products keep left and right next to each other in one meter kind: unit 1 reads
    // entries 2 and 3. For the channel's own effect the id is halved first, so id 2 arrives at the
    // same pair. The other products have one kind for each side and use the unit directly.
    if (older) {
        if (m_fxKind == EffectType::KIND_FX) unit /= 2;
        const auto kind = (OrvaneMeterPool::METER_KIND)2;
        const auto point = (OrvaneMeterPool::METERING_POINT)4;
        if (m_meterL != nullptr) m_meterL->meterAccessor().set(kind, point, 2 * unit);
        if (m_meterR != nullptr) m_meterR->meterAccessor().set(kind, point, 2 * unit + 1);
    } else {
        const auto point = (OrvaneMeterPool::METERING_POINT)0;
        if (m_meterL != nullptr) m_meterL->meterAccessor().set((OrvaneMeterPool::METER_KIND)16, point, unit);
        if (m_meterR != nullptr) m_meterR->meterAccessor().set((OrvaneMeterPool::METER_KIND)17, point, unit);
    }
    for (Widget_Meter* m : {m_meterL, m_meterR})
        if (m != nullptr) m->setMeterAccessor(&m->meterAccessor());
    return 0;
}

// Sends each model change to the smallest update that covers it. A new channel touches everything,
// a new plug-in needs the screen and its page, and the remaining slots refresh a single label,
// button or the menu.
kerr_t View_SelChFx::modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) {
    const kerr_t r = View_AbstractSelCh::modelValueChanged(slot, data);
    if (r < 0) return kFail;
    kerr_t changed = 0;
    switch (slot) {
    case 0:
        changed = changeEffectType(true);
        // Meters, menu and page are left alone when the channel does not have this effect.
        if (changed >= 0) {
            (void)setMeter();
            (void)setConditionMenu();
            (void)popPageState();
        }
        break;
    case SLOT_PLUGIN_NAME:
        changed = changeEffectType(true);
        if (changed >= 0) (void)popPageState();
        break;
    case SLOT_LIBRARY_NAME: (void)setLibraryName(); break;
    case SLOT_RSAFE_ON:
    case SLOT_RSAFE_TARGET: (void)setButtonRSafe(); break;
    case SLOT_CURRENT_USER: (void)setConditionMenu(); break;
    default: break;
    }
    // Both results survive the combination: r is not negative at this point, and a negative
    // changed keeps its sign bit, so a failure still reads as negative.
    return (kerr_t)(r | changed);
}

void View_SelChFx::paintBaseTop(PAWidget* widget, QPaintEvent&, bool& returnConsumed) {
    if (qobject_cast<UIWidgets::PABase*>(widget) == nullptr) {
        returnConsumed = false;
        return;
    }
    QPainter p(widget);
    UIWidgets::DrawHelper::drawImage(p, QPoint(0, 0), QStringLiteral(":/FX/Fx_bg_top"));
    // Draws a divider for a run of neighbouring types. The test relies on the order of the enum,
    // so a type inserted between these two gets the line as well.
    if (m_fxType >= EffectType::MONO_DELAY && m_fxType <= EffectType::DUAL_PITCH) {
        p.setPen(QPen(QColor(QStringLiteral("#8e8e8e")), 1, Qt::SolidLine));
        p.drawLine(442, 9, 442, 86);
    }
}

void View_SelChFx::paintRecallSafeButton(PAWidget* widget, QPaintEvent&, bool& returnConsumed) {
    auto* button = qobject_cast<PAButton*>(widget);
    if (button == nullptr) {
        returnConsumed = false;
        return;
    }
    QPainter p(button);
    UIWidgets::DrawHelper::drawImage(p, QPoint(13, 11),
                                     button->isHandled() ? QStringLiteral(":/Common/Button/bt_jump_off_handled")
                                                         : QStringLiteral(":/Common/Button/bt_jump_off"));
}

void View_SelChFx::releaseEffectType(PAButton*) {
    if (!isValidFxType()) return;
    const OrvaneChInfo fx = generateChInfo();
    if (!fx.isValid()) return;
    // The right is checked on the channel that carries the effect, not on the selected one; for a
    // send these differ.
    if (!OrvaneUserLevelFacade().isPermitted(fx, kSelChFxEffectRight)) {
        (void)WMSG::requestWarningMessage("WMID_PERMISSION_DENIED");
        return;
    }
    UIWidgets::ViewOptions options;
    options.insert(QStringLiteral("_FxKind"), QVariant(m_fxKind));
    options.insert(QStringLiteral("_FxType"), QVariant::fromValue(m_fxType));
    options.insert(QStringLiteral("_ChInfo"), QVariant::fromValue(fx));
    options.insert(QStringLiteral("_FxId"), QVariant(m_fxKind == EffectType::KIND_INS_FX
                                                         ? (unsigned)m_chInfo.getId() / 2
                                                         : (unsigned)fx.getId()));
    (void)getGUISystem().sendOpenViewEvent(QStringLiteral("View_FxSelectType"), options, true);
}

void View_SelChFx::releaseRSafeOn(PAButton*) {
    if (!isValidFxType()) return;
    const OrvaneChInfo fx = generateChInfo();
    if (!fx.isValid()) return;
    UIWidgets::ViewOptions options;
    // Hands over the effect channel, so the settings open for the effect and not for the channel
    // that sends to it.
    options.insert(QStringLiteral("_ChInfo"), QVariant::fromValue(fx));
    (void)getGUISystem().sendOpenViewEvent(QStringLiteral("View_SettingRecallSafe"), options, true);
}

// ------------------------------------------------------------ page memory

QString View_SelChFx::genBaseKeyName() const {
    // Builds the key prefix under which page and focus are remembered, one for each slot. Insert
    // ids 4 and 5 give "_FXIns2_", and FX2 gives "_FXSnd1_". The sends and the channel's own
    // effect share their keys for the same slot. An empty string tells callers that there is no
    // effect to remember.
    if (!generateChInfo().isValid()) return QString();
    if (m_fxKind == EffectType::KIND_INS_FX)
        return QStringLiteral("_FXIns%0_").replace(QStringLiteral("%0"), QString::number(m_chInfo.getId() / 2));
    return QStringLiteral("_FXSnd%0_").replace(QStringLiteral("%0"), QString::number(slotNumber()));
}

kerr_t View_SelChFx::pushPageState(PAWidget& widget) {
    const QString prefix = genBaseKeyName();
    if (m_widgetFx == nullptr || prefix.isEmpty()) return kFail;
    UIWidgets::ViewInfo& info = viewInfo();
    // The type is stored along with the page, because page and widget name mean nothing on the
    // screen of another effect; popPageState compares it.
    info.setViewMemory(prefix + QStringLiteral("FxType"), QVariant::fromValue(fxType()));
    info.setViewMemory(prefix + QStringLiteral("Page"), QVariant(m_widgetFx->getCurrentPage()));
    info.setViewMemory(prefix + QStringLiteral("FocusName"), QVariant(widget.objectName()));
    return 0;
}

// Used when the page turns and no widget is at hand: it takes the one with the focus. Without a
// name that widget could not be found again, so nothing is stored then.
kerr_t View_SelChFx::pushPageState() {
    if (m_widgetFx == nullptr || !isCurrentFocusedView()) return kFail;
    auto* focused = qobject_cast<PAWidget*>(QApplication::focusWidget());
    if (focused == nullptr || focused->objectName().isEmpty() || genBaseKeyName().isEmpty()) return kFail;
    return pushPageState(*focused);
}

void View_SelChFx::chanedFocus(PAWidget* widget, QFocusEvent& event, bool& returnConsumed) {
    // This handler merely listens; the widget still has to process its focus event.
    returnConsumed = false;
    if (widget != nullptr && event.type() == QEvent::FocusIn && !widget->objectName().isEmpty())
        (void)pushPageState(*widget);
}

void View_SelChFx::pageChanged() { (void)pushPageState(); }

// Returns to the remembered page and focus if they belong to the effect type now loaded. Otherwise
// it starts at page 0 and puts the focus on the send level, or on the screen's first slider when
// there is no visible send level.
kerr_t View_SelChFx::popPageState() {
    if (m_widgetFx == nullptr || !isCurrentFocusedView()) return kFail;
    const QString prefix = genBaseKeyName();
    const QMap<QString, QVariant>& memory = viewInfo().viewMemory();
    // The three values are copied before setPage is called, because a pageChanged signal leads to
    // pushPageState, which writes the same keys.
    const QVariant type = memory.value(prefix + QStringLiteral("FxType"));
    const QVariant page = memory.value(prefix + QStringLiteral("Page"));
    const QVariant focus = memory.value(prefix + QStringLiteral("FocusName"));
    if (!prefix.isEmpty() && type.isValid() && page.isValid() && focus.isValid() &&
        type.value<EffectType::TypeEnum>() == fxType()) {
        (void)m_widgetFx->setPage(page.toUInt());
        QWidget* target = findChild<QWidget*>(focus.toString());
        // A remembered control may be hidden for the present kind, and then the focus stays where
        // it is.
        if (target != nullptr && target->isVisible()) target->setFocus(Qt::OtherFocusReason);
        return 0;
    }
    (void)m_widgetFx->setPage(0);
    if (isCurrentFocusedView()) {
        QWidget* level = selChFxFind<QWidget>(*this, "SliderToFxLevel");
        if (level != nullptr && level->isVisible())
            level->setFocus(Qt::OtherFocusReason);
        else
            (void)m_widgetFx->setFocusToSliderInLeftTopOnTab();
    }
    return 0;
}

// Also counts as focused while the type list lies on top. Choosing a type there changes the
// plug-in name, and popPageState would otherwise refuse to set the page of the new screen.
bool View_SelChFx::isCurrentFocusedView() const {
    if (View_AbstractSelCh::isCurrentFocusedView()) return true;
    const OrvaneGUISystem* root = orvaneGUISystem();
    const OrvaneView* focus = root != nullptr ? root->currentFocusView() : nullptr;
    return focus != nullptr && focus->viewInfo().viewName() == QLatin1String("View_FxSelectType");
}

kerr_t View_SelChFx::setDefaultFocus() { return popPageState(); }

kerr_t View_SelChFx::updateFocus(QWidget&) { return popPageState(); }

kerr_t View_SelChFx::getBookmarkTitle(QString& title) const {
    if (m_fxKind > 3) return kFail;
    title = QString::fromLatin1(kSelChFxTitles[m_fxKind]);
    return 0;
}

kerr_t View_SelChFx::getBookmarkOptions(QMap<QString, QVariant>& options) const {
    // eventOpen refuses to open without this option, so a bookmark has to carry it.
    options.insert(QStringLiteral("_FxKind"), QVariant(m_fxKind));
    return 0;
}

// ------------------------------------------------------------ menu

kerr_t View_SelChFx::setMenuItemEnable(MenuIndexEnum index, bool bEnable) {
    // The item can be missing, in which case nothing changes and the call fails.
    OrvaneContextMenuItem* item = getContextMenu().getItem(index);
    if (item == nullptr) return kFail;
    item->enabled = bEnable;
    return 0;
}

bool View_SelChFx::enableCopy() const { return isValidFxType(); }

// Needs an effect in the copy buffer that fits this effect channel, besides a channel that has the
// effect at all.
bool View_SelChFx::enablePaste() const {
    const OrvaneChInfo fx = generateChInfo();
    return isValidFxType() && fx.isValid() && OrvaneCopyBuffer::bufferedType(nullptr) == OrvaneCopyBuffer::COPYTYPE_FX &&
           OrvaneCopyBuffer::canPasteCh(fx);
}

bool View_SelChFx::enableCompare() const {
    const OrvaneChInfo fx = generateChInfo();
    return isValidFxType() && fx.isValid() && OrvaneCopyBuffer::bufferedType(nullptr) == OrvaneCopyBuffer::COPYTYPE_FX &&
           OrvaneCopyBuffer::canCompareCh(fx);
}

// Resetting depends on the user's right to the effect channel, which is why a change of the
// current user also runs setConditionMenu.
bool View_SelChFx::enableDefault() const {
    const OrvaneChInfo fx = generateChInfo();
    return isValidFxType() && fx.isValid() && OrvaneUserLevelFacade().isPermitted(fx, kSelChFxEffectRight);
}

// Works out the four conditions afresh and then redraws the menu. It has to run after whatever
// they depend on changes: channel, user or copy buffer.
kerr_t View_SelChFx::setConditionMenu() {
    (void)setMenuItemEnable(MENU_COPY, enableCopy());
    (void)setMenuItemEnable(MENU_PASTE, enablePaste());
    (void)setMenuItemEnable(MENU_DEFAULT, enableDefault());
    (void)setMenuItemEnable(MENU_COMPARE, enableCompare());
    (void)refreshContextMenu();
    return 0;
}

kerr_t View_SelChFx::menuCopy() {
    // Checked again although the menu item would be disabled, because a "_Copy" command reaches
    // this through eventNotification without passing the menu.
    if (!enableCopy()) return kFail;
    if (OrvaneCopyBuffer::copyCH(OrvaneCopyBuffer::COPYTYPE_FX, generateChInfo()) < 0) {
        (void)WMSG::requestWarningMessage("WMID_OPERATION_FAILED");
        return kFail;
    }
    (void)WMSG::requestWarningMessage("WMID_MENU_COPY", selChFxArgument());
    // The buffer now holds an effect, so paste and compare may have become possible.
    return setConditionMenu();
}

// Paste and compare found a fitting buffer first (their conditions), so a
// refusal here is the operation's own failure, not an empty buffer.
kerr_t View_SelChFx::applyCopyBuffer(kerr_t (*operation)(const OrvaneChInfo&), const char* doneMessage) {
    if (operation(generateChInfo()) < 0) {
        (void)WMSG::requestWarningMessage("WMID_OPERATION_FAILED");
        return kFail;
    }
    (void)WMSG::requestWarningMessage(doneMessage, selChFxArgument());
    // Forced, so that the screen is rebuilt even when the operation leaves the effect type as it
    // was.
    return changeEffectType(true);
}

kerr_t View_SelChFx::menuPaste() {
    if (!enablePaste()) return kFail;
    return applyCopyBuffer(&OrvaneCopyBuffer::pasteCH, "WMID_MENU_PASTE");
}

kerr_t View_SelChFx::menuCompare() {
    if (!enableCompare()) return kFail;
    return applyCopyBuffer(&OrvaneCopyBuffer::compareCH, "WMID_MENU_COMPARE");
}

// Resets nothing by itself. It opens a confirmation view and passes on which view asked, the
// effect channel as raw data and the kind of copy.
kerr_t View_SelChFx::menuDefault() {
    if (!enableDefault()) return kFail;
    UIWidgets::ViewOptions options;
    options.insert(QStringLiteral("_ViewName"), QStringLiteral("View_SelChFx"));
    options.insert(QStringLiteral("_ChInfoData"), QVariant(generateChInfo().toData()));
    options.insert(QStringLiteral("_CopyType"), QVariant((int)kCopyType));
    return getGUISystem().sendOpenViewEvent(QStringLiteral("View_ConfirmReturnDefaultChSetting"), options, true);
}

kerr_t View_SelChFx::eventNotification(const UIWidgets::ViewOptions& options) {
    const kerr_t r = View_AbstractSelCh::eventNotification(options);
    // "_Cut" and the rest do nothing here.
    if (options.value(QStringLiteral("_NotificationType")).toString() != QLatin1String("_MenuCommand")) return r;
    const QString command = options.value(QStringLiteral("_CommandType")).toString();
    if (command == QLatin1String("_Copy"))
        (void)menuCopy();
    else if (command == QLatin1String("_Paste"))
        (void)menuPaste();
    // The result of the base class is returned even if the copy or paste failed; those report
    // their failure to the user with a message when the operation itself is refused.
    return r;
}

}  // namespace ORVANE
