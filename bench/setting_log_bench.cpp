// The event log page's two heavy paths over a full debug ring (1,000
// records of mixed times and messages): the reload and sort of its list
// against the baseline of std::sort of the same items, and the editor's file
// of those records against the baseline of one fwrite of the same bytes.
#include <benchmark/benchmark.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include "MMSFunc/tests/console_rig.h"
#include "OrvaneGUI/Setting/LogItemCacheList.h"
#include "OrvaneGUI/Setting/View_SettingLog.h"
#include "dbgc/DataLogger.h"

namespace {

using ORVANE::LogItemCache;
using ORVANE::LogItemCacheList;
using ORVANE::View_SettingLog;

// Made on the first call and never deleted, so its destructor cannot run at exit while other
// statics still use it.
consolerig::Console<>& logBenchConsole() {
    static consolerig::Console<>* c = new consolerig::Console<>();
    return *c;
}

// Times spread over a day and messages out of order, so neither key is
// sorted already.
void fillLogBenchRing() {
    // The static's initializer fills the ring once per process, however many cases call here and
    // however often the library repeats a case.
    static const bool filled = [] {
        (void)logBenchConsole();
        DBGC::DataLogger* l = DBGC::DataLogger::getInstance();
        if (l->initialize(0, 300, 1000) < 0) abort();
        for (uint32_t i = 0; i < 1000; ++i) {
            DBGC::LogRecord r;
            // 7919 shares no factor with 1000, so k takes each value from 0 to 999 once in
            // scattered order: i = 0, 1, 2, 3 gives 0, 919, 838, 757. The largest product, 999 *
            // 7919, fits in 32 bits.
            const uint32_t k = (i * 7919u) % 1000u;
            r.category = 1;
            r.level = 1 + k % 5;
            r.year = 2024;
            r.month = 3;
            r.day = 7;
            // Record 1 (k = 919) gets 07:19:01. Some times repeat, which brings the message key
            // into play: i = 0 and i = 360 (k = 840) both fall on 00:00:00 and differ only in
            // their message.
            r.hour = (uint8_t)(k % 24);
            r.minute = (uint8_t)(k % 60);
            r.second = (uint8_t)(i % 60);
            (void)snprintf(r.message, sizeof r.message, "message %u, from the bench", k);
            if (l->append(r) < 0) abort();
        }
        return true;
    }();
    (void)filled;
}

QString logBenchPath() { return QDir::temp().filePath(QStringLiteral("setting_log_bench.txt")); }

void BM_Baseline_StdSortOfAThousandLogItems(benchmark::State& state) {
    fillLogBenchRing();
    LogItemCacheList list(0, LogItemCacheList::DATE_MMDDYYYY, LogItemCacheList::TIME_24HOUR);
    (void)list.reload(LogItemCacheList::DISP_ALL);
    const std::vector<LogItemCache> items(list.begin(), list.end());
    for (auto _ : state) {
        // Sorting in place would hand later passes sorted input, so each pass starts from a fresh
        // copy; the copy is part of the measured time.
        std::vector<LogItemCache> copy = items;
        std::sort(copy.begin(), copy.end(), [](const LogItemCache& a, const LogItemCache& b) {
            if (a.timestamp != b.timestamp) return a.timestamp > b.timestamp;
            return a.message < b.message;
        });
        benchmark::DoNotOptimize(copy.data());
    }
}

void BM_LogPageReloadAndSortOfAThousand(benchmark::State& state) {
    fillLogBenchRing();
    LogItemCacheList list(0, LogItemCacheList::DATE_MMDDYYYY, LogItemCacheList::TIME_24HOUR);
    (void)list.pushSortKey(LogItemCacheList::SORT_MESSAGE, false);
    (void)list.pushSortKey(LogItemCacheList::SORT_TIMESTAMP, true);
    // The reload is timed together with the sort, while the baseline reloads once before its loop.
    for (auto _ : state) {
        (void)list.reload(LogItemCacheList::DISP_ALL);
        (void)list.sort();
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["rows"] = (double)list.size();
}

void BM_Baseline_FwriteOfTheLogFilesBytes(benchmark::State& state) {
    fillLogBenchRing();
    const QString path = logBenchPath();
    if (View_SettingLog::writeRawLogFile(path, LogItemCacheList::DISP_ALL, 0, 0) < 0) abort();
    QFile made(path);
    if (!made.open(QIODevice::ReadOnly)) abort();
    const QByteArray bytes = made.readAll();
    const QByteArray native = path.toUtf8();
    for (auto _ : state) {
        // Mode "wb" empties the file, so it does not grow from pass to pass. The fclose belongs to
        // the timed work because it flushes what stdio still buffers.
        FILE* f = fopen(native.constData(), "wb");
        if (f == nullptr) abort();
        benchmark::DoNotOptimize(fwrite(bytes.constData(), 1, (size_t)bytes.size(), f));
        fclose(f);
    }
    state.counters["bytes"] = (double)bytes.size();
}

void BM_LogPageEditorFileOfAThousand(benchmark::State& state) {
    fillLogBenchRing();
    // Same path as the fwrite baseline, which leaves its file behind; the remove after this loop
    // clears it for both.
    const QString path = logBenchPath();
    for (auto _ : state) benchmark::DoNotOptimize(View_SettingLog::writeRawLogFile(path, LogItemCacheList::DISP_ALL, 0, 1));
    (void)QFile::remove(path);
}

}  // namespace

BENCHMARK(BM_Baseline_StdSortOfAThousandLogItems)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LogPageReloadAndSortOfAThousand)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Baseline_FwriteOfTheLogFilesBytes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LogPageEditorFileOfAThousand)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
