/*
 * Turns touches, mouse presses and encoder ticks into writes to one parameter, and paints
 * background, bar and knob from the position read back. Mouse events run a small state machine: a
 * press anchors the drag and starts it or waits for a timer, a move decides or continues it, a
 * release ends it. Writes go through the nested accessor, which can emit positionChanged on the
 * slider. The travel that calcResolution() derives from size, orientation and knob is the scale
 * shared by reading, hit testing and knob painting, so it has to be recalculated when one of those
 * changes.
 */
#include "UI/GUIWidget/gui_PASlider2.h"

#include <stdlib.h>

#include <QPainter>
#include <QTimerEvent>

#include "UI/GUISystem/gui_DrawHelper.h"
#include "klib/klib_cfg.h"

namespace UIWidgets {

namespace {
// Finger distance across the slider per step of the fine multiplier.
const int kFineStep = 45;
// Reached at 135 pixels across the slider, as 5 * (135 / 45) = 15; moving further out makes the
// scale no finer.
const int kMaxMultiplier = 15;
// The sticky zone at the nominal value, in pixels of finger travel.
const float kNominalHold = 20.0f;
// Length of the fixed end pieces of the bar and background images beyond
// half the knob.
const int kImageEnd = 10;
}  // namespace

// Fill that drawImageRect() uses when a pixmap look has no path or its image is missing.
const char PASlider2::DefaultBackgroudColor[] = "#000000";

// ------------------------------------------------------------ accessor

ModelFramework::IModelData* PASlider2::myParameterAccessor::data() const {
    return m_Slider.m_UseModel ? m_Slider.modelData(0) : nullptr;
}

const Expression::IExpression* PASlider2::myParameterAccessor::expr() const {
    return m_Slider.m_UseModel ? m_Slider.expression(0) : nullptr;
}

// Mirrors a position in mode 4: on a scale of 100, position 30 becomes 70. Mirroring twice gives
// the start again, so writes and reads share it. A position beyond the scale becomes 0, because
// the unsigned subtraction would wrap to a huge number.
unsigned int PASlider2::myParameterAccessor::invert(unsigned int position, unsigned int resolution) const {
    if (m_Mode != 4) return position;
    return position > resolution ? 0u : resolution - position;
}

// A negative status comes back as RES_NONE, so callers of setDefault(), setNominal() and incDec()
// cannot tell a refused write from an accepted one by the result.
kerr_t PASlider2::myParameterAccessor::finish(kerr_t status, bool emitChange) {
    // A refused write still repaints whoever shows the position.
    if (status < 0 || emitChange) {
        emit m_Slider.positionChanged();
        return RES_NONE;
    }
    return status;
}

// Does not go through finish(): a refused write returns its negative status and emits nothing,
// whatever emitChange says.
kerr_t PASlider2::myParameterAccessor::setPosition(unsigned int position, unsigned int resolution, bool emitChange) {
    const kerr_t status = ParameterAccessor::setPosition(data(), expr(), invert(position, resolution), resolution);
    if (status < 0) return status;
    if (emitChange) emit m_Slider.positionChanged();
    return RES_NONE;
}

kerr_t PASlider2::myParameterAccessor::setDefault(bool emitChange) {
    return finish(ParameterAccessor::setDefault(data(), expr()), emitChange);
}

kerr_t PASlider2::myParameterAccessor::setNominal(bool emitChange) {
    return finish(ParameterAccessor::setNominal(data(), expr()), emitChange);
}

kerr_t PASlider2::myParameterAccessor::incDec(int steps, unsigned int speed, Expression::FinenessOption fineness,
                                              bool emitChange, unsigned char privilege) {
    // Positions are mirrored in mode 4, so the sign is flipped to match them.
    if (m_Mode == 4) steps = -steps;
    return finish(ParameterAccessor::incDec(data(), expr(), steps, speed, fineness, privilege), emitChange);
}

unsigned int PASlider2::myParameterAccessor::position(unsigned int resolution) const {
    return invert(ParameterAccessor::position(data(), expr(), resolution), resolution);
}

unsigned int PASlider2::myParameterAccessor::positionNominal(unsigned int resolution) const {
    return invert(ParameterAccessor::positionNominal(data(), expr(), resolution), resolution);
}

// ------------------------------------------------------------ slider

PASlider2::PASlider2(QWidget* parent, unsigned int scrollWaitTime)
    : PAWidget(parent), m_ScrollWaitTime((int)scrollWaitTime), m_Accessor(*this) {
    m_Bar.setImage(PaintStateInfo::IMAGE_TYPE_PIXMAP, nullptr);
    m_BackgroundLook.setImage(PaintStateInfo::IMAGE_TYPE_PIXMAP, nullptr);
    calcResolution(width(), height());
}

PASlider2::~PASlider2() { killWaitTimer(); }

void PASlider2::setStateKnob(unsigned int fontId, const char* textColor, const char* icon, const char* handledIcon,
                             PaintStateInfo::ImageType imageType, const char* background,
                             const char* handledBackground) {
    PaintStateInfo info;
    info.fontId = fontId;
    if (textColor != nullptr) info.textColor.setNamedColor(QString::fromUtf8(textColor));
    info.icon = icon;
    info.handledIcon = handledIcon;
    info.imageType = imageType;
    info.background = background;
    info.handledBackground = handledBackground;
    m_Knob.set(info);
    update();
}

void PASlider2::setStateBar(PaintStateInfo::ImageType imageType, const char* text) {
    m_Bar.setImage(imageType, text);
    update();
}

void PASlider2::setStateBackground(PaintStateInfo::ImageType imageType, const char* text) {
    m_BackgroundLook.setImage(imageType, text);
    update();
}

void PASlider2::setKnobSize(int width, int height) {
    m_KnobWidth = width;
    m_KnobHeight = height;
    calcResolution(this->width(), this->height());
    update();
}

void PASlider2::setKnobEnable(bool enable) {
    m_KnobEnable = enable;
    calcResolution(width(), height());
}

void PASlider2::setOrientation(Qt::Orientation orientation) {
    m_Orientation = orientation;
    calcResolution(width(), height());
    update();
}

// The length the knob can travel: a vertical slider 200 high with a knob 40 high gives 160, and
// 200 with the knob off. The floor of 2 keeps a valid scale while the widget is smaller than its
// knob.
void PASlider2::calcResolution(int width, int height) {
    int extent = m_Orientation == Qt::Vertical ? height : width;
    if (m_KnobEnable) extent -= alongKnob();
    m_Resolution = extent < 2 ? 2u : (unsigned)extent;
}

int PASlider2::alongKnob() const { return m_Orientation == Qt::Vertical ? m_KnobHeight : m_KnobWidth; }

void PASlider2::setText(const QString& text) {
    m_Text = text;
    update();
}

void PASlider2::setTextAlignment(unsigned flags) {
    m_TextAlignment = flags;
    update();
}

void PASlider2::setSliderKind(unsigned kind) {
    m_SliderKind = kind;
    update();
}

void PASlider2::setUseModel(bool use) {
    m_UseModel = use;
    update();
}

// Positions 0 to m_Resolution are m_Resolution + 1 stops. position() has to read on the same
// scale, or a written position would not read back.
void PASlider2::setPosition(unsigned int position) {
    (void)m_Accessor.setPosition(position, m_Resolution + 1, false);
    update();
}

unsigned int PASlider2::position() const { return m_Accessor.position(m_Resolution + 1); }

// Works out the knob's centre along the slider from the value on each call. Vertical positions
// grow upwards while y grows downwards, hence the subtraction: with resolution 160 and a knob 40
// high, position 0 gives y 180 and position 160 gives y 20. The other coordinate stays as it was
// last set.
QPoint PASlider2::knobPoint() {
    const int p = (int)position();
    if (m_Orientation == Qt::Vertical)
        m_KnobPoint.setY((int)m_Resolution - p + (m_KnobEnable ? m_KnobHeight / 2 : 0));
    else
        m_KnobPoint.setX(p + (m_KnobEnable ? m_KnobWidth / 2 : 0));
    return m_KnobPoint;
}

// Writes no parameter value; the next knobPoint() call overwrites the coordinate along the slider.
void PASlider2::setKnobPoint(const QPoint& point) {
    m_KnobPoint = point;
    update();
}

// The nominal value itself is dropped; only a status of 0 tells that there is one to stop at.
bool PASlider2::isNominalEnable(ModelFramework::IModelData* data) {
    if (data == nullptr) return false;
    unsigned int status = 0;
    (void)data->nominalValue(&status);
    return status == 0;
}

QRect PASlider2::knobRect() {
    // An empty rectangle contains no point, so with knob grabbing on and the knob off no press
    // starts a drag.
    if (!m_KnobEnable) return QRect();
    const QPoint kp = knobPoint();
    if (m_Orientation == Qt::Vertical)
        return QRect((width() - m_KnobWidth) / 2, kp.y() - m_KnobHeight / 2 - 1, m_KnobWidth, m_KnobHeight);
    return QRect(kp.x() - m_KnobWidth / 2 - 1, (height() - m_KnobHeight) / 2, m_KnobWidth, m_KnobHeight);
}

// An id of 0 stands for no timer, so this may be called in any press state.
void PASlider2::killWaitTimer() {
    if (m_WaitTimer != 0) killTimer(m_WaitTimer);
    m_WaitTimer = 0;
}

// Finds the stretch of travel in which the value sticks at nominal. It lies beyond the nominal
// position as seen from the press: with ratio and multiplier 1 and nominal at 80, a press at 50
// gives 80..100, a press at 110 gives 60..80 and a press at 80 gives 70..90. m_PressPosition and
// m_FineMultiplier must be set before the call.
void PASlider2::computeNominalZone() {
    ModelFramework::IModelData* data = m_Accessor.data();
    if (!isNominalEnable(data)) {
        // A low end above the high end is an empty zone, so applyMove() neither snaps nor shifts.
        m_NominalLow = 5;
        m_NominalHigh = -20;
        return;
    }
    // Press and nominal position are put on the drag scale of applyMove(), so that its t can be
    // compared with the zone. Multiplier 5 stretches resolution 160 to a scale of 801, where a
    // pixel of travel counts about a fifth.
    const int p = (int)((float)m_PressPosition * m_FineMultiplier / m_DragRatio);
    const unsigned scale = (unsigned)(((float)m_Resolution * m_FineMultiplier + 1.0f) / m_DragRatio + 0.5f);
    const int n = (int)m_Accessor.positionNominal(scale);
    m_Nominal = n;
    if (n > p) {
        m_NominalLow = n;
        m_NominalHigh = (int)((float)n + kNominalHold * m_DragRatio);
    } else if (n < p) {
        m_NominalLow = (int)((float)n - kNominalHold * m_DragRatio);
        m_NominalHigh = n;
    } else {
        m_NominalLow = (int)((float)n - kNominalHold / 2 * m_DragRatio);
        m_NominalHigh = (int)((float)n + kNominalHold / 2 * m_DragRatio);
    }
}

void PASlider2::anchor(const QPoint& point) {
    m_PressPosition = (int)position();
    m_PressPoint = point;
    // Has to be reset before the zone is computed, which depends on it.
    m_FineMultiplier = 1.0f;
    computeNominalZone();
}

// The counterpart is the Dragging case of mouseReleaseEvent(), which takes back the handled state
// and emits released.
void PASlider2::startDrag() {
    m_PressState = Dragging;
    setHandled(true);
    emit pressed(*this);
}

void PASlider2::updateFineScale(const QPoint& point) {
    if (!m_FineAdjust) return;
    const int d = m_Orientation == Qt::Vertical ? abs(point.x() - m_PressPoint.x()) : abs(point.y() - m_PressPoint.y());
    // Integer division makes bands: 0..44 pixels give 1, 45..89 give 5 and 90..134 give 10.
    int multiplier = d < kFineStep ? 1 : 5 * (d / kFineStep);
    if (multiplier > kMaxMultiplier) multiplier = kMaxMultiplier;
    // Inside a band the anchor is kept; re-anchoring on each move would round the position again
    // and lose travel smaller than a step.
    if ((float)multiplier == m_FineMultiplier) return;
    // Re-anchored where the finger is, so the value does not jump.
    m_PressPosition = (int)position();
    // Only the coordinate along the slider moves. The one across stays at the original press,
    // because d is measured from it.
    if (m_Orientation == Qt::Vertical)
        m_PressPoint.setY(point.y());
    else
        m_PressPoint.setX(point.x());
    m_FineMultiplier = (float)multiplier;
    computeNominalZone();
}

// Computes the target from the anchor and not from the previous move, so rounding errors do not
// add up. Upward travel counts as positive on a vertical slider.
void PASlider2::applyMove(const QPoint& point) {
    const int a = m_Orientation == Qt::Vertical ? m_PressPoint.y() - point.y() : point.x() - m_PressPoint.x();
    int t = (int)((float)a + (float)m_PressPosition * m_FineMultiplier / m_DragRatio);
    const int n = m_Nominal, l = m_NominalLow, h = m_NominalHigh;
    if (l <= t && t <= h) {
        (void)m_Accessor.setNominal(true);
        return;
    }
    // Travel spent in the zone is taken off again. Pressed at 50 with the zone 80..100, t = 100
    // still holds nominal 80 and t = 101 becomes 81. Pressed at 80 with the zone 70..90, t = 91
    // becomes 81 and t = 69 becomes 79.
    if (l < h) {
        // Past the zone the value goes on from the nominal value.
        if (l == n) {
            if (t > h) t = (int)((float)t - kNominalHold * m_DragRatio);
        } else if (h == n) {
            if (t < l) t = (int)((float)t + kNominalHold * m_DragRatio);
        } else if (t < l) {
            t = (int)((float)t + kNominalHold / 2 * m_DragRatio);
        } else if (t > h) {
            t = (int)((float)t - kNominalHold / 2 * m_DragRatio);
        }
    }
    // A negative t would become a huge number in the unsigned cast below.
    if (t < 0) t = 0;
    const unsigned scale = (unsigned)((m_FineMultiplier * (float)m_Resolution + 1.0f) / m_DragRatio);
    (void)m_Accessor.setPosition((unsigned)t, scale, true);
}

void PASlider2::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    // Tested before the touch drag switch, so it works with dragging off. Control must be the only
    // modifier; with Shift added this is an ordinary press.
    if (e->modifiers() == Qt::ControlModifier) {
        (void)m_Accessor.setDefault(true);
        update();
        return;
    }
    killWaitTimer();
    const QPoint point = e->localPos().toPoint();
    if (!m_TouchDragEnable) {
        m_PressState = Ignored;
        e->ignore();
        return;
    }
    // Without a wait time a press beside the knob is swallowed: the event stays accepted and no
    // drag starts. With one, the press is passed on so that an enclosing list can scroll.
    if (m_EnableKnobGrab && !knobRect().contains(point)) {
        if (m_ScrollWaitTime < 1) return;
        m_PressState = Ignored;
        e->ignore();
        update();
        return;
    }
    anchor(point);
    if (m_ScrollWaitTime >= 1) {
        // Qt returns 0 when it cannot start a timer; the press state is then left unchanged.
        m_WaitTimer = startTimer(m_ScrollWaitTime, Qt::CoarseTimer);
        if (m_WaitTimer != 0)
            m_PressState = Waiting;
        else
            K_LOG("<< PASlider2::mousePressEvent - couldn't start timer");
        // The enclosing list sees the press too.
        e->ignore();
    } else {
        startDrag();
    }
    update();
}

