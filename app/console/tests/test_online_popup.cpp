// The connect popup against the program in its console role, with real
// taps: the line under the direction keys names the side Data Sync
// overwrites, and a reconnect that would overwrite the console's edits made
// while the link was down is refused with the popup's box, the direction
// set to keep them, and goes online in that direction at the next Connect.
#include <gtest/gtest.h>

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

    // Overwriting them all the same asks first; "Cancel" sends nothing.
    ASSERT_EQ(editor.ask("tap View_EditorPopupConnect Button_PC_Console"), "OK");
    ASSERT_TRUE(waitUntil([&] { return widgetEnabled(editor, "View_EditorPopupConnect", "Connect"); }, 10000));
    ASSERT_EQ(editor.ask("tap View_EditorPopupConnect Connect"), "OK");
    ASSERT_TRUE(waitUntil([&] { return (boxes = editor.ask("boxes")).find("Overwrite?") != std::string::npos; }, 10000))
        << boxes;
    EXPECT_EQ(boxes, "OK Data Sync overwrites the RV8S.<br>Lost on the RV8S: 1 channel name.<br>Overwrite?");
    ASSERT_EQ(editor.ask("box Cancel"), "OK");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(editor.sysinfo("EditorState"), "0");
    EXPECT_EQ(rig.console.ask("clients"), "OK");
    EXPECT_EQ(rig.console.ask("channel-name 0"), consoleName);

    ASSERT_EQ(editor.ask("tap View_EditorPopupConnect Button_Console_PC"), "OK");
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

}  // namespace
