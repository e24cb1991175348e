// Parameter synchronisation between two processes over loopback TCP: this
// program runs the editor end under the test framework and starts itself a
// second time as the console end, which it drives through a pipe of one-line
// commands. Both ends hold the same fixture field; the console may lay one
// root out differently.
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>

#include "TMS/SystemThread.h"
#include "link_end.h"
#include "link_settled.h"

// Handed on to the second process so that it runs in the same environment.
extern char** environ;

using namespace comctrltest;

namespace {

// Each pair is a root's name and the layout it is built from. The ends match roots by the first
// and may differ in the second.
typedef std::vector<std::pair<const char*, const char*>> Roots;
const Roots kRoots = {{"Mixing", "Mixing"}, {"Setup", "Setup"}};
const Roots kWideRoots = {{"Mixing", "Mixing"}, {"Setup", "SetupWide"}};

// --------------------------------------------------------------- console end

int consoleMain(bool wide) {
    // Reads one command per line from standard input and gives one answer line for each, so the
    // two processes stay in step. The loop ends at "quit" or when the pipe closes. Other return
    // values than 0 tell which step of the setup or the shutdown failed.
    TMS::TMSystem system;
    if (vsock_wrappedSocketInitModule() != 0) return 2;
    int rc = 0;
    // Answers go to descriptor 3: the thread system logs on standard output.
    FILE* answers = fdopen(3, "w");
    if (answers == nullptr) return 5;
    {
        // Lives in a block of its own so that the link is gone before the socket module is ended
        // below.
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
                // Words left out at the end of a command keep a zero, so "set Mixing
                // InputChannel/Level 3 -120" writes at level 0.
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
                // The whole burst is one call in the owner, so nothing else of the owner's runs
                // between its changes. Change i goes to channel i % 8: with seed 17, the last of
                // 1000 writes (17 + 999) % 1000 - 500 = -484 to channel 7. Of several failures the
                // last is answered.
                end.inOwner([&] {
                    for (int i = 0; i < n; ++i) {
                        kerr_t r = end.writeHere("Mixing", "InputChannel/Level", (unsigned)(i % 8),
                                                 (seed + i) % 1000 - 500);
                        if (r < 0) worst = r;
                        (void)end.sync().notify();
                    }
                });
                out << worst;
            } else if (cmd == "get") {
                std::string root, path;
                unsigned index = 0;
                in >> root >> path >> index;
                // A parameter that can't be read is answered with -99999, which the tests can tell
                // from a value.
                out << end.read(root.c_str(), path.c_str(), index);
            } else if (cmd == "digest") {
                out << end.digests();
            } else if (cmd == "status") {
                // Status first, then whether the stores matched: "2 1" or "0 0". Tests that want
                // only the status compare the first character.
                out << end.status() << " " << end.matched();
            } else if (cmd == "link") {
                out << end.linkCounts();
            } else if (cmd == "counts") {
                // The order is fixed, since the tests read these six numbers by position.
                out << end.port.receivedSet << " " << end.port.receivedEcho << " " << end.port.receivedBlock << " "
                    << end.port.sentSet << " " << end.port.sentBlock << " " << end.port.receivedAny;
            } else if (cmd == "synchronize") {
                int fromTarget = 0;
                in >> fromTarget;
                kerr_t r = 0;
                // The synchroniser belongs to the owner's thread, so this command and those like
                // it go through inOwner() and carry the result out in r.
                end.inOwner([&] { r = end.sync().synchronize(fromTarget != 0); });
                out << r;
            } else if (cmd == "rename") {
                // Another synchroniser name on this end.
                kerr_t r = 0;
                end.inOwner([&] { r = end.sync().setFacade("Other", end.facade, nullptr, 0, 240); });
                out << r;
            } else if (cmd == "wallclock") {
                end.periodsMoveCounter = false;
                out << 0;
            } else if (cmd == "registered") {
                // As the console's "Sync" thread marks a client that has
                // registered: from then on only the silence limit applies.
                end.inOwner([&] { static_cast<ComControl::ClientUnit&>(end.unit()).setHandshakeDone(); });
                out << 0;
            } else if (cmd == "connected") {
                out << (end.connected.load() ? 1 : 0);
            } else if (cmd == "folder") {
                out << end.folder;
            } else if (cmd == "period") {
                int n = 1;
                in >> n;
                end.period(n);
                out << 0;
            } else if (cmd == "events") {
                out << end.executor.runs << " " << end.eventPort.answers;
            } else if (cmd == "room") {
                // A limit of 0 means no limit, so "room 0" lifts an earlier one.
                uint32_t room = 0;
                in >> room;
                end.eventRoom(room);
                out << 0;
            } else if (cmd == "dirstart") {
                int request = 0;
                in >> request;
                kerr_t r = 0;
                end.inOwner([&] { r = end.dir().start(request != 0); });
                out << r;
            } else if (cmd == "dirstatus") {
                unsigned st = 0, queued = 0;
                // Both values are taken in one call to the owner, so they belong to the same
                // moment.
                end.inOwner([&] {
                    st = end.dir().getStatus();
                    queued = (unsigned)end.dir().sendList().size();
                });
                out << st << " " << queued;
            } else if (cmd == "tstatus") {
                unsigned st = 0;
                end.inOwner([&] { st = end.transferer().getStatus(); });
                out << st;
            } else if (cmd == "tmpseen") {
                out << end.tmpQueued;
            } else if (cmd == "monitor") {
                out << end.monitor.text();
            } else if (cmd == "received") {
                out << end.filePort.answers();
            } else if (cmd == "sends") {
                out << end.filePort.sends();
            } else if (cmd == "clearlog") {
                // Both logs are emptied together, so that a test sees only what its own transfer
                // left behind.
                end.monitor.clear();
                end.filePort.clear();
                out << 0;
            } else if (cmd == "mute") {
                int on = 0;
                in >> on;
                end.inOwner([&] { end.filePort.mute = on != 0; });
                out << 0;
            } else if (cmd == "hold") {
                int on = 0;
                in >> on;
                end.hold(on != 0);
                out << 0;
            } else if (cmd == "push" || cmd == "pull") {
                std::string path;
                in >> path;
                kerr_t r = 0;
                // The first argument is true for a pull, where this end asks for the peer's file,
                // and false for a push.
                end.inOwner([&] { r = end.transferer().transfer(cmd == "pull", path.c_str()); });
                out << r;
            } else if (cmd == "inject") {
                // A request of this end's own making on the file port.
                std::string kind, path;
                in >> kind >> path;
                uint8_t m[512];
                uint32_t n = 0;
                typedef ComControl::FileTransfererProtocol F;
                // Any kind other than the three named becomes a chunk of 16 bytes at offset 0,
                // marked as the last. The messages go out without a transfer having been started.
                kerr_t r = kind == "start"    ? F::Encode_StartSend(m, sizeof m, &n, "SceneA", path.c_str(), 16, 240)
                           : kind == "req"    ? F::Encode_ReqSend(m, sizeof m, &n, "SceneA", path.c_str(), 240)
                           : kind == "remove" ? F::Encode_Remove(m, sizeof m, &n, "SceneA", path.c_str(), 240)
                                              : F::Encode_Send(m, sizeof m, &n, "SceneA", path.c_str(), 0,
                                                               (const uint8_t*)"0123456789abcdef", 16, true, 240);
                // Only a message that could be encoded is sent. The answer printed is the
                // encoder's result; what the peer said is asked for with "received".
                if (r >= 0) end.injectFile(std::vector<uint8_t>(m, m + n));
                out << r;
            } else if (cmd == "quit") {
                break;
            } else {
                out << "?";
            }
            // A pipe is fully buffered by stdio. Without the flush the line would stay here while
            // the test waits its 10 s.
            fprintf(answers, "%s\n", out.str().c_str());
            fflush(answers);
        }
        // Stopped while the members are all still there, before the block destroys them.
        end.stop();
    }
    if (vsock_wrappedSocketEndModule() != 0) rc = 4;
    return rc;
}

