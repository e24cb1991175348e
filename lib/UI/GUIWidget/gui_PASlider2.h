// The linear control: background, bar and knob, horizontal or vertical,
// bound to the parameter of slot 0 (or, without useModel, to a value of its
// own). A drag moves the knob with a sticky stop at the nominal value and a
// finer scale while the finger is away from the slider sideways; the
// encoder steps; a control-click (and, where enabled, a double-click) writes
// the default. Inside scrolling lists a press may first wait so that the
// list can take the gesture.
//
// Positions run 0 .. resolution, the knob's travel in pixels; all value
// conversions go through the slider's own accessor, which also knows the
// inverted kind 4 (minimum at the far end).
#ifndef UI_GUIWIDGET_GUI_PASLIDER2_H
#define UI_GUIWIDGET_GUI_PASLIDER2_H

#include <QPoint>
#include <QString>

#include "UI/GUISystem/gui_ParameterAccessor.h"
#include "UI/GUISystem/gui_PAWidget.h"
#include "UI/GUISystem/gui_PaintStateCopy.h"

namespace UIWidgets {

class PASlider2 : public PAWidget {
    Q_OBJECT
    Q_PROPERTY(int Position READ positionProperty WRITE setPositionProperty)
    Q_PROPERTY(QPoint KnobPoint READ knobPoint WRITE setKnobPoint)
    Q_PROPERTY(Qt::Orientation Orientation READ orientation WRITE setOrientation)

public:
    static const char DefaultBackgroudColor[];

    // The slider's accessor: slot 0's model data and expression with useModel,
    // none without; mode 4 inverts positions and encoder steps.
    class myParameterAccessor : public ParameterAccessor {
    public:
        explicit myParameterAccessor(PASlider2& slider) : m_Slider(slider) {}
        void setMode(int mode) { m_Mode = mode; }
        int mode() const { return m_Mode; }
        kerr_t setPosition(unsigned int position, unsigned int resolution, bool emitChange);
        kerr_t setDefault(bool emitChange);
        kerr_t setNominal(bool emitChange);
        kerr_t incDec(int steps, unsigned int speed, Expression::FinenessOption fineness, bool emitChange,
                      unsigned char privilege);
        unsigned int position(unsigned int resolution) const;
        unsigned int positionNominal(unsigned int resolution) const;
        ModelFramework::IModelData* data() const;
        const Expression::IExpression* expr() const;

    private:
        unsigned int invert(unsigned int position, unsigned int resolution) const;
        kerr_t finish(kerr_t status, bool emitChange);
        PASlider2& m_Slider;
        int m_Mode = 0;
    };

    PASlider2(QWidget* parent, unsigned int scrollWaitTime);
    ~PASlider2() override;

    // Looks; the strings are copied.
    void setStateKnob(unsigned int fontId, const char* textColor, const char* icon, const char* handledIcon,
                      PaintStateInfo::ImageType imageType, const char* background, const char* handledBackground);
    void setStateBar(PaintStateInfo::ImageType imageType, const char* text);
    void setStateBackground(PaintStateInfo::ImageType imageType, const char* text);

    void setKnobSize(int width, int height);
    QSize knobSize() const { return QSize(m_KnobWidth, m_KnobHeight); }
    void setKnobEnable(bool enable);
    bool knobEnable() const { return m_KnobEnable; }
    virtual void setOrientation(Qt::Orientation orientation);
    Qt::Orientation orientation() const { return m_Orientation; }
    void setEnableKnobGrab(bool enable) { m_EnableKnobGrab = enable; }
    // Off: a press or a move never starts a drag and the gesture goes on to
    // the enclosing widget (a scroll area), so only the encoder and program
    // calls move the value.
    void setTouchDragEnable(bool enable) { m_TouchDragEnable = enable; }
    bool touchDragEnable() const { return m_TouchDragEnable; }
    bool enableKnobGrab() const { return m_EnableKnobGrab; }
    void setScrollWaitTime(unsigned int ms) { m_ScrollWaitTime = (int)ms; }
    unsigned int scrollWaitTime() const { return m_ScrollWaitTime > 0 ? (unsigned)m_ScrollWaitTime : 0u; }
    unsigned int resolution() const { return m_Resolution; }
    void calcResolution(int width, int height);

