// Run modes, operation modes and the messages of diagnostics and debug
// console: what the panel system switches and shows for each.
#include "OrvaneHUI/Diagnostics/OrvaneHUICalibration.h"
#include "OrvaneHUI/Diagnostics/OrvaneHUIDebug.h"
#include "OrvaneHUI/Diagnostics/OrvaneHUIDiagnostics.h"
#include "OrvaneHUI/Diagnostics/OrvaneHUIFaderIQC.h"
#include "OrvaneHUI/OrvaneHUIPanelEventForGUI.h"
#include "OrvaneHUI/OrvaneHUIViewLayerBase.h"
#include "UI/HUISystem/System/HUIEntity.h"
#include "UI/PLIO/App/AppLed.h"
#include "panel_fixture.h"

using namespace huitest;
using ORVANE::OrvaneHUISystem;

namespace {

// Runs a whole panel system against an emulated board and checks what run mode changes,
// diagnostics messages and progress values do to it. Run modes enter through onChangeRunMode,
// commands through onReceiveMessage, and progress values through a store write followed by
// onChangeMMSParam. The effects are read back from the system's state, the LED elements, the
// frames the emulator recorded and the log. Most tests first bring the start-up to its running
// state, because a run mode given earlier may be refused.
const char kProgress[] = "/Volatile/FaderCalib:0/Progress:0";

// Builds the message that onReceiveMessage dispatches on. The id counts as well as the command
// name: 0x10000000 reaches the diagnostics, while the same DIAG_START under 0x10000001 changes
// nothing.
TMS::AbstractMessage panelMessage(unsigned int id, const char* command, unsigned int sequence = 0) {
    TMS::AbstractMessage m;
    (void)m.initialize(TMS::MSG_TYPE_USER, id);
    (void)m.addData("CommandName", command);
    (void)m.addData("SequenceNo", sequence);
    return m;
}

// Several elements can be registered under one path, so the stack is searched for the first one
// that answers to the LED interface. The result is null when the path has no stack or when none of
// its elements is an LED.
HUISYSTEM::ILEDElement* ledOf(const char* path) {
    HUISYSTEM::HUIEntityStack* stack = HUISYSTEM::_getEntityStack(HUISYSTEM::HUIString(path));
    if (!stack) return nullptr;
    for (HUISYSTEM::IUnknownElement* e : stack->elements()) {
        HUISYSTEM::IHUIElement* led = nullptr;
        // The downcast is unchecked and relies on the query by interface name having succeeded
        // just before it.
        if (e && e->queryInterface("ILEDElement", led) >= 0 && led) return static_cast<HUISYSTEM::ILEDElement*>(led);
    }
    return nullptr;
}

// Gives null until normal run mode has opened the layer, which the first test uses as its proof
// that nothing was opened earlier. The cast is unchecked, so the holder named "baseLayer" must
// hold this view type.
ORVANE::OrvaneHUIViewLayerBase* baseLayer(OrvaneHUISystem& system) {
    HUISYSTEM::ViewHolder* holder = system.viewHolder(HUISYSTEM::HUIString("baseLayer"));
    return holder ? static_cast<ORVANE::OrvaneHUIViewLayerBase*>(holder->view()) : nullptr;
}

}  // namespace

TEST_F(PanelTest, NormalRunModeInTheRunningStateOpensTheBaseLayerOnce) {
    ASSERT_NO_FATAL_FAILURE(startRunning());
    EXPECT_EQ(baseLayer(*system), nullptr);
    EXPECT_EQ(system->onChangeRunMode(0), 0);
    EXPECT_TRUE(system->isContentsBuilt());
    ORVANE::OrvaneHUIViewLayerBase* layer = baseLayer(*system);
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->isOpened());
    EXPECT_TRUE(system->isShown());
    EXPECT_EQ(system->startupState(), (unsigned int)OrvaneHUISystem::STARTUP_RETURNED_TO_NORMAL);
    // The return to normal is a state of its own, and one further start-up step completes it. The
    // shortcut list is therefore checked after this step and not before.
    startupTick();
    EXPECT_EQ(system->startupState(), (unsigned int)OrvaneHUISystem::STARTUP_DONE);
    EXPECT_TRUE(observer.shortcuts.empty()) << "no key was held at power-on";
    // Normal mode again after maintenance: the same view, refreshed.
    ASSERT_EQ(system->onChangeRunMode(1), 0);
    // Counted while still in maintenance, so that any increase seen later comes from the return to
    // normal mode.
    const unsigned int refreshes = layer->refreshCount();
    ASSERT_EQ(system->onChangeRunMode(0), 0);
    pump();
    EXPECT_EQ(baseLayer(*system), layer);
    EXPECT_GT(layer->refreshCount(), refreshes);
}

