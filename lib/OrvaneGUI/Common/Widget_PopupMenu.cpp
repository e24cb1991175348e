/*
 * Builds a pull-down list from a PATable, with the menu itself as the table's cell callback. The
 * table gets its rows from createCell, and each row turns raw mouse events into pressed and
 * released signals carrying its tag. The menu answers pressed by moving the table's selection, and
 * released by reporting that selection and starting the delayed hide. The selection thus lives in
 * the table alone, and rows read isSelected() when they paint. Titles, cell size and font id must
 * be set before the table exists, because createCell reads them.
 */
#include "OrvaneGUI/Common/Widget_PopupMenu.h"

#include <new>

#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QTimer>
#include <QTimerEvent>

#include "OrvaneGUI/Common/Widget_ScrollBar.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

using UIWidgets::DrawHelper;

namespace {

const char kMenuFrame[] = ":/Common/PullDown/pulldown_bg";
const char kMenuCell[] = ":/Common/PullDown/pulldown_cell";
const char kMenuCellSelected[] = ":/Common/PullDown/pulldown_cell_selected";
// Indexed by NozzleType, so the order must follow the enum; the null at 0 stands for NOZZLE_NONE
// and makes nozzleImage return an empty string.
const char* const kMenuNozzles[5] = {nullptr, ":/Common/PullDown/pulldown_bg_nozzle_top",
                                     ":/Common/PullDown/pulldown_bg_nozzle_l",
                                     ":/Common/PullDown/pulldown_bg_nozzle_btm",
                                     ":/Common/PullDown/pulldown_bg_nozzle_r"};
const int kMenuFrameBorder = 30;
const int kMenuCellEnds = 50;
const int kMenuHideMs = 200;
// The pattern selectedPath in paintTitle spells out the same suffix, so the two must change
// together.
const char kSelectedSuffix[] = "_selected";

const UIWidgets::ButtonStateData kMenuKnob = {KVariant(0), 0, nullptr, nullptr, nullptr,
                                              UIWidgets::PaintStateInfo::IMAGE_TYPE_COLOR, "#414141", "#414141"};
const OrvaneWidgetFactory::ScrollBarData kMenuBar = {
    nullptr,
    Qt::Vertical,
    {KVariant(0), UIWidgets::PaintStateInfo::IMAGE_TYPE_COLOR, "transparent"},
    {KVariant(0), UIWidgets::PaintStateInfo::IMAGE_TYPE_COLOR, "transparent"},
    -1,
    0,
    false,
    1.0f,
    kMenuKnob,
    0,
};
const OrvaneWidgetFactory::WidgetData kMenuBarTable[] = {
    {OrvaneWidgetFactory::WT_SCROLL_BAR, "ScrollBar", 0, 0, 0, 5, 20, nullptr, nullptr, nullptr, true, false, false,
     nullptr, nullptr, &kMenuBar, nullptr},
    {},
};

}  // namespace

// ------------------------------------------------------------ cell

Widget_PopupMenuCell::Widget_PopupMenuCell(const QSize& size, QWidget* parent, unsigned int fontId)
    : PATableCell(parent) {
    setFixedSize(size);
    // A failed allocation leaves a cell without a label: it still handles touches, but setTitle
    // reports an error and title() is empty.
    m_Label = new (std::nothrow) UIWidgets::PALabel(this);
    if (m_Label == nullptr) return;
    m_Label->setGeometry(0, 0, size.width(), size.height());
    m_Label->setObjectName(QStringLiteral("Menu %1").arg(tag()));
    (void)m_Label->setAlignment(Qt::AlignCenter);
    (void)m_Label->setTitleColor(QColor("white"));
    (void)m_Label->setTitleFontId(fontId);
    (void)m_Label->setUseModel(false);
    (void)m_Label->addState(KVariant(0), UIWidgets::PaintStateInfo::IMAGE_TYPE_COLOR, "transparent");
    (void)m_Label->setOpaquePaint(false);
    // Presses land on the cell beneath.
    m_Label->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    // The look of an image title depends on the selection, so the path is brought up to date each
    // time the label signals a paint.
    connect(m_Label, &UIWidgets::PAWidget::delegatePaintEvent, this, &Widget_PopupMenuCell::paintTitle);
}

Widget_PopupMenuCell::~Widget_PopupMenuCell() { stopHoldTimer(); }

kerr_t Widget_PopupMenuCell::setTitle(const QString& title) {
    if (m_Label == nullptr) return (kerr_t)0x80000000;
    return m_Label->setTitle(title);
}

QString Widget_PopupMenuCell::title() const { return m_Label != nullptr ? m_Label->title() : QString(); }

