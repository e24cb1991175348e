// The program in its console role, in a network namespace of its own,
// against an editor-side link unit in this process over 127.0.0.1: what the
// console shows before the handshake, its answer to a registration and the
// client type it clears when the editor leaves; and raw peers that hold its
// units without registering or send an event it can never answer.
#include <arpa/inet.h>
#include <errno.h>
#include <netinet/in.h>

#include <gtest/gtest.h>

#include <string.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "KSDP/tests/netns_util.h"
#include "OrvaneCore/OrvaneEventMaker.h"
#include "MMS/IField.h"
#include "OrvaneCore/OrvaneUnitIdentity.h"
#include "OrvaneTestControlLink.h"
#include "KMDP/KMDPClient.h"
#include "KMDP/KMDPServer.h"
#include "TMS/SystemThread.h"
#include "comctrl/Core/DirectorySynchronizeProtocol.h"
#include "comctrl/Core/EventMessengerProtocol.h"
#include "comctrl/Core/tests/comctrl_test_util.h"
#include "comctrl/Core/tests/unit_link.h"
#include "console_process.h"
#include "link_test_peer.h"

using namespace onlinetest;

namespace {

const char kInside[] = "RV8_CONSOLE_ROLE_INSIDE";

// A text of the editor end's copy of a field (index at level 1).
std::string readText(unitlink::EditorSync& editor, uint32_t field, const char* path, unsigned int index = 0) {
    std::string out = "<unreadable>";
    editor.inOwner([&] {
        DeviceControl::IFacade* f = editor.store.writers[field];
        const char* root = unitlink::kFields[field].name;
        unsigned int fast[5] = {}, levels = 0;
        if (f->cnvStrToFastAddr(fast, &levels, 5, root, path, (unsigned int)strlen(path)) < 0) return;
        unsigned int at[5] = {0, index, 0, 0, 0};
        KVariant v;
        if (f->getPrmFast(&v, nullptr, root, fast, at, levels, 0) < 0 || v.toString() == nullptr) return;
        out = v.toString();
    });
    return out;
}

// Where the console's identity leaf lies in the editor unit's copy of "Property".
std::string identityPath(unitlink::EditorSync& editor, const char* leaf) {
    std::string path;
    editor.inOwner([&] { path = ORVANE::unitIdentityPath(*editor.store.writers[9], unitlink::kFields[9].name, leaf); });
    return path;
}

bool propertyRead(unitlink::EditorSync& editor) { return editor.mmsStatuses().substr(9, 1) == "2"; }

// The events the editor end has run so far, in order: the answer waited for
// may be followed at once by one nobody asked for (the console's
// "onSynchronized" after a list refresh), so a step looks at all of them.
std::vector<std::string> events(unitlink::EditorSync& editor) {
    std::vector<std::string> all;
    editor.inOwner([&] { all = editor.setup.executor.all; });
    return all;
}

// Whether an event after the first from begins with name and holds part.
bool ranSince(unitlink::EditorSync& editor, size_t from, const char* name, const char* part = "") {
    const std::vector<std::string> all = events(editor);
    for (size_t i = from; i < all.size(); ++i)
        if (all[i].compare(0, strlen(name), name) == 0 && all[i].find(part) != std::string::npos) return true;
    return false;
}

// The events since from, one a line, for a step that did not come.
std::string eventsSince(unitlink::EditorSync& editor, size_t from) {
    const std::vector<std::string> all = events(editor);
    std::string out;
    for (size_t i = from; i < all.size(); ++i) out += all[i] + "\n";
    return out.empty() ? "no event" : out;
}

void inOwnNetwork(const char* test, void (*side)(), const char* setup = "ip link set lo up") {
    runInOwnNetwork(kInside, test, side, setup);
}

// The namespace of the meter case: the console's announced interface
// "veth0" at 127.0.0.2, while the editor reaches it at 127.0.0.1.
const char kAnnouncedElsewhere[] = "ip link set lo up && ip link add veth0 type veth peer name veth1 && "
                                   "ip addr add 127.0.0.2/32 dev veth0 && ip link set veth1 up && ip link set veth0 up";

// An editor-side unit connects to the console and reads its "Property" field.
void connectAndRead(unitlink::EditorSync& editor, ConsoleProcess& console) {
    ASSERT_TRUE(editor.begin());
    ASSERT_GE(editor.connect((uint16_t)50368), 0);
    ASSERT_TRUE(waitUntil([&] { return propertyRead(editor); }, 30000, [&] { editor.tick(); }))
        << editor.log.text() << console.log();
}

void consoleSide() {
    ConsoleProcess console;
    ASSERT_TRUE(console.start());
    ASSERT_TRUE(console.waitReady()) << console.log();
    ASSERT_EQ(console.ask("account-password abc12345"), "OK");
    const std::string stored = ORVANE::storedPassword("abc12345");
    ASSERT_EQ(stored.size(), 24u);

    TMS::TMSystem tms;
    ASSERT_EQ(vsock_wrappedSocketInitModule(), 0);
    {
        unitlink::EditorSync editor;
        connectAndRead(editor, console);
        if (::testing::Test::HasFatalFailure()) return;
        EXPECT_EQ(readText(editor, 9, identityPath(editor, "ProductName").c_str()), "RV8S");
        EXPECT_EQ(readText(editor, 9, identityPath(editor, "ProtocolVersion").c_str()), "1.0");
        EXPECT_TRUE(readText(editor, 9, "UserAccount/Unit/Password") == stored) << "not the first account's";
        for (unsigned int slot : {0u, 1u, 14u}) EXPECT_EQ(readText(editor, 9, "Status/CommSession/ClientType", slot), "");

        // Registration: device control prepares, then "onSetClientType".
        std::string name, fields;
        ASSERT_EQ(ORVANE::OrvaneEventMaker::setClientTypeEvent(name, fields, ORVANE::OrvaneEventMaker::CLIENT_EDITOR,
                                                               2),
                  0);
        kerr_t sent = -1;
        size_t mark = events(editor).size();
        editor.inOwner([&] { sent = editor.unit.sendEvent(0, 0, name.c_str(), fields.c_str()); });
        ASSERT_GE(sent, 0);
        EXPECT_TRUE(waitUntil([&] { return ranSince(editor, mark, "onSetClientType"); }, 20000,
                              [&] { editor.tick(); }))
            << eventsSince(editor, mark);
        EXPECT_TRUE(waitUntil([&] { return readText(editor, 9, "Status/CommSession/ClientType") == "Editor"; },
                              20000, [&] { editor.tick(); }));
        // A password changed on the console reaches the unit password too
        // (registered first: a client has 10 s to register).
        ASSERT_EQ(console.ask("account-password other-one"), "OK");
        EXPECT_TRUE(waitUntil([&] { return readText(editor, 9, "UserAccount/Unit/Password") ==
                                           ORVANE::storedPassword("other-one"); },
                              20000, [&] { editor.tick(); }));


        // scene it asked for and the meters it asked for.
        mark = events(editor).size();
        editor.inOwner([&] { sent = editor.unit.sendEvent(0, 0, "RequestSelectedCH", ""); });
        EXPECT_TRUE(waitUntil([&] { return ranSince(editor, mark, "ChangeSelectedCH"); }, 20000,
                              [&] { editor.tick(); }))
            << eventsSince(editor, mark);
        ASSERT_EQ(ORVANE::OrvaneEventMaker::recallSceneEvent(name, fields, "C1"), 0);  // no bank C
        mark = events(editor).size();
        editor.inOwner([&] { sent = editor.unit.sendEvent(0, 0, name.c_str(), fields.c_str()); });
        EXPECT_TRUE(waitUntil([&] { return ranSince(editor, mark, "onSetWarningMessage", "WMID_CANNOT_RECALL"); },
                              20000, [&] { editor.tick(); }))
            << eventsSince(editor, mark);
        ASSERT_EQ(ORVANE::OrvaneEventMaker::requestMeterEvent(name, fields, "unicast", "start", "all", "30", "10000"),
                  0);
        editor.inOwner([&] { sent = editor.unit.sendEvent(0, 0, name.c_str(), fields.c_str()); });
        EXPECT_TRUE(waitUntil([&] { return console.log().find("unicast meters for peer 0") != std::string::npos; },
                              20000, [&] { editor.tick(); }));
        // An idle editor's keep-alives are answered: fifteen of them, 15 s of
        // its clock at least, without the link falling silent. Its clock moves
        // only by ticks, far faster than the console's: each keep-alive's
        // answer is awaited in real time before the clock moves on, so a
        // console slowed by a loaded machine is not taken for a silent one.
        // (While the editor still reads folders its own requests keep the
        // link busy and no keep-alive is due.)
        int answered = 0;
        for (int i = 0; i < 4000 && answered < 15; ++i) {
            const int sent = editor.keepAlives.load();
            // (Taken before the tick: the answer may be in before it returns.)
            const uint32_t heard = editor.lastReceived();
            editor.tick();
            if (editor.keepAlives.load() == sent) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                continue;
            }
            if (!waitUntil([&] { return (int32_t)(editor.lastReceived() - heard) > 0; }, 10000)) break;
            ++answered;
        }
        EXPECT_EQ(answered, 15);
        EXPECT_EQ(editor.drops.load(), 0);
        EXPECT_TRUE(editor.isConnected());
        // An unknown event is refused by the console.
        editor.inOwner([&] { (void)editor.unit.sendEvent(0, 0, "NoSuchEvent", ""); });
        editor.tick(4);
        EXPECT_TRUE(console.running());
        editor.stop();
    }
    {
        // The peer that left is no client any more.
        unitlink::EditorSync again;
        connectAndRead(again, console);
        if (::testing::Test::HasFatalFailure()) return;
        // Its slot is cleared when the console has seen it go, which may come
        // after the new peer's first read.
        EXPECT_TRUE(waitUntil([&] { return readText(again, 9, "Status/CommSession/ClientType") == ""; }, 20000,
                              [&] { again.tick(); }))
            << readText(again, 9, "Status/CommSession/ClientType");
        again.stop();
    }
    EXPECT_EQ(vsock_wrappedSocketEndModule(), 0);
    const std::string log = console.log();
    EXPECT_EQ(log.find("abc12345"), std::string::npos);
    EXPECT_EQ(log.find(stored), std::string::npos) << "a password in the console's output";
    EXPECT_EQ(console.stop(), 0) << console.log();
}

