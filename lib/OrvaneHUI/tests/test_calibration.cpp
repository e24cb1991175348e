// Motor-fader calibration against the simulated PNFD board: the parameter
// blocks and conversions, loading the stored calibration, the progress
// protocol with the screen, SEL selection and result LEDs, the AD survey
// and the motor procedure with aging, duty search and speed measurement.
#include <string.h>

#include "ModelFramework/ModelCore.h"
#include "ModelFramework/ModelCoreCollection.h"
#include "OrvaneHUI/Diagnostics/OrvaneHUICalibration.h"
#include "OrvaneHUI/tests/fader_board.h"
#include "OrvaneHUI/tests/panel_fixture.h"
#include "TMS/ThreadRepository.h"
#include "TMS/tests/tms_test_util.h"
#include "UI/PLIO/PLIOFaderLaw.h"

namespace {

using faderboard::BoardFader;
using faderboard::FaderBoard;
using faderboard::Move;
using ORVANE::OrvaneHUICalibration;
typedef std::vector<unsigned char> Block;

const char kCalProgress[] = "/Volatile/FaderCalib:0/Progress:0";

TEST(FaderParamConversion, DutyAndDriveValue) {
    const unsigned char duties[][2] = {{0, 0},   {1, 2},   {10, 25}, {25, 63}, {29, 73},
                                       {34, 86}, {35, 89}, {50, 127}, {60, 153}, {100, 255}};
    for (const auto& row : duties)
        EXPECT_EQ(ORVANE::OrvaneHUIFaderParam::convertDutyToValue(row[0]), row[1]) << "duty " << (int)row[0];
    const unsigned char values[][2] = {{0, 0},    {1, 0},    {2, 1},    {86, 34}, {127, 50},
                                       {128, 50}, {153, 60}, {254, 100}, {255, 100}};
    for (const auto& row : values)
        EXPECT_EQ(ORVANE::OrvaneHUIFaderParam::convertValueToDuty(row[0]), row[1]) << "value " << (int)row[0];
    unsigned int polls = 0;
    ASSERT_EQ(ORVANE::OrvaneHUIFaderParam::getDefaultDriveTimeoutInterval(&polls, true), 0);
    EXPECT_EQ(polls, 9u);
}

// The calibration with the store's "Calibration" and "Volatile" fields as
// the panel system's model cores present them, the board, and
// "DeviceControl" recording what it is sent.
class CalibrationTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Store.reset(new huitest::PanelStore());
        ASSERT_TRUE(m_Store->ok);
        // The store's rig owns the OS wrapper; threads need only the repository.
        ASSERT_EQ(TMS::createThreadRepository(), 0);
        oswrap_test_Freeze1ms(1);
        oswrap_test_Set1msCount(500000);
        (void)KLIB::SetLogBackend(&log);
        const unsigned int task = 0x80000000u;  // the subscriber whose changes notify() polls
        MMSFUNC::FieldCollectionForKR fields;
        for (unsigned int i : {6u, 8u}) {
            MMS::IField* field = fields.field(i);
            ASSERT_NE(field, nullptr);
            ASSERT_EQ(field->subscribe(0, task, 1, false), 0);
            m_Cores.emplace_back(new ModelFramework::ModelCore(*field, true, nullptr, task));
            const std::string name = std::string("/") + fields.fieldInfo(i)->name;
            (void)m_ModelCores.addModelName(name.c_str());
            ASSERT_GE(m_ModelCores.installModel(*m_Cores.back(), name.c_str()), 0);
        }
        ASSERT_GE(m_Parent.setCollections(&m_ModelCores, nullptr), 0);
        device.reset(new tmstest::RecordingThread());
        ASSERT_EQ(device->initializeAs("DeviceControl"), 0);
        ASSERT_EQ(device->start(TMS::AbstractMessage::getNullDataMap()), 0);
        calib.reset(new OrvaneHUICalibration());
        ASSERT_EQ(calib->setCurrentHUIObject(&m_Parent), 0);
    }
    void TearDown() override {
        calib.reset();
        if (device) (void)device->release();
        device.reset();
        for (auto& core : m_Cores) (void)m_ModelCores.uninstallModel(*core);
        m_Cores.clear();
        (void)TMS::destroyThreadRepository();
        m_Store.reset();
        oswrap_test_Freeze1ms(0);
    }

    void notify() {
        for (auto& core : m_Cores) (void)core->notify();
    }
    // The screen writes a command.
    void screen(unsigned int value) {
        set(kCalProgress, value);
        notify();
    }
    unsigned int progress() { return get(kCalProgress); }
    void set(const std::string& address, unsigned int value) {
        ModelFramework::IModelData* d = nullptr;
        ASSERT_GE(m_ModelCores.getModelData(d, address.c_str(), address.size()), 0) << address;
        ASSERT_GE(d->setValue(KVariant(value), 0), 0) << address;
        (void)d->release();
    }
    unsigned int get(const std::string& address) {
        ModelFramework::IModelData* d = nullptr;
        if (m_ModelCores.getModelData(d, address.c_str(), address.size()) < 0 || !d) return 0xFFFFFFFFu;
        const unsigned int v = d->value(false, nullptr, nullptr).toUInt32();
        (void)d->release();
        return v;
    }
    static std::string stored(unsigned int fader, const char* name) {
        return "/Calibration/FaderCalib:0/Fader:" + std::to_string(fader) + "/" + name + ":0";
    }
    static std::string isNG(unsigned int fader) { return "/Volatile/FaderCalib:0/Fader:" + std::to_string(fader) + "/isNG:0"; }
    void store(unsigned int fader, const char* name, unsigned int value) { set(stored(fader, name), value); }
    unsigned int stored(unsigned int fader, const char* name, int) { return get(stored(fader, name)); }

    // The panel thread's run loop in calibration mode, 50 ms at a time.
    void run(unsigned int ms) {
        for (unsigned int t = 0; t < ms; t += 50) {
            oswrap_test_Advance1ms(50);
            const unsigned int now = huitest::nowMs();
            board.advance(now);
            (void)calib->onCalibTimer(now);
            notify();
        }
    }
    // Runs until the progress reaches a value, at most ms.
    bool runUntil(unsigned int value, unsigned int ms) {
        for (unsigned int t = 0; t < ms; t += 50) {
            if (progress() == value) return true;
            run(50);
        }
        return progress() == value;
    }
    void open() {
        screen(1);
        ASSERT_EQ(calib->calibrationExec(71, 0), 0);
        notify();
        ASSERT_EQ(progress(), 2u);
    }
    void pressSel(unsigned int fader) {
        board.sel[fader].press(true);
        board.sel[fader].press(false);
    }
    void deselectAllBut(std::initializer_list<unsigned int> keep) {
        for (unsigned int f = 0; f < 9; ++f)
            if (std::find(keep.begin(), keep.end(), f) == keep.end()) pressSel(f);
    }
    // Every backup request sent from this thread so far: a message queued
    // behind them has been taken.
    std::vector<TMS::AbstractMessage> backupsSoFar() {
        device->runInThread([] {});
        return backups();
    }
    std::vector<TMS::AbstractMessage> backups() const {
        std::vector<TMS::AbstractMessage> out;
        for (const TMS::AbstractMessage& m : device->messages()) {
            const char* c = m.data("CommandName").toString();
            if (c && strcmp(c, "Backup") == 0) out.push_back(m);
        }
        return out;
    }

    tmstest::LogCapture log;
    FaderBoard board;
    std::unique_ptr<tmstest::RecordingThread> device;
    std::unique_ptr<OrvaneHUICalibration> calib;

