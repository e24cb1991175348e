/*
 * Builds the toolbar from a static table of buttons and paints most of it itself through paint
 * delegates. The services tab parameter is the shared state: the tab buttons are bound to it,
 * modelValueChanged opens or closes the matching page, and the painters light the tab it names.
 * Metering settings choose the pool categories, one walk over those feeds both the painter and the
 * timer's change check, and a second timer samples the processor load, publishes it and repaints
 * its field. Scene, recorder and storage changes arrive as callbacks or parameter changes and end
 * in a repaint.
 */
#include "OrvaneGUI/Main/View_ToolBar.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"

#include <QFile>
#include <QPainter>
#include <QRegularExpression>
#include <QTimerEvent>

#include <cmath>
#include <utility>

#include "ModelFramework/TempModelData.h"
#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneCore/OrvaneMeterPool.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneCore/OrvaneUserLevel.h"
#include "OrvaneGUI/Service/RecorderItemCacheList.h"
#include "OrvaneGUI/OrvaneGUISystem.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUISystem/gui_StyleCollection.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "WMSG/WarningManager.h"
#include "klib/OSSupportTime.h"

namespace ORVANE {

using UIWidgets::DrawHelper;
using UIWidgets::PAButton;
using UIWidgets::PaintStateInfo;

// One parameter shared by the six tab buttons: its value is the number of the open tab, and 0
// means that no service page is open.
const char View_ToolBar::kServicesTabAddress[] = "/ConsoleStatus/GUI:0/View_ToolBar:0/Tab:0/Services:0";
const char View_ToolBar::kCpuLoadAddress[] = "/Status/CPULoad:0/Total:0";

namespace {

constexpr unsigned int kSecurityField = 5;

const char kUSBStatusAddress[] = "/Status/USBStorage:0/ConnectStatus:0";
const char kOscillatorAddress[] = "/Volatile/Oscillator:0/On:0";
const char kDAWOnLineAddress[] = "/ConsoleStatus/DAWRemote:0/OnLine:0";
const char kActiveCueAddress[] = "/Volatile/Cue:0/ActiveCategory:0";
const char kConsoleLockAddress[] = "/Volatile/ConsoleLock:0/Lock:0";
// The user index: the store takes no "/" behind the parameter name.
const char kCurrentUserAddress[] = "/StaticSetup/UserAccount:0/CurrentUserIndex:0";

// Parameter slots of the toolbar itself.
enum : unsigned int {
    // These slots belong to the view, not to its buttons; the indicator painters read slot 0 of
    // their own widget instead.
    SLOT_TAB = 2,
    SLOT_LAST_SCENE = 3,
    SLOT_SELECTED_SCENE = 4,
    SLOT_EDIT_FLAG = 5,
    SLOT_INPUT_POINT = 6,
    SLOT_OUTPUT_POINT = 7,
    SLOT_USB_STATUS = 8,
};
// The constructor binds each row in turn. A slot added here without its own case in
// modelValueChanged does nothing but repaint the view.
const struct {
    unsigned int slot;
    const char* address;
} kBoundSlots[] = {
    {SLOT_TAB, View_ToolBar::kServicesTabAddress},
    {SLOT_LAST_SCENE, "/Setup/Scene:0/LastScene:0"},
    {SLOT_SELECTED_SCENE, "/ConsoleSetup/Scene:0/SelectedScene:0"},
    {SLOT_EDIT_FLAG, "/Setup/Scene:0/EditFlag:0"},
    {SLOT_INPUT_POINT, "/Setup/Meter:0/Input:0/Point:0"},
    {SLOT_OUTPUT_POINT, "/Setup/Meter:0/Output:0/Point:0"},
    {SLOT_USB_STATUS, kUSBStatusAddress},
};

// The two states are 0 and the tab's own number, so the toggle that switches a tab off leaves 0,
// the value that closes the service layer. Both states look the same here because the lit image is
// drawn separately from toolBarImageTable.
#define TOOLBAR_TAB(value)                                                                                    \
    {PAButton::Toggle,                                                                                        \
     true,                                                                                                    \
     "",                                                                                                      \
     kCentred,                                                                                                \
     2,                                                                                                       \
     {{KVariant(0), 0, "white", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_COLOR, "lightgray", "cyan"},     \
      {KVariant(value), 0, "white", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_COLOR, "lightgray", "cyan"}}, \
     0}
// The tab numbers skip 3. They have to agree with the cases in servicePageName and with the first
// rows of toolBarImageTable.
const UIWidgets::PAButtonData kSceneTab = TOOLBAR_TAB(1);
const UIWidgets::PAButtonData kMeterTab = TOOLBAR_TAB(2);
const UIWidgets::PAButtonData kRecorderTab = TOOLBAR_TAB(4);
const UIWidgets::PAButtonData kMonitorTab = TOOLBAR_TAB(5);
const UIWidgets::PAButtonData kSystemTab = TOOLBAR_TAB(6);
const UIWidgets::PAButtonData kAccountTab = TOOLBAR_TAB(7);
#undef TOOLBAR_TAB
const UIWidgets::PAButtonData kIndicator = {
    PAButton::Push,
    true,
    "",
    kCentred,
    1,
    {{KVariant(0), 0, "white", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_COLOR, "lightgray", "cyan"}, {}},
    0};
const UIWidgets::PAButtonData kCpuMeter = {
    PAButton::Push,
    true,
    "",
    kCentred,
    1,
    {{KVariant(0), 0, "white", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/ToolBar/toolBar_base_gray",
      ":/ToolBar/toolBar_base_gray"},
     {}},
    0};

typedef OrvaneWidgetFactory F;
#define TOOLBAR_ROW(name, x, y, w, h, address, clickable, opaque, data) \
    {F::WT_BUTTON, name, 0, x, y, w, h, address, nullptr, nullptr, clickable, false, opaque, nullptr, nullptr, &data, nullptr}
// The constructor finds each button by the name in the first column, so a renamed row loses its
// painter unless the name is changed there too. CpuMeter has no address because paintCpuField
// reads the load itself. The empty last row ends the table.
const F::WidgetData toolBarWidgetTable[] = {
    TOOLBAR_ROW("Scene", 1, 0, 244, 45, View_ToolBar::kServicesTabAddress, true, false, kSceneTab),
    TOOLBAR_ROW("Meter", 245, 0, 295, 45, View_ToolBar::kServicesTabAddress, true, true, kMeterTab),
    TOOLBAR_ROW("Recorder", 589, 0, 50, 45, View_ToolBar::kServicesTabAddress, true, false, kRecorderTab),
    TOOLBAR_ROW("Monitor", 639, 0, 50, 45, View_ToolBar::kServicesTabAddress, true, false, kMonitorTab),
    TOOLBAR_ROW("System", 689, 0, 50, 45, View_ToolBar::kServicesTabAddress, true, false, kSystemTab),
    TOOLBAR_ROW("AccountAndMessage", 738, 0, 50, 45, View_ToolBar::kServicesTabAddress, true, false, kAccountTab),
    TOOLBAR_ROW("Access", 551, 1, 42, 14, kUSBStatusAddress, false, false, kIndicator),
    TOOLBAR_ROW("Oscillator", 551, 16, 42, 14, kOscillatorAddress, false, false, kIndicator),
    TOOLBAR_ROW("DAWRemote", 551, 31, 42, 14, kDAWOnLineAddress, false, false, kIndicator),
    TOOLBAR_ROW("Cue", 644, 0, 40, 14, kActiveCueAddress, false, false, kIndicator),
    TOOLBAR_ROW("CpuMeter", 599, 0, 130, 20, nullptr, false, false, kCpuMeter),
    {}};
#undef TOOLBAR_ROW

// Rows 0 to 7 are indexed directly by the tab value, so they can't be moved or have anything
// inserted between them. Positions are relative to whatever painter is passed in: the view's for
// the tabs and recorder icons, the button's for the scene and meter fields.
const struct ImageRow {
    const char* path;
    int x, y;
} toolBarImageTable[View_ToolBar::kImageRows] = {
    {nullptr, 0, 0},
    {":/ToolBar/toolbar_scene_on", 0, 0},
    {":/ToolBar/toolbar_meter_on", 51, 0},
    {nullptr, 0, 0},
    {":/ToolBar/toolbar_recorder_on", 566, 0},
    {":/ToolBar/toolbar_monitor_on", 616, 0},
    {":/ToolBar/toolbar_system_on", 666, 0},
    {":/ToolBar/toolbar_user_on", 716, 0},
    {":/ToolBar/toolbar_scene_edit", 219, 0},
    {":/ToolBar/toolbar_scene_lock", 219, 21},
    {":/ToolBar/toolbar_recorder_usb", 590, 28},
    {":/ToolBar/toolbar_recorder_ipad", 590, 28},
    {":/ToolBar/toolbar_recorder_play", 624, 28},
    {":/ToolBar/toolbar_recorder_rec", 624, 28},
    {":/ToolBar/toolBar_base_gray", 0, 0},
    {":/ToolBar/toolBar_indic_access", 0, 0},
    {":/ToolBar/toolBar_indic_oscillator", 0, 0},
    {":/ToolBar/toolBar_indic_daw", 0, 0},
    {":/ToolBar/toolBar_indic_cue", 0, 0},
    {":/ToolBar/toolbar_msg_blue", 0, 0},
    {":/ToolBar/toolbar_icon_user", 0, 0},
};
// Row indices into toolBarImageTable; they have to move together with its rows.
enum : unsigned int { ROW_SCENE_ON = 1, ROW_METER_ON = 2, ROW_SCENE_EDIT = 8, ROW_SCENE_LOCK = 9,
                      ROW_RECORDER_USB = 10, ROW_RECORDER_IPAD = 11, ROW_RECORDER_PLAY = 12, ROW_RECORDER_REC = 13 };

// The setting values 0, 1, 2 of the two metering-point settings.
const unsigned int kInputMeteringPoints[3] = {2, 19, 20};
// Differs from the input table only in the first entry: setting 0 reads point 4 here and point 2
// there, while settings 1 and 2 give 19 and 20 in both.
const unsigned int kOutputMeteringPoints[3] = {4, 19, 20};

// isActiveUserAccountView compares the active view's name with these as whole strings.
const char* const kUserAccountViews[] = {"View_SettingLogin",      "View_SettingUserAccount",
                                         "View_KeyboardUserPassword", "View_SettingUserLevel",
                                         "View_KeyboardUserNameComment", "View_KeyboardAuthorization"};

// The bar covers rows 12 to 43 and the overload lamp rows 5 to 8, which leaves three free rows
// between them. Mono bars sit 7 pixels apart and are 5 wide; the two bars of a stereo pair sit 5
// apart and are 4 wide.
constexpr int kMonoWidth = 5;
constexpr int kStereoWidth = 4;
constexpr int kBarTop = 12;
constexpr int kBarHeight = 32;
constexpr int kOverTop = 5;
constexpr int kOverHeight = 4;

// Returned by reference so that setCpuStatPath can replace the path for the whole process; the
// next sample then opens the new file.
QString& cpuStatPath() {
    static QString path = QStringLiteral("/proc/stat");
    return path;
}


// Counters of "/proc/stat" may pass 2^31 on a long-running or many-core
// host: read them as 64-bit and subtract in double precision, so that no
// pair of counters can overflow; text that does not parse counts 0.
double counter(const QByteArray& field) {
    // An empty field doesn't parse either, so it counts as 0 like any other unreadable text.
    bool ok = false;
    const qint64 v = field.toLongLong(&ok, 10);
    return ok ? (double)v : 0.0;
}

// Reads one parameter once; invalid when it does not resolve.
KVariant readOnce(const UIWidgets::PAWidget& widget, const char* address, bool* resolved = nullptr) {
    // The binding lives in a local object and ends with the call, so no change notification
    // follows. A caller that must tell a stored 0 from an address that doesn't resolve passes the
    // resolved flag.
    ModelFramework::TempModelData d;
    const bool ok = widget.modelData(d, QString::fromLatin1(address)) >= 0 && d.isValid();
    if (resolved != nullptr) *resolved = ok;
    return ok ? d.value() : KVariant();
}

}  // namespace

// The meter families in paint order.
struct View_ToolBar::Family {
    // Pointers to members instead of values, so that one static table serves every toolbar
    // instance and still reads the instance's current category and positions.
    unsigned int View_ToolBar::*category;
    QList<int> View_ToolBar::*positions;
    int (*count)(bool);
    bool stereo;
};

template <typename Visit>
void View_ToolBar::forEachShownMeter(Visit visit) const {
    static const Family kFamilies[] = {
        {&View_ToolBar::m_inputCategory, &View_ToolBar::m_inputX, &OrvaneChInfo::getInputChNum, false},
        {&View_ToolBar::m_stInCategory, &View_ToolBar::m_stInX, &OrvaneChInfo::getStInChNum, true},
        {&View_ToolBar::m_fxReturnCategory, &View_ToolBar::m_fxReturnX, &OrvaneChInfo::getFXRtnChNum, true},
        {&View_ToolBar::m_fxBusCategory, &View_ToolBar::m_fxBusX, &OrvaneChInfo::getFXBusChNum, false},
        {&View_ToolBar::m_auxCategory, &View_ToolBar::m_auxX, &OrvaneChInfo::getAUXChNum, false},
        {&View_ToolBar::m_auxExtCategory, &View_ToolBar::m_auxExtX, &OrvaneChInfo::getAUXExtChNum, true},
        {&View_ToolBar::m_stereoCategory, &View_ToolBar::m_stereoX, &OrvaneChInfo::getStereoChNum, true},
        {&View_ToolBar::m_subCategory, &View_ToolBar::m_subX, &OrvaneChInfo::getSUBChNum, false},
        {&View_ToolBar::m_matrixCategory, &View_ToolBar::m_matrixX, &OrvaneChInfo::getMatrixChNum, false},
    };
    // Both meterFieldReading and paintMeterField go through this walk, so the change check and the
    // picture can't disagree about which meters are shown.
    const OrvaneMeterPool& pool = OrvaneMeterPool::getInstance();
    for (const Family& f : kFamilies) {
        const unsigned int category = this->*f.category;
        // A category outside the pool or a record without data drops the whole family; its meters
        // are neither drawn nor compared.
        if (category >= pool.slotCount()) continue;
        const METERPOOL::MeterPool::MeterInfo* record = pool.getMeterInfo(category);
        if (record == nullptr || record->count() == 0) continue;
        const QList<int>& xs = this->*f.positions;
        // Three limits apply: the channels the product has, the values the record holds and the
        // positions computed. With 16 channels but 12 values, 12 meters are visited, so neither
        // the record nor the list is read past its end.
        const int channels = qMin(f.count(false), qMin((int)record->count(), xs.size()));
        for (int i = 0; i < channels; ++i) visit(record->getData((uint32_t)i), xs[i], f.stereo);
    }
}

// A byte snapshot of what the meter field shows: one byte for whether the meter tab is open, then
// value, position and width kind of each visited meter. It is empty while the tab parameter is
// unresolved, a case in which the painter draws no meters either. Anything new that
// paintMeterField depends on has to go in here, or the timer won't notice it changing.
QByteArray View_ToolBar::meterFieldReading() const {
    QByteArray reading;
    if (modelData(SLOT_TAB) == nullptr) return reading;
    reading.append((char)(modelValueUInt(SLOT_TAB) == 2 ? 1 : 0));
    forEachShownMeter([&](unsigned int value, int x, bool stereo) {
        // Three 32-bit words have no padding between them, so comparing the bytes is the same as
        // comparing the values.
        const uint32_t entry[3] = {value, (uint32_t)x, stereo ? 1u : 0u};
        reading.append(reinterpret_cast<const char*>(entry), (int)sizeof entry);
    });
    return reading;
}

// ---- construction -------------------------------------------------------------

View_ToolBar::View_ToolBar(UIWidgets::ViewInfo& info, QWidget* parent)
    : View(info, parent),
      m_inputCategory(OrvaneMeterPool::CATEGORY_NONE),
      m_stInCategory(OrvaneMeterPool::CATEGORY_NONE),
      m_fxReturnCategory(OrvaneMeterPool::CATEGORY_NONE),
      m_fxBusCategory(OrvaneMeterPool::CATEGORY_NONE),
      m_auxCategory(OrvaneMeterPool::CATEGORY_NONE),
      m_auxExtCategory(OrvaneMeterPool::CATEGORY_NONE),
      m_stereoCategory(OrvaneMeterPool::CATEGORY_NONE),
      m_subCategory(OrvaneMeterPool::CATEGORY_NONE),
      m_matrixCategory(OrvaneMeterPool::CATEGORY_NONE) {
    m_sceneBlink.setDuration(1000);
    setObjectName(QStringLiteral("View_ToolBar"));
    const QRect r = getGUISystem().viewLayer(info.layerName()).rect();
    // The size is fixed to the layer's rectangle, and left alone when the layer gives none.
    if (r.isValid() && !r.isEmpty()) setFixedSize(r.size());

    OrvaneWidgetFactory factory;
    (void)factory.create(this, toolBarWidgetTable);

    // Has to follow create(), which makes the buttons this loop looks up by name.
    for (PAButton* button : findChildren<PAButton*>()) {
        const QString name = button->objectName();
        if (name == QLatin1String("Scene")) {
            connect(button, &PAButton::delegatePaintEvent, this, &View_ToolBar::paintScene);
            // The timeline is a member and also a child of the view. Members are destroyed before
            // the QObject base deletes its children, and the timeline takes itself off the
            // parent's list as it goes, so it isn't deleted twice.
            m_sceneBlink.setParent(this);
            m_sceneBlink.setDuration(kSceneBlinkMs);
            m_sceneBlink.setUpdateInterval(100);
            // A loop count of 0 runs until stop() is called. The sine curve goes from 0 up to 1
            // and back to 0 within one loop, so the loops join without a jump in brightness.
            m_sceneBlink.setLoopCount(0);
            m_sceneBlink.setEasingCurve(QEasingCurve::SineCurve);
            // The button is the context object, so the connection goes away with it and the lambda
            // can't run on a destroyed button.
            connect(&m_sceneBlink, &QTimeLine::valueChanged, button, [button] { button->update(); });
        } else if (name == QLatin1String("Meter")) {
            m_meterButton = button;
            connect(button, &PAButton::delegatePaintEvent, this, &View_ToolBar::paintMeter);
        } else if (name == QLatin1String("Access")) {
            m_accessButton = button;
            connect(button, &PAButton::delegatePaintEvent, this, &View_ToolBar::paintAccess);
        } else if (name == QLatin1String("Oscillator")) {
            m_oscillatorButton = button;
            connect(button, &PAButton::delegatePaintEvent, this, &View_ToolBar::paintOscillator);
        } else if (name == QLatin1String("DAWRemote")) {
            m_dawRemoteButton = button;
            connect(button, &PAButton::delegatePaintEvent, this, &View_ToolBar::paintDAWRemote);
        } else if (name == QLatin1String("Cue")) {
            m_cueButton = button;
            connect(button, &PAButton::delegatePaintEvent, this, &View_ToolBar::paintCue);
        } else if (name == QLatin1String("CpuMeter")) {
            m_cpuMeterButton = button;
            // The sampler exists just on products that use the load display. Its presence is the
            // switch everywhere else: without it eventOpen starts no load timer and the paint and
            // tick methods return early.
            if (OrvaneProductInfo::getInstance()->useCpuLoad()) {
                m_cpuSampler.reset(new CpuLoadSampler);
                connect(button, &PAButton::delegatePaintEvent, this, &View_ToolBar::paintCpuMeter);
            } else {
                button->hide();
            }
        } else {
            // Reached by Recorder, Monitor, System and AccountAndMessage. Their faces are part of
            // the background the view paints, so the delegate adds only the veil of a disabled
            // button, and a state change repaints the whole view rather than the button.
            connect(button, &PAButton::delegatePaintEvent, this, &View_ToolBar::paintIgnore);
            connect(button, &PAButton::stateChanged, this, &View_ToolBar::stateChanged);
        }
        // Connected for each button, so the lock and login rules in refusesTabChange apply to
        // every tab.
        connect(button, &PAButton::confirmStateChange, this, &View_ToolBar::confirmStateChangeEvent);
    }

    // The host pointer doubles as the record of a successful registration: it is dropped when
    // registering fails, so the destructor unregisters only from a host that accepted this
    // toolbar.
    m_recPlayHost = m_recPlayFacade.getHost();
    if (m_recPlayHost != nullptr && RecPlay::RECPLAY_FAILED(m_recPlayHost->registCallback(*this)))
        m_recPlayHost = nullptr;
    // Kept as a flag because the facade is a singleton with no pointer to clear; the destructor
    // unregisters only if this succeeded.
    m_sceneRegistered = OrvaneSceneFacade::getInstance()->registCallback(*this) == 0;

    for (const auto& b : kBoundSlots) setParameterName(QString::fromLatin1(b.address), b.slot, false);

    // These three are read on demand while painting and not bound to slots, so a change in them
    // triggers no repaint by itself. The user name address also needs setChVector to pick the user
    // before each read.
    m_userIndexAddress = MMSFUNC::MMSAddress(&m_fieldCollection, kStaticSetupField, nullptr, "UserAccount/CurrentUserIndex");
    m_userNameAddress = MMSFUNC::MMSAddress(&m_fieldCollection, kSecurityField, nullptr, "UserAccount/RV8/Account/UserName/");
    m_timeFormatAddress = MMSFUNC::MMSAddress(&m_fieldCollection, kStaticSetupField, nullptr, "DateTime/TimeFormat");

    // The two tables turn a meter value into a bar height, one for wide mono bars and one for
    // narrow stereo bars; drawMeter picks between them.
    m_monoTable = Widget_Meter::getTableInfo(Widget_Meter::KIND_TOOLBAR);
    m_stereoTable = Widget_Meter::getTableInfo(Widget_Meter::KIND_TOOLBAR_NARROW);
    (void)setMeterPos();

    UIWidgets::StyleCollection& style = UIWidgets::StyleCollection::getInstance();
    (void)style.addImage(QStringLiteral(":/ToolBar/toolbar_bg"), true);
    // This array and barPaths are matched by index, so their order has to stay the same: a swapped
    // entry would load an image into the wrong pixmap.
    QPixmap* const bars[8] = {&m_meterMono,      &m_meterStereo,      &m_meterOverMono,      &m_meterOverStereo,
                              &m_meterMonoOff,   &m_meterStereoOff,   &m_meterOverMonoOff,   &m_meterOverStereoOff};
    const char* const barPaths[8] = {
        ":/ToolBar/toolbar_meter_mono",          ":/ToolBar/toolbar_meter_stereo",
        ":/ToolBar/toolbar_meter_over_mono",     ":/ToolBar/toolbar_meter_over_stereo",
        ":/ToolBar/toolbar_meter_mono_off",      ":/ToolBar/toolbar_meter_stereo_off",
        ":/ToolBar/toolbar_meter_over_mono_off", ":/ToolBar/toolbar_meter_over_stereo_off"};
    for (int i = 0; i < 8; ++i) *bars[i] = style.pixmap(QString::fromLatin1(barPaths[i]));

    if (isEditor() && m_accessButton != nullptr) m_accessButton->setClickable(false);
    // A detour through a signal: with the view as context, an emit from another thread is queued
    // to the view's own thread, so update() isn't called from a foreign one. notifyRecPlayHost
    // relies on this.
    connect(this, &View_ToolBar::updated, this, [this] { update(); });
}

View_ToolBar::~View_ToolBar() {
    m_cpuSampler.reset();
    // Unregistering here keeps the facade from calling back into a destroyed toolbar.
    if (m_sceneRegistered) (void)OrvaneSceneFacade::getInstance()->unregistCallback(*this);
    // The host the toolbar registered with, even if another was set since.
    if (m_recPlayHost != nullptr) (void)m_recPlayHost->unregistCallback(*this);
}

// ---- lifecycle ----------------------------------------------------------------

kerr_t View_ToolBar::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    // The check against 0 stops a second open without a close from starting another timer and
    // losing the id of the first.
    if (m_meterTimerId == 0) m_meterTimerId = startTimer(kMeterTimerMs, Qt::CoarseTimer);
    if (m_cpuSampler) {
        if (m_cpuTimerId == 0) m_cpuTimerId = startTimer(kCpuTimerMs, Qt::CoarseTimer);
        // -1 means no result yet, so nothing is published until a fresh load has been computed.
        // The earlier counters are kept, and the first tick after a reopening therefore averages
        // over the time since the last tick before closing.
        m_cpuSampler->load = -1;
    }
    if (isEditor()) {
        // Disabled rather than hidden; paintIgnore then darkens both buttons.
        for (const char* name : {"Recorder", "AccountAndMessage"})
            if (PAButton* b = findChild<PAButton*>(QString::fromLatin1(name))) b->setEnabled(false);
    }
    return View::eventOpen(rect, options);
}

