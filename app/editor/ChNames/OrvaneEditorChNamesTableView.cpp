/*
 * Shows the channel table and turns mouse, key, Tab and title-label input into a CellAction, which
 * actCell carries out as selection, editor opening and check toggling before it reports the new
 * toolbar state. Copy, paste and default start from the selection: getSelectionInformation
 * classifies it as all, rows, columns or cells, and the matching ch, col, cell or all method does
 * the work. The init methods build on each other: initHeader comes before initTitleHeader and
 * setActions, since both attach to the horizontal header. Stereo links live in m_LinkControl; the
 * menu check marks and the icons over the rows are read back from it.
 */
#include "ChNames/OrvaneEditorChNamesTableView.h"

#include <algorithm>

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>

#include <new>

#include "ChNames/OrvaneEditorChNamesChIdIndicator.h"
#include "ChNames/OrvaneEditorChNamesIconMenuDelegate.h"
#include "ChNames/OrvaneEditorChNamesModel.h"
#include "ChNames/OrvaneEditorChNamesNameEditorDelegate.h"
#include "ChNames/OrvaneEditorChNamesStLinkIcon.h"
#include "ChNames/OrvaneEditorChNamesTableHeader.h"
#include "ChNames/OrvaneEditorChNamesTableLabel.h"
#include "EditorShared_p.h"

namespace ORVANE {

namespace {
// Clipboard formats. A copied name or icon is stored twice, as plain text and under its own
// format, so a paste can tell which column it came from.
const QString kText = QStringLiteral("text/plain");
const QString kName = QStringLiteral("CH_NAME");
const QString kIcon = QStringLiteral("CH_ICON");

// The format's bytes up to the first zero byte, as UTF-8.
QString formatText(const QMimeData* data, const QString& format) {
    // A missing format gives the same empty string as a present but empty one, so callers that
    // care test hasFormat themselves.
    if (data == nullptr || !data->hasFormat(format)) return QString();
    QByteArray bytes = data->data(format);
    const int zero = bytes.indexOf('\0');
    if (zero >= 0) bytes.truncate(zero);
    return QString::fromUtf8(bytes);
}

// The returned data belongs to the clipboard and is replaced by the next copy, so use it at once
// and do not keep or delete it.
const QMimeData* clipboardData() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard != nullptr ? clipboard->mimeData(QClipboard::Clipboard) : nullptr;
}

// Categories whose channels form fixed pairs by id: writeLines and chPaste treat an odd id here as
// the second half, so id 3 follows id 2.
bool isFixedPairCategory(int category) { return category == 5 || category == 6 || category == 13; }
}  // namespace

// The cell a range selection grows from. It is static, so the views share one anchor, and anchor()
// rejects it when it belongs to another model. Being persistent, it follows its row when rows are
// inserted and turns invalid when the row is removed.
QPersistentModelIndex OrvaneEditorChNamesTableView::s_Anchor;

OrvaneEditorChNamesTableView::OrvaneEditorChNamesTableView(QAbstractItemModel* model, QWidget* parent)
    : QTableView(parent) {
    setModel(model);
    // Tells Qt not to erase the background first, so painting has to cover the whole area.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoScroll(false);
    setDragEnabled(false);
    setAcceptDrops(false);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // Switches off Qt's own selection on clicks and keys. Selection is made by hand through the
    // selection model in actSelectAction, and another mode here would make the two compete.
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked);
    setTabKeyNavigation(false);
    setFocusPolicy(Qt::ClickFocus);
    setStyleSheet(QStringLiteral("QTableView { border : 1px solid black; gridline-color: gray; selection-color: "
                                 "#3b99fc; selection-background-color: lightgray; }"));
    // The bars start as children of the view's parent and are handed to the view in initScrollBar.
    // A constructor cannot return a status, so a failed allocation is also reported there.
    m_VerticalScrollBar = new (std::nothrow) QScrollBar(Qt::Vertical, parent);
    m_HorizontalScrollBar = new (std::nothrow) QScrollBar(Qt::Horizontal, parent);
}

OrvaneEditorChNamesTableView::~OrvaneEditorChNamesTableView() = default;

// Null when the model set on the view is of another class, so callers test the result before use.
OrvaneEditorChNamesModel* OrvaneEditorChNamesTableView::chNamesModel() const {
    return qobject_cast<OrvaneEditorChNamesModel*>(model());
}

// An invalid index or a foreign model gives the (-1, -1, false) info, so callers can compare
// category and id without a separate check.
OrvaneChInfo OrvaneEditorChNamesTableView::chInfo(const QModelIndex& index) const {
    OrvaneEditorChNamesModel* m = chNamesModel();
    if (m == nullptr || !index.isValid()) return OrvaneChInfo(-1, -1, false);
    return m->chInfo(index);
}

// ---------------------------------------------------------------- set-up

kerr_t OrvaneEditorChNamesTableView::initHeader() {
    // setHorizontalHeader replaces the default header, so this has to run before title labels,
    // menu policy or signal connections are attached to the header; whatever hung on the old one
    // would be lost with it.
    m_Header = new (std::nothrow) OrvaneEditorChNamesTableHeader(Qt::Horizontal, this);
    if (m_Header == nullptr) return kFail;
    const QPalette palette{QColor(Qt::lightGray)};
    m_Header->setPalette(palette);
    setHorizontalHeader(m_Header);
    verticalHeader()->hide();
    return 0;
}

kerr_t OrvaneEditorChNamesTableView::initScrollBar() {
    if (m_VerticalScrollBar == nullptr || m_HorizontalScrollBar == nullptr) return kFail;
    setVerticalScrollBar(m_VerticalScrollBar);
    setHorizontalScrollBar(m_HorizontalScrollBar);
    // Rows scroll by whole items, so the top row is not cut off, while columns scroll by pixels
    // and the title labels have to follow in updateTitleHeaderPosition.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return 0;
}

