// The base of the user setup pages (the user setup menu and the pages it
// opens): the setting page base under a meta-object of its own, which lights
// the SETUP tab of the tool bar as every setting page does. GUI thread only.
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
