/*
 * Keeps a scrolling line of cells along one axis, with single or multiple selection and encoder
 * stepping. The callback creates, refreshes and measures the cells; m_Cells holds them in line
 * order on the content base. align() turns the sizes into positions and stores each cell's offset,
 * which stepping later uses to scroll the selected line into view. Whatever changes the cells or
 * their sizes therefore has to be followed by align().
 */
#include "UI/GUIWidget/gui_PATable.h"

#include "UI/GUIWidget/gui_EncoderStride_p.h"

namespace UIWidgets {

namespace {
// Means no selection when returned by selected(), and keep the present row count when given to
// reload().
const unsigned kNone = 0xFFFFFFFFu;
// The function part of the touch-and-turn encoder's panel id.
const unsigned kTouchAndTurn = 8;
const float kShortDecay = 0.6f;
const float kLongDecay = 0.9f;
}  // namespace

kerr_t PATableCell::setSelected(bool selected) {
    if (selected != m_Selected) {
        m_Selected = selected;
        update();
    }
    return RES_NONE;
}

PATable::PATable(QWidget* parent, Qt::Orientation orientation, unsigned int rowCount, ICallBack& callback)
    : PATable(parent, orientation, rowCount, callback, true) {}

// The callback is kept by reference and must outlive the table. With createAllCells it is already
// called from here, when the part of a derived table is not yet constructed.
PATable::PATable(QWidget* parent, Qt::Orientation orientation, unsigned int rowCount, ICallBack& callback,
                 bool createAllCells)
    : PAScrollArea(parent), m_RowCount(rowCount), m_Orientation(orientation), m_Callback(callback),
      m_ContentBase(nullptr) {
    (void)setScrollType(orientation);
    momentumEnabled = true;
    // A tap on a line that wobbles stays a tap: the lines hold still until
    // the finger has moved the drag distance.
    setWaitForDrag(true);
    setObjectName(QStringLiteral("PATableScrollArea"));
    m_ContentBase.setObjectName(QStringLiteral("ContentBase"));
    if (parent != nullptr) setGeometry(0, 0, parent->width(), parent->height());
    (void)setContentWidgetWithoutSignal(&m_ContentBase);
    // Qualified: a derived table's override must not run before it exists.
    if (createAllCells) (void)PATable::createCells();
    // align() does this too, but it has not run when createAllCells is false.
    setDecayByRowCount();
}

// The content base, a member, leaves the Qt tree before the scroll area's
// destruction reaches its children; the cells go with it.
PATable::~PATable() {}

void PATable::setDecayByRowCount() { setMomentumDecay(m_RowCount > ShortTableLines ? kLongDecay : kShortDecay); }

// The index in m_Cells serves as the line number elsewhere, which holds as long as the callback
// returns a cell for each line.
kerr_t PATable::createCells() {
    for (unsigned line = 0; line < m_RowCount; ++line) {
        PATableCell* cell = m_Callback.createCell(this, line, &m_ContentBase);
        if (cell != nullptr) m_Cells.append(cell);
    }
    return align();
}

// Advances by the callback's sizes, not by the cells' own: sizes 30, 40 and 30 give offsets 0, 30
// and 70 and a content length of 100. The widest cell sets the extent across.
kerr_t PATable::align() {
    int position = 0, cross = 0;
    const bool horizontal = m_Orientation == Qt::Horizontal;
    for (int i = 0; i < m_Cells.size(); ++i) {
        const int size = m_Callback.getCellSize(this, (unsigned)i);
        PATableCell* cell = m_Cells[i];
        if (cell != nullptr) {
            if (horizontal)
                cell->move(position, 0);
            else
                cell->move(0, position);
            cell->setLineOffset(position);
            const int c = horizontal ? cell->height() : cell->width();
            if (c > cross) cross = c;
        }
        position += size;
    }
    if (horizontal)
        m_ContentBase.resize(position, cross);
    else
        m_ContentBase.resize(cross, position);
    setDecayByRowCount();
    emit contentResized();
    return RES_NONE;
}

kerr_t PATable::reload(unsigned int rowCount) {
    if (rowCount != kNone) m_RowCount = rowCount;
    if (rowCount != kNone && rowCount != (unsigned)m_Cells.size()) {
        if (rowCount > (unsigned)m_Cells.size()) {
            for (int i = 0; i < m_Cells.size(); ++i) (void)m_Callback.modifyCell(this, (unsigned)i, m_Cells[i]);
            for (unsigned line = (unsigned)m_Cells.size(); line < rowCount; ++line) {
                PATableCell* cell = m_Callback.createCell(this, line, &m_ContentBase);
                if (cell == nullptr) continue;
                cell->setEnabled(true);
                // Qt does not show a child added to an already visible parent by itself.
                cell->show();
                m_Cells.append(cell);
            }
        } else {
            while ((unsigned)m_Cells.size() > rowCount) delete m_Cells.takeLast();
            for (int i = 0; i < m_Cells.size(); ++i) (void)m_Callback.modifyCell(this, (unsigned)i, m_Cells[i]);
        }
        return align();
    }
    for (int i = 0; i < m_Cells.size(); ++i) (void)m_Callback.modifyCell(this, (unsigned)i, m_Cells[i]);
    return align();
}

PATableCell* PATable::tableCell(unsigned int line) const {
    return line < (unsigned)m_Cells.size() ? m_Cells[(int)line] : nullptr;
}

kerr_t PATable::setSelected(unsigned int line, bool multiple) {
    if (line >= cellCount()) return ERR;
    if (line == selected()) return RES_NONE;
    if (multiple) {
        // A derived table may count rows without cells, so the lookup can give null here.
        if (PATableCell* cell = tableCell(line)) (void)cell->setSelected(true);
    } else {
        for (int i = 0; i < m_Cells.size(); ++i)
            if (m_Cells[i] != nullptr) (void)m_Cells[i]->setSelected((unsigned)i == line);
    }
    emit changeSelected();
    return RES_NONE;
}

void PATable::slotSetSelected(ksize32_t index, bool multiple) { (void)setSelected(index, multiple); }

kerr_t PATable::clearSelected() {
    for (PATableCell* cell : m_Cells)
        if (cell != nullptr) (void)cell->setSelected(false);
    emit changeSelected();
    return RES_NONE;
}

kerr_t PATable::clearSelected(unsigned int line) {
    PATableCell* cell = tableCell(line);
    if (cell == nullptr) return ERR;
    (void)cell->setSelected(false);
    emit changeSelected();
    return RES_NONE;
}

// With several lines selected this gives the lowest one.
unsigned int PATable::selected() const {
    for (int i = 0; i < m_Cells.size(); ++i)
        if (m_Cells[i] != nullptr && m_Cells[i]->isSelected()) return (unsigned)i;
    return kNone;
}

kerr_t PATable::selected(QList<unsigned int>& list) const {
    list.clear();
    for (int i = 0; i < m_Cells.size(); ++i)
        if (m_Cells[i] != nullptr && m_Cells[i]->isSelected()) list.append((unsigned)i);
    return RES_NONE;
}

// The old cell is neither deleted nor hidden; that stays with the caller. Without realign the new
// cell keeps its own place and line offset until the next align().
kerr_t PATable::replace(unsigned int line, PATableCell& cell, bool realign) {
    // Checked against the list itself: a derived table may count rows
    // without cells.
    if (line >= (unsigned)m_Cells.size()) return ERR;
    m_Cells[(int)line] = &cell;
    if (realign) (void)align();
    return RES_NONE;
}

// Only forgets the pointers: no cell is deleted, and m_RowCount stays.
kerr_t PATable::detatchAllCells() {
    m_Cells.clear();
    return RES_NONE;
}

kerr_t PATable::substituteUpdate() {
    update();
    m_ContentBase.update();
    const QRect area = geometry();
    for (PATableCell* cell : m_Cells) {
        if (cell == nullptr) continue;
        // mapTo() needs the table among the cell's ancestors, which also binds cells passed to
        // replace().
        const QRect r(cell->mapTo(this, QPoint(0, 0)), cell->size());
        if (r.intersects(area)) cell->update();
    }
    setDecayByRowCount();
    return RES_NONE;
}

int PATable::calcLineOffset(unsigned int line) const {
    const PATableCell* cell = tableCell(line);
    return cell != nullptr ? cell->lineOffset() : 0;
}

// Gives the first line that starts at or after the offset. With lines of 30, offset 30 gives 1 and
// offset 31 gives 2; an offset past the last start gives the line count, which is no valid line.
unsigned int PATable::calcLine(int offset) const {
    const unsigned count = cellCount();
    if (offset < 1 || count == 0) return 0;
    unsigned line = 0;
    long long sum = 0;
    while (line < count && sum < offset) sum += m_Callback.getCellSize(this, line++);
    return line;
}

kerr_t PATable::incDecSelected(int delta, int speed) {
    const unsigned n = cellCount();
    if (n == 0) return RES_NONE;
    const int offset = offsetValue();
    long long start = selected();
    if (start == kNone) {
        if (delta < 0) {
            start = calcLine(offset);
        } else {
            // The visible extent is the table's height, as the encoder
            // drives vertical lists.
            const unsigned f = calcLine(offset + height() + 1);
            start = f <= 1 ? 0 : f - 2;
        }
    }
    const unsigned stride = encoderStride(n, speed < 0 ? 0u : (unsigned)speed);
    long long target = start + (long long)delta * stride;
    if (target < 0) target = 0;
    if (target > (long long)n - 1) target = n - 1;
    const unsigned line = (unsigned)target;
    const int o = calcLineOffset(line);
    (void)setSelected(line, false);
    const int size = m_Callback.getCellSize(this, line);
    if (o < offset)
        setOffsetValue(o);
    else if (offset + height() < o + size)
        setOffsetValue(o + size - height());
    return RES_NONE;
}

// Only the direction of the ticks counts; the stride comes from the speed.
bool PATable::panelEncoderTick(HUIEncoderEvent* e) {
    if (e == nullptr || e->panelId().function() != kTouchAndTurn) return false;
    (void)incDecSelected(e->ticks() > 0 ? 1 : -1, (int)e->speed());
    (void)substituteUpdate();
    return true;
}

}  // namespace UIWidgets