private:
    std::unique_ptr<huitest::PanelStore> m_Store;
    ModelFramework::ModelCoreCollection m_ModelCores;
    std::vector<std::unique_ptr<ModelFramework::ModelCore>> m_Cores;
    HUISYSTEM::HUIObject m_Parent{nullptr};
};

TEST_F(CalibrationTest, BlocksFromTheTablesAndTheRecords) {
    ASSERT_EQ(calib->initializeWakeUp(), 0);
    calib->selList().assign(9, ORVANE::SelKeyEntry());
    calib->selList()[1].selected = true;

    // Motor start: every power of a direction at the trial duty.
    ASSERT_EQ(calib->setIndividualParameters(ORVANE::INDIV_PARAM_MOTOR, true, OrvaneHUICalibration::ALL_FADERS), 0);
    Block motor(ORVANE::individualParameter_Motor1, ORVANE::individualParameter_Motor1 + 23);
    for (int i : {0, 3, 6, 9}) motor[i] = 73;
    for (int i : {11, 14, 17, 20}) motor[i] = 63;
    EXPECT_EQ(board.faders[1].lastBlock(), motor);
    EXPECT_EQ(calib->faders()[1].upDuty, 29);
    EXPECT_EQ(calib->faders()[1].downDuty, 25);
    EXPECT_TRUE(board.faders[2].blocks.empty()) << "unselected";

    ASSERT_EQ(calib->setIndividualParameters(ORVANE::INDIV_PARAM_AGING, true, OrvaneHUICalibration::ALL_FADERS), 0);
    Block aging(ORVANE::individualParameter_Default1, ORVANE::individualParameter_Default1 + 23);
    for (int i : {0, 9, 11, 20}) aging[i] = 153;
    for (int i : {6, 17}) aging[i] = 86;
    EXPECT_EQ(board.faders[1].lastBlock(), aging);

    // Format 0: the minimum power goes to both bytes of its pair.
    calib->faders()[1].faderType = 0;
    ASSERT_EQ(calib->setIndividualParameters(ORVANE::INDIV_PARAM_DEFAULT, true, OrvaneHUICalibration::ALL_FADERS), 0);
    Block old(ORVANE::individualParameter_Default0, ORVANE::individualParameter_Default0 + 23);
    old[4] = old[6] = old[11] = old[13] = 89;
    EXPECT_EQ(board.faders[1].lastBlock(), old);
    calib->faders()[1].faderType = 1;

    // An upward duty of 231 % wraps the maximum power to 0.
    calib->faders()[1].upDuty = 231;
    ASSERT_EQ(calib->setIndividualParametersPostCalib(), 0);
    EXPECT_EQ(calib->faders()[1].upMaxDuty, 0);
    EXPECT_EQ(board.faders[1].lastBlock()[0], 0);

    // Start-up: drive values as stored; a minimum duty of 46 % or more gets
    // four thirds of it as maximum power; both duties 0 send nothing.
    for (BoardFader& f : board.faders) f.blocks.clear();
    for (ORVANE::FaderCalibRecord& r : calib->faders()) r.upDuty = r.downDuty = 0;
    ORVANE::FaderCalibRecord& r = calib->faders()[3];
    r.upDuty = 127;  // 50 %
    r.downDuty = 86;
    r.upMaxDuty = 140;
    r.downMaxDuty = 150;
    ASSERT_EQ(calib->setStartUpIndividualParameters(), 0);
    for (unsigned int f = 0; f < 9; ++f) EXPECT_EQ(board.faders[f].blocks.size(), f == 3 ? 1u : 0u) << f;
    const Block b = board.faders[3].lastBlock();
    EXPECT_EQ(b[6], 127);
    EXPECT_EQ(b[9], 133);
    EXPECT_EQ(b[0], 169);  // 66 % of 256, minus 1
    EXPECT_EQ(b[3], 169 * 80 / 100);
    EXPECT_EQ(b[17], 86);
    EXPECT_EQ(b[18], 86 * 25 / 100);
    EXPECT_EQ(b[11], 150);
    EXPECT_EQ(b[12], 150 * 30 / 100);
}

