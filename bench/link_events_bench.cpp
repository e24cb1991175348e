// The console link's hot paths on the editor: the "NotifySyncStatus" event,
// built on every change of the synchronisation counts and read back by the
// peer, beside printing its text with snprintf; and one meter frame of all 97
// categories encoded from the pool after the key-in mirroring step, beside a
// plain loop writing the same blocks from plain level arrays.
#include <benchmark/benchmark.h>
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "KMDP/MeterBuffer.h"
#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneCore/OrvaneEventMaker.h"
#include "OrvaneCore/OrvaneKMDPUnicastServer.h"
#include "OrvaneCore/OrvaneMeterPool.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "comctrl/Core/EventMessengerProtocol.h"
#include "klib/klib_string.h"

namespace {

ORVANE::SyncStatusInfo counts() {
    ORVANE::SyncStatusInfo info;
    for (unsigned int i = 0; i < ORVANE::SyncStatusInfo::COUNT_NUM; ++i) info.count[i] = 100 + i * 7;
    return info;
}

// Reads the counts back the way the executor does.
uint32_t parseCounts(const std::string& fields) {
    uint32_t sum = 0;
    size_t offset = 0;
    while (offset < fields.size()) {
        const char *key = nullptr, *value = nullptr;
        uint32_t kl = 0, vl = 0, next = 0;
        if (ComControl::evtpParseCommand(&key, &kl, &value, &vl, fields.c_str() + offset,
                                         (uint32_t)(fields.size() - offset), &next) != 0 || next == 0)
            break;
        uint32_t n = 0;
        (void)klib_strntoul(&n, value, nullptr, 10, vl);
        sum += n;
        offset += next;
    }
    return sum;
}

void BM_NotifySyncStatus_BuildAndParse(benchmark::State& state) {
    const ORVANE::SyncStatusInfo info = counts();
    std::string name, fields;
    for (auto _ : state) {
        (void)ORVANE::OrvaneEventMaker::notifySyncStatus(name, fields, info);
        benchmark::DoNotOptimize(parseCounts(fields));
    }
}
BENCHMARK(BM_NotifySyncStatus_BuildAndParse);

void BM_NotifySyncStatus_SnprintfBaseline(benchmark::State& state) {
    const ORVANE::SyncStatusInfo info = counts();
    const uint32_t* c = info.count;
    char text[256];
    for (auto _ : state) {
        snprintf(text, sizeof text,
                 "SCN0INI:%d SCN0REQ:%d SCN1INI:%d SCN1REQ:%d LIB0INI:%d LIB0REQ:%d LIB1INI:%d LIB1REQ:%d "
                 "LIB2INI:%d LIB2REQ:%d",
                 (int)c[0], (int)c[1], (int)c[2], (int)c[3], (int)c[4], (int)c[5], (int)c[6], (int)c[7], (int)c[8],
                 (int)c[9]);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_NotifySyncStatus_SnprintfBaseline);

ORVANE::OrvaneMeterPool& pool() {
    static ORVANE::OrvaneMeterPool* p = [] {
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_RV8);
        ORVANE::OrvaneChInfo::test_ResetProductType();
        ORVANE::OrvaneMeterPool* made = new ORVANE::OrvaneMeterPool();
        for (const auto& row : ORVANE::OrvaneMeterPool::m_ConstructInfo_DRAV)
            for (unsigned int i = 0; i < row.count; ++i) (void)made->setData(row.id, i, (uint8_t)(60 + i), false);
        return made;
    }();
    return *p;
}

void BM_MeterFrame_UpdateAndEncode(benchmark::State& state) {
    ORVANE::OrvaneMeterPool& p = pool();
    ORVANE::OrvaneKMDPUnicastServer server(p);
    KMDP::MeterBuffer buffer;
    (void)buffer.initialize(KMDP::SendProductId(), "RV8", 8192);
    size_t bytes = 0;
    for (auto _ : state) {
        (void)p.update();
        buffer.clearAllBlocks(true);
        for (unsigned int c = 0; c < ORVANE::OrvaneMeterPool::CATEGORY_NUM; ++c)
            (void)server.encodeMeterPacket(buffer, KMDP::makeMeterId(c, 0), 0, 0xFFFFFFFFu);
        bytes = buffer.length();
        benchmark::DoNotOptimize(buffer.data());
    }
    state.counters["bytes"] = (double)bytes;
}
BENCHMARK(BM_MeterFrame_UpdateAndEncode);

// The same frame by hand from plain level arrays: per category an 8-byte
// block head (control with the next-block bit, kind, start, count) and the
// levels copied behind it, at most 256 a block as the encoder sends them.
void BM_MeterFrame_PlainLoopBaseline(benchmark::State& state) {
    std::vector<std::vector<uint8_t>> levels;
    size_t total = KMDP::KMDP_HEADER_SIZE;
    for (const auto& row : ORVANE::OrvaneMeterPool::m_ConstructInfo_DRAV) {
        const unsigned int n = row.count < 256 ? row.count : 256;
        levels.emplace_back(n, (uint8_t)0x5A);
        total += KMDP::KMDP_BLOCK_HEADER_SIZE + n;
    }
    std::vector<uint8_t> frame(total);
    for (auto _ : state) {
        size_t at = KMDP::KMDP_HEADER_SIZE, last = 0;
        for (size_t c = 0; c < levels.size(); ++c) {
            const size_t n = levels[c].size();
            if (n == 0) continue;
            uint8_t* b = frame.data() + at;
            if (last != 0) frame[last] |= KMDP::KMDP_CTRL_NEXT;
            b[0] = (uint8_t)KMDP::METER_FORMAT_LEVEL;
            b[1] = (uint8_t)c;
            b[2] = b[3] = b[4] = b[5] = 0;
            b[6] = (uint8_t)(n >> 8);
            b[7] = (uint8_t)n;
            memcpy(b + KMDP::KMDP_BLOCK_HEADER_SIZE, levels[c].data(), n);
            last = at;
            at += KMDP::KMDP_BLOCK_HEADER_SIZE + n;
        }
        benchmark::DoNotOptimize(frame.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MeterFrame_PlainLoopBaseline);

}  // namespace

BENCHMARK_MAIN();
