// The delay L/R link of the Mixing root: while a channel's "Delay/LRLink" is
// on, its delay switch reaches the partner and its time moves the partner's
// by the same amount, stopping both at the ends of the range so that the
// offset between left and right stays. Making or breaking a pair switches
// the link off on both channels.
#ifndef ORVANEMMS_ORVANEDELAYLINK_H
#define ORVANEMMS_ORVANEDELAYLINK_H

#include "OrvaneMMS/OrvaneMMSPluginNode.h"
#include "OrvaneMMS/OrvaneMMSTableAddressSet.h"

namespace ORVANE {

enum DELAYLINK_ADDR : int {
    DELAYLINK_ADDR_COLLECTION = 0,
    DELAYLINK_ADDR_RELATION = 1,
    DELAYLINK_ADDR_ON = 2,
    DELAYLINK_ADDR_TIME = 3,
    DELAYLINK_ADDR_LRLINK = 4,
};

class OrvaneDelayLinkAddressSet : public OrvaneMMSTableAddressSet {
public:
    // Categories 0, 1, 2, 4, 6 and 7; the paths of the category's table.
    OrvaneDelayLinkAddressSet(MMS_CATEGORY category, const char* const* paths);
};

class OrvaneDelayLinkAddressSetFactory {
public:
    // Null for a category the current product does not link.
    static OrvaneMMSPluginAddressSet* create(MMS_CATEGORY category);
};

class OrvaneDelayLink : public OrvaneMMSPluginNode {
public:
    OrvaneDelayLink() {}
    ~OrvaneDelayLink() override {}

    kerr_t initialize() override;
    kerr_t execute(const KVariant& value, const KVariant& previous, unsigned int level, const MMS_FAST_ADDR& address,
                   MMS::MMS_PLUGIN_STRUCT* call) override;

    OrvaneMMSPluginAddressSet* getLinkAddressSet(const MMS_FAST_ADDR& address) const {
        return m_Sets.byCollection(address);
    }
    // For inputs, stereo inputs and effect returns: the channel's link group
    // (not temporarily off) links the input delay.
    static bool isChLinkDelayActive(MMS_CATEGORY category, unsigned int ch);

private:
    OrvaneMMSAddressSetTable m_Sets;
};

}  // namespace ORVANE

#endif
