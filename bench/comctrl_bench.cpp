// The console link on loopback TCP: 1 KB frames through two virtual-port
// streams beside bare VCOM sockets and plain blocking sockets moving the same
// bytes (so the stream's own cost shows), and 10,000 single parameter
// changes until the peer's export matches, beside plain blocking sockets
// moving the same bytes; 100 files of 20 KB through the directory pair (the
// console's folder followed by the editor's), beside a plain socket moving
// the same bytes in chunks of the same size; the editor's unit connecting to a
// virtual console's client unit until all 18 fields are associated, with
// identical stores and with every root differing, beside a plain socket pair
// moving the same export images.
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "TMS/SystemThread.h"
#include "comctrl/Core/tests/comctrl_test_util.h"
#include "comctrl/Core/tests/link_end.h"
#include "comctrl/Core/tests/unit_link.h"
#include "plain_socket_bench.h"
#include "bench_smoke.h"
#include "bench_scratch.h"

namespace {

constexpr uint32_t kFrame = 1024;
constexpr uint32_t kFrames = 4096;  // 4 MB of payload
constexpr uint32_t kChanges = 10000;

// The thread system starts the OS layer itself and refuses one that someone
// else started: nothing here starts the OS layer on its own.
bool startModule() {
    static TMS::TMSystem* system = [] {
        TMS::TMSystem* s = new TMS::TMSystem();
        if (s->isStarted()) (void)vsock_wrappedSocketInitModule();
        return s;
    }();
    return system->isStarted();
}

template <typename F>
bool waitUntil(F done, int ms = 30000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    return true;
}

// Writes a budget of 1 KB messages while the ring has room; counts what
// arrives.
class FramePort : public ComControl::IPortObserver {
public:
    kerr_t event(uint8_t* out, uint32_t capacity, uint32_t* length, const uint8_t* in, uint32_t inLength,
                 uint8_t* flags) override {
        *length = 0;
        if (in != nullptr) {
            received += inLength + 8;
            return 0;
        }
        if (budget == 0) return 0;
        if (out == nullptr || capacity < kFrame) return (kerr_t)0x80000001;
        memset(out, 0x5A, kFrame);
        *length = kFrame;
        if (--budget != 0) *flags |= ComControl::PORT_FLAG_MORE;
        return 0;
    }
    uint32_t budget = 0;
    std::atomic<uint64_t> received{0};
};

// Two ends in one process, each an owner thread with its socket; with
// `stream` the bytes go through an ESP on each side, else straight into the
// bare VCOM send stream.
class FrameLink : public VCOM::IVComCallback {
public:
    explicit FrameLink(bool stream) : m_Stream(stream) {
        m_ServerOwner.begin("benchServer");
        m_ClientOwner.begin("benchClient");
        m_ServerOwner.run([this] {
            m_Server.reset(new VCOM::VComTcpServerSocket(1));
            (void)m_Server->start(1, m_ServerOwner);
            m_ServerOwner.dispatch = [this] { (void)m_Server->runCallback(*this); };
            (void)vsocktest::onFreePort(VCOM::VCOM_E_OBJECT, &m_Port, [this](uint16_t p) {
                return m_Server->listen(comctrltest::kLoopback, p);
            });
        });
        m_ClientOwner.run([this] {
            m_Client.reset(new VCOM::VComTcpClientSocket());
            (void)m_Client->start(2, m_ClientOwner);
            m_ClientOwner.dispatch = [this] { (void)m_Client->runCallback(*this); };
            (void)m_Client->connect(comctrltest::kLoopback, comctrltest::kLoopback, m_Port);
        });
        m_Ready = waitUntil([this] { return m_Up == 2; });
    }
    ~FrameLink() override {
        m_ClientOwner.run([this] {
            m_ClientOwner.dispatch = nullptr;
            m_ClientEsp.setCorePort(nullptr);
            m_Client.reset();
        });
        m_ServerOwner.run([this] {
            m_ServerOwner.dispatch = nullptr;
            m_ServerEsp.setCorePort(nullptr);
            m_Server.reset();
        });
        (void)m_ClientOwner.release();
        (void)m_ServerOwner.release();
    }

    // Both ends connected and bound to their streams.
    bool ready() const { return m_Ready; }

