/*
 * Mouse and touch handlers both funnel into touchDown, which records where the drag began and the
 * knob's degree there, and moveTo, which hands each later point to the operation of the current
 * mode. The linear, vertical and horizontal operations join the wheel, keys and encoder in step,
 * which changes the parameter by a count; the angular and circular ones write a degree instead. A
 * press has to come before any move, because the operations work from the state it stored. The
 * value itself is not kept here: angle() asks the accessor each time.
 */
#include "UI/GUIWidget/gui_PADial.h"

#include <math.h>
#include <stdlib.h>

#include <QWheelEvent>

namespace UIWidgets {

namespace {
// Rounds to the nearest pixel, halves away from zero: (10.5, 3.2) becomes (11, 3). Mouse and touch
// positions both pass through here.
QPoint rounded(const QPointF& p) { return QPoint((int)lround(p.x()), (int)lround(p.y())); }
}  // namespace

// WheelFocus lets the knob take the keyboard focus by tab, click or wheel; without focus
// keyPressEvent would get no keys.
PADial::PADial(QWidget* parent) : PAWidget(parent) { setFocusPolicy(Qt::WheelFocus); }

// The comparison is exact, so Shift together with another modifier gives normal fineness.
Expression::FinenessOption PADial::finenessOf(Qt::KeyboardModifiers modifiers) {
    return modifiers == Qt::ShiftModifier ? Expression::FINENESS_FINE : Expression::FINENESS_NORMAL;
}

void PADial::setOperationMode(OperationMode mode) {
    // As unsigned, a negative value becomes a large one, so this one test rejects both ends of the
    // range.
    if ((unsigned)mode > Circular) return;
    m_Mode = mode;
}

void PADial::setAngle(int degree, unsigned slot) {
    (void)m_Accessor.setDegree(modelData(slot), expression(slot), degree);
    update();
}

int PADial::angle(unsigned slot) const { return (int)m_Accessor.degree(modelData(slot), expression(slot)); }

kerr_t PADial::setOperating(bool operating) {
    // The signal goes out on a change only, so repeated touch-sense events while a finger rests on
    // the encoder do not emit it again.
    if (operating != m_Operating) {
        m_Operating = operating;
        emit dialOperated(operating);
        update();
    }
    return RES_NONE;
}

kerr_t PADial::step(int steps, Expression::FinenessOption fineness) {
    (void)m_Accessor.incDec(modelData(0), expression(0), steps, 1, fineness, 0);
    update();
    return RES_NONE;
}

// A point 8 right of the press and 3 below it gives dx = 8, dy = 3 and so 8 steps; 3 right and 8
// below gives -8.
kerr_t PADial::linearOperation(const QPoint& point, Expression::FinenessOption fineness) {
    const int dx = point.x() - m_PressPoint.x();
    const int dy = point.y() - m_PressPoint.y();
    // The longer axis counts; up is positive, a tie counts as vertical.
    return step(abs(dy) < abs(dx) ? dx : -dy, fineness);
}

kerr_t PADial::verticalOperation(const QPoint& point, Expression::FinenessOption fineness) {
    // Screen y grows downwards, hence press minus point: a press at y = 100 and a point at y = 90
    // give 10 steps.
    return step(m_PressPoint.y() - point.y(), fineness);
}

kerr_t PADial::horizontalOperation(const QPoint& point, Expression::FinenessOption fineness) {
    return step(point.x() - m_PressPoint.x(), fineness);
}

// Sets the degree straight from the point's direction, so the value follows the finger wherever it
// lands and the press point plays no part. The fineness has no effect here.
kerr_t PADial::angularOperation(const QPoint& point, Expression::FinenessOption) {
    const QPoint c = centre();
    // Measured from straight down, so 0 is below the centre and the
    // degrees grow clockwise.
    const double a = atan2((double)(point.x() - c.x()), (double)(point.y() - c.y()));
    // atan2 takes x first here, which puts zero at straight down. A point level with the centre on
    // its left gives -pi/2 and so 90 degrees; on its right pi/2 gives -90, which the next line
    // turns into 270.
    int degree = (int)(a * -180.0 / M_PI);
    if (degree < 0) degree += 360;
    (void)m_Accessor.setDegree(modelData(0), expression(0), degree);
    update();
    return RES_NONE;
}

// Turns the knob by the angle the finger has travelled around the centre since the press, wherever
// the drag started. Pressing at degree 100 and moving an eighth of a turn clockwise sets 145.
kerr_t PADial::circularOperation(const QPoint& point, Expression::FinenessOption) {
    const QPoint c = centre();
    const double previous = atan2((double)(m_PressPoint.x() - c.x()), (double)(m_PressPoint.y() - c.y()));
    const double current = atan2((double)(point.x() - c.x()), (double)(point.y() - c.y()));
    // Each move is measured from the one before, so the press point must advance, but only after
    // the previous angle has been taken from it.
    m_PressPoint = point;
    // Positive is clockwise. Crossing the top from -170 to 170 degrees gives -340 here, which the
    // correction below makes 20.
    double d = previous - current;
    // Across the top the two angles wrap; the step between them does not.
    if (d < -M_PI) d += 2.0 * M_PI;
    if (d > M_PI) d -= 2.0 * M_PI;
    // The sum stays in radians as a double and is added to the degree of the press, so the cut to
    // whole degrees does not build up over many small moves.
    m_TotalRotation += d;
    (void)m_Accessor.setDegree(modelData(0), expression(0),
                               m_PressDegree + (int)(m_TotalRotation * 180.0 / M_PI));
    update();
    return RES_NONE;
}

void PADial::touchDown(const QPointF& point, Qt::KeyboardModifiers modifiers) {
    // Control alone restores the default. This comes before the degree is read below, so a
    // circular drag that follows starts from the default and not from the old value.
    if (modifiers == Qt::ControlModifier) (void)m_Accessor.setDefault(modelData(0), expression(0));
    m_PressPoint = rounded(point);
    m_PressDegree = (int)m_Accessor.degree(modelData(0), expression(0));
    m_TotalRotation = 0.0;
    update();
}

void PADial::moveTo(const QPointF& point, Qt::KeyboardModifiers modifiers) {
    const QPoint p = rounded(point);
    const Expression::FinenessOption fineness = finenessOf(modifiers);
    switch (m_Mode) {
    case Linear: (void)linearOperation(p, fineness); break;
    case Vertical: (void)verticalOperation(p, fineness); break;
    case Horizontal: (void)horizontalOperation(p, fineness); break;
    case Angular: (void)angularOperation(p, fineness); break;
    case Circular: (void)circularOperation(p, fineness); break;
    }
}

void PADial::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    // Mouse and touch have a bit each, so the end of one leaves the other's state alone.
    m_PressFlags |= MouseHeld;
    touchDown(e->localPos(), e->modifiers());
}