TEST_F(CalibrationTest, StartLoadsTheStoredCalibration) {
    const unsigned int survey[4] = {30, 400, 760, 1000};
    for (unsigned int f = 0; f < 9; ++f)
        for (unsigned int p = 0; p < 4; ++p)
            store(f, ("Position" + std::to_string(p + 1)).c_str(), survey[p] + f);
    // Fader 1 calibrated; fader 2 without a usable upward maximum power;
    // fader 4 not calibrated at all.
    const struct {
        unsigned int fader, up, down, upMax, downMax;
    } rows[] = {{1, 83, 76, 160, 150}, {2, 90, 80, 90, 170}, {3, 100, 95, 99, 90}};
    for (const auto& row : rows) {
        store(row.fader, "FactoryCalib", 1);
        store(row.fader, "UpDuty", row.up);
        store(row.fader, "DownDuty", row.down);
        store(row.fader, "UpMaxDuty", row.upMax);
        store(row.fader, "DownMaxDuty", row.downMax);
    }
    ASSERT_EQ(calib->initializeWakeUp(), 0);
    ASSERT_EQ(calib->restorFaderCalibrationData(), 0);
    const std::vector<ORVANE::FaderCalibRecord>& r = calib->faders();
    EXPECT_EQ(r[1].upDuty, 83);
    EXPECT_EQ(r[1].upMaxDuty, 160);
    EXPECT_EQ(r[2].upMaxDuty, 170) << "the downward maximum power when above";
    EXPECT_EQ(r[3].upMaxDuty, 153) << "153 when neither is above";
    EXPECT_EQ(r[3].downMaxDuty, 153) << "the upward one when not above";
    EXPECT_EQ(r[4].upDuty, 86);
    EXPECT_EQ(r[4].downDuty, 86);
    EXPECT_EQ(r[4].upMaxDuty, 153);
    EXPECT_FALSE(r[4].factoryCalibrated);
    for (unsigned int f = 0; f < 9; ++f)
        for (unsigned int p = 0; p < 4; ++p) {
            EXPECT_EQ(r[f].adSurvey[p], survey[p] + f) << "positions load whatever FactoryCalib";
            EXPECT_EQ(fad_ad_survey[f][p], survey[p] + f);
        }
    EXPECT_EQ(board.faders[1].lastBlock()[6], 83);
    EXPECT_EQ(board.faders[1].lastBlock()[0], 160);
    EXPECT_EQ(board.faders[4].lastBlock()[6], 86);

    // setupCalibrationData leaves no records behind.
    ASSERT_EQ(calib->setupCalibrationData(), 0);
    EXPECT_TRUE(calib->faders().empty());
    EXPECT_FALSE(calib->isProgressObserved());
}

