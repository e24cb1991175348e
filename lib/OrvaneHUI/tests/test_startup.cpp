// The panel start-up: detection attempts of three steps each, an answer
// taken as soon as it is there, the board answering late or never, the
// editor's start without detection, and what the system publishes once it
// runs.
#include <algorithm>

#include "panel_fixture.h"

using namespace huitest;
using ORVANE::OrvaneHUISystem;

namespace {
const char kDetecting[] = "#################### [HUI] Panel detecting...\n";
}

TEST_F(PanelTest, ABoardAnsweringTheThirdAttemptIsDetectedAndTheConfiguredTypeBecomesRV8S) {
    info()->test_SetProductType(ORVANE::PRODUCT_NONE);
    info()->test_SetDetectedProductType(ORVANE::PRODUCT_NONE);
    (void)info()->setVersion(ORVANE::VERSION_PNFD, 0u);
    emulator.setSilent(true);
    ASSERT_NO_FATAL_FAILURE(startSystem());
    EXPECT_EQ(system->startupState(), (unsigned int)OrvaneHUISystem::STARTUP_WAIT_DETECTION);
    // The first attempt's starts (the registration asks for one as well,
    // sent together with the attempt's when both were asked for before the
    // reader's first turn) are all out and at the board before what it saw
    // is cleared.
    const PLIO::AppControl& control = *system->subCpu().controlApp();
    ASSERT_TRUE(waitReal([&] {
        bool more = true;
        const unsigned int sent = control.plioStartsSent(&more);
        return !more && sent > 0 && controlFrames(0x01).size() == sent;
    }));
    emulator.clear();
    for (int i = 0; i < 3; ++i) startupTick();
    EXPECT_EQ(logCount(kDetecting), 2);
    // The attempt's start and, behind it, the profile query whose answer is
    // the detection: both are at the board, unanswered, before it answers
    // again, or the second attempt would find it.
    ASSERT_TRUE(waitReal([&] {
        const std::vector<Bytes> sent = emulator.payloadsOf(0x01);
        const auto start = std::find_if(sent.begin(), sent.end(), [](const Bytes& b) { return !b.empty() && b[0] == 0x01; });
        return start != sent.end() &&
               std::any_of(start, sent.end(), [](const Bytes& b) { return !b.empty() && b[0] == 0x04; });
    }));
    EXPECT_EQ(controlFrames(0x01).size(), 1u);
    emulator.setSilent(false);
    for (int i = 0; i < 3; ++i) startupTick();
    EXPECT_EQ(logCount(kDetecting), 3);
    ASSERT_TRUE(waitReal([&] { return system->subCpu().isConnected(); }));
    EXPECT_EQ(controlFrames(0x01).size(), 2u) << "one PLIO start per further attempt";
    EXPECT_FALSE(system->isStarted());
    for (int i = 0; i < 3 && system->startupState() != OrvaneHUISystem::STARTUP_RUNNING; ++i) startupTick();
    for (int i = 0; i < 6 && system->startupState() != OrvaneHUISystem::STARTUP_RUNNING; ++i) startupTick();
    ASSERT_EQ(system->startupState(), (unsigned int)OrvaneHUISystem::STARTUP_RUNNING);
    EXPECT_EQ(logCount(kDetecting), 3);
    EXPECT_EQ(system->getConnectionPattern(), 0x80u);
    EXPECT_EQ(observer.checked.load(), 1);
    EXPECT_EQ(system->updateState(), (unsigned int)OrvaneHUISystem::UPDATE_NOT_NEEDED) << "the update check ran";
    EXPECT_TRUE(system->isStarted());
    EXPECT_EQ(info()->productType(), ORVANE::PRODUCT_RV8S);
    EXPECT_EQ(info()->productType(ORVANE::PRODUCT_TYPE_SUGGESTED), ORVANE::PRODUCT_NONE);
    EXPECT_TRUE(system->isConnectionProper());
    EXPECT_NE(info()->version(ORVANE::VERSION_PNFD), 0u) << "the board's version byte is stored";
}

