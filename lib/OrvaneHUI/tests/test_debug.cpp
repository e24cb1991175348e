// The panel's debug commands: on a simulated PNFD board (LEDs, keys, the
// master fader and Fader1, the main LCD) and, for what needs the sub-CPU
// (versions, test images, the packet display), on the running panel with
// commands sent from the thread "DebugConsole".
#include <stdio.h>

#include <filesystem>
#include <string>
#include <vector>

#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneCore/OrvaneHUI/OrvaneHUILEDAccessor.h"
#include "OrvaneHUI/Diagnostics/OrvaneHUIDebug.h"
#include "OrvaneHUI/Diagnostics/OrvaneHUIFaderParam.h"
#include "OrvaneHUI/OrvaneHUIElementsAssign.h"
#include "OrvaneHUI/OrvaneHUIPLIOPacketMaker.h"
#include "OrvaneHUI/tests/fader_board.h"
#include "OrvaneHUI/tests/panel_fixture.h"
#include "OrvaneHUI/tests/probe_threads.h"

namespace {

using faderboard::AssignedBoard;
using plioemu::Bytes;
using faderboard::BoardLed;
using faderboard::Move;
using ORVANE::OrvaneHUIDebug;
// The fader parameter blocks are compared as whole byte vectors, so a change in one byte outside
// the constant power fails a test as well.
typedef std::vector<unsigned char> Block;

// The debug interpreter alone on the simulated board, with the console's
// fields for the LED states and the stored calibration.
class DebugCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The store comes first because the tests read and write console fields through it. The
        // process-wide debug state is reset before the interpreter is built, since it outlives a
        // single interpreter, and the log is emptied last so that a test sees only the lines its
        // own commands cause.
        m_Store.reset(new huitest::PanelStore());
        ASSERT_TRUE(m_Store->ok);
        (void)KLIB::SetLogBackend(&log);
        oswrap_test_Freeze1ms(1);
        oswrap_test_Set1msCount(300000);
        OrvaneHUIDebug::test_resetProcessState();
        board.reset(new AssignedBoard("PNFD", ORVANE::gPNFD_Assign));
        debug.reset(new OrvaneHUIDebug());
        log.clear();
    }
    void TearDown() override {
        // The interpreter goes before the board: its destructor takes its registration back from
        // the board's keys, which must still exist then. The store goes last, after everything
        // that may use its fields.
        debug.reset();
        board.reset();
        oswrap_test_Freeze1ms(0);
        m_Store.reset();
    }
    void exec(const char* command, const char* p1 = "", const char* p2 = "", const char* p3 = "") {
        (void)debug->debugExec(command, p1, p2, p3);
    }
    // The panel system's 10 ms run.
    void run(unsigned int ms) {
        // Time moves only here, because the clock is frozen in SetUp. The loop works in whole 10
        // ms steps, so run(990) makes 99 timer calls, and a value that is no multiple of ten is
        // rounded up to the next step.
        for (unsigned int t = 0; t < ms; t += 10) {
            oswrap_test_Advance1ms(10);
            (void)debug->onTimer(huitest::nowMs());
        }
    }
    faderboard::BoardFader& master() { return *board->fader("FaderMaster"); }

    tmstest::LogCapture log;
    std::unique_ptr<AssignedBoard> board;
    std::unique_ptr<OrvaneHUIDebug> debug;

private:
    std::unique_ptr<huitest::PanelStore> m_Store;
};

