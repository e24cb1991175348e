/*
 * Answers SCP queries for the two meters and copies levels in and out of their blocks under a
 * lock. V2iMeterInfo owns the blocks, and its items point into them. Initialization must come
 * first: until then the items have no block and a fetch is refused. A fetch rewrites the block in
 * place and hands out a pointer into it, not a copy.
 */
#include "V2IServer/module/V2iMeter.h"

#include <string.h>

#include <new>

#include "SCP/ScpTypes.h"
#include "oswrap/oswrap.h"

namespace V2I {

namespace {

// Both tables follow the meter index and must be changed together: the wide form is given out, the
// narrow one is compared.
const wchar_t* const kMeterAddresses[V2iMeterInfo::kMeterItemNum] = {L"V2I:MeterLevel/A", L"V2I:MeterLevel/B"};
const char* const kMeterAddressKeys[V2iMeterInfo::kMeterItemNum] = {"V2I:MeterLevel/A", "V2I:MeterLevel/B"};
constexpr kerr_t kMeterInfoFail = (kerr_t)0x80000000;

}  // namespace

kerr_t V2iMeterInfo::initializeCacheData() {
    V2iMutexLock lock(&m_criticalSection);
    std::unique_ptr<uint8_t[]>* blocks[kMeterItemNum] = {&m_levelsA, &m_levelsB};
    for (unsigned i = 0; i < kMeterItemNum; ++i) {
        // Running this again frees the earlier block, so a pointer from a previous fetch must not
        // be used after it.
        blocks[i]->reset(new (std::nothrow) uint8_t[kMeterLevelNum]);
        MeterItem& item = m_items[i];
        item.type = SCP::ScpMeterAttrib::TYPE_LEVEL;
        if (*blocks[i]) {
            memset(blocks[i]->get(), 0, kMeterLevelNum);
            item = MeterItem{kMeterAddresses[i], blocks[i]->get(), kMeterLevelNum, SCP::ScpMeterAttrib::TYPE_LEVEL};
        } else {
            // The result stays 0 even then; the lack of a block shows later, when getMeters
            // answers with an unknown address.
            item = MeterItem{nullptr, nullptr, 0, SCP::ScpMeterAttrib::TYPE_LEVEL};
        }
    }
    return 0;
}

kerr_t V2iMeterInfo::getV2iMeterLevels(unsigned index, uint8_t* levels) {
    V2iMutexLock lock(&m_criticalSection);
    if (levels == nullptr || index >= kMeterItemNum) return kMeterInfoFail;
    const MeterItem& item = m_items[index];
    // The caller's buffer must hold 150 bytes, as no size is passed. Without a block it is left as
    // it was and the result is still 0.
    if (item.levels != nullptr) memcpy(levels, item.levels, item.count);
    return 0;
}

kerr_t V2iMeterInfo::setV2iMeterLevels(unsigned index, const uint8_t* levels) {
    V2iMutexLock lock(&m_criticalSection);
    if (levels == nullptr || index >= kMeterItemNum) return kMeterInfoFail;
    const MeterItem& item = m_items[index];
    if (item.levels != nullptr) memcpy(item.levels, levels, item.count);
    return 0;
}

int32_t V2iMeter::initialize() {
    (void)m_app;
    return m_meterInfo.initializeCacheData();
}

int32_t V2iMeter::getIndexFromAddress(uint32_t& index, const SCP::ScpString& address) {
    // When nothing matches, index is left at 2, which is no valid meter.
    for (index = 0; index < V2iMeterInfo::kMeterItemNum; ++index)
        if (address.compare(0, kMeterAddressKeys[index], 1)) return 0;
    return SCP::SCP_E_UNKNOWN_ADDRESS;
}

int32_t V2iMeter::getAddress(SCP::ScpString& address, uint32_t index) {
    if (index >= V2iMeterInfo::kMeterItemNum) return SCP::SCP_E_UNKNOWN_ADDRESS;
    (void)address.assignWide(kMeterAddresses[index]);
    return 0;
}

int32_t V2iMeter::getMeters(const uint8_t*& data, uint32_t& count, uint32_t index) {
    // Cleared first, so that a refused fetch leaves null and 0.
    data = nullptr;
    count = 0;
    V2iMeterInfo::MeterItem* item = m_meterInfo.getMeterItem(index);
    if (item == nullptr || item->levels == nullptr) return SCP::SCP_E_UNKNOWN_ADDRESS;
    data = item->levels;
    count = item->count;
    uint32_t now = 0;
    (void)oswrap_Get1msCount(&now);
    // At 6400 ms the step is 100: byte 0 is 100, byte 15 is 250 and byte 16 wraps from 260 to 4.
    const uint32_t step = now / 64;
    for (uint32_t i = 0; i < count; ++i) item->levels[i] = (uint8_t)((10 * i + step) % 256);
    return 0;
}

int32_t V2iMeter::getAttrib(SCP::ScpMeterAttrib& attrib, uint32_t index) {
    const V2iMeterInfo::MeterItem* item = m_meterInfo.getMeterItem(index);
    if (item == nullptr) {
        (void)attrib.clear();
        return SCP::SCP_E_UNKNOWN_ADDRESS;
    }
    attrib.address = item->address;
    attrib.num = item->count;
    attrib.type = (SCP::ScpMeterAttrib::Type)item->type;
    return 0;
}

}  // namespace V2I
