// The input page inside a console GUI root over the installed descriptors'
// fields (product 6), open on input 3 fed from Dante port 5: 1,000 writes of
// that port's patch status and of the Dante sync, each reported, so that the
// page re-reads its sides and shows or hides its overlays every time.
// Baseline: the same writes and reports with one counting observer of the
// two parameters and no page.
#include <benchmark/benchmark.h>

#include "MMSFunc/MMSAddress.h"
#include "ModelFramework/TempModelData.h"
#include "OrvaneCore/PatchValue.h"
#include "OrvaneGUI/Main/View_SelChInput_DRAV.h"
#include "OrvaneGUI/Main/view_SelChNavigation.h"
#include "gui_root_bench.h"

namespace {

using guibench::console;
using guibench::Console;
using guibench::subscribeGUI;
using ORVANE::OrvaneChInfo;
using ORVANE::View_SelChInput_DRAV;

const char kInputBenchStatus[] = "/Status/Dante:0/InputPort:5/Patch:0/Status:0";
const char kInputBenchSync[] = "/Status/Dante:0/DanteInformation:0/Sync:0";
const char kInputBenchSelected[] = "/ConsoleSetup/Common:0/SelectedCH:0";
const char kInputBenchSource[] = "/Mixing/InputChannel:3/Patch:0/Source:0";
constexpr int kInputBenchWrites = 1000;

bool writeValue(Console& c, const char* address, const KVariant& value) {
    ModelFramework::TempModelData d;
    ModelFramework::IModelData* raw = nullptr;
    ModelFramework::IModelDataCollection* models = c.root->modelDataCollection();
    if (models == nullptr || models->getModelData(raw, address, (unsigned long)strlen(address) + 1) < 0) return false;
    return d.initialize(raw) >= 0 && d.setValue(value, 0) >= 0;
}

// The store's addresses the sync task writes: the port's patch status and
// the network sync.
struct DanteStatusAddresses {
    explicit DanteStatusAddresses(Console& c)
        : status(c.fields.at("Status").get(), "Status", "Dante/InputPort/Patch/Status"),
          sync(c.fields.at("Status").get(), "Status", "Dante/DanteInformation/Sync") {
        ok = status.isResolved() && sync.isResolved() && status.setChVector(0, 5, 0, 0, 0) >= 0;
    }
    MMSFUNC::MMSAddress status, sync;
    bool ok = false;
};

// Written as another task writes, so that the GUI hears of each change.
constexpr unsigned int kInputBenchWriter = 2;

// Status 1 and 3 in turn with the sync between 7 and 0: every write changes
// what the page shows.
bool writeStatusRound(Console& c) {
    static DanteStatusAddresses* a = new DanteStatusAddresses(c);
    if (!a->ok) return false;
    for (int i = 0; i < kInputBenchWrites / 2; ++i) {
        if (a->status.setValue(KVariant((uint32_t)(i % 2 == 0 ? 1 : 3)), 0, 0, 0, 0, kInputBenchWriter) < 0 ||
            a->sync.setValue(KVariant((uint32_t)(i % 4 < 2 ? 7 : 0)), 0, 0, 0, 0, kInputBenchWriter) < 0)
            return false;
        (void)c.root->onChangeMMSParam();
    }
    return true;
}

class StatusObserver : public UIWidgets::PAWidget {
public:
    StatusObserver(QWidget* parent, Console& c) : UIWidgets::PAWidget(parent) {
        (void)setCollections(c.root->modelDataCollection(), c.root->expressionCollection());
        setParameterName(QString::fromLatin1(kInputBenchStatus), 0, true);
        setParameterName(QString::fromLatin1(kInputBenchSync), 1, true);
        // Changes reach shown widgets only.
        show();
    }
    kerr_t modelValueChanged(unsigned int, const ModelFramework::IModelData&) override {
        ++count;
        return 0;
    }
    long count = 0;
};

void BM_BaselineDanteStatusWithOneObserver(benchmark::State& state) {
    Console& c = console();
    if (!subscribeGUI(c)) return state.SkipWithError("no GUI root");
    StatusObserver observer(c.console->mainCourse().widget(), c);
    for (auto _ : state)
        if (!writeStatusRound(c)) return state.SkipWithError("no write");
    if (observer.count == 0) state.SkipWithError("the observer heard nothing");
}
BENCHMARK(BM_BaselineDanteStatusWithOneObserver)->Unit(benchmark::kMillisecond);

struct InputPageScreen {
    InputPageScreen()
        : page(nullptr, "LayerMain", "View_SelChInput", true),
          navigation(nullptr, "LayerNavigation", "View_SelChNavigation", true) {
        Console& c = console();
        if (!c.ok || c.root->addViewHolder(page) != 0 || c.root->addViewHolder(navigation) != 0) return;
        if (!writeValue(c, kInputBenchSource, KVariant(ORVANE::PatchValue(0, 12, 0, 0, 5).toData())) ||
            !writeValue(c, kInputBenchSelected, KVariant(OrvaneChInfo(OrvaneChInfo::CH_CAT_INPUT, 3, false).toData())))
            return;
        (void)c.root->onChangeMMSParam();
        if (c.root->openView(QStringLiteral("View_SelChInput"), UIWidgets::ViewOptions()) < 0) return;
        rig::pumpPosted();
        view = qobject_cast<View_SelChInput_DRAV*>(page.instance());
    }
    UIWidgets::DefaultViewHolder<View_SelChInput_DRAV> page;
    UIWidgets::DefaultViewHolder<ORVANE::View_SelChNavigation> navigation;
    View_SelChInput_DRAV* view = nullptr;
};

void BM_DanteStatusWithInputPage(benchmark::State& state) {
    Console& c = console();
    (void)subscribeGUI(c);
    static InputPageScreen* screen = new InputPageScreen;  // kept: the root holds the holders
    if (screen->view == nullptr || !screen->view->isPageOpen()) return state.SkipWithError("no input page");
    for (auto _ : state)
        if (!writeStatusRound(c)) return state.SkipWithError("no write");
    // The last round ends on status 3: the error overlay.
    if (screen->view->getDanteStatus(View_SelChInput_DRAV::BASE_CH_MONO) != 2)
        state.SkipWithError("the page did not follow the status");
}
BENCHMARK(BM_DanteStatusWithInputPage)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
