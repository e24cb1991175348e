/*
 * Swaps the stored pixmap on request and repaints with it; an image that fails to load leaves a
 * null pixmap, so painting falls back to the plain QWidget.
 */
#include "Widget_EditorBase.h"

#include <QPainter>

namespace ORVANE {

Widget_EditorBase::Widget_EditorBase(QWidget* parent) : QWidget(parent) {}

Widget_EditorBase::~Widget_EditorBase() = default;

kerr_t Widget_EditorBase::setBGImage(const char* path) {
    if (path != nullptr) {
        m_Background = QPixmap(QString::fromUtf8(path));
        update();
    }
    return 0;
}

void Widget_EditorBase::paintEvent(QPaintEvent* e) {
    if (m_Background.isNull()) {
        QWidget::paintEvent(e);
        return;
    }
    QPainter p(this);
    p.drawPixmap(0, 0, m_Background);
}

}  // namespace ORVANE
