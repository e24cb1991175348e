// The console GUI root: facade and expression set-up, model cores, the
// event-flag dispatch from the store's threads to bound widgets, and the
// watched parameters.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include <QSignalSpy>

#include "ModelFramework/ModelCore.h"
#include "OrvaneCore/OrvaneCopyBuffer.h"
#include "UI/GUISystem/gui_PAWidget.h"
#include "gui_root_fixture.h"

using guiroot::GUIRootTest;
using ORVANE::OrvaneGUISystem;

namespace {

// The position is the core's index: BuildModelCoreInstallsOneCorePerFieldAndRefreshesShownViews
// compares modelCore(i) with entry i, and other tests use 15 (/ConsoleSetup) and 16 (/Diagnostics)
// as plain numbers. Reordering the list breaks them.
const char* const kModelNames[18] = {"/Mixing",      "/Processing",  "/FX",          "/Setup",       "/StaticSetup",
                                     "/Security",    "/Volatile",    "/Status",      "/Calibration", "/Property",
                                     "/SceneList",   "/SceneStatus", "/SceneInfo",   "/PresetInfo",  "/ProjectInfo",
                                     "/ConsoleSetup", "/Diagnostics", "/ConsoleStatus"};

// Notes each value change and its 32-bit value, then hands the call to PAWidget so that the normal
// handling still takes place.
class CountingWidget : public UIWidgets::PAWidget {
public:
    using PAWidget::PAWidget;
    kerr_t modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) override {
        ++changes;
        last = data.value().toInt32();
        return PAWidget::modelValueChanged(index, data);
    }
    int changes = 0;
    // -1 until the first change arrives, which keeps "nothing received" apart from the 7 that the
    // test writes.
    int last = -1;
};

// Counts whole-string matches, not substrings, so a test can ask how often one handler ran.
int count(const std::vector<std::string>& v, const std::string& what) {
    int n = 0;
    for (const std::string& s : v) n += s == what ? 1 : 0;
    return n;
}

}  // namespace

TEST_F(GUIRootTest, InitializeNamesTheFacadesOnceAndRegistersTheUIExpressions) {
    ASSERT_NE(facades, nullptr);
    ASSERT_EQ(root->initialize(*system, nullptr), 0);
    EXPECT_EQ(facades->names, std::vector<std::string>{"GUI"});
    const Expression::IExpressionCollection* expressions = root->expressionCollection();
    ASSERT_EQ(expressions->size(), 46u);
    for (uint32_t kind = 0; kind < 46; ++kind) EXPECT_NE(expressions->get(kind), nullptr) << kind;
    // One object serves several kinds.
    EXPECT_EQ(expressions->get(24), expressions->get(11));
    EXPECT_EQ(expressions->get(38), expressions->get(17));
    EXPECT_EQ(expressions->get(29), expressions->get(25));

    // A second initialize is refused and must leave the first one's result alone: still one "GUI"
    // entry and the same system thread.
    EXPECT_EQ(root->initialize(*system, nullptr), (kerr_t)0x80000000);
    EXPECT_EQ(facades->names, std::vector<std::string>{"GUI"});
    EXPECT_EQ(root->systemThread(), system.get());
}

