/*
 * Helpers for reusing painted pixels instead of drawing again. An overlay child hands its paint
 * regions to a callback, which can use copyPaintedPixels() to update a picture from the image
 * being painted on. CornerPictures keeps one spare pixmap, tagged with its corners, to trade with
 * a cache.
 */
#include "OrvaneGUI/Common/CachedPicture.h"

#include <new>
#include <utility>

#include <string.h>

#include <QImage>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QRegion>

namespace ORVANE {

PictureOverlay::PictureOverlay(QWidget& over, const char* name, Paint paint) : QWidget(&over), m_Paint(std::move(paint)) {
    setObjectName(QLatin1String(name));
    // Mouse input passes through to the parts beneath. The geometry is set once here, so the
    // overlay's user must resize it with the widget.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(over.rect());
}

void PictureOverlay::paintEvent(QPaintEvent* e) {
    if (m_Paint) m_Paint(*this, e->region());
}

bool pictureLeavesLook(QEvent::Type t) {
    switch (t) {
    case QEvent::Paint:
    case QEvent::UpdateRequest:
    case QEvent::UpdateLater:
    case QEvent::Timer:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Polish:
    case QEvent::PolishRequest:
    case QEvent::ChildPolished: return true;
    // An unlisted event counts as a change of look: a needless repaint is better than a stale
    // picture.
    default: return false;
    }
}

void dropAlphaWhereOpaque(QPixmap& cache) {
    if (!cache.hasAlphaChannel()) return;
    QImage image = cache.toImage();
    if (image.format() != QImage::Format_ARGB32_Premultiplied) return;
    const int w = image.width(), h = image.height();
    for (int y = 0; y < h; ++y) {
        const quint32* line = reinterpret_cast<const quint32*>(image.constScanLine(y));
        quint32 all = 0xff000000u;
        // The AND keeps alpha at ff only if every pixel of the line has it; a single 80 leaves 80
        // and the cache stays as it is.
        for (int x = 0; x < w; ++x) all &= line[x];
        if ((all & 0xff000000u) != 0xff000000u) return;
    }
    // Opaque premultiplied pixels are the same words in RGB32. The cache
    // lets go of them first, so that the image relabels them in place.
    cache = QPixmap();
    (void)image.reinterpretAsFormat(QImage::Format_RGB32);
    cache = QPixmap::fromImage(std::move(image));
}

bool copyPaintedPixels(QPainter& p, const QRect& area, const QRegion& region, QImage& picture) {
    QPaintEngine* engine = p.paintEngine();
    QPaintDevice* device = engine != nullptr ? engine->paintDevice() : nullptr;
    const QTransform t = p.deviceTransform();
    if (device == nullptr || device->devType() != QInternal::Image || t.type() > QTransform::TxScale) return false;
    const QImage* image = static_cast<const QImage*>(device);
    const qreal ratio = image->devicePixelRatio();
    if (!qFuzzyCompare(t.m11(), ratio) || !qFuzzyCompare(t.m22(), ratio)) return false;
    const QRect at = t.mapRect(QRectF(area)).toAlignedRect();
    if (!image->rect().contains(at)) return false;
    const int bytes = image->depth() / 8;
    // A picture that is missing or differs in size or format can only start from a region covering
    // the whole area; a partial copy would leave pixels unset.
    if (picture.isNull() || picture.size() != at.size() || picture.format() != image->format() ||
        image->depth() % 8 != 0) {
        if (!(QRegion(area) - region).isEmpty()) return false;
        picture = image->copy(at);
        picture.setDevicePixelRatio(ratio);
        return true;
    }
    bool copied = false;
    for (const QRect& r : region & area) {
        // Rounds outward to whole pixels, then clips to the area: at ratio 1.5 without an offset,
        // x = 1 and width 1 map to 1.5 to 3, so pixels 1 and 2 are copied.
        const QRect from = t.mapRect(QRectF(r)).toAlignedRect() & at;
        for (int y = from.top(); y <= from.bottom(); ++y)
            memcpy(picture.scanLine(y - at.y()) + (from.x() - at.x()) * bytes,
                   image->constScanLine(y) + from.x() * bytes, (size_t)from.width() * bytes);
        copied = copied || !from.isEmpty();
    }
    return copied;
}

CornerPictures::~CornerPictures() { drop(); }

void CornerPictures::drop() {
    delete m_Picture;
    m_Picture = nullptr;
}

// From corners A to B with nothing put by, a clean cache is stored as A and B is drawn; going back
// swaps them and draws nothing. A dirty cache does not invalidate the stored picture, so a change
// of look beyond the corners needs drop() as well.
void CornerPictures::change(QPixmap& cache, bool& dirty, unsigned from, unsigned to) {
    if (from == to) return;
    const bool kept = m_Picture != nullptr && m_Corners == to;
    if (dirty) {
        // What the cache holds is stale; a picture put by is not.
        if (kept) {
            std::swap(cache, *m_Picture);
            dirty = false;
            drop();
        }
        return;
    }
    if (m_Picture == nullptr) {
        m_Picture = new (std::nothrow) QPixmap(cache.size());
        if (m_Picture == nullptr) {
            dirty = true;
            return;
        }
    }
    // The drawn picture is put by for its corners; the one put by before
    // comes back if it has these corners, else the cache is drawn again.
    std::swap(cache, *m_Picture);
    m_Corners = from;
    dirty = !kept;
}

}  // namespace ORVANE
