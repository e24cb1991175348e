// A full meter packet (1400 bytes of level blocks) decoded and written into
// the editor's meter pool with setDataList, beside a plain loop over the
// same packet layout (the header checked, each block's kind, start and count
// read and its levels copied into a plain array per kind) in the same binary.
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

uint16_t be16(const uint8_t* p) { return (uint16_t)(p[0] << 8 | p[1]); }

// The same packet by hand: the 20-byte header (magic, product, kind), then
// 8-byte block heads (control, kind, start, count) each followed by one byte
// per level, and the levels copied into place.
int decodeByHand(const uint8_t* data, uint32_t length, const uint8_t* head, uint8_t (*levels)[kPoints]) {
    if (length < KMDP::KMDP_HEADER_SIZE || memcmp(data, head, KMDP::KMDP_HEADER_SIZE) != 0) return -1;
    int blocks = 0;
    for (uint32_t at = KMDP::KMDP_HEADER_SIZE; at + KMDP::KMDP_BLOCK_HEADER_SIZE <= length;) {
        const uint8_t* b = data + at;
        const uint32_t kind = b[1], start = be16(b + 4), count = be16(b + 6);
        at += KMDP::KMDP_BLOCK_HEADER_SIZE;
        if ((b[0] & KMDP::KMDP_CTRL_FORMAT) != KMDP::METER_FORMAT_LEVEL || at + count > length) return -1;
        if (kind < kKinds && start + count <= kPoints) memcpy(levels[kind] + start, data + at, count);
        at += count;
        ++blocks;
        if ((b[0] & KMDP::KMDP_CTRL_NEXT) == 0) break;
    }
    return blocks;
}

void BM_PlainLoopBaseline(benchmark::State& state) {
    Fixture& f = fixture();
    static uint8_t levels[kKinds][kPoints];
    uint8_t head[KMDP::KMDP_HEADER_SIZE];
    memcpy(head, f.packet.data(), sizeof head);
    if (decodeByHand(f.packet.data(), f.packet.length(), head, levels) != (int)f.packet.blockCount())
        return state.SkipWithError("the packet's layout is not the one decoded here");
    for (auto _ : state) {
        benchmark::DoNotOptimize(decodeByHand(f.packet.data(), f.packet.length(), head, levels));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)f.packet.length());
}

BENCHMARK(BM_DecodeIntoPool);
BENCHMARK(BM_PlainLoopBaseline);

}  // namespace

BENCHMARK_MAIN();