// Shows that LED does nothing before START, that ALLON and ALLOFF reach only part of the board,
// and that a path with level and colour turns into exactly two calls on the LED it names.
TEST_F(DebugCommandTest, LedCommandsActOnlyAfterStartAndSetBrightnessAndColourElementByPath) {
    BoardLed& home = *board->led("Home");
    exec("LED", "ALLON");
    exec("LED", "PNFD/Home", "100", "RED");
    EXPECT_EQ(home.colour, 0u) << "before START";
    EXPECT_TRUE(home.calls.empty());

    exec("START");
    exec("LED", "ALLON");
    // The PNCOM names this board shares light; the others are not asked.
    for (const char* name : {"Home", "Input1", "Input2", "Output"})
        EXPECT_EQ(board->led(name)->colour, 0xFFFFFFFFu) << name;
    // Sel1 is on the same board but still dark, which proves that ALLON does not simply walk over
    // every LED.
    EXPECT_EQ(board->led("Sel1")->colour, 0u);
    exec("LED", "ALLOFF");
    EXPECT_EQ(home.colour, 0u);

    // The level is clamped to 0..4095: "-5" gives 0, "5000" gives 4095, and "99999999999", which
    // exceeds 32 bits, also ends at 4095 instead of wrapping. Text that is no number counts as 0.
    // The six upper-case colour names map to elements 0 to 5 in the order of the rows; anything
    // else, such as the lower-case "red" or an empty string, gives element 6.
    const struct {
        const char* level;
        const char* colour;
        int brightness, element;
    } rows[] = {
        {"-5", "RED", 0, 0},    {"5000", "GREEN", 4095, 1}, {"4095", "BLUE", 4095, 2}, {"12", "YELLOW", 12, 3},
        {"7", "ORANGE", 7, 4},  {"1", "WHITE", 1, 5},       {"100", "red", 100, 6},    {"x", "", 0, 6},
        {"99999999999", "RED", 4095, 0},
    };
    for (const auto& row : rows) {
        // Cleared for each row, because the comparison below covers the complete list of calls:
        // first the brightness, then switching on, both for the same element.
        home.calls.clear();
        exec("LED", "PNFD/Home", row.level, row.colour);
        const std::vector<BoardLed::Call> expected = {{'b', row.brightness, row.element}, {'o', 1, row.element}};
        EXPECT_TRUE(home.calls == expected) << row.level << " " << row.colour;
    }
    // The two calls counted below are those of the last table row. A known board with an unknown
    // LED and a bare LED name without the board prefix must both add nothing, yet the mode still
    // becomes MODE_LED.
    exec("LED", "PNFD/NoSuchLed", "100", "RED");
    exec("LED", "Home", "100", "RED");
    EXPECT_EQ(home.calls.size(), 2u) << "paths without an LED do nothing";
    EXPECT_EQ(debug->mode(), (int)OrvaneHUIDebug::MODE_LED);
}

TEST_F(DebugCommandTest, LedStatusCyclesTheUserKeyState) {
    exec("START");
    std::vector<unsigned int> states;
    // Five commands for a cycle of four states: 11, 8, 7 and 10, after which the fifth command is
    // back at 11. The round trip shows that the sequence closes.
    for (int i = 0; i < 5; ++i) {
        exec("LED", "STATUS");
        ORVANE::panelLEDStatus state = 0;
        ASSERT_EQ(ORVANE::OrvaneHUILEDAccessor::getLEDStatus("UserDefinedKeyA", state, 0), 0);
        states.push_back(state);
    }
    EXPECT_EQ(states, std::vector<unsigned int>({11, 8, 7, 10, 11}));
    MMSFUNC::FieldCollectionForKR fields;
    MMSFUNC::MMSAddress a;
    // Reads the same state directly from the console's fields, without the accessor. The path
    // gives no indices, and the value must be the 11 of the fifth command, so accessor and field
    // are known to address the same place.
    ASSERT_EQ(a.setAddress(&fields, 17, "ConsoleStatus", "PanelLEDState/Bank/UserDefinedKey"), 0);
    EXPECT_EQ(a.getValue().toUInt32(), 11u) << "\"/ConsoleStatus/PanelLEDState:0/Bank:0/UserDefinedKey:0\"";
}

TEST_F(DebugCommandTest, StressSweepsTheMasterFaderBetweenBottomAndTop) {
    // A start in the middle of the travel: the first position sent is still 0, so the sweep does
    // not begin from where the fader stands.
    master().placeAt(500);
    exec("START");
    exec("STRESS");
    EXPECT_TRUE(debug->isTimerRunning());
    EXPECT_EQ(debug->stressFaders().size(), 1u);
    EXPECT_TRUE(debug->meterLeds().empty()) << "the PNFD board has no PNCOM meters";
    // The clock stands still during these calls, so the sweep advances by one step per timer call
    // and not by elapsed time.
    for (int i = 0; i < 230; ++i) (void)debug->onTimer(huitest::nowMs());
    // The expected path has 230 entries, one per timer call: 0 once, then 20 to 1010 in tens (100
    // values), back from 1000 to 20 (99 values), and the first 30 values of the next rise, 30 to
    // 320. The turning points 1010 and 20 are therefore sent once each and not repeated.
    std::vector<int> expected = {0};
    for (int p = 20; p <= 1010; p += 10) expected.push_back(p);
    for (int p = 1000; p >= 20; p -= 10) expected.push_back(p);
    for (int p = 30; expected.size() < 230; p += 10) expected.push_back(p);
    std::vector<int> sent;
    for (const Move& m : master().moves) {
        sent.push_back(m.position);
        EXPECT_EQ(m.mode, 7);
    }
    EXPECT_EQ(sent, expected);
    // Any other command stops it.
    exec("VERSION");
    // Counted only after the stopping command, so that the comparison covers the following timer
    // call alone.
    const size_t moves = master().moves.size();
    (void)debug->onTimer(huitest::nowMs());
    EXPECT_EQ(master().moves.size(), moves);
}

