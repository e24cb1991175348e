// The graphic-EQ L/R link of mixes and the stereo bus: making or breaking a
// pair (or switching the link) switches "GEQ/LRLink" of both channels, making
// it copies the switch and every band gain to the partner, linked channels
// share switch and band gains, and no GEQ carries a gain in more than 15
// bands at a time.
#ifndef ORVANEMMS_ORVANEGEQLINK_H
#define ORVANEMMS_ORVANEGEQLINK_H

#include "OrvaneMMS/OrvaneMMSPluginNode.h"
#include "OrvaneMMS/OrvaneMMSTableAddressSet.h"

namespace ORVANE {

enum GEQLINK_ADDR : int {
    GEQLINK_ADDR_COLLECTION = 0,
    GEQLINK_ADDR_BAND = 1,
    GEQLINK_ADDR_RELATION = 2,
    GEQLINK_ADDR_ON = 3,
    GEQLINK_ADDR_LRLINK = 4,
    GEQLINK_ADDR_GAIN = 5,
};

class OrvaneGEQLinkAddressSet : public OrvaneMMSTableAddressSet {
public:
    OrvaneGEQLinkAddressSet(MMS_CATEGORY category, const char* const* paths);
};

class OrvaneGEQLinkAddressSetFactory {
public:
    // Mixes (4) and the stereo bus (7); null otherwise.
    static OrvaneMMSPluginAddressSet* create(MMS_CATEGORY category);
};

class OrvaneGEQLink : public OrvaneMMSPluginNode {
public:
    enum GEQLINK_STATE : int32_t { GEQ_NO_CHANGE = 0, GEQ_MAKE_PAIR = 1, GEQ_BREAK_PAIR = 2 };
    // The most bands of one GEQ that may carry a gain.
    static constexpr unsigned int MAX_ACTIVE_BANDS = 15;

    OrvaneGEQLink() {}
    ~OrvaneGEQLink() override {}

    kerr_t initialize() override;
    kerr_t execute(const KVariant& value, const KVariant& previous, unsigned int level, const MMS_FAST_ADDR& address,
                   MMS::MMS_PLUGIN_STRUCT* call) override;

    kerr_t isStateChange(const OrvaneMMSPluginAddressSet* set, const KVariant& value, const MMS_FAST_ADDR& address,
                         MMS::MMS_PLUGIN_STRUCT* call, GEQLINK_STATE* state);
    kerr_t makePair(const OrvaneMMSPluginAddressSet* set, unsigned int ch, MMS::MMS_PLUGIN_STRUCT* call,
                    unsigned int* changes);
    kerr_t breakPair(const OrvaneMMSPluginAddressSet* set, unsigned int ch, MMS::MMS_PLUGIN_STRUCT* call,
                     unsigned int* changes);
    kerr_t syncPairChannel(const OrvaneMMSPluginAddressSet* set, const KVariant& value, const MMS_FAST_ADDR& address,
                           MMS::MMS_PLUGIN_STRUCT* call, unsigned int* changes);
    // 16 minus the bands with a gain (16 without a band level).
    int getAvailableBands(const OrvaneMMSPluginAddressSet* set, unsigned int ch, MMS::MMS_PLUGIN_STRUCT* call);
    bool isGEQLink(const OrvaneMMSPluginAddressSet* set, unsigned int ch, MMS::MMS_PLUGIN_STRUCT* call);
    bool isStereoLink(const OrvaneMMSPluginAddressSet* set, unsigned int ch, MMS::MMS_PLUGIN_STRUCT* call);

private:
    // The partner within the channel count; 0x80000000 without one.
    kerr_t partnerOf(const OrvaneMMSPluginAddressSet* set, unsigned int ch, MMS::MMS_PLUGIN_STRUCT* call,
                     unsigned int* pair);

    OrvaneMMSAddressSetTable m_Sets;
};

}  // namespace ORVANE

#endif
