/*
 * Runs three dependent pickers over one stored assignment. A refresh turns the stored texts into
 * row indexes through presetRows and loads the pickers; a selection then changes only the index
 * members and the lists to its right, and onDone turns the indexes back into texts and writes
 * them. The index members always belong together: parameter 1 is a row in the list of the current
 * function, parameter 2 a row in the list of both. The item index and the bank slot decide which
 * control the addresses name, so a bank change refreshes the page. All focus moves between pickers
 * go through setFocusedPicker.
 */
#include "OrvaneGUI/Setting/View_SettingUserDefinedCore.h"

#include <new>

#include <QMouseEvent>
#include <QPainter>

#include "OrvaneGUI/Common/Widget_Picker.h"
#include "OrvaneGUI/Setting/PickerFocusBar.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUISystem/gui_Events.h"
#include "UI/GUIWidget/gui_PALabel.h"

namespace ORVANE {

namespace {

const kerr_t kUdCoreFail = (kerr_t)0x80000000;
const char kUdCorePageTitle[] = ":/Setting/Background/stt_ttl_ud_picker_blank";
const char kUdCorePickerBackground[] = ":/Setting/UserDefined/ud_picker_bg";
const char* const kUdCorePickerNames[3] = {"PickerFunc", "PickerParam1", "PickerParam2"};
const char* const kUdCoreTitleNames[3] = {"TitleFunc", "TitleParam1", "TitleParam2"};
// With cells 200 wide the pickers span x 46 to 246, 303 to 503 and 560 to 760 on the 800 wide
// page. The height of 280 shows seven rows of 40.
const int kUdCorePickerX[3] = {46, 303, 560};
const int kUdCorePickerTop = 130;
const int kUdCorePickerHeight = 280;
// The touch-and-turn knob's group in a panel element id.
const unsigned kUdCoreTouchAndTurnGroup = 8;

// The first row below count whose stored text is text, or -1.
template <class F>
int udCoreFirstRow(int count, const QString& text, F stored) {
    for (int i = 0; i < count; ++i)
        if (stored(i) == text) return i;
    return -1;
}

}  // namespace

View_SettingUserDefinedCore::View_SettingUserDefinedCore(UIWidgets::ViewInfo& info, QWidget* parent,
                                                         Util_userDefinedCore& vocabulary,
                                                         const OrvaneWidgetFactory::WidgetData* table,
                                                         int functionCount, unsigned int itemCount,
                                                         const char** itemTitles)
    : View_AbstractIncoming(info, parent),
      m_Vocabulary(vocabulary),
      m_FunctionCount(functionCount),
      m_ItemCount(itemCount),
      m_ItemTitles(itemTitles) {
    installEventFilter(this);
    resize(800, 434);
    (void)setTitle(QLatin1String(kUdCorePageTitle));
    if (table != nullptr) {
        OrvaneWidgetFactory factory;
        (void)factory.create(this, table);
    }

    const QStringList functions = m_Vocabulary.getTitleFunc();
    // Replaces the count the subclass passed, so that the range checks match the rows the function
    // picker offers.
    m_FunctionCount = functions.size();
    m_Pickers[0] = makePicker(kUdCorePickerNames[0], kUdCorePickerX[0], functions);
    // The getter chosen for function 0 is called with the function row. If the vocabulary has
    // none, the picker is not created and its pointer stays null, which is why later uses test it.
    if (TitleListFunc titles = m_Vocabulary.getFuncGetTitleParam1(0))
        m_Pickers[1] = makePicker(kUdCorePickerNames[1], kUdCorePickerX[1], titles(0));
    if (TitleListFunc titles = m_Vocabulary.getFuncGetTitleParam2(0, 0))
        m_Pickers[2] = makePicker(kUdCorePickerNames[2], kUdCorePickerX[2], titles(0));
    if (m_Pickers[0] != nullptr)
        (void)connect(m_Pickers[0], &Widget_Picker::selected, this, &View_SettingUserDefinedCore::selectedPickerFunc);
    if (m_Pickers[1] != nullptr)
        (void)connect(m_Pickers[1], &Widget_Picker::selected, this,
                      &View_SettingUserDefinedCore::selectedPickerParam1);
    if (m_Pickers[2] != nullptr)
        (void)connect(m_Pickers[2], &Widget_Picker::selected, this,
                      &View_SettingUserDefinedCore::selectedPickerParam2);
    for (Widget_Picker* p : m_Pickers) {
        if (p == nullptr) continue;
        (void)connect(p, &UIWidgets::PAWidget::delegatePanelButtonEvent, this,
                      &View_SettingUserDefinedCore::pickerPanelButton);
        m_PickerList.append(p);
        (void)p->installEventFilterToTable(this);
    }

    m_FocusBar = PickerFocusBar::create(this);
    if (m_FocusBar != nullptr)
        (void)connect(m_FocusBar, &UIWidgets::PAWidget::delegatePaintEvent, this,
                      &View_SettingUserDefinedCore::paintFocusBar);
    PickerFocusBar::setUpPulse(m_FocusTimeLine, m_FocusBar);

    // Must follow the factory call, which creates the headings. The search takes direct children
    // only, so widgets inside a picker are not connected.
    for (UIWidgets::PAWidget* w : findChildren<UIWidgets::PAWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w->tag() == 2)
            (void)connect(w, &UIWidgets::PAWidget::delegateMouseEvent, this, &View_SettingUserDefinedCore::mouseTitle);
}

View_SettingUserDefinedCore::~View_SettingUserDefinedCore() = default;

// Answers null when memory runs out, and the page then works without that picker. The page is the
// parent and so owns the result.
Widget_Picker* View_SettingUserDefinedCore::makePicker(const char* name, int x, const QStringList& titles) {
    Widget_Picker* p = new (std::nothrow) Widget_Picker(this);
    if (p == nullptr) return nullptr;
    p->setObjectName(QLatin1String(name));
    p->setFocusPolicy(Qt::ClickFocus);
    // A list without rows still gets a table, so that later rows can come.
    (void)p->initialize(QRect(x, kUdCorePickerTop, kPickerCellWidth, kUdCorePickerHeight),
                        QSize(kPickerCellWidth, kPickerCellHeight), titles, 0);
    return p;
}

void View_SettingUserDefinedCore::bindSlots(const char* bank, const char* function, const char* param1,
                                            const char* param2, const char* option) {
    const char* const addresses[5] = {bank, function, param1, param2, option};
    // The order of the array must match the Slot values, which run without a gap: the option at i
    // = 4 lands in slot 1 + 4 = 5.
    for (unsigned i = 0; i < 5; ++i)
        if (addresses[i] != nullptr) setParameterName(QLatin1String(addresses[i]), SLOT_BANK + i, true);
}

bool View_SettingUserDefinedCore::expandMacro(QString& address, const char* macro, const char* node) const {
    if (!address.contains(QLatin1String(macro))) return false;
    // Both numbers go in with one arg call. The bank comes from its own slot and reads as 0 while
    // that has no data; the item index is the one eventOpen stored.
    const QString expansion =
        QString::fromLatin1(node).arg(QString::number(getBankSelect()), QString::number(m_ItemIndex));
    address.replace(QLatin1String(macro), expansion);
    return true;
}

// Resolves the texts from left to right, since each list depends on the rows before it. A text
// that is not found stays -1 until a vocabulary check judges it, and a refused row also resets the
// rows to its left. For example, function row 3 and parameter 1 row 2 with a refused parameter 2
// give 0, 0, 0, not 3, 2, 0. Where a text occurs twice, the first row wins.
View_SettingUserDefinedCore::PresetRows View_SettingUserDefinedCore::presetRows(Util_userDefinedCore& v,
                                                                                int functionCount,
                                                                                const QString& function,
                                                                                const QString& param1,
                                                                                const QString& param2) {
    PresetRows rows = {0, -1, -1, false};
    int f = udCoreFirstRow(functionCount, function, [&](int i) { return v.getMMSStringFunc(i); });
    rows.function = f >= 0 && v.checkSelectedFuncValue(f) ? f : 0;
    if (TitleListFunc titles = v.getFuncGetTitleParam1(rows.function)) {
        const int count = titles(rows.function).size();
        rows.param1 = udCoreFirstRow(count, param1, [&](int j) { return v.getMMSStringParam1(rows.function, j); });
    }
    // An unknown parameter 1 drops the function too, so the pickers do not show the stored
    // function with a parameter it was not stored with.
    if (!v.checkSelectedParam1Value(rows.function, rows.param1)) rows.function = rows.param1 = 0;
    // Tests the stored texts, not the rows, which may have fallen back to 0 by now. The comparison
    // below therefore sets keepsBookmark only if the rows still stand for those same texts.
    if (v.isBookmarkWithSelParam(function, param1)) {
        rows.param2 = 0;
        // The stored pair is the row the pickers show: the bookmark stays
        // unless the user picks another function or parameter 1.
        rows.keepsBookmark = v.getMMSStringFunc(rows.function) == function &&
                             v.getMMSStringParam1(rows.function, rows.param1) == param1;
    } else if (TitleListFunc titles = v.getFuncGetTitleParam2(rows.function, rows.param1)) {
        const int count = titles(rows.param1).size();
        rows.param2 =
            udCoreFirstRow(count, param2, [&](int k) { return v.getMMSStringParam2(rows.function, rows.param1, k); });
    }
    if (!v.checkSelectedParam2Value(rows.function, rows.param1, rows.param2)) {
        // A bookmark row's own Parameter2 list may be empty: its pair is
        // still valid when parameter 1 is.
        if (!(rows.keepsBookmark && v.checkSelectedParam1Value(rows.function, rows.param1))) {
            rows.function = rows.param1 = rows.param2 = 0;
            rows.keepsBookmark = false;
        }
    }
    return rows;
}

QString View_SettingUserDefinedCore::getFunction() const {
    return modelData(SLOT_FUNCTION) != nullptr ? modelValueText(SLOT_FUNCTION) : QString();
}

QString View_SettingUserDefinedCore::getParam1() const {
    return modelData(SLOT_PARAM1) != nullptr ? modelValueText(SLOT_PARAM1) : QString();
}

// The stored text passes through replacingParam2ByProduct first, so presetRows searches for the
// replaced text and not the raw one.
QString View_SettingUserDefinedCore::getParam2() const {
    if (modelData(SLOT_PARAM2) == nullptr) return QString();
    return Util_userDefinedCore::replacingParam2ByProduct(getFunction(), getParam1(), modelValueText(SLOT_PARAM2));
}

unsigned int View_SettingUserDefinedCore::getBankSelect() const {
    return modelData(SLOT_BANK) != nullptr ? modelValueUInt(SLOT_BANK) : 0u;
}

// Fails without writing if the slot has no data. The length is passed with the bytes, so an empty
// text is written as a value of length 0, which is how clearOption works. The text must fit
// Latin-1, as other characters do not survive the conversion.
kerr_t View_SettingUserDefinedCore::writeText(unsigned int slot, const QString& text) {
    if (modelData(slot) == nullptr) return kUdCoreFail;
    const QByteArray bytes = text.toLatin1();
    return setModelValue(KVariant(bytes.constData(), (unsigned int)bytes.size()), slot) < 0 ? kUdCoreFail : 0;
}

kerr_t View_SettingUserDefinedCore::setFunction(int function) {
    if (function < 0 || function >= m_FunctionCount) return kUdCoreFail;
    return writeText(SLOT_FUNCTION, m_Vocabulary.getMMSStringFunc(function));
}

// Only the function row is range checked here. The parameter row must already have passed the
// vocabulary's check, as those from presetRows and the picker slots have.
kerr_t View_SettingUserDefinedCore::setParam1(int function, int param1) {
    if (function < 0 || function >= m_FunctionCount) return kUdCoreFail;
    return writeText(SLOT_PARAM1, m_Vocabulary.getMMSStringParam1(function, param1));
}

kerr_t View_SettingUserDefinedCore::setParam2(int function, int param1, int param2) {
    if (function < 0 || function >= m_FunctionCount) return kUdCoreFail;
    return writeText(SLOT_PARAM2, m_Vocabulary.getMMSStringParam2(function, param1, param2));
}

kerr_t View_SettingUserDefinedCore::clearOption() { return writeText(SLOT_OPTION, QString()); }

kerr_t View_SettingUserDefinedCore::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    setGeometry(rect);
    const QVariant index = options.value(QStringLiteral("_Index"));
    bool ok = false;
    const unsigned int asked = index.isValid() ? index.toUInt(&ok) : 0u;
    // Set before the base class opens the page, because expandMacro puts it into the addresses. A
    // missing or non-numeric option gives item 0, and one too large gives the last item: 9 of 6
    // becomes 5.
    m_ItemIndex = ok ? asked : 0u;
    if (m_ItemCount != 0 && m_ItemIndex >= m_ItemCount) m_ItemIndex = m_ItemCount - 1;
    return View_AbstractIncoming::eventOpen(rect, options);
}

