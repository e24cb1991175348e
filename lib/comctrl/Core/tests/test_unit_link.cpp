// The whole link between two processes over loopback TCP: this program runs
// the editor's "Sync" end under the test framework and starts itself again
// as a virtual console, which it drives through a pipe of one-line commands.
// Periods run only when asked, each moving that process's millisecond
// counter by 50 ms.
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>

#include "TMS/SystemThread.h"
#include "link_settled.h"
#include "unit_link.h"

extern char** environ;

using namespace unitlink;
using comctrltest::patterned;
using comctrltest::readFile;
using comctrltest::writeFile;

namespace {

// Every file of a folder with its bytes, in name order.
std::string folderImage(const std::string& path) {
    std::vector<std::string> names;
    if (DIR* d = opendir(path.c_str())) {
        while (dirent* e = readdir(d))
            if (e->d_name[0] != '.') names.push_back(e->d_name);
        closedir(d);
    }
    std::sort(names.begin(), names.end());
    std::string s;
    for (const std::string& n : names) {
        const std::string content = readFile(path + "/" + n);
        KLIB_MD5_CTX md5;
        uint8_t digest[16];
        klib_MD5Init(&md5);
        klib_MD5Update(&md5, (const uint8_t*)content.data(), (unsigned)content.size());
        klib_MD5Final(digest, &md5);
        s += n + "=" + comctrltest::hex(digest, 16) + ";";
    }
    return s;
}

// ------------------------------------------------------------- console end

int consoleMain() {
    TMS::TMSystem system;
    if (vsock_wrappedSocketInitModule() != 0) return 2;
    FILE* answers = fdopen(3, "w");
    if (answers == nullptr) return 5;
    {
        VirtualConsole console;
        if (!console.begin()) return 3;
        char line[512];
        while (fgets(line, sizeof line, stdin) != nullptr) {
            std::istringstream in(line);
            std::string cmd;
            in >> cmd;
            std::ostringstream out;
            if (cmd == "listen") {
                out << console.listen();
            } else if (cmd == "period") {
                int n = 1;
                in >> n;
                console.period(n);
                out << 0;
            } else if (cmd == "differ") {
                uint32_t n = 0;
                int salt = 0;
                in >> n >> salt;
                out << console.differ(n, salt);
            } else if (cmd == "wallclock") {
                console.periodsMoveCounter = false;
                out << 0;
            } else if (cmd == "registered") {
                out << console.registerClients();
            } else if (cmd == "link") {
                out << console.linkCounts();
            } else if (cmd == "digest") {
                out << console.digests();
            } else if (cmd == "folder") {
                uint32_t j = 0;
                in >> j;
                out << console.folders.folder(j);
            } else if (cmd == "events") {
                // Events run by the executor of each unit, and the last one.
                console.inOwner([&] {
                    for (auto& s : console.setups) out << s.executor.runs << ":" << s.executor.last << ";";
                });
            } else if (cmd == "log") {
                for (auto& l : console.logs) out << l.text() << "|";
            } else if (cmd == "mms") {
                console.inOwner([&] {
                    for (auto& u : console.units) {
                        for (uint32_t i = 0; i < kFieldCount; ++i) {
                            uint32_t st = 9;
                            (void)u.mmsSyncStatus(i, &st);
                            out << st;
                        }
                        out << " ";
                    }
                });
            } else if (cmd == "dirs") {
                console.inOwner([&] {
                    for (auto& u : console.units) {
                        for (uint32_t j = 0; j < kDirCount; ++j) {
                            uint32_t st = 9;
                            (void)u.getVDirSyncStatus(&st, j);
                            out << st;
                        }
                        out << " ";
                    }
                });
            } else if (cmd == "monitor") {
                uint32_t j = 0;
                in >> j;
                for (auto& s : console.setups) out << s.monitors[j].text() << "|";
            } else if (cmd == "quit") {
                break;
            } else {
                out << "?";
            }
            fprintf(answers, "%s\n", out.str().c_str());
            fflush(answers);
        }
        console.stop();
    }
    return vsock_wrappedSocketEndModule() != 0 ? 4 : 0;
}

// The console process and its command pipe.
class ConsoleProcess {
public:
    bool start() {
        int toChild[2], fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0) return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
        posix_spawn_file_actions_adddup2(&actions, fromChild[1], 3);
        posix_spawn_file_actions_addclose(&actions, toChild[1]);
        posix_spawn_file_actions_addclose(&actions, fromChild[0]);
        char self[] = "/proc/self/exe";
        char mode[] = "--console";
        char* argv[] = {self, mode, nullptr};
        const int r = posix_spawn(&m_Pid, self, &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        close(toChild[0]);
        close(fromChild[1]);
        m_To = toChild[1];
        m_From = fromChild[0];
        return r == 0;
    }
    ~ConsoleProcess() {
        if (m_Pid > 0) kill(m_Pid, SIGCONT);
        if (m_To >= 0) {
            (void)!write(m_To, "quit\n", 5);
            close(m_To);
        }
        if (m_Pid > 0) {
            for (int i = 0; i < 200; ++i) {
                if (waitpid(m_Pid, nullptr, WNOHANG) == m_Pid) {
                    m_Pid = 0;
                    break;
                }
                usleep(50000);
            }
            if (m_Pid > 0) {
                kill(m_Pid, SIGKILL);
                waitpid(m_Pid, nullptr, 0);
            }
        }
        if (m_From >= 0) close(m_From);
    }
    // One command, one answer line (at most 20 s: the other end may be slow
    // on a loaded machine).
    std::string ask(const std::string& command) {
        const std::string line = command + "\n";
        if (write(m_To, line.data(), line.size()) != (ssize_t)line.size()) return "<write failed>";
        while (true) {
            size_t nl = m_Buffer.find('\n');
            if (nl != std::string::npos) {
                std::string answer = m_Buffer.substr(0, nl);
                m_Buffer.erase(0, nl + 1);
                return answer;
            }
            pollfd p{m_From, POLLIN, 0};
            if (poll(&p, 1, 20000) != 1) return "<timeout>";
            char b[512];
            ssize_t n = read(m_From, b, sizeof b);
            if (n <= 0) return "<closed>";
            m_Buffer.append(b, (size_t)n);
        }
    }
    int askInt(const std::string& command) { return atoi(ask(command).c_str()); }
    void signal(int s) { kill(m_Pid, s); }

private:
    pid_t m_Pid = 0;
    int m_To = -1, m_From = -1;
    std::string m_Buffer;
};

// ---------------------------------------------------------------- editor end

class UnitLink : public ::testing::Test {
protected:
    void SetUp() override {
        (void)freshDebugOutput();
        ASSERT_TRUE(console.start());
        ASSERT_TRUE(editor.begin());
        port = console.askInt("listen");
        ASSERT_GT(port, 0);
        ASSERT_EQ(console.ask("wallclock"), "0");
    }
    // Periods on both ends until done (at most `periods` of them); each
    // round trip to the console lets its answers come in. The periods run
    // back to back while the messages cross in real time, so they leave the
    // counters to the wall clock: moved 50 ms at each, the ends' 10 s limits
    // would run out in 200 periods, a few hundred milliseconds of a loaded
    // machine, whenever a message waited that long for a core.
    bool until(const std::function<bool()>& done, int periods = 2000) {
        for (int i = 0; i < periods; ++i) {
            if (done()) return true;
            editor.tick(1, false);
            (void)console.ask("period 1");
            usleep(1000);
        }
        return done();
    }
    void settle() { (void)until([] { return false; }, 10); }
    // Connects and waits until every field and folder is synchronised.
    void connectAndSynchronise() {
        ASSERT_EQ(editor.connect((uint16_t)port), 0);
        ASSERT_TRUE(vsocktest::waitFor([&] { return editor.log.contains("connected 0;"); }, 20000))
            << editor.log.text();
        // The console's side of the connection may be reported after the
        // editor's; its new client counts as registered from then on.
        ASSERT_TRUE(vsocktest::waitFor([&] { return console.ask("registered") == "1"; }, 20000));
        // The fields associate without periods (no time-out can run meanwhile).
        ASSERT_TRUE(vsocktest::waitFor([&] { return editor.mmsStatuses() == std::string(18, '2'); }, 60000))
            << editor.mmsStatuses();
        ASSERT_TRUE(until([&] { return editor.ready(); })) << editor.failed.load();
        EXPECT_FALSE(editor.failed.load());
    }
    std::string consoleFile(uint32_t j, const std::string& name) {
        return console.ask("folder " + std::to_string(j)) + "/" + name;
    }
    // Until the link has settled (at most 20 s): each end has taken every
    // frame the other put on the link and neither has a change the other
    // lacks.
    ::testing::AssertionResult settled() { return linktest::settled(editor, console, 20000); }

