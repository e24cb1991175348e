// A synchronisation of full scene banks, both ways, as the user sees it: the
// connect panel shows "Sync" and the files still to go from the moment the
// editor is online until both sides have completed, and a scene stored on
// the editor meanwhile is refused with a message rather than lost; stored
// afterwards, it reaches the console.
#include <gtest/gtest.h>

#include <stdio.h>

#include <vector>

#include "online_rig.h"

using namespace onlinetest;

namespace {

// Scenes per bank: enough for the panel to be read many times over. A
// folder's synchroniser starts at most one file a link period (50 ms) on
// each of its transferers, so the banks take seconds however fast the
// machine: some 40 looks of the loop below on an idle one, many more under
// load, where the checks need six.
const int kScenes = 40;

// What the panel's status label and count label drew last.
std::string painted(EditorProcess& editor, const char* label) {
    const std::string w = editor.ask(std::string("widget View_EditorConnect ") + label);
    const size_t at = w.find(" text=");
    return at == std::string::npos ? "<" + w + ">" : w.substr(at + 6);
}

bool holdsScene(ProgramProcess& side, const char* number) {
    return side.ask("scenes A").find(std::string(" ") + number + ":") != std::string::npos;
}

void progressShownAndStoresKept(bool toConsole) {
    OnlineRig rig;
    ASSERT_TRUE(rig.up()) << rig.console.log() << rig.editor.log();
    ProgramProcess& source = toConsole ? (ProgramProcess&)rig.editor : (ProgramProcess&)rig.console;
    char number[8];
    for (const char bank : {'A', 'B'})
        for (int i = 1; i <= kScenes; ++i) {
            snprintf(number, sizeof number, "%c%02d", bank, i);
            ASSERT_EQ(source.ask(std::string("store-scene ") + number + " Full"), "OK");
            ASSERT_TRUE(waitUntil([&] { return scenesIn(source.ask(std::string("scenes ") + bank)) == (unsigned)i; },
                                  20000))
                << number;
        }

    EditorProcess& editor = rig.editor;
    ASSERT_TRUE(rig.connect(toConsole ? "ClientToServer" : "ServerToClient"));
    ASSERT_TRUE(waitUntil([&] { return editor.sysinfo("EditorState") == "6"; }, 30000)) << editor.log();
    // Stored while the files travel: refused, with the message, and the
    // hook says so.
    ASSERT_EQ(editor.ask("store-scene A90 During"), "ERR not stored");
    std::vector<std::pair<std::string, std::string>> shown;
    bool complete = false;
    while (!complete && shown.size() < 2000) {
        // The labels first, then the link: a look followed by "not complete"
        // was drawn before the completion, so it must show "Sync" (the
        // other order can see a drawing made just after it).
        shown.push_back({painted(editor, "LabelStatusName"), painted(editor, "LabelSynchronizing")});
        complete = editor.ask("link").find(" complete=1") != std::string::npos;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_TRUE(complete) << editor.log();
    ASSERT_TRUE(rig.completed(30000)) << rig.console.log();
    // The labels are drawn twice a second: from the first drawing on, every
    // look before the completion (all but the last) shows "Sync", most with
    // the count.
    size_t first = 0;
    while (first < shown.size() && shown[first].first.compare(0, 4, "Sync") != 0) ++first;
    ASSERT_LT(first, shown.size()) << "never shown";
    EXPECT_LE(first, 20u) << "shown late";
    int counted = 0, largest = 0;
    for (size_t i = first; i + 1 < shown.size(); ++i) {
        EXPECT_EQ(shown[i].first.compare(0, 4, "Sync"), 0) << i << ": " << shown[i].first;
        if (!shown[i].second.empty()) {
            ++counted;
            largest = std::max(largest, atoi(shown[i].second.c_str()));
        }
    }
    EXPECT_GE(counted, 5);
    EXPECT_GT(largest, kScenes) << "both banks are counted";
    EXPECT_LE(largest, 2 * kScenes + 3) << "the files of the folders only";
    EXPECT_TRUE(waitUntil([&] { return painted(editor, "LabelStatusName").empty() &&
                                       painted(editor, "LabelSynchronizing").empty(); }, 5000))
        << painted(editor, "LabelStatusName");

    EXPECT_NE(editor.ask("events").find("warning WMID_SCENEOPE_REFUSED"), std::string::npos);
    EXPECT_FALSE(holdsScene(editor, "A90"));
    EXPECT_FALSE(holdsScene(rig.console, "A90"));
    EXPECT_EQ(scenesIn(editor.ask("scenes A")), (unsigned)kScenes);
    EXPECT_EQ(scenesIn(editor.ask("scenes B")), (unsigned)kScenes);
    EXPECT_EQ(scenesIn(rig.console.ask("scenes B")), (unsigned)kScenes);
    // Once both sides agree it goes through, and on to the console.
    ASSERT_EQ(editor.ask("store-scene A90 After"), "OK");
    EXPECT_TRUE(waitUntil([&] { return holdsScene(editor, "A90") && holdsScene(rig.console, "A90"); }, 20000))
        << rig.console.ask("scenes A");
}

TEST(OnlineSyncProgress, ConsoleToEditorShowsTheFilesToGoAndRefusesStores) {
    inLinkNamespaces([] { progressShownAndStoresKept(false); });
}

TEST(OnlineSyncProgress, EditorToConsoleShowsTheFilesToGoAndRefusesStores) {
    inLinkNamespaces([] { progressShownAndStoresKept(true); });
}

}  // namespace
