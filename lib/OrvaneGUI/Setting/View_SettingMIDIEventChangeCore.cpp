/*
 * Lets the user choose an assignment from up to three dependent pickers and stores it only on
 * Done. eventRefresh reads the slots through the getters, checks the rows against the vocabulary
 * in m_Table and loads the pickers. A pick updates the index members and refills the pickers to
 * its right; onDone turns the three indices back into vocabulary values and writes them.
 * m_PickerList holds just the pickers that were set up, so the refill code checks it before
 * touching a parameter picker. Touch, title taps and the panel knob move the focus through
 * setFocusedPicker.
 */
#include "OrvaneGUI/Setting/View_SettingMIDIEventChangeCore.h"

#include <new>

#include <QMouseEvent>
#include <QPainter>

#include "OrvaneGUI/Common/Widget_Picker.h"
#include "OrvaneGUI/Setting/PickerFocusBar.h"
#include "OrvaneGUI/OrvaneGUISystem.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUISystem/gui_Events.h"
#include "UI/GUIWidget/gui_PALabel.h"

namespace ORVANE {

namespace {

typedef OrvaneWidgetFactory MidiCoreFactory;

const kerr_t kMidiCoreFail = (kerr_t)0x80000000;
const char kMidiCoreBlankTitle[] = ":/Setting/Background/stt_ttl_ud_picker_blank";
const char kMidiCorePickerBackground[] = ":/Setting/UserDefined/ud_picker_bg";
const char* const kMidiCorePickerNames[3] = {"PickerFunc", "PickerParam1", "PickerParam2"};
// The order matches m_Pickers: mouseTitle uses the position of a name here as the picker's index.
const char* const kMidiCoreTitleNames[3] = {"TitleFunc", "TitleParam1", "TitleParam2"};
// The columns are 257 apart; with cells 200 wide that leaves gaps of 57, and the last column ends
// at 760 of the view's 800.
const int kMidiCorePickerX[3] = {46, 303, 560};
const int kMidiCorePickerTop = 130;
// Room for seven cells of kPickerCellHeight (7 x 40 = 280), ending at y 410 inside the 434 high
// view.
const int kMidiCorePickerHeight = 280;
// The touch-and-turn knob's push in a panel element id.
const unsigned kMidiCoreTouchAndTurn = 8;
const unsigned int kMidiCoreCentred = Qt::AlignHCenter | Qt::AlignVCenter;

const UIWidgets::PALabelData kMidiCoreTitle = {false, 0, "white", kMidiCoreCentred, "", {KVariant(0), 0, nullptr}};
const UIWidgets::PALabelData kMidiCoreInfo = {
    false, 12, "#dadada", kMidiCoreCentred, "ch no",
    {KVariant(0), UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/Setting/MIDI/midi_select_info"}};
// The leading newline moves the caption into the lower half of its label. The information label
// covers y 52 to 96 and overlaps the top of the middle title, which starts at y 65.
const UIWidgets::PALabelData kMidiCoreFunc = {false, 12, "#dadada", kMidiCoreCentred, "\nFunction",
                                              {KVariant(0), 0, nullptr}};
const UIWidgets::PALabelData kMidiCoreParam1 = {false, 12, "#dadada", kMidiCoreCentred, "\nParameter 1",
                                                {KVariant(0), 0, nullptr}};
const UIWidgets::PALabelData kMidiCoreParam2 = {false, 12, "#dadada", kMidiCoreCentred, "\nParameter 2",
                                                {KVariant(0), 0, nullptr}};

}  // namespace

#define MIDI_CORE_ROW(name, tag, x, y, w, h, click, data) \
    { MidiCoreFactory::WT_LABEL, name, tag, x, y, w, h, nullptr, nullptr, nullptr, click, false, false, nullptr, nullptr, data, nullptr }
// Code finds these rows by tag: 1 is the title set in eventRefresh, 2 the information label, and 3
// is shared by the picker titles, which mouseTitle tells apart by name. The empty row ends the
// table, as no count is passed along with it.
const OrvaneWidgetFactory::WidgetData View_SettingMIDIEventChangeCore::kLayoutTable[] = {
    MIDI_CORE_ROW("TitleLabel", 1, 0, 12, 800, 36, false, &kMidiCoreTitle),
    MIDI_CORE_ROW("InfoLabel", 2, 304, 52, 191, 44, false, &kMidiCoreInfo),
    MIDI_CORE_ROW("TitleFunc", 3, 46, 65, 196, 61, true, &kMidiCoreFunc),
    MIDI_CORE_ROW("TitleParam1", 3, 301, 65, 196, 61, true, &kMidiCoreParam1),
    MIDI_CORE_ROW("TitleParam2", 3, 559, 65, 196, 61, true, &kMidiCoreParam2),
    {}};
#undef MIDI_CORE_ROW

View_SettingMIDIEventChangeCore::View_SettingMIDIEventChangeCore(UIWidgets::ViewInfo& info, QWidget* parent,
                                                                 const Util_changeEventCore& table,
                                                                 const OrvaneWidgetFactory::WidgetData* layout,
                                                                 int functionCount, const char* titleImage)
    : View_AbstractIncoming(info, parent),
      m_Table(table),
      m_FunctionCount(functionCount),
      m_TitleImage(titleImage),
      m_TimeLine(1000) {
    // The view filters its own events as well as those of the picker tables, so eventFilter sees
    // presses from both.
    installEventFilter(this);
    resize(800, 434);
    (void)setTitle(QLatin1String(kMidiCoreBlankTitle));
    // The labels must exist before the tag lookups at the end of this constructor; without a
    // layout those find nothing and m_InfoLabel stays null.
    if (layout != nullptr) {
        OrvaneWidgetFactory factory;
        (void)factory.create(this, layout);
    }

    m_Pickers[0] = makePicker(kMidiCorePickerNames[0], kMidiCorePickerX[0], m_Table.getTitleFunc());
    // The parameter pickers are always created but set up only if the vocabulary offers a title
    // list for function 0. One that is not set up keeps an empty object name, which shuts it out
    // of m_PickerList below.
    for (int i = 1; i < 3; ++i) m_Pickers[i] = new (std::nothrow) Widget_Picker(this);
    if (m_Pickers[1] != nullptr)
        if (TitleListFunc titles = m_Table.getFuncGetTitleParam1(0)) {
            m_Pickers[1]->setObjectName(QLatin1String(kMidiCorePickerNames[1]));
            m_Pickers[1]->setFocusPolicy(Qt::ClickFocus);
            (void)m_Pickers[1]->initialize(
                QRect(kMidiCorePickerX[1], kMidiCorePickerTop, kPickerCellWidth, kMidiCorePickerHeight),
                QSize(kPickerCellWidth, kPickerCellHeight), titles(0), 0);
            connect(m_Pickers[1], &Widget_Picker::selected, this,
                    &View_SettingMIDIEventChangeCore::selectedPickerParam1);
        }
    // This list depends on both function and parameter 1, so the starting titles are those for row
    // 0 of each.
    if (m_Pickers[2] != nullptr)
        if (TitleListFunc titles = m_Table.getFuncGetTitleParam2(0, 0)) {
            m_Pickers[2]->setObjectName(QLatin1String(kMidiCorePickerNames[2]));
            m_Pickers[2]->setFocusPolicy(Qt::ClickFocus);
            (void)m_Pickers[2]->initialize(
                QRect(kMidiCorePickerX[2], kMidiCorePickerTop, kPickerCellWidth, kMidiCorePickerHeight),
                QSize(kPickerCellWidth, kPickerCellHeight), titles(0), 0);
            connect(m_Pickers[2], &Widget_Picker::selected, this,
                    &View_SettingMIDIEventChangeCore::selectedPickerParam2);
        }
    // Connected after initialize, so a signal sent during setup cannot reach the slot. The slots
    // are virtual, and a subclass's override is the one that runs.
    if (m_Pickers[0] != nullptr)
        connect(m_Pickers[0], &Widget_Picker::selected, this, &View_SettingMIDIEventChangeCore::selectedPickerFunc);
    for (Widget_Picker* p : m_Pickers) {
        if (p == nullptr || p->objectName().isEmpty()) continue;
        connect(p, &UIWidgets::PAWidget::delegatePanelButtonEvent, this,
                &View_SettingMIDIEventChangeCore::pickerPanelButton);
        // Membership marks a picker as usable; refills, knob steps and title taps test it instead
        // of only testing the pointer.
        m_PickerList.append(p);
        (void)p->installEventFilterToTable(this);
    }

    m_FocusBar = PickerFocusBar::create(this);
    if (m_FocusBar != nullptr)
        (void)connect(m_FocusBar, &UIWidgets::PAWidget::delegatePaintEvent, this,
                      &View_SettingMIDIEventChangeCore::paintFocusBar);
    PickerFocusBar::setUpPulse(m_TimeLine, m_FocusBar);

    m_InfoLabel = qobject_cast<UIWidgets::PALabel*>(findChildByTag(2, 0xFFFFFFFF));
    for (UIWidgets::PAWidget* w : findChildren<UIWidgets::PAWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w->tag() == 3)
            connect(w, &UIWidgets::PAWidget::delegateMouseEvent, this, &View_SettingMIDIEventChangeCore::mouseTitle);
}

// The pickers are child widgets, destroyed by the base class after this body. Taking the filter
// off here stops eventFilter from being reached once m_PickerList is gone.
View_SettingMIDIEventChangeCore::~View_SettingMIDIEventChangeCore() {
    for (Widget_Picker* p : m_PickerList) (void)p->removelEventFilterFromTable(this);
    removeEventFilter(this);
}

Widget_Picker* View_SettingMIDIEventChangeCore::makePicker(const char* name, int x, const QStringList& titles) {
    Widget_Picker* p = new (std::nothrow) Widget_Picker(this);
    if (p == nullptr) return nullptr;
    p->setObjectName(QLatin1String(name));
    p->setFocusPolicy(Qt::ClickFocus);
    (void)p->initialize(QRect(x, kMidiCorePickerTop, kPickerCellWidth, kMidiCorePickerHeight),
                        QSize(kPickerCellWidth, kPickerCellHeight), titles, 0);
    return p;
}

KVariant View_SettingMIDIEventChangeCore::slotValue(unsigned int slot) const {
    return modelData(slot) != nullptr ? modelValue(slot) : KVariant();
}

int View_SettingMIDIEventChangeCore::getFunction() const {
    const KVariant v = slotValue(SLOT_FUNCTION);
    return v.isValid() ? m_Table.getFuncIndex(v) : 0;
}

// The meaning of a parameter value depends on the function, so m_FunctionIndex must already hold
// the row chosen for this refresh.
int View_SettingMIDIEventChangeCore::getParam1() const {
    const KVariant v = slotValue(SLOT_PARAM1);
    return v.isValid() ? m_Table.getParam1Index(m_FunctionIndex, v) : 0;
}

int View_SettingMIDIEventChangeCore::getParam2() const {
    const KVariant v = slotValue(SLOT_PARAM2);
    return v.isValid() ? m_Table.getParam2Index(m_FunctionIndex, m_Param1Index, v) : 0;
}

// An invalid value means there is nothing to store and counts as success, even for an unbound
// slot; a valid value for an unbound slot fails. Positive results of the write are reduced to 0,
// so callers see either 0 or an error.
kerr_t View_SettingMIDIEventChangeCore::writeValue(unsigned int slot, const KVariant& value) {
    if (!value.isValid()) return 0;
    if (modelData(slot) == nullptr) return kMidiCoreFail;
    const kerr_t result = setModelValue(value, slot);
    return result < 0 ? result : 0;
}

kerr_t View_SettingMIDIEventChangeCore::setFunction(int f) {
    if (f < 0 || f >= m_FunctionCount) return 0;
    return writeValue(SLOT_FUNCTION, m_Table.getMMSValueFunc(f));
}

// Only the function is checked against a range here; p1 goes to the vocabulary as it is, and an
// invalid value coming back is not written.
kerr_t View_SettingMIDIEventChangeCore::setParam1(int f, int p1) {
    if (f < 0 || f >= m_FunctionCount) return 0;
    return writeValue(SLOT_PARAM1, m_Table.getMMSValueParam1(f, p1));
}

kerr_t View_SettingMIDIEventChangeCore::setParam2(int f, int p1, int p2) {
    if (f < 0 || f >= m_FunctionCount) return 0;
    return writeValue(SLOT_PARAM2, m_Table.getMMSValueParam2(f, p1, p2));
}

kerr_t View_SettingMIDIEventChangeCore::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    setGeometry(rect);
    return View_AbstractIncoming::eventOpen(rect, options);
}

// Starts the time line behind the focus bar's pulse; eventClose stops it, so it runs only while
// the page is open.
kerr_t View_SettingMIDIEventChangeCore::eventOpened() {
    (void)setDefaultFocus();
    m_TimeLine.start();
    return View_AbstractIncoming::eventOpened();
}

kerr_t View_SettingMIDIEventChangeCore::eventRefresh() {
    const kerr_t result = View_AbstractIncoming::eventRefresh();
    if (UIWidgets::PALabel* title = qobject_cast<UIWidgets::PALabel*>(findChildByTag(1, 0xFFFFFFFF)))
        (void)title->setTitle(QLatin1String(m_TitleImage != nullptr ? m_TitleImage : ""));
    // The rows are settled from left to right, because each getter looks its value up under the
    // indices stored before it. Each index is therefore assigned before the next getter runs, and
    // again after a check that may have reset it.
    int f = getFunction();
    if (!m_Table.checkSelectedFuncValue(f)) f = 0;
    m_FunctionIndex = f;
    int p1 = getParam1();
    // A rejected parameter also discards the function, so the pickers never show a mixed
    // combination. If function 2 is accepted but its parameter row 9 is not, both become 0 and
    // parameter 2 is then looked up under 0, 0.
    if (!m_Table.checkSelectedParam1Value(f, p1)) f = p1 = 0;
    m_FunctionIndex = f;
    m_Param1Index = p1;
    int p2 = getParam2();
    if (!m_Table.checkSelectedParam2Value(f, p1, p2)) f = p1 = p2 = 0;
    m_FunctionIndex = f;
    m_Param1Index = p1;
    m_Param2Index = p2;
    if (m_Pickers[0] != nullptr) (void)m_Pickers[0]->setSelected(f, false);
    // The title function takes the function row for parameter 1, but the parameter 1 row for
    // parameter 2. If the vocabulary returns none, the picker keeps its present list.
    if (m_PickerList.contains(m_Pickers[1]))
        if (TitleListFunc titles = m_Table.getFuncGetTitleParam1(f)) (void)m_Pickers[1]->replaceTitles(titles(f), p1);
    if (m_PickerList.contains(m_Pickers[2]))
        if (TitleListFunc titles = m_Table.getFuncGetTitleParam2(f, p1))
            (void)m_Pickers[2]->replaceTitles(titles(p1), p2);
    return result;
}

kerr_t View_SettingMIDIEventChangeCore::eventClose() {
    m_TimeLine.stop();
    return View_AbstractIncoming::eventClose();
}

kerr_t View_SettingMIDIEventChangeCore::eventClosed() { return View_AbstractIncoming::eventClosed(); }

// Watches presses only to move the focus. The event still goes on to the base class, so the same
// touch can also scroll or select in the picker.
bool View_SettingMIDIEventChangeCore::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
        QWidget* w = static_cast<QWidget*>(watched);
        for (Widget_Picker* p : m_PickerList) {
            // isAncestorOf does not count the widget itself, so a press directly on the picker
            // needs its own comparison.
            if (p == w || p->isAncestorOf(w)) {
                (void)setFocusedPicker(p);
                break;
            }
        }
    }
    return View_AbstractIncoming::eventFilter(watched, event);
}

