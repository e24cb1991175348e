// A thread that owns a collection with a TCP server for two sessions and a
// UDP socket: sessions come and go, a connection beyond the sessions is
// closed, large sends are taken in chunks, datagrams are limited, and the
// collection's own bookkeeping.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "oswrap/oswrap.h"
#include "vcom_test_util.h"
#include "vsock/tests/process_sockets.h"
#include "vsock/VComCollection.h"
#include "vsock/VComTcpServerSocket.h"
#include "vsock/VComUdpSocket.h"

using namespace vcomtest;
using namespace vsocktest;
using VCOM::VComCollection;
using VCOM::VComSocketAddress;
using VCOM::VComTcpServerSocket;
using VCOM::VComUdpSocket;

namespace {

const auto* g_env = ::testing::AddGlobalTestEnvironment(new EveryCaseVcom);

const VComSocketAddress kLoopback(4, "127.0.0.1");
constexpr uint32_t kServerId = 1;
constexpr uint32_t kUdpId = 2;

// Waits for the far side to see the connection closed.
bool closedByPeer(int fd) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 5000) != 1) return false;
    char c;
    return recv(fd, &c, 1, 0) <= 0;
}

class VcomCollectionOwner : public ::testing::Test {
protected:
    void SetUp() override {
        m_owner.begin("vcomCollOwner");
        m_owner.run([this] {
            m_collection.reset(new VComCollection());
            m_server.reset(new VComTcpServerSocket(2));
            m_udp.reset(new VComUdpSocket());
            ASSERT_EQ(m_collection->start(m_owner), 0);
            ASSERT_EQ(m_collection->addInstance(kServerId, *m_server), 0);
            ASSERT_EQ(m_collection->addInstance(kUdpId, *m_udp), 0);
            m_owner.dispatch = [this] { (void)m_collection->runCallback(m_log); };
            EXPECT_EQ(onFreePort(VCOM::VCOM_E_OBJECT, &m_tcpPort,
                                 [this](uint16_t port) { return m_server->listen(kLoopback, port); }),
                      VCOM::VCOM_PENDING);
            EXPECT_EQ(onFreePort(VCOM::VCOM_E_OBJECT, &m_udpPort,
                                 [this](uint16_t port) { return m_udp->listen(kLoopback, port); }),
                      0);
        });
    }
    void TearDown() override {
        m_owner.run([this] {
            m_owner.dispatch = nullptr;
            m_collection.reset();  // stops both members
            m_server.reset();
            m_udp.reset();
        });
        for (int fd : m_clients)
            if (fd >= 0) close(fd);
    }

    // A plain client that connects and, when `session` is given, waits until
    // the server has made it that session.
    int connectClient(int8_t session) {
        const int before = m_log.count("accepted", kServerId, 0);
        const int connectedBefore = session > 0 ? connectedCount(session) : 0;
        const int fd = plainConnect(m_tcpPort);
        EXPECT_GE(fd, 0);
        m_clients.push_back(fd);
        if (session > 0) {
            EXPECT_TRUE(m_log.waitCount("accepted", kServerId, 0, before + 1));
            EXPECT_EQ(m_log.events().empty() ? 0 : lastAccepted(), session);
            EXPECT_TRUE(m_log.waitCount("connected", kServerId, session, connectedBefore + 1));
        }
        return fd;
    }
    int lastAccepted() {
        int s = 0;
        for (const Event& e : m_log.events())
            if (e.what == "accepted") s = e.detail;
        return s;
    }
    int connectedCount(int8_t session) { return m_log.count("connected", kServerId, session); }

    uint16_t m_tcpPort = 0;
    uint16_t m_udpPort = 0;
    CallbackLog m_log;
    OwnerThread m_owner;
    std::unique_ptr<VComCollection> m_collection;
    std::unique_ptr<VComTcpServerSocket> m_server;
    std::unique_ptr<VComUdpSocket> m_udp;
    std::vector<int> m_clients;
};

