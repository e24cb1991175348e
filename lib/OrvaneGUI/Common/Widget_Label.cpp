/*
 * Drives the scrolling of a title that is wider than its label. Changing the title or its font
 * measures the text again, and that width fixes both the loop time of the ticker and whether
 * startAnimation has anything to run. While the ticker runs, its value changes only ask for a
 * repaint; the position is read from it as a value between 0 and 1.
 */
#include "OrvaneGUI/Common/Widget_Label.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"

#include <QFontMetrics>

#include "UI/GUISystem/gui_StyleCollection.h"

namespace ORVANE {

Widget_Label::Widget_Label(QWidget* parent) : PALabel(parent), m_Ticker(1000, this) {
    m_Ticker.setUpdateInterval(100);
    // Zero makes a QTimeLine loop without end, so the ticker runs until stopAnimation.
    m_Ticker.setLoopCount(0);
    m_Ticker.setEasingCurve(QEasingCurve::Linear);
    connect(&m_Ticker, &QTimeLine::valueChanged, this, [this](qreal) { update(); });
}

kerr_t Widget_Label::setTitleFontId(unsigned id) {
    (void)PALabel::setTitleFontId(id);
    return updateTitleWidth();
}

kerr_t Widget_Label::setTitle(const QString& title) {
    (void)PALabel::setTitle(title);
    return updateTitleWidth();
}

kerr_t Widget_Label::updateTitleWidth() {
    const QFont font = UIWidgets::StyleCollection::getInstance().getFont(titleFontId());
    m_Period = QFontMetrics(font).horizontalAdvance(title());
    if (m_Period > width()) {
        m_Period += kScrollGap;
        // A 200 pixel title in a 120 pixel label gets a period of 250 and one loop of 12500 ms.
        m_Ticker.setDuration(m_Period * kMsPerPixel);
    }
    return 0;
}

kerr_t Widget_Label::startAnimation(AnimationType type) {
    if (m_Ticker.state() == QTimeLine::Running) return kFail;
    if (width() >= m_Period) return 0;
    m_AnimationType = type;
    if (type != ANIMATION_NONE) m_Ticker.start();
    return 0;
}

kerr_t Widget_Label::stopAnimation() {
    if (m_Ticker.state() != QTimeLine::Running) return kFail;
    m_Ticker.stop();
    update();
    return 0;
}

kerr_t Widget_Label::resetAnimation() {
    m_Ticker.setCurrentTime(0);
    return 0;
}

kerr_t Widget_Label::setTimeLineValue(double value) {
    value = value < 0.0 ? 0.0 : value > 1.0 ? 1.0 : value;
    const bool running = m_Ticker.state() != QTimeLine::NotRunning;
    if (running) m_Ticker.setPaused(true);
    m_Ticker.setCurrentTime((int)(value * m_Ticker.duration()));
    if (running) m_Ticker.setPaused(false);
    return 0;
}

}  // namespace ORVANE
