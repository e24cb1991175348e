// The factory motor-fader test on the running panel: a simulated "PNFD8_4"
// board with the names of its assignment table beside the panel's own
// board, progress requests written as the outside party writes them, the
// held clock for every period, and "Iqcparam.ini" in a folder of the test.
#include <stdio.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "OrvaneHUI/Diagnostics/OrvaneHUIFaderIQC.h"
#include "OrvaneHUI/OrvaneHUIElementsAssign.h"
#include "OrvaneHUI/tests/fader_board.h"
#include "OrvaneHUI/tests/panel_fixture.h"
#include "UI/PLIO/App/AppFader.h"

namespace {

using faderboard::AssignedBoard;
using faderboard::BoardFader;
using faderboard::Move;
using ORVANE::OrvaneHUIFaderIQC;
// The block sent to a fader, held as raw bytes; the tests below pick out bytes by index and expect
// 23 of them.
typedef std::vector<unsigned char> Block;

// One value carries both directions. The outside party writes 211 to open, 213 to start and 250 to
// close; the test answers 212 when open and idle, 214 while aging, 215 in the pause, 220 while
// measuring and 230 when finished.
const char kIQCProgressAddress[] = "/Volatile/FaderCalib:0/Progress:0";
const Expression::ColorFormat kSelLit = 0x00FF0000u;
const Expression::ColorFormat kResultLit = 0x003FFF01u;

// The fader index in an address counts from 0. The selection lies under /Calibration, the result
// under /Volatile.
std::string selectedAddress(unsigned int fader) {
    return "/Calibration/FaderCalib:0/Fader:" + std::to_string(fader) + "/Selected:0";
}
std::string isNGAddress(unsigned int fader) {
    return "/Volatile/FaderCalib:0/Fader:" + std::to_string(fader) + "/isNG:0";
}
// Element names count from 1 while indices count from 0, so name("Sel", 0) gives "Sel1".
std::string name(const char* kind, unsigned int fader) { return kind + std::to_string(fader + 1); }

// The member defaults are what an empty settings file must give in format 0. They are not the
// fallbacks for a bad value: an absent DriveDuty gives 37, an unusable one 35.
struct Settings {
    unsigned int agingCount = 20, driveTimeout = 6000, driveDuty = 37, maxSpeed = 4, maxDutyValue = 155,
                 agingInterval = 1000, startPoint = 256, postAgingTime = 1000;
    bool operator==(const Settings& o) const {
        return agingCount == o.agingCount && driveTimeout == o.driveTimeout && driveDuty == o.driveDuty &&
               maxSpeed == o.maxSpeed && maxDutyValue == o.maxDutyValue && agingInterval == o.agingInterval &&
               startPoint == o.startPoint && postAgingTime == o.postAgingTime;
    }
};

// GoogleTest finds this by argument lookup and prints both sides of a failed comparison readably
// instead of as bytes.
std::ostream& operator<<(std::ostream& out, const Settings& s) {
    return out << "{" << s.agingCount << ", " << s.driveTimeout << " ms, " << s.driveDuty << " %, speed " << s.maxSpeed
               << ", value " << s.maxDutyValue << ", " << s.agingInterval << " ms, position " << s.startPoint << ", "
               << s.postAgingTime << " ms}";
}

class FaderIQCTest : public huitest::PanelStoreTest {
protected:
    // "Iqcparam.ini" is opened by a relative name, so each case runs in a folder named after it
    // and no settings leak from one case into the next.
    void SetUp() override {
        PanelStoreTest::SetUp();
        m_Here.reset(new huitest::ScopedCurrentDir(std::string(RV8_TEST_BINARY_DIR) + "/" + caseName() + "_cwd"));
        ASSERT_TRUE(m_Here->ok);
    }
    // The base shuts down while the board and the folder still exist. The board goes after it and
    // the current directory is restored last; keep this order.
    void TearDown() override {
        PanelStoreTest::TearDown();
        board.reset();
        m_Here.reset();
    }
    static void writeIni(const std::string& text) {
        // Opening truncates, so each call replaces the whole file. Binary mode keeps the line ends
        // as given, which the byte-for-byte comparison of the kept file relies on.
        std::ofstream f("Iqcparam.ini", std::ios::binary);
        f << text;
    }
    // The panel running with the fader application of a format, the test's
    // board registered (unless without), the test mode open.
    void open(bool format1 = false, bool withBoard = true) {
        // The fader application's version selects the format: version 2 gives format 1, version 1
        // gives format 0. It is set before the panel starts, and the check of isFormat1() below
        // confirms that it was taken.
        emulator.setApplicationVersion(0xC7, format1 ? 2 : 1);
        ASSERT_NO_FATAL_FAILURE(startRunning());
        ASSERT_NO_FATAL_FAILURE(bindStore());
        ASSERT_EQ(system->onChangeRunMode(0), 0);
        ASSERT_EQ(iqc().isFormat1(), format1);
        // Registered before the request to open, because opening is what lights the Sel LEDs,
        // observes the keys and parks the faders of this board.
        if (withBoard) board.reset(new AssignedBoard("PNFD8_4", ORVANE::gPNFD8_Assign));
        request(211);
    }
    OrvaneHUIFaderIQC& iqc() { return *system->faderIQC(); }
    // A request as the outside party writes it; the panel hears of it on
    // its next parameter pass.
    void request(unsigned int value) {
        // A fatal failure here returns from request() only, without the parameter pass. The clock
        // does not move in a request, so periods measured around it stay exact.
        ASSERT_NO_FATAL_FAILURE(write(kIQCProgressAddress, KVariant(value)));
        (void)system->onChangeMMSParam();
        note();
    }
    unsigned int progress() { return read(kIQCProgressAddress); }
    // The panel thread's 10 ms ticks with the board's faders moving; every
    // new progress value is noted with its time.
    void run(unsigned int ms) {
        // Time goes in whole ticks, so a value that is no multiple of 10 is rounded up: run(15)
        // lasts 20 ms. The board moves after the panel's tick, and the progress is noted last,
        // stamped with that tick's time.
        for (unsigned int t = 0; t < ms; t += 10) {
            tick(10);
            if (board) board->advance(huitest::nowMs());
            (void)system->onChangeMMSParam();
            note();
        }
    }
    // Runs until the progress is the value (at most limit ms); the time it took.
    unsigned int runUntil(unsigned int value, unsigned int limit) {
        unsigned int took = 0;
        // Reaching the value on the very last step also returns the limit. Callers therefore
        // assert that the result is less than the limit, which counts that case as a timeout.
        while (progress() != value && took < limit) {
            run(10);
            took += 10;
        }
        return took;
    }
    void note() {
        // Only a change is recorded. An answer given within the pass that takes the request hides
        // the request itself, so a normal history starts with 212, not 211, and goes on with 214,
        // not 213.
        const unsigned int v = progress();
        if (history.empty() || history.back().first != v) history.push_back({v, huitest::nowMs()});
    }
    std::vector<unsigned int> values() const {
        std::vector<unsigned int> out;
        for (const auto& h : history) out.push_back(h.first);
        return out;
    }
    // Gives the time of the first occurrence, or 0 if the value never appeared; after a second run
    // it would still give the time of the first.
    unsigned int at(unsigned int value) const {
        for (const auto& h : history)
            if (h.first == value) return h.second;
        return 0;
    }
    // Dereferences both the board and the lookup result, so it may be used only after open() with
    // a board and with an index from 0 to 7.
    BoardFader& fader(unsigned int f) { return *board->fader(name("Fader", f)); }
    faderboard::BoardLed& led(const char* kind, unsigned int f) { return *board->led(name(kind, f)); }
    static Settings settingsOf(const OrvaneHUIFaderIQC& q) {
        Settings s;
        s.agingCount = q.agingCount();
        s.driveTimeout = q.driveTimeout();
        s.driveDuty = q.driveDuty();
        s.maxSpeed = q.maxSpeed();
        s.maxDutyValue = q.maxDutyValue();
        s.agingInterval = q.agingInterval();
        s.startPoint = q.startPoint();
        s.postAgingTime = q.postAgingTime();
        return s;
    }