void PASlider2::timerEvent(QTimerEvent* e) {
    if (m_WaitTimer == 0 || e->timerId() != m_WaitTimer) {
        PAWidget::timerEvent(e);
        return;
    }
    // Qt timers repeat, so this one is stopped at its first event. A finger held still for the
    // wait time starts the drag here.
    killWaitTimer();
    startDrag();
    setFocus(Qt::OtherFocusReason);
    update();
}

void PASlider2::mouseMoveEvent(QMouseEvent* e) {
    const QPoint point = e->localPos().toPoint();
    switch (m_PressState) {
    case Ignored: e->ignore(); break;
    // The first move settles who gets the gesture. On a vertical slider 3 pixels sideways and 2 up
    // give it to the list, while 2 and 2 start a drag, since a tie counts as along.
    case Waiting: {
        killWaitTimer();
        const int dx = abs(point.x() - m_PressPoint.x());
        const int dy = abs(point.y() - m_PressPoint.y());
        const bool across = m_Orientation == Qt::Vertical ? dx > dy : dy > dx;
        if (across) {
            // The gesture belongs to the enclosing list.
            m_PressState = Ignored;
            e->ignore();
            break;
        }
        startDrag();
        setFocus(Qt::OtherFocusReason);
        applyMove(point);
        update();
        break;
    }
    case Dragging:
        // Must come first, because applyMove() works with the multiplier, anchor and zone it may
        // change.
        updateFineScale(point);
        applyMove(point);
        update();
        break;
    default: break;
    }
}

