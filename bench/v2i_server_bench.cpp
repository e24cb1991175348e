// A sensor history save of the health service with the ring full (256
// rows): one save cycle formats every row and rewrites the alternate file
// with an fsync; beside one write and fsync of the same bytes.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "OrvaneV2I/Get1SecCounter.h"
#include "OrvaneV2I/ModelParameterApp.h"
#include "OrvaneV2I/V2iDataAccessor.h"

#include "bench_scratch.h"

namespace {

// A working folder holding "./velmor/v2i", for the whole run.
const std::string& benchFolder() {
    static const std::string folder = [] {
        const std::string made = rv8bench::scratchFolder("v2i_bench");
        if (chdir(made.c_str()) != 0 || mkdir("velmor", 0755) != 0 || mkdir("velmor/v2i", 0755) != 0)
            rv8bench::abortRun();
        // The rows' seconds come from the health tasks' counter.
        static V2I::V2iCriticalSection section;
        (void)Get1SecCounter::getInstance().initialize(section);
        return made;
    }();
    return folder;
}

void fillRing(V2I::ModelParameterApp& app, V2I::ModelHistoryDataList& list) {
    (void)app.setModelHistoryDataList(&list);
    for (unsigned uuid = 1; uuid <= 256; ++uuid) {
        (void)app.onStartSavingSensorHistory();
        if (uuid == 1) {
            (void)app.onSaveSensorHistoryHeaderInfo(20001, 0, 0);
            (void)app.onSaveSensorHistoryHeaderInfo(20028, 0, 0);
        }
        (void)app.onSaveSensorHistory(uuid, 0, KVariant(2500 + (int)uuid));
        (void)app.onSaveSensorHistory(uuid, 1, KVariant(-(int)uuid));
        (void)app.onFinishSavingSensorHistory();
    }
}

void BM_V2iSensorSave256Rows(benchmark::State& state) {
    (void)benchFolder();
    V2I::ModelParameterApp app;
    V2I::ModelHistoryDataList list;
    (void)list.initialize();
    fillRing(app, list);
    unsigned uuid = 257;
    for (auto _ : state) {
        (void)app.onStartSavingSensorHistory();
        (void)app.onSaveSensorHistory(uuid, 0, KVariant(2500));
        (void)app.onSaveSensorHistory(uuid, 1, KVariant(-1));
        (void)app.onFinishSavingSensorHistory();
        ++uuid;
    }
    std::ifstream in("velmor/v2i/sensor0.csv", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    state.counters["bytes"] = (double)s.str().size();
}
BENCHMARK(BM_V2iSensorSave256Rows)->Unit(benchmark::kMillisecond);

// The same file's bytes in one write and one fsync.
void BM_Baseline_WriteAndFsync(benchmark::State& state) {
    (void)benchFolder();
    V2I::ModelParameterApp app;
    V2I::ModelHistoryDataList list;
    (void)list.initialize();
    fillRing(app, list);
    std::ifstream in("velmor/v2i/sensor0.csv", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    const std::string bytes = s.str();
    for (auto _ : state) {
        const int fd = open("velmor/v2i/baseline.csv", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        benchmark::DoNotOptimize(write(fd, bytes.data(), bytes.size()));
        (void)fsync(fd);
        (void)close(fd);
    }
    state.counters["bytes"] = (double)bytes.size();
}
BENCHMARK(BM_Baseline_WriteAndFsync)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