// The console process and its command pipe.
class ConsoleProcess {
public:
    // Sets up two pipes, commands to the child's descriptor 0 and answers from its descriptor 3,
    // and starts this program again with the console switch.
    bool start(bool wide) {
        int toChild[2], fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0) return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The order of the copies matters. pipe() gives out the lowest free numbers, so toChild[0]
        // may itself be 3; it has to be copied to 0 before 3 is overwritten by the answer pipe.
        posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
        posix_spawn_file_actions_adddup2(&actions, fromChild[1], 3);
        // If the child kept its copy of the writing end, closing the pipe here would never give it
        // an end of input.
        posix_spawn_file_actions_addclose(&actions, toChild[1]);
        posix_spawn_file_actions_addclose(&actions, fromChild[0]);
        // Names the running program itself, so both ends come from the same build.
        char self[] = "/proc/self/exe";
        char mode[] = "--console";
        char layout[] = "--wide";
        // The list ends at the first null pointer, so without the wide layout the child gets just
        // two arguments.
        char* argv[] = {self, mode, wide ? layout : nullptr, nullptr};
        const int r = posix_spawn(&m_Pid, self, &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        // The child's ends are closed on this side. Only then does a read from m_From report the
        // end when the child exits.
        close(toChild[0]);
        close(fromChild[1]);
        m_To = toChild[1];
        m_From = fromChild[0];
        return r == 0;
    }
    // Asks the child to quit and closes the pipe, which ends its loop as well. Then it looks 100
    // times at 50 ms, about 5 s, for the exit, and kills the child if it is still running. Both
    // ways reap it, so no dead process is left. The answer pipe is closed last so that the child
    // can still write until it ends.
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
        // A failure comes back as a text in angle brackets, which no command answers, so a
        // comparison in a test fails and shows the cause.
        if (!tell(command)) return "<write failed>";
        return answer();
    }
    // Sends without waiting, for tests in which both ends must act at once. Each such call needs
    // one answer() later, or the next ask() would get the wrong line.
    bool tell(const std::string& command) {
        const std::string line = command + "\n";
        return write(m_To, line.data(), line.size()) == (ssize_t)line.size();
    }
    std::string answer() {
        std::string answer;
        // A read may bring part of a line or more than one. What follows the first line break
        // stays in m_Buffer for the next call.
        while (true) {
            size_t nl = m_Buffer.find('\n');
            if (nl != std::string::npos) {
                answer = m_Buffer.substr(0, nl);
                m_Buffer.erase(0, nl + 1);
                return answer;
            }
            pollfd p{m_From, POLLIN, 0};
            // The 10 s apply to each wait for more bytes, not to the line as a whole.
            if (poll(&p, 1, 10000) != 1) return "<timeout>";
            char b[512];
            ssize_t n = read(m_From, b, sizeof b);
            if (n <= 0) return "<closed>";
            m_Buffer.append(b, (size_t)n);
        }
    }
    // A text that is no number, such as the one for a timeout, reads as 0.
    int askInt(const std::string& command) { return atoi(ask(command).c_str()); }

private:
    pid_t m_Pid = 0;
    int m_To = -1, m_From = -1;
    std::string m_Buffer;
};

// ---------------------------------------------------------------- editor end

