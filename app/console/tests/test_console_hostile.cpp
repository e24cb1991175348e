// The console role under a hostile peer, one case a row: the program in a
// network namespace of its own, attacked over loopback through the link, SCP
// (TCP 49280), the health reports (TCP 49312) and OSC (UDP 49900). Each
// attack must be refused or bounded while a plain SCP client is served, the
// console keeps what it stores (a channel name set before), its memory stays
// near where it was, and it ends cleanly.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <dirent.h>
#include <sys/statvfs.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "KSDP/tests/netns_util.h"
#include "OrvaneCore/OrvaneSceneFileKeeper.h"
#include "OrvaneCore/SyncStatusInfo.h"
#include "OSCServer/OscCore/tests/osc_test_client.h"
#include "SCP/ScpUtil.h"
#include "SCP/tests/scp_line_client.h"
#include "console_process.h"
#include "fsw/fsw.h"
#include "klib/klib_base64.h"
#include "link_test_peer.h"

using namespace onlinetest;
using scptest::ScpLineClient;

namespace {

const char kHostileInside[] = "RV8_CONSOLE_HOSTILE_INSIDE";
constexpr uint16_t kHostileScpPort = 49280;
constexpr uint16_t kHostileV2iPort = 49312;
constexpr int kHostileOscPort = 49900;
// What the console may grow by while it is attacked (sanitizer heaps move
// by tens of megabytes on their own).
constexpr long kHostileMemoryGrowthKb = 128 * 1024;

long residentKb(pid_t pid) {
    std::istringstream status(readAll("/proc/" + std::to_string(pid) + "/status"));
    for (std::string line; std::getline(status, line);)
        if (line.compare(0, 6, "VmRSS:") == 0) return atol(line.c_str() + 6);
    return -1;
}

size_t logCount(ConsoleProcess& console, const std::string& text) {
    const std::string log = console.log();
    size_t n = 0;
    for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
    return n;
}

bool logged(ConsoleProcess& console, const std::string& text, int ms = 5000) {
    return waitUntil([&] { return logCount(console, text) > 0; }, ms);
}

// An SCP line of a file block: "fwrite PATH OFFSET LENGTH ENCODED SUM BASE64".
std::string fileBlockLine(const std::string& path, uint32_t offset, const std::string& bytes) {
    char text[2048] = {};
    uint32_t length = 0;
    (void)klib_encodeBase64(text, &length, sizeof text, bytes.data(), (uint32_t)bytes.size());
    const uint16_t sum = SCP::scp_calcChecksum(reinterpret_cast<const uint8_t*>(bytes.data()), (uint32_t)bytes.size());
    return "fwrite " + path + " " + std::to_string(offset) + " " + std::to_string(bytes.size()) + " " +
           std::to_string(length) + " " + std::to_string(sum) + " " + std::string(text, length);
}

// A whole upload over one health session: the answer to its opening, then
// to its close.
std::string upload(ScpLineClient& c, const std::string& name, const std::string& bytes) {
    const std::string path = "V2I:/firmware/" + name;
    const uint16_t sum = SCP::scp_calcChecksum(reinterpret_cast<const uint8_t*>(bytes.data()), (uint32_t)bytes.size());
    const std::string opened = c.ask("fopenw " + path + " " + std::to_string(bytes.size()) + " " + std::to_string(sum));
    if (opened.compare(0, 3, "OK ") != 0) return opened;
    for (size_t at = 0; at < bytes.size(); at += 512)
        if (c.ask(fileBlockLine(path, (uint32_t)at, bytes.substr(at, 512))).compare(0, 3, "OK ") != 0) return "fwrite";
    return c.ask("fclose " + path);
}

// A keep-alive session with the console's OSC server, its reply ("ok" or
// "okm") in reply.
bool oscKeepAlive(OscTestClient& c, int interval, OscSeen& reply) {
    c.setServer(kHostileOscPort);
    for (int i = 0; i < 10; ++i) {
        c.send("/kosc:req/keepalive", {"i:" + std::to_string(interval)});
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        while (std::chrono::steady_clock::now() < until && c.next(reply, 200))
            if (reply.address == "/kosc:ok/keepalive" || reply.address == "/kosc:okm/keepalive") return true;
    }
    return false;
}

void sendDatagram(const char* from, int port, size_t size) {
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    (void)inet_pton(AF_INET, from, &local.sin_addr);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons((uint16_t)port);
    (void)inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
    const std::string bytes(size, 'k');
    EXPECT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local), 0);
    EXPECT_EQ(sendto(fd, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to),
              (ssize_t)bytes.size());
    close(fd);
}

// A peer that registers to send its memories into the console, is answered
// (the console's memories set aside and cleared for it) and starts sending
// scene bank A: its pushes are taken.
bool registerSender(LinkTestPeer& peer) {
    return peer.registerClient(ORVANE::OrvaneEventMaker::CLIENT_EDITOR, 1) &&
           peer.eventArrives("onSetClientType", 20000) && peer.startDirSync("S_A", "SceneA");
}

// A folder's files, each name with its size.
std::string folderFiles(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* d = opendir(folder.c_str())) {
        while (dirent* e = readdir(d))
            if (e->d_name[0] != '.') names.push_back(e->d_name + (":" + std::to_string(readAll(folder + "/" + e->d_name).size())));
        closedir(d);
    }
    std::sort(names.begin(), names.end());
    std::string all;
    for (const std::string& n : names) all += n + " ";
    return all;
}

// ------------------------------------------------------------------ attacks

// Destructive and clock commands over the health server and SCP from a peer
// the gate admits but no maintenance setting names: refused unrun. From the
// maintenance peer they reach the device.
void maintenanceAttack(ConsoleProcess& console) {
    const char* const commands[] = {"initialize com:all 0", "initialize com:current 0", "reboot 0",
                                    "applyupdate x 0", "timesync 2001 1 1 0 0 0"};
    for (uint16_t port : {kHostileV2iPort, kHostileScpPort}) {
        ScpLineClient c;
        ASSERT_TRUE(c.connect("127.0.0.1", port)) << port;
        for (const char* line : commands) {
            const std::string word = std::string(line).substr(0, std::string(line).find(' '));
            EXPECT_EQ(c.ask(line), "ERROR " + word + " AccessDenied") << port << " " << line;
        }
    }
    EXPECT_TRUE(logged(console, "\"initialize\" from 127.0.0.1:")) << console.log();
    EXPECT_EQ(logCount(console, "asks for an initialisation"), 0u) << "the handler never saw it";
    // Given the time of the countdown (a tenth of a second), nothing was
    // initialised: the channel name is checked by every case.
    EXPECT_FALSE(waitUntil([&] { return console.ask("channel-name 1") != "OK Kick"; }, 1500));
    ScpLineClient maintenance;
    ASSERT_TRUE(maintenance.connect("127.0.0.2", kHostileV2iPort));
    EXPECT_EQ(maintenance.ask("reboot 61"), "ERROR reboot AccessDenied") << "the handler's own limit";
    EXPECT_TRUE(logged(console, "asks for a reboot in 61 s: refused")) << console.log();
}

