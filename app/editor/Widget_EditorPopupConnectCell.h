// One console row of the connect popup's list: the unit name and address
// over the row image (white when selected, grey otherwise), disabled for a
// console of another model, marked when the console has no free
// connection. The texts came from the network and are drawn as text only.
//
// A touch becomes a press only when it stays put: a tap reports press and
// release together, a 300 ms hold reports the press at once, and a finger
// that moves 10 pixels first is the list's to scroll. The list sees every
// touch too.
//
// GUI thread only.
#ifndef APP_EDITOR_WIDGET_EDITORPOPUPCONNECTCELL_H
#define APP_EDITOR_WIDGET_EDITORPOPUPCONNECTCELL_H

#include <stdint.h>

#include <QPoint>

#include "EditorConsoleList.h"
#include "UI/GUIWidget/gui_PATable.h"

namespace UIWidgets {
class PABase;
class PALabel;
}  // namespace UIWidgets

namespace ORVANE {

class Widget_EditorPopupConnectCell : public UIWidgets::PATableCell {
    Q_OBJECT
public:
    enum PressState { PRESS_IDLE = 0, PRESS_WAITING = 1, PRESS_SCROLLING = 2, PRESS_HELD = 3 };
    static constexpr int kHoldMs = 300;
    // |dx| + |dy| from the press point that hands the touch to the list.
    static constexpr int kScrollDistance = UIWidgets::DragGesture::kDragDistance;

    Widget_EditorPopupConnectCell(const QSize& size, QWidget* parent);
    ~Widget_EditorPopupConnectCell() override;

    // Keeps a copy and shows it; 0.
    kerr_t setHostInfo(const HOST_INFO& info);
    const HOST_INFO& getHostInfo() const { return m_Info; }
    // The texts as drawn.
    QString unitNameText() const;
    QString addressText() const;
    PressState pressState() const { return m_PressState; }

signals:
    // index: the cell's tag.
    void pressed(uint32_t index);
    void released(uint32_t index);

public slots:
    void paintLabelMixerName(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void paintBaseStatus(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void paintLabelIPAddress(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void timerEvent(QTimerEvent* e) override;

private:
    void styleLabel(UIWidgets::PALabel& label, bool& returnConsumed);
    void stopHoldTimer();

    UIWidgets::PALabel* m_MixerName = nullptr;
    UIWidgets::PABase* m_Status = nullptr;
    UIWidgets::PALabel* m_IPAddress = nullptr;
    HOST_INFO m_Info;
    QPoint m_PressPoint;
    int m_HoldTimer = 0;
    PressState m_PressState = PRESS_IDLE;
};

}  // namespace ORVANE

#endif
