// The console's password as a user meets it: a fresh console, whose first
// account has none, takes an editor whose password field is left empty; a
// password set on the console's own screen (the user account pages, typed
// on its soft keyboard) is then the one an editor must give.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "online_rig.h"

using namespace onlinetest;

namespace {

// The geometry of a child of a view, from the hook's "widget" answer.
struct Box {
    int x = 0, y = 0, w = 0, h = 0;
};
Box boxOf(ProgramProcess& side, const std::string& view, const std::string& name) {
    std::istringstream in(side.ask("widget " + view + " " + name).substr(3));
    Box b;
    in >> b.x >> b.y >> b.w >> b.h;
    return b;
}

// Taps the characters on the console's soft keyboard, in the page's view.
void typeOnSoftKeyboard(ConsoleProcess& console, const std::string& view, const std::string& text) {
    const Box keyboard = boxOf(console, view, "Widget_SoftKeyboard");
    ASSERT_GT(keyboard.w, 0) << console.ask("widget " + view + " Widget_SoftKeyboard");
    // Key centres from the keyboard's top left: the digit row, then the rows
    // from "a" and from "z".
    std::map<char, std::pair<int, int>> keys;
    for (int d = 1; d <= 9; ++d) keys['0' + d] = {42 + 50 * d, 32};
    keys['0'] = {542, 32};
    const std::string middle = "asdfghjkl", bottom = "zxcvbnm";
    for (size_t i = 0; i < middle.size(); ++i) keys[middle[i]] = {131 + 50 * (int)i, 156};
    for (size_t i = 0; i < bottom.size(); ++i) keys[bottom[i]] = {155 + 50 * (int)i, 218};
    for (const char c : text) {
        ASSERT_TRUE(keys.count(c)) << c;
        const auto at = keys[c];
        ASSERT_EQ(console.ask("tap " + view + " " + std::to_string(keyboard.x + at.first) + " " +
                              std::to_string(keyboard.y + at.second)),
                  "OK");
    }
}

// How often the editor was told the password was wrong.
int passwordRefusals(EditorProcess& editor) {
    const std::string events = editor.ask("events"), what = "notification _DisconnectedReason=WrongPassword";
    int n = 0;
    for (size_t at = events.find(what); at != std::string::npos; at = events.find(what, at + 1)) ++n;
    return n;
}

void emptyFieldMeetsAFreshConsole() {
    OnlineRig rig;
    ASSERT_TRUE(rig.up(false)) << rig.console.log() << rig.editor.log();
    EditorProcess& editor = rig.editor;
    // The popup, the console's address typed in direct-IP mode, the password
    // field left as it is.
    ASSERT_EQ(editor.ask("tap View_EditorConnect ButtonConnect"), "OK");
    ASSERT_TRUE(waitUntil([&] { return showsView(editor, "View_EditorPopupConnect"); }, 10000)) << shownViews(editor);
    ASSERT_EQ(editor.ask("tap View_EditorPopupConnect " + inPopupBox(editor, 447, 98)), "OK");
    ASSERT_TRUE(waitUntil([&] { return editor.ask("widget View_EditorPopupConnect IPAddress").find(" shown=1 ") !=
                                       std::string::npos; }, 5000));
    ASSERT_EQ(editor.ask("tap View_EditorPopupConnect " + inPopupBox(editor, 477, 193)), "OK");
    ASSERT_EQ(editor.ask(std::string("keys ") + kConsoleAddress), "OK");
    ASSERT_TRUE(waitUntil([&] { return widgetEnabled(editor, "View_EditorPopupConnect", "Connect"); }, 5000));
    ASSERT_EQ(editor.ask("tap View_EditorPopupConnect Connect"), "OK");
    EXPECT_TRUE(waitUntil([&] { return editor.sysinfo("EditorState") == "6"; }, 30000))
        << editor.ask("events") << editor.log();
    EXPECT_EQ(passwordRefusals(editor), 0);
    EXPECT_TRUE(waitUntil([&] { return !showsView(editor, "View_EditorPopupConnect"); }, 10000));
    // The hook's "connect" without a password says what the popup says.
    ASSERT_EQ(editor.ask("disconnect"), "OK");
    ASSERT_TRUE(rig.apart(20000));
    ASSERT_EQ(editor.ask(std::string("connect ") + kConsoleAddress + " ServerToClient"), "OK");
    EXPECT_TRUE(waitUntil([&] { return editor.sysinfo("EditorState") == "6"; }, 30000)) << editor.ask("events");
    EXPECT_EQ(passwordRefusals(editor), 0);
}

TEST(OnlinePassword, AnEmptyFieldConnectsToAConsoleWithoutOne) { inLinkNamespaces(emptyFieldMeetsAFreshConsole); }

void passwordSetOnTheConsolesScreen() {
    OnlineRig rig;
    ASSERT_TRUE(rig.up(false)) << rig.console.log() << rig.editor.log();
    ConsoleProcess& console = rig.console;
    // The toolbar's user key, "User Account", the first account's password.
    ASSERT_EQ(console.ask("tap View_ToolBar 763 22"), "OK");
    ASSERT_TRUE(waitUntil([&] { return console.ask("views").find(" View_SettingLogin ") != std::string::npos; }, 10000))
        << console.ask("views");
    ASSERT_EQ(console.ask("tap View_SettingLogin UserAccount"), "OK");
    ASSERT_TRUE(waitUntil([&] { return console.ask("views").find(" View_SettingUserAccount ") != std::string::npos; },
                          10000))
        << console.ask("views");
    ASSERT_EQ(console.ask("tap View_SettingUserAccount ButtonEditPassword"), "OK");
    const std::string page = "View_KeyboardUserPassword";
    ASSERT_TRUE(waitUntil([&] { return console.ask("views").find(" " + page + " ") != std::string::npos; }, 10000));
    // A fresh console's account has no password: none is asked for.
    EXPECT_NE(console.ask("widget " + page + " OldPassword").find(" shown=0 "), std::string::npos);
    ASSERT_EQ(console.ask("tap " + page + " NewPassword"), "OK");
    ASSERT_NO_FATAL_FAILURE(typeOnSoftKeyboard(console, page, kPassword));
    ASSERT_EQ(console.ask("tap " + page + " VerifyPassword"), "OK");
    ASSERT_NO_FATAL_FAILURE(typeOnSoftKeyboard(console, page, kPassword));
    ASSERT_EQ(console.ask("tap " + page + " OKButton"), "OK");
    ASSERT_TRUE(waitUntil([&] { return console.ask("views").find(" " + page + " ") == std::string::npos; }, 10000))
        << "the page took the password";

    EditorProcess& editor = rig.editor;
    const std::string connect = std::string("connect ") + kConsoleAddress + " ServerToClient";
    int refusals = 0;
    for (const char* wrong : {" abc12346", ""}) {
        SCOPED_TRACE(std::string("wrong: '") + wrong + "'");
        ASSERT_EQ(editor.ask(connect + wrong), "OK");
        EXPECT_TRUE(waitUntil([&] { return passwordRefusals(editor) == refusals + 1; }, 30000)) << editor.ask("events");
        ++refusals;
        ASSERT_TRUE(rig.apart(20000));
        EXPECT_NE(editor.sysinfo("EditorState"), "6");
    }
    ASSERT_EQ(editor.ask(connect + " " + kPassword), "OK");
    EXPECT_TRUE(waitUntil([&] { return editor.sysinfo("EditorState") == "6"; }, 30000)) << editor.ask("events");
    EXPECT_TRUE(waitUntil([&] { return editor.ask("link").find(" complete=1") != std::string::npos; }, 30000));
}

TEST(OnlinePassword, ThePasswordSetOnTheConsolesScreenIsTheOneAsked) {
    inLinkNamespaces(passwordSetOnTheConsolesScreen);
}

}  // namespace