kerr_t OrvaneEditorChNamesTableView::initDelegate() {
    m_ChIdDelegate = new (std::nothrow) OrvaneEditorChNamesChIdIndicator(this);
    m_IconDelegate = new (std::nothrow) OrvaneEditorChNamesIconMenuDelegate(this);
    m_NameDelegate = new (std::nothrow) OrvaneEditorChNamesNameEditorDelegate(this);
    // Each delegate that was created is installed even if another failed, so the table stays
    // usable as far as possible while the return value still reports the failure.
    if (m_ChIdDelegate != nullptr) setItemDelegateForColumn(0, m_ChIdDelegate);
    if (m_IconDelegate != nullptr) setItemDelegateForColumn(1, m_IconDelegate);
    if (m_NameDelegate == nullptr) return kFail;
    setItemDelegateForColumn(2, m_NameDelegate);
    // Keys pressed inside the open name editor go to the editor, not to the view, so the delegate
    // passes them on through this signal to make Tab work there as well.
    connect(m_NameDelegate, &OrvaneEditorChNamesNameEditorDelegate::closeEditorBy, this,
            &OrvaneEditorChNamesTableView::actCellActionForTab);
    return m_ChIdDelegate != nullptr && m_IconDelegate != nullptr ? 0 : kFail;
}

// Gives the pixel span of sections first to last, with end one past the last pixel, in header
// coordinates that ignore scrolling. With sections 40 and 100 wide, spanOf(1, 1) gives 40 and 140,
// so end - begin is the width.
void OrvaneEditorChNamesTableView::spanOf(int first, int last, int& begin, int& end) const {
    QHeaderView* h = horizontalHeader();
    begin = h->sectionPosition(first);
    end = h->sectionPosition(last) + h->sectionSize(last);
}

// Places one label over each of the first three columns and a single one over columns 3 to 11.
// Draw height 30 marks a caption that covers the full header and 15 one that covers the upper
// half; updateTitleHeaderGeometry keeps that distinction when the real height differs.
kerr_t OrvaneEditorChNamesTableView::initTitleHeader() {
    if (horizontalHeader() == nullptr) return kFail;
    int b = 0, e = 0;
    spanOf(0, 0, b, e);
    m_ChLabel = createTitleLabel(b, e, QStringLiteral("CH"), 30);
    spanOf(2, 2, b, e);
    m_NameLabel = createTitleLabel(b, e, QStringLiteral("NAME"), 30);
    spanOf(1, 1, b, e);
    m_IconLabel = createTitleLabel(b, e, QStringLiteral("ICON"), 30);
    spanOf(3, 11, b, e);
    m_ColorLabel = createTitleLabel(b, e, QStringLiteral("Color"), 15);
    return 0;
}

OrvaneEditorChNamesTableLabel* OrvaneEditorChNamesTableView::createTitleLabel(int begin, int end, const QString& text,
                                                                              int drawHeight) {
    // A null label is allowed: the later geometry and hide calls check for it, so a label that
    // could not be made is simply absent.
    if (end < begin || begin < 0 || end < 0) return nullptr;
    OrvaneEditorChNamesTableLabel* label = new (std::nothrow) OrvaneEditorChNamesTableLabel(horizontalHeader()->viewport());
    if (label == nullptr) return nullptr;
    // The height has to be 30 before updateTitleHeaderGeometry runs, because that method compares
    // it with the draw height to tell full from half captions. The font comes after the geometry,
    // since it is chosen by the column found under the label's x.
    label->resize(label->width(), 30);
    (void)label->setDrawHeight(drawHeight);
    (void)label->setText(text);
    (void)updateTitleHeaderGeometry(begin, end, label);
    (void)label->setFont(OrvaneEditorChNamesModel::headerTitleFont(columnType(columnAt(label->x()))));
    label->show();
    label->raise();
    // onClickTitleLabel finds the pressed label through sender(), so one slot serves the four
    // labels.
    connect(label, &OrvaneEditorChNamesTableLabel::columnsIsSelected, this, &OrvaneEditorChNamesTableView::onClickTitleLabel);
    label->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(label, &QWidget::customContextMenuRequested, this, &OrvaneEditorChNamesTableView::onCustomMenuRequested);
    return label;
}

// Rescales a label to the header's present height. A draw height equal to the label's height means
// a full caption and stays full, anything else becomes half. With a size hint of 40, the label
// created with 30 of 30 gets 40, and the one with 15 of 30 gets 20. The draw height must be set
// before setGeometry changes the height it is compared with.
kerr_t OrvaneEditorChNamesTableView::updateTitleHeaderGeometry(int begin, int end, OrvaneEditorChNamesTableLabel* label) {
    if (label == nullptr || begin < 0 || end < 0 || end - begin < 0) return kFail;
    QHeaderView* h = horizontalHeader();
    const int height = h->sizeHint().height();
    (void)label->setDrawHeight(label->drawHeight() == label->height() ? height : height / 2);
    // columnViewportPosition(0) goes negative as the table scrolls sideways and so turns the
    // header position into a viewport position: begin 40 at a scroll of 25 pixels lands at x = 15.
    label->setGeometry(begin + columnViewportPosition(0), h->viewport()->y(), end - begin, height);
    return 0;
}

// Has to be called again after column widths, hidden columns or the horizontal scroll position
// change, since the labels are plain child widgets and do not follow the sections by themselves.
kerr_t OrvaneEditorChNamesTableView::updateTitleHeaderPosition() {
    if (horizontalHeader() == nullptr) return kFail;
    // The entries run parallel to labels below: CH, NAME, ICON, Color. Reordering one array
    // without the others would put captions over the wrong columns.
    const int first[4] = {0, 2, 1, 3}, last[4] = {0, 2, 1, 11};
    OrvaneEditorChNamesTableLabel* labels[4] = {m_ChLabel, m_NameLabel, m_IconLabel, m_ColorLabel};
    for (int i = 0; i < 4; ++i) {
        int b = 0, e = 0;
        spanOf(first[i], last[i], b, e);
        (void)updateTitleHeaderGeometry(b, e, labels[i]);
    }
    return 0;
}

// Hides the label by column type, so a column of the colour type hides the caption shared by
// columns 3 to 11. A column without a label is not an error.
kerr_t OrvaneEditorChNamesTableView::hideTitleHeader(int column) {
    OrvaneEditorChNamesTableLabel* label = titleLabel(columnType(column));
    if (label != nullptr) label->hide();
    return 0;
}

OrvaneEditorChNamesTableLabel* OrvaneEditorChNamesTableView::titleLabel(int type) const {
    switch (type) {
        case COLUMN_CH_ID: return m_ChLabel;
        case COLUMN_ICON: return m_IconLabel;
        case COLUMN_NAME: return m_NameLabel;
        case COLUMN_COLOR: return m_ColorLabel;
        default: return nullptr;
    }
}

kerr_t OrvaneEditorChNamesTableView::setActions(const ChNames::Actions& actions) {
    m_Actions = actions;
    return initContextMenu();
}