TEST_F(CalibrationTest, OpeningSelectsEveryFaderAndSelKeysToggleOnlyWhileIdle) {
    ASSERT_NO_FATAL_FAILURE(open());
    for (unsigned int f = 0; f < 9; ++f) {
        EXPECT_EQ(board.selLed[f].colour, 0x00FF0000u) << f;
        EXPECT_EQ(stored(f, "Selected", 0), 1u) << f;
        EXPECT_EQ(get(isNG(f)), 0u) << f;
        EXPECT_EQ(board.faders[f].target(), 10) << "to the lower standby position";
    }
    EXPECT_EQ(calib->selectedCount(), 9u);

    // Even values other than 2 after 200, and 2 now, change nothing.
    for (unsigned int v : {2u, 20u, 100u, 200u}) {
        const unsigned int type = calib->calibType();
        screen(v);
        EXPECT_EQ(calib->calibType(), type) << v;
    }
    set(kCalProgress, 2);
    notify();

    pressSel(4);
    EXPECT_FALSE(calib->selList()[4].selected);
    EXPECT_EQ(board.selLed[4].colour, 0u);
    EXPECT_EQ(stored(4, "Selected", 0), 0u);
    EXPECT_EQ(calib->selectedCount(), 8u);
    board.sel[4].press(false);  // a release never toggles
    EXPECT_FALSE(calib->selList()[4].selected);

    // Refused while the AD calibration runs.
    screen(3);
    ASSERT_EQ(progress(), 20u);
    board.sel[5].pressed = true;
    OrvaneHUICalibration::tagElementState_t state;
    ASSERT_NE(calib->findSwitchElement(static_cast<HUISYSTEM::ISwitchElement&>(board.sel[5]), &state), nullptr);
    EXPECT_EQ(calib->selectChStrip(&board.sel[5], &state), (kerr_t)0x80000000);
    EXPECT_TRUE(calib->selList()[5].selected);
    EXPECT_EQ(board.selLed[5].colour, 0x00FF0000u);

    // Closing ends the procedure and hands back the keys.
    ASSERT_EQ(calib->calibrationExec(72, 0), 0);
    EXPECT_EQ(calib->calibType(), 0u);
    EXPECT_EQ(calib->phase(), 0u);
    EXPECT_FALSE(calib->isProgressObserved());
    ASSERT_NO_FATAL_FAILURE(open());
    pressSel(5);
    EXPECT_FALSE(calib->selList()[5].selected) << "keys work again after reopening";
}

