// Units and the server service within one process: port layout and names,
// argument checks, the status mappings, and the service's handling of
// sessions with plain loopback clients.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <deque>

#include "unit_link.h"
#include "vsock/PeerShare.h"

using namespace unitlink;
using ComControl::AbstractUnit;

namespace {

// Drives the units and the server service from test threads and compares status codes, port names
// and reported events. The Units cases call the units directly; the Service cases mostly go
// through ServiceFixture, where bare sockets play the peers and an owner thread runs the service.
// Cases reach the fixture's units and service through owner.run, while results come back as
// ConnectLog text, session ids and debug output. The debug output is shared by the whole process,
// so cases clear it before looking for new lines. WakeNobody stands in as the wake-up target where
// nothing has to be dispatched.
struct WakeNobody : VCOM::IVComWakeupFunction {
    kerr_t wakeup(uint16_t, VCOM::IVCom&) override { return 0; }
};

// Walks component(i) in index order and puts a space after each name, so expected texts end with a
// space and an unnamed port would show as an extra one.
std::string portNames(const AbstractUnit& u) {
    std::string s;
    for (uint32_t i = 0; i < u.portCount(); ++i) s += std::string(u.component(i)->portname()) + " ";
    return s;
}

}  // namespace

TEST(Units, EditorUnitNamesItsTwentyNinePortsInIndexOrder) {
    WakeNobody wake;
    ConnectLog log;
    ComControl::ServerUnit unit;
    // The counts after the id are 1 event, 18 fields, 0 file transferers and 5 directories. A
    // directory takes two ports, which gives 1 + 18 + 0 + 5 * 2 = 29.
    ASSERT_EQ(unit.initialize(0, 1, 18, 0, 5, kLoopback, wake, log, 0x100000), 0);
    ASSERT_EQ(nameEditorPorts(unit), 0);
    EXPECT_EQ(unit.portCount(), 29u);
    EXPECT_EQ(portNames(unit),
              "EEVT MMIX MPRC MFX MSUP MSTA MSEC MVOL MSTS MCAL MPRO MSCL MSCS MSCN MPST MPRJ MCST MDIG MCSS "
              "DS_A d000 DS_B d010 DL_A d020 DL_B d030 DL_D d040 ");
    // Valid indexes are 0 to 28; one past the end gives a null pointer, not an error code.
    EXPECT_EQ(unit.component(29), nullptr);
    EXPECT_EQ(unit.stream()->bufferSize(), 0x100000u);

    // Directory j has its ports at 19 + 2 * j and the index after it, so directory 2 is at 23 and
    // 24. Renaming changes the first only; the second keeps its numbered name d020.
    EXPECT_EQ(unit.setDirectoryPortName(2, "L_X"), 0);
    EXPECT_STREQ(unit.component(23)->portname(), "DL_X");
    EXPECT_STREQ(unit.component(24)->portname(), "d020");
    // 5 is one past the last directory. 256 would become the valid index 0 if it were cut to 8
    // bits, so its refusal shows that the full value is compared.
    EXPECT_EQ(unit.setDirectoryPortName(256, "L_A"), (kerr_t)0x80000002);
    EXPECT_EQ(unit.setDirectoryPortName(5, "L_A"), (kerr_t)0x80000002);
    // The unit puts its own letter in front, so three characters fill a four-character port name
    // and a fourth is refused.
    EXPECT_EQ(unit.setMmsPortName(0, "MIXX"), (kerr_t)0x80000002);
    EXPECT_EQ(unit.setMmsPortName(0, nullptr), (kerr_t)0x80000002);
    EXPECT_EQ(unit.setMmsPortName(18, "ABC"), (kerr_t)0x80000002);
    // An empty name is accepted, unlike a null one, and leaves just the prefix letter.
    EXPECT_EQ(unit.setMmsPortName(0, ""), 0);
    EXPECT_STREQ(unit.component(1)->portname(), "M");
    EXPECT_EQ(unit.setFilePortName(0, "ABC"), (kerr_t)0x80000002) << "no file transferer";
}