kerr_t View_ToolBar::eventClose() {
    (void)deleteTimer(m_meterTimerId);
    (void)deleteTimer(m_cpuTimerId);
    return View::eventClose();
}

kerr_t View_ToolBar::eventRefresh() {
    (void)updateLastScene();
    (void)setMeterCategory();
    return 0;
}

// Takes the id by reference and sets it to 0, so a second call does nothing and eventOpen can
// start the timer again.
kerr_t View_ToolBar::deleteTimer(int& timerId) {
    if (timerId != 0) killTimer(timerId);
    timerId = 0;
    return 0;
}

void View_ToolBar::timerEvent(QTimerEvent* event) {
    const int id = event->timerId();
    if (id != 0 && id == m_meterTimerId) {
        // A tick that finds every meter as it was drawn repaints nothing.
        const uint64_t tab = modelData(SLOT_TAB) != nullptr ? 1u + modelValueUInt(SLOT_TAB) : 0u;
        // The key passed to due() is 0 while the tab is unresolved and the tab plus one otherwise,
        // so "no value" and tab 0 stay distinct: tab 2 is passed as 3.
        if (m_meterButton != nullptr && m_meterWalk.due(tab)) {
            QByteArray reading = meterFieldReading();
            // The new reading is stored before the repaint is requested, so the next tick compares
            // against what is about to be drawn.
            if (reading != m_meterFieldReading) {
                m_meterFieldReading = std::move(reading);
                m_meterButton->update();
            }
        }
    } else if (id != 0 && id == m_cpuTimerId) {
        (void)tickCpuLoad();
    } else {
        // Timers with any other id belong to the base class and have to be passed on.
        View::timerEvent(event);
    }
}

