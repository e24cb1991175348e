// A scene's store and recall over the console's fields from the installed
// descriptors, with recall safe (one input channel and one mix bus safe) and
// the scene's focus (the buses) in use: the store captures the three scene
// fields and writes the scene file, the recall writes them back through the
// merged filters and repairs pairs and monitor sources; a recall that first
// loads the scene from its file. The baseline: field caches storing and
// recalling the same three roots without filters or files.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "FileCache/FileAccessor.h"
#include "MMSFunc/FieldCache.h"
#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/RecallSafe.h"
#include "MMSFunc/SceneItem.h"
#include "MMSFunc/tests/console_rig.h"
#include "bench_scratch.h"

namespace {

const char kScene[] = "0123456789ABCDEF0123456789ABCDEF.rv8s";
constexpr unsigned int kSceneFields = 3;

using Console = consolerig::Console<consolerig::MixerIdentity>;

Console& console() {
    static Console c;
    return c;
}

struct Bench {
    Bench() {
        Console& c = console();
        dir = rv8bench::scratchFolder("rv8-scene-bench");
        set(3, "RecallSafe/KR/InputChannel/SafeOn", {0, 0, 2}, 1);
        set(3, "RecallSafe/KR/Mix/SafeOn", {0, 0, 1}, 1);
        set(3, "RecallSafe/KR/Mix/WithSend", {0, 0, 1}, 1);
        if (safe.initialize(MMSFUNC::RecallSafe::RECALL_FILTER_SCENE, c.collection, nullptr, nullptr) < 0) rv8bench::abortRun();
        if (item.initialize(c.collection, dir.c_str()) < 0) rv8bench::abortRun();
        if (item.store(kScene, "A01", "Bench", "", "", 0, 0, nullptr, nullptr) < 0) rv8bench::abortRun();
        if (item.setInfoPrm("Focus/KR/Target", nullptr, 0, KVariant(0x20u), 0) < 0 || item.flushToFile(0) < 0) rv8bench::abortRun();
        caches.resize(kSceneFields);
    }
    ~Bench() { (void)FILECACHE::FileAccessor::remove(dir.c_str(), true); }

    void set(unsigned int field, const char* path, std::vector<unsigned int> ch, unsigned int value) {
        MMSFUNC::MMSAddress a(&console().collection, field, nullptr, path);
        for (unsigned int l = 0; l < ch.size(); ++l) (void)a.setCh(l, ch[l]);
        if (a.setValue(KVariant(value), 0, 1, 0, 0, 0) < 0) rv8bench::abortRun();
    }

    std::string dir;
    MMSFUNC::RecallSafe safe;
    MMSFUNC::SceneItem item;
    std::vector<MMSFUNC::FieldCache> caches;
};

Bench& bench() {
    static Bench b;
    return b;
}

void BM_Baseline_FieldCacheStoreAndRecall(benchmark::State& state) {
    Bench& b = bench();
    MMSFUNC::FieldCollection& fields = console().collection;
    for (auto _ : state) {
        for (unsigned int i = 0; i < kSceneFields; ++i)
            benchmark::DoNotOptimize(b.caches[i].storeFromField(fields.field(i), nullptr));
        for (unsigned int i = 0; i < kSceneFields; ++i)
            benchmark::DoNotOptimize(b.caches[i].recallToField(fields.field(i), nullptr, nullptr, 0, false, false, true));
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_Scene_Store(benchmark::State& state) {
    Bench& b = bench();
    for (auto _ : state) benchmark::DoNotOptimize(b.item.store(kScene, "A01", "Bench", "", "", 0, 0, nullptr, nullptr));
    state.SetItemsProcessed(state.iterations());
    // The store takes the live focus (none): the scene's own comes back.
    (void)b.item.setInfoPrm("Focus/KR/Target", nullptr, 0, KVariant(0x20u), 0);
    (void)b.item.flushToFile(0);
}

void BM_Scene_RecallWithSafeAndFocus(benchmark::State& state) {
    Bench& b = bench();
    for (auto _ : state) benchmark::DoNotOptimize(b.item.recall(&b.safe, nullptr, nullptr, 0, nullptr, nullptr));
    state.SetItemsProcessed(state.iterations());
}

void BM_Scene_RecallFromItsFile(benchmark::State& state) {
    Bench& b = bench();
    for (auto _ : state) {
        (void)b.item.uncacheCurrentData();
        benchmark::DoNotOptimize(b.item.recall(&b.safe, nullptr, nullptr, 0, nullptr, nullptr));
    }
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(BM_Baseline_FieldCacheStoreAndRecall);
BENCHMARK(BM_Scene_Store);
BENCHMARK(BM_Scene_RecallWithSafeAndFocus);
BENCHMARK(BM_Scene_RecallFromItsFile);
BENCHMARK_MAIN();
