#include "OrvaneGUI/Common/BarPicture.h"

#include <new>

#include <QChildEvent>
#include <QEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QTimeLine>

#include "OrvaneGUI/Common/CachedPicture.h"
#include "OrvaneGUI/Common/Widget_AbstractModuleThumb.h"
#include "OrvaneGUI/Common/Widget_ChBar.h"
#include "OrvaneGUI/Common/Widget_FaderOnButton.h"
#include "UI/GUISystem/gui_PAWidget.h"
#include "UI/GUISystem/gui_StyleCollection.h"

namespace ORVANE {

BarPicture::BarPicture(Widget_ChBar& bar) : QObject(&bar), m_Bar(bar) {
    m_Overlay = new (std::nothrow) PictureOverlay(
        bar, "BarPictureOverlay", [this](QWidget& overlay, const QRegion& region) { paintOverlay(overlay, region); });
    if (m_Overlay == nullptr) return;
    m_Overlay->raise();
    m_Overlay->show();
    watch(&bar);
    m_Parent = bar.parentWidget();
    if (m_Parent != nullptr) m_Parent->installEventFilter(this);
}

BarPicture::~BarPicture() = default;

bool BarPicture::hasPicture() const { return m_Pictures[0].valid() || m_Pictures[1].valid(); }

void BarPicture::watch(QObject* part) {
    if (part == m_Overlay || !part->isWidgetType()) return;
    part->installEventFilter(this);
    for (QObject* child : part->children()) watch(child);
}

void BarPicture::refreshParts() const {
    if (m_PartsKnown) return;
    m_Parts.clear();
    m_TimeLines.clear();
    m_Blinkers.clear();
    m_Thumbs.clear();
    m_Parts.append(&m_Bar);
    for (UIWidgets::PAWidget* w : m_Bar.findChildren<UIWidgets::PAWidget*>()) {
        m_Parts.append(w);
        if (qobject_cast<Widget_FaderOnButton*>(w) != nullptr) m_Blinkers.append(w);
        if (auto* thumb = qobject_cast<Widget_AbstractModuleThumb*>(w)) m_Thumbs.append(thumb);
    }
    for (QTimeLine* t : m_Bar.findChildren<QTimeLine*>()) m_TimeLines.append(t);
    m_PartsKnown = true;
}

uint64_t BarPicture::reportsHeard() const {
    refreshParts();
    uint64_t n = 0;
    for (const UIWidgets::PAWidget* w : m_Parts) n += w->reportsHeard();
    return n;
}

bool BarPicture::still() const {
    refreshParts();
    for (const QTimeLine* t : m_TimeLines)
        if (t->state() == QTimeLine::Running) return false;
    for (QWidget* w : m_Blinkers)
        if (static_cast<const Widget_FaderOnButton*>(w)->isBlink()) return false;
    // A hidden thumbnail draws nothing (shown, its show tells), nor does one
    // scrolled out of the bar (scrolled in, the bar's offset tells).
    const QRect shown = m_Bar.rect();
    for (const Widget_AbstractModuleThumb* t : m_Thumbs) {
        if (t->isHidden() || !QRect(t->mapTo(&m_Bar, QPoint(0, 0)), t->size()).intersects(shown)) continue;
        if (!t->standsAsPainted()) return false;
    }
    return true;
}

quint64 BarPicture::barState() const {
    return (quint64)(uint32_t)m_Bar.offsetValue() | ((quint64)(m_Bar.isSelected() ? 1u : 0u) << 32) |
           ((quint64)(m_Bar.faderMode & 0xff) << 33) | ((quint64)(m_Bar.isEnabled() ? 1u : 0u) << 41);
}

quint64 BarPicture::framesNow() const {
    refreshParts();
    // Two bits a thumbnail; past 31 of them, the rest fold into the low ones.
    quint64 frames = 0;
    int shift = 0;
    for (const Widget_AbstractModuleThumb* t : m_Thumbs) {
        frames ^= (quint64)(t->frameNow() + 1) << shift;
        shift = shift + 2 < 64 ? shift + 2 : 0;
    }
    return frames;
}

BarPicture::Picture* BarPicture::pictureForPlacement(bool make) {
    const QSize size = m_Bar.size();
    const unsigned side = m_Bar.roundedSide();
    for (Picture& p : m_Pictures)
        if (p.size == size && p.side == side) return &p;
    if (!make) return nullptr;
    // The older placement's picture gives way.
    m_Pictures[1] = m_Pictures[0];
    m_Pictures[0] = Picture();
    m_Pictures[0].size = size;
    m_Pictures[0].side = side;
    return &m_Pictures[0];
}

bool BarPicture::stands(const Picture& p) const {
    return p.valid() && p.serial == m_LookSerial && p.images == UIWidgets::StyleCollection::getInstance().generation() &&
           p.barState == barState() && p.image.size() == p.image.devicePixelRatio() * m_Bar.size() &&
           p.reports == reportsHeard() && p.frames == framesNow() && still();
}

void BarPicture::beginPaint() {
    m_Swallowed.clear();
    m_Painting = true;
    const bool moved = m_Moved || m_Bar.mapTo(m_Bar.window(), QPoint(0, 0)) != m_PaintedAt;
    const Picture* p = moved ? pictureForPlacement(false) : nullptr;
    m_FromPicture = p != nullptr && stands(*p);
}

bool BarPicture::onScreen(QPainter& p) const {
    QPaintEngine* engine = p.paintEngine();
    QPaintDevice* device = engine != nullptr ? engine->paintDevice() : nullptr;
    return device != nullptr && device->devType() == QInternal::Image;
}

bool BarPicture::eventFilter(QObject* watched, QEvent* e) {
    const QEvent::Type t = e->type();
    if (watched == m_Parent) {
        // The cell moved: the next paint may draw the picture.
        if (t == QEvent::Move) m_Moved = true;
        return false;
    }
    if (t == QEvent::Paint) {
        if (!m_Painting) beginPaint();
        if (m_FromPicture) {
            // A part painted twice before the overlay drew the picture was
            // painted alone first (an opaque part Qt paints by itself): what
            // it drew then is lost under the picture.
            if (m_Swallowed.contains(watched)) m_Stale = true;
            m_Swallowed.insert(watched);
            return true;
        }
        const QRegion painted = static_cast<QPaintEvent*>(e)->region();
        QWidget* part = static_cast<QWidget*>(watched);
        m_PaintedParts += part == &m_Bar ? painted : painted.translated(part->mapTo(&m_Bar, QPoint(0, 0)));
        return false;
    }
    if (t == QEvent::ChildAdded || t == QEvent::ChildRemoved) m_PartsKnown = false;
    if (t == QEvent::ChildAdded) {
        QObject* child = static_cast<QChildEvent*>(e)->child();
        if (child != nullptr && child->isWidgetType() && child != m_Overlay) {
            watch(child);
            if (watched == &m_Bar && m_Overlay != nullptr) m_Overlay->raise();
        }
    }
    if (watched == &m_Bar) {
        if (t == QEvent::ParentChange) {
            if (m_Parent != nullptr) m_Parent->removeEventFilter(this);
            m_Parent = m_Bar.parentWidget();
            if (m_Parent != nullptr) m_Parent->installEventFilter(this);
            m_Moved = true;
            return false;
        }
        // Its own moves, shows and hides leave its look (hidden, its parts
        // still count the reports they drop); the next paint may draw it.
        if (t == QEvent::Move || t == QEvent::ShowToParent || t == QEvent::HideToParent) {
            m_Moved = true;
            return false;
        }
        if (t == QEvent::Resize && m_Overlay != nullptr) m_Overlay->setGeometry(m_Bar.rect());
    }
    // A hidden part draws nothing where it stands: its pending move and
    // resize, sent late, change no look (showing it does); a placement's
    // moves and resizes are the placement's picture's.
    const bool geometry = t == QEvent::Move || t == QEvent::Resize;
    const bool hiddenGeometry = geometry && watched->isWidgetType() && !static_cast<QWidget*>(watched)->isVisible();
    if (!pictureLeavesLook(t) && !hiddenGeometry && !(geometry && m_Placing > 0)) lookChanged();
    return false;
}

void BarPicture::paintOverlay(QWidget& overlay, const QRegion& region) {
    if (!m_Painting) beginPaint();
    QPainter p(&overlay);
    const bool screen = onScreen(p);
    if (m_FromPicture) {
        const Picture* picture = pictureForPlacement(false);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        // Rectangle by rectangle: one clip rectangle each keeps the copy on
        // the raster engine's plain path.
        const qreal ratio = picture->image.devicePixelRatio();
        for (const QRect& r : region) {
            p.setClipRect(r);
            p.drawImage(r.topLeft(), picture->image,
                        QRectF(r.x() * ratio, r.y() * ratio, r.width() * ratio, r.height() * ratio));
        }
        ++m_PicturePaints;
        if (m_Stale)
            for (QWidget* w : m_Bar.findChildren<QWidget*>())
                if (w != m_Overlay) w->update();
        m_Stale = false;
        m_Swallowed.clear();
        // The meters were drawn as the picture holds them: those that read
        // otherwise now repaint.
        for (Widget_AbstractModuleThumb* t : m_Bar.thumbnails()) (void)t->updateMeter();
    } else if (screen) {
        // A new placement's picture is taken at a whole paint only.
        Picture* picture = pictureForPlacement((QRegion(overlay.rect()) - region).isEmpty());
        if (picture == nullptr) {
        } else if ((m_PaintedParts - region).isEmpty() && copyPaintedPixels(p, overlay.rect(), region, picture->image)) {
            picture->serial = m_LookSerial;
            picture->reports = reportsHeard();
            picture->images = UIWidgets::StyleCollection::getInstance().generation();
            picture->barState = barState();
            picture->frames = framesNow();
        } else {
            picture->image = QImage();
        }
    }
    // What a render into another device (a grab) drew leaves the screen and
    // the pictures as they were.
    if (screen) {
        m_PaintedAt = m_Bar.mapTo(m_Bar.window(), QPoint(0, 0));
        m_Moved = false;
    }
    m_PaintedParts = QRegion();
    m_Painting = false;
    m_FromPicture = false;
}

}  // namespace ORVANE
