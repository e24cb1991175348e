// The console GUI root's parameter dispatch: one onChangeMMSParam (what the
// 30 ms tick runs) after 1, 50 and 500 changed parameters, with 2000 shown
// widgets bound to parameters of the field, beside the baseline: a model
// core's notify() over a second field of the same shape after the same
// changes, with one counting observer on each of 2000 parameters. The
// writes themselves are outside the timing in both; the widgets' repaints
// are requested, not run.
#include <benchmark/benchmark.h>
#include <stdio.h>

#include <memory>
#include <string>
#include <vector>

#include "MMS/Field.h"
#include "MMS/MMSMutex.h"
#include "MMS/Parameter.h"
#include "MMSFunc/FieldBroker.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "ModelFramework/ModelCore.h"
#include "OrvaneCore/OrvaneFacadeCollection.h"
#include "OrvaneGUI/OrvaneGUISystem.h"
#include "RigApp.h"
#include "UI/GUISystem/gui_PAWidget.h"
#include "UI/GUISystem/gui_View.h"
#include "oswrap/oswrap.h"

namespace {

constexpr unsigned int kGroups = 100;
constexpr unsigned int kPerGroup = 100;
// The bound parameters are every fourth one, so kBound * 4 must not exceed kGroups * kPerGroup.
// With these numbers the last bound parameter is 1999 * 4 = 7996, which is P96 of C79, inside the
// 10000 that exist.
constexpr unsigned int kBound = 2000;
constexpr unsigned int kGui = 0x80000000u;
constexpr unsigned int kWriter = 2;

// Every write gives a value the parameters did not have, across runs too.
unsigned int g_Round = 0;

// A field "Mixing" of 100 collections of 100 parameters.
std::unique_ptr<MMS::Field> makeField(MMS::IMutex& mutex) {
    std::unique_ptr<MMS::Field> field(new MMS::Field(nullptr, &mutex, nullptr, nullptr, nullptr));
    field->startBuild();
    field->createRoot("Mixing", "Mixing", kGroups + 1, kGroups * kPerGroup, 0);
    const KVariant min(-30000), max(30000), zero(0);
    for (unsigned int g = 0; g < kGroups; ++g) {
        char name[16];
        snprintf(name, sizeof name, "C%u", g);
        unsigned int index = 0;
        field->addCollectionFast(&index, "Mixing", nullptr, 0, name, 1);
        // The collection's index is copied here because the inner loop reuses index as the output
        // of addPrmFast, while each parameter of the group still has to name this collection as
        // its parent.
        const unsigned int parent[1] = {index};
        for (unsigned int p = 0; p < kPerGroup; ++p) {
            snprintf(name, sizeof name, "P%u", p);
            field->addPrmFast(&index, "Mixing", parent, 1, name, 1, MMS::MMS_TYPE_INT16, &min, &max, &zero, nullptr,
                              nullptr, nullptr, 0, 1, 0);
        }
    }
    field->linkBuild(1);
    field->finishBuild(1);
    // This is the id change() writes under. The observing side subscribes separately under another
    // id: CoreFixture directly with kGui, the GUI root through Facades::buildFacade.
    field->subscribe(6, kWriter, 1, false);
    return field;
}

// Changes the first count of the bound parameters (every fourth one).
void change(MMS::IField& field, unsigned int count, unsigned int round) {
    const unsigned int zero[2] = {0, 0};
    for (unsigned int n = 0; n < count; ++n) {
        const unsigned int at = n * 4;
        const unsigned int fast[2] = {at / kPerGroup, at % kPerGroup};
        // The modulo keeps the value in 0..19999, inside the field's limits of -30000..30000 and
        // its 16-bit type. Callers increment g_Round before passing it, so the first round writes
        // 1 and not the default 0.
        field.setPrmFast(KVariant((int)(round % 20000)), "Mixing", fast, zero, 2, 0, 0, 0, 0, kWriter, nullptr);
    }
}

// Knows the one field "Mixing". Another name, a null name or a broker whose mixing is not yet set
// gives a null field and KERR_FAIL.
class Broker : public MMSFUNC::IFieldBroker {
public:
    MMS::IField* mixing = nullptr;
    kerr_t getField(MMS::IField*& field, const char* name) override {
        field = name && strcmp(name, "Mixing") == 0 ? mixing : nullptr;
        return field ? 0 : KERR_FAIL;
    }
    // Only the caller's pointer is cleared; the field itself stays owned by the fixture.
    kerr_t releaseField(MMS::IField*& field, const char*) override {
        field = nullptr;
        return 0;
    }
};

class Facades : public ORVANE::IOrvaneFacadeCollection {
public:
    explicit Facades(MMS::IField& field) : m_Field(field) {}
    kerr_t initialize(const char*, TMS::ThreadLogger*) override { return 0; }
    // Building a facade comes down to subscribing the caller's id and mask on the fixture's field;
    // a negative result of subscribe is reported as a failure.
    kerr_t buildFacade(bool, unsigned int mask, unsigned int id, bool) override {
        return m_Field.subscribe(mask, id, 1, false) >= 0 ? 0 : KERR_FAIL;
    }
    kerr_t releaseFacade() override { return 0; }

private:
    MMS::IField& m_Field;
};

// The field pointer has to be set before the first createFacadeCollection call, which dereferences
// it without a check.
class FacadeFactory : public ORVANE::IOrvaneFacadeCollectionFactory {
public:
    MMS::IField* field = nullptr;
    ORVANE::IOrvaneFacadeCollection* createFacadeCollection() override { return new Facades(*field); }
};

class CountingWidget : public UIWidgets::PAWidget {
public:
    using PAWidget::PAWidget;
    // Counts, then repaints as every bound widget does.
    kerr_t modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) override {
        ++changes;
        return PAWidget::modelValueChanged(index, data);
    }
    unsigned long changes = 0;
};

