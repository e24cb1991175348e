// The patch router and the head amps over the installed descriptors' fields:
// the paths, sizes and channel vectors they use name real parameters, and
// changes made by another writer reach them.
#include <algorithm>
#include <map>

#include "DravFPGA/fabHeadAmp.h"
#include "DravFPGA/fabPatch.h"
#include "OrvaneCore/PatchValue.h"
#include "fpga_store.h"
#include "fpga_test_util.h"

using fpgatest::FpgaStore;
using fpgatest::FpgaTest;

namespace {

// Register writes as address=data, in bus order.
typedef std::vector<std::string> Writes;

// Runs the router and the head amps against real parameter storage instead of scripted answers. A
// test writes a parameter by field name, path and index vector, then passes that field's facade to
// the object under test. The two sides share nothing but the store, so a wrong path, size or
// vector shows up as missing or different register lines.
class FpgaOverTheStore : public FpgaTest {
protected:
    void SetUp() override {
        FpgaTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test works on a store
        // that failed to open.
        ASSERT_TRUE(store.ready());
    }
    FpgaStore store;
};

TEST_F(FpgaOverTheStore, PatchChangesAndRecallsAreRouted) {
    ORVANE::fabPatch router;
    (void)bus.take();
    // The same assignment as in the scripted test, matrix 1 to analogue output 5, so the same two
    // lines must appear when the value comes through the store.
    ASSERT_EQ(store.write("Processing", "Omni/OutputPort/Patch/Source", {0, 5, 0, 0},
                          KVariant(ORVANE::PatchValue(0, 34, 0, 0, 1).toData())),
              0);
    EXPECT_EQ(router.doChangedPatchOmniOut(store.facade("Processing"), "Processing"), 0);
    EXPECT_EQ(bus.take(), (Writes{"0x0400=0x0805", "0x0402=0x0021"}));
    EXPECT_EQ(router.doChangedPatchOmniOut(store.facade("Processing"), "Processing"), 0);
    EXPECT_TRUE(bus.take().empty()) << "the change was taken";

    // Input insert 3 is destination 0x50 + 3 = 0x0053, and Dante channel 7 is source 0x1007.
    ASSERT_EQ(store.write("Mixing", "InputChannel/Insert/Module/Patch/Source", {3, 0, 0, 0, 0},
                          KVariant(ORVANE::PatchValue(0, 12, 0, 0, 7).toData())),
              0);
    EXPECT_EQ(router.doChangedPatchInsInInput(store.facade("Mixing"), "Mixing"), 0);
    EXPECT_EQ(bus.take(), (Writes{"0x0400=0x0053", "0x0402=0x1007"}));

    // Two lines per channel means that no channel was skipped or refused, including the many whose
    // stored value this test never wrote. The field column matters: the channel strips and inserts
    // live in Mixing, the ports in Processing and the recorder in Setup.
    const struct {
        const char* field;
        kerr_t (ORVANE::fabPatch::*recall)(DeviceControl::IFacade*);
        size_t channels;
    } recalls[] = {
        {"Mixing", &ORVANE::fabPatch::doRecalledPatchInput, 16},
        {"Mixing", &ORVANE::fabPatch::doRecalledPatchStIn, 2},
        {"Mixing", &ORVANE::fabPatch::doRecalledPatchFxRtn, 4},
        {"Mixing", &ORVANE::fabPatch::doRecalledPatchInsInInput, 16},
        {"Mixing", &ORVANE::fabPatch::doRecalledPatchInsInMix, 6},
        {"Mixing", &ORVANE::fabPatch::doRecalledPatchInsInMatrix, 2},
        {"Mixing", &ORVANE::fabPatch::doRecalledPatchInsInStereo, 2},
        {"Processing", &ORVANE::fabPatch::doRecalledPatchOmniOut, 8},
        {"Processing", &ORVANE::fabPatch::doRecalledPatchDanteOut, 16},
        {"Processing", &ORVANE::fabPatch::doRecalledPatchUSBOut, 18},
        {"Setup", &ORVANE::fabPatch::doRecalledPatchRecOut, 2},
    };
    for (const auto& r : recalls) {
        EXPECT_EQ((router.*r.recall)(store.facade(r.field)), 0) << r.field << " " << r.channels;
        EXPECT_EQ(bus.take().size(), 2 * r.channels) << r.field << " " << r.channels << ": every stored value routes";
    }
}

TEST_F(FpgaOverTheStore, HeadAmpsFollowTheStore) {
    ORVANE::fabHeadAmp amp;
    ASSERT_EQ(amp.initialize(), 0);
    // The master switch has to be stored and then picked up by doConnectSetupMMS before an input's
    // 48 V changes, since doChangedPhantom is not given the Setup field.
    ASSERT_EQ(store.write("Setup", "PhantomMaster/On", {0, 0}, KVariant(1u)), 0);
    EXPECT_GE(amp.doConnectSetupMMS(store.facade("Setup")), 0);
    (void)bus.take();

    // Gain is stored in hundredths and written in whole steps with the rest dropped: 4550 becomes
    // 45, or 0x2d, at 0x0100 + 2 * 9 = 0x0112.
    ASSERT_EQ(store.write("Processing", "BuiltIn/InputPort/HeadAmp/Gain", {0, 9, 0, 0}, KVariant(4550)), 0);
    EXPECT_EQ(amp.doChangedGain(store.facade("Processing"), "Processing"), 0);
    EXPECT_EQ(bus.take(), Writes{"0x0112=0x002d"});
    // Switching 48 V on first sets the input's trim to zero (0x0252) and then its gain. The
    // phantom register is not written yet; that is left to the timer.
    ASSERT_EQ(store.write("Processing", "BuiltIn/InputPort/HeadAmp/48V", {0, 9, 0, 0}, KVariant(1u)), 0);
    EXPECT_EQ(amp.doChangedPhantom(store.facade("Processing"), "Processing"), 0);
    EXPECT_EQ(bus.take(), (Writes{"0x0252=0x0000", "0x0112=0x0000"}));
    // A switch-on begun by a change starts its timer at -200, whereas one begun by a recall starts
    // at 0, as the last test shows.
    EXPECT_EQ(amp.test_Timer(9), -200);

    // The master off in the store: the recall switches the input off and
    // ends its sequence.
    ASSERT_EQ(store.write("Setup", "PhantomMaster/On", {0, 0}, KVariant(0u)), 0);
    EXPECT_EQ(amp.doChangedPhantomMaster(store.facade("Setup"), "Setup", store.facade("Processing")), 0);
    // Phantom power goes off first, then the stored gain returns, and the trim opens last at
    // 0x4000, which is 0 dB.
    EXPECT_EQ(bus.take(), (Writes{"0x0140=0x0000", "0x0112=0x002d", "0x0252=0x4000"}));
    EXPECT_EQ(amp.test_Timer(9), ORVANE::fabHeadAmp::kTimerIdle);

    EXPECT_EQ(amp.doRecalledGain(store.facade("Processing")), 0);
    EXPECT_EQ(bus.take().size(), 16u);

    // The identification word holds the sheet types in bit fields three apart: 2 at bit 3 belongs
    // to sheet 0 and 1 at bit 6 to sheet 1. doConnectMMS stores them in ConsoleStatus, where they
    // are read back below.
    FAB_BUS::readAnswers().addaType = (2u << 3) | (1u << 6);
    EXPECT_EQ(amp.doConnectMMS(store.facade("Calibration"), store.facade("ConsoleStatus")), 0);
    EXPECT_EQ(store.read("ConsoleStatus", "AIO/Sheet/Type", {0, 0, 0}).toUInt32(), 2u);
    EXPECT_EQ(store.read("ConsoleStatus", "AIO/Sheet/Type", {0, 1, 0}).toUInt32(), 1u);
    EXPECT_EQ(bus.take().size(), 16u + 16 + 1 + 8 + 2) << "input trims, Dante trims, mute off, omni trims, phones";
}

// The scans keep each field's fast address: the head amps follow the
// diagnosis field and the mix's in turn, each with its own layout.
TEST_F(FpgaOverTheStore, HeadAmpsSwitchBetweenTheMixAndTheDiagnosisField) {
    ORVANE::fabHeadAmp amp;
    ASSERT_EQ(amp.initialize(), 0);
    (void)bus.take();
    // The last row returns to input 9 with another field: 0x0040 proves that the gain came from
    // Diagnostics, since Processing still holds the 4550 of the first row, which would give
    // 0x002d.
    const struct {
        const char* field;
        unsigned int input;
        int gain;
        const char* write;
    } rows[] = {
        {"Processing", 9, 4550, "0x0112=0x002d"},
        {"Diagnostics", 3, 1200, "0x0106=0x000c"},
        {"Processing", 2, 3000, "0x0104=0x001e"},
        {"Diagnostics", 9, 6400, "0x0112=0x0040"},
    };
    for (const auto& row : rows) {
        ASSERT_EQ(store.write(row.field, "BuiltIn/InputPort/HeadAmp/Gain", {0, row.input, 0, 0}, KVariant(row.gain)), 0);
        EXPECT_EQ(amp.doChangedGain(store.facade(row.field), row.field), 0);
        EXPECT_EQ(bus.take(), Writes{row.write}) << row.field << " " << row.input;
    }
}

// The FPGA thread's way into normal operation, in its order: the router's
// start and the recorder recall, the master switch, the recall of everything
// (a scene recall does the same), then the converter boards and trims; after
// that its 100 ms ticks.
TEST_F(FpgaOverTheStore, EnteringNormalOperationInTheThreadsOrder) {
    ORVANE::fabPatch router;
    ORVANE::fabHeadAmp amp;
    ASSERT_EQ(amp.initialize(), 0);
    // Input 4 gets phantom power, a gain of 30 and a trim of +0.50 dB before anything is recalled,
    // so its held writes can be followed through the start and the ticks.
    ASSERT_EQ(store.write("Setup", "PhantomMaster/On", {0, 0}, KVariant(1u)), 0);
    ASSERT_EQ(store.write("Processing", "BuiltIn/InputPort/HeadAmp/48V", {0, 4, 0, 0}, KVariant(1u)), 0);
    ASSERT_EQ(store.write("Processing", "BuiltIn/InputPort/HeadAmp/Gain", {0, 4, 0, 0}, KVariant(3000)), 0);
    ASSERT_EQ(store.write("Calibration", "PortTrim/InputPort/Trim", {0, 4, 0}, KVariant(50)), 0);
    (void)bus.take();

    DeviceControl::IFacade* mixing = store.facade("Mixing");
    DeviceControl::IFacade* processing = store.facade("Processing");
    DeviceControl::IFacade* setup = store.facade("Setup");
    // From here on, statuses of zero or more are accepted for the connects and recalls, since it
    // is the register lines and the timer that decide this test.
    EXPECT_EQ(router.initialize(), 0);
    EXPECT_GE(router.doRecalledPatchRecOut(setup), 0);
    EXPECT_GE(amp.doConnectSetupMMS(setup), 0);
    for (auto recall : {&ORVANE::fabPatch::doRecalledPatchInput, &ORVANE::fabPatch::doRecalledPatchStIn,
                        &ORVANE::fabPatch::doRecalledPatchFxRtn, &ORVANE::fabPatch::doRecalledPatchInsInInput,
                        &ORVANE::fabPatch::doRecalledPatchInsInMix, &ORVANE::fabPatch::doRecalledPatchInsInMatrix,
                        &ORVANE::fabPatch::doRecalledPatchInsInStereo})
        EXPECT_GE((router.*recall)(mixing), 0);
    EXPECT_GE(router.doRecalledPatchOmniOut(processing), 0);
    EXPECT_GE(router.doRecalledPatchDanteOut(processing), 0);
    EXPECT_GE(router.doRecalledPatchUSBOut(processing), 0);
    // Phantom has to be recalled before gain. The recall starts the switch-on of input 4, and the
    // gain recall then holds that input's value back; the other way round, the gain would go out
    // at once.
    EXPECT_GE(amp.doRecalledPhantom(processing), 0);
    EXPECT_GE(amp.doRecalledGain(processing), 0);
    EXPECT_EQ(amp.test_Timer(4), 0) << "input 4 has its 48 V on: its switch-on started";
    // The trims come from Calibration while the switch-on is still running, so input 4's trim has
    // to wait as its gain does.
    EXPECT_GE(amp.doConnectMMS(store.facade("Calibration"), store.facade("ConsoleStatus")), 0);
    const Writes entered = bus.take();
    // The gain found during the switch-on waits; the trim of input 4 waits too.
    for (const char* held : {"0x0108=0x001e", "0x0248=0x43ca"})
        EXPECT_EQ(std::count(entered.begin(), entered.end(), std::string(held)), 0) << held;

    std::map<int, Writes> ticks;
    // Forty ticks cover 4 seconds. Ticks without a write are left out of the map, so comparing the
    // whole map also proves that nothing else was written in between.
    for (int t = 1; t <= 40; ++t) {
        EXPECT_EQ(amp.onTimer(0, 100), 0);
        const Writes w = bus.take();
        if (!w.empty()) ticks[t] = w;
    }
    // +0.50 dB: entry 50 of the table.
    EXPECT_EQ(ticks, (std::map<int, Writes>{{1, {"0x0140=0x0010"}}, {11, {"0x0108=0x001e"}}, {36, {"0x0248=0x43ca"}}}));
}

}  // namespace