// A title starting with ":/" is a Qt resource path, and its selected image has the same path plus
// the suffix: ":/a/mute" becomes ":/a/mute_selected" while the row is selected and goes back
// afterwards. title() therefore returns the suffixed path for as long as that lasts. Plain text
// titles pass through unchanged.
void Widget_PopupMenuCell::paintTitle(UIWidgets::PAWidget* widget, QPaintEvent&, bool& returnConsumed) {
    UIWidgets::PALabel* label = qobject_cast<UIWidgets::PALabel*>(widget);
    if (label == nullptr) return;
    static const QRegularExpression resource(QStringLiteral("^:/.*"));
    static const QRegularExpression selectedPath(QStringLiteral("^.*_selected$"));
    QString path = label->title();
    if (resource.match(path).hasMatch()) {
        const QString before = path;
        if (isSelected()) {
            if (!selectedPath.match(path).hasMatch()) path += QLatin1String(kSelectedSuffix);
        } else {
            // remove() takes out every occurrence, so the base path of an image must not contain
            // the suffix itself.
            path.remove(QLatin1String(kSelectedSuffix));
        }
        // Set only on a real change, so that an ordinary repaint does not write the title again.
        if (path != before) (void)label->setTitle(path);
    }
    returnConsumed = false;
}

void Widget_PopupMenuCell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    (void)DrawHelper::drawImageHorizontal3Parts(painter, rect(),
                                                QString::fromLatin1(isSelected() ? kMenuCellSelected : kMenuCell),
                                                kMenuCellEnds, kMenuCellEnds);
}

// An id of 0 means that no timer runs, which makes repeated calls harmless; press, move, timeout,
// release and the destructor all rely on this.
void Widget_PopupMenuCell::stopHoldTimer() {
    if (m_TimerId != 0) {
        killTimer(m_TimerId);
        m_TimerId = 0;
    }
}

void Widget_PopupMenuCell::mousePressEvent(QMouseEvent* e) {
    // Ignored throughout: the table behind sees the same events and scrolls.
    e->ignore();
    m_PressPoint = e->localPos().toPoint();
    // Ends a timer left from an earlier press, whose id would otherwise be overwritten and could
    // no longer be killed.
    stopHoldTimer();
    m_TimerId = startTimer(kHoldMs);
    // Qt returns 0 when no timer is available. The state is then not set to TOUCH_PRESSED, so a
    // touch that began from idle reports nothing on release.
    if (m_TimerId == 0) {
        K_LOG("<< PAButton::mousePressEvent - couldn't start timer\n");
        return;
    }
    m_State = TOUCH_PRESSED;
}

// Holding for kHoldMs selects the row while the finger is still down. Qt timers repeat, so the
// timer is killed at its first timeout.
void Widget_PopupMenuCell::timerEvent(QTimerEvent* e) {
    if (e == nullptr || e->timerId() != m_TimerId) return;
    stopHoldTimer();
    if (m_State != TOUCH_PRESSED) return;
    emit pressed(tag());
    m_State = TOUCH_HELD;
}

void Widget_PopupMenuCell::mouseMoveEvent(QMouseEvent* e) {
    e->ignore();
    if (m_State == TOUCH_PRESSED) {
        // manhattanLength adds both axes, so a move of 3 across and 4 down counts as 7. From
        // TOUCH_SCROLLING no signal follows until the next press, which is how a scroll avoids
        // choosing a row.
        if ((e->localPos().toPoint() - m_PressPoint).manhattanLength() >= kScrollDistance) {
            stopHoldTimer();
            m_State = TOUCH_SCROLLING;
        }
    } else if (m_State == TOUCH_HELD) {
        // The cell sends its own tag wherever the pointer has gone, so a held row stays the
        // selected one.
        emit pressed(tag());
    }
}

// Makes sure that released never comes without a pressed before it. A tap let go after 120 ms,
// ahead of the timer, sends both here; one held for 400 ms already sent pressed at 300 ms and now
// sends only released. Idle and scrolling touches send nothing.
void Widget_PopupMenuCell::mouseReleaseEvent(QMouseEvent* e) {
    e->ignore();
    const TouchState state = m_State;
    // Reset before the signals go out, so that connected slots already find the cell idle.
    m_State = TOUCH_IDLE;
    stopHoldTimer();
    if (state == TOUCH_HELD) {
        emit released(tag());
    } else if (state == TOUCH_PRESSED) {
        emit pressed(tag());
        emit released(tag());
    }
}

// ------------------------------------------------------------ menu

Widget_PopupMenu::Widget_PopupMenu(UIWidgets::View& view, bool shade) : LocalPopup(view, shade) {}

Widget_PopupMenu::Widget_PopupMenu(UIWidgets::View& view, const QRect& rect, const QStringList& titles,
                                   int selectIndex, unsigned int fontId)
    : LocalPopup(view, true), m_FontId(fontId) {
    (void)initialize(rect, titles, selectIndex);
}

