// Looking at what widgets draw: a paint device that records every primitive
// with the painter state it was drawn in, pixel probes on grabbed widgets,
// and flat-colour placeholder images for the resource paths of a list file.
#ifndef UI_GUISYSTEM_TESTS_RIG_RIGDRAW_H
#define UI_GUISYSTEM_TESTS_RIG_RIGDRAW_H

#include <memory>
#include <vector>

#include <QBrush>
#include <QFont>
#include <QImage>
#include <QPaintDevice>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QRectF>
#include <QRegion>
#include <QWidget>

namespace rig {

struct DrawCall {
    enum Kind { Rects, Lines, Points, Path, Polygon, Ellipse, Text, Pixmap, TiledPixmap, Image };
    Kind kind;
    std::vector<QRectF> rects;  // rectangles, ellipse bounds, pixmap targets
    std::vector<QLineF> lines;
    std::vector<QPointF> points;
    QPainterPath path;
    QPolygonF polygon;
    QString text;
    QPen pen;
    QBrush brush;
    QFont font;
    double opacity = 1.0;
    bool clipping = false;
    QRegion clip;
};

class DrawRecorder : public QPaintDevice {
public:
    explicit DrawRecorder(QSize size = QSize(800, 480));
    ~DrawRecorder() override;
    QPaintEngine* paintEngine() const override;
    std::vector<DrawCall> calls;
    QSize size;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    std::unique_ptr<QPaintEngine> m_Engine;
};

// The widget as drawn now (QWidget::grab), kept as <dir>/<name>.png.
QImage grabWidget(QWidget& widget, const QString& dir, const QString& name);
// Whether every pixel of rect (inclusive) has colour (alpha included).
bool allPixels(const QImage& image, const QRect& rect, const QColor& colour);

// Writes one flat-colour PNG per line of listFile ("path" or "path WxH",
// "#" comments) below outDir; the colour follows from the path, so the same
// path always looks the same. The number written, or -1 when the list cannot
// be read or a file cannot be written.
int writePlaceholderImages(const QString& listFile, const QString& outDir);
QColor placeholderColour(const QString& path);

}  // namespace rig

#endif
