// The pan link of bus pairs: with "Signal/PanLink" on for a mix (or matrix)
// pair, an input channel's send pans to both buses follow its pan to the
// stereo bus, and a change of any of these pans reaches all of them.
#ifndef ORVANEMMS_ORVANEPANLINK_H
#define ORVANEMMS_ORVANEPANLINK_H

#include "OrvaneMMS/OrvaneMMSPluginNode.h"
#include "OrvaneMMS/OrvaneMMSTableAddressSet.h"

namespace ORVANE {

enum PANLINK_ADDR : int {
    PANLINK_ADDR_COLLECTION = 0,
    PANLINK_ADDR_PANLINK = 1,  // output sets
    PANLINK_ADDR_TOMIX_PAN = 2,
    PANLINK_ADDR_TOSTMIX_PAN = 3,
    PANLINK_ADDR_TOMATRIX_PAN = 4,
    PANLINK_ADDR_TOSTEREO_PAN = 5,
    PANLINK_ADDR_NUM = 6,
};

class OrvanePanLinkAddressSet : public OrvaneMMSTableAddressSet {
protected:
    OrvanePanLinkAddressSet(MMS_CATEGORY category, const char* const* paths)
        : OrvaneMMSTableAddressSet(category, paths, PANLINK_ADDR_NUM, nullptr, 0, true) {}
};

class OrvanePanLinkAddressSetInput : public OrvanePanLinkAddressSet {
public:
    explicit OrvanePanLinkAddressSetInput(MMS_CATEGORY category);
    // Category 0 only.
    kerr_t initialize(MMS::CollectionWrapper* wrapper) override;
    using OrvaneMMSPluginAddressSet::initialize;
};

class OrvanePanLinkAddressSetOutput : public OrvanePanLinkAddressSet {
public:
    explicit OrvanePanLinkAddressSetOutput(MMS_CATEGORY category);
    // Mixes; stereo mixes on the older family, matrices on this platform.
    kerr_t initialize(MMS::CollectionWrapper* wrapper) override;
    using OrvaneMMSPluginAddressSet::initialize;
};

class OrvanePanLinkAddressSetFactory {
public:
    static OrvaneMMSPluginAddressSet* create(MMS_CATEGORY category);
};

class OrvanePanLink : public OrvaneMMSPluginNode {
public:
    OrvanePanLink() {}
    ~OrvanePanLink() override {}

    kerr_t initialize() override;
    kerr_t execute(const KVariant& value, const KVariant& previous, unsigned int level, const MMS_FAST_ADDR& address,
                   MMS::MMS_PLUGIN_STRUCT* call) override;

    kerr_t makePair(const OrvaneMMSPluginAddressSet* set, unsigned int bus, MMS::MMS_PLUGIN_STRUCT* call,
                    unsigned int* changes);
    kerr_t breakPair(const OrvaneMMSPluginAddressSet* set, unsigned int bus, MMS::MMS_PLUGIN_STRUCT* call,
                     unsigned int* changes);
    kerr_t syncPan(const OrvaneMMSPluginAddressSet* set, const KVariant& value, const MMS_FAST_ADDR& address,
                   MMS::MMS_PLUGIN_STRUCT* call, unsigned int* changes);
    bool isPanLink(const OrvaneMMSPluginAddressSet* set, unsigned int bus, MMS::MMS_PLUGIN_STRUCT* call);

private:
    // The bus's partner; 0x80000000 for a bus or partner beyond the count.
    kerr_t partnerOf(const OrvaneMMSPluginAddressSet* set, unsigned int bus, MMS::MMS_PLUGIN_STRUCT* call,
                     unsigned int* pair);

    OrvaneMMSAddressSetTable m_Sets;
};

}  // namespace ORVANE

#endif
