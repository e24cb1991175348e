// The panel's self-diagnosis: commands as the diagnostics framework numbers
// them, results at a probe thread "Diag", the key, knob and motor-fader
// tests, the LED chase and the backlight ramp on a simulated PNFD board, and
// the connection check and the framework's messages on the running panel.
#include <stdio.h>

#include <filesystem>
#include <string>
#include <vector>

#include "DiagFramework/DiagFramework.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneCore/OrvaneFirmwareHolder.h"
#include "OrvaneHUI/Diagnostics/OrvaneHUIDiagnostics.h"
#include "OrvaneHUI/OrvaneHUIElementsAssign.h"
#include "OrvaneHUI/tests/fader_board.h"
#include "OrvaneHUI/tests/gui_recorder.h"
#include "OrvaneHUI/tests/panel_fixture.h"
#include "OrvaneHUI/tests/probe_threads.h"
#include "UI/GUISystem/gui_HUIEventSender.h"

namespace {

using faderboard::AssignedBoard;
using huitest::DiagResult;
using ORVANE::OrvaneHUIDiagnostics;

// The tests name commands by text and let the framework supply the number, so they do not depend
// on how commands are numbered.
int commandId(const char* name) { return DiagFramework::DiagAccessor::getCommandId(name); }

class DiagnosticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        (void)huitest::qtApp();
        // The event sender is a singleton and may still hold what another test left, so it is
        // reset before this fixture's recorder is attached.
        UIWidgets::HUIEventSenderCore::getInstance().test_reset();
        ASSERT_EQ(UIWidgets::HUIEventSenderCore::getInstance().initialize(&gui, 0), 0);
        m_Store.reset(new huitest::PanelStore());
        ASSERT_TRUE(m_Store->ok);
        (void)KLIB::SetLogBackend(&log);
        probes.reset(new huitest::ProbeThreads());
        ASSERT_TRUE(probes->ok);
        oswrap_test_Freeze1ms(1);
        oswrap_test_Set1msCount(400000);
        board.reset(new AssignedBoard("PNFD", ORVANE::gPNFD_Assign));
        // With this arrival status a fader passes the fader test; a single test gives one fader
        // another status to make it fail.
        for (faderboard::BoardFader& f : board->faders()) f.arrivalStatus = 0x10;
        diag.reset(new OrvaneHUIDiagnostics());
        // An unconnected sub-CPU: the LED list is collected once one is set.
        ASSERT_EQ(diag->setSubCPU(&m_Unconnected), 0);
        ASSERT_EQ(diag->setCurrentHUIObject(&m_Parent), 0);
        // Guards the tests below: with an empty LED list their checks for dark LEDs would pass
        // without meaning anything.
        ASSERT_EQ(diag->leds().size(), 40u);
    }
    void TearDown() override {
        // The diagnostics object goes first, while the board's elements, the sub-CPU and the
        // parent object it was given still exist. Left to the destructor, it would outlive the
        // last two, because members are destroyed in reverse order of declaration. The event
        // sender is reset at the end, since its recorder is a member of this fixture and dies with
        // it.
        diag.reset();
        board.reset();
        if (probes) probes->releaseThreads();
        probes.reset();
        oswrap_test_Freeze1ms(0);
        m_Store.reset();
        UIWidgets::HUIEventSenderCore::getInstance().test_reset();
    }
    // The return value is dropped on purpose: the outcome of a command is read from the results
    // that reach the probe thread.
    void request(const char* name, unsigned int sequence) { (void)diag->diagExec(commandId(name), sequence); }
    // The panel system's 10 ms run in diagnostics mode.
    void run(unsigned int ms) {
        for (unsigned int t = 0; t < ms; t += 10) {
            oswrap_test_Advance1ms(10);
            const unsigned int now = huitest::nowMs();
            // The simulated faders move first and the diagnostics run afterwards with the same
            // time, so an arrival is visible to the test in the step in which it happens.
            board->advance(now);
            (void)diag->onDiagTimer(now);
        }
    }
    // Press and release follow each other with no other key held, the only sequence the key test
    // counts.
    void click(const char* key) {
        board->key(key)->press(true);
        board->key(key)->press(false);
    }
    Expression::ColorFormat colour(const char* led) { return board->led(led)->colour; }
    std::vector<huitest::GuiEvent> guiEvents() { return gui.take(); }

    tmstest::LogCapture log;
    huitest::GuiRecorder gui;
    std::unique_ptr<huitest::ProbeThreads> probes;
    std::unique_ptr<AssignedBoard> board;
    std::unique_ptr<OrvaneHUIDiagnostics> diag;

