#include "OrvaneHUI/OrvaneHUIPanelEventForGUI.h"

namespace ORVANE {

kerr_t OrvaneHUIPanelEventForGUI::startSendEvent() {
    m_Sending = true;
    return 0;
}

kerr_t OrvaneHUIPanelEventForGUI::endSendEvent() {
    m_Sending = false;
    return 0;
}

}  // namespace ORVANE