    std::unique_ptr<AssignedBoard> board;
    // Pairs of progress value and the clock in ms at which it was first seen, in order of time.
    std::vector<std::pair<unsigned int, unsigned int>> history;

private:
    std::unique_ptr<huitest::ScopedCurrentDir> m_Here;
};

// ------------------------------------------------------------- settings

TEST_F(FaderIQCTest, SettingsTakeDefaultsFallbacksAndLimits) {
    // Bad values are not all treated alike. A DriveTimeout of 40000 is cut to 30000 and -1 ends
    // there too, but a number too long to read gives 3000. An AgingInterval outside 300 to 1000
    // gives the default, and a DriveDuty outside 25 to 50 gives 35.
    const struct {
        const char* text;
        // Changes only the members that the row's text affects; an empty function means that all
        // defaults stay.
        std::function<void(Settings&)> expect;
    } rows[] = {
        {"", [](Settings&) {}},
        {"[Setting]\n", [](Settings&) {}},
        {"[Setting]\nDriveTimeout = 40000\n", [](Settings& s) { s.driveTimeout = 30000; }},
        {"[Setting]\nDriveTimeout = 99999999999\n", [](Settings& s) { s.driveTimeout = 3000; }},
        {"[Setting]\nDriveTimeout = -1\n", [](Settings& s) { s.driveTimeout = 30000; }},
        {"[Setting]\nAgingInterval = 299\n", [](Settings&) {}},
        {"[Setting]\nAgingInterval = 1001\n", [](Settings&) {}},
        {"[Setting]\nAgingInterval = 300\n", [](Settings& s) { s.agingInterval = 300; }},
        {"[Setting]\nStartPoint = 10\n", [](Settings& s) { s.startPoint = 102; }},
        {"[Setting]\nStartPoint = 51\n", [](Settings&) {}},
        {"[Setting]\nStartPoint = 0\n", [](Settings& s) { s.startPoint = 0; }},
        {"[Setting]\nStartPoint = 50\n", [](Settings& s) { s.startPoint = 512; }},
        {"[Setting]\nDriveDuty = 24\n", [](Settings& s) { s.driveDuty = 35; }},
        {"[Setting]\nDriveDuty = 51\n", [](Settings& s) { s.driveDuty = 35; }},
        {"[Setting]\nDriveDuty = x\n", [](Settings& s) { s.driveDuty = 35; }},
        {"[Setting]\nDriveDuty = 25\n", [](Settings& s) { s.driveDuty = 25; }},
        {"[Setting]\nMaxSpeed = -1\n", [](Settings& s) { s.maxSpeed = 3; }},
        {"[Setting]\nMaxSpeed = 10\n", [](Settings& s) { s.maxSpeed = 10; }},
        {"[Setting]\nMaxDuty = 101\n", [](Settings& s) { s.maxDutyValue = 89; }},
        {"[Setting]\nMaxDuty = 35\n", [](Settings& s) { s.maxDutyValue = 91; }},
        {"[Setting]\nAgingCount = 0\n", [](Settings& s) { s.agingCount = 0; }},
        {"[Setting]\nAgingCount = -1\n", [](Settings&) {}},
        {"[Setting]\nPostAgingTime = -5\nAgingCount = 3\n", [](Settings& s) {
             // The bad PostAgingTime ends at its limit of 10000 without stopping the next key from
             // being read.
             s.postAgingTime = 10000;
             s.agingCount = 3;
         }},
        {"[Setting]\nPostAgingTime = 99999999999\n", [](Settings& s) { s.postAgingTime = 10000; }},
        {"[Other]\nDriveDuty = 30\n", [](Settings&) {}},
    };
    ASSERT_NO_FATAL_FAILURE(open(false));
    for (const auto& row : rows) {
        // The file is read when the test opens, so each row has to close, replace the file and
        // open again for its text to count.
        request(250);
        writeIni(row.text);
        request(211);
        ASSERT_TRUE(iqc().isOpen()) << row.text;
        Settings expected;
        row.expect(expected);
        EXPECT_EQ(settingsOf(iqc()), expected) << row.text;
    }
}

TEST_F(FaderIQCTest, FormatOneFallsBackToItsOwnTables) {
    // Written before open(), which already requests 211 and so reads the file.
    writeIni("[Setting]\nMaxSpeed = -1\nMaxDuty = 200\nDriveDuty = 60\n");
    ASSERT_NO_FATAL_FAILURE(open(true));
    // The fallbacks for speed and duty value differ from those of format 0: 7 instead of 3 and 153
    // instead of 89. The drive duty falls back to 35 in both.
    EXPECT_EQ(iqc().maxSpeed(), 7);
    EXPECT_EQ(iqc().maxDutyValue(), 153);
    EXPECT_EQ(iqc().driveDuty(), 35);
    // The default block: the minimum power 34 % as the test converts it.
    const Block block = fader(0).lastBlock();
    ASSERT_EQ(block.size(), 23u);
    // The same entry appears twice, 11 bytes apart (6 and 17, 10 and 21), once for each direction.
    // Bytes 10 and 21 are 0 here and carry the duty only in the drive block.
    EXPECT_EQ(block[6], 88);
    EXPECT_EQ(block[17], 88);
    EXPECT_EQ(block[10], 0);
    EXPECT_EQ(block[21], 0);
}

TEST_F(FaderIQCTest, AMissingFileIsCreatedEmptyAndAnExistingOneOnlyRead) {
    ASSERT_FALSE(std::filesystem::exists("Iqcparam.ini"));
    ASSERT_NO_FATAL_FAILURE(open(false));
    ASSERT_TRUE(std::filesystem::exists("Iqcparam.ini"));
    // The defaults are used but not written back, so the new file stays at 0 bytes.
    EXPECT_EQ(std::filesystem::file_size("Iqcparam.ini"), 0u);
    EXPECT_EQ(settingsOf(iqc()), Settings());
    request(250);
    const std::string text = "; the line's own settings\n[Setting]\nAgingCount=5\n";
    writeIni(text);
    request(211);
    request(250);
    std::ifstream f("Iqcparam.ini", std::ios::binary);
    std::stringstream kept;
    kept << f.rdbuf();
    EXPECT_EQ(kept.str(), text);
}

TEST_F(FaderIQCTest, AnUnreadableFileIsLoggedAndOpensNothing) {
    // A directory of that name makes opening the file fail, even when the process has full rights.
    std::filesystem::create_directory("Iqcparam.ini");
    ASSERT_NO_FATAL_FAILURE(open(false));
    EXPECT_EQ(logCount("[E] OrvaneHUIFaderIQC::initialize() - Cannot initialize \"Iqcparam.ini\".\n"), 1);
    EXPECT_FALSE(iqc().isOpen());
    run(50);
    // A successful opening would have replaced 211 by 212 in the same pass.
    EXPECT_EQ(progress(), 211u) << "no state is answered";
    EXPECT_EQ(led("Sel", 0).colour, 0u);
    EXPECT_TRUE(board->key("Sel1")->seconds.empty());
    // The count is 0 and not the default 20: the defaults too are set only once the file can be
    // read.
    EXPECT_EQ(settingsOf(iqc()).agingCount, 0u) << "nothing read";
}

// ----------------------------------------------------------- conversions

TEST(FaderIQCConversionTest, TheTestsOwnDutyConversions) {
    // This is not a plain scaling by 2.55: 37 would give 94, but 96 is expected. Blocks in other
    // tests hold these values, so a change here shows up there as well.
    const unsigned char duties[][2] = {{0, 0},   {1, 4},    {25, 64},  {35, 91}, {37, 96},
                                       {50, 128}, {60, 155}, {99, 254}, {100, 255}};
    for (const auto& row : duties)
        EXPECT_EQ(OrvaneHUIFaderIQC::convertDutyToValue(row[0]), row[1]) << "duty " << (int)row[0];
    // Not an exact inverse: 99 converts to 254, and 254 converts back to 100.
    const unsigned char values[][2] = {{0, 0}, {1, 0}, {2, 1}, {128, 50}, {254, 100}, {255, 100}};
    for (const auto& row : values)
        EXPECT_EQ(OrvaneHUIFaderIQC::convertValueToDuty(row[0]), row[1]) << "value " << (int)row[0];
}

TEST(FaderIQCResultTest, ResultWritesRefuseIndicesOutsideTheList) {
    // An object that was never opened has an empty fader list, so even index 0 is outside it.
    OrvaneHUIFaderIQC bare;
    EXPECT_EQ(bare.setVFaderIQCInfoMMS(0, OrvaneHUIFaderIQC::RESULT_SELECTED, KVariant(1u)), (kerr_t)0x80000000)
        << "no list before the test opened";
    KVariant out;
    EXPECT_EQ(bare.getVFaderIQCInfoMMS(0, OrvaneHUIFaderIQC::RESULT_IS_NG, out), (kerr_t)0x80000000);
    EXPECT_EQ(bare.VFaderIQCExec(OrvaneHUIFaderIQC::CMD_OPEN, 0), (kerr_t)0x80000000) << "no sub-CPU";
    EXPECT_FALSE(bare.isOpen());
}

TEST_F(FaderIQCTest, BlocksOfFormatZeroAndTheDriveBlock) {
    writeIni("[Setting]\nAgingCount = 0\nDriveDuty = 40\n");
    ASSERT_NO_FATAL_FAILURE(open(false));
    Block block = fader(3).lastBlock();
    ASSERT_EQ(block.size(), 23u);
    // These bytes hold 91, the converted 35 %, although the file asks for 40 %: the block sent on
    // opening does not depend on DriveDuty.
    for (int i : {4, 6, 11, 13}) EXPECT_EQ(block[i], 91) << "byte " << i;
    EXPECT_EQ(block[0], 0);
    request(213);
    ASSERT_LT(runUntil(230, 20000), 20000u);
    // The measured travels ran with the drive block: 40 % at byte 0.
    bool drive = false;
    // Other blocks may follow the drive block, so all blocks sent are searched instead of only the
    // last.
    for (const Block& b : fader(3).blocks)
        drive = drive || (b[0] == OrvaneHUIFaderIQC::convertDutyToValue(40) && b[4] == 35);
    EXPECT_TRUE(drive);
}

TEST_F(FaderIQCTest, FormatOneDriveBlockHoldsTheDutyInBothDirections) {
    writeIni("[Setting]\nAgingCount = 0\n");
    ASSERT_NO_FATAL_FAILURE(open(true));
    request(213);
    ASSERT_LT(runUntil(230, 20000), 20000u);
    bool drive = false;
    // Format 1 has one duty byte per direction, at 10 and 21, where format 0 has a single one at
    // byte 0.
    for (const Block& b : fader(0).blocks) drive = drive || (b[10] == 96 && b[21] == 96);
    EXPECT_TRUE(drive) << "37 % as the test converts it";
}

// ------------------------------------------------------------------- run

TEST_F(FaderIQCTest, OpeningSelectsEveryFader) {
    ASSERT_NO_FATAL_FAILURE(open(false));
    EXPECT_EQ(progress(), 212u);
    for (unsigned int f = 0; f < 8; ++f) {
        EXPECT_EQ(led("Sel", f).colour, kSelLit) << f;
        EXPECT_EQ(read(selectedAddress(f).c_str()), 1u) << f;
        EXPECT_EQ(read(isNGAddress(f).c_str()), 0u) << f;
        ASSERT_FALSE(fader(f).moves.empty());
        EXPECT_EQ(fader(f).moves.back().position, 10) << "parked";
    }
    // Exactly one observer is attached to the key; a second one would toggle the selection twice
    // for one press.
    EXPECT_EQ(board->key("Sel1")->seconds.size(), 1u);
    EXPECT_EQ(iqc().mode(), (unsigned int)OrvaneHUIFaderIQC::MODE_IDLE);
}

TEST_F(FaderIQCTest, AgingThenMeasurementAndADownwardFailureStaysSelected) {
    ASSERT_NO_FATAL_FAILURE(open(false));
    fader(4).needDown = 40;  // the drive block cannot pull it down
    request(213);
    EXPECT_EQ(progress(), 214u);
    const unsigned int t0 = huitest::nowMs();
    // The first move is the parking at 10 from the opening, the second the first aging move. Aging
    // runs between 1003 and 20, each 20 from its end of the 0 to 1023 range.
    ASSERT_EQ(fader(0).moves.size(), 2u);
    EXPECT_EQ(fader(0).moves[1].position, 1003);
    EXPECT_EQ(fader(0).moves[1].mode, 3);
    run(890);
    EXPECT_EQ(fader(0).moves.size(), 2u) << "the first half-cycle: 900 ms";
    run(10);
    ASSERT_EQ(fader(0).moves.size(), 3u);
    EXPECT_EQ(fader(0).moves[2].position, 20);
    EXPECT_EQ(fader(0).moves[2].mode, 2);
    // 100 ms after the move in mode 2 the same target is sent again in mode 3. Together with the
    // 900 ms that follow, this makes one half-cycle of 1000 ms.
    run(100);
    ASSERT_EQ(fader(0).moves.size(), 4u);
    EXPECT_EQ(fader(0).moves[3].position, 20);
    EXPECT_EQ(fader(0).moves[3].mode, 3);
    EXPECT_TRUE(fader(0).moves[3].force);

    ASSERT_LT(runUntil(230, 60000), 60000u);
    EXPECT_EQ(values(), std::vector<unsigned int>({212, 214, 215, 220, 230}));
    // 20 cycles are 40 half-cycles. The first lacks the 100 ms step and lasts 900 ms, the other 39
    // last 1000 ms each, which gives 39900 ms.
    EXPECT_EQ(at(215) - t0, 900u + 39u * 1000u) << "20 cycles";
    EXPECT_EQ(at(220) - at(215), 1000u) << "the pause";
    unsigned int aging = 0;
    // Starts after the parking move and stops at the first move without force, which belongs to
    // the measurement. The count is 1 + 39 * 2 = 79.
    for (size_t i = 1; i < fader(0).moves.size() && fader(0).moves[i].force; ++i) ++aging;
    EXPECT_EQ(aging, 79u) << "two steps per half-cycle, the first one step";

    // A steady On LED reports the downward failure, while Cue stands for the upward one. A failed
    // fader stays selected, so the next start tests it again.
    EXPECT_EQ(led("On", 4).colour, kResultLit);
    EXPECT_EQ(led("On", 4).blink, 0);
    EXPECT_EQ(led("Cue", 4).colour, 0u);
    EXPECT_EQ(led("Sel", 4).colour, kSelLit);
    EXPECT_EQ(read(isNGAddress(4).c_str()), 1u);
    EXPECT_EQ(read(selectedAddress(4).c_str()), 1u);
    for (unsigned int f : {0u, 1u, 7u}) {
        EXPECT_EQ(led("Sel", f).colour, 0u) << f;
        EXPECT_EQ(led("On", f).colour, 0u) << f;
        EXPECT_EQ(read(isNGAddress(f).c_str()), 0u) << f;
        EXPECT_EQ(read(selectedAddress(f).c_str()), 0u) << f;
    }
    EXPECT_EQ(iqc().mode(), (unsigned int)OrvaneHUIFaderIQC::MODE_IDLE);
}

TEST_F(FaderIQCTest, AnUpwardFailureLightsCueAndPushesEveryFaderOverTheTopFirst) {
    writeIni("[Setting]\nAgingCount = 0\nDriveTimeout = 3000\n");
    ASSERT_NO_FATAL_FAILURE(open(false));
    // 45 is above the default drive duty of 37, so the drive block cannot push this fader up.
    fader(2).needUp = 45;
    request(213);
    unsigned int pushed = 0, down = 0;
    for (unsigned int t = 0; t < 30000 && progress() != 230; t += 10) {
        run(10);
        // Looked at after every tick, so both times are exact to 10 ms. Position 0 counts only
        // once 1015 has been seen, and 0 in either variable means not seen yet.
        const int last = fader(0).moves.back().position;
        if (last == 1015 && !pushed) pushed = huitest::nowMs();
        if (last == 0 && pushed && !down) down = huitest::nowMs();
    }
    ASSERT_EQ(progress(), 230u);
    EXPECT_EQ(down - pushed, 2000u) << "the rest before the downward travel";
    EXPECT_EQ(led("Cue", 2).colour, kResultLit);
    EXPECT_EQ(read(isNGAddress(2).c_str()), 1u);
    const std::vector<Move>& moves = fader(0).moves;
    std::vector<int> positions;
    for (const Move& m : moves) positions.push_back(m.position);
    // Fader 0 is healthy and still gets the push to 1015: one fader that fails upward changes the
    // sequence for all of them.
    const std::vector<int> tail(positions.end() - 4, positions.end());
    EXPECT_EQ(tail, std::vector<int>({256, 1003, 1015, 0})) << "start, up, pushed, down";
    EXPECT_EQ(read(isNGAddress(0).c_str()), 0u);
}

TEST_F(FaderIQCTest, AgingChecksThreeTimesNearTheTargetFailAFader) {
    // Each cycle has one upward check, so 2 cycles stay below the limit of three and 3 cycles
    // reach it. The downward checks do not count, since the fader is far from 20 then; otherwise 2
    // cycles would already give four.
    for (unsigned int cycles : {2u, 3u}) {
        SCOPED_TRACE(cycles);
        // The panel exists only from the first pass on. The second pass closes the test first, so
        // that opening it again reads the new file.
        if (system) request(250);
        writeIni("[Setting]\nAgingInterval = 300\nPostAgingTime = 200\nDriveTimeout = 1000\nAgingCount = " +
                 std::to_string(cycles) + "\n");
        if (!system)
            ASSERT_NO_FATAL_FAILURE(open(false));
        else
            request(211);
        // Stuck just below the top: every upward check finds it there.
        fader(5).placeAt(1000);
        fader(5).dead = true;
        request(213);
        ASSERT_LT(runUntil(230, 20000), 20000u);
        const bool failed = cycles == 3;
        // Blinking separates a failure in the aging from one in the measurement, where the same
        // LED is lit steadily.
        EXPECT_EQ(led("On", 5).blink, failed ? 1 : 0);
        EXPECT_EQ(led("On", 5).colour, kResultLit) << "failed: in the aging or in the measurement";
        EXPECT_EQ(iqc().faders()[5].agingErr, failed ? 1 : 0);
        EXPECT_EQ(read(isNGAddress(5).c_str()), 1u);
        EXPECT_EQ(read(isNGAddress(0).c_str()), 0u);
    }
}

TEST_F(FaderIQCTest, NoAgingMeasuresAtOnce) {
    writeIni("[Setting]\nAgingCount = 0\n");
    ASSERT_NO_FATAL_FAILURE(open(false));
    request(213);
    // Without aging the measurement starts in the pass that takes the request, so neither 214 nor
    // 215 is ever seen.
    EXPECT_EQ(progress(), 220u);
    ASSERT_LT(runUntil(230, 20000), 20000u);
    EXPECT_EQ(values(), std::vector<unsigned int>({212, 220, 230}));
}

TEST_F(FaderIQCTest, ASecondStartParksTheFadersAndWaitsASecond) {
    writeIni("[Setting]\nAgingCount = 1\nAgingInterval = 300\nPostAgingTime = 200\n");
    ASSERT_NO_FATAL_FAILURE(open(false));
    // A fader that fails keeps its selection, which gives the second start something to park and
    // test.
    fader(1).needDown = 40;  // fails, stays selected
    request(213);
    ASSERT_LT(runUntil(230, 20000), 20000u);
    ASSERT_EQ(read(selectedAddress(1).c_str()), 1u);
    const size_t before = fader(1).moves.size();
    request(213);
    EXPECT_EQ(progress(), 213u) << "no state while parking";
    ASSERT_EQ(fader(1).moves.size(), before + 1);
    EXPECT_EQ(fader(1).moves.back().position, 10);
    EXPECT_EQ(fader(0).moves.back().position, 0) << "a passed fader is no longer selected";
    // An odd value equal to the last one taken changes nothing.
    request(212);
    // Writing 212 in between makes this 213 a real change of the value, and it is still ignored.
    // Were it taken, the wait would start afresh; requests take no time, so the 990 + 10 ms below
    // count from the second start.
    request(213);
    run(990);
    EXPECT_EQ(progress(), 213u);
    run(10);
    EXPECT_EQ(progress(), 214u);
}

TEST_F(FaderIQCTest, APostAgingTimeOfOneStepSkipsThePause) {
    // The long step of a half-cycle is the interval less 100 ms, here 500 - 100 = 400. A
    // PostAgingTime of the same length is over when that step ends, so 215 never appears. The next
    // test, with 300 for both, does reach the pause.
    writeIni("[Setting]\nAgingCount = 1\nAgingInterval = 500\nPostAgingTime = 400\n");
    ASSERT_NO_FATAL_FAILURE(open(false));
    request(213);
    ASSERT_LT(runUntil(230, 20000), 20000u);
    EXPECT_EQ(values(), std::vector<unsigned int>({212, 214, 220, 230}));
}

TEST_F(FaderIQCTest, WithNothingSelectedTheTestWaitsAtThePauseUntilAFaderIsSelected) {
    writeIni("[Setting]\nAgingCount = 1\nAgingInterval = 300\nPostAgingTime = 300\n");
    ASSERT_NO_FATAL_FAILURE(open(false));
    for (unsigned int f = 0; f < 8; ++f) {
        // Opening selects every fader, so one press of each key deselects it; the release has no
        // effect.
        board->key(name("Sel", f))->press(true);
        board->key(name("Sel", f))->press(false);
    }
    for (unsigned int f = 0; f < 8; ++f) ASSERT_EQ(read(selectedAddress(f).c_str()), 0u) << f;
    const size_t moves = fader(0).moves.size();
    request(213);
    run(5000);
    EXPECT_EQ(progress(), 215u);
    EXPECT_EQ(fader(0).moves.size(), moves) << "nothing moved";
    ASSERT_NO_FATAL_FAILURE(write(selectedAddress(6).c_str(), KVariant(1u)));
    (void)system->onChangeMMSParam();
    EXPECT_EQ(led("Sel", 6).colour, kSelLit);
    ASSERT_LT(runUntil(230, 20000), 20000u);
    EXPECT_EQ(fader(0).moves.size(), moves);
    // The count taken from fader 0 serves here too, as both faders had only been parked by then.
    EXPECT_GT(fader(6).moves.size(), moves);
}

// ----------------------------------------------------------------- inputs

TEST_F(FaderIQCTest, EvenProgressValuesAreNeverTaken) {
    ASSERT_NO_FATAL_FAILURE(open(false));
    // These are values the test itself answers with. Taking them as requests would let it react to
    // its own answers.
    for (unsigned int v : {214u, 220u, 230u, 212u}) {
        request(v);
        run(100);
        EXPECT_EQ(iqc().mode(), (unsigned int)OrvaneHUIFaderIQC::MODE_IDLE) << v;
        EXPECT_EQ(progress(), v);
    }
}

TEST_F(FaderIQCTest, SelKeysToggleOnlyWhileIdleAndSelectedWritesOfOthersCount) {
    // Two cycles at the default interval age for 3900 ms, so the test is still busy when Sel3 is
    // tried after 500 ms.
    writeIni("[Setting]\nAgingCount = 2\n");
    ASSERT_NO_FATAL_FAILURE(open(false));
    faderboard::BoardKey& sel2 = *board->key("Sel2");
    sel2.press(true);
    EXPECT_EQ(led("Sel", 1).colour, 0u);
    EXPECT_EQ(read(selectedAddress(1).c_str()), 0u);
    sel2.press(false);
    EXPECT_EQ(led("Sel", 1).colour, 0u) << "a release never toggles";
    (void)system->onChangeMMSParam();
    EXPECT_EQ(led("Sel", 1).colour, 0u) << "the test's own write (97) comes back without effect";

    ASSERT_NO_FATAL_FAILURE(write(selectedAddress(1).c_str(), KVariant(1u)));
    (void)system->onChangeMMSParam();
    EXPECT_EQ(led("Sel", 1).colour, kSelLit) << "another writer's (factor 0)";
    EXPECT_TRUE(iqc().selList()[1].selected);
    // A write of the panel's own objects (factors 0x60 to 0x9F) is not taken.
    ModelFramework::IModelData* own = nullptr;
    const std::string fourth = selectedAddress(3);
    ASSERT_GE(system->modelDataCollection()->getModelData(own, fourth.c_str(), fourth.size()), 0);
    // Factor 97 is 0x61 and lies in the panel's own range. The stored value becomes 0, but the
    // test's list keeps the fader selected.
    ASSERT_GE(own->setValue(KVariant(0u), 97), 0);
    (void)own->release();
    (void)system->onChangeMMSParam();
    EXPECT_TRUE(iqc().selList()[3].selected);
    EXPECT_EQ(led("Sel", 3).colour, kSelLit);

    request(213);
    run(500);
    faderboard::BoardKey& sel3 = *board->key("Sel3");
    // The state is set by hand and the observer called directly, because press() would not show
    // the code it returns.
    sel3.pressed = true;
    EXPECT_EQ(iqc().elementStateChanged(static_cast<HUISYSTEM::ISwitchElement&>(sel3)), (kerr_t)0x80000000);
    EXPECT_EQ(led("Sel", 2).colour, kSelLit);
    EXPECT_EQ(read(selectedAddress(2).c_str()), 1u);
}

TEST_F(FaderIQCTest, ClosingSendsTheDefaultBlocksAndReleasesEveryObserver) {
    writeIni("[Setting]\nAgingCount = 0\n");
    ASSERT_NO_FATAL_FAILURE(open(false));
    request(213);
    // The measurement is still under way here: the rest before the downward travel alone takes
    // 2000 ms. Closing must therefore also work in the middle of a run.
    run(2000);
    request(250);
    EXPECT_FALSE(iqc().isOpen());
    const PLIO::AppFader* app = system->subCpu().faderApp();
    for (unsigned int i = 0; i < ORVANE::FADER_COMMON_PARAM_COUNT; ++i)
        EXPECT_EQ(app->commonParam(i), ORVANE::commonParameter_Default0[i]) << "word " << i;
    Block block = fader(0).lastBlock();
    ASSERT_EQ(block.size(), 23u);
    // Byte 0 carries the drive duty during the measurement. Back at 0, with 91 at byte 4, it shows
    // that the default block was sent last.
    EXPECT_EQ(block[0], 0);
    EXPECT_EQ(block[4], 91);
    // One key of each kind, since the observers sit on Sel, Cue and On keys as well as on the
    // faders.
    for (const char* key : {"Sel1", "Cue8", "On4"}) EXPECT_TRUE(board->key(key)->seconds.empty()) << key;
    EXPECT_TRUE(fader(7).seconds.empty());
    EXPECT_EQ(led("Cue", 0).colour, 0u);
    const size_t moves = fader(0).moves.size();
    run(5000);
    EXPECT_EQ(fader(0).moves.size(), moves) << "the timer is no longer driven";
    EXPECT_EQ(system->operationMode(), (unsigned int)ORVANE::OrvaneHUISystem::OPERATION_NORMAL);
}

TEST_F(FaderIQCTest, WithOnlyThePanelBoardEveryFaderIsReportedFailed) {
    writeIni("[Setting]\nAgingCount = 1\nAgingInterval = 300\nPostAgingTime = 200\nDriveTimeout = 500\n");
    // No test board exists here, so fader() and led() must not be called; the results are read
    // from the store only.
    ASSERT_NO_FATAL_FAILURE(open(false, false));
    EXPECT_EQ(progress(), 212u);
    request(213);
    // Missing faders do not hold up the run: it still reaches 230, and each of them ends as failed
    // and still selected.
    ASSERT_LT(runUntil(230, 20000), 20000u);
    for (unsigned int f = 0; f < 8; ++f) {
        EXPECT_EQ(read(isNGAddress(f).c_str()), 1u) << f;
        EXPECT_EQ(read(selectedAddress(f).c_str()), 1u) << f;
    }
}

}  // namespace
