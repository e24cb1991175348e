// Drawing through the process-wide colour tone: every colour drawn by a
// console widget passes the tone's brightening curve once; pixmaps are drawn
// as they are. GUI thread only.
#ifndef UI_GUISYSTEM_GUI_DRAWHELPER_H
#define UI_GUISYSTEM_GUI_DRAWHELPER_H

#include <stdint.h>

#include <QBrush>
#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPixmap>
#include <QPolygonF>

#include "UI/GUISystem/gui_Result.h"

namespace UIWidgets {

enum COLOR_TONE : int {
    COLOR_TONE_0 = 0,
    COLOR_TONE_1,
    COLOR_TONE_2,
    COLOR_TONE_3,
    COLOR_TONE_4,
    COLOR_TONE_5,
    COLOR_TONE_6,
    COLOR_TONE_7,
    COLOR_TONE_8,
    COLOR_TONE_9,
};

// Tone 1 to 9, indexed by a colour component.
extern const uint32_t brightCoclorTable[9][256];

struct PAINT_COLOR_BACKUP {
    QPen pen;
    QBrush brush;
};

QColor adjustColor(const QColor& color);
kerr_t adjustPaintColor(QPainter& painter);
kerr_t backupPaintColor(PAINT_COLOR_BACKUP* backup, const QPainter& painter);
kerr_t restorePaintColor(const PAINT_COLOR_BACKUP& backup, QPainter& painter);

class DrawHelper {
public:
    static kerr_t setColorTone(COLOR_TONE tone);
    static COLOR_TONE colorTone();

    static void drawRect(QPainter& p, const QRect& r);
    static void drawRect(QPainter& p, int x, int y, int w, int h);
    static void drawRoundedRect(QPainter& p, const QRect& r, int xRadius, int yRadius);
    static void drawRoundedRect(QPainter& p, int x, int y, int w, int h, int xRadius, int yRadius);
    static void fillRect(QPainter& p, const QRect& r, const QBrush& brush);
    static void drawPoint(QPainter& p, const QPoint& pt);
    static void drawLine(QPainter& p, const QLine& l);
    static void drawLine(QPainter& p, const QPoint& a, const QPoint& b);
    static void drawLine(QPainter& p, const QPointF& a, const QPointF& b);
    static void drawLine(QPainter& p, int x1, int y1, int x2, int y2);
    static void drawArc(QPainter& p, const QRect& r, int startAngle, int spanAngle);
    static void drawEllipse(QPainter& p, const QRect& r);
    static void drawEllipse(QPainter& p, const QRectF& r);
    static void drawEllipse(QPainter& p, int x, int y, int w, int h);
    static void drawEllipse(QPainter& p, const QPointF& center, double rx, double ry);
    static void drawPath(QPainter& p, const QPainterPath& path);
    static void drawPolyline(QPainter& p, const QPolygonF& polygon);
    static void drawText(QPainter& p, const QRect& r, int flags, const QString& text, QRect* boundingRect = nullptr);

    static void fillRect(QPainter& p, const QRect& r, Qt::GlobalColor color);
    static void fillRect(QPainter& p, const QRect& r, const QColor& color);
    static void fillRect(QPainter& p, const QRectF& r, const QColor& color);
    static void fillRect(QPainter& p, int x, int y, int w, int h, const QColor& color);

    static void drawPixmap(QPainter& p, const QRect& target, const QPixmap& pm);
    static void drawPixmap(QPainter& p, const QPoint& pt, const QPixmap& pm);
    static void drawPixmap(QPainter& p, const QPoint& pt, const QPixmap& pm, const QRect& source);
    static void drawPixmap(QPainter& p, const QPointF& pt, const QPixmap& pm);
    static void drawPixmap(QPainter& p, const QPointF& pt, const QPixmap& pm, const QRectF& source);
    static void drawPixmap(QPainter& p, const QRect& target, const QPixmap& pm, const QRect& source);
    static void drawPixmap(QPainter& p, const QRectF& target, const QPixmap& pm, const QRectF& source);
    static void drawPixmap(QPainter& p, int x, int y, int w, int h, const QPixmap& pm);
    static void drawPixmap(QPainter& p, int x, int y, const QPixmap& pm);
    static void drawPixmap(QPainter& p, int x, int y, const QPixmap& pm, int sx, int sy, int sw, int sh);
    static void drawPixmap(QPainter& p, int x, int y, int w, int h, const QPixmap& pm, int sx, int sy, int sw,
                           int sh);
    static void drawTiledPixmap(QPainter& p, const QRect& r, const QPixmap& pm, const QPoint& offset);
};

}  // namespace UIWidgets

#endif
