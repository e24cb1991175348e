// A knob tip panel inside a console GUI root over the installed
// descriptors' fields: 1,000 ticks of its knob (each stepping the band gain
// it is bound to through its slider, one tick up and one down), beside the
// baseline of 1,000 plain writes of the same parameter, and the same ticks
// given to the panel's slider itself (what the panel adds over a slider
// step is the difference of the two).
#include <benchmark/benchmark.h>

#include <memory>

#include <QCoreApplication>

#include "Expression/ExpressionKindTable.h"
#include "ModelFramework/TempModelData.h"
#include "OrvaneGUI/Common/Widget_KnobTipItem.h"
#include "UI/GUISystem/gui_Events.h"
#include "UI/GUIWidget/gui_PASlider2.h"
#include "UI/GUIWidget/gui_PASlider2.h"
#include "gui_root_bench.h"
#include "bench_smoke.h"

namespace {

using guibench::console;
using guibench::Console;

const char kKnobBenchGain[] = "/Mixing/InputChannel:0/PEQ:0/Bank:0/BandL:0/Gain:0";
constexpr int kKnobBenchTicks = 1000;

struct KnobTipRig {
    KnobTipRig() {
        Console& c = console();
        if (!c.ok) return;
        (void)kinds.registerKinds(*const_cast<Expression::IExpressionCollection*>(c.root->expressionCollection()));
        host.reset(new UIWidgets::PAWidget(nullptr));
        (void)host->setCollections(c.root->modelDataCollection(), c.root->expressionCollection());
        host->resize(180, 85);
        host->show();
        panel = new ORVANE::Widget_KnobTipItem(host.get(), 0);
        if (panel->setMainParameter(QString::fromLatin1(kKnobBenchGain)) != 0) panel = nullptr;
        if (panel != nullptr) panel->show();
        rig::pumpPosted();
        const QByteArray a(kKnobBenchGain);
        ModelFramework::IModelData* raw = nullptr;
        if (c.root->modelDataCollection()->getModelData(raw, a.constData(), (unsigned long)a.size() + 1) < 0 ||
            gain.initialize(raw) < 0)
            panel = nullptr;
    }
    Expression::ExpressionKindTable kinds;
    std::unique_ptr<UIWidgets::PAWidget> host;
    ORVANE::Widget_KnobTipItem* panel = nullptr;
    ModelFramework::TempModelData gain;
};

KnobTipRig& knobRig() {
    static KnobTipRig* r = new KnobTipRig;  // kept to the end, as the console is
    return *r;
}

void BM_Baseline_KnobTip_1000PlainWrites(benchmark::State& state) {
    KnobTipRig& r = knobRig();
    if (r.panel == nullptr) {
        state.SkipWithError("no panel");
        return;
    }
    const KVariant values[2] = {KVariant((int16_t)10), KVariant((int16_t)0)};
    for (auto _ : state)
        for (int i = 0; i < kKnobBenchTicks; ++i) benchmark::DoNotOptimize(r.gain.setValue(values[i & 1], 0));
}
BENCHMARK(BM_Baseline_KnobTip_1000PlainWrites)->Iterations(rv8bench::iterations(200));

void BM_KnobTip_1000TicksOnAPanel(benchmark::State& state) {
    KnobTipRig& r = knobRig();
    if (r.panel == nullptr) {
        state.SkipWithError("no panel");
        return;
    }
    UIWidgets::HUIEncoderEvent up(UIWidgets::PanelId(0xC0000u), 1, 0, false);
    UIWidgets::HUIEncoderEvent down(UIWidgets::PanelId(0xC0000u), -1, 0, false);
    for (auto _ : state)
        for (int i = 0; i < kKnobBenchTicks; ++i) benchmark::DoNotOptimize(r.panel->panelEncoderTick(i & 1 ? &down : &up));
    state.counters["gain"] = (double)r.gain.value(false, nullptr).toInt32();
}
BENCHMARK(BM_KnobTip_1000TicksOnAPanel)->Iterations(rv8bench::iterations(200));

void BM_KnobTip_1000TicksOnItsSliderAlone(benchmark::State& state) {
    KnobTipRig& r = knobRig();
    if (r.panel == nullptr || r.panel->slider() == nullptr) {
        state.SkipWithError("no panel");
        return;
    }
    UIWidgets::PASlider2* slider = r.panel->slider();
    UIWidgets::HUIEncoderEvent up(UIWidgets::PanelId(0xC0000u), 1, 0, false);
    UIWidgets::HUIEncoderEvent down(UIWidgets::PanelId(0xC0000u), -1, 0, false);
    for (auto _ : state)
        for (int i = 0; i < kKnobBenchTicks; ++i)
            benchmark::DoNotOptimize(QCoreApplication::sendEvent(slider, i & 1 ? &down : &up));
}
BENCHMARK(BM_KnobTip_1000TicksOnItsSliderAlone)->Iterations(rv8bench::iterations(200));

}  // namespace

BENCHMARK_MAIN();
