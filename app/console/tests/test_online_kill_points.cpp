// A synchronisation broken at each of its moments, in both directions: the
// editor killed, the console killed, or the link cut (SIGKILL of the program
// in its role, the veth end taken down). The side being overwritten keeps
// its memories until the synchronisation completes and has them back whole
// when it does not; the other side loses nothing; a completed one is never
// rolled back; after the restart a reconnect in the same direction (or in
// the one the editor then offers, when the other side holds newer edits)
// leaves both sides with one side's memories, whole.
//
// Scenes stored over existing numbers once the synchronisation has completed
// reach the console as pieces (the number's new name, the new file, the old
// file's removal): the console killed between them has, after its restart,
// every scene in its old form or its new one, and nothing more.
//
// An outage that keeps the link (every packet dropped for a while) loses
// nothing either: what was stored meanwhile reaches the other side whole.
//
// Each case runs in network namespaces of its own and stops one program at
// its moment through RV8_TEST_STOP_AT.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <sstream>
#include <thread>

#include "online_rig.h"

using namespace onlinetest;

namespace {

enum Failure { EDITOR_KILLED, CONSOLE_KILLED, LINK_CUT };

// Where a scene stored after the completion lies when the failure comes;
// LATE_OVER_CONSOLE_SCENES: the editor stores over the console's scenes
// (the console killed, console to editor).
enum LateScene { NO_LATE_SCENE, LATE_ON_SENDER, LATE_ON_RECEIVER, LATE_OVER_CONSOLE_SCENES };

// A peer killed while the overwritten side prepares its memories (the
// editor stopped at its state's point, the other program killed): the side
// being prepared for is sampled from the kill on and its banks never read
// empty. EARLY_TO_EDITOR: the console killed while the editor prepares (its
// state 3); EARLY_TO_CONSOLE: the editor killed while the console does (the
// editor's state 4, its "SetClientType" sent).
enum EarlyKill { NO_EARLY_KILL, EARLY_TO_EDITOR, EARLY_TO_CONSOLE };

struct KillPoint {
    const char* name;
    const char* stopAt;      // the program's stop point
    bool onSender;           // it stops on the side that is copied, else on the overwritten one
    bool afterCompletion;    // the synchronisation completes first
    LateScene late;
    EarlyKill early = NO_EARLY_KILL;
};

// The moments, in the order a synchronisation meets them: the peer of the
// side being prepared killed as the preparation begins, the overwritten
// side prepared, each memory field taken, the first file of each folder
// taken, the synchronisation completed, a scene pushed later (part of its
// file sent), a scene being stored (its file written, the list not yet), and
// scenes stored over existing ones reaching the console (part of the first
// new file there, the first one there whole, the first old one removed).
const KillPoint kPoints[] = {
    {"StateThree", "state:3", false, false, NO_LATE_SCENE, EARLY_TO_EDITOR},
    {"StateFour", "state:4", true, false, NO_LATE_SCENE, EARLY_TO_CONSOLE},
    {"Handshake", "prepared", false, false, NO_LATE_SCENE},
    {"FieldMixing", "field:Mixing", false, false, NO_LATE_SCENE},
    {"FieldProcessing", "field:Processing", false, false, NO_LATE_SCENE},
    {"FieldFX", "field:FX", false, false, NO_LATE_SCENE},
    {"FieldSetup", "field:Setup", false, false, NO_LATE_SCENE},
    {"FieldSceneList", "field:SceneList", false, false, NO_LATE_SCENE},
    {"FieldConsoleSetup", "field:ConsoleSetup", false, false, NO_LATE_SCENE},
    {"FolderSceneA", "dir:SceneA", false, false, NO_LATE_SCENE},
    {"FolderSceneB", "dir:SceneB", false, false, NO_LATE_SCENE},
    {"FolderLibraryA", "dir:LibraryA", false, false, NO_LATE_SCENE},
    {"FolderLibraryB", "dir:LibraryB", false, false, NO_LATE_SCENE},
    {"FolderLibraryDante", "dir:LibraryDante", false, false, NO_LATE_SCENE},
    {"Synchronised", "completed", false, true, NO_LATE_SCENE},
    {"ScenePush", "push:SceneA", true, true, LATE_ON_SENDER},
    {"SceneStore", "store:A09", false, true, LATE_ON_RECEIVER},
    {"OverwriteArriving", "receive:SceneA", true, true, LATE_OVER_CONSOLE_SCENES},
    {"OverwriteArrived", "received:SceneA", true, true, LATE_OVER_CONSOLE_SCENES},
    {"OverwriteRemoved", "removed:SceneA", true, true, LATE_OVER_CONSOLE_SCENES},
};

struct Case {
    const KillPoint* point;
    bool toConsole;
    Failure failure;
};

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    static const char* const failures[] = {"EditorKilled", "ConsoleKilled", "LinkCut"};
    return std::string(info.param.toConsole ? "ToConsole_" : "ToEditor_") + failures[info.param.failure] + "_" +
           info.param.point->name;
}

