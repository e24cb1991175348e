// The log page's reload of a full 1,000-record ring, alone and while four
// threads keep logging (the ring copied once under the logger's lock, beside
// the writers), against the baseline of the same 1,000 reads of the logger
// alone; and the
// MIDI page's program-change reload (2,048 rows: two parameter reads and a
// scene-title lookup each) against the baseline of its 4,096 parameter
// reads made straight over the installed "Setup" field.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <atomic>
#include <thread>
#include <vector>

#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/tests/console_rig.h"
#include "OrvaneGUI/Setting/ChangeEventItemCacheList.h"
#include "OrvaneGUI/Setting/LogItemCacheList.h"
#include "dbgc/DataLogger.h"

namespace {

using ORVANE::ChangeEventItemCacheList;
using ORVANE::LogItemCacheList;

consolerig::Console<>& console() {
    static consolerig::Console<>* c = new consolerig::Console<>();
    return *c;
}

DBGC::DataLogger& fullLogger() {
    static DBGC::DataLogger* logger = [] {
        (void)console();
        DBGC::DataLogger* l = DBGC::DataLogger::getInstance();
        if (l->initialize(0, 300, 1000) < 0) abort();
        for (int i = 0; i < 1000; ++i) (void)l->push(1, 1, "bench.cpp", 1, "record %d of the full log", i);
        return l;
    }();
    return *logger;
}

// Four threads logging into the full ring while the case runs.
struct Writers {
    Writers() {
        for (int t = 0; t < 4; ++t)
            threads.emplace_back([this, t] {
                while (!stop.load(std::memory_order_relaxed))
                    (void)fullLogger().push(1, 1, "writer.cpp", (unsigned int)t, "writer %d", t);
            });
    }
    ~Writers() {
        stop = true;
        for (std::thread& t : threads) t.join();
    }
    std::atomic<bool> stop{false};
    std::vector<std::thread> threads;
};

void BM_Baseline_AThousandLoggerReads(benchmark::State& state) {
    DBGC::DataLogger& logger = fullLogger();
    DBGC::LogRecord record;
    for (auto _ : state) {
        for (uint32_t i = 0; i < 1000; ++i) {
            (void)logger.at(1, i, record);
            benchmark::DoNotOptimize(record);
        }
    }
}

// The same reload without writers: the rows' own cost beside the reads.
void BM_LogReloadOfAThousandAlone(benchmark::State& state) {
    (void)fullLogger();
    LogItemCacheList list(0, LogItemCacheList::DATE_MMDDYYYY, LogItemCacheList::TIME_24HOUR);
    for (auto _ : state) {
        (void)list.reload(LogItemCacheList::DISP_ALL);
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["rows"] = (double)list.size();
}

void BM_LogReloadOfAThousandWhileFourThreadsLog(benchmark::State& state) {
    (void)fullLogger();
    LogItemCacheList list(0, LogItemCacheList::DATE_MMDDYYYY, LogItemCacheList::TIME_24HOUR);
    Writers writers;
    for (auto _ : state) {
        (void)list.reload(LogItemCacheList::DISP_ALL);
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["rows"] = (double)list.size();
}

void BM_Baseline_ProgramChangeReadsStraight(benchmark::State& state) {
    consolerig::Console<>& c = console();
    MMSFUNC::MMSAddress type(&c.collection, 3, "Setup", "MIDI/ProgramChange/Bank/ProgramNumber/AssignedType");
    MMSFUNC::MMSAddress number(&c.collection, 3, "Setup", "MIDI/ProgramChange/Bank/ProgramNumber/AssignedNumber");
    for (auto _ : state) {
        for (unsigned int bank = 0; bank < 16; ++bank) {
            for (unsigned int program = 0; program < 128; ++program) {
                KVariant t, n;
                (void)type.setChVector(0, 0, bank, program, 0);
                (void)type.getValue(t);
                (void)number.setChVector(0, 0, bank, program, 0);
                (void)number.getValue(n);
                benchmark::DoNotOptimize(t);
                benchmark::DoNotOptimize(n);
            }
        }
    }
}

void BM_MidiProgramChangeReload(benchmark::State& state) {
    (void)console();
    ChangeEventItemCacheList list(0, ChangeEventItemCacheList::DATE_MMDDYYYY, ChangeEventItemCacheList::TIME_24HOUR);
    for (auto _ : state) {
        (void)list.reload(0);
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["rows"] = (double)list.size();
}

}  // namespace

BENCHMARK(BM_Baseline_AThousandLoggerReads)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LogReloadOfAThousandAlone)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LogReloadOfAThousandWhileFourThreadsLog)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Baseline_ProgramChangeReadsStraight)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MidiProgramChangeReload)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