TEST_F(GUIRootTest, BuildModelCoreInstallsOneCorePerFieldAndRefreshesShownViews) {
    // The view is opened before the cores are built, so that the refresh posted by the build has a
    // shown view to reach. Clearing the log afterwards drops the entries of the opening itself.
    rig::HookHolder& shown = console->addView("View_Shown", "LayerMain", true);
    ASSERT_EQ(root->openView("View_Shown", UIWidgets::ViewOptions()), 0);
    console->log.clear();

    ASSERT_EQ(root->buildModelCore(), 0);
    ASSERT_EQ(facades->builds.size(), 1u);
    EXPECT_TRUE(facades->builds[0].flag);
    EXPECT_EQ(facades->builds[0].value, 6u);
    // The facade is built under the same subscriber id that each core reports below, so the two
    // checks must change together.
    EXPECT_EQ(facades->builds[0].subscriberId, 0x80000000u);
    EXPECT_FALSE(facades->builds[0].filters);
    for (unsigned int i = 0; i < 18; ++i) {
        ASSERT_NE(root->modelCore(i), nullptr) << i;
        EXPECT_EQ(root->modelCore(i)->subscriberId(), 0x80000000u);
        EXPECT_STREQ(root->modelCoreCollection().childNodeName("/", 1, i, nullptr, nullptr), kModelNames[i]);
    }
    ModelFramework::IModelData* data = nullptr;
    const char address[] = "/ConsoleSetup/Common:0/SelectedCH:0";
    // The length is passed without the terminating null, hence sizeof - 1. The data handed out is
    // released by the caller once its value has been read.
    ASSERT_EQ(root->modelDataCollection()->getModelData(data, address, sizeof address - 1), 0);
    EXPECT_EQ(data->value().toInt32(), 201529033);
    (void)data->release();

    // Posted with the null name, which means every view.
    rig::pumpPosted();
    EXPECT_TRUE(console->recorder().requests.contains("refresh:<null>"));
    EXPECT_TRUE(console->log.contains("eventRefresh:View_Shown"));
    (void)shown;

    // Releasing empties all 18 slots and releases the facades at least once. The second build then
    // has to succeed over names that were already in use, which it could not if the release left
    // them registered.
    ASSERT_EQ(root->releaseModelCore(), 0);
    for (unsigned int i = 0; i < 18; ++i) EXPECT_EQ(root->modelCore(i), nullptr);
    EXPECT_GE(facades->releases, 1);
    // Built again over the same names.
    ASSERT_EQ(root->buildModelCore(), 0);
    EXPECT_NE(root->modelCore(15), nullptr);
}

TEST_F(GUIRootTest, BuildModelCorePassesAFacadeFailureOnWithoutCores) {
    facades->fail = true;
    EXPECT_EQ(root->buildModelCore(), (kerr_t)0x80000000);
    for (unsigned int i = 0; i < 18; ++i) EXPECT_EQ(root->modelCore(i), nullptr);
    // Pumping first gives a wrongly posted refresh the chance to arrive; without it the check
    // below would pass for nothing.
    rig::pumpPosted();
    EXPECT_FALSE(console->recorder().requests.contains("refresh:<null>"));
}

class GUIRootWithoutDiagnosticsTest : public GUIRootTest {
protected:
    // Names the field that the fixture leaves out. It sits at index 16 of kModelNames, the slot
    // the test expects to be empty.
    std::string missingField() const override { return "Diagnostics"; }
};

TEST_F(GUIRootWithoutDiagnosticsTest, AMissingFieldLeavesItsSlotEmpty) {
    // A missing field does not fail the build: the other 17 cores are installed and their
    // addresses resolve, while an address under the missing one gives a negative result.
    ASSERT_EQ(root->buildModelCore(), 0);
    for (unsigned int i = 0; i < 18; ++i) {
        if (i == 16)
            EXPECT_EQ(root->modelCore(i), nullptr);
        else
            EXPECT_NE(root->modelCore(i), nullptr) << i;
    }
    ModelFramework::IModelData* data = nullptr;
    const char missing[] = "/Diagnostics/Control:0/CurrentCategory:0";
    EXPECT_LT(root->modelDataCollection()->getModelData(data, missing, sizeof missing - 1), 0);
    const char present[] = "/ConsoleStatus/Brightness:0/PowerSaving:0";
    ASSERT_EQ(root->modelDataCollection()->getModelData(data, present, sizeof present - 1), 0);
    (void)data->release();
}