std::vector<Case> allCases() {
    std::vector<Case> cases;
    for (const KillPoint& p : kPoints) {
        // The editor stops; the peer of the side it prepares for is killed.
        if (p.early != NO_EARLY_KILL) {
            const bool toConsole = p.early == EARLY_TO_CONSOLE;
            cases.push_back({&p, toConsole, toConsole ? EDITOR_KILLED : CONSOLE_KILLED});
            continue;
        }
        // What the console receives after the completion of a link the
        // other way: the console killed is the case.
        if (p.late == LATE_OVER_CONSOLE_SCENES) {
            cases.push_back({&p, false, CONSOLE_KILLED});
            continue;
        }
        for (bool toConsole : {true, false})
            for (Failure f : {EDITOR_KILLED, CONSOLE_KILLED, LINK_CUT}) cases.push_back({&p, toConsole, f});
    }
    return cases;
}

// Different memories on the two sides, in every folder.
void seed(ProgramProcess& side, const char* who, const std::vector<const char*>& scenes, int level) {
    for (const char* number : scenes) ASSERT_EQ(side.ask(std::string("store-scene ") + number + " " + who), "OK");
    for (const char* bank : {"A", "B", "D"})
        ASSERT_EQ(side.ask(std::string("store-library ") + bank + " " + who + bank), "OK");
    ASSERT_EQ(side.ask(std::string("channel-name 0 ") + who + "-0"), "OK");
    ASSERT_EQ(side.ask(std::string("channel-name 1 ") + who + "-1"), "OK");
    ASSERT_EQ(side.ask("level 0 " + std::to_string(level)), "OK");
}

// Each side its own scenes, names and level, stored and saved.
void seedBothSides(OnlineRig& rig) {
    seed(rig.console, "Con", {"A01", "A02", "B01"}, -1000);
    seed(rig.editor, "Ed", {"A03", "B02", "B03"}, -2000);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(waitUntil([&] { return scenesIn(rig.console.ask("scenes A")) == 2 &&
                                       scenesIn(rig.editor.ask("scenes B")) == 2; }, 20000));
    ASSERT_TRUE(rig.bothSaved());
}

bool hasLate(const Snapshot& s) { return s.scenesA.find(" A09:") != std::string::npos; }

// The console's first link unit (OrvaneConsoleSyncThread::kFirstUnitId): its
// service names a unit by its place from there.
constexpr int kConsoleFirstUnit = 240;

// Whether a line of the log from `from` on holds every one of the parts.
bool hasLine(const std::string& log, size_t from, const std::vector<std::string>& parts) {
    for (size_t at = log.find(parts.front(), from); at != std::string::npos; at = log.find(parts.front(), at + 1)) {
        const size_t begin = log.rfind('\n', at) == std::string::npos ? 0 : log.rfind('\n', at) + 1;
        const std::string line = log.substr(begin, log.find('\n', at) - begin);
        if (std::all_of(parts.begin(), parts.end(),
                        [&](const std::string& p) { return line.find(p) != std::string::npos; }))
            return true;
    }
    return false;
}

