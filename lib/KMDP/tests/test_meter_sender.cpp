// The meter sender: request time-outs, pending fills, the ring of packet
// buffers, and one transport send per buffer.
#include <poll.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>

#include "KMDP/KMDPServer.h"
#include "meter_accessors.h"
#include "oswrap/oswrap.h"
#include "vsock/tests/loopback_sockets.h"
#include "vsock/tests/vsock_test_util.h"

using namespace KMDP;
using kmdptest::kId;

namespace {

const auto* g_env = ::testing::AddGlobalTestEnvironment(new vsocktest::EveryCaseModule);

// Datagrams waiting on a plain socket within ms.
int datagrams(int fd, int ms) {
    int n = 0;
    uint8_t buffer[2048];
    pollfd p{fd, POLLIN, 0};
    while (poll(&p, 1, ms) > 0) {
        if (recv(fd, buffer, sizeof buffer, 0) <= 0) break;
        ++n;
        ms = 0;
    }
    return n;
}

class SenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Kinds 1 and 2: 700 values each, so that two blocks never share a packet.
        ASSERT_EQ(m_pool.makePool(1, "A", METERPOOL::METER_TYPE_LEVEL, 700, 127, 0), 0);
        ASSERT_EQ(m_pool.makePool(2, "B", METERPOOL::METER_TYPE_LEVEL, 700, 127, 0), 0);
        ASSERT_EQ(m_pool.makePool(3, "Small", METERPOOL::METER_TYPE_GR, 8, 127, 0), 0);
        m_encoder.m_onSent = [this](ISSUE_EVENT_TYPE) { ++m_sent; };
        m_fd = vsocktest::plainUdp(&m_port);
        ASSERT_GE(m_fd, 0);
        ASSERT_EQ(m_server.initialize(&m_encoder, "127.0.0.1", kId, "RV8", "127.0.0.1", 0, m_port, 10, 0), 0);
    }
    void TearDown() override {
        EXPECT_EQ(m_server.finalize(), 0);
        close(m_fd);
    }
    // Waits (at most 5 s) until `n` sends have been reported.
    bool sentReaches(int n) {
        return vsocktest::waitFor([&] { return m_sent.load() >= n; });
    }

    METERPOOL::MeterPool m_pool;
    kmdptest::PoolEncoder m_encoder{m_pool};
    KMDPServer m_server;
    std::atomic<int> m_sent{0};
    int m_fd = -1;
    uint16_t m_port = 0;
};

TEST_F(SenderTest, RequestLapsesAtTheFirstPassAfterItsTimeOut) {
    // The counter is put at each moment just before the call; real time moves
    // on by far less than the margins of 100 ms meanwhile.
    uint32_t t = 0;
    ASSERT_EQ(oswrap_Get1msCount(&t), 0);
    t += 100000;  // forward only: timed waits elsewhere follow the counter
    oswrap_test_Set1msCount(t);
    ASSERT_EQ(m_server.startMeter(makeMeterId(3, 0), 30, 0, KMDPServer::COUNT_ALL), 0);
    oswrap_test_Set1msCount(t + 9900);
    ASSERT_EQ(m_server.run(KMDPServer::RUN_FILL), 0);
    EXPECT_EQ(m_server.meter(makeMeterId(3, 0))->active, 1) << "filled until t + 10000 ms";
    EXPECT_TRUE(m_server.buffer(0).hasBlock());
    oswrap_test_Set1msCount(t + 10100);
    ASSERT_EQ(m_server.run(KMDPServer::RUN_FILL), 0);
    EXPECT_EQ(m_server.meter(makeMeterId(3, 0))->active, 0);

    // A renewed request restarts the time-out.
    ASSERT_EQ(m_server.startMeter(makeMeterId(3, 0), 30, 0, KMDPServer::COUNT_ALL), 0);
    oswrap_test_Advance1ms(9000);
    ASSERT_EQ(m_server.startMeter(makeMeterId(3, 0), 30, 0, KMDPServer::COUNT_ALL), 0);
    oswrap_test_Advance1ms(9000);
    ASSERT_EQ(m_server.run(KMDPServer::RUN_FILL), 0);
    EXPECT_EQ(m_server.meter(makeMeterId(3, 0))->active, 1);
}