TEST_F(GUIRootTest, ABoundWidgetFollowsAWriteOfAnotherThread) {
    ASSERT_EQ(root->buildModelCore(), 0);
    // Delivers what the build posted before the widget exists, so that it is not mixed up with the
    // widget's own updates.
    rig::pumpPosted();
    CountingWidget* widget = new CountingWidget(&console->mainWidget());
    widget->setParameterName(QStringLiteral("/ConsoleSetup/Common:0/SelectedCH:0"), 0, true);
    console->window().show();  // hidden widgets do not follow their parameters
    widget->show();
    rig::pumpPosted();
    // Taken after binding, showing and pumping, so changes reported by those steps are not
    // mistaken for the write below.
    const int before = widget->changes;

    writeFromDeviceControl("ConsoleSetup", "Common/SelectedCH", KVariant((unsigned int)7));
    // The write reaches the widget through the GUI thread's event loop, so the test has to keep
    // pumping; it gives up after 10 seconds.
    ASSERT_TRUE(rig::pumpUntil([&] { return widget->changes > before; }, 10000));
    EXPECT_EQ(widget->last, 7);
    // At least one, not exactly one: the number of ticks that the store's changes are spread over
    // is not fixed.
    EXPECT_GE(count(root->handled, "param"), 1);
}

TEST_F(GUIRootTest, EventFlagsCoalescePerTickAndRunInIdOrder) {
    // Nothing runs while the test holds the GUI thread: all below is one period.
    EXPECT_EQ(root->triggerEventFlag(0), 0);
    // Flag 0 is raised twice but its handler may run once. Flag 9 is raised before flag 5, yet
    // "project" (5) has to come before "dante" (9).
    EXPECT_EQ(root->triggerEventFlag(0), 0);
    EXPECT_EQ(root->triggerEventFlag(9), 0);
    EXPECT_EQ(root->triggerEventFlag(5), 0);
    ASSERT_TRUE(rig::pumpUntil([&] { return root->handled.size() >= 3; }, 5000));
    // Waiting on after the third handler lets a surplus run show up; the exact comparison below
    // would otherwise be made too early to catch it.
    settle();
    EXPECT_EQ(root->handled, (std::vector<std::string>{"param", "project", "dante"}));

    struct Case {
        unsigned int id;
        const char* handler;
    } cases[] = {{1, "recalled"}, {2, "scenes"}, {3, "libraries"}, {4, "files"}, {6, "memories"}, {7, "ip"}};
    // One flag at a time, so the handler seen can only belong to that id. With 0, 5 and 9 from
    // above this covers each id that has a handler.
    for (const Case& c : cases) {
        root->handled.clear();
        EXPECT_EQ(root->triggerEventFlag(c.id), 0);
        ASSERT_TRUE(rig::pumpUntil([&] { return !root->handled.empty(); }, 5000)) << c.id;
        EXPECT_EQ(root->handled, std::vector<std::string>{c.handler}) << c.id;
    }

    root->handled.clear();
    // 8 lies between ids that have handlers but is refused like 10 and above. A refused id must
    // not run anything later either, hence the settling before the last check.
    for (unsigned int id : {8u, 10u, 15u, 16u, 31u}) EXPECT_EQ(root->triggerEventFlag(id), (kerr_t)0x80000000) << id;
    settle();
    EXPECT_TRUE(root->handled.empty());
}

