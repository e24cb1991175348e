// Health store writes: 10^6 setV2iParameter calls, cycling over the internal
// temperature (hold, sensor history, frequency distribution), a switch
// odometer (integrated statistics) and the device fault status, while
// statistics are collecting; beside the same writes into an int32_t array
// under a std::mutex.
#include <benchmark/benchmark.h>

#include <stdint.h>

#include <mutex>

#include "V2IServer/module/V2iParameterInfo.h"

namespace {

constexpr int kBenchWrites = 1000000;

void BM_V2iSetParameter(benchmark::State& state) {
    V2I::V2iParameterInfo store;
    (void)store.allocateDataArea();
    (void)store.initializeCacheData();
    (void)store.startStatistics();
    const KVariant temperature(2500), press(1u), fault(1u);
    for (auto _ : state) {
        for (int i = 0; i < kBenchWrites; i += 3) {
            benchmark::DoNotOptimize(store.setV2iParameter(255, 27, 0, 0, temperature));
            benchmark::DoNotOptimize(store.setV2iParameter(255, 151, (uint32_t)(i % 43), 0, press));
            benchmark::DoNotOptimize(store.setV2iParameter(255, 20, 0, 0, fault));
        }
    }
    state.SetItemsProcessed(state.iterations() * kBenchWrites);
}
BENCHMARK(BM_V2iSetParameter)->Unit(benchmark::kMillisecond);

// One row alone, to see where the mixed case spends its time.
void BM_V2iSetParameterOneRow(benchmark::State& state) {
    V2I::V2iParameterInfo store;
    (void)store.allocateDataArea();
    (void)store.initializeCacheData();
    (void)store.startStatistics();
    const uint32_t row = (uint32_t)state.range(0);
    const KVariant value = row == 27 ? KVariant(2500) : KVariant(1u);
    for (auto _ : state)
        for (int i = 0; i < kBenchWrites / 3; ++i)
            benchmark::DoNotOptimize(
                store.setV2iParameter(255, row, row == 151 ? (uint32_t)(i % 43) : 0u, 0, value));
    state.SetItemsProcessed(state.iterations() * (kBenchWrites / 3));
}
BENCHMARK(BM_V2iSetParameterOneRow)->Arg(27)->Arg(151)->Arg(20)->Unit(benchmark::kMillisecond);

void BM_Baseline_MutexArrayWrite(benchmark::State& state) {
    std::mutex lock;
    int32_t values[161 * 43] = {};
    for (auto _ : state) {
        for (int i = 0; i < kBenchWrites; i += 3) {
            {
                std::lock_guard<std::mutex> guard(lock);
                values[27] = 2500;
            }
            {
                std::lock_guard<std::mutex> guard(lock);
                values[151 * 43 + i % 43] += 1;
            }
            {
                std::lock_guard<std::mutex> guard(lock);
                values[20] = 1;
            }
            benchmark::ClobberMemory();
        }
    }
    state.SetItemsProcessed(state.iterations() * kBenchWrites);
}
BENCHMARK(BM_Baseline_MutexArrayWrite)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
