#include "RigDraw.h"

#include <algorithm>
#include <map>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QMap>
#include <QResource>
#include <QFileInfo>
#include <QPaintEngine>
#include <QPainter>

#include <zlib.h>

#include "RigApp.h"
#include "UI/GUISystem/art/gui_ImageTable.h"
#include "UI/GUISystem/gui_StyleCollection.h"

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
    // Cleared first, as QWidget::grab does only for widgets it takes for
    // transparent: pixels a widget leaves unpainted read as transparent, not
    // as whatever the pixmap's memory held before.
    QPixmap pixmap(widget.size());
    pixmap.fill(Qt::transparent);
    widget.render(&pixmap, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren | QWidget::IgnoreMask);
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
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

QImage placeholderImage(const QString& path, QSize size, bool ramp) {
    QImage image(size, QImage::Format_ARGB32);
    const QColor colour = placeholderColour(path);
    image.fill(colour);
    if (ramp) {
        for (int x = 0; x < size.width(); ++x) {
            const int alpha = size.width() > 1 ? x * 255 / (size.width() - 1) : 255;
            const QRgb rgb = qRgba(colour.red(), colour.green(), colour.blue(), alpha);
            for (int y = 0; y < size.height(); ++y) image.setPixel(x, y, rgb);
        }
    }
    return image;
}

namespace {

// The rows of the image table; false when it cannot be read or a row is
// malformed.
bool readList(const QString& listFile, std::vector<UIWidgets::ImageRow>& out) {
    UIWidgets::ImageTable table;
    QString error;
    if (!table.read(listFile, &error)) {
        qWarning("rig: %s", qPrintable(error));
        return false;
    }
    out.assign(table.rows().begin(), table.rows().end());
    return true;
}

bool isResourcePath(const QString& path) { return path.startsWith(QLatin1String(":/")); }

// Qt's binary resource format, version 1: a header ("qres", version, tree,
// data and name offsets), then the tree (14 bytes a node: name offset,
// flags, then child count and first child for a folder or locale and data
// offset for a file; the children of a folder consecutive and ordered by the
// hash of their names), the data (length, bytes) and the names (length,
// hash, UTF-16 characters), all big-endian.
struct ResourceNode {
    QString name;
    QByteArray data;
    bool folder = true;
    std::map<QString, std::unique_ptr<ResourceNode>> children;
    quint32 firstChild = 0;
};

void putU16(QByteArray& b, quint16 v) {
    b.append((char)(v >> 8));
    b.append((char)v);
}
void putU32(QByteArray& b, quint32 v) {
    putU16(b, (quint16)(v >> 16));
    putU16(b, (quint16)v);
}

QByteArray buildResourceData(const ResourceNode& root) {
    // Breadth first, so that each folder's children get consecutive numbers.
    std::vector<const ResourceNode*> order{&root};
    std::vector<quint32> firstChild{0};
    for (size_t i = 0; i < order.size(); ++i) {
        std::vector<const ResourceNode*> kids;
        for (const auto& c : order[i]->children) kids.push_back(c.second.get());
        std::stable_sort(kids.begin(), kids.end(), [](const ResourceNode* a, const ResourceNode* b) {
            return qt_hash(a->name) < qt_hash(b->name);
        });
        firstChild[i] = (quint32)order.size();
        for (const ResourceNode* k : kids) {
            order.push_back(k);
            firstChild.push_back(0);
        }
    }
    QByteArray tree, data, names;
    for (size_t i = 0; i < order.size(); ++i) {
        const ResourceNode& n = *order[i];
        putU32(tree, i == 0 ? 0 : (quint32)names.size());
        if (i != 0) {
            putU16(names, (quint16)n.name.size());
            putU32(names, qt_hash(n.name));
            for (QChar c : n.name) putU16(names, c.unicode());
        }
        if (n.folder) {
            putU16(tree, 2);
            putU32(tree, (quint32)n.children.size());
            putU32(tree, firstChild[i]);
        } else {
            putU16(tree, 0);
            putU16(tree, 0);             // any country
            putU16(tree, QLocale::C);    // no language
            putU32(tree, (quint32)data.size());
            putU32(data, (quint32)n.data.size());
            data.append(n.data);
        }
    }
    QByteArray out("qres");
    const quint32 header = 20;
    putU32(out, 1);
    putU32(out, header);
    putU32(out, header + (quint32)tree.size());
    putU32(out, header + (quint32)tree.size() + (quint32)data.size());
    out.append(tree);
    out.append(data);
    out.append(names);
    return out;
}

}  // namespace

