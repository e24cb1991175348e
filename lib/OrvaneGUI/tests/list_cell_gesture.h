// A list row whose gesture handlers the tests reach directly: a real move
// would be thinned out by the widgets' 30 ms move filter.
#ifndef ORVANEGUI_TESTS_LIST_CELL_GESTURE_H
#define ORVANEGUI_TESTS_LIST_CELL_GESTURE_H

#include <QEvent>
#include <QMouseEvent>
#include <QPoint>

namespace celltest {

template <class Cell>
class GestureCell : public Cell {
public:
    using Cell::Cell;
    void press(QPoint at) { send(QEvent::MouseButtonPress, at); }
    void move(QPoint at) { send(QEvent::MouseMove, at); }
    void release(QPoint at) { send(QEvent::MouseButtonRelease, at); }

private:
    void send(QEvent::Type type, QPoint at) {
        QMouseEvent e(type, QPointF(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
        if (type == QEvent::MouseButtonPress)
            this->mousePressEvent(&e);
        else if (type == QEvent::MouseMove)
            this->mouseMoveEvent(&e);
        else
            this->mouseReleaseEvent(&e);
    }
};

}  // namespace celltest

#endif