kerr_t View_SettingMIDIEventChangeCore::setDefaultFocus() {
    // A view that does not have the focus leaves the pickers alone and reports failure;
    // eventOpened ignores that result and opens anyway.
    if (!isCurrentFocusedView()) return kMidiCoreFail;
    (void)setFocusedPicker(m_Pickers[0]);
    return 0;
}

// The writes do not depend on each other's success: the program change editor has no address for
// slot 1, and a failure there must not hold back slot 2. The refresh is sent last so that the
// setup page reads the new values.
kerr_t View_SettingMIDIEventChangeCore::onDone() {
    (void)setFunction(m_FunctionIndex);
    (void)setParam1(m_FunctionIndex, m_Param1Index);
    (void)setParam2(m_FunctionIndex, m_Param1Index, m_Param2Index);
    (void)getGUISystem().sendRefreshViewEvent(QStringLiteral("View_SettingMIDI"), true);
    return View_AbstractIncoming::onDone();
}

// Old parameter rows have no meaning under another function, so both go back to 0. Going from rows
// 0, 3, 5 to function 1 gives 1, 0, 0, with the parameter 2 titles taken for function 1 and
// parameter 0. Nothing is written to the model until onDone.
void View_SettingMIDIEventChangeCore::selectedPickerFunc(int32_t index) {
    if (!m_Table.checkSelectedFuncValue(index)) return;
    m_FunctionIndex = index;
    m_Param1Index = m_Param2Index = 0;
    if (m_PickerList.contains(m_Pickers[1]))
        if (TitleListFunc titles = m_Table.getFuncGetTitleParam1(index)) (void)m_Pickers[1]->replaceTitles(titles(index), 0);
    if (m_PickerList.contains(m_Pickers[2]))
        if (TitleListFunc titles = m_Table.getFuncGetTitleParam2(index, 0)) (void)m_Pickers[2]->replaceTitles(titles(0), 0);
}