    bool transfer(uint64_t bytes) {
        m_Target = m_Sink.received + bytes;
        m_RawTarget = m_RawReceived + bytes;
        m_ClientOwner.run([this, bytes] {
            if (m_Stream) {
                m_Source.budget = (uint32_t)(bytes / (kFrame + 8));
            } else {
                m_RawLeft = bytes;
            }
            push();
        });
        const bool arrived = waitUntil([this] {
            return m_WriteResult < 0 || (m_Stream ? m_Sink.received >= m_Target : m_RawReceived >= m_RawTarget);
        });
        return arrived && m_WriteResult >= 0;
    }

    std::string progress() {
        std::string text;
        // The client's stream is the client owner's; read there.
        m_ClientOwner.run([this, &text] {
            char result[16];
            snprintf(result, sizeof result, "%08X", (unsigned)m_WriteResult.load());
            text = "received " + std::to_string(m_Sink.received) + " budget left " + std::to_string(m_Source.budget) +
                   " queued " + std::to_string(m_ClientEsp.queuedBytes()) + " sent events " +
                   std::to_string(m_SentEvents) + " write request " + result;
        });
        return text;
    }
    void onConnected(uint32_t user, int8_t) override {
        // The server's accepted session reports itself connected as well, in
        // the server's thread: only the client's own connection binds the
        // client's stream, and each end counts once.
        if (user != 2) return;
        m_ClientEsp.setCorePort(m_Client.get());
        (void)m_ClientEsp.registerVPortObserver(0, "MBNC", &m_Source);
        (void)m_ClientEsp.openPort(0);
        ++m_Up;
    }
    void onAccepted(uint32_t, int8_t, int8_t child) override {
        m_ServerEsp.setCorePort(m_Server->getSession(child));
        (void)m_ServerEsp.registerVPortObserver(0, "MBNC", &m_Sink);
        (void)m_ServerEsp.openPort(0);
        ++m_Up;
    }
    void onConnectionFailed(uint32_t, int8_t, VCOM::ConnectionError) override {}
    void onDisconnected(uint32_t, int8_t) override {}
    void onReceived(uint32_t user, int8_t) override {
        if (user != 1) return;
        if (m_Stream) {
            (void)m_ServerEsp.onReceived();
            return;
        }
        VCOM::IVCom* s = m_Server->getSession(1);
        uint32_t length = 0;
        while (s != nullptr && s->receive(m_RawSink, sizeof m_RawSink, length) >= 0 && length != 0)
            m_RawReceived += length;
    }
    void onSent(uint32_t user, int8_t) override {
        if (user != 2) return;
        ++m_SentEvents;
        if (m_Stream) (void)m_ClientEsp.onSent();
        push();
    }
    void onCommunicationFailed(uint32_t, int8_t, VCOM::CommError) override {}

private:
    void push() {
        if (m_Stream) {
            // A refused request (the link dropped) sends nothing more: the
            // transfer ends with an error instead of waiting out its limit.
            if (m_Source.budget != 0 && m_WriteResult >= 0) {
                const kerr_t r = m_ClientEsp.writeRequest("MBNC");
                if (r < 0) m_WriteResult = r;
            }
            return;
        }
        static const std::vector<uint8_t> data(15000, 0x5A);
        while (m_RawLeft != 0) {
            const uint32_t want = (uint32_t)std::min<uint64_t>(m_RawLeft, data.size());
            uint32_t taken = 0;
            (void)m_Client->send(data.data(), want, taken);
            m_RawLeft -= taken;
            if (taken < want) break;
        }
    }

