// The console services through the "DeviceControl" thread: "SaveLog" over a
// fake command runner (and the platform's, which prints nothing), and the
// network reset of "Initialize" "All", with the "Sync" probe recording the
// link notices. Each test runs in its scratch folder, where "./log" is made.
#include <gtest/gtest.h>
#include <string.h>
#include <unistd.h>

#include <mutex>
#include <string>
#include <vector>

#include "OrvaneCore/OrvaneLogFileExecuter.h"
#include "OrvaneCore/OrvaneServiceHooks.h"
#include "device_control_fixture.h"

using namespace ORVANE;
using dctest::waitFor;

namespace {

class DeviceControlServices : public dctest::DeviceControlTest {
protected:
    void SetUp() override {
        dctest::DeviceControlTest::SetUp();
        ASSERT_NE(getcwd(m_Cwd, sizeof m_Cwd), nullptr);
        ASSERT_EQ(chdir(m_Dir.path().c_str()), 0);
        OrvaneLogFileExecuter::getInstance().test_Reset();
        setServiceWarningSink([this](const char* id) {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Warnings.push_back(id);
        });
    }
    void TearDown() override {
        OrvaneLogFileExecuter::getInstance().test_Reset();
        OrvaneLogFileExecuter::setCommandRunner(nullptr);
        setServiceWarningSink(nullptr);
        dctest::DeviceControlTest::TearDown();
        ASSERT_EQ(chdir(m_Cwd), 0);
    }
    void note(uint32_t s) {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (m_Statuses.empty() || m_Statuses.back() != s) m_Statuses.push_back(s);
    }
    // The collection steps on device control's 100 ms timer, the clock held:
    // the status each step ends in (`ends`, in order) stays until the case
    // moves the clock on, so each is seen and noted before the next step
    // starts. The busy statuses between are the runner's to note.
    void stepThrough(std::vector<uint32_t> ends) {
        for (uint32_t end : ends) {
            ASSERT_TRUE(waitStatus(end)) << end;
            note(end);
            oswrap_test_Advance1ms(100);
        }
    }
    std::vector<uint32_t> statuses() {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Statuses;
    }
    std::vector<std::string> warnings() {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Warnings;
    }
    std::vector<std::string> linkNotices() {
        std::vector<std::string> out;
        for (const dctest::Received& r : m_Sync->received())
            if (r.command == "Disconnect" || r.command == "Connect") out.push_back(r.command);
        return out;
    }
    bool waitStatus(uint32_t s) {
        return waitFor([&] { return OrvaneLogFileExecuter::getInstance().getStatus() == s; }, 20000);
    }

    char m_Cwd[4096];
    std::mutex m_Mutex;
    std::vector<uint32_t> m_Statuses;
    std::vector<std::string> m_Warnings;
};

TEST_F(DeviceControlServices, SaveLogRunsEveryStepSavesTheProjectAndReconnects) {
    std::vector<std::string> commands;
    OrvaneLogFileExecuter::setCommandRunner([&](std::string& out, const char* command) {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            commands.push_back(command);
        }
        note(OrvaneLogFileExecuter::getInstance().getStatus());  // the busy status of the step
        out = "done\n";
        return 0;
    });
    start();
    holdClock();
    coretest::makeDir(m_Dir / "log");
    coretest::writeFile(m_Dir / "log/old.txt", "old");
    m_Gui->sendCommand("SaveLog", {{"Operation", "Start"}});
    stepThrough({OrvaneLogFileExecuter::STATUS_GENERATED, OrvaneLogFileExecuter::STATUS_ARCHIVED,
                 OrvaneLogFileExecuter::STATUS_DONE});
    ASSERT_TRUE(waitFor([&] { return linkNotices().size() == 2; }));
    EXPECT_EQ(statuses(), (std::vector<uint32_t>{6, 7, 8, 9, 10, 1}));
    EXPECT_EQ(linkNotices(), (std::vector<std::string>{"Disconnect", "Connect"}));
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[1].rfind("./zip_dev_log.sh -e '" + (m_Dir / "storage") + "' -p '", 0), 0u);
    EXPECT_FALSE(coretest::exists(m_Dir / "log/old.txt"));
    EXPECT_TRUE(coretest::exists(m_Dir / "log/ProjectFile_LogSaved.rv8f") ||
                coretest::exists(m_Dir / "log/ProjectFile_LogSaved"));
    EXPECT_TRUE(warnings().empty());
}

TEST_F(DeviceControlServices, ThePlatformRunnerEndsInStorageFullAndTheLinkComesBack) {
    start();
    holdClock();
    m_Gui->sendCommand("SaveLog", {{"Operation", "Start"}});
    stepThrough({OrvaneLogFileExecuter::STATUS_GENERATED, OrvaneLogFileExecuter::STATUS_FAILED});
    ASSERT_TRUE(waitFor([&] { return linkNotices().size() == 2; }));
    EXPECT_EQ(statuses(), (std::vector<uint32_t>{7, 2}));
    // The step's task raises the warning just after it sets the status that
    // ends the collection, so it may come after the link's notices.
    ASSERT_TRUE(waitFor([&] { return !warnings().empty(); }));
    EXPECT_EQ(warnings(), (std::vector<std::string>{"WMID_STORAGE_FULL_ERROR"}));
    EXPECT_EQ(linkNotices(), (std::vector<std::string>{"Disconnect", "Connect"}));
}

TEST_F(DeviceControlServices, StopDuringTheArchiveAndAStartWhileBusy) {
    std::mutex hold;
    std::unique_lock<std::mutex> held(hold);
    // The archive step is held by its command: the status may already have
    // moved on to the stop request when the step's task comes to run it.
    OrvaneLogFileExecuter::setCommandRunner([&](std::string& out, const char* command) {
        if (strncmp(command, "./zip_dev_log.sh", 16) == 0) std::lock_guard<std::mutex> wait(hold);
        out = "x";
        return 0;
    });
    start();
    m_Gui->sendCommand("SaveLog", {{"Operation", "Start"}});
    ASSERT_TRUE(waitStatus(OrvaneLogFileExecuter::STATUS_ARCHIVING));
    m_Gui->sendCommand("SaveLog", {{"Operation", "Start"}});
    ASSERT_TRUE(waitFor([&] { return !warnings().empty(); }));
    EXPECT_EQ(warnings(), (std::vector<std::string>{"WMID_LOG_FILE_BUSY"}));
    m_Gui->sendCommand("SaveLog", {{"Operation", "Stop"}});
    ASSERT_TRUE(waitStatus(OrvaneLogFileExecuter::STATUS_STOP_REQUESTED));
    held.unlock();
    ASSERT_TRUE(waitStatus(OrvaneLogFileExecuter::STATUS_STOPPED));
    ASSERT_TRUE(waitFor([&] { return linkNotices().size() == 2; }));
    EXPECT_EQ(linkNotices(), (std::vector<std::string>{"Disconnect", "Connect"}));
}

TEST_F(DeviceControlServices, InitializeAllSetsTheConsoleNetworkBackToItsDefault) {
    start();
    m_Gui->sendCommand("Initialize", {{"Target", "All"}});
    TMS::AbstractMessage config;
    ASSERT_TRUE(m_Sync->waitMessage("ConfigNetwork", &config));
    EXPECT_EQ(config.data("isDHCP").toInt32(), 0);
    EXPECT_STREQ(config.data("IPAddress").toString(), "192.168.0.2");
    EXPECT_STREQ(config.data("Netmask").toString(), "255.255.255.0");
    EXPECT_STREQ(config.data("Gateway").toString(), "192.168.0.1");
}

}  // namespace