TEST(ConsoleRole, AnEditorUnitReadsTheConsoleRegistersAndLeaves) {
    inOwnNetwork("ConsoleRole.AnEditorUnitReadsTheConsoleRegistersAndLeaves", consoleSide);
}

// ------------------------------------------------------------------ meters

const uint8_t kForgedLevel = 0x5A;

// Counts the blocks the editor's meter receiver takes, the console's apart
// from the ones a test sender fills with kForgedLevel.
class MeterBlocks : public KMDP::IClientMeterDataAccessor, public KMDP::IKMDPClientCallback {
public:
    kerr_t decodeMeterPacket(const KMDP::MeterDataBlockHeaderEx&, const uint8_t* values, uint32_t length) override {
        (length > 0 && values != nullptr && values[0] == kForgedLevel ? forged : console).fetch_add(1);
        return 0;
    }
    void onReceivedMeterPacket(KMDP::KMDPClient&) override {}
    std::atomic<int> console{0};
    std::atomic<int> forged{0};
};

// One block of kForgedLevel values per meter, for a sender of the test.
class ForgedLevels : public KMDP::IServerMeterDataAccessor {
public:
    kerr_t encodeMeterPacket(KMDP::IMeterBuffer& buffer, const KMDP::MeterId& id, uint32_t, uint32_t) override {
        const uint8_t values[8] = {kForgedLevel, kForgedLevel, kForgedLevel, kForgedLevel,
                                   kForgedLevel, kForgedLevel, kForgedLevel, kForgedLevel};
        (void)buffer.addBlock(KMDP::METER_FORMAT_LEVEL, id, values, 0, 8, false);
        return 0;
    }
    void issueEvent(KMDP::ISSUE_EVENT_TYPE) override {}
};

