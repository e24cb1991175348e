// An address set laid out from a fixed table of paths below the root: one
// path per slot (null for an empty slot) and the paths entered in address
// map 0. The link nodes of buses and pairs build their sets this way, and
// keep them in a table by collection id and by category.
#ifndef ORVANEMMS_ORVANEMMSTABLEADDRESSSET_H
#define ORVANEMMS_ORVANEMMSTABLEADDRESSSET_H

#include <initializer_list>
#include <map>
#include <vector>

#include "OrvaneMMS/OrvaneMMSPluginAddressSet.h"

namespace ORVANE {

class OrvaneMMSTableAddressSet : public OrvaneMMSPluginAddressSet {
public:
    // keepUnresolved: a slot whose path the tree lacks is still filled, with
    // an entry that matches no parameter; otherwise it stays empty.
    OrvaneMMSTableAddressSet(MMS_CATEGORY category, const char* const* slots, unsigned int slotNum,
                             const char* const* map0 = nullptr, unsigned int mapNum = 0, bool keepUnresolved = false);
    ~OrvaneMMSTableAddressSet() override {}
    // 0x80000000 for a null wrapper or when no path converts.
    kerr_t initialize(MMS::CollectionWrapper* wrapper) override;
    using OrvaneMMSPluginAddressSet::initialize;

    unsigned int slotNum() const { return m_SlotNum; }

private:
    unsigned int m_SlotNum;
    bool m_KeepUnresolved;
    std::vector<MMS::PLUGIN_ADDR_INFO> m_Records;  // slots first, then map 0
    std::vector<MMS::PLUGIN_ADDR_INFO*> m_Slots;
    OrvaneMMSAddrMap m_Map;
};

// The sets of one node: owned through the collection map (key: the first node
// id of slot 0), reachable by category too.
class OrvaneMMSAddressSetTable {
public:
    typedef OrvaneMMSPluginAddressSet* (*Create)(MMS_CATEGORY category);

    OrvaneMMSAddressSetTable() {}
    ~OrvaneMMSAddressSetTable() { clear(); }
    OrvaneMMSAddressSetTable(const OrvaneMMSAddressSetTable&) = delete;
    OrvaneMMSAddressSetTable& operator=(const OrvaneMMSAddressSetTable&) = delete;

    // Creates, initialises and files the sets of the categories in order; a
    // category the factory refuses or whose set fails (or lacks slot 0) is
    // skipped. A key already present keeps the set filed first.
    void build(MMS::CollectionWrapper* wrapper, std::initializer_list<MMS_CATEGORY> categories, Create create);
    void clear();
    OrvaneMMSPluginAddressSet* byCollection(const MMS_FAST_ADDR& address) const {
        if (address.ids == nullptr || address.levels == 0) return nullptr;
        auto found = m_ByCollection.find(address.ids[0]);
        return found != m_ByCollection.end() ? found->second : nullptr;
    }
    OrvaneMMSPluginAddressSet* byCategory(MMS_CATEGORY category) const {
        auto found = m_ByCategory.find(category);
        return found != m_ByCategory.end() ? found->second : nullptr;
    }
    bool empty() const { return m_ByCollection.empty(); }

private:
    std::map<unsigned int, OrvaneMMSPluginAddressSet*> m_ByCollection;  // owning
    std::map<MMS_CATEGORY, OrvaneMMSPluginAddressSet*> m_ByCategory;
};

// The parameter of a slot at a channel (or a channel and a second index),
// read and written through the node's wrapper.
struct OrvaneMMSSlotAccess {
    static bool read(MMS::CollectionWrapper* wrapper, const MMS::PLUGIN_ADDR_INFO* at, const unsigned int* indices,
                     MMS::MMS_PLUGIN_STRUCT* call, KVariant* out);
    // True when the write succeeded.
    static bool write(MMS::CollectionWrapper* wrapper, const MMS::PLUGIN_ADDR_INFO* at, const unsigned int* indices,
                      MMS::MMS_PLUGIN_STRUCT* call, const KVariant& value);
    // The array size of the slot's node; 0 on failure.
    static unsigned int arraySize(MMS::CollectionWrapper* wrapper, const MMS::PLUGIN_ADDR_INFO* at,
                                  MMS::MMS_PLUGIN_STRUCT* call);
};

}  // namespace ORVANE

#endif