// The console's unit of the editor's link: the first the console accepted
// from the editor's address (192.168.0.2) after `from`; -1 when none was.
int consoleUnitOfEditor(const std::string& log, size_t from) {
    static const char kHead[] = "ClientUnit::socketAccepted unitId = ";
    for (size_t at = log.find(kHead, from); at != std::string::npos; at = log.find(kHead, at + 1)) {
        const std::string line = log.substr(at, log.find('\n', at) - at);
        if (line.find("ip = c0a80002") != std::string::npos) return atoi(line.c_str() + sizeof kHead - 1);
    }
    return -1;
}

// Each scene's file (its hash) by number ("A01"), both banks.
std::map<std::string, size_t> sceneHashes(const Snapshot& s) {
    std::map<std::string, size_t> scenes;
    for (int bank = 0; bank < 2; ++bank) {
        std::istringstream in(bank == 0 ? s.scenesA : s.scenesB);
        std::string ok, count, item;
        in >> ok >> count;
        while (in >> item) {
            const size_t colon = item.find(':');
            const auto file = s.files[bank].find(item.substr(colon + 1));
            scenes[item.substr(0, colon)] = file != s.files[bank].end() ? file->second : 0;
        }
    }
    return scenes;
}

// Every scene of the old image is there in its old form or in the new one's,
// and nothing else is in the scene banks.
std::string oldOrNewScenes(const Snapshot& now, const Snapshot& old, const Snapshot& fresh) {
    const std::map<std::string, size_t> scenes = sceneHashes(now), before = sceneHashes(old),
                                        after = sceneHashes(fresh);
    std::string faults;
    for (const auto& scene : before) {
        const auto there = scenes.find(scene.first);
        const auto renewed = after.find(scene.first);
        if (there == scenes.end())
            faults += scene.first + " lost; ";
        else if (there->second != scene.second && (renewed == after.end() || there->second != renewed->second))
            faults += scene.first + " neither old nor new; ";
    }
    if (scenes.size() != before.size()) faults += "scenes " + std::to_string(scenes.size()) + " instead of " +
                                                  std::to_string(before.size()) + "; ";
    for (int bank = 0; bank < 2; ++bank)
        if (now.files[bank].size() != scenesIn(bank == 0 ? now.scenesA : now.scenesB))
            faults += "bank " + std::to_string(bank) + " holds files no scene names; ";
    return faults;
}

// Console to editor completed; the editor stores over the console's scenes
// and the console, stopped at the point's moment of their arrival, is
// killed and restarted.
void overwriteCase(const KillPoint& point) {
    OnlineRig rig;
    rig.console.setEnv("RV8_TEST_STOP_AT", point.stopAt);
    ASSERT_TRUE(rig.up()) << rig.console.log() << rig.editor.log();
    seedBothSides(rig);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const Snapshot console0 = rig.consoleNow();
    ASSERT_TRUE(rig.connect("ServerToClient"));
    ASSERT_TRUE(rig.completed(30000)) << rig.editor.log() << rig.console.log();
    const char* const over[] = {"A01", "A02", "B01"};
    for (const char* number : over)
        ASSERT_EQ(rig.editor.ask(std::string("store-scene ") + number + " Over"), "OK") << number;
    // The editor's stores done: each number names a new file, there.
    Snapshot fresh;
    ASSERT_TRUE(waitUntil([&] {
        fresh = rig.editorNow();
        const std::map<std::string, size_t> now = sceneHashes(fresh), before = sceneHashes(console0);
        for (const char* number : over)
            if (now.count(number) == 0 || now.at(number) == 0 || now.at(number) == before.at(number)) return false;
        return fresh.files[0].size() == scenesIn(fresh.scenesA) && fresh.files[1].size() == scenesIn(fresh.scenesB);
    }, 20000)) << fresh.describe();
    ASSERT_TRUE(rig.console.waitStopped(30000)) << point.stopAt << "\n" << rig.editor.log() << rig.console.log();
    rig.console.killNow();
    ASSERT_TRUE(rig.restartConsole()) << rig.console.log();
    ASSERT_TRUE(rig.apart(30000)) << rig.editor.sysinfo("EditorState") << " " << rig.console.ask("clients");
    Snapshot console1;
    std::string faults;
    EXPECT_TRUE(waitUntil([&] { return (faults = oldOrNewScenes(console1 = rig.consoleNow(), console0, fresh)).empty(); },
                          20000))
        << faults << "\nconsole " << console1.describe() << "\n   was " << console0.describe() << "\n   new "
        << fresh.describe() << "\n" << rig.history() << rig.console.log();
    EXPECT_FALSE(console1.hasTemporaryFile()) << console1.describe();
    Snapshot editor1;
    EXPECT_TRUE(waitUntil([&] { return (editor1 = rig.editorNow()) == fresh; }, 10000))
        << "the editor keeps its own: " << editor1.describe() << "\n   was " << fresh.describe() << "\n"
        << rig.editor.log();
}

