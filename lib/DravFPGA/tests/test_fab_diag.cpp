// The FPGA self-test: the commands judged at once, the paths set up for a
// person and put back by the verdict, the Dante-mute watch and the
// converter-board identification, with replies at a probe "Diag".
#include <algorithm>
#include <memory>

#include "DiagFramework/DiagFramework.h"
#include "DravFPGA/fabDiag.h"
#include "fpga_diag_util.h"
#include "fpga_store.h"

using ORVANE::fabDiag;

namespace {

// What a diag call returns on failure; the result sent in the reply is a separate number, from the
// enum below.
const kerr_t kDiagFailed = (kerr_t)0x80000000;
enum { kFail = 0, kPass = 1, kNotProcessed = 2 };

std::string diagReg(unsigned address, unsigned data) {
    char text[32];
    snprintf(text, sizeof text, "0x%04x=0x%04x", address, data);
    return text;
}

// The routing pair of one destination.
std::vector<std::string> diagRoute(unsigned destination, unsigned source) {
    // Destination before source, the order in which the pair goes out on the bus.
    return {diagReg(0x0400, destination), diagReg(0x0402, source)};
}

// Looks for the run as neighbouring writes in this order, so a pair torn apart by another write
// does not count. Writes before and after it are ignored.
bool diagContains(const std::vector<std::string>& writes, const std::vector<std::string>& run) {
    return std::search(writes.begin(), writes.end(), run.begin(), run.end()) != writes.end();
}

// An initialised fabDiag on a simulated FPGA, with its waits recorded and its replies collected. A
// command can be judged three ways: by its return value, by the bus writes in sim and by the reply
// at the probe.
class FabDiagTest : public fpgatest::FpgaTest {
protected:
    void SetUp() override {
        FpgaTest::SetUp();
        diag.reset(new fabDiag());
        // A fatal failure in SetUp makes the framework skip the test body.
        ASSERT_EQ(diag->initialize(), 0);
        (void)sim.take();
    }
    void TearDown() override {
        // The diag object goes first, while the simulation, the wait recorder and the probe it
        // works with still exist as members.
        diag.reset();
        FpgaTest::TearDown();
    }
    fpgatest::SimulatedFpga sim;  // installed after the fixture's capture, so it sees the writes
    fpgatest::WaitRecorder waits;
    fpgatest::DiagProbe probe;
    std::unique_ptr<fabDiag> diag;
};

TEST_F(FabDiagTest, LinkCheckPassesOnlyForTheFabName) {
    EXPECT_EQ(diag->diagExec(19, 0), 0);
    FAB_BUS::readAnswers().deviceId = 0x58595A00u;  // "XYZ"
    // The failure shows twice, in the return value here and as kFail in the reply below.
    EXPECT_EQ(diag->diagExec(19, 4), kDiagFailed);
    const auto r = probe.replies(2);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].name, "FPGA_COMM");
    EXPECT_EQ(r[0].result, kPass);
    EXPECT_EQ(r[0].text, "");
    EXPECT_EQ(r[1].result, kFail);
    EXPECT_EQ(r[1].text, "\nCPU-FPGA SPI Error!\nIC125:N6,P6,R4,R5,R6");
    // The reply breaks its text into lines for display, the log carries the same words on one
    // line.
    EXPECT_EQ(probe.log.count("CPU-FPGA SPI Error! IC125:N6,P6,R4,R5,R6\n"), 1);
}

