// The pull-down menu of the console screens: a local popup of its view, a
// list of text (or image) cells in a rounded frame with a nozzle pointing at
// the control that opened it, over the dimmed view. A tap on a cell reports
// its index and hides the menu 200 ms later, so the selected look shows; a
// press outside hides it at once and cancels. The view base hides every one
// of them when the mix is recalled or the project changes; a visible one
// keeps touch-and-turn steps from its view. The owner keeps or deletes it.
#ifndef ORVANEGUI_COMMON_WIDGET_POPUPMENU_H
#define ORVANEGUI_COMMON_WIDGET_POPUPMENU_H

#include <stdint.h>

#include <QPoint>
#include <QSize>
#include <QStringList>

#include "UI/GUISystem/gui_View.h"
#include "UI/GUIWidget/gui_PATable.h"

namespace UIWidgets {
class PALabel;
}

namespace ORVANE {

class Widget_ScrollBar;

class Widget_PopupMenuCell : public UIWidgets::PATableCell {
    Q_OBJECT
public:
    enum TouchState { TOUCH_IDLE = 0, TOUCH_PRESSED = 1, TOUCH_SCROLLING = 2, TOUCH_HELD = 3 };
    static constexpr int kHoldMs = 300;
    static constexpr int kScrollDistance = UIWidgets::DragGesture::kDragDistance;

    Widget_PopupMenuCell(const QSize& size, QWidget* parent, unsigned int fontId);
    ~Widget_PopupMenuCell() override;

    // 0x80000000 without a label.
    kerr_t setTitle(const QString& title);
    QString title() const;
    UIWidgets::PALabel* titleLabel() const { return m_Label; }
    TouchState touchState() const { return m_State; }

signals:
    void pressed(uint32_t index);
    void released(uint32_t index);

public slots:
    void paintTitle(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void timerEvent(QTimerEvent* e) override;

private:
    void stopHoldTimer();

    UIWidgets::PALabel* m_Label = nullptr;
    QPoint m_PressPoint;
    int m_TimerId = 0;
    TouchState m_State = TOUCH_IDLE;
};

class Widget_PopupMenu : public UIWidgets::LocalPopup, public UIWidgets::PATable::ICallBack {
    Q_OBJECT
public:
    enum NozzleType : uint32_t { NOZZLE_NONE = 0, NOZZLE_TOP = 1, NOZZLE_LEFT = 2, NOZZLE_BOTTOM = 3, NOZZLE_RIGHT = 4 };
    static constexpr int kRowHeight = 40;
    static constexpr int kFrameX = 13;  // frame beside the rows, each side
    static constexpr int kFrameY = 26;  // frame above and below the rows

    // An empty menu (no rows, no table) over a view, not dimmed.
    explicit Widget_PopupMenu(UIWidgets::View& view, bool shade = false);
    Widget_PopupMenu(UIWidgets::View& view, const QRect& rect, const QStringList& titles, int selectIndex,
                     unsigned int fontId);
    // A null array gives no cells, a null entry an empty title.
    Widget_PopupMenu(UIWidgets::View& view, const QRect& rect, const char** titles, unsigned int count,
                     int selectIndex, unsigned int fontId);

    // The menu height for a number of rows.
    static int getHeight(unsigned int rows) { return (int)rows * kRowHeight + 2 * kFrameY; }

    kerr_t initialize(const QRect& rect, const QStringList& titles, int selectIndex);
    // 0x80000000 for a type above 4 (nothing changes).
    kerr_t setNozzle(NozzleType type, int offset);
    kerr_t setSelectIndex(int index);
    using LocalPopup::show;
    // 0x80000000 without a table.
    kerr_t show(bool moveToCenter);
    kerr_t selectedCellMoveToCenter();
    // The first cell stays enabled.
    void setCellEnabled(unsigned int index, bool enabled);

    NozzleType nozzleType() const { return m_NozzleType; }
    int nozzleOffset() const { return m_NozzleOffset; }
    // Where the nozzle image's top-left corner is drawn; (-1, -1) for none.
    QPoint nozzlePosition() const;
    QString nozzleImage() const;
    QRect frameRect() const;
    UIWidgets::PATable* table() const { return m_Table; }
    Widget_ScrollBar* scrollBar() const { return m_ScrollBar; }
    const QStringList& titles() const { return m_Titles; }
    const QSize& cellSize() const { return m_CellSize; }
    unsigned int fontId() const { return m_FontId; }

    UIWidgets::PATableCell* createCell(UIWidgets::PATable* table, unsigned int index,
                                       UIWidgets::PAWidget* parent) override;
    UIWidgets::PATableCell* modifyCell(UIWidgets::PATable* table, unsigned int index,
                                       UIWidgets::PATableCell* cell) override;
    kerr_t disposeCell(UIWidgets::PATable* table, unsigned int index, UIWidgets::PATableCell* cell) override;
    int getCellSize(const UIWidgets::PATable* table, unsigned int index) const override;

signals:
    void selected(int32_t selectedIndex);

public slots:
    void cellPressed(uint32_t index);
    void cellReleased(uint32_t index);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QStringList m_Titles;
    UIWidgets::PATable* m_Table = nullptr;
    Widget_ScrollBar* m_ScrollBar = nullptr;
    QSize m_CellSize{-1, -1};
    NozzleType m_NozzleType = NOZZLE_NONE;
    int m_NozzleOffset = -1;
    unsigned int m_FontId = 0;
};

}  // namespace ORVANE

#endif