// Sends kForgedLevel meters from `from` to the editor's meter port on
// 127.0.0.1 with the console's product id for ms, or until `done`, reading
// the receiver meanwhile.
void sendForged(const char* from, int ms, KMDP::KMDPClient& receiver,
                const std::function<bool()>& done = nullptr) {
    ForgedLevels levels;
    KMDP::KMDPServer sender;
    ASSERT_EQ(sender.initialize(&levels, from, KMDP::SendProductId(127, 0, 0, 1, 0, 0, 0, 0), "RV8", "127.0.0.1", 0,
                                50272, 10, 0),
              0);
    ASSERT_EQ(sender.startMeter(KMDP::makeMeterId(1, 0), 30, 0, KMDP::KMDPServer::COUNT_ALL), 0);
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < until && !(done && done())) {
        (void)sender.run(KMDP::KMDPServer::RUN_RELEASE | KMDP::KMDPServer::RUN_FILL);
        (void)receiver.receive();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    (void)sender.finalize();
}

// The editor reaches the console at 127.0.0.1 while the console announces
// itself at 127.0.0.2: the meters it asks for over the link come from the
// address it reached and pass its receiver (source and product id both that
// address, as the editor's own receiver checks), and meters from any other
// source still do not.
void metersSide() {
    ConsoleProcess console;
    console.addSetting("EtherPortEmu = veth0");
    ASSERT_TRUE(console.start());
    ASSERT_TRUE(console.waitReady()) << console.log();
    ASSERT_TRUE(waitUntil([&] { return console.log().find("announced on veth0 (127.0.0.2)") != std::string::npos; },
                          20000))
        << console.log();

    TMS::TMSystem tms;
    ASSERT_EQ(vsock_wrappedSocketInitModule(), 0);
    {
        MeterBlocks blocks;
        KMDP::KMDPClient receiver;
        ASSERT_EQ(receiver.setSource("127.0.0.1"), 0);
        ASSERT_EQ(receiver.initialize(&blocks, &blocks, "0.0.0.0", KMDP::SendProductId(127, 0, 0, 1, 0, 0, 0, 0), "RV8",
                                      "239.192.0.164", 50272, 0),
                  0);
        unitlink::EditorSync editor;
        connectAndRead(editor, console);
        if (::testing::Test::HasFatalFailure()) return;
        std::string name, fields;
        ASSERT_EQ(ORVANE::OrvaneEventMaker::setClientTypeEvent(name, fields, ORVANE::OrvaneEventMaker::CLIENT_EDITOR,
                                                               2),
                  0);
        const size_t from = events(editor).size();
        editor.inOwner([&] { (void)editor.unit.sendEvent(0, 0, name.c_str(), fields.c_str()); });
        ASSERT_TRUE(waitUntil([&] { return ranSince(editor, from, "onSetClientType"); }, 20000,
                              [&] { editor.tick(); }))
            << eventsSince(editor, from);
        ASSERT_EQ(ORVANE::OrvaneEventMaker::requestMeterEvent(name, fields, "unicast", "start", "all", "30", "10000"),
                  0);
        editor.inOwner([&] { (void)editor.unit.sendEvent(0, 0, name.c_str(), fields.c_str()); });
        EXPECT_TRUE(waitUntil([&] { return blocks.console.load() > 0; }, 20000, [&] {
            editor.tick();
            (void)receiver.receive();
        })) << console.log();
        EXPECT_NE(console.log().find("unicast meters for peer 0 from 127.0.0.1"), std::string::npos) << console.log();

        // The console's stopped: well-formed meters from another address
        // are not taken, the same from the console's address are.
        ASSERT_EQ(ORVANE::OrvaneEventMaker::requestMeterEvent(name, fields, "unicast", "stop", "all", "30", "10000"),
                  0);
        editor.inOwner([&] { (void)editor.unit.sendEvent(0, 0, name.c_str(), fields.c_str()); });
        // A second of them shows that none is taken (a span, not a wait for
        // something); the same from the console's address are taken.
        sendForged("127.0.0.3", 1000, receiver);
        EXPECT_EQ(blocks.forged.load(), 0) << "meters from another source were taken";
        sendForged("127.0.0.1", 20000, receiver, [&] { return blocks.forged.load() > 0; });
        EXPECT_GT(blocks.forged.load(), 0) << "the test's meters are well formed";
        (void)receiver.finalize();
        editor.stop();
    }
    EXPECT_EQ(vsock_wrappedSocketEndModule(), 0);
    EXPECT_EQ(console.stop(), 0) << console.log();
}