kerr_t View_SettingUserDefinedCore::eventRefresh() {
    const kerr_t result = View_AbstractIncoming::eventRefresh();
    if (m_ItemTitles != nullptr && m_ItemIndex < m_ItemCount) {
        UIWidgets::PALabel* title = qobject_cast<UIWidgets::PALabel*>(findChildByTag(1, 0xFFFFFFFF));
        if (title != nullptr) (void)title->setTitle(QLatin1String(m_ItemTitles[m_ItemIndex]));
    }
    const QString function = getFunction(), param1 = getParam1();
    // Overwrites the three indexes with the stored assignment, so a choice not yet confirmed with
    // Done is lost on a refresh. m_Preset is kept for onDone, which compares against it.
    m_Preset = presetRows(m_Vocabulary, m_FunctionCount, function, param1, getParam2());
    m_FunctionIndex = m_Preset.function;
    m_Param1Index = m_Preset.param1;
    m_Param2Index = m_Preset.param2;
    if (m_Pickers[0] != nullptr) (void)m_Pickers[0]->setSelected(m_FunctionIndex, false);
    if (m_Pickers[1] != nullptr)
        if (TitleListFunc titles = m_Vocabulary.getFuncGetTitleParam1(m_FunctionIndex))
            (void)m_Pickers[1]->replaceTitles(titles(m_FunctionIndex), m_Param1Index);
    if (m_Pickers[2] != nullptr)
        if (TitleListFunc titles = m_Vocabulary.getFuncGetTitleParam2(m_FunctionIndex, m_Param1Index))
            (void)m_Pickers[2]->replaceTitles(titles(m_Param1Index), m_Param2Index);
    return result;
}