TEST_F(CalibrationTest, AdCalibrationRecordsTheReadingsAtEachConfirmation) {
    ASSERT_NO_FATAL_FAILURE(open());
    deselectAllBut({0, 2});
    const struct {
        unsigned int command, answer;
        int target;
    } steps[] = {{3, 20, 0}, {21, 40, 412}, {41, 60, 765}, {61, 80, 1010}};
    const unsigned short readings[2][4] = {{3, 420, 770, 1015}, {5, 410, 760, 1008}};
    for (unsigned int s = 0; s < 4; ++s) {
        screen(steps[s].command);
        EXPECT_EQ(progress(), steps[s].answer);
        for (unsigned int i = 0; i < 2; ++i) {
            BoardFader& f = board.faders[i == 0 ? 0 : 2];
            EXPECT_EQ(f.target(), steps[s].target) << s;
            f.placeAt(readings[i][s] + 7);
            f.reportNow(0x01);
            f.placeAt(readings[i][s]);  // the last reading before the confirmation counts
            f.reportNow(0x10);
        }
        EXPECT_EQ(board.faders[1].moves.size(), 1u) << "an unselected fader stays";
    }
    screen(81);
    EXPECT_EQ(progress(), 90u);
    const std::vector<Move>& m = board.faders[2].moves;
    ASSERT_GE(m.size(), 2u);
    EXPECT_EQ(m[m.size() - 2].position, 0);
    EXPECT_EQ(m.back().position, 2);
    ASSERT_EQ(board.faders[2].points.size(), 1u);
    EXPECT_FLOAT_EQ(board.faders[2].points[0][3], 1.01f);
    for (unsigned int p = 0; p < 4; ++p) {
        EXPECT_EQ(calib->faders()[0].adSurvey[p], readings[0][p]);
        EXPECT_EQ(calib->faders()[2].adSurvey[p], readings[1][p]);
    }
    EXPECT_TRUE(calib->faders()[2].isLinear);
    EXPECT_EQ(calib->calibType(), 2u);

    ASSERT_EQ(calib->dump(2), 0);
    EXPECT_EQ(log.count("*****   AD calibration dump   *****\n"), 1);
    EXPECT_EQ(log.count("ch    -\xE2\x88\x9E     -20dB      0dB     +10dB\n"), 1);
    EXPECT_EQ(log.count("2      5       410      760       1008\n"), 1);
    EXPECT_EQ(log.count("1      "), 0);
}

TEST_F(CalibrationTest, AdCalibrationWithNothingSelectedStillCompletes) {
    ASSERT_NO_FATAL_FAILURE(open());
    deselectAllBut({});
    unsigned int seen[5] = {};
    const unsigned int commands[5] = {3, 21, 41, 61, 81};
    for (unsigned int i = 0; i < 5; ++i) {
        screen(commands[i]);
        seen[i] = progress();
    }
    EXPECT_EQ(std::vector<unsigned int>(seen, seen + 5), (std::vector<unsigned int>{20, 40, 60, 80, 90}));
    for (const BoardFader& f : board.faders) EXPECT_EQ(f.moves.size(), 1u);
}