void PADial::mouseMoveEvent(QMouseEvent* e) {
    if (m_PressFlags & MouseHeld) moveTo(e->localPos(), e->modifiers());
}

void PADial::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    m_PressFlags &= (uint8_t)~MouseHeld;
    update();
}

void PADial::touchBeginEvent(QTouchEvent* e) {
    // The combined states equal Pressed only if every point of the event is new. An id of -1 means
    // no finger is tracked; while one is, further fingers are not taken up.
    if (e->touchPointStates() != Qt::TouchPointPressed || m_TouchId != -1) return;
    const QList<QTouchEvent::TouchPoint>& points = e->touchPoints();
    // Searched from the end, so of several new points the last in the list becomes the tracked
    // one.
    for (int i = points.size() - 1; i >= 0; --i) {
        if (points[i].state() != Qt::TouchPointPressed) continue;
        m_TouchId = points[i].id();
        m_PressFlags |= TouchTracked;
        touchDown(points[i].pos(), e->modifiers());
        e->accept();
        return;
    }
}

void PADial::touchUpdateEvent(QTouchEvent* e) {
    if (!(m_PressFlags & TouchTracked)) return;
    e->accept();
    const QList<QTouchEvent::TouchPoint>& points = e->touchPoints();
    for (int i = points.size() - 1; i >= 0; --i) {
        // Only the finger that began the drag moves the knob; other points are passed over.
        if (points[i].id() != m_TouchId) continue;
        moveTo(points[i].pos(), e->modifiers());
        return;
    }
}

void PADial::touchEndEvent(QTouchEvent* e) {
    if (m_PressFlags & TouchTracked) e->accept();
    if (e->touchPointStates() != Qt::TouchPointReleased) return;
    for (const QTouchEvent::TouchPoint& point : e->touchPoints()) {
        // Tracking stops only when the tracked finger itself is reported as released; resetting
        // the id to -1 lets the next touch begin.
        if (point.id() != m_TouchId || point.state() != Qt::TouchPointReleased) continue;
        m_TouchId = -1;
        m_PressFlags &= (uint8_t)~TouchTracked;
        update();
        return;
    }
}

void PADial::wheelEvent(QWheelEvent* e) {
    (void)step(e->angleDelta().y() < 0 ? -1 : 1, Expression::FINENESS_FINE);
}

void PADial::keyPressEvent(QKeyEvent* e) {
    int steps = 0;
    switch (e->key()) {
    case Qt::Key_Return:
    // Passes the knob itself along, so that the receiver knows which widget asked for the edit;
    // PALineEdit::editStart takes such an argument and gives the focus back to it.
    case Qt::Key_Enter: emit editTriggered(*this); break;
    case Qt::Key_PageUp: steps = 1; break;
    case Qt::Key_PageDown: steps = -1; break;
    default: break;
    }
    (void)step(steps, finenessOf(e->modifiers()));
}

bool PADial::panelEncoderTick(HUIEncoderEvent* e) {
    if (e == nullptr) return false;
    // Either the event's own pressed state or a button held since panelButtonPress selects the
    // fine steps.
    const bool fine = e->pressed() || m_PanelButtonHeld;
    (void)step(e->ticks(), fine ? Expression::FINENESS_FINE : Expression::FINENESS_NORMAL);
    return true;
}

bool PADial::panelTouchSense(HUITouchSenseEvent* e) {
    if (e == nullptr) return false;
    (void)setOperating(true);
    return true;
}

bool PADial::panelTouchSenseTimeout(HUITouchSenseEvent* e) {
    if (e == nullptr) return false;
    (void)setOperating(false);
    return true;
}

bool PADial::panelButtonPress(HUIButtonEvent* e) {
    if (e == nullptr) return false;
    m_PanelButtonHeld = true;
    return true;
}

bool PADial::panelButtonRelease(HUIButtonEvent* e) {
    if (e == nullptr) return false;
    m_PanelButtonHeld = false;
    return true;
}

}  // namespace UIWidgets
