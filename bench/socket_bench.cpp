// 10 MB over a VCOM TCP connection on loopback (a client and the session of
// a one-session server, both owned by one loop thread), the same through the
// socket layer alone, and a baseline of two plain blocking sockets moving the
// same bytes in the same binary.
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
#include "plain_socket_bench.h"

namespace {

constexpr size_t kTotal = 10 * 1024 * 1024;

// The owner of both ends: a loop thread that runs the dispatch whenever a
// socket wakes it, and moves the bytes from its callbacks.
class Owner : public VCOM::IVComWakeupFunction, public VCOM::IVComCallback {
public:
    // The buffer is filled before the thread starts. The constructor then creates both sockets on
    // that thread, as user 1 (server) and user 2 (client), the numbers by which the callbacks tell
    // the two ends apart.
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
        // Returns only when both ends have reported their connection, so transfer() never pumps
        // into a client that is still connecting.
        waitFor([this] { return m_sessionUp && m_clientUp; });
    }

    ~Owner() {
        // The sockets are deleted on the thread that dispatches them. Setting the pointers to null
        // matters because loop() goes on to its dispatch right after the job and tests them there.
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
        waitFor([this] { return m_done.load(); });
    }

    // Only raises a flag and wakes the loop thread; the socket's callbacks run later, from
    // runCallback() in loop().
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
        signalWaiter();
    }
    void onConnectionFailed(uint32_t, int8_t, VCOM::ConnectionError) override {}
    void onDisconnected(uint32_t, int8_t) override {}
    void onAccepted(uint32_t, int8_t, int8_t) override {}
    void onReceived(uint32_t user, int8_t session) override {
        if (user != 1 || session != 1) return;
        VCOM::IVCom* s = m_server->getSession(1);
        // Takes everything that is ready in one callback: it reads on as long as receive() answers
        // VCOM_MORE, and adds length for those reads.
        uint32_t length = 0;
        while (s != nullptr && s->receive(m_sink, sizeof m_sink, length) == VCOM::VCOM_MORE) m_received += length;
        if (m_received >= kTotal) {
            m_done = true;
            signalWaiter();
        }
    }
    // Closes the send cycle: pump() stops when the stream is full, and the client's report of sent
    // bytes starts it again.
    void onSent(uint32_t user, int8_t) override {
        if (user == 2) pump();
    }
    void onCommunicationFailed(uint32_t, int8_t, VCOM::CommError) override {}

private:
    // Fills the client's send stream as far as it takes.
    void pump() {
        while (m_sent < kTotal) {
            // The last piece is cut to what is left of kTotal. After a partial send the next one
            // starts at the front of m_data again, which does not alter the stream because all its
            // bytes are equal.
            const uint32_t want = (uint32_t)std::min(m_data.size(), kTotal - m_sent);
            uint32_t taken = 0;
            (void)m_client->send(m_data.data(), want, taken);
            m_sent += taken;
            // Less taken than offered means the stream is full; trying again here would only spin.
            if (taken < want) break;
        }
    }

    void loop() {
        std::unique_lock<std::mutex> lock(m_mutex);
        while (!m_stop) {
            // Besides a wakeup, a job or the stop flag, the timeout ends the wait, so the sockets
            // are dispatched at least about every 100 ms while the thread is idle.
            m_cv.wait_for(lock, std::chrono::milliseconds(100), [this] { return m_woken || m_stop || m_job; });
            // Cleared before the dispatch, so a wakeup that arrives during it is kept for the next
            // turn.
            m_woken = false;
            std::function<void()> job;
            // The swap empties m_job, so a job runs once. The lock is released before the job and
            // the callbacks run, because wakeup() takes the same mutex and would deadlock if it
            // were called from this thread.
            job.swap(m_job);
            lock.unlock();
            if (job) {
                job();
                m_jobDone = true;
                signalWaiter();
            }
            if (m_server != nullptr) (void)m_server->runCallback(*this);
            if (m_client != nullptr) (void)m_client->runCallback(*this);
            lock.lock();
        }
    }

    // Holds one job at a time and blocks until it has run. It must not be called from the loop
    // thread, which would then wait for itself.
    void runAndWait(std::function<void()> job) {
        // Reset before the job is handed over; afterwards it could wipe out the report of a job
        // that has already finished.
        m_jobDone = false;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_job = std::move(job);
        }
        m_cv.notify_one();
        waitFor([this] { return m_jobDone.load(); });
    }

    // The benchmark thread blocks until the loop thread reports, so that it
    // takes no processor from the two threads that move the bytes.
    template <typename F>
    void waitFor(F done) {
        std::unique_lock<std::mutex> lock(m_waiterMutex);
        while (!done()) m_waiterCv.wait_for(lock, std::chrono::milliseconds(100));
    }
    // The flags are set without this mutex, so the empty lock closes a gap: a waiter that has just
    // found its flag false is either already asleep and gets the notification, or has not locked
    // yet and will see the flag. Set the flag before calling.
    void signalWaiter() {
        { std::lock_guard<std::mutex> lock(m_waiterMutex); }
        m_waiterCv.notify_one();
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
    std::mutex m_waiterMutex;
    std::condition_variable m_waiterCv;
    bool m_woken = false;
    bool m_stop = false;
    std::function<void()> m_job;
    std::thread m_thread;
};

