// The mini-LCD model's timer tick over 8 LCDs of 128 x 64 with 3 popups and
// 20 regions each (idle, every region blinking, every popup gliding) beside
// copying the 8 LCDs' pixels (the least a refresh of them all must do); and
// 100,000 commands through the command packets (writer, loopback, receiver)
// beside the same commands on the direct front end.
#include <benchmark/benchmark.h>
#include <stdint.h>
#include <string.h>

#include <vector>

#include "MiniLcd/MiniLcdDirectApi.h"
#include "MiniLcd/tests/minilcd_test_model.h"

namespace {

using namespace MINILCD;

constexpr uint8_t kLcds = 8;
constexpr int kCommands = 100000;

// Regions 0..7 texts, 8..15 bars, 16..19 bitmaps; popups 1..3 with a text
// and a bar each among them.
void populate(IMiniLcdApi& a, uint8_t bpp) {
    a.initCPU(0, kLcds, 8);
    for (uint8_t l = 0; l < kLcds; ++l) a.makeLCD(0, l, 128, 64, bpp, nullptr);
    for (uint8_t p = 1; p <= 3; ++p) {
        a.makePopup(0, 255, p, 40, 20);
        a.movePopup(0, 255, p, (short)(p * 24), (short)(p * 10));
        a.showPopup(0, 255, p, true);
    }
    std::vector<uint8_t> px(8 * 8);
    for (size_t i = 0; i < px.size(); ++i) px[i] = (uint8_t)(i * 3);
    const std::vector<uint8_t> bitmap = minilcdtest::wireBitmap(8, 8, LCD_BITMAP_WEB, px);
    for (uint8_t r = 0; r < 20; ++r) {
        const uint8_t frame = r % 5 == 4 ? (uint8_t)(1 + r / 5 % 3) : 0;
        const short x = frame ? 0 : (short)(r % 4 * 32), y = frame ? (short)(r < 10 ? 0 : 10) : (short)(r / 4 * 12);
        if (r < 8) {
            a.makeRegion(0, 255, r, frame, REGIONTYPE_TEXT, 16, x, y, 32, 10);
            a.setRegionFont(0, 255, r, 2, ENCTYPE_SINGLE_BYTE, XALIGN_CENTER, YALIGN_CENTER, false, false, false, 0, 0);
            a.drawRegionText(0, 255, r, "-12.5");
        } else if (r < 16) {
            a.makeRegion(0, 255, r, frame, REGIONTYPE_BAR, 0, x, y, 30, 10);
            a.setRegionBarType(0, 255, r, BARTYPE_ROUNDED, BARDIR_RIGHT);
            a.drawRegionBar(0, 255, r, 0, (uint8_t)(r * 13));
        } else {
            a.makeRegion(0, 255, r, frame, REGIONTYPE_BITMAP, 0, x, y, 8, 8);
            a.drawRegionBitmap(0, 255, r, bitmap.data(), bitmap.size());
        }
    }
}

enum Load { kIdle, kBlinking, kAnimating };

void BM_OnTimer(benchmark::State& state) {
    const uint8_t bpp = (uint8_t)state.range(0);
    const Load load = (Load)state.range(1);
    minilcdtest::HeldClock clock;
    MiniLcdDirectApi d;
    d.initialize(1);
    populate(d, bpp);
    if (load == kBlinking)
        for (uint8_t r = 0; r < 20; ++r) d.setRegionColor(0, 255, r, COLORPAT_BLACK_ON_WHITE, BLINKSPEED_FAST, true, true);
    if (load == kAnimating)
        for (uint8_t p = 1; p <= 3; ++p)
            d.animatePopup(0, 255, p, (short)(90 - p * 20), (short)(40 - p * 8), TimeLine::TIMELINE_SINE, 4, true);
    d.onTimer(0);
    // Blinking: every tick a new phase (half a period); animating: 10 ms a tick.
    const uint32_t step = load == kBlinking ? 250 : load == kAnimating ? 10 : 0;
    for (auto _ : state) {
        clock.advance(step);
        d.onTimer(0);
    }
}
BENCHMARK(BM_OnTimer)
    ->ArgsProduct({{1, 16}, {kIdle, kBlinking, kAnimating}})
    ->ArgNames({"bpp", "load"})
    ->Unit(benchmark::kMicrosecond);

void BM_OnTimer_memcpy_baseline(benchmark::State& state) {
    const size_t bytes = (size_t)128 * 64 * (size_t)state.range(0) / 8;
    std::vector<uint8_t> from(kLcds * bytes, 0x5A), to(kLcds * bytes);
    for (auto _ : state) {
        for (uint8_t l = 0; l < kLcds; ++l) memcpy(to.data() + l * bytes, from.data() + l * bytes, bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_OnTimer_memcpy_baseline)->Arg(1)->Arg(16)->ArgName("bpp")->Unit(benchmark::kMicrosecond);

// 100,000 commands of an application's kind: levels, a text, a popup
// moved, region colours and an LED, round the 8 LCDs.
void commands(IMiniLcdApi& a) {
    static const char* const kTexts[4] = {"-inf", "-12.5", "0.0", "+6.0"};
    for (int i = 0; i < kCommands; ++i) {
        const uint8_t lcd = (uint8_t)(i % kLcds);
        switch (i % 10) {
            case 0:
                a.drawRegionText(0, lcd, (uint8_t)(i / 10 % 8), kTexts[i / 10 % 4]);
                break;
            case 1:
                a.movePopup(0, lcd, (uint8_t)(1 + i % 3), (short)(i % 90), (short)(i % 40));
                break;
            case 2:
                a.setRegionColor(0, lcd, (uint8_t)(i % 8), COLORPAT_BLACK_ON_WHITE, BLINKSPEED_FAST, false, false);
                break;
            case 3:
                a.setLED(0, (uint8_t)(i % 8), 100, 200, 300, (uint16_t)i);
                break;
            default:
                a.drawRegionBar(0, lcd, (uint8_t)(8 + i % 8), 0, (uint8_t)i);
                break;
        }
    }
}

void BM_Commands_DirectApi_baseline(benchmark::State& state) {
    MiniLcdDirectApi d;
    d.initialize(1);
    populate(d, 1);
    for (auto _ : state) commands(d);
    state.SetItemsProcessed(state.iterations() * kCommands);
}
BENCHMARK(BM_Commands_DirectApi_baseline)->Unit(benchmark::kMillisecond);

void BM_Commands_Loopback(benchmark::State& state) {
    minilcdtest::SubCpus sub(1);
    minilcdtest::LoopbackRemoteApi remote;
    remote.initialize(1);
    remote.attach(sub.receivers());
    populate(remote, 1);
    for (auto _ : state) commands(remote);
    state.SetItemsProcessed(state.iterations() * kCommands);
}
BENCHMARK(BM_Commands_Loopback)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