TEST(ConsoleRole, MetersAskedForOverTheLinkComeFromTheAddressTheEditorReached) {
    inOwnNetwork("ConsoleRole.MetersAskedForOverTheLinkComeFromTheAddressTheEditorReached", metersSide,
                 kAnnouncedElsewhere);
}

// ------------------------------------------------------------ hostile peers

// A raw TCP client of the console's link on 127.0.0.1.
class RawPeer {
public:
    // receiveBuffer: a small window, for a peer that reads nothing.
    bool connect(uint16_t port = 50368, int receiveBuffer = 0) {
        m_Fd = socket(AF_INET, SOCK_STREAM, 0);
        if (m_Fd < 0) return false;
        if (receiveBuffer > 0) (void)setsockopt(m_Fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return ::connect(m_Fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    }
    ~RawPeer() {
        if (m_Fd >= 0) close(m_Fd);
    }
    bool sendAll(const std::vector<uint8_t>& bytes) {
        size_t at = 0;
        while (at < bytes.size()) {
            pollfd p{m_Fd, POLLOUT, 0};
            if (poll(&p, 1, 5000) <= 0) return false;
            const ssize_t n = send(m_Fd, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL);
            if (n <= 0) return false;
            at += (size_t)n;
        }
        return true;
    }
    // True once the console has closed the connection (what it sends is
    // read, counted and dropped); false after ms.
    bool closedWithin(int ms) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < until) {
            pollfd p{m_Fd, POLLIN, 0};
            if (poll(&p, 1, 100) <= 0) continue;
            char b[4096];
            const ssize_t n = recv(m_Fd, b, sizeof b, MSG_DONTWAIT);
            if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) return true;
            if (n > 0) received += (size_t)n;
        }
        return false;
    }

    size_t received = 0;

