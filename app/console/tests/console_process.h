// The program in its console role as a child process of a test: a scratch
// root with its own "Resources" (console settings, the build's descriptors,
// presets and fonts), "RV8.model" in its current directory, the test hook
// on a local socket, its output in a log file of the root.
#ifndef APP_CONSOLE_TESTS_CONSOLE_PROCESS_H
#define APP_CONSOLE_TESTS_CONSOLE_PROCESS_H

#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include <dirent.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "KSDP/tests/netns_util.h"
#include "klib/tests/scratch_folder.h"

namespace onlinetest {

// The sanitizer options of a program on a real X server: as the test's own,
// but without strict string checks, which the X keyboard library's strndup
// trips (it reads past its bounded buffer's end, a false alarm).
inline std::string windowAsanOptions() {
    const char* own = getenv("ASAN_OPTIONS");
    std::string options = own != nullptr ? own : "";
    if (!options.empty()) options += ":";
    return options + "strict_string_checks=0";
}

inline bool waitUntil(const std::function<bool()>& done, int ms, const std::function<void()>& step = nullptr) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < until) {
        if (done()) return true;
        if (step) step();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return done();
}

inline std::string readAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// One line to the hook at path and its answer (empty when none came).
inline std::string askHook(const std::string& path, const std::string& line, int ms = 10000) {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) return std::string();
    sockaddr_un a;
    memset(&a, 0, sizeof a);
    a.sun_family = AF_UNIX;
    strncpy(a.sun_path, path.c_str(), sizeof a.sun_path - 1);
    std::string answer;
    if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) {
        const std::string l = line + "\n";
        if (send(fd, l.data(), l.size(), MSG_NOSIGNAL) == (ssize_t)l.size()) {
            const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
            while (answer.find('\n') == std::string::npos) {
                const int left = (int)std::chrono::duration_cast<std::chrono::milliseconds>(
                                     until - std::chrono::steady_clock::now())
                                     .count();
                if (left <= 0) break;
                pollfd p{fd, POLLIN, 0};
                // A signal to the test (a child's end) is no end of the answer.
                const int ready = poll(&p, 1, left);
                if (ready < 0 && errno == EINTR) continue;
                if (ready <= 0) break;
                char b[1024];
                const ssize_t n = recv(fd, b, sizeof b, 0);
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) break;
                answer.append(b, (size_t)n);
            }
        }
    }
    close(fd);
    const size_t nl = answer.find('\n');
    return nl == std::string::npos ? std::string() : answer.substr(0, nl);
}

// True when something listens on the TCP port in the network of the process.
inline bool tcpListening(unsigned int port, pid_t pid) {
    char hex[8];
    snprintf(hex, sizeof hex, ":%04X ", port);
    std::ifstream in("/proc/" + std::to_string(pid) + "/net/tcp");
    std::string line;
    while (std::getline(in, line))
        if (line.find(hex) == 14 && line.find(" 0A ") == 33) return true;
    return false;
}

// The parent of a process, whether it has ended (a zombie has) and its start
// (clock ticks since boot, which tell a process from a later one given the
// same number); false when it is gone (also while it is read: readAll does
// not throw then).
inline bool processState(pid_t pid, pid_t& parent, bool& ended, unsigned long long* started = nullptr) {
    const std::string all = readAll("/proc/" + std::to_string(pid) + "/stat");
    const size_t close = all.rfind(')');
    if (close == std::string::npos || close + 2 >= all.size()) return false;
    std::istringstream fields(all.substr(close + 2));
    std::string state, skipped;
    fields >> state >> parent;
    ended = state == "Z" || state == "X";
    if (started != nullptr) {
        // The start is the 22nd field; the state was the 3rd.
        for (int i = 0; i < 17; ++i) fields >> skipped;
        if (!(fields >> *started)) return false;
    }
    return true;
}

// The state letter of a process ("R", "S", "T" for stopped, "Z" for ended
// but not waited for), empty when it is gone.
inline std::string processStateOf(pid_t pid) {
    const std::string all = readAll("/proc/" + std::to_string(pid) + "/stat");
    const size_t close = all.rfind(')');
    return close != std::string::npos && close + 2 < all.size() ? all.substr(close + 2, 1) : std::string();
}