// The mobile-app PIN's stored form (as good as the PIN) over SCP and OSC.
void secretAttack(ConsoleProcess& console) {
    ScpLineClient c;
    ASSERT_TRUE(c.connect());
    for (const char* word : {"get", "gett", "getn"})
        EXPECT_EQ(c.ask(std::string(word) + " MIXER:Setup/Pendrel/Password 0 0"),
                  std::string("ERROR ") + word + " AccessDenied");
    OscTestClient osc;
    OscSeen s;
    ASSERT_TRUE(oscKeepAlive(osc, 5000, s)) << console.log();
    osc.send("/kosc:req/get/MIXER:Setup/Pendrel/Password/1/1");
    ASSERT_TRUE(osc.waitFor("/kosc:error/get", s, 3000));
    EXPECT_EQ(s.args, (std::vector<std::string>{"s:AccessDenied"}));
}

// Datagrams longer than OSC takes, from an accepted and a refused sender:
// dropped, logged once, and OSC serves on.
void datagramAttack(ConsoleProcess& console) {
    for (const char* from : {"127.0.0.1", "127.0.0.3"})
        for (size_t size : {1473u, 2048u, 9000u, 60000u}) sendDatagram(from, kHostileOscPort, size);
    OscTestClient osc;
    OscSeen s;
    EXPECT_TRUE(oscKeepAlive(osc, 5000, s)) << console.log();
    osc.send("/kosc:req/prmnum");
    EXPECT_TRUE(osc.waitFor("/kosc:ok/prmnum", s, 3000));
    EXPECT_TRUE(logged(console, "bytes its socket takes is dropped")) << console.log();
    EXPECT_LE(logCount(console, "its socket takes is dropped"), 2u) << "a flood is one line a period";
}

// Uploads from the maintenance peer within the updater folder's limits.
void uploadAttack(ConsoleProcess& console) {
    ScpLineClient c;
    ASSERT_TRUE(c.connect("127.0.0.1", kHostileV2iPort));
    EXPECT_EQ(c.ask("fopenw V2I:/firmware/huge.bin 268435457 0"), "ERROR fopenw AccessDenied") << "above 256 MiB";
    for (const char* name : {"a.bin", "b.bin", "c.bin", "d.bin"})
        EXPECT_EQ(upload(c, name, std::string(700, name[0])).compare(0, 9, "OK fclose"), 0) << name;
    EXPECT_EQ(upload(c, "e.bin", "e"), "ERROR fopenw AccessDenied") << "the folder holds four";
    EXPECT_EQ(upload(c, "..", "x"), "ERROR fopenw AccessDenied") << "no file of the folder";
    EXPECT_EQ(upload(c, "a.bin", "replaced").compare(0, 9, "OK fclose"), 0) << "a replaced file takes no room";
    const std::string updater = console.root() + "/run/velmor/updater/";
    EXPECT_EQ(readAll(updater + "a.bin"), "replaced");
    EXPECT_EQ(readAll(updater + "e.bin"), "");
    EXPECT_TRUE(logged(console, "the folder holds as many files as it may")) << console.log();
}

// Sessions of an SCP or health port held by clients of 127.0.0.4 on, as
// many of each address as `held` gives, each answered once more in turn,
// the largest holder's last (the quietest of all is then another's).
struct HeldSession {
    int address;
    std::unique_ptr<ScpLineClient> client;
};

// Answered within a bound that only catches a hang: a session the console
// refuses or drops is closed, and its ask ends at once.
bool scpServed(ScpLineClient& c) { return c.ask("devinfo protocolver", 10000).compare(0, 10, "OK devinfo") == 0; }

std::vector<HeldSession> holdScpSessions(uint16_t port, const std::vector<int>& held) {
    std::vector<HeldSession> live;
    for (size_t a = 0; a < held.size(); ++a)
        for (int i = 0; i < held[a]; ++i) {
            HeldSession h{(int)a, std::unique_ptr<ScpLineClient>(new ScpLineClient())};
            const std::string from = "127.0.0." + std::to_string(4 + a);
            EXPECT_TRUE(h.client->connect(from.c_str(), port) && scpServed(*h.client)) << port << " " << from;
            live.push_back(std::move(h));
        }
    const int largest = (int)(std::max_element(held.begin(), held.end()) - held.begin());
    std::stable_sort(live.begin(), live.end(), [&](const HeldSession& x, const HeldSession& y) {
        return (x.address == largest) < (y.address == largest);
    });
    for (HeldSession& h : live) {
        // Apart on the console's millisecond clock, so that the order of
        // the answers is the order of the sessions' last use (a span that
        // only grows on a loaded machine, not a wait for something).
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_TRUE(scpServed(*h.client)) << port << " " << h.address;
    }
    return live;
}

// Whether the console still holds a connection on its port (one open or
// its peer's end not yet taken up).
bool holdsConnections(ConsoleProcess& console, unsigned int port) {
    char hex[8];
    snprintf(hex, sizeof hex, ":%04X ", port);
    std::ifstream in("/proc/" + std::to_string(console.pid()) + "/net/tcp");
    std::string line;
    while (std::getline(in, line))
        if (line.find(hex) == 14 && (line.find(" 01 ") == 33 || line.find(" 08 ") == 33)) return true;
    return false;
}

// Every session held: a client of another address is refused while no
// address holds more than its share, and served at once in place of the
// longest-silent session of the one that does. All closed again at the end.
void busyScpHolders(ConsoleProcess& console, uint16_t port, const std::vector<int>& held, bool gives) {
    std::vector<HeldSession> live = holdScpSessions(port, held);
    const int largest = (int)(std::max_element(held.begin(), held.end()) - held.begin());
    const HeldSession* quietest = nullptr;
    for (const HeldSession& h : live)
        if (quietest == nullptr && h.address == largest) quietest = &h;
    std::unique_ptr<ScpLineClient> newcomer(new ScpLineClient());
    ASSERT_TRUE(newcomer->connect("127.0.0.1", port));
    EXPECT_EQ(scpServed(*newcomer), gives) << port;
    for (HeldSession& h : live)
        EXPECT_EQ(scpServed(*h.client), !(gives && &h == quietest)) << port << " " << h.address;
    live.clear();
    newcomer.reset();
    EXPECT_TRUE(waitUntil([&] { return !holdsConnections(console, port); }, 10000)) << port;
}

