/*
 * Implements a file table with a select-all box in its header, sorting, and drag and drop whose
 * action follows the held keys. On the receiving side dragMove() asks the model about the spot
 * under the pointer and sets m_DropHighlight, paintEvent() draws that band, and dropEvent() asks
 * again before handing over the data. A double click on a folder or an rv8f file emits
 * doubleClickedItem and marks the next release to be swallowed. OrvaneEditorTableViewMixer shares
 * the drag code but bypasses that mouse handling.
 */
#include "FileManager/OrvaneEditorTableView.h"

#include <new>

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QStyleOptionButton>

#include "FileManager/OrvaneEditorAbstractFileModel.h"
#include "FileManager/OrvaneEditorFileManagerMimeData.h"

namespace ORVANE {

namespace {

// One source serves all the tables. It is returned by reference so that setModifierSource() can
// replace it, and it is called anew for each drag move and drop.
OrvaneEditorTableView::ModifierSource& tableModifierSource() {
    static OrvaneEditorTableView::ModifierSource source = &QGuiApplication::queryKeyboardModifiers;
    return source;
}

// The wait cursor and no screen updates for a bulk change of the view.
class TableBulkChange {
public:
    explicit TableBulkChange(QWidget* view) : m_View(view) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_View->setUpdatesEnabled(false);
    }
    // Runs on each way out of the caller's scope. Qt stacks override cursors, so the one set above
    // needs exactly one restore.
    ~TableBulkChange() {
        m_View->setUpdatesEnabled(true);
        QApplication::restoreOverrideCursor();
    }

private:
    QWidget* m_View;
};

// The right and bottom edges lie before the left and top ones, so isValid() is false and
// paintEvent() draws no band.
const QRect kNoHighlight(QPoint(0, 0), QPoint(-1, -1));

}  // namespace

void OrvaneEditorTableView::setModifierSource(ModifierSource source) {
    tableModifierSource() = source != nullptr ? source : &QGuiApplication::queryKeyboardModifiers;
}

// Other modifiers, such as the keypad one, are masked out first, then the match is exact: Ctrl
// alone moves and Alt alone copies, while no key or a pair such as Ctrl+Shift gives LinkAction.
Qt::DropAction OrvaneEditorTableView::actionCode(Qt::KeyboardModifiers modifiers) {
    const Qt::KeyboardModifiers keys = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier |
                                                    Qt::MetaModifier);
    if (keys == Qt::ControlModifier) return Qt::MoveAction;
    if (keys == Qt::AltModifier) return Qt::CopyAction;
    return Qt::LinkAction;
}

// Computed on the first call and kept, so a later change of the application font has no effect;
// the application object must exist by then. A line height of 16 and a text width of 18 give 34.
// The header and the rows both use it, which keeps them equally tall.
int OrvaneEditorTableView::rowHeightOfDefaultFont() {
    static const int height = [] {
        QFont font = QApplication::font();
        font.setPointSize(10);
        const QFontMetrics metrics(font);
        return metrics.height() + metrics.horizontalAdvance(QStringLiteral("Ws"));
    }();
    return height;
}

OrvaneEditorTableHeaderView::OrvaneEditorTableHeaderView(Qt::Orientation orientation, QWidget* parent)
    : QHeaderView(orientation, parent) {
    setHighlightSections(false);
    setSectionsClickable(true);
    setSectionsMovable(true);
    setAutoScroll(true);
}

QSize OrvaneEditorTableHeaderView::sizeHint() const {
    return QSize(QHeaderView::sizeHint().width(), OrvaneEditorTableView::rowHeightOfDefaultFont());
}

void OrvaneEditorTableHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    const QVariant picture = model() != nullptr ? model()->headerData(logicalIndex, orientation(), Qt::BackgroundRole)
                                                : QVariant();
    if (logicalIndex != 0) {
        // Saved and restored so that painter changes made by the base class do not reach the
        // picture drawn next.
        painter->save();
        QHeaderView::paintSection(painter, rect, logicalIndex);
        painter->restore();
        const QPixmap pixmap = picture.isValid() ? picture.value<QPixmap>() : QPixmap();
        if (pixmap.isNull()) return;
        // The bound lets a picture shrink but not grow: 48x48 in a section of 100x30 is bounded to
        // 48x30 and, with its aspect kept, becomes 30x30, while 16x16 stays as it is.
        const QPixmap scaled =
            pixmap.scaled(pixmap.size().boundedTo(rect.size()), Qt::KeepAspectRatio, Qt::FastTransformation);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->drawPixmap(rect.center().x() - scaled.width() / 2, rect.center().y() - scaled.height() / 2, scaled);
        painter->restore();
        return;
    }
    // The box needs the view's selection, so section 0 stays unpainted under a parent of another
    // type.
    const auto* view = qobject_cast<const OrvaneEditorTableView*>(parentWidget());
    if (view == nullptr) return;
    QStyleOptionButton box;
    box.state = QStyle::State_Enabled | (view->isSelectedAll() ? QStyle::State_On : QStyle::State_Off);
    const QRect indicator = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &box, this);
    box.rect = QRect(rect.left() + (rect.width() - indicator.width()) / 2,
                     rect.top() + (rect.height() - indicator.height()) / 2, indicator.width(), indicator.height());
    // Drawn by the application style, not style(), so the style sheet set on the table does not
    // shape the box.
    QApplication::style()->drawControl(QStyle::CE_CheckBox, &box, painter, nullptr);
}