// The text names the dead inputs by fixed position: the first character stands for input 1 and the
// second for input 9, with a blank for a good one. Input 9 alone dead gives " 9", both dead "19",
// and a pass leaves the text empty.
TEST_F(FabDiagTest, DanteLoopReadsEachInputUntilThePatternAndNamesTheDeadOnes) {
    const struct {
        std::vector<unsigned> dead;
        int result;
        const char* text;
        // A live input shows the pattern at its first reading; a dead one is read ten times before
        // it is given up. The inputs are tried independently, so one dead input costs the other no
        // extra reads.
        unsigned reads0, reads8;
    } cases[] = {
        {{}, kPass, "", 1, 1},
        {{8}, kFail, " 9", 1, 10},
        {{0}, kFail, "1 ", 10, 1},
        {{0, 8}, kFail, "19", 10, 10},
    };
    size_t n = 0;
    for (const auto& c : cases) {
        sim.deadDanteInputs = c.dead;
        // The counters run on in the simulation, so they are cleared for each case.
        std::fill(std::begin(sim.danteReads), std::end(sim.danteReads), 0u);
        (void)diag->diagExec(59, 0);
        // replies() returns the replies since the start of the test, not just the new ones, hence
        // the growing count and back() below.
        const auto r = probe.replies(++n);
        ASSERT_EQ(r.size(), n);
        EXPECT_EQ(r.back().result, c.result) << c.text;
        EXPECT_EQ(r.back().text, c.text);
        EXPECT_EQ(sim.danteReads[0], c.reads0) << c.text;
        EXPECT_EQ(sim.danteReads[8], c.reads8) << c.text;
    }
    // The loop's generator feeds Dante outputs 1 and 9; the verdict puts them back.
    (void)sim.take();
    EXPECT_EQ(diag->diagResult(59), 0);
    const auto w = sim.take();
    EXPECT_TRUE(diagContains(w, diagRoute(0x1000, 0x0000)));
    EXPECT_TRUE(diagContains(w, diagRoute(0x1008, 0x0000)));
}

// Command 61 raises ten head amps to the maximum code 64: the eight inputs routed to the omni
// outputs and inputs 15 and 16, which feed the phones. The other six must keep their gain, and the
// verdict must bring everything back.
TEST_F(FabDiagTest, HeadAmpMaximumFeedsTheOmniOutputsAndTheVerdictPutsAllBack) {
    // A different code per input, 10 to 25, so that gains restored to the wrong inputs would be
    // noticed. They are set through short-lived objects and read through another, which works
    // because the cached gains are shared.
    for (unsigned i = 0; i < 16; ++i) ASSERT_EQ(fabCtrl().setHAGain(i, (int16_t)(10 + i)), 0);
    // The word read back as the present source of the outputs; seeing it again after the verdict
    // proves that the saved value was used.
    FAB_BUS::readAnswers().patchDiag = 0x1234;
    (void)sim.take();
    EXPECT_EQ(diag->diagExec(61, 0), 0);
    const auto w = sim.take();
    // The input for each omni output, in output order: k = 4 sends input index 8 to output 5, the
    // pair 0x0804 and 0x0808.
    const unsigned inputs[8] = {0, 1, 2, 3, 8, 9, 10, 11};
    fabCtrl ctrl;
    for (unsigned k = 0; k < 8; ++k) {
        EXPECT_TRUE(diagContains(w, diagRoute(0x0800 + k, 0x0800 + inputs[k]))) << k;
        int16_t code = 0;
        EXPECT_EQ(ctrl.getHAGain(inputs[k], &code), 0);
        EXPECT_EQ(code, 64) << inputs[k];
    }
    EXPECT_TRUE(diagContains(w, diagRoute(0x0808, 0x080e)));
    EXPECT_TRUE(diagContains(w, diagRoute(0x0809, 0x080f)));
    for (unsigned i : {4u, 5u, 6u, 7u, 12u, 13u}) {
        int16_t code = 0;
        EXPECT_EQ(ctrl.getHAGain(i, &code), 0);
        EXPECT_EQ(code, (int16_t)(10 + i)) << "not in the group: " << i;
    }
    for (unsigned i : {14u, 15u}) {
        int16_t code = 0;
        EXPECT_EQ(ctrl.getHAGain(i, &code), 0);
        EXPECT_EQ(code, 64) << i;
    }
    // No reply: the next reply is the one of DIAG_INIT.
    EXPECT_EQ(diag->diagExec(0x7FFFFFFF, 0), 0);
    // Replies keep their order, so one from command 61 would stand here in place of DIAG_INIT.
    auto r = probe.replies(1);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].name, "DIAG_INIT");

    EXPECT_EQ(diag->diagResult(61), 0);
    const auto back = sim.take();
    for (unsigned k = 0; k < 8; ++k) EXPECT_TRUE(diagContains(back, diagRoute(0x0800 + k, 0x1234))) << k;
    for (unsigned i = 0; i < 16; ++i) {
        int16_t code = 0;
        EXPECT_EQ(ctrl.getHAGain(i, &code), 0);
        EXPECT_EQ(code, (int16_t)(10 + i)) << i;
    }
    EXPECT_TRUE(diagContains(back, diagRoute(0x0808, 0x0028))) << "the normal phones feed";
    EXPECT_TRUE(diagContains(back, diagRoute(0x0809, 0x0029)));
    EXPECT_TRUE(diagContains(back, {diagReg(0x0230, 0x4000), diagReg(0x0232, 0x4000)})) << "the normal level";
    EXPECT_EQ(diag->setHaad(2, 64), kDiagFailed);
}

