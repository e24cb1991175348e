// Health store writes: 10^6 setV2iParameter calls, cycling over the internal
// temperature (hold, sensor history, frequency distribution), a switch
// odometer (integrated statistics) and the device fault status, while
// statistics are collecting; beside the same writes into an int32_t array
// under a std::mutex.
//
// The editor's path: with no server task every health write, read and fault
// entry reaches the null model, 10^6 calls each; beside 10^6 calls of an
// empty virtual function.
#include <benchmark/benchmark.h>

#include <stdint.h>

#include <mutex>

#include "OrvaneCore/OrvaneV2iAccessor.h"
#include "OrvaneV2I/V2iDataAccessor.h"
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

constexpr int kBenchCalls = 1000000;

// What the device-control thread calls for a temperature sample.
void BM_V2iNullAccessorSet(benchmark::State& state) {
    for (auto _ : state)
        for (int i = 0; i < kBenchCalls; ++i)
            benchmark::DoNotOptimize(V2I::getV2iDataAccessor().setV2iParameter(255, 27, 0, 0, i));
    state.SetItemsProcessed(state.iterations() * kBenchCalls);
}
BENCHMARK(BM_V2iNullAccessorSet)->Unit(benchmark::kMillisecond);

void BM_V2iNullModelGet(benchmark::State& state) {
    for (auto _ : state)
        for (int i = 0; i < kBenchCalls; ++i) {
            KVariant value;
            benchmark::DoNotOptimize(
                V2I::V2iDataAccessor::current().parameterInfo()->getV2iParameter(255, 27, 0, 0, value));
        }
    state.SetItemsProcessed(state.iterations() * kBenchCalls);
}
BENCHMARK(BM_V2iNullModelGet)->Unit(benchmark::kMillisecond);

// A battery fault change as the device-control thread reports it.
void BM_V2iNullFaultEntry(benchmark::State& state) {
    for (auto _ : state)
        for (int i = 0; i < kBenchCalls; ++i) benchmark::DoNotOptimize(addV2iFaultStatusHistory(75, 0, 0, i & 2));
    state.SetItemsProcessed(state.iterations() * kBenchCalls);
}
BENCHMARK(BM_V2iNullFaultEntry)->Unit(benchmark::kMillisecond);

struct V2iBenchCall {
    virtual ~V2iBenchCall() = default;
    virtual kerr_t call(unsigned, unsigned, unsigned, unsigned, int32_t) = 0;
};
// Kept out of line: a speculatively devirtualised and inlined body would
// measure a compare, not a call.
struct V2iBenchEmptyCall : V2iBenchCall {
    __attribute__((noinline)) kerr_t call(unsigned, unsigned, unsigned, unsigned, int32_t) override { return 0; }
};

void BM_Baseline_EmptyVirtualCall(benchmark::State& state) {
    V2iBenchEmptyCall empty;
    V2iBenchCall* target = &empty;
    benchmark::DoNotOptimize(target);
    for (auto _ : state)
        for (int i = 0; i < kBenchCalls; ++i) {
            benchmark::DoNotOptimize(target);
            benchmark::DoNotOptimize(target->call(255, 27, 0, 0, i));
        }
    state.SetItemsProcessed(state.iterations() * kBenchCalls);
}
BENCHMARK(BM_Baseline_EmptyVirtualCall)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