// May run again whenever new actions are set: the menu object is reused and emptied first, and the
// unique connections keep a slot from firing twice for one request.
kerr_t OrvaneEditorChNamesTableView::initContextMenu() {
    if (m_ContextMenu == nullptr) m_ContextMenu = new (std::nothrow) QMenu(this);
    if (m_ContextMenu == nullptr || !m_Actions.complete()) return kFail;
    m_ContextMenu->clear();
    m_ContextMenu->addAction(m_Actions.copy);
    m_ContextMenu->addAction(m_Actions.paste);
    m_ContextMenu->addAction(m_Actions.dataDefault);
    m_ContextMenu->addAction(m_Actions.selectCh);
    m_ContextMenu->addAction(m_Actions.linkAbove);
    m_ContextMenu->addAction(m_Actions.linkBelow);
    setContextMenuPolicy(Qt::CustomContextMenu);
    horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &OrvaneEditorChNamesTableView::onCustomMenuRequested,
            Qt::UniqueConnection);
    connect(horizontalHeader(), &QWidget::customContextMenuRequested, this,
            &OrvaneEditorChNamesTableView::onCustomMenuRequested, Qt::UniqueConnection);
    // Both link actions end in setStLink, which tells them apart by sender().
    connect(m_Actions.linkAbove, &QAction::triggered, this, &OrvaneEditorChNamesTableView::setStLink,
            Qt::UniqueConnection);
    connect(m_Actions.linkBelow, &QAction::triggered, this, &OrvaneEditorChNamesTableView::setStLink,
            Qt::UniqueConnection);
    return 0;
}

// ------------------------------------------------------------ selection

QModelIndex OrvaneEditorChNamesTableView::anchor() const {
    // An anchor left by a view with a different model counts as none; without the model test, its
    // row and column would be applied to the wrong table.
    return s_Anchor.isValid() && s_Anchor.model() == model() ? QModelIndex(s_Anchor) : QModelIndex();
}

// Lists the selected cells that are not hidden, range by range and row by row within a range. The
// first entry is therefore the top left of the first range, not necessarily the topmost selected
// cell; the paste methods start from it.
QModelIndexList OrvaneEditorChNamesTableView::selectedCells() const {
    QModelIndexList cells;
    if (selectionModel() == nullptr) return cells;
    for (const QItemSelectionRange& range : selectionModel()->selection())
        for (int r = range.top(); r <= range.bottom(); ++r)
            for (int c = range.left(); c <= range.right(); ++c)
                if (!isColumnHidden(c) && !isRowHidden(r)) cells << model()->index(r, c);
    return cells;
}

// Chooses how a click or key changes the selection. It compares with the current index and
// m_LastCellAction, so it must run before actCell updates them. Shift gives a range and Ctrl adds,
// but just within the current column; a change of column, Ctrl with Shift, or a preceding column
// selection starts afresh.
kerr_t OrvaneEditorChNamesTableView::setSelectAction(CellAction& action, const QModelIndex& index,
                                                     Qt::KeyboardModifiers mods) const {
    if (!index.isValid()) {
        action.select = action.target = 0;
        return kFail;
    }
    const bool shift = mods & Qt::ShiftModifier, control = mods & Qt::ControlModifier,
               keypad = mods & Qt::KeypadModifier;
    int type = SELECT_SINGLE;
    if (m_LastCellAction.target == ChNames::TARGET_COLUMNS || index.column() != currentIndex().column())
        type = SELECT_SINGLE;
    else if ((shift && control) || (keypad && control))
        type = SELECT_SINGLE;
    else if (shift)
        type = SELECT_RANGE;
    else if (control)
        type = SELECT_ADD;
    const int target = columnType(index.column()) == COLUMN_CH_ID ? ChNames::TARGET_ROWS : ChNames::TARGET_CELLS;
    // A range or an addition can be continued just by the same kind of action on the same target.
    // After a Shift click, a Ctrl click becomes a single selection; the Ctrl click after that
    // adds, because the last action is then single.
    if (m_LastCellAction.select != SELECT_NONE && m_LastCellAction.select != SELECT_SINGLE &&
        (type != m_LastCellAction.select || target != m_LastCellAction.target))
        type = SELECT_SINGLE;
    action.select = type;
    action.target = target;
    return 0;
}

// Works in two steps: type decides what is cleared and where the anchor goes, then target decides
// which rectangle is selected. A range keeps the old anchor: with the anchor at row 2, Shift at
// row 5 selects rows 2 to 5, and Shift at row 1 next selects rows 1 to 2.
kerr_t OrvaneEditorChNamesTableView::actSelectAction(const QModelIndex& index, int type, int target) {
    QItemSelectionModel* sel = selectionModel();
    if (sel == nullptr || model() == nullptr) return kFail;
    switch (type) {
        case SELECT_CLEAR: sel->clearSelection(); break;
        case SELECT_NEW:
        case SELECT_SINGLE:
            sel->clearSelection();
            s_Anchor = index;
            break;
        // Nothing is cleared, and the anchor moves to the new cell, so the rectangle drawn from it
        // below covers just that cell and joins the earlier ones.
        case SELECT_ADD: s_Anchor = index; break;
        case SELECT_RANGE: sel->clearSelection(); break;
        default: break;
    }
    const int lastRow = model()->rowCount() - 1, lastColumn = model()->columnCount() - 1;
    // Sorts the corners, since a selection range needs its top left first and a drag upwards would
    // otherwise select nothing. It adds to what is selected; clearing is done above.
    auto rect = [&](int r0, int c0, int r1, int c1) {
        QItemSelection s(model()->index(qMin(r0, r1), qMin(c0, c1)), model()->index(qMax(r0, r1), qMax(c0, c1)));
        sel->select(s, QItemSelectionModel::Select);
    };
    kerr_t result = 0;
    // Read after the switch above, so that a single or added selection starts from the anchor just
    // set.
    const QModelIndex a = anchor();
    switch (target) {
        case ChNames::TARGET_ALL: rect(0, 0, lastRow, lastColumn); break;
        case ChNames::TARGET_COLUMNS: {
            QList<int> columns;
            if (getParamColumns(columns, columnType(index.column())) != 0 || columns.isEmpty()) {
                result = kFail;
                break;
            }
            // Selects from the first to the last listed column as one block, which relies on the
            // columns of a type being in order and side by side.
            rect(0, columns.first(), lastRow, columns.last());
            break;
        }
        case ChNames::TARGET_ROWS:
            // Runs to the last column, hidden ones included. chDefault depends on this, because Qt
            // counts a row as selected just when its whole width is.
            if (a.isValid()) rect(a.row(), a.column(), index.row(), lastColumn);
            break;
        case ChNames::TARGET_CELLS:
            if (a.isValid()) rect(a.row(), a.column(), index.row(), index.column());
            break;
        default: break;
    }
    // The flag carries no select, deselect or clear, so the current index moves while the
    // selection made above stays as it is.
    sel->setCurrentIndex(index, QItemSelectionModel::Current);
    return result;
}