TEST_F(VcomCollectionOwner, SessionsAreNumberedAndAThirdConnectionIsClosed) {
    const int a = connectClient(1);
    ASSERT_TRUE(m_log.waitCount("connected", kServerId, 1, 1));
    const int b = connectClient(2);
    ASSERT_TRUE(m_log.waitCount("connected", kServerId, 2, 1));
    m_owner.run([&] { EXPECT_EQ(m_server->numOfConnection(), 2); });

    const int c = connectClient(0);
    EXPECT_TRUE(closedByPeer(c)) << "a connection beyond the sessions is closed";
    EXPECT_EQ(m_log.count("accepted", kServerId, 0), 2) << "and the owner never hears of it";

    // Session 1 leaves; the next connection takes its number.
    close(a);
    m_clients[0] = -1;
    ASSERT_TRUE(m_log.waitCount("disconnected", kServerId, 1, 1));
    m_owner.run([&] {
        EXPECT_EQ(m_server->numOfConnection(), 1);
        EXPECT_EQ(m_server->getSession(1), nullptr);
        EXPECT_NE(m_server->getSession(2), nullptr);
        EXPECT_EQ(m_server->getSession(0), m_server.get());
    });
    const int d = connectClient(1);
    ASSERT_TRUE(m_log.waitCount("connected", kServerId, 1, 2));

    // Data of a session reaches the owner as that session (the session that
    // left was told to read once more at its close: counted apart).
    const int readsBefore = m_log.count("received", kServerId, 1);
    ASSERT_EQ(send(d, "ping", 4, 0), 4);
    ASSERT_TRUE(m_log.waitCount("received", kServerId, 1, readsBefore + 1));
    m_owner.run([&] {
        char buf[16] = {0};
        uint32_t length = 0;
        EXPECT_EQ(m_server->getSession(1)->receive(buf, sizeof buf, length), VCOM::VCOM_MORE);
        EXPECT_EQ(length, 4u);
        EXPECT_STREQ(buf, "ping");
        VComSocketAddress addr;
        uint16_t port = 1;
        EXPECT_EQ(m_server->getChildDestination(0, addr, port), VCOM::VCOM_E_PARAM);
        EXPECT_EQ(port, 0);
        ASSERT_EQ(m_server->getChildDestination(2, addr, port), 0);
        EXPECT_EQ(port, localPort(b));
        uint8_t bytes[4];
        ASSERT_EQ(addr.get(bytes, 4), 0);
        EXPECT_EQ(bytes[0], 127);
        EXPECT_EQ(m_server->disconnect(3), VCOM::VCOM_E_PARAM);
        EXPECT_EQ(m_server->SessionIdToChildId(1), 0);
        EXPECT_EQ(m_server->SessionIdToChildId(3), -1);
        EXPECT_EQ(m_server->ChildIdToSessionId(0), 1);
        EXPECT_EQ(m_server->capacityOfConnection(), 2);
    });
}

// A connection beyond the sessions for which the owner gives one up: that
// session is closed and reported gone, then the newcomer takes its number.
TEST_F(VcomCollectionOwner, AConnectionBeyondTheSessionsTakesTheOneItsOwnerGivesUp) {
    const int a = connectClient(1);
    const int b = connectClient(2);
    m_log.toFree = 1;
    const int c = plainConnect(m_tcpPort);
    ASSERT_GE(c, 0);
    m_clients.push_back(c);
    EXPECT_TRUE(closedByPeer(a)) << "the session given up";
    ASSERT_TRUE(m_log.waitCount("connected", kServerId, 1, 2));
    std::vector<std::string> order;
    for (const Event& e : m_log.events())
        if (e.what == "full" || (e.session == 1 && (e.what == "disconnected" || e.what == "connected")) ||
            e.what == "accepted")
            order.push_back(e.what + (e.what == "accepted" ? std::to_string(e.detail) : ""));
    EXPECT_EQ(order, (std::vector<std::string>{"accepted1", "connected", "accepted2", "full", "disconnected",
                                               "accepted1", "connected"}));
    ASSERT_EQ(send(c, "x", 1, 0), 1);
    ASSERT_TRUE(m_log.waitCount("received", kServerId, 1, 1));
    ASSERT_EQ(send(b, "y", 1, 0), 1);
    EXPECT_TRUE(m_log.waitCount("received", kServerId, 2, 1)) << "the other session goes on";
    // An owner that keeps its sessions leaves the newcomer closed.
    m_log.toFree = 0;
    const int d = plainConnect(m_tcpPort);
    m_clients.push_back(d);
    EXPECT_TRUE(closedByPeer(d));
    m_owner.run([&] { EXPECT_EQ(m_server->numOfConnection(), 2); });
}