TEST(Units, InitialiseOnceAndRefuseBeforeIt) {
    WakeNobody wake;
    ConnectLog log;
    ComControl::ClientUnit client;
    // 0x80000003 is the answer of a unit that is not initialised, and 0x80000002 that of a bad
    // argument. Calls that return a pointer give null instead.
    EXPECT_EQ(client.setMmsPortName(0, "MIX"), (kerr_t)0x80000003);
    EXPECT_EQ(client.periodicHandle(50), (kerr_t)0x80000003);
    EXPECT_EQ(client.synchronizeMms(0, 2), (kerr_t)0x80000003);
    EXPECT_EQ(client.getMms(0), nullptr);
    EXPECT_EQ(client.component(0), nullptr);
    // A refused initialize must leave the unit untouched: the next call with a valid id still
    // returns 0, not 1.
    EXPECT_EQ(client.initialize(-1, 1, 1, 0, 0, log, 1024), (kerr_t)0x80000002);
    ASSERT_EQ(client.initialize(3, 1, 2, 1, 0, log, 1024), 0);
    // A repeated initialize gives the positive 1 on a client unit, which a caller testing for
    // negative values takes as success. The server unit further down refuses the same with
    // 0x80000003.
    EXPECT_EQ(client.initialize(3, 1, 2, 1, 0, log, 1024), 1);
    EXPECT_EQ(client.disconnect(), 1) << "a free unit has nothing to disconnect";
    // 1 event, 2 fields, 1 file transferer and no directory make 4 ports, so index 3 is the file
    // transferer, whose name is still empty.
    EXPECT_EQ(client.portCount(), 4u);
    EXPECT_EQ(client.component(3)->portname()[0], 0) << "a unit without directories still lays out the rest";

    ComControl::ServerUnit server;
    EXPECT_EQ(server.connect(kLoopback, 1), (kerr_t)0x80000003);
    EXPECT_EQ(server.disconnect(), (kerr_t)0x80000003);
    EXPECT_EQ(server.runCallback(), (kerr_t)0x80000003);
    EXPECT_FALSE(server.isConnected());
    ASSERT_EQ(server.initialize(0, 1, 2, 1, 1, kLoopback, wake, log, 1024), 0);
    EXPECT_EQ(server.initialize(0, 1, 2, 1, 1, kLoopback, wake, log, 1024), (kerr_t)0x80000003);

    // Arguments of the forwarding operations, before any synchroniser runs.
    EXPECT_EQ(server.synchronizeMms(0, 3), (kerr_t)0x80000002);
    // Directions are 1 or 2, so 0 and 3 are both refused. The next call has a valid direction and
    // fails on its index alone, 2 being one past the two fields.
    EXPECT_EQ(server.synchronizeMms(0, 0), (kerr_t)0x80000002);
    EXPECT_EQ(server.synchronizeMms(2, 2), (kerr_t)0x80000002);
    // Preset to a value other than the expected 0, so the check also proves that the call wrote
    // its output.
    uint32_t st = 7;
    EXPECT_EQ(server.mmsSyncStatus(0, &st), 0);
    EXPECT_EQ(st, 0u) << "synchronizeMms(0, 3) left the synchroniser alone";
    EXPECT_EQ(server.mmsSyncStatus(0, nullptr), (kerr_t)0x80000002);
    // This unit has one file transferer and one directory, so index 1 is out of range for both
    // kinds; the directory call after it fails on its direction instead.
    EXPECT_EQ(server.startFileTransfer(1, "x", 1), (kerr_t)0x80000002);
    EXPECT_EQ(server.startVDirSync(0, 3), (kerr_t)0x80000002);
    // Both outputs start at 5 and must read 0 afterwards: the call clears them even when it
    // refuses the index.
    uint32_t a = 5, b = 5;
    EXPECT_EQ(server.getVDirSyncRequestedFileNum(&a, &b, 1), (kerr_t)0x80000002);
    EXPECT_EQ(a + b, 0u);
    // Directions: the editor receives ServerToClient, the console ClientToServer.
    EXPECT_TRUE(server.getFromTarget(2));
    EXPECT_FALSE(server.getFromTarget(1));
    EXPECT_TRUE(client.getFromTarget(1));
    // With true, getDirection names the direction in which the unit receives, so the two ends give
    // opposite answers.
    EXPECT_EQ(server.getDirection(true), ComControl::SYNC_SERVER_TO_CLIENT);
    EXPECT_EQ(client.getDirection(true), ComControl::SYNC_CLIENT_TO_SERVER);
}