// Works like selectedPickerFunc one column further right: the function stays, and only parameter 2
// is reset and refilled.
void View_SettingMIDIEventChangeCore::selectedPickerParam1(int32_t index) {
    if (!m_Table.checkSelectedParam1Value(m_FunctionIndex, index)) return;
    m_Param1Index = index;
    m_Param2Index = 0;
    if (m_PickerList.contains(m_Pickers[2]))
        if (TitleListFunc titles = m_Table.getFuncGetTitleParam2(m_FunctionIndex, index))
            (void)m_Pickers[2]->replaceTitles(titles(index), 0);
}

void View_SettingMIDIEventChangeCore::selectedPickerParam2(int32_t index) {
    if (m_Table.checkSelectedParam2Value(m_FunctionIndex, m_Param1Index, index)) m_Param2Index = index;
}

kerr_t View_SettingMIDIEventChangeCore::setFocusedPicker(Widget_Picker* picker) {
    return PickerFocusBar::focus(m_FocusBar, m_CurrentPicker, picker, kMidiCoreFail);
}

// The order is function, parameter 1, parameter 2 and back to function. If the next picker was not
// set up the result is null, and the caller leaves the focus where it is. A null or unlisted
// starting picker also gives null.
Widget_Picker* View_SettingMIDIEventChangeCore::nextPicker(const Widget_Picker* from) const {
    const int i = m_PickerList.indexOf(const_cast<Widget_Picker*>(from));
    if (i < 0) return nullptr;
    if (from == m_Pickers[0]) return m_PickerList.contains(m_Pickers[1]) ? m_Pickers[1] : nullptr;
    if (from == m_Pickers[1]) return m_PickerList.contains(m_Pickers[2]) ? m_Pickers[2] : nullptr;
    return m_Pickers[0];
}