    ConsoleProcess console;
    EditorSync editor;
    int port = 0;
};

}  // namespace

TEST_F(UnitLink, EditorTakesOverTheConsolesFieldsAndFolders) {
    // Every root differs; the console's folders hold files, the editor's none.
    ASSERT_EQ(console.ask("differ 18 3"), "0");
    EXPECT_NE(console.ask("digest"), editor.digests());
    for (uint32_t j = 0; j < kDirCount; ++j) {
        const std::string ext = kDirs[j].extension;
        ASSERT_TRUE(writeFile(consoleFile(j, "a." + ext), patterned(3000 + j, j)));
        ASSERT_TRUE(writeFile(consoleFile(j, "b." + ext), patterned(10, j + 10)));
    }
    debugOutput().clear();

    ASSERT_NO_FATAL_FAILURE(connectAndSynchronise());
    const std::string out = debugOutput().text();
    EXPECT_NE(out.find("ServerUnit::onConnected unitId = 0\n"), std::string::npos) << out;
    for (const FieldInfo& f : kFields)
        EXPECT_NE(out.find("--------------------------------" + std::string(f.name) + "\n"), std::string::npos)
            << f.name;
    EXPECT_EQ(console.ask("digest"), editor.digests());
    std::string statuses = std::string(18, '2') + " ";
    for (uint32_t k = 1; k < VirtualConsole::kUnits; ++k) statuses += std::string(18, '0') + " ";
    EXPECT_EQ(console.ask("mms"), statuses) << "the one unit of the editor";

    // The folders: what the console holds arrives whole; a file only on the
    // receiving end is left alone.
    ASSERT_TRUE(until([&] {
        for (uint32_t j = 0; j < kDirCount; ++j)
            if (readFile(editor.folders.file(j, "a." + std::string(kDirs[j].extension))) != patterned(3000 + j, j))
                return false;
        return true;
    }));
    for (uint32_t j = 0; j < kDirCount; ++j)
        EXPECT_EQ(readFile(editor.folders.file(j, "b." + std::string(kDirs[j].extension))), patterned(10, j + 10));
    for (uint32_t j = 0; j < kDirCount; ++j)
        EXPECT_EQ(folderImage(editor.folders.folder(j)), folderImage(console.ask("folder " + std::to_string(j))))
            << kDirs[j].folder;

    // A file added on the console arrives and is not sent back.
    ASSERT_TRUE(writeFile(consoleFile(3, "new.rv8p"), patterned(5000, 7)));
    ASSERT_TRUE(until([&] { return readFile(editor.folders.file(3, "new.rv8p")) == patterned(5000, 7); }));
    settle();
    EXPECT_EQ(console.ask("monitor 3").find("start new.rv8p 2"), std::string::npos) << console.ask("monitor 3");

    // A change at the editor, in a later second (stamps count seconds), goes.
    editor.inOwner([&] { editor.setup.monitors[1].clear(); });
    ASSERT_TRUE(writeFile(editor.folders.file(1, "a.rv8s"), patterned(2500, 8)));
    struct timespec later[2];
    clock_gettime(CLOCK_REALTIME, &later[0]);
    later[0].tv_sec += 2;
    later[1] = later[0];
    ASSERT_EQ(utimensat(AT_FDCWD, editor.folders.file(1, "a.rv8s").c_str(), later, 0), 0);
    ASSERT_TRUE(until([&] { return readFile(consoleFile(1, "a.rv8s")) == patterned(2500, 8); }));
    settle();
    EXPECT_EQ(editor.setup.monitors[1].text().find("start a.rv8s 2"), std::string::npos)
        << "not sent back: " << editor.setup.monitors[1].text();
}

