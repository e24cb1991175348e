/*
 * Draws a clickable module thumbnail in layers, background, body, frame and meter, and opens the
 * module's view on request. Background and body can be kept in a pixmap that is redrawn only when
 * marked dirty, while frame and meter are painted over it each time. After a paint the widget
 * records what it drew, and the refresh methods compare that record with the present state to
 * avoid needless repaints. A looping timeline fades the frame of a selected thumbnail, and the
 * composed frames are shared by all thumbnails.
 */
#include "OrvaneGUI/Common/Widget_AbstractModuleThumb.h"

#include <algorithm>
#include <new>

#include <QCoreApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>

#include "OrvaneGUI/Common/CachedPicture.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUISystem/gui_GUISystem.h"
#include "UI/GUISystem/gui_StyleCollection.h"
#include "UI/GUIWidget/gui_PALabel.h"

namespace ORVANE {

namespace {
const char kFrameFocus[] = ":/ModuleThumb/thumb_frame_focus";
const char kFrameSelected[] = ":/ModuleThumb/thumb_frame_selected";
const char kFrameRound[] = ":/ModuleThumb/thumb_frame_round";
const int kFrameBorder = 10;
}  // namespace

Widget_AbstractModuleThumb::Widget_AbstractModuleThumb(QWidget* parent, unsigned int moduleIndex)
    : PAButton(parent, Push, QString(), 0), m_Channel(-1, -1, false), m_ModuleIndex(moduleIndex),
      m_BlinkTimeLine(2000, this) {
    resize(kWidth, 62);
    m_BlinkTimeLine.setUpdateInterval(100);
    // A loop count of 0 runs without end until stopped. The sine curve starts and ends each loop
    // at 0, so the fade has no jump where one loop meets the next; 2000 ms at 100 ms per update is
    // about 20 steps.
    m_BlinkTimeLine.setLoopCount(0);
    m_BlinkTimeLine.setEasingCurve(QEasingCurve::SineCurve);
    connect(&m_BlinkTimeLine, &QTimeLine::valueChanged, this, &Widget_AbstractModuleThumb::updateBlink);
    UIWidgets::StyleCollection& style = UIWidgets::StyleCollection::getInstance();
    for (const QString& name : {QString::fromLatin1(kFrameFocus) + "_round", QString::fromLatin1(kFrameSelected) + "_round",
                                QString::fromLatin1(kFrameRound)})
        (void)style.addImage(name, true);
}

Widget_AbstractModuleThumb::~Widget_AbstractModuleThumb() { delete m_Cache; }

// Stores the channel only; nothing is repainted or marked dirty here.
kerr_t Widget_AbstractModuleThumb::setChInfo(const OrvaneChInfo& channel) {
    m_Channel = channel;
    return 0;
}

kerr_t Widget_AbstractModuleThumb::refreshCache() {
    // The failure code without a cache is relied on: refreshPicture takes it as the sign that it
    // must ask for the repaint itself.
    if (m_Cache == nullptr) return (kerr_t)0x80000000;
    m_CacheDirty = true;
    // The pictures kept for other corners show the old content too, so they go together with the
    // cache.
    m_OtherCorners.drop();
    update();
    return 0;
}

kerr_t Widget_AbstractModuleThumb::refreshConditions() { return 0; }

bool Widget_AbstractModuleThumb::DrawnState::operator==(const DrawnState& o) const {
    if (words != o.words || text != o.text || values.size() != o.values.size()) return false;
    // An unbound slot reads invalid, which compares unequal to itself.
    for (size_t i = 0; i < values.size(); ++i)
        if (values[i].isValid() != o.values[i].isValid() || (values[i].isValid() && values[i] != o.values[i]))
            return false;
    return true;
}

// Clears the state and writes six words that must stay at the front and in this order, because
// refreshPictureAfterHiding compares them as a prefix. Anything else has to be appended after this
// call.
void Widget_AbstractModuleThumb::geometryDrawnState(DrawnState& state) const {
    state.values.clear();
    state.words.clear();
    state.text.clear();
    state.words.push_back((quintptr)m_ThumbType);
    state.words.push_back((quintptr)m_RoundedCorner);
    state.words.push_back((quintptr)(unsigned)x());
    state.words.push_back((quintptr)(unsigned)y());
    state.words.push_back((quintptr)(unsigned)width());
    state.words.push_back((quintptr)(unsigned)height());
}

namespace {
// A widget's slot values, kinds and expressions; false for a slot bound to
// a node, whose values a state cannot hold.
bool appendSlots(const UIWidgets::PAWidget& w, Widget_AbstractModuleThumb::DrawnState& state) {
    const unsigned n = w.slotCount();
    state.values.reserve(state.values.size() + n);
    for (unsigned i = 0; i < n; ++i) {
        if (!w.addressCache(i).nodeAddress.empty()) return false;
        ModelFramework::IModelData* d = w.modelData(i);
        state.values.push_back(d != nullptr ? d->value(false, nullptr, nullptr) : KVariant());
        // One is added to the kind so that a bound slot of kind 0 differs from an unbound slot,
        // which is recorded as 0.
        state.words.push_back(d != nullptr ? (quintptr)d->kind() + 1 : 0);
        state.words.push_back((quintptr)w.expression(i));
    }
    return true;
}
}  // namespace

bool Widget_AbstractModuleThumb::slotsDrawnState(DrawnState& state) const {
    geometryDrawnState(state);
    return appendSlots(*this, state);
}

// Appends the direct children to a state that already holds the widget's own part; it clears
// nothing. False means the picture cannot be described, here because of a cache, an opaque child
// or a slot bound to a node, and the caller then has to repaint.
bool Widget_AbstractModuleThumb::childrenDrawnState(DrawnState& state) const {
    if (m_Cache != nullptr) return false;
    // The separator keeps neighbouring texts apart: without it "ab" and "c" would compare equal to
    // "a" and "bc".
    const QChar end(0x1f);
    for (QObject* o : children()) {
        const UIWidgets::PAWidget* w = qobject_cast<const UIWidgets::PAWidget*>(o);
        if (w == nullptr) continue;
        state.words.push_back(w->isHidden() ? 0u : w->isEnabled() ? 2u : 1u);
        // A hidden child counts only as hidden, so changes to its values do not force a repaint.
        if (w->isHidden()) continue;
        if (w->opaquePaint() || !appendSlots(*w, state)) return false;
        state.words.push_back((quintptr)w->isHandled() | (quintptr)w->strikeOut() << 1);
        if (const auto* l = qobject_cast<const UIWidgets::PALabel*>(w)) {
            const UIWidgets::PaintStateInfo& look = l->backgroundState();
            state.words.push_back((quintptr)l->titleColor().rgba());
            state.words.push_back((quintptr)l->titleFontId());
            state.words.push_back((quintptr)l->alignment());
            state.words.push_back((quintptr)look.imageType);
            state.text += l->shownText() + end + l->title() + end + QString::fromLatin1(look.background) + end;
        } else if (const auto* b = qobject_cast<const UIWidgets::PAButton*>(w)) {
            state.words.push_back((quintptr)(b->currentState() + 1));
            state.words.push_back((quintptr)b->pressedState());
            state.text += b->title() + end;
        }
    }
    return true;
}

bool Widget_AbstractModuleThumb::drawnState(DrawnState& state) const {
    // A plain thumbnail (a spacer) draws its background and nothing else;
    // a class of its own states what it draws.
    if (metaObject() != &Widget_AbstractModuleThumb::staticMetaObject) return false;
    return slotsDrawnState(state);
}

// Returns 1 when a repaint was requested or a dirty cache is already waiting for one, and 0 when
// the picture on screen still matches. Without a recorded state, or when the present one cannot be
// stated, it repaints.
int Widget_AbstractModuleThumb::refreshPictureIfDrawnChanged() {
    forgetHeardWhileHidden();
    if (m_Cache != nullptr && m_CacheDirty) return 1;
    DrawnState now;
    if (m_HasDrawnState && drawnState(now) && now == m_DrawnState) return 0;
    refreshPicture();
    return 1;
}

int Widget_AbstractModuleThumb::refreshPictureAfterHiding() {
    if (m_Cache != nullptr && m_CacheDirty) return 1;
    // The short way out: nothing was heard while hidden, so only the geometry can have changed and
    // no slot needs reading. The flag has to be tested before refreshPictureIfDrawnChanged, which
    // clears it.
    if (m_HasDrawnState && !heardWhileHidden()) {
        // Every stated state starts with the geometry words.
        DrawnState geometry;
        geometryDrawnState(geometry);
        if (m_DrawnState.words.size() >= geometry.words.size() &&
            std::equal(geometry.words.begin(), geometry.words.end(), m_DrawnState.words.begin()))
            return 0;
    }
    return refreshPictureIfDrawnChanged();
}

void Widget_AbstractModuleThumb::refreshPicture() {
    if (refreshCache() < 0) update();
}

// Focus outranks selection. The result is 0, 1 or 2, which leaves -1 free for paintEvent to mark a
// mixed frame.
int Widget_AbstractModuleThumb::frameNow() const { return hasFocus() ? 2 : m_Selected ? 1 : 0; }

void Widget_AbstractModuleThumb::refreshFrame() {
    if (frameNow() != m_FramePainted) update();
}

// False while the cache awaits a redraw or the frame is blinking, since the next paint would then
// look different.
bool Widget_AbstractModuleThumb::standsAsPainted() const {
    return (m_Cache == nullptr || !m_CacheDirty) && m_BlinkTimeLine.state() != QTimeLine::Running;
}

kerr_t Widget_AbstractModuleThumb::setSelected(bool on) {
    if (on == m_Selected) return 0;
    m_Selected = on;
    (void)blinkFrame(on);
    update();
    return 0;
}

kerr_t Widget_AbstractModuleThumb::blinkFrame(bool on) {
    if (on) {
        // A running timeline is left alone, so a repeated request does not restart the fade.
        if (m_BlinkTimeLine.state() != QTimeLine::Running) m_BlinkTimeLine.start();
        return 0;
    }
    if (m_BlinkTimeLine.state() == QTimeLine::Running) m_BlinkTimeLine.stop();
    // Back at time 0 the curve value is 0 and frameOpacity gives 1.0, so a frame that remains
    // after blinking, such as the focus frame, is fully opaque.
    m_BlinkTimeLine.setCurrentTime(0);
    update();
    return 0;
}

kerr_t Widget_AbstractModuleThumb::setThumbnailType(THUMBNAIL_TYPE type) {
    m_ThumbType = type;
    update();
    return 0;
}

kerr_t Widget_AbstractModuleThumb::setFocus() {
    QWidget::setFocus(Qt::OtherFocusReason);
    return 0;
}

kerr_t Widget_AbstractModuleThumb::clearFocusWithChildren() {
    // Only the window's focus widget holds focus (and is its ancestors'
    // focus child): anywhere else clearing changes nothing.
    QWidget* focused = window()->focusWidget();
    if (focused == nullptr || (focused != this && !isAncestorOf(focused))) return 0;
    clearFocus();
    // The search is recursive, so nested children lose focus as well as direct ones.
    for (QWidget* w : findChildren<QWidget*>()) w->clearFocus();
    return 0;
}

kerr_t Widget_AbstractModuleThumb::setViewOptions(const QMap<QString, QVariant>& options) {
    // Assignment is skipped when both maps already share the same data.
    if (!m_ViewOptions.isSharedWith(options)) m_ViewOptions = options;
    return 0;
}

// The base class has no meter, so no repaint counts as meters only unless a subclass says so.
bool Widget_AbstractModuleThumb::isExactMatchMeter(const QRegion&) { return false; }

kerr_t Widget_AbstractModuleThumb::updateMeter() { return 0; }

UIWidgets::GUISystem* Widget_AbstractModuleThumb::guiSystem() {
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr) return nullptr;
    // The name only narrows the search; the cast decides, and an object of that name but another
    // type is passed over. The result is null before the application exists or when nothing
    // matches.
    for (QObject* o : app->findChildren<QObject*>(QStringLiteral("GUISystem")))
        if (UIWidgets::GUISystem* root = dynamic_cast<UIWidgets::GUISystem*>(o)) return root;
    return nullptr;
}