private:
    int m_Fd = -1;
};

// A frame of the link's stream: port name, length, payload.
std::vector<uint8_t> frame(const char* port, const std::vector<uint8_t>& payload) {
    std::vector<uint8_t> f(8, 0);
    memcpy(f.data(), port, strnlen(port, 4));
    const uint32_t n = (uint32_t)payload.size();
    for (int i = 0; i < 4; ++i) f[4 + i] = (uint8_t)(n >> (24 - 8 * i));
    f.insert(f.end(), payload.begin(), payload.end());
    return f;
}

// A peer that sends what no editor sends loses its link at once.
void hostileSide() {
    ConsoleProcess console;
    ASSERT_TRUE(console.start());
    ASSERT_TRUE(console.waitReady()) << console.log();

    // An event whose answer can never fit the stream's ring: the link goes
    // at once instead of holding the frame and reading nothing more.
    {
        RawPeer peer;
        ASSERT_TRUE(peer.connect());
        const std::vector<uint8_t> keepAlive = comctrltest::eventOfSize("KeepAlive", 0x100000);
        ASSERT_EQ(keepAlive.size(), 0x100000u);
        ASSERT_TRUE(peer.sendAll(frame("EEVT", keepAlive)));
        EXPECT_TRUE(peer.closedWithin(20000));
        EXPECT_TRUE(waitUntil([&] { return console.log().find("above the stream's") != std::string::npos; }, 5000))
            << console.log();
    }

    // A peer that asks and asks and never reads the answers: once the
    // stream is full, a few answers wait and the next one drops the link.
    {
        RawPeer peer;
        ASSERT_TRUE(peer.connect(50368, 4096));
        uint8_t m[64];
        uint32_t n = 0;
        ASSERT_EQ(ComControl::DirectorySynchronizeProtocol::Encode(
                      m, sizeof m, &n, ComControl::DirectorySynchronizeProtocol::CMD_FINISH_DIR_SYNC, "SceneA", 7, 0),
                  0);
        std::vector<uint8_t> burst;
        const std::vector<uint8_t> one = frame("DS_A", std::vector<uint8_t>(m, m + n));
        for (int i = 0; i < 1000; ++i) burst.insert(burst.end(), one.begin(), one.end());
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < until && peer.sendAll(burst)) {
        }
        EXPECT_TRUE(peer.closedWithin(20000));
        EXPECT_TRUE(waitUntil([&] { return console.log().find("answers wait unread") != std::string::npos; }, 5000))
            << console.log().substr(0, 4000);
    }

    EXPECT_TRUE(console.running());
    EXPECT_EQ(console.stop(), 0) << console.log();
}

