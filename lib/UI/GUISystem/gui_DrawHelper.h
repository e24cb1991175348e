// Drawing through the process-wide colour tone: every colour drawn by a
// console widget passes the tone's brightening curve once; pixmaps are drawn
// as they are. On top of the thin wrappers: text in a style font, elision,
// nine-part and three-part images, backgrounds by paint-state image type and
// whole buttons, with fonts and images resolved through the style
// collection. GUI thread only.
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
#include "UI/GUISystem/gui_StyleCollection.h"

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

    // ---------------------------------------------------- styled drawing
    // Text in the style font of fontId, pen width 1 in the toned colour (pen
    // and font stay set). A line pitch of 0 or more draws each "\n" line
    // top-aligned, the next one linePitch pixels lower, whatever the vertical
    // alignment of flags; below 0 Qt lays the lines out. bounds (when given)
    // receives the union of the lines' bounding rectangles. 0.
    static kerr_t drawText(QPainter& p, const QRect& rect, const QString& text, unsigned int fontId,
                           const QColor& color, unsigned int flags, int linePitch = -1, QRect* bounds = nullptr,
                           bool strikeOut = false);
    // Whether text is at most width pixels wide in the style font.
    static bool isInWidth(const QString& text, unsigned int fontId, int width);
    // The text unchanged when it fits; otherwise as many leading characters
    // as fit with suffix behind them (at most length - 2), or suffix alone.
    static QString elidedText(const QString& text, unsigned int fontId, int width, const QString& suffix);

    // Images by path (through the style collection): drawn at natural size
    // with the top-left corner at pt; nothing when it cannot be loaded.
    static void drawImage(QPainter& p, const QPoint& pt, const QString& path);
    // 0 by 0 when it cannot be loaded.
    static QSize imageSize(const QString& path);
    // The corners at natural size, edges and middle tiled (never stretched)
    // between them; borders wider than rect shrink to half of it each. 0, or
    // 0x80000000 (nothing drawn) for a negative border.
    static kerr_t drawImage9Parts(QPainter& p, const QRect& rect, const QPixmap& pm, int left, int right, int top,
                                  int bottom);
    static kerr_t drawImage9Parts(QPainter& p, const QRect& rect, const QString& path, int left, int right, int top,
                                  int bottom);
    // Nine parts cut at half the image's height (the two halves meet)...
    static kerr_t drawImageHorizontal3Parts(QPainter& p, const QRect& rect, const QPixmap& pm, int left, int right);
    static kerr_t drawImageHorizontal3Parts(QPainter& p, const QRect& rect, const QString& path, int left,
                                            int right);
    // ... or at half its width.
    static kerr_t drawImageVertical3Parts(QPainter& p, const QRect& rect, const QPixmap& pm, int top, int bottom);
    static kerr_t drawImageVertical3Parts(QPainter& p, const QRect& rect, const QString& path, int top,
                                          int bottom);
    // By image type: nothing, a toned colour rectangle inside rect, the image
    // at natural size at the top-left corner, or a nine-part image with
    // 25-pixel borders; a missing image draws the placeholder. Pen and brush
    // stay set.
    static void drawBackground(QPainter& p, const QRect& rect, PaintStateInfo::ImageType type,
                               const char* background);
    // A whole button in a paint state: background, then icon and text (icon
    // at x 15 centred vertically, text beside it), text alone (with flags and
    // linePitch), or the icon alone centred. A title that is a resource path
    // (":/...") is the icon and no text. handled picks the handled
    // background and icon where the state has them. 0.
    static kerr_t drawButton(QPainter& p, const QRect& rect, unsigned int flags, const QString& title,
                             const PaintStateInfo& state, bool handled, bool strikeOut = false, int linePitch = -1);
    // A stand-in for something not drawn yet: black outline, dark grey fill
    // (toned; pen and brush stay set).
    static void drawDummyRect(QPainter& p, const QRect& rect);
};

}  // namespace UIWidgets

#endif
