#include "OrvaneGUI/Setting/View_AbstractUserSetting.h"

namespace ORVANE {

View_AbstractUserSetting::View_AbstractUserSetting(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractSetting(info, parent) {}

View_AbstractUserSetting::~View_AbstractUserSetting() = default;

}  // namespace ORVANE
