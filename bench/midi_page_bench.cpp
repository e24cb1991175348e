// The MIDI setup page's switch from the Program Change tab to the Control
// Change tab and back: both list reloads (2,048 and 120 rows) with the
// table's reload, the rows' re-binding and the per-tab selection and offset,
// beside the baseline of the two list-model reloads alone.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include "OrvaneGUI/Setting/ChangeEventItemCacheList.h"
#include "OrvaneGUI/Setting/View_SettingMIDI.h"
#include "RigApp.h"
#include "gui_root_bench.h"

namespace {

using ORVANE::ChangeEventItemCacheList;
using ORVANE::View_SettingMIDI;

View_SettingMIDI* midiBenchPage() {
    static View_SettingMIDI* page = [] {
        guibench::Console& c = guibench::console();
        (void)guibench::subscribeGUI(c);
        auto* holder =
            new UIWidgets::DefaultViewHolder<View_SettingMIDI>(nullptr, "LayerService", "View_SettingMIDI", true);
        (void)c.root->addViewHolder(*holder);
        (void)c.root->openView(QStringLiteral("View_SettingMIDI"), UIWidgets::ViewOptions());
        rig::pumpPosted();
        auto* p = dynamic_cast<View_SettingMIDI*>(holder->instance());
        if (p == nullptr) abort();
        return p;
    }();
    return page;
}

void BM_Baseline_TwoChangeEventListReloads(benchmark::State& state) {
    (void)midiBenchPage();
    ChangeEventItemCacheList list(0, ChangeEventItemCacheList::DATE_MMDDYYYY, ChangeEventItemCacheList::TIME_24HOUR);
    for (auto _ : state) {
        (void)list.reload(ChangeEventItemCacheList::MODE_CONTROL_CHANGE);
        (void)list.reload(ChangeEventItemCacheList::MODE_PROGRAM_CHANGE);
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["rows"] = (double)list.size();
}

void BM_MidiPageProgramToControlAndBack(benchmark::State& state) {
    View_SettingMIDI* page = midiBenchPage();
    if (page->setVisibleTab(View_SettingMIDI::TAG_TAB_PROGRAM) != 0) abort();
    for (auto _ : state) {
        (void)page->setVisibleTab(View_SettingMIDI::TAG_TAB_CONTROL);
        (void)page->setVisibleTab(View_SettingMIDI::TAG_TAB_PROGRAM);
        benchmark::DoNotOptimize(page->itemList().data());
    }
    if (page->itemList().size() != 2048u) abort();
}

}  // namespace

BENCHMARK(BM_Baseline_TwoChangeEventListReloads)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MidiPageProgramToControlAndBack)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
