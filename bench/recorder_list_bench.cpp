// The recorder file list over 151 listed entries (the song limit and one
// more) in the recorder data of an initialised host, with the console's
// fields from the installed descriptors: a fresh reload, a refresh, a sort by
// play time, selecting each row in turn, and publishing the song table. The
// baseline: std::sort of 151 listing record copies by name.
#include <benchmark/benchmark.h>

#include <stdio.h>
#include <stdlib.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/tests/console_rig.h"
#include "OrvaneGUI/Service/RecorderItemCacheList.h"
#include "OrvaneGUI/Service/RecorderStatusManager.h"
#include "RecPlay/App/OrvaneRecPlayFacade.h"
#include "RecPlay/Core/tests/recplay_port.h"

namespace {

using ORVANE::RecorderItemCacheList;

const unsigned kBenchEntries = 151;

// 151 is prime, so (i * 37) % 151 gives each number from 0 to 150 once, out of order: entry 1 is
// song037, entry 5 song034, entry 10 dir068. Every tenth entry is a directory, 16 in all beside
// 135 songs.
RecPlay::FileInfo benchRecord(unsigned i) {
    RecPlay::FileInfo info;
    info.kind = i % 10 == 0 ? RecPlay::RECPLAY_FILE_DIR : RecPlay::RECPLAY_FILE_WAV;
    char name[40];
    (void)snprintf(name, sizeof name, "%s%03u_take.wav", i % 10 == 0 ? "dir" : "song", (i * 37) % kBenchEntries);
    info.name = name;
    info.artist = i % 3 ? "Band" : "";
    // 7919 leaves 119 on division by 600 and shares no factor with it, so the 151 times all differ
    // and a sort by time meets no ties: 0, 119, 238 and so on, 114 for entry 6.
    info.playTime = (i * 7919u) % 600u;
    return info;
}

// The list is built last, after the entries are added and the search is marked as ended, so that
// its first reload finds the full listing.
struct Recorder {
    Recorder() {
        MMSFUNC::MMSAddress usb(&console.collection, 7, nullptr, "USBStorage/ConnectStatus");
        if (usb.setValue(KVariant(1u), 0, 1, 0, 0, 0) < 0) abort();
        if (ORVANE::initializeRecPlay(port, RecPlay::RecPlayData::NO_SONG_LIMIT) != 0) abort();
        RecPlay::RecPlayData& data = *ORVANE::OrvaneRecPlayFacade().getHost()->getRecPlayData();
        (void)data.setMode(RecPlay::RECPLAY_MODE_USB_STORAGE);
        (void)data.setUsbStorageConnectState(RecPlay::STORAGE_CONNECT_CODE1);
        for (unsigned i = 0; i < kBenchEntries; ++i) {
            records.push_back(benchRecord(i));
            if (data.addFileInfo(records.back(), nullptr, nullptr) != 0) abort();
        }
        (void)data.setSearchEnd(nullptr);
        list.reset(new RecorderItemCacheList(false, 0, RecorderItemCacheList::DATE_MMDDYYYY,
                                             RecorderItemCacheList::TIME_24HOUR));
        // Stops at a wrong device or an incomplete list, so that no timing below stands for fewer
        // than 151 rows.
        if (list->getConnectDeviceKind() != RecorderItemCacheList::CONNECT_DEVICE_USB_STORAGE) abort();
        if (list->reload("/") != 0 || list->size() != kBenchEntries) abort();
    }
    // Members are destroyed in reverse order: the list goes first, the console last.
    consolerig::Console<> console;
    recplaytest::ScriptedPort port;
    std::vector<RecPlay::FileInfo> records;
    std::unique_ptr<RecorderItemCacheList> list;
};

Recorder& recorder() {
    static Recorder r;
    return r;
}

void BM_Baseline_SortOfRecordCopies(benchmark::State& state) {
    const std::vector<RecPlay::FileInfo>& records = recorder().records;
    for (auto _ : state) {
        // Copied inside the timed loop because the sort would otherwise meet sorted input from the
        // second iteration on; the copy's cost is part of the result.
        std::vector<RecPlay::FileInfo> copies(records);
        std::sort(copies.begin(), copies.end(),
                  [](const RecPlay::FileInfo& a, const RecPlay::FileInfo& b) { return a.name < b.name; });
        benchmark::DoNotOptimize(copies.data());
    }
}

void BM_RecorderList_FreshReload(benchmark::State& state) {
    RecorderItemCacheList& list = *recorder().list;
    // Another path each time: every reload starts from an empty list.
    const QString paths[2] = {QStringLiteral("/"), QStringLiteral("//")};
    unsigned n = 0;
    for (auto _ : state) {
        if (list.reload(paths[n++ & 1]) != 0) abort();
    }
    if (list.size() != kBenchEntries) abort();
}

void BM_RecorderList_Refresh(benchmark::State& state) {
    RecorderItemCacheList& list = *recorder().list;
    for (auto _ : state) {
        // The path stays the same, so from the second iteration on the list is reloaded over the
        // path it already shows.
        if (list.reload(QStringLiteral("/")) != 0) abort();
    }
    if (list.size() != kBenchEntries) abort();
}

void BM_RecorderList_SortByTimeReversed(benchmark::State& state) {
    RecorderItemCacheList& list = *recorder().list;
    (void)list.pushSortKey(RecorderItemCacheList::SORT_KEY_FILE_NAME, false);
    for (auto _ : state) {
        // Back to name order so that every sort has work to do.
        (void)list.execSort(RecorderItemCacheList::SORT_KEY_FILE_NAME, false);
        // An iteration holds two sorts, by name and then by time, and the figure covers both.
        benchmark::DoNotOptimize(list.execSort(RecorderItemCacheList::SORT_KEY_TIME, true));
    }
}

void BM_RecorderList_SelectEachRow(benchmark::State& state) {
    RecorderItemCacheList& list = *recorder().list;
    for (auto _ : state) {
        // One iteration selects rows 0 to 150, so the figure is for 151 calls.
        for (unsigned i = 0; i < kBenchEntries; ++i) (void)list.setSelected(i);
    }
}

void BM_RecorderStatus_PublishSongTable(benchmark::State& state) {
    RecorderItemCacheList& list = *recorder().list;
    ORVANE::RecorderStatusManager publisher;
    for (auto _ : state) {
        if (publisher.updateSongList(list) != 0) abort();
    }
}

}  // namespace

// The benchmarks run in this order on one shared list, so each starts from the state the one
// before left.
BENCHMARK(BM_Baseline_SortOfRecordCopies);
BENCHMARK(BM_RecorderList_FreshReload);
BENCHMARK(BM_RecorderList_Refresh);
BENCHMARK(BM_RecorderList_SortByTimeReversed);
BENCHMARK(BM_RecorderList_SelectEachRow);
BENCHMARK(BM_RecorderStatus_PublishSongTable);

// recorder() is called first so that the setup falls outside every timed run and a failing step
// aborts before a benchmark starts.
int main(int argc, char** argv) {
    (void)recorder();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