// Holds the counter for one case, so that its steps are exact.
struct HeldCounter {
    HeldCounter() { oswrap_test_Freeze1ms(1); }
    ~HeldCounter() { oswrap_test_Freeze1ms(0); }
};

TEST_F(SenderTest, RequestStartedJustAfterTheWrapIsFilledAtOnceThenAtItsInterval) {
    // The counter reads 0 or a little more at the start: a fill stamp of 0
    // is a real one, and "never filled" must not be read from it.
    const uint32_t kInterval = 30;
    const uint32_t startsPastTheWrap[] = {0, 1, kInterval - 1};
    HeldCounter held;
    for (uint32_t past : startsPastTheWrap) {
        SCOPED_TRACE(past);
        ASSERT_EQ(m_server.stopMeter(), 0);
        oswrap_test_Set1msCount(0xFFFFFFFFu - 5);
        oswrap_test_Advance1ms(6 + past);
        const uint32_t w = m_server.writeIndex();
        ASSERT_EQ(m_server.startMeter(makeMeterId(3, 0), kInterval, 0, KMDPServer::COUNT_ALL), 0);
        ASSERT_EQ(m_server.run(KMDPServer::RUN_FILL), 0);
        EXPECT_EQ(m_server.writeIndex(), w + 1) << "filled at the first pass";
        oswrap_test_Advance1ms(kInterval - 1);
        ASSERT_EQ(m_server.run(KMDPServer::RUN_FILL), 0);
        EXPECT_EQ(m_server.writeIndex(), w + 1) << "not due before its interval";
        oswrap_test_Advance1ms(1);
        ASSERT_EQ(m_server.run(KMDPServer::RUN_FILL), 0);
        EXPECT_EQ(m_server.writeIndex(), w + 2) << "due at its interval";
    }
}

TEST_F(SenderTest, CountZeroNeverFillsAndStaysPending) {
    ASSERT_EQ(m_server.startMeter(makeMeterId(3, 0), 0, 0, 0), 0);
    for (int i = 0; i < 3; ++i) ASSERT_EQ(m_server.run(KMDPServer::RUN_FILL), 0);
    EXPECT_EQ(m_server.meter(makeMeterId(3, 0))->pending, 1);
    EXPECT_FALSE(m_server.buffer(0).hasBlock());
    EXPECT_EQ(m_server.writeIndex(), 0u);
    KMDPServer::MeterInfo info;
    info.id = makeMeterId(3, 0);
    EXPECT_EQ(m_server.addMeter(info), KMDP_E_FAIL);
}

TEST_F(SenderTest, EachBufferGoesToTheTransportOnce) {
    ASSERT_EQ(m_server.startMeter(makeMeterId(3, 0), 0, 0, KMDPServer::COUNT_ALL), 0);
    ASSERT_EQ(m_server.run(KMDPServer::RUN_FILL), 0);
    ASSERT_TRUE(sentReaches(1));
    // Fill passes before the release: buffer 0 is with the transport already.
    for (int i = 0; i < 3; ++i) ASSERT_EQ(m_server.run(KMDPServer::RUN_FILL), 0);
    EXPECT_EQ(datagrams(m_fd, 200), 1);
    EXPECT_EQ(m_sent.load(), 1);
    EXPECT_EQ(m_server.readIndex(), 0u);

    ASSERT_EQ(m_server.run(KMDPServer::RUN_RELEASE), 0);
    EXPECT_EQ(m_server.readIndex(), 1u);
    ASSERT_TRUE(sentReaches(2));
    EXPECT_EQ(datagrams(m_fd, 1000), 1);
    // The sent time is written into the header when the buffer is handed over.
    EXPECT_EQ(m_server.buffer(1).status(), (uint32_t)MeterBuffer::BUFF_SENDING);
}