// The fader control type picks the block format; only the constant power
// differs from the debug table.
class DebugBlockFormatTest : public DebugCommandTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DebugBlockFormatTest, FaderMotorAndAgingSetTheConstantPowerOfTheirFormat) {
    // The parameter chooses both the table and the place of the constant power: byte 0 in the
    // table Debug0, bytes 10 and 21 in Debug1. The remaining bytes must come through from the
    // table unchanged.
    const bool format1 = GetParam();
    ASSERT_EQ(debug->setFaderControlType(format1), 0);
    const unsigned char* table = format1 ? ORVANE::individualParameter_Debug1 : ORVANE::individualParameter_Debug0;
    auto expected = [&](unsigned char value) {
        Block b(table, table + ORVANE::FADER_INDIV_PARAM_SIZE);
        if (format1)
            b[10] = b[21] = value;
        else
            b[0] = value;
        return b;
    };
    exec("START");
    // FADER takes a position and a duty in percent. The block is checked at the master fader and
    // the move at Fader1. The duty is scaled to a byte, so 100 percent becomes 255.
    exec("FADER", "1003", "100");
    ASSERT_EQ(master().blocks.size(), 1u);
    EXPECT_EQ(master().lastBlock(), expected(255));
    faderboard::BoardFader& fader1 = *board->fader("Fader1");
    ASSERT_EQ(fader1.moves.size(), 1u);
    EXPECT_EQ(fader1.moves[0].position, 1003);
    EXPECT_EQ(fader1.moves[0].mode, 0);
    EXPECT_EQ(debug->mode(), (int)OrvaneHUIDebug::MODE_FADER);

    // Refused: nothing sent, nothing moved, the duty kept.
    for (const auto& args : std::vector<std::pair<const char*, const char*>>{
             {"1004", "100"}, {"1003", "101"}, {"", "50"}, {"500", ""}, {"-1", "50"}, {"4295968299", "50"}}) {
        // The largest position is 1003 and the largest duty 100. An empty argument on either side,
        // a negative position and a position beyond 32 bits are refused as a whole, so a valid
        // duty beside a bad position must not be sent either.
        exec("FADER", args.first, args.second);
        EXPECT_EQ(master().blocks.size(), 1u) << args.first << " " << args.second;
        EXPECT_EQ(fader1.moves.size(), 1u) << args.first << " " << args.second;
    }
    // Several refused pairs carried a valid duty of 50. The value is still 100, so the duty is
    // stored only after both arguments were accepted.
    EXPECT_EQ(debug->pwmDuty(), 100);

    // 50 percent of 255 is 127.5, and the fraction is dropped, which gives 127. This is the second
    // block; the refused 101 below must leave the count at 2.
    exec("MOTOR", "50");
    EXPECT_EQ(master().lastBlock(), expected(127));
    exec("MOTOR", "101");
    EXPECT_EQ(master().blocks.size(), 2u);
    // The duty set by FADER is shared with MOTOR: without an argument MOTOR only reports the
    // current value, here the 37 from this line.
    exec("FADER", "10", "37");
    log.clear();
    exec("MOTOR");
    EXPECT_EQ(log.texts(), std::vector<std::string>({"pwm duty = 37%\n"}));
    EXPECT_EQ(debug->mode(), (int)OrvaneHUIDebug::MODE_MOTOR);
}

// Runs the test above once with false (Debug0) and once with true (Debug1).
INSTANTIATE_TEST_SUITE_P(Formats, DebugBlockFormatTest, ::testing::Values(false, true));