TEST_F(UnitLink, OnlyFilesOfTheFoldersExtensionTravel) {
    ASSERT_TRUE(writeFile(consoleFile(0, "A.rv8s"), patterned(1200, 1)));
    ASSERT_TRUE(writeFile(consoleFile(0, "notes.txt"), patterned(300, 2)));
    ASSERT_TRUE(writeFile(consoleFile(0, "B.RV8S"), patterned(400, 3)));
    ASSERT_TRUE(writeFile(consoleFile(2, "x.rv8s"), patterned(500, 4)));  // a scene file among libraries
    ASSERT_NO_FATAL_FAILURE(connectAndSynchronise());
    ASSERT_TRUE(until([&] {
        return readFile(editor.folders.file(0, "A.rv8s")) == patterned(1200, 1) &&
               readFile(editor.folders.file(0, "B.RV8S")) == patterned(400, 3);
    }));
    settle();
    struct stat st;
    EXPECT_NE(stat(editor.folders.file(0, "notes.txt").c_str(), &st), 0) << "notes.txt stays behind";
    EXPECT_NE(stat(editor.folders.file(2, "x.rv8s").c_str(), &st), 0);
}

TEST_F(UnitLink, ParameterChangesTravelBothWaysWithoutBouncing) {
    ASSERT_NO_FATAL_FAILURE(connectAndSynchronise());
    ASSERT_EQ(console.ask("differ 18 11"), "0");
    ASSERT_TRUE(vsocktest::waitFor([&] { return console.ask("digest") == editor.digests(); }, 20000));
    for (uint32_t i = 0; i < kFieldCount; ++i) ASSERT_EQ(editor.change(i, 29), 0) << kFields[i].name;
    ASSERT_TRUE(vsocktest::waitFor([&] { return console.ask("digest") == editor.digests(); }, 20000));
    // Nothing comes back once both ends agree: a fixed wait for what must
    // not happen.
    ASSERT_TRUE(settled());
    const uint32_t before = editor.lastReceived();
    usleep(300000);
    EXPECT_EQ(editor.lastReceived(), before);
    EXPECT_EQ(console.ask("digest"), editor.digests());
}

