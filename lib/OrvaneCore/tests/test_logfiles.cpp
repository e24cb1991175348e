// Log collection: the executer's steps over a fake command runner, and the
// "SaveLog" driver with its link notices to a "Sync" probe; each test runs
// in a scratch folder, where "./log" is made.
#include <gtest/gtest.h>
#include <unistd.h>

#include <mutex>
#include <string>
#include <vector>

#include "OrvaneCore/OrvaneLogFileExecuter.h"
#include "OrvaneCore/OrvaneServiceHooks.h"
#include "core_test_util.h"
#include "services_fixture.h"
#include "vsock/OSSupportNetwork.h"

using namespace ORVANE;

namespace {

class Host : public OrvaneLogCollection::IHost {
public:
    explicit Host(std::function<void(uint32_t)> note) : m_Note(std::move(note)) {}
    kerr_t saveProject(const std::string& folder, const char* name, const char* comment) override {
        saved.push_back(folder + "/" + name + "|" + comment);
        // A real file is written so that a test can see whether it outlives the emptying of the
        // folder.
        coretest::writeFile(folder + "/" + name, "project");
        return 0;
    }
    void writeProgress(unsigned int percent) override {
        progress.push_back(percent);
        // Every progress report also samples the executer's status, which adds to the trace built
        // by the runner and by runTicks.
        m_Note(OrvaneLogFileExecuter::getInstance().getStatus());
    }
    void startTimer() override { timer = true; }
    void stopTimer() override { timer = false; }
    std::string storagePath() override { return storage; }

    std::vector<std::string> saved;
    std::vector<unsigned int> progress;
    bool timer = false;
    // The space in the path makes the expected archive command depend on quoting.
    std::string storage = "/media/usb stick";

private:
    std::function<void(uint32_t)> m_Note;
};

// Fixture that gathers statuses, commands and warnings. Runner callbacks can run while the test
// thread goes on, so the recording goes through m_Mutex.
class LogFilesTest : public servicestest::ServicesTest {
protected:
    void SetUp() override {
        servicestest::ServicesTest::SetUp();
        ASSERT_NE(getcwd(m_Cwd, sizeof m_Cwd), nullptr);
        ASSERT_EQ(chdir(m_Dir.path().c_str()), 0);
        // The executer is a singleton, so its status would otherwise carry over from the test
        // before.
        OrvaneLogFileExecuter::getInstance().test_Reset();
        setServiceWarningSink([this](const char* id) {
            std::lock_guard<std::mutex> lock(m_Mutex);
            warnings.push_back(id);
        });
        startTree({"Sync"});
    }
    void TearDown() override {
        OrvaneLogFileExecuter::getInstance().test_Reset();
        // The runner and the warning sink both capture this fixture, so they are dropped before it
        // is destroyed.
        OrvaneLogFileExecuter::setCommandRunner(nullptr);
        setServiceWarningSink(nullptr);
        ASSERT_EQ(chdir(m_Cwd), 0);
        servicestest::ServicesTest::TearDown();
    }
    // Repeats in a row collapse to one entry: samples 5, 5, 6, 6, 7 are stored as 5, 6, 7. Polling
    // more or less often therefore leaves the expected list unchanged.
    void note(uint32_t status) {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (statuses.empty() || statuses.back() != status) statuses.push_back(status);
    }
    // A runner that records each command line and prints `output`.
    void fakeRunner(const std::string& output, int32_t result = 0) {
        OrvaneLogFileExecuter::setCommandRunner([this, output, result](std::string& out, const char* command) {
            {
                // The lock ends with this inner block. note() takes the same non-recursive mutex,
                // and a gate that blocks while holding it would also stall the warning sink and
                // the test thread's own note().
                std::lock_guard<std::mutex> lock(m_Mutex);
                commands.push_back(command);
            }
            note(OrvaneLogFileExecuter::getInstance().getStatus());
            if (gate) gate();
            out = output;
            return result;
        });
    }
    // The platform's own command execution, each step's status noted as it
    // starts: a poll alone misses a step that ends before the next tick.
    void platformRunner() {
        OrvaneLogFileExecuter::setCommandRunner([this](std::string& out, const char* command) {
            note(OrvaneLogFileExecuter::getInstance().getStatus());
            return OSSUPPORT::ExecuteSystemCommand(out, command);
        });
    }
    // Ticks the driver until it stops its timer.
    void runTicks(OrvaneLogCollection& collection, Host& host) {
        // Returns at once if the timer flag is not set, so start() has to come first. The sample
        // after each tick catches final statuses, during which no command runs.
        ASSERT_TRUE(tmstest::waitFor([&] {
            if (host.timer) {
                collection.onTimer();
                note(OrvaneLogFileExecuter::getInstance().getStatus());
            }
            return !host.timer;
        }, 60000));
    }
    std::vector<std::string> linkNotices() {
        probe("Sync").runInThread([] {});
        std::vector<std::string> out;
        for (const TMS::AbstractMessage& m : probe("Sync").messages()) out.push_back(m.data("CommandName").toString());
        return out;
    }

