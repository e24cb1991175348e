// The I/O rack's parameter cache: 10^5 device notifications (per-input
// parameters of 32 channels, a value in two that changes) through
// ScpParameter_Bex::setValue, beside copying the same values into a plain
// array of KVariant.
//
// With the console's start-up (the thread tests' rig, driven by hand, on
// loopback): 1 and 16 simulated racks from their discovery records and
// patches until every session runs (state 7), and 20 console gain changes,
// each until the rack has its SET line, beside the same SET lines written
// straight to a socket to a rack. The changes lie 120 ms apart, outside the
// timing, so that none waits for the follow-up pass (50 ms) or for its
// value to be compared again (100 ms).
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "OrvaneBex/OrvaneScpClientApps/Bex/ScpParameter_Bex.h"
#ifndef RV8_BEX_BENCH_NO_RIG
#include "OrvaneBex/OrvaneScpClientApps/tests/bex_device_simulator.h"
#include "OrvaneBex/tests/bex_thread_fixture.h"
#endif
#include "TMS/SystemThread.h"
#include "bench_smoke.h"

namespace {

const int kBexNotifications = 100000;

struct BexNotice {
    uint32_t index, x;
    KVariant value;
};

const std::vector<BexNotice>& bexNotices() {
    static const std::vector<BexNotice> notices = [] {
        std::vector<BexNotice> v;
        v.reserve(kBexNotifications);
        for (int i = 0; i < kBexNotifications; ++i) {
            const uint32_t index = (uint32_t)(i % 6);
            // HPF frequency and gains move, switches flip.
            const int value = index == 2 ? 200 + (i / 6) % 5800 : (index == 3 || index == 5 ? (i / 6) % 70 - 6 : (i / 12) % 2);
            v.push_back({index, (uint32_t)((i / 6) % 32), KVariant(value)});
        }
        return v;
    }();
    return notices;
}

void BM_KVariantCopies(benchmark::State& state) {
    const std::vector<BexNotice>& notices = bexNotices();
    std::vector<KVariant> cache(6 * 32);
    for (auto _ : state) {
        for (const BexNotice& n : notices) cache[n.index * 32 + n.x] = n.value;
        benchmark::DoNotOptimize(cache.data());
    }
    state.SetItemsProcessed(state.iterations() * kBexNotifications);
}

void BM_BexNotifications(benchmark::State& state) {
    // Its own thread system, ended with the case: the console start-up cases
    // after it start the OS layer with theirs.
    TMS::TMSystem system;
    if (!system.isStarted()) return state.SkipWithError("no thread system");
    const std::vector<BexNotice>& notices = bexNotices();
    ORVANE::ScpParameter_Bex parameter(new ORVANE::ScpParameterList_Bex());
    (void)parameter.initialize(nullptr);
    (void)parameter.list()->setProductName("Bex4840-C3", 11);
    (void)parameter.list()->setParamSetVer("IO:1.1.1", 9);
    int32_t sum = 0;
    for (auto _ : state) {
        for (const BexNotice& n : notices) sum += parameter.setValue(0x80, n.index, n.x, 0, n.value);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kBexNotifications);
}

#ifndef RV8_BEX_BENCH_NO_RIG
// ------------------------------------------------------------- the manager

using Clock = std::chrono::steady_clock;

bool waitUntil(const std::function<bool()>& done, int ms) {
    const auto until = Clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (Clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

std::string rackAddress(unsigned int i) { return "127.0.0." + std::to_string(2 + i); }

// The thread tests' console start-up with "Bex" and simulated racks.
class BexRig : public bexthread::BexThreadTest {
public:
    // The first rack in this process, the others in the farm's.
    bool begin(unsigned int racks) {
        m_count = racks;
        SetUp();
        if (::testing::Test::HasFatalFailure() || vsock_wrappedSocketInitModule() != 0) return false;
        m_socketModule = true;
        for (unsigned int i = 0; i < 1; ++i) {
            m_racks.emplace_back(new bexsim::DeviceSimulator(rackAddress(i), bexsim::rackParameters()));
            m_racks.back()->setInfo("productname", "Bex2412-C2");
            m_racks.back()->setInfo("paramsetver", "IO:1.0.5,DSP:2.0.0");
            if (!m_racks.back()->start()) return false;
        }
        startWithBex();
        return !::testing::Test::HasFatalFailure() && bexHasFacades();
    }
    void end() {
        for (auto& r : m_racks) r->stop();
        TearDown();
        m_racks.clear();
        if (m_socketModule) (void)vsock_wrappedSocketEndModule();
        m_socketModule = false;
    }
    void TestBody() override {}

    // The first n racks' records heard and their ports patched.
    void announce(unsigned int n) {
        for (unsigned int i = 0; i < n; ++i) {
            const _KSDP_HOST_INFO heard = record(i);
            m_bex->runInThread([&] { (void)m_bex->controller().onKSDPHostEvent(heard, 1); });
            patch(i, 0xA1 + i, "Bex2412-C2", 1);
        }
    }
    // The first n racks gone from discovery: the 16th presence check closes
    // their sessions.
    void withdraw(unsigned int n) {
        m_bex->runInThread([&] {
            for (unsigned int i = 0; i < n; ++i) (void)m_bex->controller().onKSDPHostEvent(record(i), 0);
            for (int n = 0; n < 16; ++n) (void)m_bex->controller().checkDisconnectScpServerDevice();
        });
    }
    unsigned int running(unsigned int of) {
        unsigned int n = 0;
        m_bex->runInThread([&] {
            for (unsigned int i = 0; i < of; ++i)
                if (m_bex->controller().manager().session(i)->state == ORVANE::SCP_STATE_RUNNING) ++n;
        });
        return n;
    }
    unsigned int idle(unsigned int of) {
        unsigned int n = 0;
        m_bex->runInThread([&] {
            for (unsigned int i = 0; i < of; ++i)
                if (m_bex->controller().manager().session(i)->state == 0) ++n;
        });
        return n;
    }
    std::string states(unsigned int of) {
        std::string out;
        m_bex->runInThread([&] {
            for (unsigned int i = 0; i < of; ++i)
                out += std::to_string(m_bex->controller().manager().session(i)->state) + " ";
        });
        return out;
    }
    void setGain(unsigned int port, int value) { write(1, "Dante/InputPort/HeadAmp/Gain", port, KVariant(value)); }
    bexsim::DeviceSimulator& rack0() { return *m_racks[0]; }
    // The thread's change passes (on the millisecond clock).
    std::vector<uint32_t> passes() { return m_bex->passes(); }

private:
    _KSDP_HOST_INFO record(unsigned int i) {
        char unit[8];
        snprintf(unit, sizeof unit, "K%03X", 0xA1 + i);
        return bexthread::deviceRecord(rackAddress(i).c_str(), (uint8_t)(0x21 + i), {"Velmor", "Bex2412-C2", unit});
    }

    std::vector<std::unique_ptr<bexsim::DeviceSimulator>> m_racks;
    unsigned int m_count = 0;
    bool m_socketModule = false;
};

// Racks 1 to 15 in a process of their own, forked before anything else
// runs: the socket layer has 32 descriptors per process, fewer than 16 racks'
// listening and accepted sockets beside the console's 16 clients.
int g_FarmPipe = -1;
pid_t g_Farm = 0;

void startRackFarm(unsigned int racks) {
    int fds[2];
    if (pipe(fds) != 0) return;
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return;
    }
    if (pid == 0) {
        close(fds[1]);
        // The farm's thread log is not the benchmark's output.
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            (void)dup2(null, 1);
            (void)dup2(null, 2);
            close(null);
        }
        {
            TMS::TMSystem system;
            if (vsock_wrappedSocketInitModule() == 0) {
                std::vector<std::unique_ptr<bexsim::DeviceSimulator>> farm;
                for (unsigned int i = 1; i < racks; ++i) {
                    farm.emplace_back(new bexsim::DeviceSimulator(rackAddress(i), bexsim::rackParameters()));
                    farm.back()->setInfo("productname", "Bex2412-C2");
                    farm.back()->setInfo("paramsetver", "IO:1.0.5,DSP:2.0.0");
                    (void)farm.back()->start();
                }
                char c;
                while (read(fds[0], &c, 1) > 0) {
                }
                for (auto& r : farm) r->stop();
                farm.clear();
                (void)vsock_wrappedSocketEndModule();
            }
        }
        _exit(0);
    }
    close(fds[0]);
    g_FarmPipe = fds[1];
    g_Farm = pid;
}

void stopRackFarm() {
    if (g_Farm <= 0) return;
    close(g_FarmPipe);
    int status = 0;
    (void)waitpid(g_Farm, &status, 0);
    g_Farm = 0;
}

bool heard(bexsim::DeviceSimulator& rack, const std::string& line, size_t from) {
    const std::vector<std::string> lines = rack.received();
    return std::find(lines.begin() + (long)std::min(from, lines.size()), lines.end(), line) != lines.end();
}

const unsigned int kRigRacks = 16;
// One start-up per process (the socket layer's lock outlives a thread
// system), shared by the manager's cases; ended by main.
BexRig* g_Rig = nullptr;
bool g_RigFailed = false;

BexRig* rig() {
    if (g_Rig == nullptr && !g_RigFailed) {
        g_Rig = new BexRig();
        if (!g_Rig->begin(kRigRacks)) {
            g_Rig->end();
            delete g_Rig;
            g_Rig = nullptr;
            g_RigFailed = true;
        }
    }
    return g_Rig;
}

void endRig() {
    if (g_Rig == nullptr) return;
    g_Rig->end();
    delete g_Rig;
    g_Rig = nullptr;
}

void BM_RacksToRunning(benchmark::State& state) {
    const unsigned int racks = (unsigned int)state.range(0);
    BexRig* r = rig();
    if (r == nullptr) return state.SkipWithError("no console start-up with racks here");
    for (auto _ : state) {
        const auto started = Clock::now();
        r->announce(racks);
        if (!waitUntil([&] { return r->running(racks) == racks; }, 180000)) {
            fprintf(stderr, "session states: %s\n", r->states(racks).c_str());
            state.SkipWithError("not every session came to run");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - started).count());
        r->withdraw(racks);
        if (!waitUntil([&] { return r->idle(racks) == racks; }, 10000)) {
            state.SkipWithError("the sessions did not close");
            break;
        }
    }
    state.counters["racks"] = racks;
}

