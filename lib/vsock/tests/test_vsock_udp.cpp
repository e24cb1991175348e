// UDP through the socket layer: the receive queue and its limits, sending with
// the socket's local address, and the limits of the descriptor slots.
#include <gtest/gtest.h>

#include <string.h>

#include <vector>

#include "vsock_test_util.h"

using namespace vsocktest;

namespace {

// Sends datagrams over loopback between a socket of the layer and a plain OS socket, and checks
// both the completions and the data. The layer receives without being asked: an arriving datagram
// is queued and reported to the Recorder, and the case takes that completion before it reads the
// queue. Sends answer "pending" first and deliver their count as a completion. The slot case does
// without the shared fixture, because it needs an empty table to count from.
const auto* g_env = ::testing::AddGlobalTestEnvironment(new EveryCaseModule);

class VsockUdp : public ::testing::Test {
protected:
    void SetUp() override {
        // Element numbers are reused from case to case, so completions left by an earlier case
        // could be mistaken for those of the new socket; they are cleared before it exists.
        Recorder::instance().clear();
        m_socket = onFreePort(VSOCK_E_OBJ, &m_port,
                              [](uint16_t port) { return createSocket(NETC_SOCK_UDP, port); });
        ASSERT_GE(m_socket, 0);
        m_plain = plainUdp(&m_plainPort);
        ASSERT_GE(m_plain, 0);
    }
    void TearDown() override {
        // GoogleTest also runs this after a failed SetUp, and a case may have deleted the socket
        // itself; -1 marks both situations.
        if (m_socket >= 0) {
            EXPECT_EQ(vsock_wrappedSocketDeleteSock(m_socket), 0);
        }
        close(m_plain);
    }