class SyncLink : public ::testing::Test {
protected:
    // The console must be listening before the editor connects, and its port is known only from
    // its answer. The checks leave just this function when they fail, so tests call it inside
    // ASSERT_NO_FATAL_FAILURE.
    void connect(bool wide = false, std::vector<uint8_t> filter = {}) {
        ASSERT_TRUE(console.start(wide));
        ASSERT_TRUE(editor.begin(kRoots, std::move(filter)));
        const int port = console.askInt("listen");
        ASSERT_GT(port, 0);
        ASSERT_TRUE(editor.connect((uint16_t)port));
    }
    // Both ends associated (at most 10 s).
    bool associated() {
        // Status 2 is the associated state. The console's answer also holds the matched flag,
        // hence the cut to one character.
        return vsocktest::waitFor(
            [this] { return editor.status() == 2 && console.ask("status").substr(0, 1) == "2"; }, 10000);
    }
    // Until the link has settled (at most 10 s): each end has taken every
    // frame the other put on the link and neither has a send step waiting
    // for room.
    ::testing::AssertionResult settled() { return linktest::settled(editor, console, 10000); }
    ConsoleProcess console;
    // Declared after the console, so it is destroyed first, while the other process is still
    // running.
    LinkEnd editor{false};
};

}  // namespace

TEST_F(SyncLink, OnlyDifferingRootsTravelAndBothEndsAgree) {
    ASSERT_NO_FATAL_FAILURE(connect());
    // Changed before any synchronising, so the two stores now differ in the Mixing root and
    // nowhere else.
    ASSERT_GE(console.askInt("set Mixing InputChannel/Level 3 -120"), 0);
    const std::string before = console.ask("digest");
    EXPECT_NE(before, editor.digests());
    // The text holds one digest per root with a space between. From the first space on, it is the
    // part behind Mixing.
    EXPECT_EQ(before.substr(before.find(' ')), editor.digests().substr(editor.digests().find(' ')))
        << "Setup starts equal";

    kerr_t r = -1;
    // With true the data comes from the peer: the editor has to end up with the console's -120.
    editor.inOwner([&] { r = editor.sync().synchronize(true); });
    ASSERT_EQ(r, 0);
    ASSERT_TRUE(associated());
    EXPECT_EQ(editor.port.receivedBlock, 1) << "only Mixing differs";
    EXPECT_EQ(console.ask("digest"), editor.digests());
    EXPECT_EQ(editor.read("Mixing", "InputChannel/Level", 3), -120);
    EXPECT_TRUE(editor.sync().rootState("Setup") & ComControl::MmsSynchronizer::ROOT_IN_STEP);
}

TEST_F(SyncLink, ChangesTravelBothWaysWithoutBouncing) {
    ASSERT_NO_FATAL_FAILURE(connect());
    editor.inOwner([&] { (void)editor.sync().synchronize(true); });
    ASSERT_TRUE(associated());

    ASSERT_EQ(console.ask("burst 1000 17"), "0");
    const int editorChanges = 20;
    for (int i = 0; i < editorChanges; ++i)
        ASSERT_GE(i % 2 ? editor.write("Setup", "Meter/Input/Point", (unsigned)(i / 2 % 2), i, 1)
                        : editor.write("Mixing", "InputChannel/DCAGroup/Assign", (unsigned)(i / 2 % 8), i / 2 % 2),
                  0)
            << i;
    // The counters and stores are compared only after both ends have taken everything; earlier,
    // frames still under way would make them differ.
    ASSERT_TRUE(settled());
    EXPECT_EQ(console.ask("digest"), editor.digests());
    EXPECT_EQ(editor.read("Mixing", "InputChannel/Level", 7), (17 + 999) % 1000 - 500);

    std::istringstream counts(console.ask("counts"));
    int consoleReceived = 0, consoleEcho = 0, consoleBlocks = 0, consoleSent = 0;
    counts >> consoleReceived >> consoleEcho >> consoleBlocks >> consoleSent;
    // The editor sent only its own changes (always marked 0xA0 by a client),
    // the console took them all and returned them marked 0xA0, which the
    // editor dropped without sending anything again.
    EXPECT_GT(editor.port.sentSet, 0);
    // An upper bound and no exact number: several writes to one parameter need not each become a
    // message.
    EXPECT_LE(editor.port.sentSet, editorChanges);
    EXPECT_EQ(consoleReceived, editor.port.sentSet.load());
    EXPECT_EQ(consoleEcho, consoleReceived);
    EXPECT_GT(editor.port.receivedEcho, 0);
    EXPECT_LE(editor.port.receivedEcho, consoleReceived);
    EXPECT_EQ(editor.port.receivedSet, consoleSent);
    // The console's sent count includes the echoes it returned. Without them, what is left is its
    // own burst, which went to eight channels; more than eight messages show that the changes were
    // sent while the burst went on.
    EXPECT_GT(consoleSent - editor.port.receivedEcho, 8) << "the console's own changes arrived";

    // Nothing more comes: a fixed wait for what must not happen.
    const int before = editor.port.receivedAny;
    usleep(300000);
    EXPECT_EQ(editor.port.receivedAny, before);
}

// A change whose value the console holds already changes nothing there: it
// comes back all the same, so that the editor knows the console has it.
TEST_F(SyncLink, AChangeTheConsoleHoldsAlreadyIsEchoedAllTheSame) {
    ASSERT_NO_FATAL_FAILURE(connect());
    editor.inOwner([&] { (void)editor.sync().synchronize(true); });
    ASSERT_TRUE(associated());
    // The console's own change waits at the editor while the editor makes
    // the same one.
    editor.hold(true);
    ASSERT_GE(console.askInt("set Mixing InputChannel/Level 6 -321"), 0);
    // The console already holds -321, so this write changes nothing there. The editor still counts
    // it as under way until the echo comes, which is why one entry waits here and none after the
    // release.
    ASSERT_GE(editor.write("Mixing", "InputChannel/Level", 6, -321), 0);
    size_t waiting = 0;
    editor.inOwner([&] { waiting = editor.sync().inFlightCount(); });
    EXPECT_EQ(waiting, 1u);
    editor.hold(false);
    ASSERT_TRUE(settled());
    editor.inOwner([&] { waiting = editor.sync().inFlightCount(); });
    EXPECT_EQ(waiting, 0u) << "no echo came back";
    EXPECT_EQ(editor.read("Mixing", "InputChannel/Level", 6), -321);
    EXPECT_EQ(console.ask("digest"), editor.digests());
}

