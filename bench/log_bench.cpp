// One log line end to end: the head and message formatted, the record pushed
// into the data logger, the text written to a debug-console output and to
// standard output, all of which go to /dev/null. The baseline does the same
// work in plain code (snprintf, one time stamp, a kept copy, the same two
// writes). Results are reported on the original standard output.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <time.h>

#include <fstream>
#include <iostream>
#include <mutex>
#include <string>

#include "dbgc/DataLogger.h"
#include "dbgc/IDebugConsoleLowIO.h"
#include "dbgc/dbgc_output.h"
#include "klib/klib_cfg.h"
#include "oswrap/oswrap.h"

namespace {

int g_null = -1;
FILE* g_ioFile = nullptr;  // the debug-console output's (the baseline writes it too)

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

// The same work done plainly: the line formatted once with snprintf, one
// local time stamp, a copy of the message kept in a ring of records under a
// mutex, and one write to each of the two streams the log line goes to.
struct PlainRecord {
    char file[256];
    unsigned line;
    struct tm stamp;
    char message[256];
};
std::mutex g_plainLock;
PlainRecord g_plainRing[1000];
unsigned g_plainNext = 0;

void BM_Baseline_SnprintfFwrite(benchmark::State& state) {
    int i = 0;
    char line[400];
    for (auto _ : state) {
        const int head = snprintf(line, sizeof line, "%-23s\t[%5d]:\t", "log_bench.cpp", __LINE__);
        const int n = head + snprintf(line + head, sizeof line - (size_t)head, "[i] Bench::run - value %d of %s\n", i++,
                                      "the bench");
        PlainRecord record{};
        snprintf(record.file, sizeof record.file, "%s", "log_bench.cpp");
        record.line = __LINE__;
        const time_t now = time(nullptr);
        localtime_r(&now, &record.stamp);
        snprintf(record.message, sizeof record.message, "%s", line + head);
        {
            std::lock_guard<std::mutex> lock(g_plainLock);
            g_plainRing[g_plainNext] = record;
            g_plainNext = (g_plainNext + 1) % 1000;
        }
        fwrite(line, 1, (size_t)n, g_ioFile);
        fwrite(line, 1, (size_t)n, stdout);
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
    g_ioFile = fdopen(dup(g_null), "w");
    if (reportFd < 0 || g_null < 0 || !g_ioFile || !report || dup2(g_null, STDOUT_FILENO) < 0) {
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
