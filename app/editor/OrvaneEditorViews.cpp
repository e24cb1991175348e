/*
 * Provides placeholder views and the holder that creates them. A holder keeps the size and label,
 * and createInstance() builds a hidden view from them; eventOpen() then gives the view its
 * rectangle and raises it. Opens are counted and notifications logged for later inspection.
 */
#include "OrvaneEditorViews.h"

#include <QPainter>

#include <new>

namespace ORVANE {

OrvaneStandInView::OrvaneStandInView(UIWidgets::ViewInfo& info, QWidget* parent, const QSize& size,
                                     const QString& className)
    : UIWidgets::View(info, parent), m_ClassName(className) {
    setObjectName(info.viewName());
    resize(size);
    hide();
}

OrvaneStandInView::~OrvaneStandInView() = default;

kerr_t OrvaneStandInView::eventOpen(const QRect& rect, const UIWidgets::ViewOptions&) {
    setGeometry(rect);
    raise();
    ++m_Opens;
    return 0;
}

kerr_t OrvaneStandInView::eventNotification(const UIWidgets::ViewOptions& options) {
    // At 64 entries the oldest goes before the new one is added, so after 65 notifications the
    // list starts with the second.
    if (m_Notifications.size() >= kMaxNotifications) m_Notifications.removeFirst();
    m_Notifications.append(options);
    return 0;
}

void OrvaneStandInView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor("#1c2630"));
    p.setPen(QColor("#3a5068"));
    // A one-pixel outline falls one pixel beyond the rectangle at right and bottom, so it is
    // shrunk to stay visible.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.setPen(QColor("#c8d4e0"));
    p.drawText(rect().adjusted(4, 4, -4, -4), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               m_ClassName.isEmpty() ? objectName() : m_ClassName);
}

OrvaneStandInHolder::OrvaneStandInHolder(QObject* parent, const char* layerName, const char* viewName, bool keep,
                                         const QSize& size, const char* className)
    : UIWidgets::ViewHolder(parent, layerName, viewName, keep),
      m_Size(size),
      m_ClassName(QString::fromLatin1(className != nullptr ? className : viewName)) {}

UIWidgets::View* OrvaneStandInHolder::createInstance(QWidget* parent) {
    // Gives null when memory runs out.
    return new (std::nothrow) OrvaneStandInView(viewInfo(), parent, m_Size, m_ClassName);
}

}  // namespace ORVANE