TEST_F(UnitLink, KeepAliveAndDropOfASilentConsole) {
    ASSERT_NO_FATAL_FAILURE(connectAndSynchronise());
    // Let what synchronising sent settle, then count from a quiet link.
    ASSERT_TRUE(vsocktest::waitFor([&] {
        uint32_t sent = 0;
        editor.inOwner([&] { sent = unitlink::now1ms() - editor.unit.lastSentTime(); });
        return sent < 1000;
    }));
    const int before = editor.keepAlives;
    uint32_t sinceSent = 0;
    int ticks = 0;
    // Only the ticks move the counter here, so real time between reading it
    // and the tick's own check cannot shift what the check sees.
    oswrap_test_Freeze1ms(1);
    while (editor.keepAlives == before && ticks < 40) {
        editor.inOwner([&] { sinceSent = unitlink::now1ms() - editor.unit.lastSentTime(); });
        EXPECT_LT(sinceSent, 1000u + 50u * 2) << "sent late";
        editor.tick();
        ++ticks;
        usleep(2000);
    }
    oswrap_test_Freeze1ms(0);
    EXPECT_EQ(editor.keepAlives, before + 1);
    EXPECT_GE(sinceSent + 50, 1000u) << "a KeepAlive only after 1000 ms without sending";
    ASSERT_TRUE(vsocktest::waitFor([&] { return console.ask("events").find("KeepAlive") != std::string::npos; },
                                   20000));

    // A stopped console: KeepAlives go on, nothing comes back; the editor
    // drops the link once 10000 ms have passed without receiving. Stopped on
    // a settled link, it has sent its last; from then on only the ticks move
    // the counter, so the drop comes at the first tick past the limit
    // however long the case itself stalls between two.
    ASSERT_TRUE(settled());
    console.signal(SIGSTOP);
    editor.log.clear();
    oswrap_test_Freeze1ms(1);
    uint32_t received = 0;
    editor.inOwner([&] { received = editor.unit.lastReceivedTime(); });
    int n = 0;
    while (editor.drops == 0 && n < 400) {
        editor.tick();
        ++n;
    }
    uint32_t dropAt = 0;
    editor.inOwner([&] { dropAt = unitlink::now1ms(); });
    oswrap_test_Freeze1ms(0);
    EXPECT_EQ(editor.drops, 1);
    EXPECT_GE(dropAt - received, 10000u);
    EXPECT_LT(dropAt - received, 10000u + 50u) << "dropped at the first tick past the limit";
    EXPECT_GE(editor.keepAlives, before + 5);
    ASSERT_TRUE(vsocktest::waitFor([&] { return editor.log.contains("disconnected 0;"); }, 20000));
    EXPECT_EQ(editor.log.text(), "disconnected 0;");

    // The console runs again: a new connection synchronises again.
    console.signal(SIGCONT);
    editor.log.clear();
    ASSERT_NO_FATAL_FAILURE(connectAndSynchronise());
    EXPECT_EQ(console.ask("digest"), editor.digests());
    ASSERT_TRUE(vsocktest::waitFor([&] { return console.ask("log").find("disconnected") != std::string::npos; },
                                   20000));
}

TEST_F(UnitLink, NoConsoleListeningFailsTheConnection) {
    // Held, never listening: nothing else can take the port meanwhile.
    const vsocktest::RefusingPort closed;
    debugOutput().clear();
    ASSERT_EQ(editor.connect(closed.port()), 0);
    ASSERT_TRUE(vsocktest::waitFor([&] { return editor.log.contains("disconnected 0;"); }, 20000));
    EXPECT_EQ(editor.log.text(), "connectFailed 0;disconnected 0;");
    const std::string out = debugOutput().text();
    const size_t failed = out.find("ServerUnit::onConnectionFailed unitId = 0, err = 0x");
    EXPECT_NE(failed, std::string::npos) << out;
    EXPECT_GT(out.find("ServerUnit::onDisconnected unitId = 0"), failed) << out;
    EXPECT_FALSE(editor.isConnected());
}

int main(int argc, char** argv) {
    if (argc >= 2 && strcmp(argv[1], "--console") == 0) return consoleMain();
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new vcomtest::VcomEnvironment);
    return RUN_ALL_TESTS();
}