TEST_F(DebugCommandTest, AgingMovesTheMasterFaderOncePerSecondTwiceTheCount) {
    exec("START");
    // 100 is the highest count accepted. A refused count neither moves the fader nor starts the
    // timer, so no default takes its place.
    exec("AGING", "101");
    EXPECT_TRUE(master().moves.empty()) << "a count above 100 is refused";
    EXPECT_FALSE(debug->isTimerRunning());

    // Without an argument the count is 20. The first move is made by the command itself, before
    // any timer call, which is why one move is expected here already.
    exec("AGING");
    EXPECT_EQ(log.count("aging count max = 20\n"), 1);
    ASSERT_EQ(master().moves.size(), 1u);
    EXPECT_EQ(master().moves[0].position, 1003) << "the direction turns from down to up";
    EXPECT_EQ(master().moves[0].mode, 6);
    // Aging runs at a duty of 50 percent, 127 as a byte. Without a call of setFaderControlType the
    // interpreter uses the Debug0 table, so the power stands in byte 0 only.
    Block duty50(ORVANE::individualParameter_Debug0, ORVANE::individualParameter_Debug0 + 23);
    duty50[0] = 127;
    EXPECT_EQ(master().lastBlock(), duty50);
    // 99 timer calls bring the clock to 990 ms, one step short of the next move; the single step
    // after it completes the second.
    run(990);
    EXPECT_EQ(master().moves.size(), 1u) << "one second apart";
    run(10);
    EXPECT_EQ(master().moves.size(), 2u);
    // One count is a move up and a move down, so 20 counts make 40 moves. With one move at once
    // and one per second the last falls at 39 s; this run goes on to 46 s and must add nothing
    // further.
    run(45000);
    ASSERT_EQ(master().moves.size(), 40u);
    for (size_t i = 0; i < master().moves.size(); ++i)
        EXPECT_EQ(master().moves[i].position, i % 2 == 0 ? 1003 : 20) << "move " << i;
    EXPECT_FALSE(debug->isTimerRunning());

    master().moves.clear();
    // Twice zero is zero, but the command's own first move is made before the count is looked at
    // by the timer. The timer then stops without another move.
    exec("AGING", "0");
    run(3000);
    EXPECT_EQ(master().moves.size(), 1u) << "the first move only";
    EXPECT_FALSE(debug->isTimerRunning());

    // TAIKYU keeps going; END stops it.
    master().moves.clear();
    exec("TAIKYU");
    // One move at the command and one in each of the five seconds make six.
    run(5000);
    EXPECT_EQ(master().moves.size(), 6u);
    exec("END");
    run(3000);
    EXPECT_EQ(master().moves.size(), 6u);
}

TEST_F(DebugCommandTest, DumpsReadTheStoredCalibrationOnlyAfterInit) {
    // The master fader is index 0. Its count is put together from two stored bytes, DownMaxDuty as
    // the high one and UpMaxDuty as the low one: 0x12 and 0x34 give 0x1234, which is 4660. The
    // same UpMaxDuty is shown as a duty further down: 52 of 255 is 20 percent. UpDuty 0x99 is 153
    // of 255, exactly 60 percent.
    huitest::storeCalibration(0, "UpMaxDuty", 0x34);
    huitest::storeCalibration(0, "DownMaxDuty", 0x12);
    huitest::storeCalibration(0, "UpDuty", 0x99);
    huitest::storeCalibration(0, "Selected", 1);
    exec("START");
    exec("DUMP", "DUTY");
    exec("DUMP", "COUNT");
    EXPECT_TRUE(log.texts().empty()) << "before DUMP INIT nothing is read";

    // INIT is what reads the stored values; DUTY and COUNT only print what it has fetched. The
    // calibration must therefore be stored before this command.
    exec("DUMP", "INIT");
    exec("DUMP", "COUNT");
    // Fader 32 holds no counter here, and this console dumps no blocks.
    EXPECT_EQ(log.texts(), std::vector<std::string>({"master count = 4660\n"}));
    log.clear();
    // Command and argument are accepted in lower case here, unlike the colour names of the LED
    // command.
    exec("dump", "duty");
    const std::vector<std::string> lines = log.texts();
    ASSERT_GE(lines.size(), 7u);
    EXPECT_EQ(lines[0], "#0 selected = 1\n");
    EXPECT_EQ(lines[1], "#0 motor up   pwm duty = 60%\n");
    EXPECT_EQ(lines[3], "#0 motor up   max duty = 20%\n");
    // The three escaped bytes are the UTF-8 form of the infinity sign.
    EXPECT_EQ(lines[5], "ch    -\xE2\x88\x9E     -20dB      0dB     +10dB\n");
    EXPECT_EQ(lines[6], "0      0       412      765       1010\n");
    log.clear();
    exec("DUMP", "OTHER");
    EXPECT_TRUE(log.texts().empty());
}