namespace {
// Null entries are kept as empty titles rather than skipped, so a row's index stays equal to its
// index in the caller's array.
QStringList menuTitles(const char** titles, unsigned int count) {
    QStringList out;
    if (titles == nullptr) return out;
    for (unsigned int i = 0; i < count; ++i)
        out.append(titles[i] != nullptr ? QString::fromUtf8(titles[i]) : QString());
    return out;
}
}  // namespace

Widget_PopupMenu::Widget_PopupMenu(UIWidgets::View& view, const QRect& rect, const char** titles, unsigned int count,
                                   int selectIndex, unsigned int fontId)
    : LocalPopup(view, true), m_FontId(fontId) {
    (void)initialize(rect, menuTitles(titles, count), selectIndex);
}

// rect is the outer frame in menu coordinates, and the table is inset from it. A rect of 200 x 172
// gives a table of 174 x 120, which is three rows and agrees with getHeight(3). The result is 0
// even when the table cannot be allocated; show() is where that surfaces.
kerr_t Widget_PopupMenu::initialize(const QRect& rect, const QStringList& titles, int selectIndex) {
    m_Titles = titles;
    m_CellSize = QSize(rect.width() - 2 * kFrameX, kRowHeight);
    m_Table = new (std::nothrow) UIWidgets::PATable(this, Qt::Vertical, (unsigned)m_Titles.size(), *this);
    if (m_Table == nullptr) return 0;
    (void)m_Table->setGridSize(kRowHeight);
    m_Table->setGeometry(rect.x() + kFrameX, rect.y() + kFrameY, rect.width() - 2 * kFrameX,
                         rect.height() - 2 * kFrameY);
    if (selectIndex >= 0) (void)m_Table->setSelected((unsigned)selectIndex, false);
    // The bar is made only when the rows do not fit, as with ten rows (400 px) in a table 120 px
    // high, so scrollBar() may well be null.
    if (m_Table->contentBase().height() > m_Table->height()) {
        OrvaneWidgetFactory factory;
        UIWidgets::PAWidget* made = nullptr;
        (void)factory.create(this, kMenuBarTable, &made);
        m_ScrollBar = qobject_cast<Widget_ScrollBar*>(made);
        if (m_ScrollBar != nullptr) {
            const QRect t = m_Table->geometry();
            m_ScrollBar->setGeometry(QRect(QPoint(t.right() - 10, t.top()), QPoint(t.right() - 6, t.bottom())));
            (void)m_ScrollBar->setBuddy(m_Table);
            // The bar lies over the right edge of the table, 5 px wide, and has to be in front of
            // it.
            m_ScrollBar->raise();
        }
    }
    return 0;
}

// A negative offset centres the nozzle on its side; otherwise the offset counts from the left end
// of the frame, or from its top for a nozzle at the side.
kerr_t Widget_PopupMenu::setNozzle(NozzleType type, int offset) {
    if ((uint32_t)type > NOZZLE_RIGHT) return (kerr_t)0x80000000;
    m_NozzleType = type;
    m_NozzleOffset = offset;
    update();
    return 0;
}

kerr_t Widget_PopupMenu::setSelectIndex(int index) {
    if (index >= 0 && m_Table != nullptr) (void)m_Table->setSelected((unsigned)index, false);
    return 0;
}

kerr_t Widget_PopupMenu::show(bool moveToCenter) {
    if (m_Table == nullptr) return (kerr_t)0x80000000;
    // Done before the menu appears, so the list does not jump in view.
    if (moveToCenter) (void)selectedCellMoveToCenter();
    raise();
    QWidget::show();
    return 0;
}

kerr_t Widget_PopupMenu::selectedCellMoveToCenter() {
    if (m_Table == nullptr) return (kerr_t)0x80000000;
    UIWidgets::PATableCell* cell = m_Table->tableCell(m_Table->selected());
    if (cell == nullptr) return 0;
    // Puts equal space above and below the row. With a table 120 high, a 40 px row at 200 gives
    // 200 - 40 = 160, so it shows from 40 to 80. A row at 0 gives -40, which is passed on as it
    // is.
    m_Table->setOffsetValue(cell->lineOffset() - (m_Table->height() - cell->height()) / 2);
    return 0;
}

void Widget_PopupMenu::setCellEnabled(unsigned int index, bool enabled) {
    if (m_Table == nullptr || index < 1 || index >= m_Table->cellCount()) return;
    if (UIWidgets::PATableCell* cell = m_Table->tableCell(index)) cell->setEnabled(enabled);
}

// Worked out from the table's present geometry by undoing the inset of initialize, so the frame
// and nozzle follow the table if it is moved.
QRect Widget_PopupMenu::frameRect() const {
    if (m_Table == nullptr) return QRect();
    return m_Table->geometry().adjusted(-kFrameX, -kFrameY, kFrameX, kFrameY);
}

