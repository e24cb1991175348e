// Save/load progress and the storage file list.
//
// Progress: 10,000 reports of a running save from another thread, as the
// device control sends them, through the GUI root to the open save/load
// progress dialog, timed to the bar's last move (full); beside them, as the
// baseline, 10,000 empty events posted from another thread to a plain
// object, timed to the last one's delivery. "peak_queue" is the most reports
// (events) sent and not yet taken by the GUI thread, seen as each is taken.
//
// File list: a reload of a storage folder of 200 project files; beside it a
// QDir listing of the same folder, names and sizes.
#include <benchmark/benchmark.h>

#include <stdio.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include <QAbstractAnimation>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>

#include "MMSFunc/tests/console_rig.h"
#include "OrvaneCore/OrvaneSceneList.h"
#include "OrvaneGUI/Common/FileItemCacheList.h"
#include "OrvaneGUI/Confirm/ConfirmationViews.h"
#include "OrvaneGUI/Confirm/View_ConfirmProgressBarSaveLoad.h"
#include "UI/GUIWidget/gui_PASlider2.h"
#include "gui_root_bench.h"
#include "bench_temp.h"

namespace {

const unsigned kReports = 10000;
const unsigned kProjects = 200;

// Both counters are raised by one thread and read by another, so they are atomic. A sender raises
// g_Sent before it sends, so an item being taken has already been counted as sent.
std::atomic<unsigned> g_Sent{0};
std::atomic<unsigned> g_Taken{0};
unsigned g_PeakQueue = 0;

void noteTaken() {
    const unsigned taken = g_Taken.fetch_add(1) + 1;
    const unsigned sent = g_Sent.load();
    // fetch_add() returns the old count, so taken is this item's own number, and the + 1 counts it
    // as still waiting: with 50 sent, taking number 48 gives 50 - 48 + 1 = 3. The zero branch
    // keeps the unsigned subtraction from wrapping.
    g_PeakQueue = std::max(g_PeakQueue, sent >= taken ? sent - taken + 1 : 0u);
}

// Counts the reports as the GUI thread takes them.
class CountingRoot : public guibench::BenchRoot {
public:
    using OrvaneGUISystem::notifySaveLoadStatus;
    // Counts first, then hands the report on unchanged, so a report is counted before the base
    // class has acted on it.
    kerr_t notifySaveLoadStatus(unsigned int type, unsigned int current, unsigned int max, const char* fileName,
                                const char* message, bool isStopped, unsigned int result) override {
        noteTaken();
        return OrvaneGUISystem::notifySaveLoadStatus(type, current, max, fileName, message, isStopped, result);
    }
};

guibench::Console& benchConsole() {
    static guibench::Console* c = new guibench::Console([]() -> guibench::BenchRoot* { return new CountingRoot; });
    return *c;
}

ORVANE::View_ConfirmProgressBarSaveLoad* openProgress() {
    static ORVANE::View_ConfirmProgressBarSaveLoad* dialog = nullptr;
    if (dialog != nullptr) return dialog;
    guibench::Console& c = benchConsole();
    if (!c.ok) return nullptr;
    static UIWidgets::ViewHolder* holder = ORVANE::createConfirmationHolder(
        nullptr, "LayerConfirmation", "View_ConfirmProgressBarSaveLoad", false);
    if (holder == nullptr || c.root->addViewHolder(*holder) != 0) return nullptr;
    UIWidgets::ViewOptions options;
    options[QStringLiteral("_Message")] = QStringLiteral("Saving...");
    if (c.root->openView(QStringLiteral("View_ConfirmProgressBarSaveLoad"), options) < 0) return nullptr;
    // 2000 rounds with a 1 ms sleep allow at least 2 seconds, and events are pumped in each. The
    // dialog is accepted only when it is visible and its animation has stopped, so the opening
    // does not spill into the first measurement; on timeout the result is null.
    for (int i = 0; i < 2000 && dialog == nullptr; ++i) {
        rig::pumpPosted();
        UIWidgets::ViewHolder* h = c.root->viewOnLayer(QStringLiteral("LayerConfirmation"));
        auto* d = h != nullptr ? qobject_cast<ORVANE::View_ConfirmProgressBarSaveLoad*>(h->instance()) : nullptr;
        if (d != nullptr && d->isVisible() && d->animation().state() == QAbstractAnimation::Stopped) dialog = d;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return dialog;
}

void BM_Baseline_SaveLoad_PostedEmptyEvents(benchmark::State& state) {
    (void)benchConsole();
    // Lives in the benchmark thread, so events posted by the sender wait in this thread's queue
    // until processEvents() delivers them. Other event types go to QObject, so only the posted
    // User events are counted.
    struct Sink : QObject {
        bool event(QEvent* e) override {
            if (e->type() != QEvent::User) return QObject::event(e);
            noteTaken();
            return true;
        }
    } sink;
    for (auto _ : state) {
        g_Sent = 0;
        g_Taken = 0;
        g_PeakQueue = 0;
        std::thread sender([&] {
            for (unsigned i = 0; i < kReports; ++i) {
                g_Sent.fetch_add(1);
                QCoreApplication::postEvent(&sink, new QEvent(QEvent::User));
            }
        });
        while (g_Taken.load() < kReports) QCoreApplication::processEvents(QEventLoop::AllEvents);
        sender.join();
    }
    // Reset in each iteration, so the reported peak is that of the last one.
    state.counters["peak_queue"] = g_PeakQueue;
    state.SetItemsProcessed((int64_t)state.iterations() * kReports);
}
BENCHMARK(BM_Baseline_SaveLoad_PostedEmptyEvents)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SaveLoad_ProgressReportsToTheBar(benchmark::State& state) {
    ORVANE::View_ConfirmProgressBarSaveLoad* d = openProgress();
    if (d == nullptr) {
        state.SkipWithError("the progress dialog did not open");
        return;
    }
    ORVANE::IOrvaneGUIRoot* root = benchConsole().root.get();
    UIWidgets::PASlider2* bar = d->progressBar();
    for (auto _ : state) {
        // The reset stays outside the timing, and the bar has to go back to 0: a bar still full
        // from the previous iteration would already meet half of the end condition.
        state.PauseTiming();
        (void)d->setProgress(0);
        g_Sent = 0;
        g_Taken = 0;
        g_PeakQueue = 0;
        state.ResumeTiming();
        std::thread sender([&] {
            // Counts from 1, so the last report says 10000 of 10000 and the bar can reach its end.
            for (unsigned i = 1; i <= kReports; ++i) {
                g_Sent.fetch_add(1);
                root->notifySaveLoadStatus(1, i, kReports, "show.rv8f", "", false, 0);
            }
        });
        // Both halves are needed: the count rises before the base class handles a report, so the
        // last one may be counted while the bar is still short of full.
        while (g_Taken.load() < kReports || bar->position() != bar->resolution())
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        sender.join();
    }
    state.counters["peak_queue"] = g_PeakQueue;
    state.SetItemsProcessed((int64_t)state.iterations() * kReports);
}
BENCHMARK(BM_SaveLoad_ProgressReportsToTheBar)->Unit(benchmark::kMillisecond)->UseRealTime();

// A storage folder of 200 copies of one project, listed by the process's
// file list.
struct Storage {
    Storage() {
        (void)benchConsole();
        // The project info's descriptor comes from the console identity.
        (void)MMSFUNC::setConsoleIdentity(&identity);
        for (unsigned i = 0; i < kProjects; ++i) {
            // The number is padded to three digits, so i = 7 gives show007.rv8f and name order
            // equals number order. A failed copy leaves ok false.
            const QString name = QStringLiteral("%1/show%2.rv8f").arg(dir.path()).arg(i, 3, 10, QLatin1Char('0'));
            if (!QFile::copy(QStringLiteral(RV8_BENCH_PROJECT_FILE), name)) return;
        }
        const QByteArray path = dir.path().toUtf8();
        // The tests run in order: the list is asked for only after initialization has succeeded,
        // and its size only when it is not null.
        ok = ORVANE::initializeFileLists(path.constData(), nullptr) == 0 &&
             ORVANE::FileItemCacheList::fileList() != nullptr &&
             ORVANE::FileItemCacheList::fileList()->size() >= kProjects;
    }
    // setConsoleIdentity() gets this member's address, and storage() never deletes the object, so
    // the pointer holds until the process ends.
    consolerig::Identity identity;
    rv8bench::TempDir dir;
    bool ok = false;
};

Storage& storage() {
    static Storage* s = new Storage;
    return *s;
}

void BM_Baseline_SaveLoad_QDirListing(benchmark::State& state) {
    Storage& s = storage();
    if (!s.ok) {
        state.SkipWithError("no storage folder");
        return;
    }
    size_t listed = 0;
    for (auto _ : state) {
        // A new QDir in each pass avoids the entry list that QDir caches, so every pass reads the
        // folder.
        QDir d(s.dir.path());
        const QFileInfoList entries =
            d.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name | QDir::DirsFirst);
        qint64 bytes = 0;
        for (const QFileInfo& e : entries) bytes += e.size();
        benchmark::DoNotOptimize(bytes);
        listed = (size_t)entries.size();
    }
    state.counters["entries"] = (double)listed;
}
BENCHMARK(BM_Baseline_SaveLoad_QDirListing)->Unit(benchmark::kMicrosecond);

void BM_SaveLoad_ReloadOf200Projects(benchmark::State& state) {
    Storage& s = storage();
    if (!s.ok) {
        state.SkipWithError("no storage folder");
        return;
    }
    // A list of its own, apart from the process's file list; it is set up before the loop, so its
    // construction is not timed.
    ORVANE::FileItemCacheList list(nullptr, 0, ORVANE::FileItemCacheList::DATE_YYYYMMDD,
                                   ORVANE::FileItemCacheList::TIME_24HOUR);
    (void)list.setMounted(true);
    for (auto _ : state) {
        MMSFUNC::ListItemHandle first;
        if (list.reload(first) != 0) {
            state.SkipWithError("reload failed");
            return;
        }
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["entries"] = (double)list.size();
}
BENCHMARK(BM_SaveLoad_ReloadOf200Projects)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
