// One log line end to end: the head and message formatted, the record pushed
// into the data logger, the text written to a debug-console output and to
// standard output, all of which go to /dev/null. The baseline formats the same
// line with snprintf and writes it with fwrite. Results are reported on the
// original standard output.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <fstream>
#include <iostream>
#include <string>

#include "dbgc/DataLogger.h"
#include "dbgc/IDebugConsoleLowIO.h"
#include "dbgc/dbgc_output.h"
#include "klib/klib_cfg.h"
#include "oswrap/oswrap.h"

namespace {

int g_null = -1;
FILE* g_nullFile = nullptr;  // the baseline's
FILE* g_ioFile = nullptr;    // the debug-console output's

// A debug-console output that writes to /dev/null through a buffered stream,
// as the baseline does, so that both pay for the same system calls.
class NullIO : public DBGC::IDebugConsoleLowIO {
public:
    kerr_t initialize(DBGC::IDebugConsoleLowIOCallback&) override { return 0; }
    kerr_t finalize() override { return 0; }
    int pollChar() override { return -1; }
    kerr_t receive(unsigned char*, unsigned int, unsigned int* received) override {
        *received = 0;
        return 0;
    }
    kerr_t send(const unsigned char* data, unsigned int length, unsigned int* taken) override {
        *taken = (unsigned int)fwrite(data, 1, length, g_ioFile);
        return 0;
    }
    kerr_t flush() override { return 0; }
    kerr_t runCallback() override { return 0; }
};

NullIO g_io;

void BM_LogLine(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) {
        K_LOG("[i] Bench::run - value %d of %s\n", i++, "the bench");
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LogLine)->Threads(1)->Threads(4)->UseRealTime();

void BM_Baseline_SnprintfFwrite(benchmark::State& state) {
    int i = 0;
    char line[400];
    for (auto _ : state) {
        const int n = snprintf(line, sizeof line, "%-23s\t[%5d]:\t[i] Bench::run - value %d of %s\n", "log_bench.cpp",
                               __LINE__, i++, "the bench");
        fwrite(line, 1, (size_t)n, g_nullFile);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Baseline_SnprintfFwrite)->Threads(1)->Threads(4)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // The report keeps the original standard output; the debug output's copy
    // of every line goes to /dev/null with the rest.
    fflush(stdout);
    const int reportFd = dup(STDOUT_FILENO);
    std::ofstream report("/dev/fd/" + std::to_string(reportFd));
    g_null = open("/dev/null", O_WRONLY);
    g_nullFile = fdopen(dup(g_null), "w");
    g_ioFile = fdopen(dup(g_null), "w");
    if (reportFd < 0 || g_null < 0 || !g_nullFile || !g_ioFile || !report || dup2(g_null, STDOUT_FILENO) < 0) {
        fprintf(stderr, "log_bench: cannot redirect standard output\n");
        return 1;
    }
    if (oswrap_init() != 0 || DBGC::DataLogger::getInstance()->initialize(0, 300, 1000) != 0 ||
        dbgAddLowIO(g_io) != 0) {
        fprintf(stderr, "log_bench: cannot set up the logger\n");
        return 1;
    }
    benchmark::ConsoleReporter reporter;
    reporter.SetOutputStream(&report);
    reporter.SetErrorStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    dbgFinalize();
    DBGC::DataLogger::getInstance()->finalize();
    oswrap_exit();
    return 0;
}