kerr_t View_SettingUserDefinedCore::eventOpened() {
    (void)setDefaultFocus();
    m_FocusTimeLine.start();
    return View_AbstractIncoming::eventOpened();
}

kerr_t View_SettingUserDefinedCore::eventClose() {
    m_FocusTimeLine.stop();
    return View_AbstractIncoming::eventClose();
}

kerr_t View_SettingUserDefinedCore::eventClosed() { return View_AbstractIncoming::eventClosed(); }

// Moves the focus on a press in a picker or any widget inside it. The press is not consumed here:
// the base class decides, so the list can still handle it.
bool View_SettingUserDefinedCore::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
        QWidget* w = static_cast<QWidget*>(watched);
        for (Widget_Picker* p : m_PickerList) {
            if (p == w || p->isAncestorOf(w)) {
                (void)setFocusedPicker(p);
                break;
            }
        }
    }
    return View_AbstractIncoming::eventFilter(watched, event);
}

kerr_t View_SettingUserDefinedCore::modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) {
    const kerr_t result = View_AbstractIncoming::modelValueChanged(index, data);
    // The assignment addresses contain the bank, so after a bank change the pickers would
    // otherwise still show the control of the previous bank.
    if (index == SLOT_BANK) (void)refreshView();
    return result;
}

