// The DAW-remote screen's widgets and their construction.
#include "OrvaneGUI/Main/View_DAWRemote.h"

#include <new>

#include <QEasingCurve>
#include <QTimeLine>
#include <QtMath>

#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"

namespace ORVANE {

namespace {

using DRF = OrvaneWidgetFactory;
using UIWidgets::ButtonStateData;
using UIWidgets::PAButton;

// Ten automation keys and one parameter slot share this address. Each key compares the one value
// with its own, so a value of 5 lights both Write keys and leaves the others unlit.
const char kDawFunction[] = "/ConsoleSetup/DAWRemote:0/SelectedFunction:0";

// An automation key: state 0 (value -1, never met) unlit, state 1 the key's
// function value.
#define DAW_AUTO_KEY(title, value, off, offHandled, on, onHandled)                                          \
    {                                                                                                       \
        PAButton::Select, true, title, kCentred, 2,                                                         \
            {{KVariant(-1), 11, "#a6a6a6", nullptr, nullptr, 3, off, offHandled},                           \
             {KVariant(value), 11, "#181818", nullptr, nullptr, 3, on, onHandled}},                         \
            0                                                                                               \
    }
// The L, C and R forms differ only in artwork: left end, middle and right end of a joined strip. A
// key moved within its row needs the form that suits its new place.
#define DAW_AUTO_L(title, value)                                                                           \
    DAW_AUTO_KEY(title, value, ":/Common/Button/bt_l_off", ":/Common/Button/bt_l_off_handled",             \
                 ":/Common/Button/bt_l_on", ":/Common/Button/bt_l_on_handled")
#define DAW_AUTO_C(title, value)                                                                           \
    DAW_AUTO_KEY(title, value, ":/Common/Button/bt_c_off", ":/Common/Button/bt_c_off_handled",             \
                 ":/Common/Button/bt_c_on", ":/Common/Button/bt_c_on_handled")
#define DAW_AUTO_R(title, value)                                                                           \
    DAW_AUTO_KEY(title, value, ":/Common/Button/bt_r_off", ":/Common/Button/bt_r_off_handled",             \
                 ":/Common/Button/bt_r_on", ":/Common/Button/bt_r_on_handled")

// The number is the function value that lights the key. The automation modes use 2 to 7, while
// Select and the channel Touch below take 0 and 1.
const UIWidgets::PAButtonData kDawRead = DAW_AUTO_L("Read", 2);
const UIWidgets::PAButtonData kDawTouch = DAW_AUTO_C("Touch", 3);
const UIWidgets::PAButtonData kDawLatch = DAW_AUTO_C("Latch", 4);
const UIWidgets::PAButtonData kDawWrite = DAW_AUTO_C("Write", 5);
const UIWidgets::PAButtonData kDawTrim = DAW_AUTO_C("Trim", 6);
const UIWidgets::PAButtonData kDawOff = DAW_AUTO_R("Off", 7);
// Same function value as kDawWrite but with right-end artwork, because it closes the two-key row;
// kDawRead opens both rows and is shared.
const UIWidgets::PAButtonData kDawWriteRight = DAW_AUTO_R("Write", 5);
const UIWidgets::PAButtonData kDawSelect = DAW_AUTO_L("Select", 0);
const UIWidgets::PAButtonData kDawChTouch = DAW_AUTO_R("Touch", 1);

// A key that only shows its status: off and on looks, with an icon.
#define DAW_STATUS_KEY(title, offColour, onColour, off, offHandled, on, onHandled, iconOff, iconOn)          \
    {                                                                                                       \
        PAButton::Push, false, title, kCentred, 2,                                                          \
            {{KVariant(0), 11, offColour, iconOff, iconOff, 3, off, offHandled},                            \
             {KVariant(1), 11, onColour, iconOn, iconOn, 3, on, onHandled}},                                \
            0                                                                                               \
    }
// Scrub has the top half of the artwork and Shuttle the bottom half. Their rows overlap slightly:
// Scrub covers y 232 to 273 and Shuttle starts at 271.
const UIWidgets::PAButtonData kDawScrub =
    DAW_STATUS_KEY("Scrub", "#a6a6a6", "#181818", ":/Common/Button/bt_top_off", ":/Common/Button/bt_top_off_handled",
                   ":/Common/Button/bt_top_on", ":/Common/Button/bt_top_on_handled", nullptr, nullptr);
const UIWidgets::PAButtonData kDawShuttle = DAW_STATUS_KEY(
    "Shuttle", "#a6a6a6", "#181818", ":/Common/Button/bt_bottom_off", ":/Common/Button/bt_bottom_off_handled",
    ":/Common/Button/bt_bottom_on", ":/Common/Button/bt_bottom_on_handled", nullptr, nullptr);
// Written out in full because it differs from the status macro: its second field is true and it
// has no pressed images. Its row is bound to the online address and has its click flag off.
const UIWidgets::PAButtonData kDawOnline = {
    PAButton::Push,
    true,
    "",
    kCentred,
    2,
    {{KVariant(0), 11, "#a6a6a6", nullptr, nullptr, 3, ":/DAWRemote/dawremote_offline", nullptr},
     {KVariant(1), 11, "#181818", nullptr, nullptr, 3, ":/DAWRemote/dawremote_online", nullptr}},
    0};
// Transport keys have no title; the icon tells them apart, and its off and on versions change
// together with the background.
#define DAW_TRANSPORT(off, offHandled, on, onHandled, iconOff, iconOn) \
    DAW_STATUS_KEY("", "#dadada", "#181818", off, offHandled, on, onHandled, iconOff, iconOn)
const UIWidgets::PAButtonData kDawRtz =
    DAW_TRANSPORT(":/DAWRemote/bt_l_off", ":/DAWRemote/bt_l_off_handled", ":/DAWRemote/bt_l_on",
                  ":/DAWRemote/bt_l_on_handled", ":/DAWRemote/dawremote_Trans_off", ":/DAWRemote/dawremote_Trans_on");
const UIWidgets::PAButtonData kDawRew =
    DAW_TRANSPORT(":/DAWRemote/bt_c_off", ":/DAWRemote/bt_c_off_handled", ":/DAWRemote/bt_c_on",
                  ":/DAWRemote/bt_c_on_handled", ":/DAWRemote/dawremote_Rew_off", ":/DAWRemote/dawremote_Rew_on");
const UIWidgets::PAButtonData kDawFf =
    DAW_TRANSPORT(":/DAWRemote/bt_c_off", ":/DAWRemote/bt_c_off_handled", ":/DAWRemote/bt_c_on",
                  ":/DAWRemote/bt_c_on_handled", ":/DAWRemote/dawremote_Ff_off", ":/DAWRemote/dawremote_Ff_on");
// Loop, Stop and Play share their unlit background and have one lit background each, unlike the
// rewind and forward keys, which share both.
const UIWidgets::PAButtonData kDawLoop =
    DAW_TRANSPORT(":/DAWRemote/bt_func_off", ":/DAWRemote/bt_func_off_handled", ":/DAWRemote/bt_loop_on",
                  ":/DAWRemote/bt_loop_on_handled", ":/DAWRemote/dawremote_Loop_off", ":/DAWRemote/dawremote_Loop_on");
const UIWidgets::PAButtonData kDawStop =
    DAW_TRANSPORT(":/DAWRemote/bt_func_off", ":/DAWRemote/bt_func_off_handled", ":/DAWRemote/bt_stop_on",
                  ":/DAWRemote/bt_stop_on_handled", ":/DAWRemote/dawremote_Stop_off", ":/DAWRemote/dawremote_Stop_on");
const UIWidgets::PAButtonData kDawPlay =
    DAW_TRANSPORT(":/DAWRemote/bt_func_off", ":/DAWRemote/bt_func_off_handled", ":/DAWRemote/bt_play_on",
                  ":/DAWRemote/bt_play_on_handled", ":/DAWRemote/dawremote_Play_off", ":/DAWRemote/dawremote_Play_on");
const UIWidgets::PAButtonData kDawRec =
    DAW_TRANSPORT(":/DAWRemote/bt_r_off", ":/DAWRemote/bt_r_off_handled", ":/DAWRemote/bt_rec_on",
                  ":/DAWRemote/bt_rec_on_handled", ":/DAWRemote/dawremote_Rec_off", ":/DAWRemote/dawremote_Rec_on");
const UIWidgets::PAButtonData kDawRecRdyAll = DAW_STATUS_KEY(
    "All", "#a6a6a6", "#dadada", ":/Common/Button/bt_off", ":/Common/Button/bt_off_handled",
    ":/DAWRemote/dawremote_rec_rdy_all_on", ":/DAWRemote/dawremote_rec_rdy_all_on_handled", nullptr, nullptr);
// Used by two rows, tags 29 and 31, so a change of look here alters both keys. kDawBankRight
// serves tags 30 and 32 in the same way.
const UIWidgets::PAButtonData kDawBankLeft = DAW_STATUS_KEY(
    "", "#a6a6a6", "#181818", ":/Common/Button/bt_l_off", ":/Common/Button/bt_l_off_handled",
    ":/Common/Button/bt_l_on", ":/Common/Button/bt_l_on_handled", ":/DAWRemote/dawremote_fb_rew_off",
    ":/DAWRemote/dawremote_fb_rew_on");
const UIWidgets::PAButtonData kDawBankRight = DAW_STATUS_KEY(
    "", "#a6a6a6", "#181818", ":/Common/Button/bt_r_off", ":/Common/Button/bt_r_off_handled",
    ":/Common/Button/bt_r_on", ":/Common/Button/bt_r_on_handled", ":/DAWRemote/dawremote_fb_ff_off",
    ":/DAWRemote/dawremote_fb_ff_on");

// In these base and label tables the number before the string goes with its kind: 2 with an image
// path, 1 with a colour.
const UIWidgets::PABaseData kDawGround = {{KVariant(0), 2, ":/DAWRemote/dawremote_bg"}};
const UIWidgets::PABaseData kDawRowGround = {{KVariant(0), 1, "#1e2124"}};
const UIWidgets::PABaseData kDawUnderLine = {{KVariant(0), 2, ":/DAWRemote/forcused_underline"}};
// The text is a starting value; the constructor connects this label to paintTimeCodeMode, as it
// connects kDawMode's label to paintMode.
const UIWidgets::PALabelData kDawTimeCodeMode = {false, 6, "#242424", kCentred, "Time Code", {KVariant(0), 1, "#666666"}};
// Unlike the other labels, this one's row is bound to an address. The zeros are its initial text.
const UIWidgets::PALabelData kDawTimeCode = {true, 15, "#dadada", 0x82, "00:00:00:00", {KVariant(0), 1, "#1e2124"}};
const UIWidgets::PALabelData kDawRecRdy = {false, 6, "#bebebe", kCentred, "Rec/Rdy", {KVariant(0), 1, "#363b40"}};
const UIWidgets::PALabelData kDawMode = {false, 6, "#b28659", kCentred, "Channel", {KVariant(0), 1, "#1e2124"}};

// Fills in the fields that are the same in all these tables. The last argument names a nested
// table whose rows become children of this one, or is null for a row without children.
#define DAW_ROW(type, tag, x, y, w, h, param, click, focus, opaque, data, children) \
    {DRF::type, nullptr, tag, x, y, w, h, param, nullptr, nullptr, click, focus, opaque, nullptr, nullptr, data, children}

// Positions are relative to the base that holds the keys. Keys are 82 wide at steps of 83, leaving
// a gap of one; the last ends at 415 + 82 = 497, the width of that base. The empty row ends the
// table and must stay last.
const DRF::WidgetData kDawAutoModeRows[] = {
    DAW_ROW(WT_BUTTON, 2, 0, 0, 82, 42, kDawFunction, true, false, false, &kDawRead, nullptr),
    DAW_ROW(WT_BUTTON, 3, 83, 0, 82, 42, kDawFunction, true, false, false, &kDawTouch, nullptr),
    DAW_ROW(WT_BUTTON, 4, 166, 0, 82, 42, kDawFunction, true, false, false, &kDawLatch, nullptr),
    DAW_ROW(WT_BUTTON, 5, 249, 0, 82, 42, kDawFunction, true, false, false, &kDawWrite, nullptr),
    DAW_ROW(WT_BUTTON, 6, 332, 0, 82, 42, kDawFunction, true, false, false, &kDawTrim, nullptr),
    DAW_ROW(WT_BUTTON, 7, 415, 0, 82, 42, kDawFunction, true, false, false, &kDawOff, nullptr),
    {}};
// Two keys of 140 with no gap fill the 280-wide base. That base lies within the area of the
// six-key one and at the same height, so it stacks above it as the later row.
const DRF::WidgetData kDawAutoMode2Rows[] = {
    DAW_ROW(WT_BUTTON, 9, 0, 0, 140, 42, kDawFunction, true, false, false, &kDawRead, nullptr),
    DAW_ROW(WT_BUTTON, 10, 140, 0, 140, 42, kDawFunction, true, false, false, &kDawWriteRight, nullptr),
    {}};

// In this order: later rows stack above earlier ones.
const DRF::WidgetData kDawRemoteRows[] = {
    DAW_ROW(WT_BASE, 0, 0, 0, 800, 434, nullptr, false, false, false, &kDawGround, nullptr),
    DAW_ROW(WT_BASE, 1, 61, 131, 497, 42, nullptr, false, false, false, &kDawRowGround, kDawAutoModeRows),
    DAW_ROW(WT_BASE, 8, 172, 131, 280, 42, nullptr, false, false, false, &kDawRowGround, kDawAutoMode2Rows),
    DAW_ROW(WT_BUTTON, 11, 599, 131, 82, 42, kDawFunction, true, false, false, &kDawSelect, nullptr),
    DAW_ROW(WT_BUTTON, 12, 682, 131, 82, 42, kDawFunction, true, false, false, &kDawChTouch, nullptr),
    DAW_ROW(WT_LABEL, 13, 219, 230, 183, 13, nullptr, false, false, false, &kDawTimeCodeMode, nullptr),
    DAW_ROW(WT_LABEL, 14, 195, 252, 227, 44, "/ConsoleStatus/DAWRemote:0/TimeCode:0/Time:0", false, true, true,
            &kDawTimeCode, nullptr),
    DAW_ROW(WT_BASE, 15, 192, 300, 237, 16, nullptr, false, false, false, &kDawUnderLine, nullptr),
    DAW_ROW(WT_BUTTON, 16, 488, 232, 74, 42, nullptr, true, false, false, &kDawScrub, nullptr),
    DAW_ROW(WT_BUTTON, 17, 488, 271, 74, 42, nullptr, true, false, false, &kDawShuttle, nullptr),
    DAW_ROW(WT_BUTTON, 18, 70, 229, 53, 17, "/ConsoleStatus/DAWRemote:0/OnLine:0", false, false, false, &kDawOnline,
            nullptr),
    DAW_ROW(WT_BUTTON, 19, 62, 342, 66, 58, nullptr, true, false, false, &kDawRtz, nullptr),
    DAW_ROW(WT_BUTTON, 20, 128, 342, 66, 58, nullptr, true, false, false, &kDawRew, nullptr),
    DAW_ROW(WT_BUTTON, 21, 194, 342, 66, 58, nullptr, true, false, false, &kDawFf, nullptr),
    DAW_ROW(WT_BUTTON, 24, 260, 342, 74, 58, nullptr, true, false, false, &kDawLoop, nullptr),
    DAW_ROW(WT_BUTTON, 22, 334, 342, 74, 58, nullptr, true, false, false, &kDawStop, nullptr),
    DAW_ROW(WT_BUTTON, 23, 408, 342, 74, 58, nullptr, true, false, false, &kDawPlay, nullptr),
    DAW_ROW(WT_BUTTON, 25, 482, 342, 74, 58, nullptr, true, false, false, &kDawRec, nullptr),
    DAW_ROW(WT_LABEL, 27, 65, 262, 60, 24, nullptr, false, false, false, &kDawRecRdy, nullptr),
    DAW_ROW(WT_BUTTON, 26, 72, 286, 48, 42, nullptr, true, false, false, &kDawRecRdyAll, nullptr),
    DAW_ROW(WT_LABEL, 28, 639, 229, 107, 17, nullptr, false, false, false, &kDawMode, nullptr),
    DAW_ROW(WT_BUTTON, 29, 619, 286, 70, 42, nullptr, true, false, false, &kDawBankLeft, nullptr),
    DAW_ROW(WT_BUTTON, 30, 690, 286, 70, 42, nullptr, true, false, false, &kDawBankRight, nullptr),
    DAW_ROW(WT_BUTTON, 31, 619, 358, 70, 42, nullptr, true, false, false, &kDawBankLeft, nullptr),
    DAW_ROW(WT_BUTTON, 32, 690, 358, 70, 42, nullptr, true, false, false, &kDawBankRight, nullptr),
    {}};

// Indexed by slot, so the order must follow the slot enumeration. A slot added there without an
// entry here compiles and leaves a null address at the end. The transport entries run in the order
// of tags 19 to 26, with Loop after Play, although Loop sits before Stop on the screen.
const char* const kDawSlotAddresses[View_DAWRemote::SLOT_COUNT] = {
    nullptr,
    "/ConsoleSetup/Common:0/SendsOnFader:0/TargetBus:0",
    kDawFunction,
    "/ConsoleSetup/FaderBank:0/SelectedBank:0",
    "/ConsoleStatus/DAWRemote:0/Transport:0/RTZ:0",
    "/ConsoleStatus/DAWRemote:0/Transport:0/REW:0",
    "/ConsoleStatus/DAWRemote:0/Transport:0/FF:0",
    "/ConsoleStatus/DAWRemote:0/Transport:0/Stop:0",
    "/ConsoleStatus/DAWRemote:0/Transport:0/Play:0",
    "/ConsoleStatus/DAWRemote:0/Transport:0/Loop:0",
    "/ConsoleStatus/DAWRemote:0/Transport:0/Rec:0",
    "/ConsoleStatus/DAWRemote:0/Transport:0/RecRdyAll:0",
    "/ConsoleStatus/DAWRemote:0/Switch:0/BankDown:0",
    "/ConsoleStatus/DAWRemote:0/Switch:0/BankUp:0",
    "/ConsoleStatus/DAWRemote:0/Switch:0/ChannelDown:0",
    "/ConsoleStatus/DAWRemote:0/Switch:0/ChannelUp:0",
    "/ConsoleStatus/DAWRemote:0/Encoder:0/Scrub:0",
    "/ConsoleStatus/DAWRemote:0/Encoder:0/Shuttle:0",
    "/ConsoleSetup/DAWRemote:0/DAWRemoteKeys:0/KeyMode1_2:0",
    "/ConsoleStatus/DAWRemote:0/TimeCode:0/TimeCode:0",
    "/ConsoleStatus/DAWRemote:0/TimeCode:0/Feet:0",
    "/ConsoleStatus/DAWRemote:0/TimeCode:0/Beats:0",
    "/StaticSetup/Preference:0/HomeKey:0/Mode:0",
    "/ConsoleSetup/DAWRemote:0/DAWMode:0",
};

qreal dawSineShape(qreal t) { return (qSin(t * M_PI * 2 - M_PI_2) + 1) / 2; }

template <class W>
W* dawByTag(const UIWidgets::PAWidget& view, unsigned tag) {
    // Gives null both when no child has the tag and when the child is of another class, so the
    // constructor tests each result before using it.
    return qobject_cast<W*>(view.findChildByTag(tag, 0xFFFFFFFFu));
}

}  // namespace

// The order matters: the factory has to create the children before they can be looked up by tag,
// and the lookups have to come before the connections. Parameter names and the retry timer are set
// up last.
View_DAWRemote::View_DAWRemote(UIWidgets::ViewInfo& info, QWidget* parent) : View_AbstractMain(info, parent) {
    // The non-throwing new gives null on failure, and the view then works without its animation;
    // that is why later uses are guarded. The 1000 ms given here is replaced by 2000 below.
    m_timeLine = new (std::nothrow) QTimeLine(1000);
    const QSize layer = getGUISystem().viewLayer(info.layerName()).rect().size();
    // An empty layer rectangle would fix the view at no size, so in that case the size is left
    // alone.
    if (!layer.isEmpty()) setFixedSize(layer);
    setObjectName(QStringLiteral("View_DAWRemote"));
    OrvaneWidgetFactory factory;
    (void)factory.create(this, kDawRemoteRows);
    if (m_timeLine != nullptr) {
        // As a child of the view the time line is deleted with it, so the destructor does not have
        // to.
        m_timeLine->setParent(this);
        m_timeLine->setDuration(2000);
        // With 2000 ms per loop, an update every 100 ms gives about 20 steps for each rise and
        // fall.
        m_timeLine->setUpdateInterval(100);
        // Zero means looping without end, so the time line runs until it is stopped. Nothing in
        // this constructor starts it.
        m_timeLine->setLoopCount(0);
        // Up and down once per loop, as the time line's sine shape.
        QEasingCurve sine;
        sine.setCustomType(&dawSineShape);
        m_timeLine->setEasingCurve(sine);
    }
    // The view watches its own events as well as those of the two key bases and the time code
    // label below, so its eventFilter has to tell them apart by object.
    installEventFilter(this);
    m_autoModeBase = dawByTag<UIWidgets::PABase>(*this, TAG_AUTO_MODE);
    if (m_autoModeBase != nullptr) m_autoModeBase->installEventFilter(this);
    m_autoModeBase2 = dawByTag<UIWidgets::PABase>(*this, TAG_AUTO_MODE2);
    if (m_autoModeBase2 != nullptr) m_autoModeBase2->installEventFilter(this);
    m_timeCodeLabel = dawByTag<UIWidgets::PALabel>(*this, TAG_TIME_CODE);
    if (m_timeCodeLabel != nullptr) m_timeCodeLabel->installEventFilter(this);
    m_underLine = dawByTag<UIWidgets::PABase>(*this, TAG_UNDER_LINE);
    if (m_underLine != nullptr) {
        // The value is ignored here: a step only asks for a repaint, and paintUnderLine does the
        // drawing. With the underline as context object, the connection ends when that widget is
        // destroyed, so the lambda cannot run on a dead pointer.
        if (m_timeLine != nullptr)
            connect(m_timeLine, &QTimeLine::valueChanged, m_underLine, [this](qreal) { m_underLine->update(); });
        connect(m_underLine, &UIWidgets::PAWidget::delegatePaintEvent, this, &View_DAWRemote::paintUnderLine);
    }
    m_timeCodeModeLabel = dawByTag<UIWidgets::PALabel>(*this, TAG_TIME_CODE_MODE);
    if (m_timeCodeModeLabel != nullptr)
        connect(m_timeCodeModeLabel, &UIWidgets::PAWidget::delegatePaintEvent, this, &View_DAWRemote::paintTimeCodeMode);
    // The array index is the tag's distance from TAG_TRANSPORT, so the tags must be consecutive. A
    // missing button leaves null in its place without shifting the others.
    for (unsigned i = 0; i < kTransportNum; ++i) {
        m_transportButtons[i] = dawByTag<PAButton>(*this, TAG_TRANSPORT + i);
        if (m_transportButtons[i] != nullptr)
            connect(m_transportButtons[i], &UIWidgets::PAWidget::delegateMouseEvent, this,
                    &View_DAWRemote::mouseEventTransport);
    }
    // The four bank and channel keys follow the same scheme, counted from TAG_SWITCH, but send
    // their mouse events to a separate handler.
    for (unsigned i = 0; i < kSwitchNum; ++i) {
        m_switchButtons[i] = dawByTag<PAButton>(*this, TAG_SWITCH + i);
        if (m_switchButtons[i] != nullptr)
            connect(m_switchButtons[i], &UIWidgets::PAWidget::delegateMouseEvent, this, &View_DAWRemote::mouseEventSwitch);
    }
    // The Scrub and Shuttle keys, again with a handler of their own.
    for (unsigned i = 0; i < kEncoderNum; ++i) {
        m_encoderButtons[i] = dawByTag<PAButton>(*this, TAG_ENCODER + i);
        if (m_encoderButtons[i] != nullptr)
            connect(m_encoderButtons[i], &UIWidgets::PAWidget::delegateMouseEvent, this,
                    &View_DAWRemote::mouseEventEncoder);
    }
    m_modeLabel = dawByTag<UIWidgets::PALabel>(*this, TAG_MODE);
    if (m_modeLabel != nullptr)
        connect(m_modeLabel, &UIWidgets::PAWidget::delegatePaintEvent, this, &View_DAWRemote::paintMode);
    // Starts past the null first entry of the address table. The same number picks the address and
    // identifies the parameter to the view.
    for (unsigned slot = SLOT_SENDS_ON_FADER; slot < SLOT_COUNT; ++slot)
        setParameterName(QString::fromLatin1(kDawSlotAddresses[slot]), slot, true);
    // A single-shot timer fires once per start, so retryPending runs again only if the timer is
    // restarted. It is only configured here, not started.
    m_retryTimer.setSingleShot(true);
    m_retryTimer.setInterval(kRetryIntervalMs);
    connect(&m_retryTimer, &QTimer::timeout, this, &View_DAWRemote::retryPending);
}

View_DAWRemote::~View_DAWRemote() {
    // The label still exists at this point, because Qt deletes child widgets after this body has
    // run.
    if (m_timeCodeLabel != nullptr) m_timeCodeLabel->removeEventFilter(this);
    removeEventFilter(this);
    // Stopped first, so no retry is due while the rest of the view is taken down.
    m_retryTimer.stop();
}

bool View_DAWRemote::ViewHolder_DAWRemote::canOpen(const UIWidgets::ViewOptions& options) const {
    // A bookmark opening is as welcome as any other.
    (void)options.value(QStringLiteral("_Reason"));
    return true;
}

UIWidgets::View* View_DAWRemote::ViewHolder_DAWRemote::createInstance(QWidget* parent) {
    // Returns null when memory for the view cannot be had, so the caller has to be ready for no
    // view. Otherwise the constructor has already built the widgets and their connections.
    return new (std::nothrow) View_DAWRemote(viewInfo(), parent);
}

}  // namespace ORVANE