// The two mappings read the same input differently: 0x80000005 becomes 0x80000007 from a component
// but 0x80000006 from the connection layer. Non-negative values such as 5 collapse to 0.
// 0x8000000F is the general answer, which 0x80000084 gets from both.
TEST(Units, StatusMappings) {
    const struct {
        uint32_t in, component, vcom;
    } cases[] = {
        {0, 0, 0},
        {5, 0, 0},
        {0x80000001, 0x80000002, 0x8000000F},
        {0x80000002, 0x80000005, 0x8000000F},
        {0x80000003, 0x80000008, 0x80000008},
        {0x80000004, 0x8000000F, 0x80000008},
        {0x80000005, 0x80000007, 0x80000006},
        {0x80000006, 0x80000009, 0x8000000F},
        {0x80000007, 0x8000000F, 0x8000000F},
        {0x80000080, 0x8000000F, 0x80000002},
        {0x80000081, 0x8000000F, 0x80000007},
        {0x80000082, 0x8000000F, 0x80000004},
        {0x80000083, 0x8000000F, 0x80000005},
        {0x80000084, 0x8000000F, 0x8000000F},
    };
    for (const auto& c : cases) {
        // Cast to unsigned so that a mismatch prints as the hexadecimal code used in the table,
        // not as a negative number.
        EXPECT_EQ((uint32_t)AbstractUnit::fromUnitComponentErr((kerr_t)c.in), c.component) << std::hex << c.in;
        EXPECT_EQ((uint32_t)AbstractUnit::fromVComErr((kerr_t)c.in), c.vcom) << std::hex << c.in;
    }
}

// ------------------------------------------------------------ server service

TEST(Service, UninitialisedServiceRefusesAll) {
    WakeNobody wake;
    ComControl::ServerService service;
    // Neither refused initialize may leave the service half set up, which the isInitialized check
    // confirms.
    EXPECT_EQ(service.initialize(0u, wake), (kerr_t)0x80000002);
    EXPECT_EQ(service.initialize((ComControl::ClientUnit*)nullptr, 1, wake), (kerr_t)0x80000002);
    EXPECT_FALSE(service.isInitialized());
    // The service reports the uninitialised state as 0x80000008, where a unit reports 0x80000003.
    EXPECT_EQ(service.listen("127.0.0.1", 1), (kerr_t)0x80000008);
    EXPECT_EQ(service.runCallback(), (kerr_t)0x80000008);
    EXPECT_EQ(service.notifyPrmChanged(), (kerr_t)0x80000008);
    EXPECT_EQ(service.periodicHandle(50), (kerr_t)0x80000008);
    EXPECT_EQ(service.disconnect(), (kerr_t)0x80000008);
    // The callbacks return nothing, so their outcome is read from lastCallbackResult. Only
    // onConnected leaves it at 0 here; the other three need an initialised service.
    service.onConnected(0, 0);
    EXPECT_EQ(service.lastCallbackResult(), 0);
    service.onAccepted(0, 0, 1);
    EXPECT_EQ(service.lastCallbackResult(), (kerr_t)0x80000008);
    service.onReceived(0, 1);
    EXPECT_EQ(service.lastCallbackResult(), (kerr_t)0x80000008);
    service.onDisconnected(0, 1);
    EXPECT_EQ(service.lastCallbackResult(), (kerr_t)0x80000008);
}

namespace {

// Whether the far side closed the connection within 5 s.
bool serviceClosedByPeer(int fd) {
    // poll also reports POLLIN at the end of the stream. recv then gives 0 for an orderly close or
    // -1 for a reset, and both count as closed; a received byte or a timeout gives false.
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 5000) != 1) return false;
    char c;
    return recv(fd, &c, 1, 0) <= 0;
}

