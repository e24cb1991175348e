// The remote-control servers' pushes over loopback, from their own sockets
// owned by one loop thread as on the console: the SCP server notifying a
// burst of 100 changed fader levels to 10 sessions (each a plain client of
// an address of its own), and the OSC server's meter tick sending one "mtr"
// datagram to each of 4 clients without keep-alive; beside plain sockets
// moving the same bytes (plain_socket_bench.h).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "OSCServer/OscCore/OscAddress.h"
#include "OSCServer/OscCore/OscPacket.h"
#include "OSCServer/OscCore/OscServer.h"
#include "OSCServer/OscCore/OscServerNotification.h"
#include "SCP/ScpServer.h"
#include "SCP/tests/scp_fake_vcom.h"
#include "osc/OscOutboundPacketStream.h"
#include "oswrap/oswrap.h"
#include "plain_socket_bench.h"
#include "vsock/VComTcpServerSocket.h"
#include "vsock/vsock.h"

namespace {

constexpr int kFanOutSessions = 10;
constexpr uint32_t kFanOutChanges = 100;
constexpr int kMeterClients = 4;

void fanOutStartModule() {
    static const bool started = [] {
        oswrap_init();
        return vsock_wrappedSocketInitModule() == 0;
    }();
    (void)started;
}

// The thread that owns a server's sockets: runs `dispatch` whenever a socket
// wakes it, and the jobs handed to it.
class FanOutLoop : public VCOM::IVComWakeupFunction {
public:
    // The thread starts as soon as m_thread is constructed. It is the last member declared, so the
    // mutex, the condition variable and the flags exist before loop() touches them; keep it last.
    FanOutLoop() : m_thread([this] { loop(); }) {}
    // m_stop does not interrupt a pass: a job or dispatch already under way finishes before join()
    // returns.
    ~FanOutLoop() override {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_cv.notify_all();
        m_thread.join();
    }
    // Only raises a flag; the dispatch itself follows in the loop thread. Several wakeups before
    // the next pass merge into one dispatch call.
    kerr_t wakeup(uint16_t, VCOM::IVCom&) override {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_woken = true;
        }
        m_cv.notify_one();
        return 0;
    }
    // Runs the job in the loop thread and waits for it.
    void run(std::function<void()> job) {
        // There is one job slot and one done flag, so only one thread may be in run() at a time,
        // and never the loop thread, which would wait for itself. The lock is held from storing
        // the job until wait() releases it.
        std::unique_lock<std::mutex> lock(m_mutex);
        m_job = std::move(job);
        m_jobDone = false;
        m_cv.notify_all();
        m_cv.wait(lock, [this] { return m_jobDone; });
    }
    // Set and cleared only from jobs given to run(), because loop() reads it without the mutex.
    // While it is empty, a pass runs just the job.
    std::function<void()> dispatch;

private:
    void loop() {
        std::unique_lock<std::mutex> lock(m_mutex);
        while (!m_stop) {
            // The loop also goes on when the 100 ms run out with no flag set, so an idle loop
            // still calls dispatch about ten times a second.
            m_cv.wait_for(lock, std::chrono::milliseconds(100), [this] { return m_woken || m_stop || m_job; });
            // Cleared before dispatch runs, not after: a wakeup that arrives during dispatch
            // raises it again and brings another pass.
            m_woken = false;
            std::function<void()> job;
            job.swap(m_job);
            // The mutex is not recursive and wakeup() takes it, so it must be free while the job
            // and dispatch run; a wakeup coming from inside either would otherwise block this
            // thread.
            lock.unlock();
            if (job) job();
            // Runs after the job in the same pass and before m_jobDone is set. What a job has
            // queued therefore gets one dispatch before run() returns, and a job that clears
            // dispatch is not followed by one.
            if (dispatch) dispatch();
            lock.lock();
            // The local copy still tells whether this pass had a job; without the test, a pass
            // caused by a wakeup could release a run() caller whose job is still waiting.
            if (job) {
                m_jobDone = true;
                m_cv.notify_all();
            }
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_woken = false;
    bool m_stop = false;
    bool m_jobDone = false;
    std::function<void()> m_job;
    std::thread m_thread;
};

sockaddr_in fanOutServer(uint16_t port) {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return to;
}

// A plain client socket from 127.0.0.<host>, connected to the port on
// 127.0.0.1 (a datagram socket is only bound: OSC answers from another port).
int fanOutClient(int type, int host, uint16_t port) {
    const int fd = socket(AF_INET, type, 0);
    // The port stays zero, so bind() picks a free one; only the address is chosen here. Host 2
    // gives 0x7F000002, which is 127.0.0.2.
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(0x7F000000u | (uint32_t)host);
    const sockaddr_in to = fanOutServer(port);
    // A failure at any step closes the socket and yields -1, which the callers store like a
    // descriptor; the benchmark is then skipped because the server counts too few clients.
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
        (type == SOCK_STREAM && connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0)) {
        if (fd >= 0) close(fd);
        return -1;
    }
    return fd;
}

// ------------------------------------------------------------- SCP fan-out

class FanOutLevels : public SCP::ScpParameter {
public:
    int32_t getAddress(SCP::ScpString& address, uint32_t) override {
        return address.assignLatin1("MIXER:Current/InCh/Fader/Level");
    }
    int32_t getValue(KVariant& value, uint8_t, uint32_t, uint32_t x, uint32_t) override {
        // The level depends on x, so neighbouring values differ: x = 0 gives -1000 and x = 71
        // gives -1071.
        value = KVariant(-1000 - (int)x);
        return 0;
    }
    int32_t getText(SCP::ScpString& text, uint8_t, uint32_t, uint32_t, uint32_t) override {
        return text.assignLatin1("-10.00");
    }
};

class FanOutMeters : public SCP::ScpMeter {
public:
    uint32_t getAddressNum() override { return 1; }
};

// The burst's changes, as the model reports them to the server.
void notifyBurst(SCP::IScpServer& server) {
    // 100 changes over 72 positions: n = 0 to 71 reports each position once, n = 72 to 99 reports
    // 0 to 27 a second time.
    for (uint32_t n = 0; n < kFanOutChanges; ++n) (void)server.onFoundDirty(255, 0, n % 72, 0);
}

// The bytes one session gets of a burst, from the server over a fake socket.
const std::string& scpBurst() {
    // Built once, on first use, with one accepted session, so socket.sent holds one session's
    // share. A server that fails to initialize gives an empty string, which the SCP benchmark
    // treats as a reason to skip.
    static const std::string burst = [] {
        scptest::FakeScpChild socket;
        socket.capacity = 1;
        FanOutLevels levels;
        FanOutMeters meters;
        SCP::ScpServer server;
        if (server.initialize(nullptr, &socket, nullptr, &levels, &meters) != 0) return std::string();
        server.onAccepted(0, 0, 1);
        notifyBurst(server);
        return socket.sent;
    }();
    return burst;
}

void BM_ScpNotifyTenSessions(benchmark::State& state) {
    fanOutStartModule();
    const size_t burst = scpBurst().size();
    FanOutLoop loop;
    FanOutLevels levels;
    FanOutMeters meters;
    std::unique_ptr<VCOM::VComTcpServerSocket> socket;
    SCP::IScpServer* server = nullptr;
    uint16_t port = 0;
    // run() returns only when the job has ended, so the job can capture locals by reference, and
    // port is final before the clients connect.
    loop.run([&] {
        socket.reset(new VCOM::VComTcpServerSocket(kFanOutSessions));
        (void)socket->start(0, loop);
        const VCOM::VComSocketAddress loopback(4, "127.0.0.1");
        (void)vsocktest::onFreePort(VCOM::VCOM_E_OBJECT, &port,
                                    [&](uint16_t p) { return socket->listen(loopback, p); });
        server = SCP::createScpServer(0);
        if (server != nullptr) (void)server->initialize(nullptr, socket.get(), nullptr, &levels, &meters);
        loop.dispatch = [&] { (void)socket->runCallback(*server); };
    });
    std::vector<int> clients;
    for (int i = 0; i < kFanOutSessions; ++i) clients.push_back(fanOutClient(SOCK_STREAM, 2 + i, port));
    int32_t sessions = 0;
    for (int i = 0; i < 500 && sessions < kFanOutSessions; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        loop.run([&] { sessions = socket->numOfConnection(); });
    }
    if (server == nullptr || burst == 0 || sessions < kFanOutSessions) {
        state.SkipWithError("no ten sessions");
    } else {
        std::vector<uint8_t> sink(65536);
        std::vector<pollfd> polls;
        for (int fd : clients) polls.push_back({fd, POLLIN, 0});
        for (auto _ : state) {
            loop.run([&] { notifyBurst(*server); });
            // The drain goes by bytes over all connections together: ten times what one session
            // receives. If nothing arrives for 5 seconds, poll() returns 0 and the drain stops.
            size_t left = burst * clients.size();
            while (left > 0 && poll(polls.data(), polls.size(), 5000) > 0)
                for (size_t i = 0; i < polls.size(); ++i) {
                    if ((polls[i].revents & POLLIN) == 0) continue;
                    const ssize_t n = recv(clients[i], sink.data(), sink.size(), 0);
                    left = n <= 0 ? 0 : left - (size_t)n;
                }
        }
        state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)(burst * clients.size()));
    }
    for (int fd : clients) close(fd);
    loop.run([&] {
        // dispatch refers to socket and server, and the loop thread outlives both, so it is
        // cleared before they go. The server was given the raw socket pointer, so it is destroyed
        // before the socket is freed.
        loop.dispatch = nullptr;
        if (socket) (void)socket->stop();
        (void)SCP::destroyScpServer(server);
        socket.reset();
    });
}
BENCHMARK(BM_ScpNotifyTenSessions)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Baseline: the same bursts written by one thread to ten plain connections.
void BM_PlainTenConnectionsSameBytes(benchmark::State& state) {
    socketbench::plainFanOut(state, scpBurst(), kFanOutSessions);
}
BENCHMARK(BM_PlainTenConnectionsSameBytes)->Unit(benchmark::kMicrosecond)->UseRealTime();