TEST_F(PanelTest, KeysHeldAtPowerOnChooseMaintenanceOrDiagnosticsOnce) {
    // Key 28 alone gives shortcut 1 and wins when 12 and 45 are held too. Shortcut 2 needs both 12
    // and 45, so 12 alone gives none.
    const struct {
        std::vector<unsigned char> keys;
        std::vector<int> shortcuts;
    } rows[] = {{{28}, {1}}, {{28, 12, 45}, {1}}, {{12, 45}, {2}}, {{12}, {}}};
    for (const auto& row : rows) {
        // Each row needs a power-on of its own, so the previous system is destroyed first. The
        // observer outlives it and must be emptied by hand, or shortcuts of the previous row would
        // be counted again.
        system.reset();
        observer.shortcuts.clear();
        ASSERT_NO_FATAL_FAILURE(startRunning());
        for (unsigned char key : row.keys) emulator.sendPlio(0x41, {0x10, key, 0x01});
        // The row's keys are sent in order, so the wait is for the last one: a non-zero timestamp
        // shows that its press has been taken in. Changing the run mode earlier could miss a held
        // key.
        HUISYSTEM::ISwitchElement* last = ORVANE::OrvaneHUISubCPU::getSwitchElementDirectory(
            row.keys.back() == 28 ? "PNFD/Home" : row.keys.back() == 12 ? "PNFD/UDefKey1" : "PNFD/UDefKey6");
        ASSERT_TRUE(waitReal([&] {
            tick();
            return last->timestamp(nullptr) != 0;
        }));
        ASSERT_EQ(system->onChangeRunMode(0), 0);
        // More steps than the start-up needs, so that a shortcut reported twice would show as a
        // second entry.
        for (int i = 0; i < 3; ++i) startupTick();
        EXPECT_EQ(observer.shortcuts, row.shortcuts) << "first key " << (int)row.keys[0];
    }
}

TEST_F(PanelTest, MaintenanceDarkensAndHidesThePanelAndHandsKnobsToTheGUI) {
    ASSERT_NO_FATAL_FAILURE(startRunning());
    ASSERT_EQ(system->onChangeRunMode(0), 0);
    HUISYSTEM::ILEDElement* sel1 = ledOf("PNFD/Sel1");
    ASSERT_NE(sel1, nullptr);
    ASSERT_EQ(sel1->setColor(0xFFFFFFFFu), 0);
    // Looks through all frames recorded since the last clear, not just the newest one. An old
    // frame with the same value would satisfy it, which is why the record is cleared before
    // maintenance starts.
    auto backlightSent = [&](unsigned char value) {
        return waitReal([&] {
            for (const Bytes& b : emulator.payloadsOf(0x80))
                if (!b.empty() && b[0] == 0x10 && b.back() == value) return true;
            return false;
        });
    };
    // Starts from a level other than 255, so that the 255 expected in maintenance is a real
    // change.
    ASSERT_EQ(system->subCpu().setLCDBrightness(40), 0);
    ASSERT_TRUE(backlightSent(40));
    emulator.clear();
    ASSERT_EQ(system->onChangeRunMode(1), 0);
    EXPECT_EQ(sel1->color(nullptr), 0u);
    EXPECT_FALSE(system->isShown());
    EXPECT_TRUE(system->panelEventForGUI()->isSending());
    EXPECT_TRUE(backlightSent(255)) << "main LCD backlight 255";
    ASSERT_EQ(system->onChangeRunMode(0), 0);
    EXPECT_TRUE(system->isShown());
    EXPECT_FALSE(system->panelEventForGUI()->isSending());
    // Diagnostics run mode: hidden and dark as well.
    ASSERT_EQ(sel1->setColor(0xFFFFFFFFu), 0);
    // The LED was lit again just before this call, so the darkness found afterwards comes from run
    // mode 2 and is not left over from maintenance.
    ASSERT_EQ(system->onChangeRunMode(2), 0);
    EXPECT_FALSE(system->isShown());
    EXPECT_EQ(sel1->color(nullptr), 0u);
}

TEST_F(PanelTest, UpdateRunModeBeforeTheRunningStateIsPrintedAndIgnored) {
    emulator.setSilent(true);
    ASSERT_NO_FATAL_FAILURE(startSystem());
    // The refusal still returns 0. It can be told only from the log line and from the operation
    // mode staying normal.
    EXPECT_EQ(system->onChangeRunMode(3), 0);
    EXPECT_TRUE(printed("[E] OrvaneHUISystem::onChangeRunMode() - not yet valid state(2)\n"));
    EXPECT_EQ(system->operationMode(), (unsigned int)OrvaneHUISystem::OPERATION_NORMAL);
    // A run mode of its own only gets recorded.
    EXPECT_EQ(system->onChangeRunMode(7), 0);
}

