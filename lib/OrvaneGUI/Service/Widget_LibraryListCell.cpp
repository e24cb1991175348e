/*
 * Shows one library item as a table row and turns mouse input on it into signals for the page. The
 * constructor builds the child widgets from a layout table, hooks three of them to paint slots and
 * attaches the row; attaching again points the same cell at another item. The cell reads its row
 * through libraryRow at each use, and the row's own selected flag decides fonts, colours and
 * background. Mouse events pass through the gesture helper first, which decides when a press
 * counts, and a separate drag timer runs in the editor.
 */
#include "OrvaneGUI/Service/Widget_LibraryListCell.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include "OrvaneGUI/Common/Widget_Label.h"
#include "OrvaneGUI/Service/ListCellGesture.h"
#include "OrvaneGUI/OrvaneGUIHelper.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

using LibCellWF = OrvaneWidgetFactory;

const char kLibCellImage[] = ":/Service/Library/lib_cell";
const char kLibCellSelectedImage[] = ":/Service/Library/lib_cell_selected";
const char kLibCellLockImage[] = ":/Service/Scene/scn_lock";
const char kLibCellTextOn[] = "#FFFFFF";
const char kLibCellTextOff[] = "#808080";
const unsigned int kLibCellLeft = 129;
const int kLibCellTimestampPitch = 16;
// By rating 0 to 3; any other value shows none.
const char* const kLibCellRatingImages[4] = {":/Service/Library/lib_rate_none", ":/Service/Library/lib_rate_low",
                                             ":/Service/Library/lib_rate_mid", ":/Service/Library/lib_rate_high"};

const UIWidgets::PALabelData kLibCellCategory = {false, 11, "white", kCentred, "", {KVariant(0), 0, nullptr}};
const UIWidgets::PABaseData kLibCellConflict = {{KVariant(0), 2, ":/Service/Library/lib_ind_conflict"}};
const UIWidgets::PALabelData kLibCellTitle = {false, 12, kLibCellTextOn, kLibCellLeft, "", {KVariant(0), 0, nullptr}};
const UIWidgets::PAButtonData kLibCellLock = {
    2, false, "", kCentred, 2,
    {{KVariant(0), 0, "white", nullptr, nullptr, 1, "lightgray", "cyan"},
     {KVariant(0), 0, "white", nullptr, nullptr, 2, kLibCellLockImage, ":/Service/Scene/scn_lock_handled"}},
    300};
const UIWidgets::PALabelData kLibCellTimestamp = {false, 2, "white", kCentred, nullptr, {KVariant(0), 0, nullptr}};
const UIWidgets::PAButtonData kLibCellRating = {
    2, false, "", kCentred, 1, {{KVariant(0), 0, nullptr, nullptr, nullptr, 0, nullptr, nullptr}, {}}, 300};

// The names are the keys by which the constructor finds the children, so a renamed entry yields a
// null pointer there. Columns run left to right: the title covers x 76 to 238, the lock 253 to
// 306, the rating 403 to 462. The conflict mark lies within the category column. releasedEvent
// hit-tests against these same rectangles.
const LibCellWF::WidgetData kLibCellLayout[] = {
    {LibCellWF::WT_LABEL, "Category", 0, 0, 0, 76, 45, nullptr, nullptr, nullptr, false, false, false, nullptr,
     nullptr, &kLibCellCategory, nullptr},
    {LibCellWF::WT_BASE, "Conflict", 0, 8, 2, 64, 12, nullptr, nullptr, nullptr, false, false, false, nullptr,
     nullptr, &kLibCellConflict, nullptr},
    {LibCellWF::WT_CONSOLE_LABEL, "Title", 0, 76, 0, 163, 45, nullptr, nullptr, nullptr, false, false, false, nullptr,
     nullptr, &kLibCellTitle, nullptr},
    {LibCellWF::WT_BUTTON, "Lock", 0, 253, 0, 54, 45, nullptr, nullptr, nullptr, false, false, false, nullptr, nullptr,
     &kLibCellLock, nullptr},
    {LibCellWF::WT_LABEL, "Timestamp", 0, 308, 0, 94, 45, nullptr, nullptr, nullptr, false, false, false, nullptr,
     nullptr, &kLibCellTimestamp, nullptr},
    {LibCellWF::WT_BUTTON, "Rating", 0, 403, 0, 60, 45, nullptr, nullptr, nullptr, false, false, false, nullptr,
     nullptr, &kLibCellRating, nullptr},
    {}};

