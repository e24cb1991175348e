// The editor as a program, driven through its test hook: File > Exit ends
// the process with both developer windows open, and with a thread held in
// its hook past the release's limit; the hook's scene numbers
// land in their banks, and the questions on the console's screen are among
// the boxes the hook tells and closes; and the rig's hold on the processes
// below a program and its report of them on a failure.
#include <gtest/gtest.h>

#include <errno.h>
#include <pthread.h>
#include <signal.h>
#include <stdint.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <string>
#include <thread>

#include "console_process.h"

namespace {

using onlinetest::EditorProcess;
using onlinetest::lastLines;
using onlinetest::waitUntil;

// A copy of the program beside a "Resources" folder of its own: the build's
// data and a "SystemSetting.ini" that turns the developer windows on.
bool makeInstallation(const std::string& root, std::string& program) {
    if (mkdir(root.c_str(), 0700) != 0 || mkdir((root + "/bin").c_str(), 0700) != 0 ||
        mkdir((root + "/Resources").c_str(), 0700) != 0)
        return false;
    for (const char* d : {"Descriptor", "FactoryPreset", "Font", "Image"})
        if (symlink((std::string(RV8_BUILD_RESOURCES) + "/" + d).c_str(), (root + "/Resources/" + d).c_str()) != 0)
            return false;
    std::ofstream(root + "/Resources/SystemSetting.ini")
        << "[ProductInfo]\nApplicationType = EDITOR\n[Setting]\nUseMMSExplorer = 1\nUseZiraZuzIzev = 1\n";
    // The program finds its resources beside its own folder, so it must be
    // a file of that folder (a link would lead back to the build).
    program = root + "/bin/RV8Editor";
    if (link(RV8_PROGRAM, program.c_str()) == 0) return true;
    return system(("cp '" RV8_PROGRAM "' '" + program + "'").c_str()) == 0;
}

TEST(EditorProgram, ExitEndsTheProcessWithBothDeveloperWindowsOpen) {
    const std::string scratch = klibtest::makeScratchFolder("rv8-install");
    ASSERT_FALSE(scratch.empty());
    std::string program;
    ASSERT_TRUE(makeInstallation(scratch + "/install", program));
    EditorProcess editor;
    editor.setProgram(program);
    ASSERT_TRUE(editor.start(true));
    ASSERT_TRUE(editor.waitReady()) << editor.log();
    std::string windows;
    ASSERT_TRUE(waitUntil(
        [&] {
            windows = editor.ask("windows");
            return windows.find("VUV Aridaruv") != std::string::npos && windows.find("ZiraZuzIzev") != std::string::npos;
        },
        20000))
        << windows;
    ASSERT_EQ(editor.ask("exit"), "OK");
    ASSERT_TRUE(waitUntil([&] { return editor.ask("boxes").find("before Exiting") != std::string::npos; }, 10000))
        << editor.ask("boxes");
    ASSERT_EQ(editor.ask("box Don't Save"), "OK");
    // Nobody closes the developer windows here: a process they kept alive
    // would run on past any bound.
    EXPECT_TRUE(waitUntil([&] { return !editor.running(); }, 30000)) << "the process runs on";
    EXPECT_EQ(editor.stop(), 0);
    (void)!system(("rm -rf '" + scratch + "'").c_str());
}

size_t countOf(const std::string& text, const std::string& needle) {
    size_t n = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
    return n;
}

// Exit while a thread is held in its hook past the release's limit (device
// control rewriting a backup, as storage that blocks would hold it; the
// limit shortened for this process): the release gives the thread up once,
// the program ends in bounded time with its usual status, and the thread,
// let go once the program says it has closed, comes back to nothing freed.
TEST(EditorProgram, ExitEndsTheProcessWithAThreadHeldInItsHook) {
    const std::string scratch = klibtest::makeScratchFolder("rv8-hold");
    ASSERT_FALSE(scratch.empty());
    const std::string hold = scratch + "/held";
    EditorProcess editor;
    editor.holdAt("rewrite", hold);
    editor.setEnv("RV8_TEST_STATUS_WAIT_LIMIT_MS", "1000");
    ASSERT_TRUE(editor.start(true));
    ASSERT_TRUE(editor.waitReady()) << editor.log();
    // The edit makes the current memory's backup due: device control
    // rewrites it within its 10 s period.
    ASSERT_EQ(editor.ask("channel-name 1 Held"), "OK");
    ASSERT_TRUE(waitUntil([&] { return access(hold.c_str(), F_OK) == 0; }, 30000)) << "no rewrite came";
    ASSERT_EQ(editor.ask("exit"), "OK");
    ASSERT_TRUE(waitUntil([&] { return editor.ask("boxes").find("before Exiting") != std::string::npos; }, 10000))
        << editor.ask("boxes");
    ASSERT_EQ(editor.ask("box Don't Save"), "OK");
    const auto closed = [&] { return editor.log().find("] RV8 Editor - closed ") != std::string::npos; };
    EXPECT_TRUE(waitUntil([&] { return !editor.running() || closed(); }, 30000)) << "the exit never got through";
    (void)unlink(hold.c_str());
    EXPECT_TRUE(waitUntil([&] { return !editor.running(); }, 30000)) << "the process runs on";
    EXPECT_EQ(editor.stop(), 0);
    const std::string log = editor.log();
    EXPECT_EQ(countOf(log, "[E] AbstractThread[DeviceControl]::release - thread does not end, left running!"), 1u)
        << lastLines(log, 40);
    for (const char* report : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:"})
        EXPECT_EQ(log.find(report), std::string::npos) << lastLines(log, 80);
    (void)!system(("rm -rf '" + scratch + "'").c_str());
}

// "store-scene" with and without a bank letter, numbers of one and two
// digits; what no bank holds is refused.
TEST(EditorProgram, TheHooksSceneNumbersLandInTheirBanks) {
    EditorProcess editor;
    ASSERT_TRUE(editor.start(true));
    ASSERT_TRUE(editor.waitReady()) << editor.log();
    EXPECT_EQ(editor.ask("store-scene 7 Seven"), "OK");
    EXPECT_EQ(editor.ask("store-scene B5 Five"), "OK");
    EXPECT_EQ(editor.ask("store-scene A42 FortyTwo"), "OK");
    for (const char* refused : {"store-scene 100 X", "store-scene C1 X", "store-scene A X", "store-scene 7"})
        EXPECT_EQ(editor.ask(refused).compare(0, 4, "ERR "), 0) << refused;
    EXPECT_TRUE(waitUntil(
        [&] {
            const std::string a = editor.ask("scenes A");
            return a.find(" A07:") != std::string::npos && a.find(" A42:") != std::string::npos;
        },
        20000))
        << editor.ask("scenes A");
    EXPECT_TRUE(waitUntil([&] { return editor.ask("scenes B").find(" B05:") != std::string::npos; }, 20000))
        << editor.ask("scenes B");
    EXPECT_EQ(editor.ask("scenes A").find(" A00:"), std::string::npos) << "nothing went to A00";
}

// A question on the console's screen is a box the hook tells and closes.
TEST(EditorProgram, TheConsolesQuestionsAreAmongTheBoxes) {
    EditorProcess editor;
    ASSERT_TRUE(editor.start(true));
    ASSERT_TRUE(editor.waitReady()) << editor.log();
    ASSERT_EQ(editor.ask("tap View_ToolBar System"), "OK");
    ASSERT_TRUE(waitUntil([&] { return editor.ask("views").find("View_SettingMenu") != std::string::npos; }, 10000));
    ASSERT_EQ(editor.ask("tap View_SettingMenu +48VMaster"), "OK");
    const char question[] = "Are you sure you want to change +48V Phantom Active?";
    ASSERT_TRUE(waitUntil([&] { return editor.ask("boxes") == std::string("OK ") + question; }, 10000))
        << editor.ask("boxes");
    const std::string before = editor.ask("get /Setup/PhantomMaster:0/On:0");
    EXPECT_EQ(editor.ask("box Cancel"), "OK");
    EXPECT_TRUE(waitUntil([&] { return editor.ask("boxes") == "OK"; }, 10000)) << editor.ask("boxes");
    EXPECT_EQ(editor.ask("get /Setup/PhantomMaster:0/On:0"), before) << "Cancel changes nothing";
}

// What clone3 takes, up to the chosen number (the kernel's own layout).
struct CloneArgs {
    uint64_t flags, pidfd, childTid, parentTid, exitSignal, stack, stackSize, tls, setTid, setTidSize;
};

pid_t startSleep(pid_t number) {
    CloneArgs args{};
    args.exitSignal = SIGCHLD;
    if (number > 0) {
        args.setTid = (uint64_t)(uintptr_t)&number;
        args.setTidSize = 1;
    }
    const pid_t pid = (pid_t)syscall(SYS_clone3, &args, sizeof args);
    if (pid == 0) {
        execlp("sleep", "sleep", "60", (char*)nullptr);
        _exit(4);
    }
    return pid;
}

// A sleeping child, held as a program's end holds what it lists below
// itself; held is null (and no child left) when it could not be started
// or was not listed.
struct HeldChild {
    pid_t pid = 0;
    std::vector<onlinetest::HeldProcess> below;
    const onlinetest::HeldProcess* held = nullptr;
};
HeldChild startHeldSleep() {
    HeldChild child;
    child.pid = startSleep(0);
    if (child.pid <= 0) return child;
    child.below = onlinetest::descendantsOf(getpid());
    for (const onlinetest::HeldProcess& p : child.below)
        if (p.pid() == child.pid) child.held = &p;
    if (child.held == nullptr) {
        kill(child.pid, SIGKILL);
        (void)waitpid(child.pid, nullptr, 0);
    }
    return child;
}

// The end of a program waits for the processes listed below it and kills
// what is left. A listed process that has ended may have passed its number
// on by then (numbers come round within a minute or two while the suite
// runs): the one given it is none of the program's, and is left alone.
TEST(ProgramRig, AListedProcessThatEndedIsNotTheOneGivenItsNumberNext) {
    const HeldChild sleeping = startHeldSleep();
    ASSERT_NE(sleeping.held, nullptr) << strerror(errno);
    const pid_t first = sleeping.pid;
    const onlinetest::HeldProcess* const held = sleeping.held;
    EXPECT_FALSE(held->waitEnded(0));
    kill(first, SIGKILL);
    ASSERT_EQ(waitpid(first, nullptr, 0), first);
    const pid_t second = startSleep(first);
    if (second < 0) GTEST_SKIP() << "no process of a chosen number here: " << strerror(errno);
    ASSERT_EQ(second, first);
    EXPECT_TRUE(held->waitEnded(0));
    held->signal(SIGKILL);
    // A signal that reached it would have ended it at once: a tenth of a
    // second shows that none did (a span, not a wait for something).
    usleep(100 * 1000);
    EXPECT_EQ(waitpid(second, nullptr, WNOHANG), 0) << "the process given the number was signalled";
    kill(second, SIGKILL);
    (void)waitpid(second, nullptr, 0);
}

// A signal that interrupts the wait for a held process's end is no end:
// the wait goes on, here to its bound, as the process runs on (so the kill
// that follows a wait that found none would not be skipped).
TEST(ProgramRig, ASignalDuringTheWaitForAnEndIsNoEnd) {
    const HeldChild sleeping = startHeldSleep();
    ASSERT_NE(sleeping.held, nullptr) << strerror(errno);
    const pid_t child = sleeping.pid;
    const onlinetest::HeldProcess* const held = sleeping.held;
    struct sigaction quiet {}, before {};
    quiet.sa_handler = [](int) {};
    sigemptyset(&quiet.sa_mask);
    ASSERT_EQ(sigaction(SIGUSR1, &quiet, &before), 0);
    // Signals the waiting thread, again and again, until its wait returns.
    const pthread_t waiter = pthread_self();
    std::atomic<bool> waiting{true};
    std::thread interrupter([&] {
        while (waiting.load()) {
            (void)pthread_kill(waiter, SIGUSR1);
            usleep(1000);
        }
    });
    // The process runs on: a third of a second shows the wait takes none of
    // the signals for its end (a span, not a wait for something).
    const bool ended = held->waitEnded(300);
    waiting = false;
    interrupter.join();
    (void)sigaction(SIGUSR1, &before, nullptr);
    EXPECT_FALSE(ended) << "an interrupted wait was taken for the end";
    kill(child, SIGKILL);
    EXPECT_TRUE(held->waitEnded(30000)) << "the end itself is seen";
    (void)waitpid(child, nullptr, 0);
}

// A failing test reports the programs it started once, at its first failed
// assertion, however many follow: each report asks every program up to four
// questions of 2 s.
TEST(ProgramRig, AFailingTestReportsItsProgramsOnce) {
    const std::string scratch = klibtest::makeScratchFolder("rv8-report");
    ASSERT_FALSE(scratch.empty());
    {
        // A program that has ended answers nothing: its report is at once.
        onlinetest::ProgramProcess probe("probe");
        probe.setProgram("true");
        ASSERT_TRUE(probe.start(scratch, {}));
        ASSERT_TRUE(waitUntil([&] { return onlinetest::processStateOf(probe.pid()) == "Z"; }, 30000));
        const ::testing::TestInfo& test = *::testing::UnitTest::GetInstance()->current_test_info();
        const ::testing::TestPartResult failure(::testing::TestPartResult::kNonFatalFailure, __FILE__, __LINE__,
                                                "a check that fails");
        onlinetest::ProgramReportOnFailure listener;
        const auto reportsOf = [&](int failures) {
            ::testing::internal::CaptureStdout();
            listener.OnTestStart(test);
            for (int i = 0; i < failures; ++i) listener.OnTestPartResult(failure);
            listener.OnTestEnd(test);
            const std::string out = ::testing::internal::GetCapturedStdout();
            int n = 0;
            for (size_t at = out.find("---- the probe has ended"); at != std::string::npos;
                 at = out.find("---- the probe has ended", at + 1))
                ++n;
            return n;
        };
        EXPECT_EQ(reportsOf(5), 1) << "five failures of one test";
        EXPECT_EQ(reportsOf(1), 1) << "the next failing test is reported again";
        EXPECT_EQ(reportsOf(0), 0) << "a test that passes";
    }
    (void)!system(("rm -rf '" + scratch + "'").c_str());
}

}  // namespace