// Busy clients of a few addresses on SCP, the health reports and OSC: a
// newcomer takes the place of the longest-silent slot of an address holding
// more than its share, and is refused while none does.
void busyHoldersAttack(ConsoleProcess& console) {
    busyScpHolders(console, kHostileScpPort, {3, 3, 3, 1}, false);
    busyScpHolders(console, kHostileScpPort, {3, 3, 4}, true);
    busyScpHolders(console, kHostileV2iPort, {1, 1}, false);
    busyScpHolders(console, kHostileV2iPort, {2}, true);
    EXPECT_TRUE(logged(console, "every session is taken: session")) << console.log();
    EXPECT_TRUE(logged(console, "every session is taken and no address holds more than 3")) << console.log();

    // Four apps of one computer hold every OSC slot.
    std::vector<std::unique_ptr<OscTestClient>> holders;
    for (int i = 0; i < 4; ++i) {
        std::unique_ptr<OscTestClient> c(new OscTestClient("127.0.0.4"));
        c->setServer(kHostileOscPort);
        c->send("/kosc:req/keepalive", {"i:10000"});
        OscSeen s;
        ASSERT_TRUE(c->waitFor("/kosc:ok/keepalive", s, 10000)) << i;
        holders.push_back(std::move(c));
    }
    for (auto& h : holders) {
        // Apart on the console's millisecond clock (a span, not a wait for
        // something): each keep-alive is later than the one before.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        h->send("/kosc:req/keepalive", {"i:10000"});
        OscSeen s;
        EXPECT_TRUE(h->waitFor("/kosc:ok/keepalive", s, 10000));
    }
    OscTestClient late;
    late.setServer(kHostileOscPort);
    late.send("/kosc:req/keepalive", {"i:10000"});
    OscSeen s;
    // At once: well within the 10 s a slot would take to fall free by itself.
    EXPECT_TRUE(late.waitFor("/kosc:ok/keepalive", s, 5000)) << "served at once";
    // A change reaches every keep-alive client but the one that gave way.
    ScpLineClient setter;
    ASSERT_TRUE(setter.connect("127.0.0.2"));
    EXPECT_EQ(setter.ask("set MIXER:Current/InCh/Fader/Level 0 0 -1000", 10000).compare(0, 7, "OK set "), 0);
    const std::string level = "/kosc:notify/set/MIXER:Current/InCh/Fader/Level/1/1";
    for (size_t i = 0; i < holders.size(); ++i)
        EXPECT_EQ(holders[i]->waitFor(level, s, i == 0 ? 1000 : 10000), i != 0) << i;
    EXPECT_TRUE(late.waitFor(level, s, 10000));
    holders[0]->send("/kosc:req/keepalive", {"i:10000"});
    EXPECT_TRUE(holders[0]->waitFor("/kosc:error/keepalive", s, 10000)) << "told at its next request";
    EXPECT_EQ(s.args, (std::vector<std::string>{"s:Overload"}));
}

// Link peers fill every unit (15), six of them from 127.0.0.4, the last of
// those not registered: a newcomer takes that one first, then the quietest
// of the four's, and one more is refused once no address holds more than
// four.
void linkUnitsAttack(ConsoleProcess& console) {
    std::vector<std::unique_ptr<LinkTestPeer>> peers;
    // Every registered peer keeps its link alive, as a client does, from its
    // registration on: the console takes one connection at a time, so a
    // loaded one leaves later connects waiting for the kernel's retries
    // for seconds, longer than it hears an early peer out.
    LinkKeeper keeper(500);
    const auto clients = [&] {
        const std::string list = console.ask("clients");
        return std::count(list.begin(), list.end(), ':');
    };
    const auto joined = [&](const char* from) {
        peers.emplace_back(new LinkTestPeer());
        EXPECT_TRUE(peers.back()->connect(from)) << from;
        EXPECT_TRUE(peers.back()->registerClient()) << from;
        keeper.keep(*peers.back());
        return peers.back().get();
    };
    for (int i = 0; i < 5; ++i) joined("127.0.0.4");
    for (int a = 5; a < 8; ++a)
        for (int i = 0; i < (a == 7 ? 1 : 4); ++i) joined(("127.0.0." + std::to_string(a)).c_str());
    EXPECT_TRUE(waitUntil([&] { return clients() == 14; }, 15000)) << console.ask("clients");
    LinkTestPeer unregistered;
    ASSERT_TRUE(unregistered.connect("127.0.0.4"));
    EXPECT_FALSE(unregistered.closedWithin(300)) << "a free unit takes it";

    LinkTestPeer* first = joined("127.0.0.1");
    EXPECT_TRUE(unregistered.closedWithin(5000)) << "it had not registered";
    EXPECT_FALSE(first->closedWithin(300));
    LinkTestPeer* second = joined("127.0.0.2");
    EXPECT_FALSE(second->closedWithin(300));
    EXPECT_TRUE(waitUntil([&] { return clients() == 15; }, 10000)) << console.ask("clients");
    size_t gone = 0;
    for (size_t i = 0; i < 5; ++i) gone += peers[i]->closedWithin(i == 0 ? 3000 : 100) ? 1 : 0;
    EXPECT_EQ(gone, 1u) << "one of the five of 127.0.0.4";
    LinkTestPeer third;
    ASSERT_TRUE(third.connect("127.0.0.3"));
    EXPECT_TRUE(third.closedWithin(5000)) << "nobody holds more than four";
    EXPECT_TRUE(logged(console, "every unit is taken: unit")) << console.log();
    EXPECT_TRUE(logged(console, "every unit is taken and no address holds more than 4")) << console.log();
}

// OSC meters to a datagram's claimed source: a subscription lives its 10 s
// and no faster than the shortest period, keep-alive or not.
void meterAttack(ConsoleProcess& console) {
    OscTestClient victim;
    victim.setServer(kHostileOscPort);
    victim.send("/kosc:req/mtrstart/MIXER:Current/InCh/PreFader", {"i:0"});
    const auto from = std::chrono::steady_clock::now();
    size_t meters = 0;
    for (const OscSeen& m : victim.drain(2000)) meters += m.address.find("/kosc:notify/mtr/") == 0 ? 1 : 0;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
    EXPECT_GT(meters, 0u) << console.log();
    EXPECT_LE((double)meters, seconds * 1000.0 / 30.0 + 3.0) << "one every 30 ms at most";
    // Its 10 s over, the stream ends.
    std::this_thread::sleep_until(from + std::chrono::milliseconds(10500));
    (void)victim.drain(100);
    EXPECT_TRUE(victim.drain(1000).empty()) << "it ended with its subscription";
}

// A link peer pushes received files into a small volume: each within the
// folder's limits, until what is left is the reserve; the console's own
// backups go on and nothing it stores is lost.
void diskAttack(ConsoleProcess& console) {
    LinkTestPeer peer;
    ASSERT_TRUE(peer.connect("127.0.0.1"));
    ASSERT_TRUE(registerSender(peer)) << console.log();
    EXPECT_EQ(peer.push("d000", "SceneA", "a\nb.rv8s", 10), 0x80002005u) << "a control character";
    const std::string volume = console.root() + "/user";
    uint32_t last = 0, taken = 0;
    for (int i = 0; i < 40 && last == 0; ++i) {
        (void)peer.keepAlive();
        last = peer.push("d000", "SceneA", "flood" + std::to_string(i) + ".rv8s", 512 * 1024);
        if (last == 0) ++taken;
    }
    EXPECT_EQ(last, 0x80002009u) << "storage full, after " << taken;
    EXPECT_GT(taken, 0u);
    struct statvfs v;
    ASSERT_EQ(statvfs(volume.c_str(), &v), 0);
    const uint64_t free = (uint64_t)v.f_bavail * v.f_frsize;
    EXPECT_GE(free, (uint64_t)(16u << 20)) << "the reserve stays free";
    EXPECT_LT(free, (uint64_t)(17u << 20)) << "the pushes stopped at the reserve, after " << taken;
    uint32_t landed = 0;
    for (uint32_t i = 0; i < taken; ++i)
        landed += readAll(console.dataFolder("SceneList/BankA") + "/flood" + std::to_string(i) + ".rv8s").size() ==
                          512 * 1024
                      ? 1
                      : 0;
    EXPECT_EQ(landed, taken) << "every push taken is on the volume whole";
    EXPECT_TRUE(logged(console, "refused (0x80002009)")) << console.log();
}