// The last lines of a text.
inline std::string lastLines(const std::string& text, size_t lines) {
    size_t at = text.size();
    if (at > 0 && text[at - 1] == '\n') --at;
    for (size_t n = 0; at > 0 && n < lines; ++n) {
        const size_t nl = text.rfind('\n', at - 1);
        if (nl == std::string::npos) return text;
        at = nl;
    }
    return at == 0 ? text : text.substr(at + 1);
}

// The processes below root: its children, theirs and so on.
// A process found by its number and held by a pidfd, which names that
// process alone: process numbers come round again within a minute or two on
// a machine running many tests (32768 of them), so a number listed once and
// signalled later may name another test's program by then.
class HeldProcess {
public:
    HeldProcess(pid_t pid, int fd) : m_Pid(pid), m_Fd(fd) {}
    HeldProcess(HeldProcess&& other) noexcept : m_Pid(other.m_Pid), m_Fd(other.m_Fd) { other.m_Fd = -1; }
    HeldProcess& operator=(HeldProcess&&) = delete;
    HeldProcess(const HeldProcess&) = delete;
    ~HeldProcess() {
        if (m_Fd >= 0) close(m_Fd);
    }
    // The process, if it is the one listed; a held one stays itself.
    static bool hold(pid_t pid, unsigned long long started, std::vector<HeldProcess>& into) {
        const int fd = (int)syscall(SYS_pidfd_open, pid, 0);
        if (fd < 0) return false;
        pid_t parent = 0;
        bool ended = false;
        unsigned long long now = 0;
        if (!processState(pid, parent, ended, &now) || ended || now != started) {
            close(fd);
            return false;
        }
        into.emplace_back(pid, fd);
        return true;
    }
    pid_t pid() const { return m_Pid; }
    std::string name() const { return readAll("/proc/" + std::to_string(m_Pid) + "/comm"); }
    void signal(int sig) const { (void)syscall(SYS_pidfd_send_signal, m_Fd, sig, nullptr, 0); }
    // It has ended (a zombie has) within ms; the wait only bounds a hang.
    // Only the pidfd's readability says so: a poll that fails (other than
    // by a signal, which waits on for the rest of the time) or that answers
    // an error of the descriptor tells nothing of the process, and is not an
    // end, so that the caller's kill follows.
    bool waitEnded(int ms) const {
        if (m_Fd < 0) return false;
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        for (;;) {
            const long long left =
                std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()).count();
            pollfd p{m_Fd, POLLIN, 0};
            const int n = poll(&p, 1, (int)std::max(0LL, left));
            if (n > 0) return (p.revents & POLLIN) != 0;
            if (n == 0 || errno != EINTR) return false;
        }
    }

private:
    pid_t m_Pid;
    int m_Fd;
};

// Every process below root (a virtual display, the program it runs), each
// held from the moment it is listed.
inline std::vector<HeldProcess> descendantsOf(pid_t root) {
    struct Listed {
        pid_t pid, parent;
        unsigned long long started;
    };
    std::vector<Listed> all;
    if (DIR* d = opendir("/proc")) {
        while (dirent* e = readdir(d)) {
            const pid_t pid = (pid_t)atoi(e->d_name);
            Listed l{pid, 0, 0};
            bool ended = false;
            if (pid > 0 && processState(pid, l.parent, ended, &l.started) && !ended) all.push_back(l);
        }
        closedir(d);
    }
    std::vector<pid_t> below;
    std::vector<HeldProcess> held;
    for (size_t before = ~(size_t)0; before != below.size();) {
        before = below.size();
        for (const Listed& l : all) {
            const bool under = l.parent == root || std::find(below.begin(), below.end(), l.parent) != below.end();
            if (under && std::find(below.begin(), below.end(), l.pid) == below.end()) {
                below.push_back(l.pid);
                (void)HeldProcess::hold(l.pid, l.started, held);
            }
        }
    }
    return held;
}

class ProgramProcess;

// Every program object of the test process, for the report a failure
// prints (programReportOnFailure below). Never destroyed: a program object
// held by a static made before the first program (a benchmark's) ends after
// every static made later.
inline std::mutex& programsLock() {
    static std::mutex* lock = new std::mutex;
    return *lock;
}
inline std::vector<ProgramProcess*>& programs() {
    static std::vector<ProgramProcess*>* all = new std::vector<ProgramProcess*>;
    return *all;
}

