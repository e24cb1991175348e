// Scenes stored on the console one after the other, as a user or a remote
// control stores them: the program in its console role over bank A holding
// 0, 50 or 100 scenes already, 400 stores through the test hook, each timed
// from the command until the bank lists the new file for its number (a
// store replaces one of the bank's scenes in turn; over an empty bank the
// same number again). Each iteration is one store; "max_ms" is the longest
// of them and "over_20ms" how many took longer than 20 ms. The baseline:
// what a store must do at least, one round trip to the same hook and the
// bytes of a stored scene file written into a new file of the bank's folder,
// synced, the file before it removed. Each case starts its own console, in a
// network namespace of its own (its ports are its own on a shared machine).
//
//   scripts/build release scene_store_bench
//   build/release/bench/scene_store_bench
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench_smoke.h"
#include "console_process.h"

using onlinetest::ConsoleProcess;

namespace {

const int kStores = (int)rv8bench::iterations(400);

// The console over an empty bank, ready; false with the reason given.
bool startConsole(ConsoleProcess& console, benchmark::State& state) {
    const char* unshare = netnstest::namespaceCommand();
    if (unshare == nullptr) {
        state.SkipWithError("no network namespace can be made");
        return false;
    }
    std::vector<std::string> prefix;
    std::istringstream words(unshare);
    for (std::string w; words >> w;) prefix.push_back(w);
    prefix.insert(prefix.end(), {"sh", "-c", "ip link set lo up && exec \"$0\""});
    if (!console.start("RV8S", prefix) || !console.waitReady()) {
        state.SkipWithError("the console did not start");
        return false;
    }
    return true;
}

std::string number(int n) {
    char text[16];
    snprintf(text, sizeof text, "A%02d", n % 100);
    return text;
}

// The file bank A lists for the number, empty for none.
std::string fileOf(ConsoleProcess& console, const std::string& num) {
    const std::string list = console.ask("scenes A") + " ";
    const size_t at = list.find(" " + num + ":");
    if (at == std::string::npos) return std::string();
    const size_t from = at + num.size() + 2;
    return list.substr(from, list.find(' ', from) - from);
}

// One store, until the bank lists another file for the number (at most
// 10 s); its time in seconds, negative when it never came.
double store(ConsoleProcess& console, const std::string& num) {
    const std::string before = fileOf(console, num);
    const auto t0 = std::chrono::steady_clock::now();
    if (console.ask("store-scene " + num + " Bench") != "OK") return -1;
    const auto until = t0 + std::chrono::seconds(10);
    for (;;) {
        const std::string now = fileOf(console, num);
        if (!now.empty() && now != before) break;
        if (std::chrono::steady_clock::now() > until) return -1;
        // Asked again a moment later: the program's two cores are the
        // console's, not the question's.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_ConsoleSceneStore(benchmark::State& state) {
    const int bank = (int)state.range(0);
    ConsoleProcess console;
    if (!startConsole(console, state)) return;
    for (int n = 0; n < bank; ++n)
        if (store(console, number(n)) < 0) return state.SkipWithError("the bank could not be filled");
    double longest = 0;
    int over = 0, k = 0;
    for (auto _ : state) {
        const double s = store(console, number(bank > 0 ? k++ % bank : 0));
        if (s < 0) return state.SkipWithError("a store did not reach the bank");
        state.SetIterationTime(s);
        longest = std::max(longest, s);
        if (s > 0.020) ++over;
    }
    state.counters["max_ms"] = longest * 1e3;
    state.counters["over_20ms"] = over;
    (void)console.stop();
}

void BM_Baseline_HookRoundTripAndSceneFileWrite(benchmark::State& state) {
    ConsoleProcess console;
    if (!startConsole(console, state)) return;
    if (store(console, number(0)) < 0) return state.SkipWithError("no scene stored");
    const std::string folder = console.dataFolder("SceneList/BankA");
    std::ifstream in(folder + "/" + fileOf(console, number(0)), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.empty()) return state.SkipWithError("the scene file could not be read");
    std::string previous;
    double longest = 0;
    int k = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        if (console.ask("last-scene").compare(0, 2, "OK") != 0) return state.SkipWithError("the hook did not answer");
        const std::string path = folder + "/baseline-" + std::to_string(k++) + ".rv8s";
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const bool written = fd >= 0 && write(fd, bytes.data(), bytes.size()) == (ssize_t)bytes.size() && fsync(fd) == 0;
        if (fd >= 0) close(fd);
        if (!written) return state.SkipWithError("the file could not be written");
        if (!previous.empty()) (void)unlink(previous.c_str());
        previous = path;
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.SetIterationTime(s);
        longest = std::max(longest, s);
    }
    if (!previous.empty()) (void)unlink(previous.c_str());
    state.counters["max_ms"] = longest * 1e3;
    (void)console.stop();
}

BENCHMARK(BM_Baseline_HookRoundTripAndSceneFileWrite)
    ->Iterations(kStores)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConsoleSceneStore)
    ->Arg(0)
    ->Arg(50)
    ->Arg(100)
    ->Iterations(kStores)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
