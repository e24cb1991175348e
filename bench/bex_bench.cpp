// The I/O rack's parameter cache: 10^5 device notifications (per-input
// parameters of 32 channels, a value in two that changes) through
// ScpParameter_Bex::setValue, beside copying the same values into a plain
// array of KVariant.
#include <benchmark/benchmark.h>

#include <vector>

#include "OrvaneBex/OrvaneScpClientApps/Bex/ScpParameter_Bex.h"
#include "TMS/SystemThread.h"

namespace {

const int kBexNotifications = 100000;

struct BexNotice {
    uint32_t index, x;
    KVariant value;
};

const std::vector<BexNotice>& bexNotices() {
    static const std::vector<BexNotice> notices = [] {
        std::vector<BexNotice> v;
        v.reserve(kBexNotifications);
        for (int i = 0; i < kBexNotifications; ++i) {
            const uint32_t index = (uint32_t)(i % 6);
            // HPF frequency and gains move, switches flip.
            const int value = index == 2 ? 200 + (i / 6) % 5800 : (index == 3 || index == 5 ? (i / 6) % 70 - 6 : (i / 12) % 2);
            v.push_back({index, (uint32_t)((i / 6) % 32), KVariant(value)});
        }
        return v;
    }();
    return notices;
}

TMS::TMSystem& bexSystem() {
    static TMS::TMSystem* system = new TMS::TMSystem();
    return *system;
}

void BM_KVariantCopies(benchmark::State& state) {
    const std::vector<BexNotice>& notices = bexNotices();
    std::vector<KVariant> cache(6 * 32);
    for (auto _ : state) {
        for (const BexNotice& n : notices) cache[n.index * 32 + n.x] = n.value;
        benchmark::DoNotOptimize(cache.data());
    }
    state.SetItemsProcessed(state.iterations() * kBexNotifications);
}

void BM_BexNotifications(benchmark::State& state) {
    (void)bexSystem();
    const std::vector<BexNotice>& notices = bexNotices();
    ORVANE::ScpParameter_Bex parameter(new ORVANE::ScpParameterList_Bex());
    (void)parameter.initialize(nullptr);
    (void)parameter.list()->setProductName("Bex4840-C3", 11);
    (void)parameter.list()->setParamSetVer("IO:1.1.1", 9);
    int32_t sum = 0;
    for (auto _ : state) {
        for (const BexNotice& n : notices) sum += parameter.setValue(0x80, n.index, n.x, 0, n.value);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kBexNotifications);
}

}  // namespace

BENCHMARK(BM_KVariantCopies)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BexNotifications)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