TEST_F(DebugCommandTest, StartEndAndPacketTakeTheElementsOverAndGiveThemBack) {
    faderboard::BoardKey& home = *board->key("Home");
    // Looks at the last observer in the key's list and compares it with the interpreter under
    // test, so it tells whether the interpreter is registered there at this moment.
    auto observed = [&] { return !home.seconds.empty() && home.seconds.back() == debug.get(); };
    exec("LED", "ALLON");
    exec("START");
    EXPECT_TRUE(observed());
    EXPECT_EQ(board->fader("FaderMaster")->seconds.size(), 1u);
    EXPECT_TRUE(board->key("Sel1")->seconds.empty()) << "not a debug element";
    exec("START");
    EXPECT_EQ(home.seconds.size(), 1u) << "registered once";
    // The first PACKET sets the toggle and gives the elements back. The toggle belongs to the
    // process, not to the started state: it survives the END and START below, so the next PACKET
    // is the one that clears it, and that one leaves the registration alone. The third sets it and
    // releases the elements again.
    exec("PACKET");
    EXPECT_FALSE(observed());
    EXPECT_TRUE(OrvaneHUIDebug::packetToggle());
    exec("END");
    exec("START");
    exec("PACKET");
    EXPECT_TRUE(observed()) << "the second PACKET only clears the toggle";
    EXPECT_FALSE(OrvaneHUIDebug::packetToggle());
    exec("PACKET");
    EXPECT_FALSE(observed());
    // Registers once more so that the interpreter is destroyed while it is still an observer. Its
    // destructor has to leave the key's list, otherwise the board would keep a pointer to a
    // destroyed object.
    exec("START");
    debug.reset();
    EXPECT_TRUE(home.seconds.empty()) << "the interpreter leaves with its registration";
}

TEST_F(DebugCommandTest, LightUpAndMaxSpeed) {
    // Without an argument the command prints the current value, 3 after the reset; with one it
    // takes the value and prints it.
    exec("FADER_MAX_SPD");
    exec("FADER_MAX_SPD", "7");
    EXPECT_EQ(log.texts(), std::vector<std::string>({"\nmax_speed = 3\n", "\nmax_speed = 7\n"})) << "also before START";
    exec("START");
    exec("LIGHTUP");
    EXPECT_EQ(board->led("Home")->colour, 0xFFFFFFFFu);
    EXPECT_EQ(board->lcd("MainLCD")->levels, std::vector<unsigned char>({255})) << "the PNFD board's LCD";
}

// ------------------------------------------------------ on the running panel