// Flips between 0 and 2, Qt's unchecked and checked values; a partial 1 goes to 0. A cell without
// a value under UserRole has nothing to toggle, which counts as success.
kerr_t OrvaneEditorChNamesTableView::actCheckAction(const QModelIndex& index, int check) {
    if (check != CHECK_TOGGLE || model() == nullptr) return 0;
    const QVariant value = model()->data(index, Qt::UserRole);
    if (!value.isValid()) return 0;
    return model()->setData(index, value.toInt() == 0 ? 2 : 0, Qt::EditRole) ? 0 : kFail;
}

// The common end of mouse, key, Tab and label input. Selection goes first, so the cell is current
// before an editor opens or a check flips. m_LastCellAction is stored for the next
// setSelectAction, and the toolbar is reported after the selection has settled. Failures of the
// single steps do not change the result.
kerr_t OrvaneEditorChNamesTableView::actCell(const QModelIndex& index, const CellAction& action) {
    if (!index.isValid() || index.row() < 0 || index.column() < 0 || model() == nullptr) return kFail;
    (void)actSelectAction(index, action.select, action.target);
    if (action.edit == EDIT_OPEN && state() != QAbstractItemView::EditingState) edit(index);
    (void)actCheckAction(index, action.check);
    m_LastCellAction = action;
    (void)emitToolBarIconStateChanged();
    emit finishedActionCell();
    viewport()->update();
    update();
    return 0;
}

// Replaces Qt's handling entirely. Other buttons are ignored here, so a right press leaves the
// selection to updateSelectionInfoOnRightClick, and a press outside the cells changes nothing.
void OrvaneEditorChNamesTableView::mousePressEvent(QMouseEvent* e) {
    if (e == nullptr || e->button() != Qt::LeftButton) return;
    const QModelIndex index = indexAt(e->pos());
    if (!index.isValid()) return;
    const Qt::KeyboardModifiers mods = e->modifiers();
    const bool plain = !(mods & (Qt::ShiftModifier | Qt::ControlModifier));
    CellAction action;
    (void)setSelectAction(action, index, mods);
    // An icon or name cell opens its editor just when it is already current, so the first plain
    // click selects it and the second one edits it.
    action.edit = index == currentIndex() && plain && (index.column() == 1 || index.column() == 2) ? EDIT_OPEN : 0;
    // Unlike editing, a checkable cell toggles on the first plain click; with Shift or Ctrl the
    // click just selects.
    action.check = (model()->flags(index) & Qt::ItemIsUserCheckable) && plain ? CHECK_TOGGLE : 0;
    (void)actCell(index, action);
}

// Home, End, PageUp and PageDown act like the matching arrow keys. Keys not handled here are
// dropped, since the base class is not called.
void OrvaneEditorChNamesTableView::keyPressEvent(QKeyEvent* e) {
    if (e == nullptr) return;
    const int key = e->key();
    const Qt::KeyboardModifiers mods = e->modifiers();
    if (key == Qt::Key_Shift || key == Qt::Key_Control) return;
    QModelIndex next = currentIndex();
    bool move = true;
    switch (key) {
        case Qt::Key_Home:
        case Qt::Key_Left: next = moveCursor(MoveLeft, mods); break;
        case Qt::Key_End:
        case Qt::Key_Right: {
            next = moveCursor(MoveRight, mods);
            const QModelIndex current = currentIndex();
            // The cursor is stuck in column 2 because column 3 is hidden. From row 4, the signal
            // carries the index of row 4, column 3, and the method returns without acting, which
            // leaves it to the receiver to reveal the column or move on.
            if (next == current && current.isValid() && current.column() + 1 == 3 && isColumnHidden(3)) {
                emit cursorWillMoveToHiddenIndex(model()->index(current.row(), 3));
                return;
            }
            break;
        }
        case Qt::Key_Up:
        case Qt::Key_PageUp: next = moveCursor(MoveUp, mods); break;
        case Qt::Key_Down:
        case Qt::Key_PageDown: next = moveCursor(MoveDown, mods); break;
        default: move = false; break;
    }
    const bool press = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
    if (!next.isValid() || model() == nullptr || (!move && !press)) return;
    const bool plain = !(mods & (Qt::ShiftModifier | Qt::ControlModifier));
    CellAction action;
    (void)setSelectAction(action, next, mods);
    // For Enter and Space next is still the current index, so these keys edit or toggle the
    // present cell, while the movement keys just select.
    if (press) {
        action.edit = next == currentIndex() && plain && (next.column() == 1 || next.column() == 2) ? EDIT_OPEN : 0;
        action.check = (model()->flags(next) & Qt::ItemIsUserCheckable) && plain ? CHECK_TOGGLE : 0;
    }
    (void)actCell(next, action);
}

// Tab goes down a row, not to the right. It sets the action itself instead of using
// setSelectAction; without Shift in the name column it opens the editor, so names can be typed one
// after another.
kerr_t OrvaneEditorChNamesTableView::actTab(Qt::KeyboardModifiers mods) {
    const QModelIndex next = moveCursor(MoveDown, mods);
    if (!next.isValid()) return kFail;
    const bool shift = mods & Qt::ShiftModifier;
    CellAction action;
    action.select = shift ? SELECT_RANGE : SELECT_SINGLE;
    action.target = next.column() == 0 ? ChNames::TARGET_ROWS : ChNames::TARGET_CELLS;
    action.edit = !shift && next.column() == 2 ? EDIT_OPEN : 0;
    const kerr_t result = actCell(next, action);
    // A full relayout, so the editor and the icons land where the rows are.
    const QSize size = this->size();
    // Qt sends no resize event for an unchanged size, so the detour through zero is what triggers
    // resizeEvent and, through it, updateStIconPosition.
    resize(0, 0);
    resize(size);
    return result;
}

// Tab is caught here because QWidget::event would use it to move the keyboard focus before
// keyPressEvent saw it. Backtab is swallowed without effect, which keeps the focus in the table.
bool OrvaneEditorChNamesTableView::event(QEvent* e) {
    if (e != nullptr && e->type() == QEvent::KeyPress) {
        QKeyEvent* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Backtab) return true;
        if (k->key() == Qt::Key_Tab) {
            (void)actTab(k->modifiers());
            return true;
        }
    }
    return QTableView::event(e);
}