const int kGainChanges = 20;

// The console gain of port 0 until the rack has "set IO:Current/InCh/HAGain 0 0 n".
void BM_ConsoleGainToTheRacksSet(benchmark::State& state) {
    BexRig* r = rig();
    if (r == nullptr) return state.SkipWithError("no console start-up with racks here");
    r->announce(1);
    if (!waitUntil([&] { return r->running(1) == 1; }, 30000)) return state.SkipWithError("the session did not come to run");
    int db = 0;
    double toPass = 0;
    int passed = 0;
    for (auto _ : state) {
        double seconds = 0;
        for (int i = 0; i < kGainChanges; ++i) {
            // Apart by more than the 50 ms in which further store changes
            // wait for one follow-up pass and the 100 ms in which a value
            // taken is not compared again: each change goes at once.
            std::this_thread::sleep_for(std::chrono::milliseconds(120));
            db = (db + 1) % 60;
            const size_t from = r->rack0().received().size();
            const std::string line = "set IO:Current/InCh/HAGain 0 0 " + std::to_string(db);
            const size_t passesBefore = r->passes().size();
            const uint32_t written = tmstest::nowMs();
            const auto started = Clock::now();
            r->setGain(0, db * 100);
            if (!waitUntil([&] { return heard(r->rack0(), line, from); }, 5000)) {
                state.SkipWithError("the rack never had its SET");
                break;
            }
            seconds += std::chrono::duration<double>(Clock::now() - started).count();
            const std::vector<uint32_t> p = r->passes();
            if (p.size() > passesBefore) {
                toPass += p[passesBefore] - written;
                ++passed;
            }
        }
        state.SetIterationTime(seconds);
    }
    // From the write to the thread's change pass, in ms.
    if (passed > 0) state.counters["to_pass_ms"] = toPass / passed;
    state.SetItemsProcessed(state.iterations() * kGainChanges);
    r->withdraw(1);
    (void)waitUntil([&] { return r->idle(1) == 1; }, 10000);
}