    coretest::ScratchDir m_Dir;
    char m_Cwd[4096];
    std::mutex m_Mutex;
    std::vector<uint32_t> statuses;
    std::vector<std::string> commands;
    std::vector<std::string> warnings;
    std::function<void()> gate;
};

TEST_F(LogFilesTest, PrintingRunnerRunsEveryStepAndReconnects) {
    fakeRunner("archived\n");
    coretest::makeDir(m_Dir / "log");
    coretest::writeFile(m_Dir / "log/old.txt", "old");
    Host host([this](uint32_t s) { note(s); });
    OrvaneLogCollection collection(host);
    ASSERT_EQ(collection.start(), 0);
    runTicks(collection, host);
    EXPECT_EQ(statuses, (std::vector<uint32_t>{5, 6, 7, 8, 9, 10, 1}));
    // Fatal on a mismatch, because the lines below index into the list.
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[0], "./generate_log.sh");
    EXPECT_EQ(commands[1], "./zip_dev_log.sh -e '/media/usb stick' -p '" + OrvaneLogFileExecuter::archiveText() + "'");
    EXPECT_EQ(OrvaneLogFileExecuter::archiveText().size(), 21u);
    EXPECT_EQ(commands[2], "./rm_old_core.sh");
    // Recorded as folder, "/", name, "|", comment; the folder handed to the host is "./log".
    EXPECT_EQ(host.saved, (std::vector<std::string>{"./log/ProjectFile_LogSaved|SaveProjectFile with LogFile"}));
    EXPECT_TRUE(coretest::exists(m_Dir / "log/ProjectFile_LogSaved"));
    EXPECT_FALSE(coretest::exists(m_Dir / "log/old.txt"));  // the folder was emptied first
    EXPECT_EQ(OrvaneLogFileExecuter::getInstance().getFileName(), "RV8_log.tar.gz");
    EXPECT_EQ(linkNotices(), (std::vector<std::string>{"Disconnect", "Connect"}));
    EXPECT_EQ(host.progress.back(), 100u);
    EXPECT_TRUE(warnings.empty());
}

// The test puts no scripts in the scratch folder. The trace matches the printing run up to 8, then
// goes to 2 instead of 9, 10, 1, and the link is still restored.
TEST_F(LogFilesTest, PlatformRunnerEndsInStorageFullAndStillReconnects) {
    platformRunner();
    Host host([this](uint32_t s) { note(s); });
    OrvaneLogCollection collection(host);
    ASSERT_EQ(collection.start(), 0);
    runTicks(collection, host);
    EXPECT_EQ(statuses, (std::vector<uint32_t>{5, 6, 7, 8, 2}));
    EXPECT_EQ(warnings, (std::vector<std::string>{"WMID_STORAGE_FULL_ERROR"}));
    EXPECT_EQ(linkNotices(), (std::vector<std::string>{"Disconnect", "Connect"}));
    EXPECT_FALSE(host.timer);
}