kerr_t Widget_AbstractModuleThumb::sendModuleOpenView(const QString& viewName, const QMap<QString, QVariant>& options) {
    if (viewName.isEmpty()) return (kerr_t)0x80000000;
    UIWidgets::GUISystem* root = guiSystem();
    if (root == nullptr) return (kerr_t)0x80000000;
    // The caller's map stays untouched. Any _ScrollVertical entry it holds is replaced in the copy
    // when the overview exists.
    QMap<QString, QVariant> copy = options;
    // The page comes back to the overview's bar where the overview left it.
    if (UIWidgets::ViewHolder* overview = root->viewHolder(QStringLiteral("View_Overview")))
        copy[QStringLiteral("_ScrollVertical")] = overview->viewInfo().getViewMemory(QStringLiteral("_ChBarScroll"));
    return root->sendOpenViewEvent(viewName, copy, true);
}

kerr_t Widget_AbstractModuleThumb::openView() {
    // Counts attempts, including those that fail for an empty view name or a missing GUI system.
    ++m_Opens;
    return sendModuleOpenView(m_ViewName, m_ViewOptions);
}

kerr_t Widget_AbstractModuleThumb::paintMeter(QPainter&) { return 0; }

kerr_t Widget_AbstractModuleThumb::paintBody(QPainter&) { return 0; }

