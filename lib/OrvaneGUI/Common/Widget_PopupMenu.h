// The pull-down menu of the console screens: a local popup of its view. The
// view base hides every one of them when the mix is recalled or the project
// changes; a visible one keeps touch-and-turn steps from its view.
#ifndef ORVANEGUI_COMMON_WIDGET_POPUPMENU_H
#define ORVANEGUI_COMMON_WIDGET_POPUPMENU_H

#include "UI/GUISystem/gui_View.h"

namespace ORVANE {

class Widget_PopupMenu : public UIWidgets::LocalPopup {
    Q_OBJECT
public:
    explicit Widget_PopupMenu(UIWidgets::View& view, bool shade = false) : LocalPopup(view, shade) {}
};

}  // namespace ORVANE

#endif