// Every unit held by a peer that never registers: each loses its unit (at
// the registration limit, shortened from the link's 10 s), and a real editor
// connects afterwards.
void idleSide() {
    ConsoleProcess console;
    const unsigned int limitMs = 3000;
    console.addSetting("LinkHandshakeLimitMs = " + std::to_string(limitMs));
    ASSERT_TRUE(console.start());
    ASSERT_TRUE(console.waitReady()) << console.log();
    {
        std::vector<std::unique_ptr<RawPeer>> idle;
        for (int i = 0; i < 15; ++i) {
            idle.emplace_back(new RawPeer());
            ASSERT_TRUE(idle.back()->connect()) << i;
        }
        for (auto& p : idle) EXPECT_TRUE(p->closedWithin(30000));
        const std::string dropped = "has not registered after " + std::to_string(limitMs) + " ms; dropped";
        EXPECT_TRUE(waitUntil([&] { return console.log().find(dropped) != std::string::npos; }, 5000))
            << console.log();

        TMS::TMSystem tms;
        ASSERT_EQ(vsock_wrappedSocketInitModule(), 0);
        {
            unitlink::EditorSync editor;
            connectAndRead(editor, console);
            editor.stop();
        }
        EXPECT_EQ(vsock_wrappedSocketEndModule(), 0);
    }
    EXPECT_TRUE(console.running());
    EXPECT_EQ(console.stop(), 0) << console.log();
}

// The accepted peers are the link's only gate: a peer outside them is closed
// before any message, in either direction.
void gateSide() {
    ConsoleProcess console;
    console.addSetting("LinkAcceptedPeers = 10.9.9.0/24");
    ASSERT_TRUE(console.start());
    ASSERT_TRUE(console.waitReady()) << console.log();
    RawPeer peer;
    ASSERT_TRUE(peer.connect());
    std::vector<uint8_t> m(64);
    uint32_t n = 0;
    ASSERT_EQ(ComControl::EventMessengerProtocol::Encode_Event(m.data(), (uint32_t)m.size(), &n, "KeepAlive", "", 0), 0);
    m.resize(n);
    (void)peer.sendAll(frame("EEVT", m));
    EXPECT_TRUE(peer.closedWithin(5000));
    EXPECT_EQ(peer.received, 0u);
    EXPECT_NE(console.log().find("not among the accepted peers"), std::string::npos) << console.log();
    EXPECT_NE(console.log().find("for 10.9.9.0/24"), std::string::npos);
    EXPECT_EQ(console.log().find("peer 0 connected"), std::string::npos) << "no unit was taken";
    EXPECT_EQ(console.stop(), 0) << console.log();
}

TEST(ConsoleRole, PeersOutsideTheAcceptedNetworksAreClosed) {
    inOwnNetwork("ConsoleRole.PeersOutsideTheAcceptedNetworksAreClosed", gateSide);
}

TEST(ConsoleRole, HostilePeersLoseTheirUnits) { inOwnNetwork("ConsoleRole.HostilePeersLoseTheirUnits", hostileSide); }

TEST(ConsoleRole, IdlePeersLoseTheirUnits) { inOwnNetwork("ConsoleRole.IdlePeersLoseTheirUnits", idleSide); }

// Two clients registering one after the other, as two editors whose
// handshakes crossed do (each saw no other editor yet, so neither looked):
// one editor holds the console at a time, and one client at a time sends its
// memories into it; a second is refused and loses its link, and nothing is
// set aside or cleared for it. Another tablet beside an editor goes on.
struct Registration {
    ORVANE::OrvaneEventMaker::ClientType type;
    int direction;
};

struct RegistrationCase {
    const char* name;
    Registration first, second;
    const char* refusal;  // the reason logged; null when the second goes on
};

using ORVANE::OrvaneEventMaker;
const RegistrationCase kRegistrationCases[] = {
    {"TwoEditorsSending", {OrvaneEventMaker::CLIENT_EDITOR, 1}, {OrvaneEventMaker::CLIENT_EDITOR, 1},
     "another editor holds the console"},
    {"AnEditorSendingBesideOneTaking", {OrvaneEventMaker::CLIENT_EDITOR, 2}, {OrvaneEventMaker::CLIENT_EDITOR, 1},
     "another editor holds the console"},
    {"TwoEditorsTaking", {OrvaneEventMaker::CLIENT_EDITOR, 2}, {OrvaneEventMaker::CLIENT_EDITOR, 2},
     "another editor holds the console"},
    {"AnEditorSendingBesideATabletSending", {OrvaneEventMaker::CLIENT_MIRELO, 1}, {OrvaneEventMaker::CLIENT_EDITOR, 1},
     "another client is sending its memories"},
    {"ATabletTakingBesideAnEditor", {OrvaneEventMaker::CLIENT_EDITOR, 1}, {OrvaneEventMaker::CLIENT_MIRELO, 2},
     nullptr},
};

void PrintTo(const RegistrationCase& c, std::ostream* out) { *out << c.name; }

