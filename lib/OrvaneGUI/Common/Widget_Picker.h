// The picker: a vertical choice of values. For touch-and-turn it counts as a
// vertical list, so the encoder's direction is inverted on it.
#ifndef ORVANEGUI_COMMON_WIDGET_PICKER_H
#define ORVANEGUI_COMMON_WIDGET_PICKER_H

#include "UI/GUISystem/gui_PAWidget.h"

namespace ORVANE {

class Widget_Picker : public UIWidgets::PAWidget {
    Q_OBJECT
public:
    explicit Widget_Picker(QWidget* parent = nullptr) : PAWidget(parent) {}
};

}  // namespace ORVANE

#endif