void PASlider2::mouseReleaseEvent(QMouseEvent* e) {
    switch (m_PressState) {
    // A timer left running would start a drag after the finger has gone.
    case Waiting:
        // A tap changes no value.
        killWaitTimer();
        setFocus(Qt::OtherFocusReason);
        e->ignore();
        m_PressState = Idle;
        break;
    case Ignored:
        e->ignore();
        m_PressState = Idle;
        break;
    case Dragging:
        e->ignore();
        m_PressState = Idle;
        m_FineMultiplier = 1.0f;
        setHandled(false);
        emit released(*this);
        update();
        break;
    default: break;
    }
}

void PASlider2::mouseDoubleClickEvent(QMouseEvent* e) {
    // Qt sends this event in place of the second press, so without forwarding it a quick second
    // touch could not start a drag.
    if (!m_DoubleClickToDefault) {
        mousePressEvent(e);
        return;
    }
    (void)m_Accessor.setDefault(true);
    update();
}

void PASlider2::resizeEvent(QResizeEvent* e) {
    PAWidget::resizeEvent(e);
    calcResolution(width(), height());
}

// Reports the tick as handled even when the write is refused.
bool PASlider2::panelEncoderTick(HUIEncoderEvent* e) {
    if (e == nullptr) return false;
    const int steps = m_EncoderReverse ? -e->ticks() : e->ticks();
    const unsigned speed = e->speed() == 0 ? 1u : e->speed();
    const Expression::FinenessOption fineness = e->pressed() ? Expression::FINENESS_FINE : Expression::FINENESS_NORMAL;
    (void)m_Accessor.incDec(steps, speed, fineness, true, 0);
    update();
    return true;
}

