// The console label: a label whose title font and title setters the console
// screens' label styles hook into, with a ticker for a title too wide for
// it: list cells start it on their selected row and copy its position from
// one label to another across a reload.
#ifndef ORVANEGUI_COMMON_WIDGET_LABEL_H
#define ORVANEGUI_COMMON_WIDGET_LABEL_H

#include <QTimeLine>

#include "UI/GUIWidget/gui_PALabel.h"

namespace ORVANE {

class Widget_Label : public UIWidgets::PALabel {
    Q_OBJECT
public:
    enum AnimationType : int32_t { ANIMATION_NONE = 0, ANIMATION_SCROLL = 1 };
    // The gap behind a scrolling title, and its speed in ms per pixel.
    static constexpr int kScrollGap = 50;
    static constexpr int kMsPerPixel = 50;

    explicit Widget_Label(QWidget* parent = nullptr);
    kerr_t setTitleFontId(unsigned id) override;
    kerr_t setTitle(const QString& title) override;

    kerr_t updateTitleWidth();
    // 0x80000000 while the ticker runs; a title that fits never starts it.
    kerr_t startAnimation(AnimationType type);
    // 0x80000000 when the ticker is not running.
    kerr_t stopAnimation();
    kerr_t resetAnimation();
    double getTimeLineValue() const { return m_Ticker.currentValue(); }
    // Limited to 0..1; a running ticker goes on from there. 0.
    kerr_t setTimeLineValue(double value);
    bool isAnimating() const { return m_Ticker.state() == QTimeLine::Running; }
    AnimationType animationType() const { return m_AnimationType; }
    int period() const { return m_Period; }
    const QTimeLine& ticker() const { return m_Ticker; }

private:
    AnimationType m_AnimationType = ANIMATION_NONE;
    int m_Period = 0;
    QTimeLine m_Ticker;
};

}  // namespace ORVANE

#endif
