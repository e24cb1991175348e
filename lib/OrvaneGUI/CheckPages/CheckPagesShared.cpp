/*
 * Gives the test pages their size, their place on the screen, the look of their keys and the way
 * they close. A page takes its size once, and checkPageGeometry then keeps that size and moves
 * only the corner.
 */
#include "OrvaneGUI/CheckPages/CheckPagesShared_p.h"

#include <QColor>
#include <QPainter>

#include "UI/GUISystem/gui_ViewCourse.h"

namespace ORVANE {

QSize checkPageSize(const UIWidgets::View& page) {
    const UIWidgets::ViewLayer& layer = page.getGUISystem().viewLayer(page.viewInfo().layerName());
    // An empty QSize is -1 by -1, so without a layer the result is exactly the console's size.
    const QSize size = layer.isNull() ? QSize() : layer.rect().size();
    return size.expandedTo(QSize(kCheckPageWidth, kCheckPageHeight));
}

QRect checkPageGeometry(const QWidget& page, const QRect& rect) {
    QRect placed(rect.topLeft(), page.size());
    const QWidget* parent = page.parentWidget();
    if (parent == nullptr) return placed;
    const QRect screen = parent->rect();
    // Bottom and right are fitted first and top and left last, so a page larger than its parent
    // still shows its top-left corner. A 480 high page placed at y 50 on a 480 high screen moves
    // up to y 0.
    if (placed.bottom() > screen.bottom()) placed.moveBottom(screen.bottom());
    if (placed.right() > screen.right()) placed.moveRight(screen.right());
    if (placed.top() < screen.top()) placed.moveTop(screen.top());
    if (placed.left() < screen.left()) placed.moveLeft(screen.left());
    return placed;
}

void paintCheckPageKey(QWidget& key) {
    QPainter p(&key);
    p.fillRect(key.rect(), QColor(QStringLiteral("darkGray")));
    p.setPen(QColor(Qt::white));
    p.drawText(key.rect(), Qt::AlignHCenter | Qt::AlignVCenter, key.objectName());
}

void closeCheckPage(const UIWidgets::View& page) {
    (void)page.getGUISystem().sendCloseViewEvent(QStringLiteral("LayerHelp"), QString(), true);
}

}  // namespace ORVANE