TEST_F(SenderTest, ReleaseOfAFreeBufferOnlyUnblocks) {
    ASSERT_EQ(m_server.run(KMDPServer::RUN_RELEASE), 0);
    EXPECT_EQ(m_server.readIndex(), 0u);
    EXPECT_FALSE(m_server.isSendingBlocked());
    EXPECT_EQ(m_server.sendMeter(0), 0) << "no block to send";
}

TEST_F(SenderTest, OverflowCannotMoveOntoTheReadBuffer) {
    const MeterId a = makeMeterId(1, 0), b = makeMeterId(2, 0);
    ASSERT_EQ(m_server.startMeter(b, 0, 0, KMDPServer::COUNT_ALL), 0);
    ASSERT_EQ(m_server.run(KMDPServer::RUN_FILL), 0);  // buffer 0, sent at once
    ASSERT_EQ(m_server.startMeter(a, 0, 0, KMDPServer::COUNT_ALL), 0);
    // Each pass: a fills the buffer at the write index, b overflows into the next.
    for (int pass = 0; pass < 15; ++pass) {
        ASSERT_EQ(m_server.run(KMDPServer::RUN_FILL), 0);
        EXPECT_EQ(m_server.meter(b)->pending, 0) << pass;
    }
    ASSERT_EQ(m_server.writeIndex(), 31u);
    ASSERT_EQ(m_server.readIndex(), 0u);
    ASSERT_EQ(m_server.run(KMDPServer::RUN_FILL), 0);
    EXPECT_EQ(m_server.meter(a)->pending, 0);
    EXPECT_EQ(m_server.meter(b)->pending, 1) << "the next buffer is the read buffer";
    EXPECT_EQ(m_server.writeIndex(), 0u);
    ASSERT_EQ(m_server.run(KMDPServer::RUN_FILL), 0);
    EXPECT_EQ(m_server.meter(a)->pending, 1) << "the write buffer is with the transport";

    // The release frees buffer 0 and the next one goes out.
    ASSERT_EQ(m_server.run(KMDPServer::RUN_RELEASE), 0);
    EXPECT_EQ(m_server.readIndex(), 1u);
    ASSERT_TRUE(sentReaches(2));
}

TEST(Sender, DurationsAndUninitialisedCalls) {
    METERPOOL::MeterPool pool;
    kmdptest::PoolEncoder encoder(pool);
    KMDPServer server;
    EXPECT_EQ(server.run(KMDPServer::RUN_FILL), KMDP_E_FAIL);
    EXPECT_EQ(server.startMeter(0, 30, 0, 1), KMDP_E_FAIL);
    EXPECT_EQ(server.finalize(), KMDP_E_FAIL);
    EXPECT_EQ(server.initialize(&encoder, "127.0.0.1", kId, "RV8", "127.0.0.1", 0, 9, 0, 0), KMDP_E_FAIL);
    EXPECT_EQ(server.initialize(&encoder, "127.0.0.1", kId, "RV8", "127.0.0.1", 0, 9, 1, 3), KMDP_E_FAIL)
        << "no transport of that kind";
    EXPECT_EQ(server.initialize(&encoder, "no address", kId, "RV8", "127.0.0.1", 0, 9, 1, 0), KMDP_E_FAIL);
    const struct {
        uint32_t seconds, ms;
    } cases[] = {{4294967u, 0xFFFFFFFFu}, {4294966u, 4294966000u}, {0xFFFFFFFFu, 0xFFFFFFFFu}, {10, 10000}};
    for (const auto& c : cases) {
        ASSERT_EQ(server.initialize(&encoder, "127.0.0.1", kId, "RV8", "127.0.0.1", 0, 9, c.seconds, 0), 0);
        EXPECT_EQ(server.timeoutMs(), c.ms) << c.seconds;
    }
    EXPECT_EQ(server.finalize(), 0);
    EXPECT_TRUE(server.isSendingBlocked());
}

}  // namespace
