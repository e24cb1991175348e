// The older family's input page inside a console GUI root (product 1, its
// inputs, slot ports and head-amp control from the console-identity
// fixture), open on input 1 fed from its expansion-slot port: 1,000 writes
// of that port's head-amp enable, each reported, so that the page turns
// its contents between head-amp and digital gain every time. Baseline: the
// same writes and reports with one counting observer and no page.
#include <benchmark/benchmark.h>

#include "MMSFunc/MMSAddress.h"
#include "ModelFramework/TempModelData.h"
#include "OrvaneGUI/Main/View_SelChInput.h"
#include "OrvaneGUI/Main/view_SelChNavigation.h"
#include "gui_root_bench.h"

namespace {

using guibench::console;
using guibench::Console;
using guibench::subscribeGUI;
using ORVANE::OrvaneChInfo;
using ORVANE::View_SelChInput;

const bool kOlderConsole = [] {
    guibench::ConsoleKind& kind = guibench::consoleKind();
    kind.product = ORVANE::PRODUCT_ZO5;
    kind.fixtureDir = RV8_OLDER_FIXTURE_DIR;
    kind.fixtureFields = {"Mixing", "Setup", "Status", "Processing", "Volatile"};
    return true;
}();

const char kOlderBenchEnable[] = "/Status/Slot:0/InputPort:0/HeadAmp:0/Enable:0";
const char kOlderBenchSelected[] = "/ConsoleSetup/Common:0/SelectedCH:0";
const char kOlderBenchSelect[] = "/Mixing/InputChannel:0/Patch:0/Select:0";
constexpr int kOlderBenchWrites = 1000;
// Written as another task writes, so that the GUI hears of each change.
constexpr unsigned int kOlderBenchWriter = 2;

bool writeOlderValue(Console& c, const char* address, const KVariant& value) {
    ModelFramework::TempModelData d;
    ModelFramework::IModelData* raw = nullptr;
    ModelFramework::IModelDataCollection* models = c.root->modelDataCollection();
    if (models == nullptr || models->getModelData(raw, address, (unsigned long)strlen(address) + 1) < 0) return false;
    return d.initialize(raw) >= 0 && d.setValue(value, 0) >= 0;
}

// On and off in turn, ending off: every write changes what the page binds.
bool writeEnableRound(Console& c) {
    static MMSFUNC::MMSAddress* a =
        new MMSFUNC::MMSAddress(c.fields.at("Status").get(), "Status", "Slot/InputPort/HeadAmp/Enable");
    if (!a->isResolved() || a->setChVector(0, 0, 0, 0, 0) < 0) return false;
    for (int i = 0; i < kOlderBenchWrites; ++i) {
        if (a->setValue(KVariant((uint8_t)(i % 2 == 0 ? 1 : 0)), 0, 0, 0, 0, kOlderBenchWriter) < 0) return false;
        (void)c.root->onChangeMMSParam();
    }
    return true;
}

class EnableObserver : public UIWidgets::PAWidget {
public:
    EnableObserver(QWidget* parent, Console& c) : UIWidgets::PAWidget(parent) {
        (void)setCollections(c.root->modelDataCollection(), c.root->expressionCollection());
        setParameterName(QString::fromLatin1(kOlderBenchEnable), 0, true);
        show();  // changes reach shown widgets only
    }
    kerr_t modelValueChanged(unsigned int, const ModelFramework::IModelData&) override {
        ++count;
        return 0;
    }
    long count = 0;
};

void BM_BaselineSlotStatusWithOneObserver(benchmark::State& state) {
    Console& c = console();
    if (!subscribeGUI(c)) return state.SkipWithError("no GUI root");
    EnableObserver observer(c.console->mainCourse().widget(), c);
    for (auto _ : state)
        if (!writeEnableRound(c)) return state.SkipWithError("no write");
    if (observer.count == 0) state.SkipWithError("the observer heard nothing");
}
BENCHMARK(BM_BaselineSlotStatusWithOneObserver)->Unit(benchmark::kMillisecond);

struct OlderInputScreen {
    OlderInputScreen()
        : page(nullptr, "LayerMain", "View_SelChInput", true),
          navigation(nullptr, "LayerNavigation", "View_SelChNavigation", true) {
        Console& c = console();
        if (!c.ok || c.root->addViewHolder(page) != 0 || c.root->addViewHolder(navigation) != 0) return;
        if (!writeOlderValue(c, kOlderBenchSelect, KVariant((uint8_t)2)) ||
            !writeOlderValue(c, kOlderBenchSelected, KVariant(OrvaneChInfo(OrvaneChInfo::CH_CAT_INPUT, 0, false).toData())))
            return;
        (void)c.root->onChangeMMSParam();
        if (c.root->openView(QStringLiteral("View_SelChInput"), UIWidgets::ViewOptions()) < 0) return;
        rig::pumpPosted();
        view = qobject_cast<View_SelChInput*>(page.instance());
    }
    UIWidgets::DefaultViewHolder<View_SelChInput> page;
    UIWidgets::DefaultViewHolder<ORVANE::View_SelChNavigation> navigation;
    View_SelChInput* view = nullptr;
};

void BM_SlotStatusWithOlderInputPage(benchmark::State& state) {
    Console& c = console();
    (void)subscribeGUI(c);
    static OlderInputScreen* screen = new OlderInputScreen;  // kept: the root holds the holders
    if (screen->view == nullptr || !screen->view->isPageOpen()) return state.SkipWithError("no input page");
    for (auto _ : state)
        if (!writeEnableRound(c)) return state.SkipWithError("no write");
    // The last write switched the head amp off: digital gain.
    if (screen->view->isAnalogSrc()) state.SkipWithError("the page did not follow the status");
}
BENCHMARK(BM_SlotStatusWithOlderInputPage)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
