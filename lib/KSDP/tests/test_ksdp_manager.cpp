// The discovery manager in one process on loopback: its API, setup rules and
// host table, fed by plain sockets that play the peers.
#include <arpa/inet.h>
#include <dirent.h>
#include <sched.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <fstream>
#include <sstream>
#include <string>

#include "ksdp_test_util.h"
#include "oswrap/oswrap.h"
#include "oswrap/tests/held_clock.h"
#include "vsock/tests/vsock_test_util.h"

using namespace ksdptest;

namespace {

const auto* g_env = ::testing::AddGlobalTestEnvironment(new vsocktest::EveryCaseModule);

const netc_addr kLoopback = ipv4(127, 0, 0, 1);
const netc_addr kHostMask = ipv4(255, 255, 255, 255);

// A plain UDP socket on 127.0.0.x playing a peer.
class Peer {
public:
    explicit Peer(uint8_t last) {
        m_fd = socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in sa;
        memset(&sa, 0, sizeof sa);
        sa.sin_family = AF_INET;
        sa.sin_addr.s_addr = htonl(0x7F000000u | last);
        bind(m_fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
    }
    ~Peer() { close(m_fd); }
    void send(uint16_t port, const std::vector<uint8_t>& bytes) { EXPECT_TRUE(vsocktest::sendTo(m_fd, port, bytes.data(), bytes.size())); }
    // The next datagram within ms, or nothing.
    std::vector<uint8_t> receive(int ms = 3000) {
        pollfd p{m_fd, POLLIN, 0};
        if (poll(&p, 1, ms) <= 0) return {};
        std::vector<uint8_t> b(2048);
        const ssize_t n = recv(m_fd, b.data(), b.size(), 0);
        b.resize(n > 0 ? (size_t)n : 0);
        return b;
    }

private:
    int m_fd;
};

// Whether the kernel lists a UDP socket, of any process, at the port.
bool kernelLists(uint16_t port) {
    char hex[8];
    snprintf(hex, sizeof hex, ":%04X", port);
    std::ifstream in("/proc/net/udp");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string slot, local;
        words >> slot >> local;
        if (local.size() > 5 && local.compare(local.size() - 5, 5, hex) == 0) return true;
    }
    return false;
}

// Whether a socket of this process's socket layer is bound at the port (at
// any port, or none yet, with anyPort). The layer makes and binds a socket
// under its table lock, which this takes too.
bool socketLayerHolds(uint16_t port, bool anyPort = false) {
    for (int32_t id = 0; id < 64; ++id) {  // the layer's socket ids
        netc_endpoint local;
        if (vsock_wrappedSocketGetLocalEndpoint(id, &local) == 0 && (anyPort || local.port == port)) return true;
    }
    return false;
}

// Whether the discovery task bound the port of the network just set up on
// it. The task makes the network's socket at its next pass: this waits until
// the socket layer has a socket (a listener's own port when the port was
// another program's) or the kernel lists the port without the layer
// holding it (another program's: other roles then get no socket).
bool taskBound(uint16_t port) {
    const bool made = vsocktest::waitFor([port] { return socketLayerHolds(0, true) || kernelLists(port); });
    EXPECT_TRUE(made) << "the discovery task made no socket";
    return socketLayerHolds(port);
}

uint32_t hosts() {
    uint32_t n = 0;
    (void)ksdp_getNumOfHost(&n);
    return n;
}

bool hostsReach(uint32_t n) {
    return vsocktest::waitFor([n] { return hosts() == n; });
}

// Whether a host of that announced address is in the table.
bool listed(const netc_addr& announced) {
    const uint32_t n = hosts();
    for (uint32_t i = 0; i < n; ++i) {
        _KSDP_HOST_INFO h;
        if (ksdp_getHostInfo(i, &h) == 0 && ksdp_addrEqual(&h.addr, &announced)) return true;
    }
    return false;
}

// Sends a change of a listed host after other datagrams and waits for its
// report, and for the telling pass that made it to end: every report due to
// the datagrams sent before is in by then (they arrive in the order sent; a
// pass tells of its changes in the order of the table).
bool toldOf(Peer& peer, uint16_t port, const netc_addr& announced, uint8_t status) {
    const size_t from = Reports::instance().all().size();
    peer.send(port, packet((uint8_t)(0x80 | status), announced, "x"));
    const bool told = Reports::instance().waitFor(from, [&](const Report& r) {
        return r.enabled == 1 && r.status == status && ksdp_addrEqual(&r.addr, &announced);
    });
    (void)hosts();  // under the manager's lock, which the telling pass holds
    return told;
}

class KsdpManager : public ::testing::Test {
protected:
    void SetUp() override {
        Reports::instance().clear();
        ASSERT_EQ(ksdp_startup(), 0);
    }
    void TearDown() override { EXPECT_EQ(ksdp_cleanup(), 0); }

    // The case's port, taken by the set-up of its first network there:
    // where the discovery task could not bind it, the set-up is undone and
    // the next port tried.
    template <class SetUpOn, class Undo>
    void takePort(SetUpOn setUpOn, Undo undo) {
        m_port = vsocktest::takeTestPort([&](uint16_t p) {
            if (!setUpOn(p)) return false;
            if (taskBound(p)) return true;
            undo();
            return false;
        });
        ASSERT_NE(m_port, 0);
    }

