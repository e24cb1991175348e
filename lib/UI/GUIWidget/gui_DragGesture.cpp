/*
 * Decides once per touch whether it is a horizontal or a vertical drag; press has to come first,
 * since it stores the start point and the buttons that a decided move tells to give up.
 */
#include "UI/GUIWidget/gui_DragGesture.h"

#include <stdlib.h>

#include <QWidget>

#include "UI/GUIWidget/gui_PAButton.h"

namespace UIWidgets {

void DragGesture::press(QWidget& container, const QPoint& pos) {
    m_Press = pos;
    m_Direction = Undecided;
    m_Pressed = true;
    m_Buttons.clear();
    for (QWidget* w = container.childAt(pos); w != nullptr && w != &container; w = w->parentWidget())
        if (PAButton* b = qobject_cast<PAButton*>(w)) m_Buttons.append(b);
}

DragGesture::Direction DragGesture::move(const QPoint& pos) {
    if (!m_Pressed || m_Direction != Undecided) return m_Direction;
    const int dx = pos.x() - m_Press.x();
    const int dy = pos.y() - m_Press.y();
    if (abs(dx) + abs(dy) < dragDistance()) return Undecided;
    // A tie counts as vertical: 16 across and 16 down makes 32, past 31, and gives Vertical.
    m_Direction = abs(dy) < abs(dx) ? Horizontal : Vertical;
    for (const QPointer<PAButton>& b : m_Buttons)
        if (!b.isNull()) (void)b->giveUpTouch();
    return m_Direction;
}

void DragGesture::release() {
    m_Pressed = false;
    m_Buttons.clear();
}

}  // namespace UIWidgets
