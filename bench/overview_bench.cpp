// The overview home screen inside a console GUI root over the installed
// descriptors' fields (product 6): building the view with the bars of every
// channel, switching between banks of the same strip count (cells moved)
// and of another count (the table reloaded), and one meter tick over the
// page shown. Baselines: re-parenting as many plain QWidgets as a bank
// switch moves, and 8 update() calls (one per bar of a page).
#include <benchmark/benchmark.h>

#include <stdio.h>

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
#include "OrvaneCore/FaderBank/IChStripCollection.h"
#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneCore/OrvaneChStripCollection.h"
#include "OrvaneCore/OrvaneFacadeCollection.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/OrvaneGUISystem.h"
#include "OrvaneGUI/View_Overview.h"
#include "RigApp.h"
#include "RigConsole.h"
#include "RigDraw.h"
#include "TMS/SystemThread.h"
#include "TMS/ThreadRepository.h"

namespace {

using ORVANE::OrvaneChInfo;
using ORVANE::View_Overview;

using fieldrig::Broker;

struct Bank : FaderBank::AbstractChStripCollection {
    explicit Bank(std::vector<OrvaneChInfo> s) : strips(std::move(s)) {}
    using FaderBank::AbstractChStripCollection::getChInfo;
    OrvaneChInfo getChInfo(unsigned int strip) override { return strip < strips.size() ? strips[strip] : noneChInfo(); }
    unsigned int getChStripNum() const override { return (unsigned int)strips.size(); }
    kerr_t constractStripChList() override { return 0; }
    std::vector<OrvaneChInfo> strips;
};

std::vector<OrvaneChInfo> inputs(bool reversed) {
    std::vector<OrvaneChInfo> out;
    for (int i = 0; i < 16; ++i) out.push_back(OrvaneChInfo(OrvaneChInfo::CH_CAT_INPUT, reversed ? 15 - i : i, false));
    return out;
}

// The GUI subscribes to nothing here: no other task writes.
class NoFacades : public ORVANE::IOrvaneFacadeCollection {
public:
    kerr_t initialize(const char*, TMS::ThreadLogger*) override { return 0; }
    kerr_t buildFacade(bool, unsigned int, unsigned int, bool) override { return 0; }
    kerr_t releaseFacade() override { return 0; }
};
class NoFacadeFactory : public ORVANE::IOrvaneFacadeCollectionFactory {
public:
    ORVANE::IOrvaneFacadeCollection* createFacadeCollection() override { return new NoFacades; }
};

// Two banks of the 16 inputs (in order and reversed) and one of 8 buses.
class BenchRoot : public ORVANE::OrvaneGUISystem {
public:
    ORVANE::OrvaneChStripCollection* createChStripCollection() override {
        auto* c = new ORVANE::OrvaneChStripCollection();
        (void)c->addFaderBank(FaderBank::FADERBANK_INPUT1, new Bank(inputs(false)));
        (void)c->addFaderBank(FaderBank::FADERBANK_INPUT2, new Bank(inputs(true)));
        std::vector<OrvaneChInfo> buses;
        for (int i = 0; i < 6; ++i) buses.push_back(OrvaneChInfo(OrvaneChInfo::CH_CAT_AUX, i, false));
        buses.push_back(OrvaneChInfo(OrvaneChInfo::CH_CAT_MATRIX, 0, false));
        buses.push_back(OrvaneChInfo(OrvaneChInfo::CH_CAT_MATRIX, 1, false));
        (void)c->addFaderBank(FaderBank::FADERBANK_STIN, new Bank(buses));
        return c;
    }
    kerr_t initializeSceneFacade(ModelFramework::IModelDataCollection&) override { return 0; }
    kerr_t initializeInsertActiveBlink(ModelFramework::IModelDataCollection&) override { return 0; }
};

struct Console {
    Console() {
        (void)rig::app();
        (void)rig::registerPlaceholderResources(RV8_IMAGE_TABLE);
        (void)ORVANE::OrvaneProductInfo::getInstance()->initialize();
        ORVANE::OrvaneProductInfo::getInstance()->test_SetApplicationType(ORVANE::APPLICATION_EDITOR);
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_RV8);
        ORVANE::OrvaneChInfo::test_ResetProductType();
        static TMS::TMSystem* tms = new TMS::TMSystem();
        (void)tms;
        (void)TMS::createThreadRepository();
        (void)MMSFUNC::setFieldBroker(&broker);
        static const char kDir[] = RV8_DESCRIPTOR_DIR;
        MMSFUNC::FieldCollectionForKR family;
        for (unsigned int i = 0; i < family.fieldNum(); ++i) {
            const std::string name = family.fieldInfo(i)->name;
            std::unique_ptr<MMS::Field> f(new MMS::Field(nullptr, &mutex, nullptr, nullptr, nullptr));
            const std::string file = "mms_" + name + ".xml";
            (void)f->startBuild();
            (void)MMS::XmlParser::Parse(f.get(), name.c_str(), 24, name.c_str(), 24, kDir, sizeof kDir, file.c_str(),
                                        (unsigned int)file.size() + 1, MMS::BUILD_OPTION_NONE);
            (void)f->linkBuild(1);
            (void)f->finishBuild(1);
            broker.fields[name] = f.get();
            fields[name] = std::move(f);
        }
        (void)MMSFUNC::FieldCollectionForKR::initialize();
        (void)ORVANE::setFacadeCollectionFactory(&facades);
        root.reset(new BenchRoot);
        console.reset(new rig::RigConsole(*root));
        const kerr_t ready = root->onChangeMMSStatus(ORVANE::MMSSTAT_READY);
        ok = ready == 0 && root->getChStripCollection() != nullptr;
        if (!ok) fprintf(stderr, "store-ready step: %x, strips %p\n", (unsigned)ready, (void*)root->getChStripCollection());
        console->window().show();
        rig::pumpPosted();
    }
    DeviceControl::MMSMutex mutex;
    Broker broker;
    NoFacadeFactory facades;
    std::map<std::string, std::unique_ptr<MMS::Field>> fields;
    std::unique_ptr<BenchRoot> root;
    std::unique_ptr<rig::RigConsole> console;
    bool ok = false;
};

Console& console() {
    static Console* c = new Console;  // kept to the end: the views hold the models
    return *c;
}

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