void OrvaneEditorChNamesTableView::actCellActionForTab(Qt::Key key, Qt::KeyboardModifiers mods) {
    if (key == Qt::Key_Tab) (void)actTab(mods);
}

// Works just as a slot, since the label comes from sender(). The toolbar is reported here too
// because the selection may have been cleared without actCell being reached.
void OrvaneEditorChNamesTableView::onClickTitleLabel(bool checked) {
    if (!checked || model() == nullptr || selectionModel() == nullptr) return;
    (void)selectCellsAssignedTableLabel(qobject_cast<OrvaneEditorChNamesTableLabel*>(sender()));
    (void)emitToolBarIconStateChanged();
    viewport()->update();
    update();
}

kerr_t OrvaneEditorChNamesTableView::selectCellsAssignedTableLabel(OrvaneEditorChNamesTableLabel* label) {
    if (label == nullptr || selectionModel() == nullptr || model() == nullptr) return kFail;
    selectionModel()->clearSelection();
    // The label's left edge tells its column, so the labels must be placed over their sections
    // before this works. If no cell is found, the selection stays cleared.
    const QModelIndex cell = model()->index(0, columnAt(label->x()));
    if (!cell.isValid()) return kFail;
    CellAction action;
    // The label over column 0 selects the whole table, the others the columns of their type. Both
    // leave a last action that makes the next cell click start a new selection.
    action.select = cell.column() == 0 ? SELECT_NEW : SELECT_SINGLE;
    action.target = cell.column() == 0 ? ChNames::TARGET_ALL : ChNames::TARGET_COLUMNS;
    return actCell(cell, action);
}

// Widens a single selected cell to its channel's row. It acts on column 0, so the anchor lies
// there and the row is selected over its full width.
void OrvaneEditorChNamesTableView::selectCh() {
    if (selectedCells().size() != 1 || model() == nullptr) return;
    CellAction action;
    action.select = SELECT_SINGLE;
    action.target = ChNames::TARGET_ROWS;
    (void)actCell(model()->index(currentIndex().row(), 0), action);
}

// A point from the table itself passes unchanged. A label's point is replaced by the label's
// corner, so the result does not depend on where in the label the press fell.
kerr_t OrvaneEditorChNamesTableView::updateSelectedPosOnRightClick(QObject* sender, QPoint& point) const {
    if (sender == horizontalHeader()) {
        point += pos();
    } else if (OrvaneEditorChNamesTableLabel* label = qobject_cast<OrvaneEditorChNamesTableLabel*>(sender)) {
        point = label->pos();
    }
    return 0;
}

kerr_t OrvaneEditorChNamesTableView::updateSelectionInfoOnRightClick(QObject* sender, const QPoint& point) {
    if (sender == nullptr || selectionModel() == nullptr || model() == nullptr) return kFail;
    if (OrvaneEditorChNamesTableLabel* label = qobject_cast<OrvaneEditorChNamesTableLabel*>(sender))
        return selectCellsAssignedTableLabel(label);
    const QModelIndex cell = indexAt(point);
    if (!cell.isValid()) return kFail;
    // A right click inside the selection keeps it, so that the menu applies to the selected cells
    // together; a click elsewhere first selects the cell, or the row for column 0.
    if (selectionModel()->isSelected(cell) || selectionModel()->isRowSelected(cell.row(), QModelIndex())) return 0;
    CellAction action;
    action.select = SELECT_SINGLE;
    action.target = cell.column() == 0 ? ChNames::TARGET_ROWS : ChNames::TARGET_CELLS;
    return actCell(cell, action);
}

void OrvaneEditorChNamesTableView::resizeEvent(QResizeEvent* e) {
    // The base class goes first, so the icons are placed by the row and column positions of the
    // new size.
    QTableView::resizeEvent(e);
    (void)updateStIconPosition();
}

void OrvaneEditorChNamesTableView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
    viewport()->update();
    update();
    QTableView::selectionChanged(selected, deselected);
}

// ---------------------------------------------------- copy, paste, default

kerr_t OrvaneEditorChNamesTableView::getSelectedParams(QList<int>& params) const {
    // Types are appended in the order met, each once; params is not cleared, so the caller passes
    // an empty list.
    for (const QModelIndex& i : selectedCells()) {
        const int type = columnType(i.column());
        if (!params.contains(type)) params << type;
    }
    return 0;
}

kerr_t OrvaneEditorChNamesTableView::getSelectionInformation(SelectionInformation& info) const {
    info.params.clear();
    if (selectionModel() == nullptr || model() == nullptr) return kFail;
    std::vector<ChNames::Cell> cells;
    for (const QModelIndex& i : selectedCells()) cells.push_back({i.row(), i.column()});
    // Hidden columns are left out of the list, so rows are full over the shown ones.
    std::vector<int> shown;
    for (int c = 0; c < model()->columnCount(); ++c)
        if (!isColumnHidden(c)) shown.push_back(c);
    // Turns real column numbers into positions among the shown columns. With column 1 hidden,
    // shown is 0, 2, 3 and so on, and column 2 becomes position 1; the callback below maps it
    // back. selectedCells leaves out hidden columns, so lower_bound finds an exact match.
    for (ChNames::Cell& cell : cells)
        cell.column = int(std::lower_bound(shown.begin(), shown.end(), cell.column) - shown.begin());
    info = ChNames::classifySelection(cells, model()->rowCount(), (int)shown.size(),
                                      [&](int c) { return columnType(shown[c]); });
    return 0;
}

bool OrvaneEditorChNamesTableView::checkCopyPasteEnable(const QModelIndexList& indexes) const {
    QList<int> types;
    for (const QModelIndex& i : indexes) types << columnType(i.column());
    return ChNames::checkCopyPasteEnable(types);
}

// setMimeData hands the data object to the clipboard, so it must not be deleted here. withText
// adds a plain text copy that other programs can read.
kerr_t OrvaneEditorChNamesTableView::putOnClipboard(const QByteArray& bytes, const QString& format, bool withText) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) return kFail;
    QMimeData* data = new (std::nothrow) QMimeData();
    if (data == nullptr) return kFail;
    if (withText) data->setData(kText, bytes);
    data->setData(format, bytes);
    clipboard->setMimeData(data, QClipboard::Clipboard);
    return 0;
}

