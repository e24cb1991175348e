// One touch on a strip of buttons that also scrolls: a tap or a drag. Nothing
// scrolls until the pointer has travelled the drag distance (31 pixels as
// |dx| + |dy| from the press, where a button gives a waiting touch up), so
// the wobble of a tap leaves the strip where it was and the release still
// taps the button under the press. Once the travel is a drag its direction is that
// of the whole travel, and the button that took the press (one waiting for
// its scroll-wait time, and every button around it that waits too) gives the
// touch up, so the drag's release taps nothing. GUI thread only.
#ifndef UI_GUIWIDGET_GUI_DRAGGESTURE_H
#define UI_GUIWIDGET_GUI_DRAGGESTURE_H

#include <QList>
#include <QPoint>
#include <QPointer>

class QWidget;

namespace UIWidgets {

class PAButton;

class DragGesture {
public:
    enum Direction { Undecided = 0, Horizontal = 1, Vertical = 2 };

    // pos in the coordinates of container, the widget whose child (or the
    // widget itself) took the press. Call before the container's content is
    // made transparent for the drag.
    void press(QWidget& container, const QPoint& pos);
    // The direction once decided; it stays until the next press.
    Direction move(const QPoint& pos);
    void release();

    Direction direction() const { return m_Direction; }
    bool isPressed() const { return m_Pressed; }
    bool isDragging() const { return m_Direction != Undecided; }
    const QPoint& pressPosition() const { return m_Press; }
    // The travel that makes a drag or a scroll; below it a touch is a tap.
    static constexpr int kDragDistance = 31;
    static int dragDistance() { return kDragDistance; }

private:
    QPoint m_Press;
    Direction m_Direction = Undecided;
    bool m_Pressed = false;
    QList<QPointer<PAButton>> m_Buttons;
};

}  // namespace UIWidgets

#endif
