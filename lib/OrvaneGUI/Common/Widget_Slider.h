// The console slider: a slider with a focus type (how it shows the keyboard
// and encoder focus: a pulsing focus image, a look its owner paints, the pan
// looks), an optional mark at the parameter's nominal value, and change
// factor 36 on encoder turns so that observers know the change came from
// turning the encoder on a slider.
#ifndef ORVANEGUI_COMMON_WIDGET_SLIDER_H
#define ORVANEGUI_COMMON_WIDGET_SLIDER_H

#include <QTimeLine>

#include "UI/GUIWidget/gui_PASlider2.h"

namespace ORVANE {

class Widget_Slider : public UIWidgets::PASlider2 {
    Q_OBJECT
public:
    enum FocusType : int {
        focus_none = 0,
        focus_knob = 1,
        focus_delegate = 2,
        focus_pan = 3,
        focus_nameplate_pan = 4,
        focus_knob_alt = 5,
        focus_chstrip = 6,
        focus_fader = 7,
    };
    static constexpr unsigned char kEncoderFactor = 36;

    Widget_Slider(QWidget* parent, unsigned int scrollWaitTime, FocusType focusType);

    void setFocusType(FocusType type) { m_FocusType = type; }
    FocusType focusType() const { return m_FocusType; }
    void setNominalMark(bool on) { m_NominalMark = on; }
    bool nominalMark() const { return m_NominalMark; }
    QTimeLine& focusPulse() { return m_FocusPulse; }

    // Set: the pan shows a balance (balance background, no value text).
    bool balance = false;

signals:
    void focuced(ORVANE::Widget_Slider& widget, bool focusIn);
    void paintSliderFocusKnob(ORVANE::Widget_Slider& widget, QPainter& painter, QRect knobRect);

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    bool panelEncoderTick(UIWidgets::HUIEncoderEvent* e) override;
    void paintBackground(QPainter& p) override;
    void paintKnob(QPainter& p, const QRect& rect) override;

private:
    // The focus look's weight, 0.3 to 1.0 with the pulse.
    double knobPulse() const { return m_FocusPulse.currentValue() * 0.7 + 0.3; }
    // The knob's rectangle within rect, and what a step of the focus pulse
    // changes (the knob with its focus picture, or the whole pan).
    QRect knobArea(const QRect& rect);
    QRect pulsedArea();
    void drawKnobButton(QPainter& p, const QRect& knob);
    void drawKnobFocus(QPainter& p, const QRect& knob, const char* frame);
    void drawNominalMark(QPainter& p);

    FocusType m_FocusType;
    bool m_NominalMark = false;
    QTimeLine m_FocusPulse;
};

}  // namespace ORVANE

#endif
