// The pictures a channel bar showed last, for an overview bar whose cell a
// bank switch moves on the page or parks out of view and takes back, and
// for the selected-channel strip's bar of a kind, hidden while another kind
// shows and shown again. Painted again after such a move or show with
// nothing it draws changed, the bar draws its picture in one step instead
// of painting its parts; its meters are read again right after, and those
// that moved repaint.
//
// The picture follows the screen: an overlay on top of the bar, the last of
// its parts to paint, copies every painted region into it. Qt may paint a
// dirty opaque part alone, without the overlay: that picture is then
// dropped, to be taken again at the next whole paint. One picture is kept
// for each of the last two placements (size and rounded sides), which a bar
// moved between the ends of a page trades.
//
// A picture is drawn only at the first paint after the bar moved on the
// window or was shown, and only while, since it was taken: no part had an
// event that may
// change its look (its placement aside), no report of a change reached a
// part (taken in, noted while parked or dropped while hidden), every
// thumbnail's cache and frame stand as painted, nothing blinks or runs an
// animation, the images are the same and the bar is as selected, scrolled
// and in the mode it was.
//
// Owned by the bar (a child object). GUI thread only.
#ifndef ORVANEGUI_COMMON_BARPICTURE_H
#define ORVANEGUI_COMMON_BARPICTURE_H

#include <stdint.h>

#include <QImage>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRegion>
#include <QSet>
#include <QSize>
#include <QVector>

class QTimeLine;

namespace UIWidgets {
class PAWidget;
}

namespace ORVANE {

class Widget_AbstractModuleThumb;
class Widget_ChBar;

class BarPicture : public QObject {
    Q_OBJECT
public:
    explicit BarPicture(Widget_ChBar& bar);
    ~BarPicture() override;

    // The bar's own changes of look that reach no part as an event.
    void lookChanged() { ++m_LookSerial; }
    // Between a begin and its end the bar is placed (margins, rounded
    // sides): its parts' moves and resizes change no look a picture keyed
    // on the placement does not hold.
    void beginPlacing() { ++m_Placing; }
    void endPlacing() { --m_Placing; }
    // How often the bar was drawn from a picture (for tests).
    unsigned int picturePaints() const { return m_PicturePaints; }
    bool hasPicture() const;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    struct Picture {
        QImage image;
        QSize size;
        unsigned side = 0;
        uint64_t serial = 0;
        uint64_t reports = 0;
        uint64_t images = 0;
        quint64 barState = 0;
        quint64 frames = 0;  // each thumbnail's frame, two bits each
        bool valid() const { return !image.isNull(); }
    };

    void watch(QObject* part);
    void refreshParts() const;
    uint64_t reportsHeard() const;
    bool still() const;
    quint64 barState() const;
    quint64 framesNow() const;
    Picture* pictureForPlacement(bool make);
    bool stands(const Picture& p) const;
    void beginPaint();
    void paintOverlay(QWidget& overlay, const QRegion& region);
    bool onScreen(QPainter& p) const;

    Widget_ChBar& m_Bar;
    QWidget* m_Overlay = nullptr;
    QPointer<QWidget> m_Parent;  // watched for the cell's moves
    mutable QVector<UIWidgets::PAWidget*> m_Parts;
    mutable QVector<QTimeLine*> m_TimeLines;
    mutable QVector<QWidget*> m_Blinkers;  // keys with a blink of their own
    mutable QVector<Widget_AbstractModuleThumb*> m_Thumbs;
    mutable bool m_PartsKnown = false;
    Picture m_Pictures[2];  // [0] the newest
    QSet<QObject*> m_Swallowed;
    QRegion m_PaintedParts;
    uint64_t m_LookSerial = 1;
    int m_Placing = 0;
    QPoint m_PaintedAt{-1000000, -1000000};  // the bar's window position at its last paint on screen
    bool m_Moved = true;
    bool m_Painting = false;
    bool m_FromPicture = false;
    bool m_Stale = false;
    unsigned int m_PicturePaints = 0;
};

}  // namespace ORVANE

#endif
