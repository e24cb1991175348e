/*
 * Shows a centred text on a light grey strip and turns a mouse press into columnsIsSelected. The
 * setters store a value and schedule a repaint, and paintEvent draws from the stored values.
 */
#include "ChNames/OrvaneEditorChNamesTableLabel.h"

#include <QMouseEvent>
#include <QPainter>

namespace ORVANE {

OrvaneEditorChNamesTableLabel::OrvaneEditorChNamesTableLabel(QWidget* parent) : QWidget(parent), m_DrawHeight(0) {
    m_Font.setPointSize(14);
    setContextMenuPolicy(Qt::CustomContextMenu);
    setFocusPolicy(Qt::NoFocus);
}

kerr_t OrvaneEditorChNamesTableLabel::setText(const QString& text) {
    m_Text = text;
    update();
    return 0;
}

kerr_t OrvaneEditorChNamesTableLabel::setDrawHeight(int height) {
    m_DrawHeight = height;
    update();
    return 0;
}

// Hides the non-virtual QWidget::setFont, so a call through a QWidget pointer does not reach
// m_Font.
kerr_t OrvaneEditorChNamesTableLabel::setFont(const QFont& font) {
    m_Font = font;
    update();
    return 0;
}

void OrvaneEditorChNamesTableLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setBrush(QBrush(Qt::lightGray, Qt::SolidPattern));
    // Starting at -1 puts the left and top lines outside the widget; with a width of 100 the right
    // line falls on x 99.
    painter.drawRect(-1, -1, width(), m_DrawHeight);
    painter.setPen(QPen(Qt::black));
    painter.setFont(m_Font);
    painter.drawText(QRect(0, 0, width(), m_DrawHeight), Qt::AlignCenter, m_Text);
}

void OrvaneEditorChNamesTableLabel::mousePressEvent(QMouseEvent*) {
    // The base press is not run: a right press selects first, then the
    // context-menu request follows.
    emit columnsIsSelected(true);
}

}  // namespace ORVANE
