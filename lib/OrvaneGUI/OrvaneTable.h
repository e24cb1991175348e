// The table behind every long list of the console screens. It keeps cell
// widgets only for the lines of its view scope (the visible lines and one
// more): lines that enter take a cell lying outside the scope (rebound
// through the callback's modifyCell) or a new one, and cells whose lines
// left are deleted by a collection queued behind the offset change. Every
// line has the same size, taken from the callback once at construction.
// cellCount() answers the number of items, not of cell widgets. Selection
// lives in the list model; lines without a cell reach it through the
// callback. Vertical lists only. GUI thread only.
#ifndef ORVANEGUI_ORVANETABLE_H
#define ORVANEGUI_ORVANETABLE_H

#include "OrvaneGUI/Common/ItemCache.h"
#include "UI/GUIWidget/gui_PATable.h"

namespace ORVANE {

// One line's cell, bound to an item of the list model (not owned; null for
// a line beyond the list) and to the item's index.
class OrvaneTableCell : public UIWidgets::PATableCell {
    Q_OBJECT
public:
    OrvaneTableCell(QWidget* parent, unsigned int index, ItemCache* item)
        : PATableCell(parent), m_Index(index), m_Item(item) {}

    virtual void setItemCache(ItemCache* item) { m_Item = item; }
    virtual ItemCache* itemCache() const { return m_Item; }
    virtual void setIndex(unsigned int index) { m_Index = index; }
    virtual unsigned int index() const { return m_Index; }
    // The position of a running-text animation; cells that scroll their
    // title keep a real one.
    virtual double getTimeLineValue() const { return 0.0; }
    virtual void setTimeLineValue(double) {}

private:
    unsigned int m_Index;
    ItemCache* m_Item;
};

class OrvaneTable : public UIWidgets::PATable {
    Q_OBJECT
public:
    // Across the axis the content is this wide.
    static constexpr int kContentCross = 770;

    OrvaneTable(QWidget* parent, Qt::Orientation orientation, unsigned int rowCount, ICallBack& callback);

    kerr_t createCells() override;
    // 0xFFFFFFFF keeps the row count and the momentum decay.
    kerr_t reload(unsigned int rowCount) override;
    kerr_t reloadCellsInViewScope();
    kerr_t align() override;
    kerr_t alignCells();

    UIWidgets::PATableCell* tableCell(unsigned int line) const override { return searchCellAtIndex(line); }
    OrvaneTableCell* searchCellAtIndex(unsigned int line) const;
    unsigned int cellCount() const override { return m_RowCount; }
    // The number of cell widgets alive.
    unsigned int cellWidgetCount() const { return (unsigned)const_cast<OrvaneTable*>(this)->cells().size(); }
    int cellSize() const { return m_CellSize; }
    unsigned int firstLine() const { return m_FirstLine; }
    int calcLineOffset(unsigned int line) const override;
    unsigned int calcLine(int offset) const override;
    // The inclusive view scope of an offset: one line beyond the last
    // visible one, limited to 0 .. row count.
    void calcIndexRange(int offset, int& first, int& last) const;

    // The first cell bound outside the range (outside both ranges), or null.
    OrvaneTableCell* getDisusedCell(unsigned int first, unsigned int last);
    OrvaneTableCell* getDisusedCell(unsigned int first1, unsigned int last1, unsigned int first2,
                                    unsigned int last2);
    // Deletes every cell bound outside first .. last or beyond the list.
    void garbageCollection(unsigned int first, unsigned int last);
    void prepareCellsInViewScope(int oldFirst, int oldLast, unsigned int first, unsigned int last);
    kerr_t willOffsetChange(int newOffset) override;

    // On the line's cell when it has one (RES_NONE), else through the
    // callback (its answer).
    kerr_t setSelectedToCell(unsigned int line, bool selected);
    kerr_t clearSelected() override;
    kerr_t clearSelected(unsigned int line) override;
    kerr_t setSelected(unsigned int line, bool multiple) override;
    unsigned int selected() const override;
    kerr_t selected(QList<unsigned int>& list) const override;

    // The selected cell's key text and time-line value, so that a cell
    // rebound while scrolling keeps its title animation.
    void getCurrentSelectedInfo(QString& text, double& value);
    void setCurrentSelectedInfo(const QString& text, double value);

signals:
    void delegatePanelButtonPress(UIWidgets::HUIButtonEvent& event, bool& isConsume);

public slots:
    // Queued behind the scroll area's signal of the same name: collects the
    // cells of the old scope once the new position has been shown. (Others
    // connect to the signal as &UIWidgets::PAScrollArea::offsetChanged.)
    void offsetChanged();

protected:
    bool panelButtonPress(UIWidgets::HUIButtonEvent* e) override;

private:
    void makeCell(unsigned int line);

    int m_CellSize;
    unsigned int m_FirstLine = 0;
};

}  // namespace ORVANE

#endif