class KillPoints : public ::testing::TestWithParam<Case> {};

void runCase(const Case& c) {
    OnlineRig rig;
    // A cut link is seen by the silence on both sides.
    if (c.failure == LINK_CUT) shortenSilenceLimits(rig.console, rig.editor);
    const bool stopEditor = c.point->onSender == c.toConsole;
    (stopEditor ? (ProgramProcess&)rig.editor : (ProgramProcess&)rig.console).setEnv("RV8_TEST_STOP_AT",
                                                                                    c.point->stopAt);
    // A peer killed while the other side prepares: that side's preparation
    // is held once its memories are set aside (before its second for seeing
    // a peer gone), the kill comes then, and the hold ends once that side has
    // heard the end: the kill is seen within the preparation however slowly
    // its notice travels.
    ProgramProcess& receiver = c.toConsole ? (ProgramProcess&)rig.console : (ProgramProcess&)rig.editor;
    const std::string hold =
        c.toConsole ? rig.console.dataFolder("prepare-held") : rig.editor.dataFolder("prepare-held");
    if (c.point->early != NO_EARLY_KILL) {
        receiver.holdAt("aside", hold);
    }
    ASSERT_TRUE(rig.up()) << rig.console.log() << rig.editor.log();
    ProgramProcess& host = stopEditor ? (ProgramProcess&)rig.editor : (ProgramProcess&)rig.console;
    seedBothSides(rig);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const Snapshot console0 = rig.consoleNow(), editor0 = rig.editorNow();
    ASSERT_NE(console0, editor0);
    const Snapshot& sender0 = c.toConsole ? editor0 : console0;
    const Snapshot& receiver0 = c.toConsole ? console0 : editor0;
    const char* direction = c.toConsole ? "ClientToServer" : "ServerToClient";
    ProgramProcess& sender = c.toConsole ? (ProgramProcess&)rig.editor : (ProgramProcess&)rig.console;

    const size_t consoleLogAtConnect = rig.console.log().size();
    if (stopEditor) {
        // The editor may reach its stop point before its hook has written
        // the answer to "connect": the stop then shows the connect was taken.
        ASSERT_TRUE(rig.connect(direction, false, 3000) || host.waitStopped(30000)) << rig.editor.log();
    } else {
        ASSERT_TRUE(rig.connect(direction));
    }
    if (c.point->late != NO_LATE_SCENE) {
        ASSERT_TRUE(rig.completed(30000)) << rig.editor.log() << rig.console.log();
        // The scene that is pushed, or stored, when the failure comes.
        ProgramProcess& storing = c.point->late == LATE_ON_SENDER ? sender : receiver;
        // A store whose program stops at it (its file written, or its push
        // begun) may not get to answer; any other store answers.
        const bool stopsAtIt = &storing == &host;
        const std::string stored = storing.ask("store-scene A09 Late", stopsAtIt ? 3000 : 30000);
        ASSERT_TRUE(stored == "OK" || (stored.empty() && stopsAtIt)) << stored;
    }
    ASSERT_TRUE(host.waitStopped(30000)) << c.point->stopAt << "\n" << rig.editor.log() << rig.console.log();

    bool receiverKilled = false, senderKilled = false;
    size_t consoleLogAtCut = 0;
    // The console prepares while the editor is stopped at its state 4; the
    // editor prepares once it goes on from its state 3.
    if (c.point->early != NO_EARLY_KILL) {
        if (c.point->early == EARLY_TO_EDITOR) rig.editor.resume();
        ASSERT_TRUE(waitUntil([&] { return access(hold.c_str(), F_OK) == 0; }, 30000)) << receiver.log();
    }
    switch (c.failure) {
    case EDITOR_KILLED:
        rig.editor.killNow();
        rig.console.resume();
        (c.toConsole ? senderKilled : receiverKilled) = true;
        break;
    case CONSOLE_KILLED:
        rig.console.killNow();
        rig.editor.resume();
        (c.toConsole ? receiverKilled : senderKilled) = true;
        break;
    case LINK_CUT:
        consoleLogAtCut = rig.console.log().size();
        rig.link(false);
        host.resume();
        break;
    }
    if (c.point->early != NO_EARLY_KILL) {
        // The side that goes on, from the kill until it is apart and well
        // past its preparation's second and any put-back: a fixed span, as
        // what is shown is that its banks never read empty.
        ProgramProcess& side = receiver;
        const std::string folderA = c.toConsole ? rig.console.dataFolder(kFolders[0]) : rig.editor.dataFolder(kFolders[0]);
        std::string seen;
        const auto empty = [&] {
            const std::string a = side.ask("scenes A"), b = side.ask("scenes B");
            if (scenesIn(a) > 0 && scenesIn(b) > 0 && !hashedFiles(folderA).empty()) return false;
            seen = a + " / " + b;
            return true;
        };
        // The end heard: the hold armed for the link engaged.
        const auto endHeard = [&] {
            return side.log().find(c.toConsole ? "left unfinished; edits wait" : "the link ended unfinished; edits wait") !=
                   std::string::npos;
        };
        bool everEmpty = false, released = false;
        auto began = std::chrono::steady_clock::now();
        while (!released || std::chrono::steady_clock::now() - began < std::chrono::seconds(4)) {
            everEmpty = empty() || everEmpty;
            if (!released && endHeard()) {
                (void)unlink(hold.c_str());
                released = true;
                began = std::chrono::steady_clock::now();
            }
            ASSERT_TRUE(released || std::chrono::steady_clock::now() - began < std::chrono::seconds(30))
                << "the end of the link was not heard\n" << side.log();
        }
        EXPECT_FALSE(everEmpty) << "the banks read empty: " << seen << "\n" << side.log();
        const std::string log = side.log();
        EXPECT_NE(log.find("left while its memories were set aside; nothing is cleared"), std::string::npos)
            << "the preparation cleared the banks\n" << log;
    }
    if (c.failure == EDITOR_KILLED) ASSERT_TRUE(rig.restartEditor()) << rig.editor.log();
    if (c.failure == CONSOLE_KILLED) ASSERT_TRUE(rig.restartConsole()) << rig.console.log();
    ASSERT_TRUE(rig.apart(30000)) << rig.editor.sysinfo("EditorState") << " " << rig.console.ask("clients");
    if (c.failure == LINK_CUT) {
        rig.link(true);
        // Both sides hear the silence out at the shorter limit. The console
        // also drops a synchronisation that has brought nothing for as long,
        // and a cut stops both at once: whichever check runs first drops it.
        // Either side may be first: a link cut before the editor became a
        // client is not in the console's list, so apart() does not wait for
        // the console's drop; and once the link is back, the close of an
        // editor that heard its silence out first reaches a console whose
        // own check has not run yet.
        // The drop is the one of the link's own unit (the console's lines name
        // it), not of any peer.
        const int unit = consoleUnitOfEditor(rig.console.log(), consoleLogAtConnect);
        ASSERT_GE(unit, kConsoleFirstUnit) << "the console logged no accept from the editor\n" << rig.console.log();
        const std::string u = std::to_string(unit), limit = std::to_string(kShortSilenceLimitMs) + " ms";
        const auto consoleDropped = [&] {
            const std::string console = rig.console.log();
            return hasLine(console, consoleLogAtCut, {"ClientUnit " + u + ": the client is silent after " + limit +
                                                      "; dropped"}) ||
                   hasLine(console, consoleLogAtCut,
                           {"OrvaneConsoleSyncThread - peer " + u + " (",
                            "has brought nothing (no field, file or end) for " + limit + "; its link is dropped"}) ||
                   hasLine(console, consoleLogAtCut,
                           {"ServerService::onDisconnected unitId = " + std::to_string(unit - kConsoleFirstUnit) +
                            ","}) ||
                   hasLine(console, consoleLogAtCut, {"OrvaneConsoleSyncThread - peer " + u + " left"});
        };
        EXPECT_TRUE(waitUntil(consoleDropped, 30000)) << "unit " << u << "\n" << rig.console.log();
        EXPECT_TRUE(waitUntil([&] { return rig.editor.log().find("sent nothing for " + limit) != std::string::npos; },
                              30000))
            << rig.editor.log();
    }

    // The overwritten side holds its own memories whole, or, once the
    // synchronisation had completed, the other side's; the other side holds
    // its own. A scene stored or pushed at the failure is there on a side
    // that went on running, and nowhere as a part.
    const bool lateOnReceiver = c.point->late == LATE_ON_RECEIVER;
    const bool lateOnSender = c.point->late == LATE_ON_SENDER;
    Snapshot receiver1, sender1;
    const auto settled = [&] {
        receiver1 = c.toConsole ? rig.consoleNow() : rig.editorNow();
        sender1 = c.toConsole ? rig.editorNow() : rig.consoleNow();
        const Snapshot& expected = c.point->afterCompletion ? sender0 : receiver0;
        const bool late = (lateOnReceiver && !receiverKilled) || (lateOnSender && !senderKilled);
        const bool receiverOk = lateOnReceiver && late ? receiver1.holdsAllOf(expected) && hasLate(receiver1)
                                                       : receiver1 == expected;
        const bool senderOk = lateOnSender && late ? sender1.holdsAllOf(sender0) && hasLate(sender1)
                                                   : lateOnSender ? sender1.holdsAllOf(sender0) : sender1 == sender0;
        return receiverOk && senderOk;
    };
    EXPECT_TRUE(waitUntil(settled, 20000)) << "receiver " << receiver1.describe() << "\n   was "
                                           << receiver0.describe() << "\nsender " << sender1.describe()
                                           << "\n   was " << sender0.describe() << "\n"
                                           << rig.history() << rig.editor.log() << rig.console.log();
    EXPECT_FALSE(receiver1.hasTemporaryFile()) << receiver1.describe();
    EXPECT_FALSE(sender1.hasTemporaryFile()) << sender1.describe();

    // Reconnect at once, the same way; a side holding newer edits is
    // offered. What the console counts of the edits the editor may lack is
    // in the record the reconnect judges: the console takes the last link's
    // end in before a new client reads a byte of it.
    ASSERT_TRUE(rig.connect(direction));
    bool keptDirection = true;
    ASSERT_TRUE(waitUntil([&] { return rig.completed(0) || !rig.refusal().empty(); }, 40000))
        << rig.editor.log() << rig.console.log();
    const std::string refused = rig.refusal();
    if (!refused.empty()) {
        ASSERT_TRUE(rig.apart(20000));
        const bool toConsole = refused == "NewerOnPC" || (refused != "NewerOnConsole" && c.toConsole);
        keptDirection = toConsole == c.toConsole;
        ASSERT_TRUE(rig.connect(toConsole ? "ClientToServer" : "ServerToClient",
                                refused != "NewerOnPC" && refused != "NewerOnConsole"));
        ASSERT_TRUE(rig.completed(40000)) << refused << "\n" << rig.editor.log() << rig.console.log();
    }
    // A side that went on running after a store keeps the scene: the editor
    // says so and the link goes its way.
    if (lateOnReceiver && !receiverKilled)
        EXPECT_FALSE(keptDirection) << refused << "\n" << rig.history() << rig.editor.log() << rig.console.log();
    const Snapshot& winner = keptDirection ? sender1 : receiver1;
    Snapshot editor2, console2;
    EXPECT_TRUE(waitUntil([&] {
        editor2 = rig.editorNow();
        console2 = rig.consoleNow();
        return editor2 == console2 && editor2 == winner;
    }, 20000)) << "editor " << editor2.describe() << "\nconsole " << console2.describe() << "\nexpected "
               << winner.describe() << " (" << refused << ")\n"
               << rig.history() << rig.editor.log() << rig.console.log();
}