class PanelDebugTest : public huitest::PanelStoreTest {
protected:
    // The base fixture is set up first. Each case then works in a directory of its own, named
    // after it, because test images are looked up relative to the current directory in
    // "./SubCPUTestBin" and files of another case must not be found there.
    void SetUp() override {
        PanelStoreTest::SetUp();
        probes.reset(new huitest::ProbeThreads());
        ASSERT_TRUE(probes->ok);
        OrvaneHUIDebug::test_resetProcessState();
        ORVANE::OrvaneHUIPLIOPacketMaker::test_reset();
        m_Here.reset(new huitest::ScopedCurrentDir(std::string(RV8_TEST_BINARY_DIR) + "/" + caseName() + "_cwd"));
        ASSERT_TRUE(m_Here->ok);
        std::filesystem::create_directories("SubCPUTestBin");
    }
    void TearDown() override {
        // TearDown also runs when an assertion in SetUp failed, so the pointer is checked. The
        // threads are released before the panel is torn down, while the object that holds them
        // lives on until after it.
        if (probes) probes->releaseThreads();
        PanelStoreTest::TearDown();
        probes.reset();
        m_Here.reset();
    }
    // Sends the command as a message bearing the console thread as its sender. A failed ASSERT
    // leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop the test as
    // well.
    void command(const char* word, const char* p1 = "", const char* p2 = "") {
        ASSERT_EQ(system->onReceiveMessage(probes->debugCommand(word, p1, p2)), 0);
    }
    // A test image below "./SubCPUTestBin": size bytes summing to sum.
    static std::vector<unsigned char> writeImage(const char* name, size_t size, unsigned int sum) {
        // The sum is spread from the front in bytes of at most 200, and the rest stays zero. A sum
        // of 0x1234 (4660) gives 23 bytes of 200 and one of 60. The sum must not exceed 200 times
        // the size, or the image would fall short of it.
        std::vector<unsigned char> image(size, 0);
        unsigned int left = sum;
        for (size_t i = 0; i < size && left > 0; ++i) {
            image[i] = (unsigned char)(left > 200 ? 200 : left);
            left -= image[i];
        }
        FILE* f = fopen((std::string("SubCPUTestBin/") + name).c_str(), "wb");
        EXPECT_NE(f, nullptr);
        if (f) {
            if (size) EXPECT_EQ(fwrite(image.data(), 1, size, f), size);
            fclose(f);
        }
        return image;
    }
    // Joins the update blocks in the order the emulator recorded them, so the image can be
    // compared without regard to how it was cut.
    Bytes sentImage() const {
        Bytes all;
        for (const plioemu::UpdateBlock& b : emulator.updateBlocks())
            all.insert(all.end(), b.data.begin(), b.data.end());
        return all;
    }

    std::unique_ptr<huitest::ProbeThreads> probes;

private:
    std::unique_ptr<huitest::ScopedCurrentDir> m_Here;
};

TEST_F(PanelDebugTest, CommandsAreTakenOnlyFromTheDebugConsoleThread) {
    emulator.setProfile(0x92, 0);
    ASSERT_NO_FATAL_FAILURE(startRunning());
    // A complete START command whose only flaw is its sender, the test's own thread. The refusal
    // shows in the log and in the unchanged state; the message itself still returns 0.
    TMS::AbstractMessage fromElsewhere;
    (void)fromElsewhere.initialize(TMS::MSG_TYPE_USER, 0x20000000);
    (void)fromElsewhere.addData("CommandName", "START");
    ASSERT_EQ(system->onReceiveMessage(fromElsewhere), 0);
    EXPECT_FALSE(system->debug()->isStarted());
    EXPECT_EQ(logCount("debug command from \"NullThread\" refused"), 1);

    ASSERT_NO_FATAL_FAILURE(command("START"));
    EXPECT_TRUE(system->debug()->isStarted());
    ASSERT_NO_FATAL_FAILURE(command("VERSION"));
    EXPECT_EQ(logCount("CPUName PNFD Ver.1.12a\n"), 1);
    // Hides the panel first, so that the check after END proves END shows it again.
    ASSERT_EQ(system->hide(), 0);
    ASSERT_NO_FATAL_FAILURE(command("END"));
    EXPECT_TRUE(system->isShown());
    EXPECT_FALSE(system->debug()->isStarted());
}

TEST_F(PanelDebugTest, PacketSwitchesTheFrameDisplayOnAndOff) {
    ASSERT_NO_FATAL_FAILURE(startRunning());
    // The frame as it is displayed: the second byte, 0x03, is the number of data bytes after 0x41.
    // The call of sendPlio below passes only the type, 0x41 and the three data bytes.
    const std::string line = "[RX] [SW     ][SwitchOnOff ][0x3a 0x03 0x41 0x10 0x31 0x00 ]\n";
    auto count = [](const std::string& text) {
        // The captured output belongs to the whole process and keeps growing, so the test compares
        // counts taken before and after and never expects an absolute number.
        const std::string all = huitest::PrintCapture::instance().text();
        size_t n = 0;
        for (size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + 1)) ++n;
        return n;
    };
    EXPECT_FALSE(system->wrapper()->isPacketDisplayOn());
    const size_t before = count(line);
    ASSERT_NO_FATAL_FAILURE(command("PACKET"));
    ASSERT_TRUE(waitReal([&] { return system->wrapper()->isPacketDisplayOn(); }));
    emulator.sendPlio({{0x3A, 0x41, {0x10, 0x31, 0x00}}});
    ASSERT_TRUE(waitReal([&] { return count(line) == before + 1; }));
    ASSERT_NO_FATAL_FAILURE(command("PACKET"));
    ASSERT_TRUE(waitReal([&] { return !system->wrapper()->isPacketDisplayOn(); }));

    // Off: nothing, also for the frames the panel takes in behind it.
    const size_t received = count("[RX] ");
    HUISYSTEM::ISwitchElement* sel1 = ORVANE::OrvaneHUISubCPU::getSwitchElementDirectory("PNFD/Sel1");
    ASSERT_NE(sel1, nullptr);
    // The second frame serves as a marker. Once Sel1 reads as conducted, the panel has taken in
    // the frames up to it, so an unchanged count means they were not displayed, rather than not
    // yet received.
    emulator.sendPlio({{0x3A, 0x41, {0x10, 0x31, 0x00}}, {0x30, 0x41, {0x10, 0x00, 0x01}}});
    ASSERT_TRUE(waitReal([&] {
        tick(0);
        return sel1->isConducted(nullptr);
    }));
    EXPECT_EQ(count("[RX] "), received);
}