    // The case's first service takes the case's port; later ones use it.
    int32_t setup(uint8_t role, const std::string& name, uint32_t interval = 5000) {
        int32_t id = -1;
        const auto setUpOn = [&](uint16_t p) {
            Service s(role, name, kLoopback, kHostMask, p, interval);
            const kerr_t r = ksdp2_setup(&id, &s.p);
            EXPECT_EQ(r, 0) << name;
            return r == 0;
        };
        if (m_port == 0)
            takePort(setUpOn, [&] { EXPECT_EQ(ksdp2_clear(id), 0); });
        else
            setUpOn(m_port);
        return id;
    }

    uint16_t m_port = 0;
};

TEST(KsdpStartup, CountsItsUsers) {
    EXPECT_EQ(ksdp_cleanup(), KSDP_E_EXIST) << "not started";
    ASSERT_EQ(ksdp_startup(), 0);
    EXPECT_EQ(ksdp_startup(), KSDP_E_EXIST);
    EXPECT_EQ(ksdp_cleanup(), KSDP_R_USERS_LEFT);
    EXPECT_EQ(ksdp_cleanup(), 0);
    EXPECT_EQ(ksdp_cleanup(), KSDP_E_EXIST);
    uint32_t n = 7;
    EXPECT_EQ(ksdp_getNumOfHost(&n), KSDP_E_NOTREADY);
    EXPECT_EQ(n, 0u);
}

kerr_t takeSem(uint16_t id) { return oswrap_WaiSem(id); }
kerr_t giveSem(uint16_t id) { return oswrap_SigSem(id); }

// The two semaphores a case that stands in for the discovery task hands the
// manager; at the end the manager is finalised, also after a failed step, so
// that the next case finds it as the task leaves it.
class ManagerSemaphores {
public:
    explicit ManagerSemaphores(const char* name) {
        T_CSEM c;
        memset(&c, 0, sizeof c);
        c.isemcnt = 1;
        c.name = name;
        m_made = oswrap_AcreSem(&main, &c) == 0 && oswrap_AcreSem(&sock, &c) == 0;
    }
    ~ManagerSemaphores() {
        EXPECT_EQ(ksdp_finalize(), 0);
        EXPECT_EQ(oswrap_DelSem(main), 0);
        EXPECT_EQ(oswrap_DelSem(sock), 0);
    }
    bool made() const { return m_made; }

    uint16_t main = 0, sock = 0;

private:
    bool m_made = false;
};

TEST(KsdpStartup, SetupWaitsForTheTaskToHandOver) {
    ManagerSemaphores sems("ksdpTestMain");
    ASSERT_TRUE(sems.made());
    const uint16_t main = sems.main, sock = sems.sock;
    Service s(KSDP_ROLE_LISTENER, "_kpax-rv", kLoopback, kHostMask, 40000);
    int32_t id = 5;
    EXPECT_EQ(ksdp2_setup(&id, &s.p), KSDP_E_NOTREADY) << "uninitialised";
    ASSERT_EQ(ksdp_initialize(&takeSem, &giveSem, main, sock), 0);
    EXPECT_EQ(ksdp2_setup(&id, &s.p), KSDP_E_STATE);
    EXPECT_EQ(ksdp_setup(&s.p, 1), KSDP_E_STATE);
    EXPECT_EQ(ksdp2_setup(nullptr, &s.p), KSDP_E_PARAM);
}

void noEvent(uint32_t) {}

// Stands in for the discovery task, pass by pass, with a listener "x" on a
// port of its own.
class KsdpPasses : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_sems.made());
        _T_KSDP_LOCAL_SETUP local;
        memset(&local, 0, sizeof local);
        local.setEvent = &noEvent;
        local.lock = &takeSem;
        local.unlock = &giveSem;
        local.mainSemaphore = m_sems.main;
        local.socketSemaphore = m_sems.sock;
        ASSERT_EQ(ksdp_initializeForController(&local), 0);
        // The interval pass makes the network's socket; where another
        // program had the port, the listener sends from one of its own, and
        // the next port is tried.
        m_port = vsocktest::takeTestPort([](uint16_t p) {
            Service s(KSDP_ROLE_LISTENER, "x", kLoopback, kHostMask, p);
            int32_t id = -1;
            uint32_t want = 0, ev = 0;
            EXPECT_EQ(ksdp2_setup(&id, &s.p), 0);
            EXPECT_EQ(ksdp_manageProcessSetup(&want), 0);
            EXPECT_EQ(ksdp_manageProcessInterval(&ev), 0);
            EXPECT_NE(ev & KSDP_EV_SOCKET_CREATED, 0u);
            if (socketLayerHolds(p)) return true;
            EXPECT_EQ(ksdp2_clear(id), 0);
            return false;
        });
        ASSERT_NE(m_port, 0);
        Reports::instance().clear();
    }

    // Reading passes until the table holds n hosts; no telling pass.
    static bool readUntil(uint32_t n) {
        return vsocktest::waitFor([n] {
            uint32_t ev = 0;
            (void)ksdp_processSocketCallbackForController(&ev);
            (void)ksdp_manageProcessRx(&ev);
            return hosts() == n;
        });
    }

    ManagerSemaphores m_sems{"ksdpTestPasses"};
    uint16_t m_port = 0;
};