OrvaneEditorTableView::OrvaneEditorTableView(QWidget* parent) : QTableView(parent), m_DropHighlight(kNoHighlight) {
    auto* header = new (std::nothrow) OrvaneEditorTableHeaderView(Qt::Horizontal, this);
    if (header != nullptr) {
        setHorizontalHeader(header);
        connect(header, &QHeaderView::sortIndicatorChanged, this, &OrvaneEditorTableView::onSortIndicatorChanged);
        connect(header, &QHeaderView::sectionClicked, this, &OrvaneEditorTableView::onSectionClicked);
    }
    setContextMenuPolicy(Qt::CustomContextMenu);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    // Qt's own indicator is off because paintEvent() draws the drop band.
    setDropIndicatorShown(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::StyledPanel);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(rowHeightOfDefaultFont());
    setAutoFillBackground(false);
    setSortingEnabled(true);
    setAutoScroll(true);
    setStyleSheet(QStringLiteral(
        "QTableView::item:selected:active{\nselection-background-color: rgba(9, 80, 208);selection-color: rgba(255, "
        "255, 255);}\nQTableView::item:selected:!active{ selection-background-color: rgba(240, 240, 240);}"));
    setAttribute(Qt::WA_AcceptTouchEvents);
    setAttribute(Qt::WA_TouchPadAcceptSingleTouchEvents);
}

OrvaneEditorTableView::~OrvaneEditorTableView() = default;

// selectedRows() counts rows selected in full, which SelectRows provides. An empty table counts as
// not all selected, so a click on the box then takes the selectAll() path.
bool OrvaneEditorTableView::isSelectedAll() const {
    if (model() == nullptr || selectionModel() == nullptr) return false;
    const int selected = selectionModel()->selectedRows().size();
    return selected > 0 && selected == model()->rowCount(rootIndex());
}

void OrvaneEditorTableView::onSortIndicatorChanged(int logicalIndex, Qt::SortOrder order) {
    if (logicalIndex == checkColumn) return;
    TableBulkChange bulk(this);
    sortByColumn(logicalIndex, order);
}

void OrvaneEditorTableView::onSectionClicked(int logicalIndex) {
    if (logicalIndex != checkColumn) return;
    TableBulkChange bulk(this);
    if (isSelectedAll())
        clearSelection();
    else
        selectAll();
}

void OrvaneEditorTableView::mousePressEvent(QMouseEvent* event) {
    // Drops a mark left by a double click whose release never came, so that it cannot swallow the
    // release of this press.
    m_ReleaseSwallow = false;
    QTableView::mousePressEvent(event);
}

void OrvaneEditorTableView::mouseReleaseEvent(QMouseEvent* event) {
    if (m_ReleaseSwallow) {
        // The release after entering a folder: the new listing starts with
        // nothing selected.
        m_ReleaseSwallow = false;
        clearSelection();
        setCurrentIndex(QModelIndex());
        return;
    }
    QTableView::mouseReleaseEvent(event);
}

void OrvaneEditorTableView::mouseDoubleClickEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->pos());
    const QFileInfo file(index.data(OrvaneEditorAbstractFileModel::ROLE_FILE_PATH).toString());
    if (index.isValid() && file.exists() && (file.isDir() || file.suffix().toLower() == QLatin1String("rv8f"))) {
        // Set before the signal, so that a release arriving while the slots still run is swallowed
        // too. The base class is not called, so the double click does not start an edit.
        m_ReleaseSwallow = true;
        emit doubleClickedItem(index);
        return;
    }
    QTableView::mouseDoubleClickEvent(event);
}

void OrvaneEditorTableView::keyPressEvent(QKeyEvent* event) {
    // Left unaccepted, the key passes to the parent widget instead of moving the current cell.
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) {
        event->ignore();
        return;
    }
    QTableView::keyPressEvent(event);
}

void OrvaneEditorTableView::paintEvent(QPaintEvent* event) {
    QTableView::paintEvent(event);
    if (!m_DragOver || !highlightDrops || !m_DropHighlight.isValid()) return;
    QPainter painter(viewport());
    // Painted after the base class, so the tint lies over the cells; an alpha of 80 out of 255
    // keeps them readable.
    QColor tint = palette().color(QPalette::Active, QPalette::Highlight);
    tint.setAlpha(80);
    painter.fillRect(m_DropHighlight, tint);
}

// Accepts whatever enters without asking the model; the verdict for each spot is left to
// dragMove().
void OrvaneEditorTableView::dragEnterEvent(QDragEnterEvent* event) {
    event->setDropAction(event->proposedAction());
    event->accept();
    m_DragOver = true;
    if (highlightDrops) m_DropHighlight = kNoHighlight;
}

