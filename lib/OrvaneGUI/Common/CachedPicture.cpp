#include "OrvaneGUI/Common/CachedPicture.h"

#include <new>
#include <utility>

#include <QImage>
#include <QPixmap>

namespace ORVANE {

void dropAlphaWhereOpaque(QPixmap& cache) {
    if (!cache.hasAlphaChannel()) return;
    QImage image = cache.toImage();
    if (image.format() != QImage::Format_ARGB32_Premultiplied) return;
    const int w = image.width(), h = image.height();
    for (int y = 0; y < h; ++y) {
        const quint32* line = reinterpret_cast<const quint32*>(image.constScanLine(y));
        quint32 all = 0xff000000u;
        for (int x = 0; x < w; ++x) all &= line[x];
        if ((all & 0xff000000u) != 0xff000000u) return;
    }
    // Opaque premultiplied pixels are the same words in RGB32. The cache
    // lets go of them first, so that the image relabels them in place.
    cache = QPixmap();
    (void)image.reinterpretAsFormat(QImage::Format_RGB32);
    cache = QPixmap::fromImage(std::move(image));
}

CornerPictures::~CornerPictures() { drop(); }

void CornerPictures::drop() {
    delete m_Picture;
    m_Picture = nullptr;
}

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
