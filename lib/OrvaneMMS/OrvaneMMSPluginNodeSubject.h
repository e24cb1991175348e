// A small notification pair between nodes (the cue mode tells the cue stack).
#ifndef ORVANEMMS_ORVANEMMSPLUGINNODESUBJECT_H
#define ORVANEMMS_ORVANEMMSPLUGINNODESUBJECT_H

#include <vector>

#include "OrvaneMMS/OrvaneMMSLinkTypes.h"
#include "klib/KVariant.h"

namespace ORVANE {

class OrvaneMMSPluginNodeObserver {
public:
    virtual ~OrvaneMMSPluginNodeObserver() {}
    virtual int32_t update(const KVariant& value, const char* address, unsigned int length,
                           const MMS_FAST_ADDR& where) = 0;
};

class OrvaneMMSPluginNodeSubject {
public:
    virtual ~OrvaneMMSPluginNodeSubject() {}
    // Duplicates allowed; 0x80000000 for null.
    kerr_t attach(OrvaneMMSPluginNodeObserver* observer);
    // Removes every occurrence; 0 also when it was not attached.
    kerr_t detach(OrvaneMMSPluginNodeObserver* observer);
    // The plain sum of the observers' results.
    int32_t notify(const KVariant& value, const char* address, unsigned int length, const MMS_FAST_ADDR& where);

private:
    std::vector<OrvaneMMSPluginNodeObserver*> m_Observers;
};

}  // namespace ORVANE

#endif