kerr_t View_ToolBar::modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) {
    switch (slot) {
    case SLOT_TAB: {
        // factor tells where the change came from. One marked kPageTabFactor only moves the
        // highlight and neither opens nor closes a page; any other goes through
        // updateLayerService. The view is repainted in both cases.
        unsigned char factor = 0;
        (void)data.value(false, &factor);
        const kerr_t rc = factor != kPageTabFactor ? updateLayerService() : 0;
        update();
        return rc;
    }
    case SLOT_LAST_SCENE:
        // The selection follows the scene that was just loaded. updateLastScene then finds both
        // texts equal and ends the blinking.
        if (modelData(SLOT_SELECTED_SCENE) != nullptr) (void)setModelValue(data.value(), SLOT_SELECTED_SCENE);
        (void)updateLastScene();
        return 0;
    case SLOT_SELECTED_SCENE:
    case SLOT_EDIT_FLAG: (void)updateLastScene(); return 0;
    case SLOT_INPUT_POINT:
    // The categories have to be chosen before the repaint, or the meters of the old metering point
    // would be drawn once more.
    case SLOT_OUTPUT_POINT:
        (void)setMeterCategory();
        update();
        return 0;
    // Covers the storage status, among others: nothing to recompute, just a repaint.
    default: update(); return 0;
    }
}

