/*
 * Turns level readings into a painted bar and repaints only when something drawn has changed. A
 * meter that is visible, running and has a non-zero interval sits in a group of the shared Clock,
 * whose tick compares the packed reading and the look serial with those of the tick before.
 * Painting reads the source afresh, maps the level to a length in levelLength and to a rectangle
 * in levelRect, then lays down background, bar, peak mark and overflow frame in that order.
 * Joining and leaving the clock go through restartTimer and stopTimer, which keep m_Ticking in
 * step with the groups.
 */
#include "UI/GUIWidget/gui_PAMeter.h"

#include <QImage>
#include <QPainter>
#include <QTimerEvent>

#include <algorithm>
#include <map>
#include <vector>

#include "UI/GUISystem/gui_DrawHelper.h"
#include "klib/klib_cfg.h"

namespace UIWidgets {

namespace {
// The peak-hold mark's thickness at the end of the bar.
const int kPeakStrip = 2;
// The meters' ground, the black their pictures' segments stand on.
const Qt::GlobalColor kMeterGround = Qt::black;

// Picks the moving end of the bar: the top or right edge normally, the bottom or left edge when
// reversed. QRect::bottom() is the last row inside, hence the + 1: for rows 0 to 49 the reversed
// strip starts at 48 and covers 48 and 49.
QRect peakStrip(const QRect& r, Qt::Orientation orientation, bool reverse) {
    if (orientation == Qt::Vertical)
        return reverse ? QRect(r.left(), r.bottom() - kPeakStrip + 1, r.width(), kPeakStrip)
                       : QRect(r.left(), r.top(), r.width(), kPeakStrip);
    return reverse ? QRect(r.left(), r.top(), kPeakStrip, r.height())
                   : QRect(r.right() - kPeakStrip + 1, r.top(), kPeakStrip, r.height());
}
}  // namespace

// The ticks of every shown, running meter: one Qt timer per interval for all
// the meters on it, so that a screen of meters wakes the GUI thread once a
// period rather than once per meter. GUI thread only.
class PAMeter::Clock : public QObject {
public:
    static Clock& instance() {
        // Never deleted: meters may leave it while the program ends.
        static Clock* clock = new Clock();
        return *clock;
    }
    // Joining twice is harmless, since a meter already in the group is not added again. The Qt
    // timer starts with the first member and is shared by those that follow.
    void join(PAMeter* meter, unsigned interval) {
        Group& g = m_Groups[interval];
        if (std::find(g.meters.begin(), g.meters.end(), meter) == g.meters.end()) g.meters.push_back(meter);
        if (g.timer == 0) g.timer = startTimer((int)interval, Qt::CoarseTimer);
    }
    // Searches the groups of all intervals, because setInterval has already overwritten the
    // meter's interval by the time it leaves the old group. An emptied group is erased with its
    // timer, so no timer runs without meters.
    void leave(PAMeter* meter) {
        for (auto it = m_Groups.begin(); it != m_Groups.end();) {
            std::vector<PAMeter*>& m = it->second.meters;
            m.erase(std::remove(m.begin(), m.end(), meter), m.end());
            if (!m.empty()) {
                ++it;
                continue;
            }
            if (it->second.timer != 0) killTimer(it->second.timer);
            it = m_Groups.erase(it);
        }
    }

protected:
    void timerEvent(QTimerEvent* e) override {
        for (auto& g : m_Groups) {
            if (g.second.timer != e->timerId()) continue;
            ++s_ClockTicks;
            // A meter's tick may make another leave: each is asked anew.
            const std::vector<PAMeter*> meters = g.second.meters;
            for (PAMeter* m : meters)
                if (isMember(m)) m->tick();
            // Must return here: a tick that made the last meter leave has erased the group, and
            // neither g nor the loop's iterator could be used again.
            return;
        }
    }

private:
    struct Group {
        int timer = 0;
        std::vector<PAMeter*> meters;
    };
    // Compares pointers without following them, so a meter destroyed during the round is skipped,
    // its destructor having taken it off the clock.
    bool isMember(const PAMeter* meter) const {
        for (const auto& g : m_Groups)
            if (std::find(g.second.meters.begin(), g.second.meters.end(), meter) != g.second.meters.end()) return true;
        return false;
    }
    std::map<unsigned, Group> m_Groups;
};

const char PAMeter::DefaultBarColor[] = "#B5E61D";

uint32_t PAMeter::s_LookChanges = 0;
unsigned PAMeter::s_ClockTicks = 0;

PAMeter::PAMeter(QWidget* parent) : PAWidget(parent) {
    m_Bar.setImage(PaintStateInfo::IMAGE_TYPE_PIXMAP, nullptr);
    m_BackgroundState.setImage(PaintStateInfo::IMAGE_TYPE_PIXMAP, nullptr);
}

// The clock holds plain pointers, so a meter has to leave it before it goes.
PAMeter::~PAMeter() { stopTimer(); }

// Null is accepted and reads as level and peak 0. The source is kept by pointer and must stay
// alive until it is replaced or the meter is gone.
kerr_t PAMeter::setMeterAccessor(IPAMeterAccessor* source) {
    // The drawing reads the source only through the reading key: a source
    // that reads what the old one did draws the same, so only walks over
    // meters hear of it (rebinding a channel swaps every source).
    m_Source = source;
    noteLookChange();
    return RES_NONE;
}

// Asks for no repaint itself: on a ticking meter the raised look serial makes the next tick
// request one.
kerr_t PAMeter::setStateBar(PaintStateInfo::ImageType imageType, const char* path) {
    m_Bar.setImage(imageType, path);
    lookChanged();
    return RES_NONE;
}

kerr_t PAMeter::setBackground(PaintStateInfo::ImageType imageType, const char* path) {
    m_BackgroundState.setImage(imageType, path);
    lookChanged();
    return RES_NONE;
}

kerr_t PAMeter::setLevelTable(const uint16_t* table, unsigned count) {
    // Pointer and count are set or cleared together, so a table without entries, or a count
    // without a table, means no table. The entries are not copied and must outlive their use here.
    m_LevelTable = count != 0 ? table : nullptr;
    m_LevelTableCount = table != nullptr ? count : 0;
    lookChanged();
    return RES_NONE;
}

void PAMeter::setOrientation(Qt::Orientation orientation) {
    m_Orientation = orientation;
    lookChanged();
    update();
}

kerr_t PAMeter::setReverse(bool reverse) {
    m_Reverse = reverse;
    lookChanged();
    update();
    return RES_NONE;
}

kerr_t PAMeter::setResolution(unsigned resolution) {
    m_Resolution = resolution;
    lookChanged();
    return RES_NONE;
}

void PAMeter::stopTimer() {
    if (m_Ticking) Clock::instance().leave(this);
    m_Ticking = false;
}

kerr_t PAMeter::restartTimer() {
    // Leaving first keeps a meter in one group at most, even when the interval has changed.
    stopTimer();
    if (!m_Running || m_Interval == 0) return ERR;
    // Hidden meters do not tick; showing starts the timer.
    if (!isVisible()) return RES_NONE;
    Clock::instance().join(this, m_Interval);
    m_Ticking = true;
    return RES_NONE;
}

void PAMeter::tick() {
    if (takeReadingChange()) update();
}

kerr_t PAMeter::setInterval(unsigned ms) {
    m_Interval = ms;
    return restartTimer();
}

// With an interval of 0 this returns ERR, yet the meter counts as running and is repainted once.
kerr_t PAMeter::startMeter() {
    m_Running = true;
    update();
    return restartTimer();
}

kerr_t PAMeter::stopMeter() {
    m_Running = false;
    stopTimer();
    // No tick follows a stop, so the drop to the resting level has to be requested here.
    update();
    return RES_NONE;
}

void PAMeter::showEvent(QShowEvent* e) {
    PAWidget::showEvent(e);
    (void)restartTimer();
}

void PAMeter::hideEvent(QHideEvent* e) {
    PAWidget::hideEvent(e);
    stopTimer();
}

// The meter's ticks arrive through Clock and tick(), not through timers of the widget itself.
void PAMeter::timerEvent(QTimerEvent* e) { PAWidget::timerEvent(e); }

// Asking uses the change up: the current state is stored as the new reference, so a second call
// with nothing altered in between answers false. A second caller would therefore swallow changes
// meant for the first.
bool PAMeter::takeReadingChange() {
    const uint32_t key = readingKey();
    const bool changed = !m_Ticked || key != m_TickedKey || m_LookSerial != m_TickedLook;
    m_TickedKey = key;
    m_TickedLook = m_LookSerial;
    m_Ticked = true;
    return changed;
}

uint32_t PAMeter::readingKey() const {
    uint32_t level = 0, peak = 0;
    if (m_Running && m_Source != nullptr) {
        level = m_Source->level();
        peak = m_Source->peakLevel();
    }
    // Level takes bits 0 to 7, peak bits 8 to 15, running bit 16 and enabled bit 17. Level 100 and
    // peak 120 on a running, enabled meter give 0x37864. A stopped meter packs zeros for both
    // levels, so its source cannot cause a repaint.
    return level | peak << 8 | (m_Running ? 1u : 0u) << 16 | (isEnabled() ? 1u : 0u) << 17;
}

int PAMeter::levelLength(int S, int level, unsigned resolution, const uint16_t* table, unsigned count) {
    int len;
    if (table != nullptr && count != 0) {
        // Levels outside the table use its first or last entry.
        const unsigned index = level < 0 ? 0u : (unsigned)level;
        len = table[index < count ? index : count - 1];
        if (len > S) {
            K_LOG("*** PAMeter : attached table is wrong!!");
            len = S;
        }
    } else if (level >= MeterMaxValue) {
        len = S;
    } else {
        // Integer rounding (half up): the same rows on every compiler and
        // optimisation level.
        const int half = MeterMaxValue / 2;
        int l = level < 0 ? 0 : level;
        // Snaps the level to the nearest of the resolution's steps before scaling. With S 100,
        // level 70 and resolution 10, q is 763 / 126 = 6, l becomes 756 / 10 = 75 and the length
        // is 60; without a resolution it would be 56.
        if (resolution >= 1 && resolution <= (unsigned)MeterMaxValue) {
            const int r = (int)resolution;
            const int q = (l * r + half) / MeterMaxValue;
            l = q * MeterMaxValue / r;
        }
        len = (l * S + half) / MeterMaxValue;
    }
    return len;
}

QRect PAMeter::levelRect(const QRect& area, int level) const {
    const bool vertical = m_Orientation == Qt::Vertical;
    const int S = vertical ? area.height() : area.width();
    int len = levelLength(S, level, m_Resolution, m_LevelTable, m_LevelTable != nullptr ? m_LevelTableCount : 0);
    // A reversed bar covers what the level leaves over and starts from the opposite edge: on a
    // height of 100, a length of 60 becomes 40 rows from the top. It shrinks as the level rises.
    if (m_Reverse) {
        len = S - len;
        if (len < 0) len = 0;
    }
    if (vertical)
        return m_Reverse ? QRect(area.left(), area.top(), area.width(), len)
                         : QRect(area.left(), area.bottom() + 1 - len, area.width(), len);
    return m_Reverse ? QRect(area.right() + 1 - len, area.top(), len, area.height())
                     : QRect(area.left(), area.top(), len, area.height());
}

// For a colour state, background holds the colour's name and null draws nothing. For a picture
// state, a missing or null picture falls back to a fill in DefaultBarColor.
void PAMeter::drawState(QPainter& p, const PaintStateInfo& state, const QRect& rect, int level) {
    if (state.imageType != PaintStateInfo::IMAGE_TYPE_PIXMAP) {
        if (state.background == nullptr) return;
        DrawHelper::fillRect(p, rect, QColor(QString::fromUtf8(state.background)));
        return;
    }
    QPixmap scratch;
    const QPixmap* pm = state.background != nullptr
                            ? StyleCollection::getInstance().getImage(scratch, QString::fromUtf8(state.background))
                            : nullptr;
    if (pm == nullptr || pm->isNull()) {
        DrawHelper::fillRect(p, rect, QColor(DefaultBarColor));
        return;
    }
    if (level < 0) {
        DrawHelper::drawPixmap(p, rect.topLeft(), *pm);
        return;
    }
    // The part is measured on the picture's own size, while rect was measured on the meter's area.
    // The two line up when picture and area are equally large.
    const QRect part = levelRect(pm->rect(), level);
    if (!part.isEmpty()) DrawHelper::drawPixmap(p, rect.topLeft(), *pm, part);
}

void PAMeter::drawBackground(QPainter& p, const QRect& area) {
    const PaintStateInfo& state = m_BackgroundState.info();
    if (!m_OwnOpaquePaint || state.imageType != PaintStateInfo::IMAGE_TYPE_PIXMAP || state.background == nullptr) {
        drawState(p, state, area, -1);
        return;
    }
    QPixmap scratch;
    const QPixmap* pm = StyleCollection::getInstance().getImage(scratch, QString::fromUtf8(state.background));
    // An opaque picture at least as large as the area leaves no pixel unpainted, so it needs no
    // grounded copy; a missing one is left to the fill in drawState.
    if (pm == nullptr || pm->isNull() ||
        (!pm->hasAlphaChannel() && pm->width() >= area.width() && pm->height() >= area.height())) {
        drawState(p, state, area, -1);
        return;
    }
    // Painting opaquely, the meter owns every pixel of its area: the rows
    // the picture leaves see-through between its segments would keep what
    // was drawn there before. The lit bar is drawn over it as before.
    DrawHelper::drawPixmap(p, area.topLeft(), m_GroundedBackground.of(*pm, area.size()));
}

// The returned reference points at the cached copy and holds only until a call with another
// picture or size replaces it.
const QPixmap& PAMeter::GroundedPicture::of(const QPixmap& picture, const QSize& size) {
    if (m_From == picture.cacheKey() && m_Copy.size() == size) return m_Copy;
    // In the pictures' own format: no conversion at each copy.
    QImage composed(size, QImage::Format_ARGB32_Premultiplied);
    composed.fill(kMeterGround);
    {
        // The painter's own scope ends the painting before the image is converted.
        QPainter compose(&composed);
        DrawHelper::drawPixmap(compose, QPoint(0, 0), picture);
    }
    m_Copy = QPixmap::fromImage(composed);
    m_From = picture.cacheKey();
    return m_Copy;
}

kerr_t PAMeter::paintContents(QPainter& p, const QRect& rect) {
    if (!isEnabled()) p.setOpacity(0.3);
    int level, peak;
    if (m_Running && m_Source != nullptr) {
        // Source values of 128 and above are negative as int8_t and count as overflow: 200 reads
        // as -56 and becomes 127. A plain 127 already is the overflow value.
        level = (int8_t)m_Source->level() < 0 ? MeterOverFlow : m_Source->level();
        peak = m_Source->peakLevel() >= MeterOverFlow ? MeterOverFlow : m_Source->peakLevel();
    } else {
        // The resting level is the one with an empty bar, which for a reversed meter is full
        // scale.
        level = peak = m_Reverse ? MeterMaxValue : 0;
    }
    bool overflow = false;
    if (level == MeterOverFlow) {
        overflow = m_ShowOverflow;
        // Overflow is remembered in the flag only; the bar itself is drawn at full scale.
        level = MeterMaxValue;
    }
    const QRect area = contentsRect(rect);
    drawBackground(p, area);
    drawState(p, m_Bar.info(), levelRect(area, level), level);
    // A peak at overflow gets no mark and lights the frame instead, even if the current level has
    // fallen back below it.
    if (m_ShowPeak) {
        if (peak != MeterOverFlow)
            drawPeak(p, m_Bar.info(), peak);
        else if (m_ShowOverflow)
            overflow = true;
    }
    // Also called with overflow false, so an override can draw an unlit state. It gets the whole
    // rect rather than the contents area.
    if (m_ShowOverflow) drawOverflow(p, rect, overflow);
    return RES_NONE;
}

void PAMeter::drawPeak(QPainter& p, const PaintStateInfo& bar, int peak) {
    const QRect r = levelRect(contentsRect(p.viewport()), peak);
    // No bar, no mark: a strip of an empty bar would lie outside the meter.
    if (r.isEmpty()) return;
    // On a vertical area 100 high, peak 63 without a table gives a bar on rows 50 to 99, and the
    // mark takes rows 50 and 51.
    const QRect strip = peakStrip(r, m_Orientation, m_Reverse);
    if (bar.imageType != PaintStateInfo::IMAGE_TYPE_PIXMAP) {
        if (bar.background != nullptr) DrawHelper::fillRect(p, strip, QColor(QString::fromUtf8(bar.background)));
        return;
    }
    QPixmap scratch;
    const QPixmap* pm =
        bar.background != nullptr ? StyleCollection::getInstance().getImage(scratch, QString::fromUtf8(bar.background))
                                  : nullptr;
    if (pm == nullptr || pm->isNull()) {
        DrawHelper::fillRect(p, strip, QColor(DefaultBarColor));
        return;
    }
    const QRect part = levelRect(pm->rect(), peak);
    // Cuts the strip from the bar picture at the peak's own height, so the mark shows the segments
    // that belong there.
    if (!part.isEmpty()) DrawHelper::drawPixmap(p, strip.topLeft(), *pm, peakStrip(part, m_Orientation, m_Reverse));
}

void PAMeter::drawOverflow(QPainter& p, const QRect& rect, bool overflow) {
    if (!overflow) return;
    p.setPen(QPen(QColor(Qt::red), 1));
    p.setBrush(Qt::NoBrush);
    // A one-pixel outline is drawn one pixel wider and taller than its rectangle; the adjustment
    // keeps the right and bottom lines inside rect.
    DrawHelper::drawRect(p, rect.adjusted(0, 0, -1, -1));
}

void PAMeter::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Only here does the meter own its pixels; drawn into another widget's
    // body (a thumbnail), that body shows through the picture's gaps.
    m_OwnOpaquePaint = testAttribute(Qt::WA_OpaquePaintEvent);
    (void)paintContents(p, p.viewport());
    // Cleared so that a later paintContents call with another widget's painter does not ground the
    // background.
    m_OwnOpaquePaint = false;
}

}  // namespace UIWidgets