kerr_t View_SettingUserDefinedCore::setDefaultFocus() {
    if (!isCurrentFocusedView()) return kUdCoreFail;
    (void)setFocusedPicker(m_Pickers[0]);
    return 0;
}

// Nothing reaches the store before this point. Whether a bookmark stays is decided by comparing
// rows, not by tracking clicks: if the preset was function 4 with parameter 1 row 1, choosing
// function 2 and then going back to 4 and 1 still keeps it. The parameter 2 row has no say in
// that.
kerr_t View_SettingUserDefinedCore::onDone() {
    (void)setFunction(m_FunctionIndex);
    (void)setParam1(m_FunctionIndex, m_Param1Index);
    // A bookmark key's Parameter2 and Option hold the bookmark itself: they
    // stay while its function and parameter 1 do.
    const bool keep = m_Preset.keepsBookmark && m_FunctionIndex == m_Preset.function &&
                      m_Param1Index == m_Preset.param1;
    if (!keep) {
        (void)setParam2(m_FunctionIndex, m_Param1Index, m_Param2Index);
        if (modelData(SLOT_OPTION) != nullptr) (void)clearOption();
    }
    return View_AbstractIncoming::onDone();
}

// A refused index changes nothing. Otherwise both parameter rows go back to 0, because the old
// numbers would point into the lists of the previous function. Parameter 2 is refilled for the new
// function with parameter 1 at row 0.
void View_SettingUserDefinedCore::selectedPickerFunc(int32_t index) {
    if (!m_Vocabulary.checkSelectedFuncValue(index)) return;
    m_FunctionIndex = index;
    m_Param1Index = m_Param2Index = 0;
    if (m_Pickers[1] != nullptr)
        if (TitleListFunc titles = m_Vocabulary.getFuncGetTitleParam1(index))
            (void)m_Pickers[1]->replaceTitles(titles(index), 0);
    if (m_Pickers[2] != nullptr)
        if (TitleListFunc titles = m_Vocabulary.getFuncGetTitleParam2(index, 0))
            (void)m_Pickers[2]->replaceTitles(titles(0), 0);
}