private:
    std::unique_ptr<huitest::PanelStore> m_Store;
    ORVANE::OrvaneHUISubCPU m_Unconnected;
    HUISYSTEM::HUIObject m_Parent{nullptr};
};

// The order matters to the key test, which presses all but the last entry in a loop and keeps
// UDefKey6 as the key that completes the test.
const char* const kPNCKeys[] = {"Home",     "Input1",   "Input2",   "StIn",     "Output",   "Custom1", "Custom2",
                                "UDefKey1", "UDefKey2", "UDefKey3", "UDefKey4", "UDefKey5", "UDefKey6"};

TEST_F(DiagnosticsTest, KeyTestPassesOnceEveryKeyWasPressedAndReleasedAlone) {
    request("DIAG_START", 1);
    request("SW_PNC", 5);
    for (const char* key : kPNCKeys) EXPECT_EQ(colour(key), 0xFFFFFFFFu) << key;
    EXPECT_EQ(colour("Sel1"), 0u) << "not in the group";

    // Two keys held together count for neither.
    board->key("Home")->press(true);
    // Input1 goes down while Home is held. Home is released first, so Input1 is the only key held
    // when it comes up; it still does not count, because another key was down during its press.
    board->key("Input1")->press(true);
    board->key("Home")->press(false);
    board->key("Input1")->press(false);
    EXPECT_EQ(colour("Home"), 0xFFFFFFFFu);
    EXPECT_EQ(colour("Input1"), 0xFFFFFFFFu);

    for (size_t i = 0; i + 1 < sizeof kPNCKeys / sizeof kPNCKeys[0]; ++i) {
        click(kPNCKeys[i]);
        EXPECT_EQ(colour(kPNCKeys[i]), 0u) << kPNCKeys[i];
    }
    // Pressing a key again must not stand in for the missing one. Counting clicks would reach 13
    // here and end the test with UDefKey6 never pressed.
    click("Home");
    EXPECT_TRUE(probes->results().empty()) << "one key is still to go";
    click("UDefKey6");
    const std::vector<DiagResult> results = probes->results(1);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].command, "SW_PNC");
    EXPECT_EQ(results[0].sequence, 5u);
    EXPECT_EQ(results[0].result, 1u);
    for (const char* key : kPNCKeys) EXPECT_EQ(colour(key), 0u) << key;
    // Sending the result also ends the command, so later key presses no longer belong to a test.
    EXPECT_EQ(diag->currentCommand(), (int)OrvaneHUIDiagnostics::CMD_NONE);
}

TEST_F(DiagnosticsTest, KnobTestWantsTurnsUpThenDown) {
    request("DIAG_START", 1);
    request("ENC_PNFD", 7);
    faderboard::BoardEncoder& knob = *board->encoder("Touch&Turn");
    faderboard::BoardLed& home = *board->led("Home");
    EXPECT_EQ(home.colour, 0xFFFFFFFFu);
    // Turns down are ignored while the test waits for turns up. If they were summed, the 30 up
    // that follow would only return to zero and the LED would never start to blink.
    knob.turn(-30);
    knob.turn(10);
    knob.turn(10);
    EXPECT_EQ(home.blink, 0) << "turns down first and 20 up do not reach the threshold";
    knob.turn(10);
    // The LED shows the phase: lit while turns up are wanted, blinking while turns down are
    // wanted, dark when the test has passed.
    EXPECT_EQ(home.blink, 2);
    // Surplus turns up do not have to be turned back. After these 20 the knob stands 50 up from
    // the change of direction, yet 30 down (20 and then 10) complete the test, 20 being too few.
    knob.turn(20);
    knob.turn(-20);
    EXPECT_TRUE(probes->results().empty());
    knob.turn(-10);
    EXPECT_EQ(home.blink, 0);
    EXPECT_EQ(home.colour, 0u);
    const std::vector<DiagResult> results = probes->results(1);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].command, "ENC_PNFD");
    EXPECT_EQ(results[0].result, 1u);
}