namespace {

// Builds and registers one resource tree of files (path, data); the data,
// kept for the program's life (Qt reads it where it lies), or null.
const uchar* registerFileTree(const std::vector<std::pair<QString, QByteArray>>& files) {
    ResourceNode root;
    for (const auto& item : files) {
        QString path = item.first;
        if (path.startsWith(QLatin1Char(':'))) path = path.mid(1);
        if (!path.startsWith(QLatin1Char('/'))) return nullptr;
        const QStringList parts = path.mid(1).split(QLatin1Char('/'));
        ResourceNode* node = &root;
        for (int i = 0; i < parts.size(); ++i) {
            if (parts[i].isEmpty() || !node->folder) return nullptr;
            std::unique_ptr<ResourceNode>& child = node->children[parts[i]];
            if (!child) {
                child.reset(new ResourceNode);
                child->name = parts[i];
            }
            node = child.get();
        }
        if (!node->children.empty() || item.second.isEmpty()) return nullptr;
        node->folder = false;
        node->data = item.second;
    }
    static std::vector<std::unique_ptr<QByteArray>> kept;
    kept.emplace_back(new QByteArray(buildResourceData(root)));
    const uchar* data = reinterpret_cast<const uchar*>(kept.back()->constData());
    return QResource::registerResource(data) ? data : nullptr;
}

void appendPngChunk(QByteArray& png, const char* type, const QByteArray& body) {
    putU32(png, (quint32)body.size());
    const int start = png.size();
    png.append(type, 4);
    png.append(body);
    const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(png.constData() + start), (uInt)(png.size() - start));
    putU32(png, (quint32)crc);
}

// placeholderImage's picture as PNG data (8-bit RGBA, what Qt writes for an
// ARGB32 image), written here rather than by Qt: every row of a placeholder
// is the same, so the rows after the first are filtered "up" (all zero) and
// deflate's run-length mode packs them at memory speed. Qt's writer (libpng's
// filter search, zlib's default level) took over a second of every GUI test
// process for the table's 26 million pixels. Empty for an empty size.
QByteArray placeholderPng(const QString& path, QSize size, bool ramp) {
    if (size.width() <= 0 || size.height() <= 0) return QByteArray();
    const QColor colour = placeholderColour(path);
    const int w = size.width();
    const int rowBytes = 1 + 4 * w;
    QByteArray first(rowBytes, '\0');  // filter "none", then the pixels
    for (int x = 0; x < w; ++x) {
        const int alpha = !ramp ? 255 : w > 1 ? x * 255 / (w - 1) : 255;
        char* px = first.data() + 1 + 4 * x;
        px[0] = (char)colour.red();
        px[1] = (char)colour.green();
        px[2] = (char)colour.blue();
        px[3] = (char)alpha;
    }
    QByteArray up(rowBytes, '\0');
    up[0] = 2;  // filter "up": the same as the row above

    // Run-length matches reach back one byte only: the smallest window and
    // hash suffice, and the stream's state is a few kilobytes instead of a
    // quarter of a megabyte set up afresh for each of the table's images.
    z_stream z{};
    if (deflateInit2(&z, 1, Z_DEFLATED, 9, 1, Z_RLE) != Z_OK) return QByteArray();
    QByteArray idat;
    char out[1 << 16];
    bool ok = true;
    for (int y = 0; ok && y < size.height(); ++y) {
        const QByteArray& row = y == 0 ? first : up;
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(row.constData()));
        z.avail_in = (uInt)row.size();
        const int flush = y + 1 == size.height() ? Z_FINISH : Z_NO_FLUSH;
        int rc = Z_OK;
        do {
            z.next_out = reinterpret_cast<Bytef*>(out);
            z.avail_out = sizeof out;
            rc = deflate(&z, flush);
            idat.append(out, (int)(sizeof out - z.avail_out));
        } while (rc == Z_OK && (z.avail_in > 0 || (flush == Z_FINISH && z.avail_out == 0)));
        ok = flush == Z_FINISH ? rc == Z_STREAM_END : rc == Z_OK || rc == Z_BUF_ERROR;
    }
    (void)deflateEnd(&z);
    if (!ok) return QByteArray();

    QByteArray header;
    putU32(header, (quint32)w);
    putU32(header, (quint32)size.height());
    header.append((char)8);  // bits per channel
    header.append((char)6);  // RGBA
    header.append(3, '\0');  // deflate, adaptive filters, no interlace
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    appendPngChunk(png, "IHDR", header);
    appendPngChunk(png, "IDAT", idat);
    appendPngChunk(png, "IEND", QByteArray());
    return png;
}

}  // namespace

