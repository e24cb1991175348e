// The editor against the program in its console role for the tests of what
// survives a kill: the console in a network namespace that outlives it (a
// holder process keeps it, so a restarted console finds its veth end again
// and the link can be cut by taking the editor's end down), the editor in
// the test's namespace without a display, both started from seeded
// memories. A snapshot is what a side holds: the scenes its lists show, the
// files of its five folders, two channel names and a fader level.
#ifndef APP_CONSOLE_TESTS_ONLINE_RIG_H
#define APP_CONSOLE_TESTS_ONLINE_RIG_H

#include <ctype.h>
#include <dirent.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "online_link.h"

namespace onlinetest {

const char kConsoleAddress[] = "192.168.0.3";
const char kPassword[] = "abc12345";
const char* const kFolders[] = {"SceneList/BankA", "SceneList/BankB", "Library/BankA", "Library/BankB",
                                "Library/Dante"};

// Every item of the small list answer is in the big one.
inline bool holdsItems(const std::string& big, const std::string& small) {
    std::istringstream in(small);
    std::string word;
    in >> word >> word;
    while (in >> word)
        if ((" " + big + " ").find(" " + word + " ") == std::string::npos) return false;
    return true;
}

struct Snapshot {
    std::string scenesA, scenesB;
    std::map<std::string, size_t> files[5];
    std::string name0, name1, level;
    // What a temporary file held when it was seen: not compared, but named
    // in a failure, as its size, age and content tell which receive left it.
    std::string temporaries;

    bool operator==(const Snapshot& o) const {
        for (int i = 0; i < 5; ++i)
            if (files[i] != o.files[i]) return false;
        return scenesA == o.scenesA && scenesB == o.scenesB && name0 == o.name0 && name1 == o.name1 &&
               level == o.level;
    }
    bool operator!=(const Snapshot& o) const { return !(*this == o); }
    // Everything of the other is here too (and perhaps more scenes).
    bool holdsAllOf(const Snapshot& o) const {
        for (int i = 0; i < 5; ++i)
            for (const auto& f : o.files[i]) {
                const auto it = files[i].find(f.first);
                if (it == files[i].end() || it->second != f.second) return false;
            }
        return holdsItems(scenesA, o.scenesA) && holdsItems(scenesB, o.scenesB) && name0 == o.name0 &&
               name1 == o.name1 && level == o.level;
    }
    // A transfer's temporary file (received part, or a put-back's copy).
    static bool isTemporary(const std::string& name) { return name.compare(0, 3, "TMP") == 0; }
    bool hasTemporaryFile() const {
        for (const auto& folder : files)
            for (const auto& f : folder)
                if (isTemporary(f.first)) return true;
        return false;
    }
    std::string describe() const {
        std::string s = "A[" + scenesA + "] B[" + scenesB + "] files";
        for (const auto& folder : files) s += " " + std::to_string(folder.size());
        // Every folder's file names too: a file one side holds more is what
        // a failure needs named.
        for (size_t i = 0; i < sizeof files / sizeof files[0]; ++i) {
            s += i == 0 ? " (" : " / ";
            for (const auto& f : files[i]) s += f.first + " ";
        }
        s += ") names " + name0 + "/" + name1 + " level " + level;
        return temporaries.empty() ? s : s + " temporary:" + temporaries;
    }
};

inline std::map<std::string, size_t> hashedFiles(const std::string& path) {
    std::map<std::string, size_t> files;
    if (DIR* d = opendir(path.c_str())) {
        while (dirent* e = readdir(d))
            if (e->d_name[0] != '.') files[e->d_name] = std::hash<std::string>()(readAll(path + "/" + e->d_name));
        closedir(d);
    }
    return files;
}

// The count of a "scenes" answer.
inline unsigned int scenesIn(const std::string& answer) { return (unsigned int)atoi(answer.c_str() + 3); }

// A list's answer with its items in order of their numbers: the order the
// list keeps them in is that of their arrival.
inline std::string sortedItems(const std::string& answer) {
    std::istringstream in(answer);
    std::string ok, count, item;
    in >> ok >> count;
    std::vector<std::string> items;
    while (in >> item) items.push_back(item);
    std::sort(items.begin(), items.end());
    std::string out = ok + " " + count;
    for (const std::string& i : items) out += " " + i;
    return out;
}

// Each temporary file of a folder, with its size, age and the file of the
// folder it copies, for a failure's report.
inline std::string temporariesIn(const std::string& path, const char* folderName,
                                 const std::map<std::string, size_t>& files) {
    std::string text;
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    for (const auto& f : files) {
        struct stat st;
        if (!Snapshot::isTemporary(f.first) || stat((path + "/" + f.first).c_str(), &st) != 0) continue;
        const long long age = (now.tv_sec - st.st_mtim.tv_sec) * 1000LL + (now.tv_nsec - st.st_mtim.tv_nsec) / 1000000;
        std::string same = "differs from every file";
        for (const auto& other : files)
            if (other.first != f.first && other.second == f.second) same = "as " + other.first;
        text += " " + std::string(folderName) + "/" + f.first + " (" + std::to_string(st.st_size) + " bytes, written " +
                std::to_string(age) + " ms before, " + same + ")";
    }
    return text;
}

inline Snapshot snapshotOf(ProgramProcess& side, const std::function<std::string(const std::string&)>& folder) {
    Snapshot s;
    s.scenesA = sortedItems(side.ask("scenes A"));
    s.scenesB = sortedItems(side.ask("scenes B"));
    for (int i = 0; i < 5; ++i) {
        const std::string path = folder(kFolders[i]);
        s.files[i] = hashedFiles(path);
        s.temporaries += temporariesIn(path, kFolders[i], s.files[i]);
    }
    s.name0 = side.ask("channel-name 0");
    s.name1 = side.ask("channel-name 1");
    s.level = side.ask("level 0");
    return s;
}

class OnlineRig {
public:
    ~OnlineRig() {
        editor.stop();
        console.stop();
        endNamespaceHolder(m_Holder);
    }

