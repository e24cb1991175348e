// The editor's "Sync" thread against the in-process virtual console: a
// "Connect" until "EditorState" 6, and 10,000 single parameter changes in
// the editor's store until the console's export of that root matches. The
// thread sends only the latest values of what changed since its last send,
// so a round moves far fewer frames than changes: beside it, a plain
// loopback socket pair moving the bytes the sync moved to the console, in as
// many writes as its segments, and one moving a SetParameter frame for
// every change.
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>
#include <vector>

#include "TMS/SystemThread.h"
#include "comctrl/Core/MmsSynchronizerProtocol.h"
#include "plain_socket_bench.h"
#include "tcp_traffic.h"
#include "sync_link_fixture.h"
#include "bench_smoke.h"

namespace {

constexpr uint32_t kChanges = 10000;

// What one round of changes moved to the console, per round.
struct SyncRound {
    double bytes = 0;
    double segments = 0;
};
SyncRound& lastSyncRound() {
    static SyncRound round;
    return round;
}

void startModule() {
    static TMS::TMSystem* system = [] {
        TMS::TMSystem* s = new TMS::TMSystem();
        (void)vsock_wrappedSocketInitModule();
        return s;
    }();
    (void)system;
}

// The test fixture, driven by hand.
class Rig : public synctest::SyncLinkTest {
public:
    Rig() {
        m_StepSleepUs = 0;
        m_StepServed = false;
    }
    bool begin() {
        SetUp();
        return !::testing::Test::HasFatalFailure() && m_Sync && m_Sync->hasUnit();
    }
    void end() { TearDown(); }
    void TestBody() override {}
    // The held clock stays where it is: only the link's own work counts.
    bool until(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            step(0);
        }
        return true;
    }
    bool online(const char* direction) {
        synctest::ConsoleIdentity id;
        id.password = synctest::storedPassword("abc12345");
        setIdentity(id);
        if (m_Sync->requestConnect("127.0.0.1", direction, id.password.c_str()) != 0) return false;
        return until([&] { return m_Sync->isOnline(); });
    }
    bool offline() {
        const size_t shown = m_Warnings.shown().size();
        if (m_Sync->requestDisconnect() != 0) return false;
        return until([&] { return m_Sync->linkState() == ORVANE::EDITORSTAT_NONE && m_Warnings.shown().size() > shown; });
    }
    kerr_t level(unsigned int channel, int value) {
        MMSFUNC::MMSAddress a = editorAt(0, "InputChannel/Fader/Level");
        (void)a.setCh(0, channel);
        return a.setValue(KVariant(value), 0, 1, 0, 0, 0);
    }
    int consoleLevel(unsigned int channel) {
        int v = 0;
        m_Console.inOwner([&] {
            MMSFUNC::MMSAddress a(m_Console.store.fields[0].get(), "Mixing", "InputChannel/Fader/Level");
            (void)a.setCh(0, channel);
            KVariant value;
            if (a.getValue(value) == 0) v = value.toInt32();
        });
        return v;
    }
    std::string editorDigest() { return comctrltest::imageDigest(m_Store.writers[0], "Mixing"); }
    std::string consoleDigest() {
        std::string d;
        m_Console.inOwner([&] { d = comctrltest::imageDigest(m_Console.store.writers[0], "Mixing"); });
        return d;
    }
    bool writers() { return m_Store.openWriters(0x30000u); }
    uint16_t consolePort() const { return m_Port; }
    bool waitUntil(const std::function<bool()>& done) { return until(done); }
    ORVANE::OrvaneClientSyncThread& sync() { return *m_Sync; }
};

void BM_SyncThreadConnectToOnline(benchmark::State& state) {
    startModule();
    Rig rig;
    if (!rig.begin()) {
        state.SkipWithError("no rig");
        return;
    }
    for (auto _ : state) {
        if (!rig.online("ServerToClient")) {
            state.SkipWithError("not online");
            break;
        }
        state.PauseTiming();
        if (!rig.offline()) state.SkipWithError("no disconnect");
        state.ResumeTiming();
    }
    rig.end();
}
BENCHMARK(BM_SyncThreadConnectToOnline)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(rv8bench::iterations(5));