// A subscriber that comes between the pass that hears a host and the pass
// that tells of it hears of the host once.
TEST_F(KsdpPasses, ASubscriberBetweenHearingAndTellingHearsOfAHostOnce) {
    Peer peer(2);
    peer.send(m_port, packet(0x80, ipv4(10, 2, 0, 1), "x"));
    ASSERT_TRUE(readUntil(1));
    ASSERT_EQ(ksdp_subscribe(&Reports::callback), 0);
    ASSERT_EQ(ksdp_notifyUpdateHostInfoForController(), 0);
    const std::vector<Report> r = Reports::instance().all();
    ASSERT_EQ(r.size(), 1u) << "told at subscribing and again by the telling pass";
    EXPECT_EQ(r[0].enabled, 1);
    EXPECT_EQ(r[0].addr.addr[3], 1);
}

// A subscriber that comes after the telling pass hears at once, in its own
// thread, of every host told of before.
TEST_F(KsdpPasses, NewSubscriberHearsOfEveryEnabledHost) {
    Peer peer(2);
    for (uint8_t i = 1; i <= 3; ++i) peer.send(m_port, packet(0x80, ipv4(10, 2, 0, i), "x"));
    ASSERT_TRUE(readUntil(3));
    ASSERT_EQ(ksdp_notifyUpdateHostInfoForController(), 0);  // tells nobody
    ASSERT_EQ(ksdp_subscribe(&Reports::callback), 0);
    const std::vector<Report> r = Reports::instance().all();
    ASSERT_EQ(r.size(), 3u) << "called in the subscribing thread";
    for (const Report& x : r) EXPECT_EQ(x.enabled, 1);
    EXPECT_EQ(r[2].addr.addr[3], 3);
}

TEST_F(KsdpManager, ChangesOfIntervalAndStatusAreChecked) {
    const int32_t id = setup(KSDP_ROLE_LISTENER, "_kpax-rv");
    ASSERT_GE(id, 0);
    const struct {
        uint32_t ms, limit;
        kerr_t result;
    } times[] = {{99, 100, KSDP_E_PARAM}, {268435457u, 0xFFFFFFFFu, KSDP_E_PARAM}, {5000, 4, KSDP_E_PARAM},
                 {5000, 5, 0},            {100, 1, 0},                             {268435456u, 268436, 0}};
    for (const auto& t : times) EXPECT_EQ(ksdp2_changeTime(id, t.ms, t.limit), t.result) << t.ms << " " << t.limit;
    EXPECT_EQ(ksdp2_changeTime(id + 1, 5000, 5), KSDP_E_PARAM) << "no such service";
    EXPECT_EQ(ksdp2_changeTime(-1, 5000, 5), KSDP_E_PARAM);

    EXPECT_EQ(ksdp2_getStatus(id), 0);
    EXPECT_EQ(ksdp2_changeStatus(id, 2), KSDP_E_PARAM);
    EXPECT_EQ(ksdp2_changeStatus(id, 1), 0);
    EXPECT_EQ(ksdp2_getStatus(id), 1);
    // The index-mode functions refuse outside index mode.
    EXPECT_EQ(ksdp_changeStatus(0, 1), KSDP_E_STATE);
    EXPECT_EQ(ksdp_getStatus(0), KSDP_E_STATE);
    EXPECT_EQ(ksdp_clear(), KSDP_E_STATE);
    EXPECT_EQ(ksdp2_clear(id), 0);
    EXPECT_EQ(ksdp2_clear(id), KSDP_E_PARAM);
}

TEST_F(KsdpManager, ServicesOfOneNameAndNetworksAreLimited) {
    const int32_t listener = setup(KSDP_ROLE_LISTENER, "_kpax-rv");
    const int32_t responder = setup(KSDP_ROLE_RESPONDER, "_kpax-rv");
    // Ids are handed out in turn; a try on a port another program had gave
    // its id back behind the others.
    const auto nth = [listener](int32_t n) { return (listener + n) % (int32_t)KSDP_MAX_SERVICES; };
    EXPECT_EQ(responder, nth(1));
    int32_t id = 9;
    Service third(KSDP_ROLE_BOTH, "_kpax-rv", kLoopback, kHostMask, m_port);
    EXPECT_EQ(ksdp2_setup(&id, &third.p), KSDP_E_EXIST) << "a third service of a name";
    EXPECT_EQ(id, -1);
    EXPECT_EQ(ksdp2_getStatus(listener), 0) << "earlier services keep running after a refused setup";

    Service sameRole(KSDP_ROLE_LISTENER, "_kpax-kr", kLoopback, kHostMask, m_port);
    ASSERT_EQ(ksdp2_setup(&id, &sameRole.p), 0);
    EXPECT_EQ(ksdp2_setup(&id, &sameRole.p), KSDP_E_EXIST) << "same name and role";

    // A refused service on a new network gives that network back.
    Service noInterval(KSDP_ROLE_LISTENER, "a", kLoopback, kHostMask, (uint16_t)(m_port + 1), 0);
    EXPECT_EQ(ksdp2_setup(&id, &noInterval.p), KSDP_E_PARAM);
    Service second(KSDP_ROLE_LISTENER, "b", kLoopback, kHostMask, (uint16_t)(m_port + 2));
    ASSERT_EQ(ksdp2_setup(&id, &second.p), 0) << "the second network is still free";
    Service thirdNetwork(KSDP_ROLE_LISTENER, "c", kLoopback, kHostMask, (uint16_t)(m_port + 3));
    EXPECT_EQ(ksdp2_setup(&id, &thirdNetwork.p), KSDP_E_FULL);

    Service more(KSDP_ROLE_LISTENER, "d", kLoopback, kHostMask, m_port);
    ASSERT_EQ(ksdp2_setup(&id, &more.p), 0);
    Service sixth(KSDP_ROLE_LISTENER, "e", kLoopback, kHostMask, m_port);
    ASSERT_EQ(ksdp2_setup(&id, &sixth.p), 0);
    EXPECT_EQ(id, nth(5));
    Service seventh(KSDP_ROLE_LISTENER, "f", kLoopback, kHostMask, m_port);
    EXPECT_EQ(ksdp2_setup(&id, &seventh.p), KSDP_E_FULL);
    EXPECT_EQ(ksdp2_getStatus(responder), 0);
}

