// The patch grid's refreshes over 40 and 64 plates: refresh(address), which
// re-resolves every plate's addresses and repaints their caches, beside the
// plates' own refreshCache() calls alone; updateSignalIndicator() beside
// the plates' own indicator calls. The recall safe page's tab 0 -> 4 -> 0,
// which deletes and builds each tab's header, rows and buttons, beside
// building and deleting as many plain PABase children. The user level page's
// CH tab of 40 rows (the older family's 40 input channels) rebuilt, which
// deletes and builds its header buttons over every row, the table, rows and
// decorations, beside as many plain PABase children.
#include <benchmark/benchmark.h>

#include <vector>

#include "OrvaneCore/PatchValue.h"
#include "OrvaneGUI/Common/Widget_AbstractPlate.h"
#include "OrvaneGUI/Setting/View_AbstractSetting.h"
#include "OrvaneGUI/Setting/View_SettingRecallSafe.h"
#include "OrvaneGUI/Setting/View_SettingUserLevel.h"
#include "OrvaneGUI/Setting/Widget_SettingPatchScrollArea.h"
#include "RigApp.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "gui_root_bench.h"

namespace {

// Times widget refreshes and rebuilds on pages that are opened once in the shared console GUI
// root. gridBenchOpen puts a page on screen, and the accessors built on it keep their result in
// static locals, because the benchmark library may call one case several times while it settles
// the iteration count. Pages and grids are thus built before a timed loop and shared by a baseline
// and the case it stands beside. Each case fetches its page or grid first and skips with an error
// when there is none. As the pages outlive the cases, a case that needs a certain tab or product
// type sets it itself.
class GridBenchPage : public ORVANE::View_AbstractSetting {
public:
    GridBenchPage(UIWidgets::ViewInfo& info, QWidget* parent) : View_AbstractSetting(info, parent) {
        setObjectName(info.viewName());
    }
};

// Opens a page of type V under the given view name, which the holder and openView() must share.
// The results of adding and opening are dropped: a failure shows as a null return, also when the
// instance is not a V, so callers test the pointer.
template <class V>
V* gridBenchOpen(const char* name) {
    guibench::Console& c = guibench::console();
    // Not deleted here: the root goes on using the holder, and the page returned below is the
    // holder's instance.
    auto* holder = new UIWidgets::DefaultViewHolder<V>(nullptr, "LayerService", name, true);
    (void)c.root->addViewHolder(*holder);
    (void)c.root->openView(QString::fromLatin1(name), UIWidgets::ViewOptions());
    rig::pumpPosted();
    return dynamic_cast<V*>(holder->instance());
}

// One grid per plate count, on one page; the infos outlive the grids.
ORVANE::Widget_SettingPatchScrollAreaPatchPlate* gridBenchGrid(unsigned plates) {
    // Tried once per process: a null page is kept as well, so later calls return null without
    // opening again.
    static GridBenchPage* page = gridBenchOpen<GridBenchPage>("View_BenchGrid");
    // 16 + 24 = 40 plates; the 64 set below is 16 + 32 + 16. The 2 and 3 in the infos are the
    // lengths of these arrays and must change with them.
    static const ORVANE::_PlateGroupInfo groups40[] = {{0, ORVANE::PATCH_CAT_INPUT, 0, 0, 0, 16, true},
                                                       {0, ORVANE::PATCH_CAT_DANTE, 0, 0, 0, 24, true}};
    static const ORVANE::_PlateGroupInfo groups64[] = {{0, ORVANE::PATCH_CAT_INPUT, 0, 0, 0, 16, true},
                                                       {0, ORVANE::PATCH_CAT_DANTE, 0, 0, 0, 32, true},
                                                       {0, ORVANE::PATCH_CAT_USB, 0, 0, 0, 16, true}};
    static const ORVANE::_PlateWidgetInfo info40 = {
        1, "#SEL_SELECT/Patch:0/Source:0", 176, 100, ORVANE::PATCH_CAT_NONE, groups40, 2, {}};
    static const ORVANE::_PlateWidgetInfo info64 = {
        1, "#SEL_SELECT/Patch:0/Source:0", 176, 100, ORVANE::PATCH_CAT_NONE, groups64, 3, {}};
    static ORVANE::Widget_SettingPatchScrollAreaPatchPlate* g40 = nullptr;
    static ORVANE::Widget_SettingPatchScrollAreaPatchPlate* g64 = nullptr;
    if (page == nullptr) return nullptr;
    // A reference to the static pointer, so that the grid created below is kept for the next call.
    // Every count other than 40 gets the 64-plate grid.
    ORVANE::Widget_SettingPatchScrollAreaPatchPlate*& g = plates == 40 ? g40 : g64;
    if (g == nullptr) {
        g = new ORVANE::Widget_SettingPatchScrollAreaPatchPlate(page, plates == 40 ? &info40 : &info64);
        g->move(74, 192);
        g->show();
        (void)g->refresh("/Mixing/InputChannel:3");
        rig::pumpPosted();
    }
    return g;
}

// Walks the same plates as BM_GridRefreshAddress on the same grid, so the difference between the
// two is what refresh() does beyond the plates' own cache work.
void BM_BaselinePlatesRefreshCache(benchmark::State& state) {
    ORVANE::Widget_SettingPatchScrollAreaPatchPlate* g = gridBenchGrid((unsigned)state.range(0));
    if (g == nullptr) return state.SkipWithError("no grid");
    for (auto _ : state)
        for (ORVANE::Widget_AbstractPlate* p : g->plates()) benchmark::DoNotOptimize(p->refreshCache());
}

void BM_GridRefreshAddress(benchmark::State& state) {
    ORVANE::Widget_SettingPatchScrollAreaPatchPlate* g = gridBenchGrid((unsigned)state.range(0));
    if (g == nullptr) return state.SkipWithError("no grid");
    for (auto _ : state) benchmark::DoNotOptimize(g->refresh("/Mixing/InputChannel:3"));
}

void BM_BaselinePlatesSignalIndicator(benchmark::State& state) {
    ORVANE::Widget_SettingPatchScrollAreaPatchPlate* g = gridBenchGrid((unsigned)state.range(0));
    if (g == nullptr) return state.SkipWithError("no grid");
    for (auto _ : state)
        for (ORVANE::Widget_AbstractPlate* p : g->plates()) benchmark::DoNotOptimize(p->updateSignalIndicator());
}

void BM_GridUpdateSignalIndicator(benchmark::State& state) {
    ORVANE::Widget_SettingPatchScrollAreaPatchPlate* g = gridBenchGrid((unsigned)state.range(0));
    if (g == nullptr) return state.SkipWithError("no grid");
    for (auto _ : state) benchmark::DoNotOptimize(g->updateSignalIndicator());
}

ORVANE::View_SettingRecallSafe* gridBenchSafePage() {
    static ORVANE::View_SettingRecallSafe* page =
        gridBenchOpen<ORVANE::View_SettingRecallSafe>("View_SettingRecallSafe");
    return page;
}

// The widgets a tab's content holds.
unsigned gridBenchContentWidgets(ORVANE::View_SettingRecallSafe* page) {
    // findChildren() goes down the whole subtree but leaves out the base itself, hence the + 1.
    return page->contentsBase() != nullptr ? (unsigned)page->contentsBase()->findChildren<QWidget*>().size() + 1 : 0;
}

void BM_BaselinePlainChildren(benchmark::State& state) {
    ORVANE::View_SettingRecallSafe* page = gridBenchSafePage();
    if (page == nullptr) return state.SkipWithError("no page");
    (void)page->updateTableContents(ORVANE::RecallSafeTabOutput, -1);
    // Counted while this tab's content stands, since the next switch deletes it.
    const unsigned output = gridBenchContentWidgets(page);
    (void)page->updateTableContents(ORVANE::RecallSafeTabCH, -1);
    const unsigned channels = gridBenchContentWidgets(page);
    for (auto _ : state) {
        for (unsigned count : {output, channels}) {
            UIWidgets::PABase* base = new UIWidgets::PABase(page);
            // Starts at 1 because the base counts as one: a count of 26 gives the base and 25
            // children. A count of 0 still builds the base.
            for (unsigned i = 1; i < count; ++i) (void)new UIWidgets::PABase(base);
            base->show();
            // Deletes the children with it and takes the base off the page, so widgets don't pile
            // up over the iterations.
            delete base;
        }
    }
    state.counters["widgets"] = output + channels;
}

void BM_RecallSafeTabSwitch(benchmark::State& state) {
    ORVANE::View_SettingRecallSafe* page = gridBenchSafePage();
    if (page == nullptr) return state.SkipWithError("no page");
    (void)page->updateTableContents(ORVANE::RecallSafeTabCH, -1);
    // Starts and ends on the CH tab, so both calls in every iteration, the first included, change
    // the tab.
    for (auto _ : state) {
        (void)page->updateTableContents(ORVANE::RecallSafeTabOutput, -1);
        (void)page->updateTableContents(ORVANE::RecallSafeTabCH, -1);
    }
}

ORVANE::View_SettingUserLevel* gridBenchLevelPage() {
    static ORVANE::View_SettingUserLevel* page =
        gridBenchOpen<ORVANE::View_SettingUserLevel>("View_SettingUserLevel");
    return page;
}

// The older family's channel counts while a user level case runs.
struct GridBenchOlderFamily {
    // Bound to a scope, so the console's own product type comes back on every way out of a case;
    // the other cases run with that one.
    GridBenchOlderFamily() { set((ORVANE::ProductType)1); }
    ~GridBenchOlderFamily() { set(guibench::consoleKind().product); }
    static void set(ORVANE::ProductType type) {
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(type);
        // OrvaneChInfo has a product type reset of its own, so it follows each change, on the way
        // in and on the way back.
        ORVANE::OrvaneChInfo::test_ResetProductType();
    }
};

unsigned gridBenchLevelWidgets(ORVANE::View_SettingUserLevel* page) {
    return page->contentsBase() != nullptr ? (unsigned)page->contentsBase()->findChildren<QWidget*>().size() + 3 : 0;
}

void BM_BaselineUserLevelPlainChildren(benchmark::State& state) {
    ORVANE::View_SettingUserLevel* page = gridBenchLevelPage();
    if (page == nullptr) return state.SkipWithError("no page");
    // Comes after the page is fetched, so a first opening still runs under the console's own
    // product type. The rebuild below then gives the rows of the older family, and the widgets are
    // counted from that.
    GridBenchOlderFamily older;
    (void)page->reConstructContent(ORVANE::TabCH, false);
    const unsigned count = gridBenchLevelWidgets(page);
    for (auto _ : state) {
        UIWidgets::PABase* base = new UIWidgets::PABase(page);
        for (unsigned i = 1; i < count; ++i) (void)new UIWidgets::PABase(base);
        base->show();
        delete base;
    }
    state.counters["widgets"] = count;
}

void BM_UserLevelChTabRebuild(benchmark::State& state) {
    ORVANE::View_SettingUserLevel* page = gridBenchLevelPage();
    if (page == nullptr) return state.SkipWithError("no page");
    GridBenchOlderFamily older;
    for (auto _ : state) benchmark::DoNotOptimize(page->reConstructContent(ORVANE::TabCH, false));
    // Read while the older family is still set; its destructor runs only when the function
    // returns.
    state.counters["rows"] = page->rowCount();
    state.counters["widgets"] = gridBenchLevelWidgets(page);
}

// The argument reaches gridBenchGrid() through state.range(0), so it must be a plate count that
// function tells apart.
BENCHMARK(BM_BaselinePlatesRefreshCache)->Arg(40)->Arg(64)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GridRefreshAddress)->Arg(40)->Arg(64)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BaselinePlatesSignalIndicator)->Arg(40)->Arg(64)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GridUpdateSignalIndicator)->Arg(40)->Arg(64)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BaselinePlainChildren)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecallSafeTabSwitch)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BaselineUserLevelPlainChildren)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UserLevelChTabRebuild)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
