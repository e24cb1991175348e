// The console role's SCP server "SCPServer" on TCP port 49280, in a network
// namespace of its own, with plain socket clients on 127.0.0.1: changes
// reach the other clients, the session count and one computer holding
// every session, scene notifications, unicast meters for their whole
// duration, texts in each session's encoding, lines before a half-close,
// the accepted peers, and the hook's reach into the same store.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <dirent.h>
#include <sys/socket.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "KSDP/tests/netns_util.h"
#include "SCP/tests/scp_line_client.h"
#include "console_process.h"

using namespace onlinetest;
using scptest::ScpClock;
using scptest::ScpLineClient;

namespace {

const char kScpInside[] = "RV8_CONSOLE_SCP_INSIDE";
constexpr uint16_t kScpPort = 49280;

bool scpListening(ConsoleProcess& console) {
    return waitUntil([&] { return !console.running() || tcpListening(kScpPort, console.pid()); }, 60000) &&
           console.running();
}

// The count as the thread writes it to "CommSession/SCP/SessionNum", from
// its log line.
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

// Whether scene_a's scene of the number is in its bank within 20 s: a
// store the client was not answered for (the console's own, another
// session's, one of a closed session) ends in device control's time, and
// until then "ssinfo_ex" answers the slot as "empty". Each look waits for
// its own answer: one left behind would be taken as the answer to a later
// look, also one at another number.
bool storedSceneListed(ScpLineClient& client, const std::string& number) {
    const std::string empty = " empty";
    const std::string mine = "OK ssinfo_ex scene_a " + number + " ";
    bool answered = true;
    const bool listed = waitUntil([&] {
        const std::string info = client.ask("ssinfo_ex scene_a " + number, 10000);
        answered = !info.empty();
        return !answered || (info.compare(0, mine.size(), mine) == 0 &&
                             (info.size() < empty.size() ||
                              info.compare(info.size() - empty.size(), empty.size(), empty) != 0));
    }, 20000);
    return listed && answered;
}

void clientsSide() {
    ConsoleProcess console;
    console.addSetting("EtherPortEmu = lo");
    ASSERT_TRUE(console.start("RV8"));
    ASSERT_TRUE(console.waitReady()) << console.log();
    ASSERT_TRUE(scpListening(console)) << console.log();
    EXPECT_NE(console.log().find("SCP listens on 0.0.0.0:49280"), std::string::npos) << console.log();

    // Without a keep-alive of their own the sessions are never timed out,
    // however long the recall below keeps them quiet.
    ScpLineClient a, b;
    ASSERT_TRUE(a.connect());
    ASSERT_TRUE(b.connect());
    EXPECT_TRUE(sessionsLogged(console, 2)) << console.log();

    // A change by A reaches B as its notification, not A.
    ASSERT_TRUE(a.send("set MIXER:Current/InCh/Fader/Level 0 0 -1000"));
    ASSERT_TRUE(b.waitLine("NOTIFY set MIXER:Current/InCh/Fader/Level 0 0 -1000", 2000));
    EXPECT_TRUE(a.waitLine("OK set MIXER:Current/InCh/Fader/Level 0 0 -1000", 2000));
    EXPECT_FALSE(a.waitLine("NOTIFY set MIXER:Current/InCh/Fader/Level", 300));
    ASSERT_TRUE(b.send("get MIXER:Current/InCh/Fader/Level 0 0"));
    EXPECT_TRUE(b.waitLine("OK get MIXER:Current/InCh/Fader/Level 0 0 -1000", 2000));

    // A scene stored and recalled by A: B hears of the recall, both of the
    // new current scene.
    ASSERT_TRUE(a.send("ssupdate_ex scene_a 5"));
    ASSERT_TRUE(a.waitLine("OK ssupdate_ex", 5000)) << (a.m_lines.empty() ? "" : a.m_lines.back());
    // Answered once stored: the bank lists it.
    EXPECT_TRUE(storedSceneListed(a, "5")) << "the stored scene is listed";
    // A recall runs through device control, whose notices to a busy thread may
    // each wait out its queue (10 s) on a fully loaded machine.
    ASSERT_TRUE(a.send("ssrecall_ex scene_a 5"));
    EXPECT_TRUE(a.waitLine("OK ssrecall_ex", 40000)) << (a.m_lines.empty() ? "" : a.m_lines.back()) << "\n"
                                                     << errorLines(console);
    EXPECT_TRUE(b.waitLine("NOTIFY ssrecall_ex scene_a 5", 40000));
    EXPECT_TRUE(a.waitLine("NOTIFY sscurrent_ex scene_a 5", 40000));
    EXPECT_TRUE(b.waitLine("NOTIFY sscurrent_ex scene_a 5", 40000));

    // Unicast meters for B on a port of its choosing.
    uint16_t port = 0;
    const int udp = scptest::udpReceiver(port);
    ASSERT_GE(udp, 0);
    // They keep coming for the request's 2 s, then stop.
    ASSERT_TRUE(b.send("event MIXER:KMDP/Unicast start 97 120 2000 " + std::to_string(port)));
    const auto asked = ScpClock::now();
    EXPECT_TRUE(b.waitLine("OK event MIXER:KMDP/Unicast", 2000));
    size_t packets = 0;
    long long last = -1;
    for (pollfd p{udp, POLLIN, 0}; poll(&p, 1, last < 0 ? 3000 : 1500) == 1;) {
        char packet[2048];
        if (recv(udp, packet, sizeof packet, 0) > 4) ++packets;
        last = std::chrono::duration_cast<std::chrono::milliseconds>(ScpClock::now() - asked).count();
    }
    close(udp);
    EXPECT_GT(packets, 10u);
    EXPECT_GE(last, 1500) << "meters stopped early";
    EXPECT_LE(last, 4000) << "meters outlived the request";

    // Ten sessions of one computer; an eleventh of it is served in place of
    // its longest-silent one.
    std::vector<std::unique_ptr<ScpLineClient>> more;
    const auto served = [](ScpLineClient& c) { return c.ask("devinfo productname").compare(0, 10, "OK devinfo") == 0; };
    for (int i = 0; i < 8; ++i) {
        more.emplace_back(new ScpLineClient());
        ASSERT_TRUE(more.back()->connect("127.0.0.1")) << i;
        EXPECT_TRUE(served(*more.back())) << i;
    }
    EXPECT_TRUE(sessionsLogged(console, 10)) << console.log();
    EXPECT_TRUE(served(a));
    EXPECT_TRUE(served(b));
    for (size_t i = 1; i < more.size(); ++i) EXPECT_TRUE(served(*more[i])) << i;
    ScpLineClient eleventh;
    ASSERT_TRUE(eleventh.connect("127.0.0.1"));
    EXPECT_TRUE(served(eleventh)) << errorLines(console);
    EXPECT_TRUE(more[0]->closedWithin(5000)) << "the quietest gave way";
    EXPECT_NE(console.log().find("every session is taken: session"), std::string::npos) << console.log();
    more.pop_back();
    // Down again from the ten.
    EXPECT_TRUE(sessionsLogged(console, 9, 2)) << console.log();
    EXPECT_EQ(console.stop(), 0) << console.log();
}

TEST(ConsoleScp, ClientsSeeEachOthersChangesScenesAndMeters) {
    inScpNetwork("ConsoleScp.ClientsSeeEachOthersChangesScenesAndMeters", clientsSide);
}

// A console with one SCP client connected and its session counted.
void startScpConsole(ConsoleProcess& console) {
    console.addSetting("EtherPortEmu = lo");
    ASSERT_TRUE(console.start("RV8"));
    ASSERT_TRUE(console.waitReady()) << console.log();
    ASSERT_TRUE(scpListening(console)) << console.log();
}

bool hasLine(const std::vector<std::string>& lines, const std::string& prefix) {
    for (const std::string& l : lines)
        if (l.compare(0, prefix.size(), prefix) == 0) return true;
    return false;
}

size_t countLines(const std::vector<std::string>& lines, const std::string& prefix) {
    size_t n = 0;
    for (const std::string& l : lines) n += l.compare(0, prefix.size(), prefix) == 0 ? 1 : 0;
    return n;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + " | ";
    return out;
}

// A channel name with a character beyond ASCII, set by a session of either
// encoding: each session reads it in its own encoding ("?" for what ASCII
// cannot carry) in the answer to its set, its gett and the other's NOTIFY;
// the value itself goes out as the stored bytes. And lines written before a
// client's half-close are all answered by the console too.
void textsSide() {
    ConsoleProcess console;
    startScpConsole(console);
    if (::testing::Test::HasFatalFailure()) return;
    ScpLineClient ascii, utf8;
    ASSERT_TRUE(ascii.connect());
    ASSERT_TRUE(utf8.connect());
    ASSERT_EQ(utf8.ask("scpmode encoding utf8"), "OK scpmode encoding utf8");
    const std::string name = "MIXER:Current/InCh/Label/Name";
    const std::string cafe = "Caf\xC3\xA9";
    struct Row {
        ScpLineClient* setter;
        ScpLineClient* other;
        int channel;
        std::string setterText;  // the text as the setter's encoding carries it
        std::string otherText;
    };
    const Row rows[] = {
        {&ascii, &utf8, 1, "Caf?", cafe},
        {&utf8, &ascii, 2, cafe, "Caf?"},
    };
    for (const Row& r : rows) {
        const std::string at = name + " " + std::to_string(r.channel) + " 0";
        EXPECT_EQ(r.setter->ask("set " + at + " \"" + cafe + "\""),
                  "OK set " + at + " \"" + cafe + "\" \"" + r.setterText + "\"");
        std::string notice;
        EXPECT_TRUE(r.other->waitLine("NOTIFY set " + at, 5000, &notice));
        EXPECT_EQ(notice, "NOTIFY set " + at + " \"" + cafe + "\" \"" + r.otherText + "\"");
        EXPECT_EQ(r.setter->ask("gett " + at), "OK gett " + at + " \"" + r.setterText + "\"");
        EXPECT_EQ(r.other->ask("gett " + at), "OK gett " + at + " \"" + r.otherText + "\"");
        EXPECT_EQ(r.other->ask("get " + at), "OK get " + at + " \"" + cafe + "\"");
    }
    // The JSON form carries the same bytes.
    ASSERT_TRUE(utf8.send("scpmode format json"));
    std::string json;
    ASSERT_TRUE(utf8.waitLine("{\"report\":\"OK\"", 5000, &json));
    ASSERT_TRUE(utf8.send("{\"command\":\"gett\",\"address\":\"" + name + "\",\"x\":1,\"y\":0}"));
    EXPECT_TRUE(utf8.waitLine("{\"report\":\"OK\",\"command\":\"gett\"", 5000, &json));
    EXPECT_NE(json.find("\"text\":[\"" + cafe + "\"]"), std::string::npos) << json;

    for (int attempt = 0; attempt < 20; ++attempt) {
        ScpLineClient piped;
        ASSERT_TRUE(piped.connect());
        ASSERT_TRUE(piped.sendRaw("set " + name + " 3 0 \"p" + std::to_string(attempt) + "\"\ngett " + name +
                                  " 3 0\nprmnum\n"));
        ASSERT_TRUE(piped.halfClose());
        EXPECT_TRUE(piped.waitLine("OK set " + name + " 3 0", 5000)) << attempt;
        EXPECT_TRUE(piped.waitLine("OK gett " + name + " 3 0 \"p" + std::to_string(attempt) + "\"", 5000)) << attempt;
        EXPECT_TRUE(piped.waitLine("OK prmnum", 5000)) << attempt;
        EXPECT_TRUE(piped.closedWithin(5000)) << attempt;
    }
    EXPECT_EQ(console.stop(), 0) << console.log();
}

TEST(ConsoleScp, TextsInEachSessionsEncodingAndLinesBeforeAHalfClose) {
    inScpNetwork("ConsoleScp.TextsInEachSessionsEncodingAndLinesBeforeAHalfClose", textsSide);
}

// Stores and recalls by one session as the others see them: a store is
// reported to every session once, the storing one too, at once (before a
// recall half a second later), as is a store on the console itself; a
// recall to the others as started and current, to the recalling one as
// current; and no "edited" notice follows a store or a recall's own writing
// (a new scene takes the current one's title, which the list writes after
// the store).
void snapshotsSide() {
    ConsoleProcess console;
    startScpConsole(console);
    if (::testing::Test::HasFatalFailure()) return;
    ScpLineClient a, b, c;
    for (ScpLineClient* x : {&a, &b, &c}) ASSERT_TRUE(x->connect());
    ASSERT_TRUE(sessionsLogged(console, 3)) << console.log();
    // A recall runs through device control, whose notices may each wait out
    // a busy thread's queue on a loaded machine: the waits are long.
    const int recallMs = 40000;
    const int quietMs = 2500;  // longer than an edit notice takes (two list ticks)
    const auto listed = [&](const std::string& number) { return storedSceneListed(a, number); };
    const auto noStoreOrEdit = [&](const char* when) {
        for (ScpLineClient* x : {&a, &b, &c}) {
            const std::vector<std::string> seen = x->linesWithin(quietMs);
            EXPECT_FALSE(hasLine(seen, "NOTIFY ssupdate_ex")) << when << ": " << joined(seen);
        }
    };

    // The console's own store, titled: every session hears of it.
    ASSERT_EQ(console.ask("store-scene A42 Console"), "OK");
    for (ScpLineClient* x : {&a, &b, &c})
        EXPECT_TRUE(x->waitLine("NOTIFY ssupdate_ex scene_a 42", 10000)) << errorLines(console);
    ASSERT_TRUE(listed("42"));
    noStoreOrEdit("after the console's store");

    // A new scene by A: every session hears of it once, A too, and nobody
    // of an edit.
    ASSERT_EQ(a.ask("ssupdate_ex scene_a 7"), "OK ssupdate_ex scene_a 7");
    for (ScpLineClient* x : {&a, &b, &c})
        EXPECT_TRUE(x->waitLine("NOTIFY ssupdate_ex scene_a 7", 10000)) << errorLines(console);
    ASSERT_TRUE(listed("7"));
    noStoreOrEdit("after A's store");

    // Another new scene, recalled half a second after its store.
    const auto stored = ScpClock::now();
    ASSERT_EQ(a.ask("ssupdate_ex scene_a 8"), "OK ssupdate_ex scene_a 8");
    ASSERT_TRUE(listed("8"));
    std::this_thread::sleep_until(stored + std::chrono::milliseconds(500));
    EXPECT_EQ(a.ask("ssrecall_ex scene_a 8", recallMs), "OK ssrecall_ex scene_a 8") << errorLines(console);
    // (The store made scene 8 the last one: "sscurrent_ex" may come for it
    // before the recall's own.)
    std::vector<std::string> seenB = b.linesUntil("NOTIFY ssrecall_ex scene_a 8", recallMs);
    ASSERT_FALSE(seenB.empty()) << "the recall's start reaches the other session";
    EXPECT_TRUE(hasLine(seenB, "NOTIFY ssupdate_ex scene_a 8")) << "the store is told at once: " << joined(seenB);
    EXPECT_FALSE(b.linesUntil("NOTIFY sscurrent_ex scene_a 8", recallMs).empty()) << "and the recall's end";
    const std::vector<std::string> seenA = a.linesWithin(quietMs), laterB = b.linesWithin(quietMs);
    EXPECT_TRUE(hasLine(seenA, "NOTIFY sscurrent_ex scene_a 8 unmodified")) << joined(seenA);
    EXPECT_FALSE(hasLine(seenA, "NOTIFY ssrecall_ex")) << joined(seenA);
    EXPECT_EQ(countLines(seenA, "NOTIFY ssupdate_ex"), 1u) << "its own store, no edit, to A: " << joined(seenA);
    EXPECT_TRUE(hasLine(seenA, "NOTIFY ssupdate_ex scene_a 8")) << joined(seenA);
    EXPECT_FALSE(hasLine(laterB, "NOTIFY ssupdate_ex")) << "no edit after the recall: " << joined(laterB);
    EXPECT_EQ(b.ask("sscurrent_ex scene_a"), "OK sscurrent_ex scene_a 8 unmodified");

    // B recalls: A hears it start and end, B only its end.
    EXPECT_EQ(b.ask("ssrecall_ex scene_a 7", recallMs), "OK ssrecall_ex scene_a 7") << errorLines(console);
    const std::vector<std::string> recalledA = a.linesUntil("NOTIFY sscurrent_ex scene_a 7", recallMs);
    EXPECT_EQ(countLines(recalledA, "NOTIFY ssrecall_ex scene_a 7"), 1u) << joined(recalledA);
    seenB = b.linesUntil("NOTIFY sscurrent_ex scene_a 7", recallMs);
    EXPECT_FALSE(seenB.empty());
    EXPECT_FALSE(hasLine(seenB, "NOTIFY ssrecall_ex")) << joined(seenB);
    EXPECT_EQ(console.stop(), 0) << console.log();
}

TEST(ConsoleScp, StoresAndRecallsAsTheStoringSessionAndAnotherSeeThem) {
    inScpNetwork("ConsoleScp.StoresAndRecallsAsTheStoringSessionAndAnotherSeeThem", snapshotsSide);
}

// A client's store is answered once device control has carried it out, so
// a recall sent with it finds the scene; a store that fails there is
// answered with its error; two sessions' stores run while a third gets its
// meters; and a session that closes before its store has ended leaves the
// console serving.
void storeAnswersSide() {
    ConsoleProcess console;
    startScpConsole(console);
    if (::testing::Test::HasFatalFailure()) return;
    ScpLineClient a, b, c;
    for (ScpLineClient* x : {&a, &b, &c}) {
        ASSERT_TRUE(x->connect());
        ASSERT_EQ(x->ask("scpmode keepalive 60000"), "OK scpmode keepalive 60000");
    }
    // A store's notices and a recall may each wait out a busy thread's queue.
    const int storeMs = 40000;
    const std::string meter = "MIXER:Current/InCh/PreFader";
    ASSERT_EQ(b.ask("mtrstart " + meter + " 100"), "OK mtrstart " + meter);

    ASSERT_TRUE(a.sendRaw("ssupdate_ex scene_a 11\nssrecall_ex scene_a 11\n"));
    // (A recall while another runs is refused: C asks for the scene's texts.)
    ASSERT_TRUE(c.sendRaw("ssupdatet_ex scene_b \"12\"\nssinfot_ex scene_b \"12\"\n"));
    EXPECT_TRUE(b.waitLine("NOTIFY mtr " + meter, 5000)) << errorLines(console);
    EXPECT_EQ(b.ask("ssnum_ex scene_a"), "OK ssnum_ex scene_a 100");
    EXPECT_EQ(a.answer("ssupdate_ex", storeMs), "OK ssupdate_ex scene_a 11") << errorLines(console);
    EXPECT_EQ(a.answer("ssrecall_ex", storeMs), "OK ssrecall_ex scene_a 11") << errorLines(console);
    EXPECT_EQ(c.answer("ssupdatet_ex", storeMs), "OK ssupdatet_ex scene_b \"12\"") << errorLines(console);
    const std::string info = c.answer("ssinfot_ex", storeMs);
    EXPECT_EQ(info.compare(0, 27, "OK ssinfot_ex scene_b \"12\" "), 0) << info;
    EXPECT_EQ(info.find(" empty"), std::string::npos) << info;
    EXPECT_TRUE(b.waitLine("NOTIFY mtr " + meter, 5000));

    // The bank's folder made a file: the store fails in device control.
    const std::string bank = console.dataFolder("SceneList/BankA");
    ASSERT_EQ(rename(bank.c_str(), (bank + ".kept").c_str()), 0);
    std::ofstream(bank) << "not a folder";
    EXPECT_EQ(a.ask("ssupdate_ex scene_a 13", storeMs), "ERROR ssupdate_ex InternalError") << errorLines(console);
    EXPECT_EQ(a.ask("ssinfo_ex scene_a 13"), "OK ssinfo_ex scene_a 13 \"13\" \"\" \"\" empty");
    ASSERT_EQ(unlink(bank.c_str()), 0);
    ASSERT_EQ(rename((bank + ".kept").c_str(), bank.c_str()), 0);
    EXPECT_EQ(a.ask("ssupdate_ex scene_a 13", storeMs), "OK ssupdate_ex scene_a 13") << errorLines(console);

    // A client that closes its side after the store still gets its answers.
    // (Of addresses of their own: A, B and C hold the share of 127.0.0.1.)
    ScpLineClient piped;
    ASSERT_TRUE(piped.connect("127.0.0.2"));
    ASSERT_TRUE(piped.sendRaw("ssupdate_ex scene_a 16\nssnum_ex scene_a\n"));
    ASSERT_TRUE(piped.halfClose());
    EXPECT_EQ(piped.answer("ssupdate_ex", storeMs), "OK ssupdate_ex scene_a 16") << errorLines(console);
    EXPECT_EQ(piped.answer("ssnum_ex"), "OK ssnum_ex scene_a 100");
    EXPECT_TRUE(piped.closedWithin(5000));

    {
        ScpLineClient gone;
        ASSERT_TRUE(gone.connect("127.0.0.3"));
        ASSERT_TRUE(gone.send("ssupdate_ex scene_a 14"));
    }
    EXPECT_TRUE(storedSceneListed(a, "14")) << errorLines(console);
    EXPECT_EQ(a.ask("ssupdate_ex scene_a 15", storeMs), "OK ssupdate_ex scene_a 15") << errorLines(console);
    EXPECT_EQ(console.stop(), 0) << console.log();
}

TEST(ConsoleScp, AStoreIsAnsweredOnceDeviceControlHasCarriedItOut) {
    inScpNetwork("ConsoleScp.AStoreIsAnsweredOnceDeviceControlHasCarriedItOut", storeAnswersSide);
}

// The scene files of a bank's folder.
std::set<std::string> sceneFiles(const std::string& folder) {
    std::set<std::string> names;
    if (DIR* d = opendir(folder.c_str())) {
        while (const dirent* e = readdir(d)) {
            const std::string n = e->d_name;
            if (n.size() > 5 && n.compare(n.size() - 5, 5, ".rv8s") == 0) names.insert(n);
        }
        closedir(d);
    }
    return names;
}

// A client's recall is answered once device control has carried it out:
// the recalling session is answered, then hears that the scene is current
// (whether the last scene changed or not), and the line it sent after the
// recall finds the scene current; a recall that fails there, its scene's
// file unreadable, is answered with the error, and nobody hears the scene
// is current.
void recallAnswersSide() {
    ConsoleProcess console;
    startScpConsole(console);
    if (::testing::Test::HasFatalFailure()) return;
    ScpLineClient a, b;
    for (ScpLineClient* x : {&a, &b}) {
        ASSERT_TRUE(x->connect());
        ASSERT_EQ(x->ask("scpmode keepalive 60000"), "OK scpmode keepalive 60000");
    }
    // A recall and its notices may each wait out a busy thread's queue.
    const int recallMs = 40000;
    const std::string bank = console.dataFolder("SceneList/BankA");
    ASSERT_EQ(a.ask("ssupdate_ex scene_a 31", recallMs), "OK ssupdate_ex scene_a 31") << errorLines(console);
    const std::set<std::string> before = sceneFiles(bank);
    ASSERT_EQ(a.ask("ssupdate_ex scene_a 32", recallMs), "OK ssupdate_ex scene_a 32") << errorLines(console);
    std::string file32;
    for (const std::string& n : sceneFiles(bank))
        if (before.count(n) == 0) file32 = n;
    ASSERT_FALSE(file32.empty()) << "scene 32 has a file of its own";
    // Each store made its scene the last one, which both sessions hear as
    // current: those notices are not the recalls' own.
    for (ScpLineClient* x : {&a, &b})
        ASSERT_FALSE(x->linesUntil("NOTIFY sscurrent_ex scene_a 32", recallMs).empty()) << errorLines(console);

    // The first recall moves the last scene (32, the store's) to 31, the
    // second leaves it there.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(a.sendRaw("ssrecall_ex scene_a 31\nsscurrent_ex scene_a\n"));
        const std::vector<std::string> seen = a.linesUntil("NOTIFY sscurrent_ex scene_a 31", recallMs);
        ASSERT_FALSE(seen.empty()) << errorLines(console);
        std::vector<std::string> answers;
        for (const std::string& l : seen)
            if (l.compare(0, 3, "OK ") == 0 || l.compare(0, 6, "ERROR ") == 0) answers.push_back(l);
        const std::vector<std::string> expected = {"OK ssrecall_ex scene_a 31",
                                                   "OK sscurrent_ex scene_a 31 unmodified"};
        EXPECT_EQ(answers, expected) << "both answered before it is told the scene is current: " << joined(seen);
        EXPECT_TRUE(b.waitLine("NOTIFY ssrecall_ex scene_a 31", recallMs));
        EXPECT_TRUE(b.waitLine("NOTIFY sscurrent_ex scene_a 31", recallMs));
    }