kerr_t Widget_AbstractModuleThumb::modelValueChanged(unsigned int, const ModelFramework::IModelData&) {
    (void)refreshCache();
    // Needed without a cache, where refreshCache returns before asking for a repaint. With one,
    // the two requests merge into a single paint.
    update();
    return 0;
}

kerr_t Widget_AbstractModuleThumb::setEnableBlink(bool on) {
    m_BlinkEnabled = on;
    return 0;
}

void Widget_AbstractModuleThumb::updateBlink() {
    if (!m_BlinkEnabled) return;
    // Round the top of its curve the frame stands at full opacity for some
    // ticks: those draw what the screen shows already.
    const double opacity = frameOpacity();
    // Remembers the opacity last asked for, not the one last painted, so equal ticks in a row
    // cause one repaint at most.
    if (opacity == m_BlinkOpacityAsked) return;
    m_BlinkOpacityAsked = opacity;
    if (m_BlinkArea.isEmpty())
        update();
    else
        update(m_BlinkArea);
}

// Repaints without marking the cache dirty, so a cached picture is not redrawn for the new corners
// by this call alone; changeCachedCorners deals with the cache as well.
kerr_t Widget_AbstractModuleThumb::setRoundedCorner(unsigned int corners) {
    m_RoundedCorner = corners;
    update();
    return 0;
}