// Writes one line per cell. The first cell's type stands for the selection, which
// checkCopyPasteEnable has to approve first.
kerr_t OrvaneEditorChNamesTableView::cellCopy() {
    const QModelIndexList cells = selectedCells();
    if (cells.isEmpty() || !checkCopyPasteEnable(cells)) return kFail;
    const int type = columnType(cells.first().column());
    if (type != COLUMN_ICON && type != COLUMN_NAME) return kFail;
    QByteArray bytes;
    for (const QModelIndex& i : cells) bytes += i.data(Qt::DisplayRole).toString().toUtf8() + '\n';
    // Removes the newline after the last line. The paste side splits at newlines, so "Kick" and
    // "Snare" come back as two lines, where a trailing newline would add an empty third one.
    bytes.chop(1);
    return putOnClipboard(bytes, type == COLUMN_ICON ? kIcon : kName, true);
}

// Copies the first column of the type over the full row count, hidden rows included, so line n of
// the text belongs to row n.
kerr_t OrvaneEditorChNamesTableView::colCopy(const QList<int>& params) {
    if (params.size() != 1 || (params[0] != COLUMN_ICON && params[0] != COLUMN_NAME) || model() == nullptr)
        return kFail;
    QList<int> columns;
    if (getParamColumns(columns, params[0]) != 0 || columns.isEmpty()) return kFail;
    QByteArray bytes;
    for (int r = 0; r < model()->rowCount(); ++r)
        bytes += model()->index(r, columns.first()).data(Qt::DisplayRole).toString().toUtf8() + '\n';
    bytes.chop(1);
    return putOnClipboard(bytes, params[0] == COLUMN_ICON ? kIcon : kName, true);
}

QByteArray OrvaneEditorChNamesTableView::chData(int row) const {
    OrvaneEditorChNamesModel* m = chNamesModel();
    QByteArray bytes;
    if (m == nullptr || row < 0 || row >= m->rowCount()) return bytes;
    (void)m->setChByteArrayData(row, bytes);
    return bytes;
}

kerr_t OrvaneEditorChNamesTableView::chCopy() {
    const QModelIndexList cells = selectedCells();
    if (cells.isEmpty()) return kFail;
    QByteArray bytes;
    // A selected row brings in many cells, and just the one in column 0 counts, which gives one
    // record per channel.
    for (const QModelIndex& i : cells)
        if (i.column() == 0) bytes += chData(i.row()) + '\n';
    bytes.chop(1);
    return putOnClipboard(bytes, chIdType(), false);
}

kerr_t OrvaneEditorChNamesTableView::writeLines(const QModelIndexList& cells, const QStringList& lines,
                                                bool skipEmptyLast) {
    if (cells.isEmpty()) return kFail;
    QAbstractItemModel* m = model();
    if (m == nullptr) return kFail;
    // A single line fills the selected cells with the same value. Several lines run down from the
    // first cell in its column instead, whatever else is selected.
    if (lines.size() == 1) {
        for (const QModelIndex& i : cells) {
            if (model() == nullptr) return kFail;
            (void)m->setData(i, lines[0], Qt::EditRole);
        }
        viewport()->update();
        return 0;
    }
    const QModelIndex first = cells.first();
    const std::vector<ChNames::LineTarget> targets =
        ChNames::distributeLines(lines, first.row(), m->rowCount(), skipEmptyLast, [&](int row) {
            // Marks rows that are the second half of a fixed pair, so the distribution can treat
            // them apart: category 5 with id 3 is marked, id 2 is not.
            const OrvaneChInfo ch = chInfo(m->index(row, first.column()));
            return isFixedPairCategory(ch.getCategory()) && (ch.getId() % 2) == 1;
        });
    for (const ChNames::LineTarget& t : targets) {
        if (model() == nullptr) return kFail;
        (void)m->setData(m->index(t.row, first.column()), lines[t.line], Qt::EditRole);
    }
    viewport()->update();
    return 0;
}

// Icons are not accepted from foreign text. Text from other programs may end in a line break,
// hence the separate splitting and the skipping of an empty last line.
kerr_t OrvaneEditorChNamesTableView::setDataFromExternalApp(const QModelIndexList& cells, const QString& text) {
    if (cells.isEmpty() || columnType(cells.first().column()) == COLUMN_ICON) return kFail;
    return writeLines(cells, ChNames::splitExternalLines(text), true);
}

// Text copied from this table has no trailing newline, so an empty line at the end is a real empty
// value and is written.
kerr_t OrvaneEditorChNamesTableView::setDataFromChNames(const QModelIndexList& cells, const QString& text) {
    if (cells.isEmpty()) return kFail;
    return writeLines(cells, text.split(QLatin1Char('\n')), false);
}

namespace {
kerr_t pasteCells(OrvaneEditorChNamesTableView& view, const QModelIndexList& cells, int type) {
    const QMimeData* data = clipboardData();
    if (data == nullptr) return kFail;
    const QString text = formatText(data, kText);
    // The table's own formats decide over plain text. Text with neither counts as external; names
    // go just into the name column and icons into the icon column, and a mismatch fails instead of
    // falling back to the text.
    const bool name = data->hasFormat(kName), icon = data->hasFormat(kIcon);
    if (!name && !icon) return view.setDataFromExternalApp(cells, text);
    if ((type == COLUMN_NAME && name) || (type == COLUMN_ICON && icon)) return view.setDataFromChNames(cells, text);
    return kFail;
}
}  // namespace

kerr_t OrvaneEditorChNamesTableView::cellPaste() {
    const QModelIndexList cells = selectedCells();
    if (cells.isEmpty() || !checkCopyPasteEnable(cells)) return kFail;
    const int type = columnType(cells.first().column());
    if (type != COLUMN_ICON && type != COLUMN_NAME) return kFail;
    return pasteCells(*this, cells, type);
}

kerr_t OrvaneEditorChNamesTableView::colPaste(const QList<int>& params) {
    if (params.size() != 1 || (params[0] != COLUMN_ICON && params[0] != COLUMN_NAME) || model() == nullptr)
        return kFail;
    QList<int> columns;
    // Stricter than colCopy: the type must map to exactly one column, because the lines are
    // written into that one.
    if (getParamColumns(columns, params[0]) != 0 || columns.size() != 1) return kFail;
    QModelIndexList cells;
    for (int r = 0; r < model()->rowCount(); ++r) cells << model()->index(r, columns.first());
    return pasteCells(*this, cells, params[0]);
}

