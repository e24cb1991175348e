// The recorder page's transport key: a push button that keeps its press
// while the finger moves, so that REV and FF can be held down to wind. A
// plain push button cancels its press when the finger leaves it.
#ifndef ORVANEGUI_SERVICE_WIDGET_RECORDERTRANSPORTBUTTON_H
#define ORVANEGUI_SERVICE_WIDGET_RECORDERTRANSPORTBUTTON_H

#include "UI/GUIWidget/gui_PAButton.h"

namespace ORVANE {

class Widget_RecorderTransportButton : public UIWidgets::PAButton {
public:
    Widget_RecorderTransportButton(QWidget* parent, ButtonType type, const QString& title, int scrollWaitTime)
        : PAButton(parent, type, title, scrollWaitTime) {}

protected:
    // Never cancels: every pressed() is followed by its released().
    kerr_t movedEvent(unsigned) override { return 0; }
};

}  // namespace ORVANE

#endif