QString libCellText(const KVariant& v) {
    const char* t = v.toString();
    return t != nullptr ? QString::fromUtf8(t) : QString();
}

}  // namespace

// ---- the icon and category ------------------------------------------------------

Widget_LibraryListCell::WidgetChID::WidgetChID(QWidget* parent, const QString& category, const QString& icon,
                                               const QString& color)
    : UIWidgets::PAWidget(parent), categoryText(category), iconName(icon), colorName(color) {
    if (parent != nullptr) resize(parent->size());
    // The pixmap takes the size the widget has now. It is not rebuilt on a later resize, and it is
    // null if that size is empty, which paintEvent handles by drawing directly.
    cache = QPixmap(size());
    setClickable(false);
    (void)setOpaquePaint(false);
}

void Widget_LibraryListCell::WidgetChID::setAttributes(const QString& category, const QString& icon,
                                                       const QString& color) {
    categoryText = category;
    iconName = icon;
    colorName = color;
    // Marks the cached icon as stale but requests no repaint; the caller has to call update() as
    // well, as attachLibraryItemCache does.
    dirty = true;
}

// Selection affects the category text alone. That text is drawn outside the cache, so a change of
// selected needs a repaint but not a dirty cache.
QColor Widget_LibraryListCell::WidgetChID::textColor() const { return QColor(selected ? kLibCellTextOn : kLibCellTextOff); }

void Widget_LibraryListCell::WidgetChID::drawIcon(QPainter& painter) {
    QColor colour;
    (void)OrvaneGUIHelper::getChColor(colour, colorName, OrvaneGUIHelper::CH_COLOR_PALE);
    QPixmap icon;
    (void)OrvaneGUIHelper::getColoredChIcon(icon, iconName, OrvaneGUIHelper::CH_ICON_SMALL, colour);
    // An icon that could not be found leaves the pixmap null, and the category text then stands
    // alone.
    if (!icon.isNull()) UIWidgets::DrawHelper::drawPixmap(painter, QPoint(24, 7), icon);
}

void Widget_LibraryListCell::WidgetChID::drawCategory(QPainter& painter) {
    (void)UIWidgets::DrawHelper::drawText(painter, QRect(QPoint(5, 17), QPoint(width() - 1, 32)), categoryText,
                                          selected ? 11 : 10, textColor(), kLibCellLeft);
}

void Widget_LibraryListCell::WidgetChID::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!cache.isNull()) {
        if (dirty) {
            // A new pixmap has undefined content and a reused one holds the former icon. Without
            // this fill either would show through the transparent parts of the new icon.
            cache.fill(Qt::transparent);
            // Scoped to this block, so the painter has ended before the pixmap is drawn onto the
            // widget below.
            QPainter c(&cache);
            drawIcon(c);
            dirty = false;
        }
        UIWidgets::DrawHelper::drawPixmap(p, QPoint(0, 0), cache);
    } else {
        drawIcon(p);
    }
    // Drawn last and on each paint, so the text lies over the icon and follows the current
    // selection.
    drawCategory(p);
}

// ---- the cell -------------------------------------------------------------------