    uint16_t m_port = 0;
    int32_t m_socket = -1;
    int m_plain = -1;
    uint16_t m_plainPort = 0;
};

TEST_F(VsockUdp, AFullQueueDropsTheThirtySecondLargeDatagram) {
    std::vector<uint8_t> data(2048);
    // One at a time, so that the OS buffer never drops one of them.
    for (int i = 0; i < 32; ++i) {
        data[0] = (uint8_t)i;
        // Marks the last byte as well as the first, so a datagram cut short or mixed with its
        // neighbour is noticed. The marks run from 100 to 131 and fit a byte.
        data[2047] = (uint8_t)(i + 100);
        ASSERT_TRUE(sendTo(m_plain, m_port, data.data(), data.size()));
        int32_t result = 0;
        ASSERT_TRUE(Recorder::instance().take(m_socket, NETC_CB_RECV_UDP, &result)) << i;
        // The queue has room for 31 datagrams of this size. The one with i = 31 still produces a
        // completion, but it carries the error instead of a length.
        if (i < 31) {
            EXPECT_EQ(result, 2048) << i;
        } else {
            EXPECT_EQ(result, VSOCK_E_NOMEM);
        }
    }
    std::vector<uint8_t> out(2048);
    netc_endpoint sender;
    for (int i = 0; i < 31; ++i) {
        ASSERT_EQ(vsock_wrappedSocketRecvUdp(m_socket, out.data(), (uint32_t)out.size(), &sender), 2048) << i;
        EXPECT_EQ(out[0], (uint8_t)i);
        EXPECT_EQ(out[2047], (uint8_t)(i + 100));
        EXPECT_EQ(sender.port, m_plainPort);
        EXPECT_EQ(sender.addr.family, NETC_AF_INET);
        EXPECT_EQ(sender.addr.addr[0], 127);
    }
    EXPECT_EQ(vsock_wrappedSocketRecvUdp(m_socket, out.data(), (uint32_t)out.size(), &sender), VSOCK_E_NODATA);
    // The socket goes on receiving once there is room again.
    ASSERT_TRUE(sendTo(m_plain, m_port, "again", 5));
    int32_t result = 0;
    ASSERT_TRUE(Recorder::instance().take(m_socket, NETC_CB_RECV_UDP, &result));
    EXPECT_EQ(result, 5);
}

// A datagram longer than the reader takes, or than any reader takes, is
// dropped (with one log line) and never holds back the ones after it.
TEST_F(VsockUdp, ADatagramLongerThanTakenIsDroppedAndTheNextOneRead) {
    ASSERT_TRUE(sendTo(m_plain, m_port, "0123456789", 10));
    int32_t result = 0;
    ASSERT_TRUE(Recorder::instance().take(m_socket, NETC_CB_RECV_UDP, &result));
    ASSERT_TRUE(sendTo(m_plain, m_port, "next", 4));
    ASSERT_TRUE(Recorder::instance().take(m_socket, NETC_CB_RECV_UDP, &result));
    char out[16] = {0};
    netc_endpoint sender;
    // Room for 9 bytes against a datagram of 10: the read fails, yet takes the datagram off the
    // queue, so the next read finds the 4 bytes of "next".
    EXPECT_EQ(vsock_wrappedSocketRecvUdp(m_socket, out, 9, &sender), VSOCK_E_BOVR);
    EXPECT_EQ(sender.addr.addr[0], 127) << "the dropped one's sender is given";
    EXPECT_EQ(vsock_wrappedSocketRecvUdp(m_socket, out, sizeof out, &sender), 4);
    EXPECT_STREQ(out, "next");

    // Above what the socket layer reads at all: never queued, the next one is.
    const std::vector<uint8_t> huge(9000, 'h');
    ASSERT_TRUE(sendTo(m_plain, m_port, huge.data(), huge.size()));
    ASSERT_TRUE(sendTo(m_plain, m_port, "after", 5));
    // The first completion taken after both sends carries 5, the length of "after"; the 9000 bytes
    // were not reported as received.
    ASSERT_TRUE(Recorder::instance().take(m_socket, NETC_CB_RECV_UDP, &result));
    EXPECT_EQ(result, 5);
    memset(out, 0, sizeof out);
    EXPECT_EQ(vsock_wrappedSocketRecvUdp(m_socket, out, sizeof out, &sender), 5);
    EXPECT_STREQ(out, "after");
}

TEST_F(VsockUdp, DatagramsLeaveFromTheSocketsPortAndAddress) {
    const char text[] = "datagram";
    const netc_endpoint to = loopbackEndpoint(m_plainPort);
    // The size includes the terminating null, 9 bytes in all, which lets the received copy be
    // compared as a string.
    ASSERT_EQ(vsock_wrappedSocketSendUdp(m_socket, text, sizeof text, &to, -1), VSOCK_E_WBLK);
    int32_t result = 0;
    ASSERT_TRUE(Recorder::instance().take(m_socket, NETC_CB_SEND_UDP, &result));
    EXPECT_EQ(result, (int32_t)sizeof text);
    char in[32] = {0};
    sockaddr_in from;
    socklen_t len = sizeof from;
    pollfd pfd{m_plain, POLLIN, 0};
    // Waits at most 5000 ms for the datagram, so that a lost one fails the case instead of
    // blocking it in recvfrom.
    ASSERT_EQ(poll(&pfd, 1, 5000), 1);
    ASSERT_EQ(recvfrom(m_plain, in, sizeof in, 0, reinterpret_cast<sockaddr*>(&from), &len), (ssize_t)sizeof text);
    EXPECT_STREQ(in, text);
    EXPECT_EQ(ntohs(from.sin_port), m_port);
    EXPECT_EQ(ntohl(from.sin_addr.s_addr), 0x7F000001u);

    // Missing data or a missing destination is refused in the call itself, before anything becomes
    // pending.
    EXPECT_EQ(vsock_wrappedSocketSendUdp(m_socket, nullptr, 1, &to, -1), VSOCK_E_PAR);
    EXPECT_EQ(vsock_wrappedSocketSendUdp(m_socket, text, 1, nullptr, -1), VSOCK_E_PAR);
}

TEST_F(VsockUdp, AnUnboundSocketSendsFromAPortTheSystemChooses) {
    const int32_t unbound = createSocket(NETC_SOCK_UDP, 0);
    ASSERT_GE(unbound, 0);
    const netc_endpoint to = loopbackEndpoint(m_plainPort);
    ASSERT_EQ(vsock_wrappedSocketSendUdp(unbound, "x", 1, &to, -1), VSOCK_E_WBLK);
    int32_t result = 0;
    ASSERT_TRUE(Recorder::instance().take(unbound, NETC_CB_SEND_UDP, &result));
    EXPECT_EQ(result, 1);
    char in[4];
    sockaddr_in from;
    socklen_t len = sizeof from;
    pollfd pfd{m_plain, POLLIN, 0};
    ASSERT_EQ(poll(&pfd, 1, 5000), 1);
    ASSERT_EQ(recvfrom(m_plain, in, sizeof in, 0, reinterpret_cast<sockaddr*>(&from), &len), 1);
    EXPECT_NE(ntohs(from.sin_port), 0);
    // The fixture's socket is still open on m_port, so the system has to choose another port.
    EXPECT_NE(ntohs(from.sin_port), m_port);
    EXPECT_EQ(vsock_wrappedSocketDeleteSock(unbound), 0);
}

TEST_F(VsockUdp, ClosingCompletesThePendingReceiveWithNoSuchSocket) {
    ASSERT_EQ(vsock_wrappedSocketDeleteSock(m_socket), 0);
    int32_t result = 0;
    // The wait is 0 because the delete reports the pending receive before it returns. No read was
    // requested here: the layer keeps a receive pending for an open UDP socket by itself.
    ASSERT_TRUE(Recorder::instance().take(m_socket, NETC_CB_RECV_UDP, &result, 0));
    EXPECT_EQ(result, VSOCK_E_NOEXS);
    char out[4];
    netc_endpoint sender;
    EXPECT_EQ(vsock_wrappedSocketRecvUdp(m_socket, out, sizeof out, &sender), VSOCK_E_NOEXS);
    // Keeps TearDown from deleting the socket a second time, which would not return 0.
    m_socket = -1;
}

// Open sockets are limited by 32 descriptor slots, not by the 64 table elements. The expected
// numbers 0 to 31 hold only if earlier cases left no socket open.
TEST(VsockSlots, TheThirtyThirdDescriptorIsRefusedThoughElementsAreFree) {
    std::vector<int32_t> ids;
    for (int i = 0; i < 32; ++i) {
        const kerr_t id = createSocket(NETC_SOCK_UDP, 0);
        ASSERT_GE(id, 0) << i;
        EXPECT_EQ(id, i) << "created sockets take the lowest free element";
        ids.push_back(id);
    }
    EXPECT_EQ(createSocket(NETC_SOCK_UDP, 0), VSOCK_E_NOMEM);
    // TCP and UDP sockets draw on the same slots, so a different kind does not help.
    EXPECT_EQ(createSocket(NETC_SOCK_TCP_CLIENT, 0), VSOCK_E_NOMEM);
    // The failed creations gave their elements back.
    ASSERT_EQ(vsock_wrappedSocketDeleteSock(ids[5]), 0);
    // The deletion freed both a slot and element 5, now the lowest free one. As the new socket has
    // the same number as the old, ids again names the 32 open sockets and the loop below deletes
    // each once.
    EXPECT_EQ(createSocket(NETC_SOCK_UDP, 0), 5);
    for (int32_t id : ids) {
        EXPECT_EQ(vsock_wrappedSocketDeleteSock(id), 0);
    }
}

}  // namespace
