// What the scene and library pages draw alike: the pictures laid under the
// page's widgets and the marks of the list's header. GUI thread only.
#ifndef ORVANEGUI_SERVICE_SERVICELISTPAGE_H
#define ORVANEGUI_SERVICE_SERVICELISTPAGE_H

#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QWidget>

#include "klib/klib_status.h"

namespace ORVANE {

// A picture on the page at rect that takes no input; 0x80000000 without memory.
kerr_t addServicePageBase(QWidget& page, const QRect& rect, const char* picture);
// The header's sort mark: down for a reverse sort.
void drawServiceListSortMark(QPainter& painter, const QPoint& position, bool reverse, bool pressed);
// The lock column header's picture.
void drawServiceListLock(QPainter& painter, const QPoint& position, bool pressed);

}  // namespace ORVANE

#endif