// The start-up does not wait out its 2 s steps for what has come: the
// board's answer and its started applications are taken at the next poll.
TEST_F(PanelTest, AnAnsweringBoardIsTakenAtThePollAfterItsAnswer) {
    ASSERT_NO_FATAL_FAILURE(startSystem());
    EXPECT_EQ(system->startupState(), (unsigned int)OrvaneHUISystem::STARTUP_WAIT_DETECTION);
    ASSERT_TRUE(waitReal([&] { return system->subCpu().isConnected(); }));
    tick(OrvaneHUISystem::STARTUP_POLL_MS);
    EXPECT_EQ(system->startupState(), (unsigned int)OrvaneHUISystem::STARTUP_WAIT_APPLICATIONS);
    ASSERT_TRUE(waitReal([&] { return system->subCpu().isApplicationStarted(); }));
    tick(OrvaneHUISystem::STARTUP_POLL_MS);
    EXPECT_EQ(system->startupState(), (unsigned int)OrvaneHUISystem::STARTUP_RUNNING);
    EXPECT_EQ(logCount(kDetecting), 1);
    EXPECT_EQ(system->getConnectionPattern(), 0x80u);
}

TEST_F(PanelTest, ASilentBoardIsGivenUpAfterFiveAttemptsAndTheConsoleRunsWithoutIt) {
    info()->test_SetProductType(ORVANE::PRODUCT_NONE);
    info()->test_SetDetectedProductType(ORVANE::PRODUCT_NONE);
    emulator.setSilent(true);
    ASSERT_NO_FATAL_FAILURE(startSystem());
    int ticks = 0;
    while (system->startupState() != OrvaneHUISystem::STARTUP_WAIT_APPLICATIONS && ticks < 40) {
        startupTick();
        ++ticks;
    }
    EXPECT_EQ(ticks, 15) << "five attempts of three steps, the configuring one included";
    EXPECT_EQ(logCount(kDetecting), 5);
    for (int i = 0; i < 4; ++i) startupTick();
    EXPECT_EQ(system->startupState(), (unsigned int)OrvaneHUISystem::STARTUP_WAIT_APPLICATIONS);
    startupTick();
    EXPECT_EQ(system->startupState(), (unsigned int)OrvaneHUISystem::STARTUP_RUNNING);
    EXPECT_EQ(logCount("########### application replay timeout has exceeded\n"), 1);
    EXPECT_EQ(system->getConnectionPattern(), 0u);
    EXPECT_FALSE(system->isConnectionProper());
    EXPECT_EQ(observer.checked.load(), 1);
    EXPECT_EQ(info()->productType(), ORVANE::PRODUCT_NONE);
}

TEST_F(PanelTest, TheEditorStartsWithoutDetectionOrSyncTimer) {
    info()->test_SetApplicationType(ORVANE::APPLICATION_EDITOR);
    emulator.setSilent(true);
    ASSERT_NO_FATAL_FAILURE(startSystem());
    EXPECT_EQ(system->startupState(), (unsigned int)OrvaneHUISystem::STARTUP_WAIT_APPLICATIONS);
    EXPECT_EQ(system->getTimer(OrvaneHUISystem::TIMER_SYNC)->getTimerId(), 0xFFFFFFFFu);
    for (int i = 0; i < 5; ++i) startupTick();
    EXPECT_EQ(system->startupState(), (unsigned int)OrvaneHUISystem::STARTUP_RUNNING);
    EXPECT_EQ(logCount(kDetecting), 0);
    EXPECT_EQ(info()->productType(ORVANE::PRODUCT_TYPE_SUGGESTED), ORVANE::PRODUCT_NONE);
}

TEST_F(PanelTest, NoPanelPortMeansNoStartAndEveryOperationRefused) {
    (void)COMM::setCommPortDevice(0, "/nonexistent/panel");
    system.reset(new ORVANE::OrvaneHUISystem());
    EXPECT_EQ(system->initialize(observer, nullptr, &timers), (kerr_t)0x80000000);
    EXPECT_EQ(logCount("cannot open the panel port"), 1);
    EXPECT_EQ(system->startupState(), (unsigned int)OrvaneHUISystem::STARTUP_NONE);
    TMS::AbstractMessage message;
    (void)message.initialize(TMS::MSG_TYPE_USER, 0x10000000);
    EXPECT_EQ(system->onReceiveMessage(message), (kerr_t)0x80000000);
    EXPECT_EQ(system->checkShortCutOnBootTime(), (kerr_t)0x80000000);
    EXPECT_EQ(system->finalize(), (kerr_t)0x80000000);
}