    // The namespace, the pair and both programs, ready and linked to nothing;
    // the console's first account with the password, or none; consoleReady
    // runs once the console is, while the editor starts.
    bool up() { return up(true, {}); }
    bool up(bool accountPassword) { return up(accountPassword, {}); }
    bool up(const std::function<void()>& consoleReady) { return up(true, consoleReady); }
    bool up(bool accountPassword, const std::function<void()>& consoleReady) {
        m_Holder = startNamespaceHolder();
        if (m_Holder == 0) return false;
        const std::string pid = std::to_string(m_Holder);
        if (system(("ip link add veth0 type veth peer name veth1 netns " + pid +
                    " && ip addr add 192.168.0.2/24 dev veth0 && ip link set veth0 up && nsenter -t " + pid +
                    " -n sh -c 'ip link set lo up && ip addr add 192.168.0.3/24 dev veth1 && ip link set veth1 up'")
                       .c_str()) != 0)
            return false;
        // The console takes link peers from the networks of its interfaces
        // that are up when the peer connects.
        if (!waitUntil([&] { return operationallyUp(m_Holder, "veth1") && operationallyUp(0, "veth0"); }, 20000))
            return false;
        if (!startConsole() || !editor.start(true)) return false;
        if (!console.waitReady()) return false;
        if (accountPassword && console.ask(std::string("account-password ") + kPassword) != "OK") return false;
        if (consoleReady) consoleReady();
        return startedEditor();
    }
    bool startConsole() { return console.start("RV8S", {"nsenter", "-t", std::to_string(m_Holder), "-n"}); }
    bool startedEditor() {
        if (!editor.waitReady()) return false;
        openInterface(editor, "veth0");
        // The interface is handed over (a "Connect" before would be dropped).
        return !::testing::Test::HasFatalFailure() &&
               waitUntil([&] { return editor.ask("link").find("unit=1 interface=veth0 ") != std::string::npos; },
                         20000);
    }
    bool restartConsole() {
        keepLog(console);
        console.setEnv("RV8_TEST_STOP_AT", "");
        return startConsole() && console.waitReady();
    }
    bool restartEditor() {
        keepLog(editor);
        editor.setEnv("RV8_TEST_STOP_AT", "");
        return editor.start(true) && startedEditor();
    }
    void link(bool up) {
        (void)!system(up ? "ip link set veth0 up" : "ip link set veth0 down");
    }
    // Every packet dropped both ways (on); the interfaces stay up, so
    // neither side sees more than silence. False when it cannot be done.
    bool outage(bool on) {
        const std::string pid = std::to_string(m_Holder);
        const std::string editorEnd = on ? "tc qdisc replace dev veth0 root blackhole" : "tc qdisc del dev veth0 root";
        const std::string consoleEnd = "nsenter -t " + pid + " -n " +
                                       (on ? "tc qdisc replace dev veth1 root blackhole" : "tc qdisc del dev veth1 root");
        return system((editorEnd + " && " + consoleEnd).c_str()) == 0;
    }
    // Neither side holds a link any more.
    bool apart(int ms) {
        return waitUntil([&] { return editor.sysinfo("EditorState") == "0" && console.ask("clients") == "OK"; }, ms);
    }
    // apart(), and the console's device control has taken the client's
    // leave, so that a console edit made next counts as made apart: its loop
    // takes the events raised before a message first, and "backup" answers
    // once device control has handled it.
    bool apartOnBothSides(int ms) { return apart(ms) && console.ask("backup") == "OK"; }
    bool connect(const std::string& direction, bool overwrite = false, int ms = 10000) {
        m_EditorFrom = editor.log().size();
        m_ConsoleFrom = console.log().size();
        return editor.ask("connect " + std::string(kConsoleAddress) + " " + direction + " " + kPassword +
                              (overwrite ? " overwrite" : ""),
                          ms) == "OK";
    }
    // Both sides have completed the synchronisation that connect() began,
    // and the editor shows it complete (its scene and library operations
    // open once device control has taken the completion in). The editor is
    // always its own unit 0; the console gives the editor the first free
    // unit, which need not be 0 while an earlier link of it is still being
    // let go. Read from the logs: a side may stop itself right after.
    bool completed(int ms) {
        return waitUntil(
            [&] {
                const std::string editorLog = editor.log();
                return completedIn(editorLog, m_EditorFrom) &&
                       editorLog.find("Scenes and Libraries Synchronized", m_EditorFrom) != std::string::npos &&
                       completedIn(console.log(), m_ConsoleFrom);
            },
            ms);
    }
    static bool completedIn(const std::string& log, size_t from) {
        static const char kHead[] = "synchronisation of unit ";
        for (size_t at = log.find(kHead, from); at != std::string::npos; at = log.find(kHead, at + 1)) {
            size_t end = at + sizeof kHead - 1;
            while (end < log.size() && isdigit((unsigned char)log[end])) ++end;
            if (end > at + sizeof kHead - 1 && log.compare(end, 10, " completed") == 0) return true;
        }
        return false;
    }
    // The reason the editor gave for not going on unasked; empty when none.
    std::string refusal() const {
        const std::string log = editor.log(), marker = "not synchronised unasked: ";
        const size_t at = log.find(marker, m_EditorFrom);
        if (at == std::string::npos) return std::string();
        const size_t end = log.find('\n', at);
        return log.substr(at + marker.size(), end - at - marker.size());
    }
    // Every backup written and known to be.
    bool saved(ProgramProcess& side, const std::string& marker) {
        return side.ask("backup") == "OK" &&
               waitUntil([&] { return access(marker.c_str(), F_OK) != 0; }, 15000);
    }
    bool bothSaved() { return saved(console, console.dataFolder("Unsaved")) && saved(editor, editor.dataFolder("Unsaved")); }

    // The process that keeps the console's network.
    pid_t consoleNetwork() const { return m_Holder; }

    Snapshot consoleNow() { return snapshotOf(console, [this](const std::string& f) { return console.dataFolder(f); }); }
    Snapshot editorNow() { return snapshotOf(editor, [this](const std::string& f) { return editor.dataFolder(f); }); }
    std::string history() const { return m_History; }

    ConsoleProcess console;
    EditorProcess editor;

private:
    void keepLog(ProgramProcess& side) { m_History += tail(side.log(), 6000) + "\n---- restarted ----\n"; }
    static std::string tail(const std::string& log, size_t n) {
        return log.size() > n ? log.substr(log.size() - n) : log;
    }

    pid_t m_Holder = 0;
    size_t m_EditorFrom = 0, m_ConsoleFrom = 0;
    std::string m_History;
};

}  // namespace onlinetest

#endif
