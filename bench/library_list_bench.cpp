// The library page's list model over a bank of 1000 items in memory (input
// channels and stereo inputs, four categories, ratings, locks and time
// stamps varied): a reload when every item already has a row, followed by a
// sort with one sort mode in the history and with the five it holds; and a
// reload that finds the bank's last item new (the first-new walk goes
// through every name). The baseline: the same info reads of the same items
// straight from the bank, without rows, filters, text or sort.
#include <benchmark/benchmark.h>

#include <stdio.h>
#include <stdlib.h>

#include <string>

#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneGUI/Common/LibraryItemCacheList.h"
#include "OrvaneGUI/tests/fake_library_list.h"

namespace {

using ORVANE::LibraryItemCache;
using ORVANE::LibraryItemCacheList;

constexpr unsigned int kItems = 1000;

libfake::FakeBanks& banks() {
    static libfake::FakeBanks* b = [] {
        libfake::FakeBanks* made = new libfake::FakeBanks;
        const unsigned int inputs = (unsigned int)ORVANE::OrvaneChInfo::getInputChNum(false);
        const char* const kCategories[4] = {"Vocal", "Drums", "Guitars", "Keys"};
        for (unsigned int k = 0; k < kItems; ++k) {
            char file[16], title[24];
            (void)snprintf(file, sizeof file, "%04u", k);
            (void)snprintf(title, sizeof title, "Item %u", (k * 7919u) % kItems);
            const bool input = inputs > 0 && k % 3 != 0;
            libfake::FakeItem i = libfake::item(file, input ? "CH" : "STIN", input ? k % inputs : k % 4, title,
                                                kCategories[k % 4], k % 4, k % 5 == 0 ? 1 : 0);
            i.info["Info/Comment"] = libfake::text(k % 2 == 0 ? "" : "take two");
            i.when.year = (uint16_t)(2020 + k % 3);
            i.when.month = (uint8_t)(1 + k % 12);
            i.when.day = (uint8_t)(1 + k % 28);
            i.when.hour = (uint8_t)(k % 24);
            i.when.minute = (uint8_t)(k % 60);
            i.when.second = (uint8_t)((k * 13) % 60);
            made->a.items.push_back(i);
        }
        return made;
    }();
    return *b;
}

LibraryItemCacheList::ChTypeFilterInfo inputFilter() {
    LibraryItemCacheList::ChTypeFilterInfo f = {};
    f.flags[LibraryItemCache::CHTYPE_CH] = 1;
    f.flags[LibraryItemCache::CHTYPE_STIN] = 1;
    return f;
}

void BM_Baseline_InfoReadsOfAThousandItems(benchmark::State& state) {
    MMSFUNC::ILibraryList* list = &banks().a;
    const char* const kAddresses[9] = {"Info/ChType", "Info/Ch",     "Info/Title",  "Info/Comment", "Info/Category",
                                       "Info/Icon",   "Info/Color",  "Info/Rating", "Info/Protect"};
    for (auto _ : state) {
        for (unsigned int k = 0; k < list->size(); ++k) {
            const MMSFUNC::ListItemHandle h = list->item(k);
            KVariant value;
            for (const char* address : kAddresses) (void)list->getInfoPrm(h, address, nullptr, 0, value, 0);
            FILECACHE::FileAccessor::DateTime when;
            (void)list->dateTime(h, when, true);
            benchmark::DoNotOptimize(value);
            benchmark::DoNotOptimize(when);
        }
    }
}

void pushModes(LibraryItemCacheList& model, int depth) {
    const LibraryItemCacheList::SortModeEnum kModes[5] = {
        LibraryItemCacheList::SORT_TIMESTAMP, LibraryItemCacheList::SORT_LOCK, LibraryItemCacheList::SORT_RATING,
        LibraryItemCacheList::SORT_COMMENT, LibraryItemCacheList::SORT_TITLE};
    for (int i = 5 - depth; i < 5; ++i) (void)model.pushSortKey(kModes[i], false);
}

// range(0): the sort modes pushed into the history, the newest last.
void BM_LibraryList_ReloadAndSort(benchmark::State& state) {
    (void)banks();
    const LibraryItemCacheList::ChTypeFilterInfo filter = inputFilter();
    LibraryItemCacheList model;
    model.setCategory(LibraryItemCache::CATEGORY_CH_ALL);
    pushModes(model, (int)state.range(0));
    MMSFUNC::ListItemHandle added;
    if (model.reload(added, &filter, false) != 0 || model.size() < kItems / 2) abort();
    for (auto _ : state) {
        if (model.reload(added, &filter, false) != 0) abort();
        benchmark::DoNotOptimize(model.sort());
    }
}

void BM_LibraryList_ReloadFindingTheLastItemNew(benchmark::State& state) {
    libfake::FakeLibraryList& bank = banks().a;
    const LibraryItemCacheList::ChTypeFilterInfo filter = inputFilter();
    LibraryItemCacheList model;
    model.setCategory(LibraryItemCache::CATEGORY_CH_ALL);
    pushModes(model, 1);
    MMSFUNC::ListItemHandle added;
    const std::string last = bank.items.back().file;
    for (auto _ : state) {
        state.PauseTiming();
        if (model.reload(added, &filter, false) != 0) abort();
        for (auto it = model.begin(); it != model.end(); ++it) {
            if (it->handle.fileName() == last) {
                model.erase(it);
                break;
            }
        }
        state.ResumeTiming();
        if (model.reload(added, &filter, false) != 0 || added.fileName() != last) abort();
    }
}

}  // namespace

BENCHMARK(BM_Baseline_InfoReadsOfAThousandItems);
BENCHMARK(BM_LibraryList_ReloadAndSort)->Arg(1)->Arg(5);
BENCHMARK(BM_LibraryList_ReloadFindingTheLastItemNew);

int main(int argc, char** argv) {
    (void)banks();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
