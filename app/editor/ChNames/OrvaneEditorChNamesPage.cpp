/*
 * Keeps two table views of one model in step, so that the first three columns stay put while the
 * rest scroll. A derived constructor runs createTableView and then initPage, which lays the fixed
 * table over the scrolling one, shares the selection and wires the signals. From then on scroll
 * positions pass both ways, a finished cell action brings the current cell into view, and a resize
 * recomputes the geometry. Edit commands go to the scrolling table alone.
 */
#include "ChNames/OrvaneEditorChNamesPage.h"

#include <QHeaderView>
#include <QScrollBar>

#include <new>

#include "ChNames/OrvaneEditorChNamesInputModel.h"
#include "ChNames/OrvaneEditorChNamesInputTableView.h"
#include "ChNames/OrvaneEditorChNamesOutputModel.h"
#include "ChNames/OrvaneEditorChNamesStLinkIcon.h"
#include "EditorShared_p.h"

namespace ORVANE {

namespace {
}

// Last frame width read from a scrolling table, kept for calls made while there is none.
int OrvaneEditorChNamesPage::s_FrameWidth = 0;
// 0 means not measured yet; scrollBarHeight fills it once a table has a laid-out viewport.
int OrvaneEditorChNamesPage::s_ScrollBarHeight = 0;

// No tables are built here: createTableView is pure virtual and cannot be reached while the base
// constructor runs, so the derived constructors call it.
OrvaneEditorChNamesPage::OrvaneEditorChNamesPage(QWidget* parent) : QWidget(parent) {}

OrvaneEditorChNamesPage::~OrvaneEditorChNamesPage() {
    // The tables go before the model they show.
    delete m_FixedTable;
    // The fixed table borrows this one's selection model, so it has to be gone first.
    delete m_ScrollTable;
    m_FixedTable = m_ScrollTable = nullptr;
}

// Needs all three objects from createTableView and fails before touching anything if one is null,
// which is how a failed allocation shows up here.
kerr_t OrvaneEditorChNamesPage::initPage() {
    if (m_Model == nullptr || m_ScrollTable == nullptr || m_FixedTable == nullptr) return kFail;
    m_ScrollTable->setGeometry(0, 0, width(), height());
    const int fw = frameWidth();
    m_FixedTable->setGeometry(fw, fw, widthOfColumn(0, 2), height() - 17);
    // Qt accepts a shared selection model only when both views show the same model, which
    // createTableView ensures.
    m_FixedTable->setSelectionModel(m_ScrollTable->selectionModel());
    for (int c = 3; c < m_FixedTable->model()->columnCount(); ++c) m_FixedTable->setColumnHidden(c, true);
    m_FixedTable->setStyleSheet(QStringLiteral("QTableView { border : 0px solid black; gridline-color: gray; "
                                               "selection-color: #3b99fc; selection-background-color: lightgray; "
                                               "font-size:12pt}"));
    // Hidden bars still hold a position, so this table can be scrolled by following the other one.
    m_FixedTable->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_FixedTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    (void)m_ScrollTable->hideStIcons(true);
    m_ScrollTable->show();
    m_FixedTable->show();
    // The two siblings overlap, so the fixed table must be on top to cover the same columns of the
    // scrolling one.
    m_ScrollTable->stackUnder(m_FixedTable);

    using View = OrvaneEditorChNamesTableView;
    connect(m_FixedTable, &View::finishedActionCell, this, &OrvaneEditorChNamesPage::scrollTableView);
    connect(m_ScrollTable, &View::finishedActionCell, this, &OrvaneEditorChNamesPage::scrollTableView);
    // Each pair of bars is tied in both directions without looping, because a scroll bar emits
    // valueChanged only when its value really changes.
    connect(m_ScrollTable->verticalBar(), &QScrollBar::valueChanged, m_FixedTable->verticalBar(), &QScrollBar::setValue);
    connect(m_ScrollTable->horizontalBar(), &QScrollBar::valueChanged, m_FixedTable->horizontalBar(),
            &QScrollBar::setValue);
    connect(m_FixedTable->verticalBar(), &QScrollBar::valueChanged, m_ScrollTable->verticalBar(), &QScrollBar::setValue);
    connect(m_FixedTable->horizontalBar(), &QScrollBar::valueChanged, m_ScrollTable->horizontalBar(),
            &QScrollBar::setValue);
    connect(m_FixedTable, &View::cursorWillMoveToHiddenIndex, this, &OrvaneEditorChNamesPage::moveCursorToHiddenIndex);
    // Connected after scrollTableView on the same signal, and Qt calls slots in connection order,
    // so the cell is scrolled into view before the focus may move.
    connect(m_ScrollTable, &View::finishedActionCell, this, &OrvaneEditorChNamesPage::changeCurrentTable);
    connect(m_ScrollTable, &View::dataWillBeChanged, this, &OrvaneEditorChNamesPage::dataWillBeChanged);
    connect(m_ScrollTable, &View::toolBarActionStateChanged, this, &OrvaneEditorChNamesPage::toolBarActionStateChanged);
    connect(m_FixedTable, &View::toolBarActionStateChanged, this, &OrvaneEditorChNamesPage::toolBarActionStateChanged);
    return 0;
}

kerr_t OrvaneEditorChNamesPage::setActions(const ChNames::Actions& actions) {
    if (m_ScrollTable != nullptr) (void)m_ScrollTable->setActions(actions);
    if (m_FixedTable != nullptr) (void)m_FixedTable->setActions(actions);
    return 0;
}

// Like the commands below, this needs only the scrolling table, because the selection is common to
// both.
kerr_t OrvaneEditorChNamesPage::setDefaultData() {
    if (m_ScrollTable != nullptr) m_ScrollTable->setDefaultData();
    return 0;
}
kerr_t OrvaneEditorChNamesPage::copyData() {
    if (m_ScrollTable != nullptr) m_ScrollTable->copyData();
    return 0;
}
kerr_t OrvaneEditorChNamesPage::pasteData() {
    if (m_ScrollTable != nullptr) m_ScrollTable->pasteData();
    return 0;
}
kerr_t OrvaneEditorChNamesPage::selectCh() {
    if (m_ScrollTable != nullptr) m_ScrollTable->selectCh();
    return 0;
}
kerr_t OrvaneEditorChNamesPage::getToolBarActionState(ChNames::ToolBarActionState& state) {
    if (m_ScrollTable != nullptr) (void)m_ScrollTable->getToolBarActionState(state);
    return 0;
}

void OrvaneEditorChNamesPage::updateParams() {
    if (m_ScrollTable != nullptr) m_ScrollTable->updateParams();
}

// Rows, columns and headers are sized before titles and icons are repositioned, so these work from
// the final sizes.
kerr_t OrvaneEditorChNamesPage::updateCellSize() {
    if (m_ScrollTable == nullptr || m_FixedTable == nullptr) return kFail;
    m_FixedTable->resizeRowsToContents();
    m_FixedTable->resizeColumnsToContents();
    m_ScrollTable->resizeRowsToContents();
    m_ScrollTable->resizeColumnsToContents();
    m_ScrollTable->horizontalHeader()->resizeSections(QHeaderView::ResizeToContents);
    m_FixedTable->horizontalHeader()->resizeSections(QHeaderView::ResizeToContents);
    (void)m_FixedTable->updateTitleHeaderPosition();
    (void)m_ScrollTable->updateTitleHeaderPosition();
    (void)m_FixedTable->updateStIconPosition();
    (void)m_ScrollTable->updateStIconPosition();
    return 0;
}

int OrvaneEditorChNamesPage::frameWidth() const {
    if (m_ScrollTable == nullptr) return s_FrameWidth;
    s_FrameWidth = m_ScrollTable->frameWidth();
    return s_FrameWidth;
}

// Adds contents width plus line width for each column, both ends included; a reversed range gives
// 0. With contents of 40, 9 and 120 and a line of 1, widthOfColumn(0, 2) is 41 + 10 + 121 = 172.
// The sizes come from the model, not from the table's current column widths.
int OrvaneEditorChNamesPage::widthOfColumn(int first, int last) const {
    if (last < first || m_ScrollTable == nullptr) return 0;
    const bool names = m_ScrollTable->chNamesModel() != nullptr;
    const int line = m_ScrollTable->lineWidth();
    int width = 0;
    for (int c = first; c <= last; ++c)
        width += (names ? OrvaneEditorChNamesModel::contentsSize(m_ScrollTable->columnType(c)).width() : 0) + line;
    return width;
}

int OrvaneEditorChNamesPage::heightOfRows(int first, int last) const {
    if (last < first || m_ScrollTable == nullptr) return 0;
    int height = 0;
    for (int r = first; r <= last; ++r) height += m_ScrollTable->rowHeight(r);
    return height;
}

// Takes what the table's height leaves beyond viewport and header, frame included: 400 - 355 - 28
// gives 17. A value above 0 is kept for later calls; before that, the next call measures again.
int OrvaneEditorChNamesPage::scrollBarHeight() const {
    if (s_ScrollBarHeight == 0 && m_ScrollTable != nullptr) {
        const int h = m_ScrollTable->height(), v = m_ScrollTable->viewport()->height(),
                  t = m_ScrollTable->horizontalHeader()->height();
        if (v > 0 && h > v) s_ScrollBarHeight = qMax(0, h - v - t);
    }
    return s_ScrollBarHeight;
}

void OrvaneEditorChNamesPage::updateTableGeometry() {
    if (m_ScrollTable == nullptr || m_FixedTable == nullptr) return;
    m_ScrollTable->resize(size());
    m_FixedTable->resize(widthOfColumn(0, 2), height() - scrollBarHeight());
    const int r = m_FixedTable->model()->rowCount() - 1;
    if (r < 0) return;
    QScrollBar* bar = m_ScrollTable->verticalScrollBar();
    const int fixedTop = m_FixedTable->visualRect(m_FixedTable->model()->index(r, 2)).top();
    const int scrollTop = m_ScrollTable->visualRect(m_ScrollTable->model()->index(r, 4)).top();
    // At the bottom end the tables can rest at different offsets. Running both to the top and back
    // to the bottom lines their last rows up again.
    if (fixedTop != scrollTop && bar->value() == bar->maximum()) {
        m_ScrollTable->scrollToTop();
        m_FixedTable->scrollToTop();
        m_ScrollTable->scrollToBottom();
        m_FixedTable->scrollToBottom();
    }
}

void OrvaneEditorChNamesPage::updateTitleHeaderPosition() {
    if (m_FixedTable != nullptr) (void)m_FixedTable->updateTitleHeaderPosition();
    if (m_ScrollTable != nullptr) (void)m_ScrollTable->updateTitleHeaderPosition();
}

void OrvaneEditorChNamesPage::updateStIconPosition() {
    if (m_ScrollTable != nullptr) (void)m_ScrollTable->updateStIconPosition();
    if (m_FixedTable != nullptr) (void)m_FixedTable->updateStIconPosition();
}

void OrvaneEditorChNamesPage::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    updateTableGeometry();
}