// How the holding client leaves: its connection closed (as when it is
// killed), or gone silent (as when the link is cut).
enum Leaving { LEAVES_CLOSED, LEAVES_SILENT };

// The peers' keep-alives, at most one a second, from the waits' steps.
struct Peers {
    std::vector<LinkTestPeer*> alive;
    std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();
    void step() {
        if (std::chrono::steady_clock::now() - last < std::chrono::seconds(1)) return;
        last = std::chrono::steady_clock::now();
        for (LinkTestPeer* p : alive) (void)p->keepAlive();
    }
    void drop(LinkTestPeer* peer) { alive.erase(std::remove(alive.begin(), alive.end(), peer), alive.end()); }
};

// The console's answer to the peer's registration within ms.
bool answered(LinkTestPeer& peer, Peers& peers, int ms) {
    return waitUntil([&] {
        std::vector<uint8_t> m;
        while (peer.frame("EEVT", m, 100)) {
            const char *name = nullptr, *text = nullptr;
            uint32_t tag = 0;
            (void)ComControl::EventMessengerProtocol::Decode_Event(m.data(), (uint32_t)m.size(), nullptr, 0, &tag, &name,
                                                                   &text);
            if (name != nullptr && strcmp(name, "onSetClientType") == 0) return true;
        }
        return false;
    }, ms, [&] { peers.step(); });
}

bool registered(LinkTestPeer& peer, Peers& peers, const Registration& r) {
    return peer.connect("127.0.0.1") && peer.registerClient(r.type, r.direction) && answered(peer, peers, 20000);
}

const RegistrationCase* g_Registration = nullptr;
Leaving g_Leaving = LEAVES_CLOSED;

void secondRegistrationSide() {
    const RegistrationCase& c = *g_Registration;
    ConsoleProcess console;
    ASSERT_TRUE(console.start());
    ASSERT_TRUE(console.waitReady()) << console.log();
    Peers peers;
    std::unique_ptr<LinkTestPeer> first(new LinkTestPeer()), second(new LinkTestPeer());
    peers.alive = {first.get(), second.get()};
    ASSERT_TRUE(registered(*first, peers, c.first)) << console.log();
    const size_t from = console.log().size();
    ASSERT_TRUE(second->connect("127.0.0.1"));
    ASSERT_TRUE(second->registerClient(c.second.type, c.second.direction));
    if (c.refusal == nullptr) {
        EXPECT_TRUE(answered(*second, peers, 20000)) << console.log();
        EXPECT_EQ(console.log().find("refused", from), std::string::npos) << console.log();
        return;
    }
    peers.drop(second.get());
    EXPECT_TRUE(second->closedWithin(10000)) << console.log();
    EXPECT_NE(console.log().find(std::string("peer 241 refused: ") + c.refusal, from), std::string::npos)
        << console.log();
    // Nothing was prepared for the refused one.
    EXPECT_EQ(console.log().find("memories kept aside for unit 1"), std::string::npos) << console.log();
    // The first one holds the console as before.
    const std::string holder = c.first.type == OrvaneEventMaker::CLIENT_EDITOR ? "OK 0:Editor" : "OK 0:Mirelo";
    EXPECT_EQ(console.ask("clients"), holder);
    EXPECT_EQ(console.log().find("peer 240 left"), std::string::npos) << console.log();
    EXPECT_EQ(console.stop(), 0) << console.log();
}

class SecondRegistration : public ::testing::TestWithParam<RegistrationCase> {};

TEST_P(SecondRegistration, IsRefusedWhileTheFirstHoldsTheConsole) {
    g_Registration = &GetParam();
    inOwnNetwork(("Console/SecondRegistration.IsRefusedWhileTheFirstHoldsTheConsole/" + std::string(GetParam().name))
                     .c_str(),
                 secondRegistrationSide);
}

INSTANTIATE_TEST_SUITE_P(Console, SecondRegistration, ::testing::ValuesIn(kRegistrationCases),
                         [](const ::testing::TestParamInfo<RegistrationCase>& info) {
                             return std::string(info.param.name);
                         });

