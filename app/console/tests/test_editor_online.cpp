// The editor against the program in its console role, two processes: the
// editor under a virtual display, the console with the model "RV8S" and its
// first account's password set. Each case runs in network namespaces of its
// own: the editor finds the console across a veth pair, and connects to it
// directly on 127.0.0.1.
#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <algorithm>
#include <fstream>
#include <atomic>
#include <mutex>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include "KSDP/tests/ksdp_test_util.h"
#include "comctrl/Core/FileTransfererProtocol.h"
#include "comctrl/Core/comctrl_ConsoleNetworkProtocol.h"
#include "link_test_peer.h"
#include "online_link.h"

using namespace onlinetest;

namespace {

// Every distinct "EditorState" the editor reports, in order, polled.
class StateRecorder {
public:
    explicit StateRecorder(ProgramProcess& editor) : m_Editor(editor), m_Thread([this] { run(); }) {}
    ~StateRecorder() {
        m_Stop = true;
        m_Thread.join();
    }
    std::vector<int> states() {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_States;
    }
    int last() {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_States.empty() ? -1 : m_States.back();
    }
    void clear() {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (!m_States.empty()) m_States.erase(m_States.begin(), m_States.end() - 1);
    }

private:
    void run() {
        while (!m_Stop) {
            const std::string s = m_Editor.sysinfo("EditorState");
            if (!s.empty()) {
                const int v = atoi(s.c_str());
                std::lock_guard<std::mutex> lock(m_Mutex);
                if (m_States.empty() || m_States.back() != v) m_States.push_back(v);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    ProgramProcess& m_Editor;
    std::mutex m_Mutex;
    std::vector<int> m_States;
    std::atomic<bool> m_Stop{false};
    std::thread m_Thread;
};

std::string text(const std::vector<int>& v) {
    std::string s;
    for (int i : v) s += std::to_string(i) + " ";
    return s;
}

// The values of seen appear in pattern in the same order.
bool isSubsequence(const std::vector<int>& seen, const std::vector<int>& pattern) {
    size_t at = 0;
    for (int v : seen) {
        while (at < pattern.size() && pattern[at] != v) ++at;
        if (at == pattern.size()) return false;
        ++at;
    }
    return true;
}

// The lines appear in this order in the text.
bool inOrder(const std::string& text, const std::vector<std::string>& lines, size_t from = 0) {
    for (const std::string& l : lines) {
        from = text.find(l, from);
        if (from == std::string::npos) return false;
        from += l.size();
    }
    return true;
}

// The files of a folder (not the hidden ones) with their bytes.
typedef std::map<std::string, std::string> Folder;
Folder folder(const std::string& path) {
    Folder files;
    if (DIR* d = opendir(path.c_str())) {
        while (dirent* e = readdir(d))
            if (e->d_name[0] != '.') files[e->d_name] = readAll(path + "/" + e->d_name);
        closedir(d);
    }
    return files;
}

const std::vector<std::string> kOnlineLines = {
    "[i] Synchronizing Temporarily", "[i] Preparing to Synchronize Memories", "[i] Synchronizing Memories",
    "[i] Synchronized", "[i] Started to Synchronize Scenes and Libraries"};

// A link asked for after `from` in the editor's log has come and gone: its
// end logged, "EditorState" 0 again. The state poll alone may see nothing of
// a link refused within one of its rounds.
bool linkEndedSince(EditorProcess& editor, size_t from) {
    return waitUntil([&] { return editor.log().find("[i] disconnected - UnitId", from) != std::string::npos &&
                                  editor.sysinfo("EditorState") == "0"; }, 30000);
}

void connectAndCheck(EditorProcess& editor, ConsoleProcess& console, const std::string& target) {
    StateRecorder states(editor);
    ASSERT_TRUE(waitUntil([&] { return states.last() == 0; }, 5000));
    ASSERT_EQ(console.ask("store-scene 42 Console"), "OK");
    ASSERT_TRUE(waitUntil([&] { return !folder(console.dataFolder("SceneList/BankA")).empty(); }, 20000));
    const Folder consoleScenes = folder(console.dataFolder("SceneList/BankA"));
    ASSERT_EQ(console.ask("channel-name 0 Console-0"), "OK");
    ASSERT_EQ(editor.ask("channel-name 0 Editor-0"), "OK");
    const size_t logFrom = editor.log().size();
    ASSERT_EQ(editor.ask("connect " + target + " ServerToClient abc12345"), "OK");
    ASSERT_TRUE(waitUntil([&] { return states.last() == 6; }, 60000))
        << text(states.states()) << tail(editor.log()) << tail(console.log());
    const std::vector<int> seen = states.states();
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end())) << text(seen);
    EXPECT_EQ(seen.front(), 0);
    EXPECT_EQ(seen.back(), 6);
    EXPECT_TRUE(waitUntil([&] { return inOrder(editor.log(), kOnlineLines, logFrom); }, 10000)) << tail(editor.log());
    // The warning's text ("WMID_EDITOR_CONNECTED") in the warning log.
    EXPECT_TRUE(waitUntil([&] { return editor.log().find("\tConnected\n", logFrom) != std::string::npos; }, 10000));
    EXPECT_EQ(console.ask("clients"), "OK 0:Editor");
    // The console's names are the editor's now; a name set on either side
    // reaches the other and stays.
    EXPECT_TRUE(waitUntil([&] { return editor.ask("channel-name 0") == "OK Console-0"; }, 20000))
        << editor.ask("channel-name 0");
    ASSERT_EQ(editor.ask("channel-name 1 From-Editor"), "OK");
    EXPECT_TRUE(waitUntil([&] { return console.ask("channel-name 1") == "OK From-Editor"; }, 20000));
    ASSERT_EQ(console.ask("channel-name 2 From-Console"), "OK");
    EXPECT_TRUE(waitUntil([&] { return editor.ask("channel-name 2") == "OK From-Console"; }, 20000));
    ASSERT_EQ(editor.ask("channel-name 3 first"), "OK");
    ASSERT_EQ(editor.ask("channel-name 3 second"), "OK");
    ASSERT_EQ(console.ask("channel-name 4 one"), "OK");
    ASSERT_EQ(console.ask("channel-name 4 two"), "OK");
    EXPECT_TRUE(waitUntil([&] { return console.ask("channel-name 3") == "OK second" &&
                                       editor.ask("channel-name 4") == "OK two"; }, 20000));
    // A second for an echo of an older name to come back, which must not.
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    for (ProgramProcess* side : {(ProgramProcess*)&editor, (ProgramProcess*)&console}) {
        EXPECT_EQ(side->ask("channel-name 1"), "OK From-Editor");
        EXPECT_EQ(side->ask("channel-name 2"), "OK From-Console");
        EXPECT_EQ(side->ask("channel-name 3"), "OK second");
        EXPECT_EQ(side->ask("channel-name 4"), "OK two");
    }
    // The console's scenes are the editor's now.
    EXPECT_TRUE(waitUntil([&] { return folder(editor.dataFolder("SceneList/BankA")) == consoleScenes; }, 30000))
        << "editor scenes: " << folder(editor.dataFolder("SceneList/BankA")).size();
    // Completed on the editor too: a drop before would put its own memories
    // back, and the edits below would not be edits since a synchronisation.
    EXPECT_TRUE(waitUntil([&] { return editor.log().find("synchronisation of unit 0 completed", logFrom) !=
                                       std::string::npos; }, 30000))
        << tail(editor.log());

    // Disconnect; a new link comes up again, from the editor this time.
    states.clear();
    ASSERT_EQ(editor.ask("disconnect"), "OK");
    ASSERT_TRUE(waitUntil([&] { return states.last() == 0; }, 20000)) << text(states.states());
    EXPECT_TRUE(waitUntil([&] { return console.ask("clients") == "OK"; }, 20000)) << console.ask("clients");
    const Folder editorBefore = folder(editor.dataFolder("SceneList/BankA"));
    const Folder consoleBefore = folder(console.dataFolder("SceneList/BankA"));
    ASSERT_EQ(editor.ask("store-scene 43 Editor"), "OK");
    ASSERT_EQ(console.ask("store-scene 44 Console"), "OK");
    ASSERT_TRUE(waitUntil([&] { return folder(editor.dataFolder("SceneList/BankA")) != editorBefore; }, 20000))
        << tail(editor.log());
    ASSERT_TRUE(waitUntil([&] { return folder(console.dataFolder("SceneList/BankA")) != consoleBefore; }, 20000));
    const Folder editorScenes = folder(editor.dataFolder("SceneList/BankA"));
    ASSERT_EQ(editor.ask("channel-name 5 Editor-5"), "OK");
    ASSERT_EQ(console.ask("channel-name 5 Console-5"), "OK");
    // Both sides were edited since the last synchronisation: the editor
    // overwrites neither unasked, and does once told to.
    states.clear();
    const size_t askedFrom = editor.log().size();
    ASSERT_EQ(editor.ask("connect " + target + " ClientToServer abc12345"), "OK");
    EXPECT_TRUE(waitUntil([&] { return editor.log().find("not synchronised unasked: NewerOnBoth", askedFrom) !=
                                       std::string::npos; }, 30000))
        << tail(editor.log());
    ASSERT_TRUE(linkEndedSince(editor, askedFrom)) << text(states.states()) << tail(editor.log());
    EXPECT_NE(folder(console.dataFolder("SceneList/BankA")), editorScenes);
    states.clear();
    ASSERT_EQ(editor.ask("connect " + target + " ClientToServer abc12345 overwrite"), "OK");
    EXPECT_TRUE(waitUntil([&] { return states.last() == 6; }, 60000)) << text(states.states());
    EXPECT_TRUE(waitUntil([&] { return folder(console.dataFolder("SceneList/BankA")) == editorScenes; }, 30000))
        << "console scenes: " << folder(console.dataFolder("SceneList/BankA")).size() << " of "
        << editorScenes.size();
    EXPECT_TRUE(waitUntil([&] { return console.ask("channel-name 5") == "OK Editor-5"; }, 20000))
        << console.ask("channel-name 5");
    ASSERT_EQ(editor.ask("disconnect"), "OK");
    ASSERT_TRUE(waitUntil([&] { return states.last() == 0; }, 20000)) << text(states.states());

    // A wrong password: the console holds no client afterwards.
    states.clear();
    const size_t refusedFrom = editor.log().size();
    ASSERT_EQ(editor.ask("connect " + target + " ServerToClient wrong-one"), "OK");
    ASSERT_TRUE(linkEndedSince(editor, refusedFrom)) << text(states.states()) << tail(editor.log());
    const std::vector<int> refused = states.states();
    EXPECT_TRUE(isSubsequence(refused, {0, 2, 3, 1, 0})) << text(refused);
    // Through state 3: the poll may miss a state that short, the Sync
    // thread's own line on entering it not.
    EXPECT_TRUE(waitUntil([&] { return editor.log().find("[i] Synchronizing Temporarily", refusedFrom) !=
                                       std::string::npos; }, 10000))
        << text(refused);
    EXPECT_TRUE(waitUntil([&] { return inOrder(editor.log(), {"[i] disconnected", "\tDisconnected\n"}, refusedFrom); },
                          10000))
        << tail(editor.log());
    EXPECT_EQ(editor.log().find("\tConnected\n", refusedFrom), std::string::npos);
    // What the user is told, where the editor's hook reports it.
    std::string events = editor.ask("events");
    if (events.compare(0, 2, "OK") == 0) {
        // After the last link: the bridge's message and its reason in order;
        // the warning travels its own way and may come before them.
        const auto told = [&] {
            events = editor.ask("events");
            const size_t last = events.rfind("warning WMID_EDITOR_CONNECTED");
            return last != std::string::npos &&
                   inOrder(events, {"message Disconnected", "notification _DisconnectedReason=WrongPassword"}, last) &&
                   events.find("warning WMID_EDITOR_DISCONNECTED", last) != std::string::npos;
        };
        EXPECT_TRUE(waitUntil(told, 10000)) << events;
    } else {
        printf("note: the editor's hook has no \"events\"; the refusal's reason is not checked\n");
    }
    EXPECT_TRUE(waitUntil([&] { return console.ask("clients") == "OK"; }, 10000)) << console.ask("clients");

    // Neither side ever shows a password.
    const std::string stored = "1rCrfxyKuPUU25pthd4WCg==";  // "abc12345" stored
    for (const std::string& log : {editor.log(), console.log()}) {
        EXPECT_EQ(log.find("abc12345"), std::string::npos);
        EXPECT_EQ(log.find("wrong-one"), std::string::npos);
        EXPECT_EQ(log.find(stored), std::string::npos);
    }
}

void startConsole(ConsoleProcess& console, const std::vector<std::string>& prefix = {}) {
    ASSERT_TRUE(console.start("RV8S", prefix));
}

// A console whose password is "abc12345" and an editor on "veth0" (the
// loopback in the test's namespace), both ready.
void startBoth(ConsoleProcess& console, EditorProcess& editor) {
    startConsole(console);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(editor.start());
    ASSERT_TRUE(console.waitReady()) << console.log();
    ASSERT_EQ(console.ask("account-password abc12345"), "OK");
    ASSERT_TRUE(editor.waitReady()) << editor.log();
    openInterface(editor, "veth0");
}

void directIp() {
    ConsoleProcess console;
    EditorProcess editor;
    startBoth(console, editor);
    if (::testing::Test::HasFatalFailure()) return;
    connectAndCheck(editor, console, "127.0.0.1");
    EXPECT_EQ(editor.stop(), 0) << tail(editor.log());
    EXPECT_EQ(console.stop(), 0) << tail(console.log());
}

// The console in a namespace of its own at 192.168.0.3, the editor at
// 192.168.0.2 across a veth pair; use() runs once both are ready.
void vethPair(void (*use)(EditorProcess&, ConsoleProcess&)) {
    ConsoleProcess console;
    ASSERT_TRUE(startConsoleAcrossVeth(console, "RV8S"));
    EditorProcess editor;
    ASSERT_TRUE(editor.start());
    ASSERT_TRUE(console.waitReady()) << console.log();
    ASSERT_EQ(console.ask("account-password abc12345"), "OK");
    ASSERT_TRUE(editor.waitReady()) << editor.log();
    openInterface(editor, "veth0");
    use(editor, console);
    EXPECT_EQ(editor.stop(), 0);
    EXPECT_EQ(console.stop(), 0);
}

// ------------------------------------------------ going online by the popups


// The connect panel's key in a grab of the window shows the ONLINE text
// colour.
bool panelOnline(EditorProcess& editor, const std::string& path) {
    if (editor.ask("grab " + path).compare(0, 3, "OK ") != 0) return false;
    const QImage window(QString::fromStdString(path));
    if (window.height() < 782) return false;
    // The surface is the window below its menu bar; the key at (9, 46) of
    // the panel at (4, 238).
    const QImage key = window.copy(13, window.height() - 782 + 284, 96, 48);
    for (int x = 0; x < key.width(); ++x)
        for (int y = 0; y < key.height(); ++y)
            if (QColor(key.pixel(x, y)) == QColor("#306A0D")) return true;
    return false;
}

// The flagship over the veth pair: the popup lists the console, a wrong
// password is refused with its box, the right one connects, the panel's
// disconnect question takes the link down without the popup coming back.
void popupsOverVeth(EditorProcess& editor, ConsoleProcess& console) {
    StateRecorder states(editor);
    ASSERT_TRUE(waitUntil([&] { return states.last() == 0; }, 5000));
    ASSERT_EQ(editor.ask("tap View_EditorConnect ButtonConnect"), "OK");
    ASSERT_TRUE(waitUntil([&] { return showsView(editor, "View_EditorPopupConnect"); }, 10000)) << shownViews(editor);
    ASSERT_TRUE(waitUntil([&] { return widgetEnabled(editor, "View_EditorPopupConnect", "Connect"); }, 30000))
        << editor.ask("widget View_EditorPopupConnect Connect") << " " << editor.ask("consoles");
    ASSERT_EQ(editor.ask("tap View_EditorPopupConnect Password"), "OK");
    ASSERT_EQ(editor.ask("keys abc12345"), "OK");
    ASSERT_EQ(editor.ask("tap View_EditorPopupConnect Connect"), "OK");
    ASSERT_TRUE(waitUntil([&] { return states.last() == 6; }, 60000)) << text(states.states()) << tail(editor.log());
    ASSERT_TRUE(waitUntil([&] { return !showsView(editor, "View_EditorPopupConnect"); }, 10000));
    EXPECT_EQ(answerBoxes(editor), "OK");
    // The panel repaints once the GUI thread has taken the state.
    const std::string picture = editor.dataFolder("online.png");
    EXPECT_TRUE(waitUntil([&] { return panelOnline(editor, picture); }, 10000));
    // The panel opens the question with the console's name (its address:
    // the console announces no unit name).
    ASSERT_EQ(editor.ask("tap View_EditorConnect ButtonConnect"), "OK");
    ASSERT_TRUE(waitUntil([&] { return showsView(editor, "View_EditorPopupDisconnect"); }, 10000));
    // The label sits at 16,69 in the 432x211 box, which is centred in the
    // view (box at 424,286); the hook gives places in the view.
    const char label[] = "OK 440 355 400 54 shown=1 enabled=1 text=Disconnect 192.168.0.3?";
    EXPECT_TRUE(waitUntil([&] { return editor.ask("widget View_EditorPopupDisconnect MessageLabel") == label; }, 10000))
        << editor.ask("widget View_EditorPopupDisconnect MessageLabel");
    ASSERT_EQ(editor.ask("tap View_EditorPopupDisconnect DisonnectButton"), "OK");
    ASSERT_TRUE(waitUntil([&] { return states.last() == 0; }, 20000)) << text(states.states());
    EXPECT_TRUE(waitUntil([&] { return !showsView(editor, "View_EditorPopupDisconnect"); }, 10000));
    // A moment for the connect popup to come back with the drop, which it
    // must not.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_FALSE(showsView(editor, "View_EditorPopupConnect")) << shownViews(editor);

    // A wrong password: its box, and the popup stays.
    ASSERT_EQ(editor.ask("tap View_EditorConnect ButtonConnect"), "OK");
    ASSERT_TRUE(waitUntil([&] { return widgetEnabled(editor, "View_EditorPopupConnect", "Connect"); }, 30000))
        << editor.ask("widget View_EditorPopupConnect Connect") << " " << editor.ask("consoles") << " "
        << shownViews(editor);
    // The password field still holds the last one: its CLEAR first.
    ASSERT_EQ(editor.ask("tap View_EditorPopupConnect " + inPopupBox(editor, 477, 296)), "OK");
    ASSERT_EQ(editor.ask("tap View_EditorPopupConnect Password"), "OK");
    ASSERT_EQ(editor.ask("keys abc1234x"), "OK");
    ASSERT_EQ(editor.ask("tap View_EditorPopupConnect Connect"), "OK");
    std::string boxes;
    EXPECT_TRUE(waitUntil([&] { return (boxes = editor.ask("boxes")).find("Wrong Password!") != std::string::npos; },
                          30000))
        << boxes << text(states.states());
    EXPECT_TRUE(showsView(editor, "View_EditorPopupConnect"));
    (void)answerBoxes(editor);
    EXPECT_TRUE(waitUntil([&] { return console.ask("clients") == "OK"; }, 10000)) << console.ask("clients");
    for (const std::string& log : {editor.log()}) {
        EXPECT_EQ(log.find("abc12345"), std::string::npos);
        EXPECT_EQ(log.find("abc1234x"), std::string::npos);
    }
}

// The connect popup as a user works it for a direct address: Connect,
// "Direct IP", the address, the password, Connect.
void directConnectThroughPopup(EditorProcess& editor, const std::string& password) {
    ASSERT_EQ(editor.ask("tap View_EditorConnect ButtonConnect"), "OK");
    ASSERT_TRUE(waitUntil([&] { return showsView(editor, "View_EditorPopupConnect"); }, 10000));
    // "Direct IP" at 400, 81 (94 x 34) of the box.
    ASSERT_EQ(editor.ask("tap View_EditorPopupConnect " + inPopupBox(editor, 447, 98)), "OK");
    ASSERT_TRUE(waitUntil([&] { return editor.ask("widget View_EditorPopupConnect IPAddress").find(" shown=1 ") !=
                                       std::string::npos; },
                          5000));
    // The address field's CLEAR (at its right end) empties it and gives the
    // first octet the focus.
    ASSERT_EQ(editor.ask("tap View_EditorPopupConnect " + inPopupBox(editor, 477, 193)), "OK");
    ASSERT_EQ(editor.ask("keys 127.0.0.1"), "OK");
    ASSERT_EQ(editor.ask("tap View_EditorPopupConnect Password"), "OK");
    ASSERT_EQ(editor.ask("keys " + password), "OK");
    ASSERT_TRUE(widgetEnabled(editor, "View_EditorPopupConnect", "Connect"));
    ASSERT_EQ(editor.ask("tap View_EditorPopupConnect Connect"), "OK");
}

void popupsDirectIp() {
    ConsoleProcess console;
    EditorProcess editor;
    startBoth(console, editor);
    if (::testing::Test::HasFatalFailure()) return;
    {
        StateRecorder states(editor);
        directConnectThroughPopup(editor, "abc12345");
        if (::testing::Test::HasFatalFailure()) return;
        ASSERT_TRUE(waitUntil([&] { return states.last() == 6; }, 60000)) << text(states.states()) << tail(editor.log());
        ASSERT_TRUE(waitUntil([&] { return !showsView(editor, "View_EditorPopupConnect"); }, 10000));
    }
    EXPECT_EQ(editor.stop(), 0) << tail(editor.log());
    const std::string settings = readAll(editor.dataFolder("RV8Editor.ini"));
    EXPECT_NE(settings.find("LastDirectIPAddress=127.0.0.1"), std::string::npos) << settings;
    EXPECT_EQ(console.stop(), 0) << tail(console.log());
}

void consolesThenConnect(EditorProcess& editor, ConsoleProcess& console) {
    std::string found;
    EXPECT_TRUE(waitUntil([&] { return (found = editor.ask("consoles")).find("192.168.0.3") != std::string::npos; },
                          30000))
        << found << tail(console.log());
    EXPECT_EQ(found, "OK 192.168.0.3");
    connectAndCheck(editor, console, "192.168.0.3");
}

void overVeth() { vethPair(consolesThenConnect); }
void overVethByPopups() { vethPair(popupsOverVeth); }

// Two editors on one computer both find the console: the discovery port
// can be had by one program only (answers sent to it reach one of them), so
// the second listens from a port of its own, where the console answers it.
void twoEditorsSide() {
    ConsoleProcess console;
    ASSERT_TRUE(startConsoleAcrossVeth(console, "RV8S"));
    EditorProcess first, second;
    ASSERT_TRUE(first.start(true));
    ASSERT_TRUE(second.start(true));
    ASSERT_TRUE(console.waitReady()) << console.log();
    for (EditorProcess* e : {&first, &second}) {
        ASSERT_TRUE(e->waitReady()) << e->log();
        openInterface(*e, "veth0");
    }
    for (EditorProcess* e : {&first, &second}) {
        std::string found;
        EXPECT_TRUE(waitUntil([&] { return (found = e->ask("consoles")) == "OK 192.168.0.3"; }, 30000))
            << found << tail(e->log());
    }
    EXPECT_EQ(second.log().find("view_EditorPopupConnect"), std::string::npos) << tail(second.log());
    EXPECT_EQ(first.stop(), 0);
    EXPECT_EQ(second.stop(), 0);
    EXPECT_EQ(console.stop(), 0);
}

// Made-up consoles announced to the editor's discovery port, each under a
// name of its own and three tables' worth a second: the real console stays
// listed in every one-second sample, through more than one of its answers.
// (A flood faster than the editor reads fills its socket's buffer, and the
// kernel then drops the real console's answers with the made-up ones: what
// a flood does to a starved reader is no question of the table.)
void announcementFloodSide() {
    ConsoleProcess console;
    ASSERT_TRUE(startConsoleAcrossVeth(console, "RV8S"));
    EditorProcess editor;
    ASSERT_TRUE(editor.start(true));
    ASSERT_TRUE(console.waitReady()) << console.log();
    ASSERT_TRUE(editor.waitReady()) << editor.log();
    openInterface(editor, "veth0");
    // Heard twice before the flood's first packet: a console heard again
    // keeps its place for three periods, so an answer late under load does
    // not cost it to the made-up ones (one heard once keeps it for one).
    ASSERT_TRUE(waitUntil([&] { return editor.ask("consoles heard").find(" 192.168.0.3:2") != std::string::npos; },
                          30000))
        << editor.ask("consoles heard");
    // From an address of this computer other than the editor's own (whose
    // datagrams it takes for its own).
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in from{};
    from.sin_family = AF_INET;
    (void)inet_pton(AF_INET, "127.0.0.2", &from.sin_addr);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from), 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(54330);
    (void)inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
    const std::vector<uint8_t> info = ksdptest::exInfo("Velmor", "RV8S", "", "made-up");
    std::atomic<bool> done{false};
    std::thread flood([&] {
        for (uint32_t i = 0; !done; ++i) {
            const std::vector<uint8_t> p = ksdptest::packet(
                0x80, ksdptest::ipv4(10, (uint8_t)(i >> 16), (uint8_t)(i >> 8), (uint8_t)i), "_kpax-rv", info);
            (void)sendto(fd, p.data(), p.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    // The made-up consoles reach the list, and from then on the real one is
    // in every one-second sample (the samples show what must not happen).
    const bool crowded =
        waitUntil([&] { return editor.ask("consoles").find("127.0.0.2") != std::string::npos; }, 20000);
    int missed = 0;
    for (int sample = 0; sample < 8 && crowded; ++sample) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        missed += editor.ask("consoles").find("192.168.0.3") != std::string::npos ? 0 : 1;
    }
    done = true;
    flood.join();
    close(fd);
    EXPECT_TRUE(crowded) << "the made-up consoles reached the list";
    EXPECT_EQ(missed, 0) << "of 8 samples";
    EXPECT_EQ(editor.stop(), 0);
    EXPECT_EQ(console.stop(), 0);
}

// Runs side() inside a network namespace whose one interface for the editor
// is one end of a veth pair; the console, if any, is on 127.0.0.1.
void besideOneInterface(const char* test, void (*side)()) {
    if (getenv(kInside) != nullptr) return side();
    const char* unshare = netnstest::namespaceCommand();
    if (unshare == nullptr) GTEST_SKIP() << "the link test needs a network namespace of its own";
    if (!canMake(unshare, kOneInterface)) GTEST_SKIP() << "no veth pair can be made inside a network namespace";
    runInsideOrSkip(unshare, test, kOneInterface);
}

// The source address of the one link connection to the console's port in
// this namespace, or "".
std::string linkSource() {
    std::ifstream in("/proc/net/tcp");
    std::string line;
    while (std::getline(in, line)) {
        // "  sl  local_address rem_address   st": the peer's end, established.
        if (line.size() < 36 || line.compare(28, 5, ":C4C0") != 0 || line.compare(33, 3, " 01") != 0) continue;
        const unsigned long raw = std::stoul(line.substr(6, 8), nullptr, 16);
        return std::to_string(raw & 255) + "." + std::to_string(raw >> 8 & 255) + "." + std::to_string(raw >> 16 & 255) +
               "." + std::to_string(raw >> 24 & 255);
    }
    return std::string();
}

// An online editor, four more peers of its computer and ten of others fill
// the console's units; peers of fifteen other addresses then come and go,
// each kept alive more often than the editor keeps itself: the editor's
// link is never the one given up, and it stays online.
void churnAroundAnOnlineEditor() {
    ConsoleProcess console;
    EditorProcess editor;
    startBoth(console, editor);
    if (::testing::Test::HasFatalFailure()) return;
    StateRecorder states(editor);
    ASSERT_EQ(editor.ask("connect 127.0.0.1 ServerToClient abc12345"), "OK");
    ASSERT_TRUE(waitUntil([&] { return states.last() == 6; }, 60000)) << text(states.states()) << tail(console.log());
    ASSERT_TRUE(waitUntil([&] { return editor.log().find("synchronisation of unit 0 completed") != std::string::npos; },
                          30000))
        << tail(editor.log());
    const std::string own = linkSource();
    ASSERT_FALSE(own.empty());
    states.clear();

    std::vector<std::unique_ptr<LinkTestPeer>> peers;
    LinkKeeper keeper(200);
    const auto joined = [&](const std::string& from) {
        peers.emplace_back(new LinkTestPeer());
        if (peers.back()->connect(from.c_str())) (void)peers.back()->registerClient();
        keeper.keep(*peers.back());
    };
    for (int i = 0; i < 4; ++i) joined(own);
    for (int i = 10; i < 20; ++i) joined("127.0.0." + std::to_string(i));
    EXPECT_TRUE(waitUntil([&] {
        const std::string list = console.ask("clients");
        return std::count(list.begin(), list.end(), ':') == 15;
    }, 20000)) << console.ask("clients");
    // A new address every 200 ms, each of the others leaving in turn.
    for (int i = 20; i < 35; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        joined("127.0.0." + std::to_string(i));
        keeper.release(*peers[(size_t)(4 + i - 20)]);
        peers[(size_t)(4 + i - 20)].reset();
    }
    EXPECT_TRUE(waitUntil([&] { return console.log().find("gives way to a peer at 127.0.0.20") != std::string::npos; },
                          10000));
    // A second more of the peers' keep-alives, in which the editor's link
    // must not go.
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    EXPECT_EQ(states.states(), std::vector<int>{6}) << text(states.states());
    EXPECT_NE(console.ask("clients").find(":Editor"), std::string::npos) << console.ask("clients");
    EXPECT_EQ(console.log().find("every unit is taken: unit 0 of"), std::string::npos) << "the editor's unit";
    EXPECT_EQ(editor.stop(), 0) << tail(editor.log());
    EXPECT_EQ(console.stop(), 0) << tail(console.log());
}

TEST(EditorOnline, DirectAddressOnLoopback) { besideOneInterface("EditorOnline.DirectAddressOnLoopback", directIp); }

TEST(EditorOnline, AnOnlineEditorKeepsItsLinkWhileOthersChurn) {
    besideOneInterface("EditorOnline.AnOnlineEditorKeepsItsLinkWhileOthersChurn", churnAroundAnOnlineEditor);
}

TEST(EditorOnline, ThePopupsConnectToATypedAddress) {
    besideOneInterface("EditorOnline.ThePopupsConnectToATypedAddress", popupsDirectIp);
}

TEST(EditorOnline, FindsTheConsoleAcrossAVethPair) { inLinkNamespaces(overVeth); }

TEST(EditorOnline, ThePopupsConnectToAListedConsole) { inLinkNamespaces(overVethByPopups); }

TEST(EditorOnline, TwoEditorsOnOneComputerBothFindTheConsole) { inLinkNamespaces(twoEditorsSide); }

TEST(EditorOnline, AFloodOfMadeUpConsolesLeavesTheRealOneListed) { inLinkNamespaces(announcementFloodSide); }

// A console that pushes a file into the editor's scene bank the moment the
// link is up, before the editor has judged its product, version and
// password: the push is refused and nothing is written.
class FakeConsole {
public:
    bool listen(uint16_t port = 50368) {
        m_Listen = socket(AF_INET, SOCK_STREAM, 0);
        const int on = 1;
        (void)setsockopt(m_Listen, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return m_Listen >= 0 && bind(m_Listen, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
               ::listen(m_Listen, 1) == 0;
    }
    bool accept(int ms) {
        pollfd p{m_Listen, POLLIN, 0};
        if (poll(&p, 1, ms) <= 0) return false;
        m_Peer = ::accept(m_Listen, nullptr, nullptr);
        return m_Peer >= 0;
    }
    ~FakeConsole() {
        if (m_Peer >= 0) close(m_Peer);
        if (m_Listen >= 0) close(m_Listen);
    }
    void sendFrame(const char* port, const uint8_t* payload, uint32_t n) {
        std::vector<uint8_t> f(8, 0);
        memcpy(f.data(), port, strnlen(port, 4));
        for (int i = 0; i < 4; ++i) f[4 + i] = (uint8_t)(n >> (24 - 8 * i));
        f.insert(f.end(), payload, payload + n);
        (void)send(m_Peer, f.data(), f.size(), MSG_NOSIGNAL);
    }
    // The payloads of the frames the editor sent on a port, read for ms.
    std::vector<std::vector<uint8_t>> framesOn(const char* port, size_t want, int ms) {
        std::vector<std::vector<uint8_t>> out;
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (out.size() < want && std::chrono::steady_clock::now() < until) {
            pollfd p{m_Peer, POLLIN, 0};
            if (poll(&p, 1, 100) <= 0) continue;
            uint8_t b[65536];
            const ssize_t n = recv(m_Peer, b, sizeof b, 0);
            if (n <= 0) break;
            m_In.insert(m_In.end(), b, b + n);
            while (m_In.size() >= 8) {
                const uint32_t length = (uint32_t)m_In[4] << 24 | (uint32_t)m_In[5] << 16 | (uint32_t)m_In[6] << 8 | m_In[7];
                if (m_In.size() < 8 + (size_t)length) break;
                if (memcmp(m_In.data(), port, strnlen(port, 4)) == 0)
                    out.emplace_back(m_In.begin() + 8, m_In.begin() + 8 + length);
                m_In.erase(m_In.begin(), m_In.begin() + 8 + length);
            }
        }
        return out;
    }

private:
    int m_Listen = -1;
    int m_Peer = -1;
    std::vector<uint8_t> m_In;
};

uint32_t answerOf(const std::vector<uint8_t>& m) {
    uint32_t answer = 0xFFFFFFFF, command = 0;
    if (ComControl::cnpGetCommand(m.data(), (uint32_t)m.size(), 0x11, &command, nullptr) < 0) return answer;
    ComControl::cnpGetHndl c;
    (void)ComControl::cnpGetResetData(m.data(), &c);
    (void)ComControl::cnpGetDataValue(m.data(), &c, ComControl::CNP_TYPE_U32, &answer, 1);
    return answer;
}

void pushBeforeVerdict() {
    EditorProcess editor;
    ASSERT_TRUE(editor.start());
    ASSERT_TRUE(editor.waitReady()) << editor.log();
    openInterface(editor, "veth0");
    FakeConsole console;
    ASSERT_TRUE(console.listen());
    ASSERT_EQ(editor.ask("connect 127.0.0.1 ServerToClient abc12345"), "OK");
    ASSERT_TRUE(console.accept(20000)) << tail(editor.log());
    typedef ComControl::FileTransfererProtocol P;
    uint8_t m[512];
    uint32_t n = 0;
    ASSERT_EQ(P::Encode_StartSend(m, sizeof m, &n, "SceneA", "pushed.rv8s", 5, 240), 0);
    console.sendFrame("d000", m, n);
    ASSERT_EQ(P::Encode_Send(m, sizeof m, &n, "SceneA", "pushed.rv8s", 0, (const uint8_t*)"hello", 5, true, 240), 0);
    console.sendFrame("d000", m, n);
    ASSERT_EQ(P::Encode_Remove(m, sizeof m, &n, "SceneA", "kept.rv8s", 240), 0);
    console.sendFrame("d000", m, n);
    const auto answers = console.framesOn("d000", 3, 10000);
    ASSERT_EQ(answers.size(), 3u) << tail(editor.log());
    for (const auto& a : answers) EXPECT_EQ(answerOf(a), 0x80000002u) << "refused as busy";
    const Folder bank = folder(editor.dataFolder("SceneList/BankA"));
    EXPECT_EQ(bank.count("pushed.rv8s"), 0u);
    for (const auto& f : bank) EXPECT_NE(f.first.compare(0, 3, "TMP"), 0) << f.first;
    EXPECT_TRUE(waitUntil([&] { return editor.log().find("refused before the link is accepted") != std::string::npos; },
                          10000));
    EXPECT_EQ(editor.stop(), 0) << tail(editor.log());
}

TEST(EditorOnline, PushesBeforeTheVerdictAreRefused) {
    besideOneInterface("EditorOnline.PushesBeforeTheVerdictAreRefused", pushBeforeVerdict);
}


// ------------------------------------------------- the scene page online

// The editor's scene page online: a recall there of a scene other than the
// current one recalls it on the console (its channel name goes back to the
// scene's and it becomes the console's last scene), and the mix comes back to
// the editor with the console's scene as the last one.
void sceneRecallOnline() {
    ConsoleProcess console;
    EditorProcess editor;
    startBoth(console, editor);
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_EQ(console.ask("channel-name 0 InScene"), "OK");
    ASSERT_EQ(console.ask("store-scene A05 Five"), "OK");
    ASSERT_TRUE(waitUntil([&] { return !folder(console.dataFolder("SceneList/BankA")).empty(); }, 20000));
    const size_t files = folder(console.dataFolder("SceneList/BankA")).size();
    ASSERT_EQ(console.ask("channel-name 0 Other"), "OK");
    ASSERT_EQ(console.ask("store-scene A06 Six"), "OK");
    ASSERT_TRUE(waitUntil([&] { return folder(console.dataFolder("SceneList/BankA")).size() > files; }, 20000));
    ASSERT_EQ(console.ask("channel-name 0 Changed"), "OK");
    ASSERT_TRUE(waitUntil([&] { return console.ask("last-scene") == "OK A06"; }, 10000))
        << console.ask("last-scene");
    StateRecorder states(editor);
    ASSERT_EQ(editor.ask("connect 127.0.0.1 ServerToClient abc12345"), "OK");
    ASSERT_TRUE(waitUntil([&] { return states.last() == 6; }, 60000)) << text(states.states()) << tail(editor.log());
    ASSERT_TRUE(waitUntil([&] { return editor.ask("channel-name 0") == "OK Changed"; }, 20000));
    ASSERT_TRUE(waitUntil([&] { return folder(editor.dataFolder("SceneList/BankA")) ==
                                       folder(console.dataFolder("SceneList/BankA")); },
                          30000));
    // The scene field at the left of the toolbar opens the page with the
    // console's last scene (A06) selected, two rows below the list's top.
    ASSERT_EQ(editor.ask("tap View_ToolBar 120 22"), "OK");
    ASSERT_TRUE(waitUntil([&] { return showsView(editor, "View_ServiceScene"); }, 10000)) << shownViews(editor);
    ASSERT_TRUE(waitUntil([&] { return widgetEnabled(editor, "View_ServiceScene", "BaseButtonRecall"); }, 10000));
    ASSERT_TRUE(waitUntil([&] { return editor.ask("get /ConsoleSetup/Scene:0/SelectedScene:0") == "OK A06"; }, 10000))
        << editor.ask("get /ConsoleSetup/Scene:0/SelectedScene:0");
    // The row above it, A05; then Recall and, when the console asks, OK.
    // The bank takes in the scene files that arrived on its own check, and
    // the page reads the bank again once told: A05 may show empty at first.
    // Recall lights once the page shows it stored.
    ASSERT_EQ(editor.ask("tap View_ServiceScene 200 197"), "OK");
    ASSERT_TRUE(waitUntil([&] { return editor.ask("get /ConsoleSetup/Scene:0/SelectedScene:0") == "OK A05"; }, 10000))
        << editor.ask("get /ConsoleSetup/Scene:0/SelectedScene:0");
    ASSERT_TRUE(waitUntil([&] { return widgetEnabled(editor, "View_ServiceScene", "BaseButtonRecall"); }, 10000));
    // A recall asks first where the preference says so; the question slides
    // in before its OK takes a tap, which on a loaded machine takes seconds.
    const bool asks = editor.ask("get /ConsoleSetup/Preference:0/Confirmation:0/Recall:0") != "OK 0";
    ASSERT_EQ(editor.ask("tap View_ServiceScene BaseButtonRecall"), "OK");
    if (asks) {
        ASSERT_TRUE(waitUntil([&] { return showsView(editor, "View_ConfirmScene"); }, 20000)) << shownViews(editor);
        ASSERT_TRUE(waitUntil([&] { return editor.ask("tap View_ConfirmScene OKButton") == "OK"; }, 10000));
    }
    EXPECT_TRUE(waitUntil([&] { return console.ask("channel-name 0") == "OK InScene"; }, 20000))
        << console.ask("channel-name 0") << " " << editor.sysinfo("EditorState");
    EXPECT_TRUE(waitUntil([&] { return console.ask("last-scene") == "OK A05"; }, 20000))
        << console.ask("last-scene");
    EXPECT_TRUE(waitUntil([&] { return editor.ask("channel-name 0") == "OK InScene"; }, 20000))
        << editor.ask("channel-name 0");
    EXPECT_TRUE(waitUntil([&] { return editor.ask("get /Setup/Scene:0/LastScene:0") == "OK A05"; }, 20000))
        << editor.ask("get /Setup/Scene:0/LastScene:0");
    EXPECT_EQ(editor.stop(), 0) << tail(editor.log());
    EXPECT_EQ(console.stop(), 0) << tail(console.log());
}

TEST(EditorOnline, ARecallOnTheScenePageRecallsOnTheConsole) {
    besideOneInterface("EditorOnline.ARecallOnTheScenePageRecallsOnTheConsole", sceneRecallOnline);
}

// A wrong password typed into the connect popup: the refusal's box alone,
// not a second one for the drop that follows it.
void wrongPasswordOneBox() {
    ConsoleProcess console;
    EditorProcess editor;
    startBoth(console, editor);
    if (::testing::Test::HasFatalFailure()) return;
    StateRecorder states(editor);
    directConnectThroughPopup(editor, "abc1234x");
    if (::testing::Test::HasFatalFailure()) return;
    // The refusal and then the drop reach the popup.
    std::string events;
    ASSERT_TRUE(waitUntil([&] {
        events = editor.ask("events");
        return inOrder(events, {"notification _DisconnectedReason=WrongPassword", "notification _EditorState=0"});
    }, 30000)) << events << text(states.states());
    // A few turns of the program's loop for a box the drop would queue.
    std::string boxes;
    for (int i = 0; i < 5; ++i) boxes = editor.ask("boxes");
    EXPECT_EQ(boxes, "OK Wrong Password!");
    EXPECT_TRUE(showsView(editor, "View_EditorPopupConnect"));
    (void)answerBoxes(editor);
    EXPECT_EQ(editor.ask("boxes"), "OK");
    EXPECT_EQ(editor.stop(), 0) << tail(editor.log());
    EXPECT_EQ(console.stop(), 0) << tail(console.log());
}

TEST(EditorOnline, AWrongPasswordShowsOneBox) {
    besideOneInterface("EditorOnline.AWrongPasswordShowsOneBox", wrongPasswordOneBox);
}

}  // namespace