void OrvaneEditorChNamesPage::showEvent(QShowEvent* e) { QWidget::showEvent(e); }

// Acts only as a slot of the scrolling table. The focus goes to the fixed table when the current
// cell lies in columns 0 to 2, which that table covers.
void OrvaneEditorChNamesPage::changeCurrentTable() {
    if (sender() != m_ScrollTable || m_ScrollTable == nullptr || m_FixedTable == nullptr) return;
    const int column = m_ScrollTable->currentIndex().column();
    if (column >= 0 && column <= 2) m_FixedTable->setFocus();
}

// Moves the cursor from the fixed table to the column visible beside it. The widths before
// index.column() are added up and the scrolling table is asked what lies at that x: for column 3
// and widths 41, 10 and 121 it looks at 172. When scrolled sideways, that can be a later column
// than 3.
void OrvaneEditorChNamesPage::moveCursorToHiddenIndex(const QModelIndex& index) {
    if (!index.isValid() || sender() != m_FixedTable || m_ScrollTable == nullptr) return;
    m_ScrollTable->setFocus();
    int x = 0;
    for (int c = 0; c < index.column(); ++c)
        x += OrvaneEditorChNamesModel::contentsSize(m_ScrollTable->columnType(c)).width() + m_ScrollTable->lineWidth();
    if (index.column() == 0 || x <= 0) return;
    const int column = m_ScrollTable->columnAt(x);
    if (column < 0) return;
    OrvaneEditorChNamesTableView::CellAction action;
    action.select = OrvaneEditorChNamesTableView::SELECT_SINGLE;
    action.target = ChNames::TARGET_CELLS;
    (void)m_ScrollTable->actCell(m_ScrollTable->model()->index(index.row(), column), action);
}

