// The console role's SCP server "SCPServer" on TCP port 49280, in a network
// namespace of its own, with plain socket clients on 127.0.0.1: changes
// reach the other clients, the session count and its limit, scene
// notifications, unicast meters and the accepted peers.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "KSDP/tests/netns_util.h"
#include "console_process.h"
#include "scp_line_client.h"

using namespace onlinetest;

namespace {

const char kScpInside[] = "RV8_CONSOLE_SCP_INSIDE";
constexpr uint16_t kScpPort = 49280;

bool scpListening(ConsoleProcess& console) {
    return waitUntil([&] { return !console.running() || tcpListening(kScpPort, console.pid()); }, 60000) &&
           console.running();
}

// The console role's hook reads no parameters: the count as the thread
// writes it to "CommSession/SCP/SessionNum", from its log line.
// times: how often the count must have been n by now.
bool sessionsLogged(ConsoleProcess& console, int n, int times = 1) {
    const std::string line = "\"CommSession/SCP/SessionNum\" " + std::to_string(n) + "\n";
    return waitUntil(
        [&] {
            const std::string log = console.log();
            int seen = 0;
            for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++seen;
            return seen >= times;
        },
        5000);
}

// The console's error lines and the SCP server's own, for a step that did
// not come (a session it closed says so there).
std::string errorLines(ConsoleProcess& console) {
    std::string out;
    std::istringstream lines(console.log());
    for (std::string line; std::getline(lines, line);)
        if (line.find("[E]") != std::string::npos || line.find("ScpServer - ") != std::string::npos)
            out += line + "\n";
    return out;
}

void inScpNetwork(const char* test, void (*side)()) {
    if (getenv(kScpInside) != nullptr) return side();
    const char* unshare = netnstest::namespaceCommand();
    if (unshare == nullptr) GTEST_SKIP() << "the SCP server's test needs a network namespace of its own";
    EXPECT_EQ(netnstest::runInside(unshare, kScpInside, test, "ip link set lo up"), 0)
        << "the run inside the namespace failed (its output is above)";
}

void clientsSide() {
    ConsoleProcess console;
    console.addSetting("EtherPortEmu = lo");
    ASSERT_TRUE(console.start("RV8"));
    ASSERT_TRUE(console.waitReady()) << console.log();
    ASSERT_TRUE(scpListening(console)) << console.log();
    EXPECT_NE(console.log().find("SCP listens on 0.0.0.0:49280"), std::string::npos) << console.log();

    ScpLineClient a, b;
    ASSERT_TRUE(a.connect());
    ASSERT_TRUE(b.connect());
    // The server closes a session silent for 10 s unless it keeps alive, and
    // on a loaded machine the recall below may keep both quiet longer: each
    // announces a minute (held for two).
    for (ScpLineClient* c : {&a, &b}) ASSERT_EQ(c->ask("scpmode keepalive 60000"), "OK scpmode keepalive 60000");
    EXPECT_TRUE(sessionsLogged(console, 2)) << console.log();

    // A change by A reaches B as its notification, not A.
    ASSERT_TRUE(a.send("set MIXER:Current/InCh/Fader/Level 0 0 -1000"));
    const auto sent = ScpClock::now();
    std::string line;
    ASSERT_TRUE(b.waitLine("NOTIFY set MIXER:Current/InCh/Fader/Level 0 0 -1000", 2000, &line));
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(ScpClock::now() - sent).count(), 100);
    EXPECT_TRUE(a.waitLine("OK set MIXER:Current/InCh/Fader/Level 0 0 -1000", 2000));
    EXPECT_FALSE(a.waitLine("NOTIFY set MIXER:Current/InCh/Fader/Level", 300));
    ASSERT_TRUE(b.send("get MIXER:Current/InCh/Fader/Level 0 0"));
    EXPECT_TRUE(b.waitLine("OK get MIXER:Current/InCh/Fader/Level 0 0 -1000", 2000));