// Silence is checked by order: the replies form one exact list closed by DIAG_INIT, and a reply
// from a silent row would push the others out of place. Row 79 is silent here because its reply
// comes from onTimer(), which this test does not call.
TEST_F(FabDiagTest, EachCommandRepliesOrStaysSilentAsItsRowSays) {
    // -1: no reply now.
    const struct {
        int id;
        int reply;
    } rows[] = {
        {20, kPass}, {22, kPass}, {25, kPass}, {26, kPass}, {31, kPass}, {47, kPass}, {48, kPass},
        {62, -1},    {63, -1},    {64, -1},    {65, -1},    {66, -1},    {67, -1},    {68, -1},
        {69, kPass}, {70, kPass}, {79, -1},    {80, kPass},
    };
    std::vector<std::string> expected;
    for (const auto& row : rows) {
        EXPECT_EQ(diag->diagExec(row.id, 0), 0) << row.id;
        // The verdict follows at once, so the paths set up by one command are put back before the
        // next begins.
        EXPECT_EQ(diag->diagResult(row.id), 0) << row.id;
        if (row.reply >= 0)
            expected.push_back(std::string(DiagFramework::DiagAccessor::getCommandName(row.id)) + ":" +
                               std::to_string(row.reply));
    }
    EXPECT_EQ(diag->diagExec(0x7FFFFFFF, 0), 0);
    expected.push_back("DIAG_INIT:1");
    std::vector<std::string> got;
    for (const auto& r : probe.replies(expected.size())) got.push_back(r.name + ":" + std::to_string(r.result));
    EXPECT_EQ(got, expected);
}

TEST_F(FabDiagTest, PhantomPowerOfAllInputsComesBackAsItWas) {
    fabCtrl ctrl;
    // A mixed start, word 0x0204, tells a true restore from simply switching everything off.
    for (unsigned i : {2u, 9u}) ASSERT_EQ(ctrl.setPhantom(i, 1), 0);
    EXPECT_EQ(diag->diagExec(65, 0), 0);
    for (unsigned i = 0; i < 16; ++i) {
        uint8_t on = 0;
        EXPECT_EQ(ctrl.getPhantom(i, &on), 0);
        EXPECT_EQ(on, 1) << i;
    }
    EXPECT_EQ(diag->diagResult(65), 0);
    for (unsigned i = 0; i < 16; ++i) {
        // Neither 0 nor 1, so a getter that stored nothing would be caught.
        uint8_t on = 9;
        EXPECT_EQ(ctrl.getPhantom(i, &on), 0);
        EXPECT_EQ(on, (i == 2 || i == 9) ? 1 : 0) << i;
    }
}

TEST_F(FabDiagTest, UnknownCommandsAreAnsweredNotProcessed) {
    // The command is known by name but not handled here: the call fails and the reply carries its
    // own result 2 instead of a plain fail.
    EXPECT_EQ(diag->diagExec(23, 3), kDiagFailed);  // DSP_UART: not the FPGA's
    const auto r = probe.replies(1);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].name, "DSP_UART");
    EXPECT_EQ(r[0].result, kNotProcessed);
}