// Covers the painter's whole viewport and leaves it to the caller's clip to show less. A type
// other than NONE and PIXMAP takes text as a colour name, with null text painting transparent.
void PASlider2::drawImageRect(QPainter& p, PaintStateInfo::ImageType type, const char* text) {
    const QRect vp = p.viewport();
    if (type == PaintStateInfo::IMAGE_TYPE_NONE) return;
    if (type == PaintStateInfo::IMAGE_TYPE_PIXMAP) {
        QPixmap scratch;
        const QPixmap* pm =
            text != nullptr ? StyleCollection::getInstance().getImage(scratch, QString::fromUtf8(text)) : nullptr;
        if (pm == nullptr || pm->isNull()) {
            DrawHelper::fillRect(p, vp, QColor(DefaultBackgroudColor));
            return;
        }
        // Stretched along the bar only, centred across it like the knob (a
        // bar image cut across would split its track), with the ends the
        // image carries, else half the knob and a margin.
        const ImageSlices slices = StyleCollection::getInstance().imageSlices(QString::fromUtf8(text));
        if (m_Orientation == Qt::Horizontal) {
            const QRect bar(vp.left(), vp.top() + (vp.height() - pm->height()) / 2, vp.width(), pm->height());
            // A knob 40 wide gives fixed ends of 20 + 10 = 30 pixels.
            const int end = (int)(m_KnobWidth * 0.5) + kImageEnd;
            if (slices.form == ImageSlices::HORIZONTAL_3)
                (void)DrawHelper::drawImageHorizontal3Parts(p, bar, *pm, slices.first, slices.second);
            else
                (void)DrawHelper::drawImageHorizontal3Parts(p, bar, *pm, end, end);
        } else {
            const QRect bar(vp.left() + (vp.width() - pm->width()) / 2, vp.top(), pm->width(), vp.height());
            const int end = (int)(m_KnobHeight * 0.5) + kImageEnd;
            if (slices.form == ImageSlices::VERTICAL_3)
                (void)DrawHelper::drawImageVertical3Parts(p, bar, *pm, slices.first, slices.second);
            else
                (void)DrawHelper::drawImageVertical3Parts(p, bar, *pm, end, end);
        }
        return;
    }
    DrawHelper::fillRect(p, vp, text != nullptr ? QColor(QString::fromUtf8(text)) : QColor(Qt::transparent));
}