// A console of client units over fixture-free components: events only.
class ServiceFixture : public ::testing::Test {
protected:
    // Sizes the unit and log arrays, so an override of unitCount must not return more than this.
    static constexpr uint32_t kMostUnits = 15;
    // Two units unless a case asks for more.
    virtual uint32_t unitCount() const { return 2; }
    void SetUp() override {
        (void)freshDebugOutput();
        owner.begin("svcTest");
        // An ASSERT inside the lambda leaves only the lambda, not SetUp itself; the failure is
        // still recorded and gtest then skips the test body.
        owner.run([&] {
            for (uint32_t k = 0; k < unitCount(); ++k) {
                // The id equals the array index, so "connected 1;" in a log names units[1]. One
                // event port and no fields or directories means that no Store is needed.
                ASSERT_EQ(units[k].initialize((int)k, 1, 0, 0, 0, logs[k], 4096), 0);
                ASSERT_EQ(units[k].setEventPortName(0, "EVT"), 0);
            }
            ASSERT_EQ(service.initialize(units, unitCount(), owner), 0);
            ASSERT_GE(vsocktest::onFreePort((long)ComControl::ServerService::SVC_E_FAILED, &port,
                                            [this](uint16_t q) { return service.listen("127.0.0.1", q); }),
                      0);
            // Set once the service is initialised and listening. Accepted, received and lost
            // sessions reach the units through this runCallback, so without it the logs would stay
            // empty.
            owner.dispatch = [this] { (void)service.runCallback(); };
        });
    }
    void TearDown() override {
        // Sockets still listed are closed here, including those the service has already dropped
        // from its side.
        for (int fd : clients) close(fd);
        owner.run([&] {
            // Cleared before the disconnect and in the owner thread, so no later wake-up calls
            // back into a fixture that is being taken down.
            owner.dispatch = nullptr;
            (void)service.disconnect();
        });
        (void)owner.release();
    }
    // From 127.0.0.1 first, then from an address of its own each (one
    // address holds one of the two units), or from the address given.
    int connectClient(const char* from = nullptr) {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        const std::string source = from != nullptr ? from : "127.0.0." + std::to_string(1 + made++);
        sockaddr_in local = vsocktest::loopbackAddress(0);
        (void)inet_pton(AF_INET, source.c_str(), &local.sin_addr);
        sockaddr_in sa = vsocktest::loopbackAddress(port);
        // Binding before connecting fixes the source address, which is what the service counts
        // shares by. Success only means that the system completed the connection; the service may
        // still close it, so a refusal shows up later, not as -1.
        if (bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
            ::connect(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0) {
            close(fd);
            return -1;
        }
        // The fixture owns the descriptor from here on; cases close it through closeClient, not
        // directly.
        clients.push_back(fd);
        return fd;
    }
    // The descriptor must still be in the list. Removing it keeps TearDown from closing the same
    // number again after the system may have given it to another socket.
    void closeClient(int fd) {
        close(fd);
        clients.erase(std::find(clients.begin(), clients.end(), fd));
    }
    // Read in the owner thread, where the units change. A negative id means that the unit is free,
    // a positive one that it holds a session.
    int8_t session(uint32_t k) {
        int8_t s = 0;
        owner.run([&] { s = units[k].sessionId(); });
        return s;
    }
    // The unit holding the client's connection, once it holds it; -1 when
    // none does within 5 s.
    int unitOf(int fd) {
        // The client's own address and port are what the service sees as its peer, so they
        // identify the unit. The socket must still be open; a failed connectClient (-1) ends here
        // with -1.
        sockaddr_in own{};
        socklen_t length = sizeof own;
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&own), &length) != 0) return -1;
        int found = -1;
        (void)vsocktest::waitFor([&] {
            // One pass over all units runs as a single job in the owner thread, so no unit can
            // change hands between the isFree check and the reading of its peer.
            owner.run([&] {
                for (uint32_t k = 0; k < unitCount() && found < 0; ++k) {
                    auto* c = dynamic_cast<VCOM::VComAbstractSocket*>(units[k].connection());
                    VCOM::VComSocketAddress peer;
                    uint16_t port = 0;
                    uint32_t address = 0;
                    // Sockets bound to two addresses can share a port: both
                    // must match.
                    if (!units[k].isFree() && c != nullptr && c->getDestination(peer, port) >= 0 &&
                        port == ntohs(own.sin_port) && VCOM::peerAddressOf(peer, address) &&
                        address == ntohl(own.sin_addr.s_addr))
                        found = (int)k;
                }
            });
            return found >= 0;
        }, 5000);
        return found;
    }
    vcomtest::OwnerThread owner;
    ComControl::ClientUnit units[kMostUnits];
    ConnectLog logs[kMostUnits];
    ComControl::ServerService service;
    uint16_t port = 0;
    std::vector<int> clients;
    int made = 0;
};

}  // namespace

