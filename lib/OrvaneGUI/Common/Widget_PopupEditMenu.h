// The edit menu of a line edit on the console screens (cut, copy, paste,
// clear): a local popup of its view, hidden with the pull-down menus when
// a view opens above its own.
#ifndef ORVANEGUI_COMMON_WIDGET_POPUPEDITMENU_H
#define ORVANEGUI_COMMON_WIDGET_POPUPEDITMENU_H

#include "UI/GUISystem/gui_View.h"

namespace ORVANE {

class Widget_PopupEditMenu : public UIWidgets::LocalPopup {
    Q_OBJECT
public:
    explicit Widget_PopupEditMenu(UIWidgets::View& view, bool shade = false) : LocalPopup(view, shade) {}
};

}  // namespace ORVANE

#endif
