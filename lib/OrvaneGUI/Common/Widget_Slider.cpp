/*
 * Paints a slider's background, nominal mark and knob according to its focus type, and turns
 * encoder ticks into value changes. Gaining focus starts a looping timeline whose value sets the
 * strength of the focus look; its steps repaint the area that look covers, and losing focus stops
 * it. The paint methods read the timeline and the accessor's position afresh, so no drawn position
 * is stored. Painting and the pulse's repaint area both take the knob's place from knobArea, which
 * keeps the two in step.
 */
#include "OrvaneGUI/Common/Widget_Slider.h"

#include <QFocusEvent>
#include <QPainter>

#include "UI/GUISystem/gui_DrawHelper.h"

namespace ORVANE {

namespace {
const char kPanBg[] = ":/Common/Pan/pan_bg_bal";
const char kPlatePanBg[] = ":/Common/ChNamePlate/cnp_withpan_pan_bg_bal";
const char kPanFocus[] = ":/Common/Pan/pan_focus";
const char kPlatePanFocus[] = ":/Common/ChNamePlate/cnp_withpan_pan_focus";
const char kPanCentre[] = ":/Common/Pan/pan_knob_center";
const char kPanValue[] = ":/Common/Pan/pan_knob_value";
const char kPlatePanCentre[] = ":/Common/ChNamePlate/cnp_withpan_pan_green";
const char kPlatePanValue[] = ":/Common/ChNamePlate/cnp_withpan_pan_orange";
const char kKnobFocus[] = ":/Common/Slider/sld_knob_focus";
const char kFaderFocus[] = ":/Common/Slider/fader_knob_focus";
const char kNominalV[] = ":/Common/Slider/sld_nominal_v_bg";
const char kNominalH[] = ":/Common/Slider/sld_nominal_h_bg";
const char kChStripNominal[] = ":/Editor/ChStrip/Slider/chstrip_slider_nominal";
// The focus frame's distance from the knob's picture.
const int kFocusMargin = 3;

// Folds a missing picture and an empty one into null, so callers need one test. The result may
// point into scratch, which therefore has to outlive its use.
const QPixmap* image(QPixmap& scratch, const char* path) {
    const QPixmap* pm = UIWidgets::StyleCollection::getInstance().getImage(scratch, QString::fromLatin1(path));
    return (pm != nullptr && !pm->isNull()) ? pm : nullptr;
}
}  // namespace

Widget_Slider::Widget_Slider(QWidget* parent, unsigned int scrollWaitTime, FocusType focusType)
    : PASlider2(parent, scrollWaitTime), m_FocusType(focusType), m_FocusPulse(2000, this) {
    // One pulse lasts 2000 ms in steps of about 100 ms, and a loop count of 0 repeats it until
    // stop().
    m_FocusPulse.setUpdateInterval(100);
    m_FocusPulse.setLoopCount(0);
    // The sine curve runs from 0 up to 1 and back to 0 within one loop, so the next loop joins on
    // without a jump.
    m_FocusPulse.setEasingCurve(QEasingCurve::SineCurve);
    // A pulse step changes only the focus look: that part is repainted.
    connect(&m_FocusPulse, &QTimeLine::valueChanged, this, [this](qreal) { update(pulsedArea()); });
}

// Only the size of rect counts, not its origin. Vertically the position is measured from the
// bottom: with a height of 200 and a knob of 40, position 0 gives top 160 and position 160 gives
// top 0. Across the bar the knob is centred.
QRect Widget_Slider::knobArea(const QRect& rect) {
    const int pos = (int)accessor().position(resolution() + 1);
    const QSize k = knobSize();
    if (orientation() == Qt::Horizontal) {
        const int c = rect.height() - k.height();
        // A QRect made from two points includes both corners, hence the -1 on each side.
        return QRect(QPoint(pos, c / 2), QPoint(pos + k.width() - 1, c / 2 + k.height() - 1));
    }
    return QRect((rect.width() - k.width()) / 2, rect.height() - pos - k.height(), k.width(), k.height());
}

QRect Widget_Slider::pulsedArea() {
    const char* focus = nullptr;
    switch (m_FocusType) {
    case focus_knob:
    case focus_knob_alt: focus = kKnobFocus; break;
    case focus_fader: focus = kFaderFocus; break;
    // The owner's look has no picture known here, so a pulse step repaints just the knob and the
    // frame margin round it.
    case focus_delegate: break;
    default: return rect();  // the pan's focus look covers the slider
    }
    QRect area = knobArea(rect());
    QPixmap scratch;
    if (focus != nullptr)
        if (const QPixmap* pm = image(scratch, focus)) area |= QRect(area.topLeft(), pm->size());
    // The frame drawn round the knob's picture, a few pixels out.
    area |= knobLookRect(knobArea(rect())).adjusted(-kFocusMargin, -kFocusMargin, kFocusMargin, kFocusMargin);
    // The picture and the margin may reach past the widget's edge; that part cannot be painted and
    // is cut off.
    return area.intersected(rect());
}

void Widget_Slider::focusInEvent(QFocusEvent* e) {
    // Without a focus look the event is refused, and neither the pulse nor the signal is set off.
    if (m_FocusType == focus_none) {
        e->setAccepted(false);
        return;
    }
    // The running pulse brings the repaints through valueChanged, so none is asked for here.
    m_FocusPulse.start();
    emit focuced(*this, true);
}

void Widget_Slider::focusOutEvent(QFocusEvent* e) {
    if (m_FocusType == focus_none) {
        e->setAccepted(false);
        return;
    }
    m_FocusPulse.stop();
    emit focuced(*this, false);
    // The stopped pulse asks for no more repaints, so this one is needed to wipe the focus look
    // away.
    update();
}

// Returns false for a null event and true otherwise, even if the value did not move; what incDec
// reports is dropped. On a reversed encoder 3 ticks become -3, a speed of 0 counts as 1, and
// turning while pressed selects the fine step.
bool Widget_Slider::panelEncoderTick(UIWidgets::HUIEncoderEvent* e) {
    if (e == nullptr) return false;
    const int ticks = encoderReverse() ? -e->ticks() : e->ticks();
    const unsigned speed = e->speed() == 0 ? 1u : e->speed();
    const Expression::FinenessOption fineness = e->pressed() ? Expression::FINENESS_FINE : Expression::FINENESS_NORMAL;
    (void)accessor().incDec(ticks, speed, fineness, true, kEncoderFactor);
    update();
    return true;
}

void Widget_Slider::paintBackground(QPainter& p) {
    if (m_FocusType == focus_pan || m_FocusType == focus_nameplate_pan) {
        const bool plate = m_FocusType == focus_nameplate_pan;
        if (balance)
            drawImageRect(p, UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP, plate ? kPlatePanBg : kPanBg);
        else
            drawImageRect(p, backgroundState().imageType, backgroundState().background);
        if (!QWidget::hasFocus()) return;
        const qreal o = p.opacity();
        // Runs against knobPulse: at pulse value 0 the frame has full weight, at 0.5 it has 0.65
        // and at 1 it has 0.3. Multiplying by the painter's own opacity keeps any fading already
        // set, and the old value is put back before returning.
        p.setOpacity(o * ((1.0 - m_FocusPulse.currentValue()) * 0.7 + 0.3));
        // The frame round the whole pan, whatever its size.
        QPixmap scratch;
        const char* frame = plate ? kPlatePanFocus : kPanFocus;
        if (image(scratch, frame) != nullptr)
            UIWidgets::DrawHelper::drawBackground(p, rect(), UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP, frame);
        else
            UIWidgets::DrawHelper::fillRect(p, QRect(QPoint(0, 0), QPoint(width() - 1, height() - 1)), Qt::magenta);
        p.setOpacity(o);
        return;
    }
    PASlider2::paintBackground(p);
    if (m_FocusType != focus_fader && m_NominalMark && isNominalEnable(modelData(0))) drawNominalMark(p);
}

// Finds the point where the knob's middle would be at the nominal value. For a vertical length of
// 200 and a knob of 40, positionNominal gets a range of 161; an answer of 100 puts y at 200 - (20
// + 100) = 80, the middle of a knob that knobArea places at top 60.
void Widget_Slider::drawNominalMark(QPainter& p) {
    const QRect vp = p.viewport();
    const QSize k = knobSize();
    double x, y;
    if (orientation() == Qt::Vertical) {
        const int L = vp.bottom() - vp.top() + 1;
        const unsigned n = accessor().positionNominal((unsigned)(int)(L - k.height() + 1.0));
        x = vp.left();
        y = vp.top() + L - (k.height() * 0.5 + n);
    } else {
        const unsigned n = accessor().positionNominal((unsigned)(int)(vp.right() - vp.left() + 1 - k.width() + 1.0));
        x = vp.left() + k.width() * 0.5 + n;
        y = vp.top();
    }
    QPixmap scratch;
    // Here the picture is shifted 10 pixels right, matching the knob's fixed left edge in
    // paintKnob, and hangs from y instead of being centred on it.
    if (m_FocusType == focus_chstrip) {
        if (const QPixmap* pm = image(scratch, kChStripNominal))
            UIWidgets::DrawHelper::drawPixmap(p, QPointF(x + 10, y), *pm);
        return;
    }
    const bool vertical = orientation() == Qt::Vertical;
    const QPixmap* pm = image(scratch, vertical ? kNominalV : kNominalH);
    if (pm == nullptr) return;
    // The picture is moved back by half its size along the travel, so that its middle lies on the
    // nominal point.
    if (vertical)
        UIWidgets::DrawHelper::drawPixmap(p, QPointF(x, y - pm->height() / 2.0), *pm);
    else
        UIWidgets::DrawHelper::drawPixmap(p, QPointF(x - pm->width() / 2.0, y), *pm);
}

void Widget_Slider::drawKnobButton(QPainter& p, const QRect& knob) {
    (void)UIWidgets::DrawHelper::drawButton(p, knobLookRect(knob), textAlignment(), text(), knobState(), isHandled(),
                                            false, -1);
}

// The focus frame round the knob's picture, a few pixels out where the
// slider has room, stretched to it.
void Widget_Slider::drawKnobFocus(QPainter& p, const QRect& knob, const char* frame) {
    const QRect around = knobLookRect(knob).adjusted(-kFocusMargin, -kFocusMargin, kFocusMargin, kFocusMargin);
    UIWidgets::DrawHelper::drawBackground(p, around.intersected(rect()), UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP,
                                          frame);
}

void Widget_Slider::paintKnob(QPainter& p, const QRect& rect) {
    const int pos = (int)accessor().position(resolution() + 1);
    const QSize k = knobSize();
    if (m_FocusType == focus_chstrip) {
        // A disabled knob gets height 0 and a right edge of 9 against a left edge of 10, which
        // makes an empty rectangle; the button is still drawn with it.
        const int h = knobEnable() ? k.height() : 0;
        const int y1 = rect.height() - pos - h;
        drawKnobButton(p, QRect(QPoint(10, y1), QPoint(knobEnable() ? k.width() + 9 : 9, y1 + h - 1)));
        return;
    }
    if (m_FocusType == focus_none) {
        PASlider2::paintKnob(p, rect);
        return;
    }
    if (!knobEnable()) return;
    const QRect knob = knobArea(rect);
    const bool focused = QWidget::hasFocus();
    p.save();
    const qreal o = p.opacity();
    QPixmap scratch;
    switch (m_FocusType) {
    case focus_knob:
    case focus_knob_alt:
        if (!focused) {
            drawKnobButton(p, knob);
        } else if (knobState().imageType == UIWidgets::PaintStateInfo::IMAGE_TYPE_COLOR) {
            drawKnobButton(p, knob);
            p.setOpacity(o * knobPulse());
            UIWidgets::DrawHelper::fillRect(p, knob, Qt::magenta);
            p.setOpacity(o);
        } else {
            p.setOpacity(o * knobPulse());
            drawKnobFocus(p, knob, kKnobFocus);
            p.setOpacity(o);
            drawKnobButton(p, knob);
        }
        break;
    case focus_delegate:
        if (focused) {
            p.setOpacity(o * knobPulse());
            // The slot paints with this painter at the pulsed opacity, so it has to be connected
            // directly and run within this call. The knob is drawn afterwards and covers whatever
            // lies beneath it.
            emit paintSliderFocusKnob(*this, p, knob);
            p.setOpacity(o);
        }
        drawKnobButton(p, knob);
        break;
    case focus_pan:
    case focus_nameplate_pan: {
        const bool plate = m_FocusType == focus_nameplate_pan;
        // A value of exactly 0 picks the centre picture; anything else, on either side, picks the
        // value picture.
        const bool centre = modelValueInt(0) == 0;
        const char* path = plate ? (centre ? kPlatePanCentre : kPlatePanValue) : (centre ? kPanCentre : kPanValue);
        const QPoint at = plate ? QPoint((knob.left() + knob.right()) / 2 - 2, knob.top() - 7)
                                : QPoint((knob.left() + knob.right()) / 2 - 1, knob.top());
        UIWidgets::DrawHelper::drawImage(p, at, QString::fromLatin1(path));
        if (!balance)
            (void)UIWidgets::DrawHelper::drawText(
                p, QRect(QPoint(0, 0), QPoint(width() - 1, height() - 1)),
                accessor().text(accessor().data(), accessor().expr(), 1), 1,
                plate ? QColor(Qt::black) : QColor(Qt::white), 0x24);
        break;
    }
    case focus_fader:
        if (focused) {
            p.setOpacity(o * knobPulse());
            drawKnobFocus(p, knob, kFaderFocus);
            p.setOpacity(o);
        }
        drawKnobButton(p, knob);
        break;
    default: drawKnobButton(p, knob); break;
    }
    p.restore();
}

}  // namespace ORVANE
