#include "OrvaneGUI/Common/Widget_Label.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRegularExpression>

#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUISystem/gui_StyleCollection.h"

namespace ORVANE {

using UIWidgets::DrawHelper;

Widget_Label::Widget_Label(QWidget* parent) : PALabel(parent), m_Ticker(1000, this) {
    m_Ticker.setUpdateInterval(100);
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
        m_ElidedTitle = DrawHelper::elidedText(title(), titleFontId(), width(), QStringLiteral(".."));
        m_Period += kTickerGap;
        m_Ticker.setDuration(m_Period * kTickerMsPerPixel);
    } else {
        m_ElidedTitle.clear();
    }
    return 0;
}

kerr_t Widget_Label::startAnimation(AnimationType type) {
    if (m_Ticker.state() == QTimeLine::Running) return (kerr_t)0x80000000;
    if (width() < m_Period) {
        m_AnimationType = type;
        if (type != ANIMATION_NONE) m_Ticker.start();
    }
    return 0;
}

kerr_t Widget_Label::stopAnimation() {
    if (m_Ticker.state() != QTimeLine::Running) return (kerr_t)0x80000000;
    m_Ticker.stop();
    update();
    return 0;
}

kerr_t Widget_Label::resetAnimation() {
    m_Ticker.setCurrentTime(0);
    return 0;
}

kerr_t Widget_Label::setTimeLineValue(double value) {
    value = qBound(0.0, value, 1.0);
    const bool resume = m_Ticker.state() != QTimeLine::NotRunning;
    if (resume) m_Ticker.stop();
    m_Ticker.setCurrentTime((int)(value * m_Ticker.duration()));
    if (resume) m_Ticker.resume();
    return 0;
}

void Widget_Label::resizeEvent(QResizeEvent* e) {
    PALabel::resizeEvent(e);
    (void)updateTitleWidth();
}

void Widget_Label::paintEvent(QPaintEvent* e) {
    static const QRegularExpression kResourcePath(QStringLiteral("^:/.*"));
    if (useModel() || kResourcePath.match(title()).hasMatch()) {
        PALabel::paintEvent(e);
        return;
    }
    QPainter p(this);
    if (!isEnabled()) p.setOpacity(0.3);
    const QRect r = rect();
    DrawHelper::drawBackground(p, r, backgroundState().imageType, backgroundState().background);
    if (m_Ticker.state() == QTimeLine::NotRunning) {
        (void)DrawHelper::drawText(p, r, m_ElidedTitle.isEmpty() ? title() : m_ElidedTitle, titleFontId(),
                                   titleColor(), alignment(), -1, nullptr, strikeOut());
        return;
    }
    if (m_AnimationType != ANIMATION_SCROLL) return;
    const unsigned flags = (alignment() & ~(unsigned)Qt::AlignHorizontal_Mask) | Qt::AlignLeft;
    for (int x = -(int)(m_Ticker.currentValue() * m_Period); m_Period > 0 && x <= width() - 1; x += m_Period)
        (void)DrawHelper::drawText(p, QRect(QPoint(x, 0), QPoint(width() - 1, height() - 1)), title(), titleFontId(),
                                   titleColor(), flags, -1, nullptr, strikeOut());
}

}  // namespace ORVANE
