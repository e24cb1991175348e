/*
 * Provides a horizontal splitter that draws its own grip: QSplitter calls createHandle() for the
 * handles it needs, and each one paints itself in paintEvent().
 */
#include "FileManager/OrvaneEditorSplitter.h"

#include <new>

#include <QPainter>

OrvaneEditorSplitterHandle::OrvaneEditorSplitterHandle(Qt::Orientation orientation, QSplitter* parent)
    : QSplitterHandle(orientation, parent) {}

void OrvaneEditorSplitterHandle::paintEvent(QPaintEvent* event) {
    (void)event;
    if (orientation() != Qt::Horizontal) return;
    QPainter painter(this);
    painter.setPen(QPen(QColor(QStringLiteral("#AAAAAA")), 1, Qt::SolidLine));
    const QRect area = painter.viewport();
    const int cx = (area.left() + area.right()) / 2, cy = (area.top() + area.bottom()) / 2;
    // Both end points are painted, so each line is 19 pixels tall; the lines stand 4 pixels apart
    // around the centre.
    for (int x : {cx - 4, cx, cx + 4}) painter.drawLine(x, cy - 9, x, cy + 9);
}

OrvaneEditorSplitter::OrvaneEditorSplitter(QWidget* parent) : QSplitter(Qt::Horizontal, parent) {}

QSplitterHandle* OrvaneEditorSplitter::createHandle() {
    return new (std::nothrow) OrvaneEditorSplitterHandle(orientation(), this);
}
