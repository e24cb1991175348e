// The CH LINK setting page. For now only its group colours, which the
// channel-link widgets draw.
#ifndef ORVANEGUI_SETTING_VIEW_SETTINGCHLINK_H
#define ORVANEGUI_SETTING_VIEW_SETTINGCHLINK_H

#include <QColor>

namespace ORVANE {

class View_SettingChLink {
public:
    // Group 0 (unlinked) to 9; an invalid colour above.
    static QColor getLinkColor(unsigned int groupId);
};

}  // namespace ORVANE

#endif
