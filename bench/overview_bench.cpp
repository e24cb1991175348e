// The overview home screen inside a console GUI root over the installed
// descriptors' fields (product 6): building the view with the bars of every
// channel, switching between banks of the same strip count (cells moved)
// and of another count (the table reloaded), each from the bank key's write
// to the idle event loop, and one meter tick over the page shown after a
// meter packet, painted; fader level writes to channels whose bars stand
// parked off the page. Baselines: moving, hiding and showing as many plain
// QWidgets as a bank switch moves, hides and shows, as many meter bars
// painted as plain fills, and the level writes to channels whose bars are
// stored hidden.
#include <benchmark/benchmark.h>

#include <stdio.h>

#include <chrono>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QPainter>
#include <QWidget>

#include <random>

#include "MMS/Field.h"
#include "MMSFunc/tests/field_rig.h"
#include "MMS/MMSMutex.h"
#include "MMS/XmlParser.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "ModelFramework/TempModelData.h"
#include "OrvaneCore/FaderBank/IChStripCollection.h"
#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneCore/OrvaneChStripCollection.h"
#include "OrvaneCore/FaderBank/DCAChList.h"
#include "OrvaneCore/OrvaneFacadeCollection.h"
#include "OrvaneCore/OrvaneMeterPool.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/OrvaneGUISystem.h"
#include "OrvaneGUI/Common/BarPicture.h"
#include "OrvaneGUI/Common/Widget_ChBar.h"
#include "OrvaneGUI/View_Overview.h"
#include "UI/GUIWidget/gui_PAMeter.h"
#include "gui_root_bench.h"
#include "hidden_channels_bench.h"
#include "RigApp.h"
#include "RigConsole.h"
#include "RigDraw.h"
#include "TMS/SystemThread.h"
#include "TMS/ThreadRepository.h"
#include "bench_smoke.h"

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

// The meters of the bars shown on the page.
int pageMeters(View_Overview& view) {
    int meters = 0;
    for (ORVANE::Widget_ChBar* bar : view.chBars()) {
        if (bar == nullptr || !bar->isVisible()) continue;
        const QRect at(bar->mapTo(&view, QPoint(0, 0)), bar->size());
        if (at.intersects(view.rect())) meters += bar->findChildren<UIWidgets::PAMeter*>().size();
    }
    return meters;
}

unsigned int picturePaints(const View_Overview& view) {
    unsigned int n = 0;
    for (const ORVANE::Widget_ChBar* bar : view.findChildren<ORVANE::Widget_ChBar*>())
        if (bar->picture() != nullptr) n += bar->picture()->picturePaints();
    return n;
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

// One bank switch as the bank key makes it: the selected bank written and
// dispatched, the fader bank's call to the views that show a bank (the
// bench's strip collection holds plain banks, so the bench makes the call the
// real fader bank makes on that write), and the event loop run to idle
// (moves, shows, layout, paint). False when the overview was not told.
bool switchBank(Console& c, FaderBank::KindOfFaderBank kind) {
    static const char selected[] = "/ConsoleSetup/FaderBank:0/SelectedBank:0";
    ModelFramework::IModelDataCollection* models = c.root->modelDataCollection();
    ModelFramework::IModelData* raw = nullptr;
    ModelFramework::TempModelData d;
    if (models == nullptr || models->getModelData(raw, selected, sizeof selected) < 0 || d.initialize(raw) < 0 ||
        d.setValue(KVariant((int32_t)kind), 0) < 0)
        return false;
    (void)c.root->onChangeMMSParam();
    FaderBank::DCAChList* banks = FaderBank::DCAChList::getInstance();
    if (banks->requestFaderBankChanged() != 0 || banks->update() != 0) return false;
    (void)rig::runToIdle();
    return true;
}

// Each switch timed in wall time from the key's write to the idle loop. A
// round of the argument's switches is timed in tenths: "growth" is the last
// tenth's time over the first's.
void bankSwitch(benchmark::State& state, FaderBank::KindOfFaderBank other) {
    Console& c = console();
    View_Overview* view = overview().view;
    if (view == nullptr) return state.SkipWithError("no overview");
    bool flip = false;
    const long run = state.range(0);
    const unsigned int pictures = picturePaints(*view);
    for (auto _ : state) {
        double first = 0, last = 0, round = 0;
        for (long n = 0; n < run; ++n) {
            const FaderBank::KindOfFaderBank kind = flip ? FaderBank::FADERBANK_INPUT1 : other;
            const auto t0 = std::chrono::steady_clock::now();
            if (!switchBank(c, kind)) return state.SkipWithError("no switch");
            const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            round += spent;
            if (n < run / 10) first += spent;
            if (n >= run - run / 10) last += spent;
            flip = !flip;
        }
        state.SetIterationTime(round / (double)run);
        if (run >= 10) state.counters["growth"] = last / first;
    }
    // Bars drawn from the pictures they kept, a switch.
    state.counters["pictures"] = (double)(picturePaints(*view) - pictures) / (double)(state.iterations() * run);
    (void)switchBank(c, FaderBank::FADERBANK_INPUT1);
    if (view->faderBank() != FaderBank::FADERBANK_INPUT1) state.SkipWithError("the overview did not follow");
    state.SetItemsProcessed((int64_t)state.iterations() * run);
}
void BM_BankSwitchSameCount(benchmark::State& state) { bankSwitch(state, FaderBank::FADERBANK_INPUT2); }
void BM_BankSwitchOtherCount(benchmark::State& state) { bankSwitch(state, FaderBank::FADERBANK_STIN); }
// One switch a round, and one round of 1,000 (is the thousandth as fast as the
// first?); the time is that of one switch either way.
BENCHMARK(BM_BankSwitchSameCount)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BankSwitchOtherCount)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BankSwitchSameCount)->Arg(1000)->Iterations(rv8bench::iterations(1))->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BankSwitchOtherCount)->Arg(1000)->Iterations(rv8bench::iterations(1))->UseManualTime()->Unit(benchmark::kMicrosecond);

