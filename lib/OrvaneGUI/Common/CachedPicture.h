#ifndef ORVANE_COMMON_CACHEDPICTURE_H
#define ORVANE_COMMON_CACHEDPICTURE_H

#include <functional>

#include <QEvent>
#include <QWidget>

class QImage;
class QPainter;
class QPixmap;
class QRect;
class QRegion;

namespace ORVANE {

// An overlay on top of a widget whose picture is kept, the last of its
// children to paint: it takes no input and hands each paint to its owner.
class PictureOverlay : public QWidget {
public:
    using Paint = std::function<void(QWidget& overlay, const QRegion& region)>;
    PictureOverlay(QWidget& over, const char* name, Paint paint);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    Paint m_Paint;
};

// Events that leave a look as it is; any other may change it. A shown part
// draws a change of its own (a meter's tick) through a paint, which the
// overlay copies.
bool pictureLeavesLook(QEvent::Type t);

// Drawn over the window, a picture with an alpha channel is blended pixel by
// pixel even where every pixel is opaque; one without is copied line by line,
// to the same pixels. A freshly drawn cache that covers its whole rectangle
// drops the channel; the next fill with a transparent colour brings it back.
void dropAlphaWhereOpaque(QPixmap& cache);

// Copies what a painter's image device holds under `region` (painter
// coordinates, clipped to `area`) into `picture`, the device pixels of
// `area`. A null picture, or one of another size or format, is taken whole,
// and only when `region` covers `area`. Painted last over a widget, the
// device holds the widget as drawn there. False on another device, under a
// transform beyond a scale, or when nothing was copied.
bool copyPaintedPixels(QPainter& p, const QRect& area, const QRegion& region, QImage& picture);

// A cached picture holds its widget's rounded corners. A bar moved between
// the ends of a page trades them back and forth: the picture drawn with the
// corners given up is put by, and taken back when they return while nothing
// else changed. The owner calls drop() on every other change of the picture.
class CornerPictures {
public:
    CornerPictures() = default;
    CornerPictures(const CornerPictures&) = delete;
    CornerPictures& operator=(const CornerPictures&) = delete;
    ~CornerPictures();

    // The corners go from `from` to `to`; `dirty` says whether the cache is
    // stale now and is set to whether it must be drawn again.
    void change(QPixmap& cache, bool& dirty, unsigned from, unsigned to);
    void drop();

private:
    QPixmap* m_Picture = nullptr;  // as drawn with m_Corners, or null
    unsigned m_Corners = 0;
};

}  // namespace ORVANE

#endif
