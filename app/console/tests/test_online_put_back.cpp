// A link that ends before its synchronisation completes gives the editor its
// memories back from the copy kept aside. What the user does while that
// happens must not be lost to it, nor see it half done: an edit made meanwhile
// lands on the memories put back, and a new link waits for them and sends them
// whole.
//
// The put-back is held half done (RV8_TEST_HOLD_AT) while the edit or the
// connect is made; the console is stopped at its handshake and killed, so the
// editor's synchronisation never completes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <future>

#include "online_rig.h"

using namespace onlinetest;

namespace {

const char kPutBackDone[] = "the memories kept aside are back";

// The editor's own memories (kept in editor0); then a link that
// overwrites them, dropped half way with the put-back held once its files
// are back, until the file at hold is removed.
struct HeldPutBack {
    OnlineRig rig;
    const std::string hold = rig.editor.dataFolder("putback-held");
    Snapshot editor0;

    void dropLink() {
        rig.console.setEnv("RV8_TEST_STOP_AT", "handshake");
        rig.editor.setEnv("RV8_TEST_HOLD_AT", "putback");
        rig.editor.setEnv("RV8_TEST_HOLD_FILE", hold);
        ASSERT_TRUE(rig.up()) << rig.console.log() << rig.editor.log();
        ASSERT_EQ(rig.editor.ask("store-scene A03 Ed"), "OK");
        ASSERT_EQ(rig.editor.ask("channel-name 0 Ed-0"), "OK");
        ASSERT_EQ(rig.editor.ask("level 0 -2000"), "OK");
        ASSERT_EQ(rig.console.ask("level 0 -1000"), "OK");
        // Setting them aside writes the backups first.
        ASSERT_TRUE(waitUntil([&] { return scenesIn(rig.editor.ask("scenes A")) == 1; }, 20000));
        editor0 = rig.editorNow();

        ASSERT_TRUE(rig.connect("ServerToClient"));
        ASSERT_TRUE(rig.console.waitStopped(30000)) << rig.editor.log() << rig.console.log();
        rig.console.killNow();
        ASSERT_TRUE(waitUntil([&] { return access(hold.c_str(), F_OK) == 0; }, 20000))
            << rig.editor.sysinfo("EditorState") << "\n" << rig.editor.log();
    }
};

bool logged(const ProgramProcess& side, const char* line) { return side.log().find(line) != std::string::npos; }

void editDuringPutBack() {
    HeldPutBack held;
    held.dropLink();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    OnlineRig& rig = held.rig;
    const Snapshot& editor0 = held.editor0;

    // The hook answers from the user's thread, so the edit is answered once
    // it has been written.
    std::future<std::string> edit =
        std::async(std::launch::async, [&] { return rig.editor.ask("level 0 -700", 25000); });
    const auto answered = [&] { return edit.wait_for(std::chrono::seconds(0)) == std::future_status::ready; };
    ASSERT_TRUE(waitUntil([&] { return answered() || logged(rig.editor, "writes wait for the memories"); }, 20000))
        << rig.editor.log();
    ASSERT_EQ(unlink(held.hold.c_str()), 0);
    EXPECT_EQ(edit.get(), "OK");
    ASSERT_TRUE(waitUntil([&] { return logged(rig.editor, kPutBackDone); }, 20000)) << rig.editor.log();

    EXPECT_EQ(rig.editor.ask("level 0"), "OK -700") << rig.editor.log();
    // Nothing the held edit's thread holds kept the put-back waiting.
    EXPECT_FALSE(logged(rig.editor, "were not back within")) << rig.editor.log();
    // Everything else is as it was before the link.
    Snapshot editor1 = rig.editorNow();
    editor1.level = editor0.level;
    EXPECT_EQ(editor1, editor0) << editor1.describe() << "\n   was " << editor0.describe();
}

void connectDuringPutBack() {
    HeldPutBack held;
    held.dropLink();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    OnlineRig& rig = held.rig;
    const Snapshot& editor0 = held.editor0;
    ASSERT_TRUE(rig.restartConsole()) << rig.console.log();

    // The console gets the editor's memories: those put back, whole.
    ASSERT_TRUE(rig.connect("ClientToServer"));
    ASSERT_TRUE(waitUntil([&] { return logged(rig.editor, "waits for the memories being put back") ||
                                       rig.editor.sysinfo("EditorState") != "0"; },
                          20000))
        << rig.editor.log();
    EXPECT_EQ(rig.editor.sysinfo("EditorState"), "0") << "the link went on while the memories were put back";
    ASSERT_EQ(unlink(held.hold.c_str()), 0);
    ASSERT_TRUE(rig.completed(40000)) << rig.editor.log() << rig.console.log();
    Snapshot editor1, console1;
    EXPECT_TRUE(waitUntil([&] {
        editor1 = rig.editorNow();
        console1 = rig.consoleNow();
        return editor1 == editor0 && console1 == editor0;
    }, 20000)) << "editor " << editor1.describe() << "\nconsole " << console1.describe() << "\nexpected "
               << editor0.describe() << "\n" << rig.editor.log() << rig.console.log();
}

TEST(PutBack, AnEditMadeMeanwhileStands) { inLinkNamespaces(editDuringPutBack); }
TEST(PutBack, AConnectMadeMeanwhileWaitsAndSendsTheMemoriesWhole) { inLinkNamespaces(connectDuringPutBack); }

}  // namespace
