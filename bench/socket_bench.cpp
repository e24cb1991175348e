// 10 MB over a VCOM TCP connection on loopback (a client and the session of
// a one-session server, both owned by one loop thread), beside a baseline of
// two plain blocking sockets moving the same bytes in the same binary.
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <algorithm>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "oswrap/oswrap.h"
#include "vsock/VComTcpClientSocket.h"
#include "vsock/VComTcpServerSocket.h"
#include "vsock/tests/loopback_sockets.h"
#include "vsock/vsock.h"

namespace {

constexpr size_t kTotal = 10 * 1024 * 1024;

// The owner of both ends: a loop thread that runs the dispatch whenever a
// socket wakes it, and moves the bytes from its callbacks.
class Owner : public VCOM::IVComWakeupFunction, public VCOM::IVComCallback {
public:
    Owner() : m_data(VCOM::VComAbstractTcpSocket::kBufferSize, 0x5A) {
        m_thread = std::thread([this] { loop(); });
        runAndWait([this] {
            const VCOM::VComSocketAddress loopback(4, "127.0.0.1");
            const uint16_t port = vsocktest::freePort();
            m_server = new VCOM::VComTcpServerSocket(1);
            m_client = new VCOM::VComTcpClientSocket();
            m_server->start(1, *this);
            m_client->start(2, *this);
            m_server->listen(loopback, port);
            m_client->connect(loopback, loopback, port);
        });
        waitUntil([this] { return m_sessionUp && m_clientUp; });
    }

    ~Owner() {
        runAndWait([this] {
            delete m_client;
            delete m_server;
            m_client = nullptr;
            m_server = nullptr;
        });
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_cv.notify_all();
        m_thread.join();
    }

    // Moves kTotal bytes from the client to the session.
    void transfer() {
        m_received = 0;
        m_sent = 0;
        m_done = false;
        runAndWait([this] { pump(); });
        waitUntil([this] { return m_done.load(); });
    }

    kerr_t wakeup(uint16_t, VCOM::IVCom&) override {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_woken = true;
        }
        m_cv.notify_one();
        return 0;
    }

    void onConnected(uint32_t user, int8_t session) override {
        if (user == 1 && session == 1) m_sessionUp = true;
        if (user == 2) m_clientUp = true;
    }
    void onConnectionFailed(uint32_t, int8_t, VCOM::ConnectionError) override {}
    void onDisconnected(uint32_t, int8_t) override {}
    void onAccepted(uint32_t, int8_t, int8_t) override {}
    void onReceived(uint32_t user, int8_t session) override {
        if (user != 1 || session != 1) return;
        VCOM::IVCom* s = m_server->getSession(1);
        uint32_t length = 0;
        while (s != nullptr && s->receive(m_sink, sizeof m_sink, length) == VCOM::VCOM_MORE) m_received += length;
        if (m_received >= kTotal) m_done = true;
    }
    void onSent(uint32_t user, int8_t) override {
        if (user == 2) pump();
    }
    void onCommunicationFailed(uint32_t, int8_t, VCOM::CommError) override {}

private:
    // Fills the client's send stream as far as it takes.
    void pump() {
        while (m_sent < kTotal) {
            const uint32_t want = (uint32_t)std::min(m_data.size(), kTotal - m_sent);
            uint32_t taken = 0;
            (void)m_client->send(m_data.data(), want, taken);
            m_sent += taken;
            if (taken < want) break;
        }
    }

    void loop() {
        std::unique_lock<std::mutex> lock(m_mutex);
        while (!m_stop) {
            m_cv.wait_for(lock, std::chrono::milliseconds(100), [this] { return m_woken || m_stop || m_job; });
            m_woken = false;
            std::function<void()> job;
            job.swap(m_job);
            lock.unlock();
            if (job) {
                job();
                m_jobDone = true;
            }
            if (m_server != nullptr) (void)m_server->runCallback(*this);
            if (m_client != nullptr) (void)m_client->runCallback(*this);
            lock.lock();
        }
    }

    void runAndWait(std::function<void()> job) {
        m_jobDone = false;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_job = std::move(job);
        }
        m_cv.notify_one();
        waitUntil([this] { return m_jobDone.load(); });
    }

    template <typename F>
    static void waitUntil(F done) {
        while (!done()) std::this_thread::sleep_for(std::chrono::microseconds(50));
    }

    std::vector<uint8_t> m_data;
    uint8_t m_sink[VCOM::VComAbstractTcpSocket::kStreamSize];
    VCOM::VComTcpServerSocket* m_server = nullptr;
    VCOM::VComTcpClientSocket* m_client = nullptr;
    size_t m_sent = 0;
    size_t m_received = 0;
    std::atomic<bool> m_done{false};
    std::atomic<bool> m_sessionUp{false};
    std::atomic<bool> m_clientUp{false};
    std::atomic<bool> m_jobDone{false};
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_woken = false;
    bool m_stop = false;
    std::function<void()> m_job;
    std::thread m_thread;
};

void startModule() {
    static const bool started = [] {
        oswrap_init();
        return vsock_wrappedSocketInitModule() == 0;
    }();
    (void)started;
}

void BM_VcomTcpPair(benchmark::State& state) {
    startModule();
    Owner owner;
    for (auto _ : state) owner.transfer();
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)kTotal);
}
BENCHMARK(BM_VcomTcpPair)->Unit(benchmark::kMillisecond)->UseRealTime();

// Baseline: a plain blocking loopback connection, one thread writing, the
// benchmark thread reading.
void BM_PlainBlockingSockets(benchmark::State& state) {
    uint16_t port = 0;
    const int listener = vsocktest::plainListener(&port);
    const int writer = vsocktest::plainConnect(port);
    const int one = 1;
    setsockopt(writer, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    const int reader = accept(listener, nullptr, nullptr);
    std::vector<uint8_t> data(VCOM::VComAbstractTcpSocket::kBufferSize, 0x5A);
    std::vector<uint8_t> sink(VCOM::VComAbstractTcpSocket::kStreamSize);
    for (auto _ : state) {
        std::thread w([&] {
            size_t sent = 0;
            while (sent < kTotal) {
                const ssize_t n = send(writer, data.data(), std::min(data.size(), kTotal - sent), MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += (size_t)n;
            }
        });
        size_t got = 0;
        while (got < kTotal) {
            const ssize_t n = recv(reader, sink.data(), sink.size(), 0);
            if (n <= 0) break;
            got += (size_t)n;
        }
        w.join();
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)kTotal);
    close(reader);
    close(writer);
    close(listener);
}
BENCHMARK(BM_PlainBlockingSockets)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
