/*
 * Builds the EQ page of the selected channel from static widget tables and keeps it in step with
 * the parameter model. The constructor creates the widgets and ties each parameter address to a
 * slot number. After that, modelValueChanged is where model changes enter, and it passes them to
 * the small update methods. Edits made through the menus and pull-downs are written to the model,
 * and the page redraws when the model reports the change back. The update methods share the
 * selected handle, the knob assignment and the single popup menu. The repeating timers start in
 * eventOpen and have to be stopped in eventClose.
 */
#include "OrvaneGUI/Main/view_SelChEQ.h"

#include <new>

#include <QPainter>
#include <QPixmap>
#include <QTimerEvent>

#include "MMSFunc/config/FieldCollectionForKR.h"
#include "ModelFramework/TempModelData.h"
#include "OrvaneCore/OrvaneCopyBuffer.h"
#include "OrvaneCore/OrvaneHUI/OrvaneHUILEDAccessor.h"
#include "OrvaneCore/OrvaneMMSLinkControl.h"
#include "OrvaneCore/OrvaneMeterPool.h"
#include "OrvaneCore/OrvaneUserLevel.h"
#include "OrvaneCore/PatchValue.h"
#include "OrvaneGUI/Common/SelChModule/EqGraphCommon.h"
#include "OrvaneGUI/Common/Widget_FocusableLabel.h"
#include "OrvaneGUI/Common/Widget_Meter.h"
#include "OrvaneGUI/Common/Widget_PopupMenu.h"
#include "OrvaneGUI/Common/Widget_Slider.h"
#include "OrvaneGUI/OrvaneContextMenu.h"
#include "OrvaneGUI/OrvaneGUIHelper.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUISystem/gui_StyleCollection.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "WMSG/WarningManager.h"