TEST_F(KsdpManager, RecordsAcceptedResponderPackets) {
    ASSERT_GE(setup(KSDP_ROLE_LISTENER, "x"), 0);
    ASSERT_EQ(ksdp_subscribe(&Reports::callback), 0);
    EXPECT_EQ(ksdp_subscribe(&Reports::callback), KSDP_E_EXIST) << "this task is subscribed";
    Peer peer(2);

    std::vector<uint8_t> smallest = packet(0x80, ipv4(10, 0, 0, 1), "x");
    ASSERT_EQ(smallest.size(), 34u);
    peer.send(m_port, smallest);
    ASSERT_TRUE(hostsReach(1));

    // Refused: each from an announced address of its own.
    std::vector<uint8_t> noName = packet(0x80, ipv4(10, 0, 0, 2), "x");
    noName[30] = 0;
    noName.push_back(0);
    std::vector<uint8_t> longer = packet(0x80, ipv4(10, 0, 0, 3), "x");
    longer[5] = 29;
    std::vector<uint8_t> shorter = packet(0x80, ipv4(10, 0, 0, 4), "x");
    shorter[5] = 27;
    const std::vector<uint8_t> otherName = packet(0x80, ipv4(10, 0, 0, 5), "y");
    const std::vector<uint8_t> fromListener = packet(0x00, ipv4(10, 0, 0, 6), "x");
    for (const auto& p : {noName, longer, shorter, otherName, fromListener}) peer.send(m_port, p);
    Peer self(1);  // our own address: dropped
    self.send(m_port, packet(0x80, ipv4(10, 0, 0, 7), "x"));

    // Read after all of those (datagrams arrive in the order sent): once it
    // is listed, a refused one that was taken would be too.
    std::vector<uint8_t> trailing = packet(0x80, ipv4(10, 0, 0, 8), "x");
    trailing.insert(trailing.end(), 7, 0xEE);
    trailing[7] = 5;  // family byte 5 reads as IPv4
    peer.send(m_port, trailing);
    ASSERT_TRUE(vsocktest::waitFor([] { return listed(ipv4(10, 0, 0, 8)); }));
    EXPECT_EQ(hosts(), 2u) << "a refused packet was taken";
    _KSDP_HOST_INFO h;
    ASSERT_EQ(ksdp_getHostInfo(1, &h), 0);
    EXPECT_EQ(h.addr.family, NETC_AF_INET);
    EXPECT_EQ(h.addr.addr[3], 8);
    EXPECT_EQ(h.sourceAddr.addr[3], 2);
    EXPECT_EQ(h.localAddr.addr[3], 1);
    EXPECT_EQ(h.family, 5);
    EXPECT_EQ(ksdp_getHostInfo(2, &h), KSDP_E_PARAM) << "index equal to the enabled count";

    // Identical packets are reported once; a change once more. The change of
    // another host, read after the copies, is told by the time any report
    // of them would be.
    ASSERT_TRUE(Reports::instance().waitCount(2));
    peer.send(m_port, smallest);
    peer.send(m_port, smallest);
    ASSERT_TRUE(toldOf(peer, m_port, ipv4(10, 0, 0, 8), 1));
    EXPECT_EQ(Reports::instance().all().size(), 3u) << "a copy was reported";
    ASSERT_TRUE(toldOf(peer, m_port, ipv4(10, 0, 0, 1), 1));
    EXPECT_EQ(Reports::instance().all().size(), 4u);
    EXPECT_EQ(hosts(), 2u);
}

TEST_F(KsdpManager, AnOversizedDatagramDoesNotHoldBackLaterOnes) {
    ASSERT_GE(setup(KSDP_ROLE_LISTENER, "x"), 0);
    Peer peer(2);
    peer.send(m_port, std::vector<uint8_t>(1600, 0x4B));
    peer.send(m_port, packet(0x80, ipv4(10, 5, 0, 1), "x"));
    EXPECT_TRUE(hostsReach(1));
}

