// The patch router and the head amps over the installed descriptors' fields:
// the paths, sizes and channel vectors they use name real parameters, and
// changes made by another writer reach them.
#include "DravFPGA/fabHeadAmp.h"
#include "DravFPGA/fabPatch.h"
#include "OrvaneCore/PatchValue.h"
#include "fpga_store.h"
#include "fpga_test_util.h"

using fpgatest::FpgaStore;
using fpgatest::FpgaTest;

namespace {

typedef std::vector<std::string> Writes;

class FpgaOverTheStore : public FpgaTest {
protected:
    void SetUp() override {
        FpgaTest::SetUp();
        ASSERT_TRUE(store.ready());
    }
    FpgaStore store;
};

TEST_F(FpgaOverTheStore, PatchChangesAndRecallsAreRouted) {
    ORVANE::fabPatch router;
    (void)bus.take();
    ASSERT_EQ(store.write("Processing", "Omni/OutputPort/Patch/Source", {0, 5, 0, 0},
                          KVariant(ORVANE::PatchValue(0, 34, 0, 0, 1).toData())),
              0);
    EXPECT_EQ(router.doChangedPatchOmniOut(store.facade("Processing"), "Processing"), 0);
    EXPECT_EQ(bus.take(), (Writes{"0x0400=0x0805", "0x0402=0x0021"}));
    EXPECT_EQ(router.doChangedPatchOmniOut(store.facade("Processing"), "Processing"), 0);
    EXPECT_TRUE(bus.take().empty()) << "the change was taken";

    ASSERT_EQ(store.write("Mixing", "InputChannel/Insert/Module/Patch/Source", {3, 0, 0, 0, 0},
                          KVariant(ORVANE::PatchValue(0, 12, 0, 0, 7).toData())),
              0);
    EXPECT_EQ(router.doChangedPatchInsInInput(store.facade("Mixing"), "Mixing"), 0);
    EXPECT_EQ(bus.take(), (Writes{"0x0400=0x0053", "0x0402=0x1007"}));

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
    ASSERT_EQ(store.write("Setup", "PhantomMaster/On", {0, 0}, KVariant(1u)), 0);
    EXPECT_GE(amp.doConnectSetupMMS(store.facade("Setup")), 0);
    (void)bus.take();

    ASSERT_EQ(store.write("Processing", "BuiltIn/InputPort/HeadAmp/Gain", {0, 9, 0, 0}, KVariant(4550)), 0);
    EXPECT_EQ(amp.doChangedGain(store.facade("Processing"), "Processing"), 0);
    EXPECT_EQ(bus.take(), Writes{"0x0112=0x002d"});
    ASSERT_EQ(store.write("Processing", "BuiltIn/InputPort/HeadAmp/48V", {0, 9, 0, 0}, KVariant(1u)), 0);
    EXPECT_EQ(amp.doChangedPhantom(store.facade("Processing"), "Processing"), 0);
    EXPECT_EQ(bus.take(), (Writes{"0x0252=0x0000", "0x0112=0x0000"}));
    EXPECT_EQ(amp.test_Timer(9), -200);

    // The master off in the store: the recall switches the input off and
    // ends its sequence.
    ASSERT_EQ(store.write("Setup", "PhantomMaster/On", {0, 0}, KVariant(0u)), 0);
    EXPECT_EQ(amp.doChangedPhantomMaster(store.facade("Setup"), "Setup", store.facade("Processing")), 0);
    EXPECT_EQ(bus.take(), (Writes{"0x0140=0x0000", "0x0112=0x002d", "0x0252=0x4000"}));
    EXPECT_EQ(amp.test_Timer(9), ORVANE::fabHeadAmp::kTimerIdle);

    EXPECT_EQ(amp.doRecalledGain(store.facade("Processing")), 0);
    EXPECT_EQ(bus.take().size(), 16u);

    FAB_BUS::readAnswers().addaType = (2u << 3) | (1u << 6);
    EXPECT_EQ(amp.doConnectMMS(store.facade("Calibration"), store.facade("ConsoleStatus")), 0);
    EXPECT_EQ(store.read("ConsoleStatus", "AIO/Sheet/Type", {0, 0, 0}).toUInt32(), 2u);
    EXPECT_EQ(store.read("ConsoleStatus", "AIO/Sheet/Type", {0, 1, 0}).toUInt32(), 1u);
    EXPECT_EQ(bus.take().size(), 16u + 16 + 1 + 8 + 2) << "input trims, Dante trims, mute off, omni trims, phones";
}

}  // namespace