// The console's claim ends with the client that holds it, whichever way it
// leaves: the next editor sends its memories in, and only its own end puts
// the console's memories back.
void claimReleasedSide() {
    ConsoleProcess console;
    ASSERT_TRUE(console.start());
    ASSERT_TRUE(console.waitReady()) << console.log();
    const Registration sending{OrvaneEventMaker::CLIENT_EDITOR, 1};
    Peers peers;
    std::unique_ptr<LinkTestPeer> first(new LinkTestPeer()), second(new LinkTestPeer());
    peers.alive = {first.get()};
    ASSERT_TRUE(registered(*first, peers, sending)) << console.log();
    size_t from = console.log().size();
    if (g_Leaving == LEAVES_CLOSED) {
        first.reset();
    } else {
        // Its link cut: nothing more comes from it, nor is read.
        peers.drop(first.get());
    }
    ASSERT_TRUE(waitUntil([&] { return console.log().find("peer 240 left", from) != std::string::npos; }, 30000))
        << console.log();
    EXPECT_TRUE(waitUntil([&] { return console.log().find("the memories kept aside are back", from) !=
                                       std::string::npos; }, 20000)) << console.log();
    from = console.log().size();
    peers.alive = {second.get()};
    EXPECT_TRUE(registered(*second, peers, sending)) << "the claim outlived its client\n" << console.log();
    EXPECT_EQ(console.log().find("refused", from), std::string::npos) << console.log();
    // The console's edit waits for nothing: the first's end engaged no hold
    // for the second's memories, nor does the second's claim.
    EXPECT_EQ(console.ask("level 0 -700"), "OK");
    EXPECT_EQ(console.log().find("writes wait for the memories", from), std::string::npos) << console.log();
    from = console.log().size();
    second.reset();
    // Its unit is the first's again, free since the first left.
    EXPECT_TRUE(waitUntil([&] { return console.log().find("peer 240 (127.0.0.1) left unfinished; edits wait for the memories",
                                                          from) != std::string::npos; }, 20000)) << console.log();
    EXPECT_TRUE(waitUntil([&] { return console.log().find("the memories kept aside are back", from) !=
                                       std::string::npos; }, 20000)) << console.log();
    EXPECT_EQ(console.log().find("were not back within"), std::string::npos) << console.log();
    EXPECT_EQ(console.stop(), 0) << console.log();
}

class ClaimEnds : public ::testing::TestWithParam<Leaving> {};

TEST_P(ClaimEnds, WithTheClientThatHeldIt) {
    g_Leaving = GetParam();
    const std::string name = GetParam() == LEAVES_CLOSED ? "Closed" : "Silent";
    inOwnNetwork(("Console/ClaimEnds.WithTheClientThatHeldIt/" + name).c_str(), claimReleasedSide);
}

INSTANTIATE_TEST_SUITE_P(Console, ClaimEnds, ::testing::Values(LEAVES_CLOSED, LEAVES_SILENT),
                         [](const ::testing::TestParamInfo<Leaving>& info) {
                             return std::string(info.param == LEAVES_CLOSED ? "Closed" : "Silent");
                         });

// SIGTERM and SIGINT end the console as "quit" does: the backups are
// written, so an edit made just before the signal is there at the next start.
void stopSignalSide() {
    ConsoleProcess console;
    ASSERT_TRUE(console.start());
    for (const int number : {SIGTERM, SIGINT}) {
        const std::string name = number == SIGTERM ? "Term" : "Int";
        SCOPED_TRACE(name);
        ASSERT_TRUE(console.waitReady()) << console.log();
        ASSERT_EQ(console.ask("channel-name 0 " + name), "OK");
        ASSERT_EQ(kill(console.pid(), number), 0);
        ASSERT_TRUE(waitUntil([&] { return !console.running(); }, 30000)) << console.log();
        EXPECT_EQ(console.stop(), 0) << "an end of its own, not the signal's";
        EXPECT_NE(console.log().find("interrupted: the console ends"), std::string::npos) << console.log();
        ASSERT_TRUE(console.start());
        ASSERT_TRUE(console.waitReady()) << console.log();
        EXPECT_EQ(console.ask("channel-name 0"), "OK " + name);
    }
}

TEST(ConsoleRole, StopSignalsEndItInOrder) { inOwnNetwork("ConsoleRole.StopSignalsEndItInOrder", stopSignalSide); }

TEST(ConsoleRole, RefusesSettingsThatMakeNoConsole) {
    ConsoleProcess console;
    ASSERT_TRUE(console.start("RV9"));
    EXPECT_TRUE(waitUntil([&] { return !console.running(); }, 30000));
    EXPECT_EQ(console.stop(), 1);
    EXPECT_NE(console.log().find("names no known model"), std::string::npos) << console.log();
}

}  // namespace