TEST_F(DiagnosticsTest, FaderTestDrivesEachFaderUpAndDownAndNamesTheFailedOnes) {
    huitest::storeCalibration(1, "UpDuty", 0);      // Fader1: the table's upward minimum power stays
    huitest::storeCalibration(2, "UpMaxDuty", 200);  // Fader2: above its minimum power, taken
    // The one fader that is to fail. The others keep the status from SetUp, so exactly one name is
    // expected in the result text.
    board->fader("Fader3")->arrivalStatus = 0x30;
    request("DIAG_START", 1);
    request("FD_TOTAL", 9);
    for (const char* led : {"Sel1", "Sel8", "SelMaster"}) EXPECT_EQ(colour(led), 0xFFFFFFFFu) << led;
    // The parameter blocks are sent with the command, before the first period has passed. The
    // values below show where stored calibration goes: UpMaxDuty to byte 0, UpDuty to byte 6 and
    // DownDuty to byte 17. A stored 0 is not taken over; Fader1 keeps 89 while Fader2, with its
    // stored value, has 86.
    const std::vector<unsigned char> fader1 = board->fader("Fader1")->lastBlock();
    const std::vector<unsigned char> fader2 = board->fader("Fader2")->lastBlock();
    ASSERT_EQ(fader1.size(), 23u);
    EXPECT_EQ(fader1[6], 89) << "UpDuty 0 keeps the table's power";
    EXPECT_EQ(fader1[17], 86) << "the stored DownDuty";
    EXPECT_EQ(fader2[6], 86);
    EXPECT_EQ(fader2[0], 200);
    EXPECT_EQ(fader2[11], 153);

    // Stops 10 ms short of the second period's end. The one move counted so far is the one to the
    // lower position, 20; the next 20 ms pass the 6 s mark and bring the move up to 1003.
    run(5990);
    EXPECT_EQ(board->fader("Fader1")->moves.size(), 1u) << "the first move comes after two periods of 3 s";
    run(20);
    ASSERT_EQ(board->fader("Fader1")->moves.size(), 2u);
    EXPECT_EQ(board->fader("Fader1")->moves[1].position, 1003);
    EXPECT_EQ(board->fader("Fader1")->moves[1].mode, 2);
    // Long enough for the move back down and the final verdict. The test goes through all faders
    // before it reports.
    run(25000);
    const std::vector<DiagResult> results = probes->results(1);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].command, "FD_TOTAL");
    EXPECT_EQ(results[0].sequence, 9u);
    EXPECT_EQ(results[0].result, 0u);
    // Each failed fader is listed by its path and followed by a comma, so a single name ends with
    // one too.
    EXPECT_EQ(results[0].text, "FaderError = PNFD/Fader3,");
    // Every fader named here gets the same three moves, down, up and down, although Fader3 fails:
    // one failure does not cut the test short for the rest.
    for (const char* name : {"Fader1", "Fader8", "FaderMaster"}) {
        const std::vector<faderboard::Move>& moves = board->fader(name)->moves;
        ASSERT_EQ(moves.size(), 3u) << name;
        EXPECT_EQ(moves[0].position, 20);
        EXPECT_EQ(moves[1].position, 1003);
        EXPECT_EQ(moves[2].position, 20);
    }
    EXPECT_EQ(colour("Sel3"), 0xFFFFFFFFu) << "a failed fader keeps its LED";
    EXPECT_EQ(colour("Sel2"), 0u);
    EXPECT_EQ(colour("SelMaster"), 0u);
    EXPECT_FALSE(diag->isTimerRunning());
}

TEST_F(DiagnosticsTest, AbortEndsTheFaderTestWithFailUnderItsIdAndSequence) {
    request("DIAG_START", 1);
    request("FD_TOTAL", 11);
    // At 7 s the move up at 6 s has been sent and the move down is still due, so the abort falls
    // into the middle of the test.
    run(7000);
    // The abort has its own sequence number, 99, but the result must carry the name and number of
    // the command it ends, or the requester could not match it to FD_TOTAL with 11.
    request("ABORT", 99);
    const std::vector<DiagResult> results = probes->results(1);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].command, "FD_TOTAL");
    EXPECT_EQ(results[0].sequence, 11u);
    EXPECT_EQ(results[0].result, 0u);
    const size_t moves = board->fader("Fader2")->moves.size();
    // Several 3 s periods long, so a test still running would have sent at least the move down.
    run(10000);
    EXPECT_EQ(board->fader("Fader2")->moves.size(), moves) << "the test stopped";
}

