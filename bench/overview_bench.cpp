// The overview home screen inside a console GUI root over the installed
// descriptors' fields (product 6): building the view with the bars of every
// channel, switching between banks of the same strip count (cells moved)
// and of another count (the table reloaded), and one meter tick over the
// page shown; fader level writes to channels whose bars stand parked off
// the page. Baselines: moving, hiding and showing as many plain QWidgets
// as a bank switch moves, hides and shows, and 8 update() calls (one per
// bar of a page), and the level writes to channels whose bars are stored
// hidden.
#include <benchmark/benchmark.h>

#include <stdio.h>

#include <chrono>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QWidget>

#include "MMS/Field.h"
#include "MMSFunc/tests/field_rig.h"
#include "MMS/MMSMutex.h"
#include "MMS/XmlParser.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "ModelFramework/TempModelData.h"
#include "OrvaneCore/FaderBank/IChStripCollection.h"
#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneCore/OrvaneChStripCollection.h"
#include "OrvaneCore/OrvaneFacadeCollection.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/OrvaneGUISystem.h"
#include "OrvaneGUI/View_Overview.h"
#include "gui_root_bench.h"
#include "hidden_channels_bench.h"
#include "RigApp.h"
#include "RigConsole.h"
#include "RigDraw.h"
#include "TMS/SystemThread.h"
#include "TMS/ThreadRepository.h"

namespace {

using ORVANE::OrvaneChInfo;
using ORVANE::View_Overview;

using guibench::console;
using guibench::Console;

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

// Each switch with the events it posts (moves, shows, layout, paint), as
// the frame after it would deliver them; "switch_us" is the switch alone. A
// round of the argument's switches is timed in tenths: "growth" is the last
// tenth's time over the first's.
void bankSwitch(benchmark::State& state, FaderBank::KindOfFaderBank other) {
    View_Overview* view = overview().view;
    if (view == nullptr) return state.SkipWithError("no overview");
    bool flip = false;
    const long run = state.range(0);
    double switchSeconds = 0;
    for (auto _ : state) {
        double first = 0, last = 0;
        for (long n = 0; n < run; ++n) {
            const auto t0 = std::chrono::steady_clock::now();
            view->faderBankChanged(flip ? FaderBank::FADERBANK_INPUT1 : other);
            const auto t1 = std::chrono::steady_clock::now();
            rig::pumpPosted();
            const auto t2 = std::chrono::steady_clock::now();
            switchSeconds += std::chrono::duration<double>(t1 - t0).count();
            const double spent = std::chrono::duration<double>(t2 - t0).count();
            if (n < run / 10) first += spent;
            if (n >= run - run / 10) last += spent;
            flip = !flip;
        }
        if (run >= 10) state.counters["growth"] = last / first;
    }
    // The switch alone; the rest of the time is its frame (events, paint).
    state.counters["switch_us"] = 1e6 * switchSeconds / (double)(state.iterations() * run);
    view->faderBankChanged(FaderBank::FADERBANK_INPUT1);
    rig::pumpPosted();
    state.SetItemsProcessed((int64_t)state.iterations() * run);
}
void BM_BankSwitchSameCount(benchmark::State& state) { bankSwitch(state, FaderBank::FADERBANK_INPUT2); }
void BM_BankSwitchOtherCount(benchmark::State& state) { bankSwitch(state, FaderBank::FADERBANK_STIN); }
// One switch a round, and one round of 1,000 (is the thousandth as fast as the first?).
BENCHMARK(BM_BankSwitchSameCount)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BankSwitchOtherCount)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BankSwitchSameCount)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BankSwitchOtherCount)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_MeterTick(benchmark::State& state) {
    View_Overview* view = overview().view;
    if (view == nullptr) return state.SkipWithError("no overview");
    for (auto _ : state) benchmark::DoNotOptimize(view->tickMeters());
}
BENCHMARK(BM_MeterTick)->Unit(benchmark::kMicrosecond);