TEST_F(FabDiagTest, GpioLoopWaitsForTheLineBothWaysAndTheVerdictReleasesTheMute) {
    // Ties the line read back to the output the test drives.
    sim.linkGpio = true;
    EXPECT_EQ(diag->diagExec(21, 0), 0);
    // One pause for each level of the line, before it is read.
    EXPECT_EQ(waits.waits, (std::vector<unsigned>{500, 500}));
    // With the line stuck high the reading for "on" is right and the one for "off" is wrong, so
    // checking one level alone would miss the fault.
    sim.linkGpio = false;  // the line stays high: the second reading is wrong
    EXPECT_EQ(diag->diagExec(21, 1), kDiagFailed);
    EXPECT_EQ(sim.writes.back(), diagReg(0x0302, 0x0000)) << "output 0 is switched off";
    const auto r = probe.replies(2);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].result, kPass);
    EXPECT_EQ(r[1].result, kFail);
    EXPECT_EQ(r[1].text, "\nFPGA-LQ9 GPI Error!\nIC125:G4 - IC139:AB4\nIC125:E2 - IC139:Y5");
    EXPECT_EQ(probe.log.count("FPGA-LQ9 GPI Error! IC125:G4 - IC139:AB4, IC125:E2 - IC139:Y5\n"), 1);

    waits.waits.clear();
    EXPECT_EQ(diag->diagResult(21), 0);
    // The verdict switches the mute off and then polls with a wait of 100 before each reading; one
    // reading is enough here.
    EXPECT_EQ(waits.waits, (std::vector<unsigned>{100})) << "off at the first reading";
    waits.waits.clear();
    FAB_BUS::readAnswers().sysMute = 0x0001;  // held by a hard mute
    EXPECT_EQ(diag->diagResult(21), kDiagFailed);
    // With the mute bit still set it gives up after ten readings and fails.
    EXPECT_EQ(waits.waits, std::vector<unsigned>(10, 100));
}

// 0x4000 marks a good end of the identification and 0x2000 a failed one. The board types sit at
// bit 3 and bit 6: 0x4000 with types 2 and 2 passes, 0x2000 with 1 and 2 is a mismatch, and 0x2000
// with 3 and 3 a time-out.
TEST_F(FabDiagTest, ConverterIdentificationIsReportedWhenItEnds) {
    const struct {
        uint16_t word;
        int result;
        const char* text;
    } cases[] = {
        {0x4000 | (2u << 3) | (2u << 6), kPass, ""},
        {0x2000 | (1u << 3) | (2u << 6), kFail, "AIO Sheet Mismatch"},
        {0x2000 | (3u << 3) | (3u << 6), kFail, "AIO Check TimeOut"},
    };
    size_t n = 0;
    for (const auto& c : cases) {
        // A word with neither end mark keeps the identification pending, so the first onTimer()
        // below must send no reply.
        FAB_BUS::readAnswers().addaType = 0;
        EXPECT_EQ(diag->diagExec(79, 0), 0);
        EXPECT_TRUE(diag->test_IdentPending());
        EXPECT_EQ(diag->onTimer(), 0);  // still identifying
        EXPECT_TRUE(diag->test_IdentPending());
        FAB_BUS::readAnswers().addaType = c.word;
        EXPECT_EQ(diag->onTimer(), 0);
        EXPECT_FALSE(diag->test_IdentPending());
        // The reply was sent by onTimer(); diagExec() had only started the identification.
        const auto r = probe.replies(++n);
        ASSERT_EQ(r.size(), n);
        EXPECT_EQ(r.back().name, "ADDA_ENABLE");
        EXPECT_EQ(r.back().result, c.result) << c.text;
        EXPECT_EQ(r.back().text, c.text);
    }
}

// For command 52 the second argument 0 starts the watch and 1 asks for the verdict. The watch
// itself runs in onTimer(), which reads the parameter until it is 2.
TEST_F(FabDiagTest, DanteMuteWatchPassesOnceTheParameterReachedTwo) {
    fpgatest::FpgaStore store;
    ASSERT_TRUE(store.ready());
    EXPECT_EQ(diag->setFacade(nullptr), kDiagFailed);
    // The facade has to be set before status 1 arrives, because the parameter is reached through
    // it.
    ASSERT_EQ(diag->setFacade(store.facade("Diagnostics")), 0);
    ASSERT_EQ(diag->onChangeMMSStatus(1), 0);

    EXPECT_EQ(diag->diagExec(52, 0), 0);
    EXPECT_EQ(diag->diagExec(0x7FFFFFFD, 0), 0);  // ABORT
    // The parameter never reached 2 in this first round, so the verdict fails.
    EXPECT_EQ(diag->diagExec(52, 1), kDiagFailed);

    // A second start is needed, as the abort ended the first watch.
    EXPECT_EQ(diag->diagExec(52, 0), 0);
    EXPECT_EQ(diag->onTimer(), 0);
    EXPECT_TRUE(diag->test_WatchActive());
    ASSERT_EQ(store.write("Diagnostics", "Dante/PIN/Mute", {0, 0, 0}, KVariant(2u)), 0);
    EXPECT_EQ(diag->onTimer(), 0);
    EXPECT_FALSE(diag->test_WatchActive());
    EXPECT_TRUE(diag->test_WatchPassed());
    EXPECT_EQ(diag->diagExec(0x7FFFFFFD, 0), 0);
    EXPECT_EQ(diag->diagExec(52, 1), 0) << "passed stays after the watch ended";

    const auto r = probe.replies(6);
    std::vector<int> results;
    for (const auto& x : r) results.push_back(x.result);
    // In call order: start, abort, failed verdict, start, abort, passed verdict. The aborts reply
    // with a pass as well.
    EXPECT_EQ(results, (std::vector<int>{kPass, kPass, kFail, kPass, kPass, kPass}));

    // The store released: no address, no reading.
    ASSERT_EQ(diag->onChangeMMSStatus(2), 0);
    uint32_t value = 0;
    // Status 2 released the address, so the read fails instead of returning an old value.
    EXPECT_EQ(diag->getDanteMuteChange(value), kDiagFailed);
}

