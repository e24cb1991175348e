// What the editor-against-console programs share: running a case again
// inside a network namespace of its own (a skip inside skips it outside),
// the editor's interface, and the end of a log for failure messages.
#ifndef APP_CONSOLE_TESTS_ONLINE_LINK_H
#define APP_CONSOLE_TESTS_ONLINE_LINK_H

#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "KSDP/tests/netns_util.h"
#include "console_process.h"

namespace onlinetest {

const char kInside[] = "RV8_EDITOR_ONLINE_INSIDE";
// Where the run inside leaves the reason it skipped.
const char kSkipNote[] = "RV8_EDITOR_ONLINE_SKIP_NOTE";
// The editor's network for a direct link: one end of a veth pair (the other
// end has no address, so the editor has exactly one interface to open).
const char kOneInterface[] = "ip link set lo up && ip link add veth0 type veth peer name veth1 && ip addr add "
                             "192.168.0.2/24 dev veth0 && ip link set veth1 up && ip link set veth0 up";

// Runs the test again inside a namespace; a skip inside skips it here.
inline void runInsideOrSkip(const char* unshare, const char* test, const char* setup) {
    const std::string note = klibtest::tempRoot() + "/rv8-online-skip-" + std::to_string(getpid());
    (void)unlink(note.c_str());
    setenv(kSkipNote, note.c_str(), 1);
    EXPECT_EQ(netnstest::runInside(unshare, kInside, test, setup), 0)
        << "the run inside the namespace failed (its output is above)";
    const std::string reason = readAll(note);
    (void)unlink(note.c_str());
    if (!reason.empty()) GTEST_SKIP() << reason;
}

// A skip inside the namespace leaves its reason for runInsideOrSkip, which
// skips the test outside with it; GTEST_SKIP() follows.
inline void noteSkipInside(const std::string& reason) {
    if (const char* note = getenv(kSkipNote)) std::ofstream(note) << reason;
}

inline bool canMake(const char* unshare, const char* setup) {
    return system((std::string(unshare) + " sh -c '" + setup + "' >/dev/null 2>&1").c_str()) == 0;
}

// The end of a program's output, for a failure's message.
inline std::string tail(const std::string& log, size_t n = 4000) {
    return log.size() > n ? log.substr(log.size() - n) : log;
}

// The editor's link on that interface: where the editor's GUI root hands
// its interface over by itself, once it has (a "Connect" before would be
// dropped by the hand-over's "Disconnect"); else through the hook.
inline void openInterface(EditorProcess& editor, const std::string& name) {
    const char saved[] = "get /StaticSetup/Editor:0/Synchronize:0/EthernetAdapter:0";
    if (editor.ask(saved) == "ERR unknown command") {
        ASSERT_EQ(editor.ask("interface " + name), "OK");
        return;
    }
    ASSERT_TRUE(waitUntil([&] { return editor.ask(saved) == "OK " + name; }, 30000)) << editor.ask(saved);
}

// Runs body in network namespaces of its own: the test again, inside a new
// one (where the rig makes the console's); skipped where none can be made.
inline void inLinkNamespaces(const std::function<void()>& body) {
    if (getenv(kInside) != nullptr) return body();
    const char* unshare = netnstest::namespaceCommand();
    if (unshare == nullptr) GTEST_SKIP() << "the link needs network namespaces of its own";
    if (!canMake(unshare, "ip link add veth0 type veth peer name veth1 && ip link del veth0") ||
        system("command -v nsenter >/dev/null") != 0)
        GTEST_SKIP() << "no veth pair (or no nsenter) inside a network namespace";
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    runInsideOrSkip(unshare, (std::string(info->test_suite_name()) + "." + info->name()).c_str(),
                    "ip link set lo up");
}

// The views the editor shows now, one blank before each.
inline std::string shownViews(EditorProcess& editor) { return editor.ask("views") + " "; }
inline bool showsView(EditorProcess& editor, const char* view) {
    return shownViews(editor).find(std::string(" ") + view + " ") != std::string::npos;
}
inline bool widgetEnabled(EditorProcess& editor, const std::string& view, const std::string& name) {
    return editor.ask("widget " + view + " " + name).find(" enabled=1 ") != std::string::npos;
}
// The centre of a child of the connect popup's box, in the view.
inline std::string inPopupBox(EditorProcess& editor, int x, int y) {
    std::istringstream in(editor.ask("widget View_EditorPopupConnect PopupBase").substr(3));
    int left = 0, top = 0;
    in >> left >> top;
    return std::to_string(left + x) + " " + std::to_string(top + y);
}
// Closes every message box; their texts, tab-separated.
inline std::string answerBoxes(EditorProcess& editor) {
    const std::string open = editor.ask("boxes");
    while (editor.ask("box") == "OK") {
    }
    return open;
}

}  // namespace onlinetest

#endif