TEST_F(SyncLink, FilteredParameterIsNeverSent) {
    // The filter: an image of the field in which one parameter is non-zero.
    DeviceControl::MMSMutex scratchMutex;
    // A separate field of the same layout with its own mutex. Only its image is wanted, and
    // neither end's store is touched.
    std::unique_ptr<MMS::Field> scratch = buildLinkField(kRoots, &scratchMutex);
    ASSERT_TRUE(scratch);
    unsigned int fast[5] = {}, levels = 0;
    // 18 is the length of the path. The call also gives the number of levels, which the write
    // below needs.
    ASSERT_EQ(scratch->cnvStrToFastAddr(fast, &levels, 5, "Mixing", "InputChannel/Level", 18), 0);
    // The index at level 0 picks channel 2; the other levels are 0.
    const unsigned int channel2[5] = {2, 0, 0, 0, 0};
    ASSERT_GE(scratch->setPrmFast(KVariant(1), "Mixing", fast, channel2, levels, 1, 1, 0, 0, 0, nullptr), 0);
    unsigned int size = 0;
    // The size is asked for first to allocate the image. The dump reports the size it used, and
    // the buffer is cut to that.
    ASSERT_EQ(scratch->getDumpSizeFast(&size), 0);
    std::vector<uint8_t> filter(size);
    ASSERT_EQ(scratch->getDumpFast(filter.data(), &size, size, 0, 0, 0), 0);
    filter.resize(size);

    ASSERT_NO_FATAL_FAILURE(connect(false, filter));
    editor.inOwner([&] { (void)editor.sync().synchronize(true); });
    ASSERT_TRUE(associated());
    // The filtered write succeeds in the editor's own store. It goes first, so when channel 1 has
    // arrived, channel 2 would have arrived as well.
    ASSERT_GE(editor.write("Mixing", "InputChannel/Level", 2, -300), 0);
    ASSERT_GE(editor.write("Mixing", "InputChannel/Level", 1, -200), 0);
    ASSERT_TRUE(settled());
    EXPECT_EQ(console.askInt("get Mixing InputChannel/Level 1"), -200);
    EXPECT_EQ(console.askInt("get Mixing InputChannel/Level 2"), 0);
    // The single message is the one for channel 1.
    EXPECT_EQ(editor.port.sentSet, 1);
}

TEST_F(SyncLink, RootOfAnotherLayoutTravelsByTextAddress) {
    ASSERT_NO_FATAL_FAILURE(connect(true));
    editor.inOwner([&] { (void)editor.sync().synchronize(true); });
    ASSERT_TRUE(associated());
    EXPECT_TRUE(editor.sync().rootState("Setup") & ComControl::MmsSynchronizer::ROOT_LAYOUT_DIFFERS);
    EXPECT_FALSE(editor.sync().rootState("Mixing") & ComControl::MmsSynchronizer::ROOT_LAYOUT_DIFFERS);

    // The index 1 stands at level 1, not at level 0 as with the channels of Mixing.
    ASSERT_GE(console.askInt("set Setup Meter/Input/Point 1 42 1"), 0);
    ASSERT_GE(console.askInt("set Setup Meter/Peak 0 7"), 0);  // the editor has no such parameter
    ASSERT_GE(console.askInt("set Mixing InputChannel/Level 5 -77"), 0);
    ASSERT_TRUE(settled());
    // read() puts the index at level 0, where this parameter takes none, and so gets the refusal
    // value. The check below reads with the index at the right level.
    EXPECT_EQ(editor.read("Setup", "Meter/Input/Point", 1), -99999) << "index at level 0 is refused";
    unsigned int fast[5] = {}, levels = 0;
    ASSERT_EQ(editor.writer->cnvStrToFastAddr(fast, &levels, 5, "Setup", "Meter/Input/Point", 17), 0);
    // Level 0 is 0 and level 1 is 1, matching the console's command.
    const unsigned int idx[5] = {0, 1, 0, 0, 0};
    KVariant v;
    ASSERT_GE(editor.writer->getPrmFast(&v, nullptr, "Setup", fast, idx, levels, 0), 0);
    EXPECT_EQ(v.toInt32(), 42);
    EXPECT_EQ(editor.read("Mixing", "InputChannel/Level", 5), -77);
    EXPECT_TRUE(editor.connected.load()) << "an unconvertible change does not break the link";
    EXPECT_EQ(editor.status(), 2u);

    // Editor changes of the root go out by text address and are taken.
    ASSERT_GE(editor.write("Setup", "Meter/Input/Point", 0, 9, 1), 0);
    ASSERT_TRUE(settled());
    EXPECT_EQ(console.ask("status").substr(0, 1), "2");
}

