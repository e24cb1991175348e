// The fader's value expression as a channel strip uses it on every repaint
// and encoder tick: toText, toDegree and incDec of LevelExpression over the
// values of its 1024-entry fine table, beside a baseline of one
// std::lower_bound over the same table plus snprintf("%.2f") per value.
//
// Text entry of an effect delay (kind 20, 0.1 ms per raw value) over the
// widest range, 10 to 27000: a text that names the range's last value, one
// that names none (the whole range is searched), and a baseline of strtod
// of the same text scaled and clamped to the range.
#include <benchmark/benchmark.h>

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>

#include "Expression/LevelExpressions.h"
#include "FxAPI/fxapi_FxExpression.h"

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

PrmAttribute effectDelay() {
    PrmAttribute a;
    a.minimum = 10;
    a.maximum = 27000;
    a.step = 1;
    a.scale = 1;
    return a;
}

void fxDelayFromText(benchmark::State& state, const char* text) {
    const IExpression& e = *FXAPI::getFxExpressionCollection().get(20);
    const PrmAttribute a = effectDelay();
    const uint32_t size = (uint32_t)strlen(text) + 1;
    KVariant out;
    for (auto _ : state) {
        benchmark::DoNotOptimize(e.fromText(out, text, size, a));
        benchmark::DoNotOptimize(out);
    }
}

void BM_FxDelayFromText(benchmark::State& state) { fxDelayFromText(state, "2700.0"); }
void BM_FxDelayFromTextNoMatch(benchmark::State& state) { fxDelayFromText(state, "2700.05"); }

void BM_FxDelayStrtodBaseline(benchmark::State& state) {
    const char* text = "2700.0";
    for (auto _ : state) {
        benchmark::DoNotOptimize(text);
        const double x = strtod(text, nullptr) * 10;
        long raw = lround(x);
        raw = raw < 10 ? 10 : raw > 27000 ? 27000 : raw;
        benchmark::DoNotOptimize(raw);
    }
}

}  // namespace

BENCHMARK(BM_FxDelayFromText);
BENCHMARK(BM_FxDelayFromTextNoMatch);
BENCHMARK(BM_FxDelayStrtodBaseline);
BENCHMARK(BM_LevelToText);
BENCHMARK(BM_LevelToDegree);
BENCHMARK(BM_LevelIncDec);
BENCHMARK(BM_LowerBoundSnprintfBaseline);

BENCHMARK_MAIN();
