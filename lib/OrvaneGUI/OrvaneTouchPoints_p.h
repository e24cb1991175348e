// What the two touch test pages (the self-diagnosis touch test and the
// console's touch drawing page) share: the dot colour of a touch point and
// the points of a touch event that draw.
#ifndef ORVANEGUI_ORVANETOUCHPOINTS_P_H
#define ORVANEGUI_ORVANETOUCHPOINTS_P_H

#include <QColor>
#include <QPoint>
#include <QTouchEvent>

namespace ORVANE {

// Touch points 1 to 6 draw in colours of their own; any other id (0, the
// mouse, and 7 and above) draws blue.
inline QColor touchPointColour(unsigned int id) {
    switch (id) {
    case 1: return Qt::green;
    case 2: return Qt::magenta;
    case 3: return Qt::black;
    case 4: return Qt::cyan;
    case 5: return Qt::red;
    case 6: return Qt::yellow;
    default: return Qt::blue;
    }
}

// Calls draw(point, id) for every point of the event, in its order, that
// was pressed, moved or released (a stationary one draws no second dot),
// at its position cut towards zero to whole pixels.
template <class Draw>
void forEachDrawnTouchPoint(const QTouchEvent& event, Draw draw) {
    for (const QTouchEvent::TouchPoint& point : event.touchPoints()) {
        if (point.state() == Qt::TouchPointStationary) continue;
        const QPointF at = point.pos();
        draw(QPoint((int)at.x(), (int)at.y()), (unsigned int)point.id());
    }
}

}  // namespace ORVANE

#endif