TEST_F(GUIRootTest, TheFlagDispatchTicksOnlyWhileFlagsComeIn) {
    // A quiet tick stops the timer: an idle editor is not woken every 30 ms.
    ASSERT_TRUE(rig::pumpUntil([&] { return !root->eventFlagTimerRunning(); }, 5000));
    root->handled.clear();
    EXPECT_EQ(root->triggerEventFlag(2), 0);
    ASSERT_TRUE(rig::pumpUntil([&] { return !root->handled.empty(); }, 5000)) << "a trigger starts it again";
    EXPECT_EQ(root->handled, std::vector<std::string>{"scenes"});
    ASSERT_TRUE(rig::pumpUntil([&] { return !root->eventFlagTimerRunning(); }, 5000));
    // Triggers from another thread, racing the quiet ticks, are never lost:
    // none is left pending behind a stopped timer.
    std::atomic<bool> sent{false};
    std::thread sender([&] {
        for (int i = 0; i < 40; ++i) {
            (void)root->triggerEventFlag(3);
            // The pauses go round 0, 6, 12 up to 36 ms, on both sides of the 30 ms tick. Some
            // triggers therefore fall within a running period and others close to the tick that
            // stops the timer. All 40 pauses add up to about 690 ms, well under the 20 seconds
            // allowed.
            std::this_thread::sleep_for(std::chrono::milliseconds(i % 7 * 6));
        }
        sent = true;
    });
    const bool done = rig::pumpUntil([&] { return sent.load(); }, 20000);
    // Joined before the assertion: a failed ASSERT returns at once, and destroying a thread that
    // is still joinable ends the process.
    sender.join();
    ASSERT_TRUE(done);
    ASSERT_TRUE(rig::pumpUntil([&] { return !root->eventFlagTimerRunning(); }, 5000));
    EXPECT_NE(std::find(root->handled.begin(), root->handled.end(), "libraries"), root->handled.end());
    root->handled.clear();
    // If a flag 3 were still pending behind the stopped timer, this trigger would bring it out as
    // well and "libraries" would stand beside "files".
    EXPECT_EQ(root->triggerEventFlag(4), 0);
    ASSERT_TRUE(rig::pumpUntil([&] { return !root->handled.empty(); }, 5000));
    settle();
    EXPECT_EQ(root->handled, std::vector<std::string>{"files"});
}

TEST_F(GUIRootTest, UnknownEventsAreLoggedAndLocalEventsGoToTheirHook) {
    // An unknown id still returns 0; what shows it is the error line and one recorded break.
    EXPECT_EQ(root->onReceiveEvent(12), 0);
    EXPECT_EQ(log.count("[E] OrvaneGUISystem::onReceiveEvent - unknown event ID = 12\n"), 1);
    ASSERT_EQ(log.breaks().size(), 1u);
    // rfind with position 0 tests for a prefix, so whatever follows the colon does not matter.
    EXPECT_EQ(log.breaks()[0].rfind("lib/OrvaneGUI/OrvaneGUISystem:", 0), 0u);
    EXPECT_TRUE(root->handled.empty());
    EXPECT_EQ(root->onReceiveEvent(20), 0);
    EXPECT_EQ(root->handled, std::vector<std::string>{"local:20"});
}

TEST_F(GUIRootTest, ThreadEventsThroughTheBridgeBecomeFlags) {
    ASSERT_EQ(bridge->guiRoot(), root.get());
    TMS::AbstractThread* gui = TMS::getThreadByName("GUIBridge");
    ASSERT_FALSE(gui->isNull());
    // The thread accepts event 8, although triggerEventFlag refuses that id. It leaves no handler
    // run behind and does not hold up event 3, which is sent after it.
    EXPECT_EQ(gui->sendEvent(8), 0);
    EXPECT_EQ(gui->sendEvent(3), 0);
    ASSERT_TRUE(rig::pumpUntil([&] { return !root->handled.empty(); }, 5000));
    settle();
    EXPECT_EQ(root->handled, std::vector<std::string>{"libraries"});
}

TEST_F(GUIRootTest, PowerSavingOpensItsViewOnEachChangeToTwo) {
    console->addView("View_PowerSaving", "LayerConfirmation", false);
    ASSERT_EQ(root->buildModelCore(), 0);
    // Comes after the cores are built, since the watched parameter lives in them. Until then
    // updatePowerSavingMode fails, as it does again after the release at the end.
    ASSERT_EQ(root->watchParameters(), 0);
    console->log.clear();
    auto opens = [&] { return console->log.count("eventOpen:View_PowerSaving"); };
    struct Step {
        unsigned int value;
        int opens;
    } steps[] = {{2, 1}, {1, 1}, {2, 2}};
    // The counts are running totals: 2 opens the view, 1 opens nothing, and going back to 2 opens
    // it a second time.
    for (const Step& s : steps) {
        writeFromDeviceControl("ConsoleStatus", "Brightness/PowerSaving", KVariant(s.value));
        // Called directly instead of waiting for the flag dispatch, so the count can be checked
        // straight after each write.
        ASSERT_EQ(root->onChangeMMSParam(), 0);
        EXPECT_EQ(opens(), s.opens) << s.value;
    }
    // Staying 2 opens nothing more.
    EXPECT_EQ(root->updatePowerSavingMode(), 0);
    EXPECT_EQ(opens(), 2);
    // The store going away takes the watches with the cores.
    ASSERT_EQ(root->releaseModelCore(), 0);
    EXPECT_EQ(root->updatePowerSavingMode(), (kerr_t)0x80000000);
}

