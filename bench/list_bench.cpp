// Refreshing a scene bank of 100 scenes (every item reads its scene file's
// info and drops the field data), beside reading the same 100 containers
// without their data (MBDF::readAll with cacheData false): the baseline that
// shows what the list adds to the file reads.
#include <benchmark/benchmark.h>

#include <stdio.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "FileCache/MBDF.h"
#include "FileCache/WatchTrigger.h"
#include "MMSFunc/mmsf_SceneList.h"
#include "MMSFunc/tests/scene_rig.h"
#include "bench_scratch.h"

namespace {

scenerig::Rig& rig() {
    static scenerig::Rig r;
    return r;
}

// A bank of 100 stored scenes in a scratch folder, made once.
struct Bank {
    Bank() {
        top = rv8bench::scratchFolder("rv8-list-bench");
        folder = top + "/BankA";
        list = new MMSFUNC::SceneList(new FW::ManualTrigger());
        if (list->initialize("BankA", rig().collection, nullptr, nullptr, folder.c_str(), 100, nullptr) != 0) rv8bench::abortRun();
        for (unsigned int i = 0; i < 100; ++i) {
            char number[8];
            snprintf(number, sizeof number, "A%02u", i);
            if (list->store(number, "bench", "", "", 0, 0, nullptr, nullptr) != 0) rv8bench::abortRun();
            files.push_back(folder + "/" + list->find(number).fileName());
        }
    }
    ~Bank() {
        delete list;
        std::error_code ec;
        std::filesystem::remove_all(top, ec);
    }
    std::string top;
    std::string folder;
    MMSFUNC::SceneList* list;
    std::vector<std::string> files;
};

Bank& bank() {
    static Bank b;
    return b;
}

void BM_ReadContainersWithoutData(benchmark::State& state) {
    Bank& b = bank();
    for (auto _ : state) {
        for (const std::string& path : b.files) {
            FILECACHE::MBDF file;
            if (file.readAll(path.c_str(), false, nullptr, nullptr) != 0) state.SkipWithError("read failed");
            benchmark::DoNotOptimize(file.blockNum());
        }
    }
    state.SetItemsProcessed(state.iterations() * (int64_t)b.files.size());
}
BENCHMARK(BM_ReadContainersWithoutData)->Unit(benchmark::kMillisecond);

void BM_RefreshBankOf100Scenes(benchmark::State& state) {
    Bank& b = bank();
    for (auto _ : state) {
        if (b.list->refresh() != 0) state.SkipWithError("refresh failed");
        benchmark::DoNotOptimize(b.list->itemNum());
    }
    if (b.list->itemNum() != 100) state.SkipWithError("not every scene was read");
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_RefreshBankOf100Scenes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