// A cell from column 3 on can sit inside the scrolling table's viewport and still be covered by
// the fixed table, so that case is moved out by hand instead of through scrollTo.
void OrvaneEditorChNamesPage::scrollTableView() {
    if (m_ScrollTable == nullptr || m_FixedTable == nullptr) return;
    if (sender() == m_ScrollTable) {
        const QModelIndex c = m_ScrollTable->currentIndex();
        const QRect r = m_ScrollTable->visualRect(c);
        const QModelIndex under = m_FixedTable->indexAt(r.topLeft());
        if (under.isValid() && under.column() <= 2 && c.column() >= 3) {
            QScrollBar* bar = m_ScrollTable->horizontalScrollBar();
            // Treats bar values as pixels: with the cell at x 100 and the three widths summing to
            // 169, the bar moves by -69 and the cell ends at 169, just right of the covered part.
            bar->setValue(bar->value() + r.left() -
                          (m_ScrollTable->columnWidth(0) + m_ScrollTable->columnWidth(1) + m_ScrollTable->columnWidth(2)));
        } else {
            m_ScrollTable->scrollTo(c);
        }
    } else if (sender() == m_FixedTable) {
        m_FixedTable->scrollTo(m_FixedTable->currentIndex());
    }
}

// ------------------------------------------------------------ the two pages

