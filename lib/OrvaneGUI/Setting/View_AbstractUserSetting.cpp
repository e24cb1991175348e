#include "OrvaneGUI/Setting/View_AbstractUserSetting.h"

namespace ORVANE {

View_AbstractUserSetting::View_AbstractUserSetting(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractSetting(info, parent) {
    // Said again, not inherited by accident: every user setup page marks tab 6.
    m_tabIndex = kSettingTab;
}

View_AbstractUserSetting::~View_AbstractUserSetting() = default;

}  // namespace ORVANE
