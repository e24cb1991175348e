#include "OrvaneGUI/Common/SelChModule/PanelPicture.h"

#include <new>

#include <QChildEvent>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

#include "OrvaneGUI/Common/CachedPicture.h"
#include "OrvaneGUI/Common/SelChModule/Widget_SelChModuleAbstract.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"

namespace ORVANE {

PanelPicture::PanelPicture(Widget_SelChModuleAbstract& panel, bool nodesHeldByParts)
    : QObject(&panel), m_Panel(panel), m_NodesHeldByParts(nodesHeldByParts) {
    m_Overlay = new (std::nothrow) PictureOverlay(
        panel, "PanelPictureOverlay", [this](QWidget& overlay, const QRegion& region) { paintOverlay(overlay, region); });
    if (m_Overlay == nullptr) return;
    m_Overlay->raise();
    m_Overlay->show();
    watch(&panel);
}

PanelPicture::~PanelPicture() = default;

void PanelPicture::watch(QObject* part) {
    if (part == m_Overlay || !part->isWidgetType()) return;
    part->installEventFilter(this);
    for (QObject* child : part->children()) watch(child);
}

const QVector<QWidget*>& PanelPicture::parts() const {
    if (m_PartsKnown) return m_Parts;
    m_Parts.clear();
    m_Parts.append(&m_Panel);
    for (QWidget* w : m_Panel.findChildren<QWidget*>())
        if (w != m_Overlay) m_Parts.append(w);
    m_PartsKnown = true;
    return m_Parts;
}

bool PanelPicture::drawnState(State& state) const {
    state.values.clear();
    state.words.clear();
    state.text.clear();
    for (QWidget* w : parts()) {
        const QRect g = w->geometry();
        state.words.push_back((quintptr)w);
        state.words.push_back((quintptr)((w->isHidden() ? 1u : 0u) | (w->isEnabled() ? 2u : 0u) |
                                         (w->hasFocus() ? 4u : 0u)));
        state.words.push_back((quintptr)(unsigned)g.x());
        state.words.push_back((quintptr)(unsigned)g.y());
        state.words.push_back((quintptr)(unsigned)g.width());
        state.words.push_back((quintptr)(unsigned)g.height());
        if (const auto* label = qobject_cast<const UIWidgets::PALabel*>(w)) {
            state.text += label->title();
            state.text += QChar(0x1f);
        } else if (const auto* button = qobject_cast<const UIWidgets::PAButton*>(w)) {
            state.text += button->title();
            state.text += QChar(0x1f);
        }
        const auto* pa = qobject_cast<const UIWidgets::PAWidget*>(w);
        if (pa == nullptr) continue;
        const unsigned n = pa->slotCount();
        for (unsigned i = 0; i < n; ++i) {
            if (!pa->addressCache(i).nodeAddress.empty()) {
                if (!m_NodesHeldByParts) return false;
                state.words.push_back(~(quintptr)0);
                continue;
            }
            ModelFramework::IModelData* d = pa->modelData(i);
            state.values.push_back(d != nullptr ? d->value(false, nullptr, nullptr) : KVariant());
            state.words.push_back(d != nullptr ? (quintptr)d->kind() + 1 : 0);
            state.words.push_back((quintptr)pa->expression(i));
        }
    }
    return true;
}

bool PanelPicture::standsAsDrawn(const OrvaneChInfo& channel) const {
    // A part painted since the overlay last copied the screen: the picture
    // may lack it. A panel rebound since its paint (to another channel, then
    // hidden before a paint) has slots that read that other channel.
    if (m_Painting || m_Picture.isNull() || m_PictureSerial != m_LookSerial || !m_StateKnown ||
        !(m_Channel == channel) || !(m_Panel.chInfo() == channel))
        return false;
    if (m_Picture.size() != m_Picture.devicePixelRatio() * m_Panel.size()) return false;
    // The record holds the store as the paint began; a part that paints from
    // a value it cached on a report may not have heard that value yet.
    if (!m_Panel.drawnFromCurrentValues()) return false;
    State now;
    // As large as the record it is compared with: filled without regrowing.
    now.values.reserve(m_State.values.size());
    now.words.reserve(m_State.words.size());
    now.text.reserve(m_State.text.size());
    return drawnState(now) && now == m_State;
}

bool PanelPicture::drawsPictureWhenShown(const OrvaneChInfo& channel) {
    if (m_Overlay == nullptr || !m_Armed || !standsAsDrawn(channel)) return false;
    m_Promised = true;
    m_PromisedReports = reportsHeard();
    m_Overlay->setAttribute(Qt::WA_OpaquePaintEvent, true);
    return true;
}

void PanelPicture::endPromise() {
    if (!m_Promised) return;
    m_Promised = false;
    if (m_Overlay != nullptr) m_Overlay->setAttribute(Qt::WA_OpaquePaintEvent, false);
}

uint64_t PanelPicture::reportsHeard() const {
    uint64_t n = 0;
    for (QWidget* w : parts())
        if (const auto* pa = qobject_cast<const UIWidgets::PAWidget*>(w)) n += pa->reportsHeard();
    return n;
}

void PanelPicture::beginPaint() {
    m_Swallowed.clear();
    // Promised, with no report reaching a part since (an event that may
    // change a look ends the promise), the panel stands as it was found to.
    // A report the parts are still to hear repaints them when it comes.
    const bool unchanged =
        m_Promised && m_Panel.chInfo() == m_Channel && reportsHeard() == m_PromisedReports;
    m_FromPicture = unchanged || ((m_Armed || m_Promised) && standsAsDrawn(m_Panel.chInfo()));
    m_Armed = false;
    m_Painting = true;
    if (m_FromPicture) return;
    m_StateKnown = drawnState(m_State);
    m_Channel = m_Panel.chInfo();
}

bool PanelPicture::eventFilter(QObject* watched, QEvent* e) {
    const QEvent::Type t = e->type();
    if (t == QEvent::Paint) {
        if (!m_Painting) beginPaint();
        // The overlay on top draws the picture over the whole panel.
        if (m_FromPicture) {
            // A part painted twice before the overlay drew the picture was
            // painted alone first (an opaque part Qt paints by itself): what
            // it drew then is lost under the picture.
            if (m_Swallowed.contains(watched)) m_Stale = true;
            m_Swallowed.insert(watched);
            return true;
        }
        // Qt may paint a dirty opaque part alone, without the overlay: what
        // it paints is copied only when the overlay paints there as well.
        const QRegion painted = static_cast<QPaintEvent*>(e)->region();
        QWidget* part = static_cast<QWidget*>(watched);
        m_PaintedParts += part == &m_Panel ? painted : painted.translated(part->mapTo(&m_Panel, QPoint(0, 0)));
        return false;
    }
    if (t == QEvent::Show && watched == &m_Panel) {
        m_Armed = true;
        return false;
    }
    // Hidden, the panel does not paint: what it shows next is decided then.
    if (t == QEvent::Hide && watched == &m_Panel) endPromise();
    if (t == QEvent::ChildAdded || t == QEvent::ChildRemoved) m_PartsKnown = false;
    if (t == QEvent::ChildAdded) {
        QObject* child = static_cast<QChildEvent*>(e)->child();
        if (child != nullptr && child->isWidgetType() && child != m_Overlay) {
            watch(child);
            if (watched == &m_Panel && m_Overlay != nullptr) m_Overlay->raise();
        }
    } else if (t == QEvent::Resize && watched == &m_Panel && m_Overlay != nullptr) {
        m_Overlay->setGeometry(m_Panel.rect());
    }
    // A hidden part draws nothing where it stands: its pending move and
    // resize, sent late, change no look (showing it does).
    // The panel's own show and hide leave its look; its parts' do not.
    const bool ownShow = watched == &m_Panel && (t == QEvent::ShowToParent || t == QEvent::HideToParent);
    const bool hiddenGeometry = (t == QEvent::Move || t == QEvent::Resize) && watched->isWidgetType() &&
                                !static_cast<QWidget*>(watched)->isVisible();
    if (!pictureLeavesLook(t) && !hiddenGeometry && !ownShow) lookChanged();
    return false;
}

void PanelPicture::paintOverlay(QWidget& overlay, const QRegion& region) {
    if (!m_Painting) beginPaint();
    // Covered by the overlay, the parts did not paint: the picture stands
    // in for them, and when it no longer shows what they draw they paint
    // again at once.
    const bool covered = m_Promised;
    endPromise();
    if (covered && !m_FromPicture) m_Stale = true;
    QPainter p(&overlay);
    if (m_FromPicture || covered) {
        p.setCompositionMode(QPainter::CompositionMode_Source);
        // Rectangle by rectangle: one clip rectangle each keeps the copy on
        // the raster engine's plain path.
        const qreal ratio = m_Picture.devicePixelRatio();
        for (const QRect& r : region) {
            p.setClipRect(r);
            p.drawImage(r.topLeft(), m_Picture, QRectF(r.x() * ratio, r.y() * ratio, r.width() * ratio, r.height() * ratio));
        }
        if (m_FromPicture) ++m_PicturePaints;
        if (!(QRegion(overlay.rect()) - region).isEmpty()) m_Stale = true;
        // A panel's own update leaves its opaque parts out: each part.
        if (m_Stale)
            for (QWidget* w : parts()) w->update();
        m_Stale = false;
        m_Swallowed.clear();
    } else if ((m_PaintedParts - region).isEmpty() && copyPaintedPixels(p, overlay.rect(), region, m_Picture)) {
        m_PictureSerial = m_LookSerial;
    } else {
        m_Picture = QImage();
    }
    m_PaintedParts = QRegion();
    m_Painting = false;
    m_FromPicture = false;
}

}  // namespace ORVANE