TEST_F(SyncLink, AnalysisOfEqualStoresThenAssociationWithoutTransfer) {
    ASSERT_NO_FATAL_FAILURE(connect());
    // A failed ASSERT here leaves only the lambda, not the test; the wait for status 4 below would
    // then fail.
    editor.inOwner([&] { ASSERT_EQ(editor.sync().analyze(), 0); });
    ASSERT_TRUE(vsocktest::waitFor([this] { return editor.status() == 4; }));
    EXPECT_TRUE(editor.matched());
    EXPECT_EQ(console.ask("status"), "0 0") << "the peer stays idle";

    // The analysis has shown the stores to be equal, so the association may skip the transfer, and
    // no block is received.
    editor.inOwner([&] { ASSERT_EQ(editor.sync().synchronizeWithoutDump(), 0); });
    ASSERT_TRUE(associated());
    EXPECT_EQ(editor.port.receivedBlock, 0);
    // Changes flow both ways afterwards.
    ASSERT_GE(console.askInt("set Mixing InputChannel/Level 4 -10"), 0);
    ASSERT_GE(editor.write("Setup", "Meter/Input/Point", 1, 5, 1), 0);
    ASSERT_TRUE(settled());
    EXPECT_EQ(editor.read("Mixing", "InputChannel/Level", 4), -10);
    EXPECT_EQ(console.ask("digest"), editor.digests());

    // Ending: the awaited answer brings both ends back to idle.
    editor.inOwner([&] { ASSERT_EQ(editor.sync().asynchronize(), 0); });
    // Both ends are checked, since the editor's own change of status says nothing about the
    // console's.
    ASSERT_TRUE(vsocktest::waitFor([this] { return editor.status() == 0 && console.ask("status") == "0 0"; }));
}

TEST_F(SyncLink, BothEndsStartingAtOnceStillAssociate) {
    ASSERT_NO_FATAL_FAILURE(connect());
    ASSERT_GE(console.askInt("set Mixing InputChannel/Level 0 -1"), 0);
    // Told, not asked: the editor must start without waiting for the console's call to return. The
    // answer is fetched afterwards to keep the pipe in step. Both calls want the console's data,
    // here with 0 as the giving end and at the editor with true as the taking one.
    ASSERT_TRUE(console.tell("synchronize 0"));
    editor.inOwner([&] { (void)editor.sync().synchronize(true); });
    (void)console.answer();
    ASSERT_TRUE(associated());
    ASSERT_TRUE(settled());
    EXPECT_EQ(console.ask("digest"), editor.digests());
}

TEST_F(SyncLink, PeerOfAnotherNameLeavesTheInitiatorAssociating) {
    ASSERT_NO_FATAL_FAILURE(connect());
    ASSERT_EQ(console.ask("rename"), "0");
    editor.inOwner([&] { ASSERT_EQ(editor.sync().synchronize(true), 0); });
    ASSERT_TRUE(settled());
    // The request finds no synchroniser of its name, so the editor stays at status 1 and no data
    // crosses. The connection itself isn't given up.
    EXPECT_EQ(editor.status(), 1u);
    EXPECT_EQ(editor.port.receivedBlock, 0);
    EXPECT_TRUE(editor.connected.load());
}

// ------------------------------------------------------ events and files

class FileLink : public SyncLink {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(connect());
        // The console's ports are registered when its side of the
        // connection is reported, which may come after the editor's.
        ASSERT_TRUE(vsocktest::waitFor([&] { return console.ask("connected") == "1"; }, 30000));
        // The folder is the console's own and known only there, so the tests ask for it and then
        // read and write its files directly.
        consoleFolder = console.ask("folder");
        ASSERT_FALSE(consoleFolder.empty());
        // The periods run back to back while the messages cross in real
        // time: moved 50 ms at each period, the console's counter would run
        // its 10 s limits out in 200 periods, a few hundred milliseconds of a
        // loaded machine, whenever a message waited that long for a core.
        editor.periodsMoveCounter = false;
        ASSERT_EQ(console.ask("wallclock"), "0");
        ASSERT_EQ(console.ask("registered"), "0");
    }
    // Periods on both ends until done (at most `periods` of them).
    bool until(const std::function<bool()>& done, int periods = 3000) {
        // The condition is tested before each period and once more after the last, so the effect
        // of the final period still counts. Each round runs one period on either end.
        for (int i = 0; i < periods; ++i) {
            if (done()) return true;
            editor.period();
            (void)console.ask("period 1");
            usleep(1000);  // lets the other process's answer come in
        }
        return done();
    }
    // Ten periods on both ends, for what would follow if it were wrong.
    void settle() { (void)until([] { return false; }, 10); }
    std::string consoleFile(const std::string& name) { return consoleFolder + "/" + name; }
    // Both directories synchronising, the console pushing its folder.
    void synchronise() {
        // The start value is an error, so a call that never ran isn't taken for success.
        kerr_t r = -1;
        editor.inOwner([&] { r = editor.dir().start(true); });
        ASSERT_EQ(r, 0);
        ASSERT_TRUE(until([&] {
            unsigned st = 9;
            editor.inOwner([&] { st = editor.dir().getStatus(); });
            // "2 0" is status 2 with nothing left in the send list.
            return st == 2 && console.ask("dirstatus") == "2 0";
        }));
    }
    unsigned editorTransferStatus() {
        // 9 is none of the states the tests look for. A transfer shows 1 while the editor sends
        // and 0 when none is running.
        unsigned st = 9;
        editor.inOwner([&] { st = editor.transferer().getStatus(); });
        return st;
    }
    std::string consoleFolder;
};