// A motor-only calibration (91 at progress 2) over faders that show each
// way a fader can fare, then the apply.
TEST_F(CalibrationTest, MotorCalibrationFindsDutiesAndMarksFailuresThenApplies) {
    for (unsigned int f = 0; f < 9; ++f) {
        store(f, "Position2", 400 + f);
        store(f, "FactoryCalib", f == 6 ? 1 : 0);
    }
    board.faders[1].needUp = 33;  // moves only from 33 %
    board.faders[2].needUp = 55;  // never at 50 % or less
    board.faders[3].errorReports = true;
    board.faders[4].dead = true;  // fails the aging
    board.faders[5].slowExtraMs = 40;
    board.faders[5].fastFromMaxPower = 140;
    ASSERT_NO_FATAL_FAILURE(open());
    screen(91);
    EXPECT_EQ(progress(), 100u);
    EXPECT_TRUE(calib->isMaintenance());
    std::vector<unsigned int> seen;
    for (unsigned int t = 0; t < 400000 && progress() != 200; t += 50) {
        run(50);
        if (seen.empty() || seen.back() != progress()) seen.push_back(progress());
    }
    ASSERT_EQ(progress(), 200u);
    EXPECT_EQ(calib->calibType(), 0u);
    EXPECT_EQ(calib->phase(), 0u);
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen[0], 100u);
    EXPECT_GT(seen[1], 100u);
    EXPECT_EQ(seen[seen.size() - 2], 166u) << "12 of the 18 directions finished";
    for (size_t i = 1; i + 1 < seen.size(); ++i) EXPECT_GT(seen[i], seen[i - 1]);

    const std::vector<ORVANE::FaderCalibRecord>& r = calib->faders();
    EXPECT_EQ(r[0].upDuty, 29);
    EXPECT_EQ(r[0].downDuty, 25);
    EXPECT_EQ(r[1].upDuty, 33) << "four retries";
    EXPECT_EQ(r[2].upDuty, 50);
    EXPECT_EQ(board.cue[2].colour, 0x003FFF01u);
    EXPECT_EQ(board.on[2].colour, 0u);
    EXPECT_EQ(board.cue[3].colour, 0x003FFF01u);
    EXPECT_EQ(board.on[3].colour, 0x003FFF01u);
    EXPECT_EQ(board.on[4].colour, 0x003FFF01u);
    EXPECT_EQ(board.on[4].blink, 1);
    EXPECT_TRUE(r[4].agingErr);
    EXPECT_EQ(r[0].upMaxDuty, 137);
    EXPECT_EQ(r[5].upMaxDuty, 140) << "one point more for the slow fader";
    EXPECT_EQ(r[5].downMaxDuty, 140);
    for (unsigned int f = 0; f < 9; ++f) {
        const bool failed = f >= 2 && f <= 4;
        EXPECT_EQ(get(isNG(f)), failed ? 1u : 0u) << f;
        EXPECT_EQ(board.selLed[f].colour, failed ? 0x00FF0000u : 0u) << f;
        EXPECT_EQ(stored(f, "Selected", 0), failed ? 1u : 0u) << f;
        EXPECT_EQ(stored(f, "UpDuty", 0), 86u) << "nothing stored before the apply";
    }
    // The finish blocks: the found duties and maximum powers.
    EXPECT_EQ(board.faders[1].lastBlock()[6], 83);
    EXPECT_EQ(board.faders[1].lastBlock()[0], 147);  // 33 + 25 %

    screen(201);
    for (unsigned int f = 0; f < 9; ++f) {
        const bool failed = f >= 2 && f <= 4;
        EXPECT_EQ(stored(f, "FactoryCalib", 0), failed ? (f == 6 ? 1u : 0u) : 1u) << f;
        EXPECT_EQ(stored(f, "Position2", 0), 400 + f) << "motor only: no positions";
    }
    EXPECT_EQ(stored(1, "UpDuty", 0), 83u);
    EXPECT_EQ(stored(0, "DownDuty", 0), 63u);
    EXPECT_EQ(stored(5, "UpMaxDuty", 0), 140u);
    EXPECT_EQ(stored(2, "UpDuty", 0), 86u) << "a failed fader keeps its calibration";
    ASSERT_TRUE(tmstest::waitFor([&] { return backups().size() == 1; }));
    EXPECT_STREQ(backups()[0].data("Target").toString(), "System");
    EXPECT_STREQ(backups()[0].data("Reason").toString(), "FaderCalib");
    EXPECT_EQ(calib->restartState(), 1u);
}