kerr_t Widget_AbstractModuleThumb::changeCachedCorners(unsigned int corners) {
    if (corners == m_RoundedCorner) return 0;
    // Read before setRoundedCorner overwrites it, because m_OtherCorners needs both the old and
    // the new value.
    const unsigned old = m_RoundedCorner;
    const kerr_t rc = setRoundedCorner(corners);
    if (m_Cache != nullptr) m_OtherCorners.change(*m_Cache, m_CacheDirty, old, corners);
    return rc;
}

kerr_t Widget_AbstractModuleThumb::setEnableCache(bool on) {
    if (!on) {
        delete m_Cache;
        m_Cache = nullptr;
        m_OtherCorners.drop();
        return 0;
    }
    if (m_Cache != nullptr) return 0;
    // The pixmap takes the widget's size at this moment, and an existing one is kept by the check
    // above whatever its size. A failed allocation is reported as an error and leaves the widget
    // painting directly.
    m_Cache = new (std::nothrow) QPixmap(size());
    return m_Cache != nullptr ? 0 : (kerr_t)0x80000000;
}

double Widget_AbstractModuleThumb::frameOpacity() const {
    // The opacity runs from 1.0 at curve value 0 down to 0.3 at value 1. Values from 0.95 up are
    // rounded to full: a curve value of 0.05 gives 0.965 and so 1.0, while 0.5 gives 0.65.
    const double opacity = 0.3 + 0.7 * (1.0 - m_BlinkTimeLine.currentValue());
    return opacity >= 0.95 ? 1.0 : opacity;
}