// The same SET lines straight to the rack over a socket of its own.
void BM_Baseline_SetLinesStraightToTheRack(benchmark::State& state) {
    // The rig's thread system and socket module; a rack of its own.
    if (rig() == nullptr) return state.SkipWithError("no console start-up with racks here");
    const std::string address = rackAddress(40);
    {
        bexsim::DeviceSimulator rack(address, bexsim::rackParameters());
        rack.setInfo("productname", "Bex2412-C2");
        const int fd = rack.start() ? socket(AF_INET, SOCK_STREAM, 0) : -1;
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(bexsim::SCP_PORT);
        (void)inet_pton(AF_INET, address.c_str(), &a.sin_addr);
        if (fd < 0 || connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
            if (fd >= 0) close(fd);
            state.SkipWithError("no rack to connect to");
        } else {
            const int one = 1;
            (void)setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
            int db = 0;
            for (auto _ : state) {
                double seconds = 0;
                for (int i = 0; i < kGainChanges; ++i) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(120));
                    db = (db + 1) % 60;
                    const size_t from = rack.received().size();
                    const std::string line = "set IO:Current/InCh/HAGain 0 0 " + std::to_string(db);
                    const std::string sent = line + "\n";
                    const auto started = Clock::now();
                    if (send(fd, sent.data(), sent.size(), MSG_NOSIGNAL) != (ssize_t)sent.size() ||
                        !waitUntil([&] { return heard(rack, line, from); }, 5000)) {
                        state.SkipWithError("the rack never had the line");
                        break;
                    }
                    seconds += std::chrono::duration<double>(Clock::now() - started).count();
                }
                state.SetIterationTime(seconds);
            }
            state.SetItemsProcessed(state.iterations() * kGainChanges);
            close(fd);
        }
        rack.stop();
    }
}
#endif

}  // namespace

BENCHMARK(BM_KVariantCopies)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BexNotifications)->Unit(benchmark::kMillisecond);
#ifndef RV8_BEX_BENCH_NO_RIG
BENCHMARK(BM_RacksToRunning)->Arg(1)->Arg(rv8bench::orSmoke(16, 2))->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConsoleGainToTheRacksSet)->Iterations(rv8bench::iterations(3))->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Baseline_SetLinesStraightToTheRack)->Iterations(rv8bench::iterations(3))->UseManualTime()->Unit(benchmark::kMillisecond);
#endif

int main(int argc, char** argv) {
#ifndef RV8_BEX_BENCH_NO_RIG
    startRackFarm(kRigRacks);
#endif
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
#ifndef RV8_BEX_BENCH_NO_RIG
    endRig();
    stopRackFarm();
#endif
    return 0;
}