class ProgramProcess {
public:
    // role: what a failure report calls it ("console", "editor").
    explicit ProgramProcess(const char* role) : m_Role(role) {
        std::lock_guard<std::mutex> hold(programsLock());
        programs().push_back(this);
    }
    ~ProgramProcess() {
        stop();
        std::lock_guard<std::mutex> hold(programsLock());
        programs().erase(std::find(programs().begin(), programs().end(), this));
    }
    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;

    // Starts the program in dir with the variables added to the environment.
    bool start(const std::string& dir, const std::vector<std::pair<std::string, std::string>>& env,
               const std::vector<std::string>& prefix = {}) {
        m_Log = dir + "/output.log";
        m_Control = dir + "/control.sock";
        m_Pid = fork();
        if (m_Pid < 0) return false;
        if (m_Pid == 0) {
            const int out = open(m_Log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (out >= 0) {
                dup2(out, 1);
                dup2(out, 2);
            }
            if (chdir(dir.c_str()) != 0) _exit(3);
            for (const auto& e : env) setenv(e.first.c_str(), e.second.c_str(), 1);
            for (const auto& e : m_Env) setenv(e.first.c_str(), e.second.c_str(), 1);
            setenv("RV8_TEST_CONTROL", m_Control.c_str(), 1);
            // Line by line: the tests read the output while it runs.
            std::vector<std::string> args = {"stdbuf", "-oL", "-eL"};
            args.insert(args.end(), prefix.begin(), prefix.end());
            args.push_back(m_Program.empty() ? std::string(RV8_PROGRAM) : m_Program);
            std::vector<char*> argv;
            for (std::string& a : args) argv.push_back(&a[0]);
            argv.push_back(nullptr);
            execvp(argv[0], argv.data());
            _exit(4);
        }
        return true;
    }
    std::string ask(const std::string& line, int ms = 10000) { return askHook(m_Control, line, ms); }
    // A system information item through the hook; empty when not readable.
    std::string sysinfo(const char* name) {
        const std::string a = ask(std::string("sysinfo ") + name, 3000);
        return a.compare(0, 3, "OK ") == 0 ? a.substr(3) : std::string();
    }
    // The normal mode's screens are open: the GUI opens them once it takes
    // up "ProductState" 1, a moment after the root sets it (a tap before
    // then finds no toolbar).
    bool normalScreensOpen() {
        return sysinfo("ProductState") == "1" &&
               (" " + ask("views", 3000) + " ").find(" View_ToolBar ") != std::string::npos;
    }
    bool running() {
        int status = 0;
        if (m_Pid <= 0) return false;
        if (waitpid(m_Pid, &status, WNOHANG) != m_Pid) return true;
        takeStatus(status);
        return false;
    }
    // "quit", then at most 30 s; the exit status, -1 when it had to be killed.
    // Returns once the processes it started are gone too (a virtual display
    // ends after the program and removes its files in /tmp then).
    int stop() {
        if (m_Pid <= 0) return m_Exit;
        const std::vector<HeldProcess> below = descendantsOf(m_Pid);
        (void)ask("quit", 3000);
        int status = 0;
        m_Exit = -1;
        bool ended = false;
        for (int i = 0; i < 3000 && !ended; ++i) {
            ended = waitpid(m_Pid, &status, WNOHANG) == m_Pid;
            if (ended)
                takeStatus(status);
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (!ended) {
            kill(m_Pid, SIGKILL);
            killAll(below);
            waitpid(m_Pid, &status, 0);
        }
        m_Pid = 0;
        endAll(below);
        return m_Exit;
    }
    std::string log() const { return readAll(m_Log); }
    pid_t pid() const { return m_Pid; }
    // Another copy of the program for the next start (one in a scratch
    // installation with settings of its own); empty: the build's.
    void setProgram(const std::string& path) { m_Program = path; }
    // A variable for the next start (an empty value: none).
    void setEnv(const std::string& name, const std::string& value) {
        for (auto it = m_Env.begin(); it != m_Env.end(); ++it)
            if (it->first == name) {
                m_Env.erase(it);
                break;
            }
        if (!value.empty()) m_Env.push_back({name, value});
    }
    // The next start holds the thread that reaches the hold point `point`
    // there for as long as `file` exists (see klib_stoppoint.h).
    void holdAt(const std::string& point, const std::string& file) {
        setEnv("RV8_TEST_HOLD_AT", point);
        setEnv("RV8_TEST_HOLD_FILE", file);
    }
    // SIGKILL, then waits for the end; the program's output stays as it was.
    void killNow() {
        if (m_Pid <= 0) return;
        const std::vector<HeldProcess> below = descendantsOf(m_Pid);
        kill(m_Pid, SIGKILL);
        killAll(below);
        int status = 0;
        waitpid(m_Pid, &status, 0);
        m_Pid = 0;
        m_Exit = -1;
        endAll(below);
    }
    // The program stopped itself (or was stopped) within ms; false at once
    // when it has ended.
    bool waitStopped(int ms) {
        std::string state;
        (void)waitUntil([&] {
            state = m_Pid > 0 ? processStateOf(m_Pid) : std::string();
            return state == "T" || state.empty() || state == "Z" || state == "X";
        }, ms);
        return state == "T";
    }
    void resume() {
        if (m_Pid > 0) kill(m_Pid, SIGCONT);
    }
    // What a failure needs to know of the program: what its screen shows
    // (the views, the system message, the message boxes and, in the editor,
    // the last events) and the last lines of its output. Empty when it never
    // started. Asks nothing of a program that has ended or is stopped, and
    // waits at most 2 s for each answer.
    std::string report() {
        if (m_Log.empty()) return std::string();
        std::string out = "---- the " + m_Role;
        std::string state = m_Pid > 0 ? processStateOf(m_Pid) : std::string();
        if (state == "Z" && !running()) state.clear();
        if (state.empty() || state == "Z" || state == "X") {
            out += m_Pid > 0 ? " has ended" : " has ended, " + m_Ended;
        } else if (state == "T") {
            out += " (pid " + std::to_string(m_Pid) + ") is stopped";
        } else {
            out += " (pid " + std::to_string(m_Pid) + ")";
            for (const char* what : {"views", "message", "boxes"}) {
                const std::string a = ask(what, 2000);
                out += std::string("\n") + what + ": " + (a.empty() ? "(no answer)" : a);
            }
            std::string events = ask("events", 2000);
            if (events.size() > 3) {
                // One a line, the last ten.
                for (char& c : events)
                    if (c == '\t') c = '\n';
                out += "\nevents, the last:\n" + lastLines(events.substr(3), 10);
            }
        }
        return out + "\n---- the last lines of the " + m_Role + "'s output:\n" + lastLines(log(), 40) + "\n";
    }

private:
    // Takes the status of the program reaped: how it ended is what a failure
    // needs when it ended on its own (a signal leaves no line of output).
    void takeStatus(int status) {
        m_Pid = 0;
        m_Exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        m_Ended = WIFSIGNALED(status) ? std::string("killed by signal ") + std::to_string(WTERMSIG(status)) + " (" +
                                            strsignal(WTERMSIG(status)) + ")"
                                      : "exit " + std::to_string(m_Exit);
    }
    // SIGKILL, but a virtual display is told to end (it removes its lock
    // and socket in /tmp then).
    static void killAll(const std::vector<HeldProcess>& held) {
        for (const HeldProcess& p : held) p.signal(p.name() == "Xvfb\n" ? SIGTERM : SIGKILL);
    }
    // Waits up to 5 s for the processes to end on their own, then kills the
    // rest.
    static void endAll(const std::vector<HeldProcess>& held) {
        for (const HeldProcess& p : held)
            if (!p.waitEnded(5000)) p.signal(SIGKILL);
    }

    std::string m_Role;
    std::vector<std::pair<std::string, std::string>> m_Env;
    std::string m_Program;
    pid_t m_Pid = 0;
    int m_Exit = -1;
    std::string m_Ended = "exit -1";
    std::string m_Log;
    std::string m_Control;
};

// The scratch root of a console and the console running over it.
class ConsoleProcess : public ProgramProcess {
public:
    ConsoleProcess() : ProgramProcess("console"), m_Root(klibtest::makeScratchFolder("rv8-console")) {}
    ~ConsoleProcess() {
        stop();
        if (!m_Root.empty()) (void)!system(("rm -rf '" + m_Root + "'").c_str());
    }
    // A file in a data folder (relative to the user data) before the start.
    bool seed(const std::string& folder, const std::string& name, const std::string& bytes) {
        if (m_Root.empty()) return false;
        (void)!system(("mkdir -p '" + m_Root + "/user/" + folder + "'").c_str());
        std::ofstream(m_Root + "/user/" + folder + "/" + name) << bytes;
        return true;
    }
    bool start(const char* model = "RV8S", const std::vector<std::string>& prefix = {}) {
        if (m_Root.empty()) return false;
        // A second start (after a kill) finds its root made.
        const auto made = [](const std::string& path) { return mkdir(path.c_str(), 0700) == 0 || errno == EEXIST; };
        const std::string resources = m_Root + "/Resources";
        if (!made(resources) || !made(m_Root + "/bin") || !made(m_Root + "/run")) return false;
        for (const char* d : {"Descriptor", "FactoryPreset", "Font", "Image"})
            if (symlink((std::string(RV8_BUILD_RESOURCES) + "/" + d).c_str(), (resources + "/" + d).c_str()) != 0 &&
                errno != EEXIST)
                return false;
        std::ofstream(resources + "/SystemSetting.ini")
            << "[ProductInfo]\nApplicationType = " << m_ApplicationType << "\n[Setting]\nUserDataPath = " << m_Root
            << "/user\nStoragePath = " << m_Root << "/storage\n"
            << m_Settings;
        std::ofstream(m_Root + "/run/RV8.model") << model;
        if (!m_Xvfb && !m_OnDisplay)
            return ProgramProcess::start(m_Root + "/run", {{"RV8_CONSOLE_ROOT", m_Root}, {"QT_QPA_PLATFORM", "offscreen"}},
                                         prefix);
        // A window on a virtual display, as a user sees the screen; the
        // display's client libraries keep a few blocks to the end, and no GL.
        std::ofstream(m_Root + "/lsan.supp") << "leak:libdbus-1.so\nleak:libxcb\nleak:libfontconfig.so\n";
        // An X server of its own; its files in the root, which outlives a kill.
        std::vector<std::string> under = prefix;
        if (m_Xvfb) under.insert(under.end(), {RV8_OWN_DISPLAY, "-s", "-screen 0 1280x1024x24", "-d", m_Root});
        return ProgramProcess::start(m_Root + "/run",
                                     {{"RV8_CONSOLE_ROOT", m_Root},
                                      {"QT_QPA_PLATFORM", "xcb"},
                                      {"QT_XCB_GL_INTEGRATION", "none"},
                                      {"ASAN_OPTIONS", windowAsanOptions()},
                                      {"LSAN_OPTIONS", "suppressions=" + m_Root + "/lsan.supp:print_suppressions=0"}},
                                     under);
    }
    // The next start shows the screen in a window under Xvfb.
    void useXvfb() { m_Xvfb = true; }
    // The next start shows it in a window on this process's display.
    void useDisplay() { m_OnDisplay = true; }
    // Running, the store built, the link listening and its screens open.
    bool waitReady(int ms = 60000) {
        return waitUntil([this] { return !running() || (normalScreensOpen() && tcpListening(50368, pid())); }, ms) &&
               running();
    }
    std::string dataFolder(const std::string& folder) const { return m_Root + "/user/" + folder; }
    // Further "key = value" lines of the [Setting] section, before start.
    void addSetting(const std::string& line) { m_Settings += line + "\n"; }
    // "ApplicationType" of the next start ("FIRMWARE" unless told).
    void setApplicationType(const std::string& type) { m_ApplicationType = type; }
    const std::string& root() const { return m_Root; }

private:
    std::string m_Root;
    std::string m_Settings;
    std::string m_ApplicationType = "FIRMWARE";
    bool m_Xvfb = false;
    bool m_OnDisplay = false;
};

// The editor under a virtual display, its data in a scratch folder.
class EditorProcess : public ProgramProcess {
public:
    EditorProcess() : ProgramProcess("editor"), m_Dir(klibtest::makeScratchFolder("rv8-editor")) {}
    ~EditorProcess() {
        stop();
        if (!m_Dir.empty()) (void)!system(("rm -rf '" + m_Dir + "'").c_str());
    }
    // offscreen: without a display, the program itself is the process (so a
    // kill reaches it and nothing else).
    // prefix: a command the program runs under (in another network).
    bool start(bool offscreen = false, const std::vector<std::string>& prefix = {}) {
        if (m_Dir.empty()) return false;
        // The display's client libraries keep a few blocks to the end.
        std::ofstream(m_Dir + "/lsan.supp") << "leak:libdbus-1.so\nleak:libxcb\nleak:libfontconfig.so\n";
        std::vector<std::pair<std::string, std::string>> env = {
            {"RV8_MIXER_TYPE", "RV8S"}, {"HOME", m_Dir}, {"XDG_DATA_HOME", m_Dir + "/data"},
            {"XDG_CONFIG_HOME", m_Dir + "/config"},
            // No GL for the windows: Mesa's driver, unloaded at exit, leaves
            // a block the leak check cannot name.
            {"QT_XCB_GL_INTEGRATION", "none"},
            {"LSAN_OPTIONS", "suppressions=" + m_Dir + "/lsan.supp:print_suppressions=0"}};
        if (offscreen)
            env.push_back({"QT_QPA_PLATFORM", "offscreen"});
        else
            // On the virtual display whatever platform the caller runs on.
            env.insert(env.end(), {{"QT_QPA_PLATFORM", "xcb"}, {"ASAN_OPTIONS", windowAsanOptions()}});
        // An X server of its own; its files in the scratch folder, which
        // outlives a kill.
        std::vector<std::string> under = prefix;
        if (!offscreen && !m_OnDisplay) under.insert(under.end(), {RV8_OWN_DISPLAY, "-d", m_Dir});
        // The settings file before the first start; later starts find what
        // the editor kept of it.
        const std::string ini = dataFolder("RV8Editor.ini");
        if (!m_Settings.empty() && access(ini.c_str(), F_OK) != 0) {
            (void)!system(("mkdir -p '" + dataFolder("") + "'").c_str());
            std::ofstream(ini) << m_Settings;
        }
        return ProgramProcess::start(m_Dir, env, under);
    }
    // Lines of "RV8Editor.ini" ("[Network]", "key=value") for the first start.
    void addSetting(const std::string& line) { m_Settings += line + "\n"; }
    // The next start without a display of its own: its window on this
    // process's display.
    void useDisplay() { m_OnDisplay = true; }
    // Running and its screens open.
    bool waitReady(int ms = 60000) {
        return waitUntil([this] { return !running() || normalScreensOpen(); }, ms) && running();
    }
    std::string dataFolder(const std::string& folder) const { return m_Dir + "/data/Velmor/RV8 Editor/" + folder; }

private:
    std::string m_Dir;
    std::string m_Settings;
    bool m_OnDisplay = false;
};

// At the first failed assertion of a test, the report of each program the
// test has started: what both sides showed and logged at that moment,
// whatever step it was. Once a test: a report asks each program up to four
// questions of 2 s each, so one after every failure would turn a loop of
// failing checks into a time-out. (A failure outside a test, in a suite's
// set-up, is reported once until the next test starts.)
class ProgramReportOnFailure : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override { m_Reported = false; }
    void OnTestEnd(const ::testing::TestInfo&) override { m_Reported = false; }
    void OnTestPartResult(const ::testing::TestPartResult& result) override {
        if (!result.failed() || m_Reported.exchange(true)) return;
        ++m_Reports;
        std::lock_guard<std::mutex> hold(programsLock());
        for (ProgramProcess* p : programs()) {
            const std::string r = p->report();
            if (!r.empty()) printf("%s", r.c_str());
        }
        fflush(stdout);
    }
    // How many reports were printed.
    int reports() const { return m_Reports; }

private:
    std::atomic<bool> m_Reported{false};
    std::atomic<int> m_Reports{0};
};
inline bool addProgramReportOnFailure() {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ProgramReportOnFailure);
    return true;
}
inline const bool programReportOnFailure = addProgramReportOnFailure();

