// The SAVE/LOAD page's listing: a storage folder near the limit of the
// process's file list (500 entries a folder; here 480: 48 folders and 432
// files) reread through that list, sorted and shown in the page's table
// keeping the selected entry in its place; beside it, as the baseline, a
// QDir listing of the same folder with its names sorted by std::sort.
#include <benchmark/benchmark.h>

#include <stdio.h>

#include <algorithm>
#include <fstream>

#include <QDir>

#include "OrvaneCore/OrvaneSceneList.h"
#include "OrvaneGUI/Setting/SettingViews.h"
#include "OrvaneGUI/Setting/View_SettingSaveLoad.h"
#include "gui_root_bench.h"
#include "bench_temp.h"

namespace {

const unsigned kSaveLoadBenchEntries = 480;
const unsigned kSaveLoadBenchFolders = 48;

struct SaveLoadBenchStorage {
    // Each failed step returns with ok still false, and only the last line sets it, so the cases
    // need to test nothing else before they use the page.
    SaveLoadBenchStorage() {
        guibench::Console& c = guibench::console();
        if (!c.ok || !dir.isValid()) return;
        for (unsigned i = 0; i < kSaveLoadBenchEntries; ++i) {
            // The number is padded to four digits so that order by name equals order by number: 47
            // gives the folder entry0047, 48 the file entry0048.txt.
            const QString name = QStringLiteral("%1/entry%2").arg(dir.path()).arg(i, 4, 10, QLatin1Char('0'));
            if (i < kSaveLoadBenchFolders) {
                if (!QDir().mkdir(name)) return;
            } else {
                // The temporary stream is closed at the end of the statement, so the one-byte file
                // is complete before the folder is listed.
                std::ofstream((name + QStringLiteral(".txt")).toStdString()) << "x";
            }
        }
        const QByteArray path = dir.path().toUtf8();
        // The storage path and the file lists are set up before the page is created and opened,
        // since the page's listing is read through them.
        ORVANE::OrvaneProductInfo::getInstance()->test_SetStoragePath(path.constData());
        if (ORVANE::initializeFileLists(path.constData(), nullptr) != 0) {
            fail("file list");
            return;
        }
        holder = ORVANE::createSettingHolder(nullptr, "LayerService", "View_SettingSaveLoad", true);
        if (holder == nullptr || c.root->addViewHolder(*holder) != 0) {
            fail("holder");
            return;
        }
        (void)c.root->setModelValue(QStringLiteral("/Status/USBStorage:0/ConnectStatus:0"), KVariant(2u));
        if (c.root->openView(QStringLiteral("View_SettingSaveLoad"), UIWidgets::ViewOptions()) < 0) {
            fail("open");
            return;
        }
        rig::pumpPosted();
        page = qobject_cast<ORVANE::View_SettingSaveLoad*>(holder->instance());
        if (page == nullptr) {
            fail("page");
            return;
        }
        (void)page->refreshContents(true);
        // A shorter listing would make the page look faster than the baseline on the same folder,
        // so it counts as a failed setup.
        if (page->list().size() < kSaveLoadBenchEntries) {
            fail("listing");
            return;
        }
        (void)page->table()->setSelected(kSaveLoadBenchEntries / 2, false);
        ok = true;
    }
    // Only reports the step; ok is left false by the caller's return. Before the page exists the
    // count is printed as 0.
    void fail(const char* step) {
        fprintf(stderr, "setting_saveload_bench: %s failed (%u entries listed)\n", step,
                page != nullptr ? (unsigned)page->list().size() : 0u);
    }
    rv8bench::TempDir dir;
    UIWidgets::ViewHolder* holder = nullptr;
    ORVANE::View_SettingSaveLoad* page = nullptr;
    bool ok = false;
};

SaveLoadBenchStorage& saveLoadBenchStorage() {
    static SaveLoadBenchStorage* s = new SaveLoadBenchStorage;  // kept: the views hold the models
    return *s;
}

void BM_Baseline_SettingSaveLoad_QDirSorted(benchmark::State& state) {
    SaveLoadBenchStorage& s = saveLoadBenchStorage();
    if (!s.ok) {
        state.SkipWithError("no storage page");
        return;
    }
    size_t listed = 0;
    for (auto _ : state) {
        QDir d(s.dir.path());
        // NoSort leaves the ordering to std::sort below, so the names are not sorted twice.
        const QFileInfoList entries = d.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::NoSort);
        QStringList names;
        names.reserve(entries.size());
        for (const QFileInfo& e : entries) names << e.fileName();
        std::sort(names.begin(), names.end());
        // constFirst needs a non-empty list, which the setup ensures: ok is set only after the
        // page listed at least 480 entries of this folder.
        benchmark::DoNotOptimize(names.constFirst().size());
        listed = (size_t)names.size();
    }
    state.counters["entries"] = (double)listed;
}
BENCHMARK(BM_Baseline_SettingSaveLoad_QDirSorted)->Unit(benchmark::kMillisecond);

void BM_SettingSaveLoad_ReloadSortShowKeepingTheSelection(benchmark::State& state) {
    SaveLoadBenchStorage& s = saveLoadBenchStorage();
    if (!s.ok) {
        state.SkipWithError("no storage page");
        return;
    }
    // Remembered by name, in a string of its own, because the reloads rebuild the list and a row
    // number alone would not show that the same entry is still selected.
    const QString selected = QString::fromUtf8(s.page->selectedFile().fileName.toString());
    for (auto _ : state) {
        // Rereading, sorting and showing all happen in this one call; a failure ends the case at
        // once, so no time is reported for a partial reload.
        if (s.page->reload(true) != 0) {
            state.SkipWithError("reload failed");
            return;
        }
        benchmark::DoNotOptimize(s.page->list().data());
    }
    // Compared once after the last pass, which keeps the check out of the timing.
    if (QString::fromUtf8(s.page->selectedFile().fileName.toString()) != selected)
        state.SkipWithError("the selection moved");
    state.counters["entries"] = (double)s.page->list().size();
}
BENCHMARK(BM_SettingSaveLoad_ReloadSortShowKeepingTheSelection)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
