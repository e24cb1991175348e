#include "OrvaneGUI/CheckPages/CheckPagesShared_p.h"

#include <QColor>
#include <QPainter>

#include "UI/GUISystem/gui_ViewCourse.h"

namespace ORVANE {

QSize checkPageSize(const UIWidgets::View& page) {
    const UIWidgets::ViewLayer& layer = page.getGUISystem().viewLayer(page.viewInfo().layerName());
    const QSize size = layer.isNull() ? QSize() : layer.rect().size();
    return size.expandedTo(QSize(kCheckPageWidth, kCheckPageHeight));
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
