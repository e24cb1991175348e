// The console label: a label that shortens a title too wide for it with
// ".." and, on request, scrolls such a title to the left as an endless
// ticker (20 pixels a second, the title repeating after a 50-pixel gap).
// List cells keep several labels in step by copying the ticker's value.
#ifndef ORVANEGUI_COMMON_WIDGET_LABEL_H
#define ORVANEGUI_COMMON_WIDGET_LABEL_H

#include <stdint.h>

#include <QTimeLine>

#include "UI/GUIWidget/gui_PALabel.h"

namespace ORVANE {

class Widget_Label : public UIWidgets::PALabel {
    Q_OBJECT
public:
    enum AnimationType : uint32_t { ANIMATION_NONE = 0, ANIMATION_SCROLL = 1 };
    // The gap behind a scrolling title and the ticker's pace.
    static constexpr int kTickerGap = 50;
    static constexpr int kTickerMsPerPixel = 50;

    explicit Widget_Label(QWidget* parent = nullptr);

    kerr_t setTitleFontId(unsigned id) override;
    kerr_t setTitle(const QString& title) override;
    kerr_t updateTitleWidth();
    // 0x80000000 while the ticker runs; a title that fits never scrolls.
    kerr_t startAnimation(AnimationType type);
    // 0x80000000 when the ticker is not running.
    kerr_t stopAnimation();
    kerr_t resetAnimation();
    double getTimeLineValue() const { return m_Ticker.currentValue(); }
    // Limited to 0..1; a running ticker goes on from there.
    kerr_t setTimeLineValue(double value);
    bool isAnimating() const { return m_Ticker.state() == QTimeLine::Running; }

    const QString& elidedTitle() const { return m_ElidedTitle; }
    AnimationType animationType() const { return m_AnimationType; }
    int period() const { return m_Period; }
    const QTimeLine& ticker() const { return m_Ticker; }

protected:
    void paintEvent(QPaintEvent* e) override;
    // The shortened title follows the width.
    void resizeEvent(QResizeEvent* e) override;

private:
    QString m_ElidedTitle;
    AnimationType m_AnimationType = ANIMATION_NONE;
    int32_t m_Period = 0;
    QTimeLine m_Ticker;
};

}  // namespace ORVANE

#endif