    void setText(const QString& text);
    const QString& text() const { return m_Text; }
    void setTextAlignment(unsigned flags);
    void setFineAdjust(bool on) { m_FineAdjust = on; }
    bool fineAdjust() const { return m_FineAdjust; }
    void setDragRatio(float ratio) { m_DragRatio = ratio > 0.0f ? ratio : 1.0f; }
    float dragRatio() const { return m_DragRatio; }
    // The drawing kind; the factory sets the accessor's mode to the same.
    void setSliderKind(unsigned kind);
    unsigned sliderKind() const { return m_SliderKind; }
    void setUseModel(bool use);
    bool useModel() const { return m_UseModel; }
    void setEncoderReverse(bool on) { m_EncoderReverse = on; }
    bool encoderReverse() const { return m_EncoderReverse; }
    const PaintStateInfo& knobState() const { return m_Knob.info(); }
    const PaintStateInfo& backgroundState() const { return m_BackgroundLook.info(); }
    const PaintStateInfo& barState() const { return m_Bar.info(); }
    unsigned textAlignment() const { return m_TextAlignment; }
    void setDoubleClickToDefault(bool on) { m_DoubleClickToDefault = on; }
    myParameterAccessor& accessor() { return m_Accessor; }

    // On the scale of resolution + 1 positions; setPosition emits nothing.
    void setPosition(unsigned int position);
    unsigned int position() const;
    QPoint knobPoint();
    void setKnobPoint(const QPoint& point);
    // The fine multiplier of the drag in progress (1 between drags).
    float fineMultiplier() const { return m_FineMultiplier; }

    static bool isNominalEnable(ModelFramework::IModelData* data);
    void drawImageRect(QPainter& p, PaintStateInfo::ImageType type, const char* text);
    // Where the knob's picture stands in the knob rectangle: one cap serves
    // knobs of several sizes, so a picture of another size that its row
    // does not stretch is centred on the knob; otherwise the knob itself.
    QRect knobLookRect(const QRect& knob) const;

signals:
    void pressed(UIWidgets::PAWidget& widget);
    void released(UIWidgets::PAWidget& widget);
    void positionChanged();

protected:
    virtual void paintBackground(QPainter& p);
    virtual void paintBar(QPainter& p, const QRect& rect);
    virtual void paintKnob(QPainter& p, const QRect& rect);

    void timerEvent(QTimerEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool panelEncoderTick(HUIEncoderEvent* e) override;

private:
    enum PressState { Idle, Waiting, Dragging, Ignored };
    friend class myParameterAccessor;

    int positionProperty() const { return (int)position(); }
    void setPositionProperty(int p) { setPosition(p < 0 ? 0u : (unsigned)p); }
    int alongKnob() const;
    QRect knobRect();
    void startDrag();
    void anchor(const QPoint& point);
    void computeNominalZone();
    void updateFineScale(const QPoint& point);
    void applyMove(const QPoint& point);
    void killWaitTimer();

    Qt::Orientation m_Orientation = Qt::Vertical;
    bool m_KnobEnable = true;
    int m_KnobWidth = 0;
    int m_KnobHeight = 0;
    QString m_Text;
    unsigned m_TextAlignment = Qt::AlignCenter;
    PaintStateCopy m_Knob;
    PaintStateCopy m_Bar;
    PaintStateCopy m_BackgroundLook;
    bool m_EnableKnobGrab = false;
    bool m_TouchDragEnable = true;
    unsigned int m_Resolution = 2;
    QPoint m_KnobPoint{15, 0};
    int m_ScrollWaitTime = 0;
    bool m_FineAdjust = true;
    float m_DragRatio = 1.0f;
    unsigned m_SliderKind = 1;
    bool m_UseModel = true;
    bool m_EncoderReverse = false;
    bool m_DoubleClickToDefault = false;
    PressState m_PressState = Idle;
    QPoint m_PressPoint;
    int m_PressPosition = 0;
    float m_FineMultiplier = 1.0f;
    int m_Nominal = 0;
    int m_NominalLow = 5;
    int m_NominalHigh = -20;
    int m_WaitTimer = 0;
    myParameterAccessor m_Accessor;
};

}  // namespace UIWidgets

#endif