// The parameter counts up to a full mute cycle: 0 becomes 1 at the first check, and 1 becomes 2
// once the line has been muted and then released. 2 is the value the watch of command 52 waits
// for.
TEST_F(FabDiagTest, DanteMuteLineIsMirroredIntoTheParameter) {
    fpgatest::FpgaStore store;
    ASSERT_TRUE(store.ready());
    ASSERT_EQ(diag->setFacade(store.facade("Diagnostics")), 0);
    ASSERT_EQ(diag->onChangeMMSStatus(1), 0);
    auto mute = [&] { return store.read("Diagnostics", "Dante/PIN/Mute", {0, 0, 0}).toUInt32(); };
    FAB_BUS::readAnswers().hardMuteStatus = 0x0000;
    EXPECT_EQ(diag->checkDanteMuteChange(), 0);
    EXPECT_EQ(mute(), 1u) << "unchanged line, parameter 0: 1";
    // Bit 1 of the status word is the Dante line. Muting alone does not advance the parameter; the
    // release after it does.
    FAB_BUS::readAnswers().hardMuteStatus = 0x0002;
    EXPECT_EQ(diag->checkDanteMuteChange(), 0);
    EXPECT_EQ(mute(), 1u) << "muted";
    FAB_BUS::readAnswers().hardMuteStatus = 0x0000;
    EXPECT_EQ(diag->checkDanteMuteChange(), 0);
    EXPECT_EQ(mute(), 2u) << "released";
    FAB_BUS::readAnswers().hardMuteStatus = 0x0002;
    EXPECT_EQ(diag->checkDanteMuteChange(), 0);
    EXPECT_EQ(mute(), 2u) << "2 is final";
}

TEST_F(FabDiagTest, StartAndEndSetTheBaselineAndPutTheClockBack) {
    // A clock other than the one the start command selects, so that putting it back is visible: 2
    // here, 0 during the tests.
    ASSERT_EQ(fabCtrl().setWordClock(FAB_WORD_CLOCK_DANTE), 0);
    (void)sim.take();
    EXPECT_EQ(diag->diagExec(0x7FFFFFFE, 0), 0);
    auto w = sim.take();
    EXPECT_EQ(w.front(), diagReg(0x000c, 0x0000)) << "hard-mute source 2 off first";
    // The clock changes while the converters are powered down: 0x0500 goes to 1, then clock and
    // converter mode are written, then 0x0500 returns to 0. diagContains() demands this order
    // without gaps.
    EXPECT_TRUE(diagContains(w, {diagReg(0x0500, 1), diagReg(0x0006, 0), diagReg(0x0502, 0), diagReg(0x0500, 0)}));
    EXPECT_EQ(diag->diagExec(0x7FFFFFFB, 0), 0);
    w = sim.take();
    // The same steps at the end, this time with the saved clock 2.
    EXPECT_TRUE(diagContains(w, {diagReg(0x0500, 1), diagReg(0x0006, 2), diagReg(0x0502, 0), diagReg(0x0500, 0)}));
    EXPECT_EQ(w.back(), diagReg(0x000c, 0x0004)) << "hard-mute source 2 on last";
    const auto r = probe.replies(2);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].result, kPass);
    EXPECT_EQ(r[1].result, kPass);
}

}  // namespace