TEST_F(LogFilesTest, StopDuringArchiveGivesStoppedAndBusyStartIsRefused) {
    std::mutex hold;
    std::unique_lock<std::mutex> held(hold);
    fakeRunner("x");
    // The runner looks up the gate at each call, so setting it after fakeRunner() works. While the
    // test holds the mutex, the archive command cannot return, which pins the executer in
    // STATUS_ARCHIVING.
    gate = [&] {
        if (OrvaneLogFileExecuter::getInstance().getStatus() == OrvaneLogFileExecuter::STATUS_ARCHIVING)
            std::lock_guard<std::mutex> wait(hold);
    };
    Host host([this](uint32_t s) { note(s); });
    OrvaneLogCollection collection(host);
    ASSERT_EQ(collection.start(), 0);
    OrvaneLogFileExecuter& executer = OrvaneLogFileExecuter::getInstance();
    ASSERT_TRUE(tmstest::waitFor([&] {
        collection.onTimer();
        return executer.getStatus() == OrvaneLogFileExecuter::STATUS_ARCHIVING;
    }));
    EXPECT_EQ(executer.archiveLogFile(""), (kerr_t)0x80000000);  // a step is in progress

    // A second start while busy: the warning, no second "Disconnect".
    Host other([](uint32_t) {});
    OrvaneLogCollection second(other);
    EXPECT_EQ(second.start(), (kerr_t)0x80000000);
    EXPECT_EQ(warnings, (std::vector<std::string>{"WMID_LOG_FILE_BUSY"}));

    ASSERT_EQ(collection.stop(), 0);
    // The archive command is still blocked, so the stop is only a request at this point.
    // STATUS_STOPPED comes once the command has returned and the driver has ticked on.
    EXPECT_EQ(executer.getStatus(), (uint32_t)OrvaneLogFileExecuter::STATUS_STOP_REQUESTED);
    // Must come before runTicks, or the archive step would never end and the wait would run out.
    held.unlock();
    runTicks(collection, host);
    EXPECT_EQ(executer.getStatus(), (uint32_t)OrvaneLogFileExecuter::STATUS_STOPPED);
    // A single pair also shows that the refused second start sent no notice.
    EXPECT_EQ(linkNotices(), (std::vector<std::string>{"Disconnect", "Connect"}));
}

TEST_F(LogFilesTest, StatusAndQuotingRules) {
    OrvaneLogFileExecuter& executer = OrvaneLogFileExecuter::getInstance();
    EXPECT_EQ(executer.setStatus(12), (kerr_t)0x80000000);
    EXPECT_EQ(executer.setStatus(4), 0);
    EXPECT_FALSE(executer.isBusy());
    // With the executer idle at 4, a stop request has nothing to wait for and the status falls to
    // 0.
    EXPECT_EQ(executer.setStatusForStop(), 0);
    EXPECT_EQ(executer.getStatus(), 0u);
    EXPECT_EQ(executer.setStatus(6), 0);
    // Refused at 6 with the status left alone, yet accepted at 7, where it also creates "./log".
    EXPECT_EQ(executer.initialize(), (kerr_t)0x80000000);
    EXPECT_EQ(executer.getStatus(), 6u);
    EXPECT_EQ(executer.setStatus(7), 0);
    EXPECT_EQ(executer.initialize(), 0);
    EXPECT_TRUE(coretest::exists(m_Dir / "log"));
    EXPECT_EQ(executer.clearDirFiles(""), (kerr_t)0x80000000);
    // Each single quote closes the quoted text, adds an escaped quote and opens it again: a'b
    // becomes 'a'\''b'. Inside single quotes the shell leaves $(x) unexpanded.
    EXPECT_EQ(OrvaneLogFileExecuter::shellQuote("a'b $(x)"), "'a'\\''b $(x)'");

    fakeRunner("ok");
    ASSERT_EQ(executer.archiveLogFile(""), 0);  // an empty destination archives "./log"
    ASSERT_TRUE(tmstest::waitFor([&] { return executer.getStatus() == OrvaneLogFileExecuter::STATUS_ARCHIVED; }));
    // rfind with position 0 can match only at the start, so this is a prefix test and the archive
    // text after -p is not compared.
    EXPECT_EQ(commands.back().rfind("./zip_dev_log.sh -e './log' -p '", 0), 0u);
    ASSERT_EQ(executer.archiveLogFile("/x';touch pwned;'"), 0);
    ASSERT_TRUE(tmstest::waitFor([&] { return executer.getScriptCommand().empty(); }));
    // Both quotes in the destination are escaped, so the semicolons and the touch stay inside one
    // -e argument.
    EXPECT_EQ(commands.back().rfind("./zip_dev_log.sh -e '/x'\\'';touch pwned;'\\''' -p ", 0), 0u);
}

}  // namespace
