#include "OrvaneGUI/Common/LinkGroupColor.h"

namespace ORVANE {

QColor linkGroupColor(unsigned int groupId) {
    static const char* const kLinkColours[10] = {"#4d4d4d", "#ff9a00", "#009a63", "#6bd3ff", "#fffb00",
                                                 "#bdebff", "#ff4139", "#0069ff", "#ff9aa5", "#ff6900"};
    return groupId < 10 ? QColor(QLatin1String(kLinkColours[groupId])) : QColor();
}

}  // namespace ORVANE