kerr_t View_ToolBar::eventNotification(const UIWidgets::ViewOptions& options) {
    const kerr_t rc = View::eventNotification(options);
    // After a recall the selection is set back to the loaded scene in the same way as when the
    // last scene parameter changes. The result returned is still the base class's.
    if (options.value(QStringLiteral("_NotificationType")).toString() == QLatin1String("_Recalled") &&
        modelData(SLOT_LAST_SCENE) != nullptr) {
        if (modelData(SLOT_SELECTED_SCENE) != nullptr)
            (void)setModelValue(modelValue(SLOT_LAST_SCENE), SLOT_SELECTED_SCENE);
        (void)updateLastScene();
    }
    return rc;
}

// Just the four kinds that can alter the recorder icons ask for a repaint. It is requested through
// the updated signal and not by calling update() directly, for the sake of calls from other
// threads.
kerr_t View_ToolBar::notifyRecPlayHost(RecPlay::RECPLAY_CALLBACK_TYPE type) {
    switch (type) {
    case RecPlay::RECPLAY_CALLBACK_MODE:
    case RecPlay::RECPLAY_CALLBACK_TRANSPORT:
    case RecPlay::RECPLAY_CALLBACK_STORAGE_CONNECT:
    case RecPlay::RECPLAY_CALLBACK_IOS_CONNECT: emit updated(); break;
    default: break;
    }
    return 0;
}