TEST_F(DiagnosticsTest, ChaseOverTheOtherKeysLightsOneLedAfterAnother) {
    request("LED_PNC", 3);
    // Lit by hand before the first step. A step lights its own LED and darkens the one before it,
    // and for the first step that is the last in the ring, so UDefKey6 must go dark together with
    // Input1 lighting up.
    board->led("UDefKey6")->colour = 0xFFFFFFFFu;
    run(190);
    EXPECT_EQ(colour("Input1"), 0u) << "one step every 200 ms";
    run(10);
    EXPECT_EQ(colour("Input1"), 0xFFFFFFFFu);
    EXPECT_EQ(colour("UDefKey6"), 0u);
    run(200);
    EXPECT_EQ(colour("Input2"), 0xFFFFFFFFu);
    EXPECT_EQ(colour("Input1"), 0u);
    // Two steps are done, and eleven more make 13. The step after it lights Input1 again, so the
    // ring has 13 places.
    run(200 * 11);
    EXPECT_EQ(colour("UDefKey6"), 0xFFFFFFFFu) << "the 13th step";
    EXPECT_EQ(colour("UDefKey5"), 0u);
    run(200);
    EXPECT_EQ(colour("Input1"), 0xFFFFFFFFu) << "and round again";
    EXPECT_EQ(colour("UDefKey6"), 0u);
    EXPECT_TRUE(probes->results().empty()) << "the operator judges";
}

TEST_F(DiagnosticsTest, BacklightRampsUntilTheReply) {
    faderboard::BoardLcd& lcd = *board->lcd("MainLCD");
    request("BACKLIGHT", 4);
    // 28 steps of 40 ms each. The command itself sets 255. The ramp then takes 26 steps from 0 to
    // 250 in tens, because 260 would no longer fit a byte, and the remaining two steps are 0 and
    // 10 of the next ramp.
    run(40 * 28);
    std::vector<unsigned char> expected = {255};
    for (int b = 0; b <= 250; b += 10) expected.push_back((unsigned char)b);
    expected.push_back(0);
    expected.push_back(10);
    EXPECT_EQ(lcd.levels, expected);
    // The operator's reply ends the command and puts the backlight back to full. The 400 ms
    // afterwards would hold ten more steps if the ramp were still running.
    ASSERT_EQ(diag->diagReply(commandId("BACKLIGHT"), 4), 0);
    EXPECT_EQ(lcd.levels.back(), 255);
    const size_t steps = lcd.levels.size();
    run(400);
    EXPECT_EQ(lcd.levels.size(), steps);
    EXPECT_EQ(diag->currentCommand(), (int)OrvaneHUIDiagnostics::CMD_NONE);
}

