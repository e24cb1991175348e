/*
 * Moves a content widget behind a window by setting one clamped offset along the scroll axis.
 * Drags, coasting, encoder ticks and the property animation all end in setOffsetValue, which moves
 * the content and emits offsetChanged. A press stores position, time and grid index; moves drag
 * the content and keep a short history; the release uses that history to start coasting, or else
 * settles on a grid position. Coasting runs on its own timer until endMomentum hands over to the
 * settling animation. A zero timer id means no coasting, and an empty history means no press in
 * progress.
 */
#include "UI/GUIWidget/gui_PAScrollArea.h"

#include <math.h>
#include <stdlib.h>

#include <QTimerEvent>

#include "UI/GUIWidget/gui_EncoderStride_p.h"
#include "oswrap/oswrap.h"

namespace UIWidgets {

namespace {
// A gesture is a flick when the finger travelled at least this far...
const int kFlickDistance = 81;
// ... within this many milliseconds.
const uint32_t kFlickTime = 499;
// Coasting ends below this speed (pixels per tick).
const float kMinVelocity = 5.0f;
// Pointer samples kept for measuring the release speed.
const int kHistory = 3;

QPoint roundedEventPos(const QMouseEvent* e) {
    const QPointF p = e->localPos();
    return QPoint((int)lround(p.x()), (int)lround(p.y()));
}
}  // namespace

PAScrollArea::PAScrollArea(QWidget* parent) : PAWidget(parent) {
    // Animates through the offsetValue property, so every step passes through setOffsetValue and
    // is clamped and signalled like any other move.
    m_Animation = new QPropertyAnimation(this, "offsetValue");
    m_Animation->setDuration((int)AdjustAnimation);
    m_Animation->setEasingCurve(QEasingCurve::Linear);
    connect(m_Animation, SIGNAL(finished()), this, SIGNAL(animationFinished()));
}

PAScrollArea::~PAScrollArea() {
    deleteTimer(m_MomentumTimer);
    delete m_Animation;
}

// Callers subtract these times as unsigned values, so a difference stays right across a wrap of
// the counter: 5 - 4294967290 gives 11.
uint32_t PAScrollArea::currentTime() {
    uint32_t now = 0;
    (void)oswrap_Get1msCount(&now);
    return now;
}

void PAScrollArea::deleteTimer(int& id) {
    if (id != 0) killTimer(id);
    // Zero marks the timer as gone for isAnimating and timerEvent.
    id = 0;
}

kerr_t PAScrollArea::setScrollType(Qt::Orientation type) {
    m_ScrollType = type;
    return RES_NONE;
}

// A size of 0 turns the grid off. The content is not moved here; the size takes effect at the next
// settling or encoder tick.
kerr_t PAScrollArea::setGridSize(unsigned int size) {
    m_GridSize = size;
    return RES_NONE;
}

kerr_t PAScrollArea::setAdjustDuration(unsigned int ms) {
    m_AdjustDuration = ms;
    m_Animation->setDuration((int)ms);
    return RES_NONE;
}

kerr_t PAScrollArea::setEasingCurveType(QEasingCurve::Type type) {
    m_Animation->setEasingCurve(QEasingCurve(type));
    return RES_NONE;
}

QEasingCurve::Type PAScrollArea::easingCurveType() const { return m_Animation->easingCurve().type(); }

void PAScrollArea::installContent(PAWidget* widget) {
    if (m_Content != nullptr && m_Content != widget) {
        m_Content->setParent(nullptr);
        m_Content = nullptr;
    }
    if (widget == nullptr) {
        m_Content = nullptr;
        m_Offset = 0;
        return;
    }
    if (widget->parentWidget() != this) {
        // Qt hides a widget when its parent changes, so one that was visible has to be shown
        // again.
        const bool wasVisible = widget->isVisible();
        widget->setParent(this);
        if (wasVisible) widget->show();
    }
    m_Content = widget;
    setOffsetValue(0);
}

kerr_t PAScrollArea::setContentWidget(PAWidget* widget) {
    installContent(widget);
    emit contentResized();
    return RES_NONE;
}

kerr_t PAScrollArea::setContentWidgetWithoutSignal(PAWidget* widget) {
    installContent(widget);
    return RES_NONE;
}

// While the content is transparent for the mouse, Qt delivers the drag to this area instead of the
// content's children. didScroll takes this back, so each accepted press has to end with it. An
// override returning a negative value refuses the press.
kerr_t PAScrollArea::willScroll() {
    if (m_Content != nullptr) m_Content->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    return RES_NONE;
}

kerr_t PAScrollArea::didScroll() {
    if (m_Content != nullptr) m_Content->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    return RES_NONE;
}

// Hook called just before the content moves, with the offset already clamped; its result is
// ignored.
kerr_t PAScrollArea::willOffsetChange(int) { return RES_NONE; }

void PAScrollArea::setOffsetValue(int32_t value) {
    if (offsetLocked || m_Content == nullptr) return;
    if (value < 0) value = 0;
    // The farthest offset that still fills the window: content of 1000 in a window of 300 gives
    // 700, so a request for 900 stops at 700. Content smaller than the window stays at 0.
    int reach = extent(*m_Content) - extent(*this);
    if (reach < 0) reach = 0;
    if (value > reach) value = reach;
    const bool changed = value != m_Offset;
    if (changed) (void)willOffsetChange(value);
    if (m_ScrollType == Qt::Horizontal)
        m_Content->move(-value, m_Content->y());
    else
        m_Content->move(m_Content->x(), -value);
    // Stored before the signal, so a slot that reads offsetValue() gets the new place.
    m_Offset = value;
    if (changed) emit offsetChanged();
}

void PAScrollArea::setOffsetValueWithAnimated(int32_t value, int32_t duration, bool enableEmitAnimStart) {
    // A negative duration stands for the configured one. Zero jumps at once and emits neither
    // animationStarted nor animationFinished.
    if (duration < 0) duration = (int32_t)m_AdjustDuration;
    if (duration == 0) {
        setOffsetValue(value);
        return;
    }
    if (m_Animation->state() == QAbstractAnimation::Running) m_Animation->pause();
    m_Animation->setStartValue(m_Offset);
    m_Animation->setEndValue(value);
    m_Animation->setDuration(duration);
    // Both states occur: the animation may have been paused just above or by a press, and is then
    // resumed rather than started.
    if (m_Animation->state() == QAbstractAnimation::Stopped)
        m_Animation->start(QAbstractAnimation::KeepWhenStopped);
    else if (m_Animation->state() == QAbstractAnimation::Paused)
        m_Animation->resume();
    if (enableEmitAnimStart) emit animationStarted();
    if (value == m_Offset) emit animationFinished();
}

void PAScrollArea::calcGridIndex() {
    // Rounds to the nearest grid position: with a grid of 100, offset 149 gives index 1 and offset
    // 150 gives 2.
    m_GridIndex = m_GridSize == 0 ? 0u : ((unsigned)m_Offset + m_GridSize / 2) / m_GridSize;
}

int PAScrollArea::gridTarget(const QPoint& pos, bool flick) {
    if (m_Content == nullptr) return 0;
    if (m_GridSize == 0) return m_Offset;
    const int d = axis(pos) - axis(m_PressPosition);
    unsigned step;
    if (flick) {
        // A flick turns one page from the stored index, which the press set, however far the drag
        // has moved the content since. A finger moving towards smaller coordinates goes forward.
        // The signed 64-bit step lets -1 be clamped to 0.
        long long s = (long long)m_GridIndex + (d < 0 ? 1 : -1);
        const int ext = extent(*m_Content);
        // With an extent of 300 and a grid of 100 the last page is 299 / 100 = 2.
        const long long last = ext > 0 ? (long long)((unsigned)(ext - 1) / m_GridSize) : 0;
        if (s < 0) s = 0;
        if (s > last) s = last;
        step = (unsigned)s;
    } else {
        step = ((unsigned)m_Offset + m_GridSize / 2) / m_GridSize;
    }
    m_GridIndex = step;
    return (int)(step * m_GridSize);
}

// Applies the flick distance but no time limit; that judgement is left to the caller's flag. Also
// updates the grid index.
int PAScrollArea::offsetValueAdjustedToGrid(const QPoint& pos, bool flick) {
    const int d = axis(pos) - axis(m_PressPosition);
    return gridTarget(pos, flick && abs(d) > kFlickDistance - 1);
}

bool PAScrollArea::isAnimating() const {
    return m_MomentumTimer != 0 || m_Animation->state() == QAbstractAnimation::Running;
}

// With keepAnimation set, only the coasting ends and a settling animation goes on.
void PAScrollArea::stopAnimation(bool keepAnimation) {
    if (!keepAnimation && m_Animation->state() != QAbstractAnimation::Stopped) m_Animation->stop();
    deleteTimer(m_MomentumTimer);
}

void PAScrollArea::mousePressEvent(QMouseEvent* e) {
    // Before willScroll: the button under the press is found through the content.
    if (m_WaitForDrag) m_Gesture.press(*this, roundedEventPos(e));
    if (willScroll() < 0) {
        e->ignore();
        return;
    }
    // Fixes the page that a flick at the end of this press counts from.
    calcGridIndex();
    const QPoint pos = roundedEventPos(e);
    const uint32_t now = currentTime();
    m_Positions.clear();
    m_Times.clear();
    // Filling the whole history with the press lets a release after few or no moves still find an
    // oldest sample.
    for (int i = 0; i < kHistory; ++i) {
        m_Positions.append(pos);
        m_Times.append(now);
    }
    m_PressPosition = pos;
    m_PressTime = now;
    // A press catches moving content: the settling animation is paused and coasting ends.
    if (m_Animation->state() == QAbstractAnimation::Running) m_Animation->pause();
    deleteTimer(m_MomentumTimer);
    emit pressed();
    m_Pressed = true;
}

void PAScrollArea::mouseMoveEvent(QMouseEvent* e) {
    if (m_Positions.isEmpty()) return;
    const QPoint pos = roundedEventPos(e);
    // Undecided positions are not recorded, so the move that decides the drag scrolls the full
    // distance from the press.
    if (m_WaitForDrag && m_Gesture.move(pos) == DragGesture::Undecided) return;
    const int newest = axis(m_Positions.first());
    // The content follows the finger: from 100 to 90 the offset grows by 10.
    if (axis(pos) != newest) setOffsetValue(m_Offset - (axis(pos) - newest));
    m_Positions.prepend(pos);
    m_Times.prepend(currentTime());
    while (m_Positions.size() > kHistory) m_Positions.removeLast();
    while (m_Times.size() > kHistory) m_Times.removeLast();
}

void PAScrollArea::endPressInPlace() {
    emit released();
    m_Pressed = false;
    (void)didScroll();
    // An empty history makes mouseMoveEvent ignore moves until the next press.
    m_Positions.clear();
    m_Times.clear();
}

void PAScrollArea::mouseReleaseEvent(QMouseEvent* e) {
    // A tap's jitter neither flings nor turns a page.
    const bool tap = m_WaitForDrag && !m_Gesture.isDragging();
    m_Gesture.release();
    // A tap is taken to end where it began, so the distances below come out as zero.
    const QPoint pos = tap ? m_PressPosition : roundedEventPos(e);
    const uint32_t now = currentTime();
    if (m_Positions.size() >= kHistory && m_Times.size() >= kHistory) {
        const QPoint oldest = m_Positions.takeLast();
        const uint32_t oldestTime = m_Times.takeLast();
        const int dist = axis(pos) - axis(oldest);
        const uint32_t dt = now - oldestTime;
        // The test of dt also guards the division. Without movement since the oldest sample there
        // is no coasting, and the release settles at once.
        if (dt > 0 && dist != 0 && momentumEnabled) {
            // Speed in pixels per timer tick: 60 pixels in 30 ms with a 50 ms tick give 100.
            m_Velocity = (float)dist * (float)MomentumScrollInterval / (float)dt;
            deleteTimer(m_MomentumTimer);
            m_MomentumTimer = startTimer((int)MomentumScrollInterval, Qt::CoarseTimer);
            emit animationStarted();
            emit released();
            m_Pressed = false;
            (void)didScroll();
            m_Positions.clear();
            m_Times.clear();
            return;
        }
    }
    const int d = axis(pos) - axis(m_PressPosition);
    const bool flick = abs(d) >= kFlickDistance && now - m_PressTime <= kFlickTime;
    // Without a grid the target is the present offset, so the content stays where the finger left
    // it.
    setOffsetValueWithAnimated(gridTarget(pos, flick), (int32_t)m_AdjustDuration, true);
    emit released();
    m_Pressed = false;
    (void)didScroll();
    m_Positions.clear();
    m_Times.clear();
}

void PAScrollArea::endMomentum() {
    m_Velocity = 0.0f;
    deleteTimer(m_MomentumTimer);
    int target = 0;
    if (m_Content != nullptr) {
        if (m_GridSize != 0) {
            calcGridIndex();
            target = (int)(m_GridIndex * m_GridSize);
        } else {
            target = m_Offset;
        }
    }
    // Passes false because the release that began the coasting has already emitted
    // animationStarted.
    setOffsetValueWithAnimated(target, (int32_t)m_AdjustDuration, false);
}

void PAScrollArea::timerEvent(QTimerEvent* e) {
    if (m_MomentumTimer == 0 || e->timerId() != m_MomentumTimer) return;
    // Rounds to whole pixels. From a velocity of 100 and a decay of 0.6 the steps are 100, 60, 36,
    // 22, 13 and 8; then 4.67 is below kMinVelocity and coasting ends.
    const int step = (int)floorf(m_Velocity + 0.5f);
    if (step != 0) {
        const int before = m_Offset;
        setOffsetValue(m_Offset - step);
        m_Velocity *= m_MomentumDecay;
        // An unchanged offset means the content has reached an edge or is locked, so coasting on
        // would do nothing.
        if (m_Offset != before && fabsf(m_Velocity) >= kMinVelocity) return;
    } else {
        m_Velocity *= m_MomentumDecay;
    }
    endMomentum();
}

bool PAScrollArea::panelEncoderTick(HUIEncoderEvent* e) {
    if (m_Content == nullptr || e == nullptr) return PAWidget::panelEncoderTick(e);
    unsigned current, unit;
    // Counts in pages with a grid and in single pixels without one.
    if (m_GridSize != 0) {
        calcGridIndex();
        current = m_GridIndex;
        unit = m_GridSize;
    } else {
        current = (unsigned)m_Offset;
        unit = 1;
    }
    const int ext = extent(*m_Content);
    const unsigned range = ext > 0 ? (unsigned)(ext - 1) / unit : 0u;
    const int direction = e->ticks() > 0 ? 1 : -1;
    const unsigned stride = encoderStride(range, e->speed());
    // Signed 64-bit arithmetic lets a step below zero be clamped instead of wrapping round.
    long long step = (long long)current + (long long)stride * direction;
    if (step < 0) step = 0;
    if (step > (long long)range) step = range;
    // Moves at once, without animation. The range ignores the window's size, so setOffsetValue
    // still cuts the last steps to the farthest offset.
    setOffsetValue((int)((unsigned)step * unit));
    return true;
}

}  // namespace UIWidgets