TEST_F(VcomCollectionOwner, ASessionTakesALargeSendInChunks) {
    const int b = connectClient(1);
    ASSERT_TRUE(m_log.waitCount("connected", kServerId, 1, 1));
    std::vector<uint8_t> data(20000);
    for (size_t i = 0; i < data.size(); ++i) data[i] = (uint8_t)(i * 3);
    m_owner.run([&] {
        uint32_t taken = 0;
        EXPECT_EQ(m_server->getSession(1)->send(data.data(), (uint32_t)data.size(), taken), VCOM::VCOM_E_PARTIAL);
        EXPECT_EQ(taken, 15000u);
        EXPECT_EQ(m_server->getSession(1)->getRemainSendBuff(), 10000u);
    });
    std::vector<uint8_t> got(15000);
    ASSERT_TRUE(readAll(b, got.data(), got.size()));
    EXPECT_TRUE(std::equal(got.begin(), got.end(), data.begin()));
    ASSERT_TRUE(m_log.waitCount("sent", kServerId, 1, 2));
    EXPECT_EQ(m_log.count("sent", kServerId, 1), 2);
}

// A client that writes its requests and then shuts its sending side (as
// "printf ... | nc" does) gets every answer the owner makes to them, however
// the answers are still queued when the end arrives; then the connection
// closes. Each answer is larger than the socket layer's buffer, so some of
// it always waits in the send stream.
TEST_F(VcomCollectionOwner, AfterAPeersHalfCloseItsAnswersStillLeaveThenTheConnectionCloses) {
    constexpr size_t kAnswer = 12000;
    std::string owed;  // the owner's thread only
    auto pump = [&] {
        VCOM::IVCom* child = m_server->getSession(1);
        if (child == nullptr) return;
        char in[4096];
        uint32_t n = 0;
        while (child->receive(in, sizeof in, n) == VCOM::VCOM_MORE && n > 0)
            for (uint32_t i = 0; i < n; ++i)
                if (in[i] == '\n') owed.append(kAnswer - 1, 'a').push_back('\n');
        while (!owed.empty() && child->getRemainSendBuff() > 0) {
            uint32_t taken = 0;
            (void)child->send(owed.data(), (uint32_t)owed.size(), taken);
            owed.erase(0, taken);
            if (taken == 0) break;
        }
    };
    m_log.hook = [&](const Event& e) {
        if (e.userId == kServerId && e.session == 1 && (e.what == "received" || e.what == "sent")) pump();
    };
    for (int round = 1; round <= 20; ++round) {
        const int c = connectClient(1);
        ASSERT_TRUE(m_log.waitCount("connected", kServerId, 1, round)) << round;
        ASSERT_EQ(send(c, "one\ntwo\nthree\n", 14, 0), 14);
        ASSERT_EQ(shutdown(c, SHUT_WR), 0);
        size_t got = 0;
        bool closed = false;
        while (!closed) {
            pollfd p{c, POLLIN, 0};
            ASSERT_EQ(poll(&p, 1, 5000), 1) << "round " << round << ": " << got << " bytes, then nothing";
            char b[65536];
            const ssize_t n = recv(c, b, sizeof b, 0);
            ASSERT_GE(n, 0) << "reset in round " << round;
            got += (size_t)n;
            closed = n == 0;
        }
        EXPECT_EQ(got, 3 * kAnswer) << "round " << round;
        ASSERT_TRUE(m_log.waitCount("disconnected", kServerId, 1, round)) << round;
        close(c);
        m_clients.back() = -1;
    }
    m_log.hook = nullptr;
}