QString Widget_PopupMenu::nozzleImage() const {
    return m_NozzleType <= NOZZLE_RIGHT && kMenuNozzles[m_NozzleType] != nullptr
               ? QString::fromLatin1(kMenuNozzles[m_NozzleType])
               : QString();
}

QPoint Widget_PopupMenu::nozzlePosition() const {
    const QString image = nozzleImage();
    if (image.isEmpty() || m_Table == nullptr) return QPoint(-1, -1);
    const QSize s = DrawHelper::imageSize(image);
    const QRect f = frameRect();
    const int left = f.left(), top = f.top(), right = f.right(), bottom = f.bottom();
    // Both axes start out centred; the switch then pins one to the frame edge and may move the
    // other by the offset. With left 0, right 199 and an image 20 wide, x is 180 / 2 = 90.
    int x = left + (right - s.width() - left + 1) / 2;
    int y = top + (bottom - s.height() - top + 1) / 2;
    const bool along = m_NozzleOffset >= 0;
    switch (m_NozzleType) {
    case NOZZLE_TOP:
        y = top + 1;
        if (along) x = left + m_NozzleOffset;
        break;
    case NOZZLE_LEFT:
        x = left + 1;
        if (along) y = top + m_NozzleOffset;
        break;
    case NOZZLE_BOTTOM:
        // QRect::bottom() is the last row inside the frame, so the image ends one pixel short of
        // it, matching the one pixel gap of the top nozzle.
        y = bottom - s.height();
        if (along) x = left + m_NozzleOffset;
        break;
    case NOZZLE_RIGHT:
        x = right - s.width();
        if (along) y = top + m_NozzleOffset;
        break;
    default: break;
    }
    return QPoint(x, y);
}

void Widget_PopupMenu::paintEvent(QPaintEvent* e) {
    LocalPopup::paintEvent(e);
    if (m_Table == nullptr) return;
    QPainter painter(this);
    (void)DrawHelper::drawImage9Parts(painter, frameRect(), QString::fromLatin1(kMenuFrame), kMenuFrameBorder,
                                      kMenuFrameBorder, kMenuFrameBorder, kMenuFrameBorder);
    const QString nozzle = nozzleImage();
    // Drawn after the frame so that it covers the border where the two meet.
    if (!nozzle.isEmpty()) DrawHelper::drawImage(painter, nozzlePosition(), nozzle);
}

UIWidgets::PATableCell* Widget_PopupMenu::createCell(UIWidgets::PATable*, unsigned int index,
                                                     UIWidgets::PAWidget* parent) {
    Widget_PopupMenuCell* cell = new (std::nothrow) Widget_PopupMenuCell(m_CellSize, parent, m_FontId);
    if (cell == nullptr) return nullptr;
    cell->setTag(index);
    // The cell's constructor named the label before the tag was set, so the name is given again
    // with the real index.
    if (cell->titleLabel() != nullptr) cell->titleLabel()->setObjectName(QStringLiteral("Menu %1").arg(index));
    (void)cell->setTitle(index < (unsigned)m_Titles.size() ? m_Titles[(int)index] : QString());
    connect(cell, &Widget_PopupMenuCell::pressed, this, &Widget_PopupMenu::cellPressed);
    connect(cell, &Widget_PopupMenuCell::released, this, &Widget_PopupMenu::cellReleased);
    return cell;
}

UIWidgets::PATableCell* Widget_PopupMenu::modifyCell(UIWidgets::PATable*, unsigned int,
                                                     UIWidgets::PATableCell* cell) {
    return cell;
}

kerr_t Widget_PopupMenu::disposeCell(UIWidgets::PATable*, unsigned int, UIWidgets::PATableCell*) { return 0; }

int Widget_PopupMenu::getCellSize(const UIWidgets::PATable*, unsigned int) const { return kRowHeight; }

// The old selection is cleared first, so that one row at a time is selected.
void Widget_PopupMenu::cellPressed(uint32_t index) {
    if (m_Table == nullptr) return;
    (void)m_Table->clearSelected();
    (void)m_Table->setSelected(index, false);
}

// The argument is not needed: the cell sends pressed before released, so the table's selection is
// already this row.
void Widget_PopupMenu::cellReleased(uint32_t) {
    if (m_Table == nullptr) return;
    emit selected((int32_t)m_Table->selected());
    // Passing this as context makes Qt drop the call if the menu is deleted in the meantime. Slots
    // on selected must leave the menu alive until they return, since the timer is started after
    // them.
    QTimer::singleShot(kMenuHideMs, this, [this] { hide(); });
}

}  // namespace ORVANE
