// The colours of the channel link groups: group 0 (no link) grey, groups 1
// to 9 (shown as the letters A to I) each its own colour. Read by the link
// page's indicators and by the link set buttons' colour bars.
#ifndef ORVANEGUI_COMMON_LINKGROUPCOLOR_H
#define ORVANEGUI_COMMON_LINKGROUPCOLOR_H

#include <QColor>

namespace ORVANE {

// The colour of a link group; an invalid colour for 10 and above.
QColor linkGroupColor(unsigned int groupId);

}  // namespace ORVANE

#endif
