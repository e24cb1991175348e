// The addresses by which a node recognises the parameters of one channel
// category: numbered slots and ordered maps keyed by node ids. Derived sets
// own the arrays and bind them here.
#ifndef ORVANEMMS_ORVANEMMSPLUGINADDRESSSET_H
#define ORVANEMMS_ORVANEMMSPLUGINADDRESSSET_H

#include <map>

#include "MMS/BasedPlugin.h"
#include "OrvaneMMS/OrvaneMMSLinkTypes.h"

namespace MMS {
class CollectionWrapper;
class IField;
}  // namespace MMS

namespace ORVANE {

// Fewer levels first, then the node ids unsigned; indices are not part of
// the key.
struct CmpAddrVector {
    bool operator()(const MMS_FAST_ADDR& a, const MMS_FAST_ADDR& b) const {
        if (a.levels != b.levels) return a.levels < b.levels;
        for (unsigned int i = 0; i < a.levels; ++i)
            if (a.ids[i] != b.ids[i]) return a.ids[i] < b.ids[i];
        return false;
    }
};

typedef std::map<MMS_FAST_ADDR, MMS::PLUGIN_ADDR_INFO*, CmpAddrVector> OrvaneMMSAddrMap;

class OrvaneMMSPluginAddressSet {
public:
    explicit OrvaneMMSPluginAddressSet(MMS_CATEGORY category)
        : m_Category(category), m_Slots(nullptr), m_SlotNum(0), m_Maps(nullptr), m_MapNum(0) {}
    virtual ~OrvaneMMSPluginAddressSet() {}
    OrvaneMMSPluginAddressSet(const OrvaneMMSPluginAddressSet&) = delete;
    OrvaneMMSPluginAddressSet& operator=(const OrvaneMMSPluginAddressSet&) = delete;

    virtual kerr_t initialize(MMS::CollectionWrapper* wrapper) = 0;
    // Base: 0x80000000.
    virtual kerr_t initialize(MMS::IField* field);

    MMS_CATEGORY getCategory() const { return m_Category; }
    MMS::PLUGIN_ADDR_INFO* getAddr(int slot) const;
    const OrvaneMMSAddrMap& getAddrMap(int n) const;
    static const OrvaneMMSAddrMap& getNullAddrMap();
    bool isEqualAddress(int slot, const unsigned int* ids, unsigned int levels) const;

    static kerr_t convertFastAddr(MMS::CollectionWrapper* wrapper, MMS::PLUGIN_ADDR_INFO* table, unsigned int count);
    static kerr_t convertFastAddr(MMS::IField* field, const char* root, MMS::PLUGIN_ADDR_INFO* table,
                                  unsigned int count);

protected:
    kerr_t setAddrListResource(MMS::PLUGIN_ADDR_INFO** slots, unsigned int count);
    kerr_t setAddrMapListResource(OrvaneMMSAddrMap* maps, unsigned int count);
    kerr_t registAddr(int slot, MMS::PLUGIN_ADDR_INFO* info);
    kerr_t insertAddr(int n, MMS::PLUGIN_ADDR_INFO* info);

private:
    const MMS_CATEGORY m_Category;
    MMS::PLUGIN_ADDR_INFO** m_Slots;
    unsigned int m_SlotNum;
    OrvaneMMSAddrMap* m_Maps;
    unsigned int m_MapNum;
};

}  // namespace ORVANE

#endif
