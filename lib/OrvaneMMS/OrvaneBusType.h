// The bus type of mix pairs: both mixes of an odd/even pair share "BusType"
// ("VARI" or "FIXED"), and writing it resets every channel's sends to both
// mixes to the starting point of the new type.
#ifndef ORVANEMMS_ORVANEBUSTYPE_H
#define ORVANEMMS_ORVANEBUSTYPE_H

#include "OrvaneMMS/OrvaneMMSPluginNode.h"
#include "OrvaneMMS/OrvaneMMSTableAddressSet.h"

namespace ORVANE {

enum BUSTYPE_ADDR : int {
    BUSTYPE_ADDR_COLLECTION = 0,
    BUSTYPE_ADDR_BUSTYPE = 1,  // mixes
    BUSTYPE_ADDR_SEND_LEVEL = 2,
    BUSTYPE_ADDR_SEND_ON = 3,
    BUSTYPE_ADDR_SEND_PRE = 4,
    BUSTYPE_ADDR_NUM = 5,
};

class OrvaneBusTypeAddressSet : public OrvaneMMSTableAddressSet {
protected:
    OrvaneBusTypeAddressSet(MMS_CATEGORY category, const char* const* paths)
        : OrvaneMMSTableAddressSet(category, paths, BUSTYPE_ADDR_NUM) {}
};

// The sends of inputs (0), stereo inputs (1) and effect returns (2).
class OrvaneBusTypeAddressSetInput : public OrvaneBusTypeAddressSet {
public:
    explicit OrvaneBusTypeAddressSetInput(MMS_CATEGORY category);
    kerr_t initialize(MMS::CollectionWrapper* wrapper) override;
    using OrvaneMMSPluginAddressSet::initialize;
};

class OrvaneBusTypeAddressSetOutput : public OrvaneBusTypeAddressSet {
public:
    explicit OrvaneBusTypeAddressSetOutput(MMS_CATEGORY category);
    kerr_t initialize(MMS::CollectionWrapper* wrapper) override;
    using OrvaneMMSPluginAddressSet::initialize;
};

class OrvaneBusTypeAddressSetFactory {
public:
    static OrvaneMMSPluginAddressSet* create(MMS_CATEGORY category);
};

class OrvaneBusType : public OrvaneMMSPluginNode {
public:
    enum BUSTYPE_STATE : int32_t { BUSTYPE_VARI = 1, BUSTYPE_FIXED = 2 };

    OrvaneBusType() {}
    ~OrvaneBusType() override {}

    kerr_t initialize() override;
    kerr_t execute(const KVariant& value, const KVariant& previous, unsigned int level, const MMS_FAST_ADDR& address,
                   MMS::MMS_PLUGIN_STRUCT* call) override;

    kerr_t syncBusType(const OrvaneMMSPluginAddressSet* set, const KVariant& value, const MMS_FAST_ADDR& address,
                       MMS::MMS_PLUGIN_STRUCT* call, unsigned int* changes);
    kerr_t syncToMixAll(unsigned int mix, unsigned int partner, MMS::MMS_PLUGIN_STRUCT* call, unsigned int* changes,
                        BUSTYPE_STATE state);

private:
    OrvaneMMSAddressSetTable m_Sets;
};

}  // namespace ORVANE

#endif
