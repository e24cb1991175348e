// Meter packets as the editor receives them (0 to 1400 bytes) in a heap block
// of exactly their size, decoded into a fixed meter pool. Every slot's arrays
// are heap blocks of exactly their count, so a write outside a slot trips
// AddressSanitizer; the bytes of slots no block may reach stay untouched.
#include <stdint.h>
#include <stdlib.h>

#include <vector>

#include "KMDP/KMDPClient.h"
#include "KMDP/tests/meter_accessors.h"
#include "KMDP/tests/meter_layout.h"

namespace {

void check(bool ok) {
    if (!ok) abort();
}

// Counts blocks and checks what the receiver hands over lies in the packet.
class Checker : public KMDP::IClientMeterDataAccessor {
public:
    Checker(METERPOOL::MeterPool& pool, const uint8_t* begin, const uint8_t* end)
        : m_decoder(pool), m_begin(begin), m_end(end) {}
    kerr_t decodeMeterPacket(const KMDP::MeterDataBlockHeaderEx& h, const uint8_t* values, uint32_t length) override {
        check(values >= m_begin && values + length <= m_end);
        check(length == h.count() * KMDP::getDataSize(h.getDataFormat()));
        return m_decoder.decodeMeterPacket(h, values, length);
    }

private:
    kmdptest::PoolDecoder m_decoder;
    const uint8_t* m_begin;
    const uint8_t* m_end;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > KMDP::KMDP_PACKET_SIZE) return 0;
    static METERPOOL::MeterPool* pool = [] {
        auto* p = new METERPOOL::MeterPool();
        kmdptest::makeLayout(*p);
        // A slot of the raw type: no format the editor accepts writes it.
        (void)p->makePool(7, "raw", METERPOOL::METER_TYPE_RAW, 4, 6, 0);
        return p;
    }();
    std::vector<uint8_t> d(data, data + size);
    const uint8_t* bytes = d.empty() ? nullptr : d.data();
    Checker checker(*pool, bytes, bytes + size);
    const KMDP::SendProductId id(0x7F, 0, 0, 1, 0, 0, 0, 0);
    const kerr_t r = KMDP::parseMeterPacket(bytes, (uint32_t)size, id, "RV8", checker);
    check(r == 0 || r == KMDP::KMDP_E_FAIL);
    for (uint32_t i = 0; i < 4; ++i) check(pool->getMeterInfo(7)->getData(i) == 0);
    return 0;
}
