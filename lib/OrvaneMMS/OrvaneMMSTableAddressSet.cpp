/*
 * Builds address sets from constant path tables, files them for a node and gives access to the
 * parameters behind their slots. The constructor lays out one record per path; initialize resolves
 * the records and publishes them as slots and as entries of map 0. OrvaneMMSAddressSetTable::build
 * then files each set under the first node id of its slot 0, so a set whose slot 0 did not resolve
 * is dropped.
 */
#include "OrvaneMMS/OrvaneMMSTableAddressSet.h"

#include <new>

#include "MMS/CollectionWrapper.h"

namespace ORVANE {

OrvaneMMSTableAddressSet::OrvaneMMSTableAddressSet(MMS_CATEGORY category, const char* const* slots,
                                                   unsigned int slotNum, const char* const* map0, unsigned int mapNum,
                                                   bool keepUnresolved)
    : OrvaneMMSPluginAddressSet(category),
      m_SlotNum(slots != nullptr ? slotNum : 0),
      m_KeepUnresolved(keepUnresolved) {
    if (map0 == nullptr) mapNum = 0;
    // Filled once: the slots and the map point into this vector.
    m_Records.reserve(m_SlotNum + mapNum);
    // A null path still takes a record, which keeps record i and slot i aligned.
    for (unsigned int i = 0; i < m_SlotNum; ++i)
        m_Records.push_back(MMS::PLUGIN_ADDR_INFO{slots[i], {0, 0, 0, 0, 0}, 0, 0});
    for (unsigned int i = 0; i < mapNum; ++i)
        m_Records.push_back(MMS::PLUGIN_ADDR_INFO{map0[i], {0, 0, 0, 0, 0}, 0, 0});
    m_Slots.assign(m_SlotNum, nullptr);
}

// The arrays are bound first because registAddr and insertAddr fail on unbound ones.
kerr_t OrvaneMMSTableAddressSet::initialize(MMS::CollectionWrapper* wrapper) {
    if (wrapper == nullptr) return MMSLINK_E_GENERAL;
    (void)setAddrListResource(m_Slots.data(), m_SlotNum);
    (void)setAddrMapListResource(&m_Map, 1);
    const kerr_t converted = convertFastAddr(wrapper, m_Records.data(), (unsigned int)m_Records.size());
    if (KLIB_FAILED(converted)) return converted;
    for (unsigned int i = 0; i < m_SlotNum; ++i) {
        MMS::PLUGIN_ADDR_INFO* r = &m_Records[i];
        if (r->address == nullptr) continue;
        if (!r->valid) {
            // An empty slot makes getAddr return null. A kept one gives a record with 0 levels,
            // which the OrvaneMMSSlotAccess functions refuse.
            if (!m_KeepUnresolved) continue;
            r->levels = 0;  // matches nothing
        }
        (void)registAddr((int)i, r);
    }
    // With 3 slots and 2 map paths, records 3 and 4 are the ones entered in the map.
    for (size_t i = m_SlotNum; i < m_Records.size(); ++i)
        if (m_Records[i].valid) (void)insertAddr(0, &m_Records[i]);
    return 0;
}

void OrvaneMMSAddressSetTable::build(MMS::CollectionWrapper* wrapper, std::initializer_list<MMS_CATEGORY> categories,
                                     Create create) {
    for (MMS_CATEGORY category : categories) {
        OrvaneMMSPluginAddressSet* set = create(category);
        if (set == nullptr) continue;
        const MMS::PLUGIN_ADDR_INFO* top = nullptr;
        // The order of the tests matters: top is assigned in the second one and used by those
        // after it. A set whose collection id is already taken is deleted here, since no map would
        // own it.
        if (KLIB_FAILED(set->initialize(wrapper)) || (top = set->getAddr(0)) == nullptr || !top->valid ||
            top->levels == 0 || m_ByCollection.count(top->nodeIndices[0]) != 0) {
            delete set;
            continue;
        }
        m_ByCollection[top->nodeIndices[0]] = set;
        if (m_ByCategory.count(category) == 0) m_ByCategory[category] = set;
    }
}

void OrvaneMMSAddressSetTable::clear() {
    // Deleting through the collection map alone frees each set once; m_ByCategory holds second
    // pointers to the same sets and is only emptied.
    for (auto& s : m_ByCollection) delete s.second;
    m_ByCollection.clear();
    m_ByCategory.clear();
}

bool OrvaneMMSSlotAccess::read(MMS::CollectionWrapper* wrapper, const MMS::PLUGIN_ADDR_INFO* at,
                               const unsigned int* indices, MMS::MMS_PLUGIN_STRUCT* call, KVariant* out) {
    // The test for 0 levels also turns away slots that were kept although their path did not
    // resolve.
    if (wrapper == nullptr || at == nullptr || at->levels == 0 || out == nullptr) return false;
    return KLIB_SUCCEEDED(wrapper->getPrm(out, 0, at->nodeIndices, indices, at->levels, call));
}

bool OrvaneMMSSlotAccess::write(MMS::CollectionWrapper* wrapper, const MMS::PLUGIN_ADDR_INFO* at,
                                const unsigned int* indices, MMS::MMS_PLUGIN_STRUCT* call, const KVariant& value) {
    if (wrapper == nullptr || at == nullptr || at->levels == 0) return false;
    return KLIB_SUCCEEDED(wrapper->setPrm(value, 0, at->nodeIndices, indices, at->levels, call));
}

unsigned int OrvaneMMSSlotAccess::arraySize(MMS::CollectionWrapper* wrapper, const MMS::PLUGIN_ADDR_INFO* at,
                                            MMS::MMS_PLUGIN_STRUCT* call) {
    if (wrapper == nullptr || at == nullptr || at->levels == 0) return 0;
    unsigned int size = 0;
    if (KLIB_FAILED(wrapper->getNodeArraySize(&size, at->nodeIndices, at->levels, call))) return 0;
    return size;
}

}  // namespace ORVANE
