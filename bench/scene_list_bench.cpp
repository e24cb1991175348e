// The scene page's list model over the console's scene banks from the
// installed descriptors (60 of 100 slots stored, fade settings varied): a
// reload of the 100 rows followed by a sort with one sort mode in the
// history, and with the six the history holds. The baseline: the same info
// reads of the same 100 slots straight from the bank, without rows, text
// or sort.
#include <benchmark/benchmark.h>

#include <stdio.h>
#include <stdlib.h>

#include <string>

#include "FileCache/FileAccessor.h"
#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/mmsf_SceneList.h"
#include "MMSFunc/tests/console_rig.h"
#include "OrvaneCore/OrvaneSceneList.h"
#include "OrvaneGUI/Common/SceneItemCacheList.h"
#include "bench_scratch.h"

namespace {

using ORVANE::SceneItemCache;
using ORVANE::SceneItemCacheList;

struct Banks {
    Banks() {
        dir = rv8bench::scratchFolder("rv8-scene-list-bench");
        if (ORVANE::initializeSceneLists(dir.c_str(), nullptr) != 0) rv8bench::abortRun();
        // Fade time is k * 700 wrapped at 10000, so slot 16 gets 11200 - 10000 = 1200. Both
        // settings are written before each store, so they vary from scene to scene.
        MMSFUNC::MMSAddress time(&console.collection, 17, nullptr, "GUI/View_ServiceScene/Fading/FadeTime");
        MMSFUNC::MMSAddress on(&console.collection, 17, nullptr, "GUI/View_ServiceScene/Fading/On");
        // Leaves gaps: k % 5 == 3 is skipped in the body, and after k % 5 == 4 the step is 2. The
        // slots filled start 0, 1, 2, 4, 6, 7, 9, 11.
        for (unsigned int k = 0; k < 100; k += (k % 5 == 4 ? 1 : 0) + 1) {
            if (k % 5 == 3) continue;
            (void)time.setValue(KVariant((k * 700u) % 10000u), 0, 1, 0, 0, 0);
            (void)on.setValue(KVariant(k % 3u == 0 ? 1u : 0u), 0, 1, 0, 0, 0);
            // Titles run against the numbers: slot 1 becomes A01 with "Scene 98", so a sort by
            // title has to move rows.
            char number[8], title[16];
            (void)snprintf(number, sizeof number, "A%02u", k);
            (void)snprintf(title, sizeof title, "Scene %u", 99 - k);
            if (SceneItemCacheList::store(SceneItemCacheList::BANK_A, number, title, "") != 0) rv8bench::abortRun();
            ++stored;
        }
        if (stored < 50) rv8bench::abortRun();
    }
    // The lists are closed before their folder is removed; console is a member and so is destroyed
    // only after this body.
    ~Banks() {
        (void)ORVANE::finalizeSceneLists();
        (void)FILECACHE::FileAccessor::remove(dir.c_str(), true);
    }
    consolerig::Console<> console;
    std::string dir;
    unsigned int stored = 0;
};

Banks& banks() {
    static Banks b;
    return b;
}

void BM_Baseline_InfoReadsOfAHundredSlots(benchmark::State& state) {
    (void)banks();
    MMSFUNC::ISceneList* list = SceneItemCacheList::sceneList(SceneItemCacheList::BANK_A);
    if (list == nullptr) rv8bench::abortRun();
    for (auto _ : state) {
        for (unsigned int k = 0; k < 100; ++k) {
            char number[8];
            (void)snprintf(number, sizeof number, "A%02u", k);
            // Empty slots cost a lookup too; only the reads after it are left out.
            const MMSFUNC::ListItemHandle h = list->find(number);
            if (!list->isValid(h)) continue;
            KVariant title, comment, protect, time, on;
            FILECACHE::FileAccessor::DateTime when;
            (void)list->getInfoPrm(h, "Info/Title", nullptr, 0, title, 0);
            (void)list->getInfoPrm(h, "Info/Comment", nullptr, 0, comment, 0);
            (void)list->dateTime(h, when, true);
            (void)list->getInfoPrm(h, "Info/Protect", nullptr, 0, protect, 0);
            (void)list->getInfoPrm(h, "Fading/FadeTime", nullptr, 0, time, 0);
            (void)list->getInfoPrm(h, "Fading/On", nullptr, 0, on, 0);
            benchmark::DoNotOptimize(title);
            benchmark::DoNotOptimize(on);
        }
    }
}

// range(0): the sort modes pushed into the history, the newest last.
void BM_SceneList_ReloadAndSort(benchmark::State& state) {
    (void)banks();
    SceneItemCacheList model(0, SceneItemCacheList::DATE_MMDDYYYY, SceneItemCacheList::TIME_24HOUR);
    const SceneItemCacheList::SortModeEnum kModes[6] = {
        SceneItemCacheList::SORT_TIMESTAMP, SceneItemCacheList::SORT_LOCK,   SceneItemCacheList::SORT_FADE_TIME,
        SceneItemCacheList::SORT_COMMENT,   SceneItemCacheList::SORT_NUMBER, SceneItemCacheList::SORT_TITLE};
    const int depth = (int)state.range(0);
    // Pushes the last depth modes: with 1 only SORT_TITLE, with 6 the whole array. SORT_TITLE is
    // pushed last in either case, so the two runs differ only in the older keys behind it.
    for (int i = 6 - depth; i < 6; ++i) (void)model.pushSortKey(kModes[i], false);
    MMSFUNC::ListItemHandle added;
    for (auto _ : state) {
        // Reloading before each sort means that sort() is not simply handed the order the previous
        // iteration left behind.
        if (model.reload(added, "A10") != 0) rv8bench::abortRun();
        benchmark::DoNotOptimize(model.sort());
    }
}

}  // namespace

BENCHMARK(BM_Baseline_InfoReadsOfAHundredSlots);
BENCHMARK(BM_SceneList_ReloadAndSort)->Arg(1)->Arg(6);

// Written out in place of BENCHMARK_MAIN() so that banks() fills the banks before any benchmark
// starts: a failed setup ends the run at once, and the stores are never timed.
int main(int argc, char** argv) {
    (void)banks();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
