// The registry's side of the entry screens: a holder for an entry screen of
// this folder by its view name, for the GUI root to register.
#ifndef ORVANEGUI_KEYBOARD_KEYBOARDVIEWS_H
#define ORVANEGUI_KEYBOARD_KEYBOARDVIEWS_H

#include "UI/GUISystem/gui_ViewCourse.h"

namespace ORVANE {

// A new holder of the named entry screen in the layer, or null for a name
// that is not one of this folder's (or no memory).
UIWidgets::ViewHolder* createKeyboardHolder(QObject* parent, const char* layerName, const char* viewName, bool keep);

}  // namespace ORVANE

#endif