Widget_LibraryListCell::Widget_LibraryListCell(QWidget* parent, unsigned int index, LibraryItemCache* row)
    : OrvaneTableCell(parent, index, row) {
    setFixedSize(kWidth, kHeight);
    setObjectName(QStringLiteral("Widget_LibraryListCell"));
    OrvaneWidgetFactory factory;
    (void)factory.create(this, kLibCellLayout);
    m_TitleLabel = findChild<Widget_Label*>(QStringLiteral("Title"));
    m_LockButton = findChild<UIWidgets::PAButton*>(QStringLiteral("Lock"));
    m_TimestampLabel = findChild<UIWidgets::PALabel*>(QStringLiteral("Timestamp"));
    m_RatingButton = findChild<UIWidgets::PAButton*>(QStringLiteral("Rating"));
    m_ConflictBase = findChild<UIWidgets::PABase*>(QStringLiteral("Conflict"));
    if (UIWidgets::PALabel* category = findChild<UIWidgets::PALabel*>(QStringLiteral("Category"))) {
        // A null row gives the category text for CATEGORY_NONE and empty icon and colour names.
        // The attach call at the end of the constructor sets these attributes again.
        const LibraryItemCache* r = libraryRow();
        m_ChId = new WidgetChID(
            category,
            QString::fromLatin1(LibraryItemCacheList::categoryToText(r != nullptr ? r->category
                                                                                   : LibraryItemCache::CATEGORY_NONE)),
            r != nullptr ? libCellText(r->icon) : QString(), r != nullptr ? libCellText(r->color) : QString());
        m_ChId->show();
    }
    // A child missing from the layout is skipped. The slots receive the child as their argument
    // and paint on it, not on the cell.
    auto hook = [this](UIWidgets::PAWidget* w,
                       void (Widget_LibraryListCell::*slot)(UIWidgets::PAWidget*, QPaintEvent&, bool&)) {
        if (w != nullptr) connect(w, &UIWidgets::PAWidget::delegatePaintEvent, this, slot);
    };
    hook(m_TimestampLabel, &Widget_LibraryListCell::paintTimestamp);
    hook(m_LockButton, &Widget_LibraryListCell::paintLock);
    hook(m_RatingButton, &Widget_LibraryListCell::paintRating);
    (void)attachLibraryItemCache(index, row);
}

Widget_LibraryListCell::~Widget_LibraryListCell() {
    stopWaitTimer(*this);
    stopDragTimer();
}

// Null both for a cell without a row and for a row of another type, so each caller has to check
// the result.
LibraryItemCache* Widget_LibraryListCell::libraryRow() const { return dynamic_cast<LibraryItemCache*>(itemCache()); }

kerr_t Widget_LibraryListCell::attachLibraryItemCache(unsigned int index, LibraryItemCache* row) {
    setIndex(index);
    // Set before anything is read: libraryRow, and through it isSelected in attachLabel, must
    // already see the new row.
    setItemCache(row);
    const LibraryItemCache* r = libraryRow();
    if (m_ChId != nullptr) {
        m_ChId->setAttributes(
            QString::fromLatin1(LibraryItemCacheList::categoryToText(r != nullptr ? r->category
                                                                                   : LibraryItemCache::CATEGORY_NONE)),
            r != nullptr ? libCellText(r->icon) : QString(), r != nullptr ? libCellText(r->color) : QString());
        // Taken from the row, so a reused cell shows the new item's selection and not that of the
        // item it showed before.
        m_ChId->selected = r != nullptr && r->selected;
        m_ChId->update();
    }
    if (m_TitleLabel != nullptr) (void)attachLabel(*m_TitleLabel, r != nullptr ? r->title.toString() : nullptr);
    update();
    return 0;
}

// Stops and rewinds the title first, since it may still be scrolling the text of a former row. A
// null text gives an empty title. Font and colour follow isSelected, so the row must be attached
// before this is called.
kerr_t Widget_LibraryListCell::attachLabel(Widget_Label& label, const char* text) {
    (void)label.stopAnimation();
    (void)label.resetAnimation();
    (void)label.setTitle(QStringLiteral("%1").arg(text != nullptr ? QString::fromUtf8(text) : QString()));
    const bool on = isSelected();
    (void)label.setTitleFontId(on ? 13 : 12);
    (void)label.setTitleColor(QColor(on ? kLibCellTextOn : kLibCellTextOff));
    return 0;
}

