/*
 * Keeps a slider and a scroll area in step in both directions. The area's offsetChanged sets the
 * slider position, and the slider's positionChanged sets the area's offset, while contentResized
 * refits the knob as well. A vertical bar counts from the bottom, so its full resolution means the
 * top of the content, and both conversions invert it. The area is held by plain pointer and not
 * owned, so it must be detached with setBuddy before it goes away.
 */
#include "OrvaneGUI/Common/Widget_ScrollBar.h"

#include <QPainter>

#include "UI/GUISystem/gui_DrawHelper.h"

namespace ORVANE {

namespace {
const char kKnobH[] = ":/Common/Slider/sld_knob_scrollbar_h";
const char kKnobV[] = ":/Common/Slider/sld_knob_scrollbar_v";
const int kKnobCap = 10;
}  // namespace

Widget_ScrollBar::Widget_ScrollBar(QWidget* parent, unsigned int scrollWaitTime, const QRect& geometry,
                                   Qt::Orientation orientation, int knobThickness, UIWidgets::PAScrollArea* buddy)
    : PASlider2(parent, scrollWaitTime), m_Buddy(buddy) {
    // The bar keeps its position itself; it drives the area, not a parameter.
    setUseModel(false);
    setGeometry(geometry);
    connectBuddy();
    connect(this, &PASlider2::positionChanged, this, &Widget_ScrollBar::offsetChangedOwn);
    // Applied before the orientation is set, that is as for a vertical bar.
    PASlider2::setKnobSize(knobThickness < kMinKnobThickness ? kMinKnobThickness : knobThickness,
                           PASlider2::knobSize().height());
    setOrientation(orientation);
    // Either value stands for offset 0, the start of the content, because the vertical scale is
    // inverted.
    setPosition(orientation == Qt::Vertical ? resolution() : 0u);
    // Comes last because it reads the bar's geometry and orientation, both set above.
    updateKnobSize();
}

void Widget_ScrollBar::connectBuddy() {
    if (m_Buddy == nullptr) return;
    connect(m_Buddy, &UIWidgets::PAScrollArea::offsetChanged, this, &Widget_ScrollBar::offsetChangedFromBuddy);
    connect(m_Buddy, &UIWidgets::PAScrollArea::contentResized, this, &Widget_ScrollBar::contentResizedBuddy);
}

kerr_t Widget_ScrollBar::setKnobSize(int thickness) {
    const int t = thickness < kMinKnobThickness ? kMinKnobThickness : thickness;
    const QSize k = PASlider2::knobSize();
    if (orientation() == Qt::Vertical)
        PASlider2::setKnobSize(t, knobEnable() ? k.height() : 0);
    else
        PASlider2::setKnobSize(knobEnable() ? k.width() : 0, t);
    return 0;
}

// Gives the thickness across the bar, not the length along it, which updateKnobSize works out from
// the content.
int Widget_ScrollBar::knobSize() const {
    if (!knobEnable()) return 0;
    return orientation() == Qt::Vertical ? PASlider2::knobSize().width() : PASlider2::knobSize().height();
}

kerr_t Widget_ScrollBar::setBuddy(UIWidgets::PAScrollArea* buddy) {
    if (m_Buddy != nullptr) {
        disconnect(m_Buddy, &UIWidgets::PAScrollArea::offsetChanged, nullptr, nullptr);
        disconnect(m_Buddy, &UIWidgets::PAScrollArea::contentResized, nullptr, nullptr);
    }
    m_Buddy = buddy;
    if (m_Buddy != nullptr) {
        connectBuddy();
        // Takes over the knob length only; the position follows with the area's next offsetChanged
        // or contentResized.
        updateKnobSize();
    }
    return 0;
}

// The knob covers the same share of the bar as the view does of the content. A view of 120 over
// content of 400 on a bar of 120 gives 120 * 120 / 400 = 36. Content that just fits, or is
// smaller, switches the knob off with length 0.
void Widget_ScrollBar::updateKnobSize() {
    if (m_Buddy == nullptr || m_Buddy->contentWidget() == nullptr) return;
    const QWidget& content = *m_Buddy->contentWidget();
    const bool vertical = orientation() == Qt::Vertical;
    const QSize k = PASlider2::knobSize();
    const int thickness = knobEnable() ? (vertical ? k.width() : k.height()) : 0;
    const int view = vertical ? m_Buddy->height() : m_Buddy->width();
    const int total = vertical ? content.height() : content.width();
    const int bar = vertical ? height() : width();
    int length = 0;
    if (view < total) {
        setKnobEnable(true);
        length = total > 0 ? (int)((long long)view * bar / total) : bar;
        // Keeps the knob large enough to grab when the content is very long.
        if (length < kMinKnobLength) length = kMinKnobLength;
    } else {
        setKnobEnable(false);
    }
    if (vertical)
        PASlider2::setKnobSize(thickness, length);
    else
        PASlider2::setKnobSize(length, thickness);
}

void Widget_ScrollBar::offsetChangedFromBuddy() {
    if (m_Buddy == nullptr || m_Buddy->contentWidget() == nullptr) return;
    const QWidget& content = *m_Buddy->contentWidget();
    const long long res = resolution();
    const long long offset = m_Buddy->offsetValue();
    long long position;
    if (orientation() == Qt::Vertical) {
        const long long range = content.height() - m_Buddy->height();
        position = res;
        // With a resolution of 1000 and content 280 longer than the view, offset 70 gives 1000 -
        // 250 = 750. Without any range the position stays at the top and the division is skipped.
        if (range > 0) position = res - offset * res / range;
    } else {
        const long long range = content.width() - m_Buddy->width();
        position = 0;
        if (range >= 1) position = offset * res / range;
    }
    // An offset beyond the range makes the position negative, which would wrap to a huge unsigned
    // value.
    setPosition(position < 0 ? 0u : (unsigned)position);
}

// A new content size changes the range as well as the knob length, so the same offset needs a new
// position too.
void Widget_ScrollBar::contentResizedBuddy() {
    if (m_Buddy == nullptr || m_Buddy->contentWidget() == nullptr) return;
    updateKnobSize();
    offsetChangedFromBuddy();
}

// The inverse of offsetChangedFromBuddy, rounded to the nearest pixel: position 750 of 1000 leaves
// 0.25 * 280 = 70. Should the area signal that change in turn, 70 maps back to 750 and the two
// settle.
void Widget_ScrollBar::offsetChangedOwn() {
    if (m_Buddy == nullptr || m_Buddy->contentWidget() == nullptr) return;
    const QWidget& content = *m_Buddy->contentWidget();
    const double res = resolution();
    const double r = (double)position() / res;
    int offset;
    if (orientation() == Qt::Vertical)
        offset = (int)((1.0 - r) * (content.height() - m_Buddy->height()) + 0.5);
    else
        offset = (int)((content.width() - m_Buddy->width()) * (double)position() / res + 0.5);
    m_Buddy->setOffsetValue(offset);
}

void Widget_ScrollBar::paintBackground(QPainter& p) { PASlider2::paintBackground(p); }

void Widget_ScrollBar::paintKnob(QPainter& p, const QRect& rect) {
    if (!knobEnable()) return;
    const int pos = (int)accessor().position(resolution() + 1);
    const QSize k = PASlider2::knobSize();
    if (orientation() == Qt::Horizontal) {
        const int c = rect.height() - k.height();
        int y1 = c / 2, y2 = c / 2 + k.height() - 1;
        const int H = UIWidgets::DrawHelper::imageSize(QString::fromLatin1(kKnobH)).height();
        // Centres the image, at its own height, within the knob's band. A band from 2 to 16 and an
        // image 7 high give 2 + 8 / 2 = 6, so it covers 6 to 12.
        y1 += (y2 - H - y1 + 1) / 2;
        y2 = y1 + H - 1;
        (void)UIWidgets::DrawHelper::drawImageHorizontal3Parts(p, QRect(QPoint(pos, y1), QPoint(pos + k.width() - 1, y2)),
                                                               QString::fromLatin1(kKnobH), kKnobCap, kKnobCap);
        return;
    }
    int x1 = (rect.width() - k.width()) / 2;
    // Position counts upwards from the bottom while y grows downwards. On a bar of 120 with a knob
    // of 36, position 84 draws at y 0 and position 0 at y 84.
    const int y1 = rect.height() - pos - k.height();
    int x2 = x1 + k.width() - 1;
    const int y2 = y1 + k.height() - 1;
    const int W = UIWidgets::DrawHelper::imageSize(QString::fromLatin1(kKnobV)).width();
    x1 += (x2 - W - x1 + 1) / 2;
    x2 = x1 + W - 1;
    (void)UIWidgets::DrawHelper::drawImageVertical3Parts(p, QRect(QPoint(x1, y1), QPoint(x2, y2)),
                                                         QString::fromLatin1(kKnobV), kKnobCap, kKnobCap);
}

}  // namespace ORVANE
