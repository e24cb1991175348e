// A scroll area laying out a row of cells along one axis: list lines, menu
// entries, channel columns. The table owns no data: a client (ICallBack)
// creates and refreshes the cells and gives each line's size. Adds single
// and multiple selection, encoder-driven selection that scrolls the line
// into view, and reload when the number of lines changes.
#ifndef UI_GUIWIDGET_GUI_PATABLE_H
#define UI_GUIWIDGET_GUI_PATABLE_H

#include <QList>

#include "UI/GUIWidget/gui_PAScrollArea.h"
#include "UI/GUISystem/gui_Result.h"

namespace UIWidgets {

class PATableCell : public PAWidget {
    Q_OBJECT
public:
    explicit PATableCell(QWidget* parent = nullptr) : PAWidget(parent) {}
    // Repaints when the flag changes; RES_NONE.
    virtual kerr_t setSelected(bool selected);
    virtual bool isSelected() const { return m_Selected; }
    int lineOffset() const { return m_LineOffset; }
    void setLineOffset(int offset) { m_LineOffset = offset; }

private:
    bool m_Selected = false;
    int m_LineOffset = 0;
};

class PATable : public PAScrollArea {
    Q_OBJECT
public:
    class ICallBack {
    public:
        virtual ~ICallBack() {}
        // Not called by the tables.
        virtual bool isValid() const { return true; }
        // A new cell whose Qt parent is base, or null for no cell.
        virtual PATableCell* createCell(PATable* table, unsigned int line, PAWidget* base) = 0;
        // Binds cell to line; answers the same cell.
        virtual PATableCell* modifyCell(PATable* table, unsigned int line, PATableCell* cell) = 0;
        virtual kerr_t disposeCell(PATable* table, unsigned int line, PATableCell* object) = 0;
        virtual int getCellSize(const PATable* table, unsigned int line) const = 0;
        virtual kerr_t setSelected(PATable*, unsigned int, bool) { return RES_NONE; }
        virtual bool getSelected(const PATable*, unsigned int) const { return false; }
    };

    // Lines below this count coast with the short decay.
    static constexpr unsigned ShortTableLines = 50;

    PATable(QWidget* parent, Qt::Orientation orientation, unsigned int rowCount, ICallBack& callback);
    ~PATable() override;

    // 0xFFFFFFFF refreshes every cell and keeps the row count.
    virtual kerr_t reload(unsigned int rowCount);
    virtual kerr_t clearSelected();
    virtual kerr_t clearSelected(unsigned int line);
    virtual kerr_t setSelected(unsigned int line, bool multiple);
    // The first selected line, 0xFFFFFFFF when none.
    virtual unsigned int selected() const;
    virtual kerr_t selected(QList<unsigned int>& list) const;
    virtual PATableCell* tableCell(unsigned int line) const;
    virtual unsigned int cellCount() const { return (unsigned)m_Cells.size(); }
    // The previous cell stays the caller's; 0x80000000 for a line beyond
    // the cell list.
    virtual kerr_t replace(unsigned int line, PATableCell& cell, bool realign);
    virtual kerr_t detatchAllCells();
    virtual kerr_t substituteUpdate();
    virtual kerr_t align();
    virtual kerr_t createCells();
    virtual int calcLineOffset(unsigned int line) const;
    virtual unsigned int calcLine(int offset) const;
    kerr_t incDecSelected(int delta, int speed);

    unsigned int rowCount() const { return m_RowCount; }
    Qt::Orientation orientation() const { return m_Orientation; }
    PAWidget& contentBase() { return m_ContentBase; }
    ICallBack& callback() const { return m_Callback; }

signals:
    void changeSelected();

public slots:
    virtual void slotSetSelected(ksize32_t index, bool multiple);
    void slotSetSelected(ksize32_t index) { slotSetSelected(index, false); }

protected:
    // For tables that make their cells themselves: without createAllCells no
    // cell is made here (the content stays empty until the table's own
    // reload).
    PATable(QWidget* parent, Qt::Orientation orientation, unsigned int rowCount, ICallBack& callback,
            bool createAllCells);
    void mousePressEvent(QMouseEvent* e) override { PAScrollArea::mousePressEvent(e); }
    void mouseMoveEvent(QMouseEvent* e) override { PAScrollArea::mouseMoveEvent(e); }
    void mouseReleaseEvent(QMouseEvent* e) override { PAScrollArea::mouseReleaseEvent(e); }
    bool panelEncoderTick(HUIEncoderEvent* e) override;

    void setDecayByRowCount();
    QList<PATableCell*>& cells() { return m_Cells; }
    unsigned int m_RowCount;

private:
    Qt::Orientation m_Orientation;
    ICallBack& m_Callback;
    PAWidget m_ContentBase;
    QList<PATableCell*> m_Cells;
};

}  // namespace UIWidgets

#endif