void View_ToolBar::notifySceneRefresh() { update(); }

// A row without a path succeeds and draws nothing, while an index past the table fails. The suffix
// chooses a variant of the image: the lock row with "_on" loads ":/ToolBar/toolbar_scene_lock_on".
kerr_t View_ToolBar::drawImage(QPainter& painter, unsigned int index, const char* suffix) const {
    if (index >= kImageRows) return kFail;
    const ImageRow& row = toolBarImageTable[index];
    if (row.path == nullptr) return 0;
    QString path = QString::fromLatin1(row.path);
    if (suffix != nullptr) path += QString::fromLatin1(suffix);
    DrawHelper::drawImage(painter, QPoint(row.x, row.y), path);
    return 0;
}

// ---- service tabs -------------------------------------------------------------

QString View_ToolBar::servicePageName(unsigned int tab) {
    // Numbers without a page, 0 and 3 among them, give an empty name, which updateLayerService
    // reports as a failure.
    switch (tab) {
    case 1: return QStringLiteral("View_ServiceScene");
    case 2: return QStringLiteral("View_ServiceMeter");
    case 4: return QStringLiteral("View_ServiceRecorder");
    case 5: return QStringLiteral("View_ServiceMonitor");
    case 6: return QStringLiteral("View_SettingMenu");
    case 7: return QStringLiteral("View_SettingLogin");
    default: return QString();
    }
}

kerr_t View_ToolBar::updateLayerService() {
    if (modelData(SLOT_TAB) == nullptr) return kFail;
    const unsigned int tab = modelValueUInt(SLOT_TAB);
    UIWidgets::IGUISystem& gui = getGUISystem();
    // Tab 0 is handled before the page lookup because it closes the whole service layer, whichever
    // page is in it.
    if (tab == 0) {
        (void)gui.sendCloseViewEvent(QStringLiteral("LayerService"), QString(), true);
        return 0;
    }
    const QString page = servicePageName(tab);
    if (page.isEmpty()) return kFail;
    (void)gui.sendOpenViewEvent(page, UIWidgets::ViewOptions(), true);
    return 0;
}

// The order of the checks decides the outcome: a pending startup login refuses the change in the
// editor too, while the console lock and the current user are looked at only outside it.
bool View_ToolBar::refusesTabChange() const {
    if (needStartupLogin()) return true;
    if (isEditor()) return false;
    // Parameters that do not resolve count as unlocked and not user 1.
    bool resolved = false;
    const KVariant lock = readOnce(*this, kConsoleLockAddress, &resolved);
    if (resolved && lock.toUInt32() == 1) return true;
    const KVariant user = readOnce(*this, kCurrentUserAddress, &resolved);
    return resolved && user.toUInt32() == 1;
}

void View_ToolBar::confirmStateChangeEvent(PAButton*, bool& returnConsumed) {
    if (!refusesTabChange()) return;
    // Set only when the change is refused; otherwise the flag keeps the caller's value and the
    // button toggles as usual. The user is told why by the warning that follows.
    returnConsumed = false;
    (void)WMSG::requestWarningMessage("WMID_LOGIN_ERROR");
}

void View_ToolBar::stateChanged(PAButton*) { update(); }

void View_ToolBar::paintEvent(QPaintEvent*) {
    // Painted from back to front: black ground, background image, lit tab, recorder icons. A
    // different order would cover the icons.
    QPainter p(this);
    DrawHelper::fillRect(p, rect(), Qt::black);
    DrawHelper::drawImage(p, QPoint(600, 0), QStringLiteral(":/ToolBar/toolbar_bg"));
    (void)paintServiceOnState(p);
    (void)paintRecorder(p);
}

kerr_t View_ToolBar::paintServiceOnState(QPainter& painter) const {
    if (modelData(SLOT_TAB) == nullptr) return kFail;
    const unsigned int tab = modelValueUInt(SLOT_TAB);
    // Rows 0 and 3 draw nothing; a value beyond the tabs has no row.
    if (tab <= 7) (void)drawImage(painter, tab);
    return 0;
}

kerr_t View_ToolBar::paintRecorder(QPainter& painter) const {
    // Without a connected device there is nothing to show and that counts as success; a missing or
    // not yet normal recorder host counts as failure. Nothing is drawn in either case.
    if (RecorderItemCacheList::getInstance().getConnectDeviceKind() == RecorderItemCacheList::CONNECT_DEVICE_NONE) return 0;
    const RecPlay::IRecPlayData* data = m_recPlayFacade.getData();
    if (data == nullptr || data->getState() != RecPlay::RECPLAY_HOST_STATE_NORMAL) return kFail;
    switch (data->getMode()) {
    case RecPlay::RECPLAY_MODE_IOS:
        // The tablet icon needs an established connection, whereas the storage icon below is drawn
        // as soon as its mode is set, with a record or play mark beside it while the transport
        // runs.
        if (data->getiOsConnect() == RecPlay::IOS_CONNECT_CONNECTED) (void)drawImage(painter, ROW_RECORDER_IPAD);
        break;
    case RecPlay::RECPLAY_MODE_USB_STORAGE:
        (void)drawImage(painter, ROW_RECORDER_USB);
        if (data->getTransport() == RecPlay::TRANSPORT_REC)
            (void)drawImage(painter, ROW_RECORDER_REC);
        else if (data->getTransport() == RecPlay::TRANSPORT_PLAY)
            (void)drawImage(painter, ROW_RECORDER_PLAY);
        break;
    default: break;
    }
    return 0;
}

void View_ToolBar::paintIgnore(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    // An enabled button gets nothing painted here, so the view's background image stays visible
    // through it.
    if (widget == nullptr || widget->isEnabled()) return;
    QPainter p(widget);
    p.setOpacity(0.7);
    DrawHelper::fillRect(p, widget->rect(), Qt::black);
}

void View_ToolBar::paintIndicator(UIWidgets::PAWidget* widget, bool shown, const char* image) {
    if (widget == nullptr || !shown) return;
    QPainter p(widget);
    DrawHelper::drawImage(p, QPoint(0, 0), QString::fromLatin1(image));
}

void View_ToolBar::paintAccess(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    // Needs a status of 3 or more, and is never shown in the editor.
    const bool shown = widget != nullptr && widget->modelData(0) != nullptr && widget->modelValueUInt(0) >= 3 &&
                       !isEditor();
    paintIndicator(widget, shown, ":/ToolBar/toolBar_indic_access");
}

void View_ToolBar::paintOscillator(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    const bool shown = widget != nullptr && widget->modelData(0) != nullptr && widget->modelValueUInt(0) == 1;
    paintIndicator(widget, shown, ":/ToolBar/toolBar_indic_oscillator");
}

void View_ToolBar::paintDAWRemote(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    const bool shown = widget != nullptr && widget->modelData(0) != nullptr && widget->modelValueUInt(0) == 1;
    paintIndicator(widget, shown, ":/ToolBar/toolBar_indic_daw");
}