// Fader level writes to the 16 inputs while the bus bank is shown, each
// round of 16 with its dispatch and the frame after it: the inputs' bars
// stand parked off the page ("parked"). The baseline writes as many levels
// of buses whose bars are stored hidden (no bar on or off the page shows them).
bool writeLevels(Console& c, const std::vector<OrvaneChInfo>& channels, int32_t level) {
    ModelFramework::IModelDataCollection* models = c.root->modelDataCollection();
    if (models == nullptr) return false;
    for (const OrvaneChInfo& channel : channels) {
        const std::string at = channel.toString(0) + "/Fader:0/Level:0";
        ModelFramework::IModelData* raw = nullptr;
        ModelFramework::TempModelData d;
        if (models->getModelData(raw, at.c_str(), (unsigned long)at.size() + 1) < 0 || d.initialize(raw) < 0 ||
            d.setValue(KVariant(level), 0) < 0)
            return false;
    }
    (void)c.root->onChangeMMSParam();
    rig::pumpPosted();
    return true;
}

void levelsWhileBusesShown(benchmark::State& state, const std::vector<OrvaneChInfo>& channels) {
    Console& c = console();
    View_Overview* view = overview().view;
    if (!guibench::subscribeGUI(c) || view == nullptr) return state.SkipWithError("no overview");
    view->faderBankChanged(FaderBank::FADERBANK_STIN);
    rig::pumpPosted();
    for (const OrvaneChInfo& channel : channels)
        if (!view->hasStoredCell(channel)) return state.SkipWithError("a channel shown on the page");
    bool flip = false;
    for (auto _ : state) {
        if (!writeLevels(c, channels, flip ? -1000 : -2000)) return state.SkipWithError("no write");
        flip = !flip;
    }
    state.SetItemsProcessed((int64_t)state.iterations() * (int64_t)channels.size());
    view->faderBankChanged(FaderBank::FADERBANK_INPUT1);
    rig::pumpPosted();
}

void BM_LevelsOfParkedBars(benchmark::State& state) {
    levelsWhileBusesShown(state, guibench::inputs(false));
}
BENCHMARK(BM_LevelsOfParkedBars)->Unit(benchmark::kMicrosecond);

void BM_BaselineLevelsOfStoredBars(benchmark::State& state) {
    Console& c = console();
    View_Overview* view = overview().view;
    ModelFramework::IModelDataCollection* models = c.ok ? c.root->modelDataCollection() : nullptr;
    if (view == nullptr || models == nullptr) return state.SkipWithError("no overview");
    // Channels with a level that no bank of the program shows.
    const std::vector<OrvaneChInfo> others =
        benchchannels::beyondTheBanks([&](const OrvaneChInfo& channel, const std::string& level) {
            ModelFramework::IModelData* raw = nullptr;
            if (!view->hasStoredCell(channel) ||
                models->getModelData(raw, level.c_str(), (unsigned long)level.size() + 1) < 0 || raw == nullptr)
                return false;
            ModelFramework::TempModelData held(raw);
            return true;
        });
    state.counters["channels"] = (double)others.size();
    levelsWhileBusesShown(state, others);
}
BENCHMARK(BM_BaselineLevelsOfStoredBars)->Unit(benchmark::kMicrosecond);

// Baselines, the least a switch must do with its cells, on plain widgets in a
// shown window, with the events that posts: moving 16 shown cells to other
// places (the same count), and hiding 16 to show 8 others (another count).
struct PlainCells {
    explicit PlainCells(int count) {
        (void)rig::app();
        window.resize(800, 434);
        for (int i = 0; i < count; ++i) {
            cells.emplace_back(new QWidget(&window));
            cells.back()->setGeometry(97 * i, 0, 97, 418);
        }
        window.show();
        rig::pumpPosted();
    }
    QWidget window;
    std::vector<std::unique_ptr<QWidget>> cells;
};

void BM_BaselineMove16(benchmark::State& state) {
    PlainCells plain(16);
    bool flip = false;
    for (auto _ : state) {
        for (size_t i = 0; i < plain.cells.size(); ++i)
            plain.cells[i]->move(97 * (int)(flip ? i : plain.cells.size() - 1 - i), 0);
        rig::pumpPosted();
        flip = !flip;
    }
}
BENCHMARK(BM_BaselineMove16)->Unit(benchmark::kMicrosecond);

void BM_BaselineHide16Show8(benchmark::State& state) {
    PlainCells plain(24);
    bool flip = false;
    for (auto _ : state) {
        for (size_t i = 0; i < plain.cells.size(); ++i) plain.cells[i]->setVisible((i < 16) == flip);
        rig::pumpPosted();
        flip = !flip;
    }
}
BENCHMARK(BM_BaselineHide16Show8)->Unit(benchmark::kMicrosecond);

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
