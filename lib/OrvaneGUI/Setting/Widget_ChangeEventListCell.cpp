/*
 * Shows one row of a change event table: channel, number and event columns and a jump button. The
 * contents come from the attached ChangeEventItemCache at paint time, where the paint slots ask
 * chText, noText, eventText and showsJumpButton, which decode the item's values by its mode.
 * attachChangeEventItemCache can give the same widget another item. Mouse input passes through the
 * gesture helpers and leaves as the pressed and released signals with the row index; selecting a
 * row also emits pressed.
 */
#include "OrvaneGUI/Setting/Widget_ChangeEventListCell.h"

#include <QPainter>
#include <QTimerEvent>

#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "OrvaneGUI/Setting/ChangeEventItemCacheList.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUISystem/gui_StyleCollection.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"

namespace ORVANE {

namespace {

typedef OrvaneWidgetFactory CeCellFactory;
using UIWidgets::PaintStateInfo;

const unsigned int kCeCellFont = 12;
const unsigned int kCeCellJumpFont = 11;
const int kCeCellEventInset = 20;
const char kCeCellJumpImage[] = ":/Common/Button/bt_jump_off";
const char kCeCellJumpHandled[] = ":/Common/Button/bt_jump_off_handled";

const UIWidgets::PALabelData kCeCellColumn = {false, kCeCellFont, "white", Qt::AlignLeft | Qt::AlignVCenter, "aaa",
                                              {KVariant(0), 0, nullptr}};
const UIWidgets::PAButtonData kCeCellJump = {
    UIWidgets::PAButton::Push, false, "", Qt::AlignHCenter | Qt::AlignVCenter, 1,
    {{KVariant(0), kCeCellJumpFont, "#dadada", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_PIXMAP, kCeCellJumpImage,
      kCeCellJumpHandled},
     {}},
    0};

#define CE_CELL_ROW(type, tag, x, y, w, h, data) \
    { CeCellFactory::type, nullptr, tag, x, y, w, h, nullptr, nullptr, nullptr, true, false, false, nullptr, nullptr, data, nullptr }
// The columns start at 0, 92 and 156 with one free pixel between them. The jump button at 505 to
// 531 lies over the event column, which reaches to 547.
const CeCellFactory::WidgetData kCeCellWidgets[] = {
    CE_CELL_ROW(WT_LABEL, Widget_ChangeEventListCell::TAG_CH, 0, 0, 91, 46, &kCeCellColumn),
    CE_CELL_ROW(WT_LABEL, Widget_ChangeEventListCell::TAG_NO, 92, 0, 63, 46, &kCeCellColumn),
    CE_CELL_ROW(WT_LABEL, Widget_ChangeEventListCell::TAG_EVENT, 156, 0, 391, 46, &kCeCellColumn),
    CE_CELL_ROW(WT_BUTTON, Widget_ChangeEventListCell::TAG_JUMP, 505, 10, 26, 29, &kCeCellJump),
    {}};
#undef CE_CELL_ROW

// Which value the number and event columns show, by the item's kind.
const unsigned int kCeCellNoValue[2] = {1, 0};
// Both tables are indexed by mode: mode 0 takes its number from values[1] and its event from
// values[3], mode 1 from values[0] and values[1]. Callers must reject modes above 1 before
// indexing.
const unsigned int kCeCellEventValue[2] = {3, 1};

// A missing or invalid value reads as 0, so an item with too few values doesn't lead to an access
// past the end.
uint32_t ceCellUInt(const ChangeEventItemCache& item, size_t i) {
    return i < item.values.size() && item.values[i].isValid() ? item.values[i].toUInt32() : 0u;
}

}  // namespace

const QSize Widget_ChangeEventListCell::CellSize(548, 46);

Widget_ChangeEventListCell::Widget_ChangeEventListCell(QWidget* parent, unsigned int index,
                                                       ChangeEventItemCache* item)
    : OrvaneTableCell(parent, index, item) {
    setScrollWaitTime(300);
    // A row without an item, or with one that can't be assigned, is disabled;
    // attachChangeEventItemCache applies the same rule.
    setEnabled(item != nullptr && item->assignable);
    (void)refreshAddress(true);
    setFixedSize(CellSize);
    setObjectName(QStringLiteral("widget_ChangeEventListCell"));
    OrvaneWidgetFactory factory;
    (void)factory.create(this, kCeCellWidgets);
    // The children are looked up after the factory has made them. A column that isn't found merely
    // goes without its painter.
    if (UIWidgets::PAWidget* w = findChildByTag(TAG_CH, 0xFFFFFFFF))
        connect(w, &UIWidgets::PAWidget::delegatePaintEvent, this, &Widget_ChangeEventListCell::paintCh);
    if (UIWidgets::PAWidget* w = findChildByTag(TAG_NO, 0xFFFFFFFF))
        connect(w, &UIWidgets::PAWidget::delegatePaintEvent, this, &Widget_ChangeEventListCell::paintNo);
    if (UIWidgets::PAWidget* w = findChildByTag(TAG_EVENT, 0xFFFFFFFF))
        connect(w, &UIWidgets::PAWidget::delegatePaintEvent, this, &Widget_ChangeEventListCell::paintChangeEvent);
    // Stays null if no button with this tag exists, so each later use tests it.
    m_JumpButton = qobject_cast<UIWidgets::PAButton*>(findChildByTag(TAG_JUMP, 0xFFFFFFFF));
    if (m_JumpButton != nullptr) {
        connect(m_JumpButton, &UIWidgets::PAButton::released, this, &Widget_ChangeEventListCell::releaseButton);
        connect(m_JumpButton, &UIWidgets::PAWidget::delegatePaintEvent, this,
                &Widget_ChangeEventListCell::paintJumpButton);
    }
}

Widget_ChangeEventListCell::~Widget_ChangeEventListCell() = default;

// Null both when no item is attached and when the item is of another type; the callers treat the
// two alike.
const ChangeEventItemCache* Widget_ChangeEventListCell::changeEventItem() const {
    return dynamic_cast<const ChangeEventItemCache*>(itemCache());
}

// Index and item change together, because the signals report index() while the painters read the
// item. A null item is allowed and leaves the row disabled and blank.
kerr_t Widget_ChangeEventListCell::attachChangeEventItemCache(unsigned int index, ChangeEventItemCache* item) {
    setIndex(index);
    setItemCache(item);
    setEnabled(item != nullptr && item->assignable);
    (void)refreshAddress(true);
    update();
    return 0;
}

// Keeps the selection in the item as well as in the base cell, so it stays with the data when this
// widget is given another item.
kerr_t Widget_ChangeEventListCell::setSelected(bool selected) {
    const kerr_t result = OrvaneTableCell::setSelected(selected);
    ChangeEventItemCache* item = dynamic_cast<ChangeEventItemCache*>(itemCache());
    if (item != nullptr) {
        // Taken before the overwrite, so that pressed is emitted only on the change from
        // unselected to selected; selecting a selected row again stays silent.
        const bool was = item->selected;
        item->selected = selected;
        if (selected && !was) emit pressed(this, (ksize32_t)index());
    }
    update();
    return result;
}

// The item's flag wins; the base cell's state counts only when there is no item.
bool Widget_ChangeEventListCell::isSelected() const {
    const ChangeEventItemCache* item = changeEventItem();
    return item != nullptr ? item->selected : OrvaneTableCell::isSelected();
}

QColor Widget_ChangeEventListCell::textColor() const {
    return QColor(QLatin1String(isSelected() ? "#FFFFFF" : "#808080"));
}

// Only program change items have a channel. It is stored from 0 and shown from 1, so 0 becomes
// "1"; for others the empty text makes paintCh draw nothing.
QString Widget_ChangeEventListCell::chText() const {
    const ChangeEventItemCache* item = changeEventItem();
    if (item == nullptr || item->mode != ChangeEventItemCacheList::MODE_PROGRAM_CHANGE) return QString();
    return QString::number(ceCellUInt(*item, 0) + 1u);
}

QString Widget_ChangeEventListCell::noText() const {
    const ChangeEventItemCache* item = changeEventItem();
    if (item == nullptr || item->mode > 1) return QString();
    const uint32_t value = ceCellUInt(*item, kCeCellNoValue[item->mode]);
    // Program numbers are also stored from 0, so 127 is shown as "128"; the other mode shows its
    // value unchanged.
    return QString::number(item->mode == ChangeEventItemCacheList::MODE_PROGRAM_CHANGE ? value + 1u : value);
}

// For a program change, values[2] tells whether an event is assigned: if it is 0 or absent, the
// text in values[3] is held back.
QString Widget_ChangeEventListCell::eventText() const {
    const ChangeEventItemCache* item = changeEventItem();
    if (item == nullptr || item->mode > 1) return QString();
    // An unassigned program keeps its stored scene: not shown.
    if (item->mode == ChangeEventItemCacheList::MODE_PROGRAM_CHANGE &&
        (item->values.size() <= 2 || ceCellUInt(*item, 2) == 0))
        return QString();
    const size_t i = kCeCellEventValue[item->mode];
    // The index is checked because an item may hold fewer values than its mode expects; a null
    // text becomes an empty string.
    const char* text = i < item->values.size() ? item->values[i].toString() : nullptr;
    return QString::fromUtf8(text != nullptr ? text : "");
}

// Full strength for an assignable item and 0.3 otherwise, which paintNo and paintChangeEvent apply
// to their text.
qreal Widget_ChangeEventListCell::textOpacity() const {
    const ChangeEventItemCache* item = changeEventItem();
    return item != nullptr && item->assignable ? 1.0 : 0.3;
}

// The button widget stays in place all the time; this only decides whether paintJumpButton draws
// its image.
bool Widget_ChangeEventListCell::showsJumpButton() const {
    const ChangeEventItemCache* item = changeEventItem();
    return item != nullptr && item->selected && item->assignable;
}

// Fills and draws only the row's background. The column texts come from the children's paint
// signals, and without an item nothing is painted.
void Widget_ChangeEventListCell::paintEvent(QPaintEvent*) {
    if (changeEventItem() == nullptr) return;
    QPainter painter(this);
    painter.fillRect(rect(), QColor(QLatin1String("#242424")));
    UIWidgets::DrawHelper::drawBackground(
        painter, rect(), PaintStateInfo::IMAGE_TYPE_PIXMAP,
        isSelected() ? ":/Setting/MIDI/midi_eventchange_select" : ":/Setting/MIDI/midi_eventchange_base");
}

void Widget_ChangeEventListCell::paintCh(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    const QString text = chText();
    if (widget == nullptr || text.isEmpty()) return;
    QPainter painter(widget);
    (void)UIWidgets::DrawHelper::drawText(painter, widget->rect(), text, kCeCellFont, textColor(),
                                          Qt::AlignHCenter | Qt::AlignVCenter);
}

void Widget_ChangeEventListCell::paintNo(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    const QString text = noText();
    if (widget == nullptr || text.isEmpty()) return;
    QPainter painter(widget);
    painter.setOpacity(textOpacity());
    (void)UIWidgets::DrawHelper::drawText(painter, widget->rect(), text, kCeCellFont, textColor(),
                                          Qt::AlignHCenter | Qt::AlignVCenter);
}

void Widget_ChangeEventListCell::paintChangeEvent(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    const QString text = eventText();
    if (widget == nullptr || text.isEmpty()) return;
    QPainter painter(widget);
    painter.setOpacity(textOpacity());
    // Only the left edge moves, so the text starts 20 pixels into the column and keeps its right
    // limit.
    const QRect r = widget->rect().adjusted(kCeCellEventInset, 0, 0, 0);
    (void)UIWidgets::DrawHelper::drawText(painter, r, text, kCeCellFont, textColor(), Qt::AlignLeft | Qt::AlignVCenter);
}

void Widget_ChangeEventListCell::paintJumpButton(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    if (widget == nullptr || !showsJumpButton()) return;
    QPainter painter(widget);
    PaintStateInfo state;
    state.fontId = kCeCellJumpFont;
    state.textColor = QColor(QLatin1String("#808080"));
    state.imageType = PaintStateInfo::IMAGE_TYPE_PIXMAP;
    state.background = kCeCellJumpImage;
    state.handledBackground = kCeCellJumpHandled;
    // The button looks held when it is pressed itself and also while the mouse is down on the row,
    // which sets m_JumpHandled.
    const bool held = m_JumpHandled || (m_JumpButton != nullptr && m_JumpButton->isPressed());
    (void)UIWidgets::DrawHelper::drawButton(painter, widget->rect(), Qt::AlignHCenter | Qt::AlignVCenter, QString(),
                                            state, held);
}

// A release of the jump button is reported by the same signal as a release of the row, so
// receivers can't tell the two apart by signal. Items that can't be assigned stay silent.
void Widget_ChangeEventListCell::releaseButton(UIWidgets::PAButton*) {
    const ChangeEventItemCache* item = changeEventItem();
    if (item != nullptr && item->assignable) emit released(this, (ksize32_t)index());
    update();
}

void Widget_ChangeEventListCell::emitPressed() {
    emit pressed(this, (ksize32_t)index());
    update();
}

void Widget_ChangeEventListCell::emitReleased() {
    emit released(this, (ksize32_t)index());
    update();
}

// The row's own update() isn't called, as only the button's look depends on this flag.
void Widget_ChangeEventListCell::setJumpHandled(bool handled) {
    m_JumpHandled = handled;
    if (m_JumpButton != nullptr) m_JumpButton->update();
}

// If gesturePress returns true the press is reported at once; otherwise timerEvent may report it
// later. The jump button is highlighted in both cases.
void Widget_ChangeEventListCell::mousePressEvent(QMouseEvent* e) {
    if (gesturePress(*this, *e)) emitPressed();
    setJumpHandled(true);
}

// Timers the gesture helper doesn't report as a press go on to the base class, which would
// otherwise miss its own.
void Widget_ChangeEventListCell::timerEvent(QTimerEvent* e) {
    if (gestureTimer(*this, e->timerId()))
        emitPressed();
    else
        OrvaneTableCell::timerEvent(e);
}

void Widget_ChangeEventListCell::mouseMoveEvent(QMouseEvent* e) { gestureMove(*this, *e); }

// The helper receives both callbacks and decides which of them to run for this release. The
// highlight is cleared afterwards, whatever the gesture turned out to be.
void Widget_ChangeEventListCell::mouseReleaseEvent(QMouseEvent* e) {
    gestureRelease(*this, *e, [this] { emitPressed(); }, [this] { emitReleased(); });
    setJumpHandled(false);
}

}  // namespace ORVANE