void View_SettingMIDIEventChangeCore::pickerPanelButton(UIWidgets::PAWidget* widget, UIWidgets::HUIButtonEvent& event,
                                                        bool& isConsumed) {
    // The picker's own panel-key handling never runs.
    isConsumed = true;
    if (event.panelId().function() != kMidiCoreTouchAndTurn) return;
    // A press only brings the keyboard focus back to the current picker if it was lost; the step
    // to the next one waits for the release.
    if (event.type() == UIWidgets::HUIButtonEvent::ButtonPress) {
        if (m_CurrentPicker != nullptr && !m_CurrentPicker->hasFocus())
            m_CurrentPicker->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (event.type() != UIWidgets::HUIButtonEvent::ButtonRelease) return;
    Widget_Picker* from = qobject_cast<Widget_Picker*>(widget);
    // Only the picker that holds the focus may pass it on, so a release arriving at another one
    // changes nothing.
    if (from == nullptr || !from->hasFocus()) return;
    if (Widget_Picker* to = nextPicker(from)) (void)setFocusedPicker(to);
}

void View_SettingMIDIEventChangeCore::paintFocusBar(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    PickerFocusBar::paint(widget, m_CurrentPicker, m_TimeLine);
}

void View_SettingMIDIEventChangeCore::mouseTitle(UIWidgets::PAWidget* widget, QMouseEvent& event, bool&) {
    // Acts on release alone, so one tap moves the focus once.
    if (widget == nullptr || event.type() != QEvent::MouseButtonRelease) return;
    for (int i = 0; i < 3; ++i)
        if (widget->objectName() == QLatin1String(kMidiCoreTitleNames[i])) {
            if (m_PickerList.contains(m_Pickers[i])) (void)setFocusedPicker(m_Pickers[i]);
            return;
        }
}

// Drawn after the base class's painting and so on top of it, yet beneath the pickers and labels,
// since Qt paints child widgets after their parent.
void View_SettingMIDIEventChangeCore::paintEvent(QPaintEvent* e) {
    View_AbstractIncoming::paintEvent(e);
    QPainter painter(this);
    UIWidgets::DrawHelper::drawImage(painter, QPoint(11, 90), QLatin1String(kMidiCorePickerBackground));
}

}  // namespace ORVANE
