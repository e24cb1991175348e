// The tab keys of the setting pages: a two-state select key drawn with the
// common left, centre or right tab images (":/Common/Button/bt_tab_<l|c|r>_
// off|on", each with its "_handled" picture, nine parts), its off and on
// states each with a value, a font and a text colour.
#ifndef ORVANEGUI_SETTING_SETTINGTABKEY_H
#define ORVANEGUI_SETTING_SETTINGTABKEY_H

#include <stdint.h>

#include "UI/GUIWidget/gui_PAWidgetFactory.h"
#include "klib/KVariant.h"

namespace ORVANE {

enum class TabPart : unsigned int { LEFT = 0, CENTRE = 1, RIGHT = 2 };

struct TabKeyState {
    KVariant value;
    uint32_t font;
    const char* textColor;
};

UIWidgets::PAButtonData settingTabKey(const char* title, TabPart part, bool useModel, uint32_t alignment,
                                      const TabKeyState& off, const TabKeyState& on);

}  // namespace ORVANE

#endif
