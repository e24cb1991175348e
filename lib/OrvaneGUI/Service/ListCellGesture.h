// What the list pages' row cells share. ListCellGesture: a press waits
// scrollWaitTime first, so that a finger moving across the list scrolls it
// instead of selecting a row; a move of kScrollDistance pixels or more
// while waiting hands the touch to the scroll area beneath, the wait running
// out or a release makes it the cell's press. A cell derives it next to its
// widget base and forwards its mouse and timer events. GUI thread only.
#ifndef ORVANEGUI_SERVICE_LISTCELLGESTURE_H
#define ORVANEGUI_SERVICE_LISTCELLGESTURE_H

#include <stdint.h>

#include <QMouseEvent>
#include <QObject>
#include <QPoint>

#include "UI/GUIWidget/gui_DragGesture.h"

namespace ORVANE {

class Widget_Label;

class ListCellGesture {
public:
    enum GestureState : int32_t { GESTURE_IDLE = 0, GESTURE_WAITING = 1, GESTURE_SCROLLING = 2, GESTURE_PRESSED = 3 };
    // A move of this many pixels (|dx| + |dy|) while waiting scrolls.
    static constexpr int kScrollDistance = UIWidgets::DragGesture::kDragDistance;

    void setScrollWaitTime(uint32_t ms) { m_ScrollWaitTime = ms; }
    uint32_t scrollWaitTime() const { return m_ScrollWaitTime; }
    GestureState gestureState() const { return m_GestureState; }

protected:
    // True: the press is the cell's now. Otherwise the wait runs on the
    // owner's timer and the event goes on to the scroll area.
    bool gesturePress(QObject& owner, QMouseEvent& e);
    // True: the timer was the wait's, which makes the press the cell's.
    bool gestureTimer(QObject& owner, int timerId);
    void gestureMove(QObject& owner, QMouseEvent& e);
    // Calls press() first for a press still waiting, release() for a press
    // that is the cell's; nothing for a scroll.
    template <class Press, class Release>
    void gestureRelease(QObject& owner, QMouseEvent& e, Press press, Release release) {
        switch (m_GestureState) {
            case GESTURE_PRESSED: release(); break;
            case GESTURE_WAITING:
                stopWaitTimer(owner);
                press();
                release();
                break;
            case GESTURE_SCROLLING: break;
            default: m_GestureState = GESTURE_IDLE; return;
        }
        e.ignore();
        m_GestureState = GESTURE_IDLE;
    }
    void stopWaitTimer(QObject& owner);

private:
    uint32_t m_ScrollWaitTime = 300;
    GestureState m_GestureState = GESTURE_IDLE;
    int m_WaitTimerId = 0;
    QPoint m_PressPos;
};

// The event's position in the cell, rounded to whole pixels.
QPoint listCellPos(const QMouseEvent& e);

// The title's font and colour for the row's selection; a selected title
// scrolls, an unselected one stands at its start.
void selectListCellTitle(Widget_Label& label, bool selected, const char* textOn, const char* textOff);

}  // namespace ORVANE

#endif