// The cases about the manager's periods hold the clock once the discovery
// task has its socket (it makes it at an interval pass).
using oswraptest::HeldClock;

// How often host 10.1.0.<announcedLast> was heard since it took its place
// (up to 2); 0 when it is not listed.
uint8_t heardOf(uint8_t announcedLast) {
    const uint32_t n = hosts();
    for (uint32_t i = 0; i < n; ++i) {
        _KSDP_HOST_INFO h;
        if (ksdp_getHostInfo(i, &h) == 0 && h.addr.addr[3] == announcedLast && h.addr.addr[0] == 10 &&
            h.addr.addr[1] == 1)
            return h.heard;
    }
    return 0;
}
bool listed(uint8_t announcedLast) { return heardOf(announcedLast) > 0; }

// A full table keeps the hosts heard within their announcement period and
// those of the sources this unit linked to: a new host waits until one of
// the others has gone unheard for a period, and then takes the place of the
// one heard longest ago.
TEST_F(KsdpManager, AFullTableKeepsTheHostsItHearsAndThoseItLinkedTo) {
    // Period 500 ms: kept for 1500 ms from each packet (the least lateness
    // allowed for is a second).
    ASSERT_GE(setup(KSDP_ROLE_LISTENER, "x", 500), 0);
    HeldClock clock;
    Peer linked(4), peer(2);
    linked.send(m_port, packet(0x80, ipv4(10, 1, 0, 1), "x"));
    for (uint8_t i = 2; i <= 32; ++i) peer.send(m_port, packet(0x80, ipv4(10, 1, 0, i), "x"));
    ASSERT_TRUE(hostsReach(32)) << hosts();
    ASSERT_EQ(ksdp_keepHost(nullptr), KSDP_E_PARAM);
    const netc_addr linkedSource = ipv4(127, 0, 0, 4);
    ASSERT_EQ(ksdp_keepHost(&linkedSource), 0);
    ASSERT_EQ(ksdp_subscribe(&Reports::callback), 0);
    ASSERT_TRUE(Reports::instance().waitCount(32));
    peer.send(m_port, packet(0x80, ipv4(10, 1, 0, 33), "x"));
    // A change of the linked host, read after it at the held time.
    ASSERT_TRUE(toldOf(linked, m_port, ipv4(10, 1, 0, 1), 1));
    EXPECT_EQ(Reports::instance().all().size(), 33u) << "a host made way for the new one";
    EXPECT_FALSE(listed(33)) << "every host was heard within its period";
    // All but the linked one (1) and the third are heard again within the
    // period, and then both are older than a period while the others are
    // not. The peer's packets arrive in the order sent, so the new host
    // below comes after all of these.
    oswrap_test_Advance1ms(1000);
    for (uint8_t i = 2; i <= 32; ++i)
        if (i != 3) peer.send(m_port, packet(0x80, ipv4(10, 1, 0, i), "x"));
    oswrap_test_Advance1ms(1000);
    const size_t before = Reports::instance().all().size();
    peer.send(m_port, packet(0x80, ipv4(10, 1, 0, 33), "x"));
    ASSERT_TRUE(Reports::instance().waitCount(before + 2));
    const std::vector<Report> r = Reports::instance().all();
    EXPECT_EQ(r[before].addr.addr[3], 3);
    EXPECT_EQ(r[before].enabled, 0) << "the host taken over is reported gone";
    EXPECT_EQ(r[before + 1].addr.addr[3], 33);
    EXPECT_EQ(r[before + 1].enabled, 1);
    EXPECT_TRUE(listed(1)) << "the linked host keeps its place";
    EXPECT_TRUE(listed(33));
    EXPECT_FALSE(listed(3));
    EXPECT_EQ(hosts(), 32u);
}

// A host heard more than once keeps its place for three periods: a real
// console whose answer comes late under load is not pushed out by the
// made-up hosts of a flood, each heard once.
TEST_F(KsdpManager, AHostHeardAgainOutlastsALateAnswer) {
    // Period 500 ms: a host heard once is kept 1500 ms, one heard again 4500.
    ASSERT_GE(setup(KSDP_ROLE_LISTENER, "x", 500), 0);
    HeldClock clock;
    Peer peer(2);
    for (uint8_t i = 2; i <= 33; ++i) peer.send(m_port, packet(0x80, ipv4(10, 1, 0, i), "x"));
    ASSERT_TRUE(hostsReach(32)) << hosts();
    ASSERT_EQ(ksdp_subscribe(&Reports::callback), 0);
    ASSERT_TRUE(Reports::instance().waitCount(32));
    // Heard again, with a change, so its report shows it was taken.
    peer.send(m_port, packet(0x81, ipv4(10, 1, 0, 2), "x"));
    ASSERT_TRUE(Reports::instance().waitCount(33));
    // What a test of a whole program waits for before its flood.
    EXPECT_EQ(heardOf(2), 2);
    EXPECT_EQ(heardOf(3), 1);
    oswrap_test_Advance1ms(2000);
    // 32 new hosts: 31 take the places of those heard once, the last finds
    // none free.
    for (uint8_t i = 34; i <= 65; ++i) peer.send(m_port, packet(0x80, ipv4(10, 1, 0, i), "x"));
    // Read after them: by its report, a take-over of the host heard again
    // would have been told (and its new packet found no place).
    ASSERT_TRUE(toldOf(peer, m_port, ipv4(10, 1, 0, 2), 0)) << "the host heard again was taken over";
    EXPECT_EQ(Reports::instance().all().size(), 33u + 2 * 31 + 1);
    EXPECT_EQ(hosts(), 32u);
    EXPECT_TRUE(listed(2));
    EXPECT_EQ(heardOf(64), 1) << "a place taken over starts its count again";
    EXPECT_FALSE(listed(65));
}