// ------------------------------------------------------------ OSC meters

const char kFanOutMeter[] = "MIXER:Current/InCh/PreFader";

class FanOutMeter : public KOSC::OscMeter {
public:
    uint32_t getAddressNum() override { return 1; }
    int32_t getIndexFromAddress(uint32_t& index, const std::string& address) override {
        index = 0;
        return address == kFanOutMeter ? 0 : KOSC::OSC_E_UNKNOWN_ADDRESS;
    }
    int32_t getAddress(std::string& out, uint32_t) override {
        out = kFanOutMeter;
        return 0;
    }
    int32_t getMeters(const uint8_t*& data, uint32_t& length, uint32_t) override {
        // Hands out the member array itself, with no copy, so the pointer is good only while this
        // meter lives.
        data = m_levels;
        length = sizeof m_levels;
        return 0;
    }
    int32_t getAttrib(KOSC::OscMeterAttrib& attrib, uint32_t) override {
        attrib.address = kFanOutMeter;
        attrib.num = sizeof m_levels;
        attrib.type = 0;
        return 0;
    }

private:
    uint8_t m_levels[72] = {1, 2, 3};
};

uint32_t fanOutWake(uint16_t, uint8_t, uint32_t, uint32_t, uint32_t) { return 0; }

// The datagram of one meter tick for one client, as the server packs it.
const std::string& meterDatagram() {
    static const std::string datagram = [] {
        FanOutMeter meter;
        KOSC::OscServerNotificationMTR mtr;
        (void)mtr.set(&meter, 0);
        std::deque<KOSC::OscMessageData> queue(1);
        KOSC::commandToMessage(mtr.data, queue.front().address, KOSC::NETWORK_ORIGIN_1);
        queue.front().args = mtr.args;
        char buffer[KOSC::OSC_DATAGRAM_MAX];
        uint32_t dropped = 0;
        return std::string(buffer, KOSC::oscPackQueue(queue, buffer, sizeof buffer, dropped));
    }();
    return datagram;
}