    // A stored scene keeps its data; one the list read from its folder at
    // the start reads its file at the recall: scene 32 stays listed, its
    // file no longer reads as a scene.
    ASSERT_EQ(console.stop(), 0) << console.log();
    ASSERT_TRUE(console.start("RV8"));
    ASSERT_TRUE(console.waitReady()) << console.log();
    ASSERT_TRUE(scpListening(console)) << console.log();
    ScpLineClient c, d;
    ASSERT_TRUE(c.connect());
    ASSERT_TRUE(d.connect());
    ASSERT_TRUE(sessionsLogged(console, 2)) << console.log();
    // The current scene without its edit state.
    const auto current = [&] {
        const std::string answer = c.ask("sscurrent_ex scene_a");
        return answer.substr(0, answer.rfind(' '));
    };
    const std::string last = current();
    std::ofstream(bank + "/" + file32, std::ios::trunc) << "not a scene";
    EXPECT_EQ(c.ask("ssrecall_ex scene_a 32", recallMs), "ERROR ssrecall_ex InternalError") << errorLines(console);
    EXPECT_EQ(current(), last) << "the last scene stays";
    EXPECT_EQ(c.ask("ssrecall_ex scene_a 31", recallMs), "OK ssrecall_ex scene_a 31") << errorLines(console);
    for (ScpLineClient* x : {&c, &d}) {
        const std::vector<std::string> seen = x->linesUntil("NOTIFY sscurrent_ex scene_a 31", recallMs);
        EXPECT_FALSE(seen.empty()) << "the recall after it is told";
        EXPECT_FALSE(hasLine(seen, "NOTIFY sscurrent_ex scene_a 32")) << "the failed one is not: " << joined(seen);
    }
    EXPECT_EQ(console.stop(), 0) << console.log();
}

