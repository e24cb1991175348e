// The console's end of the meter link test: a meter sender for the level
// meters of every pool slot (kinds 0 to 96, 30 ms), fed from a pool of constant
// bytes, sending to 127.0.0.1 port 50272 ("unicast") or to 239.192.0.164 port
// 50240 ("multicast"). It reports "sending" and runs until its input ends
// (at most 20 s).
#include <poll.h>
#include <string.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <iostream>
#include <mutex>
#include <vector>

#include "KMDP/KMDPServer.h"
#include "meter_accessors.h"
#include "meter_layout.h"
#include "oswrap/oswrap.h"

namespace {

// Hands the sent event to the owner loop, as the console layer does.
class Owner {
public:
    void post() {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_sent = true;
        }
        m_cv.notify_one();
    }
    // Waits up to ms; true when a send was reported.
    bool wait(int ms) {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_cv.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_sent; });
        const bool sent = m_sent;
        m_sent = false;
        return sent;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_sent = false;
};

bool inputEnded() {
    pollfd p{0, POLLIN, 0};
    if (poll(&p, 1, 0) <= 0) return false;
    char b[64];
    return read(0, b, sizeof b) <= 0;
}

}  // namespace

int main(int argc, char** argv) {
    const bool multicast = argc > 1 && strcmp(argv[1], "multicast") == 0;
    if (oswrap_init() != 0 || vsock_wrappedSocketInitModule() != 0) return 7;
    METERPOOL::MeterPool pool;
    kmdptest::makeLayout(pool);
    for (const kmdptest::SlotLayout& s : kmdptest::kLayout) {
        std::vector<uint8_t> bytes(s.count);
        for (uint32_t i = 0; i < s.count; ++i) bytes[i] = kmdptest::sentByte(s.kind, i);
        (void)pool.setDataList(s.kind, 0, bytes.data(), s.count, false);
    }
    Owner owner;
    kmdptest::PoolEncoder encoder(pool);
    encoder.m_onSent = [&owner](KMDP::ISSUE_EVENT_TYPE) { owner.post(); };
    KMDP::KMDPServer server;
    const KMDP::SendProductId id(0x7F, 0, 0, 1, 0, 0, 0, 0);
    if (server.initialize(&encoder, "127.0.0.1", id, "RV8", multicast ? "239.192.0.164" : "127.0.0.1", 0,
                          multicast ? 50240 : 50272, 10, 0) != 0)
        return 8;
    // As the console layer starts kind 97 (every kind) at 30 ms: the level
    // meter of every slot, and the hold meter of slots that keep holds.
    for (uint32_t kind = 0; kind <= kmdptest::kMaxMeterKind; ++kind) {
        const METERPOOL::MeterPool::MeterInfo* s = pool.getMeterInfo(kind);
        if (s == nullptr || s->count() == 0) continue;
        (void)server.startMeter(KMDP::makeMeterId(kind, 0), 30, 0, KMDP::KMDPServer::COUNT_ALL);
        if (s->keepsHolds()) (void)server.startMeter(KMDP::makeMeterId(kind, 1), 30, 0, KMDP::KMDPServer::COUNT_ALL);
    }
    std::cout << "sending" << std::endl;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!inputEnded() && std::chrono::steady_clock::now() < until) {
        if (owner.wait(10)) (void)server.run(KMDP::KMDPServer::RUN_RELEASE);
        (void)server.run(KMDP::KMDPServer::RUN_FILL);
    }
    (void)server.finalize();
    (void)vsock_wrappedSocketEndModule();
    (void)oswrap_exit();
    return 0;
}
