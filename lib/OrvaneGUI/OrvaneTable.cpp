/*
 * Shows a long list through a small set of cell widgets that are reused as the view moves.
 * calcIndexRange() turns an offset into a span of lines; lines in it without a cell get a spare
 * one through modifyCell() or a new one through makeCell(), and alignCells() places them by index.
 * During a move willOffsetChange() fills the new span, and the queued offsetChanged() slot later
 * deletes what fell out of view. Selection belongs to the callback's items, so lines without a
 * cell can be selected too.
 */
#include "OrvaneGUI/OrvaneTable.h"

#include <math.h>

namespace ORVANE {

using UIWidgets::PATableCell;
using UIWidgets::RES_NONE;

namespace {
// Serves two purposes: as an argument to reload() it keeps the row count, and as the result of
// selected() it means that no line is selected.
constexpr unsigned int kKeep = 0xFFFFFFFF;

// Both ends are included; a span whose last is below its first, such as 1 to 0, holds nothing.
bool inside(unsigned int index, unsigned int first, unsigned int last) { return index >= first && index <= last; }

QString keyText(const ItemCache& item) {
    bool ok = false;
    const KVariant key = item.key();
    const char* text = key.toString(&ok);
    return ok && text != nullptr ? QString::fromUtf8(text) : QString();
}
}  // namespace

// Only the view scope gets cells: a list of a thousand items would
// otherwise build a thousand cell widgets here and collect them later.
OrvaneTable::OrvaneTable(QWidget* parent, Qt::Orientation orientation, unsigned int rowCount, ICallBack& callback)
    : PATable(parent, orientation, rowCount, callback, false), m_CellSize(callback.getCellSize(this, 0)) {
    // Queued, so cells are deleted from the event loop and not in the middle of the code that
    // changes the offset.
    connect(this, SIGNAL(offsetChanged()), this, SLOT(offsetChanged()), Qt::QueuedConnection);
    (void)reloadCellsInViewScope();
}

kerr_t OrvaneTable::createCells() { return reloadCellsInViewScope(); }

kerr_t OrvaneTable::reload(unsigned int rowCount) {
    if (rowCount != kKeep) {
        m_RowCount = rowCount;
        setDecayByRowCount();
    }
    return reloadCellsInViewScope();
}

void OrvaneTable::makeCell(unsigned int line) {
    PATableCell* cell = callback().createCell(this, line, &contentBase());
    if (cell == nullptr) return;
    // Other cell types go back to the callback, because the rest of the class casts entries of
    // cells() to OrvaneTableCell without a check.
    if (OrvaneTableCell* own = qobject_cast<OrvaneTableCell*>(cell))
        cells().append(own);
    else
        (void)callback().disposeCell(this, line, cell);
}

kerr_t OrvaneTable::reloadCellsInViewScope() {
    int first = 0, last = -1;
    calcIndexRange(offsetValue(), first, last);
    m_FirstLine = (unsigned)first;
    for (int line = first; line <= last; ++line) {
        // A line that already has a cell keeps it untouched.
        if (searchCellAtIndex((unsigned)line) != nullptr) continue;
        OrvaneTableCell* free = cells().isEmpty() ? nullptr : getDisusedCell((unsigned)first, (unsigned)last);
        if (free != nullptr)
            (void)callback().modifyCell(this, (unsigned)line, free);
        else
            makeCell((unsigned)line);
    }
    (void)align();
    // Runs after the loop so that cells out of view could first be reused. With no rows the span
    // is 0 to 0, and the row count test there removes what is left.
    if (last >= first) garbageCollection((unsigned)first, (unsigned)last);
    return RES_NONE;
}

kerr_t OrvaneTable::align() {
    // The content spans all rows, not just those with cells: 50 rows of size 20 give a length of
    // 1000.
    const int along = m_CellSize * (int)m_RowCount;
    if (orientation() == Qt::Vertical)
        contentBase().resize(kContentCross, along);
    else
        contentBase().resize(along, kContentCross);
    emit contentResized();
    return alignCells();
}

kerr_t OrvaneTable::alignCells() {
    const bool vertical = orientation() == Qt::Vertical;
    for (PATableCell* c : cells()) {
        OrvaneTableCell* cell = static_cast<OrvaneTableCell*>(c);
        // Position follows from the index alone, since reuse leaves the list in no particular
        // order.
        const int at = (int)cell->index() * m_CellSize;
        if (vertical)
            cell->move(0, at);
        else
            cell->move(at, 0);
        cell->setLineOffset(at);
        // Qt keeps a child widget hidden if it is added after its parent was shown, so new cells
        // need this.
        cell->show();
    }
    return RES_NONE;
}

OrvaneTableCell* OrvaneTable::searchCellAtIndex(unsigned int line) const {
    // The cast is there because cells() is not const; the list is not changed.
    for (PATableCell* c : const_cast<OrvaneTable*>(this)->cells()) {
        OrvaneTableCell* cell = static_cast<OrvaneTableCell*>(c);
        if (cell->index() == line) return cell;
    }
    return nullptr;
}

int OrvaneTable::calcLineOffset(unsigned int line) const { return (int)line * m_CellSize; }

unsigned int OrvaneTable::calcLine(int offset) const {
    // Guards against division by zero and against a negative offset wrapping to a huge line when
    // cast.
    if (m_CellSize <= 0 || offset < 0) return 0;
    return (unsigned)offset / (unsigned)m_CellSize;
}

// The table's height measures the window whatever the orientation.
void OrvaneTable::calcIndexRange(int offset, int& first, int& last) const {
    if (m_CellSize <= 0) {
        first = 0;
        last = -1;
        return;
    }
    first = (int)floor((double)offset / m_CellSize);
    last = (int)ceil((double)(offset + height()) / m_CellSize);
    if (first < 0) first = 0;
    if (last < 0) last = 0;
    // The limit is the row count itself, so last can name a line one past the final row. first has
    // no such limit: 10 rows of size 20 at offset 300 give 15 and 10, an empty span that callers
    // must test for.
    if (last > (int)m_RowCount) last = (int)m_RowCount;
}

OrvaneTableCell* OrvaneTable::getDisusedCell(unsigned int first, unsigned int last) {
    for (PATableCell* c : cells()) {
        OrvaneTableCell* cell = static_cast<OrvaneTableCell*>(c);
        if (!inside(cell->index(), first, last)) return cell;
    }
    return nullptr;
}

OrvaneTableCell* OrvaneTable::getDisusedCell(unsigned int first1, unsigned int last1, unsigned int first2,
                                             unsigned int last2) {
    for (PATableCell* c : cells()) {
        OrvaneTableCell* cell = static_cast<OrvaneTableCell*>(c);
        if (!inside(cell->index(), first1, last1) && !inside(cell->index(), first2, last2)) return cell;
    }
    return nullptr;
}

// A cell left on a line that a shorter list no longer has goes too: its
// item may be gone with the line.
void OrvaneTable::garbageCollection(unsigned int first, unsigned int last) {
    QList<PATableCell*>& list = cells();
    // Walks backwards so that removing an entry does not shift those still to be checked.
    for (int i = list.size() - 1; i >= 0; --i) {
        OrvaneTableCell* cell = static_cast<OrvaneTableCell*>(list[i]);
        if (inside(cell->index(), first, last) && cell->index() < m_RowCount) continue;
        list.removeAt(i);
        delete cell;
    }
}

void OrvaneTable::prepareCellsInViewScope(int oldFirst, int oldLast, unsigned int first, unsigned int last) {
    if (last < first) return;
    // An empty old scope (last below first) holds no line.
    const unsigned int oF = oldLast < oldFirst ? 1u : (unsigned)oldFirst;
    // Cast as it stands, a last of -1 would become 0xFFFFFFFF and the old span would claim every
    // line, leaving no cell free for reuse.
    const unsigned int oL = oldLast < oldFirst ? 0u : (unsigned)oldLast;
    for (unsigned int line = first; line <= last; ++line) {
        if (searchCellAtIndex(line) != nullptr) continue;
        OrvaneTableCell* free = getDisusedCell(oF, oL, first, last);
        if (free != nullptr)
            (void)callback().modifyCell(this, line, free);
        else
            makeCell(line);
    }
}

kerr_t OrvaneTable::willOffsetChange(int newOffset) {
    int oldFirst = 0, oldLast = -1, first = 0, last = -1;
    calcIndexRange(offsetValue(), oldFirst, oldLast);
    calcIndexRange(newOffset, first, last);
    // last lies one past the visible lines, so last - first is their number; an unchanged first
    // line with that many cells needs no work.
    if ((unsigned)first == m_FirstLine && cells().size() == last - first) return RES_NONE;
    m_FirstLine = (unsigned)first;
    QString text;
    double value = 0.0;
    // Taken before cells are reused, because modifyCell() may give the selected cell another item;
    // the animation position is put back afterwards.
    getCurrentSelectedInfo(text, value);
    if (last >= first) prepareCellsInViewScope(oldFirst, oldLast, (unsigned)first, (unsigned)last);
    setCurrentSelectedInfo(text, value);
    return alignCells();
}

void OrvaneTable::offsetChanged() {
    int first = 0, last = -1;
    calcIndexRange(offsetValue(), first, last);
    if (last >= first) garbageCollection((unsigned)first, (unsigned)last);
}

kerr_t OrvaneTable::setSelectedToCell(unsigned int line, bool selected) {
    // With a cell the change goes through the widget, otherwise straight to the callback, so lines
    // out of view are covered as well.
    if (OrvaneTableCell* cell = searchCellAtIndex(line)) {
        (void)cell->setSelected(selected);
        return RES_NONE;
    }
    return callback().setSelected(this, line, selected);
}

kerr_t OrvaneTable::clearSelected() {
    for (unsigned int line = 0; line < m_RowCount; ++line) (void)setSelectedToCell(line, false);
    // Sent once after the whole loop, not per line.
    emit changeSelected();
    return RES_NONE;
}

kerr_t OrvaneTable::clearSelected(unsigned int line) {
    const kerr_t r = setSelectedToCell(line, false);
    emit changeSelected();
    return r;
}

kerr_t OrvaneTable::setSelected(unsigned int line, bool multiple) {
    // selected() gives the lowest selected line; choosing that one again changes nothing and sends
    // no signal.
    if (line == selected()) return RES_NONE;
    if (multiple) {
        (void)setSelectedToCell(line, true);
    } else {
        for (unsigned int l = 0; l < m_RowCount; ++l) (void)setSelectedToCell(l, l == line);
    }
    emit changeSelected();
    return RES_NONE;
}

unsigned int OrvaneTable::selected() const {
    // Asks the callback and not the cells, since most lines of a long list may have no cell.
    for (unsigned int line = 0; line < m_RowCount; ++line)
        if (callback().getSelected(this, line)) return line;
    return kKeep;
}

kerr_t OrvaneTable::selected(QList<unsigned int>& list) const {
    list.clear();
    for (unsigned int line = 0; line < m_RowCount; ++line)
        if (callback().getSelected(this, line)) list.append(line);
    return RES_NONE;
}

void OrvaneTable::getCurrentSelectedInfo(QString& text, double& value) {
    text.clear();
    value = 0.0;
    for (PATableCell* c : cells()) {
        OrvaneTableCell* cell = static_cast<OrvaneTableCell*>(c);
        // The first selected cell that has an item is used; with none, the text stays empty and
        // the value 0.
        if (!cell->isSelected() || cell->itemCache() == nullptr) continue;
        text = keyText(*cell->itemCache());
        value = cell->getTimeLineValue();
        return;
    }
}

void OrvaneTable::setCurrentSelectedInfo(const QString& text, double value) {
    for (PATableCell* c : cells()) {
        OrvaneTableCell* cell = static_cast<OrvaneTableCell*>(c);
        // Goes by the item's flag, not the cell's own state; switching the cell off and on below
        // brings the two together.
        if (cell->itemCache() == nullptr || !cell->itemCache()->selected) continue;
        // Another item in the selected cell restarts its animation.
        if (keyText(*cell->itemCache()) != text) value = 0.0;
        (void)cell->setSelected(false);
        (void)cell->setSelected(true);
        // Must follow the switching, which would otherwise come after the restored position.
        cell->setTimeLineValue(value);
        return;
    }
}

bool OrvaneTable::panelButtonPress(UIWidgets::HUIButtonEvent* e) {
    if (e == nullptr) return false;
    bool consumed = false;
    // Directly connected slots answer through the reference before emit returns; with no slot
    // connected the press counts as not consumed.
    emit delegatePanelButtonPress(*e, consumed);
    return consumed;
}

}  // namespace ORVANE
