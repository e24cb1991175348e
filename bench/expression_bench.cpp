// The fader's value expression as a channel strip uses it on every repaint
// and encoder tick: toText, toDegree and incDec of LevelExpression over the
// values of its 1024-entry fine table, beside a baseline of one
// std::lower_bound over the same table plus snprintf("%.2f") per value.
#include <benchmark/benchmark.h>

#include <stdio.h>

#include <algorithm>

#include "Expression/LevelExpressions.h"

namespace {

using namespace Expression;

const LevelExpression& level() {
    static const LevelExpression e;
    return e;
}

PrmAttribute fader() {
    PrmAttribute a;
    a.minimum = -32768;
    a.maximum = 1000;
    a.step = 5;
    a.scale = 100;
    return a;
}

const short* table() { return LevelExpression::fineTable(); }
constexpr uint32_t kCount = LevelExpression::kFineCount;

void BM_LevelToText(benchmark::State& state) {
    const PrmAttribute a = fader();
    char buffer[32];
    uint32_t i = 0, length = 0;
    for (auto _ : state) {
        const KVariant v(table()[i]);
        benchmark::DoNotOptimize(level().toText(buffer, length, sizeof buffer, v, a, TEXT_LONG));
        benchmark::DoNotOptimize(buffer);
        i = (i + 1) % kCount;
    }
}

void BM_LevelToDegree(benchmark::State& state) {
    const PrmAttribute a = fader();
    uint32_t i = 0, angle = 0;
    for (auto _ : state) {
        const KVariant v(table()[i]);
        benchmark::DoNotOptimize(level().toDegree(angle, v, a));
        benchmark::DoNotOptimize(angle);
        i = (i + 1) % kCount;
    }
}

void BM_LevelIncDec(benchmark::State& state) {
    const PrmAttribute a = fader();
    uint32_t i = 0;
    KVariant out;
    for (auto _ : state) {
        const KVariant v(table()[i]);
        benchmark::DoNotOptimize(level().incDec(out, v, a, 1, 5, FINENESS_FINE));
        benchmark::DoNotOptimize(out);
        i = (i + 1) % kCount;
    }
}

// The least any of the three can cost: find the value in the table and print it.
void BM_LowerBoundSnprintfBaseline(benchmark::State& state) {
    char buffer[32];
    uint32_t i = 0;
    for (auto _ : state) {
        const short v = table()[i];
        const short* p = std::lower_bound(table(), table() + kCount, v);
        benchmark::DoNotOptimize(p);
        benchmark::DoNotOptimize(snprintf(buffer, sizeof buffer, "%.2f", v * 0.01));
        benchmark::DoNotOptimize(buffer);
        i = (i + 1) % kCount;
    }
}

}  // namespace

BENCHMARK(BM_LevelToText);
BENCHMARK(BM_LevelToDegree);
BENCHMARK(BM_LevelIncDec);
BENCHMARK(BM_LowerBoundSnprintfBaseline);

BENCHMARK_MAIN();
