// The program left alone: its CPU time over 10 s, as a share of one core,
// read from /proc/<pid>/stat of the running program. The console role
// offscreen on its home screen and on a channel's view; on a display (its
// window under Xvfb) on its home screen, a channel's view and the pages its
// toolbar opens (meters, scenes, monitor, SETUP); the editor (under Xvfb)
// on its overview with a thumbnail selected (its frame blinks) and with a
// channel's view open, both reached by clicks of X's own (xdotool, else the
// case is skipped); beside them, the baselines: a process that only runs an
// empty Qt event loop, and one that only wakes as often as the program's
// threads do together (`wakeups_per_s`, every task's context switches),
// measured the same way: on a virtual machine a wake-up alone costs tens of
// microseconds. Each case starts its program afresh, waits until it is
// ready and a second more, then measures.
//
//   scripts/build release idle_bench
//   build/release/bench/idle_bench
#include <benchmark/benchmark.h>
#include <dirent.h>

#include <QApplication>

#include <ctime>
#include <fstream>
#include <functional>
#include <utility>
#include <sstream>
#include <string>
#include <vector>

#include "console_process.h"
#include "bench_smoke.h"

using onlinetest::ConsoleProcess;
using onlinetest::EditorProcess;
using onlinetest::waitUntil;

namespace {

const char kEmptyLoop[] = "RV8_IDLE_BENCH_EMPTY_LOOP";
const char kWakeHz[] = "RV8_IDLE_BENCH_WAKE_HZ";
const int kMeasureSeconds = rv8bench::orSmoke(10, 1);

// utime + stime of a process in clock ticks; -1 when it is gone.
long long cpuTicks(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t close = all.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(all.substr(close + 2));
    std::string f;
    long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> f; ++i) {
        if (i == 14) utime = std::stoll(f);
        if (i == 15) stime = std::stoll(f);
    }
    return utime + stime;
}

// The context switches of all a process's threads (each wake-up is one);
// -1 when it is gone.
long long wakeups(pid_t pid) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* d = opendir(tasks.c_str());
    if (d == nullptr) return -1;
    long long sum = 0;
    while (dirent* e = readdir(d)) {
        if (e->d_name[0] == '.') continue;
        std::ifstream status(tasks + "/" + e->d_name + "/status");
        for (std::string line; std::getline(status, line);)
            if (line.find("voluntary_ctxt_switches:") != std::string::npos)
                sum += std::stoll(line.substr(line.find(':') + 1));
    }
    closedir(d);
    return sum;
}

// The parent of a process, 0 when unknown.
pid_t parentOf(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t close = all.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(all.substr(close + 2));
    std::string state;
    pid_t parent = 0;
    fields >> state >> parent;
    return parent;
}

// The program itself below a wrapper (own-display starts it as a grandchild).
pid_t programUnder(pid_t root) {
    DIR* d = opendir("/proc");
    if (d == nullptr) return 0;
    pid_t found = 0;
    while (dirent* e = readdir(d)) {
        const pid_t pid = (pid_t)atoi(e->d_name);
        if (pid <= 0) continue;
        std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
        std::string name;
        std::getline(comm, name);
        if (name != "RV8Editor") continue;
        for (pid_t p = pid; p > 1; p = parentOf(p))
            if (p == root) found = pid;
        if (found != 0) break;
    }
    closedir(d);
    return found;
}

// One core's share the process used over the measuring window.
void measure(benchmark::State& state, pid_t pid) {
    for (auto _ : state) {
        const long long before = cpuTicks(pid), wokenBefore = wakeups(pid);
        std::this_thread::sleep_for(std::chrono::seconds(kMeasureSeconds));
        const long long after = cpuTicks(pid), wokenAfter = wakeups(pid);
        if (before < 0 || after < 0 || wokenBefore < 0 || wokenAfter < 0) {
            state.SkipWithError("the program ended while measured");
            return;
        }
        state.SetIterationTime(kMeasureSeconds);
        state.counters["cpu_pct"] = 100.0 * (double)(after - before) / ((double)sysconf(_SC_CLK_TCK) * kMeasureSeconds);
        state.counters["wakeups_per_s"] = (double)(wokenAfter - wokenBefore) / kMeasureSeconds;
    }
}

