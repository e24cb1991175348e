// The setting pages a user may open from the console's own SETUP menus: the
// setting page base under a meta-object of its own.
#ifndef ORVANEGUI_SETTING_VIEW_ABSTRACTUSERSETTING_H
#define ORVANEGUI_SETTING_VIEW_ABSTRACTUSERSETTING_H

#include "OrvaneGUI/Setting/View_AbstractSetting.h"

namespace ORVANE {

class View_AbstractUserSetting : public View_AbstractSetting {
    Q_OBJECT
public:
    View_AbstractUserSetting(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_AbstractUserSetting() override;
};

}  // namespace ORVANE

#endif