kerr_t Widget_AbstractModuleThumb::paintChViewThumbnailFrame(QPainter& painter) {
    const bool focused = hasFocus();
    if (!focused && !m_Selected) return 0;
    // Listeners draw the frame inside the save and restore, so the blink opacity does not carry
    // over to the meter painted afterwards.
    painter.save();
    painter.setOpacity(frameOpacity());
    if (focused)
        emit paintFocusFrameEvent(*this, painter);
    else
        emit paintSelectFrameEvent(*this, painter);
    painter.restore();
    return 0;
}

namespace {
// A frame composed at full opacity, for one size, kind and set of corners
// from one pair of images: the blink changes only the opacity it is drawn at.
struct FramePicture {
    int width, height;
    bool focus;
    unsigned corners;
    qint64 frameImage, cornerImage;  // cache keys: new artwork composes anew
    QPixmap picture;
};
// One list for all thumbnails, created on first use. Adding to it or clearing it invalidates
// pointers to its pictures, so none may be held across either.
std::vector<FramePicture>& framePictures() {
    static std::vector<FramePicture> kept;
    return kept;
}
}  // namespace

void Widget_AbstractModuleThumb::dropKeptFrames() { framePictures().clear(); }

kerr_t Widget_AbstractModuleThumb::paintThumbnailFrame(QPainter& painter) {
    const bool focused = hasFocus();
    if (!focused && !m_Selected) return 0;
    const QString frame = QString::fromLatin1(focused ? kFrameFocus : kFrameSelected);
    UIWidgets::StyleCollection& style = UIWidgets::StyleCollection::getInstance();
    QPixmap scratch, frameScratch;
    const QPixmap* corner = style.getImage(scratch, frame + "_round");
    // The corner image is required, while a missing frame image only gives a key of 0.
    if (corner == nullptr || corner->isNull()) return (kerr_t)0x80000000;
    const QPixmap* frameImage = style.getImage(frameScratch, frame);
    const qint64 frameKey = frameImage != nullptr ? frameImage->cacheKey() : 0;
    const int W = painter.viewport().width(), H = painter.viewport().height();
    // A painter on another rectangle than the widget's (a grab, a test
    // image) composes for itself each time.
    const bool own = W == width() && H == height();
    std::vector<FramePicture>& kept = framePictures();
    QPixmap composed;
    const QPixmap* picture = nullptr;
    // The match includes both image keys, so a picture composed from replaced artwork is not found
    // again.
    for (const FramePicture& f : kept)
        if (own && f.width == W && f.height == H && f.focus == focused && f.corners == m_RoundedCorner &&
            f.frameImage == frameKey && f.cornerImage == corner->cacheKey())
            picture = &f.picture;
    if (picture == nullptr) {
        const int iw = corner->width(), ih = corner->height(), hw = iw / 2, hh = ih / 2;
        // Left and top edge of the right and bottom corner pieces. With W = 100 and a corner image
        // 20 wide, hw is 10 and gx is 90.
        const int gx = W - iw + hw, gy = H - ih + hh;
        // Composed off-screen so that the blink's opacity applies to the
        // frame as a whole, not to each of its nine parts.
        QPixmap layer(W, H);
        layer.fill(Qt::transparent);
        {
            QPainter lp(&layer);
            // Bits 1, 2, 4 and 8 stand for top left, top right, bottom left and bottom right. Each
            // rounded corner is cut out of the clip first, or the square corner of the frame would
            // show behind the rounded piece.
            if (m_RoundedCorner != 0) {
                QRegion clip(0, 0, W, H);
                if (m_RoundedCorner & 1) clip -= QRegion(0, 0, hw, hh);
                if (m_RoundedCorner & 2) clip -= QRegion(gx, 0, W - gx, hh);
                if (m_RoundedCorner & 4) clip -= QRegion(0, gy, hw, H - gy);
                if (m_RoundedCorner & 8) clip -= QRegion(gx, gy, W - gx, H - gy);
                lp.setClipRegion(clip);
            }
            (void)UIWidgets::DrawHelper::drawImage9Parts(lp, QRect(1, 0, width() - 2, height()), frame, kFrameBorder,
                                                         kFrameBorder, kFrameBorder, kFrameBorder);
            // The rounded pieces go exactly where the clip was cut out, so it must be lifted
            // before they are drawn.
            lp.setClipping(false);
            // Source ranges are inclusive: x0..x1, y0..y1.
            auto quarter = [&](int x, int y, int x0, int x1, int y0, int y1) {
                UIWidgets::DrawHelper::drawPixmap(lp, QPoint(x, y), *corner, QRect(QPoint(x0, y0), QPoint(x1, y1)));
            };
            // The left pieces start at x = 1, in line with the frame, which is inset by one pixel.
            // With hw = 10 they copy columns 0 to 8 onto 1 to 9.
            if (m_RoundedCorner & 1) quarter(1, 0, 0, hw - 2, 0, hh - 1);
            if (m_RoundedCorner & 2) quarter(gx, 0, hw + 1, 2 * hw, 0, hh - 1);
            if (m_RoundedCorner & 4) quarter(1, gy, 0, hw - 2, hh, 2 * hh - 1);
            if (m_RoundedCorner & 8) quarter(gx, gy, hw + 1, 2 * hw - 1, hh, 2 * hh - 1);
        }
        if (own) {
            // Sizes, kinds and corners in use are few; new artwork starts over.
            constexpr size_t kKeptFrames = 16;
            if (kept.size() >= kKeptFrames) kept.clear();
            kept.push_back({W, H, focused, m_RoundedCorner, frameKey, corner->cacheKey(), layer});
            // Taken only after push_back, which may move the elements.
            picture = &kept.back().picture;
        } else {
            // Held outside the block so that picture stays valid for the drawing below.
            composed = layer;
            picture = &composed;
        }
    }
    painter.save();
    painter.setOpacity(frameOpacity());
    UIWidgets::DrawHelper::drawPixmap(painter, QPoint(0, 0), *picture);
    painter.restore();
    return 0;
}