void PASlider2::paintBackground(QPainter& p) {
    drawImageRect(p, m_BackgroundLook.info().imageType, m_BackgroundLook.info().background);
}

// Shows the part of the bar that stands for the value: kind 0 from position 0 to the knob's
// centre, kinds 3 and 4 from the knob's centre to the far end, kind 2 nothing, other kinds between
// nominal and current position.
void PASlider2::paintBar(QPainter& p, const QRect& rect) {
    if (m_SliderKind == 2) return;
    const bool vertical = m_Orientation == Qt::Vertical;
    // The knob is taken off even when it is not drawn.
    const int scaleLength = (vertical ? rect.height() : rect.width()) - alongKnob() + 1;
    const unsigned scale = scaleLength < 2 ? 2u : (unsigned)scaleLength;
    const int pos = (int)m_Accessor.position(scale);
    const bool fromEnd = m_SliderKind == 3 || m_SliderKind == 4;
    const int start = (m_SliderKind == 0 || fromEnd) ? 0 : (int)m_Accessor.positionNominal(scale);
    QRect clip;
    // In a rectangle 200 high with a knob 40 high, travel is 160. Position 120 and nominal 80 clip
    // from y 160 - 120 + 20 = 60 over a height of 40, ending at 100, the knob's centre at nominal.
    if (vertical) {
        const int travel = rect.height() - m_KnobHeight;
        if (fromEnd)
            clip = QRect(0, 0, rect.width(), travel - pos + m_KnobHeight / 2);
        else
            clip = QRect(0, travel - (pos > start ? pos : start) + m_KnobHeight / 2, rect.width(), abs(pos - start));
    } else {
        if (fromEnd)
            clip = QRect(pos + m_KnobWidth / 2, 0, rect.width() - (pos + m_KnobWidth / 2), rect.height());
        else
            clip = QRect((pos < start ? pos : start) + m_KnobWidth / 2, 0, abs(pos - start), rect.height());
    }
    // The image is drawn at full size under the clip, so it does not shrink with the value.
    // Restoring drops the clip before the knob is painted.
    p.save();
    p.setClipRect(clip, Qt::ReplaceClip);
    drawImageRect(p, m_Bar.info().imageType, m_Bar.info().background);
    p.restore();
}