TEST_F(FileLink, EventIsExecutedOnceAndAnsweredAlsoAfterWaitingForRoom) {
    kerr_t r = -1;
    editor.inOwner([&] { r = editor.events().send(0, "SetClientType", "TYPE:Editor SYNCDIR:2"); });
    ASSERT_EQ(r, 0);
    // The console prints events run and answers received. It ran one and got no answer, because
    // the answer belongs to the editor that sent the event.
    ASSERT_TRUE(vsocktest::waitFor([&] { return console.ask("events") == "1 0" && editor.eventPort.answers == 1; }));

    // The console has no room for the answer: the event waits unexecuted
    // and runs once, when the room has grown.
    ASSERT_EQ(console.ask("room 40"), "0");
    editor.inOwner([&] { r = editor.events().send(0, "RecallScene", "NUMBER:3"); });
    ASSERT_EQ(r, 0);
    // Twenty periods in which the event could run if the lack of room were not respected; the
    // count must stay at 1.
    for (int i = 0; i < 20; ++i) {
        editor.period();
        (void)console.ask("period 1");
    }
    EXPECT_EQ(console.ask("events"), "1 0");
    ASSERT_EQ(console.ask("room 0"), "0");
    ASSERT_TRUE(vsocktest::waitFor([&] { return editor.eventPort.answers == 2; }));
    // Further periods show that the event which had waited isn't run a second time.
    for (int i = 0; i < 5; ++i) (void)console.ask("period 1");
    EXPECT_EQ(console.ask("events"), "2 0");
    EXPECT_EQ(editor.eventPort.answers, 2);

    // An event without room to leave (a KeepAlive, empty text) waits and
    // goes at the next period; meanwhile no other event is taken.
    editor.inOwner([&] {
        // Too small for the message, so send() still returns 0 but keeps the event for later. The
        // second one is refused with 0x80000005 while the first is waiting.
        editor.eventPort.sendRoom = 20;
        r = editor.events().send(0, "KeepAlive", "");
    });
    EXPECT_EQ(r, 0);
    editor.inOwner([&] { r = editor.events().send(0, "KeepAlive", ""); });
    EXPECT_EQ(r, (kerr_t)0x80000005);
    editor.inOwner([&] { editor.eventPort.sendRoom = 0; });
    editor.period();
    // Three events run in all: the refused KeepAlive was not kept and never reached the console.
    ASSERT_TRUE(vsocktest::waitFor([&] { return console.ask("events") == "3 0" && editor.eventPort.answers == 3; }));
}

TEST_F(FileLink, PushedAndPulledFilesArriveWhole) {
    const struct {
        size_t size;
        // Chunks hold at most 2048 bytes, and L marks the last. 3000 gives 2048 and 952. A file
        // that fills its chunks exactly, such as 2048 or 4096, ends with an empty last chunk, and
        // an empty file consists of that alone.
        const char* chunks;
    } cases[] = {{0, "0L,"}, {2048, "2048,0L,"}, {3000, "2048,952L,"}, {4096, "2048,2048,0L,"}};
    for (const auto& c : cases) {
        const std::string pushed = "p" + std::to_string(c.size) + ".rv8s";
        const std::string content = patterned(c.size, (unsigned)c.size);
        ASSERT_TRUE(writeFile(editor.file(pushed), content));
        // Cleared for each file, so that the list of chunks belongs to this transfer only.
        editor.filePort.clear();
        editor.monitor.clear();
        kerr_t r = -1;
        editor.inOwner([&] { r = editor.transferer().transfer(false, pushed.c_str()); });
        ASSERT_EQ(r, 0) << pushed;
        ASSERT_TRUE(vsocktest::waitFor([&] { return editorTransferStatus() == 0; })) << pushed;
        EXPECT_EQ(readFile(consoleFile(pushed)), content) << pushed;
        EXPECT_EQ(editor.filePort.sends(), c.chunks) << pushed;
        // Complete only once the last chunk was answered.
        EXPECT_NE(editor.monitor.text().find("update " + pushed + " 1 " + std::to_string(c.size % 2048) + " last"),
                  std::string::npos)
            << editor.monitor.text();

        const std::string pulled = "q" + std::to_string(c.size) + ".rv8s";
        // Another seed gives contents unlike the pushed file of the same size, so a mix-up of the
        // two would show.
        const std::string other = patterned(c.size, (unsigned)c.size + 1);
        ASSERT_TRUE(writeFile(consoleFile(pulled), other));
        ASSERT_EQ(console.ask("clearlog"), "0");
        editor.inOwner([&] { r = editor.transferer().transfer(true, pulled.c_str()); });
        ASSERT_EQ(r, 0);
        // In a pull the console is the sender. Its list of chunks is read only when it too has
        // finished.
        ASSERT_TRUE(vsocktest::waitFor([&] { return editorTransferStatus() == 0 && console.ask("tstatus") == "0"; }));
        EXPECT_EQ(readFile(editor.file(pulled)), other) << pulled;
        EXPECT_EQ(console.ask("sends"), c.chunks) << pulled;
    }
}