// A volume that fills while a push is under way (another writer takes the
// room after the push was let in): storage full, one line, the old file.
void volumeFillsAttack(ConsoleProcess& console) {
    LinkTestPeer peer;
    ASSERT_TRUE(peer.connect("127.0.0.1"));
    ASSERT_TRUE(registerSender(peer)) << console.log();
    ASSERT_EQ(peer.push("d000", "SceneA", "keep.rv8s", 10), 0u);
    const std::string kept = console.dataFolder("SceneList/BankA") + "/keep.rv8s";
    ASSERT_EQ(readAll(kept), std::string(10, 0x5A));
    const std::string filler = console.root() + "/user/filler";
    bool filled = false;
    const auto fill = [&] {
        filled = true;
        FILE* f = fopen(filler.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        const std::string block(1 << 16, 'f');
        while (fwrite(block.data(), 1, block.size(), f) == block.size() && fflush(f) == 0) {
        }
        (void)fclose(f);
    };
    EXPECT_EQ(peer.push("d000", "SceneA", "keep.rv8s", 1 << 20, fill), 0x80002009u);
    (void)remove(filler.c_str());
    EXPECT_TRUE(filled) << "the push was let in before the volume filled";
    EXPECT_EQ(readAll(kept), std::string(10, 0x5A)) << "the old file stays";
    EXPECT_TRUE(logged(console, "keep.rv8s could not be written")) << console.log();
    EXPECT_EQ(logCount(console, "keep.rv8s could not be written"), 1u);
    EXPECT_TRUE(peer.keepAlive());
    EXPECT_EQ(peer.push("d000", "SceneA", "keep.rv8s", 20), 0u) << "with room again, the push is taken";
}

// A peer's names in the console's log lines: escaped, so that they cannot
// end a line or forge one.
void logLineAttack(ConsoleProcess& console) {
    LinkTestPeer peer;
    ASSERT_TRUE(peer.connect("127.0.0.1"));
    ASSERT_TRUE(registerSender(peer)) << console.log();
    EXPECT_EQ(peer.push("d000", "SceneA", "x\r\n[E] forged\x1b[2J.rv8s", 10), 0x80002005u);
    EXPECT_TRUE(logged(console, "x\\x0D\\x0A[E] forged\\x1B[2J.rv8s")) << console.log();
    std::istringstream lines(console.log());
    for (std::string line; std::getline(lines, line);) {
        EXPECT_NE(line.compare(0, 10, "[E] forged"), 0) << line;
        EXPECT_EQ(line.find('\x1b'), std::string::npos) << line;
    }
}

// A TCP peer from the address given to the port on 127.0.0.1, sending the
// bytes given: true when the console closed it without a byte for it, well
// before the link drops a client that never registers (10 s).
bool closedBeforeAByte(const char* from, uint16_t port, const char* bytes) {
    ScpLineClient c;
    return c.connect(from, port) && c.sendRaw(bytes) && c.closedWithin(5000) && c.received == 0;
}

// One entry of the accepted peers that is no network: the gate takes only
// the valid one, never the wider default (loopback and the own networks).
void badGateEntryAttack(ConsoleProcess& console) {
    EXPECT_TRUE(logged(console, "LinkAcceptedPeers: \"127.0.0.300\" is no network; only 127.0.0.1/32 are taken"))
        << console.log();
    // The link's peer sends nothing: an accepted one would be heard out.
    EXPECT_TRUE(closedBeforeAByte("127.0.0.2", 50368, "")) << "the link";
    for (uint16_t port : {kHostileScpPort, kHostileV2iPort})
        EXPECT_TRUE(closedBeforeAByte("127.0.0.2", port, "devinfo protocolver\n")) << port;
    OscTestClient outside("127.0.0.2");
    outside.setServer(kHostileOscPort);
    outside.send("/kosc:req/prmnum");
    EXPECT_TRUE(outside.drain(1000).empty()) << "OSC answers a refused sender nothing";
    ScpLineClient health;
    ASSERT_TRUE(health.connect("127.0.0.1", kHostileV2iPort));
    EXPECT_EQ(health.ask("devinfo protocolver").compare(0, 14, "OK devinfo pro"), 0) << "the valid entry is served";
    LinkTestPeer link;
    ASSERT_TRUE(link.connect("127.0.0.1"));
    ASSERT_TRUE(link.registerClient());
    EXPECT_TRUE(waitUntil([&] { return console.ask("clients").find(":Mirelo") != std::string::npos; }, 10000))
        << console.ask("clients");
}

// Frames whose message lies about its size, then registrations the console
// refuses, each a line a peer causes at will: the log keeps the first line
// of each kind and source and then a count a period, so that neither it nor
// the memory log behind it (1000 records) is flooded.
void logFloodAttack(ConsoleProcess& console) {
    LinkTestPeer holder;
    ASSERT_TRUE(holder.connect("127.0.0.1"));
    ASSERT_TRUE(holder.registerClient(ORVANE::OrvaneEventMaker::CLIENT_EDITOR, 2));
    ASSERT_TRUE(waitUntil([&] { return console.ask("clients").find(":Editor") != std::string::npos; }, 10000))
        << console.ask("clients");
    const size_t before = logCount(console, "\n");
    LinkTestPeer flooder;
    ASSERT_TRUE(flooder.connect("127.0.0.6"));
    // Version 0x11, a length of 4096 for a message of 8 bytes.
    const uint8_t lying[] = {0x11, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x01};
    for (int i = 0; i < 5000; ++i) ASSERT_TRUE(flooder.sendFrame("EEVT", lying, sizeof lying)) << i;
    for (int i = 0; i < 200; ++i) {
        LinkTestPeer second;
        ASSERT_TRUE(second.connect("127.0.0.7")) << i;
        ASSERT_TRUE(second.registerClient(ORVANE::OrvaneEventMaker::CLIENT_EDITOR, 2)) << i;
        ASSERT_TRUE(second.closedWithin(10000)) << i;
        if (i % 20 == 0) (void)holder.keepAlive();
    }
    EXPECT_TRUE(logged(console, "[E] cnpGetCommand (Error:size)\n")) << "the first line is whole";
    EXPECT_TRUE(logged(console, "peer 242 refused: another editor holds the console")) << console.log();
    // Once the period is over, the count of what was held.
    EXPECT_TRUE(logged(console, "more like \"cnpGetCommand (Error:size)\" from 127.0.0.6 within 10 s", 20000))
        << console.log();
    EXPECT_TRUE(logged(console, "more like \"OrvaneConsoleSyncThread - peer %u refused: %s; its link is dropped\" "
                                "from 127.0.0.7",
                       20000))
        << console.log();
    EXPECT_LE(logCount(console, "cnpGetCommand (Error:size)"), 3u);
    EXPECT_LE(logCount(console, "another editor holds the console"), 3u);
    EXPECT_LE(logCount(console, "\n") - before, 60u) << "5000 frames and 200 registrations gave 6400 lines";
    (void)holder.keepAlive();
}

// Peers that prove no synchronisation change none of the console's memories:
// one that has not registered, or takes the console's memories, pushes and
// removes nothing; one that registers to send its memories and says it has
// ("SetClientType" then "onSynchronized", nothing between) completes
// nothing, and when it goes the banks are back as they were; registering
// again prepares nothing again.
void provesNothingAttack(ConsoleProcess& console) {
    ASSERT_EQ(console.ask("store-scene A01 Kept"), "OK");
    ASSERT_EQ(console.ask("store-library A Kept"), "OK");
    const std::string bankA = console.dataFolder("SceneList/BankA"), libraryA = console.dataFolder("Library/BankA");
    ASSERT_TRUE(waitUntil([&] { return console.ask("scenes A").compare(0, 4, "OK 1") == 0; }, 20000));
    const std::string scenes0 = console.ask("scenes A"), files0 = folderFiles(bankA), library0 = folderFiles(libraryA);
    const std::string kept = scenes0.substr(scenes0.find(':') + 1);
    ASSERT_FALSE(kept.empty()) << scenes0;

    const uint32_t busy = 0x80000002u;
    LinkTestPeer stranger, tablet;
    ASSERT_TRUE(stranger.connect("127.0.0.1"));
    EXPECT_EQ(stranger.push("d000", "SceneA", "s.rv8s", 10), busy) << "not registered";
    EXPECT_EQ(stranger.remove("d000", "SceneA", kept), busy) << "not registered";
    ASSERT_TRUE(tablet.connect("127.0.0.1"));
    ASSERT_TRUE(tablet.registerClient(ORVANE::OrvaneEventMaker::CLIENT_MIRELO, 2));
    ASSERT_TRUE(tablet.eventArrives("onSetClientType", 20000)) << console.log();
    EXPECT_EQ(tablet.push("d000", "SceneA", "t.rv8s", 10), busy) << "takes the console's memories";
    EXPECT_EQ(tablet.remove("d000", "SceneA", kept), busy) << "takes the console's memories";
    EXPECT_TRUE(logged(console, "the peer's request is refused")) << console.log();

    {
        LinkTestPeer wiper;
        ASSERT_TRUE(wiper.connect("127.0.0.2"));
        ASSERT_TRUE(wiper.registerClient(ORVANE::OrvaneEventMaker::CLIENT_EDITOR, 1));
        ASSERT_TRUE(wiper.eventArrives("onSetClientType", 20000)) << console.log();
        ASSERT_TRUE(wiper.registerClient(ORVANE::OrvaneEventMaker::CLIENT_EDITOR, 1));
        ASSERT_TRUE(wiper.event("onSynchronized", ""));
        EXPECT_TRUE(logged(console, "\"onSynchronized\" refused, it did not send every folder", 10000))
            << console.log();
        EXPECT_TRUE(logged(console, "has registered already")) << console.log();
        EXPECT_EQ(logCount(console, "memories kept aside for unit"), 1u) << console.log();
        EXPECT_EQ(logCount(console, "synchronisation of unit"), 0u) << console.log();
    }
    EXPECT_TRUE(logged(console, "the memories kept aside are back", 20000)) << console.log();
    EXPECT_TRUE(waitUntil([&] { return console.ask("scenes A") == scenes0 && folderFiles(bankA) == files0 &&
                                       folderFiles(libraryA) == library0; }, 10000))
        << console.ask("scenes A") << " " << folderFiles(bankA) << "\n   was " << scenes0 << " " << files0;
}

// A peer's link kept alive every second from a thread of its own, as a
// client keeps it, while the test waits for other things.
class KeptAlive {
public:
    explicit KeptAlive(LinkTestPeer& peer)
        : m_Thread([this, &peer] {
              while (!m_Done) {
                  (void)peer.keepAlive();
                  for (int i = 0; i < 20 && !m_Done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
              }
          }) {}
    ~KeptAlive() {
        m_Done = true;
        m_Thread.join();
    }

private:
    std::atomic<bool> m_Done{false};
    std::thread m_Thread;
};

// The console's answer to a registration, the peer kept alive meanwhile.
bool answeredAlive(LinkTestPeer& peer) {
    KeptAlive alive(peer);
    return waitUntil([&] { return peer.eventArrives("onSetClientType", 200); }, 20000);
}

// A peer that registers as the type given, starts one folder (sending its
// memories in) or asks for one (taking the console's), and from then on only
// keeps its link alive: once its synchronisation has brought nothing for the
// console's silence limit (6 s in these cases) its link is dropped, and the
// console's memories kept aside for it are back whole. Meanwhile no editor
// is let in beside a client sending its memories, a store on the console's
// screen is refused (the put-back would take it away), and a channel name
// edited there is made again on the memories put back.
void stalledSynchronisation(ConsoleProcess& console, const std::string& type, unsigned int direction) {
    const bool sends = direction == 1;
    const std::string bankA = console.dataFolder("SceneList/BankA");
    ASSERT_EQ(console.ask("store-scene A01 Kept"), "OK");
    ASSERT_TRUE(waitUntil([&] { return console.ask("scenes A").compare(0, 4, "OK 1") == 0; }, 20000));
    const std::string scenes0 = console.ask("scenes A"), files0 = folderFiles(bankA);
    // Nine other addresses connect and go first: the lines that name the
    // peer whose memories change the console's are not folded behind theirs.
    for (int decoy = 12; decoy <= 20; ++decoy) {
        LinkTestPeer other;
        ASSERT_TRUE(other.connect(("127.0.0." + std::to_string(decoy)).c_str()));
    }
    LinkTestPeer peer;
    ASSERT_TRUE(peer.connect("127.0.0.1"));
    ASSERT_TRUE(peer.event("SetClientType", "TYPE:" + type + " SYNCDIR:" + std::to_string(direction)));
    ASSERT_TRUE(answeredAlive(peer)) << console.log();
    EXPECT_TRUE(logged(console, "(127.0.0.1) registered as \"" + type + "\", " +
                                    (sends ? "sending its memories" : "taking the console's memories")))
        << console.log();
    ASSERT_TRUE(sends ? peer.startDirSync("S_A", "SceneA") : peer.reqDirSync("S_A", "SceneA"));
    {
        KeptAlive alive(peer);
        if (sends) {
            ASSERT_TRUE(waitUntil([&] { return console.ask("scenes A") == "OK 0"; }, 10000)) << console.ask("scenes A");
            LinkTestPeer editor;
            ASSERT_TRUE(editor.connect("127.0.0.2"));
            ASSERT_TRUE(editor.registerClient(ORVANE::OrvaneEventMaker::CLIENT_EDITOR, 2));
            EXPECT_TRUE(editor.closedWithin(10000)) << "an editor beside a client sending its memories";
            EXPECT_TRUE(logged(console, type == "Editor" ? "refused: another editor holds the console"
                                                         : "refused: a client is sending its memories to the console"))
                << console.log();
            // The hook answers once the store is asked for, or with its
            // refusal: either way it must not land.
            (void)console.ask("store-scene A05 During");
            EXPECT_TRUE(logged(console, "scene A05 not stored (0x8")) << console.log();
            EXPECT_TRUE(logged(console, "the memories are kept aside for a synchronisation")) << console.log();
            ASSERT_EQ(console.ask("channel-name 2 Snare"), "OK");
            // The same over SCP: the store answered with an error, the edit kept.
            ScpLineClient scp;
            ASSERT_TRUE(scp.connect());
            const std::string stored = scp.ask("ssupdate_ex scene_a 7", 20000);
            EXPECT_NE(stored.compare(0, 2, "OK"), 0) << stored;
            const std::string set = scp.ask("set MIXER:Current/InCh/Fader/Level 3 0 -700");
            EXPECT_EQ(set.compare(0, 46, "OK set MIXER:Current/InCh/Fader/Level 3 0 -700"), 0) << set;
        }
        EXPECT_TRUE(logged(console, "(127.0.0.1) its synchronisation has brought nothing (no field, file or end) for "
                                    "6000 ms; its link is dropped",
                           20000))
            << console.log();
    }
    EXPECT_TRUE(peer.closedWithin(10000));
    if (!sends) return;
    EXPECT_TRUE(logged(console, "memories kept aside for unit")) << console.log();
    EXPECT_TRUE(logged(console, "(peer 127.0.0.1) in ")) << console.log();
    EXPECT_TRUE(logged(console, "(127.0.0.1) left unfinished")) << console.log();
    EXPECT_TRUE(logged(console, "the memories kept aside are back", 20000)) << console.log();
    EXPECT_TRUE(logged(console, "(peer 127.0.0.1) ended unfinished; the memories kept aside are put back"))
        << console.log();
    EXPECT_TRUE(waitUntil([&] { return console.ask("scenes A") == scenes0 && folderFiles(bankA) == files0; }, 10000))
        << console.ask("scenes A") << " " << folderFiles(bankA) << "\n   was " << scenes0 << " " << files0;
    EXPECT_EQ(console.ask("channel-name 2"), "OK Snare") << "the edit made meanwhile stands";
    ScpLineClient scp;
    ASSERT_TRUE(scp.connect());
    const std::string level = scp.ask("get MIXER:Current/InCh/Fader/Level 3 0");
    EXPECT_EQ(level.compare(0, 46, "OK get MIXER:Current/InCh/Fader/Level 3 0 -700"), 0) << level;
}

void stalledEditorSending(ConsoleProcess& console) { stalledSynchronisation(console, "Editor", 1); }
void stalledTabletSending(ConsoleProcess& console) { stalledSynchronisation(console, "Tablet", 1); }
void stalledEditorTaking(ConsoleProcess& console) { stalledSynchronisation(console, "Editor", 2); }

// A peer that sends its memories in and ends its synchronisation, its scene
// bank holding files that no scene number names (it never sent the list),
// one bigger than any scene offered too, then the console killed and started
// again, three times: each start keeps the whole scenes among them aside in
// "UnlistedScenes", never the files that are no scene, and the third start
// finds more than the folder's bound, the first kept going with a log line.
// (Twenty starts are device control's own test: twenty of this program
// outlast the case's time under load.)
void keptScenesAcrossRestarts(ConsoleProcess& console) {
    const std::string bankA = console.dataFolder("SceneList/BankA");
    const std::string unlisted = console.dataFolder("UnlistedScenes/BankA");
    ASSERT_EQ(console.ask("store-scene A01 Kept"), "OK");
    ASSERT_TRUE(waitUntil([&] { return console.ask("scenes A").compare(0, 4, "OK 1") == 0; }, 20000));
    const std::string listed = console.ask("scenes A"), named = listed.substr(listed.find(':') + 1);
    const std::string scene = readAll(bankA + "/" + named);
    ASSERT_GT(scene.size(), 0u) << listed;
    const std::string junk(64 * 1024, 'Z');
    const char* const dirs[][2] = {{"S_A", "SceneA"}, {"S_B", "SceneB"}, {"L_A", "LibraryA"}, {"L_B", "LibraryB"},
                                   {"L_D", "LibraryDante"}};
    // Forty kept a cycle: the third start finds more than the bound.
    const unsigned int kCycles = 3, kCopies = 40;
    const unsigned int kDropped = kCopies * kCycles - ORVANE::OrvaneSceneFileKeeper::kKeptFilesMax;
    for (unsigned int cycle = 0; cycle < kCycles; ++cycle) {
        SCOPED_TRACE("cycle " + std::to_string(cycle));
        const std::string c = "0" + std::to_string(cycle);
        {
            LinkTestPeer peer;
            ASSERT_TRUE(peer.connect("127.0.0.1"));
            ASSERT_TRUE(peer.registerClient(ORVANE::OrvaneEventMaker::CLIENT_EDITOR, 1));
            ASSERT_TRUE(answeredAlive(peer)) << console.log();
            KeptAlive alive(peer);
            for (const auto& d : dirs) ASSERT_TRUE(peer.startDirSync(d[0], d[1]));
            // The scene the console's list names (the list stays the
            // console's: the peer sends none), then files no number names.
            EXPECT_EQ(peer.push("d000", "SceneA", named, (uint32_t)scene.size(), nullptr, &scene), 0u);
            for (unsigned int i = 0; i < kCopies; ++i)
                EXPECT_EQ(peer.push("d000", "SceneA", "copy" + c + "-" + std::to_string(i) + ".rv8s",
                                    (uint32_t)scene.size(), nullptr, &scene),
                          0u);
            EXPECT_EQ(peer.push("d000", "SceneA", "junk" + c + ".rv8s", (uint32_t)junk.size(), nullptr, &junk), 0u);
            EXPECT_NE(peer.push("d000", "SceneA", "big" + c + ".rv8s", ORVANE::kSceneFileMaxSize + 1), 0u);
            ASSERT_TRUE(peer.event("onSynchronized", ""));
            ASSERT_TRUE(logged(console, "synchronisation of unit 0 completed (peer 127.0.0.1)", 20000)) << console.log();
            ASSERT_EQ(console.ask("backup"), "OK");
        }
        console.killNow();
        ASSERT_TRUE(console.start("RV8"));
        ASSERT_TRUE(console.waitReady()) << console.log();
        uint32_t files = 0;
        uint64_t bytes = 0;
        ASSERT_EQ(fsw_getDirUsage(&files, &bytes, unlisted.c_str(), nullptr), 0) << console.log();
        EXPECT_EQ(files, std::min(kCopies * (cycle + 1), ORVANE::OrvaneSceneFileKeeper::kKeptFilesMax))
            << folderFiles(unlisted);
        EXPECT_LE(bytes, ORVANE::OrvaneSceneFileKeeper::kKeptBytesMax);
        const std::string kept = folderFiles(unlisted), inBank = folderFiles(bankA);
        for (unsigned int i = 0; i < kCopies; ++i)
            EXPECT_NE(kept.find("copy" + c + "-" + std::to_string(i) + ".rv8s"), std::string::npos)
                << "the latest are kept " << kept;
        for (const char* none : {"junk", "big"}) {
            EXPECT_EQ(kept.find(none), std::string::npos) << kept;
            EXPECT_EQ(inBank.find(none), std::string::npos) << inBank;
        }
        EXPECT_TRUE(logged(console, "junk" + c + ".rv8s is named by no scene; removed")) << console.log();
        EXPECT_EQ(console.ask("scenes A"), listed) << "the listed scene stays";
    }
    // The last start dropped the first start's files, each named in its log.
    const std::string dropped = "bytes) removed, the one kept longest";
    EXPECT_TRUE(waitUntil([&] { return logCount(console, dropped) >= kDropped; }, 5000)) << console.log();
    EXPECT_EQ(logCount(console, dropped), (size_t)kDropped) << console.log();
    EXPECT_EQ(logCount(console, "UnlistedScenes/BankA/copy00-"), (size_t)kDropped) << console.log();
}

// The service consoles opened to every address ("DebugPortsOnAllAddresses"):
// beyond loopback only the maintenance peer (10.9.0.2) is served, another
// address (10.9.0.1) is closed before a byte; loopback is served as before.
// "DEBUG_START" and "DIAG_START" are logged with where they came from.
void serviceConsoleAttack(ConsoleProcess& console) {
    constexpr uint16_t kDiag = 50001, kDebug = 50002, kProvisioning = 50003;
    const char kDiagGreeting[] = "####--- RV8/8S Diagnostics ---###";
    ASSERT_EQ(system("ip addr add 10.9.0.1/32 dev lo && ip addr add 10.9.0.2/32 dev lo"), 0);
    // One client at a time: a connection that comes while the last one is
    // still being let go is closed at once. Every earlier client of a port
    // has been closed by the console before the next connects (a refused one
    // by itself, a served one once the test has let it go), so each client
    // connects once.
    const auto served = [](const char* from, uint16_t port, const std::function<bool(ScpLineClient&)>& answers) {
        std::unique_ptr<ScpLineClient> c(new ScpLineClient());
        return c->connect(from, port) && answers(*c) ? std::move(c) : nullptr;
    };
    const auto greets = [](const char* text) {
        return [text](ScpLineClient& c) { return c.waitLine(text, 20000); };
    };
    // The client ends its lines and waits for the console's close: the
    // console frees the session in the same step as it closes the socket,
    // on the thread that takes the next connection.
    const auto letGo = [](std::unique_ptr<ScpLineClient> c) {
        return c != nullptr && c->halfClose() && c->closedWithin(20000);
    };
    const auto refused = [](uint16_t port) {
        ScpLineClient c;
        return c.connect("10.9.0.1", port) && c.closedWithin(10000) && c.received == 0;
    };
    ASSERT_TRUE(waitUntil([&] { return tcpListening(kDiag, console.pid()); }, 30000)) << console.log();
    EXPECT_TRUE(refused(kDiag)) << console.log();
    EXPECT_TRUE(logged(console, "10.9.0.1:")) << console.log();
    EXPECT_TRUE(letGo(served("127.0.0.3", kDiag, greets(kDiagGreeting)))) << "loopback as before";
    std::unique_ptr<ScpLineClient> diag = served("10.9.0.2", kDiag, greets(kDiagGreeting));
    ASSERT_NE(diag, nullptr) << console.log();

    ASSERT_TRUE(diag->sendRaw("DEBUG_START\r"));
    EXPECT_TRUE(diag->waitLine("DEBUG STARTED! DEBUG_START", 10000));
    EXPECT_TRUE(logged(console, "\"DEBUG_START\" from 10.9.0.2:")) << console.log();
    ASSERT_TRUE(waitUntil([&] { return tcpListening(kDebug, console.pid()); }, 10000));
    EXPECT_TRUE(refused(kDebug)) << console.log();
    EXPECT_NE(served("10.9.0.2", kDebug, greets("== VELMOR RV8 Debug Monitor")), nullptr);

    ASSERT_TRUE(diag->sendRaw("DIAG_START\r"));
    EXPECT_TRUE(logged(console, "\"DIAG_START\" from 10.9.0.2:")) << console.log();
    ASSERT_TRUE(waitUntil([&] { return tcpListening(kProvisioning, console.pid()); }, 10000));
    EXPECT_TRUE(refused(kProvisioning)) << console.log();
    const std::string name = "OK:RV8        END>";
    EXPECT_NE(served("10.9.0.2", kProvisioning, [&](ScpLineClient& c) {
                  return c.sendRaw("PRONAME GET\r") && waitUntil([&] {
                             (void)c.linesWithin(50);
                             return c.received >= name.size();
                         }, 20000);
              }),
              nullptr);
    // The run mode as SCP reports it follows the product state alone.
    ScpLineClient scp;
    ASSERT_TRUE(scp.connect());
    EXPECT_EQ(scp.ask("devstatus runmode"), "OK devstatus runmode \"normal\"");
}

// ------------------------------------------------------------------ the table

struct HostileCase {
    const char* name;
    // Further lines of the console's settings.
    std::vector<std::string> settings;
    void (*attack)(ConsoleProcess&);
    // The console's user data on a volume of this many MiB of its own, in a
    // mount namespace of the case's run (0: the test's folder).
    unsigned volumeMiB;
};

const HostileCase kHostileCases[] = {
    {"MaintenanceCommandsFromAnyPeer", {"MaintenancePeers = 127.0.0.2"}, maintenanceAttack, 0},
    {"SecretsOverScpAndOsc", {}, secretAttack, 0},
    {"DatagramsLongerThanOscTakes", {"LinkAcceptedPeers = 127.0.0.1"}, datagramAttack, 0},
    {"UploadsBeyondTheUpdaterFolder", {"MaintenancePeers = 127.0.0.1"}, uploadAttack, 0},
    {"BusyHoldersOfFewAddresses", {}, busyHoldersAttack, 0},
    {"LinkUnitsOfFewAddresses", {}, linkUnitsAttack, 0},
    {"MetersToAClaimedSource", {}, meterAttack, 0},
    {"ReceivedFilesFillTheVolume", {}, diskAttack, 24},
    {"AVolumeThatFillsDuringAPush", {}, volumeFillsAttack, 24},
    {"PeerNamesInLogLines", {}, logLineAttack, 0},
    {"LogLinesAPeerCauses", {}, logFloodAttack, 0},
    {"AGateEntryThatIsNoNetwork", {"LinkAcceptedPeers = 127.0.0.1, 127.0.0.300"}, badGateEntryAttack, 0},
    {"PeersThatProveNoSynchronisation", {}, provesNothingAttack, 0},
    {"AStalledEditorSendingItsMemories", {"LinkSilenceLimitMs = 6000"}, stalledEditorSending, 0},
    {"AStalledTabletSendingItsMemories", {"LinkSilenceLimitMs = 6000"}, stalledTabletSending, 0},
    {"AStalledEditorTakingTheMemories", {"LinkSilenceLimitMs = 6000"}, stalledEditorTaking, 0},
    {"KeptScenesAcrossRestarts", {}, keptScenesAcrossRestarts, 0},
    {"ServiceConsolesBeyondLoopback",
     {"UseDiag = 1", "DebugPortsOnAllAddresses = 1", "MaintenancePeers = 10.9.0.2"},
     serviceConsoleAttack,
     0},
};

void hostileSide(const HostileCase& c) {
    ConsoleProcess console;
    for (const std::string& line : c.settings) console.addSetting(line);
    // Taken away once the console has stopped, before its root is removed.
    struct Volume {
        ConsoleProcess& console;
        std::string path;
        ~Volume() {
            if (path.empty()) return;
            (void)console.stop();
            (void)!system(("umount '" + path + "'").c_str());
        }
    } volume{console, std::string()};
    if (c.volumeMiB != 0) {
        // In the mount namespace of this run: the console and this test see it.
        const std::string user = console.root() + "/user";
        ASSERT_EQ(mkdir(user.c_str(), 0700), 0);
        ASSERT_EQ(system(("mount -t tmpfs -o size=" + std::to_string(c.volumeMiB) + "m tmpfs '" + user + "'").c_str()),
                  0);
        volume.path = user;
    }
    ASSERT_TRUE(console.start("RV8"));
    ASSERT_TRUE(console.waitReady()) << console.log();
    ASSERT_TRUE(waitUntil([&] { return tcpListening(kHostileScpPort, console.pid()) &&
                                       tcpListening(kHostileV2iPort, console.pid()) &&
                                       console.log().find("OSC listens on") != std::string::npos; },
                          30000))
        << console.log();
    ASSERT_EQ(console.ask("channel-name 1 Kick"), "OK");
    const long before = residentKb(console.pid());

    c.attack(console);

    EXPECT_TRUE(console.running()) << console.log();
    ScpLineClient plain;
    ASSERT_TRUE(plain.connect());
    EXPECT_EQ(plain.ask("devinfo protocolver").compare(0, 14, "OK devinfo pro"), 0) << "a plain client is served";
    EXPECT_EQ(console.ask("channel-name 1"), "OK Kick") << "what the console stores is kept";
    EXPECT_LT(residentKb(console.pid()) - before, kHostileMemoryGrowthKb);
    EXPECT_EQ(console.stop(), 0) << console.log();
}

void PrintTo(const HostileCase& c, std::ostream* out) { *out << c.name; }

class ConsoleUnderAttack : public ::testing::TestWithParam<HostileCase> {};

TEST_P(ConsoleUnderAttack, IsRefusedOrBoundedAndServesOn) {
    if (getenv(kHostileInside) != nullptr) return hostileSide(GetParam());
    const char* unshare = netnstest::namespaceCommand();
    if (unshare == nullptr) GTEST_SKIP() << "the console's hostile cases need a network namespace of their own";
    // A case with a volume of its own runs in a mount namespace of its own too.
    const std::string command = std::string(unshare) + (GetParam().volumeMiB != 0 ? " -m" : "");
    const std::string test = std::string("Hostile/ConsoleUnderAttack.IsRefusedOrBoundedAndServesOn/") + GetParam().name;
    EXPECT_EQ(netnstest::runInside(command.c_str(), kHostileInside, test, "ip link set lo up"), 0)
        << "the run inside the namespace failed (its output is above)";
}

INSTANTIATE_TEST_SUITE_P(Hostile, ConsoleUnderAttack, ::testing::ValuesIn(kHostileCases),
                         [](const ::testing::TestParamInfo<HostileCase>& info) { return info.param.name; });

}  // namespace

namespace {

// ------------------------------------------------------------------ files

const char kPrivateInside[] = "RV8_CONSOLE_PRIVATE_INSIDE";

// The backup files, each in its folder: the current one holds the account
// password's and the PIN's stored forms, the unloadable one the Dante
// domain password.
const char* const kBackupFiles[] = {"Current/CurrentBackupFile.bup", "CurrentList/CurrentListBackupFile.bup",
                                    "CurrentUnloadable/CurrentUnloadableBackupFile.bup",
                                    "System/SystemBackupFile.bup"};

mode_t modeOf(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// The backups and folders not owner-only, with their modes; empty when all are.
std::string notOwnerOnly(ConsoleProcess& console) {
    std::string faults;
    const auto check = [&](const std::string& p, mode_t expected) {
        char mode[16];
        (void)snprintf(mode, sizeof mode, " %04o; ", (unsigned)modeOf(p));
        if (modeOf(p) != expected) faults += p + mode;
    };
    for (const char* file : kBackupFiles) {
        const std::string path = console.dataFolder(file);
        check(path.substr(0, path.rfind('/')), 0700u);
        for (const std::string& p : {path, path + ".old"}) check(p, 0600u);
    }
    return faults;
}

// A backup being written has its file renamed away for a moment (mode 0):
// the files are read again until all are there and owner-only.
void expectOwnerOnly(ConsoleProcess& console, const char* when) {
    std::string faults;
    EXPECT_TRUE(waitUntil([&] { return (faults = notOwnerOnly(console)).empty(); }, 10000)) << when << ": " << faults;
}

// Written with the usual umask 0022: owner-only all the same; left readable
// by an older start: narrowed when the console starts again.
void privateBackupsSide() {
    umask(022);
    ConsoleProcess console;
    ASSERT_TRUE(console.start("RV8"));
    ASSERT_TRUE(console.waitReady()) << console.log();
    ASSERT_EQ(console.ask("account-password abc12345"), "OK");
    ASSERT_EQ(console.ask("backup"), "OK");
    expectOwnerOnly(console, "written");
    for (const char* file : kBackupFiles) {
        const std::string path = console.dataFolder(file);
        ASSERT_EQ(chmod(path.substr(0, path.rfind('/')).c_str(), 0755), 0);
        ASSERT_EQ(chmod(path.c_str(), 0644), 0);
        ASSERT_EQ(chmod((path + ".old").c_str(), 0644), 0);
    }
    ASSERT_EQ(console.stop(), 0) << console.log();
    ASSERT_TRUE(console.start("RV8"));
    ASSERT_TRUE(console.waitReady()) << console.log();
    expectOwnerOnly(console, "after a start");
    EXPECT_EQ(console.stop(), 0) << console.log();
}

TEST(ConsoleFiles, SecretsAreTheOwnersOnly) {
    runInOwnNetwork(kPrivateInside, "ConsoleFiles.SecretsAreTheOwnersOnly", privateBackupsSide);
}

}  // namespace
