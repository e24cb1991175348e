// The product type as every other subsystem reads it, productType(), from 1
// and 4 threads, beside a plain atomic read of the same value (the baseline)
// and an accessor that takes the "ProductInfo" mutex for its read.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <atomic>

#include "OrvaneCore/OrvaneProductInfo.h"
#include "klib/klib_cfg.h"
#include "oswrap/oswrap.h"

namespace {

// Made once for the whole program: the OS wrapper, then the record with its
// mutex (its settings are wherever the benchmark runs; only the type is read).
ORVANE::OrvaneProductInfo& productInfo() {
    static ORVANE::OrvaneProductInfo* info = [] {
        if (oswrap_init() != 0) abort();
        ORVANE::OrvaneProductInfo* p = new ORVANE::OrvaneProductInfo();
        if (p->initialize() != 0) abort();
        (void)p->setProductType(ORVANE::PRODUCT_RV8, false);
        return p;
    }();
    return *info;
}

std::atomic<int32_t> g_PlainType{ORVANE::PRODUCT_RV8};

void BM_PlainAtomicRead(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(g_PlainType.load(std::memory_order_acquire));
}

void BM_ProductType(benchmark::State& state) {
    ORVANE::OrvaneProductInfo& info = productInfo();
    for (auto _ : state) benchmark::DoNotOptimize(info.productType());
}

void BM_LockedAccessor(benchmark::State& state) {
    ORVANE::OrvaneProductInfo& info = productInfo();
    for (auto _ : state) benchmark::DoNotOptimize(info.applicationType());
}

}  // namespace

BENCHMARK(BM_PlainAtomicRead)->Threads(1)->Threads(4);
BENCHMARK(BM_ProductType)->Threads(1)->Threads(4);
BENCHMARK(BM_LockedAccessor)->Threads(1)->Threads(4);

int main(int argc, char** argv) {
    (void)productInfo();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
