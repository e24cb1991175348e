/*
 * Turns taps, focus changes and encoder ticks on a label into focus, repaints, parameter steps and
 * signals. A press notes whether the focus was already there, and the release reads that note to
 * decide whether to report the tap. Gaining the focus starts the time line, whose value changes
 * ask for repaints, and paintEvent reads its current value for the frame's opacity. The parameters
 * taken over from the placeholder feed both the title and the encoder step.
 */
#include "OrvaneGUI/Common/Widget_FocusableLabel.h"

#include <QEasingCurve>
#include <QPainter>
#include <QtMath>

#include "UI/GUISystem/gui_DrawHelper.h"

namespace ORVANE {

using UIWidgets::DrawHelper;

Widget_FocusableLabel::Widget_FocusableLabel(UIWidgets::PAWidget* placeholder)
    : PALabel(placeholder), m_TimeLine(2000, placeholder) {
    m_TimeLine.setUpdateInterval(100);
    // 0 loops without end, so the pulse runs until focusOutEvent stops it.
    m_TimeLine.setLoopCount(0);
    // A sine swing 0 -> 1 -> 0 over each period.
    QEasingCurve sine;
    // t = 0 gives 0, 0.5 gives 1 and 1 gives 0 again, so the endless loop wraps without a jump in
    // brightness.
    sine.setCustomType([](qreal t) { return (qSin(t * M_PI * 2 - M_PI_2) + 1) / 2; });
    m_TimeLine.setEasingCurve(sine);
    connect(&m_TimeLine, &QTimeLine::valueChanged, this, [this](qreal) { update(); });
    m_Images[0].background = QStringLiteral(":/Common/TextBox/textbox_bg");
    m_Images[0].backgroundType = UIWidgets::PaintStateInfo::IMAGE_TYPE_9PARTS;
    m_Images[0].frame = QStringLiteral(":/Common/TextBox/textbox_frame_focus");
    m_Images[0].frameType = UIWidgets::PaintStateInfo::IMAGE_TYPE_9PARTS;
    PAWidget::setClickable(true);
    setFocusPolicy(Qt::NoFocus);
    (void)setUseModel(true);
    (void)setOpaquePaint(false);
    if (placeholder == nullptr) return;
    setGeometry(0, 0, placeholder->width(), placeholder->height());
    setParameterList(placeholder->parameterList());
}

kerr_t Widget_FocusableLabel::setFrameBgImage(FRAME_STATE state, const BG_IMAGE_INFO& info) {
    // As unsigned, a negative state becomes a huge number, so one comparison keeps the index
    // inside the three entries.
    if ((uint32_t)state > 2) return KERR_FAIL;
    m_Images[state] = info;
    update();
    return 0;
}

kerr_t Widget_FocusableLabel::changeFrameState(FRAME_STATE state) {
    m_FrameState = state;
    update();
    return 0;
}

QString Widget_FocusableLabel::title() const {
    if (useModel()) return m_Accessor.text(modelData(0), expression(0), textOption());
    return PALabel::title();
}

void Widget_FocusableLabel::mousePressEvent(QMouseEvent*) {
    // The focus must be tested before setFocus() is called; otherwise the first tap would already
    // count as a tap on a focused field.
    if (QWidget::hasFocus()) {
        m_PressedOnFocus = true;
    } else {
        QWidget::setFocus(Qt::OtherFocusReason);
        m_PressedOnFocus = false;
    }
}

void Widget_FocusableLabel::mouseReleaseEvent(QMouseEvent*) {
    if (!m_PressedOnFocus) return;
    // Cleared before the signal goes out, so one press reports at most once.
    m_PressedOnFocus = false;
    emit releasedOnFocus(this);
}

void Widget_FocusableLabel::focusInEvent(QFocusEvent* e) {
    PALabel::focusInEvent(e);
    m_TimeLine.start();
    emit focusChanged(true);
}

void Widget_FocusableLabel::focusOutEvent(QFocusEvent* e) {
    PALabel::focusOutEvent(e);
    m_TimeLine.stop();
    update();
    emit focusChanged(false);
}

bool Widget_FocusableLabel::panelEncoderTick(UIWidgets::HUIEncoderEvent* e) {
    if (e == nullptr) return false;
    (void)m_Accessor.incDec(modelData(0), expression(0), e->ticks(), e->speed() == 0 ? 1u : e->speed(),
                            e->pressed() ? Expression::FINENESS_FINE : Expression::FINENESS_NORMAL, 0);
    return true;
}

void Widget_FocusableLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect vp = painter.viewport();
    // changeFrameState stores what it is given, so a value outside 0 to 2 is painted as 0 here.
    const int state = (m_FrameState >= 0 && m_FrameState <= 2) ? m_FrameState : 0;
    const BG_IMAGE_INFO& info = m_Images[state];
    if (state <= FRAME_STATE_PLAIN) {
        const QString& image =
            (isHandled() && !info.handledBackground.isEmpty()) ? info.handledBackground : info.background;
        if (!image.isEmpty()) {
            const QByteArray bytes = image.toUtf8();
            DrawHelper::drawBackground(painter, vp, info.backgroundType, bytes.constData());
        }
    }
    QRect textRect = vp;
    if (state != FRAME_STATE_FRAMED) textRect.adjust(kTextInset, 0, -kTextInset, 0);
    (void)DrawHelper::drawText(painter, textRect, title(), titleFontId(), titleColor(), alignment());
    if (state != FRAME_STATE_FRAMED || !QWidget::hasFocus()) return;
    const double opacity = painter.opacity();
    // Value 0 gives factor 1.0, 0.5 gives 0.65 and 1 gives 0.3, so the focused frame dims but does
    // not vanish.
    painter.setOpacity(opacity * frameOpacity(m_TimeLine.currentValue()));
    const QString& frame = (isHandled() && !info.handledFrame.isEmpty()) ? info.handledFrame : info.frame;
    QPixmap scratch;
    const QPixmap* image = UIWidgets::StyleCollection::getInstance().getImage(scratch, frame);
    if (image != nullptr && !image->isNull())
        (void)DrawHelper::drawImageHorizontal3Parts(painter, vp, *image, kTextInset, kTextInset);
    else
        DrawHelper::fillRect(painter, vp, Qt::magenta);
    painter.setOpacity(opacity);
}

}  // namespace ORVANE
