/*
 * Draws shapes, text and pixmaps on a QPainter, with pen, brush and fill colours sent through one
 * brightening table chosen by a shared tone number. Shape and text calls open a scope object that
 * saves the painter's pen and brush, replaces them with toned ones, and puts them back after the
 * Qt call. Overloads that merely convert their arguments forward to another overload and open no
 * scope of their own, as a nested one would brighten the colours twice. Solid colour fills tone
 * the colour directly, and pixmap calls go straight to Qt.
 */
#include "UI/GUISystem/gui_DrawHelper.h"

#include <QLinearGradient>

namespace UIWidgets {

namespace {

// Shared by all painters in the process. A change affects later drawing only, so what is already
// on screen keeps its old colours until it is repainted.
int g_Tone = 0;

// Guards the table lookup: any value outside 1 to 9 means colours pass unchanged.
bool toneActive() { return g_Tone >= 1 && g_Tone <= 9; }

// QRect's two-point form includes both corners, hence the minus one: x 10 and w 5 give a right
// edge of 14 and a width of 5.
QRect intRect(int x, int y, int w, int h) { return QRect(QPoint(x, y), QPoint(x + w - 1, y + h - 1)); }

// Saves pen and brush, applies the tone, restores them when it ends.
class TonedScope {
public:
    // The backup must come first, or the destructor would put back the toned colours and the next
    // draw would brighten them again.
    explicit TonedScope(QPainter& p) : m_P(p) {
        (void)backupPaintColor(&m_Saved, p);
        (void)adjustPaintColor(p);
    }
    ~TonedScope() { (void)restorePaintColor(m_Saved, m_P); }

private:
    QPainter& m_P;
    PAINT_COLOR_BACKUP m_Saved;
};

}  // namespace

// A tone above 9 is refused and the current one stays. Values below 1 are stored and switch toning
// off.
kerr_t DrawHelper::setColorTone(COLOR_TONE tone) {
    if ((int)tone > 9) return ERR;
    g_Tone = (int)tone;
    return RES_NONE;
}

COLOR_TONE DrawHelper::colorTone() { return (COLOR_TONE)g_Tone; }

QColor adjustColor(const QColor& color) {
    if (!toneActive()) return color;
    // Tone 1 uses row 0. Each component indexes the row by its 8-bit value, while alpha is carried
    // over unchanged.
    const uint32_t* t = brightCoclorTable[g_Tone - 1];
    const QRgb rgb = color.rgba();
    return QColor((int)t[qRed(rgb)], (int)t[qGreen(rgb)], (int)t[qBlue(rgb)], qAlpha(rgb));
}

// Changes the painter in place, so calling it twice without a restore brightens twice.
kerr_t adjustPaintColor(QPainter& painter) {
    if (!toneActive()) return RES_NONE;
    QPen pen = painter.pen();
    const QBrush penBrush = pen.brush();
    // A gradient pen has no single colour to tone, so each stop is toned and the pen rebuilt.
    // Width survives, but dash style, cap and join become the fixed ones below, and the brush is
    // left as it is.
    if (penBrush.gradient()) {
        QGradient g = *penBrush.gradient();
        QGradientStops stops = g.stops();
        for (auto& s : stops) s.second = adjustColor(s.second);
        g.setStops(stops);
        painter.setPen(QPen(QBrush(g), pen.widthF(), Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        return RES_NONE;
    }
    pen.setColor(adjustColor(pen.color()));
    painter.setPen(pen);
    QBrush brush = painter.brush();
    brush.setColor(adjustColor(brush.color()));
    painter.setBrush(brush);
    return RES_NONE;
}

kerr_t backupPaintColor(PAINT_COLOR_BACKUP* backup, const QPainter& painter) {
    if (!backup) return ERR;
    backup->pen = painter.pen();
    backup->brush = painter.brush();
    return RES_NONE;
}

kerr_t restorePaintColor(const PAINT_COLOR_BACKUP& backup, QPainter& painter) {
    painter.setPen(backup.pen);
    painter.setBrush(backup.brush);
    return RES_NONE;
}

void DrawHelper::drawRect(QPainter& p, const QRect& r) {
    TonedScope s(p);
    p.drawRects(&r, 1);
}

void DrawHelper::drawRect(QPainter& p, int x, int y, int w, int h) { drawRect(p, intRect(x, y, w, h)); }

void DrawHelper::drawRoundedRect(QPainter& p, const QRect& r, int xRadius, int yRadius) {
    TonedScope s(p);
    // AbsoluteSize makes the radii pixels rather than percentages of the rectangle.
    p.drawRoundedRect(QRectF(r.left(), r.top(), r.width(), r.height()), xRadius, yRadius, Qt::AbsoluteSize);
}

void DrawHelper::drawRoundedRect(QPainter& p, int x, int y, int w, int h, int xRadius, int yRadius) {
    drawRoundedRect(p, intRect(x, y, w, h), xRadius, yRadius);
}

void DrawHelper::fillRect(QPainter& p, const QRect& r, const QBrush& brush) {
    PAINT_COLOR_BACKUP saved;
    (void)backupPaintColor(&saved, p);
    // The brush goes into the painter because the toning works on the painter's own brush, which
    // is then read back for the fill. The backup above was taken earlier, so the caller's brush
    // returns.
    p.setBrush(brush);
    (void)adjustPaintColor(p);
    p.fillRect(r, p.brush());
    (void)restorePaintColor(saved, p);
}

void DrawHelper::drawPoint(QPainter& p, const QPoint& pt) {
    TonedScope s(p);
    p.drawPoints(&pt, 1);
}

void DrawHelper::drawLine(QPainter& p, const QLine& l) {
    TonedScope s(p);
    p.drawLines(&l, 1);
}

void DrawHelper::drawLine(QPainter& p, const QPoint& a, const QPoint& b) { drawLine(p, QLine(a, b)); }

void DrawHelper::drawLine(QPainter& p, const QPointF& a, const QPointF& b) {
    TonedScope s(p);
    const QLineF l(a, b);
    p.drawLines(&l, 1);
}

void DrawHelper::drawLine(QPainter& p, int x1, int y1, int x2, int y2) { drawLine(p, QLine(x1, y1, x2, y2)); }

void DrawHelper::drawArc(QPainter& p, const QRect& r, int startAngle, int spanAngle) {
    TonedScope s(p);
    // Qt counts angles in sixteenths of a degree, counter-clockwise from three o'clock: start 0
    // and span 1440 draw the upper right quarter.
    p.drawArc(QRectF(r.left(), r.top(), r.width(), r.height()), startAngle, spanAngle);
}

void DrawHelper::drawEllipse(QPainter& p, const QRect& r) {
    TonedScope s(p);
    p.drawEllipse(r);
}

void DrawHelper::drawEllipse(QPainter& p, const QRectF& r) {
    TonedScope s(p);
    p.drawEllipse(r);
}

void DrawHelper::drawEllipse(QPainter& p, int x, int y, int w, int h) {
    TonedScope s(p);
    p.drawEllipse(x, y, w, h);
}

void DrawHelper::drawEllipse(QPainter& p, const QPointF& center, double rx, double ry) {
    TonedScope s(p);
    p.drawEllipse(center, rx, ry);
}

void DrawHelper::drawPath(QPainter& p, const QPainterPath& path) {
    TonedScope s(p);
    p.drawPath(path);
}

void DrawHelper::drawPolyline(QPainter& p, const QPolygonF& polygon) {
    TonedScope s(p);
    p.drawPolyline(polygon);
}

void DrawHelper::drawText(QPainter& p, const QRect& r, int flags, const QString& text, QRect* boundingRect) {
    TonedScope s(p);
    p.drawText(r, flags, text, boundingRect);
}

// The colour is passed to Qt directly, so pen and brush are never touched and need no backup.
void DrawHelper::fillRect(QPainter& p, const QRect& r, Qt::GlobalColor color) { p.fillRect(r, adjustColor(color)); }
void DrawHelper::fillRect(QPainter& p, const QRect& r, const QColor& color) { p.fillRect(r, adjustColor(color)); }
void DrawHelper::fillRect(QPainter& p, const QRectF& r, const QColor& color) { p.fillRect(r, adjustColor(color)); }
void DrawHelper::fillRect(QPainter& p, int x, int y, int w, int h, const QColor& color) {
    p.fillRect(intRect(x, y, w, h), adjustColor(color));
}

// A target rectangle scales the pixmap to fit it, whereas the overloads taking a point keep its
// natural size.
void DrawHelper::drawPixmap(QPainter& p, const QRect& target, const QPixmap& pm) { p.drawPixmap(target, pm); }
void DrawHelper::drawPixmap(QPainter& p, const QPoint& pt, const QPixmap& pm) { p.drawPixmap(pt, pm); }
void DrawHelper::drawPixmap(QPainter& p, const QPoint& pt, const QPixmap& pm, const QRect& source) {
    p.drawPixmap(pt, pm, source);
}
void DrawHelper::drawPixmap(QPainter& p, const QPointF& pt, const QPixmap& pm) { p.drawPixmap(pt, pm); }
void DrawHelper::drawPixmap(QPainter& p, const QPointF& pt, const QPixmap& pm, const QRectF& source) {
    p.drawPixmap(pt, pm, source);
}
void DrawHelper::drawPixmap(QPainter& p, const QRect& target, const QPixmap& pm, const QRect& source) {
    p.drawPixmap(target, pm, source);
}
void DrawHelper::drawPixmap(QPainter& p, const QRectF& target, const QPixmap& pm, const QRectF& source) {
    p.drawPixmap(target, pm, source);
}
void DrawHelper::drawPixmap(QPainter& p, int x, int y, int w, int h, const QPixmap& pm) {
    p.drawPixmap(x, y, w, h, pm);
}
void DrawHelper::drawPixmap(QPainter& p, int x, int y, const QPixmap& pm) { p.drawPixmap(x, y, pm); }
void DrawHelper::drawPixmap(QPainter& p, int x, int y, const QPixmap& pm, int sx, int sy, int sw, int sh) {
    p.drawPixmap(x, y, pm, sx, sy, sw, sh);
}
void DrawHelper::drawPixmap(QPainter& p, int x, int y, int w, int h, const QPixmap& pm, int sx, int sy, int sw,
                            int sh) {
    p.drawPixmap(x, y, w, h, pm, sx, sy, sw, sh);
}
// The offset is the position inside the pixmap that lands on the rectangle's top-left corner.
void DrawHelper::drawTiledPixmap(QPainter& p, const QRect& r, const QPixmap& pm, const QPoint& offset) {
    p.drawTiledPixmap(r, pm, offset);
}

}  // namespace UIWidgets