// The address a connection reached, as the owner of the listening socket
// sees it: the peer's view of this host, not the listening address.
TEST_F(VcomCollectionOwner, AConnectionKnowsTheAddressItsPeerReached) {
    const int c = connectClient(1);
    ASSERT_TRUE(m_log.waitCount("connected", kServerId, 1, 1));
    m_owner.run([&] {
        auto* child = dynamic_cast<VCOM::VComAbstractSocket*>(m_server->getSession(1));
        ASSERT_NE(child, nullptr);
        VComSocketAddress reached;
        uint16_t port = 0;
        ASSERT_EQ(child->getLocalAddress(reached, port), 0);
        int32_t family = 0;
        char text[64] = {};
        ASSERT_EQ(reached.get(family, text, sizeof text), 0);
        EXPECT_STREQ(text, "127.0.0.1");
        EXPECT_EQ(port, m_tcpPort);
        VComTcpServerSocket idle(1);
        EXPECT_NE(idle.getLocalAddress(reached, port), 0) << "no socket, no address";
    });
    (void)c;
}

TEST_F(VcomCollectionOwner, DatagramsAreLimitedAndAFailedOneDoesNotBlockTheNext) {
    uint16_t plainPort = 0;
    const int plain = plainUdp(&plainPort);
    m_clients.push_back(plain);
    std::vector<uint8_t> big(1473, 0x42);
    m_owner.run([&] {
        uint32_t taken = 9;
        uint32_t length = 9;
        char buf[8];
        EXPECT_EQ(m_udp->receive(buf, sizeof buf, length), 0) << "nothing queued";
        EXPECT_EQ(length, 0u);
        VComSocketAddress from;
        uint16_t fromPort = 1;
        EXPECT_EQ(m_udp->receiveFrom(from, fromPort), 0);
        EXPECT_EQ(fromPort, 0);
        ASSERT_EQ(m_udp->sendTo(kLoopback, plainPort), 0);
        EXPECT_EQ(m_udp->send(big.data(), 1473, taken), VCOM::VCOM_E_PARTIAL);
        EXPECT_EQ(taken, 0u);
        EXPECT_EQ(m_udp->send(big.data(), 1472, taken), VCOM::VCOM_PENDING);
        EXPECT_EQ(taken, 1472u);
        EXPECT_EQ(m_udp->getRemainSendBuff(), 0u);
        EXPECT_EQ(m_udp->send(big.data(), 10, taken), VCOM::VCOM_E_PARTIAL) << "one datagram at a time";
    });
    ASSERT_TRUE(m_log.waitCount("sent", kUdpId, 0, 1));
    char in[2000];
    pollfd p{plain, POLLIN, 0};
    ASSERT_EQ(poll(&p, 1, 5000), 1);
    EXPECT_EQ(recv(plain, in, sizeof in, 0), 1472) << "the 1473-byte datagram was never sent";

    // A datagram the system refuses (port 0) fails alone.
    m_owner.run([&] {
        EXPECT_EQ(m_udp->getRemainSendBuff(), 1472u);
        uint32_t taken = 0;
        ASSERT_EQ(m_udp->sendTo(kLoopback, 0), 0);
        EXPECT_EQ(m_udp->send("x", 1, taken), VCOM::VCOM_PENDING);
    });
    ASSERT_TRUE(m_log.waitCount("commFailed", kUdpId, 0, 1));
    m_owner.run([&] {
        uint32_t taken = 0;
        ASSERT_EQ(m_udp->sendTo(kLoopback, plainPort), 0);
        EXPECT_EQ(m_udp->send("y", 1, taken), VCOM::VCOM_PENDING);
    });
    ASSERT_TRUE(m_log.waitCount("sent", kUdpId, 0, 2));

    // An arriving datagram: the owner reads it and its sender.
    ASSERT_TRUE(sendTo(plain, m_udpPort, "hello", 5));
    ASSERT_TRUE(m_log.waitCount("received", kUdpId, 0, 1));
    m_owner.run([&] {
        char buf[16] = {0};
        uint32_t length = 0;
        EXPECT_EQ(m_udp->receive(buf, sizeof buf, length), 0);
        EXPECT_EQ(length, 5u);
        EXPECT_STREQ(buf, "hello");
        VComSocketAddress from;
        uint16_t fromPort = 0;
        EXPECT_EQ(m_udp->receiveFrom(from, fromPort), 0);
        EXPECT_EQ(fromPort, plainPort);
    });
}