TEST_F(GUIRootTest, OperationsWithoutTheirWatchOrManagerFail) {
    // On a root without cores, watches or a key manager these calls return an error instead of
    // doing nothing silently.
    EXPECT_EQ(root->updateFrameRate(), (kerr_t)0x80000000);
    EXPECT_EQ(root->updateSample(), (kerr_t)0x80000000);
    EXPECT_EQ(root->updatePowerSavingMode(), (kerr_t)0x80000000);
    EXPECT_EQ(root->UDKeyRefreshAllKeys(), (kerr_t)0x80000000);
    EXPECT_EQ(root->UDKeyUpdateAllKeys(), (kerr_t)0x80000000);
    // Without console views no view takes the focus.
    EXPECT_EQ(root->updateFocus(), (kerr_t)0x80000000);
    EXPECT_EQ(root->currentFocusView(), nullptr);
}

TEST_F(GUIRootTest, LastModulePerChannelCategory) {
    EXPECT_EQ(root->getLastModule(3), 0u);
    EXPECT_EQ(root->getLastModule(7), 1u);
    EXPECT_EQ(root->getLastModule(13), 3u);
    // 0x7FFFFFFF is the answer for a category without a last module; category 16, out of range for
    // the setter, gives it too.
    EXPECT_EQ(root->getLastModule(0), 0x7FFFFFFFu);
    // The call returns 0 but the stored module stays 0, whereas 17 is taken over. A zero result
    // therefore does not prove that the value was stored.
    EXPECT_EQ(root->setLastModule(3, 23), 0);
    EXPECT_EQ(root->getLastModule(3), 0u);
    EXPECT_EQ(root->setLastModule(3, 17), 0);
    EXPECT_EQ(root->getLastModule(3), 17u);
    EXPECT_EQ(root->setLastModule(16, 0), (kerr_t)0x80000000);
    EXPECT_EQ(root->getLastModule(16), 0x7FFFFFFFu);
}

TEST_F(GUIRootTest, TheRootIsTheProcessGUIRootWhileItLives) {
    EXPECT_EQ(ORVANE::orvaneGUIRoot(), root.get());
    EXPECT_EQ(root->getDebugConsoleWindow(), nullptr);
    // The notification is only posted here; the console records its request once the posted events
    // are pumped.
    root->notifySaveLoadStatus(0, 3, 10, "a.rv8", "Loading", false, 0);
    rig::pumpPosted();
    EXPECT_TRUE(console->recorder().requests.contains("notify:LayerConfirmation/View_ConfirmProgressBarSaveLoad"));
}

// The copy buffer lives as long as the root that made it; a second root
// leaves it alone.
TEST(GUIRootCopyBuffer, TheRootHoldsTheCopyBufferForItsLifetime) {
    (void)rig::app();
    (void)ORVANE::OrvaneCopyBuffer::finalize();
    {
        // The finalize above removes a buffer left by an earlier test, so this root is the one
        // that creates it. clear() serves as the probe: 0 while the buffer exists, an error after
        // the root is gone.
        OrvaneGUISystem root;
        EXPECT_EQ(ORVANE::OrvaneCopyBuffer::clear(), 0);
        { OrvaneGUISystem second; }
        EXPECT_EQ(ORVANE::OrvaneCopyBuffer::clear(), 0);
    }
    EXPECT_NE(ORVANE::OrvaneCopyBuffer::clear(), 0);
}
