// The Dante unit ID as "K" and three upper-case hexadecimal digits: a text
// box over a placeholder that takes the focus when touched, pulses its
// frame while focused, steps its own value with the encoder (faster turns
// take bigger steps) and reports each new value; a second touch on the
// focused box is reported apart, for another way of entering the value.
#ifndef ORVANEGUI_SETTING_WIDGET_FOCUSABLELABELUNITID_H
#define ORVANEGUI_SETTING_WIDGET_FOCUSABLELABELUNITID_H

#include <stdint.h>

#include "OrvaneGUI/Common/Widget_FocusableLabel.h"

namespace ORVANE {

class Widget_FocusableLabelUnitId : public Widget_FocusableLabel {
    Q_OBJECT
public:
    Widget_FocusableLabelUnitId(UIWidgets::PAWidget* source, int32_t value, int32_t minimum, int32_t maximum,
                                int32_t step);

    QString title() const override;
    int32_t value() const { return m_Value; }
    // The owner's value, shown as it is.
    void setValue(int32_t value) {
        m_Value = value;
        update();
    }

    // The step multiplier at an encoder speed (0 as 1, above 9 as 10).
    unsigned int speedToDelta(unsigned int speed) const;
    // Into the range (clamped, 0x80000000) and onto the step grid counted
    // from 0, the nearer grid value winning and a tie going up.
    kerr_t rounding(int& value, const int& reference) const;
    // |(maximum - minimum) / step|; 1 when that or the step is 0.
    int32_t getResolution() const;

signals:
    void releasedOnFocus(ORVANE::Widget_FocusableLabelUnitId* pLabel);
    void changeValue(int32_t unitId);

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
    bool panelEncoderTick(UIWidgets::HUIEncoderEvent* e) override;

private:
    int32_t m_Value;
    int32_t m_Minimum;
    int32_t m_Maximum;
    int32_t m_Step;
};

}  // namespace ORVANE

#endif