namespace ORVANE {

namespace {

typedef OrvaneWidgetFactory EqPageFactory;
using UIWidgets::PaintStateInfo;

const unsigned kEqPageImage = PaintStateInfo::IMAGE_TYPE_PIXMAP;
const unsigned kEqPageColour = PaintStateInfo::IMAGE_TYPE_COLOR;

// Data for a two-state picture key. The handled image name is made by joining string literals, so
// both arguments must be literals, not variables: ":/EQ/EQ_bt_EQ_off" also yields
// ":/EQ/EQ_bt_EQ_off_handled".
#define EQPAGE_ON_KEY(name, off, on)                                                                            \
    const UIWidgets::PAButtonData name = {UIWidgets::PAButton::ToggleOnRelease,                                 \
                                          true,                                                                 \
                                          "",                                                                   \
                                          kCentred,                                                             \
                                          2,                                                                    \
                                          {{KVariant(0), 0, "white", nullptr, nullptr, kEqPageImage, off,        \
                                            off "_handled"},                                                    \
                                           {KVariant(1), 0, "white", nullptr, nullptr, kEqPageImage, on,         \
                                            on "_handled"}},                                                    \
                                          0}
EQPAGE_ON_KEY(kEqPageEQOn, ":/EQ/EQ_bt_EQ_off", ":/EQ/EQ_bt_EQ_on");
EQPAGE_ON_KEY(kEqPageLPFOn, ":/EQ/EQ_bt_LPF_off", ":/EQ/EQ_bt_LPF_on");
EQPAGE_ON_KEY(kEqPageHPFOn, ":/EQ/EQ_bt_HPF_off", ":/EQ/EQ_bt_HPF_on");
#undef EQPAGE_ON_KEY

const UIWidgets::PAButtonData kEqPageOneKnobOn = {
    UIWidgets::PAButton::ToggleOnRelease,
    true,
    "",
    kCentred,
    2,
    {{KVariant(0), 13, "lightgray", nullptr, nullptr, kEqPageImage, ":/Common/Button/bt_1knob_off",
      ":/Common/Button/bt_1knob_off_handled"},
     {KVariant(1), 13, "white", nullptr, nullptr, kEqPageImage, ":/Common/Button/bt_1knob_on",
      ":/Common/Button/bt_1knob_on_handled"}},
    0};

// Shared by both pull-down keys. It has one state and an empty title, because the title is set at
// run time: a mode name for the one-knob key, an icon path for the band type key.
const UIWidgets::PAButtonData kEqPagePullDown = {
    UIWidgets::PAButton::Push,
    false,
    "",
    kCentred,
    1,
    {{KVariant(0), 13, "#FFFFFF", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_9PARTS, ":/Common/PullDown/pulldown_bt",
      ":/Common/PullDown/pulldown_bt_handled"},
     {}},
    0};

// The three keys made from this share one address, the knob assignment, and differ in the value
// that selects their second state. Assignment 2 therefore matches the second state of the G key
// only. The line break in the title separates letter and value, and paintQFG splits there.
#define EQPAGE_VALUE_KEY(name, title, own)                                                                    \
    const UIWidgets::PAButtonData name = {                                                                    \
        UIWidgets::PAButton::Select,                                                                          \
        true,                                                                                                 \
        title,                                                                                                \
        kCentred,                                                                                             \
        2,                                                                                                    \
        {{KVariant(0u), 12, "#6c6c6c", nullptr, nullptr, kEqPageColour, "transparent", "cyan"},               \
         {KVariant(own), 12, "white", nullptr, nullptr, kEqPageColour, "transparent", "cyan"}},               \
        0}
EQPAGE_VALUE_KEY(kEqPageLabelF, "F\n", 1u);
EQPAGE_VALUE_KEY(kEqPageLabelG, "G\n", 2u);
EQPAGE_VALUE_KEY(kEqPageLabelQ, "Q\n", 3u);
#undef EQPAGE_VALUE_KEY

const UIWidgets::PAButtonData kEqPageBandOn = {
    UIWidgets::PAButton::ToggleOnRelease,
    true,
    "ON",
    kCentred,
    2,
    {{KVariant(0), 13, "#a6a6a6", nullptr, nullptr, kEqPageImage, ":/Common/Button/bt_circle_off",
      ":/Common/Button/bt_circle_off_handled"},
     {KVariant(1), 13, "#181818", nullptr, nullptr, kEqPageImage, ":/Common/Button/bt_circle_on",
      ":/Common/Button/bt_circle_on_handled"}},
    0};

// Transparent fill for the two container widgets, so that what the page itself paints behind them
// stays visible.
const UIWidgets::PABaseData kEqPageClear = {{KVariant(0), kEqPageColour, "transparent"}};
const UIWidgets::PABaseData kEqPageGraphFill = {{KVariant(0), kEqPageColour, "lightgray"}};
const UIWidgets::PABaseData kEqPageOverText = {{KVariant(0), kEqPageImage, ":/Common/Meter/meter_text_over"}};
const UIWidgets::PABaseData kEqPageScale = {
    {KVariant(0), kEqPageImage, ":/Common/Meter/meter_selch_standard_text_scale"}};
const UIWidgets::PALabelData kEqPageDepth = {true, 13, "white", 0x82, "", {KVariant(0), kEqPageColour, "transparent"}};
const UIWidgets::PALabelData kEqPageOut = {false, 12, "#bebebe", kCentred, "OUT", {KVariant(0), kEqPageColour, "transparent"}};
const EqPageFactory::SliderData kEqPageDepthSlider = {
    {Qt::Horizontal,
     {KVariant(0), kEqPageImage, ":/Common/Slider/sld_bar_h_fg"},
     {KVariant(0), kEqPageImage, ":/Common/Slider/sld_bar_h_bg"},
     44,
     46,
     0,
     false,
     1.0f,
     {KVariant(0), 0, "white", nullptr, nullptr, kEqPageImage, ":/Common/Slider/sld_knob_h",
      ":/Common/Slider/sld_knob_h_handled"},
     true,
     "",
     kCentred,
     true,
     0},
    Widget_Slider::focus_knob,
    false};
// One set of data serves the mono meter and both stereo meters. Which of them show, and for which
// channel, is decided later in setMeter.
const EqPageFactory::MeterData kEqPageMeter = {Qt::Vertical, false, 60, 0, 0, 6, 0, kEqPageImage,
                                               ":/Common/Meter/meter_selch_standard_fg", kEqPageImage,
                                               ":/Common/Meter/meter_selch_standard_bg",
                                               Widget_Meter::KIND_SELCH_STANDARD};

// Kept as named arrays because several rows use the same address: three keys share the knob
// assignment, and a label and a slider share the depth.
const char kEqPageKnobAssign[] = EQ_KNOB_ASSIGN_ADDRESS;
const char kEqPageDepthAddress[] = EQ_DEPTH_ADDRESS;

// Fills one factory row and sets the fields this page doesn't use to zero or null. It stores the
// address of the data argument, so that argument must be a named object that outlives the table,
// not a temporary.
#define EQPAGE_ROW(type, name, x, y, w, h, address, click, focus, opaque, data, children) \
    {EqPageFactory::type, name, 0, x, y, w, h, address, nullptr, nullptr, click, focus, opaque, nullptr, nullptr, \
     &data, children}

// Children of OneKnobBase, with positions relative to that widget. The depth label and the slider
// read the same address, so they show the same value without code here. The empty last row ends
// the list, as the factory is given no count.
const EqPageFactory::WidgetData kEqPageOneKnobRows[] = {
    EQPAGE_ROW(WT_BUTTON, "PopupOneKnob", 209, 10, 123, 42, "#SEL_CH/PEQ:0/Bank:0/OneKnob:0/Mode:0", true, false,
               false, kEqPagePullDown, nullptr),
    EQPAGE_ROW(WT_LABEL, nullptr, 159, 9, 42, 42, kEqPageDepthAddress, false, false, false, kEqPageDepth, nullptr),
    EQPAGE_ROW(WT_SLIDER, "OneKnobSlider", 0, 9, 170, 46, kEqPageDepthAddress, true, true, false,
               kEqPageDepthSlider, nullptr),
    {},
};

// Children of ManualBase. The two band switches lie on the same spot and also overlap LabelG,
// which spans x 138 to 193 while they start at 164. This works because updateQFG never shows more
// than one of the three. PopupManual has no address: its choice is written by selectedManualPopup.
const EqPageFactory::WidgetData kEqPageManualRows[] = {
    EQPAGE_ROW(WT_BUTTON, "LabelF", 78, 10, 56, 42, kEqPageKnobAssign, true, false, true, kEqPageLabelF, nullptr),
    EQPAGE_ROW(WT_BUTTON, "LabelG", 138, 10, 56, 42, kEqPageKnobAssign, true, false, true, kEqPageLabelG, nullptr),
    EQPAGE_ROW(WT_BUTTON, "LabelQ", 19, 10, 56, 42, kEqPageKnobAssign, true, false, true, kEqPageLabelQ, nullptr),
    EQPAGE_ROW(WT_BUTTON, "PopupManual", 209, 10, 123, 42, nullptr, true, false, false, kEqPagePullDown, nullptr),
    EQPAGE_ROW(WT_BUTTON, "BandL_HPFOn", 164, 10, 38, 42, "#SEL_CH/PEQ:0/Bank:0/BandL:0/HPFOn:0", true, false, false,
               kEqPageBandOn, nullptr),
    EQPAGE_ROW(WT_BUTTON, "BandH_LPFOn", 164, 10, 38, 42, "#SEL_CH/PEQ:0/Bank:0/BandH:0/LPFOn:0", true, false, false,
               kEqPageBandOn, nullptr),
    {},
};

// Top-level widgets in page coordinates. Some rows overlap on purpose: OneKnobBase and ManualBase
// start at the same point and updateModeBase shows one of them, while MeterMono sits midway
// between the stereo meters and is never shown along with them by setMeter.
const EqPageFactory::WidgetData kEqPageRows[] = {
    EQPAGE_ROW(WT_BUTTON, "EQOn", 5, 9, 106, 50, "#SEL_CH/PEQ:0/On:0", true, false, true, kEqPageEQOn, nullptr),
    EQPAGE_ROW(WT_BUTTON, "LPFOn", 111, 9, 106, 50, "#SEL_CH/PEQ:0/Bank:0/LPF:0/On:0", true, false, false,
               kEqPageLPFOn, nullptr),
    EQPAGE_ROW(WT_BUTTON, "HPFOn", 111, 9, 106, 50, "#SEL_CH/PEQ:0/Bank:0/HPF:0/On:0", true, false, true,
               kEqPageHPFOn, nullptr),
    EQPAGE_ROW(WT_BUTTON, "OneKnobOn", 237, 13, 112, 42, "#SEL_CH/PEQ:0/Bank:0/OneKnob:0/On:0", true, false, false,
               kEqPageOneKnobOn, nullptr),
    EQPAGE_ROW(WT_BASE, "OneKnobBase", 351, 3, 335, 56, nullptr, false, false, false, kEqPageClear,
               kEqPageOneKnobRows),
    EQPAGE_ROW(WT_BASE, "ManualBase", 351, 3, 339, 56, nullptr, false, false, false, kEqPageClear, kEqPageManualRows),
    EQPAGE_ROW(WT_BASE, "Graph", 0, 62, 640, 368, nullptr, true, false, true, kEqPageGraphFill, nullptr),
    EQPAGE_ROW(WT_LABEL, nullptr, 643, 92, 38, 21, nullptr, false, false, false, kEqPageOut, nullptr),
    EQPAGE_ROW(WT_BASE, nullptr, 647, 117, 31, 11, nullptr, false, false, false, kEqPageOverText, nullptr),
    EQPAGE_ROW(WT_METER, "MeterMono", 658, 147, 8, 215, nullptr, false, false, true, kEqPageMeter, nullptr),
    EQPAGE_ROW(WT_METER, "MeterStL", 652, 147, 8, 215, nullptr, false, false, true, kEqPageMeter, nullptr),
    EQPAGE_ROW(WT_METER, "MeterStR", 664, 147, 8, 215, nullptr, false, false, true, kEqPageMeter, nullptr),
    EQPAGE_ROW(WT_BASE, nullptr, 674, 130, 17, 234, nullptr, false, false, false, kEqPageScale, nullptr),
    {},
};
#undef EQPAGE_ROW

// Slots 1 to 32; slot 33 (the analyser offset) is bound on the console only.
const char* const kEqPageAddresses[] = {
    EQ_PARAMETER_ADDRESSES
    "#SEL_CH/Signal:0/Relation:0",
    "/ConsoleStatus/GUI:0/PEQ:0/EQBandSelect:#CATEGORY",
    "/StaticSetup/UserAccount/CurrentUserIndex",
};
// Used twice: the page binds it to its own slot, and the offset label binds it again for itself.
const char kEqPageRTAOffsetAddress[] = "/ConsoleSetup/Preference:0/RTA:0/Offset:0";
const char kEqPageRTAOffsetFrame[] = ":/EQ/EQ_rta_offset";
// Without "/" after the colon: Qt resolves it from the resource root all the same.
const char kEqPageRTAOffsetFocus[] = ":EQ/EQ_RTA_offset_focus";

// Band type names per category row and band (L, LM, HM, H), types 0 to 2.
const char kEqTypeBell[] = "Bell";
// These names are compared by address with ==, not by their text. Code that wants to test for a
// type must use these constants; another literal with the same letters could fail to match.
const char kEqTypeShelf[] = "Shelf";
const char kEqTypeHPF[] = "HPF";
const char kEqTypeLPF[] = "LPF";
// In each cell the names start at type 0 and have no gaps. The loops that count or list types stop
// at the first null, so a name placed after a null would never be offered.
const char* const kEqPageTypeRows[4][4][3] = {
    {{kEqTypeBell, kEqTypeShelf, nullptr}, {kEqTypeBell, nullptr, nullptr}, {kEqTypeBell, nullptr, nullptr},
     {kEqTypeBell, kEqTypeShelf, kEqTypeLPF}},
    {{kEqTypeBell, kEqTypeShelf, nullptr}, {nullptr, nullptr, nullptr}, {nullptr, nullptr, nullptr},
     {kEqTypeBell, kEqTypeShelf, kEqTypeLPF}},
    {{kEqTypeBell, kEqTypeShelf, kEqTypeHPF}, {kEqTypeBell, nullptr, nullptr}, {kEqTypeBell, nullptr, nullptr},
     {kEqTypeBell, kEqTypeShelf, kEqTypeLPF}},
    {{kEqTypeBell, kEqTypeShelf, kEqTypeHPF}, {nullptr, nullptr, nullptr}, {nullptr, nullptr, nullptr},
     {kEqTypeBell, kEqTypeShelf, kEqTypeLPF}},
};

// Gives the table row for a channel category, or -1 when the category has no band types.
// bandTypeName turns that -1 into a null name.
int typeRowOf(int category) {
    switch (category) {
    case 3: return 0;
    case 4: return 1;
    case 5: case 6: case 9: case 10: case 13: case 14: return 2;
    case 12: return 3;
    default: return -1;
    }
}

// Meter kind per category; -1 none.
int meterKindOf(int category) {
    // Categories 4, 10 and 12 have band types above but no meter kind here, so setMeter returns
    // kFail for them before it binds or hides a meter.
    switch (category) {
    case 3: return 0;
    case 5: return 1;
    case 6: return 2;
    case 9: return 3;
    case 13: return 6;
    case 14: return 4;
    default: return -1;
    }
}

const unsigned kEqMeteringPoint = 6;
// Level asked for when the one-knob mode is changed and when Gain Flat is used. It also decides
// whether the Gain Flat and Default menu items are enabled.
const unsigned kEqPermissionLevel = 4;
// A positive result of pasteCH, so a test for negative values alone takes it as full success.
// menuPaste compares with it after the failure test to choose the message.
constexpr kerr_t kEqPastedPartially = 3;

typedef OrvaneContextMenuItemData EqMenuRow;
// The order of the rows must match the index enum below and the states array in updateMenuStatus.
// The leading 1 in the method strings is the mark Qt's SLOT macro adds, so each string has to
// spell the exact signature of a slot of this class.
const EqMenuRow kEqPageMenu[] = {
    {EqMenuRow::KIND_ITEM, "Copy", 1, 0, ":/Common/ContextMenu/icon_copy", "1menuCopy()"},
    {EqMenuRow::KIND_ITEM, "Paste", 0, 0, ":/Common/ContextMenu/icon_paste", "1menuPaste()"},
    {EqMenuRow::KIND_ITEM, "Compare", 0, 0, ":/Common/ContextMenu/icon_compare", "1menuCompare()"},
    {EqMenuRow::KIND_ITEM, "Gain Flat", 0, 1, ":/Common/ContextMenu/icon_allflat", "1menuFlat()"},
    {EqMenuRow::KIND_ITEM, "Default", 1, 1, ":/Common/ContextMenu/icon_default", "1menuDefault()"},
    {EqMenuRow::KIND_END, nullptr, 0, 0, nullptr, nullptr},
};
enum : unsigned { kEqMenuCopy = 0, kEqMenuPaste = 1, kEqMenuCompare = 2, kEqMenuFlat = 3, kEqMenuDefault = 4 };

// The length 3 counts the two letters and the closing zero, the same way selectedOneKnobPopup
// passes its text size plus one.
KVariant eqWord() { return KVariant("EQ", 3); }

}  // namespace

// The allocations don't throw, so m_Fields and m_Link can be null afterwards. That is why the link
// is tested before it is initialised and again in setMeter.
View_SelChEQ::View_SelChEQ(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractSelCh(info, parent),
      m_Fields(new (std::nothrow) MMSFUNC::FieldCollectionForKR),
      m_Link(new (std::nothrow) OrvaneMMSLinkControl),
      m_Blink(2000, this) {
    m_moduleType = 3;
    setObjectName(QStringLiteral("View_SelChEQ"));
    // The rows are created first because everything below that looks up a child by its name finds
    // nothing until they exist.
    EqPageFactory factory;
    (void)factory.create(this, kEqPageRows);
    // The slot number is the position in the array added to SLOT_EQ_ON. An address inserted in the
    // middle shifts every later one to another slot, so the array and the slot enum have to change
    // together.
    for (unsigned i = 0; i < sizeof kEqPageAddresses / sizeof kEqPageAddresses[0]; ++i)
        setParameterName(QString::fromLatin1(kEqPageAddresses[i]), SLOT_EQ_ON + i, false);
    (void)createGraph();
    (void)createHandles();
    // Has to follow the creation of the rows, since it reads the resting position of the one-knob
    // key.
    setupShake();
    // The value keys hand their painting to paintQFG, which draws letter and value on separate
    // lines.
    for (const char* name : {"LabelQ", "LabelF", "LabelG"})
        if (UIWidgets::PAButton* b = button(name))
            connect(b, &UIWidgets::PAWidget::delegatePaintEvent, this, &View_SelChEQ::paintQFG);
    if (UIWidgets::PAButton* b = button("PopupManual"))
        connect(b, &UIWidgets::PAButton::released, this, &View_SelChEQ::showManualPopup);
    if (UIWidgets::PAButton* b = button("PopupOneKnob"))
        connect(b, &UIWidgets::PAButton::released, this, &View_SelChEQ::showOneKnobPopup);
    // Writes from these keys carry an origin mark. modelValueChanged uses it to tell a press on
    // this page from a change made elsewhere, and moves the focus only for the press. EQOn is left
    // out because its change never moves the focus.
    for (const char* name : {"HPFOn", "LPFOn", "OneKnobOn"})
        if (UIWidgets::PAButton* b = button(name)) b->setWriteOption(kKeyOrigin);
    (void)getContextMenu().createItems(this, kEqPageMenu);
    preloadImages();
    if (m_Fields && m_Link) (void)m_Link->initialize(*m_Fields);
    // Looked up once and kept, in the order mono, left, right that setMeter relies on. An entry
    // stays null if its widget wasn't created, and setMeter tests for that.
    const char* meters[3] = {"MeterMono", "MeterStL", "MeterStR"};
    for (unsigned i = 0; i < 3; ++i) m_Meters[i] = findChild<Widget_Meter*>(QLatin1String(meters[i]));
    connect(&m_Keys.holdTimer, &QTimer::timeout, this, &View_SelChEQ::panelShiftHolded);
    if (!isEditor()) {
        setParameterName(QString::fromLatin1(kEqPageRTAOffsetAddress), SLOT_RTA_OFFSET, false);
        (void)createRTAOffset();
    }
}

// The page can be destroyed while still open, so the timers are stopped here as well as in
// eventClose. Stopping an idle timer and deleting a null pointer both do nothing, so no state has
// to be checked.
View_SelChEQ::~View_SelChEQ() {
    stopTimer(m_RTATimer);
    stopTimer(m_GraphTimer);
    stopTimer(m_PressTimer);
    delete m_PopupMenu.data();
    delete m_Calc;
    delete m_GraphCache;
}

// Takes the id by reference so it can be set to 0, which means "not running" throughout this
// class. eventOpen relies on that to decide whether to start a timer, and timerEvent to ignore
// stopped ones.
void View_SelChEQ::stopTimer(int& id) {
    if (id != 0) killTimer(id);
    id = 0;
}

// Searches all descendants, so keys inside the two container widgets are found too. The result is
// null when the name is unknown or belongs to a widget that isn't a button, and callers must test
// it.
UIWidgets::PAButton* View_SelChEQ::button(const char* name) const {
    return findChild<UIWidgets::PAButton*>(QLatin1String(name));
}

// As button(), but accepts any PAWidget, which the containers, handles and the slider need.
UIWidgets::PAWidget* View_SelChEQ::namedWidget(const char* name) const {
    return findChild<UIWidgets::PAWidget*>(QLatin1String(name));
}

// The result is null both when no child has taken the focus and when the focused child is not a
// PAWidget.
UIWidgets::PAWidget* View_SelChEQ::focusedPAWidget() const {
    return qobject_cast<UIWidgets::PAWidget*>(focusWidget());
}

// Prepares a short sideways shake of the one-knob key without starting it. The resting position is
// read once here, so if the key were moved later, the animation would still pull it back to the
// old place.
void View_SelChEQ::setupShake() {
    UIWidgets::PAButton* key = button("OneKnobOn");
    if (key == nullptr) return;
    const QPoint at = key->pos();
    m_Shake.setTargetObject(key);
    m_Shake.setPropertyName("pos");
    m_Shake.setDuration(400);
    m_Shake.setLoopCount(1);
    const int offsets[6] = {0, -10, 5, -2, 1, 0};
    // Six key frames at steps of 0.2 over 400 ms, so one every 80 ms: 10 pixels left at 80 ms, 5
    // right at 160 ms, and so on. The first and last offsets are 0, so the key ends where it
    // began.
    for (int i = 0; i < 6; ++i) m_Shake.setKeyValueAt(i * 0.2, at + QPoint(offsets[i], 0));
}

void View_SelChEQ::preloadImages() {
    UIWidgets::StyleCollection& style = UIWidgets::StyleCollection::getInstance();
    for (const char* path :
         {":/EQ/EQ_bg_graph", ":/EQ/EQ_foot_RTA", ":/EQ/EQ_handle_HPF", ":/EQ/EQ_handle_HPF_handled",
          ":/EQ/EQ_handle_LPF", ":/EQ/EQ_handle_LPF_handled", ":/EQ/EQ_handle_L", ":/EQ/EQ_handle_L_handled",
          ":/EQ/EQ_handle_LM", ":/EQ/EQ_handle_LM_handled", ":/EQ/EQ_handle_HM", ":/EQ/EQ_handle_HM_handled",
          ":/EQ/EQ_handle_H", ":/EQ/EQ_handle_H_handled", ":/EQ/EQ_handle_focus", ":/EQ/EQ_handle_focus_g",
          ":/EQ/EQ_handle_focus_f", ":/EQ/EQ_handle_focus_q", ":/EQ/EQ_graph_off", ":/EQ/EQ_graph_1knob_off",
          ":/EQ/EQ_graph_on", ":/EQ/EQ_graph_1knob"})
        (void)style.addImage(QString::fromLatin1(path), true);  // 0x80000000 once registered: kept
}

// Builds the offset label inside a placeholder widget that belongs to the page, so Qt's parent
// ownership frees both. If the label can't be allocated, the empty placeholder stays until the
// page is destroyed.
kerr_t View_SelChEQ::createRTAOffset() {
    UIWidgets::PAWidget* place = new (std::nothrow) UIWidgets::PAWidget(this);
    if (place == nullptr) return kFail;
    place->setGeometry(647, 367, 41, 57);
    m_RTAOffset = new (std::nothrow) Widget_FocusableLabel(place);
    if (m_RTAOffset == nullptr) return kFail;
    Widget_FocusableLabel::BG_IMAGE_INFO frame;
    frame.background = QString::fromLatin1(kEqPageRTAOffsetFrame);
    frame.handledBackground = QString::fromLatin1(kEqPageRTAOffsetFocus);
    frame.backgroundType = PaintStateInfo::IMAGE_TYPE_PIXMAP;
    (void)m_RTAOffset->setFrameBgImage(Widget_FocusableLabel::FRAME_STATE_FRAMED, frame);
    // The label is bound to the parameter directly, under its own slot 0. That number is separate
    // from slot 0 of the page.
    m_RTAOffset->setParameterName(QString::fromLatin1(kEqPageRTAOffsetAddress), 0, true);
    (void)m_RTAOffset->setTitleFontId(10);
    (void)m_RTAOffset->setTitleColor(QColor(QStringLiteral("#FFFFFF")));
    (void)m_RTAOffset->setAlignment(0x44);
    UIWidgets::StyleCollection& styles = UIWidgets::StyleCollection::getInstance();
    (void)styles.addImage(QString::fromLatin1(kEqPageRTAOffsetFrame), true);
    (void)styles.addImage(QString::fromLatin1(kEqPageRTAOffsetFocus), true);
    return 0;
}

// The base class resolves the address first, then the category mark is replaced by the channel's
// category number. For category 9 the band selection becomes
// "/ConsoleStatus/GUI:0/PEQ:0/EQBandSelect:9", so channels of one category share a remembered
// band. The return value is that of the base class, whether or not a replacement took place.
bool View_SelChEQ::evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const {
    const bool result = View_AbstractSelCh::evaluateParameterAddress(widget, address);
    if (address.contains(QLatin1String("#CATEGORY")))
        address.replace(QStringLiteral("#CATEGORY"), QString::number(m_chInfo.getCategory()));
    return result;
}

// A parameter without a model counts as off, which makes the manual controls the default view.
bool View_SelChEQ::isOneKnobOn() const { return modelData(SLOT_ONEKNOB_ON) != nullptr && modelValueUInt(SLOT_ONEKNOB_ON) != 0; }

// The text is cleared before the model is looked up, so callers that ignore the result get an
// empty string on failure. An empty string equals no mode name and is not found in any mode list.
kerr_t View_SelChEQ::getOneKnobMode(QString& mode) const {
    mode.clear();
    const ModelFramework::IModelData* d = modelData(SLOT_ONEKNOB_MODE);
    if (d == nullptr) return kFail;
    mode = QString::fromUtf8(d->value().toString());
    return 0;
}

// The order is that of the popup rows, and selectedOneKnobPopup uses the row number as an index
// into this list. A category with a single mode gets a disabled pull-down, and one not listed gets
// no modes at all.
QStringList View_SelChEQ::oneKnobModes(int category) {
    switch (category) {
    case 3: return {QStringLiteral("Intensity"), QStringLiteral("Vocal")};
    case 4: case 5: case 6: return {QStringLiteral("Intensity")};
    case 9: case 10: case 13: case 14: return {QStringLiteral("Intensity"), QStringLiteral("Loudness")};
    default: return {};
    }
}

// Looks up the name of a band type, or null when the category, handle or type has none. The tags
// from TAG_L to TAG_H must be consecutive, as the difference is the column. Category 3 with TAG_H
// and type 2 reads row 0, column 3 and gives the LPF name. The pointer is one of the shared
// constants, so callers may compare it with ==.
const char* View_SelChEQ::bandTypeName(int category, unsigned tag, unsigned type) {
    const int row = typeRowOf(category);
    if (row < 0 || tag < TAG_L || tag > TAG_H || type > 2) return nullptr;
    return kEqPageTypeRows[row][tag - TAG_L][type];
}

// The shelf has a separate icon for the low and the high band, so the tag matters for that type
// only. A shelf on another band, or a null name, leaves the path empty and returns kFail.
kerr_t View_SelChEQ::getBandTypeIconPath(QString& path, unsigned tag, const char* typeName, bool selected) {
    path.clear();
    if (typeName == kEqTypeBell) path = QStringLiteral(":/EQ/EQ_icon_bell");
    else if (typeName == kEqTypeHPF) path = QStringLiteral(":/EQ/EQ_icon_HPF");
    else if (typeName == kEqTypeLPF) path = QStringLiteral(":/EQ/EQ_icon_LPF");
    else if (typeName == kEqTypeShelf && tag == TAG_L) path = QStringLiteral(":/EQ/EQ_icon_shelf_L");
    else if (typeName == kEqTypeShelf && tag == TAG_H) path = QStringLiteral(":/EQ/EQ_icon_shelf_H");
    if (path.isEmpty()) return kFail;
    if (selected) path += QLatin1String("_selected");
    return 0;
}

// Null covers several cases: nothing selected, a handle without a type slot, an unbound model, or
// a type without a name. updateQFG therefore tests the selection separately.
const char* View_SelChEQ::selectedTypeName() const {
    if (m_SelectedHandle == nullptr) return nullptr;
    const unsigned t = typeSlot(m_SelectedHandle);
    if (t == SLOT_NONE || modelData(t) == nullptr) return nullptr;
    return bandTypeName(m_chInfo.getCategory(), m_SelectedHandle->tag(), modelValueUInt(t));
}

// Asks whether the key would be seen if the page were shown, so the answer holds before the page
// appears too. A hidden ManualBase makes it false, because the parents below the page are taken
// into account.
bool View_SelChEQ::isVisibleQFG(unsigned index) const {
    if (index >= 5) return false;
    const UIWidgets::PAButton* b = button(EqGraphCommon::kQFGNames[index]);
    return b != nullptr && b->isVisibleTo(this);
}

QString View_SelChEQ::valueText(unsigned slot) const {
    if (slot == SLOT_NONE) return QString();
    return m_Accessor.text(modelData(slot), expression(slot), 1);
}

// Returns kFail for SLOT_NONE or a slot without a model, so callers needn't test first. Nothing on
// screen is updated here; that follows when the model reports the change.
kerr_t View_SelChEQ::writeSlot(unsigned slot, const KVariant& value) {
    ModelFramework::IModelData* d = slot == SLOT_NONE ? nullptr : modelData(slot);
    if (d == nullptr) return kFail;
    return d->setValue(value, 0);
}

// ----------------------------------------------------------- open, close

kerr_t View_SelChEQ::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t rc = View_AbstractSelCh::eventOpen(rect, options);
    // The test for 0 keeps a second open without a close from starting another timer and losing
    // the id of the first, which could then no longer be stopped. The analyser timer runs only
    // when the background shows it.
    if (m_BackgroundMode == BG_RTA && m_RTATimer == 0) m_RTATimer = startTimer(60, Qt::CoarseTimer);
    if (m_GraphTimer == 0) m_GraphTimer = startTimer(60, Qt::CoarseTimer);
    // Rewinds the shake to its first frame. The knob assignment is then set to gain, so each
    // opening starts from the same choice.
    m_Shake.setCurrentTime(0);
    (void)setKnobAssign(KNOB_G);
    return rc;
}

kerr_t View_SelChEQ::eventRefresh() {
    const kerr_t rc = View_AbstractSelCh::eventRefresh();
    (void)refreshContents();
    (void)updateMenuStatus();
    return rc;
}

kerr_t View_SelChEQ::eventClose() {
    // The press timer is stopped along with the others, as a press still waiting would otherwise
    // reach mouseGraphPress after the page has closed.
    stopTimer(m_RTATimer);
    stopTimer(m_GraphTimer);
    stopTimer(m_PressTimer);
    m_Keys.resetKnob();
    (void)OrvaneHUILEDAccessor::setLEDStatus("Shift", 0, 0);
    return View_AbstractSelCh::eventClose();
}

kerr_t View_SelChEQ::getBookmarkTitle(QString& out) const {
    out = QStringLiteral("EQ");
    return 0;
}

kerr_t View_SelChEQ::eventNotification(const UIWidgets::ViewOptions& options) {
    // Copy and paste commands sent to the page take the same path as the context menu. Their
    // results are dropped, and the caller gets the result of the base class.
    const kerr_t rc = View_AbstractSelCh::eventNotification(options);
    const QString command = menuCommandOf(options);
    if (command == QLatin1String("_Copy")) (void)menuCopy();
    else if (command == QLatin1String("_Paste")) (void)menuPaste();
    return rc;
}

// --------------------------------------------------------------- refresh

kerr_t View_SelChEQ::refreshContents() {
    // Brings the whole page up to date, and is also used after a paste, after a compare and when
    // slot 0 changes. The steps depend on each other: updateModeBase may drop the selection, and
    // the later steps read it.
    const int cat = m_chInfo.getCategory();
    // The range test guards the visibility table, which has a row for categories 0 to 15. Outside
    // that range all nine handles are hidden.
    for (unsigned i = 0; i < 9; ++i)
        if (UIWidgets::PAWidget* w = namedWidget(EqGraphCommon::kHandleNames[i]))
            w->setVisible(cat >= 0 && cat < 16 && EqGraphCommon::kHandleVisibility[cat][i] != 0);
    // Made from the two filter frequency slots before the handles are placed further down.
    m_HPFResolution = makeResolution(SLOT_HPF_FREQ);
    m_LPFResolution = makeResolution(SLOT_LPF_FREQ);
    (void)updateModeBase();
    (void)updateOneKnobMode();
    (void)updateHandlePositionAll();
    (void)updateFocusTarget(focusedPAWidget());
    // The band type key follows the selection even when the focus step
    // above selected nothing (the page not the focused view): else it keeps
    // the look it was built with, enabled and blank.
    (void)updateBandType();
    // Refreshes the graph at once, where a single parameter change would leave it to the next
    // timer tick.
    m_GraphDirty = true;
    (void)refreshGraphCache();
    if (!isEditor() && m_chInfo.isValid()) {
        // The console's analyser follows the channel's EQ output.
        PatchValue patch;
        // A negative result means there is no patch value for this channel, and the analyser
        // target then keeps its old value. The target has no slot on this page, so a temporary
        // model is bound to its address for this one write.
        if (OrvaneGUIHelper::getEQOutputPatchValue(m_chInfo, 0, patch) >= 0) {
            ModelFramework::TempModelData target;
            if (modelData(target, QStringLiteral("/Volatile/Meter:0/RTA:0/Target:0")) >= 0 && target.isValid())
                (void)target.setValue(KVariant((uint32_t)patch.toData()), 0);
        }
    }
    (void)setMeter();
    update();
    return 0;
}

// Shows either the one-knob controls or the manual ones, which share the same place. Turning
// one-knob mode on also drops the selected handle, as the value keys that describe it are then
// hidden.
kerr_t View_SelChEQ::updateModeBase() {
    UIWidgets::PAWidget* oneKnob = namedWidget("OneKnobBase");
    UIWidgets::PAWidget* manual = namedWidget("ManualBase");
    if (oneKnob == nullptr || manual == nullptr) return kFail;
    const bool on = isOneKnobOn();
    oneKnob->setVisible(on);
    manual->setVisible(!on);
    if (on) return updateSelectedHandle(nullptr, false);
    const unsigned a = getKnobAssign();
    // No assignment and depth have no value key on the manual side, so both fall back to gain. An
    // assignment to F or Q is kept.
    if (a == KNOB_NONE || a == KNOB_DEPTH) (void)setKnobAssign(KNOB_G);
    return updateKnobAssign();
}

kerr_t View_SelChEQ::updateOneKnobMode() {
    UIWidgets::PAButton* popup = button("PopupOneKnob");
    if (popup == nullptr) return kFail;
    QString mode;
    (void)getOneKnobMode(mode);
    popup->setTitle(mode);
    const QStringList modes = oneKnobModes(m_chInfo.getCategory());
    popup->setEnabled(modes.size() >= 2);
    // There is one menu pointer for both pull-downs, and m_PopupIsManual tells which kind is open.
    // Without that test a band type menu would get the index of a one-knob mode.
    if (m_PopupMenu != nullptr && !m_PopupIsManual) (void)m_PopupMenu->setSelectIndex(modes.indexOf(mode));
    const bool on = isOneKnobOn();
    for (UIWidgets::PAButton* h : m_Handles) {
        // With one-knob mode on, the one handle still usable is TAG_HP, and only in the Intensity
        // mode. In Vocal, Loudness or an unknown mode all handles are disabled.
        const bool enabled = !on || (mode == QLatin1String("Intensity") && h->tag() == TAG_HP);
        h->setEnabled(enabled);
        // Enabled handles go on top, so where handles overlap, a disabled one doesn't cover one
        // that can be used.
        if (enabled) h->raise();
    }
    if (UIWidgets::PAButton* hpf = button("HPFOn")) hpf->setEnabled(!(on && mode == QLatin1String("Vocal")));
    return 0;
}

// Updates the band type key, and the open type menu if there is one, from the selected handle. The
// tag 0 stands for no selection and leads to an empty, disabled key.
kerr_t View_SelChEQ::updateBandType() {
    UIWidgets::PAButton* key = button("PopupManual");
    if (key == nullptr) return kFail;
    const unsigned tag = m_SelectedHandle != nullptr ? m_SelectedHandle->tag() : 0;
    // A type change can alter where the handle of an outer band belongs. During a drag it is left
    // alone, so that it stays with the pointer.
    if ((tag == TAG_L || tag == TAG_H) && m_DragHandle == nullptr) (void)updateHandlePosition(*m_SelectedHandle);
    QString title;
    unsigned names = 0;
    if (tag >= TAG_L && tag <= TAG_H) {
        const unsigned type = modelValueUInt(typeSlot(m_SelectedHandle));
        const char* name = bandTypeName(m_chInfo.getCategory(), tag, type);
        // A type without a name (LM and HM have one, some L rows two) leaves
        // the title empty.
        if (name != nullptr) {
            (void)getBandTypeIconPath(title, tag, name, true);
            if (m_PopupMenu != nullptr && m_PopupIsManual) (void)m_PopupMenu->setSelectIndex((int)type);
        }
        while (names < 3 && bandTypeName(m_chInfo.getCategory(), tag, names) != nullptr) ++names;
    }
    // The title is the path of an icon, not a text to read. The key is enabled from two types on:
    // for category 3 the low band offers Bell and Shelf, while LM offers only Bell and leaves
    // nothing to choose.
    key->setTitle(title);
    key->setEnabled(names >= 2);
    key->update();
    return 0;
}

kerr_t View_SelChEQ::updateQFG() {
    // Rows of LabelQ, LabelF, LabelG, BandL_HPFOn, BandH_LPFOn.
    static const uint8_t kBell[5] = {1, 1, 1, 0, 0}, kShelf[5] = {0, 1, 1, 0, 0}, kHPF[5] = {0, 1, 0, 1, 0},
                         kLPF[5] = {0, 1, 0, 0, 1}, kNoType[5] = {0, 1, 0, 0, 0}, kNone[5] = {0, 0, 0, 0, 0};
    // Chooses which value keys and band switches the selected handle needs, then writes their
    // texts. With no selection all five are hidden. A handle whose type has no name, such as a
    // pass filter handle, shows only F, and an HPF band shows F and the BandL_HPFOn switch.
    const char* name = selectedTypeName();
    const uint8_t* row = kNone;
    if (m_SelectedHandle != nullptr) {
        row = kNoType;
        if (name == kEqTypeBell) row = kBell;
        else if (name == kEqTypeShelf) row = kShelf;
        else if (name == kEqTypeHPF) row = kHPF;
        else if (name == kEqTypeLPF) row = kLPF;
    }
    for (unsigned i = 0; i < 5; ++i)
        if (UIWidgets::PAButton* b = button(EqGraphCommon::kQFGNames[i])) b->setVisible(row[i] != 0);
    UIWidgets::PAButton* q = button("LabelQ");
    UIWidgets::PAButton* f = button("LabelF");
    UIWidgets::PAButton* g = button("LabelG");
    if (f != nullptr) {
        // F alone is always what the knob edits.
        const bool fixed = m_SelectedHandle == nullptr || name == nullptr || name == kEqTypeHPF || name == kEqTypeLPF;
        // The F key is cut off from the knob assignment and forced into its lit state when no
        // other value can be chosen. Otherwise it follows the model again. Without the second
        // branch it would stay lit after a change back to a Bell band.
        if (fixed) {
            (void)f->setUseModel(false);
            (void)f->changeState(1, true);
        } else {
            (void)f->setUseModel(true);
        }
    }
    QString tf = QStringLiteral("F\n"), tg = QStringLiteral("G\n"), tq = QStringLiteral("Q\n");
    if (m_SelectedHandle != nullptr) {
        tf += valueText(frequencySlot(m_SelectedHandle));
        // Pass filter handles get no gain or Q text, so those titles keep just the letter and an
        // empty second part.
        if (!isPassHandle(m_SelectedHandle)) {
            tg += valueText(gainSlot(m_SelectedHandle));
            tq += valueText(qSlot(m_SelectedHandle));
        }
    }
    if (f) f->setTitle(tf);
    if (g) g->setTitle(tg);
    if (q) q->setTitle(tq);
    for (UIWidgets::PAButton* b : {q, f, g})
        if (b) b->update();
    return 0;
}

// Draws a value key in place of the button's own painting. Clearing returnConsumed for a widget
// that isn't one of the value keys leaves the painting to the widget.
void View_SelChEQ::paintQFG(UIWidgets::PAWidget* widget, QPaintEvent&, bool& returnConsumed) {
    auto* b = qobject_cast<UIWidgets::PAButton*>(widget);
    if (b == nullptr || b->tag() > 2) {
        returnConsumed = false;
        return;
    }
    QPainter painter(b);
    const int w = b->width(), h = b->height();
    UIWidgets::DrawHelper::fillRect(painter, b->rect(), QColor(QStringLiteral("#242424")));
    const bool lit = b->currentState() != 0;
    const QColor colour = lit ? QColor(QStringLiteral("#FFFFFF")) : QColor(QStringLiteral("#bebebe"));
    const unsigned font = lit ? 13 : 12;
    const QStringList parts = b->title().split(QLatin1Char('\n'));
    QString letter, value;
    // Text is drawn only when the title has exactly one line break. A value text with a break of
    // its own would give three parts and leave the key blank.
    if (parts.size() == 2) {
        letter = parts[0].simplified();
        value = parts[1].simplified();
    }
    // Both texts are aligned to the top of their own half. On a key 42 high the letter gets rows
    // -3 to 17 and the value rows 16 to 41, so the areas overlap by two rows.
    const unsigned flags = Qt::AlignHCenter | Qt::AlignTop;
    (void)UIWidgets::DrawHelper::drawText(painter, QRect(QPoint(0, -3), QPoint(w - 1, h / 2 - 4)), letter, font,
                                          colour, flags);
    (void)UIWidgets::DrawHelper::drawText(painter, QRect(QPoint(0, h / 2 - 5), QPoint(w - 1, h - 1)), value, font,
                                          colour, flags);
    // Underlines the key in state 1, the one the knob edits. On a key of 56 by 42 the line runs
    // from x 5 to 50 at y 40.
    if (b->currentState() == 1) {
        painter.setPen(colour);
        UIWidgets::DrawHelper::drawLine(painter, QPoint(5, h - 2), QPoint(w - 6, h - 2));
    }
}

// ---------------------------------------------------------- pull-downs

kerr_t View_SelChEQ::openPopup(const QStringList& rows, int current, bool manual) {
    // A list with fewer than two rows offers no choice. This returns before the old menu is
    // deleted, so a menu already there is left as it is.
    if (rows.size() < 2) return kFail;
    // One popup exists at a time, so the previous one goes before its pointer is overwritten;
    // otherwise it would stay behind as a second child of the page.
    delete m_PopupMenu.data();
    // QRect counts both corner points as inside, hence the 49: from row 50 to row 49 plus the
    // height is exactly that height. The width is 140, from 550 to 689.
    const QRect area(QPoint(550, 50), QPoint(689, 49 + Widget_PopupMenu::getHeight((unsigned)rows.size())));
    m_PopupMenu = new (std::nothrow) Widget_PopupMenu(*this, area, rows, current, 13);
    if (m_PopupMenu == nullptr) return kFail;
    // Set before the menu is shown, since updateBandType and updateOneKnobMode use it to decide
    // which of them may move the menu's selection.
    m_PopupIsManual = manual;
    (void)m_PopupMenu->setNozzle(Widget_PopupMenu::NOZZLE_TOP, -1);
    if (manual)
        connect(m_PopupMenu, &Widget_PopupMenu::selected, this, &View_SelChEQ::selectedManualPopup);
    else
        connect(m_PopupMenu, &Widget_PopupMenu::selected, this, &View_SelChEQ::selectedOneKnobPopup);
    return m_PopupMenu->show(true);
}

void View_SelChEQ::showManualPopup(UIWidgets::PAButton* key) {
    if (key == nullptr || key->objectName() != QLatin1String("PopupManual") || m_SelectedHandle == nullptr) return;
    QStringList rows;
    // Stops at the first type without a name or icon instead of skipping it. The row number is
    // then also the type number, and selectedManualPopup writes it to the model unchanged.
    for (unsigned type = 0; type < 3; ++type) {
        QString path;
        const char* name = bandTypeName(m_chInfo.getCategory(), m_SelectedHandle->tag(), type);
        if (name == nullptr || getBandTypeIconPath(path, m_SelectedHandle->tag(), name, false) < 0) break;
        rows << path;
    }
    // The key title is the selected icon, and the rows hold the plain ones. Removing the suffix
    // turns ":/EQ/EQ_icon_bell_selected" into the path of row 0; an empty title matches no row and
    // gives -1.
    QString current = key->title();
    current.remove(QLatin1String("_selected"));
    (void)openPopup(rows, rows.indexOf(current), true);
}

void View_SelChEQ::showOneKnobPopup(UIWidgets::PAButton* key) {
    if (key == nullptr || key->objectName() != QLatin1String("PopupOneKnob")) return;
    const QStringList rows = oneKnobModes(m_chInfo.getCategory());
    QString mode;
    (void)getOneKnobMode(mode);
    (void)openPopup(rows, rows.indexOf(mode), false);
}

void View_SelChEQ::selectedManualPopup(int32_t row) {
    // The selection can be gone by the time a row is picked, and without it there is no band to
    // write to. The key gets its new icon only when the type change comes back through
    // modelValueChanged.
    if (row < 0 || m_SelectedHandle == nullptr) return;
    (void)writeSlot(typeSlot(m_SelectedHandle), KVariant((uint32_t)row));
}

void View_SelChEQ::selectedOneKnobPopup(int32_t row) {
    const QStringList modes = oneKnobModes(m_chInfo.getCategory());
    // Bound by the category's list, not by three rows: a row past it has no name.
    if (row < 0 || row >= modes.size()) return;
    if (!OrvaneUserLevelFacade().isPermitted(m_chInfo, (ChannelUserLevel)kEqPermissionLevel)) {
        (void)WMSG::requestWarningMessage("WMID_PERMISSION_DENIED");
        return;
    }
    ModelFramework::IModelData* d = modelData(SLOT_ONEKNOB_MODE);
    if (d == nullptr) return;
    const QString name = modes[row];
    QString mode;
    (void)getOneKnobMode(mode);
    // Picking the mode that is already set neither writes nor asks for confirmation.
    if (name == mode) return;
    // Intensity is written at once. Each other mode goes through a confirmation view, which
    // receives the address and the new value and nothing is written here. The text length includes
    // the closing zero.
    if (name == QLatin1String("Intensity")) {
        const QByteArray text = name.toUtf8();
        (void)d->setValue(KVariant(text.constData(), (unsigned)text.size() + 1), 0);
        return;
    }
    UIWidgets::ViewOptions options;
    options.insert(QStringLiteral("_MmsAddress"), QString::fromLatin1(d->address()));
    options.insert(QStringLiteral("_Value"), name);
    (void)getGUISystem().sendOpenViewEvent(QStringLiteral("View_ConfirmEQOneKnob"), options, true);
}

// ---------------------------------------------------------------- meters

kerr_t View_SelChEQ::setMeter() {
    // Shows one meter for a single channel and two for a linked pair. The partner is only read
    // when the link exists, so m_StereoPartner can hold an old value while m_StereoLinked is
    // false.
    m_StereoLinked = m_Link && m_Link->isStereoLink(m_chInfo);
    if (m_StereoLinked) (void)m_Link->getStereoLinkPair(m_chInfo, m_StereoPartner);
    const int kind = meterKindOf(m_chInfo.getCategory());
    if (kind < 0) return kFail;
    const int id = m_chInfo.getId();
    // The source is set before the meter is shown, so it doesn't appear with the channel it had
    // before.
    auto bind = [&](Widget_Meter* meter, int channel) {
        if (meter == nullptr) return;
        meter->meterAccessor().set((OrvaneMeterPool::METER_KIND)kind, kEqMeteringPoint, (unsigned)channel);
        meter->show();
    };
    if (!m_StereoLinked) {
        bind(m_Meters[0], id);
        for (unsigned i = 1; i < 3; ++i)
            if (m_Meters[i]) m_Meters[i]->hide();
        return 0;
    }
    if (m_Meters[0]) m_Meters[0]->hide();
    // Clearing the lowest bit gives the even id of the pair. Ids 4 and 5 both lead to 4 on the
    // left and 5 on the right, so the sides don't change with the channel of the pair that is
    // selected.
    bind(m_Meters[1], id & ~1);
    bind(m_Meters[2], (id & ~1) + 1);
    return 0;
}

// ----------------------------------------------------------------- menu

kerr_t View_SelChEQ::updateMenuStatus() {
    OrvaneContextMenu& menu = getContextMenu();
    const bool eqBuffered = OrvaneCopyBuffer::bufferedType(nullptr) == OrvaneCopyBuffer::COPYTYPE_EQ;
    const bool permitted = OrvaneUserLevelFacade().isPermitted(m_chInfo, (ChannelUserLevel)kEqPermissionLevel);
    // In the order of the menu index enum. Paste and Compare need EQ data in the copy buffer and a
    // channel that accepts it; Copy has no condition.
    const bool states[5] = {true, eqBuffered && OrvaneCopyBuffer::canPasteCh(m_chInfo),
                            eqBuffered && OrvaneCopyBuffer::canCompareCh(m_chInfo), permitted, permitted};
    for (unsigned i = kEqMenuCopy; i <= kEqMenuDefault; ++i)
        if (OrvaneContextMenuItem* item = menu.getItem(i)) item->enabled = states[i];
    return refreshContextMenu();
}

kerr_t View_SelChEQ::menuCopy() {
    if (OrvaneCopyBuffer::copyCH(OrvaneCopyBuffer::COPYTYPE_EQ, m_chInfo) < 0) {
        (void)WMSG::requestWarningMessage("WMID_OPERATION_FAILED");
        return kFail;
    }
    (void)WMSG::requestWarningMessage("WMID_MENU_COPY", eqWord());
    // A successful copy changes what the buffer holds, so Paste and Compare may have become
    // available and the menu is updated right away.
    return updateMenuStatus();
}

kerr_t View_SelChEQ::menuPaste() {
    // Checked again although the menu item is disabled in these cases, because the "_Paste"
    // notification calls this method without going through the menu.
    if (OrvaneCopyBuffer::bufferedType(nullptr) != OrvaneCopyBuffer::COPYTYPE_EQ ||
        !OrvaneCopyBuffer::canPasteCh(m_chInfo))
        return kFail;
    const kerr_t rc = OrvaneCopyBuffer::pasteCH(m_chInfo);
    if (rc < 0) {
        (void)WMSG::requestWarningMessage("WMID_OPERATION_FAILED");
        return rc;
    }
    if (rc == kEqPastedPartially)
        (void)WMSG::requestWarningMessage("WMID_MENU_CH_PASTE_PARTIALLY");
    else
        (void)WMSG::requestWarningMessage("WMID_MENU_PASTE", eqWord());
    return refreshContents();
}

kerr_t View_SelChEQ::menuCompare() {
    if (OrvaneCopyBuffer::bufferedType(nullptr) != OrvaneCopyBuffer::COPYTYPE_EQ ||
        !OrvaneCopyBuffer::canCompareCh(m_chInfo))
        return kFail;
    const kerr_t rc = OrvaneCopyBuffer::compareCH(m_chInfo);
    if (rc < 0) {
        (void)WMSG::requestWarningMessage("WMID_OPERATION_FAILED");
        return rc;
    }
    (void)WMSG::requestWarningMessage("WMID_MENU_COMPARE", eqWord());
    return refreshContents();
}

kerr_t View_SelChEQ::menuFlat() {
    if (!OrvaneUserLevelFacade().isPermitted(m_chInfo, (ChannelUserLevel)kEqPermissionLevel)) {
        (void)WMSG::requestWarningMessage("WMID_PERMISSION_DENIED");
        return kFail;
    }
    // In one-knob mode flat means a depth of 0, and the band gains are not written. A positive
    // result of the write is reported as 0, so callers see either a failure or plain success.
    if (isOneKnobOn()) {
        const kerr_t rc = writeSlot(SLOT_ONEKNOB_DEPTH, KVariant(0u));
        return rc < 0 ? rc : 0;
    }
    // Only handles visible on this page are reset, so bands the channel's category doesn't have
    // are left untouched. A failure on one handle doesn't stop the others.
    for (UIWidgets::PAButton* h : m_Handles)
        if (h->isVisibleTo(this)) (void)resetGain(h);
    return 0;
}

kerr_t View_SelChEQ::menuDefault() {
    // Resets nothing itself. It opens a confirmation view and passes on the channel and the kind
    // of data to restore.
    UIWidgets::ViewOptions options;
    options.insert(QStringLiteral("_ViewName"), QStringLiteral("View_SelChEQ"));
    options.insert(QStringLiteral("_ChInfoData"), QVariant::fromValue(m_chInfo.toData()));
    options.insert(QStringLiteral("_CopyType"), QVariant::fromValue((int)OrvaneCopyBuffer::COPYTYPE_EQ));
    return getGUISystem().sendOpenViewEvent(QStringLiteral("View_ConfirmReturnDefaultChSetting"), options, true);
}

// ------------------------------------------------------ parameter changes

void View_SelChEQ::graphRefreshSteps() {
    // Only marks the graph as outdated, and the next graph timer tick refreshes it. A burst of
    // parameter changes within 60 ms thus doesn't rebuild it each time, while texts and knob
    // follow at once.
    m_GraphDirty = true;
    (void)updateQFG();
    (void)updateKnobAssign();
}

kerr_t View_SelChEQ::modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) {
    // The base class sees each change first, and its failure ends the handling here.
    if (View_AbstractSelCh::modelValueChanged(slot, data) < 0) return kFail;
    // A change in slot 0 rebuilds everything. An echo still awaited is dropped, so that a later
    // band selection isn't mistaken for this page's own.
    if (slot == 0) {
        m_BandSelectEcho = -1;
        (void)refreshContents();
        (void)updateMenuStatus();
        return 0;
    }
    unsigned char origin = 0;
    const uint32_t value = data.value(false, &origin).toUInt32();
    // True when one of the marked keys on this page has just switched something on. Switching off,
    // or a change made elsewhere, leaves the focus where it is.
    const bool byKey = value == 1 && origin == kKeyOrigin;
    // The cases collect what is needed and the common steps run once after the switch. An owner of
    // 0 means no handle has to move.
    bool refresh = false;
    unsigned owner = 0;
    switch (slot) {
    case SLOT_HPF_ON:
        if (byKey) (void)updateFocusTarget(handle(TAG_HP));
        refresh = true;
        break;
    case SLOT_LPF_ON:
        if (byKey) (void)updateFocusTarget(handle(TAG_LP));
        refresh = true;
        break;
    case SLOT_HPF_FREQ: refresh = true; owner = TAG_HP; break;
    case SLOT_LPF_FREQ: refresh = true; owner = TAG_LP; break;
    case SLOT_ONEKNOB_ON:
        // An open menu belongs to the mode being left, so it is hidden before the controls are
        // exchanged.
        if (m_PopupMenu != nullptr && m_PopupMenu->isVisible()) m_PopupMenu->hide();
        (void)updateModeBase();
        (void)updateOneKnobMode();
        (void)updateBandType();
        (void)updateFocusTarget(byKey ? namedWidget("OneKnobSlider") : focusedPAWidget());
        refresh = true;
        break;
    case SLOT_ONEKNOB_MODE: (void)updateOneKnobMode(); break;
    // Nothing to do, as the depth label and slider are bound to the address themselves.
    case SLOT_ONEKNOB_DEPTH: break;
    case SLOT_BAND_L: case SLOT_BAND_LM: case SLOT_BAND_HM: case SLOT_BAND_H:
        (void)updateBandType();
        refresh = true;
        // Turns the slot into a handle tag, again relying on consecutive tags: the HM slot gives
        // TAG_L plus 2.
        owner = TAG_L + (slot == SLOT_BAND_L ? 0 : slot == SLOT_BAND_LM ? 1 : slot == SLOT_BAND_HM ? 2 : 3);
        break;
    // These two band values move the handle of their band. The fourth one, at plus 3, is handled
    // further down and changes the graph and texts but not the position.
    case SLOT_BAND_L + 1: case SLOT_BAND_L + 2: refresh = true; owner = TAG_L; break;
    case SLOT_BAND_LM + 1: case SLOT_BAND_LM + 2: refresh = true; owner = TAG_LM; break;
    case SLOT_BAND_HM + 1: case SLOT_BAND_HM + 2: refresh = true; owner = TAG_HM; break;
    case SLOT_BAND_H + 1: case SLOT_BAND_H + 2: refresh = true; owner = TAG_H; break;
    case SLOT_RELATION: (void)setMeter(); break;
    case SLOT_BAND_SELECT: {
        // The notice of this page's own choice moves nothing: by the time it
        // comes the user may have put the focus elsewhere.
        const bool echo = m_BandSelectEcho >= 0 && value == (uint32_t)m_BandSelectEcho;
        m_BandSelectEcho = -1;
        if (!echo) (void)restoreCurrentBankSelect((unsigned)m_chInfo.getCategory());
        break;
    }
    case SLOT_CURRENT_USER: (void)updateMenuStatus(); break;
    case SLOT_EQ_ON: case SLOT_HPF_SLOPE: case SLOT_LPF_SLOPE: case SLOT_BAND_L + 3: case SLOT_BAND_L_HPF_ON:
    case SLOT_BAND_LM + 3: case SLOT_BAND_HM + 3: case SLOT_BAND_H + 3: case SLOT_BAND_H_LPF_ON:
    case SLOT_KNOB_ASSIGN:
        refresh = true;
        break;
    default: break;
    }
    if (refresh) graphRefreshSteps();
    // While a handle is dragged none is moved from here, as the position from the model could pull
    // it away from the pointer.
    if (owner != 0 && m_DragHandle == nullptr)
        if (UIWidgets::PAButton* h = handle(owner)) (void)updateHandlePosition(*h);
    (void)updateShiftLedStatus(false);
    return 0;
}