// Both VCOM cases call this, but the static's initializer runs the two init calls once per
// process.
void startModule() {
    static const bool started = [] {
        oswrap_init();
        return vsock_wrappedSocketInitModule() == 0;
    }();
    (void)started;
}

void BM_VcomTcpPair(benchmark::State& state) {
    startModule();
    // One connection serves all passes of a run; setting it up and closing it lie outside the
    // timed loop.
    Owner owner;
    for (auto _ : state) owner.transfer();
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)kTotal);
}
// Real time is used because the bytes are moved on other threads while this one sleeps; its own
// processor time would show almost nothing.
BENCHMARK(BM_VcomTcpPair)->Unit(benchmark::kMillisecond)->UseRealTime();

// The socket layer alone: a client and its accepted connection with a
// callback each; a writer thread asks for one 10000-byte send after another
// and the benchmark thread for one receive after another, each going on when
// the socket task reports the last one done.
class LayerPair {
public:
    // s_current is set before any socket exists, because the callback finds the pair through it.
    // The accept is requested before the client connects.
    LayerPair() {
        s_current = this;
        const uint16_t port = vsocktest::freePort();
        m_listener = create(NETC_SOCK_TCP_SERVER, port);
        netc_endpoint peer{};
        (void)vsock_wrappedSocketAccept(m_listener, &peer, -1);
        m_client = create(NETC_SOCK_TCP_CLIENT, 0);
        netc_endpoint remote{};
        remote.port = port;
        (void)vsock_pton(4, "127.0.0.1", &remote.addr);
        // VSOCK_E_WBLK means that the result will come through the callback, so only then is there
        // something to wait for.
        if (vsock_wrappedSocketConnect(m_client, &remote, -1) == VSOCK_E_WBLK) (void)waitFor(m_connected);
        (void)waitFor(m_accepted);
        m_data.assign(VCOM::VComAbstractTcpSocket::kBufferSize, 0x5A);
        m_sink.resize(VCOM::VComAbstractTcpSocket::kBufferSize);
    }
    ~LayerPair() {
        (void)vsock_wrappedSocketDeleteSock(m_client);
        if (m_session >= 0) (void)vsock_wrappedSocketDeleteSock(m_session);
        (void)vsock_wrappedSocketDeleteSock(m_listener);
        s_current = nullptr;
    }

    bool ok() const { return m_client >= 0 && m_session >= 0; }