// One instance is registered on all the bound parameters, so calls is the sum over them and not a
// count per parameter.
struct Counter : ModelFramework::IModelDataObserver {
    void dataChanged(const ModelFramework::IModelData&, unsigned int) override { ++calls; }
    unsigned long calls = 0;
};

// The textual form of the parameter that change() reaches by index: n = 30 gives
// "/Mixing/C1:0/P20:0".
QString boundAddress(unsigned int n) {
    const unsigned int at = n * 4;
    return QStringLiteral("/Mixing/C%1:0/P%2:0").arg(at / kPerGroup).arg(at % kPerGroup);
}

// The order of construction matters: the broker and the facade factory get their field and are
// registered before the root builds its model core, and the widgets are bound only after that. The
// registered pointers lead into this object, so it must outlive their use.
class RootFixture {
public:
    RootFixture() {
        (void)oswrap_init();
        (void)rig::app();
        mutex.reset(new DeviceControl::MMSMutex());
        field = makeField(*mutex);
        broker.mixing = field.get();
        (void)MMSFUNC::setFieldBroker(&broker);
        (void)MMSFUNC::FieldCollectionForKR::initialize();
        factory.field = field.get();
        (void)ORVANE::setFacadeCollectionFactory(&factory);
        root.reset(new ORVANE::OrvaneGUISystem);
        (void)root->buildModelCore();
        window.reset(new UIWidgets::Window(800, 480, *root));
        for (unsigned int n = 0; n < kBound; ++n) {
            CountingWidget* w = new CountingWidget(&window->centralPAWidget());
            // A grid of 40 columns by 50 rows of 20 x 9 cells covers 800 x 450, so the 2000
            // widgets fit in the 800 x 480 window without overlapping.
            w->setGeometry((int)(n % 40) * 20, (int)(n / 40) * 9, 20, 9);
            w->setParameterName(boundAddress(n), 0, false);
            widgets.push_back(w);
        }
        // The window is shown, posted events are run and one dispatch is made before any
        // measurement, so work left over from the setup does not fall into the first timed
        // iteration.
        window->show();
        rig::pumpPosted();
        (void)root->onChangeMMSParam();
    }