// Bound to its own address (a server that moved to the console's address):
// only datagrams to that address arrive, the port stays free on the other
// addresses, and what it sends leaves from that address.
TEST_F(VcomCollectionOwner, ADatagramSocketBoundToItsAddressHearsOnlyThatAddress) {
    constexpr uint32_t kBoundId = 3;
    const VComSocketAddress second(4, "127.0.0.2");
    VComUdpSocket bound;
    m_owner.run([&] { ASSERT_EQ(m_collection->addInstance(kBoundId, bound), 0); });
    // The port held on 127.0.0.1 first, then the server's bind to 127.0.0.2:
    // one on every address would find the port taken. Both are the take,
    // tried again on the next port when either finds it another program's.
    int other = -1;
    const uint16_t port = takeTestPort([&](uint16_t p) {
        if (other >= 0) close(other);
        other = socket(AF_INET, SOCK_DGRAM, 0);
        const sockaddr_in at = loopbackAddress(p);
        if (bind(other, reinterpret_cast<const sockaddr*>(&at), sizeof at) != 0) return false;
        kerr_t r = -1;
        m_owner.run([&] { r = bound.listen(second, p, VComUdpSocket::BIND_LOCAL); });
        return r == 0;
    });
    m_clients.push_back(other);
    ASSERT_NE(port, 0) << "a bind to 127.0.0.2 alone beside a socket on 127.0.0.1";
    const sockaddr_in first = loopbackAddress(port);
    uint16_t clientPort = 0;
    const int client = plainUdp(&clientPort);
    m_clients.push_back(client);
    sockaddr_in to = first;
    ASSERT_EQ(sendto(client, "to-one", 6, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to), 6);
    (void)inet_pton(AF_INET, "127.0.0.2", &to.sin_addr);
    ASSERT_EQ(sendto(client, "to-two", 6, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to), 6);
    ASSERT_TRUE(m_log.waitCount("received", kBoundId, 0, 1));
    char in[16] = {};
    pollfd p{other, POLLIN, 0};
    ASSERT_EQ(poll(&p, 1, 5000), 1);
    EXPECT_EQ(recv(other, in, sizeof in, 0), 6);
    EXPECT_STREQ(in, "to-one");
    m_owner.run([&] {
        char buf[16] = {};
        uint32_t length = 0;
        EXPECT_EQ(bound.receive(buf, sizeof buf, length), 0);
        EXPECT_STREQ(buf, "to-two");
        EXPECT_EQ(bound.receive(buf, sizeof buf, length), 0);
        EXPECT_EQ(length, 0u) << "nothing else came";
        uint32_t taken = 0;
        ASSERT_EQ(bound.sendTo(kLoopback, clientPort), 0);
        EXPECT_EQ(bound.send("back", 4, taken), VCOM::VCOM_PENDING);
    });
    sockaddr_in from{};
    socklen_t fromLength = sizeof from;
    pollfd q{client, POLLIN, 0};
    ASSERT_EQ(poll(&q, 1, 5000), 1);
    EXPECT_EQ(recvfrom(client, in, sizeof in, 0, reinterpret_cast<sockaddr*>(&from), &fromLength), 4);
    char source[32] = {};
    (void)inet_ntop(AF_INET, &from.sin_addr, source, sizeof source);
    EXPECT_STREQ(source, "127.0.0.2");
    EXPECT_EQ(ntohs(from.sin_port), port);
    m_owner.run([&] { EXPECT_EQ(m_collection->removeInstance(bound), 0); });
}