TEST_F(ServiceFixture, SessionsTakeTheFirstFreeUnit) {
    const int a = connectClient();
    ASSERT_GE(a, 0);
    // Waiting for the first session before opening the second connection fixes which client gets
    // unit 0 and which unit 1.
    ASSERT_TRUE(vsocktest::waitFor([&] { return logs[0].contains("connected 0;"); }, 20000));
    EXPECT_TRUE(debugOutput().contains("ServerService::socketAccepted portId = 0, newSessionId = " +
                                       std::to_string(session(0))));
    EXPECT_TRUE(debugOutput().contains("ip = 7f000001"));
    // Sixteen bytes hold the longest dotted IPv4 text, 15 characters, and its terminator.
    std::string peer(16, '\0');
    int32_t family = 0;
    owner.run([&] { (void)units[0].peerAddress().get(family, &peer[0], (uint32_t)peer.size()); });
    EXPECT_EQ(family, 4);
    EXPECT_STREQ(peer.c_str(), "127.0.0.1");
    const int b = connectClient();
    ASSERT_GE(b, 0);
    ASSERT_TRUE(vsocktest::waitFor([&] { return logs[1].contains("connected 1;"); }, 20000));
    EXPECT_GT(session(0), 0);
    EXPECT_GT(session(1), 0);
    EXPECT_NE(session(0), session(1));

    // Every unit holds a session: an accept finds none and prints nothing;
    // events of a session nobody holds are refused.
    debugOutput().clear();
    kerr_t accepted = 0, received = 0, lost = 0;
    // The three events and the reading of their results share one job, so no real socket event can
    // overwrite lastCallbackResult in between.
    owner.run([&] {
        service.onAccepted(0, 0, 3);
        accepted = service.lastCallbackResult();
        service.onReceived(0, 9);
        received = service.lastCallbackResult();
        service.onDisconnected(0, 9);
        lost = service.lastCallbackResult();
    });
    // 0x80000006 says that no unit is left for an accept; 0x80000007 says that no unit holds the
    // session named.
    EXPECT_EQ(accepted, (kerr_t)0x80000006);
    EXPECT_EQ(received, (kerr_t)0x80000007);
    EXPECT_EQ(lost, (kerr_t)0x80000007);
    EXPECT_FALSE(debugOutput().contains("ServerService::socketAccepted"));

    // The first client leaves: its unit is free and the next client takes it.
    closeClient(a);
    ASSERT_TRUE(vsocktest::waitFor([&] { return logs[0].contains("disconnected 0;"); }, 20000));
    EXPECT_LT(session(0), 0);
    EXPECT_TRUE(debugOutput().contains("ClientUnit::socketDisconnected portId = 0"));
    ASSERT_GE(connectClient(), 0);
    // The whole text is compared, so unit 0 must have gone through exactly one disconnect and one
    // new connection, and unit 1 must not have been disturbed.
    ASSERT_TRUE(vsocktest::waitFor([&] { return logs[0].text() == "connected 0;disconnected 0;connected 0;"; },
                                   20000));
    EXPECT_EQ(logs[1].text(), "connected 1;");
}