void Widget_AbstractModuleThumb::paintEvent(QPaintEvent* e) {
    if (e == nullptr) return;
    QPainter painter(this);
    // A meter's own repaint draws what lies under it as well: the body shows
    // through the gaps of the meter's picture, and the screen keeps nothing
    // of an earlier paint beneath an opaque widget.
    const bool metersOnly = isExactMatchMeter(e->region());
    // True when the repaint region covers the whole widget; only then can the screen be described
    // by a single state.
    const bool whole = (QRegion(rect()) - e->region()).isEmpty();
    // The channel view type is painted directly even when a cache exists.
    if (m_Cache != nullptr && m_ThumbType != THUMBNAIL_TYPE_CH_VIEW) {
        if (m_CacheDirty) {
            // Clears the previous picture, which would otherwise remain wherever background and
            // body leave pixels undrawn.
            m_Cache->fill(Qt::transparent);
            QPainter cachePainter(m_Cache);
            emit paintBackground(*this, cachePainter);
            (void)paintBody(cachePainter);
            // Painting on the pixmap has to end before dropAlphaWhereOpaque works on it.
            cachePainter.end();
            m_CacheDirty = false;
            dropAlphaWhereOpaque(*m_Cache);
            // The state is recorded together with the cache, since later paints only copy that
            // picture.
            m_HasDrawnState = paintedState(m_DrawnState);
            forgetHeardWhileHidden();
        }
        UIWidgets::DrawHelper::drawPixmap(painter, QPoint(0, 0), *m_Cache);
    } else {
        emit paintBackground(*this, painter);
        (void)paintBody(painter);
        // Only a paint of the whole widget leaves one state on screen; under
        // the meters alone the rest shows what it showed.
        if (!metersOnly) {
            // A partial paint drops the recorded state, so the next refresh check repaints instead
            // of trusting a mixed picture.
            m_HasDrawnState = whole && paintedState(m_DrawnState);
            if (whole) forgetHeardWhileHidden();
        }
    }
    // A part drawn with another frame than the rest shows leaves it unknown.
    const int frame = frameNow();
    // With frame 1 on screen, a partial paint with frame 1 keeps 1, but one with frame 2 stores
    // -1. As frameNow does not return -1, the next refreshFrame then asks for a repaint.
    m_FramePainted = whole || frame == m_FramePainted ? frame : -1;
    if (m_ThumbType == THUMBNAIL_TYPE_CH_VIEW)
        (void)paintChViewThumbnailFrame(painter);
    else
        (void)paintThumbnailFrame(painter);
    (void)paintMeter(painter);
}

}  // namespace ORVANE