TEST_F(DiagnosticsTest, CommandsWithAnImmediateResult) {
    OrvaneHUIDiagnostics bare;  // no sub-CPU at all
    // Each row is one command in order, with sequence numbers from 21 to 32. The results are
    // compared by position, so a result from one of the rows marked -1 would shift the rest and
    // fail the test.
    const struct {
        OrvaneHUIDiagnostics* target;
        const char* name;
        int result;  // -1 none
    } rows[] = {
        {&bare, "DIAG_INIT", -1},          // the current command -1 names nothing
        {&bare, "I2C_DISABLE", 1},         {&bare, "I2C_ENABLE", 1},
        {diag.get(), "I2C_DISABLE", 0},    // the unconnected sub-CPU has no port
        {&bare, "PRODUCT_RV8", -1},        {&bare, "PRODUCT_RV8S", -1},
        {&bare, "PRODUCT_UNKNOWN", 1},     {&bare, "FPGA_COMM", 1},
        {&bare, "HAAD_48V_OFF", 1},        {&bare, "DBG_CALIB", 2},
        {&bare, "USB_CONNECT", 2},         {&bare, "DIAG_INIT", 1},
    };
    std::vector<DiagResult> expected;
    unsigned int sequence = 20;
    std::string current;
    for (const auto& row : rows) {
        ++sequence;
        const int id = commandId(row.name);
        ASSERT_GE(id, 0) << row.name;
        (void)row.target->diagExec(id, sequence);
        // Only numbers below 0x7FFF0000 become the current command. DIAG_INIT lies above that
        // limit, so it does not replace the command it reports on.
        if ((unsigned int)id < 0x7FFF0000u) current = row.name;
        // DIAG_INIT reports under the name and sequence number of the current command: the last
        // row has number 32, but the result is expected as USB_CONNECT with 31. Taking sequence -
        // 1 works only because that command stands in the row directly before; keep the two
        // together when adding rows.
        if (row.result >= 0)
            expected.push_back({row.name == std::string("DIAG_INIT") ? current : row.name,
                                row.name == std::string("DIAG_INIT") ? sequence - 1 : sequence,
                                (unsigned int)row.result, ""});
    }
    const std::vector<DiagResult> results = probes->results(expected.size());
    ASSERT_EQ(results.size(), expected.size());
    for (size_t i = 0; i < results.size(); ++i) {
        EXPECT_EQ(results[i].command, expected[i].command) << i;
        EXPECT_EQ(results[i].sequence, expected[i].sequence) << i;
        EXPECT_EQ(results[i].result, expected[i].result) << i;
    }
}