TEST_F(PanelTest, DiagnosticsStartAndEndSwitchTheOperationMode) {
    ASSERT_NO_FATAL_FAILURE(startRunning());
    ASSERT_EQ(system->onChangeRunMode(0), 0);
    ORVANE::OrvaneHUISubCPU& cpu = system->subCpu();
    EXPECT_EQ(system->onReceiveMessage(panelMessage(0x10000000, "DIAG_START", 4)), 0);
    EXPECT_EQ(system->operationMode(), (unsigned int)OrvaneHUISystem::OPERATION_DIAGNOSTICS);
    // DIAG_START switches the mode without becoming the current command, which stays at -1.
    // LED_PNFD below does become current, as command 43, and is also the one the timer works on.
    EXPECT_EQ(system->diagnostics()->currentCommand(), -1) << "a control command replaces none";
    (void)cpu;
    EXPECT_TRUE(groupSent(1, 4095));
    EXPECT_TRUE(groupSent(4, 2303));
    EXPECT_EQ(system->onReceiveMessage(panelMessage(0x10000000, "LED_PNFD", 5)), 0);
    EXPECT_EQ(system->diagnostics()->currentCommand(), 43);
    EXPECT_EQ(system->diagnostics()->timerCommand(), 43);
    EXPECT_EQ(system->onReceiveMessage(panelMessage(0x10000000, "DIAG_END", 6)), 0);
    EXPECT_EQ(system->operationMode(), (unsigned int)OrvaneHUISystem::OPERATION_NORMAL);
    EXPECT_TRUE(printed("DIAG_END"));
    // Unlisted ids are ignored.
    EXPECT_EQ(system->onReceiveMessage(panelMessage(0x10000001, "DIAG_START")), 0);
    EXPECT_EQ(system->operationMode(), (unsigned int)OrvaneHUISystem::OPERATION_NORMAL);
}

TEST_F(PanelStoreTest, ProgressEntersAndLeavesCalibrationAndFaderTest) {
    ScopedCurrentDir here(std::string(RV8_TEST_BINARY_DIR) + "/" + caseName() + "_cwd");
    ASSERT_TRUE(here.ok);
    ASSERT_NO_FATAL_FAILURE(startRunning());
    ASSERT_NO_FATAL_FAILURE(bindStore());
    ASSERT_EQ(system->onChangeRunMode(0), 0);
    // The write alone is not enough: onChangeMMSParam makes the system act on the changed value.
    auto progress = [&](unsigned int value) {
        write(kProgress, KVariant(value));
        (void)system->onChangeMMSParam();
    };
    // The rows run in order on one system, and each starts from the mode the row before it left.
    // Value 1 enters mode 3 and 205 leaves it; 211 enters mode 5 and 250 leaves it. Leaving
    // returns to the saved mode: after DIAG_START, 211 saves mode 2 and 250 goes back to 2, not 1.
    // The fader test hides the panel when entered from normal mode but not from diagnostics. It
    // also leaves the last calibration command at 72.
    const struct {
        const char* message;  // a diagnostics message before the value, or null
        unsigned int value;
        unsigned int mode, saved, activity;
        int calibration;
        bool faderTest, shown;
    } rows[] = {
        {nullptr, 1, 3, 1, 1, 71, false, true},       {nullptr, 205, 1, 1, 0, 72, false, true},
        {nullptr, 211, 5, 1, 2, 72, true, false},     {nullptr, 250, 1, 1, 0, 72, false, true},
        {"DIAG_START", 211, 5, 2, 2, 72, true, true}, {nullptr, 250, 2, 2, 0, 72, false, true},
    };
    for (const auto& row : rows) {
        if (row.message) ASSERT_EQ(system->onReceiveMessage(panelMessage(0x10000000, row.message)), 0);
        progress(row.value);
        EXPECT_EQ(system->operationMode(), row.mode) << "progress " << row.value;
        EXPECT_EQ(system->savedMode(), row.saved) << "progress " << row.value;
        EXPECT_EQ(system->activityFlags(), row.activity) << "progress " << row.value;
        EXPECT_EQ(system->calibration()->lastCommand(), row.calibration) << "progress " << row.value;
        EXPECT_EQ(system->faderIQC()->isOpen(), row.faderTest) << "progress " << row.value;
        EXPECT_EQ(system->isShown(), row.shown) << "progress " << row.value;
    }
    // An end that does not match the mode is logged and changes nothing.
    ASSERT_EQ(system->onReceiveMessage(panelMessage(0x10000000, "DIAG_END")), 0);
    // One matching pair of start and end first, which must log no mismatch. The count of exactly 1
    // below then belongs to the second 205, sent when the mode is already 1.
    progress(1);
    progress(205);
    ASSERT_EQ(system->operationMode(), (unsigned int)OrvaneHUISystem::OPERATION_NORMAL);
    progress(77);
    EXPECT_EQ(logCount("progress = 77\n"), 1);
    progress(205);
    EXPECT_EQ(logCount("[E] OrvaneHUISystem::modelValueChanged( ) - mismatch operation mode = 1\n"), 1);
    EXPECT_EQ(system->operationMode(), (unsigned int)OrvaneHUISystem::OPERATION_NORMAL);
}