// A socket on the discovery port (a port of the tests' range it takes) that
// plays a console: it answers every listener packet where it came from, as a
// responder does. The listener then sends from a port of its own.
class AnsweringConsole {
public:
    AnsweringConsole() {
        m_fd = socket(AF_INET, SOCK_DGRAM, 0);
        m_port = vsocktest::takeTestPort([this](uint16_t p) {
            sockaddr_in sa{};
            sa.sin_family = AF_INET;
            sa.sin_port = htons(p);
            return bind(m_fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) == 0;
        });
        m_thread = std::thread([this] {
            const std::vector<uint8_t> answer = packet(0x80, ipv4(10, 1, 0, 3), "x");
            while (!m_done) {
                pollfd p{m_fd, POLLIN, 0};
                if (poll(&p, 1, 50) != 1) continue;
                uint8_t b[2048];
                sockaddr_in from{};
                socklen_t size = sizeof from;
                const ssize_t n = recvfrom(m_fd, b, sizeof b, 0, reinterpret_cast<sockaddr*>(&from), &size);
                if (n < 7 || (b[6] & 0x80) != 0) continue;
                ++m_queries;
                m_listener = ntohs(from.sin_port);
                // From another address than the listener's own.
                m_answerer.send(ntohs(from.sin_port), answer);
                ++m_answers;
            }
        });
    }
    ~AnsweringConsole() {
        m_done = true;
        m_thread.join();
        close(m_fd);
    }
    // The discovery port it holds; 0 when it took none.
    uint16_t port() const { return m_port; }
    uint32_t queries() const { return m_queries; }
    // The answers sent so far (each with the listener's socket once counted).
    uint32_t answers() const { return m_answers; }
    // The port the listener sends from, and hears its answers on.
    uint16_t listenerPort() const { return m_listener; }

private:
    int m_fd = -1;
    uint16_t m_port = 0;
    Peer m_answerer{3};
    std::atomic<bool> m_done{false};
    std::atomic<uint32_t> m_queries{0};
    std::atomic<uint32_t> m_answers{0};
    std::atomic<uint16_t> m_listener{0};
    std::thread m_thread;
};

uint32_t nowMs() {
    uint32_t ms = 0;
    (void)oswrap_Get1msCount(&ms);
    return ms;
}

// On the held clock: on by ms as a running one would move it, in steps to
// the discovery task's next wake-up (or to the end) whenever it sleeps, so
// that each of its periods comes at the moment it would on an idle machine.
bool stepHeld(uint16_t task, uint32_t ms) {
    const uint32_t end = nowMs() + ms;
    for (;;) {
        uint32_t wake = 0;
        if (!vsocktest::waitFor([&] { return oswrap_test_TaskAsleepUntil(task, &wake) != 0; })) return false;
        const uint32_t now = nowMs();
        if ((int32_t)(end - now) <= 0) return true;
        oswrap_test_Advance1ms((int32_t)(wake - end) < 0 ? wake - now : end - now);
    }
}