// A link that a cut or a stopped peer leaves silent is dropped after the
// link's 10 s on either side; tests that cut links shorten both sides'
// limit in the settings (a keep-alive still comes every second).
inline void setSilenceLimits(ConsoleProcess& console, EditorProcess& editor, unsigned int ms) {
    console.addSetting("LinkSilenceLimitMs = " + std::to_string(ms));
    editor.addSetting("[Network]");
    editor.addSetting("LinkSilenceLimitMs=" + std::to_string(ms));
}
constexpr unsigned int kShortSilenceLimitMs = 4000;
inline void shortenSilenceLimits(ConsoleProcess& console, EditorProcess& editor) {
    setSilenceLimits(console, editor, kShortSilenceLimitMs);
}

// Runs side() inside a network namespace of its own set up by `setup` (this
// program again, with only the named test and the variable set), or skips
// where none can be made: the console's ports are then its own.
inline void runInOwnNetwork(const char* variable, const char* test, void (*side)(),
                            const char* setup = "ip link set lo up") {
    if (getenv(variable) != nullptr) return side();
    const char* unshare = netnstest::namespaceCommand();
    if (unshare == nullptr) GTEST_SKIP() << "the console's test needs a network namespace of its own";
    if (system((std::string(unshare) + " sh -c '" + setup + "' >/dev/null 2>&1").c_str()) != 0)
        GTEST_SKIP() << "the namespace cannot be set up: " << setup;
    EXPECT_EQ(netnstest::runInside(unshare, variable, test, setup), 0)
        << "the run inside the namespace failed (its output is above)";
}

