// Link peers that prove no synchronisation against the console with a real
// editor beside them: a peer that registers to send its memories while the
// editor is online ("SetClientType", then "onSynchronized") is refused and
// clears nothing on either side; a peer that registers as an editor and only
// keeps its link alive is dropped once it has not started a synchronisation
// in time, and the real editor then connects.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "link_test_peer.h"
#include "online_rig.h"

using namespace onlinetest;

namespace {

// The test runs in the editor's network, from its address.
const char kEditorAddress[] = "192.168.0.2";

bool consoleLogged(OnlineRig& rig, const std::string& line) { return rig.console.log().find(line) != std::string::npos; }

void wipeWithAnEditorOnline() {
    OnlineRig rig;
    ASSERT_TRUE(rig.up()) << rig.console.log() << rig.editor.log();
    for (const char* number : {"A01", "B01"}) ASSERT_EQ(rig.console.ask(std::string("store-scene ") + number + " Con"), "OK");
    ASSERT_EQ(rig.console.ask("store-library A Con"), "OK");
    ASSERT_TRUE(waitUntil([&] { return scenesIn(rig.console.ask("scenes A")) == 1; }, 20000));
    ASSERT_TRUE(rig.connect("ServerToClient"));
    ASSERT_TRUE(rig.completed(30000)) << rig.editor.log() << rig.console.log();
    Snapshot console0, editor0;
    ASSERT_TRUE(waitUntil([&] { return (console0 = rig.consoleNow()) == (editor0 = rig.editorNow()); }, 20000))
        << console0.describe() << "\n" << editor0.describe();

    const struct {
        const char* type;
        const char* refusal;
    } wipers[] = {{"Tablet", "refused: an editor holds the console"},
                  {"Editor", "refused: another editor holds the console"}};
    for (const auto& w : wipers) {
        LinkTestPeer wiper;
        ASSERT_TRUE(wiper.connect(kEditorAddress, 50368, kConsoleAddress)) << w.type;
        ASSERT_TRUE(wiper.event("SetClientType", std::string("TYPE:") + w.type + " SYNCDIR:1"));
        (void)wiper.event("onSynchronized", "");
        EXPECT_TRUE(wiper.closedWithin(10000)) << w.type;
        EXPECT_TRUE(waitUntil([&] { return consoleLogged(rig, w.refusal); }, 10000)) << rig.console.log();
    }
    // Device control has taken up everything sent to it by now.
    ASSERT_EQ(rig.console.ask("backup"), "OK");
    EXPECT_FALSE(consoleLogged(rig, "memories kept aside for unit 1")) << rig.console.log();
    Snapshot console1, editor1;
    EXPECT_TRUE(waitUntil([&] { return (console1 = rig.consoleNow()) == console0 && (editor1 = rig.editorNow()) == editor0; },
                          10000))
        << "console " << console1.describe() << "\neditor " << editor1.describe() << "\n   was " << console0.describe();
    EXPECT_EQ(rig.editor.sysinfo("EditorState"), "6") << "the editor stays online";
}

TEST(SyncProof, ATwoEventWipeWithAnEditorOnlineClearsNothing) { inLinkNamespaces(wipeWithAnEditorOnline); }

void keepAliveOnlyEditor() {
    OnlineRig rig;
    LinkTestPeer holder;
    std::atomic<bool> done{false};
    std::thread keeper;
    struct Join {
        std::atomic<bool>& done;
        std::thread& thread;
        ~Join() {
            done = true;
            if (thread.joinable()) thread.join();
        }
    } join{done, keeper};
    // Registered as the console's editor while the real one starts, then
    // only keeping its link alive.
    ASSERT_TRUE(rig.up([&] {
        // Answered: it holds the console's editor place from now on.
        ASSERT_TRUE(holder.connect(kEditorAddress, 50368, kConsoleAddress));
        ASSERT_TRUE(holder.registerClient(ORVANE::OrvaneEventMaker::CLIENT_EDITOR, 2));
        ASSERT_TRUE(holder.eventArrives("onSetClientType", 20000)) << rig.console.log();
        keeper = std::thread([&] {
            while (!done) {
                (void)holder.keepAlive();
                for (int i = 0; i < 10 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        });
    })) << rig.console.log() << rig.editor.log();
    ASSERT_TRUE(rig.connect("ServerToClient"));
    EXPECT_TRUE(waitUntil([&] { return rig.editor.ask("events").find("_DisconnectedReason=OtherEditorConnected") !=
                                       std::string::npos; }, 20000))
        << rig.editor.log();
    EXPECT_TRUE(waitUntil([&] { return consoleLogged(rig, "has not started its synchronisation"); }, 20000))
        << rig.console.log();
    EXPECT_TRUE(holder.closedWithin(5000));
    ASSERT_TRUE(rig.apart(20000)) << rig.editor.sysinfo("EditorState") << " " << rig.console.ask("clients");
    ASSERT_TRUE(rig.connect("ServerToClient"));
    EXPECT_TRUE(rig.completed(30000)) << rig.editor.log() << rig.console.log();
}

TEST(SyncProof, AnEditorThatOnlyKeepsItsLinkAliveIsDroppedAndARealOneConnects) { inLinkNamespaces(keepAliveOnlyEditor); }

}  // namespace
