// The scroll bar the setting pages put beside their scrolled areas: a clear
// groove, a dark track and a grey knob that lightens while held.
#ifndef ORVANEGUI_SETTING_SETTINGSCROLLBAR_P_H
#define ORVANEGUI_SETTING_SETTINGSCROLLBAR_P_H

#include "OrvaneGUI/OrvaneWidgetFactory.h"

namespace ORVANE {

extern const OrvaneWidgetFactory::ScrollBarData kSettingScrollBar;

}  // namespace ORVANE

#endif
