// The TCP client socket and its event path, owned by a thread of the thread
// system: connect, the send stream in chunks, the receive stream when the
// owner does not read, a peer that closes, and failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "oswrap/tests/os_layer.h"
#include "vcom_test_util.h"
#include "vsock/VComSocketMapper.h"
#include "vsock/VComTcpClientSocket.h"

using namespace vcomtest;
using namespace vsocktest;
using VCOM::VComSocketAddress;
using VCOM::VComTcpClientSocket;

namespace {

const auto* g_env = ::testing::AddGlobalTestEnvironment(new EveryCaseVcom);

const VComSocketAddress kLoopback(4, "127.0.0.1");

int acceptWithin(int listener, int ms = 5000) {
    pollfd p{listener, POLLIN, 0};
    if (poll(&p, 1, ms) != 1) return -1;
    return accept(listener, nullptr, nullptr);
}

class VcomClient : public ::testing::Test {
protected:
    void SetUp() override {
        m_listener = plainListener(&m_port);
        ASSERT_GE(m_listener, 0);
        m_owner.begin("vcomOwner");
        m_owner.run([this] {
            m_client.reset(new VComTcpClientSocket());
            ASSERT_EQ(m_client->start(5, m_owner), 0);
            m_owner.dispatch = [this] { (void)m_client->runCallback(m_log); };
        });
    }
    void TearDown() override {
        m_owner.run([this] {
            m_owner.dispatch = nullptr;
            m_client.reset();
        });
        if (m_peer >= 0) close(m_peer);
        close(m_listener);
    }

    // Connects the client to the plain listener and accepts the far side.
    void connectPeer() {
        m_owner.run([this] {
            EXPECT_EQ(m_client->connect(kLoopback, kLoopback, m_port), VCOM::VCOM_PENDING);
            EXPECT_EQ(m_client->connect(kLoopback, kLoopback, m_port), VCOM::VCOM_PENDING) << "still connecting";
        });
        m_peer = acceptWithin(m_listener);
        ASSERT_GE(m_peer, 0);
        ASSERT_TRUE(m_log.waitCount("connected", 5, 0, 1));
    }

