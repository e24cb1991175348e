#include "RigDraw.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPaintEngine>
#include <QPainter>
#include <QTextStream>

#include "RigApp.h"

namespace rig {

namespace {

class RecordingEngine : public QPaintEngine {
public:
    explicit RecordingEngine(DrawRecorder& device) : QPaintEngine(QPaintEngine::AllFeatures), m_Device(device) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState& s) override {
        const QPaintEngine::DirtyFlags f = s.state();
        if (f & DirtyPen) m_Pen = s.pen();
        if (f & DirtyBrush) m_Brush = s.brush();
        if (f & DirtyFont) m_Font = s.font();
        if (f & DirtyOpacity) m_Opacity = s.opacity();
        if (f & (DirtyClipRegion | DirtyClipPath | DirtyClipEnabled)) {
            m_Clipping = s.isClipEnabled() || (f & (DirtyClipRegion | DirtyClipPath));
            if (f & DirtyClipRegion) m_Clip = s.clipRegion();
            if (f & DirtyClipPath) m_Clip = QRegion(s.clipPath().boundingRect().toAlignedRect());
            if ((f & DirtyClipEnabled) && !s.isClipEnabled()) m_Clipping = false;
        }
    }

    void drawRects(const QRect* rects, int count) override {
        DrawCall& c = add(DrawCall::Rects);
        for (int i = 0; i < count; ++i) c.rects.push_back(QRectF(rects[i].left(), rects[i].top(), rects[i].right(),
                                                                 rects[i].bottom()));
        // Integer rectangles are kept as left, top, right, bottom.
    }
    void drawRects(const QRectF* rects, int count) override {
        DrawCall& c = add(DrawCall::Rects);
        for (int i = 0; i < count; ++i) c.rects.push_back(rects[i]);
    }
    void drawLines(const QLine* lines, int count) override {
        DrawCall& c = add(DrawCall::Lines);
        for (int i = 0; i < count; ++i) c.lines.push_back(QLineF(lines[i]));
    }
    void drawLines(const QLineF* lines, int count) override {
        DrawCall& c = add(DrawCall::Lines);
        for (int i = 0; i < count; ++i) c.lines.push_back(lines[i]);
    }
    void drawPoints(const QPointF* points, int count) override {
        DrawCall& c = add(DrawCall::Points);
        for (int i = 0; i < count; ++i) c.points.push_back(points[i]);
    }
    void drawPoints(const QPoint* points, int count) override {
        DrawCall& c = add(DrawCall::Points);
        for (int i = 0; i < count; ++i) c.points.push_back(QPointF(points[i]));
    }
    void drawEllipse(const QRectF& r) override { add(DrawCall::Ellipse).rects.push_back(r); }
    void drawEllipse(const QRect& r) override { add(DrawCall::Ellipse).rects.push_back(QRectF(r)); }
    void drawPath(const QPainterPath& path) override { add(DrawCall::Path).path = path; }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode) override {
        DrawCall& c = add(DrawCall::Polygon);
        for (int i = 0; i < count; ++i) c.polygon << points[i];
    }
    void drawPolygon(const QPoint* points, int count, PolygonDrawMode) override {
        DrawCall& c = add(DrawCall::Polygon);
        for (int i = 0; i < count; ++i) c.polygon << QPointF(points[i]);
    }
    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        DrawCall& c = add(DrawCall::Text);
        c.text = item.text();
        c.points.push_back(p);
    }
    void drawPixmap(const QRectF& r, const QPixmap&, const QRectF&) override {
        add(DrawCall::Pixmap).rects.push_back(r);
    }
    void drawTiledPixmap(const QRectF& r, const QPixmap&, const QPointF&) override {
        add(DrawCall::TiledPixmap).rects.push_back(r);
    }
    void drawImage(const QRectF& r, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {
        add(DrawCall::Image).rects.push_back(r);
    }

private:
    DrawCall& add(DrawCall::Kind kind) {
        DrawCall c;
        c.kind = kind;
        c.pen = m_Pen;
        c.brush = m_Brush;
        c.font = m_Font;
        c.opacity = m_Opacity;
        c.clipping = m_Clipping;
        c.clip = m_Clip;
        m_Device.calls.push_back(c);
        return m_Device.calls.back();
    }

    DrawRecorder& m_Device;
    QPen m_Pen;
    QBrush m_Brush;
    QFont m_Font;
    double m_Opacity = 1.0;
    bool m_Clipping = false;
    QRegion m_Clip;
};

}  // namespace

DrawRecorder::DrawRecorder(QSize s) : size(s), m_Engine(new RecordingEngine(*this)) {}
DrawRecorder::~DrawRecorder() {}

QPaintEngine* DrawRecorder::paintEngine() const { return m_Engine.get(); }

int DrawRecorder::metric(PaintDeviceMetric m) const {
    switch (m) {
    case PdmWidth: return size.width();
    case PdmHeight: return size.height();
    case PdmWidthMM: return size.width() * 254 / 960;
    case PdmHeightMM: return size.height() * 254 / 960;
    case PdmNumColors: return 0x7fffffff;
    case PdmDepth: return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return 96;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return (int)QPaintDevice::devicePixelRatioFScale();
    }
    return 0;
}

QImage grabWidget(QWidget& widget, const QString& dir, const QString& name) {
    const QImage image = widget.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    (void)savePng(image, dir, name);
    return image;
}

bool allPixels(const QImage& image, const QRect& rect, const QColor& colour) {
    const QRgb want = colour.rgba();
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (!image.valid(x, y) || image.pixel(x, y) != want) return false;
        }
    }
    return true;
}

QColor placeholderColour(const QString& path) {
    const uint h = qHash(path);
    return QColor::fromHsv((int)(h % 360), 160 + (int)((h >> 9) % 64), 160 + (int)((h >> 17) % 64));
}

int writePlaceholderImages(const QString& listFile, const QString& outDir) {
    QFile f(listFile);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return -1;
    QTextStream in(&f);
    int written = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        const QStringList parts = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const QString path = parts[0];
        // Paths stay below outDir.
        if (path.contains(QStringLiteral(".."))) return -1;
        QSize size(32, 32);
        if (parts.size() > 1) {
            const QStringList wh = parts[1].split(QLatin1Char('x'));
            bool okW = false, okH = false;
            if (wh.size() == 2) size = QSize(wh[0].toInt(&okW), wh[1].toInt(&okH));
            if (!okW || !okH || size.width() <= 0 || size.height() <= 0 || size.width() > 4096 ||
                size.height() > 4096)
                return -1;
        }
        const QString target = QDir(outDir).filePath(path.startsWith(QLatin1Char('/')) ? path.mid(1) : path);
        if (!QDir().mkpath(QFileInfo(target).path())) return -1;
        QImage image(size, QImage::Format_ARGB32);
        image.fill(placeholderColour(path));
        if (!image.save(target, "PNG")) return -1;
        ++written;
    }
    return written;
}

}  // namespace rig