// Every unit taken: a newcomer is served only in place of a unit of an
// address holding more than its share (one of two), and then not an online
// editor's, and one whose peer has not registered before the others.
TEST_F(ServiceFixture, OnlyAnAddressOverItsShareGivesWayAUnit) {
    const int a = connectClient("127.0.0.1");
    ASSERT_TRUE(vsocktest::waitFor([&] { return logs[0].contains("connected 0;"); }, 20000));
    const int b = connectClient("127.0.0.2");
    ASSERT_TRUE(vsocktest::waitFor([&] { return logs[1].contains("connected 1;"); }, 20000));
    for (const char* from : {"127.0.0.2", "127.0.0.3"}) {
        const int refused = connectClient(from);
        ASSERT_GE(refused, 0);
        EXPECT_TRUE(serviceClosedByPeer(refused)) << from << ": nobody holds more than one";
    }
    EXPECT_EQ(logs[0].text() + logs[1].text(), "connected 0;connected 1;");

    // Both units of one address, the quieter registered, the other not: the
    // unregistered goes first; then, the registered one online, nothing.
    closeClient(b);
    ASSERT_TRUE(vsocktest::waitFor([&] { return logs[1].contains("disconnected 1;"); }, 20000));
    // Moves the clock so that the next client's activity is 100 ms younger, which makes unit 0 the
    // quieter of the two.
    oswrap_test_Advance1ms(100);
    const int c = connectClient("127.0.0.1");
    ASSERT_EQ(unitOf(c), 1);
    // Unit 0 is now quieter but registered and unit 1 is not, so the outcome shows that
    // registration counts before silence.
    owner.run([&] { units[0].setHandshakeDone(); });
    const int d = connectClient("127.0.0.3");
    EXPECT_TRUE(serviceClosedByPeer(c)) << "the peer that has not registered gives way";
    ASSERT_EQ(unitOf(d), 1);
    closeClient(d);
    ASSERT_TRUE(vsocktest::waitFor([&] { return session(1) < 0; }, 20000));
    const int e = connectClient("127.0.0.1");
    ASSERT_EQ(unitOf(e), 1);
    // With both registered, silence alone would pick unit 0; being online is what protects it.
    owner.run([&] {
        units[0].setOnline();
        units[1].setHandshakeDone();
    });
    const int f = connectClient("127.0.0.3");
    EXPECT_TRUE(serviceClosedByPeer(e)) << "the editor is online, and quieter";
    ASSERT_EQ(unitOf(f), 1);
    EXPECT_EQ(logs[0].text(), "connected 0;") << "the online editor kept its unit";
    // The 0 is the port id and not the unit: unit 0 never disconnected, as its log shows, so this
    // line comes from unit 1.
    EXPECT_TRUE(debugOutput().contains("ClientUnit::socketDisconnected portId = 0"));
    (void)a;
}

// Fifteen units, an online editor and five more of its computer among
// them: churning peers of fifteen other addresses never take its unit.
class ServiceOf15 : public ServiceFixture {
protected:
    uint32_t unitCount() const override { return kMostUnits; }
};