// ------------------------------------------------------------ painting

void View_SelChEQ::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    UIWidgets::DrawHelper::fillRect(painter, rect(), QColor(Qt::black));
    UIWidgets::DrawHelper::drawImage(painter, QPoint(0, 3), QStringLiteral(":/EQ/EQ_bg_tools"));
    // The divider stands left of the band switches and is drawn only when one of them shows. It is
    // painted on the page at x 500, under ManualBase, and is visible because that container is
    // transparent.
    if (isVisibleQFG(3) || isVisibleQFG(4)) {
        painter.setPen(QColor(QStringLiteral("#808080")));
        UIWidgets::DrawHelper::drawLine(painter, QPoint(500, 18), QPoint(500, 50));
    }
}

void View_SelChEQ::timerEvent(QTimerEvent* e) {
    if (e == nullptr) return;
    const int id = e->timerId();
    // The extra test against 0 matters because a stopped timer has the id 0 in its member. Timers
    // this class doesn't know go to the base class.
    if (id == m_RTATimer && id != 0) {
        if (m_Graph) m_Graph->update();
    } else if (id == m_GraphTimer && id != 0) {
        (void)refreshGraphCache();
    } else if (id == m_PressTimer && id != 0) {
        // Qt timers repeat until killed. Stopping it before the call makes the press fire once,
        // and leaves the member free if the handler starts the timer again.
        stopTimer(m_PressTimer);
        mouseGraphPress();
    } else {
        View_AbstractSelCh::timerEvent(e);
    }
}

}  // namespace ORVANE