    bool m_Stream;
    vcomtest::OwnerThread m_ServerOwner, m_ClientOwner;
    std::unique_ptr<VCOM::VComTcpServerSocket> m_Server;
    std::unique_ptr<VCOM::VComTcpClientSocket> m_Client;
    ComControl::ESP m_ServerEsp{1, 16384}, m_ClientEsp{1, 16384};
    FramePort m_Source, m_Sink;
    uint16_t m_Port = 0;
    std::atomic<int> m_SentEvents{0};
    std::atomic<int> m_Up{0};
    bool m_Ready = false;
    std::atomic<kerr_t> m_WriteResult{0};
    uint64_t m_Target = 0, m_RawTarget = 0, m_RawLeft = 0;
    std::atomic<uint64_t> m_RawReceived{0};
    uint8_t m_RawSink[15000];
};

// Plain blocking loopback sockets: one thread writes `bytes` in pieces of
// `piece`, the benchmark thread reads.
void plainTransfer(benchmark::State& state, size_t bytes, size_t piece) {
    socketbench::plainTransfer(state, bytes, piece, 15000);
}

constexpr uint64_t kFrameBytes = (uint64_t)kFrames * (kFrame + 8);

void BM_StreamFrames(benchmark::State& state) {
    startModule();  // the owner threads need the thread system
    FrameLink link(true);
    if (!link.ready()) return state.SkipWithError("no link");
    for (auto _ : state)
        if (!link.transfer(kFrameBytes)) {
            fprintf(stderr, "%s\n", link.progress().c_str());
            state.SkipWithError("frames did not arrive");
        }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)kFrameBytes);
}
BENCHMARK(BM_StreamFrames)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BareVcomSameBytes(benchmark::State& state) {
    startModule();
    FrameLink link(false);
    if (!link.ready()) return state.SkipWithError("no link");
    for (auto _ : state)
        if (!link.transfer(kFrameBytes)) state.SkipWithError("bytes did not arrive");
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)kFrameBytes);
}
BENCHMARK(BM_BareVcomSameBytes)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PlainSocketsSameBytesAsFrames(benchmark::State& state) { plainTransfer(state, kFrameBytes, kFrame + 8); }
BENCHMARK(BM_PlainSocketsSameBytesAsFrames)->Unit(benchmark::kMillisecond)->UseRealTime();

// One SetParameter frame of a level change: the bytes each change moves.
uint32_t changeFrameSize() {
    uint8_t b[256];
    uint32_t length = 0;
    const uint32_t fast[2] = {0, 0}, idx[2] = {0, 0};
    (void)ComControl::MmsSynchronizerProtocol::Encode_SetParameter(b, sizeof b, KVariant(-100), 0xA1, "Mixing",
                                                                   "Mixing", nullptr, fast, idx, 2, &length);
    return length + 8;
}

void BM_SyncSingleChanges(benchmark::State& state) {
    startModule();
    comctrltest::LinkEnd console(true), editor(false);
    const std::vector<std::pair<const char*, const char*>> roots = {{"Mixing", "Mixing"}, {"Setup", "Setup"}};
    if (!console.begin(roots) || !editor.begin(roots) || !editor.connect(console.listen()) ||
        !waitUntil([&] { return console.connected.load(); })) {
        state.SkipWithError("no link");
        return;
    }
    editor.inOwner([&] { (void)editor.sync().synchronize(true); });
    if (!waitUntil([&] { return editor.status() == 2 && console.status() == 2; })) {
        state.SkipWithError("no association");
        return;
    }
    int round = 0;
    for (auto _ : state) {
        ++round;
        const int before = editor.port.receivedSet;
        int last = 0;
        console.inOwner([&] {
            for (uint32_t i = 0; i < kChanges; ++i) {
                last = (int)((i + (uint32_t)round * 7) % 1000) - 500;
                (void)console.writeHere("Mixing", "InputChannel/Level", i % 8, last);
                (void)console.sync().notify();
            }
        });
        if (!waitUntil([&] {
                return editor.port.receivedSet - before >= (int)kChanges ||
                       (editor.read("Mixing", "InputChannel/Level", (kChanges - 1) % 8) == last &&
                        editor.digests() == console.digests());
            }))
            state.SkipWithError("changes did not arrive");
        if (editor.digests() != console.digests()) state.SkipWithError("exports differ");
    }
    state.SetItemsProcessed((int64_t)state.iterations() * kChanges);
    state.counters["frames"] = (double)editor.port.receivedSet;
    console.stop();
    editor.stop();
}
BENCHMARK(BM_SyncSingleChanges)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(rv8bench::iterations(5));

void BM_PlainSocketsSameBytesAsChanges(benchmark::State& state) {
    const uint32_t frame = changeFrameSize();
    plainTransfer(state, (size_t)frame * kChanges, frame);
    state.SetItemsProcessed((int64_t)state.iterations() * kChanges);
}
BENCHMARK(BM_PlainSocketsSameBytesAsChanges)->Unit(benchmark::kMillisecond)->UseRealTime();

constexpr uint32_t kFiles = 100;
constexpr uint32_t kFileSize = 20 * 1024;