// The network namespace a process runs in, empty once it is gone.
inline std::string networkNamespaceOf(pid_t pid) {
    char b[128] = {};
    const std::string link = "/proc/" + std::to_string(pid) + "/ns/net";
    return readlink(link.c_str(), b, sizeof b - 1) > 0 ? b : "";
}

// Whether the process runs in a network namespace other than this one's,
// waited for up to ms.
inline bool inANamespaceOfItsOwn(pid_t pid, int ms = 10000) {
    return waitUntil([&] { return !networkNamespaceOf(pid).empty() &&
                                  networkNamespaceOf(pid) != networkNamespaceOf(getpid()); },
                     ms);
}

// A process that holds a new network namespace open (for programs entered
// into it with nsenter); 0 when it could not be made. End it with
// endNamespaceHolder.
inline pid_t startNamespaceHolder() {
    const pid_t holder = fork();
    if (holder == 0) {
        const std::string hold = netnstest::reserveProductPorts() + "; exec sleep 3600";
        execlp("unshare", "unshare", "-n", "sh", "-c", hold.c_str(), (char*)nullptr);
        _exit(4);
    }
    if (holder < 0) return 0;
    if (inANamespaceOfItsOwn(holder)) return holder;
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    return 0;
}

inline void endNamespaceHolder(pid_t& holder) {
    if (holder <= 0) return;
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    holder = 0;
}

