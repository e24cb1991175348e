// The input and output patch page's hot paths: the 60 ms indicator tick
// over every plate of the OUTPUT tab beside the same indicator calls on as
// many loose plates; a new input selection (slot 2) from its write to the
// end of the refresh it causes (replacement text, every address evaluated
// again, target plates, scrolls, plate caches, menu) beside refreshAddress
// of as many plates as the page holds; on the input patch page a new
// selected channel (grid, side and centre plates re-addressed) beside as
// many loose plates bound to another channel's source. The input page opens last: the service
// layer shows one page at a time.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include <QTimerEvent>

#include "OrvaneCore/PatchValue.h"
#include "OrvaneGUI/Common/Widget_PatchPlate.h"
#include "OrvaneGUI/Common/Widget_ChNamePlate.h"
#include "OrvaneGUI/Setting/View_SettingPatch.h"
#include "OrvaneGUI/Setting/View_SettingPatchInput.h"
#include "OrvaneGUI/Setting/Widget_SettingPatchScrollArea.h"
#include "RigApp.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "gui_root_bench.h"

namespace {

// The page with its refreshes counted.
class PatchBenchPage : public ORVANE::View_SettingPatch {
public:
    PatchBenchPage(UIWidgets::ViewInfo& info, QWidget* parent) : View_SettingPatch(info, parent) {}
    kerr_t eventRefresh() override {
        ++refreshes;
        return View_SettingPatch::eventRefresh();
    }
    unsigned refreshes = 0;
};

template <class V>
V* patchBenchOpen(const char* name, const UIWidgets::ViewOptions& options = UIWidgets::ViewOptions()) {
    guibench::Console& c = guibench::console();
    // The page follows its own parameters: the GUI hears the store.
    (void)guibench::subscribeGUI(c);
    auto* holder = new UIWidgets::DefaultViewHolder<V>(nullptr, "LayerService", name, true);
    (void)c.root->addViewHolder(*holder);
    (void)c.root->openView(QString::fromLatin1(name), options);
    rig::pumpPosted();
    return dynamic_cast<V*>(holder->instance());
}

PatchBenchPage* patchBenchPage() {
    static PatchBenchPage* page =
        patchBenchOpen<PatchBenchPage>("View_SettingPatch", UIWidgets::ViewOptions{{QStringLiteral("_SelectTab"), 1u}});
    return page;
}

// Loose plates of the same sources as the OUTPUT tab's, shown on a base
// behind the page's tabs (the service layer holds one page at a time).
const std::vector<ORVANE::Widget_PatchPlate*>& patchBenchLoosePlates() {
    static std::vector<ORVANE::Widget_PatchPlate*> plates = [] {
        std::vector<ORVANE::Widget_PatchPlate*> out;
        PatchBenchPage* page = patchBenchPage();
        if (page == nullptr) return out;
        auto* loose = new UIWidgets::PABase(page);
        loose->setGeometry(page->rect());
        loose->lower();
        loose->show();
        for (ORVANE::Widget_PatchPlate* p : page->plateList(ORVANE::View_SettingPatch::TAB_OUTPUT)) {
            auto* plate = new ORVANE::Widget_PatchPlate(loose, p->patch(), p->plateType(), 0,
                                                        ORVANE::Widget_AbstractPlate::BACKGROUND_POPUP, false,
                                                        ":/Common/ChNamePlate/cnp_small", 0);
            plate->show();
            out.push_back(plate);
        }
        rig::pumpPosted();
        return out;
    }();
    return plates;
}

void BM_BaselineLoosePlatesIndicator(benchmark::State& state) {
    const std::vector<ORVANE::Widget_PatchPlate*>& plates = patchBenchLoosePlates();
    if (plates.empty()) return state.SkipWithError("no plates");
    for (auto _ : state)
        for (ORVANE::Widget_PatchPlate* p : plates) benchmark::DoNotOptimize(p->updateSignalIndicator());
    state.counters["plates"] = (double)plates.size();
}

void BM_PatchPageIndicatorTick(benchmark::State& state) {
    PatchBenchPage* page = patchBenchPage();
    if (page == nullptr || page->indicatorTimerId() == 0 || page->currentTab() != 1)
        return state.SkipWithError("no open OUTPUT tab");
    QTimerEvent tick(page->indicatorTimerId());
    for (auto _ : state) QCoreApplication::sendEvent(page, &tick);
    state.counters["plates"] = (double)page->plateList(1).size();
}

void BM_BaselinePlatesRefreshAddress(benchmark::State& state) {
    PatchBenchPage* page = patchBenchPage();
    if (page == nullptr) return state.SkipWithError("no page");
    std::vector<ORVANE::Widget_PatchPlate*> plates;
    for (unsigned tab : {0u, 1u})
        for (ORVANE::Widget_PatchPlate* p : page->plateList(tab)) plates.push_back(p);
    for (auto _ : state)
        for (ORVANE::Widget_PatchPlate* p : plates) benchmark::DoNotOptimize(p->refreshAddress(true));
    state.counters["plates"] = (double)plates.size();
}

void BM_PatchPageInputSelection(benchmark::State& state) {
    PatchBenchPage* page = patchBenchPage();
    ModelFramework::IModelData* selection =
        page != nullptr ? page->modelData(ORVANE::View_SettingPatch::SLOT_INPUT_SELECT) : nullptr;
    if (selection == nullptr) return state.SkipWithError("no page");
    unsigned cell = 0;
    for (auto _ : state) {
        cell = cell == 3 ? 4 : 3;
        const unsigned before = page->refreshes;
        (void)page->setModelValue(KVariant(cell), ORVANE::View_SettingPatch::SLOT_INPUT_SELECT);
        // The root's dispatch of the change, without its wait.
        (void)page->modelValueChanged(ORVANE::View_SettingPatch::SLOT_INPUT_SELECT, *selection);
        if (page->refreshes == before) return state.SkipWithError("no refresh");
    }
    if (page->inputReplaceText() != QStringLiteral("/Mixing/InputChannel:4") &&
        page->inputReplaceText() != QStringLiteral("/Mixing/InputChannel:3"))
        state.SkipWithError("the selection did not reach the page");
}

// The input patch page, opened after the patch page's cases.
ORVANE::View_SettingPatchInput* patchBenchInputPage() {
    static ORVANE::View_SettingPatchInput* page =
        patchBenchOpen<ORVANE::View_SettingPatchInput>("View_SettingPatchInput");
    return page;
}

std::vector<UIWidgets::PAWidget*> patchBenchInputPlates(ORVANE::View_SettingPatchInput* page) {
    std::vector<UIWidgets::PAWidget*> plates;
    for (ORVANE::Widget_AbstractPlate* p : page->grid()->plates()) plates.push_back(p);
    plates.push_back(page->sidePlate());
    plates.push_back(page->centerPlate());
    return plates;
}

// As many loose plates as the page re-addresses, each bound in turn to the
// source of input channel 4 and 5, as the page's grid is.
void BM_BaselineInputPagePlatesReaddress(benchmark::State& state) {
    ORVANE::View_SettingPatchInput* page = patchBenchInputPage();
    if (page == nullptr || page->grid() == nullptr) return state.SkipWithError("no input page");
    static std::vector<ORVANE::Widget_PatchPlate*> loose = [page] {
        std::vector<ORVANE::Widget_PatchPlate*> out;
        auto* base = new UIWidgets::PABase(page);
        base->setGeometry(page->rect());
        base->lower();
        base->show();
        for (ORVANE::Widget_AbstractPlate* p : page->grid()->plates()) {
            auto* plate = new ORVANE::Widget_PatchPlate(base, static_cast<ORVANE::Widget_PatchPlate*>(p)->patch(),
                                                        ORVANE::Widget_AbstractPlate::TYPE_0, 0,
                                                        ORVANE::Widget_AbstractPlate::BACKGROUND_POPUP, false,
                                                        ":/Common/ChNamePlate/cnp_small", 0);
            (void)plate->setUseModel(true);
            plate->show();
            out.push_back(plate);
        }
        return out;
    }();
    const QString sources[2] = {QStringLiteral("/Mixing/InputChannel:3/Patch:0/Source:0"),
                                QStringLiteral("/Mixing/InputChannel:4/Patch:0/Source:0")};
    unsigned n = 0;
    for (auto _ : state) {
        n ^= 1;
        for (ORVANE::Widget_PatchPlate* p : loose) p->setParameterName(sources[n], 0, true);
    }
    state.counters["plates"] = (double)loose.size();
}

void BM_InputPageSelectedChannel(benchmark::State& state) {
    ORVANE::View_SettingPatchInput* page = patchBenchInputPage();
    ModelFramework::IModelData* selected = page != nullptr ? page->modelData(1) : nullptr;
    if (selected == nullptr) return state.SkipWithError("no input page");
    int id = 0;
    for (auto _ : state) {
        id = id == 3 ? 4 : 3;
        (void)page->setModelValue(KVariant(ORVANE::OrvaneChInfo(ORVANE::OrvaneChInfo::CH_CAT_INPUT, id, false).toData()), 1);
        // The root's dispatch of the change, without its wait.
        (void)page->modelValueChanged(1, *selected);
    }
    if (page->channel().getId() != id) state.SkipWithError("the channel did not reach the page");
    state.counters["plates"] = (double)patchBenchInputPlates(page).size();
}

BENCHMARK(BM_BaselineLoosePlatesIndicator)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PatchPageIndicatorTick)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BaselinePlatesRefreshAddress)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PatchPageInputSelection)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BaselineInputPagePlatesReaddress)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InputPageSelectedChannel)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
