/*
 * Turns tables of textual parameter paths into numeric node ids and answers lookups on them by
 * slot number or by id vector. A derived set binds its own arrays with setAddrListResource and
 * setAddrMapListResource, converts its records with a convertFastAddr overload, and then files
 * them with registAddr and insertAddr. Slots and map keys point into the caller's records, so
 * those records must stay in place for as long as the set is used.
 */
#include "OrvaneMMS/OrvaneMMSPluginAddressSet.h"

#include <string.h>

#include "MMS/CollectionWrapper.h"
#include "MMS/IField.h"
#include "OrvaneMMS/OrvaneMMSShared_p.h"

namespace ORVANE {

namespace {

constexpr unsigned int kMaxText = 120;

// A text without a terminator in its first 120 bytes counts as 120 long; the scan goes no further.
unsigned int textLength(const char* text) {
    const void* end = memchr(text, 0, kMaxText);
    return end != nullptr ? (unsigned int)((const char*)end - text) : kMaxText;
}

}  // namespace

kerr_t OrvaneMMSPluginAddressSet::initialize(MMS::IField*) { return MMSLINK_E_GENERAL; }

MMS::PLUGIN_ADDR_INFO* OrvaneMMSPluginAddressSet::getAddr(int slot) const {
    if (m_Slots == nullptr || slot < 0 || (unsigned int)slot >= m_SlotNum) return nullptr;
    return m_Slots[slot];
}

const OrvaneMMSAddrMap& OrvaneMMSPluginAddressSet::getNullAddrMap() {
    // Allocated once and never deleted, so a reference to the empty map stays good even during
    // static destruction at exit.
    static const OrvaneMMSAddrMap* empty = new OrvaneMMSAddrMap();
    return *empty;
}

const OrvaneMMSAddrMap& OrvaneMMSPluginAddressSet::getAddrMap(int n) const {
    if (m_Maps == nullptr || n < 0 || (unsigned int)n >= m_MapNum) return getNullAddrMap();
    return m_Maps[n];
}

// Compares node ids and depth, never array indices: ids {5, 2} do not match a slot holding {5, 2,
// 7}. An entry with 0 levels therefore matches no real parameter.
bool OrvaneMMSPluginAddressSet::isEqualAddress(int slot, const unsigned int* ids, unsigned int levels) const {
    const MMS::PLUGIN_ADDR_INFO* info = getAddr(slot);
    if (info == nullptr || ids == nullptr || info->levels != levels || levels > kMaxLevels) return false;
    for (unsigned int i = 0; i < levels; ++i)
        if (info->nodeIndices[i] != ids[i]) return false;
    return true;
}

kerr_t OrvaneMMSPluginAddressSet::convertFastAddr(MMS::CollectionWrapper* wrapper, MMS::PLUGIN_ADDR_INFO* table,
                                                  unsigned int count) {
    if (wrapper == nullptr || table == nullptr) return MMSLINK_E_GENERAL;
    unsigned int converted = 0;
    for (unsigned int i = 0; i < count; ++i) {
        MMS::PLUGIN_ADDR_INFO& e = table[i];
        e.valid = 0;
        if (e.address == nullptr) continue;
        unsigned int levels = 0;
        if (KLIB_FAILED(wrapper->cnvStrToFastAddr(e.nodeIndices, &levels, kMaxLevels, e.address,
                                                  textLength(e.address))))
            continue;
        e.levels = levels;
        e.valid = 1;
        ++converted;
    }
    // One converted entry is enough for success. The others keep valid at 0, so callers must look
    // at the flag of each record.
    return converted != 0 ? 0 : MMSLINK_E_GENERAL;
}

kerr_t OrvaneMMSPluginAddressSet::convertFastAddr(MMS::IField* field, const char* root, MMS::PLUGIN_ADDR_INFO* table,
                                                  unsigned int count) {
    if (field == nullptr || root == nullptr || table == nullptr || count == 0) return MMSLINK_E_GENERAL;
    unsigned int converted = 0;
    for (unsigned int i = 0; i < count; ++i) {
        MMS::PLUGIN_ADDR_INFO& e = table[i];
        e.valid = 0;
        if (e.address == nullptr) continue;
        unsigned int levels = 0;
        // The length passed here is one more than the text's, unlike in the wrapper overload,
        // which passes the bare length.
        if (KLIB_FAILED(field->cnvStrToFastAddr(e.nodeIndices, &levels, kMaxLevels, root, e.address,
                                                textLength(e.address) + 1)))
            continue;
        e.levels = levels;
        e.valid = 1;
        ++converted;
    }
    return converted != 0 ? 0 : MMSLINK_E_GENERAL;
}

kerr_t OrvaneMMSPluginAddressSet::setAddrListResource(MMS::PLUGIN_ADDR_INFO** slots, unsigned int count) {
    m_Slots = slots;
    m_SlotNum = count;
    return 0;
}

kerr_t OrvaneMMSPluginAddressSet::setAddrMapListResource(OrvaneMMSAddrMap* maps, unsigned int count) {
    m_Maps = maps;
    m_MapNum = count;
    return 0;
}

kerr_t OrvaneMMSPluginAddressSet::registAddr(int slot, MMS::PLUGIN_ADDR_INFO* info) {
    if (m_Slots == nullptr || slot < 0 || (unsigned int)slot >= m_SlotNum) return MMSLINK_E_GENERAL;
    m_Slots[slot] = info;
    return 0;
}

kerr_t OrvaneMMSPluginAddressSet::insertAddr(int n, MMS::PLUGIN_ADDR_INFO* info) {
    if (m_Maps == nullptr || info == nullptr || n < 0 || (unsigned int)n >= m_MapNum) return MMSLINK_E_GENERAL;
    // The key borrows the record's id array, so convert a record before inserting it and leave its
    // ids alone afterwards, or the map's order breaks. If two records have equal ids, the first
    // stays and the result is still 0.
    const MMS_FAST_ADDR key = {info->nodeIndices, nullptr, info->levels};
    (void)m_Maps[n].insert(std::make_pair(key, info));
    return 0;
}

}  // namespace ORVANE
