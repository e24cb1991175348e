// TCP through the socket layer: listener, client and accepted connection with
// callbacks, sends and receives driven by completions, closing with requests
// pending, time-outs on the millisecond counter, and a peer that goes away.
#include <signal.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "vsock/tests/process_sockets.h"
#include "vsock_test_util.h"

using namespace vsocktest;

namespace {

const auto* g_env = ::testing::AddGlobalTestEnvironment(new EveryCaseModule);

// A listener, a client and the connection accepted from it.
class VsockTcp : public ::testing::Test {
protected:
    void SetUp() override {
        Recorder::instance().clear();
        m_listener = onFreePort(VSOCK_E_OBJ, &m_port,
                                [](uint16_t port) { return createSocket(NETC_SOCK_TCP_SERVER, port); });
        ASSERT_GE(m_listener, 0);
        ASSERT_EQ(vsock_wrappedSocketAccept(m_listener, &m_peer, -1), VSOCK_E_WBLK);
        m_client = createSocket(NETC_SOCK_TCP_CLIENT, 0);
        ASSERT_GE(m_client, 0);
        const netc_endpoint remote = loopbackEndpoint(m_port);
        const kerr_t c = vsock_wrappedSocketConnect(m_client, &remote, -1);
        if (c == VSOCK_E_WBLK) {
            int32_t result = -1;
            ASSERT_TRUE(Recorder::instance().take(m_client, NETC_CB_CONNECT, &result));
            ASSERT_EQ(result, 0);
        } else {
            ASSERT_EQ(c, 0);
        }
        ASSERT_TRUE(Recorder::instance().take(m_listener, NETC_CB_ACCEPT, &m_accepted));
        ASSERT_GE(m_accepted, 0);
        // Connected at last: a connect now answers the stored result.
        EXPECT_EQ(vsock_wrappedSocketConnect(m_client, &remote, -1), 0);
    }

    void TearDown() override {
        if (m_client >= 0) vsock_wrappedSocketDeleteSock(m_client);
        if (m_accepted >= 0) vsock_wrappedSocketDeleteSock(m_accepted);
        if (m_listener >= 0) {
            EXPECT_EQ(vsock_wrappedSocketDeleteSock(m_listener), 0);
        }
        oswrap_test_Set1msOffset(0);
    }

