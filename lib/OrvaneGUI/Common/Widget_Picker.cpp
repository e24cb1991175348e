/*
 * Scrolls a column of text rows and settles one of them in the middle. Cells turn touches into
 * signals; a tap, a drag let go and an encoder tick all lead to setSelectedByOffsetedIndex, which
 * clamps the row and starts the scroll. When it ends, tableAnimationFinished takes the row that
 * came to rest and emits selected. Table rows count the empty ones at the top and title indexes
 * don't; m_Spacers converts between them. initialize must succeed first, as without m_Table the
 * choosing calls fail or do nothing.
 */
#include "OrvaneGUI/Common/Widget_Picker.h"

#include <new>

#include <QDebug>
#include <QMouseEvent>
#include <QPainter>
#include <QTimerEvent>

#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PALabel.h"

namespace ORVANE {

using UIWidgets::DrawHelper;

namespace {
const char kPickerBand[] = ":/Common/Picker/picker_cell_selected";
const char kPickerShadowTop[] = ":/Common/Picker/picker_shadow_top";
const char kPickerShadowBottom[] = ":/Common/Picker/picker_shadow_btm";
const char kPickerGround[] = "#242424";
const char kPickerText[] = "#cccccc";
const char kPickerChosenText[] = "white";
const kerr_t kPickerFail = (kerr_t)0x80000000;
const unsigned kPickerNoRow = 0xFFFFFFFFu;

QStringList latin1Titles(const char** titles, unsigned int count) {
    QStringList out;
    for (unsigned int i = 0; i < count; ++i)
        out.append(titles[i] != nullptr ? QString::fromLatin1(titles[i]) : QString());
    return out;
}
}  // namespace

// ------------------------------------------------------------ cell

Widget_PickerCell::Widget_PickerCell(const QSize& size, QWidget* parent) : PATableCell(parent) {
    setFixedSize(size);
    (void)setOpaquePaint(false);
    setDebuggable(false);
    m_Label = new (std::nothrow) UIWidgets::PALabel(this);
    // The cell lives on without a label: the setters then return kPickerFail and title() is empty.
    if (m_Label == nullptr) return;
    m_Label->setGeometry(0, 0, size.width(), size.height());
    m_Label->setObjectName(QStringLiteral("Menu %1").arg((int)tag() - kTagOffset));
    (void)m_Label->setAlignment(Qt::AlignCenter);
    (void)m_Label->setUseModel(false);
    (void)m_Label->addState(KVariant(0), UIWidgets::PaintStateInfo::IMAGE_TYPE_COLOR, "transparent");
    (void)m_Label->setOpaquePaint(false);
    // Touches belong to the cell beneath, which hands them to the table.
    m_Label->setAttribute(Qt::WA_TransparentForMouseEvents, true);
}

Widget_PickerCell::~Widget_PickerCell() { stopTimer(); }

kerr_t Widget_PickerCell::setTitle(const QString& title) {
    return m_Label != nullptr ? m_Label->setTitle(title) : kPickerFail;
}

QString Widget_PickerCell::title() const { return m_Label != nullptr ? m_Label->title() : QString(); }

kerr_t Widget_PickerCell::setTitleFontId(unsigned int id) {
    return m_Label != nullptr ? m_Label->setTitleFontId(id) : kPickerFail;
}

kerr_t Widget_PickerCell::setTitleColor(const QColor& colour) {
    return m_Label != nullptr ? m_Label->setTitleColor(colour) : kPickerFail;
}

void Widget_PickerCell::stopTimer() {
    if (m_TimerId != 0) {
        killTimer(m_TimerId);
        m_TimerId = 0;
    }
}

void Widget_PickerCell::mousePressEvent(QMouseEvent* e) {
    // Passed on: the table sees every press and may scroll.
    e->ignore();
    m_PressPoint = e->localPos().toPoint();
    // Ends a hold timer still running from an earlier press, so that one timer at most belongs to
    // the cell.
    stopTimer();
    m_TimerId = startTimer(kHoldMs, Qt::CoarseTimer);
    if (m_TimerId == 0) {
        qDebug() << "<< Widget_PickerCell::mousePressEvent - couldn't start timer";
        // Without the timer the touch is dropped: in MODE_IDLE the release is accepted and emits
        // nothing.
        m_Mode = MODE_IDLE;
        return;
    }
    m_Mode = MODE_PRESSED;
}

void Widget_PickerCell::mouseMoveEvent(QMouseEvent* e) {
    switch (m_Mode) {
    case MODE_DRAGGING: e->ignore(); break;
    case MODE_PRESSED:
        // Far enough from the press point the touch becomes a drag: the hold timer stops, and from
        // here on moves are passed on for scrolling. Smaller moves are kept, so a slightly shaky
        // tap stays a tap.
        if ((e->localPos().toPoint() - m_PressPoint).manhattanLength() >= kDragDistance) {
            stopTimer();
            m_Mode = MODE_DRAGGING;
            e->ignore();
        } else {
            e->accept();
        }
        break;
    default: e->accept(); break;
    }
}

void Widget_PickerCell::timerEvent(QTimerEvent* e) {
    if (e == nullptr || e->timerId() != m_TimerId) return;
    // Qt timers repeat, so this one is stopped at its first tick. After about 300 ms of holding,
    // pressed goes out here, and the mode then makes the release send released alone.
    stopTimer();
    emit pressed(row());
    m_Mode = MODE_LONG_PRESSED;
}

void Widget_PickerCell::mouseReleaseEvent(QMouseEvent* e) {
    const TouchMode mode = m_Mode;
    if (mode == MODE_IDLE) {
        e->accept();
        return;
    }
    // Reset before the signals go out, so a slot finds the cell idle; the copy in mode decides
    // what is sent. A short tap sends both signals, a long press only released, a drag neither.
    m_Mode = MODE_IDLE;
    if (mode == MODE_LONG_PRESSED) {
        emit released(row());
    } else if (mode == MODE_PRESSED) {
        stopTimer();
        emit pressed(row());
        emit released(row());
    }
    e->ignore();
}

// ------------------------------------------------------------ picker

Widget_Picker::Widget_Picker(UIWidgets::PAWidget* parent) : PAWidget(parent) {}

kerr_t Widget_Picker::initialize(const QRect& rect, const QSize& cellSize, const QStringList& titles, int selected) {
    // Refused before anything changes: an earlier table and its titles stay in place.
    if (selected < 0) return kPickerFail;
    delete m_Table;
    m_Table = nullptr;
    setGeometry(rect);
    m_Titles = titles;
    m_CellSize = cellSize;
    // Half the rows that fit, rounded down: a height of 250 with cells of 50 shows 5 rows and
    // gives 2 spacers, so 5 titles make 9 table rows.
    m_Spacers = cellSize.height() > 0 ? (rect.height() / cellSize.height()) / 2 : 0;

    // The titles, cell size and spacers must be set by now: the table gets this object as its
    // callback, and createCell, modifyCell and getCellSize read them.
    m_Table = new (std::nothrow)
        UIWidgets::PATable(this, Qt::Vertical, (unsigned)(m_Titles.size() + 2 * m_Spacers), *this);
    if (m_Table == nullptr) return kPickerFail;
    m_Table->setGeometry(0, 0, rect.width(), rect.height());
    (void)m_Table->setGridSize((unsigned)(cellSize.height() > 0 ? cellSize.height() : 0));
    m_Table->setFocusPolicy(Qt::NoFocus);
    connect(m_Table, &UIWidgets::PAWidget::delegatePaintEvent, this, &Widget_Picker::paintBackground);
    connect(m_Table, &UIWidgets::PAWidget::delegateMouseEvent, this, &Widget_Picker::tableMouseEvent);
    connect(m_Table, &UIWidgets::PAScrollArea::pressed, this, &Widget_Picker::tablePressed);
    connect(m_Table, &UIWidgets::PAScrollArea::released, this, &Widget_Picker::tableReleased);
    connect(m_Table, &UIWidgets::PAScrollArea::animationStarted, this, &Widget_Picker::tableAnimationStarted);
    connect(m_Table, &UIWidgets::PAScrollArea::animationFinished, this, &Widget_Picker::tableAnimationFinished);
    m_Table->contentBase().setDebuggable(false);
    (void)m_Table->contentBase().setOpaquePaint(false);

    // Fixed over the scrolling rows.
    const struct {
        const char* image;
        int y;
    } shadows[2] = {{kPickerShadowTop, 0}, {kPickerShadowBottom, m_Table->height() - cellSize.height()}};
    for (const auto& s : shadows) {
        UIWidgets::PABase* shadow = new (std::nothrow) UIWidgets::PABase(m_Table);
        if (shadow == nullptr) continue;
        (void)shadow->addState(KVariant(0), UIWidgets::PaintStateInfo::IMAGE_TYPE_9PARTS, s.image);
        shadow->setGeometry(0, s.y, cellSize.width(), cellSize.height());
        shadow->setClickable(false);
        (void)shadow->setOpaquePaint(false);
        // The shadows lie over the first and last visible rows, which must still get their
        // touches.
        shadow->setAttribute(Qt::WA_TransparentForMouseEvents, true);
        shadow->raise();
    }

    (void)setSelectedByOffsetedIndex((unsigned)qMax(selected + m_Spacers, 0), false);
    m_Animating = false;
    m_Tapped = false;
    return 0;
}

kerr_t Widget_Picker::initialize(const QRect& rect, const QSize& cellSize, const char** titles, unsigned int count,
                                 int selected) {
    if (titles == nullptr) return kPickerFail;
    return initialize(rect, cellSize, latin1Titles(titles, count), selected);
}

kerr_t Widget_Picker::replaceTitles(const QStringList& titles, int selected) {
    if (m_Table == nullptr) return kPickerFail;
    m_Titles = titles;
    (void)m_Table->reload((unsigned)(m_Titles.size() + 2 * m_Spacers));
    return setSelectedByOffsetedIndex((unsigned)qMax(selected + m_Spacers, 0), false);
}

kerr_t Widget_Picker::replaceTitles(const char** titles, unsigned int count, int selected) {
    if (titles == nullptr) return kPickerFail;
    return replaceTitles(latin1Titles(titles, count), selected);
}

kerr_t Widget_Picker::setSelected(int index, bool animated) {
    return setSelectedByOffsetedIndex((unsigned)qMax(index + m_Spacers, 0), animated);
}

Widget_PickerCell* Widget_Picker::cell(unsigned int row) const {
    return m_Table != nullptr ? qobject_cast<Widget_PickerCell*>(m_Table->tableCell(row)) : nullptr;
}

Widget_PickerCell* Widget_Picker::selectedCell() const {
    return m_Table != nullptr ? cell(m_Table->selected()) : nullptr;
}

kerr_t Widget_Picker::setSelectedByOffsetedIndex(unsigned int row, bool animated) {
    if (m_Table == nullptr) return kPickerFail;
    const unsigned first = (unsigned)m_Spacers;
    // Without titles the range shrinks to the first row, which avoids the unsigned wrap of size()
    // - 1. With 2 spacers and 5 titles it is rows 2 to 6.
    const unsigned last = m_Titles.isEmpty() ? first : first + (unsigned)m_Titles.size() - 1;
    if (row < first) row = first;
    if (row > last) row = last;
    // Read before setSelected overwrites it; the comparison below decides whether to scroll at
    // all. An unchanged row just gets its chosen look back.
    const unsigned before = m_Table->selected();
    if (Widget_PickerCell* old = selectedCell()) makeupCell(*old, false);
    (void)m_Table->setSelected(row, false);
    Widget_PickerCell* now = cell(row);
    if (now == nullptr) return kPickerFail;
    if (row != before) {
        // The offset that centres the cell: at y 200, with cells of 50 in a table of 250, it is
        // 200 - 125 + 25 = 100.
        const int target = now->y() - m_Table->height() / 2 + now->height() / 2;
        if (animated) {
            // The chosen look follows when the animation ends.
            m_Table->setOffsetValueWithAnimated(target, 1, true);
            return 0;
        }
        m_Table->setOffsetValue(target);
    }
    makeupCell(*now, true);
    return 0;
}

int Widget_Picker::getSelected() const {
    if (m_Table == nullptr) return 0;
    unsigned row;
    if (m_Animating) {
        // While scrolling the row comes from the offset, rounded down: 120 / 50 + 2 is row 4, so
        // title 2.
        row = m_CellSize.height() != 0 ? (unsigned)(m_Table->offsetValue() / m_CellSize.height() + m_Spacers) : 0u;
    } else {
        row = m_Table->selected();
        if (row == kPickerNoRow) row = 0;
    }
    if (row >= m_Table->cellCount()) row = m_Table->cellCount();
    const int title = (int)row - m_Spacers;
    // A spacer row above the titles would give a negative index and is reported as title 0.
    return title > 0 ? title : 0;
}

kerr_t Widget_Picker::installEventFilterToTable(QObject* filter) {
    if (filter == nullptr || m_Table == nullptr) return kPickerFail;
    m_Table->installEventFilter(filter);
    return 0;
}

kerr_t Widget_Picker::removelEventFilterFromTable(QObject* filter) {
    if (filter == nullptr || m_Table == nullptr) return kPickerFail;
    m_Table->removeEventFilter(filter);
    return 0;
}

void Widget_Picker::makeupCell(Widget_PickerCell& cell, bool selected) {
    (void)cell.setTitleFontId(selected ? kChosenFont : kNormalFont);
    (void)cell.setTitleColor(QColor(QLatin1String(selected ? kPickerChosenText : kPickerText)));
    cell.update();
}

unsigned int Widget_Picker::findCellIndexNearbyCenter() const {
    if (m_Table == nullptr || m_Table->cellCount() == 0) return 0;
    const unsigned count = m_Table->cellCount();
    const int half = m_Table->height() / 2;
    const int offset = m_Table->offsetValue();
    // Passes the rows whose lower edge lies at or above the middle. With cells of 50, a height of
    // 250 and an offset of 120, row 3 ends at 80 and is passed, row 4 ends at 130, beyond 125, and
    // is the result. If no row reaches that far the result is the row count, which
    // setSelectedByOffsetedIndex clamps.
    unsigned row = 0;
    while (row < count && (int)(row + 1) * m_CellSize.height() - offset <= half) ++row;
    return row;
}

UIWidgets::PATableCell* Widget_Picker::createCell(UIWidgets::PATable* table, unsigned int row,
                                                  UIWidgets::PAWidget* parent) {
    Widget_PickerCell* made = new (std::nothrow) Widget_PickerCell(m_CellSize, parent);
    if (made == nullptr) return nullptr;
    // A new cell is filled the same way as a reused one, so row setup stays in one place.
    return modifyCell(table, row, made);
}

UIWidgets::PATableCell* Widget_Picker::modifyCell(UIWidgets::PATable*, unsigned int row,
                                                  UIWidgets::PATableCell* base) {
    Widget_PickerCell* c = qobject_cast<Widget_PickerCell*>(base);
    if (c == nullptr) return base;
    const int title = (int)row - m_Spacers;
    (void)c->setTitle(title >= 0 && title < m_Titles.size() ? m_Titles[title] : QString());
    // Row 3 is stored as 0x7F03, and row() takes the offset off again. The cell's signals carry
    // that number, so the tag must be right before a touch arrives.
    c->setTag((unsigned)(uint16_t)(int16_t)((int)row + Widget_PickerCell::kTagOffset));
    makeupCell(*c, false);
    // A reused cell answers to its new row only.
    disconnect(c, nullptr, nullptr, nullptr);
    connect(c, &Widget_PickerCell::released, this, &Widget_Picker::cellReleased);
    return c;
}

int Widget_Picker::getCellSize(const UIWidgets::PATable*, unsigned int) const { return m_CellSize.height(); }

void Widget_Picker::cellReleased(uint32_t row) {
    (void)setSelectedByOffsetedIndex(row, true);
    // The cell emits released before it passes the mouse release on, so the flag is already set
    // when tableMouseEvent sees that release.
    m_Tapped = true;
}

void Widget_Picker::tableMouseEvent(UIWidgets::PAWidget*, QMouseEvent& event, bool& returnConsumed) {
    if (event.type() == QEvent::MouseButtonRelease && m_Tapped && m_Table != nullptr) {
        // The tap chose already: the table's own snap would fight it.
        m_Tapped = false;
        (void)m_Table->didScroll();
        returnConsumed = true;
        return;
    }
    returnConsumed = false;
}

void Widget_Picker::tablePressed() {
    if (m_Table == nullptr) return;
    // The look has to go first: selectedCell finds the cell through the selection that is cleared
    // next.
    if (Widget_PickerCell* c = selectedCell()) makeupCell(*c, false);
    (void)m_Table->clearSelected();
}

void Widget_Picker::tableReleased() {
    // A scroll already under way will settle by itself. The row found may be an empty one; the
    // clamping moves it to the nearest title.
    if (!m_Animating) (void)setSelectedByOffsetedIndex(findCellIndexNearbyCenter(), true);
}

void Widget_Picker::tableAnimationStarted() { m_Animating = true; }

void Widget_Picker::tableAnimationFinished() {
    if (!m_Animating || m_Table == nullptr) return;
    // Cleared before the signal, so a slot that calls getSelected gets the settled row and not the
    // estimate from the offset.
    m_Animating = false;
    const unsigned row = findCellIndexNearbyCenter();
    (void)m_Table->setSelected(row, false);
    if (Widget_PickerCell* c = cell(row)) makeupCell(*c, true);
    // Back to a title index: row 4 with 2 spacers is reported as 2. The cast keeps the subtraction
    // signed.
    emit selected((int32_t)m_Table->selected() - m_Spacers);
}

bool Widget_Picker::panelEncoderTick(UIWidgets::HUIEncoderEvent* e) {
    if (e == nullptr || m_Table == nullptr) return true;
    m_Table->stopAnimation(true);
    // Title 2, one tick and 2 spacers give row 5, which is title 3. Title 0 with -3 ticks gives
    // -1, raised to 0 and then clamped to the first title row.
    const int row = getSelected() + e->ticks() + m_Spacers;
    (void)setSelectedByOffsetedIndex((unsigned)qMax(row, 0), true);
    return true;
}

void Widget_Picker::paintBackground(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    if (widget == nullptr) return;
    QPainter painter(widget);
    // Sized from the picker, which initialize makes as large as the table, and independent of the
    // scroll offset, so the band stands still: at a height of 250 with cells of 50 it starts at y
    // 100.
    DrawHelper::fillRect(painter, QRect(0, 0, width(), height()), QColor(QLatin1String(kPickerGround)));
    (void)DrawHelper::drawImageHorizontal3Parts(
        painter, QRect(0, (height() - m_CellSize.height()) / 2, m_CellSize.width(), m_CellSize.height()),
        QString::fromLatin1(kPickerBand), kBandEnds, kBandEnds);
}

}  // namespace ORVANE