// One round of changes until the console holds them; false when they did
// not arrive.
bool changeRound(Rig& rig, int round) {
    int last = 0;
    for (uint32_t i = 0; i < kChanges; ++i) {
        last = -1000 + (int)((i + (uint32_t)round * 7) % 900);
        (void)rig.level(i % 16, last);
        (void)rig.sync().sendEvent(ORVANE::EVENT_MMS_PARAM_CHANGED);
    }
    return rig.waitUntil(
        [&] { return rig.consoleLevel((kChanges - 1) % 16) == last && rig.consoleDigest() == rig.editorDigest(); });
}

void BM_SyncThreadSingleChanges(benchmark::State& state) {
    startModule();
    Rig rig;
    if (!rig.begin() || !rig.writers() || !rig.online("ClientToServer")) {
        state.SkipWithError("not online");
        rig.end();
        return;
    }
    int round = 0;
    const tcptraffic::Traffic before = tcptraffic::to(rig.consolePort());
    for (auto _ : state)
        if (!changeRound(rig, ++round)) state.SkipWithError("changes did not arrive");
    const tcptraffic::Traffic after = tcptraffic::to(rig.consolePort());
    SyncRound& moved = lastSyncRound();
    moved.bytes = (double)(after.bytes - before.bytes) / (double)round;
    moved.segments = (double)(after.segments - before.segments) / (double)round;
    state.counters["bytes_sent"] = moved.bytes;
    state.counters["segments"] = moved.segments;
    state.SetItemsProcessed((int64_t)state.iterations() * kChanges);
    rig.end();
}
BENCHMARK(BM_SyncThreadSingleChanges)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(rv8bench::iterations(5));

// The same bytes the sync moved in a round, in as many writes as it sent
// segments (learnt from a round of the sync when the case did not run).
void BM_PlainSocketsSameBytesAsTheSync(benchmark::State& state) {
    SyncRound moved = lastSyncRound();
    if (moved.segments < 1) {
        startModule();
        Rig rig;
        const bool ok = rig.begin() && rig.writers() && rig.online("ClientToServer");
        const tcptraffic::Traffic before = ok ? tcptraffic::to(rig.consolePort()) : tcptraffic::Traffic();
        if (!ok || !changeRound(rig, 1)) {
            rig.end();
            return state.SkipWithError("no round of the sync");
        }
        const tcptraffic::Traffic after = tcptraffic::to(rig.consolePort());
        moved.bytes = (double)(after.bytes - before.bytes);
        moved.segments = (double)(after.segments - before.segments);
        rig.end();
    }
    if (moved.segments < 1 || moved.bytes < 1) return state.SkipWithError("the sync moved nothing");
    const size_t bytes = (size_t)moved.bytes;
    const size_t piece = std::max<size_t>(1, bytes / (size_t)moved.segments);
    socketbench::plainTransfer(state, bytes, piece, 15000);
    state.counters["writes"] = (double)((bytes + piece - 1) / piece);
    state.SetItemsProcessed((int64_t)state.iterations() * kChanges);
}
BENCHMARK(BM_PlainSocketsSameBytesAsTheSync)->Unit(benchmark::kMillisecond)->UseRealTime();

// One SetParameter frame of a fader change: the bytes each change moves.
uint32_t changeFrameSize() {
    uint8_t b[256];
    uint32_t length = 0;
    const uint32_t fast[3] = {0, 0, 0}, idx[3] = {0, 0, 0};
    (void)ComControl::MmsSynchronizerProtocol::Encode_SetParameter(b, sizeof b, KVariant(-100), 0xA1, "Mixing",
                                                                   "Mixing", nullptr, fast, idx, 3, &length);
    return length + 8;
}

// A SetParameter frame for every change, each its own write.
void BM_PlainSocketsSameBytesAsChanges(benchmark::State& state) {
    const size_t piece = changeFrameSize();
    const size_t bytes = piece * kChanges;
    socketbench::plainTransfer(state, bytes, piece, 15000);
    state.SetItemsProcessed((int64_t)state.iterations() * kChanges);
}
BENCHMARK(BM_PlainSocketsSameBytesAsChanges)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