kerr_t Widget_LibraryListCell::setSelected(bool selected) {
    const kerr_t r = OrvaneTableCell::setSelected(selected);
    LibraryItemCache* row = libraryRow();
    // The base class has been told by now in either case. An unchanged state returns here, so
    // selecting a selected row again does not touch the title or repaint.
    if (row == nullptr || row->selected == selected) return r;
    row->selected = selected;
    if (m_ChId != nullptr) {
        m_ChId->selected = selected;
        m_ChId->update();
    }
    if (m_TitleLabel != nullptr) selectListCellTitle(*m_TitleLabel, selected, kLibCellTextOn, kLibCellTextOff);
    update();
    return r;
}

bool Widget_LibraryListCell::isSelected() const {
    const LibraryItemCache* row = libraryRow();
    // The row's flag wins while there is a row; the base class state counts for a cell without
    // one.
    return row != nullptr ? row->selected : OrvaneTableCell::isSelected();
}

double Widget_LibraryListCell::getTimeLineValue() const {
    return m_TitleLabel != nullptr ? m_TitleLabel->getTimeLineValue() : 0.0;
}

void Widget_LibraryListCell::setTimeLineValue(double value) {
    if (m_TitleLabel != nullptr) (void)m_TitleLabel->setTimeLineValue(value);
}

KVariant Widget_LibraryListCell::itemCacheTitle() const {
    const LibraryItemCache* r = libraryRow();
    return r != nullptr ? r->title : KVariant("", 1);
}

KVariant Widget_LibraryListCell::itemCacheComment() const {
    const LibraryItemCache* r = libraryRow();
    return r != nullptr ? r->comment : KVariant("", 1);
}

KVariant Widget_LibraryListCell::itemCacheTimestamp() const {
    const LibraryItemCache* r = libraryRow();
    return r != nullptr ? r->dateTimeText : KVariant("", 1);
}

QColor Widget_LibraryListCell::textColor() const { return QColor(isSelected() ? kLibCellTextOn : kLibCellTextOff); }

kerr_t Widget_LibraryListCell::pressedEvent() {
    // Called from mousePressEvent when the gesture helper accepts the press at once, from
    // timerEvent when its wait is over, or handed to gestureRelease as a callback.
    emit pressed(this, (ksize32_t)index());
    update();
    if (isEditor()) {
        // Each press starts the drag delay anew. The old timer is killed before its id is
        // overwritten, as it could not be stopped afterwards.
        m_DragReady = false;
        stopDragTimer();
        m_DragTimerId = startTimer(QApplication::startDragTime());
    }
    return 0;
}

kerr_t Widget_LibraryListCell::releasedEvent(const QMouseEvent& e) {
    // The columns are tested by position in the cell. A release at x 260 lies in the lock column
    // and emits toggledLock, then released; one at x 100 is over the title and emits released
    // alone. The toggle signals come first, so a listener to released finds them already handled
    // when connected directly.
    const QPoint at = listCellPos(e);
    if (m_LockButton != nullptr && m_LockButton->geometry().contains(at))
        emit toggledLock(*m_LockButton, (ksize32_t)index());
    if (m_RatingButton != nullptr && m_RatingButton->geometry().contains(at))
        emit toggledRating(*m_RatingButton, (ksize32_t)index());
    emit released(this, (ksize32_t)index());
    update();
    if (isEditor()) {
        stopDragTimer();
        m_DragReady = false;
    }
    return 0;
}

void Widget_LibraryListCell::stopDragTimer() {
    // An id of 0 means that no timer runs, which makes repeated calls harmless, as from the
    // destructor.
    if (m_DragTimerId != 0) killTimer(m_DragTimerId);
    m_DragTimerId = 0;
}

// ---- gestures -------------------------------------------------------------------

void Widget_LibraryListCell::mousePressEvent(QMouseEvent* e) {
    if (gesturePress(*this, *e)) (void)pressedEvent();
}

