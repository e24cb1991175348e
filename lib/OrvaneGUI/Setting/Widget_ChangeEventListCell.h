// One row of the MIDI setup page's program-change and control-change
// lists: channel (or bank), number and the assigned event, plus a jump
// button on the selected row that opens the row's editor. A press waits
// the scroll wait time first, so that a finger moving across the list
// scrolls it. The row never owns its item. GUI thread only.
#ifndef ORVANEGUI_SETTING_WIDGET_CHANGEEVENTLISTCELL_H
#define ORVANEGUI_SETTING_WIDGET_CHANGEEVENTLISTCELL_H

#include <QColor>
#include <QSize>

#include "OrvaneGUI/OrvaneTable.h"
#include "OrvaneGUI/Service/ListCellGesture.h"
#include "klib/KVariant.h"

class QPaintEvent;

namespace UIWidgets {
class PAButton;
}  // namespace UIWidgets

namespace ORVANE {

class ChangeEventItemCache;

class Widget_ChangeEventListCell : public OrvaneTableCell, public ListCellGesture {
    Q_OBJECT
public:
    static const QSize CellSize;
    enum Tag : unsigned int { TAG_CH = 100, TAG_NO = 101, TAG_EVENT = 102, TAG_JUMP = 103 };

    Widget_ChangeEventListCell(QWidget* parent, unsigned int index, ChangeEventItemCache* item);
    ~Widget_ChangeEventListCell() override;

    // Re-binds the row; enabled only with an assignable item. 0.
    kerr_t attachChangeEventItemCache(unsigned int index, ChangeEventItemCache* item);
    kerr_t setSelected(bool selected) override;
    bool isSelected() const override;
    kerr_t modelValueChanged(unsigned int, const ModelFramework::IModelData&) override { return 0; }

    const ChangeEventItemCache* changeEventItem() const;
    UIWidgets::PAButton* jumpButton() const { return m_JumpButton; }
    bool isJumpHandled() const { return m_JumpHandled; }
    // "#FFFFFF" on a selected row, else "#808080".
    QColor textColor() const;
    // The texts the columns draw; empty where a column draws nothing.
    QString chText() const;
    QString noText() const;
    QString eventText() const;
    // 1.0 for an assignable item, 0.3 for a reserved one.
    qreal textOpacity() const;
    // Whether the jump button is drawn (selected and assignable).
    bool showsJumpButton() const;

signals:
    void pressed(UIWidgets::PAWidget* pWidget, ksize32_t index);
    void released(UIWidgets::PAWidget* pWidget, ksize32_t index);

public slots:
    void releaseButton(UIWidgets::PAButton* button);
    void paintCh(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void paintNo(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void paintChangeEvent(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void paintJumpButton(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);

protected:
    void timerEvent(QTimerEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void emitPressed();
    void emitReleased();
    void setJumpHandled(bool handled);

    UIWidgets::PAButton* m_JumpButton = nullptr;
    bool m_JumpHandled = false;
};

}  // namespace ORVANE

#endif
