// The GUI root following the system: command answers, the system
// information through the bridge, the store coming and going, the last
// module per channel category.
#include <QSignalSpy>

#include "OrvaneDIO/tests/driver_call_recorder.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "WMSG/WarningManager.h"
#include "warning_recorder.h"

#include "gui_root_fixture.h"

namespace {

// Builds a user message from name and value pairs. The id defaults to 0, the one id the root acts
// on in these tests; a case passes another id to show that the message is ignored.
TMS::AbstractMessage command(std::initializer_list<std::pair<const char*, const char*>> items, unsigned int id = 0) {
    TMS::AbstractMessage m;
    (void)m.initialize(TMS::MSG_TYPE_USER, id);
    for (const auto& i : items) (void)m.addData(i.first, i.second);
    return m;
}

// Keeps only the notify entries, in the order they were recorded, so refreshes, opens and closes
// do not disturb a comparison of the whole list.
QStringList notifications(const QStringList& requests) {
    QStringList out;
    for (const QString& r : requests)
        if (r.startsWith(QLatin1String("notify:"))) out << r;
    return out;
}

class RootStateTest : public guiroot::GUIRootTest {
protected:
    bool withSystemInfo() const override { return true; }
    // A fatal failure in the base SetUp only returns from that function, so it is tested before
    // system is used.
    void SetUp() override {
        guiroot::GUIRootTest::SetUp();
        if (HasFatalFailure()) return;
        // The root hands the system information on only once it runs.
        ASSERT_EQ(system->start(TMS::AbstractMessage::getNullDataMap()), 0);
    }

    // Counts exact matches in the log that the fixture's root keeps of what it handled, since the
    // start of the test.
    int count(const std::string& what) const {
        return (int)std::count(root->handled.begin(), root->handled.end(), what);
    }
};

}  // namespace

TEST_F(RootStateTest, CommandAnswersNotifyTheirViews) {
    // The second item of each row must be its Target, as the failure text prints items[1]. The
    // expected lists are compared in order. The rows also show that the command name must match in
    // full ("Re:InitializeX" gets nothing) and that a system backup is answered for the reason
    // FaderCalib but not for Reboot.
    struct Case {
        std::vector<std::pair<const char*, const char*>> items;
        unsigned int id;
        QStringList expected;
    } cases[] = {
        {{{"CommandName", "Re:Initialize"}, {"Target", "All"}},
         0,
         {"notify:LayerDiagUpper/View_ConfirmInitializeMemory", "notify:LayerDiag/View_Diag"}},
        {{{"CommandName", "Re:Initialize"}, {"Target", "Current"}},
         0,
         {"notify:LayerDiagUpper/View_ConfirmInitializeMemory"}},
        {{{"CommandName", "Re:Initialize"}, {"Target", "Dante"}},
         0,
         {"notify:LayerDiagUpper/View_ConfirmInitializeMemory"}},
        {{{"CommandName", "Re:Initialize"}, {"Target", "System"}}, 0, {}},
        {{{"CommandName", "Re:Initialize"}, {"Target", "All"}}, 5, {}},
        {{{"CommandName", "Re:Backup"}, {"Target", "System"}, {"Reason", "FaderCalib"}},
         0,
         {"notify:LayerDiag/View_Maintenance", "notify:LayerDiag/View_Diag"}},
        {{{"CommandName", "Re:Backup"}, {"Target", "System"}, {"Reason", "Reboot"}}, 0, {}},
        {{{"CommandName", "Re:InitializeX"}, {"Target", "All"}}, 0, {}},
    };
    for (const Case& c : cases) {
        TMS::AbstractMessage m;
        (void)m.initialize(TMS::MSG_TYPE_USER, c.id);
        for (const auto& i : c.items) (void)m.addData(i.first, i.second);
        // Without the clear, notices of earlier rows would count for this one.
        console->recorder().requests.clear();
        root->onReceiveMessage(m);
        // The notifications are posted, so none would be on record before the pump.
        rig::pumpPosted();
        EXPECT_EQ(notifications(console->recorder().requests), c.expected) << c.items[1].second << " id " << c.id;
    }
}

