// A full editor-to-console synchronisation between the two programs (the
// editor without a display, the program in its console role), full scene
// banks on the editor (100 scenes each, as many as a bank holds): from
// "Connect" until both sides have completed (the console has kept its own
// memories aside first, every field and folder has gone over, the backups
// hold the result), with the time each file of a bank took from the moment
// the editor was online (the folders go side by side, one new file per 50 ms
// period at most), beside a plain loopback socket moving the same bytes (the
// link's own count of what it carried). Runs itself again in a network
// namespace of its own.
#include <benchmark/benchmark.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "online_link.h"
#include "plain_socket_bench.h"
#include "bench_smoke.h"

using namespace onlinetest;

namespace {

const char kBenchInside[] = "RV8_ONLINE_BENCH_INSIDE";
const char kPass[] = "abc12345";
const int kScenesPerBank = 100;
const double kPeriodMs = 50;

// The bytes of the link's connection, both ways, as the kernel counts them.
uint64_t linkBytes() {
    FILE* p = popen("ss -tinH state established '( sport = :50368 )' 2>/dev/null", "r");
    if (p == nullptr) return 0;
    char line[4096];
    uint64_t total = 0;
    while (fgets(line, sizeof line, p) != nullptr) {
        for (const char* key : {"bytes_acked:", "bytes_received:"}) {
            const char* at = strstr(line, key);
            if (at != nullptr) total += strtoull(at + strlen(key), nullptr, 10);
        }
    }
    pclose(p);
    return total;
}

struct Programs {
    ConsoleProcess console;
    EditorProcess editor;
    bool ready = false;
};

Programs& programs() {
    static std::unique_ptr<Programs> p;
    if (p) return *p;
    p.reset(new Programs());
    Programs& r = *p;
    if (!r.console.start("RV8S") || !r.editor.start(true) || !r.console.waitReady() ||
        r.console.ask(std::string("account-password ") + kPass) != "OK" || !r.editor.waitReady())
        return r;
    // The editor's own hand-over of its one interface (a "Connect" before it
    // would be dropped by its "Disconnect").
    if (!waitUntil([&] { return r.editor.ask("get /StaticSetup/Editor:0/Synchronize:0/EthernetAdapter:0") ==
                                "OK veth0"; }, 30000) ||
        !waitUntil([&] { return r.editor.ask("link").find("unit=1 interface=veth0 ") != std::string::npos; }, 20000))
        return r;
    char number[16];
    for (const char bank : {'A', 'B'})
        for (int i = 0; i < kScenesPerBank; ++i) {
            snprintf(number, sizeof number, "%c%02d", bank, i);
            if (r.editor.ask(std::string("store-scene ") + number + " Bench") != "OK") return r;
            // One at a time: device control takes a store per command.
            if (!waitUntil([&] { return atoi(r.editor.ask(std::string("scenes ") + bank).c_str() + 3) == i + 1; },
                           20000))
                return r;
        }
    for (const char* bank : {"A", "B", "D"})
        if (r.editor.ask(std::string("store-library ") + bank + " Bench") != "OK") return r;
    r.ready = true;
    return r;
}

uint64_t g_SyncBytes = 0;

double msSince(const std::chrono::steady_clock::time_point& from) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - from).count();
}

// The milliseconds of the last log line that holds the text, then " in N ms".
double lastMs(const std::string& log, const char* text) {
    const size_t at = log.rfind(text);
    if (at == std::string::npos) return -1;
    const size_t in = log.find(" in ", at);
    return in == std::string::npos ? -1 : atof(log.c_str() + in + 4);
}

void BM_EditorToConsoleSync100ScenesPerBank(benchmark::State& state) {
    Programs& p = programs();
    if (!p.ready) {
        state.SkipWithError("the programs did not start");
        return;
    }
    int round = 0;
    double folders = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The console differs again (a name), and is offline.
        (void)p.console.ask("channel-name 3 Round" + std::to_string(++round));
        state.ResumeTiming();
        const auto asked = std::chrono::steady_clock::now();
        double online = -1;
        if (p.editor.ask(std::string("connect 127.0.0.1 ClientToServer ") + kPass + " overwrite") != "OK" ||
            !waitUntil([&] { return p.editor.ask("link").find(" complete=1") != std::string::npos; }, 60000, [&] {
                if (online < 0 && p.editor.sysinfo("EditorState") == "6") online = msSince(asked);
            })) {
            fprintf(stderr, "%s\n----\n%s\n", tail(p.editor.log()).c_str(), tail(p.console.log()).c_str());
            state.SkipWithError("the synchronisation did not complete");
            break;
        }
        folders += msSince(asked) - online;
        state.PauseTiming();
        g_SyncBytes = linkBytes();
        (void)p.editor.ask("disconnect");
        (void)waitUntil([&] { return p.editor.sysinfo("EditorState") == "0" && p.console.ask("clients") == "OK"; },
                        20000);
        state.ResumeTiming();
    }
    state.counters["bytes"] = (double)g_SyncBytes;
    // From online to complete, per file of a bank (the banks go side by
    // side), beside the period that starts one new file.
    state.counters["ms_per_file"] = state.iterations() != 0 ? folders / state.iterations() / kScenesPerBank : 0;
    state.counters["period_ms"] = kPeriodMs;
    // What keeping the console's memories costs, of the last round.
    const std::string log = p.console.log();
    state.counters["aside_ms"] = lastMs(log, "memories kept aside for unit");
    state.counters["complete_ms"] = lastMs(log, "synchronisation of unit 0 completed");
}
BENCHMARK(BM_EditorToConsoleSync100ScenesPerBank)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(rv8bench::iterations(5));

void BM_PlainSocketSameBytesAsTheSync(benchmark::State& state) {
    if (g_SyncBytes == 0) {
        state.SkipWithError("no synchronisation was measured");
        return;
    }
    socketbench::plainTransfer(state, (size_t)g_SyncBytes, 2048, 65536);
}
BENCHMARK(BM_PlainSocketSameBytesAsTheSync)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (getenv(kBenchInside) == nullptr) {
        const char* unshare = netnstest::namespaceCommand();
        if (unshare != nullptr) {
            std::string command = std::string(unshare) + " sh -c '" + kOneInterface + " && " + kBenchInside +
                                  "=1 exec " + netnstest::selfPath();
            for (int i = 1; i < argc; ++i) command += std::string(" ") + argv[i];
            return system((command + "'").c_str()) == 0 ? 0 : 1;
        }
        fprintf(stderr, "no network namespace: the benchmark runs beside whatever else listens on TCP 50368\n");
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