TEST_F(VcomCollectionOwner, AnOverrunQueueIsReportedAndTheSocketGoesOn) {
    uint16_t plainPort = 0;
    const int plain = plainUdp(&plainPort);
    m_clients.push_back(plain);
    // Nobody reads: 1472-byte datagrams fill the socket layer's queue after 43.
    std::vector<uint8_t> data(1472, 0x33);
    for (int i = 0; i < 44; ++i) {
        ASSERT_TRUE(sendTo(plain, m_udpPort, data.data(), data.size()));
        ASSERT_TRUE(m_log.waitCount("received", kUdpId, 0, i + 1)) << i;
    }
    EXPECT_EQ(m_log.count("commFailed", kUdpId, 0), 1);
    const std::vector<Event> events = m_log.events();
    EXPECT_EQ(events[events.size() - 2].what, "commFailed");
    EXPECT_EQ(events[events.size() - 2].detail, (int)VCOM::COMM_OVERRUN);
    EXPECT_EQ(events.back().what, "received") << "followed by onReceived";
    m_owner.run([&] {
        uint8_t buf[2048];
        uint32_t length = 0;
        int n = 0;
        while (m_udp->receive(buf, sizeof buf, length) == 0 && length > 0) ++n;
        EXPECT_EQ(n, 43);
        EXPECT_TRUE(m_udp->isConnected()) << "the socket stays open";
    });
}

TEST_F(VcomCollectionOwner, AFailedAcceptDoesNotStopTheServer) {
    // Take every free descriptor slot, so that the next connection cannot be
    // given one.
    std::vector<int32_t> fillers;
    for (;;) {
        const kerr_t id = createSocket(NETC_SOCK_UDP, 0);
        if (id < 0) break;
        fillers.push_back(id);
    }
    const int refused = connectClient(0);
    EXPECT_TRUE(closedByPeer(refused));
    ASSERT_EQ(vsock_wrappedSocketDeleteSock(fillers.back()), 0);
    fillers.pop_back();
    // The server listens again: the next connection becomes session 1.
    connectClient(1);
    ASSERT_TRUE(m_log.waitCount("connected", kServerId, 1, 1));
    for (int32_t id : fillers) {
        EXPECT_EQ(vsock_wrappedSocketDeleteSock(id), 0);
    }
}

TEST_F(VcomCollectionOwner, StoppingTheServerClosesItsSessionsAndItsPort) {
    const int a = connectClient(1);
    ASSERT_TRUE(m_log.waitCount("connected", kServerId, 1, 1));
    m_owner.run([&] { EXPECT_EQ(m_collection->removeInstance(*m_server), 0); });
    EXPECT_TRUE(closedByPeer(a));
    // The port is given back: no socket of this process holds it, neither
    // the listener nor a session accepted on it. The socket task lets the
    // old listener go once its poll returns, just after the removal, so it
    // may take a moment. (A listen of the test's own would fail once another
    // program took the port.)
    EXPECT_TRUE(waitFor([&] { return !holdsPort(m_tcpPort); }));
}

// A member that only counts its dispatches.
class CountingMember : public VCOM::IVCom {
public:
    kerr_t start(uint32_t userId, VCOM::IVComWakeupFunction& w) override {
        m_userId = userId;
        m_wakeup = &w;
        ++starts;
        return 0;
    }
    kerr_t stop() override {
        ++stops;
        return 0;
    }
    uint32_t getUserId() override { return m_userId; }
    int32_t numOfConnection() override { return 0; }
    int32_t capacityOfConnection() override { return 1; }
    IVCom* getSession(int8_t) override { return this; }
    uint32_t getRemainSendBuff() override { return 0; }
    bool isConnected() override { return false; }
    kerr_t receive(void*, uint32_t, uint32_t&) override { return 0; }
    kerr_t send(const void*, uint32_t, uint32_t&) override { return 0; }
    kerr_t disconnect() override { return 0; }
    kerr_t runCallback(VCOM::IVComCallback&) override {
        ++dispatches;
        return 0;
    }
    kerr_t wake() { return m_wakeup->wakeup(0, *this); }