TEST_F(RootStateTest, SaveLoadFlagFollowsStartAndEndOfEitherCommand) {
    QSignalSpy changed(root.get(), &ORVANE::OrvaneGUISystem::executingSaveLoadChanged);
    root->onReceiveMessage(command({{"CommandName", "LoadProject"}, {"Status", "Start"}}));
    EXPECT_TRUE(root->isExecutingSaveLoad());
    // Any status other than Start or End leaves the flag as it was, and an End from SaveProject
    // clears what LoadProject started: both commands share one flag.
    root->onReceiveMessage(command({{"CommandName", "SaveProject"}, {"Status", "Running"}}));
    EXPECT_TRUE(root->isExecutingSaveLoad());
    root->onReceiveMessage(command({{"CommandName", "SaveProject"}, {"Status", "End"}}));
    EXPECT_FALSE(root->isExecutingSaveLoad());
    // Three messages give three signals although the flag changes only twice, so a receiver must
    // not take the signal as proof of a new value.
    EXPECT_EQ(changed.count(), 3);
    // Another thread's id: not looked at.
    root->onReceiveMessage(command({{"CommandName", "LoadProject"}, {"Status", "Start"}}, 1));
    EXPECT_FALSE(root->isExecutingSaveLoad());
    EXPECT_EQ(changed.count(), 3);
}

TEST_F(RootStateTest, SaveLoadProgressGoesToItsViewUnlessItFailed) {
    rig::HookHolder& progress = console->addView("View_ConfirmProgressBarSaveLoad", "LayerConfirmation", true);
    ASSERT_EQ(root->openView(QStringLiteral("View_ConfirmProgressBarSaveLoad"), {}), 0);
    (void)root->notifySaveLoadStatus(1u, 5u, 10u, "a.rv8", "Saving", false, 0u);
    rig::pumpPosted();
    EXPECT_EQ(progress.view()->lastNotification.value("_Current"), QVariant(5u));
    (void)root->notifySaveLoadStatus(1u, 5u, 10u, "a.rv8", "Saving", true, 0x80000000u);
    rig::pumpPosted();
    // A failed report carries the status alone. Without _Current and _Message the dialog can tell
    // it from a progress step.
    EXPECT_EQ(progress.view()->lastNotification.value("_Result"), QVariant(0x80000000u));
    EXPECT_FALSE(progress.view()->lastNotification.contains("_Current"));
    EXPECT_FALSE(progress.view()->lastNotification.contains("_Message"));

    (void)root->notifyLoadPreCheckResult(MMSFUNC::LoadPreCheckResult{1001, 3, 20});
    rig::pumpPosted();
    const QVariant estimate = progress.view()->lastNotification.value("_EstimatedLoadResult");
    // Checked first because QVariant::value gives a default-built struct on a type mismatch, which
    // would only show up as a wrong number.
    ASSERT_TRUE(estimate.canConvert<MMSFUNC::LoadPreCheckResult>());
    EXPECT_EQ(estimate.value<MMSFUNC::LoadPreCheckResult>().bankA, 1001u);
    // The type must also be registered under its written name, so that a lookup by string gives
    // the same id as the compiled type.
    EXPECT_EQ(QMetaType::type("MMSFUNC::LoadPreCheckResult"), qMetaTypeId<MMSFUNC::LoadPreCheckResult>());
}

TEST_F(RootStateTest, RebootAnswerClosesTheEditorAndResetsTheConsole) {
    diotest::DriverCallRecorder drivers;
    const auto reboot = command({{"CommandName", "Re:Backup"}, {"Target", "All"}, {"Reason", "Reboot"}});
    root->onReceiveMessage(reboot);
    // As an editor the root makes no driver call for the same message that resets the console as
    // firmware.
    EXPECT_TRUE(drivers.take().empty());
    ORVANE::OrvaneProductInfo::getInstance()->test_SetApplicationType(ORVANE::APPLICATION_FIRMWARE);
    root->onReceiveMessage(reboot);
    EXPECT_EQ(drivers.take(), std::vector<std::string>{"rebootSystem 0"});
    // The application type belongs to a singleton, so it is put back for the tests that follow.
    ORVANE::OrvaneProductInfo::getInstance()->test_SetApplicationType(ORVANE::APPLICATION_EDITOR);
}

TEST_F(RootStateTest, RunModeTransitionsOnlyWhileTheProductIsReady) {
    publish({{"RunMode", 1}});
    // The logged number is the run mode plus one: mode 1 would give "transition:2", mode 0 gives
    // "transition:1" and mode 2 gives "transition:3".
    EXPECT_EQ(count("transition:2"), 0) << "product not ready";
    publish({{"RunMode", 0}});
    // Becoming ready is itself a trigger: it runs the transition for the mode already in force,
    // here 0.
    publish({{"ProductState", 1}});
    EXPECT_EQ(count("transition:1"), 1);
    publish({{"RunMode", 2}});
    EXPECT_EQ(count("transition:3"), 1);
    EXPECT_EQ(root->runMode(), 2u);
    EXPECT_EQ(root->previousRunMode(), 0u);
}