    // A scene stored and recalled by A: B hears of the recall, both of the
    // new current scene.
    ASSERT_TRUE(a.send("ssupdate_ex scene_a 5"));
    ASSERT_TRUE(a.waitLine("OK ssupdate_ex", 5000)) << (a.m_lines.empty() ? "" : a.m_lines.back());
    // The bank takes the stored file up in its own time: recall once it is listed.
    bool listed = false;
    for (int i = 0; i < 50 && !listed; ++i) {
        ASSERT_TRUE(a.send("ssinfo_ex scene_a 5"));
        std::string info;
        listed = a.waitLine("OK ssinfo_ex", 200, &info);
        (void)a.waitLine("ERROR ssinfo_ex", 0);
    }
    EXPECT_TRUE(listed) << "the stored scene is listed";
    // A recall runs through device control, whose notices to a busy thread may
    // each wait out its queue (10 s) on a fully loaded machine.
    ASSERT_TRUE(a.send("ssrecall_ex scene_a 5"));
    EXPECT_TRUE(a.waitLine("OK ssrecall_ex", 40000)) << (a.m_lines.empty() ? "" : a.m_lines.back()) << "\n"
                                                     << errorLines(console);
    EXPECT_TRUE(b.waitLine("NOTIFY ssrecall_ex scene_a 5", 40000));
    EXPECT_TRUE(a.waitLine("NOTIFY sscurrent_ex scene_a 5", 40000));
    EXPECT_TRUE(b.waitLine("NOTIFY sscurrent_ex scene_a 5", 40000));

    // Unicast meters for B on a port of its choosing.
    const int udp = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in u{};
    u.sin_family = AF_INET;
    (void)inet_pton(AF_INET, "127.0.0.1", &u.sin_addr);
    ASSERT_EQ(bind(udp, reinterpret_cast<sockaddr*>(&u), sizeof u), 0);
    socklen_t len = sizeof u;
    ASSERT_EQ(getsockname(udp, reinterpret_cast<sockaddr*>(&u), &len), 0);
    const unsigned port = ntohs(u.sin_port);
    ASSERT_TRUE(b.send("event MIXER:KMDP/Unicast start 97 30 10000 " + std::to_string(port)));
    EXPECT_TRUE(b.waitLine("OK event MIXER:KMDP/Unicast", 2000));
    pollfd p{udp, POLLIN, 0};
    ASSERT_EQ(poll(&p, 1, 3000), 1) << "no meter packet came";
    char packet[2048];
    EXPECT_GT(recv(udp, packet, sizeof packet, 0), 4);
    close(udp);

    // Ten sessions at most; the count follows.
    std::vector<std::unique_ptr<ScpLineClient>> more;
    for (int i = 0; i < 8; ++i) {
        more.emplace_back(new ScpLineClient());
        ASSERT_TRUE(more.back()->connect()) << i;
    }
    EXPECT_TRUE(sessionsLogged(console, 10)) << console.log();
    ScpLineClient eleventh;
    if (eleventh.connect()) {
        (void)eleventh.send("devinfo productname");
        EXPECT_TRUE(eleventh.closedWithin(5000));
        EXPECT_FALSE(eleventh.waitLine("OK devinfo", 100));
    }
    more.pop_back();
    // Down again from the ten.
    EXPECT_TRUE(sessionsLogged(console, 9, 2)) << console.log();
    EXPECT_EQ(console.stop(), 0) << console.log();
}

TEST(ConsoleScp, ClientsSeeEachOthersChangesScenesAndMeters) {
    inScpNetwork("ConsoleScp.ClientsSeeEachOthersChangesScenesAndMeters", clientsSide);
}

// SCP has no login: the link's accepted peers are its gate.
void peersSide() {
    ConsoleProcess console;
    console.addSetting("LinkAcceptedPeers = 127.0.0.1");
    ASSERT_TRUE(console.start("RV8"));
    ASSERT_TRUE(console.waitReady()) << console.log();
    ASSERT_TRUE(scpListening(console)) << console.log();
    ScpLineClient outside;
    ASSERT_TRUE(outside.connect("127.0.0.2"));
    (void)outside.send("devinfo productname");
    EXPECT_TRUE(outside.closedWithin(5000));
    EXPECT_EQ(outside.received, 0u);
    EXPECT_NE(console.log().find("a session from 127.0.0.2 is refused"), std::string::npos) << console.log();
    ScpLineClient inside;
    ASSERT_TRUE(inside.connect("127.0.0.1"));
    ASSERT_TRUE(inside.send("devinfo protocolver"));
    EXPECT_TRUE(inside.waitLine("OK devinfo protocolver", 3000));
    EXPECT_EQ(console.stop(), 0) << console.log();
}

TEST(ConsoleScp, PeersOutsideTheAcceptedNetworksAreClosedUnanswered) {
    inScpNetwork("ConsoleScp.PeersOutsideTheAcceptedNetworksAreClosedUnanswered", peersSide);
}

}  // namespace