OrvaneEditorChNamesInputTablePage::OrvaneEditorChNamesInputTablePage(QWidget* parent) : OrvaneEditorChNamesPage(parent) {
    (void)createTableView();
    (void)initPage();
}

// The model comes first, since both tables take it. A failed allocation returns at once and leaves
// the later pointers null, which makes initPage fail too.
kerr_t OrvaneEditorChNamesInputTablePage::createTableView() {
    m_Model = new (std::nothrow) OrvaneEditorChNamesInputModel(this);
    if (m_Model == nullptr) return kFail;
    m_ScrollTable = new (std::nothrow) OrvaneEditorChNamesInputTableView(m_Model, this);
    if (m_ScrollTable == nullptr) return kFail;
    m_FixedTable = new (std::nothrow) OrvaneEditorChNamesInputTableView(m_Model, this);
    return m_FixedTable != nullptr ? 0 : kFail;
}

QString OrvaneEditorChNamesInputTablePage::chIdType() {
    if (m_ChIdType.isEmpty() && m_ScrollTable != nullptr) m_ChIdType = m_ScrollTable->chIdType();
    return m_ChIdType;
}

OrvaneEditorChNamesOutputTablePage::OrvaneEditorChNamesOutputTablePage(QWidget* parent)
    : OrvaneEditorChNamesPage(parent) {
    (void)createTableView();
    (void)initPage();
}

kerr_t OrvaneEditorChNamesOutputTablePage::createTableView() {
    m_Model = new (std::nothrow) OrvaneEditorChNamesOutputModel(this);
    if (m_Model == nullptr) return kFail;
    m_ScrollTable = new (std::nothrow) OrvaneEditorChNamesOutputTableView(m_Model, this);
    if (m_ScrollTable == nullptr) return kFail;
    m_FixedTable = new (std::nothrow) OrvaneEditorChNamesOutputTableView(m_Model, this);
    return m_FixedTable != nullptr ? 0 : kFail;
}

QString OrvaneEditorChNamesOutputTablePage::chIdType() {
    if (m_ChIdType.isEmpty() && m_ScrollTable != nullptr) m_ChIdType = m_ScrollTable->chIdType();
    return m_ChIdType;
}

}  // namespace ORVANE
