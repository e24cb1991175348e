// The mute group assignment page's refresh (plates' caches, group plate,
// pencil and master, menu) beside refreshAddress of as many loose plates.
#include <benchmark/benchmark.h>

#include <vector>

#include "OrvaneGUI/Common/Widget_ChNamePlate.h"
#include "OrvaneGUI/Setting/View_SettingMuteGroupAssign.h"
#include "RigApp.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "gui_root_bench.h"

namespace {

ORVANE::View_SettingMuteGroupAssign* settingBenchMuteGroup() {
    static ORVANE::View_SettingMuteGroupAssign* page = [] {
        guibench::Console& c = guibench::console();
        (void)guibench::subscribeGUI(c);
        auto* holder = new UIWidgets::DefaultViewHolder<ORVANE::View_SettingMuteGroupAssign>(
            nullptr, "LayerService", "View_SettingMuteGroupAssign", true);
        (void)c.root->addViewHolder(*holder);
        (void)c.root->openView(QStringLiteral("View_SettingMuteGroupAssign"), UIWidgets::ViewOptions());
        rig::pumpPosted();
        return dynamic_cast<ORVANE::View_SettingMuteGroupAssign*>(holder->instance());
    }();
    return page;
}

void BM_BaselineLoosePlatesRefreshAddress(benchmark::State& state) {
    ORVANE::View_SettingMuteGroupAssign* page = settingBenchMuteGroup();
    if (page == nullptr) return state.SkipWithError("no page");
    static std::vector<ORVANE::Widget_ChNamePlate*> loose = [page] {
        std::vector<ORVANE::Widget_ChNamePlate*> out;
        auto* base = new UIWidgets::PABase(page);
        base->setGeometry(page->rect());
        base->lower();
        base->show();
        for (ORVANE::Widget_ChNamePlate* p : page->plates()) {
            auto* plate = new ORVANE::Widget_ChNamePlate(base, p->channel(), ORVANE::Widget_ChNamePlate::TYPE_0, 0,
                                                         ORVANE::Widget_ChNamePlate::BACKGROUND_POPUP, false,
                                                         ":/Common/ChNamePlate/cnp_small", 300);
            (void)plate->setUseModel(true);
            plate->setParameterName(QString::fromStdString("/Mixing/" + p->channel().toString(1) +
                                                           "/MuteGroup:0/Assign:0"),
                                    0, true);
            plate->show();
            out.push_back(plate);
        }
        rig::pumpPosted();
        return out;
    }();
    for (auto _ : state)
        for (ORVANE::Widget_ChNamePlate* p : loose) benchmark::DoNotOptimize(p->refreshAddress(true));
    state.counters["plates"] = (double)loose.size();
}

void BM_MuteGroupPageRefresh(benchmark::State& state) {
    ORVANE::View_SettingMuteGroupAssign* page = settingBenchMuteGroup();
    if (page == nullptr) return state.SkipWithError("no page");
    for (auto _ : state) benchmark::DoNotOptimize(page->eventRefresh());
    state.counters["plates"] = (double)page->plates().size();
}

BENCHMARK(BM_BaselineLoosePlatesRefreshAddress)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MuteGroupPageRefresh)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
