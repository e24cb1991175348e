// A full meter packet (1400 bytes of level blocks) decoded and written into
// the editor's meter pool with setDataList, beside a baseline memcpy of the
// same bytes in the same binary.
#include <benchmark/benchmark.h>

#include <string.h>

#include <vector>

#include "KMDP/KMDPClient.h"
#include "KMDP/MeterBuffer.h"
#include "KMDP/tests/meter_accessors.h"
#include "oswrap/oswrap.h"

namespace {

const KMDP::SendProductId kId(0x7F, 0, 0, 1, 0, 0, 0, 0);
const uint32_t kKinds = 96;
const uint32_t kPoints = 64;

struct Fixture {
    METERPOOL::MeterPool pool;
    KMDP::MeterBuffer packet;

    Fixture() {
        (void)oswrap_init();
        for (uint32_t k = 0; k < kKinds; ++k) (void)pool.makePool(k, "ch", METERPOOL::METER_TYPE_LEVEL, kPoints, 6, 1000);
        (void)packet.initialize(kId, "RV8", KMDP::KMDP_PACKET_SIZE);
        std::vector<uint8_t> values(kPoints);
        // Blocks of whole slots until the packet is full.
        for (uint32_t k = 0; !packet.isOverflow(); ++k) {
            for (uint32_t i = 0; i < kPoints; ++i) values[i] = (uint8_t)((k * 5 + i) % 127);
            (void)packet.addBlock(KMDP::METER_FORMAT_LEVEL, KMDP::makeMeterId(k % kKinds, 0), values.data(), 0,
                                  (uint16_t)kPoints, false);
        }
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_DecodeIntoPool(benchmark::State& state) {
    Fixture& f = fixture();
    kmdptest::PoolDecoder decoder(f.pool);
    for (auto _ : state) {
        const kerr_t r = KMDP::parseMeterPacket(f.packet.data(), f.packet.length(), kId, "RV8", decoder);
        benchmark::DoNotOptimize(r);
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)f.packet.length());
    state.counters["blocks"] = (double)f.packet.blockCount();
}

void BM_MemcpyBaseline(benchmark::State& state) {
    Fixture& f = fixture();
    std::vector<uint8_t> out(f.packet.length());
    for (auto _ : state) {
        memcpy(out.data(), f.packet.data(), f.packet.length());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)f.packet.length());
}

BENCHMARK(BM_DecodeIntoPool);
BENCHMARK(BM_MemcpyBaseline);

}  // namespace

BENCHMARK_MAIN();