TEST_P(KillPoints, MemoriesAreWholeAfterwards) {
    const Case c = GetParam();
    inLinkNamespaces([c] { c.point->late == LATE_OVER_CONSOLE_SCENES ? overwriteCase(*c.point) : runCase(c); });
}

INSTANTIATE_TEST_SUITE_P(Sync, KillPoints, ::testing::ValuesIn(allCases()), caseName);

// Outages: every packet dropped both ways for a while shorter than the
// link's silence limit (12 s here: what a side hears last before the
// outage, and first after it, can each be up to a second away from it), so
// the link stays up; each side stores a scene over an existing number
// meanwhile, whose transfer outlasts the file transferer's time-out (after
// the shortest, TCP's retransmission may come later than that). Once the packets flow again both sides hold the
// same scenes, every number they listed before and with the same files, and
// no temporary file, without a reconnect; a reconnect then finds nothing
// newer on either side to ask about.
struct Outage {
    const char* name;
    unsigned int ms;
};
const Outage kOutages[] = {{"FourSeconds", 4000}, {"SixSeconds", 6000}, {"NineSeconds", 9000}};
constexpr unsigned int kOutageSilenceLimitMs = 12000;

std::string outageName(const ::testing::TestParamInfo<Outage>& info) { return info.param.name; }
void PrintTo(const Outage& outage, std::ostream* os) { *os << outage.ms << " ms"; }