// "mtrstart" of the meter at the shortest period.
std::string meterRequest() {
    char buffer[256];
    osc::OutboundPacketStream s(buffer, sizeof buffer);
    s << osc::BeginMessage((std::string("/kosc:req/mtrstart/") + kFanOutMeter).c_str()) << (osc::int32)30
      << osc::EndMessage;
    return std::string(s.Data(), s.Size());
}

void BM_OscMeterTickFourClients(benchmark::State& state) {
    fanOutStartModule();
    // With the clock held, time moves only by the explicit advance in the loop, so the speed of
    // the iterations does not decide whether a tick is due. Every path reaches the release at the
    // end.
    oswrap_test_Freeze1ms(1);
    FanOutLoop loop;
    FanOutMeter meter;
    KOSC::OscParameter parameter;
    std::unique_ptr<KOSC::OscServer> server;
    uint16_t port = 0;
    loop.run([&] {
        server.reset(static_cast<KOSC::OscServer*>(KOSC::createOscServer(0)));
        // Tries 42900, 42907 and so on up to 43096 until initialize() succeeds. If none does, port
        // stays 0 and the benchmark is skipped.
        for (uint16_t p = 42900; p < 43100 && port == 0; p = (uint16_t)(p + 7))
            if (server->initialize(kMeterClients, "127.0.0.1", 0, p, &loop, fanOutWake, nullptr, &parameter, &meter,
                                   KOSC::NETWORK_ORIGIN_1) == 0)
                port = p;
        loop.dispatch = [&] { (void)server->runSocketCallback(); };
    });
    std::vector<int> clients;
    for (int i = 0; i < kMeterClients; ++i) clients.push_back(fanOutClient(SOCK_DGRAM, 2 + i, port));
    const std::string request = meterRequest();
    const auto subscribe = [&] {
        const sockaddr_in to = fanOutServer(port);
        for (int fd : clients)
            (void)sendto(fd, request.data(), request.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    };
    subscribe();
    size_t slots = 0;
    for (int i = 0; i < 500 && slots < (size_t)kMeterClients; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        loop.run([&] { slots = server->activeSlots().size(); });
    }
    const size_t datagram = meterDatagram().size();
    if (port == 0 || slots < (size_t)kMeterClients) {
        state.SkipWithError("no four clients");
    } else {
        std::vector<uint8_t> sink(2048);
        // 100 ticks of 30 ms are 3 seconds of the held clock, so a subscription is renewed about
        // three times within its 10 seconds.
        int64_t ticks = 0;
        for (auto _ : state) {
            // Each subscription lives 10 s of the held clock: renewed well before.
            if (++ticks % 100 == 0) subscribe();
            loop.run([&] {
                // The advance equals the period asked for in meterRequest() and comes before
                // onTimer(), so each iteration makes one tick due.
                oswrap_test_Advance1ms(30);
                (void)server->onTimer();
            });
            for (int fd : clients) {
                pollfd p{fd, POLLIN, 0};
                if (poll(&p, 1, 5000) == 1) (void)recv(fd, sink.data(), sink.size(), 0);
            }
        }
        state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)(datagram * clients.size()));
    }
    for (int fd : clients) close(fd);
    loop.run([&] {
        loop.dispatch = nullptr;
        server.reset();
    });
    oswrap_test_Freeze1ms(0);
}
BENCHMARK(BM_OscMeterTickFourClients)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Baseline: the same four datagrams sent by one thread over plain sockets.
void BM_PlainFourDatagramsSameBytes(benchmark::State& state) {
    socketbench::plainDatagramFanOut(state, std::vector<std::string>(kMeterClients, meterDatagram()));
}
BENCHMARK(BM_PlainFourDatagramsSameBytes)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