TEST_F(DiagnosticsTest, ProductTesterDeletesOnlyAValidOlderPanelUpdateFile) {
    const std::string folder = std::string(RV8_TEST_BINARY_DIR) + "/DiagnosticsTest_ProductTester_fw";
    // Clears what an interrupted run may have left, so the file checks below start from an empty
    // folder.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    ORVANE::OrvaneProductInfo::getInstance()->test_SetFirmwarePath(folder);
    auto write = [&](bool valid) {
        std::basic_string<unsigned char> image;
        for (int i = 0; i < 40; ++i) image.push_back((unsigned char)(i * 3 + 1));
        ORVANE::sealFirmwareImage(image);
        // Changed after sealing, so the content no longer matches its seal. Both files have the
        // same name and length, and only the validity of the content can decide whether the file
        // is deleted.
        if (!valid) image[2] = (unsigned char)(image[2] + 1);
        FILE* f = fopen((folder + "/KRPN_V100a.bin").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(fwrite(image.data(), 1, image.size(), f), image.size());
        fclose(f);
    };
    ASSERT_NO_FATAL_FAILURE(write(false));
    request("PRODUCT_TESTER", 1);
    EXPECT_TRUE(std::filesystem::exists(folder + "/KRPN_V100a.bin")) << "not an update file of the console";
    ASSERT_NO_FATAL_FAILURE(write(true));
    request("PRODUCT_TESTER", 2);
    EXPECT_FALSE(std::filesystem::exists(folder + "/KRPN_V100a.bin"));
    const std::vector<DiagResult> results = probes->results(2);
    ASSERT_EQ(results.size(), 2u);
    // The result is 1 in both cases: leaving a foreign file in place does not count as a failure.
    EXPECT_EQ(results[0].result, 1u);
    EXPECT_EQ(results[1].result, 1u);
    // The product information is a singleton, so the path would otherwise point later tests to the
    // folder removed below.
    ORVANE::OrvaneProductInfo::getInstance()->test_SetFirmwarePath("");
    std::filesystem::remove_all(folder);
}

TEST_F(DiagnosticsTest, UserKeysAndTheKnobReachTheGuiOutsideTheKeyAndKnobTests) {
    using UIWidgets::HUIButtonEvent;
    request("DIAG_START", 1);
    // A fader test is running from here on. It makes no use of the user keys and the knob, so
    // their events go through to the GUI; those recorded so far are discarded below.
    request("FD_TOTAL", 2);
    (void)guiEvents();
    click("UDefKey3");
    board->key("Touch&Turn")->press(true);
    board->encoder("Touch&Turn")->turn(-3, 5);
    click("Home");
    std::vector<huitest::GuiEvent> got = guiEvents();
    // Two events for the click on UDefKey3, one for the knob's press and one for its turn. Home is
    // no user key and adds none.
    ASSERT_EQ(got.size(), 4u);
    // The low digits of the id count the user keys from zero, so UDefKey3 is 0xB0002. The knob's
    // press and its turn share the id 0x20080000 and differ in the kind of event.
    EXPECT_EQ(got[0], huitest::buttonEvent(HUIButtonEvent::ButtonPress, 0xB0002));
    EXPECT_EQ(got[1], huitest::buttonEvent(HUIButtonEvent::ButtonRelease, 0xB0002));
    EXPECT_EQ(got[2], huitest::buttonEvent(HUIButtonEvent::ButtonPress, 0x20080000));
    EXPECT_EQ(got[3].id, 0x20080000u);
    EXPECT_EQ(got[3].ticks, -3);
    EXPECT_EQ(got[3].speed, 5u);

    // In the key test the same key belongs to the test and no longer reaches the GUI. The knob is
    // held back as well, although this test does not ask for turns.
    request("SW_PNC", 3);
    click("UDefKey3");
    board->encoder("Touch&Turn")->turn(2);
    EXPECT_TRUE(guiEvents().empty());
}

// ------------------------------------------------------ on the running panel

class PanelDiagnosticsTest : public huitest::PanelStoreTest {
protected:
    void SetUp() override {
        PanelStoreTest::SetUp();
        probes.reset(new huitest::ProbeThreads());
        ASSERT_TRUE(probes->ok);
    }
    void TearDown() override {
        if (probes) probes->releaseThreads();
        PanelStoreTest::TearDown();
        probes.reset();
    }
    // A message of the diagnostics framework.
    static TMS::AbstractMessage framework(unsigned int id, const char* command, unsigned int sequence) {
        // The framework names a command by text and tells repeated requests apart by the sequence
        // number. The id says what the message is about: 0x10000000 requests a command, 0x10000002
        // brings its final result.
        TMS::AbstractMessage m;
        (void)m.initialize(TMS::MSG_TYPE_USER, id);
        (void)m.addData("CommandName", command);
        (void)m.addData("SequenceNo", sequence);
        return m;
    }
    std::unique_ptr<huitest::ProbeThreads> probes;
};

TEST_F(PanelDiagnosticsTest, ConnectionCheckPassesForTheAnsweringBoardAndResultsEndCommands) {
    ASSERT_NO_FATAL_FAILURE(startRunning());
    ASSERT_EQ(system->onReceiveMessage(framework(0x10000000, "PNFD_CONNECT", 3)), 0);
    std::vector<DiagResult> results = probes->results(1);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].command, "PNFD_CONNECT");
    EXPECT_EQ(results[0].sequence, 3u);
    EXPECT_EQ(results[0].result, 1u);

    ASSERT_EQ(system->onReceiveMessage(framework(0x10000000, "DIAG_START", 4)), 0);
    ASSERT_EQ(system->onReceiveMessage(framework(0x10000000, "BACKLIGHT", 5)), 0);
    // Confirms that the ramp is running before the final result arrives; otherwise the stopped
    // timer checked afterwards would prove nothing.
    EXPECT_TRUE(system->diagnostics()->isTimerRunning());
    ASSERT_EQ(system->onReceiveMessage(framework(0x10000002, "BACKLIGHT", 5)), 0);
    EXPECT_FALSE(system->diagnostics()->isTimerRunning()) << "the framework's final result ends the ramp";
    EXPECT_EQ(system->diagnostics()->currentCommand(), (int)OrvaneHUIDiagnostics::CMD_NONE);
}

TEST_F(PanelDiagnosticsTest, ConnectionCheckFailsForABoardThatNeverAnswered) {
    // Silenced before the panel starts, so the board has not answered even once when the check is
    // asked for. The check must still report, with a fail, rather than leave the requester without
    // a result.
    emulator.setSilent(true);
    ASSERT_NO_FATAL_FAILURE(startSystem());
    ASSERT_EQ(system->onReceiveMessage(framework(0x10000000, "PNFD_CONNECT", 8)), 0);
    const std::vector<DiagResult> results = probes->results(1);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].sequence, 8u);
    EXPECT_EQ(results[0].result, 0u);
}

}  // namespace