void View_ToolBar::paintCue(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    // The opposite of the access lamp: shown in the editor alone, for any active category other
    // than 0.
    const bool shown =
        widget != nullptr && widget->modelData(0) != nullptr && widget->modelValueUInt(0) != 0 && isEditor();
    paintIndicator(widget, shown, ":/ToolBar/toolBar_indic_cue");
}

kerr_t View_ToolBar::paintLoginUser(QPainter& painter) {
    DrawHelper::drawImage(painter, QPoint(15, 23), QStringLiteral(":/ToolBar/toolBar_base_gray"));
    DrawHelper::drawImage(painter, QPoint(23, 24), QStringLiteral(":/ToolBar/toolbar_icon_user"));
    KVariant index;
    // An index that can't be read counts as 0, the same as the administrator, whose label is an
    // image and needs no name lookup.
    const unsigned int user = m_userIndexAddress.getValue(index) == 0 ? index.toUInt32() : 0;
    if (user == 0) {
        DrawHelper::drawImage(painter, QPoint(43, 25), QStringLiteral(":/ToolBar/toolbar_account_administrator"));
        return 0;
    }
    (void)m_userNameAddress.setChVector(0, 0, user, 0, 0);
    // The name is read only after the address has been pointed at this user by setChVector;
    // otherwise it would still refer to the user of the previous paint.
    KVariant name;
    if (m_userNameAddress.getValue(name) != 0 || name.toString() == nullptr) return 0;
    const QString text = QString::fromUtf8(name.toString());
    // Takes the largest of the sizes 10 and 8 that fits into 97 pixels and falls back to 6 without
    // measuring. 97 is the width of the rectangle below, columns 41 to 137 with both ends
    // included.
    const unsigned int font = DrawHelper::isInWidth(text, 10, 97) ? 10 : DrawHelper::isInWidth(text, 8, 97) ? 8 : 6;
    (void)DrawHelper::drawText(painter, QRect(QPoint(41, 21), QPoint(137, 44)), text, font, QColor(Qt::white),
                               kCentred);
    return 0;
}

bool View_ToolBar::isActiveUserAccountView() const {
    // A GUI system of another type, or one without an active view, counts as no account view.
    const OrvaneGUISystem* root = dynamic_cast<const OrvaneGUISystem*>(&getGUISystem());
    QString name;
    if (root == nullptr || !root->findActiveView(name)) return false;
    for (const char* view : kUserAccountViews)
        if (name == QLatin1String(view)) return true;
    return false;
}

// ---- scene field --------------------------------------------------------------

kerr_t View_ToolBar::updateLastScene() {
    PAButton* scene = findChild<PAButton*>(QStringLiteral("Scene"));
    if (scene == nullptr) return kFail;
    // An unresolved parameter and a null string both give an empty text, so the comparison below
    // needs no special cases.
    auto text = [this](unsigned int slot) {
        if (modelData(slot) == nullptr) return QString();
        const KVariant v = modelValue(slot);
        return v.toString() != nullptr ? QString::fromUtf8(v.toString()) : QString();
    };
    const QString last = text(SLOT_LAST_SCENE);
    const QString selected = text(SLOT_SELECTED_SCENE);
    if (selected.isEmpty() || selected == last) {
        m_sceneText = last.isEmpty() ? QStringLiteral("???") : last;
        if (m_sceneBlink.state() == QTimeLine::Running) {
            m_sceneBlink.stop();
            // Rewinds to the start, where the curve is 0, so the text is back at full brightness
            // and the next blinking begins there.
            m_sceneBlink.setCurrentTime(0);
        }
    } else {
        m_sceneText = selected;
        // Started only when it isn't running, so stepping through several scenes keeps the blink
        // rhythm instead of restarting it with each step.
        if (m_sceneBlink.state() != QTimeLine::Running) m_sceneBlink.start();
    }
    scene->update();
    return 0;
}

kerr_t View_ToolBar::setSelectedScene(const KVariant& number) {
    if (modelData(SLOT_SELECTED_SCENE) == nullptr) return kFail;
    return setModelValue(number, SLOT_SELECTED_SCENE);
}

void View_ToolBar::paintScene(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    if (widget == nullptr) return;
    QPainter p(widget);
    paintSceneField(p, widget->rect());
}

void View_ToolBar::paintSceneField(QPainter& p, const QRect& rect) {
    if (modelData(SLOT_TAB) == nullptr) return;
    const int w = rect.width(), h = rect.height();
    const bool open = modelValueUInt(SLOT_TAB) == 1;
    QColor colour;
    const char* suffix;
    if (open) {
        (void)drawImage(p, ROW_SCENE_ON);
        colour = QColor(QStringLiteral("#e8e8e8"));
        suffix = "_on";
    } else {
        DrawHelper::fillRect(p, rect, Qt::black);
        colour = QColor(QStringLiteral("#b4b4b4"));
        suffix = "_off";
    }
    (void)DrawHelper::drawText(p, QRect(QPoint(10, -2), QPoint(w - 1, h - 1)), QStringLiteral("SCENE"), 2, colour,
                               Qt::AlignLeft | Qt::AlignTop);
    p.save();
    // Maps the blink value to an opacity between 1.0 and 0.3: at 0 the text is solid, at 0.5 it
    // has 0.65 and at 1 it has 0.3. A stopped timeline counts as 0. The save and restore around it
    // keep this from fading the title and icons.
    const double v = m_sceneBlink.state() == QTimeLine::NotRunning ? 0.0 : m_sceneBlink.currentValue();
    p.setOpacity((1.0 - v) * 0.7 + 0.3);
    (void)DrawHelper::drawText(p, QRect(QPoint(10, 2), QPoint(w - 1, h - 1)), m_sceneText, 15, colour,
                               Qt::AlignLeft | Qt::AlignTop);
    p.restore();

    static const QRegularExpression bankA(QStringLiteral("^A\\d{2}$"));
    static const QRegularExpression bankB(QStringLiteral("^B\\d{2}$"));
    if (!bankA.match(m_sceneText).hasMatch() && !bankB.match(m_sceneText).hasMatch()) return;
    const std::string number = m_sceneText.toLatin1().toStdString();
    const OrvaneSceneFacade* facade = OrvaneSceneFacade::getInstance();
    std::string raw;
    (void)facade->sceneTitle(number, raw);
    const QString title = QString::fromUtf8(raw.c_str());

    p.setPen(QPen(colour, 1));
    const QFont font = UIWidgets::StyleCollection::getInstance().getFont(12);
    p.setFont(font);
    // Ends 26 pixels short of the field's width to leave room for the lock and edit icons. In a
    // field 244 wide it covers columns 88 to 218, and the icons start at 219.
    const QRect titleArea(QPoint(88, 0), QPoint(w - 26, h - 1));
    const QString elided = QFontMetrics(font).elidedText(title, Qt::ElideRight, titleArea.width());
    // Unchanged by the eliding means that the title fits on one line, which is then centred
    // vertically; a longer one is broken into two lines from the top.
    if (elided == title) {
        (void)DrawHelper::drawText(p, QRect(QPoint(88, 0), QPoint(w - 1, h - 1)), title, 12, colour,
                                   Qt::AlignLeft | Qt::AlignVCenter);
    } else {
        // The elided text ends in the ellipsis: the first line keeps one
        // character more than it shows.
        QString split = title;
        // If a title of 20 characters elides to 12, ellipsis included, the break goes behind its
        // 12th character and the remaining 8 start the second line.
        split.insert(elided.length(), QLatin1Char('\n'));
        (void)DrawHelper::drawText(p, titleArea, split, 12, colour, Qt::AlignLeft | Qt::AlignTop | Qt::TextWrapAnywhere,
                                   20);
    }
    if (facade->isLock(number)) (void)drawImage(p, ROW_SCENE_LOCK, suffix);
    if (modelData(SLOT_EDIT_FLAG) != nullptr && modelValueUInt(SLOT_EDIT_FLAG) != 0)
        (void)drawImage(p, ROW_SCENE_EDIT, suffix);
}

