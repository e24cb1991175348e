// The two health meters, "V2I:MeterLevel/A" and "V2I:MeterLevel/B", each a
// block of 150 level bytes, readable and writable whole through
// IR2dMeterAccess.
#ifndef V2ISERVER_MODULE_V2IMETERINFO_H
#define V2ISERVER_MODULE_V2IMETERINFO_H

#include <stdint.h>
#include <wchar.h>

#include <memory>

#include "SCP/ScpAttrib.h"
#include "V2IServer/module/IR2dDevInfoAccess.h"
#include "V2IServer/utility/V2iCriticalSection.h"

namespace V2I {

class V2iMeterInfo : public IR2dMeterAccess {
public:
    static constexpr unsigned kMeterItemNum = 2;
    static constexpr uint32_t kMeterLevelNum = 150;

    struct MeterItem {
        const wchar_t* address;
        uint8_t* levels;  // the item's block, not owning
        uint32_t count;
        uint32_t type;  // SCP::ScpMeterAttrib::Type
    };

    V2iMeterInfo() = default;
    V2iMeterInfo(const V2iMeterInfo&) = delete;
    V2iMeterInfo& operator=(const V2iMeterInfo&) = delete;

    // Under the lock; 0x80000000 for a null buffer or an index above 1. A
    // meter without block copies nothing.
    kerr_t getV2iMeterLevels(unsigned index, uint8_t* levels) override;
    kerr_t setV2iMeterLevels(unsigned index, const uint8_t* levels) override;
    ~V2iMeterInfo() override {}

    // Allocates and zeroes both blocks; an item whose block could not be
    // had stays empty (no address, count 0).
    kerr_t initializeCacheData();
    unsigned getMeterItemNum() const { return kMeterItemNum; }
    const MeterItem* getMeterItem(unsigned index) const { return index < kMeterItemNum ? &m_items[index] : nullptr; }
    MeterItem* getMeterItem(unsigned index) { return index < kMeterItemNum ? &m_items[index] : nullptr; }

private:
    V2iCriticalSection m_criticalSection;
    std::unique_ptr<uint8_t[]> m_levelsA;
    std::unique_ptr<uint8_t[]> m_levelsB;
    MeterItem m_items[kMeterItemNum] = {{nullptr, nullptr, 0, 0}, {nullptr, nullptr, 0, 0}};
};

}  // namespace V2I

#endif
