/*
 * Loads a button's two images from paths and picks one of them at each repaint by whether the
 * button is held down.
 */
#include "Widget_EditorPushButton.h"

#include <QPainter>

namespace ORVANE {

Widget_EditorPushButton::Widget_EditorPushButton(QWidget* parent) : QPushButton(parent) {}

Widget_EditorPushButton::~Widget_EditorPushButton() = default;

kerr_t Widget_EditorPushButton::setButtonImage(const char* normal, const char* pressed) {
    if (normal != nullptr) m_Normal = QPixmap(QString::fromUtf8(normal));
    if (pressed != nullptr) m_Pressed = QPixmap(QString::fromUtf8(pressed));
    update();
    return 0;
}

void Widget_EditorPushButton::paintEvent(QPaintEvent* e) {
    // With no pressed image the normal one stays while held; a pressed image alone shows only
    // during the hold.
    const QPixmap* image = isDown() && !m_Pressed.isNull() ? &m_Pressed : &m_Normal;
    if (image->isNull()) {
        QPushButton::paintEvent(e);
        return;
    }
    QPainter p(this);
    p.drawPixmap(0, 0, *image);
}

}  // namespace ORVANE