// One record is pasted into each selected channel. Several records run down from the first
// selected row and stop at the end of the table: with 48 rows and a start at row 46, four records
// fill rows 46 and 47 and the last two are dropped.
kerr_t OrvaneEditorChNamesTableView::chPaste() {
    const QModelIndexList cells = selectedCells();
    OrvaneEditorChNamesModel* m = chNamesModel();
    const QMimeData* data = clipboardData();
    if (cells.isEmpty() || m == nullptr || data == nullptr || !data->hasFormat(chIdType())) return kFail;
    const QStringList records = formatText(data, chIdType()).split(QLatin1Char('\n'));
    if (records.size() == 1) {
        for (const QModelIndex& i : cells)
            if (i.column() == 0) (void)m->setDataFromClipboard(i.row(), records[0]);
        return 0;
    }
    const QModelIndex first = cells.first();
    if (first.column() != 0) return kFail;
    for (int j = 0; j < records.size(); ++j) {
        const int row = first.row() + j;
        if (row >= m->rowCount()) break;
        const OrvaneChInfo ch = m->chInfo(m->index(row, 0));
        const int category = ch.getCategory();
        // In these categories pairing depends on the current links, so m_LinkControl is asked. A
        // channel whose partner has the lower id is the second half and takes the stereo path. The
        // first record is exempt, as nothing before it was pasted in this run.
        if (j != 0 && (category == 3 || category == 4 || category == 9 || category == 14)) {
            OrvaneChInfo partner(-1, -1, false);
            if (m_LinkControl.isStereoLink(ch) && m_LinkControl.getStereoLinkPair(ch, partner) == 0 &&
                partner.getId() < ch.getId()) {
                (void)m->setDataFromClipboardToRandomStereo(row, records[j]);
                continue;
            }
        } else if (j != 0 && isFixedPairCategory(category) && ch.getId() % 2 == 1) {
            (void)m->setDataFromClipboardToFixedStereo(row, records[j]);
            continue;
        }
        (void)m->setDataFromClipboard(row, records[j]);
    }
    return 0;
}

// Asks through a signal: a receiver refuses by clearing flag. The flag is read as soon as emit
// returns, so this needs a direct connection, and with no receiver the answer is yes.
bool OrvaneEditorChNamesTableView::confirm(const QString& message) {
    bool flag = true;
    emit dataWillBeChanged(flag, message);
    return flag;
}

// Resets without asking, unlike the column, channel and whole-table versions.
kerr_t OrvaneEditorChNamesTableView::cellDefault() {
    OrvaneEditorChNamesModel* m = chNamesModel();
    const QModelIndexList cells = selectedCells();
    if (m == nullptr || cells.isEmpty()) return kFail;
    for (const QModelIndex& i : cells) (void)m->setDefault(i);
    return 0;
}

kerr_t OrvaneEditorChNamesTableView::colDefault(const QList<int>& params) {
    OrvaneEditorChNamesModel* m = chNamesModel();
    if (m == nullptr || params.size() != 1 || params[0] == COLUMN_NONE) return kFail;
    if (!confirm(QStringLiteral("Set Parameters to Default ?"))) return kFail;
    QList<int> columns;
    (void)getParamColumns(columns, params[0]);
    for (int c : columns)
        for (int r = 0; r < m->rowCount(); ++r) (void)m->setDefault(m->index(r, c));
    return 0;
}

kerr_t OrvaneEditorChNamesTableView::chDefault() {
    OrvaneEditorChNamesModel* m = chNamesModel();
    const QModelIndexList cells = selectedCells();
    if (m == nullptr || cells.isEmpty() || selectionModel() == nullptr) return kFail;
    // Returns just rows selected over their full width, which the row selection in actSelectAction
    // provides. The rows supply the channel names for the question, and none means nothing is
    // reset.
    const QModelIndexList rows = selectionModel()->selectedRows(0);
    if (rows.isEmpty()) return kFail;
    QStringList names;
    for (const QModelIndex& r : rows) names << QString::fromStdString(m->chInfo(r).toString(5));
    if (!confirm(QStringLiteral("Reset ") + ChNames::channelListText(names) + QStringLiteral(" to Default ?")))
        return kFail;
    for (const QModelIndex& i : cells) {
        if (i.column() != 0) continue;
        // Starts at column 1, as column 0 identifies the channel, and includes hidden columns, so
        // the whole channel is reset.
        for (int c = 1; c < m->columnCount(); ++c) (void)m->setDefault(m->index(i.row(), c));
    }
    return 0;
}

kerr_t OrvaneEditorChNamesTableView::allDefault() {
    OrvaneEditorChNamesModel* m = chNamesModel();
    const QModelIndexList cells = selectedCells();
    if (m == nullptr || cells.isEmpty()) return kFail;
    if (!confirm(QStringLiteral("Set All Parameters to Default ?"))) return kFail;
    for (const QModelIndex& i : cells) (void)m->setDefault(i);
    return 0;
}

// Whole-table and row selections both copy channel records. The toolbar is reported afterwards
// because new clipboard contents can change whether pasting is possible.
void OrvaneEditorChNamesTableView::copyData() {
    SelectionInformation info;
    if (getSelectionInformation(info) != 0) return;
    switch (info.target) {
        case ChNames::TARGET_ALL:
        case ChNames::TARGET_ROWS: (void)chCopy(); break;
        case ChNames::TARGET_COLUMNS: (void)colCopy(info.params); break;
        case ChNames::TARGET_CELLS: (void)cellCopy(); break;
        default: return;
    }
    (void)emitToolBarIconStateChanged();
}

void OrvaneEditorChNamesTableView::pasteData() {
    SelectionInformation info;
    if (getSelectionInformation(info) != 0) return;
    switch (info.target) {
        case ChNames::TARGET_ALL:
        case ChNames::TARGET_ROWS: (void)chPaste(); break;
        case ChNames::TARGET_COLUMNS: (void)colPaste(info.params); break;
        case ChNames::TARGET_CELLS: (void)cellPaste(); break;
        default: break;
    }
}

void OrvaneEditorChNamesTableView::setDefaultData() {
    SelectionInformation info;
    if (getSelectionInformation(info) != 0) return;
    switch (info.target) {
        case ChNames::TARGET_ALL: (void)allDefault(); break;
        case ChNames::TARGET_ROWS: (void)chDefault(); break;
        case ChNames::TARGET_COLUMNS: (void)colDefault(info.params); break;
        case ChNames::TARGET_CELLS: (void)cellDefault(); break;
        default: break;
    }
}

