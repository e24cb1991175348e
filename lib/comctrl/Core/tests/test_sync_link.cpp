// Parameter synchronisation between two processes over loopback TCP: this
// program runs the editor end under the test framework and starts itself a
// second time as the console end, which it drives through a pipe of one-line
// commands. Both ends hold the same fixture field; the console may lay one
// root out differently.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <sstream>

#include "TMS/SystemThread.h"
#include "link_end.h"

extern char** environ;

using namespace comctrltest;

namespace {

typedef std::vector<std::pair<const char*, const char*>> Roots;
const Roots kRoots = {{"Mixing", "Mixing"}, {"Setup", "Setup"}};
const Roots kWideRoots = {{"Mixing", "Mixing"}, {"Setup", "SetupWide"}};

// --------------------------------------------------------------- console end

int consoleMain(bool wide) {
    TMS::TMSystem system;
    if (vsock_wrappedSocketInitModule() != 0) return 2;
    int rc = 0;
    // Answers go to descriptor 3: the thread system logs on standard output.
    FILE* answers = fdopen(3, "w");
    if (answers == nullptr) return 5;
    {
        LinkEnd end(true);
        if (!end.begin(wide ? kWideRoots : kRoots)) return 3;
        char line[256];
        while (fgets(line, sizeof line, stdin) != nullptr) {
            std::istringstream in(line);
            std::string cmd;
            in >> cmd;
            std::ostringstream out;
            if (cmd == "listen") {
                out << end.listen();
            } else if (cmd == "set") {
                std::string root, path;
                unsigned index = 0, level = 0;
                int value = 0;
                in >> root >> path >> index >> value >> level;
                out << end.write(root.c_str(), path.c_str(), index, value, level);
            } else if (cmd == "burst") {
                // Changes through another facade, each followed by the
                // wake-up's notify, as the "Sync" thread would do.
                int n = 0, seed = 0;
                in >> n >> seed;
                kerr_t worst = 0;
                end.inOwner([&] {
                    for (int i = 0; i < n; ++i) {
                        kerr_t r = end.writeHere("Mixing", "InputChannel/Level", (unsigned)(i % 8),
                                                 (seed + i) % 1000 - 500);
                        if (r < 0) worst = r;
                        (void)end.sync.notify();
                    }
                });
                out << worst;
            } else if (cmd == "get") {
                std::string root, path;
                unsigned index = 0;
                in >> root >> path >> index;
                out << end.read(root.c_str(), path.c_str(), index);
            } else if (cmd == "digest") {
                out << end.digests();
            } else if (cmd == "status") {
                out << end.status() << " " << end.matched();
            } else if (cmd == "counts") {
                out << end.port.receivedSet << " " << end.port.receivedEcho << " " << end.port.receivedBlock << " "
                    << end.port.sentSet << " " << end.port.sentBlock << " " << end.port.receivedAny;
            } else if (cmd == "synchronize") {
                int fromTarget = 0;
                in >> fromTarget;
                kerr_t r = 0;
                end.inOwner([&] { r = end.sync.synchronize(fromTarget != 0); });
                out << r;
            } else if (cmd == "rename") {
                // Another synchroniser name on this end.
                kerr_t r = 0;
                end.inOwner([&] { r = end.sync.setFacade("Other", end.facade, nullptr, 0, 240); });
                out << r;
            } else if (cmd == "quit") {
                break;
            } else {
                out << "?";
            }
            fprintf(answers, "%s\n", out.str().c_str());
            fflush(answers);
        }
        end.stop();
    }
    if (vsock_wrappedSocketEndModule() != 0) rc = 4;
    return rc;
}

// The console process and its command pipe.
class ConsoleProcess {
public:
    bool start(bool wide) {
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
        char layout[] = "--wide";
        char* argv[] = {self, mode, wide ? layout : nullptr, nullptr};
        const int r = posix_spawn(&m_Pid, self, &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        close(toChild[0]);
        close(fromChild[1]);
        m_To = toChild[1];
        m_From = fromChild[0];
        return r == 0;
    }
    ~ConsoleProcess() {
        if (m_To >= 0) {
            (void)!write(m_To, "quit\n", 5);
            close(m_To);
        }
        if (m_Pid > 0) {
            for (int i = 0; i < 100; ++i) {
                int status = 0;
                if (waitpid(m_Pid, &status, WNOHANG) == m_Pid) {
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
    // One command, one answer line (at most 10 s).
    std::string ask(const std::string& command) {
        if (!tell(command)) return "<write failed>";
        return answer();
    }
    bool tell(const std::string& command) {
        const std::string line = command + "\n";
        return write(m_To, line.data(), line.size()) == (ssize_t)line.size();
    }
    std::string answer() {
        std::string answer;
        while (true) {
            size_t nl = m_Buffer.find('\n');
            if (nl != std::string::npos) {
                answer = m_Buffer.substr(0, nl);
                m_Buffer.erase(0, nl + 1);
                return answer;
            }
            pollfd p{m_From, POLLIN, 0};
            if (poll(&p, 1, 10000) != 1) return "<timeout>";
            char b[512];
            ssize_t n = read(m_From, b, sizeof b);
            if (n <= 0) return "<closed>";
            m_Buffer.append(b, (size_t)n);
        }
    }
    int askInt(const std::string& command) { return atoi(ask(command).c_str()); }

private:
    pid_t m_Pid = 0;
    int m_To = -1, m_From = -1;
    std::string m_Buffer;
};

// ---------------------------------------------------------------- editor end

class SyncLink : public ::testing::Test {
protected:
    void connect(bool wide = false, std::vector<uint8_t> filter = {}) {
        ASSERT_TRUE(console.start(wide));
        ASSERT_TRUE(editor.begin(kRoots, std::move(filter)));
        const int port = console.askInt("listen");
        ASSERT_GT(port, 0);
        ASSERT_TRUE(editor.connect((uint16_t)port));
    }
    // Both ends associated (at most 10 s).
    bool associated() {
        return vsocktest::waitFor(
            [this] { return editor.status() == 2 && console.ask("status").substr(0, 1) == "2"; }, 10000);
    }
    // Until neither end has received anything for 300 ms (at most 10 s).
    void quiet() {
        std::string last;
        int still = 0;
        for (int i = 0; i < 200 && still < 6; ++i) {
            const std::string now = console.ask("counts") + "/" + std::to_string(editor.port.receivedAny.load());
            still = now == last ? still + 1 : 0;
            last = now;
            usleep(50000);
        }
    }
    ConsoleProcess console;
    LinkEnd editor{false};
};

}  // namespace

TEST_F(SyncLink, OnlyDifferingRootsTravelAndBothEndsAgree) {
    ASSERT_NO_FATAL_FAILURE(connect());
    ASSERT_GE(console.askInt("set Mixing InputChannel/Level 3 -120"), 0);
    const std::string before = console.ask("digest");
    EXPECT_NE(before, editor.digests());
    EXPECT_EQ(before.substr(before.find(' ')), editor.digests().substr(editor.digests().find(' ')))
        << "Setup starts equal";

    kerr_t r = -1;
    editor.inOwner([&] { r = editor.sync.synchronize(true); });
    ASSERT_EQ(r, 0);
    ASSERT_TRUE(associated());
    EXPECT_EQ(editor.port.receivedBlock, 1) << "only Mixing differs";
    EXPECT_EQ(console.ask("digest"), editor.digests());
    EXPECT_EQ(editor.read("Mixing", "InputChannel/Level", 3), -120);
    EXPECT_TRUE(editor.sync.rootState("Setup") & ComControl::MmsSynchronizer::ROOT_IN_STEP);
}

TEST_F(SyncLink, ChangesTravelBothWaysWithoutBouncing) {
    ASSERT_NO_FATAL_FAILURE(connect());
    editor.inOwner([&] { (void)editor.sync.synchronize(true); });
    ASSERT_TRUE(associated());

    ASSERT_EQ(console.ask("burst 1000 17"), "0");
    const int editorChanges = 20;
    for (int i = 0; i < editorChanges; ++i)
        ASSERT_GE(i % 2 ? editor.write("Setup", "Meter/Input/Point", (unsigned)(i / 2 % 2), i, 1)
                        : editor.write("Mixing", "InputChannel/DCAGroup/Assign", (unsigned)(i / 2 % 8), i / 2 % 2),
                  0)
            << i;
    quiet();
    EXPECT_EQ(console.ask("digest"), editor.digests());
    EXPECT_EQ(editor.read("Mixing", "InputChannel/Level", 7), (17 + 999) % 1000 - 500);

    std::istringstream counts(console.ask("counts"));
    int consoleReceived = 0, consoleEcho = 0, consoleBlocks = 0, consoleSent = 0;
    counts >> consoleReceived >> consoleEcho >> consoleBlocks >> consoleSent;
    // The editor sent only its own changes (always marked 0xA0 by a client),
    // the console took them all and returned them marked 0xA0, which the
    // editor dropped without sending anything again.
    EXPECT_GT(editor.port.sentSet, 0);
    EXPECT_LE(editor.port.sentSet, editorChanges);
    EXPECT_EQ(consoleReceived, editor.port.sentSet.load());
    EXPECT_EQ(consoleEcho, consoleReceived);
    EXPECT_GT(editor.port.receivedEcho, 0);
    EXPECT_LE(editor.port.receivedEcho, consoleReceived);
    EXPECT_EQ(editor.port.receivedSet, consoleSent);
    EXPECT_GT(consoleSent - editor.port.receivedEcho, 8) << "the console's own changes arrived";

    // Quiet stays quiet.
    const int before = editor.port.receivedAny;
    usleep(300000);
    EXPECT_EQ(editor.port.receivedAny, before);
}

TEST_F(SyncLink, FilteredParameterIsNeverSent) {
    // The filter: an image of the field in which one parameter is non-zero.
    DeviceControl::MMSMutex scratchMutex;
    std::unique_ptr<MMS::Field> scratch = buildLinkField(kRoots, &scratchMutex);
    ASSERT_TRUE(scratch);
    unsigned int fast[5] = {}, levels = 0;
    ASSERT_EQ(scratch->cnvStrToFastAddr(fast, &levels, 5, "Mixing", "InputChannel/Level", 18), 0);
    const unsigned int channel2[5] = {2, 0, 0, 0, 0};
    ASSERT_GE(scratch->setPrmFast(KVariant(1), "Mixing", fast, channel2, levels, 1, 1, 0, 0, 0, nullptr), 0);
    unsigned int size = 0;
    ASSERT_EQ(scratch->getDumpSizeFast(&size), 0);
    std::vector<uint8_t> filter(size);
    ASSERT_EQ(scratch->getDumpFast(filter.data(), &size, size, 0, 0, 0), 0);
    filter.resize(size);

    ASSERT_NO_FATAL_FAILURE(connect(false, filter));
    editor.inOwner([&] { (void)editor.sync.synchronize(true); });
    ASSERT_TRUE(associated());
    ASSERT_GE(editor.write("Mixing", "InputChannel/Level", 2, -300), 0);
    ASSERT_GE(editor.write("Mixing", "InputChannel/Level", 1, -200), 0);
    quiet();
    EXPECT_EQ(console.askInt("get Mixing InputChannel/Level 1"), -200);
    EXPECT_EQ(console.askInt("get Mixing InputChannel/Level 2"), 0);
    EXPECT_EQ(editor.port.sentSet, 1);
}

TEST_F(SyncLink, RootOfAnotherLayoutTravelsByTextAddress) {
    ASSERT_NO_FATAL_FAILURE(connect(true));
    editor.inOwner([&] { (void)editor.sync.synchronize(true); });
    ASSERT_TRUE(associated());
    EXPECT_TRUE(editor.sync.rootState("Setup") & ComControl::MmsSynchronizer::ROOT_LAYOUT_DIFFERS);
    EXPECT_FALSE(editor.sync.rootState("Mixing") & ComControl::MmsSynchronizer::ROOT_LAYOUT_DIFFERS);

    ASSERT_GE(console.askInt("set Setup Meter/Input/Point 1 42 1"), 0);
    ASSERT_GE(console.askInt("set Setup Meter/Peak 0 7"), 0);  // the editor has no such parameter
    ASSERT_GE(console.askInt("set Mixing InputChannel/Level 5 -77"), 0);
    quiet();
    EXPECT_EQ(editor.read("Setup", "Meter/Input/Point", 1), -99999) << "index at level 0 is refused";
    unsigned int fast[5] = {}, levels = 0;
    ASSERT_EQ(editor.writer->cnvStrToFastAddr(fast, &levels, 5, "Setup", "Meter/Input/Point", 17), 0);
    const unsigned int idx[5] = {0, 1, 0, 0, 0};
    KVariant v;
    ASSERT_GE(editor.writer->getPrmFast(&v, nullptr, "Setup", fast, idx, levels, 0), 0);
    EXPECT_EQ(v.toInt32(), 42);
    EXPECT_EQ(editor.read("Mixing", "InputChannel/Level", 5), -77);
    EXPECT_TRUE(editor.connected.load()) << "an unconvertible change does not break the link";
    EXPECT_EQ(editor.status(), 2u);

    // Editor changes of the root go out by text address and are taken.
    ASSERT_GE(editor.write("Setup", "Meter/Input/Point", 0, 9, 1), 0);
    quiet();
    EXPECT_EQ(console.ask("status").substr(0, 1), "2");
}

TEST_F(SyncLink, AnalysisOfEqualStoresThenAssociationWithoutTransfer) {
    ASSERT_NO_FATAL_FAILURE(connect());
    editor.inOwner([&] { ASSERT_EQ(editor.sync.analyze(), 0); });
    ASSERT_TRUE(vsocktest::waitFor([this] { return editor.status() == 4; }));
    EXPECT_TRUE(editor.matched());
    EXPECT_EQ(console.ask("status"), "0 0") << "the peer stays idle";

    editor.inOwner([&] { ASSERT_EQ(editor.sync.synchronizeWithoutDump(), 0); });
    ASSERT_TRUE(associated());
    EXPECT_EQ(editor.port.receivedBlock, 0);
    // Changes flow both ways afterwards.
    ASSERT_GE(console.askInt("set Mixing InputChannel/Level 4 -10"), 0);
    ASSERT_GE(editor.write("Setup", "Meter/Input/Point", 1, 5, 1), 0);
    quiet();
    EXPECT_EQ(editor.read("Mixing", "InputChannel/Level", 4), -10);
    EXPECT_EQ(console.ask("digest"), editor.digests());

    // Ending: the awaited answer brings both ends back to idle.
    editor.inOwner([&] { ASSERT_EQ(editor.sync.asynchronize(), 0); });
    ASSERT_TRUE(vsocktest::waitFor([this] { return editor.status() == 0 && console.ask("status") == "0 0"; }));
}

TEST_F(SyncLink, BothEndsStartingAtOnceStillAssociate) {
    ASSERT_NO_FATAL_FAILURE(connect());
    ASSERT_GE(console.askInt("set Mixing InputChannel/Level 0 -1"), 0);
    ASSERT_TRUE(console.tell("synchronize 0"));
    editor.inOwner([&] { (void)editor.sync.synchronize(true); });
    (void)console.answer();
    ASSERT_TRUE(associated());
    quiet();
    EXPECT_EQ(console.ask("digest"), editor.digests());
}

TEST_F(SyncLink, PeerOfAnotherNameLeavesTheInitiatorAssociating) {
    ASSERT_NO_FATAL_FAILURE(connect());
    ASSERT_EQ(console.ask("rename"), "0");
    editor.inOwner([&] { ASSERT_EQ(editor.sync.synchronize(true), 0); });
    quiet();
    EXPECT_EQ(editor.status(), 1u);
    EXPECT_EQ(editor.port.receivedBlock, 0);
    EXPECT_TRUE(editor.connected.load());
}

int main(int argc, char** argv) {
    if (argc >= 2 && strcmp(argv[1], "--console") == 0) return consoleMain(argc >= 3 && strcmp(argv[2], "--wide") == 0);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new vcomtest::VcomEnvironment);
    return RUN_ALL_TESTS();
}