// New levels for every meter of the pool, as one meter packet brings them.
void writeEveryMeter(std::mt19937& random) {
    ORVANE::OrvaneMeterPool& pool = ORVANE::OrvaneMeterPool::getInstance();
    uint8_t levels[256];
    for (unsigned int category = 0; category < ORVANE::OrvaneMeterPool::CATEGORY_NUM; ++category) {
        const METERPOOL::MeterPool::MeterInfo* info = pool.getMeterInfo(category);
        if (info == nullptr) continue;
        const uint32_t count = info->count() < 256 ? info->count() : 256;
        for (uint32_t i = 0; i < count; ++i) levels[i] = (uint8_t)(random() % 128);
        (void)pool.setDataList(category, 0, levels, count, false);
    }
}

// Counts the paint events the application delivers.
struct PaintCounter : QObject {
    PaintCounter() { QCoreApplication::instance()->installEventFilter(this); }
    ~PaintCounter() override { QCoreApplication::instance()->removeEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
    long paints = 0;
};

// One meter tick over the page shown after a meter packet moved every level:
// the bars read their meters and repaint those that moved, timed to the idle
// loop (the paint included). The packet's writes are not timed.
void BM_MeterTick(benchmark::State& state) {
    View_Overview* view = overview().view;
    if (view == nullptr) return state.SkipWithError("no overview");
    std::mt19937 random(7);
    PaintCounter counter;
    for (auto _ : state) {
        writeEveryMeter(random);
        const auto t0 = std::chrono::steady_clock::now();
        (void)view->tickMeters();
        (void)rig::runToIdle();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    if (counter.paints == 0) state.SkipWithError("no meter painted");
    state.counters["paints"] = (double)counter.paints / (double)state.iterations();
    state.counters["meters"] = (double)pageMeters(*view);
}
BENCHMARK(BM_MeterTick)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The baseline of the tick: as many meter bars as the page holds, painted as
// plain fills of their levels by 8 plain widgets (one per bar) through the
// event loop, after the same packet.
class PlainMeterBars : public QWidget {
public:
    PlainMeterBars(QWidget* parent, int bars) : QWidget(parent), levels((size_t)bars, 0) {}
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(meterArea(), Qt::black);
        for (size_t i = 0; i < levels.size(); ++i) {
            const int h = levels[i] * 40 / 128;
            p.fillRect(QRect(4 + 5 * (int)i, 44 - h, 3, h), QColor(0x30, 0xd0, 0x30));
        }
    }
    QRect meterArea() const { return QRect(4, 4, 5 * (int)levels.size(), 40); }
    std::vector<int> levels;
};

void BM_BaselinePaintMeterBars(benchmark::State& state) {
    View_Overview* view = overview().view;
    if (view == nullptr) return state.SkipWithError("no overview");
    const int meters = pageMeters(*view);
    QWidget page;
    page.resize(800, 434);
    std::vector<PlainMeterBars*> bars;
    for (int i = 0; i < 8; ++i) {
        bars.push_back(new PlainMeterBars(&page, (meters + 7 - i) / 8));
        bars.back()->setGeometry(97 * i, 0, 97, 418);
    }
    page.show();
    (void)rig::runToIdle();
    std::mt19937 random(7);
    ORVANE::OrvaneMeterPool& pool = ORVANE::OrvaneMeterPool::getInstance();
    const METERPOOL::MeterPool::MeterInfo* info = pool.getMeterInfo(
        ORVANE::OrvaneMeterPool::getCategory(0, ORVANE::OrvaneMeterPool::METERING_POINT_POST_ON));
    if (info == nullptr) return state.SkipWithError("no input meters");
    for (auto _ : state) {
        writeEveryMeter(random);
        const auto t0 = std::chrono::steady_clock::now();
        for (size_t b = 0; b < bars.size(); ++b) {
            for (size_t i = 0; i < bars[b]->levels.size(); ++i)
                bars[b]->levels[i] = info->getData((uint32_t)((b * 8 + i) % 16));
            bars[b]->update(bars[b]->meterArea());
        }
        (void)rig::runToIdle();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    state.counters["meters"] = meters;
}
BENCHMARK(BM_BaselinePaintMeterBars)->UseManualTime()->Unit(benchmark::kMicrosecond);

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

// Timed as the switches are, in wall time to the idle loop.
template <class Step>
void timedToIdle(benchmark::State& state, Step step) {
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        step();
        (void)rig::runToIdle();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
}

void BM_BaselineMove16(benchmark::State& state) {
    PlainCells plain(16);
    bool flip = false;
    timedToIdle(state, [&] {
        for (size_t i = 0; i < plain.cells.size(); ++i)
            plain.cells[i]->move(97 * (int)(flip ? i : plain.cells.size() - 1 - i), 0);
        flip = !flip;
    });
}
BENCHMARK(BM_BaselineMove16)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_BaselineHide16Show8(benchmark::State& state) {
    PlainCells plain(24);
    bool flip = false;
    timedToIdle(state, [&] {
        for (size_t i = 0; i < plain.cells.size(); ++i) plain.cells[i]->setVisible((i < 16) == flip);
        flip = !flip;
    });
}
BENCHMARK(BM_BaselineHide16Show8)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
