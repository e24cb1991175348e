// The console slider: a slider with a focus type (how it takes the keyboard
// and encoder focus) and an optional mark at the parameter's nominal value.
#ifndef ORVANEGUI_COMMON_WIDGET_SLIDER_H
#define ORVANEGUI_COMMON_WIDGET_SLIDER_H

#include "UI/GUIWidget/gui_PASlider2.h"

namespace ORVANE {

class Widget_Slider : public UIWidgets::PASlider2 {
    Q_OBJECT
public:
    enum FocusType : int { FOCUS_NONE = 0, FOCUS_NORMAL = 1 };

    Widget_Slider(QWidget* parent, unsigned scrollWaitTime, FocusType focusType)
        : PASlider2(parent, scrollWaitTime), m_FocusType(focusType) {}

    void setFocusType(FocusType type) { m_FocusType = type; }
    FocusType focusType() const { return m_FocusType; }
    void setNominalMark(bool on) { m_NominalMark = on; }
    bool nominalMark() const { return m_NominalMark; }

    // Set: the background shows the balance scale instead of the pan scale.
    bool balance = false;

private:
    FocusType m_FocusType;
    bool m_NominalMark = false;
};

}  // namespace ORVANE

#endif