TEST_F(PanelDebugTest, UpdateSendsATestImageBelowItsFolderWithItsChecksumByte) {
    ASSERT_NO_FATAL_FAILURE(startRunning());
    const std::vector<unsigned char> image = writeImage("test.bin", 1000, 0x1234);
    // A second sub-CPU without a name, added after the panel's, so that falling back to the first
    // one is a real choice. It is declared before the interpreter, which is therefore destroyed
    // first and never holds a pointer to a destroyed sub-CPU.
    ORVANE::OrvaneHUISubCPU unnamed;
    OrvaneHUIDebug debug;
    ASSERT_EQ(debug.setSubCPU(&system->subCpu()), 0);
    ASSERT_EQ(debug.setSubCPU(&unnamed), 0);
    ASSERT_EQ(debug.debugExec("START", "", "", ""), 0);

    // Names that leave the folder, and missing files, send nothing.
    const struct {
        const char* name;
        const char* line;
    } refused[] = {
        {"../test.bin", "[E] OrvaneHUIDebug File not found.(../test.bin)\n"},
        {"/etc/hostname", "[E] OrvaneHUIDebug File not found.(/etc/hostname)\n"},
        {"", "[E] OrvaneHUIDebug File not found.()\n"},
        {"none.bin", "[E] OrvaneHUIDebug File not found.(./SubCPUTestBin/none.bin)\n"},
        {"1", "[E] OrvaneHUIDebug File not found.(./SubCPUTestBin/PNFD_test.bin)\n"},
    };
    // A refusal returns 0 like a success, so the log line is the evidence. Paths leading out of
    // the folder and the empty name are logged as given, before the folder is put in front; "1"
    // stands for the board's name followed by "_test.bin".
    for (const auto& row : refused) {
        ASSERT_EQ(debug.debugExec("UPDATE", "PNFD", row.name, ""), 0);
        EXPECT_EQ(logCount(row.line), 1) << row.name;
    }
    EXPECT_EQ(system->subCpu().getFirmwareUpdateCount(), 0);

    // A name no sub-CPU bears updates the first one.
    ASSERT_EQ(debug.debugExec("UPDATE", "PNFD8_1", "test.bin", ""), 0);
    EXPECT_EQ(debug.mode(), (int)OrvaneHUIDebug::MODE_UPDATE);
    ASSERT_EQ(system->subCpu().getFirmwareUpdateCount(), 1);
    // Block by block on the board's answers, the clock held: no reply wait
    // runs out while the serial reader brings them.
    ASSERT_TRUE(waitReal(
        [&] {
            tick(0);
            // Both ends are asked: the emulator must have recorded the 1000 image bytes and the
            // checksum byte, and the sub-CPU must have nothing left to send.
            return sentImage().size() >= 1001 && system->subCpu().firmwareUpdateRemainSize() == 0;
        },
        20000));
    const Bytes sent = sentImage();
    ASSERT_EQ(sent.size(), 1001u);
    EXPECT_EQ(Bytes(sent.begin(), sent.begin() + 1000), Bytes(image.begin(), image.end()));
    // The image sums to 0x1234, of which the low byte 0x34 counts; 0x100 minus 0x34 is 0xCC.
    EXPECT_EQ(sent.back(), 0xCC) << "the byte sum of the whole image is 0 modulo 256";
}