// A flood of made-up announcements (new names at about 2000 a second, as
// one peer managed against the editor) neither stops the listener's own
// packets nor pushes out a console that answers each of them: it is listed
// in every sample while the flood fills the rest of the table.
TEST_F(KsdpManager, AFloodOfNewHostsNeverPushesOutOneThatIsHeard) {
    AnsweringConsole console;
    m_port = console.port();
    ASSERT_NE(m_port, 0);
    Service s(KSDP_ROLE_LISTENER, "x", kLoopback, kHostMask, m_port, 500);
    int32_t id = -1;
    ASSERT_EQ(ksdp2_setup(&id, &s.p), 0);
    ASSERT_TRUE(vsocktest::waitFor([] { return listed(3); }));
    // From here the listener's periods come as the case moves the clock.
    HeldClock clock;
    uint16_t task = 0;
    ASSERT_EQ(oswrap_VinqTsk(&task, "KSDPSVC"), 0);
    // Its second answer is with the listener before the flood's first
    // packet: a host heard again keeps its place for three periods (4500 ms),
    // longer than the flood lasts, even where a starved listener loses every
    // answer of the console to the flood's overrun (a host heard once keeps
    // it for one).
    // The second query is due 500 ms after the first, or at the pass after.
    ASSERT_TRUE(stepHeld(task, 600));
    ASSERT_TRUE(vsocktest::waitFor([&] { return console.queries() >= 2; }));
    ASSERT_TRUE(vsocktest::waitFor([] { return heardOf(3) == 2; }));
    // To where the listener hears the console's answers.
    const uint16_t target = console.listenerPort();
    ASSERT_NE(target, 0);
    Peer flooder(2);
    std::atomic<bool> done{false};
    std::atomic<uint32_t> sent{0};
    std::thread flood([&] {
        for (uint32_t i = 0; !done; ++i) {
            flooder.send(target, packet(0x80, ipv4(10, 2 + (uint8_t)(i >> 16), (uint8_t)(i >> 8), (uint8_t)i), "x"));
            ++sent;
            if (i % 2 == 1) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    // Each sample a quarter of a second on, with a hundred new hosts sent
    // meanwhile.
    const uint32_t queriesBefore = console.queries();
    uint32_t samples = 0, missed = 0, full = 0;
    bool stepped = true, flooded = true;
    for (; samples < 16 && stepped && flooded; ++samples) {
        const uint32_t from = sent;
        flooded = vsocktest::waitFor([&] { return sent - from >= 100; });
        stepped = stepHeld(task, 250);
        missed += listed(3) ? 0 : 1;
        full += hosts() == KSDP_MAX_HOSTS ? 1 : 0;
    }
    done = true;
    flood.join();
    ASSERT_TRUE(flooded) << "the flood stalled";
    ASSERT_TRUE(stepped) << "the discovery task never slept";
    EXPECT_EQ(missed, 0u) << "of " << samples << " samples";
    EXPECT_GT(full, 0u) << "the flood filled the table";
    // Eight announcements came due in the 4 s; one that comes due while the
    // last is still being sent goes at the next pass, 100 ms on.
    EXPECT_TRUE(vsocktest::waitFor([&] { return console.queries() - queriesBefore >= 6; }))
        << "the listener went on asking, every 500 ms: " << console.queries() - queriesBefore;
}

// Every thread of this process on one processor, or back on the ones it had.
bool pinProcess(const cpu_set_t& set) {
    bool all = true;
    if (DIR* d = opendir("/proc/self/task")) {
        while (dirent* e = readdir(d))
            if (e->d_name[0] != '.' && sched_setaffinity((pid_t)atoi(e->d_name), sizeof set, &set) != 0) all = false;
        closedir(d);
    } else {
        all = false;
    }
    return all;
}

// A responder answers a listener at once also while datagrams stream in and
// a busy thread shares the processor with the socket and discovery tasks:
// tasks that yielded at every turn under the stream got no processor for
// seconds beside it, and the answers waited as long.
TEST_F(KsdpManager, AResponderAnswersAtOnceUnderAStreamBesideABusyThread) {
    ASSERT_GE(setup(KSDP_ROLE_RESPONDER, "r"), 0);
    cpu_set_t before, one;
    ASSERT_EQ(sched_getaffinity(0, sizeof before, &before), 0);
    CPU_ZERO(&one);
    CPU_SET(sched_getcpu(), &one);
    std::atomic<bool> done{false};
    Peer streamer(2), listener(3);
    // Announcements of other responders, which a responder reads and drops.
    std::thread stream([&] {
        for (uint32_t i = 0; !done; ++i) {
            streamer.send(m_port, packet(0x80, ipv4(10, 9, (uint8_t)(i >> 8), (uint8_t)i), "r"));
            if (i % 2 == 1) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    std::thread busy([&] {
        while (!done) {
        }
    });
    const bool pinned = pinProcess(one);
    // Each query of a host of its own, so that none waits for an answer
    // still in the send line.
    int answered = 0;
    for (uint8_t k = 1; pinned && k <= 5; ++k) {
        listener.send(m_port, packet(0x00, ipv4(10, 3, 1, k), "r"));
        if (listener.receive(5000).size() != 34u) break;
        ++answered;
    }
    done = true;
    stream.join();
    busy.join();
    EXPECT_TRUE(pinProcess(before));
    ASSERT_TRUE(pinned) << "could not pin the threads";
    EXPECT_EQ(answered, 5) << "answers came within 5 s";
}

// Another program holds the discovery port (a second editor on this
// computer): the listener sends from a port of its own, and the answers a
// responder sends back there reach it.
TEST_F(KsdpManager, AListenerWhosePortIsTakenListensFromOneOfItsOwn) {
    const int holder = socket(AF_INET, SOCK_DGRAM, 0);
    m_port = vsocktest::takeTestPort([holder](uint16_t p) {
        sockaddr_in sa{};
        sa.sin_family = AF_INET;
        sa.sin_port = htons(p);
        return bind(holder, reinterpret_cast<sockaddr*>(&sa), sizeof sa) == 0;
    });
    ASSERT_NE(m_port, 0);
    Service s(KSDP_ROLE_LISTENER, "x", kLoopback, kHostMask, m_port, 500);
    int32_t id = -1;
    ASSERT_EQ(ksdp2_setup(&id, &s.p), 0);
    // The listener's packet arrives at the holder, from another port.
    pollfd p{holder, POLLIN, 0};
    ASSERT_EQ(poll(&p, 1, 5000), 1);
    uint8_t b[2048];
    sockaddr_in from{};
    socklen_t fromSize = sizeof from;
    const ssize_t n = recvfrom(holder, b, sizeof b, 0, reinterpret_cast<sockaddr*>(&from), &fromSize);
    ASSERT_GT(n, 6);
    EXPECT_EQ(b[6] & 0x80, 0) << "a listener's packet";
    EXPECT_NE(ntohs(from.sin_port), m_port);
    // A responder elsewhere answers where the packet came from.
    Peer responder(2);
    responder.send(ntohs(from.sin_port), packet(0x80, ipv4(10, 3, 0, 1), "x"));
    EXPECT_TRUE(hostsReach(1));
    close(holder);
}

// A responder answers each listener packet where it came from. A host entry
// has one reply request, so a query of a host whose last reply is still in
// the send line gets none: each query here is of a host of its own.
TEST_F(KsdpManager, ResponderAnswersListenersWithItsCurrentStatus) {
    const int32_t id = setup(KSDP_ROLE_RESPONDER, "r");
    ASSERT_GE(id, 0);
    Peer peer(3);
    peer.send(m_port, packet(0x00, ipv4(10, 3, 0, 1), "r"));
    std::vector<uint8_t> reply = peer.receive();
    ASSERT_EQ(reply.size(), 34u);
    EXPECT_EQ(reply[6], 0x80);
    EXPECT_EQ(reply[8], 127);
    EXPECT_EQ(reply[30], 1);

    // A reply copies the packet as its send starts: the next one has the new status.
    ASSERT_EQ(ksdp2_changeStatus(id, 1), 0);
    peer.send(m_port, packet(0x00, ipv4(10, 3, 0, 2), "r"));
    reply = peer.receive();
    ASSERT_EQ(reply.size(), 34u);
    EXPECT_EQ(reply[6], 0x81) << "status in the low bits of the flags byte";

    // A responder never answers a responder. A listener's query read after
    // its packet is answered after any answer to it: once that answer is in,
    // none can come to the responder.
    Peer responder(4);
    responder.send(m_port, packet(0x80, ipv4(10, 3, 0, 3), "r"));
    peer.send(m_port, packet(0x00, ipv4(10, 3, 0, 4), "r"));
    EXPECT_EQ(peer.receive().size(), 34u);
    EXPECT_TRUE(responder.receive(0).empty());
    EXPECT_FALSE(listed(ipv4(10, 3, 0, 3))) << "only listeners are recorded";
    EXPECT_EQ(hosts(), 3u);
}

TEST_F(KsdpManager, IndexModeSetsUpAndClearsAWholeSet) {
    takePort(
        [](uint16_t p) {
            Service a(KSDP_ROLE_LISTENER, "x", kLoopback, kHostMask, p);
            Service b(KSDP_ROLE_RESPONDER, "x", kLoopback, kHostMask, p);
            const _T_KSDP_NETWORK_SETUP_PROPERTY set[2] = {a.p, b.p};
            // After an undone try, once the task's setup step has ended the clear.
            kerr_t r = 0;
            EXPECT_TRUE(vsocktest::waitFor([&] { return (r = ksdp_setup(set, 2)) != KSDP_E_EXIST; }));
            EXPECT_EQ(r, 0);
            return r == 0;
        },
        [] { EXPECT_EQ(ksdp_clear(), 0); });
    Service a(KSDP_ROLE_LISTENER, "x", kLoopback, kHostMask, m_port);
    Service b(KSDP_ROLE_RESPONDER, "x", kLoopback, kHostMask, m_port);
    _T_KSDP_NETWORK_SETUP_PROPERTY set[2] = {a.p, b.p};
    EXPECT_EQ(ksdp_setup(set, 2), KSDP_E_EXIST) << "already running";
    EXPECT_EQ(ksdp_changeStatus(1, 1), 0);
    EXPECT_EQ(ksdp_getStatus(1), 1);
    EXPECT_EQ(ksdp_getStatus(2), KSDP_E_PARAM);
    EXPECT_EQ(ksdp2_getStatus(0), KSDP_E_STATE) << "id functions refuse in index mode";
    Peer peer(2);
    peer.send(m_port, packet(0x80, ipv4(10, 4, 0, 1), "x"));
    ASSERT_TRUE(hostsReach(1));
    ASSERT_EQ(ksdp_subscribe(&Reports::callback), 0);
    // Told at subscribing, or by the task's telling pass when it had yet to
    // tell of the host.
    ASSERT_TRUE(Reports::instance().waitCount(1));
    EXPECT_EQ(ksdp_debugPrintHostList(nullptr), KSDP_E_PARAM);
    EXPECT_EQ(ksdp_debugPrintHostList(&printf), 0);
    EXPECT_EQ(ksdp_debugPrintStatus(&printf), 0);
    ASSERT_EQ(ksdp_clear(), 0);
    // The setup step empties the host table without telling the subscribers.
    Service again(KSDP_ROLE_LISTENER, "x", kLoopback, kHostMask, m_port);
    int32_t id = -1;
    ASSERT_TRUE(vsocktest::waitFor([&] { return ksdp2_setup(&id, &again.p) == 0; }));
    EXPECT_EQ(hosts(), 0u);
    // Shows that no report comes of the emptied table, nor a second one of
    // the host: a fixed wait for what must not happen.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const std::vector<Report> r = Reports::instance().all();
    EXPECT_EQ(r.size(), 1u);
    for (const Report& x : r) EXPECT_EQ(x.enabled, 1);
}

}  // namespace