void outageCase(const Outage& outage) {
    OnlineRig rig;
    setSilenceLimits(rig.console, rig.editor, kOutageSilenceLimitMs);
    ASSERT_TRUE(rig.up()) << rig.console.log() << rig.editor.log();
    seedBothSides(rig);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(rig.connect("ServerToClient"));
    ASSERT_TRUE(rig.completed(30000)) << rig.editor.log() << rig.console.log();
    Snapshot editor0, console0;
    ASSERT_TRUE(waitUntil([&] { return (editor0 = rig.editorNow()) == (console0 = rig.consoleNow()); }, 20000))
        << editor0.describe() << "\n" << console0.describe();
    const size_t editorFrom = rig.editor.log().size();

    if (!rig.outage(true)) {
        const char reason[] = "no blackhole queue for the veth pair";
        noteSkipInside(reason);
        GTEST_SKIP() << reason;
    }
    ASSERT_EQ(rig.editor.ask("store-scene A01 EdOut"), "OK");
    ASSERT_EQ(rig.console.ask("store-scene A02 ConOut"), "OK");
    // The outage itself: a span of time, not a wait for something to happen.
    std::this_thread::sleep_for(std::chrono::milliseconds(outage.ms));
    ASSERT_TRUE(rig.outage(false));

    const std::map<std::string, size_t> before = sceneHashes(editor0);
    Snapshot editor1, console1;
    const auto converged = [&] {
        editor1 = rig.editorNow();
        console1 = rig.consoleNow();
        if (editor1 != console1 || editor1.hasTemporaryFile() || console1.hasTemporaryFile()) return false;
        const std::map<std::string, size_t> now = sceneHashes(editor1);
        for (const auto& scene : before)
            if (now.count(scene.first) == 0 || now.at(scene.first) == 0) return false;
        // Both stores are there, each number with its new file.
        return now.at("A01") != before.at("A01") && now.at("A02") != before.at("A02");
    };
    EXPECT_TRUE(waitUntil(converged, 20000)) << "editor " << editor1.describe() << "\nconsole " << console1.describe()
                                             << "\n   was " << editor0.describe() << "\n"
                                             << rig.editor.log().substr(editorFrom) << rig.console.log();
    // The link lived through it.
    EXPECT_EQ(rig.editor.sysinfo("EditorState"), "6");
    EXPECT_EQ(rig.editor.log().find("disconnected - UnitId", editorFrom), std::string::npos)
        << rig.editor.log().substr(editorFrom);

    // Nothing was lost, so nothing is newer on either side.
    ASSERT_EQ(rig.editor.ask("disconnect"), "OK");
    ASSERT_TRUE(rig.apartOnBothSides(20000));
    ASSERT_TRUE(rig.connect("ServerToClient"));
    EXPECT_TRUE(waitUntil([&] { return rig.completed(0) || !rig.refusal().empty(); }, 30000));
    EXPECT_EQ(rig.refusal(), "");
}

