// The digital-I/O controller inside the FPGA thread: a clock change stage by
// stage with its reports, its time-outs and failures, the lock lost to an
// outside mute, a clock outside the table, the recorder clock and the mute
// around a project load.
#include <ctype.h>
#include <gtest/gtest.h>

#include "OrvaneDIO/controller/OrvaneDioController.h"
#include "fpga_thread_fixture.h"

namespace {

using namespace fpgatest;
using Calls = std::vector<std::string>;
using Faults = std::vector<std::pair<unsigned int, int32_t>>;

// Compared with the log as whole lines, so any change to the controller's wording has to be made
// here too.
const char kFpgaTimeout[] = "[E] ORVANE DIO : ORVANE_FS_CHANGE_STAGE_CHECK_TIMEOUT (Cannot be FS changed on FPGA)\n";
const char kDspTimeout[] = "[E] ORVANE DIO : ORVANE_FS_CHANGE_STAGE_CHECK_TIMEOUT (Cannot be DSP transferred on LQ9)\n";
const char kRequestFailed[] = "[E] ORVANE DIO : ORVANE_FS_CHANGE_STAGE_REQUEST_FAILED\n";

class DioControllerTest : public FpgaThreadTest {
protected:
    // Started, the chosen clock stored, and the records read (the fifth
    // tick): the next tick sees the stored clock.
    void startWith(const char* source) {
        // The product type must be set before this, as the thread starts here. The clock is stored
        // afterwards, so the controller meets it as a change rather than as its first state.
        startFpga();
        ASSERT_FALSE(HasFatalFailure());
        write(dctest::kSetup, "WordClock/Source", str(source));
        m_Fpga->tick(5);
        (void)calls().take();
    }
    void dspReady() {
        publish("DSPState", 2);
        // The state travels through the system information to the thread, so publishing alone does
        // not mean that the controller has it.
        ASSERT_TRUE(waitFor([&] { return m_Fpga->dspState() == 2; }));
    }
    // One tick at a time until the stage is reached (at most 30).
    void tickToStage(int32_t stage) {
        // Stops without ticking if the stage is already reached. The limit keeps a stuck
        // controller from hanging the test, and the check below then fails it.
        for (int i = 0; i < 30 && m_Fpga->stage() != stage; ++i) m_Fpga->tick();
        ASSERT_EQ(stage, m_Fpga->stage());
    }
    // The DSP must be ready first, or stage 9 would wait until its time-out. With it ready, a
    // change takes 12 ticks, one to notice it and one for each of stages 0 to 10, well within the
    // 30 allowed.
    void lock() {
        dspReady();
        for (int i = 0; i < 30 && m_Fpga->lockState() != 2; ++i) m_Fpga->tick();
        ASSERT_EQ(2, m_Fpga->lockState());
    }
    // Returns all that was recorded since the last take(), not just this tick's calls, so earlier
    // calls must be taken first for an exact comparison.
    Calls tickCalls() {
        m_Fpga->tick();
        return calls().take();
    }
};

// ------------------------------------------------------------ clock change

struct ClockChange {
    // The clock is stored as `stored` and corrected to `chosen` for the product. The numbers that
    // follow are the arguments expected in setWordClock and setADDAFsMode, the code sent to
    // "RecPlay" and "DSP", and, after the lock, the one for setRecClk.
    ORVANE::ProductType product;
    const char* stored;
    const char* chosen;
    int wordClock, fsMode;
    unsigned int code;
    const char* statusSource;
    unsigned int fs;
    int recClockOnLock;
};

class DioClockChange : public DioControllerTest, public ::testing::WithParamInterface<ClockChange> {};

TEST_P(DioClockChange, RunsOneStagePerTickAndReportsTheLock) {
    const ClockChange& c = GetParam();
    // SetUp chose a product already; this replaces it before the thread starts, and TearDown
    // restores the one from before the test.
    ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(c.product);
    startWith(c.stored);
    ASSERT_FALSE(HasFatalFailure());
    // Start-up may have sent stop requests of its own, so the test later expects exactly one more
    // than this count.
    const size_t stops = sent("RecPlay", 0x52505352, "RecPlayStopReuest").size();

    // The first tick after the read corrects the setting for the product
    // and starts the change (the recording format's clock is set as well).
    EXPECT_EQ(Calls({"setRecClk(0)"}), tickCalls());
    // The correction is written back to the store: "DANTE96000" on the RV8S reads "INT96000" after
    // one tick.
    EXPECT_EQ(c.chosen, text(dctest::kSetup, "WordClock/Source"));
    EXPECT_EQ(1, m_Fpga->lockState());
    // While the clock is changing, the reported frequency is 0 and both fault rows get the value
    // 2.
    EXPECT_EQ(0u, number(kStatus, "WordClock/LockFs"));
    EXPECT_EQ(Faults({{kRowFaultMaster, 2}, {kRowFaultDio, 2}}), m_Spy.takeFaults());
    EXPECT_EQ(0, m_Spy.last(kRowMasterSync));

    const std::string wc = std::to_string(c.wordClock), mode = std::to_string(c.fsMode);
    const std::vector<Calls> stages = {
        {},                                             // 0
        {"setAnalogInMute(1)", "setSysMute(1)"},        // 1
        {},                                             // 2: the recorder stops
        {"setADDAPowDown(1)"},                          // 3
        {"getWordClock()", "setWordClock(" + wc + ")"}, // 4
        {"getWordClock()"},                             // 5: read back
        {"setADDAFsMode(" + mode + ")"},                // 6
        {"setADDAPowDown(0)"},                          // 7
        {},                                             // 8: the DSP transfers
        {},                                             // 9: not done yet
    };
    // The position in the table is the stage number, so ten ticks run stages 0 to 9, and an extra
    // or missing call names its stage.
    for (size_t i = 0; i < stages.size(); ++i) EXPECT_EQ(stages[i], tickCalls()) << "stage " << i;
    EXPECT_EQ(1, m_Spy.last(kRowMuted));
    const std::vector<unsigned int> stop = sent("RecPlay", 0x52505352, "RecPlayStopReuest");
    // Checked before the last value is read, because back() on an empty list is undefined.
    ASSERT_EQ(stops + 1, stop.size());
    EXPECT_EQ(c.code, stop.back());
    // Compared as a whole list, so a second transfer request at any time since the start would
    // fail as well.
    EXPECT_EQ(std::vector<unsigned int>({c.code}), sent("DSP", 0x44544652, "DSPTransferRequest"));
    // The DSP has not reported yet, so the tick for stage 9 has left the stage where it was.
    EXPECT_EQ(9, m_Fpga->stage());

    // Given only now, so that both sides of stage 9 are seen: waiting first, then moving on
    // without a hardware call.
    dspReady();
    EXPECT_EQ(Calls(), tickCalls());  // 9: done
    // The mutes come off in the reverse order of stage 1: the system mute first, the analog inputs
    // after it.
    EXPECT_EQ(Calls({"setSysMute(0)", "setAnalogInMute(0)"}), tickCalls());  // 10
    EXPECT_EQ(2, m_Fpga->lockState());
    EXPECT_EQ(c.statusSource, text(kStatus, "WordClock/Source"));
    EXPECT_EQ(c.fs, number(kStatus, "WordClock/LockFs"));
    EXPECT_EQ(2, m_Spy.last(kRowMasterSync));
    // The same frequency has to appear in the status field and in the health row, for example
    // 96000 in both.
    EXPECT_EQ((int32_t)c.fs, m_Spy.last(kRowMasterFs));
    EXPECT_EQ(0, m_Spy.last(kRowFaultMaster));
    EXPECT_EQ(0, m_Spy.last(kRowFaultDio));
    EXPECT_EQ(4, m_Spy.last(kRowMonDioSync));
    EXPECT_EQ(0, m_Spy.last(kRowMuted));
    // Each fault row gets a closing entry with 0, matching the entry with 2 from the start of the
    // change.
    EXPECT_EQ(Faults({{kRowFaultMaster, 0}, {kRowFaultDio, 0}}), m_Spy.takeFaults());

    // Locked: the new frequency sets the recorder clock once.
    EXPECT_EQ(Calls({"setRecClk(" + std::to_string(c.recClockOnLock) + ")"}), tickCalls());
    EXPECT_EQ(Calls(), tickCalls());
    EXPECT_EQ(Faults(), m_Spy.takeFaults());
}

// One row has a Dante clock corrected to the internal one on the RV8S, the other an internal clock
// corrected to Dante on the RV8, so both directions are covered.
INSTANTIATE_TEST_SUITE_P(Products, DioClockChange,
                         ::testing::Values(ClockChange{ORVANE::PRODUCT_RV8S, "DANTE96000", "INT96000", 1, 1, 1,
                                                       "INT", 96000, 1},
                                           ClockChange{ORVANE::PRODUCT_RV8, "INT48000", "DANTE48000", 2, 0, 2,
                                                       "DANTE", 48000, 0}),
                         [](const ::testing::TestParamInfo<ClockChange>& info) { return std::string(info.param.chosen); });

// -------------------------------------------------------------- failures

TEST_F(DioControllerTest, AWordClockThatNeverReadsBackTimesOutAndStartsAgain) {
    // INT96000 needs word clock 1, so a read-back of 0 keeps the controller in stage 5.
    calls().wordClockRead = 0;
    startWith("INT96000");
    ASSERT_FALSE(HasFatalFailure());
    tickToStage(5);
    // The limit is 50 ticks, five seconds on the real timer: 49 pass silently and the 50th logs.
    m_Fpga->tick(49);
    EXPECT_EQ(0, m_log.count(kFpgaTimeout));
    EXPECT_EQ(5, m_Fpga->stage());
    m_Fpga->tick();
    EXPECT_EQ(1, m_log.count(kFpgaTimeout));
    // The time-out is logged on one tick and acted on in the next, which sets lock state and stage
    // back to 0.
    m_Fpga->tick();  // the reset
    EXPECT_EQ(0, m_Fpga->lockState());
    EXPECT_EQ(0, m_Fpga->stage());
    (void)calls().take();
    // The change is seen again (the format with it), stage 0, stage 1.
    m_Fpga->tick(3);
    EXPECT_EQ(Calls({"setRecClk(0)", "setAnalogInMute(1)", "setSysMute(1)"}), calls().take());
    // A time-out has a message of its own and must not be logged as a refused request as well.
    EXPECT_EQ(0, m_log.count(kRequestFailed));
}

TEST_F(DioControllerTest, ADspThatNeverTransfersTimesOutAfterAHundredTicks) {
    startWith("INT96000");
    ASSERT_FALSE(HasFatalFailure());
    // dspReady() is left out on purpose, so stage 9 has nothing to end its wait.
    tickToStage(9);
    // Here the limit is 100 ticks, twice that of the word clock: 99 are silent, the 100th logs,
    // and the one after it resets.
    m_Fpga->tick(99);
    EXPECT_EQ(0, m_log.count(kDspTimeout));
    m_Fpga->tick();
    EXPECT_EQ(1, m_log.count(kDspTimeout));
    m_Fpga->tick();
    EXPECT_EQ(0, m_Fpga->lockState());
    EXPECT_EQ(0, m_Fpga->stage());
}

TEST_F(DioControllerTest, ARefusedUnmuteFailsTheChangeAndResets) {
    // Fails only the call that lifts the system mute, so the change gets through stages 0 to 9
    // first.
    calls().setFailing("setSysMute(0)");
    startWith("INT96000");
    ASSERT_FALSE(HasFatalFailure());
    dspReady();
    tickToStage(10);
    (void)calls().take();
    // The analog inputs stay muted: after the refused call the second unmute of stage 10 is not
    // tried.
    EXPECT_EQ(Calls({"setSysMute(0)"}), tickCalls());
    EXPECT_EQ(0, m_log.count(kRequestFailed));
    // As with the time-outs, the failure takes effect one tick later, and that is when it is
    // logged.
    m_Fpga->tick();
    EXPECT_EQ(1, m_log.count(kRequestFailed));
    EXPECT_EQ(0, m_Fpga->lockState());
    EXPECT_EQ(0, m_Fpga->stage());
    // No lock was reached, so the row still shows the fault from the start of the change.
    EXPECT_EQ(2, m_Spy.last(kRowFaultMaster));
}

TEST_F(DioControllerTest, AnOutsideMuteWhileLockedDropsTheLockAndSetsTheClockAgain) {
    startWith("INT96000");
    ASSERT_FALSE(HasFatalFailure());
    lock();
    // Lets the recorder clock be set after the lock, so that the empty comparison below is not
    // disturbed by it.
    m_Fpga->tick(3);
    (void)calls().take();
    (void)m_Spy.takeFaults();

    // The system mute alone is the console's own.
    calls().sysMuteRead = 1;
    m_Fpga->tick(3);
    EXPECT_EQ(2, m_Fpga->lockState());
    EXPECT_EQ(Calls(), calls().take());

    // With the LQ9 mute added to the system mute the controller takes the mute as an outside one,
    // and a single tick drops the lock.
    calls().lq9HardMuteRead = 1;
    m_Fpga->tick();
    EXPECT_EQ(1, m_log.count("[i] ORVANE DIO : MUTE STATUS (SYS:1, LQ9:1)\n"));
    EXPECT_EQ(1, m_log.count("[i] ORVANE DIO : SET UNLOCK STATUS by External Mute\n"));
    EXPECT_EQ(1, m_Fpga->lockState());
    EXPECT_EQ(0u, number(kStatus, "WordClock/LockFs"));
    EXPECT_EQ(Faults({{kRowFaultMaster, 2}, {kRowFaultDio, 2}}), m_Spy.takeFaults());
    calls().sysMuteRead = 0;
    calls().lq9HardMuteRead = 0;
    // The tick that dropped the lock has already started the change, so these two run stage 0 and
    // stage 1. Unlike a change of the setting, this brings no setRecClk call.
    m_Fpga->tick(2);
    EXPECT_EQ(Calls({"setAnalogInMute(1)", "setSysMute(1)"}), calls().take());
    // The DSP state is still 2 from the first lock, and the change runs through all stages again.
    lock();
    EXPECT_EQ(96000u, number(kStatus, "WordClock/LockFs"));
}

// A clock outside the table would mute the console and fail in the word-clock
// stage on every try: it is refused once and the clock in use stays.
TEST_F(DioControllerTest, AClockOutsideTheTableIsLoggedOnceAndNeverSwitchedTo) {
    startWith("INT96000");
    ASSERT_FALSE(HasFatalFailure());
    lock();
    (void)calls().take();
    const size_t stops = sent("RecPlay", 0x52505352, "RecPlayStopReuest").size();

    write(dctest::kSetup, "WordClock/Source", str("EXT44100"));
    // A change that was started by mistake would have reached its mutes within these ticks, so the
    // zero counts below mean that none began.
    m_Fpga->tick(12);
    EXPECT_EQ(2, m_Fpga->lockState());
    EXPECT_EQ(1, m_log.count("[E] ORVANE DIO : UNKNOWN WORD CLOCK SOURCE (EXT44100)\n"));
    EXPECT_EQ(0, calls().count("setAnalogInMute(1)"));
    EXPECT_EQ(0, calls().count("setSysMute(1)"));
    EXPECT_EQ(stops, sent("RecPlay", 0x52505352, "RecPlayStopReuest").size());
    // The status keeps showing the clock in use, not the refused text that is still stored in the
    // setup.
    EXPECT_EQ("INT", text(kStatus, "WordClock/Source"));
    EXPECT_EQ(96000u, number(kStatus, "WordClock/LockFs"));
    EXPECT_EQ(0, m_log.count(kRequestFailed));

    // A clock of the table is taken again.
    write(dctest::kSetup, "WordClock/Source", str("INT48000"));
    // Five ticks are enough for the stored clock to be read and the change to begin.
    m_Fpga->tick(5);
    EXPECT_EQ(1, m_Fpga->lockState());
    lock();
    // INT48000 is word clock 0. The record was emptied after the first lock, so this one call
    // belongs to the new change.
    EXPECT_EQ(1, calls().count("setWordClock(0)"));
    EXPECT_EQ(48000u, number(kStatus, "WordClock/LockFs"));
}

// ---------------------------------------------------------- recorder clock

struct RecClock {
    // The clock in use and the recording format together decide both results: a 96 kHz format
    // gives request 2 at INT96000 but 1 at INT48000, with setRecClk(0) in both.
    const char* source;
    const char* format;
    int recClock;
    unsigned int request;
};

class DioRecorderClock : public DioControllerTest, public ::testing::WithParamInterface<RecClock> {};

TEST_P(DioRecorderClock, FollowsTheFormatAndTheLockedFrequency) {
    const RecClock& c = GetParam();
    startWith(c.source);
    ASSERT_FALSE(HasFatalFailure());
    lock();
    // A format that no case uses comes first, so that each case's own format counts as a change.
    write(dctest::kSetup, "Recorder/Record/Format", str("AIFF 44kHz/16bit"));
    m_Fpga->tick(6);
    (void)calls().take();
    // Counted after that first format has settled, so only the messages for the case's format are
    // added.
    const size_t changes = sent("RecPlay", 0x52504D52, "RecPlayChangeReuest").size();
    const size_t requests = sent("DSP", 0x44525352, "DSPSrcOffOnRequest").size();

    write(dctest::kSetup, "Recorder/Record/Format", str(c.format));
    m_Fpga->tick(5);
    // Exactly one call is allowed: a second setRecClk for the same format would fail here.
    EXPECT_EQ(Calls({"setRecClk(" + std::to_string(c.recClock) + ")"}), calls().take());
    const std::vector<unsigned int> change = sent("RecPlay", 0x52504D52, "RecPlayChangeReuest");
    const std::vector<unsigned int> request = sent("DSP", 0x44525352, "DSPSrcOffOnRequest");
    ASSERT_EQ(changes + 1, change.size());
    EXPECT_EQ(1u, change.back());
    ASSERT_EQ(requests + 1, request.size());
    EXPECT_EQ(c.request, request.back());
}

INSTANTIATE_TEST_SUITE_P(Formats, DioRecorderClock,
                         ::testing::Values(RecClock{"INT96000", "WAV 48kHz/24bit", 1, 1},
                                           RecClock{"INT96000", "MP3 48kHz/320kbps", 1, 1},
                                           RecClock{"INT96000", "WAV 96kHz/24bit", 0, 2},
                                           RecClock{"INT48000", "WAV 96kHz/24bit", 0, 1}),
                         [](const ::testing::TestParamInfo<RecClock>& info) {
                             std::string name = std::string(info.param.source) + "_" + info.param.format;
                             // Test names may hold only letters, digits and underscores, so "WAV
                             // 48kHz/24bit" becomes "WAV_48kHz_24bit". The cast is there because
                             // isalnum is undefined for negative char values.
                             for (char& ch : name)
                                 if (!isalnum((unsigned char)ch)) ch = '_';
                             return name;
                         });

// ----------------------------------------------------------- project load

TEST_F(DioControllerTest, AProjectLoadMutesUntilItsEnd) {
    // No tick is made in this test, so the mutes must come straight from the message and not from
    // the timer.
    startFpga();
    ASSERT_FALSE(HasFatalFailure());
    (void)calls().take();
    auto loadProject = [&](const char* status) {
        // Sent from the probe's own thread, as the message needs a sending thread in the tree.
        probe("Diag").runInThread([&] {
            TMS::AbstractMessage m;
            ASSERT_EQ(0, m.initialize(TMS::MSG_TYPE_USER, 0));
            (void)m.addData("CommandName", "LoadProject");
            (void)m.addData("Status", status);
            ASSERT_EQ(0, m.sendWithWaiting("FPGA"));
        });
    };
    const std::vector<std::pair<const char*, Calls>> cases = {
        {"Start", {"setAnalogInMute(1)", "setSysMute(1)"}},
        {"End", {"setSysMute(0)", "setAnalogInMute(0)"}},
    };
    for (const auto& c : cases) {
        // Calls caused by "Busy" would stand before the expected ones in the record and fail the
        // exact comparison.
        loadProject("Busy");  // any other status: nothing
        loadProject(c.first);
        ASSERT_TRUE(waitFor([&] { return calls().calls().size() >= c.second.size(); }));
        // The wait above ends as soon as enough calls are there; this lets the thread finish, so
        // that surplus calls are caught too.
        m_Fpga->runInThread([] {});
        EXPECT_EQ(c.second, calls().take()) << c.first;
    }
}

// --------------------------------------------------------- before the store

TEST(DioControllerUnbound, SaysOnceThatItHasNothingToCompare) {
    tmstest::LogCapture log;
    fabtest::RecordingFactory factory;
    // Without a facade collection the controller has neither a setting nor a status to work with.
    ORVANE::OrvaneDioController dio(nullptr);
    for (int i = 0; i < 20; ++i) (void)dio.onTimer(0, 100);
    // Twenty passes leave a single entry, so a controller without its store does not flood the
    // log, and it neither starts a change nor touches the hardware.
    EXPECT_EQ(1u, log.breaks().size());
    EXPECT_EQ(0, dio.lockState());
    EXPECT_EQ(Calls(), factory.calls.calls());
    EXPECT_EQ((kerr_t)0x80000000, dio.onChangeMMSStatus());
}

}  // namespace
