// The screen test page of the console: one of seven test patterns over the
// whole screen (a grey ramp, still and moving colour bars, the sixteen
// style fonts, the channel icons in their three sizes). A touch on the
// right half steps to the next pattern, on the left half to the previous
// one; the invisible key in the top-right corner closes "LayerHelp". The
// moving bars run on a 30 ms timer only while they show. GUI thread only.
#ifndef ORVANEGUI_CHECKPAGES_VIEW_TESTLCD_H
#define ORVANEGUI_CHECKPAGES_VIEW_TESTLCD_H

#include <QTimer>

#include "UI/GUISystem/gui_View.h"

namespace UIWidgets {
class PAButton;
}

namespace ORVANE {

class View_TestLcd : public UIWidgets::View {
    Q_OBJECT
public:
    enum Pattern : int {
        PATTERN_RAMP = 0,
        PATTERN_BARS = 1,
        PATTERN_MOVING_BARS = 2,
        PATTERN_FONTS = 3,
        PATTERN_ICONS_SMALL = 4,
        PATTERN_ICONS_NORMAL = 5,
        PATTERN_ICONS_LARGE = 6,
        PATTERN_COUNT = 7,
    };
    static constexpr int kMoveIntervalMs = 30;

    View_TestLcd(UIWidgets::ViewInfo& info, QWidget* parent);

    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventClose() override;

    int pattern() const { return m_Pattern; }
    // Timer ticks so far; never reset (the still bars show its phase).
    int counter() const { return m_Counter; }
    const QTimer& timer() const { return m_Timer; }
    UIWidgets::PAButton* closeButton() const { return m_Close; }

public slots:
    void onTimer();
    void paintButton(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void pressButton(UIWidgets::PAButton* pButton);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    void paintBars(QPainter& p) const;
    void paintFonts(QPainter& p) const;
    void paintIcons(QPainter& p) const;

    int m_Pattern = PATTERN_RAMP;
    int m_Counter = 0;
    QTimer m_Timer;
    UIWidgets::PAButton* m_Close = nullptr;
};

}  // namespace ORVANE

#endif
