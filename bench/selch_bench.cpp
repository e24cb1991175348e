// The selected-channel screen inside a console GUI root over the installed
// descriptors' fields (product 6): the selected channel switching between
// input 1 and AUX 1 (other kind: the container and its navigation strip
// rebuild their panels, thumbnails, channel bar and menu) or between input 1
// and input 2 (one kind: the strip's bar is pointed at the other channel)
// while both are open. Baseline: the same writes and reports with one
// counting observer of the selected channel and no view. Each selection is
// timed in wall time from its write to the idle event loop.
#include <benchmark/benchmark.h>

#include <chrono>

#include <QElapsedTimer>

#include "ModelFramework/TempModelData.h"
#include "OrvaneGUI/Main/view_SelChNavigation.h"
#include "OrvaneGUI/Main/view_SelChView.h"
#include "gui_root_bench.h"

namespace {

using guibench::console;
using guibench::Console;
using guibench::subscribeGUI;
using ORVANE::OrvaneChInfo;
using ORVANE::View_SelChNavigation;
using ORVANE::View_SelChView;

const char kBenchSelectedCh[] = "/ConsoleSetup/Common:0/SelectedCH:0";

// Counts the reports of the selected channel.
class CountingObserver : public UIWidgets::PAWidget {
public:
    CountingObserver(QWidget* parent, Console& c) : UIWidgets::PAWidget(parent) {
        (void)setCollections(c.root->modelDataCollection(), c.root->expressionCollection());
        setParameterName(QString::fromLatin1(kBenchSelectedCh), 0, true);
    }
    kerr_t modelValueChanged(unsigned int, const ModelFramework::IModelData&) override {
        ++count;
        return 0;
    }
    long count = 0;
};

// One write of the selected channel and its report.
bool selectAndReport(Console& c, const OrvaneChInfo& channel) {
    ModelFramework::TempModelData d;
    ModelFramework::IModelData* raw = nullptr;
    ModelFramework::IModelDataCollection* models = c.root->modelDataCollection();
    if (models == nullptr || models->getModelData(raw, kBenchSelectedCh, sizeof kBenchSelectedCh) < 0) return false;
    if (d.initialize(raw) < 0 || d.setValue(KVariant(channel.toData()), 0) < 0) return false;
    (void)c.root->onChangeMMSParam();
    // What the selection leaves to the event loop (moves, layout, paint,
    // deferred deletions) is timed with it: the loop is run to idle.
    (void)rig::runToIdle();
    return true;
}

const OrvaneChInfo kBenchInput(OrvaneChInfo::CH_CAT_INPUT, 0, false);
const OrvaneChInfo kBenchAux(OrvaneChInfo::CH_CAT_AUX, 0, false);
const OrvaneChInfo kBenchInput2(OrvaneChInfo::CH_CAT_INPUT, 1, false);

void BM_BaselineSelectWithOneObserver(benchmark::State& state) {
    Console& c = console();
    if (!subscribeGUI(c)) return state.SkipWithError("no GUI root");
    CountingObserver observer(c.console->mainCourse().widget(), c);
    observer.show();  // a hidden widget hears no reports
    bool flip = false;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        if (!selectAndReport(c, flip ? kBenchInput : kBenchAux)) return state.SkipWithError("no write");
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        flip = !flip;
    }
    if (observer.count == 0) state.SkipWithError("the observer heard nothing");
}
// First: the views, once created, observe the channel to the end.
BENCHMARK(BM_BaselineSelectWithOneObserver)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The container and the strip on their own holders, opened once.
struct SelChScreen {
    SelChScreen()
        : container(nullptr, "LayerMain", "View_SelChView", true),
          navigation(nullptr, "LayerNavigation", "View_SelChNavigation", true) {
        Console& c = console();
        if (!c.ok || c.root->addViewHolder(container) != 0 || c.root->addViewHolder(navigation) != 0) return;
        UIWidgets::ViewOptions options;
        options[QStringLiteral("_Reason")] = QStringLiteral("Bookmark");
        if (c.root->openView(QStringLiteral("View_SelChView"), options) < 0) return;
        rig::pumpPosted();
        view = qobject_cast<View_SelChView*>(container.instance());
        strip = qobject_cast<View_SelChNavigation*>(navigation.instance());
        // The strip slides in on opening (overshooting its place on the way):
        // the selections are timed once it has come to rest.
        if (strip != nullptr) {
            QElapsedTimer opened;
            opened.start();
            const QPoint rest = c.root->viewLayer(QStringLiteral("LayerNavigation")).rect().topLeft();
            (void)rig::pumpUntil(
                [&] { return opened.elapsed() > View_SelChNavigation::kSlideMs && strip->pos() == rest; }, 3000);
        }
    }
    View_SelChView::ViewHolder_SelChView container;
    UIWidgets::DefaultViewHolder<View_SelChNavigation> navigation;
    View_SelChView* view = nullptr;
    View_SelChNavigation* strip = nullptr;
};

// Arg 0: input 1 and AUX 1; arg 1: input 1 and input 2.
void BM_SelectWithContainerAndStrip(benchmark::State& state) {
    Console& c = console();
    (void)subscribeGUI(c);
    static SelChScreen* screen = new SelChScreen;  // kept: the root holds the holders
    if (screen->view == nullptr || screen->strip == nullptr) return state.SkipWithError("no container");
    const OrvaneChInfo& other = state.range(0) == 0 ? kBenchAux : kBenchInput2;
    state.SetLabel(state.range(0) == 0 ? "other kind" : "one kind");
    bool flip = false;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        if (!selectAndReport(c, flip ? kBenchInput : other)) return state.SkipWithError("no write");
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        flip = !flip;
    }
    if (screen->strip->chBar() == nullptr || screen->view->chInfo() != (flip ? other : kBenchInput))
        state.SkipWithError("the views did not follow the channel");
}
BENCHMARK(BM_SelectWithContainerAndStrip)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