TEST_F(FileLink, DirectoryFollowsThePushingEndWithoutEchoes) {
    // The size takes more than one chunk, so the first pass also carries a file in pieces.
    ASSERT_TRUE(writeFile(consoleFile("a.rv8s"), patterned(5000, 1)));
    ASSERT_TRUE(writeFile(consoleFile("b.rv8s"), patterned(100, 2)));
    ASSERT_TRUE(writeFile(consoleFile("notes.txt"), "not a scene"));
    ASSERT_TRUE(writeFile(consoleFile("TMP000d000_z.rv8s"), "left over"));
    ASSERT_NO_FATAL_FAILURE(synchronise());
    // The folder's files go one after another, in no set order.
    ASSERT_TRUE(until([&] {
        return readFile(editor.file("a.rv8s")) == patterned(5000, 1) &&
               readFile(editor.file("b.rv8s")) == patterned(100, 2);
    }));
    EXPECT_EQ(readFile(editor.file("notes.txt")), "<missing>") << "the send filter holds in the first pass";
    EXPECT_EQ(readFile(editor.file("TMP000d000_z.rv8s")), "<missing>") << "temporary names are never sent";

    // Added at the console: arrives, and is not sent back.
    ASSERT_TRUE(writeFile(consoleFile("c.rv8s"), patterned(3000, 3)));
    ASSERT_TRUE(until([&] { return readFile(editor.file("c.rv8s")) == patterned(3000, 3); }));
    // An arriving file is a change in the editor's folder too. The extra periods give it time to
    // be sent back, which must not happen.
    settle();
    const std::string consoleLog = console.ask("monitor");
    // A line "start" with 2 in the console's log would be a file coming in, which means the editor
    // had returned it.
    for (const char* name : {"a.rv8s", "b.rv8s", "c.rv8s"})
        EXPECT_EQ(consoleLog.find("start " + std::string(name) + " 2"), std::string::npos) << name << consoleLog;

    // Changed at the editor in a later second: sent.
    ASSERT_TRUE(writeFile(editor.file("c.rv8s"), patterned(2500, 4)));
    struct timespec later[2];
    clock_gettime(CLOCK_REALTIME, &later[0]);
    // Two seconds on, so that the file's time differs even when compared in whole seconds. Both
    // the access and the modification time are set.
    later[0].tv_sec += 2;
    later[1] = later[0];
    ASSERT_EQ(utimensat(AT_FDCWD, editor.file("c.rv8s").c_str(), later, 0), 0);
    ASSERT_TRUE(until([&] { return readFile(consoleFile("c.rv8s")) == patterned(2500, 4); }));

    // Deleted at the console: removed at the editor.
    ASSERT_EQ(unlink(consoleFile("a.rv8s").c_str()), 0);
    // The editor's copy must go, and after some more periods the other two files must still be
    // there on the console.
    ASSERT_TRUE(until([&] { return readFile(editor.file("a.rv8s")) == "<missing>"; }));
    settle();
    EXPECT_EQ(readFile(consoleFile("b.rv8s")), patterned(100, 2));
    EXPECT_EQ(readFile(consoleFile("c.rv8s")), patterned(2500, 4));

    EXPECT_FALSE(editor.tmpQueued.load());
    EXPECT_EQ(console.ask("tmpseen"), "0");
    EXPECT_EQ(editor.monitor.text().find("start TMP"), std::string::npos);
    EXPECT_EQ(console.ask("monitor").find("start TMP"), std::string::npos);
}

// One new file per period, and no idle period behind a file that took
// longer than one: the next starts the moment the last one is answered. The
// first pass's count holds every file until the peer has taken it.
TEST_F(FileLink, FirstPassStartsTheNextFileAsSoonAsTheLastIsAnswered) {
    const char* const names[] = {"a.rv8s", "b.rv8s", "c.rv8s"};
    // The first letter is the seed, so each file has its own contents and can't pass for another.
    for (const char* name : names) ASSERT_TRUE(writeFile(editor.file(name), patterned(3000, (unsigned)name[0])));
    const auto arrived = [&] {
        int n = 0;
        // Counts a file only when its contents are complete, so one still being written doesn't
        // count.
        for (const char* name : names) n += readFile(consoleFile(name)) == patterned(3000, (unsigned)name[0]) ? 1 : 0;
        return n;
    };
    uint32_t left = 0;
    std::string inFlight;
    const auto look = [&] {
        // The number of files to go and the path under way are read in a single call, so they fit
        // together.
        editor.inOwner([&] {
            left = editor.dir().getRequestedFileNum(true);
            inFlight = editor.transferer().currentPath();
        });
    };
    kerr_t r = -1;
    // With false it is the editor that pushes its folder.
    editor.inOwner([&] { r = editor.dir().start(false); });
    ASSERT_EQ(r, 0);
    look();
    EXPECT_EQ(left, 3u) << "announced: every file is still to go";
    ASSERT_TRUE(vsocktest::waitFor([&] { return console.ask("dirstatus") == "2 0"; }));

    // The console's answers wait: the first file stays on its way while a
    // second period passes, which starts nothing.
    ASSERT_EQ(console.ask("hold 1"), "0");
    // Periods run until the first file has started and no further, so the one that follows the
    // loop is the first in which that file is still unanswered.
    for (int i = 0; i < 200 && inFlight.empty(); ++i) {
        editor.period();
        look();
    }
    ASSERT_FALSE(inFlight.empty());
    EXPECT_EQ(left, 3u) << inFlight << " is on its way";
    // This period finds the transfer busy and starts nothing, but its turn for a new file isn't
    // lost: once the answers are released, the second file uses it.
    editor.period();
    ASSERT_EQ(console.ask("hold 0"), "0");
    // The second follows within that period; the third waits for the next.
    ASSERT_TRUE(vsocktest::waitFor([&] { return arrived() == 2; })) << editor.monitor.text();
    ASSERT_TRUE(vsocktest::waitFor([&] { return editorTransferStatus() == 0; }));
    look();
    // Three files less the two that were answered.
    EXPECT_EQ(left, 1u);
    // A tenth of a second shows that the third does not start before the
    // next period (a span, not a wait for something).
    usleep(100000);
    EXPECT_EQ(arrived(), 2) << "two files started in one period";
    editor.period();
    ASSERT_TRUE(vsocktest::waitFor([&] {
        // The values are read anew on each try; otherwise the wait would go on testing the old
        // count.
        look();
        return arrived() == 3 && left == 0 && editorTransferStatus() == 0;
    }));
    bool done = false;
    editor.inOwner([&] { done = editor.dir().isInitialPassDone(); });
    EXPECT_TRUE(done);
}

TEST_F(FileLink, BothEndsPushingOnePathLeaveTheConsolesVersion) {
    ASSERT_NO_FATAL_FAILURE(synchronise());
    ASSERT_EQ(console.ask("hold 1"), "0");
    // Both ends hold back what comes in, so each starts its own push before it hears of the
    // other's.
    editor.hold(true);
    ASSERT_TRUE(writeFile(editor.file("s.rv8s"), patterned(3000, 10)));
    ASSERT_TRUE(writeFile(consoleFile("s.rv8s"), patterned(4000, 11)));
    editor.period();
    ASSERT_EQ(console.ask("period 1"), "0");
    editor.hold(false);
    ASSERT_EQ(console.ask("hold 0"), "0");
    ASSERT_TRUE(until([&] { return readFile(editor.file("s.rv8s")) == patterned(4000, 11); }));
    // Either end's outgoing transfer is cancelled with 80000005, as the next check shows for the
    // console. Only the console's version crosses afterwards, and the editor's 3000 bytes are
    // given up.
    EXPECT_NE(editor.monitor.text().find("cancel s.rv8s 1 80000005"), std::string::npos) << editor.monitor.text();
    EXPECT_NE(console.ask("monitor").find("cancel s.rv8s 1 80000005"), std::string::npos);
    settle();
    EXPECT_EQ(readFile(consoleFile("s.rv8s")), patterned(4000, 11));
}