TEST_F(RootStateTest, DebugStateRaisesCaptureWarningsOnlyOnAChangeOfTheFlag) {
    guitest::WarningRecorder raised;
    WMSG::WarningManager* warnings = WMSG::WarningManager::getInstance();
    // The recorder is a local object, so it has to be unregistered before the test returns.
    ASSERT_EQ(warnings->registCallback(raised), 0);
    struct Step {
        unsigned int value;
        bool enabled;
        std::vector<std::string> raised;
    } steps[] = {
        {1, true, {"WMID_CAPTURE_ENABLED"}},
        {2, true, {"WMID_CAPTURE_ENABLED"}},
        {0, false, {"WMID_CAPTURE_ENABLED", "WMID_CAPTURE_DISABLED"}},
    };
    for (const Step& s : steps) {
        console->recorder().requests.clear();
        publish({{"DebugState", s.value}});
        EXPECT_EQ(root->isCaptureEnabled(), s.enabled) << s.value;
        EXPECT_EQ(raised.all(), s.raised) << s.value;
        EXPECT_TRUE(console->recorder().requests.contains("refresh:<null>")) << s.value;
    }
    (void)warnings->unregistCallback(raised);
}

TEST_F(RootStateTest, StoreReadyRunsItsListInOrderAndReleaseLetsTheCoresGo) {
    console->recorder().requests.clear();
    publish({{"MMSState", 1}});
    ASSERT_NE(root->modelCore(0), nullptr);
    std::vector<std::string> ready;
    // The "param" entries are left out, so that only the start-up steps and their order are
    // compared.
    for (const std::string& h : root->handled)
        if (h != "param") ready.push_back(h);
    EXPECT_EQ(ready, (std::vector<std::string>{"calibrate", "homeLED:on", "keyManager", "sceneFacade", "blink"}));
    EXPECT_EQ(UIWidgets::DrawHelper::colorTone(), UIWidgets::COLOR_TONE_0);
    EXPECT_TRUE(root->isDCAListTimerRunning());
    EXPECT_TRUE(root->isWarningTimerRunning());
    EXPECT_TRUE(console->recorder().requests.contains("open:View_SystemMessage"));

    // State 2 releases the cores that state 1 built, so a pointer from modelCore must not be kept
    // across this change.
    publish({{"MMSState", 2}});
    EXPECT_EQ(count("release"), 1);
    EXPECT_EQ(root->modelCore(0), nullptr);
}

TEST_F(RootStateTest, LastModuleKeepsItsEntryForModulesOutOfRange) {
    struct Case {
        unsigned int category, module;
        kerr_t result;
        unsigned int after;
    } cases[] = {
        {3, 23, 0, 0},    {3, 5, 0, 5},     {3, 0x7FFFFFFF, 0, 0x7FFFFFFF}, {16, 0, KERR_FAIL, 0x7FFFFFFF},
        {13, 22, 0, 22},  {7, 0x80000000, 0, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(root->setLastModule(c.category, c.module), c.result) << c.category << "/" << c.module;
        EXPECT_EQ(root->getLastModule(c.category), c.after) << c.category << "/" << c.module;
    }
}

TEST_F(RootStateTest, TheConsoleTakesItsCalibratedColourToneTheEditorToneZero) {
    ASSERT_EQ(root->buildModelCore(), 0);
    writeFromDeviceControl("Calibration", "ScreenCalib/ColorTone/Select", KVariant(3u));
    rig::pumpPosted();
    // Confirms that the stored value has arrived before the tone is tested; otherwise tone 0 in
    // the editor would prove nothing.
    EXPECT_EQ(root->getModelValue("/Calibration/ScreenCalib:0/ColorTone:0/Select:0").toUInt32(), 3u);
    EXPECT_EQ(root->CalibrateColor(), 0);
    EXPECT_EQ(UIWidgets::DrawHelper::colorTone(), UIWidgets::COLOR_TONE_0) << "the editor";
    ORVANE::OrvaneProductInfo::getInstance()->test_SetApplicationType(ORVANE::APPLICATION_FIRMWARE);
    EXPECT_EQ(root->CalibrateColor(), 0);
    EXPECT_EQ(UIWidgets::DrawHelper::colorTone(), UIWidgets::COLOR_TONE_3);
    // No tone's file is installed here: the built-in pictures serve, unremarked.
    EXPECT_EQ(log.count("cannot register"), 0);
    ORVANE::OrvaneProductInfo::getInstance()->test_SetApplicationType(ORVANE::APPLICATION_EDITOR);
    EXPECT_EQ(root->CalibrateColor(), 0);
    EXPECT_EQ(UIWidgets::DrawHelper::colorTone(), UIWidgets::COLOR_TONE_0);
    // An unknown path reads as an invalid value and refuses a write, so callers can tell it from a
    // stored zero.
    EXPECT_FALSE(root->getModelValue("/Calibration/NoSuch:0").isValid());
    EXPECT_EQ(root->setModelValue("/Calibration/NoSuch:0", KVariant(1u)), KERR_FAIL);
}