    int starts = 0;
    int stops = 0;
    int dispatches = 0;

private:
    uint32_t m_userId = 0;
    VCOM::IVComWakeupFunction* m_wakeup = nullptr;
};

class CountingWakeup : public VCOM::IVComWakeupFunction {
public:
    kerr_t wakeup(uint16_t, VCOM::IVCom&) override {
        ++count;
        return 0;
    }
    int count = 0;
};

TEST(VcomCollection, KeepsMembersOnceAndDispatchesEachWokenMemberOnce) {
    // Members outlive the collection, whose end stops them.
    std::vector<std::unique_ptr<CountingMember>> members;
    CountingMember extra;
    CountingWakeup owner;
    VComCollection collection;
    ASSERT_EQ(collection.start(owner), 0);
    for (int i = 0; i < 64; ++i) {
        members.emplace_back(new CountingMember());
        ASSERT_EQ(collection.addInstance(i < 3 ? 7 : 100 + (uint32_t)i, *members.back()), 0) << i;
        EXPECT_EQ(members.back()->starts, 1);
    }
    EXPECT_EQ(collection.addInstance(9, extra), VCOM::VCOM_E_FAIL) << "a 65th member";
    EXPECT_EQ(collection.addInstance(7, *members[0]), VCOM::VCOM_E_FAIL) << "already a member";
    EXPECT_EQ(collection.size(), 64u);
    EXPECT_EQ(collection.getInstanceCountByUserId(7), 3u);
    EXPECT_EQ(collection.getInstanceByUserId(7, 1), members[1].get());
    EXPECT_EQ(collection.getInstanceByUserId(7, 3), nullptr);
    EXPECT_EQ(collection.getInstance(5), members[5].get());
    EXPECT_EQ(collection.getInstance(64), nullptr);

    // However often a member wakes the collection, it is dispatched once.
    EXPECT_EQ(members[4]->wake(), 0);
    EXPECT_EQ(members[4]->wake(), 0);
    EXPECT_EQ(members[9]->wake(), 0);
    EXPECT_EQ(owner.count, 3);
    CallbackLog log;
    EXPECT_EQ(collection.runCallback(log), 0);
    EXPECT_EQ(members[4]->dispatches, 1);
    EXPECT_EQ(members[9]->dispatches, 1);
    EXPECT_EQ(members[5]->dispatches, 0);
    EXPECT_EQ(collection.runCallback(log), 0);
    EXPECT_EQ(members[4]->dispatches, 1);
    EXPECT_EQ(collection.wakeup(0, extra), VCOM::VCOM_E_FAIL) << "a stranger";

    ASSERT_EQ(collection.removeInstance(*members[1]), 0);
    EXPECT_EQ(members[1]->stops, 1);
    EXPECT_EQ(collection.removeInstance(*members[1]), VCOM::VCOM_E_FAIL);
    EXPECT_EQ(collection.getInstanceByUserId(7, 1), members[2].get());
    EXPECT_EQ(collection.addInstance(9, extra), 0) << "room again";
}

// A collection gives its lock back at its end: one made after more than the
// OS wrapper holds semaphores have come and gone still works.
TEST(VcomCollection, EachCollectionGivesItsLockBack) {
    CountingWakeup owner;
    for (int i = 0; i < 3 * OSWRAP_MAX_SEM; ++i) {
        VComCollection collection;
        ASSERT_EQ(collection.start(owner), 0) << "collection " << i;
    }
}

}  // namespace