// Periods run back to back, so what is measured is the link's own work per
// file; with 10 and 100 files, so that its growth with the folder shows. The
// millisecond counter keeps to the wall clock: the console's silence limit
// (10 s) reads it, and moved 50 ms at each end's period it ran out in 100
// rounds, some 20 ms of a loaded machine, whenever one message waited that
// long for a core.
void directorySync(benchmark::State& state, uint32_t files) {
    startModule();
    comctrltest::LinkEnd console(true), editor(false);
    console.periodsMoveCounter = editor.periodsMoveCounter = false;
    const std::vector<std::pair<const char*, const char*>> roots = {{"Mixing", "Mixing"}};
    if (!console.begin(roots) || !editor.begin(roots) || !editor.connect(console.listen()) ||
        !waitUntil([&] { return console.connected.load(); })) {
        state.SkipWithError("no link");
        return;
    }
    // The editor registers as the console's client on a real link (the
    // console's "Sync" thread marks its unit then); 10 s without it would
    // drop the link.
    console.inOwner([&] { static_cast<ComControl::ClientUnit&>(console.unit()).setHandshakeDone(); });
    kerr_t r = -1;
    editor.inOwner([&] { r = editor.dir().start(true); });
    if (r < 0 || !waitUntil([&] {
            console.period();
            editor.period();
            unsigned a = 0, b = 0;
            editor.inOwner([&] { a = editor.dir().getStatus(); });
            console.inOwner([&] { b = console.dir().getStatus(); });
            return a == 2 && b == 2;
        })) {
        state.SkipWithError("no directory pair");
        return;
    }
    // The same names each round, with new contents: the folder keeps within
    // its item limit.
    std::string content;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++round;
        content = comctrltest::patterned(kFileSize, (unsigned)round);
        for (uint32_t i = 0; i < files; ++i)
            (void)comctrltest::writeFile(console.file("f" + std::to_string(i) + ".rv8s"), content);
        const int before = editor.observer.notifications;
        uint32_t receivedBefore = 0;
        editor.inOwner([&] { receivedBefore = editor.dir().receivedFileCount(); });
        state.ResumeTiming();
        bool linked = true;
        if (!waitUntil([&] {
                console.period();
                editor.period();
                linked = console.connected && editor.connected;
                if (!linked) return true;
                // Each file received is reported, and so is one given up
                // for want of an answer (it goes again): the reports only
                // tell when to count the files received, and the console
                // has sent all once it has no change left to send.
                if (editor.observer.notifications - before < (int)files) return false;
                uint32_t received = 0;
                bool left = true;
                editor.inOwner([&] { received = editor.dir().receivedFileCount(); });
                if (received - receivedBefore < files) return false;
                console.inOwner([&] { left = console.dir().hasChangesToSend(); });
                return !left;
            }, 120000) || !linked) {
            state.SkipWithError(linked ? "files did not arrive" : "the link dropped");
            break;
        }
    }
    for (uint32_t i = 0; i < files; i += 3)
        if (comctrltest::readFile(editor.file("f" + std::to_string(i) + ".rv8s")) != content)
            state.SkipWithError("a file differs");
    state.SetItemsProcessed((int64_t)state.iterations() * files);
    state.SetBytesProcessed((int64_t)state.iterations() * files * kFileSize);
    console.stop();
    editor.stop();
}
void BM_DirectorySync10Files(benchmark::State& state) { directorySync(state, 10); }
void BM_DirectorySync100Files(benchmark::State& state) { directorySync(state, kFiles); }
BENCHMARK(BM_DirectorySync10Files)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(rv8bench::iterations(10));
BENCHMARK(BM_DirectorySync100Files)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(rv8bench::iterations(3));

void BM_PlainSocketSameBytesAsFiles(benchmark::State& state) {
    plainTransfer(state, (size_t)kFiles * kFileSize, 2048);
    state.SetItemsProcessed((int64_t)state.iterations() * kFiles);
}
BENCHMARK(BM_PlainSocketSameBytesAsFiles)->Unit(benchmark::kMillisecond)->UseRealTime();

