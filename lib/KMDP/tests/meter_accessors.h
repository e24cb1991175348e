// The two owners' accessors between the meter protocol and a meter pool: the
// editor's block decode (each received block written into its pool slot) and
// the console's block encode (one block of a pool slot's values per meter).
#ifndef KMDP_TESTS_METER_ACCESSORS_H
#define KMDP_TESTS_METER_ACCESSORS_H

#include <functional>
#include <vector>

#include "KMDP/KMDPClient.h"
#include "KMDP/KMDPServer.h"
#include "MeterPool/MeterPool.h"

namespace kmdptest {

const uint32_t kMaxMeterKind = 96;

// The product id both ends of the tests announce.
const KMDP::SendProductId kId(0x7F, 0, 0, 1, 0, 0, 0, 0);

// The editor's decode: the meter kind is a pool slot index. Level data goes to
// slots of type 1 or 2, hold data to such slots that keep holds, gain
// reduction to slots of type 3; everything else is refused.
class PoolDecoder : public KMDP::IClientMeterDataAccessor {
public:
    explicit PoolDecoder(METERPOOL::MeterPool& pool) : m_pool(pool) {}

    kerr_t decodeMeterPacket(const KMDP::MeterDataBlockHeaderEx& header, const uint8_t* values,
                             uint32_t length) override {
        const uint32_t kind = header.meterKind();
        if (kind > kMaxMeterKind) return KMDP::KMDP_E_FAIL;
        const METERPOOL::MeterPool::MeterInfo* slot = m_pool.getMeterInfo(kind);
        if (slot == nullptr) return KMDP::KMDP_E_FAIL;
        const METERPOOL::MeterType type = slot->type();
        const bool level = type == METERPOOL::METER_TYPE_LEVEL || type == METERPOOL::METER_TYPE_LEVEL_M18;
        bool hold = false;
        switch (header.getDataFormat()) {
        case KMDP::METER_FORMAT_LEVEL:
            if (!level) return KMDP::KMDP_E_FAIL;
            break;
        case KMDP::METER_FORMAT_HOLD:
            if (!level || !slot->keepsHolds()) return KMDP::KMDP_E_FAIL;
            hold = true;
            break;
        case KMDP::METER_FORMAT_GR:
            if (type != METERPOOL::METER_TYPE_GR) return KMDP::KMDP_E_FAIL;
            break;
        default: return KMDP::KMDP_E_FAIL;
        }
        const uint32_t count = header.count() < length ? header.count() : length;
        ++m_blocks;
        return m_pool.setDataList(kind, header.start(), values, count, hold);
    }

    unsigned blocks() const { return m_blocks; }

private:
    METERPOOL::MeterPool& m_pool;
    unsigned m_blocks = 0;
};

// The console's encode: the format follows the slot's type, the count is
// limited to the values from the start, and one block is added (a block that
// does not fit shows as the buffer's overflow flag, not as a failure).
class PoolEncoder : public KMDP::IServerMeterDataAccessor {
public:
    explicit PoolEncoder(METERPOOL::MeterPool& pool) : m_pool(pool) {}

    kerr_t encodeMeterPacket(KMDP::IMeterBuffer& buffer, const KMDP::MeterId& id, uint32_t start,
                             uint32_t count) override {
        const uint32_t kind = KMDP::meterKindOf(id);
        const bool hold = KMDP::meterSelectorOf(id) == 1;
        const METERPOOL::MeterPool::MeterInfo* slot = m_pool.getMeterInfo(kind);
        if (slot == nullptr || start >= slot->count()) return KMDP::KMDP_E_FAIL;
        KMDP::MeterFormat format;
        switch (slot->type()) {
        case METERPOOL::METER_TYPE_LEVEL:
        case METERPOOL::METER_TYPE_LEVEL_M18: format = hold ? KMDP::METER_FORMAT_HOLD : KMDP::METER_FORMAT_LEVEL; break;
        case METERPOOL::METER_TYPE_GR: format = KMDP::METER_FORMAT_GR; break;
        default: format = KMDP::METER_FORMAT_RAW; break;
        }
        if (count > slot->count() - start) count = slot->count() - start;
        if (count > 0xFFFF) count = 0xFFFF;
        m_values.resize(count);
        for (uint32_t i = 0; i < count; ++i)
            m_values[i] = hold ? slot->getHoldData(start + i) : slot->getData(start + i);
        (void)buffer.addBlock(format, id, m_values.data(), (uint16_t)start, (uint16_t)count, false);
        return 0;
    }

    void issueEvent(KMDP::ISSUE_EVENT_TYPE type) override {
        if (m_onSent) m_onSent(type);
    }

    std::function<void(KMDP::ISSUE_EVENT_TYPE)> m_onSent;

private:
    METERPOOL::MeterPool& m_pool;
    std::vector<uint8_t> m_values;
};

}  // namespace kmdptest

#endif