TEST_F(PanelDebugTest, UpdateRefusesImagesBeyondItsBufferAndWhileAnImageIsSent) {
    ASSERT_NO_FATAL_FAILURE(startRunning());
    (void)writeImage("big.bin", OrvaneHUIDebug::IMAGE_BUFFER_SIZE, 0);
    (void)writeImage("fits.bin", OrvaneHUIDebug::IMAGE_BUFFER_SIZE - 1, 7);
    OrvaneHUIDebug debug;
    ASSERT_EQ(debug.setSubCPU(&system->subCpu()), 0);
    ASSERT_EQ(debug.debugExec("START", "", "", ""), 0);
    ASSERT_EQ(debug.debugExec("UPDATE", "PNFD", "big.bin", ""), 0);
    EXPECT_EQ(logCount("[E] OrvaneHUIDebug File Read Error.\n"), 1) << "no room for the checksum byte";
    EXPECT_EQ(system->subCpu().getFirmwareUpdateCount(), 0);

    // Called directly and not through debugExec, which returns 0 for a refused update too; here
    // the return value tells the accepted call from the refused one.
    ASSERT_EQ(debug.execUpdateDebug("PNFD", "fits.bin"), 0);
    EXPECT_EQ(system->subCpu().getFirmwareUpdateCount(), 1);
    // The buffer is the running transfer's: a second image waits for it. The
    // serial reader sends a block on each of the board's answers, so a
    // thousand blocks are still to go.
    EXPECT_LT(debug.execUpdateDebug("PNFD", "fits.bin"), 0);
    EXPECT_EQ(logCount("[E] OrvaneHUIDebug Update in progress.\n"), 1);
    EXPECT_EQ(system->subCpu().getFirmwareUpdateCount(), 1);
    // The whole buffer goes: the image and its checksum byte, the clock
    // held as above.
    ASSERT_TRUE(waitReal(
        [&] {
            tick(0);
            return system->subCpu().firmwareUpdateRemainSize() == 0 &&
                   sentImage().size() >= (size_t)OrvaneHUIDebug::IMAGE_BUFFER_SIZE;
        },
        60000))
        << system->subCpu().firmwareUpdateRemainSize();
    EXPECT_EQ(sentImage().size(), (size_t)OrvaneHUIDebug::IMAGE_BUFFER_SIZE);
}

}  // namespace

namespace {

TEST(PanelPacketMakerTest, FourKeyFramesInTurnAndNothingIntoABufferTooSmall) {
    // Reset by a static call before a maker exists: the place in the cycle is shared by the
    // process, and an earlier test may have moved it.
    ORVANE::OrvaneHUIPLIOPacketMaker::test_reset();
    ORVANE::OrvaneHUIPLIOPacketMaker maker;
    const Bytes cycle[4] = {{0x3A, 0x03, 0x41, 0x10, 0x31, 0x00},
                            {0x3A, 0x03, 0x41, 0x10, 0x38, 0x01},
                            {0x3A, 0x03, 0x41, 0x10, 0x38, 0x00},
                            {0x3A, 0x03, 0x41, 0x10, 0x31, 0x01}};
    unsigned char buffer[256];
    // Five calls for four frames: the fifth is the first frame again, which leaves the second,
    // cycle[1], as the next one due.
    for (int call = 0; call < 5; ++call) {
        unsigned int length = 0;
        ASSERT_EQ(maker.makePLIOPacket(buffer, sizeof buffer, length), 0);
        ASSERT_EQ(length, 6u);
        EXPECT_EQ(Bytes(buffer, buffer + 6), cycle[call % 4]) << "call " << call + 1;
    }
    unsigned char small[5];
    // The fill pattern shows any byte written, and a length preset to 99 shows that the refused
    // call itself sets it to 0. Five bytes are one fewer than a frame needs.
    memset(small, 0xEE, sizeof small);
    unsigned int length = 99;
    EXPECT_LT(maker.makePLIOPacket(small, sizeof small, length), 0);
    EXPECT_EQ(length, 0u);
    EXPECT_EQ(Bytes(small, small + 5), Bytes(5, 0xEE)) << "nothing written beyond the size given";
    ASSERT_EQ(maker.makePLIOPacket(buffer, sizeof buffer, length), 0);
    EXPECT_EQ(Bytes(buffer, buffer + 6), cycle[1]) << "the refused call did not move the cycle on";
}

}  // namespace