const uchar* registerImageTree(const std::vector<std::pair<QString, QImage>>& images) {
    std::vector<std::pair<QString, QByteArray>> files;
    files.reserve(images.size());
    for (const auto& item : images) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!item.second.save(&buffer, "PNG")) return nullptr;
        files.emplace_back(item.first, png);
    }
    return registerFileTree(files);
}

namespace {

// The table's placeholders now registered, so that a test's own image for
// one of their paths can take its place (Qt answers a path from the first
// tree registered that has it).
struct Placeholders {
    std::map<QString, QByteArray> images;  // PNG data, by ":/..." path
    const uchar* data = nullptr;
};
Placeholders& placeholders() {
    static Placeholders p;
    return p;
}

bool registerPlaceholders() {
    Placeholders& ph = placeholders();
    if (ph.data != nullptr) (void)QResource::unregisterResource(ph.data);
    ph.data = nullptr;
    if (ph.images.empty()) return true;
    const std::vector<std::pair<QString, QByteArray>> items(ph.images.begin(), ph.images.end());
    ph.data = registerFileTree(items);
    UIWidgets::StyleCollection::getInstance().forgetEmbeddedImages();
    return ph.data != nullptr;
}

}  // namespace

bool registerResourceImages(const std::vector<std::pair<QString, QImage>>& images) {
    Placeholders& ph = placeholders();
    bool shadowed = false;
    for (const auto& item : images) {
        const QString key = item.first.startsWith(QLatin1Char(':')) ? item.first : QLatin1Char(':') + item.first;
        shadowed = ph.images.erase(key) > 0 || shadowed;
    }
    if (shadowed && !registerPlaceholders()) return false;
    const bool registered = registerImageTree(images) != nullptr;
    // What was painted before from a path these shadow is decoded again.
    UIWidgets::StyleCollection::getInstance().forgetEmbeddedImages();
    return registered;
}

int writePlaceholderImages(const QString& listFile, const QString& outDir) {
    std::vector<UIWidgets::ImageRow> entries;
    if (!readList(listFile, entries)) return -1;
    int written = 0;
    for (const UIWidgets::ImageRow& e : entries) {
        if (isResourcePath(e.path)) continue;
        const QString target = QDir(outDir).filePath(e.path.startsWith(QLatin1Char('/')) ? e.path.mid(1) : e.path);
        if (!QDir().mkpath(QFileInfo(target).path())) return -1;
        if (!placeholderImage(e.path, e.size, e.alpha).save(target, "PNG")) return -1;
        ++written;
    }
    return written;
}

const UIWidgets::ImageTable& imageTable() {
    static UIWidgets::ImageTable t;
    static const bool read = [] {
        QString error;
        const bool ok = t.read(QStringLiteral(RV8_IMAGE_TABLE), &error);
        if (!ok) qWarning("rig: %s", qPrintable(error));
        return ok;
    }();
    (void)read;
    return t;
}

int registerPlaceholderResources(const QString& listFile) {
    static QMap<QString, int> registered;
    const QString key = QFileInfo(listFile).absoluteFilePath();
    if (registered.contains(key)) return registered.value(key);
    std::vector<UIWidgets::ImageRow> entries;
    if (!readList(listFile, entries)) return -1;
    Placeholders& ph = placeholders();
    int count = 0;
    for (const UIWidgets::ImageRow& e : entries) {
        if (!isResourcePath(e.path)) continue;
        ph.images[e.path] = placeholderPng(e.path, e.size, e.alpha);
        if (ph.images[e.path].isEmpty()) return -1;
        ++count;
    }
    if (!registerPlaceholders()) return -1;
    registered.insert(key, count);
    return count;
}

}  // namespace rig