TEST_F(ServiceOf15, AnOnlineEditorKeepsItsUnitWhileOthersChurn) {
    const int editor = connectClient("127.0.0.1");
    const int editorUnit = unitOf(editor);
    ASSERT_GE(editorUnit, 0);
    owner.run([&] {
        units[editorUnit].setHandshakeDone();
        units[editorUnit].setOnline();
    });
    // Connects and marks the holding unit as registered; gives -1 when no unit took the connection
    // within the wait.
    const auto registered = [&](const std::string& from) {
        const int fd = connectClient(from.c_str());
        const int k = unitOf(fd);
        if (k >= 0) owner.run([&] { units[k].setHandshakeDone(); });
        return k >= 0 ? fd : -1;
    };
    std::vector<int> itsComputer;
    for (int i = 0; i < 4; ++i) {
        itsComputer.push_back(registered("127.0.0.1"));
        ASSERT_GE(itsComputer.back(), 0);
    }
    std::deque<int> churning;
    // Nine more addresses with one unit each bring the total to 1 + 4 + 9 = 14, and the
    // unregistered client below fills the fifteenth. The editor's address then holds six.
    for (int i = 10; i < 19; ++i) {
        churning.push_back(registered("127.0.0." + std::to_string(i)));
        ASSERT_GE(churning.back(), 0);
    }
    // The last of the editor's computer, not registered: it goes first.
    const int unregistered = connectClient("127.0.0.1");
    ASSERT_GE(unitOf(unregistered), 0);
    for (int i = 20; i < 35; ++i) {
        const std::string from = "127.0.0." + std::to_string(i);
        oswrap_test_Advance1ms(200);
        if (i == 20) {
            churning.push_back(connectClient(from.c_str()));
            EXPECT_TRUE(serviceClosedByPeer(unregistered)) << "its computer held six";
            ASSERT_GE(unitOf(churning.back()), 0);
            continue;
        }
        // The editor is the oldest of the five, but online, so the first of the other four gives
        // way.
        if (i == 21) {
            // Five: the quietest of them after the editor gives way.
            churning.push_back(registered(from));
            ASSERT_GE(churning.back(), 0);
            EXPECT_TRUE(serviceClosedByPeer(itsComputer.front()));
            continue;
        }
        // The editor's computer holds four now, the share: a newcomer waits
        // for a free unit.
        EXPECT_TRUE(serviceClosedByPeer(connectClient(from.c_str()))) << from;
        const int leaving = churning.front();
        churning.pop_front();
        // Looked up before the close, because unitOf reads the address from the open socket. The
        // wait after the close matters too: a newcomer arriving before the unit is free would be
        // refused.
        const int k = unitOf(leaving);
        ASSERT_GE(k, 0);
        closeClient(leaving);
        ASSERT_TRUE(vsocktest::waitFor([&] { return session((uint32_t)k) < 0; }, 20000));
        churning.push_back(registered(from));
        ASSERT_GE(churning.back(), 0) << from;
    }
    // Exactly one entry shows that the editor never lost its unit, not even to get it back later.
    EXPECT_EQ(logs[editorUnit].text(), "connected " + std::to_string(editorUnit) + ";");
    EXPECT_EQ(unitOf(editor), editorUnit);
}

TEST_F(ServiceFixture, ConsoleDisconnectFreesTheUnitOnceReported) {
    ASSERT_GE(connectClient(), 0);
    ASSERT_TRUE(vsocktest::waitFor([&] { return logs[0].contains("connected 0;"); }, 20000));
    kerr_t r = -1;
    // Returns 0 as soon as the disconnect is asked for; the unit becomes free when the report
    // arrives, hence the wait. A second call then finds nothing to do and returns 1.
    owner.run([&] { r = units[0].disconnect(); });
    EXPECT_EQ(r, 0);
    ASSERT_TRUE(vsocktest::waitFor([&] { return logs[0].contains("disconnected 0;"); }, 20000));
    EXPECT_LT(session(0), 0);
    owner.run([&] { r = units[0].disconnect(); });
    EXPECT_EQ(r, 1);
}

TEST_F(ServiceFixture, FailuresReportConnectFailedThenDisconnected) {
    ASSERT_GE(connectClient(), 0);
    ASSERT_TRUE(vsocktest::waitFor([&] { return logs[0].contains("connected 0;"); }, 20000));
    debugOutput().clear();
    // Read before the failure, as the unit gives up its session while handling it.
    const int8_t s = session(0);
    kerr_t r = -1;
    owner.run([&] {
        service.onCommunicationFailed(0, s, VCOM::COMM_FAILED);
        r = service.lastCallbackResult();
    });
    EXPECT_EQ(r, 0);
    // Both reports arrive within the one call, in this order, so no wait is needed.
    EXPECT_EQ(logs[0].text(), "connected 0;connectFailed 0;disconnected 0;");
    const std::string out = debugOutput().text();
    const size_t failed = out.find("ClientUnit::socketCommunicationFailed portId = 0, err = 0x0");
    EXPECT_NE(failed, std::string::npos) << out;
    EXPECT_GT(out.find("ClientUnit::socketDisconnected"), failed) << out;
    EXPECT_NE(out.find("ServerService::onCommunicationFailed unitId = 0"), std::string::npos) << out;
}