// A press held on the first channel's name plate (the channel selected at
// the start) opens the channel's view, once the veil of the screen's
// fade-in, which takes presses, has gone.
bool openChannelView(onlinetest::ProgramProcess& p) {
    if (!waitUntil([&] { return p.ask("widget View_Overview FloatingWidget").find(" shown=0 ") != std::string::npos; },
                   10000))
        return false;
    if (p.ask("hold View_Overview 60 386 600") != "OK") return false;
    return waitUntil([&] { return p.ask("views").find("View_ChView") != std::string::npos; }, 10000);
}

// This program again, as a baseline process chosen by `variable`.
void baselineCase(benchmark::State& state, const char* variable, const std::string& value) {
    char self[4096] = {0};
    if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) return state.SkipWithError("no own path");
    const pid_t pid = fork();
    if (pid == 0) {
        setenv(variable, value.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        execl(self, self, (char*)nullptr);
        _exit(4);
    }
    std::this_thread::sleep_for(std::chrono::seconds(2));
    measure(state, pid);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

void BM_BaselineEmptyQtLoop(benchmark::State& state) { baselineCase(state, kEmptyLoop, "1"); }
// Wakes `hz` times a second and does nothing else: the programs' threads wake
// some 100 to 150 times a second together.
void BM_BaselineWakeups(benchmark::State& state) { baselineCase(state, kWakeHz, std::to_string(state.range(0))); }

// A thread that wakes on a fixed beat, on absolute deadlines.
int wakeForever(long hz) {
    if (hz <= 0) return 4;
    timespec next{};
    clock_gettime(CLOCK_MONOTONIC, &next);
    for (;;) {
        next.tv_nsec += 1000000000L / hz;
        if (next.tv_nsec >= 1000000000L) {
            next.tv_nsec -= 1000000000L;
            ++next.tv_sec;
        }
        (void)clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr);
    }
}

// Clicks of X's own at a point of the program's window (at the screen's
// corner), made with xdotool, until `done`: the editor's console screen lies
// in a graphics view, whose focus follows real input only, and a held press
// of the hook opens no channel view on a display.
bool clickUntil(pid_t program, int x, int y, const std::function<bool()>& done) {
    std::ifstream env("/proc/" + std::to_string(program) + "/environ");
    std::string item, display, authority;
    while (std::getline(env, item, '\0')) {
        if (item.compare(0, 8, "DISPLAY=") == 0) display = item.substr(8);
        if (item.compare(0, 11, "XAUTHORITY=") == 0) authority = item.substr(11);
    }
    if (display.empty() || system("command -v xdotool >/dev/null 2>&1") != 0) return false;
    const std::string click = "DISPLAY='" + display + "' XAUTHORITY='" + authority + "' xdotool mousemove " +
                              std::to_string(x) + " " + std::to_string(y) + " click 1 >/dev/null 2>&1";
    for (int press = 0; press < 3 && !done(); ++press) {
        if (system(click.c_str()) != 0) return false;
        (void)waitUntil(done, 1000);
    }
    return done();
}

// What the console shows while it is measured.
enum class ConsoleScreen { Home, ChannelView, Page };

void consoleCase(benchmark::State& state, ConsoleScreen screen, bool onDisplay, const char* tab = nullptr) {
    // In a network of its own: its ports are its own on a shared machine.
    const char* unshare = netnstest::namespaceCommand();
    if (unshare == nullptr) return state.SkipWithError("no network namespace can be made");
    std::vector<std::string> prefix;
    std::istringstream words(unshare);
    for (std::string w; words >> w;) prefix.push_back(w);
    prefix.insert(prefix.end(), {"sh", "-c", "ip link set lo up && exec \"$0\" \"$@\""});
    ConsoleProcess console;
    if (onDisplay) console.useXvfb();
    if (!console.start("RV8S", prefix) || !console.waitReady()) return state.SkipWithError("the console did not start");
    // On a display the program is a grandchild of the process started.
    const pid_t program = onDisplay ? programUnder(console.pid()) : console.pid();
    if (program == 0) return state.SkipWithError("the program's process not found");
    std::this_thread::sleep_for(std::chrono::seconds(1));
    if (screen == ConsoleScreen::ChannelView) {
        // Two clicks on the first channel's name plate.
        auto open = [&] { return console.ask("views").find("View_ChView") != std::string::npos; };
        if (!(onDisplay ? clickUntil(program, 60, 430, open) : openChannelView(console)))
            return state.SkipWithError("no channel view opened");
    }
    if (screen == ConsoleScreen::Page) {
        const std::string before = console.ask("views");
        if (console.ask(std::string("tap View_ToolBar ") + tab) != "OK" ||
            !waitUntil([&] { return console.ask("views") != before; }, 5000))
            return state.SkipWithError("the tab opened no page");
    }
    std::this_thread::sleep_for(std::chrono::seconds(1));
    measure(state, program);
    (void)console.stop();
}

