// The input logic of every on-screen knob: touches, mouse drags, the wheel,
// keys and the touch-and-turn encoder change the parameter of slot 0
// through the accessor. Five operation modes read a drag as a linear or
// one-axis movement that steps the value, or as an angle around the
// centre. It draws nothing of its own; angle() gives the knob's degree.
#ifndef UI_GUIWIDGET_GUI_PADIAL_H
#define UI_GUIWIDGET_GUI_PADIAL_H

#include <stdint.h>

#include <QPoint>

#include "UI/GUISystem/gui_ParameterAccessor.h"
#include "UI/GUISystem/gui_PAWidget.h"

namespace UIWidgets {

class PADial : public PAWidget {
    Q_OBJECT
    Q_PROPERTY(int Angle READ angleProperty WRITE setAngleProperty)
    Q_PROPERTY(OperationMode OperationMode READ operationMode WRITE setOperationMode)

public:
    enum OperationMode { Linear = 0, Vertical = 1, Horizontal = 2, Angular = 3, Circular = 4 };
    Q_ENUM(OperationMode)

    explicit PADial(QWidget* parent = nullptr);

    // A mode above 4 is ignored.
    void setOperationMode(OperationMode mode);
    OperationMode operationMode() const { return m_Mode; }
    void setAngle(int degree, unsigned slot);
    int angle(unsigned slot) const;
    bool isOperating() const { return m_Operating; }
    kerr_t setOperating(bool operating);

    // One move step of each mode at the rounded point.
    kerr_t linearOperation(const QPoint& point, Expression::FinenessOption fineness);
    kerr_t verticalOperation(const QPoint& point, Expression::FinenessOption fineness);
    kerr_t horizontalOperation(const QPoint& point, Expression::FinenessOption fineness);
    kerr_t angularOperation(const QPoint& point, Expression::FinenessOption fineness);
    kerr_t circularOperation(const QPoint& point, Expression::FinenessOption fineness);

    static Expression::FinenessOption finenessOf(Qt::KeyboardModifiers modifiers);

signals:
    void dialOperated(bool operating);
    void encoderAssigned(bool assigned);
    void editTriggered(UIWidgets::PAWidget& widget);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void touchBeginEvent(QTouchEvent* e) override;
    void touchUpdateEvent(QTouchEvent* e) override;
    void touchEndEvent(QTouchEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool panelEncoderTick(HUIEncoderEvent* e) override;
    bool panelTouchSense(HUITouchSenseEvent* e) override;
    bool panelTouchSenseTimeout(HUITouchSenseEvent* e) override;
    bool panelButtonPress(HUIButtonEvent* e) override;
    bool panelButtonRelease(HUIButtonEvent* e) override;

private:
    enum PressBit : uint8_t { MouseHeld = 0x1, TouchTracked = 0x2 };
    int angleProperty() const { return angle(0); }
    void setAngleProperty(int degree) { setAngle(degree, 0); }
    void touchDown(const QPointF& point, Qt::KeyboardModifiers modifiers);
    void moveTo(const QPointF& point, Qt::KeyboardModifiers modifiers);
    kerr_t step(int steps, Expression::FinenessOption fineness);
    QPoint centre() const { return QPoint((width() - 1) / 2, (height() - 1) / 2); }

    ParameterAccessor m_Accessor;
    OperationMode m_Mode = Linear;
    bool m_Operating = false;
    bool m_PanelButtonHeld = false;
    uint8_t m_PressFlags = 0;
    QPoint m_PressPoint{0, 0};
    int m_PressDegree = 0;
    double m_TotalRotation = 0.0;
    int m_TouchId = -1;
};

}  // namespace UIWidgets

#endif