// Whether the interface, in the network namespace of pid (this one's for
// 0), is operationally up, not only set up: the kernel takes in a veth's
// carrier lazily (seconds after "ip link set up" on a busy machine), and
// until then the programs' interface query finds the interface down. A
// console that looks at its interfaces then announces itself on none, and
// takes none of their networks for its own: a link peer from them is closed
// at once.
inline bool operationallyUp(pid_t pid, const char* name) {
    const std::string in = pid > 0 ? "nsenter -t " + std::to_string(pid) + " -n " : std::string();
    return system((in + "ip -o link show dev " + name + " | grep -q ' state UP '").c_str()) == 0;
}

// Starts the console as model in a network namespace of its own, joined to
// this one by a veth pair (veth0 at 192.168.0.2 here, veth1 at 192.168.0.3
// there). Its program starts once both ends are operationally up, so it
// never looks at its interfaces too early. False, with the reason, when a
// step fails.
inline bool startConsoleAcrossVeth(ConsoleProcess& console, const char* model) {
    const std::string flag = console.root() + "/network-ready";
    if (!console.start(model, {"unshare", "-n", "sh", "-c",
                               netnstest::reserveProductPorts() + "; while [ ! -e '" + flag +
                                   "' ]; do sleep 0.05; done; exec \"$0\""})) {
        ADD_FAILURE() << "the console did not start";
        return false;
    }
    if (!inANamespaceOfItsOwn(console.pid())) {
        ADD_FAILURE() << "the console never entered a namespace of its own";
        return false;
    }
    const std::string pid = std::to_string(console.pid());
    if (system(("ip link add veth0 type veth peer name veth1 netns " + pid +
                " && ip addr add 192.168.0.2/24 brd + dev veth0 && ip link set veth0 up && "
                "nsenter -t " + pid + " -n sh -c 'ip link set lo up && ip addr add 192.168.0.3/24 brd + dev "
                "veth1 && ip link set veth1 up'")
                   .c_str()) != 0) {
        ADD_FAILURE() << "the veth pair could not be set up";
        return false;
    }
    if (!waitUntil([&] { return operationallyUp(console.pid(), "veth1") && operationallyUp(0, "veth0"); }, 20000)) {
        ADD_FAILURE() << "the veth pair never came up";
        return false;
    }
    std::ofstream(flag) << "";
    return true;
}

}  // namespace onlinetest

#endif