// Connect, associate all 18 fields console to editor, disconnect. With
// `differ` the console changes one parameter in every root before each
// round, so every root travels as an export image.
void unitRounds(benchmark::State& state, bool differ) {
    startModule();
    (void)dbgSetDbgMode(0);  // the units' progress texts would swamp the output
    unitlink::VirtualConsole console;
    unitlink::EditorSync editor;
    const uint16_t port = console.begin() && editor.begin() ? console.listen() : 0;
    if (port == 0) {
        state.SkipWithError("no console");
        return;
    }
    const std::string all(unitlink::kFieldCount, '2');
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++round;
        if (differ && console.differ(unitlink::kFieldCount, round) < 0) state.SkipWithError("no change");
        const std::string before = editor.log.text();
        state.ResumeTiming();
        if (editor.connect(port) < 0 || !waitUntil([&] { return editor.mmsStatuses() == all; })) {
            state.SkipWithError("fields did not associate");
            break;
        }
        state.PauseTiming();
        if (differ && console.digests() != editor.digests()) state.SkipWithError("exports differ");
        editor.inOwner([&] { (void)editor.unit.disconnect(); });
        // Both ends free again before the next round.
        if (!waitUntil([&] {
                if (editor.log.text().find("disconnected 0;", before.size()) == std::string::npos) return false;
                bool free = false;
                console.inOwner([&] { free = console.units[0].isFree() && console.units[1].isFree(); });
                return free;
            }))
            state.SkipWithError("no disconnection");
        state.ResumeTiming();
    }
    state.SetItemsProcessed((int64_t)state.iterations() * unitlink::kFieldCount);
    editor.stop();
    console.stop();
    (void)dbgSetDbgMode(1);
}

void BM_UnitAssociateIdenticalStores(benchmark::State& state) { unitRounds(state, false); }
BENCHMARK(BM_UnitAssociateIdenticalStores)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(rv8bench::iterations(10));

void BM_UnitAssociateEveryRootDiffering(benchmark::State& state) { unitRounds(state, true); }
BENCHMARK(BM_UnitAssociateEveryRootDiffering)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(rv8bench::iterations(10));

// The bytes of every root's export image, as the differing case moves them.
void BM_PlainSocketsSameBytesAsExportImages(benchmark::State& state) {
    startModule();
    static size_t bytes = [] {
        unitlink::Store store;
        size_t total = 0;
        if (!store.build()) return total;
        for (const unitlink::FieldInfo& f : unitlink::kFields) {
            unsigned int size = 0;
            DeviceControl::IFacade* w = nullptr;
            if (store.broker.getFacade(&w, f.name, false, 0, 1, 0x30000u) >= 0) {
                if (w->getExportDataSize(&size, f.name, nullptr, 0, 0) >= 0) total += size;
                (void)store.broker.releaseFacade(&w, f.name);
            }
        }
        store.unregister();
        return total;
    }();
    if (bytes == 0) {
        state.SkipWithError("no export images");
        return;
    }
    plainTransfer(state, bytes, bytes / unitlink::kFieldCount + 1);
    state.counters["image_bytes"] = (double)bytes;
}
BENCHMARK(BM_PlainSocketsSameBytesAsExportImages)->Unit(benchmark::kMillisecond)->UseRealTime();

// ------------------------------------------------------------ hostile peers

// What one message of a hostile peer costs the console's "Sync" thread, and
// what it leaves in memory, beside one message of an idle link (a keep-alive
// received and answered): invented root names, directory requests that are
// never read, and a keep-alive whose answer can never fit the stream.
struct HostileRig {
    struct Port : ComControl::IPort {
        kerr_t expandBufferSize(uint32_t) override { return 0; }
        kerr_t writeRequest(const char*) override { return 0; }
        uint32_t largestMessage() const override { return 0x100000 - 8; }
    };
    struct Observer : ComControl::IUnitComponentObserver {
        void notify(const ComControl::UnitComponent&) override {}
    };
    HostileRig() {
        if (!startModule()) return;
        field = comctrltest::buildLinkField({{"Mixing", "Mixing"}, {"Setup", "Setup"}}, &mutex);
        if (!field || broker.initialize(mutex, nullptr) < 0 ||
            broker.registerMmsInstance(field.get(), "Mixing", DeviceControl::MMSInstanceBroker::PERMISSION_ALL, 0) < 0 ||
            broker.getFacade(&facade, "Mixing", true, 1, 1, 0x10001) < 0 || sync.initialize(true, nullptr) < 0 ||
            sync.setFacade("Mixing", facade, nullptr, 0, 240) < 0 || sync.setPort(&port) < 0)
            return;
        if (events.initialize(true, nullptr) < 0 || events.setExecutor("Event", &executor, 240) < 0 ||
            events.setPort(&port) < 0)
            return;
        folder = rv8bench::scratchFolder("comctrl-bench");
        if (accessor.initialize(1, folder.c_str(), 256) < 0 || dir.initialize(false, observer, 0, 1) < 0 ||
            dir.registDirectory("SceneA", folder.c_str(), 101, 240, false, nullptr) < 0 ||
            dir.transferer(0)->setAccessor("SceneA", &accessor, 240) < 0)
            return;
        (void)dir.setPortName("DS_A");
        (void)dir.setPort(&port);
        ready = true;
    }
    ~HostileRig() {
        if (!folder.empty()) (void)!system(("rm -rf '" + folder + "'").c_str());
    }
    static HostileRig& get() {
        static HostileRig rig;
        return rig;
    }
    DeviceControl::MMSMutex mutex;
    std::unique_ptr<MMS::Field> field;
    DeviceControl::MMSInstanceBroker broker;
    DeviceControl::IFacade* facade = nullptr;
    ComControl::MmsSynchronizer sync;
    ComControl::EventMessenger events;
    comctrltest::CountingExecutor executor;
    Port port;
    Observer observer;
    std::string folder;
    ComControl::FileAccessor accessor;
    ComControl::DirectorySynchronizer dir;
    bool ready = false;
};

