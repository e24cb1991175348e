// The editor surface's strip unit and fader banks: a strip list of 16 whose
// channels change in place (a bank change of the same width), one of 24 laid
// out anew (a wider bank), and a bank written to the store that reaches a
// view through one turn of the DCA list; beside moving as many plain widgets
// (the baseline).
#include <benchmark/benchmark.h>

#include <QWidget>

#include <memory>
#include <vector>

#include "MMSFunc/tests/console_fixture.h"
#include "ModelFramework/ModelCore.h"
#include "ModelFramework/ModelCoreCollection.h"
#include "OrvaneCore/FaderBank/DCAChList.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneEditorFaderBank.h"
#include "RigApp.h"
#include "widget_EditorChStripUnit.h"

namespace {

using ORVANE::OrvaneChInfo;
using ORVANE::Widget_EditorChStripUnit;

void useProduct() {
    ORVANE::OrvaneProductInfo* info = ORVANE::OrvaneProductInfo::getInstance();
    (void)info->initialize();
    info->test_SetApplicationType(ORVANE::APPLICATION_EDITOR);
    info->test_SetProductType(ORVANE::PRODUCT_RV8);
    OrvaneChInfo::test_ResetProductType();
}

QVector<Widget_EditorChStripUnit::StripChInfo> strips(int category, int first, int count) {
    QVector<Widget_EditorChStripUnit::StripChInfo> out;
    for (int i = 0; i < count; ++i) out.push_back({OrvaneChInfo(category, first + i, false), (uint8_t)(97 + i)});
    return out;
}

void BM_Baseline_MovePlainWidgets(benchmark::State& state) {
    (void)rig::app();
    QWidget parent;
    std::vector<QWidget*> widgets;
    for (int i = 0; i < state.range(0); ++i) widgets.push_back(new QWidget(&parent));
    int shift = 0;
    for (auto _ : state) {
        shift ^= 1;
        for (size_t j = 0; j < widgets.size(); ++j) widgets[j]->setGeometry(52 * (int)j + shift, 0, 50, 292);
    }
}
BENCHMARK(BM_Baseline_MovePlainWidgets)->Arg(16)->Arg(24);

void BM_SwapSixteenInPlace(benchmark::State& state) {
    (void)rig::app();
    useProduct();
    Widget_EditorChStripUnit unit(nullptr, true);
    unit.resize(861, 302);
    const auto inputs = strips(OrvaneChInfo::CH_CAT_INPUT, 0, 16);
    const auto buses = strips(OrvaneChInfo::CH_CAT_AUX, 0, 6) + strips(OrvaneChInfo::CH_CAT_MATRIX, 0, 2) +
                       strips(OrvaneChInfo::CH_CAT_INPUT, 0, 8);
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        benchmark::DoNotOptimize(unit.setChStripInfo(flip ? inputs : buses));
    }
}
BENCHMARK(BM_SwapSixteenInPlace);

void BM_LayOutTwentyFour(benchmark::State& state) {
    (void)rig::app();
    useProduct();
    Widget_EditorChStripUnit unit(nullptr, true);
    unit.resize(861, 302);
    const auto wide = strips(OrvaneChInfo::CH_CAT_INPUT, 0, 16) + strips(OrvaneChInfo::CH_CAT_AUX, 0, 8);
    const auto narrow = strips(OrvaneChInfo::CH_CAT_INPUT, 0, 16);
    for (auto _ : state) {
        // Every call changes the count: both are laid out anew.
        benchmark::DoNotOptimize(unit.setChStripInfo(wide));
        benchmark::DoNotOptimize(unit.setChStripInfo(narrow));
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_LayOutTwentyFour);

class CountingView : public FaderBank::DCAChList::IFaderBankChangedCallback {
public:
    void faderBankChanged(FaderBank::KindOfFaderBank) override { ++calls; }
    long calls = 0;
};

// The fields, their model and the banks, once for the program: the
// process-wide DCA list binds to the fields it meets first.
struct BankWorld {
    BankWorld()
        : console(mmsfunctest::Descriptors::Installed, {"ConsoleSetup", "Mixing"}),
          core(*console.field("ConsoleSetup"), true, nullptr, mmsfunctest::Console::kSubscriber),
          bank(&console.collection, 15, "ConsoleSetup", "FaderBank/SelectedBank") {
        bank.ignoreUserLevelRestriction();
        (void)models.addModelName("/ConsoleSetup");
        (void)models.installModel(core, "/ConsoleSetup");
        banks.reset(ORVANE::OrvaneEditorChStripCollectionFactory().create());
        (void)banks->setModelDataCollection(&models);
        (void)FaderBank::DCAChList::getInstance()->registerFaderBankChangedCallBack(&view);
    }
    mmsfunctest::Console console;
    ModelFramework::ModelCore core;
    ModelFramework::ModelCoreCollection models;
    std::unique_ptr<ORVANE::OrvaneChStripCollection> banks;
    CountingView view;
    MMSFUNC::MMSAddress bank;
};

void BM_BankWriteThroughOneUpdate(benchmark::State& state) {
    useProduct();
    static BankWorld* world = new BankWorld();
    const long before = world->view.calls;
    unsigned int value = 0;
    for (auto _ : state) {
        value = value == 0 ? 3 : 0;
        (void)world->bank.setValue(KVariant(value), 0, 1, 0, 0, 0);
        (void)world->core.notify();
        (void)FaderBank::DCAChList::getInstance()->update();
    }
    // Bank changes the view heard of, per write.
    state.counters["told"] =
        benchmark::Counter((double)(world->view.calls - before) / (double)(state.iterations() ? state.iterations() : 1));
}
BENCHMARK(BM_BankWriteThroughOneUpdate);

}  // namespace

BENCHMARK_MAIN();
