// The connect popup against the program in its console role, with real
// taps: the line under the direction keys names the side Data Sync
// overwrites, and a reconnect that would overwrite the console's edits made
// while the link was down is refused with the popup's box, the direction
// set to keep them, and goes online in that direction at the next Connect.
#include <gtest/gtest.h>

#include <string.h>

#include "online_rig.h"

using namespace onlinetest;

namespace {

std::string overwrittenLine(EditorProcess& editor) {
    const std::string w = editor.ask("widget View_EditorPopupConnect LabelOverwritten");
    const size_t at = w.find(" text=");
    return at == std::string::npos ? w : w.substr(at + 6);
}

void popupKeepsNewerEdits() {
    OnlineRig rig;
    ASSERT_TRUE(rig.up());
    ASSERT_TRUE(rig.connect("ServerToClient"));
    ASSERT_TRUE(rig.completed(30000)) << rig.editor.log() << rig.console.log();
    ASSERT_EQ(rig.editor.ask("disconnect"), "OK");
    ASSERT_TRUE(rig.apartOnBothSides(20000));
    // Edited on the console while the link is down.
    ASSERT_EQ(rig.console.ask("channel-name 0 Apart"), "OK");
    const std::string consoleName = rig.console.ask("channel-name 0");

    EditorProcess& editor = rig.editor;
    ASSERT_EQ(editor.ask("tap View_EditorConnect ButtonConnect"), "OK");
    ASSERT_TRUE(waitUntil([&] { return showsView(editor, "View_EditorPopupConnect"); }, 10000)) << shownViews(editor);
    EXPECT_EQ(overwrittenLine(editor), "Data Sync overwrites the PC.");
    ASSERT_EQ(editor.ask("tap View_EditorPopupConnect Button_PC_Console"), "OK");
    EXPECT_TRUE(waitUntil([&] { return overwrittenLine(editor) == "Data Sync overwrites the RV8S."; }, 5000))
        << overwrittenLine(editor);
    // Direct IP at 400, 81 of the box; the address field's CLEAR at its
    // right end.
    ASSERT_EQ(editor.ask("tap View_EditorPopupConnect " + inPopupBox(editor, 447, 98)), "OK");
    ASSERT_TRUE(waitUntil([&] { return editor.ask("widget View_EditorPopupConnect IPAddress").find(" shown=1 ") !=
                                       std::string::npos; }, 5000));
    ASSERT_EQ(editor.ask("tap View_EditorPopupConnect " + inPopupBox(editor, 477, 193)), "OK");
    ASSERT_EQ(editor.ask(std::string("keys ") + kConsoleAddress), "OK");
    ASSERT_EQ(editor.ask("tap View_EditorPopupConnect Password"), "OK");
    ASSERT_EQ(editor.ask(std::string("keys ") + kPassword), "OK");
    ASSERT_TRUE(waitUntil([&] { return widgetEnabled(editor, "View_EditorPopupConnect", "Connect"); }, 5000));
    ASSERT_EQ(editor.ask("tap View_EditorPopupConnect Connect"), "OK");

    // Refused: the console's edit stays, the popup says why and now keeps it.
    std::string boxes;
    ASSERT_TRUE(waitUntil([&] { return (boxes = editor.ask("boxes")).find("has changes") != std::string::npos; },
                          30000))
        << boxes << editor.log();
    EXPECT_EQ(boxes, "OK The RV8S has changes the PC does not have: 1 channel name.<br>Data Sync is set to keep "
                     "them. Connect again to go online.");
    EXPECT_TRUE(waitUntil([&] { return overwrittenLine(editor) == "Data Sync overwrites the PC."; }, 5000))
        << overwrittenLine(editor);
    EXPECT_EQ(rig.console.ask("channel-name 0"), consoleName);
    const std::string picture = editor.dataFolder("refused.png");
    EXPECT_EQ(editor.ask("grab " + picture).compare(0, 3, "OK "), 0);
    (void)answerBoxes(editor);
    ASSERT_TRUE(rig.apart(20000));
    EXPECT_EQ(answerBoxes(editor), "OK") << "no second box";

    // Overwriting them all the same asks first; "Cancel" sends nothing. The
    // direction key's write reaches the popup through the model: Connect
    // takes the direction the line shows, so it is tapped once the line
    // shows the new one.
    ASSERT_EQ(editor.ask("tap View_EditorPopupConnect Button_PC_Console"), "OK");
    ASSERT_TRUE(waitUntil([&] { return overwrittenLine(editor) == "Data Sync overwrites the RV8S."; }, 10000))
        << overwrittenLine(editor);
    ASSERT_TRUE(waitUntil([&] { return widgetEnabled(editor, "View_EditorPopupConnect", "Connect"); }, 10000));
    ASSERT_EQ(editor.ask("tap View_EditorPopupConnect Connect"), "OK");
    ASSERT_TRUE(waitUntil([&] { return (boxes = editor.ask("boxes")).find("Overwrite?") != std::string::npos; }, 10000))
        << boxes;
    EXPECT_EQ(boxes, "OK Data Sync overwrites the RV8S.<br>Lost on the RV8S: 1 channel name.<br>Overwrite?");
    ASSERT_EQ(editor.ask("box Cancel"), "OK");
    // Half a second shows that no link is started (a span, not a wait for
    // something).
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(editor.sysinfo("EditorState"), "0");
    EXPECT_EQ(rig.console.ask("clients"), "OK");
    EXPECT_EQ(rig.console.ask("channel-name 0"), consoleName);

    ASSERT_EQ(editor.ask("tap View_EditorPopupConnect Button_Console_PC"), "OK");
    ASSERT_TRUE(waitUntil([&] { return overwrittenLine(editor) == "Data Sync overwrites the PC."; }, 10000))
        << overwrittenLine(editor);
    ASSERT_TRUE(waitUntil([&] { return widgetEnabled(editor, "View_EditorPopupConnect", "Connect"); }, 10000));
    ASSERT_EQ(editor.ask("tap View_EditorPopupConnect Connect"), "OK");
    ASSERT_TRUE(waitUntil([&] { return editor.sysinfo("EditorState") == "6"; }, 30000)) << editor.log();
    EXPECT_TRUE(waitUntil([&] { return !showsView(editor, "View_EditorPopupConnect"); }, 10000));
    EXPECT_TRUE(waitUntil([&] { return editor.ask("channel-name 0") == consoleName; }, 20000))
        << editor.ask("channel-name 0");
    EXPECT_EQ(rig.console.ask("channel-name 0"), consoleName);
}

TEST(OnlinePopup, AReconnectKeepsTheConsolesNewerEditsAndSaysSo) { inLinkNamespaces(popupKeepsNewerEdits); }

// Edits that reached the console are no changes it lacks: a plain
// "Disconnect" right after them leaves nothing newer on the PC, and the link
// back from the console goes on unasked.
void deliveredEditsAreNoNewerEdits() {
    OnlineRig rig;
    ASSERT_TRUE(rig.up());
    ASSERT_TRUE(rig.connect("ClientToServer"));
    ASSERT_TRUE(rig.completed(30000)) << rig.editor.log() << rig.console.log();
    ASSERT_EQ(rig.editor.ask("channel-name 0 Sent"), "OK");
    ASSERT_EQ(rig.editor.ask("level 0 -1500"), "OK");
    ASSERT_EQ(rig.editor.ask("disconnect"), "OK");
    ASSERT_TRUE(rig.apart(20000));
    EXPECT_EQ(rig.console.ask("channel-name 0"), "OK Sent");
    EXPECT_EQ(rig.console.ask("level 0"), rig.editor.ask("level 0"));
    const std::string pcChanges = rig.editor.ask("get /StaticSetup/Editor:0/Synchronize:0/ChangedSinceSync:0");
    const std::string consoleChanges = rig.console.ask("get /Property/Status:0/LastSync:0/Changes:0");
    ASSERT_TRUE(rig.connect("ServerToClient"));
    ASSERT_TRUE(waitUntil([&] { return rig.completed(0) || !rig.refusal().empty(); }, 30000)) << rig.editor.log();
    EXPECT_EQ(rig.refusal(), "") << "changed on the PC: " << pcChanges << ", on the console: " << consoleChanges;
    EXPECT_EQ(rig.editor.ask("channel-name 0"), "OK Sent");
}

TEST(OnlinePopup, EditsThatReachedTheConsoleAreNoNewerEdits) { inLinkNamespaces(deliveredEditsAreNoNewerEdits); }

// A link lost with edits the other side may lack counts them as edits made
// apart are: the editor's channel name the console never echoed and its
// scene whose file never went across, the console's name edited just
// before the loss; and the box that refuses to overwrite them says so.
void linkLossCountsTheEdits() {
    OnlineRig rig;
    shortenSilenceLimits(rig.console, rig.editor);
    ASSERT_TRUE(rig.up());
    ASSERT_TRUE(rig.connect("ClientToServer"));
    ASSERT_TRUE(rig.completed(30000)) << rig.editor.log() << rig.console.log();
    rig.link(false);
    ASSERT_EQ(rig.editor.ask("channel-name 0 Lost"), "OK");
    ASSERT_EQ(rig.editor.ask("store-scene A05 Lost"), "OK");
    ASSERT_EQ(rig.console.ask("channel-name 1 Gone"), "OK");
    ASSERT_TRUE(rig.apartOnBothSides(30000)) << rig.editor.sysinfo("EditorState") << " " << rig.console.ask("clients");
    rig.link(true);
    // Each side's device control counts on its own time what the end left
    // (the stored scene comes in on its tick, the end counts what the peer
    // may lack): each count is waited for.
    const std::string pc = "get /StaticSetup/Editor:0/Synchronize:0/";
    std::string count;
    const auto counts = [&](ProgramProcess& side, const std::string& get, const char* value) {
        return waitUntil([&] { return (count = side.ask(get)) == value; }, 20000);
    };
    EXPECT_TRUE(counts(rig.editor, pc + "ChangedScenes:0", "OK 1")) << count;
    EXPECT_TRUE(counts(rig.editor, pc + "ChangedNames:0", "OK 1")) << count;
    EXPECT_TRUE(counts(rig.console, "get /Property/Status:0/LastSync:0/Names:0", "OK 1")) << count;
    // Read once the console's name has been counted, by the same end: the
    // editor's scene it never got is no change of the console's.
    EXPECT_EQ(rig.console.ask("get /Property/Status:0/LastSync:0/Scenes:0"), "OK 0");

    EditorProcess& editor = rig.editor;
    (void)answerBoxes(editor);
    ASSERT_EQ(editor.ask("tap View_EditorConnect ButtonConnect"), "OK");
    ASSERT_TRUE(waitUntil([&] { return showsView(editor, "View_EditorPopupConnect"); }, 10000)) << shownViews(editor);
    ASSERT_TRUE(rig.connect("ServerToClient"));
    std::string boxes;
    ASSERT_TRUE(waitUntil([&] { return (boxes = editor.ask("boxes")).find("changes") != std::string::npos; }, 30000))
        << boxes << editor.log();
    EXPECT_EQ(boxes, "OK The PC and the RV8S both have changes the other does not have.<br>The PC: 1 scene (A05) "
                     "and 1 channel name.<br>The RV8S: 1 channel name.<br>Set Data Sync and connect again to choose "
                     "which to overwrite.");
}

TEST(OnlinePopup, ALinkLostCountsTheEditsThePeerMayLack) { inLinkNamespaces(linkLossCountsTheEdits); }

// "Has changes" names only what the other side lacks. After a completed
// synchronisation nothing is newer on either side, in whichever direction
// the next link goes; a link cut once everything had gone across loses
// nothing; and memories put back whole after an unfinished synchronisation
// are those the last completed one left, on both sides.
enum NothingNewerEnd { DISCONNECTED, CUT_AFTER_COMPLETION, PUT_BACK, SENDER_KILLED_AFTER_COMPLETION };
struct NothingNewerCase {
    const char* name;
    NothingNewerEnd end;
    const char* first;  // the completed synchronisation's direction
    const char* next;   // the direction of the link after the end
};
const NothingNewerCase kNothingNewer[] = {
    {"SyncToEditorThenBack", DISCONNECTED, "ServerToClient", "ClientToServer"},
    {"SyncToConsoleThenBack", DISCONNECTED, "ClientToServer", "ServerToClient"},
    {"CutAfterSyncToEditor", CUT_AFTER_COMPLETION, "ServerToClient", "ClientToServer"},
    {"CutAfterSyncToConsole", CUT_AFTER_COMPLETION, "ClientToServer", "ServerToClient"},
    // The second link overwrites the console, which is put back.
    {"PutBackOnTheConsole", PUT_BACK, "ServerToClient", "ClientToServer"},
    // Killed right after the completion: what it wrote then was no edit.
    {"ConsoleKilledAfterSyncToEditor", SENDER_KILLED_AFTER_COMPLETION, "ServerToClient", "ServerToClient"},
    {"EditorKilledAfterSyncToConsole", SENDER_KILLED_AFTER_COMPLETION, "ClientToServer", "ClientToServer"},
};
void PrintTo(const NothingNewerCase& c, std::ostream* out) { *out << c.name; }

void nothingNewer(const NothingNewerCase& c) {
    OnlineRig rig;
    if (c.end == CUT_AFTER_COMPLETION || c.end == PUT_BACK) shortenSilenceLimits(rig.console, rig.editor);
    // The console stops once it has set its memories aside for the second
    // link (the first does not overwrite it).
    if (c.end == PUT_BACK) rig.console.setEnv("RV8_TEST_STOP_AT", "prepared");
    ASSERT_TRUE(rig.up());
    // Different memories on the two sides, stored while apart.
    for (const char* number : {"A01", "B01"}) ASSERT_EQ(rig.console.ask(std::string("store-scene ") + number + " Con"), "OK");
    ASSERT_EQ(rig.editor.ask("store-scene A02 Ed"), "OK");
    ASSERT_EQ(rig.console.ask("channel-name 0 Con"), "OK");
    ASSERT_EQ(rig.editor.ask("level 0 -2000"), "OK");
    ASSERT_TRUE(waitUntil([&] { return scenesIn(rig.console.ask("scenes A")) == 1 &&
                                       scenesIn(rig.editor.ask("scenes A")) == 1; }, 20000));
    ASSERT_TRUE(rig.connect(c.first));
    ASSERT_TRUE(rig.completed(30000)) << rig.editor.log() << rig.console.log();
    ASSERT_TRUE(waitUntil([&] { return rig.editorNow() == rig.consoleNow(); }, 20000))
        << rig.editorNow().describe() << "\n" << rig.consoleNow().describe();
    const Snapshot synced = rig.editorNow();

    switch (c.end) {
    case DISCONNECTED:
        ASSERT_EQ(rig.editor.ask("disconnect"), "OK");
        break;
    case CUT_AFTER_COMPLETION:
        rig.link(false);
        break;
    case SENDER_KILLED_AFTER_COMPLETION:
        if (strcmp(c.first, "ServerToClient") == 0) {
            rig.console.killNow();
            ASSERT_TRUE(rig.restartConsole()) << rig.console.log();
            ASSERT_EQ(rig.console.ask(std::string("account-password ") + kPassword), "OK");
        } else {
            rig.editor.killNow();
            ASSERT_TRUE(rig.restartEditor()) << rig.editor.log();
        }
        break;
    case PUT_BACK:
        ASSERT_EQ(rig.editor.ask("disconnect"), "OK");
        ASSERT_TRUE(rig.apartOnBothSides(20000));
        ASSERT_TRUE(rig.connect("ClientToServer"));
        ASSERT_TRUE(rig.console.waitStopped(30000)) << rig.editor.log() << rig.console.log();
        rig.link(false);
        rig.console.resume();
        break;
    }
    ASSERT_TRUE(rig.apartOnBothSides(30000)) << rig.editor.sysinfo("EditorState") << " " << rig.console.ask("clients");
    if (c.end == CUT_AFTER_COMPLETION || c.end == PUT_BACK) rig.link(true);
    if (c.end == PUT_BACK) {
        Snapshot console;
        ASSERT_TRUE(waitUntil([&] { return (console = rig.consoleNow()) == synced; }, 20000))
            << console.describe() << "\n   was " << synced.describe();
    }
    // What the cut link's popup said (a connection that failed) is no answer
    // to the next one.
    (void)answerBoxes(rig.editor);
    const std::string pc = rig.editor.ask("get /StaticSetup/Editor:0/Synchronize:0/ChangedSinceSync:0");
    const std::string console = rig.console.ask("get /Property/Status:0/LastSync:0/Changes:0");
    ASSERT_TRUE(rig.connect(c.next));
    ASSERT_TRUE(waitUntil([&] { return rig.completed(0) || !rig.refusal().empty(); }, 30000)) << rig.editor.log();
    EXPECT_EQ(rig.refusal(), "") << "changed on the PC: " << pc << ", on the console: " << console << "\n"
                                 << rig.editor.log() << rig.console.log();
    EXPECT_EQ(answerBoxes(rig.editor), "OK");
}

class NothingNewer : public ::testing::TestWithParam<NothingNewerCase> {};

TEST_P(NothingNewer, AReconnectAsksNothing) {
    const NothingNewerCase c = GetParam();
    inLinkNamespaces([c] { nothingNewer(c); });
}

INSTANTIATE_TEST_SUITE_P(Link, NothingNewer, ::testing::ValuesIn(kNothingNewer),
                         [](const ::testing::TestParamInfo<NothingNewerCase>& info) { return info.param.name; });

}  // namespace