void Widget_LibraryListCell::timerEvent(QTimerEvent* e) {
    // The zero check keeps an idle drag timer from matching. Ids that belong neither to the drag
    // delay nor to the gesture go on to the base class, which would otherwise miss its own timers.
    if (e->timerId() == m_DragTimerId && m_DragTimerId != 0) {
        // Qt timers repeat, so it is killed on its first tick to act as a single delay.
        stopDragTimer();
        m_DragReady = true;
    } else if (gestureTimer(*this, e->timerId())) {
        (void)pressedEvent();
    } else {
        OrvaneTableCell::timerEvent(e);
    }
}

void Widget_LibraryListCell::mouseMoveEvent(QMouseEvent* e) {
    // Runs before the state is read, because the move may change that state. m_DragReady stays set
    // here, so startDrag is emitted on each further move until a release or a new press clears it.
    gestureMove(*this, *e);
    if (gestureState() == GESTURE_PRESSED && m_DragReady && isEditor()) emit startDrag(this, (ksize32_t)index());
}

void Widget_LibraryListCell::mouseReleaseEvent(QMouseEvent* e) {
    // The first callback serves a press that has not been reported yet, the second the release
    // itself.
    gestureRelease(*this, *e, [this] { (void)pressedEvent(); }, [this, e] { (void)releasedEvent(*e); });
}

// ---- painting -------------------------------------------------------------------

void Widget_LibraryListCell::paintEvent(QPaintEvent*) {
    // Paints the background alone; texts and icons come from the children on top of it.
    QPainter p(this);
    UIWidgets::DrawHelper::drawBackground(p, rect(), UIWidgets::PaintStateInfo::ImageType(2),
                                          isSelected() ? kLibCellSelectedImage : kLibCellImage);
}

void Widget_LibraryListCell::paintTimestamp(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    if (widget == nullptr) return;
    const LibraryItemCache* row = libraryRow();
    const bool on = isSelected();
    // The painter works on the label, so coordinates are relative to it: with a width of 94 and a
    // height of 45 the text area runs from (3, 5) to (93, 44).
    QPainter p(widget);
    (void)UIWidgets::DrawHelper::drawText(
        p, QRect(QPoint(3, 5), widget->rect().bottomRight()),
        row != nullptr ? QString::fromLatin1(row->dateTimeText.toString() != nullptr ? row->dateTimeText.toString() : "")
                       : QString(),
        on ? 7 : 6, QColor(on ? kLibCellTextOn : kLibCellTextOff), kLibCellLeft, kLibCellTimestampPitch);
}

void Widget_LibraryListCell::paintLock(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    const LibraryItemCache* row = libraryRow();
    if (qobject_cast<UIWidgets::PAButton*>(widget) == nullptr || row == nullptr) return;
    // Both lock values show the same image; any other value leaves the column empty.
    if (row->lock != 1 && row->lock != 2) return;
    QPainter p(widget);
    UIWidgets::DrawHelper::drawImage(p, QPoint(0, 0), QString::fromLatin1(kLibCellLockImage));
}

void Widget_LibraryListCell::paintRating(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    const LibraryItemCache* row = libraryRow();
    if (qobject_cast<UIWidgets::PAButton*>(widget) == nullptr || row == nullptr) return;
    const int r = (int)row->rating;
    // The range check guards the array index: a rating of 2 takes the third image, while 7 or -1
    // takes the first.
    const QString image = QString::fromLatin1(kLibCellRatingImages[r >= 0 && r <= 3 ? r : 0]);
    const QSize size = UIWidgets::DrawHelper::imageSize(image);
    if (!size.isValid() || size.isEmpty()) return;
    QPainter p(widget);
    // Aligned to the right edge: an image 20 wide in the 60 wide column starts at x 40.
    UIWidgets::DrawHelper::drawImage(p, QPoint(widget->width() - size.width(), 0), image);
}

}  // namespace ORVANE