    std::unique_ptr<DeviceControl::MMSMutex> mutex;
    std::unique_ptr<MMS::Field> field;
    Broker broker;
    FacadeFactory factory;
    std::unique_ptr<ORVANE::OrvaneGUISystem> root;
    std::unique_ptr<UIWidgets::Window> window;
    std::vector<CountingWidget*> widgets;
};

RootFixture& rootFixture() {
    // Built once for the runs of every argument and never deleted, so no destructor order at
    // program exit has to be considered.
    static RootFixture* f = new RootFixture;
    return *f;
}

class CoreFixture {
public:
    CoreFixture() {
        (void)oswrap_init();
        mutex.reset(new DeviceControl::MMSMutex());
        field = makeField(*mutex);
        field->subscribe(6, kGui, 1, false);
        core.reset(new ModelFramework::ModelCore(*field, true, nullptr, kGui));
        for (unsigned int n = 0; n < kBound; ++n) {
            // mid(8) cuts the eight characters of "/Mixing/", leaving for example "C1:0/P20:0".
            const QByteArray text = boundAddress(n).mid(8).toLatin1();  // what the collection hands its core
            ModelFramework::IModelData* data = nullptr;
            if (core->getModelData(data, text.constData(), (unsigned long)text.size()) >= 0 && data) {
                (void)data->registerObserver(counter);
                // A parameter that could not be looked up is left out here, and the benchmark
                // notices it because held is then smaller than kBound.
                held.push_back(data);
            }
        }
        (void)core->notify();
    }

    std::unique_ptr<DeviceControl::MMSMutex> mutex;
    std::unique_ptr<MMS::Field> field;
    std::unique_ptr<ModelFramework::ModelCore> core;
    Counter counter;
    std::vector<ModelFramework::IModelData*> held;
};

CoreFixture& coreFixture() {
    static CoreFixture* f = new CoreFixture;
    return *f;
}

void BM_ModelCore_Notify(benchmark::State& state) {
    CoreFixture& f = coreFixture();
    const unsigned int count = (unsigned int)state.range(0);
    // The counter keeps running across the runs that share the fixture, so only the difference
    // from this value belongs to this run.
    const unsigned long before = f.counter.calls;
    for (auto _ : state) {
        state.PauseTiming();
        change(*f.field, count, ++g_Round);
        state.ResumeTiming();
        benchmark::DoNotOptimize(f.core->notify());
    }
    // Exactly one call per changed parameter and iteration is required: 50 changes over 1000
    // iterations must give 50000 calls. Both missed and repeated notifications turn the run into
    // an error.
    if (f.held.size() != kBound || f.counter.calls - before != (unsigned long)count * state.iterations())
        state.SkipWithError(("the observers missed changes: " + std::to_string(f.held.size()) + " " +
                             std::to_string(f.counter.calls - before))
                                .c_str());
}

void BM_GUIRoot_OnChangeMMSParam(benchmark::State& state) {
    RootFixture& f = rootFixture();
    const unsigned int count = (unsigned int)state.range(0);
    unsigned long before = 0;
    // The widgets' counters also carry over from earlier runs; they are summed before and after
    // the loop, outside the timing.
    for (CountingWidget* w : f.widgets) before += w->changes;
    for (auto _ : state) {
        state.PauseTiming();
        change(*f.field, count, ++g_Round);
        state.ResumeTiming();
        benchmark::DoNotOptimize(f.root->onChangeMMSParam());
    }
    unsigned long after = 0;
    for (CountingWidget* w : f.widgets) after += w->changes;
    if (after - before != (unsigned long)count * state.iterations())
        state.SkipWithError(("widgets missed changes: " + std::to_string(after - before)).c_str());
}

}  // namespace

// An argument must not exceed kBound, since writes beyond the bound parameters have no observer
// and would fail the check of the counts.
BENCHMARK(BM_ModelCore_Notify)->Arg(1)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GUIRoot_OnChangeMMSParam)->Arg(1)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