    void transfer() {
        // Writer and reader wait on different slots, m_sent and m_received, and each has one
        // request open at a time, so a result cannot be taken for that of another request.
        std::thread writer([this] {
            size_t sent = 0;
            while (sent < kTotal) {
                const uint32_t n = (uint32_t)std::min(m_data.size(), kTotal - sent);
                if (vsock_wrappedSocketSendTcp(m_client, m_data.data(), n, -1) != VSOCK_E_WBLK) return;
                const int32_t r = waitFor(m_sent);
                if (r <= 0) return;
                // Counts what was reported as sent, not what was asked for, so a short send is
                // made up by the next one. With 10000-byte sends that all go through whole, 1048
                // of them leave a last one of 5760 bytes.
                sent += (size_t)r;
            }
        });
        size_t got = 0;
        while (got < kTotal) {
            if (vsock_wrappedSocketRecvTcp(m_session, m_sink.data(), (uint32_t)m_sink.size(), -1) != VSOCK_E_WBLK)
                break;
            const int32_t r = waitFor(m_received);
            if (r <= 0) break;
            got += (size_t)r;
        }
        writer.join();
    }

private:
    // One completion slot: the result, handed from the socket task to the
    // thread that waits for it.
    struct Slot {
        std::mutex mutex;
        std::condition_variable cv;
        bool done = false;
        int32_t result = 0;
        void post(int32_t r) {
            {
                std::lock_guard<std::mutex> lock(mutex);
                result = r;
                done = true;
            }
            cv.notify_one();
        }
    };

    static int32_t waitFor(Slot& slot) {
        std::unique_lock<std::mutex> lock(slot.mutex);
        // The limit of five seconds turns a lost completion into -1, which the transfer loops
        // treat like any failed result, so they end instead of hanging.
        if (!slot.cv.wait_for(lock, std::chrono::seconds(5), [&] { return slot.done; })) return -1;
        // Taking the result frees the slot for the next request; a second post() before that would
        // overwrite the first.
        slot.done = false;
        return slot.result;
    }

    // Runs for the sockets of the pair in s_current, so only one LayerPair may exist at a time.
    static int32_t callback(int32_t id, netc_sock_cb_prm* prm) {
        LayerPair* p = s_current;
        if (p == nullptr || prm == nullptr) return 0;
        switch (prm->event) {
        case NETC_CB_ACCEPT:
            // Stored before the post, so the constructor's wait for m_accepted ends with the
            // session number already in place for ok().
            p->m_session = prm->result;
            p->m_accepted.post(prm->result);
            break;
        case NETC_CB_CONNECT: p->m_connected.post(prm->result); break;
        case NETC_CB_SEND_TCP:
            if (id == p->m_client) p->m_sent.post(prm->result);
            break;
        case NETC_CB_RECV_TCP:
            if (id == p->m_session) p->m_received.post(prm->result);
            break;
        default: break;
        }
        return 0;
    }

    static int32_t create(int32_t kind, uint16_t port) {
        netc_sock_param p{};
        p.kind = kind;
        p.port = port;
        (void)vsock_pton(4, "127.0.0.1", &p.addr);
        netc_sock_option o{};
        o.flags = NETC_CB_OPTION;
        o.callback = &callback;
        return vsock_wrappedSocketCreateSock(&p, &o);
    }

    static inline LayerPair* s_current = nullptr;
    int32_t m_listener = -1;
    int32_t m_client = -1;
    std::atomic<int32_t> m_session{-1};
    Slot m_connected, m_accepted, m_sent, m_received;
    std::vector<uint8_t> m_data;
    std::vector<uint8_t> m_sink;
};

void BM_WrappedSocketLayer(benchmark::State& state) {
    startModule();
    LayerPair pair;
    if (!pair.ok()) {
        state.SkipWithError("no loopback connection");
        return;
    }
    for (auto _ : state) pair.transfer();
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)kTotal);
}
BENCHMARK(BM_WrappedSocketLayer)->Unit(benchmark::kMillisecond)->UseRealTime();

// Baseline: a plain blocking loopback connection, one thread writing, the
// benchmark thread reading.
void BM_PlainBlockingSockets(benchmark::State& state) {
    // Uses the same total and the VCOM buffer and stream sizes, so the three cases differ in the
    // layers they pass through and not in the amount moved.
    socketbench::plainTransfer(state, kTotal, VCOM::VComAbstractTcpSocket::kBufferSize,
                               VCOM::VComAbstractTcpSocket::kStreamSize);
}
BENCHMARK(BM_PlainBlockingSockets)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