class Outages : public ::testing::TestWithParam<Outage> {};

TEST_P(Outages, BothSidesHoldTheSameScenesAfterwards) {
    const Outage o = GetParam();
    inLinkNamespaces([o] { outageCase(o); });
}

INSTANTIATE_TEST_SUITE_P(Link, Outages, ::testing::ValuesIn(kOutages), outageName);

// The console completes a synchronisation to the editor and the link drops
// before the editor hears of it: the editor takes its own memories back and
// holds no completed synchronisation. With both sides edited afterwards, a
// link the other way, unasked, overwrites nothing of the console's.
void completionLostOnTheWay() {
    OnlineRig rig;
    shortenSilenceLimits(rig.console, rig.editor);
    rig.console.setEnv("RV8_TEST_STOP_AT", "completed");
    ASSERT_TRUE(rig.up()) << rig.console.log() << rig.editor.log();
    seedBothSides(rig);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const Snapshot editor0 = rig.editorNow();

    ASSERT_TRUE(rig.connect("ServerToClient"));
    ASSERT_TRUE(rig.console.waitStopped(30000)) << rig.editor.log() << rig.console.log();
    rig.link(false);
    rig.console.resume();
    ASSERT_TRUE(rig.apart(30000)) << rig.editor.sysinfo("EditorState") << " " << rig.console.ask("clients");
    rig.link(true);
    Snapshot editor1;
    EXPECT_TRUE(waitUntil([&] { return (editor1 = rig.editorNow()) == editor0; }, 20000))
        << editor1.describe() << "\n   was " << editor0.describe() << "\n" << rig.editor.log();

    ASSERT_EQ(rig.editor.ask("store-scene A05 EdLater"), "OK");
    ASSERT_EQ(rig.console.ask("store-scene A06 ConLater"), "OK");
    ASSERT_TRUE(waitUntil([&] { return scenesIn(rig.console.ask("scenes A")) == 3 &&
                                       scenesIn(rig.editor.ask("scenes A")) == 2; }, 20000))
        << rig.console.ask("scenes A") << " / " << rig.editor.ask("scenes A");
    ASSERT_TRUE(rig.bothSaved());
    const Snapshot console1 = rig.consoleNow();
    ASSERT_TRUE(rig.connect("ClientToServer"));
    ASSERT_TRUE(waitUntil([&] { return !rig.refusal().empty() || rig.completed(0); }, 40000))
        << rig.editor.log() << rig.console.log();
    EXPECT_EQ(rig.refusal(), "NewerOnBoth");
    ASSERT_TRUE(rig.apart(30000)) << rig.editor.sysinfo("EditorState");
    Snapshot console2;
    EXPECT_TRUE(waitUntil([&] { return (console2 = rig.consoleNow()) == console1; }, 5000))
        << console2.describe() << "\n   was " << console1.describe();
}

TEST(LostCompletion, AnEditorWithoutOneOverwritesNoConsoleEditsUnasked) { inLinkNamespaces(completionLostOnTheWay); }

}  // namespace
