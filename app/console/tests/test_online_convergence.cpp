// The editor against the program in its console role once a synchronisation
// has completed: edits made on both sides at once end equal on both, and a
// console that restarts (killed while idle, or quitting right after a store)
// keeps everything stored since. Each case runs in network namespaces of
// its own.
#include <gtest/gtest.h>

#include <random>
#include <thread>

#include "online_rig.h"

using namespace onlinetest;

namespace {

// 1,000 edits of one name and one level, half on each side, each side in a
// thread of its own so that they cross on the link; then both sides hold
// the same name and level, and keep them.
void interleavedEdits() {
    OnlineRig rig;
    ASSERT_TRUE(rig.up());
    ASSERT_TRUE(rig.connect("ServerToClient"));
    ASSERT_TRUE(rig.completed(30000)) << rig.editor.log() << rig.console.log();
    std::string names, levels;
    const auto equal = [&] {
        names = rig.editor.ask("channel-name 0") + " / " + rig.console.ask("channel-name 0");
        levels = rig.editor.ask("level 0") + " / " + rig.console.ask("level 0");
        return rig.editor.ask("channel-name 0") == rig.console.ask("channel-name 0") &&
               rig.editor.ask("level 0") == rig.console.ask("level 0");
    };
    // The same name and level typed on both sides at once: both changes are
    // on the wire while the other side's crosses them (the link held up
    // until each side's link has sent its own, well within its silence
    // limit; nothing of the other side's can reach either meanwhile).
    rig.link(false);
    ASSERT_EQ(rig.editor.ask("channel-name 0 FromEditor"), "OK");
    ASSERT_EQ(rig.console.ask("channel-name 0 FromConsole"), "OK");
    ASSERT_EQ(rig.editor.ask("level 0 -1500"), "OK");
    ASSERT_EQ(rig.console.ask("level 0 -2500"), "OK");
    for (ProgramProcess* side : {(ProgramProcess*)&rig.editor, (ProgramProcess*)&rig.console})
        ASSERT_TRUE(waitUntil([&] { return side->ask("unsent 0") == "OK 0"; }, 5000)) << side->ask("unsent 0");
    EXPECT_EQ(rig.editor.ask("channel-name 0") + " " + rig.editor.ask("level 0"), "OK FromEditor OK -1500");
    EXPECT_EQ(rig.console.ask("channel-name 0") + " " + rig.console.ask("level 0"), "OK FromConsole OK -2500");
    rig.link(true);
    EXPECT_TRUE(waitUntil(equal, 10000)) << names << " " << levels;

    const auto edits = [](ProgramProcess* side, unsigned int seed, std::string* failure) {
        std::mt19937 random(seed);
        for (int i = 0; i < 500 && failure->empty(); ++i) {
            const unsigned int value = random() % 1000;
            const std::string answer = random() % 2 ? side->ask("channel-name 0 n" + std::to_string(value))
                                                    : side->ask("level 0 -" + std::to_string(value * 10));
            if (answer != "OK") *failure = answer;
        }
    };
    std::string editorFailure, consoleFailure;
    std::thread onEditor(edits, &rig.editor, 1u, &editorFailure);
    std::thread onConsole(edits, &rig.console, 2u, &consoleFailure);
    onEditor.join();
    onConsole.join();
    ASSERT_EQ(editorFailure, "");
    ASSERT_EQ(consoleFailure, "");
    EXPECT_TRUE(waitUntil(equal, 10000)) << names << " " << levels;
    // A second for an older edit's echo to come back and part them, which
    // must not (a span, not a wait for something).
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    EXPECT_TRUE(equal()) << names << " " << levels;
    EXPECT_EQ(rig.editor.sysinfo("EditorState"), "6");
}

TEST(OnlineConvergence, InterleavedEditsOnBothSidesEndEqual) { inLinkNamespaces(interleavedEdits); }

// Editor to console, then more scenes from the editor; the console killed
// once it is idle comes back with all of them, and so does a console that
// quits right after storing one.
void restartAfterCompletion() {
    OnlineRig rig;
    ASSERT_TRUE(rig.up());
    for (const char* number : {"A01", "A02", "A03", "A04", "B01", "B02"})
        ASSERT_EQ(rig.editor.ask(std::string("store-scene ") + number + " Ed"), "OK");
    // Both banks stored before the link: a store during the synchronisation
    // is refused.
    ASSERT_TRUE(waitUntil([&] {
        return scenesIn(rig.editor.ask("scenes A")) == 4 && scenesIn(rig.editor.ask("scenes B")) == 2;
    }, 20000)) << rig.editor.ask("scenes A") << rig.editor.ask("scenes B");
    ASSERT_TRUE(rig.connect("ClientToServer"));
    ASSERT_TRUE(rig.completed(30000)) << rig.editor.log() << rig.console.log();
    for (const char* number : {"A05", "B03"})
        ASSERT_TRUE(waitUntil([&] { return rig.editor.ask(std::string("store-scene ") + number + " Later") == "OK"; },
                              10000));
    const auto consoleHasAll = [&] {
        return scenesIn(rig.console.ask("scenes A")) == 5 && scenesIn(rig.console.ask("scenes B")) == 3;
    };
    ASSERT_TRUE(waitUntil(consoleHasAll, 20000)) << rig.console.ask("scenes A") << rig.console.ask("scenes B");
    // Idle: every backup written.
    ASSERT_TRUE(waitUntil([&] { return access(rig.console.dataFolder("Unsaved").c_str(), F_OK) != 0; }, 20000));
    const Snapshot before = rig.consoleNow();

    rig.console.killNow();
    ASSERT_TRUE(rig.restartConsole());
    EXPECT_TRUE(waitUntil([&] { return rig.consoleNow() == before; }, 20000)) << rig.consoleNow().describe()
                                                                               << "\nwas " << before.describe();
    EXPECT_EQ(rig.console.log().find("ended unfinished"), std::string::npos) << rig.console.log();

    ASSERT_TRUE(rig.apart(20000));
    ASSERT_EQ(rig.console.ask("store-scene A06 Last"), "OK");
    ASSERT_TRUE(waitUntil([&] { return scenesIn(rig.console.ask("scenes A")) == 6; }, 20000));
    EXPECT_EQ(rig.console.stop(), 0);
    ASSERT_TRUE(rig.restartConsole());
    EXPECT_TRUE(waitUntil([&] { return scenesIn(rig.console.ask("scenes A")) == 6; }, 20000))
        << rig.console.ask("scenes A");
}

TEST(OnlineRestart, AFinishedSyncThenAConsoleRestartKeepsEverything) { inLinkNamespaces(restartAfterCompletion); }

}  // namespace
