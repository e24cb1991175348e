/*
 * Decides at release whether a drag stops where it is or gets the base class's release handling.
 */
#include "widget_EditorStripScrollArea.h"

#include <math.h>

#include <QMouseEvent>

namespace ORVANE {

widget_EditorStripScrollArea::widget_EditorStripScrollArea(QWidget* parent) : UIWidgets::PAScrollArea(parent) {}

void widget_EditorStripScrollArea::mouseReleaseEvent(QMouseEvent* e) {
    if (e == nullptr) return;
    const QList<QPoint>& positions = recordedPositions();
    const QPoint at((int)lround(e->localPos().x()), (int)lround(e->localPos().y()));
    // Distance counts along the scroll axis only: 50 pixels still ends in place, 51 goes on to the
    // base class.
    if (positions.size() <= 2 || abs(axis(at) - axis(positions.first())) <= kStillDistance) {
        endPressInPlace();
        return;
    }
    UIWidgets::PAScrollArea::mouseReleaseEvent(e);
}

}  // namespace ORVANE
