// Brightness banks and power saving: the LED groups follow the selected
// bank, the panel goes to a third of its brightness after the bank's idle
// time and comes back on the next operation or a cleared status.
#include "OrvaneHUI/OrvaneHUIViewLayerBase.h"
#include "UI/PLIO/App/AppLed.h"
#include "panel_fixture.h"

using namespace huitest;

namespace {

const char kSelect[] = "/StaticSetup/Brightness:0/Select:0";
const char kLevel0[] = "/StaticSetup/Brightness:0/Bank:0/PanelBrightness:0";
const char kLevel1[] = "/StaticSetup/Brightness:0/Bank:1/PanelBrightness:0";
const char kSeconds0[] = "/StaticSetup/Brightness:0/Bank:0/PowerSavingSecond:0";
const char kSeconds1[] = "/StaticSetup/Brightness:0/Bank:1/PowerSavingSecond:0";
const char kStatus[] = "/ConsoleStatus/Brightness:0/PowerSaving:0";

class PanelPowerSaveTest : public PanelStoreTest {
protected:
    void SetUp() override {
        PanelStoreTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(startRunning());
        ASSERT_NO_FATAL_FAILURE(bindStore());
        ASSERT_EQ(system->onChangeRunMode(0), 0);
        set(kSelect, 0u);
        set(kLevel0, 20u);
        set(kLevel1, 5u);
        set(kSeconds0, 60u);
        pump();
    }
    void set(const char* address, unsigned int value) {
        write(address, KVariant(value));
        (void)system->onChangeMMSParam();
    }

    unsigned int viewPowerSave() {
        HUISYSTEM::ViewHolder* holder = system->viewHolder(HUISYSTEM::HUIString("baseLayer"));
        return static_cast<ORVANE::OrvaneHUIViewLayerBase*>(holder->view())->powerSaveMode();
    }
    // Idle from now until the first check past the idle time.
    void idleIntoPowerSave(unsigned int seconds) {
        tick(seconds * 1000);
        ASSERT_FALSE(system->isPowerSave()) << "not at exactly the idle time";
        tick();
        ASSERT_TRUE(system->isPowerSave());
        pump();
    }
};

}  // namespace

TEST_F(PanelPowerSaveTest, IdleTimeDimsTheLedsAndTellsViewAndStatusUntilAKey) {
    EXPECT_TRUE(groupSent(1, 4095));
    EXPECT_TRUE(groupSent(4, 2303));
    EXPECT_EQ(system->powerSaveKind(), 1u);
    ASSERT_NO_FATAL_FAILURE(idleIntoPowerSave(60));
    EXPECT_TRUE(groupSent(1, 1365));
    EXPECT_TRUE(groupSent(4, 767));
    EXPECT_EQ(viewPowerSave(), 1u);
    EXPECT_EQ(read(kStatus), 1u);
    EXPECT_EQ(logCount("[i] OrvaneHUISystem::onChangePowerSaveMode(1)\n"), 1);

    emulator.sendPlio(0x41, {0x10, 0x00, 0x01});
    ASSERT_TRUE(waitReal([&] {
        tick();
        return !system->isPowerSave();
    }));
    pump();
    EXPECT_TRUE(groupSent(1, 4095));
    EXPECT_EQ(viewPowerSave(), 0u);
    EXPECT_EQ(read(kStatus), 0u);
    // The key restarted the wait: the whole idle time again.
    ASSERT_NO_FATAL_FAILURE(idleIntoPowerSave(60));
}

TEST_F(PanelPowerSaveTest, TheIdleTimeChoosesTheKindAndNeverEndsPowerSave) {
    const struct {
        unsigned int seconds, kind;
    } rows[] = {{1799, 1}, {1800, 2}, {0xFFFF, 0}, {30, 1}};
    for (const auto& r : rows) {
        set(kSeconds0, r.seconds);
        EXPECT_EQ(system->powerSaveKind(), r.kind) << r.seconds;
        EXPECT_EQ(system->powerSaveSeconds(), r.seconds) << r.seconds;
    }
    set(kSeconds0, 1800);
    ASSERT_NO_FATAL_FAILURE(idleIntoPowerSave(1800));
    EXPECT_EQ(read(kStatus), 2u);
    EXPECT_EQ(viewPowerSave(), 2u);
    set(kSeconds0, 0xFFFF);
    pump();
    EXPECT_FALSE(system->isPowerSave());
    EXPECT_EQ(read(kStatus), 0u);
    EXPECT_EQ(viewPowerSave(), 0u);
    tick(100000);
    EXPECT_FALSE(system->isPowerSave()) << "never";
}

TEST_F(PanelPowerSaveTest, TheStatusClearedOrATimerResetEndsPowerSave) {
    ASSERT_NO_FATAL_FAILURE(idleIntoPowerSave(60));
    set(kStatus, 2u);
    EXPECT_TRUE(system->isPowerSave()) << "a non-zero status from outside does nothing";
    set(kStatus, 0u);
    EXPECT_FALSE(system->isPowerSave());
    ASSERT_NO_FATAL_FAILURE(idleIntoPowerSave(60));
    TMS::AbstractMessage reset;
    (void)reset.initialize(TMS::MSG_TYPE_USER, 0);
    (void)reset.addData("CommandName", "PowerSaving");
    (void)reset.addData("Operation", "TimerReset");
    EXPECT_EQ(system->onReceiveMessage(reset), 0);
    EXPECT_FALSE(system->isPowerSave());
    // An operation outside power save only restarts the wait.
    tick(30000);
    EXPECT_EQ(system->onReceiveMessage(reset), 0);
    tick(59990);
    EXPECT_FALSE(system->isPowerSave());
}

TEST_F(PanelPowerSaveTest, TheSelectedBankGivesLevelAndIdleTime) {
    set(kSeconds1, 100);
    set(kSelect, 1u);
    EXPECT_TRUE(groupSent(1, 96)) << "bank 1's level 5";
    EXPECT_EQ(system->powerSaveSeconds(), 100);
    ASSERT_NO_FATAL_FAILURE(idleIntoPowerSave(100));
    EXPECT_TRUE(groupSent(1, 32));
}

// The held clock starts shortly before its wrap, so that the idle time
// crosses it.
class PanelPowerSaveWrapTest : public PanelPowerSaveTest {
protected:
    void SetUp() override {
        m_StartCount = 0xFFFFFFFFu - 40000;
        PanelPowerSaveTest::SetUp();
    }
};

TEST_F(PanelPowerSaveWrapTest, AClockWrapStartsNothingEarly) {
    ASSERT_GE(nowMs(), m_StartCount) << "the start-up took the clock past its wrap";
    set(kSeconds0, 61);
    set(kSeconds0, 60);
    tick(30000);
    EXPECT_FALSE(system->isPowerSave());
    ASSERT_NO_FATAL_FAILURE(idleIntoPowerSave(30));
}

TEST_F(PanelPowerSaveTest, TheStoreGoingAwayAndComingBackBindsTheParametersAgain) {
    ASSERT_EQ(system->onChangeMMSStatus(2), 0);
    // Without the store nothing is bound: the LEDs keep their brightness.
    EXPECT_EQ(system->update(true, false, 0), 0);
    tick(120000);
    pump();
    EXPECT_TRUE(system->isPowerSave()) << "the idle time stays as it was";
    // The store back: the level parameter is bound anew and followed.
    ASSERT_EQ(system->onChangeMMSStatus(1), 0);
    pump();
    set(kLevel0, 12u);
    EXPECT_TRUE(groupSent(1, 409)) << "a third of level 12 in power save, not " << sentGroupValue(1);
}