QRect PASlider2::knobLookRect(const QRect& knob) const {
    const PaintStateInfo& look = m_Knob.info();
    if (look.imageType != PaintStateInfo::IMAGE_TYPE_PIXMAP) return knob;
    const char* path = isHandled() && look.handledBackground != nullptr ? look.handledBackground : look.background;
    if (path == nullptr) return knob;
    const QString name = QString::fromUtf8(path);
    QPixmap scratch;
    const QPixmap* pm = StyleCollection::getInstance().getImage(scratch, name);
    if (pm == nullptr || pm->isNull() || pm->size() == knob.size()) return knob;
    if (StyleCollection::getInstance().imageSlices(name).form != ImageSlices::NONE) return knob;
    // A 60 x 50 picture on a 40 x 40 knob starts 10 pixels further left and 5 higher, so it may
    // reach beyond the knob's rectangle.
    return QRect(knob.left() + (knob.width() - pm->width()) / 2, knob.top() + (knob.height() - pm->height()) / 2,
                 pm->width(), pm->height());
}

void PASlider2::paintKnob(QPainter& p, const QRect& rect) {
    if (!m_KnobEnable) return;
    const int pos = (int)position();
    QRect knob;
    if (m_Orientation == Qt::Horizontal)
        knob = QRect(pos, (rect.height() - m_KnobHeight) / 2, m_KnobWidth, m_KnobHeight);
    else
        knob = QRect((rect.width() - m_KnobWidth) / 2, rect.height() - pos - m_KnobHeight, m_KnobWidth, m_KnobHeight);
    (void)DrawHelper::drawButton(p, knobLookRect(knob), m_TextAlignment, m_Text, m_Knob.info(), isHandled(), false,
                                 -1);
}

void PASlider2::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintBackground(p);
    // Set after the background is painted, so only bar and knob fade.
    if (!isEnabled() || (m_UseModel && modelData(0) == nullptr)) p.setOpacity(0.3);
    const QRect vp = p.viewport();
    paintBar(p, vp);
    paintKnob(p, vp);
}

}  // namespace UIWidgets
