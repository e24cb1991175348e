/*
 * Passes a change on to a list of observers in the order they were attached and adds up their
 * results. The list holds plain pointers it does not own, so detach an observer before destroying
 * it.
 */
#include "OrvaneMMS/OrvaneMMSPluginNodeSubject.h"

#include <algorithm>

namespace ORVANE {

kerr_t OrvaneMMSPluginNodeSubject::attach(OrvaneMMSPluginNodeObserver* observer) {
    if (observer == nullptr) return MMSLINK_E_GENERAL;
    m_Observers.push_back(observer);
    return 0;
}

kerr_t OrvaneMMSPluginNodeSubject::detach(OrvaneMMSPluginNodeObserver* observer) {
    if (observer == nullptr) return MMSLINK_E_GENERAL;
    m_Observers.erase(std::remove(m_Observers.begin(), m_Observers.end(), observer), m_Observers.end());
    return 0;
}

int32_t OrvaneMMSPluginNodeSubject::notify(const KVariant& value, const char* address, unsigned int length,
                                           const MMS_FAST_ADDR& where) {
    int32_t sum = 0;
    // update must not attach or detach on this subject, as that can invalidate the running loop.
    for (OrvaneMMSPluginNodeObserver* o : m_Observers)
        if (o != nullptr) sum += o->update(value, address, length, where);
    return sum;
}

}  // namespace ORVANE