// Checked against the current function, so selectedPickerFunc must have stored that first. The
// function stays, and only parameter 2 starts again at row 0.
void View_SettingUserDefinedCore::selectedPickerParam1(int32_t index) {
    if (!m_Vocabulary.checkSelectedParam1Value(m_FunctionIndex, index)) return;
    m_Param1Index = index;
    m_Param2Index = 0;
    if (m_Pickers[2] != nullptr)
        if (TitleListFunc titles = m_Vocabulary.getFuncGetTitleParam2(m_FunctionIndex, index))
            (void)m_Pickers[2]->replaceTitles(titles(index), 0);
}

void View_SettingUserDefinedCore::selectedPickerParam2(int32_t index) {
    if (m_Vocabulary.checkSelectedParam2Value(m_FunctionIndex, m_Param1Index, index)) m_Param2Index = index;
}

kerr_t View_SettingUserDefinedCore::setFocusedPicker(Widget_Picker* picker) {
    return PickerFocusBar::focus(m_FocusBar, m_CurrentPicker, picker, kUdCoreFail);
}

// The cycle is function, parameter 1, parameter 2, function. It does not skip a picker that was
// never created: the answer is then null and the focus stays.
Widget_Picker* View_SettingUserDefinedCore::nextPicker(const Widget_Picker* from) const {
    if (from == m_Pickers[0]) return m_Pickers[1];
    if (from == m_Pickers[1]) return m_Pickers[2];
    if (from == m_Pickers[2]) return m_Pickers[0];
    return nullptr;
}

void View_SettingUserDefinedCore::pickerPanelButton(UIWidgets::PAWidget* widget, UIWidgets::HUIButtonEvent& event,
                                                    bool&) {
    // Acting on the release alone makes one push of the knob move the focus one step, not two.
    if (event.type() != UIWidgets::HUIButtonEvent::ButtonRelease) return;
    if (event.panelId().function() != kUdCoreTouchAndTurnGroup) return;
    Widget_Picker* from = qobject_cast<Widget_Picker*>(widget);
    if (from == nullptr || !from->hasFocus()) return;
    Widget_Picker* to = nextPicker(from);
    if (to != nullptr) (void)setFocusedPicker(to);
}

void View_SettingUserDefinedCore::paintFocusBar(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    PickerFocusBar::paint(widget, m_CurrentPicker, m_FocusTimeLine);
}

// A tap on a heading focuses the picker in the same column, matched by object name at the same
// position in the two name arrays.
void View_SettingUserDefinedCore::mouseTitle(UIWidgets::PAWidget* widget, QMouseEvent& event, bool&) {
    if (widget == nullptr || event.type() != QEvent::MouseButtonRelease || m_FocusBar == nullptr) return;
    for (int i = 0; i < 3; ++i) {
        if (widget->objectName() == QLatin1String(kUdCoreTitleNames[i])) {
            if (m_Pickers[i] != nullptr) (void)setFocusedPicker(m_Pickers[i]);
            return;
        }
    }
    m_CurrentPicker = nullptr;
}

void View_SettingUserDefinedCore::paintEvent(QPaintEvent* e) {
    View_AbstractIncoming::paintEvent(e);
    // Created only after the base class has painted, because a widget can have just one active
    // painter. The image covers the page background, while the pickers, as child widgets, are
    // drawn over it.
    QPainter painter(this);
    UIWidgets::DrawHelper::drawImage(painter, QPoint(11, 90), QLatin1String(kUdCorePickerBackground));
}

}  // namespace ORVANE
