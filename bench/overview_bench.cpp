// The overview home screen inside a console GUI root over the installed
// descriptors' fields (product 6): building the view with the bars of every
// channel, switching between banks of the same strip count (cells moved)
// and of another count (the table reloaded), and one meter tick over the
// page shown. Baselines: re-parenting as many plain QWidgets as a bank
// switch moves, and 8 update() calls (one per bar of a page).
#include <benchmark/benchmark.h>

#include <QWidget>

#include "OrvaneGUI/View_Overview.h"
#include "gui_root_bench.h"

namespace {

using ORVANE::View_Overview;

// A built and opened overview on its own holder.
struct Overview {
    Overview() : holder(nullptr, "LayerMain", "View_Overview", true) {
        Console& c = console();
        if (!c.ok || c.root->addViewHolder(holder) != 0) return;
        UIWidgets::ViewOptions options;
        options[QStringLiteral("_Reason")] = QStringLiteral("Bookmark");
        if (c.root->openView(QStringLiteral("View_Overview"), options) < 0) return;
        rig::pumpPosted();
        view = qobject_cast<View_Overview*>(holder.instance());
    }
    ~Overview() {
        (void)console().root->closeView(QStringLiteral("LayerMain"), QString());
        rig::pumpPosted();
    }
    View_Overview::ViewHolder_Overview holder;
    View_Overview* view = nullptr;
};

// One for the program: the root takes one holder per name.
Overview& overview() {
    static Overview* o = new Overview;
    return *o;
}

void BM_OverviewConstruction(benchmark::State& state) {
    Console& c = console();
    if (!c.ok) return state.SkipWithError("no GUI root");
    for (auto _ : state) {
        UIWidgets::ViewInfo info("LayerMain", "View_Overview");
        std::unique_ptr<View_Overview> view(new View_Overview(info, c.console->mainCourse().widget()));
        benchmark::DoNotOptimize(view.get());
    }
    state.counters["bars"] = 31;
}
BENCHMARK(BM_OverviewConstruction)->Unit(benchmark::kMillisecond);

void bankSwitch(benchmark::State& state, FaderBank::KindOfFaderBank other) {
    View_Overview* view = overview().view;
    if (view == nullptr) return state.SkipWithError("no overview");
    bool flip = false;
    for (auto _ : state) {
        view->faderBankChanged(flip ? FaderBank::FADERBANK_INPUT1 : other);
        flip = !flip;
    }
    view->faderBankChanged(FaderBank::FADERBANK_INPUT1);
}
void BM_BankSwitchSameCount(benchmark::State& state) { bankSwitch(state, FaderBank::FADERBANK_INPUT2); }
void BM_BankSwitchOtherCount(benchmark::State& state) { bankSwitch(state, FaderBank::FADERBANK_STIN); }
BENCHMARK(BM_BankSwitchSameCount)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BankSwitchOtherCount)->Unit(benchmark::kMicrosecond);

void BM_MeterTick(benchmark::State& state) {
    View_Overview* view = overview().view;
    if (view == nullptr) return state.SkipWithError("no overview");
    for (auto _ : state) benchmark::DoNotOptimize(view->tickMeters());
}
BENCHMARK(BM_MeterTick)->Unit(benchmark::kMicrosecond);

// Baselines: the widget moves of a 16-strip switch, and a page's 8 repaint requests.
void BM_BaselineReparent16(benchmark::State& state) {
    (void)rig::app();
    QWidget a, b;
    std::vector<std::unique_ptr<QWidget>> cells;
    for (int i = 0; i < 16; ++i) cells.emplace_back(new QWidget(&a));
    bool flip = false;
    for (auto _ : state) {
        for (auto& w : cells) w->setParent(flip ? &a : &b);
        flip = !flip;
    }
    for (auto& w : cells) w->setParent(nullptr);
}
BENCHMARK(BM_BaselineReparent16)->Unit(benchmark::kMicrosecond);

void BM_BaselineUpdate8(benchmark::State& state) {
    (void)rig::app();
    QWidget page;
    std::vector<QWidget*> bars;
    for (int i = 0; i < 8; ++i) bars.push_back(new QWidget(&page));
    page.show();
    for (auto _ : state)
        for (QWidget* w : bars) w->update();
}
BENCHMARK(BM_BaselineUpdate8)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
