// The console role's OSC server "OSCServer" on UDP port 49900, beside its
// SCP server, in a network namespace of its own, with oscpack clients on
// 127.0.0.x: an SCP session and the OSC client of the same number see each
// other's changes, and a sender outside the accepted peers is not served.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "KSDP/tests/netns_util.h"
#include "OSCServer/OscCore/tests/osc_test_client.h"
#include "console_process.h"

using namespace onlinetest;
using osctest::OscSeen;
using osctest::OscTestClient;

namespace {

const char kOscInside[] = "RV8_CONSOLE_OSC_INSIDE";
constexpr int kOscPort = 49900;
constexpr uint16_t kOscScpPort = 49280;

// One SCP connection: lines out, the line beginning with a prefix in.
class OscScpLine {
public:
    ~OscScpLine() {
        if (m_fd >= 0) close(m_fd);
    }
    bool connect() {
        m_fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(kOscScpPort);
        (void)inet_pton(AF_INET, "127.0.0.1", &a.sin_addr);
        return m_fd >= 0 && ::connect(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    }
    bool send(const std::string& line) {
        const std::string l = line + "\n";
        return ::send(m_fd, l.data(), l.size(), MSG_NOSIGNAL) == (ssize_t)l.size();
    }
    bool waitLine(const std::string& prefix, int ms) {
        return waitUntil(
            [&] {
                pollfd p{m_fd, POLLIN, 0};
                while (poll(&p, 1, 0) > 0) {
                    char b[4096];
                    const ssize_t n = recv(m_fd, b, sizeof b, 0);
                    if (n <= 0) break;
                    m_text.append(b, (size_t)n);
                }
                const size_t at = m_text.find(prefix);
                if (at == std::string::npos) return false;
                m_text.erase(0, at + prefix.size());
                return true;
            },
            ms);
    }

private:
    int m_fd = -1;
    std::string m_text;
};

bool oscServing(ConsoleProcess& console) {
    return waitUntil([&] { return !console.running() || console.log().find("OSC listens on") != std::string::npos; },
                     60000) &&
           console.running();
}

void inOscNetwork(const char* test, void (*side)()) {
    if (getenv(kOscInside) != nullptr) return side();
    const char* unshare = netnstest::namespaceCommand();
    if (unshare == nullptr) GTEST_SKIP() << "the OSC server's test needs a network namespace of its own";
    EXPECT_EQ(netnstest::runInside(unshare, kOscInside, test, "ip link set lo up"), 0)
        << "the run inside the namespace failed (its output is above)";
}

void oscCrossSide() {
    ConsoleProcess console;
    console.addSetting("EtherPortEmu = lo");
    ASSERT_TRUE(console.start("RV8"));
    ASSERT_TRUE(console.waitReady()) << console.log();
    ASSERT_TRUE(oscServing(console)) << console.log();
    ASSERT_TRUE(waitUntil([&] { return tcpListening(kOscScpPort, console.pid()); }, 30000));

    // SCP sessions 0 and 1; the OSC client takes user id 1.
    OscScpLine first, second;
    ASSERT_TRUE(first.connect());
    ASSERT_TRUE(second.connect());
    OscTestClient osc;
    osc.setServer(kOscPort);
    // The server may be moving to the console's own address as the first
    // datagram comes (UDP loses it): a client repeats its keep-alive.
    OscSeen s;
    bool kept = false;
    for (int i = 0; i < 10 && !kept; ++i) {
        // Its longest period: a store below may run long on a loaded machine.
        osc.send("/kosc:req/keepalive", {"i:100000"});
        kept = osc.waitFor("/kosc:ok/keepalive", s, 1000);
    }
    ASSERT_TRUE(kept) << console.log();

    ASSERT_TRUE(second.send("set MIXER:Current/InCh/Fader/Level 0 0 -1000"));
    ASSERT_TRUE(second.waitLine("OK set MIXER:Current/InCh/Fader/Level 0 0 -1000", 5000));
    ASSERT_TRUE(osc.waitFor("/kosc:notify/set/MIXER:Current/InCh/Fader/Level/1/1", s, 5000))
        << "SCP session 1's change reaches OSC client 1";
    ASSERT_FALSE(s.args.empty());
    EXPECT_EQ(s.args[0], "i:-1000");

    osc.send("/kosc:req/set/MIXER:Current/InCh/Fader/Level/1/1", {"i:-500"});
    ASSERT_TRUE(osc.waitFor("/kosc:ok/set/MIXER:Current/InCh/Fader/Level/1/1", s, 5000));
    EXPECT_TRUE(second.waitLine("NOTIFY set MIXER:Current/InCh/Fader/Level 0 0 -500", 5000))
        << "OSC client 1's change reaches SCP session 1";
    EXPECT_TRUE(first.waitLine("NOTIFY set MIXER:Current/InCh/Fader/Level 0 0 -500", 5000));

    // A scene stored and recalled over SCP: the OSC client hears of the
    // store and of both steps of the recall, the scene found again by its
    // name.
    ASSERT_TRUE(first.send("ssupdate_ex scene_a 5"));
    ASSERT_TRUE(first.waitLine("OK ssupdate_ex", 5000));
    ASSERT_TRUE(osc.waitFor("/kosc:notify/ssupdate_ex", s, 10000)) << "the store reaches OSC at once";
    EXPECT_EQ(s.args, (std::vector<std::string>{"s:scene_a", "i:5"}));
    // The bank takes the stored file up in its own time: recall once listed.
    bool listed = false;
    for (int i = 0; i < 50 && !listed; ++i) {
        ASSERT_TRUE(first.send("ssinfo_ex scene_a 5"));
        listed = first.waitLine("OK ssinfo_ex scene_a 5", 200);
    }
    EXPECT_TRUE(listed);
    // A recall runs through device control, whose notices may each wait out
    // a busy thread's queue on a loaded machine.
    ASSERT_TRUE(first.send("ssrecall_ex scene_a 5"));
    ASSERT_TRUE(osc.waitFor("/kosc:notify/ssrecall_ex", s, 40000));
    EXPECT_EQ(s.args, (std::vector<std::string>{"s:scene_a", "i:5"}));
    ASSERT_TRUE(osc.waitFor("/kosc:notify/sscurrent_ex", s, 40000));
    EXPECT_EQ(s.args, (std::vector<std::string>{"s:scene_a", "i:5", "s:unmodified"}));

    // The OSC client's own store is answered once it has run: what it asks
    // next finds the scene; one that fails is answered with its error.
    osc.send("/kosc:req/ssupdate_ex", {"s:scene_a", "i:6"});
    osc.send("/kosc:req/ssinfo_ex", {"s:scene_a", "i:6"});
    ASSERT_TRUE(osc.waitFor("/kosc:ok/ssupdate_ex", s, 40000)) << console.log();
    EXPECT_EQ(s.args, (std::vector<std::string>{"s:scene_a", "i:6"}));
    ASSERT_TRUE(osc.waitFor("/kosc:ok/ssinfo_ex", s, 5000));
    ASSERT_FALSE(s.args.empty());
    EXPECT_NE(s.args.back(), "s:empty") << "stored before it was answered";
    const std::string bank = console.dataFolder("SceneList/BankA");
    ASSERT_EQ(rename(bank.c_str(), (bank + ".kept").c_str()), 0);
    std::ofstream(bank) << "not a folder";
    osc.send("/kosc:req/ssupdate_ex", {"s:scene_a", "i:13"});
    ASSERT_TRUE(osc.waitFor("/kosc:error/ssupdate_ex", s, 40000)) << console.log();
    EXPECT_EQ(s.args, (std::vector<std::string>{"s:InternalError"}));
    ASSERT_EQ(unlink(bank.c_str()), 0);
    ASSERT_EQ(rename((bank + ".kept").c_str(), bank.c_str()), 0);
    EXPECT_EQ(console.stop(), 0) << console.log();
}

TEST(ConsoleOsc, AnScpSessionAndTheOscClientOfItsNumberSeeEachOthersChanges) {
    inOscNetwork("ConsoleOsc.AnScpSessionAndTheOscClientOfItsNumberSeeEachOthersChanges", oscCrossSide);
}

// OSC has no login: the link's accepted peers are its gate too.
void oscPeersSide() {
    ConsoleProcess console;
    console.addSetting("LinkAcceptedPeers = 127.0.0.1");
    ASSERT_TRUE(console.start("RV8"));
    ASSERT_TRUE(console.waitReady()) << console.log();
    ASSERT_TRUE(oscServing(console)) << console.log();
    OscTestClient outside("127.0.0.2");
    outside.setServer(kOscPort);
    outside.send("/kosc:req/mtrstart/MIXER:Current/InCh/PreFader", {"i:100"});
    outside.send("/kosc:req/prmnum");
    EXPECT_TRUE(outside.drain(1000).empty());
    EXPECT_TRUE(waitUntil([&] { return console.log().find("datagrams from 127.0.0.2 are refused") != std::string::npos; },
                          5000))
        << console.log();
    OscTestClient inside("127.0.0.1");
    inside.setServer(kOscPort);
    inside.send("/kosc:req/prmnum");
    OscSeen s;
    EXPECT_TRUE(inside.waitFor("/kosc:ok/prmnum", s, 5000));
    EXPECT_EQ(console.stop(), 0) << console.log();
}

TEST(ConsoleOsc, SendersOutsideTheAcceptedPeersAreNotServed) {
    inOscNetwork("ConsoleOsc.SendersOutsideTheAcceptedPeersAreNotServed", oscPeersSide);
}

}  // namespace