void BM_IdleLinkKeepAlive(benchmark::State& state) {
    HostileRig& rig = HostileRig::get();
    if (!rig.ready) return state.SkipWithError("no rig");
    uint8_t event[128], reply[128];
    uint32_t n = 0, length = 0;
    uint8_t flags = 0;
    (void)ComControl::EventMessengerProtocol::Encode_Event(event, sizeof event, &n, "KeepAlive", "", 0);
    for (auto _ : state) {
        (void)rig.events.eventReceived(reply, sizeof reply, &length, event, n, &flags);
        benchmark::DoNotOptimize(length);
    }
    state.counters["root_records"] = (double)rig.sync.rootStateCount();
}
BENCHMARK(BM_IdleLinkKeepAlive);

// Each message names a root the store does not have.
void BM_HostileInventedRootNames(benchmark::State& state) {
    HostileRig& rig = HostileRig::get();
    if (!rig.ready) return state.SkipWithError("no rig");
    uint32_t i = 0;
    char name[24];
    for (auto _ : state) {
        snprintf(name, sizeof name, "Invented%u", ++i);
        benchmark::DoNotOptimize(rig.sync.setRootState(name, true));
    }
    state.counters["root_records"] = (double)rig.sync.rootStateCount();
}
BENCHMARK(BM_HostileInventedRootNames);

// Each message asks for an answer that finds no room; past the bound the
// link drops and the next one starts a fresh link.
void BM_HostileUnreadDirectoryRequests(benchmark::State& state) {
    HostileRig& rig = HostileRig::get();
    if (!rig.ready) return state.SkipWithError("no rig");
    uint8_t m[64];
    uint32_t n = 0, length = 0;
    uint8_t flags = 0;
    (void)ComControl::DirectorySynchronizeProtocol::Encode(m, sizeof m, &n,
                                                           ComControl::DirectorySynchronizeProtocol::CMD_FINISH_DIR_SYNC,
                                                           "SceneA", 7, 0);
    size_t most = 0, drops = 0;
    for (auto _ : state) {
        if (rig.dir.eventReceived(nullptr, 0, &length, m, n, &flags) < 0) {
            ++drops;
            (void)rig.dir.eventReset();
        }
        most = std::max(most, rig.dir.pendingActionCount());
    }
    (void)rig.dir.eventReset();
    state.counters["most_queued"] = (double)most;
    state.counters["drops"] = (double)drops;
}
BENCHMARK(BM_HostileUnreadDirectoryRequests);

// Each message is a 1 MiB keep-alive whose answer cannot fit the ring.
void BM_HostileOversizedKeepAlive(benchmark::State& state) {
    HostileRig& rig = HostileRig::get();
    if (!rig.ready) return state.SkipWithError("no rig");
    const comctrltest::Bytes event = comctrltest::eventOfSize("KeepAlive", 0x100000);
    const uint32_t n = (uint32_t)event.size();
    uint32_t length = 0;
    uint8_t flags = 0;
    uint8_t reply[128];
    if (event.empty()) return state.SkipWithError("the event cannot be built");
    int refused = 0;
    for (auto _ : state) refused += rig.events.eventReceived(reply, sizeof reply, &length, event.data(), n, &flags) < 0;
    state.counters["refused"] = (double)refused;
    state.SetBytesProcessed((int64_t)state.iterations() * n);
}
BENCHMARK(BM_HostileOversizedKeepAlive);

}  // namespace

BENCHMARK_MAIN();
