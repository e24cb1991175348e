// The look the editor surface's HOME, LIBRARY and CH NAMES keys share: a
// push key with its icon over a whole background, and a grey caption
// drawn over the key.
#ifndef APP_EDITOR_VIEW_EDITORSURFACEKEYS_P_H
#define APP_EDITOR_VIEW_EDITORSURFACEKEYS_P_H

#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PAWidgetFactory.h"

#define EDITOR_SURFACE_KEY(icon, handledIcon, background)                                                   \
    {                                                                                                       \
        UIWidgets::PAButton::Push, false, "", 132, 1,                                                       \
            {{KVariant(0), 0, "white", icon, handledIcon, 2, background, background}}, 0                     \
    }

#define EDITOR_SURFACE_LABEL(text, colour) \
    { false, 9, colour, 132, text, {KVariant(0), 0, nullptr} }

#endif
