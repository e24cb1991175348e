// Channel libraries over the installed descriptors (product 6): an "ALL"
// recall of a stereo input library onto an input pair (six field recalls
// through scratch fields, the bank's recall safe, the name copy) and the
// refresh of a bank of 1000 stored libraries (each file read for its info,
// its channel data dropped again). The baseline: field caches storing and
// recalling the same two input channel nodes directly.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <string>

#include "FileCache/FileAccessor.h"
#include "MMSFunc/FieldCache.h"
#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/RecursiveMutex.h"
#include "MMSFunc/mmsf_LibraryList.h"
#include "MMSFunc/tests/library_rig.h"
#include "bench_scratch.h"

namespace {

libraryrig::Rig& rig() {
    static libraryrig::Rig r;
    return r;
}

const std::string& root() {
    static const std::string dir = rv8bench::scratchFolder("rv8-library-bench");
    return dir;
}

void BM_Baseline_FieldCacheRecallOfTwoChannels(benchmark::State& state) {
    MMS::IField* mixing = rig().collection.field(0);
    MMSFUNC::MMSAddress a(mixing, nullptr, "InputChannel"), b(mixing, nullptr, "InputChannel");
    (void)a.setCh(0, 0);
    (void)b.setCh(0, 1);
    MMSFUNC::FieldCache first, second;
    if (first.storeFromField(mixing, nullptr, a, 0) != 0 || second.storeFromField(mixing, nullptr, b, 0) != 0) rv8bench::abortRun();
    MMSFUNC::MMSAddress toA(mixing, nullptr, "InputChannel"), toB(mixing, nullptr, "InputChannel");
    (void)toA.setCh(0, 2);
    (void)toB.setCh(0, 3);
    for (auto _ : state) {
        benchmark::DoNotOptimize(first.recallToField(mixing, nullptr, toA, nullptr, 0, false, false, true));
        benchmark::DoNotOptimize(second.recallToField(mixing, nullptr, toB, nullptr, 0, false, false, true));
    }
}

void BM_Library_RecallStereoInputOntoAPair(benchmark::State& state) {
    MMSFUNC::RecursiveMutex mutex("LibraryList");
    MMSFUNC::ExclusiveLibraryList bank;
    const std::string dir = root() + "/recall";
    if (bank.initialize("BankA", mutex, rig().collection, dir.c_str(), 1000, nullptr) != 0) rv8bench::abortRun();
    MMSFUNC::ListItemHandle handle;
    if (bank.store(&handle, nullptr, "CH", 0, "Stereo", "", nullptr, "", 0, 0) != 0) rv8bench::abortRun();
    for (auto _ : state) benchmark::DoNotOptimize(bank.recall(handle, "CH", 3, "ALL", 0));
}

// The benchmark runs more than once: the folder is filled on the first run.
bool fillBankOf1000(const std::string& dir) {
    static bool filled = false;
    if (filled) return true;
    MMSFUNC::LibraryList bank;
    MMSFUNC::ListItemHandle handle;
    if (bank.initialize("BankA", rig().collection, dir.c_str(), 1000, nullptr) != 0 ||
        bank.store(&handle, nullptr, "CH", 0, "One", "", nullptr, "", 0, 0) != 0)
        return false;
    const std::string from = dir + "/" + handle.fileName();
    for (unsigned int i = 1; i < 1000; ++i) {
        char name[64];
        snprintf(name, sizeof name, "/%032u.rv8p", i);
        if (FILECACHE::FileAccessor::copy(from.c_str(), (dir + name).c_str()) != 0) return false;
    }
    filled = true;
    return true;
}

void BM_Library_RefreshBankOf1000(benchmark::State& state) {
    const std::string dir = root() + "/bank1000";
    if (!fillBankOf1000(dir)) {
        state.SkipWithError("cannot fill the bank");
        return;
    }
    MMSFUNC::RecursiveMutex mutex("LibraryList");
    MMSFUNC::ExclusiveLibraryList bank;
    if (bank.initialize("BankA", mutex, rig().collection, dir.c_str(), 1000, nullptr) != 0) {
        state.SkipWithError("cannot make the bank");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(bank.refresh());
        if (bank.itemNum() != 1000) {
            state.SkipWithError(("bank holds " + std::to_string(bank.itemNum()) + " items").c_str());
            break;
        }
    }
}

}  // namespace

BENCHMARK(BM_Baseline_FieldCacheRecallOfTwoChannels);
BENCHMARK(BM_Library_RecallStereoInputOntoAPair);
BENCHMARK(BM_Library_RefreshBankOf1000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    (void)rig();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    (void)FILECACHE::FileAccessor::remove(root().c_str(), true);
    return 0;
}