TEST_F(FileLink, DataForABusyTargetIsParkedAndMovedLater) {
    ASSERT_NO_FATAL_FAILURE(synchronise());
    // While the path is marked busy, the editor's file can't be replaced. The whole transfer still
    // completes under the temporary name, so the sender needn't repeat it.
    editor.inOwner([&] { editor.accessor.busy = "x.rv8s"; });
    ASSERT_TRUE(writeFile(consoleFile("x.rv8s"), patterned(3000, 20)));
    ASSERT_TRUE(until([&] { return readFile(editor.file("TMP000d000_x.rv8s")) == patterned(3000, 20); }));
    EXPECT_EQ(readFile(editor.file("x.rv8s")), "<missing>");
    // Each period tries the move again. As long as the target is busy, it must neither appear nor
    // cost the parked data.
    editor.period(3);
    EXPECT_EQ(readFile(editor.file("x.rv8s")), "<missing>") << "tried again while busy";
    editor.inOwner([&] { editor.accessor.busy.clear(); });
    // One period after the release is enough: the parked file takes its real name and the
    // temporary one is gone.
    editor.period();
    EXPECT_EQ(readFile(editor.file("x.rv8s")), patterned(3000, 20));
    EXPECT_EQ(readFile(editor.file("TMP000d000_x.rv8s")), "<missing>");
    EXPECT_NE(editor.monitor.text().find("update x.rv8s 2 0 last"), std::string::npos) << editor.monitor.text();
    settle();
    // The move makes a new file in the editor's folder, which must not be taken for a change of
    // the editor's own.
    EXPECT_EQ(console.ask("monitor").find("start x.rv8s 2"), std::string::npos) << "not sent back";
}

TEST_F(FileLink, TransferToASilentPeerEndsAtThe102ndPeriod) {
    // The console's file port stays silent while the connection is up, so only the count of
    // periods can end the transfer.
    ASSERT_EQ(console.ask("mute 1"), "0");
    ASSERT_TRUE(writeFile(editor.file("f.rv8s"), patterned(3000, 30)));
    kerr_t r = -1;
    editor.inOwner([&] { r = editor.transferer().transfer(false, "f.rv8s"); });
    ASSERT_EQ(r, 0);
    // After 101 periods the transfer still runs; the next one ends it. The cancel line then
    // carries the result 00000000 and not an error code.
    editor.period(101);
    EXPECT_EQ(editorTransferStatus(), 1u);
    editor.period();
    EXPECT_EQ(editorTransferStatus(), 0u);
    EXPECT_NE(editor.monitor.text().find("cancel f.rv8s 1 00000000"), std::string::npos) << editor.monitor.text();
}

TEST_F(FileLink, NamesLeadingOutOfTheFolderAreRefused) {
    const std::string above = editor.dataFolder + "/SceneList";
    // The files lie above the scene folder and hold known text, so that reading, overwriting or
    // removing them would be noticed.
    ASSERT_TRUE(writeFile(above + "/x", "secret"));
    ASSERT_TRUE(writeFile(above + "/victim", "keep"));
    int expected = 0;
    for (const char* path : {"../x", "a/../../x", "/etc/passwd", "../victim"}) {
        // Four paths with three kinds of request make 12 messages, and the single chunk after the
        // loops makes 13.
        for (const char* kind : {"start", "req", "remove"}) {
            ASSERT_EQ(console.ask(std::string("inject ") + kind + " " + path), "0");
            ++expected;
        }
    }
    ASSERT_EQ(console.ask("inject send ../x"), "0");
    ++expected;
    ASSERT_TRUE(vsocktest::waitFor([&] {
        const std::string got = console.ask("received");
        // Each answer in the log ends with a semicolon, so counting these tells when all the
        // requests have been answered.
        return (int)std::count(got.begin(), got.end(), ';') >= expected;
    }, 30000));
    const std::string got = console.ask("received");
    EXPECT_EQ(got.find("020101"), std::string::npos) << "nothing was read to be sent: " << got;
    EXPECT_EQ(got.find(":00000000"), std::string::npos) << "every request refused: " << got;
    EXPECT_NE(got.find("020310:80000002"), std::string::npos) << got;
    // Refusal in the answers isn't enough; the files themselves must be as they were, and no new
    // file may stand where a shortened path would have led.
    EXPECT_EQ(readFile(above + "/x"), "secret");
    EXPECT_EQ(readFile(above + "/victim"), "keep");
    EXPECT_EQ(readFile(editor.dataFolder + "/x"), "<missing>");
    EXPECT_EQ(readFile(consoleFolder + "/passwd"), "<missing>");
    EXPECT_EQ(editorTransferStatus(), 0u);
    EXPECT_TRUE(editor.connected.load());
}

int main(int argc, char** argv) {
    // The console mode is chosen before the test framework is set up, so the second process runs
    // no tests. Its result becomes the exit status.
    if (argc >= 2 && strcmp(argv[1], "--console") == 0) return consoleMain(argc >= 3 && strcmp(argv[2], "--wide") == 0);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new vcomtest::EveryCaseVcom);
    return RUN_ALL_TESTS();
}