// With folders set, the band shows only over rows whose path is a directory, otherwise over any
// row. The old band is marked for repaint before the new one is computed, or it would stay on
// screen. The band is only a hint: whether the drop is accepted depends on canDropMimeData()
// alone.
void OrvaneEditorTableView::dragMove(QDragMoveEvent* event, bool folders) {
    if (highlightDrops) viewport()->update(m_DropHighlight);
    if (event == nullptr || event->mimeData() == nullptr || model() == nullptr) return;
    const Qt::DropAction action = actionCode(tableModifierSource()());
    const QModelIndex under = indexAt(event->pos());
    if (highlightDrops) {
        bool band = under.isValid();
        if (folders) band = band && QFileInfo(under.data(OrvaneEditorAbstractFileModel::ROLE_FILE_PATH).toString()).isDir();
        const QRect item = visualRect(under);
        // The band covers the item's height and the view's full width: an item from 60 to 89 in a
        // view 400 wide gives (0, 60) to (399, 89).
        m_DropHighlight = band ? QRect(QPoint(0, item.top()), QPoint(width() - 1, item.bottom())) : kNoHighlight;
        viewport()->update(m_DropHighlight);
    }
    const int row = rowAt(event->pos().y());
    const int column = columnAt(event->pos().x());
    if (model()->canDropMimeData(event->mimeData(), action, row, column, currentIndex()))
        event->acceptProposedAction();
    else
        event->ignore();
    startAutoScroll();
}

void OrvaneEditorTableView::dragMoveEvent(QDragMoveEvent* event) { dragMove(event, true); }

void OrvaneEditorTableView::dragLeaveEvent(QDragLeaveEvent* event) {
    QTableView::dragLeaveEvent(event);
    // Cleared before the update, so that the repaint it causes no longer draws the band.
    m_DragOver = false;
    if (highlightDrops) viewport()->update(m_DropHighlight);
    startAutoScroll();
}

void OrvaneEditorTableView::dropEvent(QDropEvent* event) {
    const Qt::DropAction action = actionCode(tableModifierSource()());
    if (event->mimeData() == nullptr || model() == nullptr) return;
    const int row = rowAt(event->pos().y());
    const int column = columnAt(event->pos().x());
    const QModelIndex parent = currentIndex();
    // Asked again because the keys, and with them the action, may have changed since the last
    // move.
    if (model()->canDropMimeData(event->mimeData(), action, row, column, parent)) {
        if (model()->dropMimeData(event->mimeData(), action, row, column, parent)) setFocus();
    } else {
        event->ignore();
    }
    m_DragOver = false;
    if (highlightDrops) viewport()->update(m_DropHighlight);
}

// The selected indexes are gathered row by row from the top, so the model gets them in table order
// and not in the order of the clicks.
void OrvaneEditorTableView::startDrag(Qt::DropActions supportedActions) {
    (void)supportedActions;
    if (model() == nullptr || selectionModel() == nullptr) return;
    QModelIndexList selected;
    for (int row = 0; row < model()->rowCount(rootIndex()); ++row)
        for (int column = 0; column < model()->columnCount(rootIndex()); ++column) {
            const QModelIndex index = model()->index(row, column, rootIndex());
            if (selectionModel()->isSelected(index)) selected.append(index);
        }
    if (selected.isEmpty()) return;
    QMimeData* data = model()->mimeData(selected);
    if (data == nullptr) return;
    // The drag object owns data once it is set, and Qt disposes of the drag itself. The result of
    // exec is dropped, so this view removes nothing after a move.
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    const auto* mime = qobject_cast<const OrvaneEditorFileManagerMimeData*>(data);
    // Stays empty when the first entry has no path; the drag then runs without a file icon.
    QIcon icon;
    if (mime != nullptr && !mime->fileList.isEmpty() && !mime->fileList.first().filePath.isEmpty())
        icon = QFileIconProvider().icon(QFileInfo(mime->fileList.first().filePath));
    drag->setPixmap(icon.pixmap(32, 32, QIcon::Normal, QIcon::Off));
    drag->setHotSpot(QPoint(8, 8));
    (void)drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
}

OrvaneEditorTableViewMixer::OrvaneEditorTableViewMixer(QWidget* parent) : OrvaneEditorTableView(parent) {
    setAutoFillBackground(false);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked);
}

// The three mouse handlers call QTableView directly, so here no release is swallowed and a double
// click goes to the normal edit trigger instead of emitting doubleClickedItem.
void OrvaneEditorTableViewMixer::mousePressEvent(QMouseEvent* event) { QTableView::mousePressEvent(event); }

void OrvaneEditorTableViewMixer::mouseReleaseEvent(QMouseEvent* event) { QTableView::mouseReleaseEvent(event); }

void OrvaneEditorTableViewMixer::mouseDoubleClickEvent(QMouseEvent* event) { QTableView::mouseDoubleClickEvent(event); }

void OrvaneEditorTableViewMixer::dragMoveEvent(QDragMoveEvent* event) { dragMove(event, false); }

}  // namespace ORVANE