TEST(ConsoleScp, ARecallIsAnsweredOnceDeviceControlHasCarriedItOut) {
    inScpNetwork("ConsoleScp.ARecallIsAnsweredOnceDeviceControlHasCarriedItOut", recallAnswersSide);
}

// The console role's test hook reads and writes the same store the SCP
// clients see, both ways.
void hookSide() {
    ConsoleProcess console;
    startScpConsole(console);
    if (::testing::Test::HasFatalFailure()) return;
    ScpLineClient c;
    ASSERT_TRUE(c.connect());
    struct Row {
        std::string hook;  // the hook's address
        std::string value, scpValue;
        std::string scp;  // the SCP address and sub-addresses
        std::string fromScp, fromScpHook;  // a value written over SCP, as each reads it
    };
    const Row rows[] = {
        {"/Mixing/InputChannel:0/Label:0/Name:0", "Kick", "\"Kick\"", "MIXER:Current/InCh/Label/Name 0 0",
         "\"Snare\"", "Snare"},
        {"/Mixing/InputChannel:1/Fader:0/Level:0", "-1000", "-1000", "MIXER:Current/InCh/Fader/Level 1 0", "-500",
         "-500"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(console.ask("set " + r.hook + " " + r.value), "OK") << r.hook;
        EXPECT_EQ(console.ask("get " + r.hook), "OK " + r.value);
        EXPECT_EQ(c.ask("get " + r.scp), "OK get " + r.scp + " " + r.scpValue);
        ASSERT_EQ(c.ask("set " + r.scp + " " + r.fromScp).compare(0, 7, "OK set "), 0) << r.scp;
        EXPECT_EQ(console.ask("get " + r.hook), "OK " + r.fromScpHook);
    }
    EXPECT_EQ(console.ask("get /Mixing/InputChannel:0/NoSuch:0"), "ERR no such parameter");
    EXPECT_EQ(console.ask("set /Mixing/InputChannel:1/Fader:0/Level:0 loud"),
              "ERR no such parameter or not a value of its kind");
    EXPECT_EQ(console.ask("get /Mixing/InputChannel:1/Fader:0/Level:0"), "OK -500") << "the refused write changed nothing";
    EXPECT_EQ(console.stop(), 0) << console.log();
}

TEST(ConsoleScp, TheHookReadsAndWritesTheStoreTheClientsSee) {
    inScpNetwork("ConsoleScp.TheHookReadsAndWritesTheStoreTheClientsSee", hookSide);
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
