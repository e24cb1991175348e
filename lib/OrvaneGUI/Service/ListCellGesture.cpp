/*
 * Turns a cell's mouse and timer events into the state that gestureRelease reads. A wait begun by
 * gesturePress ends in gestureTimer or gestureMove, whichever acts first, and both stop the timer
 * before changing the state. Pass the same owner throughout, because the timer id belongs to the
 * object that started it.
 */
#include "OrvaneGUI/Service/ListCellGesture.h"

#include <stdlib.h>

#include <QColor>

#include "OrvaneGUI/Common/Widget_Label.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

QPoint listCellPos(const QMouseEvent& e) { return QPoint(qRound(e.localPos().x()), qRound(e.localPos().y())); }

bool ListCellGesture::gesturePress(QObject& owner, QMouseEvent& e) {
    m_PressPos = listCellPos(e);
    if (m_ScrollWaitTime == 0) {
        m_GestureState = GESTURE_PRESSED;
        return true;
    }
    // A second press during a wait would otherwise leave the old timer running with its id lost.
    stopWaitTimer(owner);
    m_WaitTimerId = owner.startTimer((int)m_ScrollWaitTime, Qt::CoarseTimer);
    if (m_WaitTimerId != 0)
        m_GestureState = GESTURE_WAITING;
    else
        K_LOG("<< PAButton::mousePressEvent - couldn't start timer\n");
    // The scroll area beneath sees the press too.
    e.ignore();
    return false;
}

bool ListCellGesture::gestureTimer(QObject& owner, int timerId) {
    // An id of 0 means no wait is running, so the owner's other timers get false here.
    if (timerId != m_WaitTimerId || m_WaitTimerId == 0) return false;
    stopWaitTimer(owner);
    m_GestureState = GESTURE_PRESSED;
    return true;
}

void ListCellGesture::gestureMove(QObject& owner, QMouseEvent& e) {
    if (m_GestureState == GESTURE_WAITING) {
        const QPoint d = listCellPos(e) - m_PressPos;
        // The distance is taken from the press point, so slow movement adds up; 3 across and 4
        // down count as 7.
        if (abs(d.x()) + abs(d.y()) >= kScrollDistance) {
            stopWaitTimer(owner);
            e.ignore();
            m_GestureState = GESTURE_SCROLLING;
        }
    } else if (m_GestureState == GESTURE_SCROLLING) {
        e.ignore();
    }
}

void ListCellGesture::stopWaitTimer(QObject& owner) {
    if (m_WaitTimerId != 0) owner.killTimer(m_WaitTimerId);
    m_WaitTimerId = 0;
}

void selectListCellTitle(Widget_Label& label, bool selected, const char* textOn, const char* textOff) {
    (void)label.setTitleFontId(selected ? 13 : 12);
    (void)label.setTitleColor(QColor(selected ? textOn : textOff));
    if (selected) {
        (void)label.startAnimation(Widget_Label::ANIMATION_SCROLL);
    } else {
        (void)label.stopAnimation();
        (void)label.resetAnimation();
    }
}

}  // namespace ORVANE