kerr_t OrvaneEditorChNamesTableView::getToolBarActionState(ChNames::ToolBarActionState& state) const {
    if (QGuiApplication::clipboard() == nullptr) return kFail;
    SelectionInformation info;
    if (getSelectionInformation(info) != 0) return kFail;
    // An emptied clipboard holds no formats; Copy and Default still apply (the
    // window empties it when it opens).
    const QMimeData* data = clipboardData();
    ChNames::ClipboardFormats formats;
    if (data != nullptr) {
        formats.channels = data->hasFormat(chIdType());
        formats.icon = data->hasFormat(kIcon);
        formats.name = data->hasFormat(kName);
        formats.text = data->hasFormat(kText);
    }
    // Becomes false at the first selected cell whose channel is not of category 11. With no cells
    // it would stay true, hence the isEmpty test when it is passed on.
    bool allMonitor = true;
    const QModelIndexList cells = selectedCells();
    for (const QModelIndex& i : cells)
        if (chInfo(i).getCategory() != 11) {
            allMonitor = false;
            break;
        }
    state = ChNames::availability(info, formats, allMonitor && !cells.isEmpty());
    return 0;
}

kerr_t OrvaneEditorChNamesTableView::emitToolBarIconStateChanged() {
    ChNames::ToolBarActionState state;
    // On failure no signal is sent, so the toolbar keeps its last state.
    if (getToolBarActionState(state) != 0) return kFail;
    emit toolBarActionStateChanged(state);
    return 0;
}

// --------------------------------------------------------- stereo links

kerr_t OrvaneEditorChNamesTableView::setStLinkActState(const QModelIndex& index, bool on) {
    // The index is just checked for validity; the visibility is the same for both actions
    // whichever channel it names.
    if (!index.isValid() || !m_Actions.complete()) return kFail;
    m_Actions.linkAbove->setVisible(on);
    m_Actions.linkBelow->setVisible(on);
    return 0;
}

kerr_t OrvaneEditorChNamesTableView::hideStLinkMenu() {
    if (!m_Actions.complete()) return kFail;
    m_Actions.linkAbove->setVisible(false);
    m_Actions.linkBelow->setVisible(false);
    return 0;
}

// Sets the check marks from the stored link. For id 3 linked with id 4 the partner is below, so
// linkBelow is checked and linkAbove is not. If the channel may not be linked, the marks stay
// untouched. setChecked does not emit triggered, so setStLink is not called again from here.
kerr_t OrvaneEditorChNamesTableView::updateStereoLinkActCheckState(const OrvaneChInfo& ch) {
    if (!m_Actions.complete() || !m_LinkControl.isStereoLinkPermitted(ch)) return kFail;
    if (m_LinkControl.isStereoLink(ch)) {
        OrvaneChInfo partner(-1, -1, false);
        (void)m_LinkControl.getStereoLinkPair(ch, partner);
        const bool below = ch.getId() < partner.getId();
        m_Actions.linkBelow->setChecked(below);
        m_Actions.linkAbove->setChecked(!below);
    } else {
        m_Actions.linkBelow->setChecked(false);
        m_Actions.linkAbove->setChecked(false);
    }
    return 0;
}

// The actions come from outside through setActions, so a view that is not on screen ignores them.
void OrvaneEditorChNamesTableView::setStLink(bool checked) {
    if (isHidden() || !isVisible() || model() == nullptr) return;
    QModelIndexList column0;
    for (const QModelIndex& i : selectedCells())
        if (i.column() == 0) column0 << i;
    // A link starts from exactly one channel; with several column 0 cells selected it would be
    // unclear which one is meant.
    if (column0.size() != 1) return;
    const int row = column0.first().row();
    const OrvaneChInfo ch = chInfo(column0.first());
    if (checked) {
        const bool above = sender() == m_Actions.linkAbove;
        // The neighbour is the row above or below in the table. At the first or last row there is
        // none, and the isValid test keeps a link from being made.
        const OrvaneChInfo other = chInfo(model()->index(above ? row - 1 : row + 1, 0));
        if (other.isValid()) (void)m_LinkControl.makeStereoLink(ch, other);
    } else {
        (void)m_LinkControl.breakStereoLink(ch);
    }
    // The icons are refreshed from m_LinkControl, not from checked, so a link that was refused is
    // not drawn as made.
    updateStLinkIcon();
    (void)updateStereoLinkActCheckState(ch);
}

void OrvaneEditorChNamesTableView::updateStLinkIcon() {
    for (OrvaneEditorChNamesStLinkIcon* icon : m_StLinkIcons) {
        if (icon == nullptr) continue;
        if (icon->IconState() != OrvaneEditorChNamesStLinkIcon::STATE_FIXED) {
            OrvaneChInfo partner(-1, -1, false);
            // Linked means that the first channel's partner is exactly the icon's second channel
            // and that this one is linked as well; a link to some other channel leaves the icon
            // unlinked. Fixed icons keep their state.
            const bool linked = m_LinkControl.getStereoLinkPair(icon->firstCh(), partner) == 0 &&
                                partner == icon->secondCh() && m_LinkControl.isStereoLink(icon->secondCh());
            (void)icon->setIconState(linked ? OrvaneEditorChNamesStLinkIcon::STATE_LINKED
                                            : OrvaneEditorChNamesStLinkIcon::STATE_UNLINKED);
        }
        // Shows the icon whatever its state, which also undoes an earlier hideStIcons(true).
        icon->show();
        icon->raise();
    }
}

// Centres each icon on the border between its row and the next. A row at y = 40 with height 20 and
// an icon 10 high gives y = 55, so the icon spans 55 to 65 around the border at 60. Row 0's height
// stands for the others, so rows must be equally high. Scrolling moves these positions, so the
// method has to run again afterwards.
kerr_t OrvaneEditorChNamesTableView::updateStIconPosition() {
    if (m_StLinkIcons.isEmpty()) return kFail;
    for (OrvaneEditorChNamesStLinkIcon* icon : m_StLinkIcons)
        if (icon != nullptr)
            icon->move(columnViewportPosition(0) + 1, rowViewportPosition(icon->row()) + rowHeight(0) - icon->height() / 2);
    return 0;
}

kerr_t OrvaneEditorChNamesTableView::hideStIcons(bool hide) {
    if (m_StLinkIcons.isEmpty()) return kFail;
    for (OrvaneEditorChNamesStLinkIcon* icon : m_StLinkIcons) {
        if (icon == nullptr) return kFail;
        icon->setVisible(!hide);
    }
    return 0;
}

}  // namespace ORVANE