    uint16_t m_port = 0;
    int m_listener = -1;
    int m_peer = -1;
    CallbackLog m_log;
    OwnerThread m_owner;
    std::unique_ptr<VComTcpClientSocket> m_client;
};

TEST_F(VcomClient, ASendLargerThanTheStreamGoesOutInTwoChunks) {
    connectPeer();
    std::vector<uint8_t> data(20000);
    for (size_t i = 0; i < data.size(); ++i) data[i] = (uint8_t)(i % 251);
    m_owner.run([&] {
        EXPECT_EQ(m_client->connect(kLoopback, kLoopback, m_port), VCOM::VCOM_ALREADY_CONNECTED);
        EXPECT_TRUE(m_client->isConnected());
        EXPECT_EQ(m_client->numOfConnection(), 1);
        VComSocketAddress a;
        uint16_t port = 0;
        ASSERT_EQ(m_client->getDestination(a, port), 0);
        EXPECT_EQ(port, m_port);
        char text[20];
        int32_t family = 0;
        ASSERT_EQ(a.get(family, text, sizeof text), 0);
        EXPECT_STREQ(text, "127.0.0.1");

        uint32_t taken = 0;
        EXPECT_EQ(m_client->send(data.data(), (uint32_t)data.size(), taken), VCOM::VCOM_E_PARTIAL);
        EXPECT_EQ(taken, 15000u);
        // The first 10000 bytes went to the socket layer; 5000 wait in the stream.
        EXPECT_EQ(m_client->getRemainSendBuff(), 10000u);
    });
    std::vector<uint8_t> got(15000);
    ASSERT_TRUE(readAll(m_peer, got.data(), got.size()));
    EXPECT_TRUE(std::equal(got.begin(), got.end(), data.begin()));
    ASSERT_TRUE(m_log.waitCount("sent", 5, 0, 2));
    m_owner.run([&] { EXPECT_EQ(m_client->getRemainSendBuff(), 15000u); });
    EXPECT_EQ(m_log.count("sent", 5, 0), 2) << "one onSent per chunk";
}

TEST_F(VcomClient, DataWaitsWhileTheOwnerDoesNotReadAndNothingIsLost) {
    std::atomic<bool> reading{false};
    std::vector<uint8_t> received;
    m_log.hook = [&](const Event& e) {
        if (e.what != "received" || !reading) return;
        uint8_t buffer[3000];
        uint32_t length = 0;
        while (m_client->receive(buffer, sizeof buffer, length) == VCOM::VCOM_MORE)
            received.insert(received.end(), buffer, buffer + length);
        EXPECT_EQ(length, 0u);
    };
    connectPeer();
    std::vector<uint8_t> data(40000);
    for (size_t i = 0; i < data.size(); ++i) data[i] = (uint8_t)(i * 13 + i / 256);
    ASSERT_EQ(send(m_peer, data.data(), data.size(), 0), (ssize_t)data.size());
    // The stream fills up; the chunk that does not fit is held and offered
    // again and again.
    ASSERT_TRUE(m_log.waitCount("received", 5, 0, 20));
    reading = true;
    m_owner.run([] {});
    ASSERT_TRUE(waitFor([&] {
        size_t n = 0;
        m_owner.run([&] { n = received.size(); });
        return n >= data.size();
    }));
    m_owner.run([&] { EXPECT_EQ(received, data); });
}

TEST_F(VcomClient, APeerThatClosesGivesDisconnectedAndAnIdleSocket) {
    connectPeer();
    close(m_peer);
    m_peer = -1;
    ASSERT_TRUE(m_log.waitCount("disconnected", 5, 0, 1));
    m_owner.run([&] {
        EXPECT_FALSE(m_client->isConnected());
        EXPECT_EQ(m_client->getSocketId(), -1);
        uint8_t b[4];
        uint32_t length = 7;
        EXPECT_EQ(m_client->receive(b, sizeof b, length), VCOM::VCOM_E_STATE);
        EXPECT_EQ(length, 0u);
        uint32_t taken = 7;
        EXPECT_EQ(m_client->send(b, sizeof b, taken), VCOM::VCOM_E_STATE);
        EXPECT_EQ(taken, 0u);
    });
    // The object connects again with a new socket.
    connectPeer();
}

// Both ways at once in pieces of random size, most of them sent and received
// at once in the owner's thread and the rest through the socket task when the
// peer's side fills: every byte arrives in order, every callback runs in the
// owner's thread, and a peer that closes its side after its last byte is heard
// of after that byte, once what the owner still sends has left.
TEST_F(VcomClient, BulkBothWaysInRandomPiecesArrivesInOrderBeforeThePeersClose) {
    connectPeer();
    const size_t kBytes = 2 * 1024 * 1024;
    std::mt19937 fill(180);
    std::vector<uint8_t> out(kBytes), in(kBytes);
    for (auto& b : out) b = (uint8_t)fill();
    for (auto& b : in) b = (uint8_t)fill();

    std::mt19937 ownerRandom(1);
    std::thread::id ownerThread;
    bool foreignThread = false;
    size_t sent = 0;
    std::vector<uint8_t> received;
    size_t receivedAtDisconnect = 0;
    auto pump = [&] {
        while (sent < out.size()) {
            const uint32_t want = (uint32_t)std::min<size_t>(1 + ownerRandom() % 20000, out.size() - sent);
            uint32_t taken = 0;
            (void)m_client->send(out.data() + sent, want, taken);
            sent += taken;
            if (taken < want) break;
        }
    };
    // Set in the owner's thread, which reads it from its first dispatch on.
    m_owner.run([&] {
        ownerThread = std::this_thread::get_id();
        m_log.hook = [&](const Event& e) {
            if (std::this_thread::get_id() != ownerThread) foreignThread = true;
            if (e.what == "sent") pump();
            if (e.what == "received") {
                uint8_t piece[16000];
                uint32_t length = 0;
                while (m_client->receive(piece, 1 + ownerRandom() % sizeof piece, length) == VCOM::VCOM_MORE)
                    received.insert(received.end(), piece, piece + length);
            }
            if (e.what == "disconnected") receivedAtDisconnect = received.size();
        };
        pump();
    });

    std::thread writer([&] {
        std::mt19937 random(2);
        for (size_t done = 0; done < in.size();) {
            const size_t n = std::min<size_t>(1 + random() % 30000, in.size() - done);
            const ssize_t w = ::send(m_peer, in.data() + done, n, MSG_NOSIGNAL);
            if (w <= 0) return;
            done += (size_t)w;
        }
        shutdown(m_peer, SHUT_WR);
    });
    std::vector<uint8_t> got(out.size());
    const bool readWhole = readAll(m_peer, got.data(), got.size());
    writer.join();
    ASSERT_TRUE(readWhole);
    EXPECT_TRUE(got == out) << "the owner's bytes out of order";
    ASSERT_TRUE(m_log.waitCount("disconnected", 5, 0, 1));
    // The owner closed once its last byte had left.
    pollfd p{m_peer, POLLIN, 0};
    ASSERT_EQ(poll(&p, 1, 5000), 1);
    uint8_t extra = 0;
    EXPECT_EQ(recv(m_peer, &extra, 1, 0), 0);
    m_owner.run([&] {
        EXPECT_TRUE(received == in) << "the peer's bytes out of order: " << received.size();
        EXPECT_EQ(receivedAtDisconnect, in.size());
        EXPECT_EQ(sent, out.size());
        EXPECT_FALSE(foreignThread);
        EXPECT_FALSE(m_client->isConnected());
        m_log.hook = nullptr;
    });
}

// A peer that resets the connection after its bytes: the owner reads them
// all, then hears of the lost connection (not of a close), and the socket is
// idle.
TEST_F(VcomClient, APeerThatResetsIsALostConnectionAfterItsBytes) {
    connectPeer();
    std::vector<uint8_t> data(50000);
    for (size_t i = 0; i < data.size(); ++i) data[i] = (uint8_t)(i * 5 + i / 509);
    std::vector<uint8_t> received;
    m_owner.run([&] {
        m_log.hook = [&](const Event& e) {
            if (e.what != "received") return;
            uint8_t piece[4096];
            uint32_t length = 0;
            while (m_client->receive(piece, sizeof piece, length) == VCOM::VCOM_MORE)
                received.insert(received.end(), piece, piece + length);
        };
    });
    ASSERT_EQ(send(m_peer, data.data(), data.size(), MSG_NOSIGNAL), (ssize_t)data.size());
    const linger hard{1, 0};
    setsockopt(m_peer, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
    close(m_peer);
    m_peer = -1;
    ASSERT_TRUE(m_log.waitCount("connectionFailed", 5, 0, 1));
    m_owner.run([&] {
        EXPECT_TRUE(received == data) << received.size();
        EXPECT_EQ(m_log.events().back().detail, (int)VCOM::CONNECTION_LOST);
        EXPECT_EQ(m_log.count("disconnected", 5, 0), 0);
        EXPECT_FALSE(m_client->isConnected());
        EXPECT_EQ(m_client->getSocketId(), -1);
        m_log.hook = nullptr;
    });
}

// A client whose chunk in flight the socket task reports as failed, as it
// does for a send that timed out while the connection stays open.
class ChunkFailingClient : public VComTcpClientSocket {
public:
    void failChunkInFlight(kerr_t code) {
        m_SendPending = 1;
        m_SendPos = 0;
        m_SendRemain = 100;
        (void)onSent(code);
    }
};

TEST_F(VcomClient, AFailedSendIsReportedAndTheConnectionSendsAgain) {
    ChunkFailingClient* client = nullptr;
    m_owner.run([&] {
        client = new ChunkFailingClient();
        m_client.reset(client);
        ASSERT_EQ(m_client->start(5, m_owner), 0);
    });
    connectPeer();
    m_owner.run([&] { client->failChunkInFlight(VSOCK_E_TIMEOUT); });
    ASSERT_TRUE(m_log.waitCount("commFailed", 5, 0, 1));
    EXPECT_EQ(m_log.events().back().detail, (int)VCOM::COMM_TIMEOUT);
    std::vector<uint8_t> data(3000);
    for (size_t i = 0; i < data.size(); ++i) data[i] = (uint8_t)(i * 7);
    m_owner.run([&] {
        EXPECT_TRUE(m_client->isConnected());
        uint32_t taken = 0;
        EXPECT_GE(m_client->send(data.data(), (uint32_t)data.size(), taken), 0);
        EXPECT_EQ(taken, (uint32_t)data.size());
    });
    // Nothing of the failed chunk goes out; the new bytes do, whole.
    std::vector<uint8_t> got(data.size());
    ASSERT_TRUE(readAll(m_peer, got.data(), got.size()));
    EXPECT_EQ(got, data);
    ASSERT_TRUE(m_log.waitCount("sent", 5, 0, 1));
}

TEST_F(VcomClient, ARefusedConnectIsClosedBeforeTheOwnerHears) {
    std::atomic<bool> closedFirst{false};
    m_log.hook = [&](const Event& e) {
        if (e.what == "connectionFailed") closedFirst = m_client->getSocketId() == -1 && !m_client->isConnected();
    };
    const RefusingPort nobody;
    kerr_t r = 0;
    m_owner.run([&] { r = m_client->connect(kLoopback, kLoopback, nobody.port()); });
    if (r == VCOM::VCOM_PENDING) {
        ASSERT_TRUE(m_log.waitCount("connectionFailed", 5, 0, 1));
        EXPECT_EQ(m_log.events().back().detail, (int)VCOM::CONNECTION_REFUSED);
        EXPECT_TRUE(closedFirst);
    } else {
        // Refused inside the call on some kernels.
        EXPECT_EQ(r, VCOM::VCOM_E_OBJECT);
    }
    m_owner.run([&] { EXPECT_EQ(m_client->getSocketId(), -1); });
    EXPECT_EQ(vsock_wrappedSocketGetSockStatus(0), VSOCK_E_NOEXS) << "no socket left behind";
}

TEST_F(VcomClient, AConnectTimeOutReachesTheOwnerAsTimeOut) {
    connectPeer();
    // What the socket task hands over when the system reports a connect time-out.
    m_owner.run([&] { EXPECT_EQ(m_client->onConnected(VSOCK_E_TIMEOUT), 0); });
    ASSERT_TRUE(m_log.waitCount("connectionFailed", 5, 0, 1));
    EXPECT_EQ(m_log.events().back().detail, (int)VCOM::CONNECTION_TIMEOUT);
    m_owner.run([&] { EXPECT_FALSE(m_client->isConnected()); });
}

TEST(VcomAddress, ParsesCopiesAndWritesAddresses) {
    VComSocketAddress bad(4, "300.1.1.1");
    uint8_t bytes[16];
    memset(bytes, 0xEE, sizeof bytes);
    EXPECT_EQ(bad.get(bytes, 4), VCOM::VCOM_E_FAIL) << "an unparsable text leaves no family";
    VComSocketAddress a(4, "10.1.2.3");
    EXPECT_EQ(a.set(4, "nonsense"), VCOM::VCOM_E_FAIL);
    ASSERT_EQ(a.get(bytes, 8), 0);
    const uint8_t expect[8] = {10, 1, 2, 3, 0, 0, 0, 0};
    EXPECT_EQ(memcmp(bytes, expect, 8), 0);
    EXPECT_EQ(a.get(bytes, 3), VCOM::VCOM_E_FAIL);
    EXPECT_EQ(a.get(nullptr, 8), VCOM::VCOM_E_FAIL);
    char text[8];
    int32_t family = 0;
    EXPECT_EQ(a.get(family, text, sizeof text), VCOM::VCOM_E_FAIL) << "10.1.2.3 needs 9 bytes";
    VComSocketAddress six(6, "fe80::1");
    ASSERT_EQ(six.get(bytes, 16), 0);
    EXPECT_EQ(bytes[0], 0xFE);
    EXPECT_EQ(bytes[15], 1);
    EXPECT_EQ(six.get(bytes, 15), VCOM::VCOM_E_FAIL);
    netc_addr raw;
    ASSERT_EQ(six.get(raw), 0);
    VComSocketAddress copy(raw);
    char t6[48];
    ASSERT_EQ(copy.get(family, t6, sizeof t6), 0);
    EXPECT_EQ(family, 6);
    EXPECT_STREQ(t6, "FE80::1");
}

// A new thread system ends and starts the OS wrapper within the process. The
// lock every VCOM socket shares and the socket map's, made in the old life,
// are made again in the new one, where their old ids name other objects'
// held locks: the completions reach their owner as before.
TEST(VcomLife, TheSharedLocksAreMadeAgainInANewLifeOfTheOSWrapper) {
    uint16_t sockLock = 0, mapLock = 0;
    {
        OwnerThread owner;
        owner.begin("vcomLifeOne");
        owner.run([&] {
            VComTcpClientSocket first;
            EXPECT_EQ(first.start(1, owner), 0);
            EXPECT_EQ(VCOM::getSocketMapper().enterCriticalSection(), 0);
            EXPECT_EQ(VCOM::getSocketMapper().leaveCriticalSection(), 0);
        });
    }
    ASSERT_EQ(oswrap_VinqSem(&sockLock, "SEM_SOCK"), 0);
    ASSERT_EQ(oswrap_VinqSem(&mapLock, "SEM_SMAP"), 0);
    ASSERT_NO_FATAL_FAILURE(EveryCaseVcom::restart());

    uint16_t port = 0;
    const int listener = plainListener(&port);
    ASSERT_GE(listener, 0);
    oswraptest::HeldSlots held({sockLock, mapLock});
    ASSERT_TRUE(held.covers());
    OwnerThread owner;
    owner.begin("vcomLifeTwo");
    CallbackLog log;
    std::unique_ptr<VComTcpClientSocket> client;
    bool connected = false;
    EXPECT_TRUE(oswraptest::endsWithin(
        [&] {
            owner.run([&] {
                client.reset(new VComTcpClientSocket());
                EXPECT_EQ(client->start(2, owner), 0);
                owner.dispatch = [&] { (void)client->runCallback(log); };
                EXPECT_EQ(client->connect(kLoopback, kLoopback, port), VCOM::VCOM_PENDING);
            });
            const int peer = acceptWithin(listener);
            connected = log.waitCount("connected", 2, 0, 1);
            if (peer >= 0) close(peer);
        },
        15000, held))
        << "a lock of the old life was taken";
    EXPECT_TRUE(connected);
    owner.run([&] {
        owner.dispatch = nullptr;
        client.reset();
    });
    close(listener);
}

}  // namespace