    uint16_t m_port = 0;
    int32_t m_listener = -1;
    int32_t m_client = -1;
    int32_t m_accepted = -1;
    netc_endpoint m_peer{};
};

TEST_F(VsockTcp, AcceptedConnectionsTakeTheHighestElementAndReportThePeer) {
    EXPECT_EQ(m_listener, 0);
    EXPECT_EQ(m_client, 1);
    EXPECT_EQ(m_accepted, 63);
    EXPECT_EQ(m_peer.addr.family, NETC_AF_INET);
    EXPECT_EQ(m_peer.addr.addr[0], 127);
    EXPECT_EQ(m_peer.addr.addr[3], 1);
    EXPECT_NE(m_peer.port, 0);
    EXPECT_NE(m_peer.port, m_port);
}

TEST_F(VsockTcp, AnImmediateSendIsPendingAndCompletesThroughTheCallback) {
    const char text[] = "hello over loopback";
    // The bytes go out inside the call, yet the answer is "pending" and the
    // count arrives as a completion.
    ASSERT_EQ(vsock_wrappedSocketSendTcp(m_client, text, sizeof text, -1), VSOCK_E_WBLK);
    int32_t sent = -1;
    ASSERT_TRUE(Recorder::instance().take(m_client, NETC_CB_SEND_TCP, &sent));
    EXPECT_EQ(sent, (int32_t)sizeof text);

    char buffer[64] = {0};
    ASSERT_EQ(vsock_wrappedSocketRecvTcp(m_accepted, buffer, sizeof buffer, -1), VSOCK_E_WBLK);
    int32_t got = -1;
    ASSERT_TRUE(Recorder::instance().take(m_accepted, NETC_CB_RECV_TCP, &got));
    EXPECT_EQ(got, (int32_t)sizeof text);
    EXPECT_STREQ(buffer, text);
}

TEST_F(VsockTcp, RequestsCompleteWhetherTheTaskIsBusyOrAsleep) {
    // Back to back the task is still polling and is not woken for them; after
    // a pause it has gone back to blocking and must be woken.
    const char text[] = "chunk";
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 20; ++i) {
            char buffer[16] = {0};
            ASSERT_EQ(vsock_wrappedSocketRecvTcp(m_accepted, buffer, sizeof buffer, -1), VSOCK_E_WBLK);
            ASSERT_EQ(vsock_wrappedSocketSendTcp(m_client, text, sizeof text, -1), VSOCK_E_WBLK);
            int32_t sent = -1;
            ASSERT_TRUE(Recorder::instance().take(m_client, NETC_CB_SEND_TCP, &sent)) << round << " " << i;
            EXPECT_EQ(sent, (int32_t)sizeof text);
            int32_t got = -1;
            ASSERT_TRUE(Recorder::instance().take(m_accepted, NETC_CB_RECV_TCP, &got)) << round << " " << i;
            EXPECT_EQ(got, (int32_t)sizeof text);
        }
        // A pause, for the task to go back to blocking before the next
        // round (which must complete either way).
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

TEST_F(VsockTcp, HundredKilobytesEchoArriveWhole) {
    const size_t total = 100 * 1024;
    std::vector<uint8_t> out(total);
    for (size_t i = 0; i < total; ++i) out[i] = (uint8_t)(i * 7 + i / 251);
    std::vector<uint8_t> back;
    std::vector<uint8_t> echoBuf(8192);
    std::vector<uint8_t> clientBuf(4096);
    size_t echoed = 0;
    int32_t clientSent = -1;

    ASSERT_EQ(vsock_wrappedSocketSendTcp(m_client, out.data(), (uint32_t)total, -1), VSOCK_E_WBLK);
    ASSERT_EQ(vsock_wrappedSocketRecvTcp(m_accepted, echoBuf.data(), (uint32_t)echoBuf.size(), -1), VSOCK_E_WBLK);
    ASSERT_EQ(vsock_wrappedSocketRecvTcp(m_client, clientBuf.data(), (uint32_t)clientBuf.size(), -1), VSOCK_E_WBLK);
    // The test thread is the owner: completions tell it what to ask for next.
    while (back.size() < total || echoed < total || clientSent < 0) {
        Completion c;
        ASSERT_TRUE(Recorder::instance().takeAny(&c)) << back.size() << " " << echoed;
        ASSERT_GE(c.result, 0) << c.id << " " << c.event;
        if (c.id == m_client && c.event == NETC_CB_SEND_TCP) {
            clientSent = c.result;
        } else if (c.id == m_client && c.event == NETC_CB_RECV_TCP) {
            ASSERT_GT(c.result, 0);
            back.insert(back.end(), clientBuf.begin(), clientBuf.begin() + c.result);
            if (back.size() < total) {
                ASSERT_EQ(vsock_wrappedSocketRecvTcp(m_client, clientBuf.data(), (uint32_t)clientBuf.size(), -1),
                          VSOCK_E_WBLK);
            }
        } else if (c.id == m_accepted && c.event == NETC_CB_RECV_TCP) {
            ASSERT_GT(c.result, 0);
            ASSERT_EQ(vsock_wrappedSocketSendTcp(m_accepted, echoBuf.data(), (uint32_t)c.result, -1), VSOCK_E_WBLK);
        } else if (c.id == m_accepted && c.event == NETC_CB_SEND_TCP) {
            echoed += (size_t)c.result;
            if (echoed < total) {
                ASSERT_EQ(vsock_wrappedSocketRecvTcp(m_accepted, echoBuf.data(), (uint32_t)echoBuf.size(), -1),
                          VSOCK_E_WBLK);
            }
        } else {
            FAIL() << "unexpected completion " << c.id << " " << c.event;
        }
    }
    EXPECT_EQ(clientSent, (int32_t)total);
    EXPECT_EQ(back, out);
}

// One at-once receive: the answer at once, or, when it armed the receive,
// the task's completion of it.
int32_t receiveAtOnce(int32_t id, void* buffer, uint32_t size) {
    int32_t result = INT32_MIN;
    const kerr_t q = vsock_wrappedSocketRecvTcpAtOnce(id, buffer, size, -1, &result);
    if (q == VSOCK_E_WBLK) return Recorder::instance().take(id, NETC_CB_RECV_TCP, &result) ? result : INT32_MIN;
    return q == 0 ? result : q;
}

// The at-once forms answer in the caller's thread what the OS does at once,
// with no completion, and hand only the rest to the task, which reports it as
// the plain forms do.
TEST_F(VsockTcp, AtOnceRequestsAnswerWhatTheOsDoesAtOnceAndLeaveTheRestToTheTask) {
    const char text[] = "at once";
    ASSERT_EQ(vsock_wrappedSocketSendTcpAtOnce(m_client, text, sizeof text, -1), (kerr_t)sizeof text);
    char buffer[64] = {0};
    EXPECT_EQ(receiveAtOnce(m_accepted, buffer, sizeof buffer), (int32_t)sizeof text);
    EXPECT_STREQ(buffer, text);
    // The send left no completion behind: the first one is this plain send's.
    ASSERT_EQ(vsock_wrappedSocketRecvTcp(m_accepted, buffer, sizeof buffer, -1), VSOCK_E_WBLK);
    ASSERT_EQ(vsock_wrappedSocketSendTcp(m_client, text, 3, -1), VSOCK_E_WBLK);
    int32_t sent = -1, got = -1;
    ASSERT_TRUE(Recorder::instance().take(m_client, NETC_CB_SEND_TCP, &sent));
    EXPECT_EQ(sent, 3);
    ASSERT_TRUE(Recorder::instance().take(m_accepted, NETC_CB_RECV_TCP, &got));
    EXPECT_EQ(got, 3);

    // An empty socket arms the receive; the task completes it when bytes come.
    int32_t result = -1;
    ASSERT_EQ(vsock_wrappedSocketRecvTcpAtOnce(m_accepted, buffer, sizeof buffer, -1, &result), VSOCK_E_WBLK);
    ASSERT_EQ(vsock_wrappedSocketSendTcpAtOnce(m_client, text, 5, -1), 5);
    ASSERT_TRUE(Recorder::instance().take(m_accepted, NETC_CB_RECV_TCP, &got));
    EXPECT_EQ(got, 5);

    // With nobody reading, a send the OS cannot take whole goes on in the task,
    // which reports the whole count once the reader has made room; the bytes
    // arrive in order.
    std::vector<uint8_t> big(1 << 20);
    for (size_t i = 0; i < big.size(); ++i) big[i] = (uint8_t)(i * 31 + i / 4099);
    size_t atOnce = 0;
    kerr_t r = 0;
    for (int i = 0; i < 256; ++i) {
        r = vsock_wrappedSocketSendTcpAtOnce(m_client, big.data(), (uint32_t)big.size(), -1);
        if (r != (kerr_t)big.size()) break;
        atOnce += big.size();
    }
    ASSERT_EQ(r, VSOCK_E_WBLK);
    EXPECT_EQ(Recorder::instance().count(m_client, NETC_CB_SEND_TCP), 0u);
    std::vector<uint8_t> sink(65536);
    size_t drained = 0;
    while (drained < atOnce + big.size()) {
        const int32_t n = receiveAtOnce(m_accepted, sink.data(), (uint32_t)sink.size());
        ASSERT_GT(n, 0) << drained;
        for (int32_t k = 0; k < n; ++k)
            ASSERT_EQ(sink[(size_t)k], big[(drained + (size_t)k) % big.size()]) << drained + (size_t)k;
        drained += (size_t)n;
    }
    ASSERT_TRUE(Recorder::instance().take(m_client, NETC_CB_SEND_TCP, &sent));
    EXPECT_EQ(sent, (int32_t)big.size());

    // The peer's close is answered at once too: 0 bytes.
    ASSERT_EQ(vsock_wrappedSocketDeleteSock(m_client), 0);
    m_client = -1;
    EXPECT_EQ(receiveAtOnce(m_accepted, buffer, sizeof buffer), 0);
    EXPECT_EQ(vsock_wrappedSocketRecvTcpAtOnce(m_accepted, buffer, sizeof buffer, -1, nullptr), VSOCK_E_PAR);
}

TEST_F(VsockTcp, ClosingWithAnArmedReceiveCompletesItWithNoSuchSocket) {
    char buffer[16];
    ASSERT_EQ(vsock_wrappedSocketRecvTcp(m_client, buffer, sizeof buffer, -1), VSOCK_E_WBLK);
    ASSERT_EQ(vsock_wrappedSocketRecvTcp(m_accepted, buffer, sizeof buffer, -1), VSOCK_E_WBLK);
    ASSERT_EQ(vsock_wrappedSocketDeleteSock(m_client), 0);
    // Reported inside the delete, in this thread.
    int32_t result = 0;
    ASSERT_TRUE(Recorder::instance().take(m_client, NETC_CB_RECV_TCP, &result, 0));
    EXPECT_EQ(result, VSOCK_E_NOEXS);
    const int32_t closed = m_client;
    m_client = -1;
    EXPECT_EQ(vsock_wrappedSocketGetSockStatus(closed), VSOCK_E_NOEXS);
    EXPECT_EQ(vsock_wrappedSocketRecvTcp(closed, buffer, sizeof buffer, -1), VSOCK_E_NOEXS);
    // The far side sees the peer close as a receive of 0 bytes.
    ASSERT_TRUE(Recorder::instance().take(m_accepted, NETC_CB_RECV_TCP, &result));
    EXPECT_EQ(result, 0);
}

TEST_F(VsockTcp, AListenerClosesOnlyOnceItsConnectionsAreClosed) {
    EXPECT_EQ(vsock_wrappedSocketDeleteSock(m_listener), VSOCK_E_OBJ);
    EXPECT_EQ(vsock_wrappedSocketGetSockStatus(m_listener), 0);
    ASSERT_EQ(vsock_wrappedSocketDeleteSock(m_accepted), 0);
    m_accepted = -1;
    EXPECT_EQ(vsock_wrappedSocketDeleteSock(m_listener), 0);
    m_listener = -1;
}

TEST_F(VsockTcp, RequestsTimeOutOnlyWhenPolledAgainOnTheCounter) {
    char buffer[16];
    char other[16];
    // Margins far above any real time the test itself takes.
    ASSERT_EQ(vsock_wrappedSocketRecvTcp(m_accepted, buffer, sizeof buffer, 60000), VSOCK_E_WBLK);
    // Another token finds the request busy.
    EXPECT_EQ(vsock_wrappedSocketRecvTcp(m_accepted, other, sizeof other, 60000), VSOCK_E_WBLK);
    oswrap_test_Advance1ms(30000);
    EXPECT_EQ(vsock_wrappedSocketRecvTcp(m_accepted, buffer, sizeof buffer, 60000), VSOCK_E_WBLK);
    oswrap_test_Advance1ms(30000);
    EXPECT_EQ(vsock_wrappedSocketRecvTcp(m_accepted, buffer, sizeof buffer, 60000), VSOCK_E_TIMEOUT);
    // The request is free again; with time-out 0 the second poll expires it.
    ASSERT_EQ(vsock_wrappedSocketRecvTcp(m_accepted, buffer, sizeof buffer, 0), VSOCK_E_WBLK);
    EXPECT_EQ(vsock_wrappedSocketRecvTcp(m_accepted, buffer, sizeof buffer, 0), VSOCK_E_TIMEOUT);
    EXPECT_EQ(Recorder::instance().count(m_accepted, NETC_CB_RECV_TCP), 0u);
}

TEST(VsockTcpErrors, ARefusedConnectAndWrongKindsAreReported) {
    Recorder::instance().clear();
    const int32_t client = createSocket(NETC_SOCK_TCP_CLIENT, 0);
    ASSERT_GE(client, 0);
    const RefusingPort refusing;
    const netc_endpoint nobody = loopbackEndpoint(refusing.port());
    const kerr_t c = vsock_wrappedSocketConnect(client, &nobody, -1);
    kerr_t result = c;
    if (c == VSOCK_E_WBLK) {
        ASSERT_TRUE(Recorder::instance().take(client, NETC_CB_CONNECT, &result));
    }
    EXPECT_EQ(result, VSOCK_E_OBJ);

    char buffer[8];
    netc_endpoint sender;
    EXPECT_EQ(vsock_wrappedSocketRecvUdp(client, buffer, sizeof buffer, &sender), VSOCK_E_OBJ);
    netc_endpoint peer;
    EXPECT_EQ(vsock_wrappedSocketAccept(client, &peer, -1), VSOCK_E_OBJ);
    EXPECT_EQ(vsock_wrappedSocketAccept(64, &peer, -1), VSOCK_E_PAR);
    EXPECT_EQ(vsock_wrappedSocketDeleteSock(client), 0);
    EXPECT_EQ(vsock_wrappedSocketDeleteSock(client), VSOCK_E_NOEXS);

    // A listener needs an IPv4 local address (its port held here, so that a
    // listener made against the rule would disturb no other program).
    const RefusingPort held;
    netc_sock_param p = param(NETC_SOCK_TCP_SERVER, held.port());
    p.addr.family = NETC_AF_INET6;
    const netc_sock_option o = recordingOption();
    EXPECT_EQ(vsock_wrappedSocketCreateSock(&p, &o), VSOCK_E_PAR);
    // Option records without the callback are refused.
    netc_sock_option noFlag = o;
    noFlag.flags = 0;
    p = param(NETC_SOCK_TCP_CLIENT, 0);
    EXPECT_EQ(vsock_wrappedSocketCreateSock(&p, &noFlag), VSOCK_E_PAR);
    netc_sock_option noCallback = o;
    noCallback.callback = nullptr;
    EXPECT_EQ(vsock_wrappedSocketCreateSock(&p, &noCallback), VSOCK_E_PAR);
    p.kind = 3;
    EXPECT_EQ(vsock_wrappedSocketCreateSock(&p, &o), VSOCK_E_PAR);
}

TEST(VsockTcpClose, ADeletedListenerGivesItsPortBackAtOnce) {
    // The socket task is waiting on the listener when it is deleted.
    uint16_t port = 0;
    const int32_t listener = onFreePort(VSOCK_E_OBJ, &port,
                                        [](uint16_t p) { return createSocket(NETC_SOCK_TCP_SERVER, p); });
    ASSERT_GE(listener, 0);
    netc_endpoint peer;
    ASSERT_EQ(vsock_wrappedSocketAccept(listener, &peer, -1), VSOCK_E_WBLK);
    ASSERT_EQ(vsock_wrappedSocketDeleteSock(listener), 0);
    // Asked of this process's sockets: a bind of the test's own would fail
    // once another program took the port given back.
    ASSERT_TRUE(waitFor([port] { return !holdsPort(port); }))
        << "the port stays taken while the task holds the old socket";
}

// What "the port is given back" is asked of: a socket of this process holds
// its port in every state, and lets it go when it is closed.
TEST(ProcessSockets, ASocketHoldsItsPortInEveryStateUntilClosed) {
    struct Held {
        const char* state;
        int fd;
        uint16_t port;
    };
    std::vector<Held> held;
    const RefusingPort bound;  // its own descriptor, closed at the end
    uint16_t port = 0;
    const int listener = plainListener(&port);
    ASSERT_GE(listener, 0);
    held.push_back({"listening", listener, port});
    const int client = plainConnect(port);
    ASSERT_GE(client, 0);
    held.push_back({"connected", client, localPort(client)});
    const int accepted = accept(listener, nullptr, nullptr);
    ASSERT_GE(accepted, 0);
    uint16_t udpPort = 0;
    const int udp = plainUdp(&udpPort);
    ASSERT_GE(udp, 0);
    held.push_back({"UDP", udp, udpPort});

    EXPECT_TRUE(holdsPort(bound.port())) << "bound, neither listening nor connected";
    for (const Held& h : held) EXPECT_TRUE(holdsPort(h.port)) << h.state;
    // The listener closed, the connection it accepted still holds its port.
    close(listener);
    EXPECT_TRUE(holdsPort(port)) << "accepted";
    close(accepted);
    EXPECT_FALSE(holdsPort(port)) << "the listener's port, all its sockets closed";
    for (const Held& h : held) {
        if (h.fd == listener) continue;
        close(h.fd);
        EXPECT_FALSE(holdsPort(h.port)) << h.state << ", closed";
    }
}

// A peer that resets the connection while the socket task is still sending
// must produce an error completion, not a signal that ends the process.
TEST(VsockTcpPeerGone, ASendToAVanishedPeerFailsWithoutSigpipe) {
    signal(SIGPIPE, SIG_DFL);
    Recorder::instance().clear();
    uint16_t port = 0;
    const int listener = plainListener(&port);
    ASSERT_GE(listener, 0);
    const int32_t client = createSocket(NETC_SOCK_TCP_CLIENT, 0);
    ASSERT_GE(client, 0);
    const netc_endpoint remote = loopbackEndpoint(port);
    const kerr_t c = vsock_wrappedSocketConnect(client, &remote, -1);
    if (c == VSOCK_E_WBLK) {
        kerr_t r = -1;
        ASSERT_TRUE(Recorder::instance().take(client, NETC_CB_CONNECT, &r));
        ASSERT_EQ(r, 0);
    }
    const int peer = accept(listener, nullptr, nullptr);
    ASSERT_GE(peer, 0);

    // Far more than the socket buffers hold: the task is still sending when
    // the peer goes. Closing with unread data and no linger resets the link.
    std::vector<uint8_t> big(16 * 1024 * 1024, 0x5A);
    ASSERT_EQ(vsock_wrappedSocketSendTcp(client, big.data(), (uint32_t)big.size(), -1), VSOCK_E_WBLK);
    const linger hard{1, 0};
    setsockopt(peer, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
    close(peer);
    kerr_t result = 0;
    ASSERT_TRUE(Recorder::instance().take(client, NETC_CB_SEND_TCP, &result));
    EXPECT_EQ(result, VSOCK_E_OBJ);
    // Sending again on the dead connection fails at once, still without a signal.
    const kerr_t again = vsock_wrappedSocketSendTcp(client, big.data(), 1000, -1);
    if (again == VSOCK_E_WBLK) {
        ASSERT_TRUE(Recorder::instance().take(client, NETC_CB_SEND_TCP, &result));
        EXPECT_EQ(result, VSOCK_E_OBJ);
    } else {
        EXPECT_EQ(again, VSOCK_E_OBJ);
    }
    EXPECT_EQ(vsock_wrappedSocketDeleteSock(client), 0);
    close(listener);
}

}  // namespace