// ---- meters -------------------------------------------------------------------

kerr_t View_ToolBar::setMeterPos() {
    // Cleared first, so a repeated call replaces the positions instead of appending to them.
    for (QList<int>* l : {&m_inputX, &m_stInX, &m_fxReturnX, &m_fxBusX, &m_auxX, &m_auxExtX, &m_stereoX, &m_subX,
                          &m_matrixX})
        l->clear();
    auto pairs = [](QList<int>& out, int count, int first, int step) {
        for (int i = 0; i < count; ++i) {
            // The two channels of a pair share a reference column: the even one goes 5 pixels left
            // of it and the odd one on it. Starting at 140 with step 13, four channels land at
            // 135, 140, 148 and 153.
            const int a = first + step * (i / 2);
            out << (i % 2 == 0 ? a - 5 : a);
        }
    };
    auto row = [](QList<int>& out, int count, int first) {
        for (int i = 0; i < count; ++i) out << first + 7 * i;
    };
    // Two blocks of eight with a wider gap between them: inputs 0 to 7 stand at 11 to 60 and
    // inputs 8 to 15 at 73 to 122, 7 pixels apart.
    for (int i = 0; i < OrvaneChInfo::getInputChNum(false); ++i) m_inputX << (i <= 7 ? 11 + 7 * i : 73 + 7 * (i % 8));
    pairs(m_stInX, OrvaneChInfo::getStInChNum(false), 140, 13);
    pairs(m_fxReturnX, OrvaneChInfo::getFXRtnChNum(false), 152, 12);
    row(m_fxBusX, OrvaneChInfo::getFXBusChNum(false), 187);
    row(m_auxX, OrvaneChInfo::getAUXChNum(false), 207);
    pairs(m_auxExtX, OrvaneChInfo::getAUXExtChNum(false), 75, 12);
    pairs(m_stereoX, OrvaneChInfo::getStereoChNum(false), 260, 13);
    row(m_subX, OrvaneChInfo::getSUBChNum(false), 159);
    row(m_matrixX, OrvaneChInfo::getMatrixChNum(false), 272);
    return 0;
}

kerr_t View_ToolBar::setMeterCategory() {
    if (modelData(SLOT_INPUT_POINT) != nullptr) {
        const int32_t setting = modelValueInt(SLOT_INPUT_POINT);
        // A setting outside the three-entry table is refused before it is used as an index. The
        // categories chosen earlier stay in force, and the output setting isn't looked at in that
        // case.
        if (setting < 0 || setting > 2) return kFail;
        const unsigned int point = kInputMeteringPoints[setting];
        m_inputCategory = OrvaneMeterPool::getCategory(0, point);
        m_stInCategory = OrvaneMeterPool::getCategory(1, point);
        m_fxReturnCategory = OrvaneMeterPool::getCategory(2, point);
    }
    // An unresolved output setting isn't an error; the output families just keep the categories
    // they had.
    if (modelData(SLOT_OUTPUT_POINT) == nullptr) return 0;
    const int32_t setting = modelValueInt(SLOT_OUTPUT_POINT);
    if (setting < 0 || setting > 2) return kFail;
    const unsigned int point = kOutputMeteringPoints[setting];
    m_fxBusCategory = OrvaneMeterPool::getCategory(5, point);
    m_auxCategory = OrvaneMeterPool::getCategory(3, point);
    m_auxExtCategory = OrvaneMeterPool::getCategory(OrvaneMeterPool::METER_KIND_NONE, point);
    m_stereoCategory = OrvaneMeterPool::getCategory(6, point);
    m_subCategory = OrvaneMeterPool::getCategory(OrvaneMeterPool::METER_KIND_NONE, point);
    m_matrixCategory = OrvaneMeterPool::getCategory(4, point);
    return 0;
}

void View_ToolBar::paintMeter(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    if (widget == nullptr) return;
    QPainter p(widget);
    paintMeterField(p, widget->rect());
}

void View_ToolBar::paintMeterField(QPainter& p, const QRect& rect) {
    // The button's row is marked opaque, so the whole rectangle is filled even when there is
    // nothing else to draw yet.
    DrawHelper::fillRect(p, rect, Qt::black);
    if (modelData(SLOT_TAB) == nullptr) return;
    if (modelValueUInt(SLOT_TAB) == 2) (void)drawImage(p, ROW_METER_ON);
    forEachShownMeter([&](unsigned int value, int x, bool stereo) { (void)drawMeter(p, value, x, stereo); });
    p.setPen(QPen(QColor(QStringLiteral("#787878")), 1));
    // Separators at both edges of the field and between its groups; 294 is the last column of a
    // button 295 wide.
    DrawHelper::drawLine(p, 0, 1, 0, 44);
    DrawHelper::drawLine(p, 177, 5, 177, 43);
    DrawHelper::drawLine(p, 294, 1, 294, 44);
}

kerr_t View_ToolBar::drawMeterMono(QPainter& painter, unsigned int value, int x) {
    return drawMeter(painter, value, x, false);
}

kerr_t View_ToolBar::drawMeterStereo(QPainter& painter, unsigned int value, int x) {
    return drawMeter(painter, value, x, true);
}

kerr_t View_ToolBar::drawMeter(QPainter& p, unsigned int value, int x, bool stereo) {
    const Widget_Meter::TableInfo& table = stereo ? m_stereoTable : m_monoTable;
    // Without a table the height stays 0 and the bar is drawn fully dark. A value past the table's
    // end uses the last entry, and the result is limited to the 32 rows of the bar.
    int h = 0;
    if (table.table != nullptr && table.tableSize != 0)
        h = table.table[qMin(value, table.tableSize - 1)];
    h = qBound(0, h, kBarHeight);
    const int w = stereo ? kStereoWidth : kMonoWidth;
    const QPixmap& off = stereo ? m_meterStereoOff : m_meterMonoOff;
    const QPixmap& lit = stereo ? m_meterStereo : m_meterMono;
    // The dark part covers the top and the lit part the bottom, each cut from the same rows of its
    // image, so the two join without a seam. With a height of 20, dark rows 0 to 11 go to y 12 and
    // lit rows 12 to 31 go to y 24. A null pixmap is replaced by a plain colour.
    if (h < kBarHeight) {
        if (!off.isNull())
            DrawHelper::drawPixmap(p, x, kBarTop, off, 0, 0, w, kBarHeight - h);
        else
            DrawHelper::fillRect(p, x, kBarTop, w, kBarHeight - h, QColor(Qt::gray));
    }
    if (h > 0) {
        const int top = kBarTop + kBarHeight - h;
        if (!lit.isNull())
            DrawHelper::drawPixmap(p, x, top, lit, 0, kBarHeight - h, w, h);
        else
            DrawHelper::fillRect(p, x, top, w, h, QColor(Qt::yellow));
    }
    // The lamp goes by the raw value and not by the bar height, so it lights from 127 up whatever
    // the table says.
    const bool over = value >= 127;
    const QPixmap& lamp = over ? (stereo ? m_meterOverStereo : m_meterOverMono)
                               : (stereo ? m_meterOverStereoOff : m_meterOverMonoOff);
    if (!lamp.isNull())
        DrawHelper::drawPixmap(p, x, kOverTop, lamp);
    else
        DrawHelper::fillRect(p, x, kOverTop, w, kOverHeight, QColor(over ? Qt::magenta : Qt::gray));
    return 0;
}