// Every selected fader fails the aging: the first poll aborts. Starting
// over and closing then store nothing and put the stored calibration back.
TEST_F(CalibrationTest, AbortWhenAllAreLeftOutAndStartingOverStoresNothing) {
    store(0, "FactoryCalib", 1);
    store(0, "UpDuty", 90);
    ASSERT_NO_FATAL_FAILURE(open());
    deselectAllBut({0, 1});
    board.faders[0].dead = board.faders[1].dead = true;
    screen(91);
    ASSERT_TRUE(runUntil(200, 60000));
    for (const ORVANE::FaderCalibRecord& r : calib->faders()) {
        EXPECT_TRUE(r.agingErr);
        EXPECT_FALSE(r.isCalibration);
    }
    EXPECT_EQ(get(isNG(0)), 1u);
    EXPECT_EQ(get(isNG(1)), 1u);
    EXPECT_EQ(calib->restartState(), 2u);

    for (BoardFader& f : board.faders) f.blocks.clear();
    screen(2);
    EXPECT_EQ(progress(), 2u);
    EXPECT_EQ(stored(0, "UpDuty", 0), 90u) << "the defaults are sent, not stored";
    EXPECT_EQ(stored(1, "UpDuty", 0), 86u);
    ASSERT_FALSE(board.faders[1].blocks.empty());
    EXPECT_EQ(board.faders[1].blocks[0][6], 86);
    EXPECT_TRUE(backupsSoFar().empty());

    // Closing in the middle of the aging ends it and reloads the stored
    // calibration; reopening starts afresh.
    screen(91);
    run(3000);
    ASSERT_EQ(calib->calibType(), 2u);
    for (BoardFader& f : board.faders) f.blocks.clear();
    ASSERT_EQ(calib->calibrationExec(72, 0), 0);
    EXPECT_EQ(calib->calibType(), 0u);
    EXPECT_FALSE(calib->timer().running);
    ASSERT_FALSE(board.faders[0].blocks.empty());
    EXPECT_EQ(board.faders[0].lastBlock()[6], 90) << "the stored duty again";
    EXPECT_EQ(board.faders[8].lastBlock()[6], 86);
    screen(1);
    ASSERT_EQ(calib->calibrationExec(71, 0), 0);
    notify();
    EXPECT_EQ(progress(), 2u);
    EXPECT_EQ(calib->selectedCount(), 9u);
    run(1000);
    EXPECT_EQ(progress(), 2u) << "no procedure continues";
    EXPECT_TRUE(backupsSoFar().empty());
}

// An AD calibration followed by the motor calibration (91 after 90): the
// apply stores the surveys of the faders the position converter accepted
// and leaves a fader with a rejected survey selected and uncalibrated.
TEST_F(CalibrationTest, AdThenMotorStoresAcceptedSurveysOnly) {
    ASSERT_NO_FATAL_FAILURE(open());
    deselectAllBut({0, 2});
    const unsigned short good[4] = {12, 415, 770, 1012};
    const unsigned short bad[4] = {900, 10, 5, 3};
    const unsigned int commands[4] = {3, 21, 41, 61};
    for (unsigned int s = 0; s < 4; ++s) {
        screen(commands[s]);
        board.faders[0].placeAt(good[s]);
        board.faders[0].reportNow(0x10);
        board.faders[2].placeAt(bad[s]);
        board.faders[2].reportNow(0x10);
    }
    screen(81);
    ASSERT_EQ(progress(), 90u);
    EXPECT_TRUE(calib->faders()[0].isLinear);
    EXPECT_FALSE(calib->faders()[2].isLinear);
    screen(91);
    EXPECT_FALSE(calib->isMaintenance());
    ASSERT_TRUE(runUntil(200, 200000));
    EXPECT_EQ(get(isNG(0)), 0u);
    EXPECT_EQ(get(isNG(2)), 1u) << "a rejected survey fails the fader";
    EXPECT_EQ(board.selLed[2].colour, 0x00FF0000u);
    screen(201);
    for (unsigned int p = 0; p < 4; ++p) {
        EXPECT_EQ(stored(0, ("Position" + std::to_string(p + 1)).c_str(), 0), good[p]);
        EXPECT_NE(stored(2, ("Position" + std::to_string(p + 1)).c_str(), 0), bad[p]);
    }
    EXPECT_EQ(stored(0, "FactoryCalib", 0), 1u);
    EXPECT_EQ(stored(2, "FactoryCalib", 0), 0u);
    EXPECT_EQ(stored(0, "UpDuty", 0), 73u);
    EXPECT_TRUE(calib->selList()[2].selected);
    EXPECT_FALSE(calib->selList()[0].selected);
    EXPECT_EQ(calib->restartState(), 1u);
}

}  // namespace