void BM_ConsoleHomeScreen(benchmark::State& state) { consoleCase(state, ConsoleScreen::Home, false); }
void BM_ConsoleChannelView(benchmark::State& state) { consoleCase(state, ConsoleScreen::ChannelView, false); }
void BM_ConsoleHomeScreenOnDisplay(benchmark::State& state) { consoleCase(state, ConsoleScreen::Home, true); }
void BM_ConsoleChannelViewOnDisplay(benchmark::State& state) { consoleCase(state, ConsoleScreen::ChannelView, true); }
// The toolbar's pages: 0 meters, 1 scene list, 2 monitor, 3 SETUP menu.
void BM_ConsolePageOnDisplay(benchmark::State& state) {
    static const char* const kTabs[] = {"Meter", "Scene", "Monitor", "System"};
    state.SetLabel(kTabs[state.range(0)]);
    consoleCase(state, ConsoleScreen::Page, true, kTabs[state.range(0)]);
}

// What the editor shows while it is measured: the overview with the first
// channel's input thumbnail selected (one click: its frame blinks), or the
// first channel's view (two clicks on its name plate).
enum class EditorScreen { SelectedThumbnail, ChannelView };

void editorCase(benchmark::State& state, EditorScreen screen) {
    EditorProcess editor;
    if (!editor.start() || !editor.waitReady()) return state.SkipWithError("the editor did not start");
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const pid_t program = programUnder(editor.pid());
    if (program == 0) return state.SkipWithError("the program's process not found");
    if (screen == EditorScreen::ChannelView) {
        if (!clickUntil(program, 181, 455, [&] { return editor.ask("views").find("View_ChView") != std::string::npos; }))
            return state.SkipWithError("no channel view opened (needs xdotool)");
    } else {
        // The thumbnail takes the click at once: nothing to wait for but the
        // click itself.
        bool clicked = false;
        if (!clickUntil(program, 180, 130, [&] { return std::exchange(clicked, true); }))
            return state.SkipWithError("no click (needs xdotool)");
    }
    std::this_thread::sleep_for(std::chrono::seconds(1));
    measure(state, program);
    (void)editor.stop();
}

void BM_EditorOverviewSelectedThumbnail(benchmark::State& state) { editorCase(state, EditorScreen::SelectedThumbnail); }
void BM_EditorChannelView(benchmark::State& state) { editorCase(state, EditorScreen::ChannelView); }

BENCHMARK(BM_BaselineEmptyQtLoop)->UseManualTime()->Iterations(rv8bench::iterations(1))->Unit(benchmark::kSecond);
BENCHMARK(BM_BaselineWakeups)->ArgName("hz")->Arg(100)->Arg(150)->UseManualTime()->Iterations(rv8bench::iterations(1))->Unit(benchmark::kSecond);
BENCHMARK(BM_ConsoleHomeScreen)->UseManualTime()->Iterations(rv8bench::iterations(1))->Unit(benchmark::kSecond);
BENCHMARK(BM_ConsoleChannelView)->UseManualTime()->Iterations(rv8bench::iterations(1))->Unit(benchmark::kSecond);
BENCHMARK(BM_ConsoleHomeScreenOnDisplay)->UseManualTime()->Iterations(rv8bench::iterations(1))->Unit(benchmark::kSecond);
BENCHMARK(BM_ConsoleChannelViewOnDisplay)->UseManualTime()->Iterations(rv8bench::iterations(1))->Unit(benchmark::kSecond);
BENCHMARK(BM_ConsolePageOnDisplay)->DenseRange(0, 3)->UseManualTime()->Iterations(rv8bench::iterations(1))->Unit(benchmark::kSecond);
BENCHMARK(BM_EditorOverviewSelectedThumbnail)->UseManualTime()->Iterations(rv8bench::iterations(1))->Unit(benchmark::kSecond);
BENCHMARK(BM_EditorChannelView)->UseManualTime()->Iterations(rv8bench::iterations(1))->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    if (const char* hz = getenv(kWakeHz)) return wakeForever(atol(hz));
    if (getenv(kEmptyLoop) != nullptr) {
        QApplication app(argc, argv);
        return app.exec();
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