// ---- CPU load and clock -------------------------------------------------------

QString View_ToolBar::setCpuStatPath(const QString& path) {
    // Hands back the path used so far, so that a caller can restore it afterwards.
    QString previous = cpuStatPath();
    cpuStatPath() = path;
    return previous;
}

// Splits at every single space. The first line of "/proc/stat" has two spaces behind "cpu", so
// field 1 is empty, the user time is field 2 and the idle time field 5; dropping empty fields
// would shift the indices updateCpuLoad uses.
QList<QByteArray> View_ToolBar::splitCpuStatLine(const QByteArray& line) { return line.split(' '); }

QList<QByteArray> View_ToolBar::readCpuStatFields() {
    QFile file(cpuStatPath());
    // A file that can't be opened gives an empty list. updateCpuLoad stores that as the previous
    // sample, so the next good reading starts over with -1 instead of a difference to nothing.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return QList<QByteArray>();
    return splitCpuStatLine(file.readLine());
}

void View_ToolBar::updateCpuLoad(CpuLoadSampler& sampler) { updateCpuLoad(sampler, readCpuStatFields()); }

void View_ToolBar::updateCpuLoad(CpuLoadSampler& sampler, const QList<QByteArray>& fields) {
    // A reference into the sampler, not a copy: the old counters have to be used up before the
    // last line of this method overwrites them.
    const QList<QByteArray>& previous = sampler.previousFields;
    if (previous.isEmpty()) {
        sampler.load = -1;
    } else if (fields.size() >= 6 && previous.size() >= 6) {
        // The counters only grow, so the load comes from differences between two samples. If user
        // rises by 30, system by 10, idle by 150 and field 6 by 10, the total is 200 and the load
        // is 100 - 75 = 25.
        const double idle = counter(fields[5]) - counter(previous[5]);
        double total = 0;
        for (int k = 2; k <= 5; ++k) total += counter(fields[k]) - counter(previous[k]);
        // Field 6, the time spent waiting for I/O, is added to the total but not to idle, so it
        // counts as load. It may be absent from the line.
        if (fields.size() >= 7) total += counter(fields[6]) - (previous.size() >= 7 ? counter(previous[6]) : 0.0);
        // Two readings without any progress between them would divide by zero; the last load is
        // kept instead.
        if (total > 0) {
            const double load = std::trunc(100.0 - idle * 100.0 / total);
            // Counters that run backwards or idle beyond the total: keep 0..100.
            sampler.load = (int32_t)qBound(0.0, load, 100.0);
        }
    }
    sampler.previousFields = fields;
}

kerr_t View_ToolBar::tickCpuLoad() {
    if (!m_cpuSampler) return kFail;
    updateCpuLoad(*m_cpuSampler);
    // Every computed load is published, under 1 % too.
    if (m_cpuSampler->load < 0) return 0;
    ModelFramework::TempModelData d;
    // Published in tenths of a percent, so a load of 25 is stored as 250. If the address doesn't
    // resolve, this step is skipped and the button is repainted all the same.
    if (modelData(d, QString::fromLatin1(kCpuLoadAddress)) >= 0 && d.isValid())
        (void)d.setValue(KVariant((int)(m_cpuSampler->load * 10)), 0);
    if (m_cpuMeterButton != nullptr) m_cpuMeterButton->update();
    return 0;
}

void View_ToolBar::paintCpuMeter(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    if (widget == nullptr || !m_cpuSampler) return;
    QPainter p(widget);
    paintCpuField(p, widget->rect());
}

void View_ToolBar::paintCpuField(QPainter& p, const QRect& rect) {
    if (!m_cpuSampler) return;
    bool resolved = false;
    // Reads the published parameter back rather than the sampler, so the field shows what other
    // readers of that address see.
    const KVariant stored = readOnce(*this, kCpuLoadAddress, &resolved);
    int shown = -1;
    QColor colour(Qt::white);
    if (resolved) {
        const int32_t l = stored.toInt32();
        // Turns tenths back into whole percent. The colour goes by the unrounded value: yellow
        // from 600, which is 60 percent, and red from 900. An unresolved parameter is shown as -1
        // in white.
        shown = l / 10;
        if (l >= 900)
            colour = QColor(Qt::red);
        else if (l >= 600)
            colour = QColor(Qt::yellow);
    }
    // Applies to the text as well as the base image, and isn't reset before returning, so a caller
    // that goes on using the painter inherits it.
    p.setOpacity(0.5);
    DrawHelper::drawImage(p, QPoint(0, 0), QStringLiteral(":/ToolBar/toolBar_base_gray"));
    (void)DrawHelper::drawText(p, rect, QStringLiteral("CPU: %1").arg(shown, 3, 10, QLatin1Char(' ')), 2, colour,
                               kCentred);
}

QString View_ToolBar::clockText(unsigned int hour, unsigned int minute, unsigned int second, unsigned int format) {
    QString suffix;
    // Any format other than 0 means the 12-hour clock. Hour 0 reads 12 AM, hour 12 reads 12 PM and
    // 13:05:09 reads "1:05:09 PM". The hour has no leading zero in either format.
    if (format != 0) {
        suffix = QStringLiteral(" AM");
        if (hour >= 12) {
            hour -= 12;
            suffix = QStringLiteral(" PM");
        }
        if (hour == 0) hour = 12;
    }
    return QStringLiteral("%1:%2:%3")
               .arg(hour)
               .arg(minute, 2, 10, QLatin1Char('0'))
               .arg(second, 2, 10, QLatin1Char('0')) +
           suffix;
}

kerr_t View_ToolBar::paintClock(QPainter& painter, QColor& color) {
    unsigned int hour = 0, minute = 0, second = 0;
    (void)OSSUPPORT::GetLocalDateTime(nullptr, nullptr, nullptr, nullptr, &hour, &minute, &second);
    KVariant format;
    // If the format can't be read, the 24-hour clock is used.
    const unsigned int twelve = m_timeFormatAddress.getValue(format) == 0 ? format.toUInt32() : 0;
    // The text is aligned to the painter's whole viewport, 1 pixel down from the top and 13 in
    // from the right edge, not to the rectangle of a particular widget.
    QRect r = painter.viewport();
    r.setTop(r.top() + 1);
    r.setRight(r.right() - 13);
    (void)DrawHelper::drawText(painter, r, clockText(hour, minute, second, twelve), 12, color,
                               Qt::AlignRight | Qt::AlignTop);
    return 0;
}

}  // namespace ORVANE
