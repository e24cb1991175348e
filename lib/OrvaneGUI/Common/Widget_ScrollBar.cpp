#include "OrvaneGUI/Common/Widget_ScrollBar.h"

namespace ORVANE {

Widget_ScrollBar::Widget_ScrollBar(QWidget* parent, unsigned scrollWaitTime, const QRect& geometry,
                                   Qt::Orientation orientation, int knobThickness, UIWidgets::PAScrollArea* buddy)
    : PASlider2(parent, scrollWaitTime),
      m_KnobThickness(knobThickness < kMinKnobThickness ? kMinKnobThickness : knobThickness) {
    // The bar drives the area, not a parameter.
    setUseModel(false);
    setOrientation(orientation);
    if (orientation == Qt::Vertical)
        setKnobSize(geometry.width(), m_KnobThickness);
    else
        setKnobSize(m_KnobThickness, geometry.height());
    setGeometry(geometry);
    connect(this, &PASlider2::positionChanged, this, &Widget_ScrollBar::scrollBuddy);
    setBuddy(buddy);
}

void Widget_ScrollBar::setBuddy(UIWidgets::PAScrollArea* buddy) {
    if (m_Buddy != nullptr) disconnect(m_Buddy, nullptr, this, nullptr);
    m_Buddy = buddy;
    if (buddy == nullptr) return;
    connect(buddy, &UIWidgets::PAScrollArea::offsetChanged, this, &Widget_ScrollBar::followBuddy);
    connect(buddy, &UIWidgets::PAScrollArea::contentResized, this, &Widget_ScrollBar::followBuddy);
    followBuddy();
}

void Widget_ScrollBar::resizeEvent(QResizeEvent* e) {
    PASlider2::resizeEvent(e);
    followBuddy();
}

int Widget_ScrollBar::scrollRange() const {
    if (m_Buddy == nullptr || m_Buddy->contentWidget() == nullptr) return 0;
    const QWidget& content = *m_Buddy->contentWidget();
    const bool vertical = m_Buddy->scrollType() == Qt::Vertical;
    const int range = vertical ? content.height() - m_Buddy->height() : content.width() - m_Buddy->width();
    return range > 0 ? range : 0;
}

void Widget_ScrollBar::followBuddy() {
    const int range = scrollRange();
    const unsigned res = resolution();
    unsigned position = 0;
    if (range > 0) {
        int offset = m_Buddy->offsetValue();
        if (offset < 0) offset = 0;
        if (offset > range) offset = range;
        position = (unsigned)(((long long)offset * res + range / 2) / range);
    }
    // The bar's top is the area's start whatever the slider's own direction.
    if (orientation() == Qt::Vertical) position = res - position;
    m_Following = true;
    setPosition(position);
    m_Following = false;
}

void Widget_ScrollBar::scrollBuddy() {
    const int range = scrollRange();
    if (m_Following || range <= 0 || resolution() == 0) return;
    unsigned position = this->position();
    if (orientation() == Qt::Vertical) position = resolution() - position;
    m_Buddy->setOffsetValue((int)(((long long)position * range + resolution() / 2) / resolution()));
}

}  // namespace ORVANE
