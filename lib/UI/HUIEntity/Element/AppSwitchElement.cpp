/*
 * Keeps the last state and time stamp of one key, passes changes on to the observers and answers
 * status 0 when its values are read.
 */
#include "UI/HUIEntity/Element/AppSwitchElement.h"

namespace HUISYSTEM {

kerr_t AppSwitchElement::queryInterface(const char* name, IHUIElement*& out) {
    return answerInterface(name, "ISwitchElement", static_cast<ISwitchElement*>(this), out);
}

bool AppSwitchElement::isConducted(unsigned int* status) const {
    if (status) *status = 0;
    return m_Conducted;
}

unsigned int AppSwitchElement::timestamp(unsigned int* status) const {
    if (status) *status = 0;
    return m_Timestamp;
}

void AppSwitchElement::notify(bool conducted, unsigned int timestamp) {
    if (conducted == m_Conducted) return;
    // Both values are stored before the report, so an observer that reads the element back sees
    // the new state.
    m_Conducted = conducted;
    m_Timestamp = timestamp;
    m_Obs.report(*static_cast<ISwitchElement*>(this));
}

kerr_t AppSwitchElement::requestLogging() {
    m_Obs.requestLogging(*static_cast<ISwitchElement*>(this));
    return RES_NONE;
}

}  // namespace HUISYSTEM