// A console that accepts and then never answers: the unit's period also
// runs the parameter synchronisers, so the association is given up after
// 5000 ms and the owner hears of it.
TEST(Units, AnAssociationThePeerNeverAnswersIsGivenUpByThePeriod) {
    (void)freshDebugOutput();
    Store store;
    ASSERT_TRUE(store.build());
    uint16_t port = 0;
    // A bare socket that accepts and never sends, so the unit's request stays unanswered.
    const int listener = vsocktest::plainListener(&port);
    ASSERT_GE(listener, 0);
    vcomtest::OwnerThread owner;
    owner.begin("unitTimeout");
    ConnectLog log;
    ComControl::ServerUnit unit;
    std::vector<DeviceControl::IFacade*> facades;
    owner.run([&] {
        uint16_t task = 0;
        (void)oswrap_GetTskId(&task);
        // Opened in the owner thread, with an id made from that thread's task number.
        ASSERT_TRUE(store.openSync(facades, 0x10000u + task));
        ASSERT_EQ(unit.initialize(0, 1, kFieldCount, 0, kDirCount, kLoopback, owner, log, 0x100000), 0);
        ASSERT_EQ(nameEditorPorts(unit), 0);
        for (uint32_t i = 0; i < kFieldCount; ++i)
            ASSERT_EQ(unit.registMms(i, kFields[i].name, facades[i], nullptr, 0, kTag), 0);
        owner.dispatch = [&] { (void)unit.runCallback(); };
        ASSERT_EQ(unit.connect(kLoopback, port), 0);
    });
    const int peer = accept(listener, nullptr, nullptr);
    ASSERT_GE(peer, 0);
    ASSERT_TRUE(vsocktest::waitFor([&] { return log.contains("connected 0;"); }, 20000));

    // Nothing received yet: the time since the last reception reads 0, also
    // when the clock moves on between the caller's reading and the unit's.
    uint32_t sinceReceived = 1, sinceSent = 1;
    owner.run([&] {
        oswrap_test_Advance1ms(1000);
        // The unit's own clock reading is 1 ms later than t. An unsigned difference of t and t + 1
        // would wrap to 0xFFFFFFFF, which the expected 0 rules out.
        const uint32_t t = now1ms();
        oswrap_test_Advance1ms(1);
        sinceReceived = unit.msSinceReceived(t);
        sinceSent = unit.msSinceSent(t);
    });
    EXPECT_EQ(sinceReceived, 0u);
    EXPECT_EQ(sinceSent, 0u);

    uint32_t st = 9;
    int changes = 0;
    debugOutput().clear();
    owner.run([&] {
        ASSERT_EQ(unit.synchronizeMms(0, ComControl::SYNC_SERVER_TO_CLIENT), 0);
        // Taken after the start, so a change reported by the start itself is not counted and
        // giving up must add exactly one.
        changes = log.stateChanges;
        // 99 periods of 50 ms make 4950 ms, just short of the limit, so the field is still busy;
        // the next period reaches 5000 and returns it to idle. The elapsed time comes from the
        // argument, not from the moved clock.
        for (int i = 0; i < 99; ++i) (void)unit.periodicHandle(50);
        (void)unit.mmsSyncStatus(0, &st);
    });
    EXPECT_EQ(st, (uint32_t)ComControl::MMS_SYNC_BUSY);
    owner.run([&] {
        (void)unit.periodicHandle(50);
        (void)unit.mmsSyncStatus(0, &st);
    });
    EXPECT_EQ(st, (uint32_t)ComControl::MMS_SYNC_IDLE);
    EXPECT_EQ(log.stateChanges, changes + 1);
    EXPECT_TRUE(debugOutput().contains("--------------------------------Mixing\n"));

    // The extra runCallback lets the unit handle its disconnect before dispatch is cleared and the
    // facades go.
    owner.run([&] {
        (void)unit.disconnect();
        (void)unit.runCallback();
        owner.dispatch = nullptr;
        store.closeAll();
    });
    (void)owner.release();
    // Fields leave the broker only after their facades were released and the owner thread has
    // ended.
    store.unregister();
    close(peer);
    close(listener);
}
