// The framework's one scrolling widget: a window onto one larger content
// widget moved along one axis by finger drags, flicks (coasting with
// momentum or turning one grid page), encoder ticks and program calls,
// immediate or animated. With a grid every gesture ends on a multiple of it.
// Times come from the OS wrapper's millisecond counter.
#ifndef UI_GUIWIDGET_GUI_PASCROLLAREA_H
#define UI_GUIWIDGET_GUI_PASCROLLAREA_H

#include <stdint.h>

#include <QEasingCurve>
#include <QList>
#include <QPoint>
#include <QPropertyAnimation>

#include "UI/GUISystem/gui_PAWidget.h"
#include "UI/GUIWidget/gui_DragGesture.h"

namespace UIWidgets {

class PAScrollArea : public PAWidget {
    Q_OBJECT
    Q_PROPERTY(int offsetValue READ offsetValue WRITE setOffsetValue)

public:
    static constexpr unsigned AdjustAnimation = 50;
    static constexpr unsigned MomentumScrollInterval = 50;

    explicit PAScrollArea(QWidget* parent = nullptr);
    ~PAScrollArea() override;

    virtual int offsetValue() const { return m_Offset; }
    virtual kerr_t setScrollType(Qt::Orientation type);
    virtual Qt::Orientation scrollType() const { return m_ScrollType; }
    // The previous content is detached (not deleted) and goes back to the caller.
    virtual kerr_t setContentWidget(PAWidget* widget);
    kerr_t setContentWidgetWithoutSignal(PAWidget* widget);
    virtual PAWidget* contentWidget() const { return m_Content; }
    virtual kerr_t setGridSize(unsigned int size);
    virtual unsigned int gridSize() const { return m_GridSize; }
    unsigned int gridIndex() const { return m_GridIndex; }
    virtual kerr_t setAdjustDuration(unsigned int ms);
    virtual unsigned int adjustDuration() const { return m_AdjustDuration; }
    virtual kerr_t setEasingCurveType(QEasingCurve::Type type);
    virtual QEasingCurve::Type easingCurveType() const;
    virtual kerr_t willScroll();
    virtual kerr_t didScroll();
    virtual kerr_t willOffsetChange(int newOffset);

    void setMomentumDecay(float decay) { m_MomentumDecay = decay; }
    float momentumDecay() const { return m_MomentumDecay; }
    float velocity() const { return m_Velocity; }
    bool isPressed() const { return m_Pressed; }

    void calcGridIndex();
    int offsetValueAdjustedToGrid(const QPoint& pos, bool flick);
    bool isAnimating() const;
    void stopAnimation(bool keepAnimation);
    static uint32_t currentTime();
    void deleteTimer(int& id);

    // With it the content holds still until the pointer has travelled the
    // drag distance (DragGesture), so a tap with jitter stays a tap of the
    // button under it; without it every move scrolls.
    void setWaitForDrag(bool on) { m_WaitForDrag = on; }
    bool waitsForDrag() const { return m_WaitForDrag; }

    // While set, nothing moves the content.
    bool offsetLocked = false;
    bool momentumEnabled = false;

signals:
    void offsetChanged();
    void contentResized();
    void pressed();
    void released();
    void animationStarted();
    void animationFinished();

public slots:
    virtual void setOffsetValue(int32_t value);
    virtual void setOffsetValueWithAnimated(int32_t value, int32_t duration, bool enableEmitAnimStart);
    void setOffsetValueWithAnimated(int32_t value, int32_t duration) {
        setOffsetValueWithAnimated(value, duration, true);
    }

protected:
    void timerEvent(QTimerEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    bool panelEncoderTick(HUIEncoderEvent* e) override;

    // The pointer positions of the drag in progress, newest first.
    const QList<QPoint>& recordedPositions() const { return m_Positions; }
    // Ends the press where it is: released, no fling and no snap.
    void endPressInPlace();
    int axis(const QPoint& p) const { return m_ScrollType == Qt::Horizontal ? p.x() : p.y(); }
    int extent(const QWidget& w) const { return m_ScrollType == Qt::Horizontal ? w.width() : w.height(); }

private:
    void installContent(PAWidget* widget);
    int gridTarget(const QPoint& pos, bool flick);
    void endMomentum();

    PAWidget* m_Content = nullptr;
    Qt::Orientation m_ScrollType = Qt::Horizontal;
    int m_Offset = 0;
    unsigned int m_GridSize = 0;
    unsigned int m_GridIndex = 0;
    unsigned int m_AdjustDuration = AdjustAnimation;
    QPropertyAnimation* m_Animation = nullptr;
    int m_MomentumTimer = 0;
    float m_Velocity = 0.0f;
    float m_MomentumDecay = 0.6f;
    QList<QPoint> m_Positions;
    QList<uint32_t> m_Times;
    QPoint m_PressPosition;
    uint32_t m_PressTime = 0;
    bool m_Pressed = false;
    bool m_WaitForDrag = false;
    DragGesture m_Gesture;
};

}  // namespace UIWidgets

#endif
