// The control layer: start-up state, argument checks, trims through the
// table, routing words, mutes, and the self-test's routing sets.
#include <memory>

#include "DravFPGA/fab_api.h"
#include "TMS/tests/tms_test_util.h"
#include "fpga_test_util.h"

using fpgatest::FpgaTest;

namespace {

typedef std::vector<std::string> Writes;
// What the control layer answers to an argument out of range. The tables below pair it with an
// empty write list, since a refused call must leave the bus untouched.
const int32_t kBadArg = (int32_t)0x80000001;
// The failure that comes from the hardware's state: a value read back that fits no setting, or a
// mute that stays on. Both codes have the top bit set, so they are negative as int32_t.
const int32_t kAccess = (int32_t)0x80000000;

// Gives a bus write the spelling of the capture, so that lists compare as text: reg(0x0240 + 2 *
// 2, 18383) is "0x0244=0x47cf".
std::string reg(unsigned address, unsigned data) {
    char text[32];
    // %04x pads but does not cut: data above 0xffff would print more digits and match no 16-bit
    // write. Two full 32-bit numbers still fit into the 32 characters.
    snprintf(text, sizeof text, "0x%04x=0x%04x", address, data);
    return text;
}

// A fixture with the interface open and the start-up writes discarded, so a test's first take()
// holds its own writes alone. The start-up test below uses the plain FpgaTest, as it needs those
// very writes.
class FabCtrlTest : public FpgaTest {
protected:
    void SetUp() override {
        // The base comes first because the constructor on the next line already writes to the bus.
        FpgaTest::SetUp();
        ctrl.reset(new fabCtrl());
        (void)bus.take();
    }
    void TearDown() override {
        // Ends the control while the base fixture still stands, the reverse of SetUp: a control's
        // end closes the interface, as the start-up test shows.
        ctrl.reset();
        FpgaTest::TearDown();
    }
    tmstest::LogCapture log;
    std::unique_ptr<fabCtrl> ctrl;
};

// Follows the interface through several fabCtrl objects. The open state is shared: the first
// object writes the sequence, a later one finds it open, and the end of one closes it for the
// others too.
TEST_F(FpgaTest, StartUpMutesEverythingOnceForAllInstances) {
    Writes expected;
    // Registers lie two addresses apart, so the 16 input trims fill 0x0240 to 0x025e, the Dante
    // trims 0x0200 to 0x021e and the ten omni trims 0x0220 to 0x0232. A trim of 0 is silence, so
    // the levels are down before the mute register is touched.
    for (unsigned i = 0; i < 16; ++i) expected.push_back(reg(0x0240 + 2 * i, 0));
    for (unsigned i = 0; i < 16; ++i) expected.push_back(reg(0x0200 + 2 * i, 0));
    for (unsigned i = 0; i < 10; ++i) expected.push_back(reg(0x0220 + 2 * i, 0));
    expected.push_back(reg(0x0004, 0x0001));  // system mute
    expected.push_back(reg(0x0004, 0x0100));  // analogue mute (the read-back had cleared bit 0)
    expected.push_back(reg(0x000c, 0x0004));  // hard-mute source 1 off of the read 0x0004
    // Gain code 1 goes to the hardware of the 16 head amps, while the getter tried further down
    // still answers 0.
    for (unsigned i = 0; i < 16; ++i) expected.push_back(reg(0x0100 + 2 * i, 1));
    {
        fabCtrl first;
        EXPECT_EQ(bus.take(), expected);
        {
            fabCtrl second;
            EXPECT_TRUE(bus.take().empty()) << "open already";
            // Seeded with -1, so the 0 expected below must have been stored by the getter.
            int16_t code = -1;
            EXPECT_EQ(second.getHAGain(3, &code), 0);
            EXPECT_EQ(code, 0) << "the start-up gain is not cached";
        }
        // The second one's end closed the interface for the first as well.
        EXPECT_EQ(first.initialize(), 0);
        // The sequence runs in full again: 16 + 16 + 10 + 3 + 16 = 61 writes. Their content was
        // compared above, so the count is enough here.
        EXPECT_EQ(bus.take().size(), expected.size());
    }
    // An update keeps it closed until it ends.
    fabCtrl updater;
    (void)bus.take();
    EXPECT_EQ(updater.updateStart(), 0);
    // Succeeds but writes nothing while the update lasts, and the same goes for the object made
    // and ended on the next line. One empty take() covers both.
    EXPECT_EQ(updater.initialize(), 0);
    { fabCtrl other; }
    EXPECT_TRUE(bus.take().empty());
    EXPECT_EQ(updater.updateFinish(), 0);
    // updateFinish() brings the whole sequence back by itself; no initialize() follows it.
    EXPECT_EQ(bus.take().size(), expected.size());
}

// An accepted call writes a pair: the destination word to 0x0400, then the source word to 0x0402.
// A source word is the interface's base plus the channel, with base 0x0800 for analogue, 0x1000
// for Dante, 0x1800 for fixed data and 0 for LQ9. Input index 3 from analogue channel 14 thus
// gives 0x0038 + 3 = 0x003b and 0x080e. Channels are cut to 8 bits before the check, so 0x101
// passes as 1, and the kind "none" ignores its channel: 200 still gives 0x1800.
TEST_F(FabCtrlTest, PatchPointsCheckTheDestinationThenTheSource) {
    const struct {
        const char* name;
        // Runs in the loop, not where the table is built, so the writes collected right after it
        // belong to this case.
        std::function<int32_t()> call;
        int32_t result;
        Writes writes;
    } cases[] = {
        {"input 3 from analogue 15", [&] { return ctrl->setInPatchInput(3, FAB_INPATCH_ANALOG_IN, 14); }, 0,
         {"0x0400=0x003b", "0x0402=0x080e"}},
        {"oscillator has channel 0 only", [&] { return ctrl->setOutPatchOmni(0, FAB_OUTPATCH_OSCILLATOR, 1); },
         kBadArg, {}},
        {"omni index", [&] { return ctrl->setOutPatchOmni(8, FAB_OUTPATCH_ANALOG_IN, 0); }, kBadArg, {}},
        {"omni 5 from Matrix 2", [&] { return ctrl->setOutPatchOmni(5, FAB_OUTPATCH_MATRIX, 1); }, 0,
         {"0x0400=0x0805", "0x0402=0x0021"}},
        {"none plays generator 0", [&] { return ctrl->setOutPatchDante(15, FAB_OUTPATCH_NONE, 200); }, 0,
         {"0x0400=0x100f", "0x0402=0x1800"}},
        {"effect 4 on st in 2", [&] { return ctrl->setInPatchStIn(1, FAB_INPATCH_FX_OUT, 3); }, 0,
         {"0x0400=0x0049", "0x0402=0x0025"}},
        {"effect channel out of range", [&] { return ctrl->setInPatchFxRtn(0, FAB_INPATCH_FX_OUT, 4); }, kBadArg, {}},
        {"channel cut to 8 bits", [&] { return ctrl->setInPatchInput(0, FAB_INPATCH_ANALOG_IN, 0x101); }, 0,
         {"0x0400=0x0038", "0x0402=0x0801"}},
        {"kind out of range", [&] { return ctrl->setOutPatchUsb(0, (FAB_OUTPATCH)16, 0); }, kBadArg, {}},
        {"input kind out of range", [&] { return ctrl->setInsInPatchMix(0, (FAB_INPATCH)7, 0); }, kBadArg, {}},
        {"recorder 2 from the 6th mix insert", [&] { return ctrl->setOutPatchRecorder(1, FAB_OUTPATCH_INS_MIX, 5); },
         0, {"0x0400=0x0013", "0x0402=0x0035"}},
        {"recorder index", [&] { return ctrl->setOutPatchRecorder(2, FAB_OUTPATCH_CUE, 0); }, kBadArg, {}},
        {"matrix insert return from USB 18", [&] { return ctrl->setInsInPatchMatrix(1, FAB_INPATCH_USB_IN, 17); },
         0, {"0x0400=0x0015", "0x0402=0x0011"}},
        {"stereo insert index", [&] { return ctrl->setInsInPatchStereo(2, FAB_INPATCH_NONE, 0); }, kBadArg, {}},
        {"input insert 16 from Dante 1", [&] { return ctrl->setInsInPatchInput(15, FAB_INPATCH_DANTE_IN, 0); },
         0, {"0x0400=0x005f", "0x0402=0x1000"}},
        {"generator 2", [&] { return ctrl->setInPatchInput(0, FAB_INPATCH_FIXED_DATA, 1); }, 0,
         {"0x0400=0x0038", "0x0402=0x1801"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.call(), c.result) << c.name;
        // For a refused case this expects nothing at all: a destination word sent before the
        // source was refused would show here.
        EXPECT_EQ(bus.take(), c.writes) << c.name;
    }
}

// Checks the mapping from a kind and channel to an interface and its channel number, without any
// bus traffic. Each row tests the two sides of the upper limit: the last channel converts, the
// next one is refused.
TEST_F(FabCtrlTest, SourceConversionTable) {
    const struct {
        FAB_OUTPATCH kind;
        // The highest valid channel, counted from 0: 5 stands for six mixes.
        uint8_t last;
        FAB_PATCH_IF sourceIf;
        // Where the kind's block begins on its interface. LQ9 carries many kinds side by side,
        // such as stereo at 30 and 31, Matrix at 32 and 33 and effects at 34 to 37, so a wrong
        // start would silently pick a neighbour's signal.
        uint32_t first;
    } out[] = {
        {FAB_OUTPATCH_MIX, 5, FAB_PATCH_IF_LQ9, 24},        {FAB_OUTPATCH_MATRIX, 1, FAB_PATCH_IF_LQ9, 32},
        {FAB_OUTPATCH_STEREO, 1, FAB_PATCH_IF_LQ9, 30},     {FAB_OUTPATCH_MONITOR, 1, FAB_PATCH_IF_LQ9, 44},
        {FAB_OUTPATCH_CUE, 1, FAB_PATCH_IF_LQ9, 42},        {FAB_OUTPATCH_OSCILLATOR, 0, FAB_PATCH_IF_LQ9, 38},
        {FAB_OUTPATCH_ANALOG_IN, 15, FAB_PATCH_IF_ANALOG, 0}, {FAB_OUTPATCH_USB_IN, 17, FAB_PATCH_IF_LQ9, 0},
        {FAB_OUTPATCH_DANTE_IN, 15, FAB_PATCH_IF_DANTE, 0}, {FAB_OUTPATCH_FX_OUT, 3, FAB_PATCH_IF_LQ9, 34},
        {FAB_OUTPATCH_REC_PLAY, 1, FAB_PATCH_IF_LQ9, 18},   {FAB_OUTPATCH_INS_INPUT, 15, FAB_PATCH_IF_LQ9, 56},
        {FAB_OUTPATCH_INS_MIX, 5, FAB_PATCH_IF_LQ9, 48},    {FAB_OUTPATCH_INS_MATRIX, 1, FAB_PATCH_IF_LQ9, 20},
        {FAB_OUTPATCH_INS_STEREO, 1, FAB_PATCH_IF_LQ9, 22},
    };
    for (const auto& o : out) {
        FAB_PATCH_IF sourceIf = FAB_PATCH_IF_FIXED;
        // No row yields 999 (the highest is 56 + 15 = 71), so a channel left unset fails the
        // comparison.
        uint32_t ch = 999;
        // Fatal on refusal, because the two outputs compared next would mean nothing.
        ASSERT_EQ(fabCtrl::convOutputSourcePatch(o.kind, o.last, sourceIf, ch), 0) << o.kind;
        EXPECT_EQ(sourceIf, o.sourceIf) << o.kind;
        EXPECT_EQ(ch, o.first + o.last) << o.kind;
        // One past the end, such as USB channel 18 after the last valid 17. The sum is an int,
        // hence the cast back.
        EXPECT_EQ(fabCtrl::convOutputSourcePatch(o.kind, (uint8_t)(o.last + 1), sourceIf, ch), kBadArg) << o.kind;
    }
    const struct {
        FAB_INPATCH kind;
        uint8_t last;
        FAB_PATCH_IF sourceIf;
        uint32_t first;
    } in[] = {
        {FAB_INPATCH_ANALOG_IN, 15, FAB_PATCH_IF_ANALOG, 0}, {FAB_INPATCH_USB_IN, 17, FAB_PATCH_IF_LQ9, 0},
        {FAB_INPATCH_DANTE_IN, 15, FAB_PATCH_IF_DANTE, 0},   {FAB_INPATCH_FX_OUT, 3, FAB_PATCH_IF_LQ9, 34},
        {FAB_INPATCH_REC_PLAY, 1, FAB_PATCH_IF_LQ9, 18},     {FAB_INPATCH_FIXED_DATA, 1, FAB_PATCH_IF_FIXED, 0},
    };
    for (const auto& i : in) {
        FAB_PATCH_IF sourceIf = FAB_PATCH_IF_FIXED;
        uint32_t ch = 999;
        ASSERT_EQ(fabCtrl::convInputSourcePatch(i.kind, i.last, sourceIf, ch), 0) << i.kind;
        EXPECT_EQ(sourceIf, i.sourceIf) << i.kind;
        EXPECT_EQ(ch, i.first + i.last) << i.kind;
        EXPECT_EQ(fabCtrl::convInputSourcePatch(i.kind, (uint8_t)(i.last + 1), sourceIf, ch), kBadArg) << i.kind;
    }
    // Both seeds differ from the result expected below, so the call has to store the two outputs.
    FAB_PATCH_IF sourceIf = FAB_PATCH_IF_LQ9;
    uint32_t ch = 9;
    // "None" takes even channel 255 and turns into fixed-data channel 0, the generator that the
    // routing cases above see as 0x1800.
    EXPECT_EQ(fabCtrl::convInputSourcePatch(FAB_INPATCH_NONE, 255, sourceIf, ch), 0);
    EXPECT_EQ(sourceIf, FAB_PATCH_IF_FIXED);
    EXPECT_EQ(ch, 0u);
}

// Trims are given in hundredths of a dB and written as a factor with unity at 0x4000. For +1 dB
// that is 16384 * 10^(1/20) = 18383 = 0x47cf, for -1 dB 14602 = 0x390a. Inversion negates the
// 16-bit word: 0x10000 - 0x47cf = 0xb831. The low phones level 0x090a is about -17 dB and goes to
// the registers of omni outputs 9 and 10. The mute code is accepted for inputs but refused for
// Dante outputs.
TEST_F(FabCtrlTest, TrimsGoThroughTheTable) {
    const struct {
        const char* name;
        std::function<int32_t()> call;
        int32_t result;
        Writes writes;
    } cases[] = {
        {"input muted", [&] { return ctrl->setInputTrim(2, fabCtrl::kTrimMute); }, 0, {"0x0244=0x0000"}},
        {"input +1 dB", [&] { return ctrl->setInputTrim(2, 100); }, 0, {"0x0244=0x47cf"}},
        {"input unity", [&] { return ctrl->setInputTrim(0, 0); }, 0, {"0x0240=0x4000"}},
        {"input -1 dB", [&] { return ctrl->setInputTrim(15, -100); }, 0, {"0x025e=0x390a"}},
        {"input above +1 dB", [&] { return ctrl->setInputTrim(2, 101); }, kBadArg, {}},
        {"input index", [&] { return ctrl->setInputTrim(16, 0); }, kBadArg, {}},
        {"dante inverted", [&] { return ctrl->setOutTrimDante(4, 1, 0); }, 0, {"0x0208=0xc000"}},
        {"dante no mute code", [&] { return ctrl->setOutTrimDante(4, 0, fabCtrl::kTrimMute); }, kBadArg, {}},
        {"dante index", [&] { return ctrl->setOutTrimDante(16, 0, 0); }, kBadArg, {}},
        {"omni +1 dB inverted", [&] { return ctrl->setOutTrimOmni(9, 1, 100); }, 0, {"0x0232=0xb831"}},
        {"omni index", [&] { return ctrl->setOutTrimOmni(10, 0, 0); }, kBadArg, {}},
        {"phones low", [&] { return ctrl->setOutTrimPhones(true); }, 0, {"0x0230=0x090a", "0x0232=0x090a"}},
        {"phones normal", [&] { return ctrl->setOutTrimPhones(false); }, 0, {"0x0230=0x4000", "0x0232=0x4000"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.call(), c.result) << c.name;
        EXPECT_EQ(bus.take(), c.writes) << c.name;
    }
}

// The mute writes zeros to the hardware but leaves the cached trims alone, and switching it off
// writes the cache back. The cache must therefore follow accepted trims and nothing else.
TEST_F(FabCtrlTest, TheAnalogueInputMuteRestoresTheTrimsWritten) {
    ASSERT_EQ(ctrl->setInputTrim(2, 100), 0);
    ASSERT_EQ(ctrl->setInputTrim(2, 101), kBadArg);  // refused: the cache keeps +1 dB
    ASSERT_EQ(ctrl->setInputTrim(3, fabCtrl::kTrimMute), 0);
    (void)bus.take();
    EXPECT_EQ(ctrl->setAnalogInMute(true), 0);
    Writes muted, restored;
    for (unsigned i = 0; i < 16; ++i) {
        muted.push_back(reg(0x0240 + 2 * i, 0));
        // Input 2 returns at its +1 dB, 18383. Input 3 stays at 0 because it was muted by its own
        // trim, the others because 0 is what start-up gave them.
        restored.push_back(reg(0x0240 + 2 * i, i == 2 ? 18383 : 0));
    }
    EXPECT_EQ(bus.take(), muted);
    EXPECT_EQ(ctrl->setAnalogInMute(false), 0);
    EXPECT_EQ(bus.take(), restored);
}

TEST_F(FabCtrlTest, GainsPhantomAndLines) {
    // Gain codes end at 64 and inputs at 15; the three calls step just outside, and the empty
    // take() after them proves that no refusal reached the bus.
    EXPECT_EQ(ctrl->setHAGain(0, -1), kBadArg);
    EXPECT_EQ(ctrl->setHAGain(0, 65), kBadArg);
    EXPECT_EQ(ctrl->setHAGain(16, 1), kBadArg);
    EXPECT_TRUE(bus.take().empty());
    EXPECT_EQ(ctrl->setHAGain(15, 64), 0);
    // 0x0100 + 2 * 15 = 0x011e, and code 64 is 0x0040.
    EXPECT_EQ(bus.take(), Writes{"0x011e=0x0040"});
    int16_t code = 0;
    EXPECT_EQ(ctrl->getHAGain(15, &code), 0);
    EXPECT_EQ(code, 64);
    EXPECT_EQ(ctrl->getHAGain(15, nullptr), kBadArg);

    // The 16 phantom switches share one register with a bit per input, so a change sends the whole
    // word and must keep the other bits: input 9 gives 0x0200, input 0 makes it 0x0201, and
    // switching 9 off leaves 0x0001.
    EXPECT_EQ(ctrl->setPhantom(9, 1), 0);
    EXPECT_EQ(ctrl->setPhantom(0, 1), 0);
    EXPECT_EQ(ctrl->setPhantom(9, 0), 0);
    EXPECT_EQ(ctrl->setPhantom(16, 1), kBadArg);
    EXPECT_EQ(bus.take(), (Writes{"0x0140=0x0200", "0x0140=0x0201", "0x0140=0x0001"}));
    // 9 is neither on nor off, so the getter must really store its answer.
    uint8_t on = 9;
    EXPECT_EQ(ctrl->getPhantom(0, &on), 0);
    EXPECT_EQ(on, 1);
    EXPECT_EQ(ctrl->getPhantom(9, &on), 0);
    EXPECT_EQ(on, 0);

    EXPECT_EQ(ctrl->getGpioIn(FAB_GPI_1, &on), 0);
    EXPECT_EQ(on, 1);
    EXPECT_EQ(ctrl->getGpioIn((FAB_GPI)2, &on), kBadArg);
    EXPECT_EQ(ctrl->setGpioOut(FAB_GPO_1, 1), 0);
    EXPECT_EQ(ctrl->setGpioOut((FAB_GPO)2, 1), kBadArg);
    // Output 1 is bit 1 of the word. The input read and the refused calls add no write.
    EXPECT_EQ(bus.take(), Writes{"0x0302=0x0002"});
}

TEST_F(FabCtrlTest, ClocksAndConverters) {
    // Three settings one past their last valid value; none may reach the bus.
    EXPECT_EQ(ctrl->setWordClock((FAB_WORD_CLOCK)3), kBadArg);
    EXPECT_EQ(ctrl->setRecClk((FAB_2TRREC_CLOCK)2), kBadArg);
    EXPECT_EQ(ctrl->setADDAFsMode((FAB_ADDA_FSMODE)2), kBadArg);
    EXPECT_TRUE(bus.take().empty());
    EXPECT_EQ(ctrl->setWordClock(FAB_WORD_CLOCK_DANTE), 0);
    FAB_WORD_CLOCK clock = FAB_WORD_CLOCK_INT48K;
    EXPECT_EQ(ctrl->getWordClock(&clock), 0);
    EXPECT_EQ(clock, FAB_WORD_CLOCK_DANTE);
    (void)fab_set_system_clock(3);
    // The call before this one writes clock 3 directly, past the argument check of setWordClock().
    // The getter then reports failure, yet still hands out the number it read, as the next line
    // shows.
    EXPECT_EQ(ctrl->getWordClock(&clock), kAccess) << "a value the hardware cannot hold";
    EXPECT_EQ((unsigned)clock, 3u);
    FAB_BUS::readAnswers().twoTrackClock = 2;
    FAB_2TRREC_CLOCK rec = FAB_2TRREC_CLOCK_0;
    EXPECT_EQ(ctrl->getRecClk(&rec), kAccess);
    EXPECT_EQ(ctrl->setRecClk(FAB_2TRREC_CLOCK_1), 0);
    // Any non-zero argument counts as on: 7 is written as 1.
    EXPECT_EQ(ctrl->setADDAPowDown(7), 0);
    EXPECT_EQ(ctrl->setADDAFsMode(FAB_ADDA_FSMODE_DOUBLE), 0);
    EXPECT_EQ(ctrl->resetADDAType(), 0);
    // Getters leave no trace here. The 0x0003 comes from the direct clock write above, and the
    // last two entries are the type reset, a pulse that sets the top bit of 0x000e and clears it
    // again.
    EXPECT_EQ(bus.take(), (Writes{"0x0006=0x0002", "0x0006=0x0003", "0x0008=0x0001", "0x0500=0x0001",
                                  "0x0502=0x0001", "0x000e=0x8000", "0x000e=0x0000"}));
    uint16_t word = 1;
    FAB_BUS::readAnswers().addaType = 0x4048;
    EXPECT_EQ(ctrl->getADDAReg(&word), 0);
    // The identification word is passed on raw, with no field taken apart.
    EXPECT_EQ(word, 0x4048);
}

// System mute is bit 0 and analogue mute bit 8 of the one register 0x0004, so a change of either
// has to carry the other along.
TEST_F(FabCtrlTest, MutesAndTheRefusedMuteOff) {
    EXPECT_EQ(ctrl->setSysMute(0), 0);
    EXPECT_EQ(ctrl->setAnaMute(1), 0);
    EXPECT_EQ(ctrl->setAnaMute(0), 0);
    // The analogue mute of the start-up stays on until it is switched off.
    EXPECT_EQ(bus.take(), (Writes{"0x0004=0x0100", "0x0004=0x0100", "0x0004=0x0000"}));
    EXPECT_TRUE(log.texts().empty());

    // 0x0101 has both mute bits set, and from here on the register reads so whatever is written.
    FAB_BUS::readAnswers().sysMute = 0x0101;  // the hardware keeps the mute
    uint8_t on = 0;
    EXPECT_EQ(ctrl->getSysMute(&on), 0);
    EXPECT_EQ(on, 1);
    EXPECT_EQ(ctrl->getAnaMute(&on), 0);
    EXPECT_EQ(on, 1);
    EXPECT_EQ(ctrl->setSysMute(1), 0);
    // Switching on agrees with what reads back and succeeds; switching off is checked against the
    // read-back, fails and logs the reason word. The status calls below find LQ9 holding a hard
    // mute and Dante not.
    EXPECT_EQ(ctrl->setSysMute(0), kAccess);
    EXPECT_EQ(log.texts(), std::vector<std::string>{"[E] FAB cannot Mute Off(Reason:0x0004)\n"});

    EXPECT_EQ(ctrl->setHardMuteEnable((FAB_HARD_MUTE)3, 1), kBadArg);
    EXPECT_EQ(ctrl->getHardMuteStatus((FAB_HARD_MUTE)3, &on), kBadArg);
    EXPECT_EQ(ctrl->getHardMuteStatus(FAB_HARD_MUTE_LQ9, &on), 0);
    EXPECT_EQ(on, 1);
    EXPECT_EQ(ctrl->getHardMuteStatus(FAB_HARD_MUTE_DANTE, &on), 0);
    EXPECT_EQ(on, 0);
}

TEST_F(FabCtrlTest, IdentityVersionAndTestData) {
    char name[5] = "????";
    // The buffer must hold five characters: a size of 4 is refused although "FAB" and its
    // terminator would fit.
    EXPECT_EQ(ctrl->getDeviceName(name, 4), kBadArg);
    EXPECT_EQ(ctrl->getDeviceName(name, sizeof name), 0);
    EXPECT_STREQ(name, "FAB");
    char version[7] = "";
    // "V0.21d" needs six characters plus the terminator, so 7 is the smallest size accepted.
    EXPECT_EQ(ctrl->getConfigVersion(version, 6), kBadArg);
    EXPECT_EQ(ctrl->getConfigVersion(version, sizeof version), 0);
    EXPECT_STREQ(version, "V0.21d");
    FAB_BUS::readAnswers().version = 0x7FF0;
    EXPECT_EQ(ctrl->getConfigVersion(version, sizeof version), 0);
    // 0x7FF0 reads digit by digit: 7 before the point, ff after it in lower-case hex, and a last
    // digit of 0 adds no letter.
    EXPECT_STREQ(version, "V7.ff");
    EXPECT_EQ(ctrl->setTestOutData(2, 1), kBadArg);
    EXPECT_EQ(ctrl->setTestOutData(1, 0x55555555u), 0);
    // The 32-bit test word leaves as two 16-bit halves at neighbouring addresses.
    EXPECT_EQ(bus.take(), (Writes{"0x0714=0x5555", "0x0716=0x5555"}));
    uint32_t sample = 0;
    EXPECT_EQ(ctrl->getMonitorAnalogIn(16, &sample), kBadArg);
    EXPECT_EQ(ctrl->getMonitorDanteIn(3, &sample), 0);
    EXPECT_EQ(sample, 0x55555555u);
    // Monitoring first selects the source, 0x1000 + 3 for Dante channel 3, and then reads the
    // sample, which is no write. The refused analogue channel 16 selected nothing.
    EXPECT_EQ(bus.take(), Writes{"0x0700=0x1003"});
}

TEST_F(FabCtrlTest, MeterAndPhonesSets) {
    Writes meters;
    for (unsigned i = 0; i < 16; ++i) {
        // The meter set feeds LQ9 destinations 24 to 39 from the 16 inputs in order, one routing
        // pair per input.
        meters.push_back(reg(0x0400, 24 + i));
        meters.push_back(reg(0x0402, 0x0800 + i));
    }
    EXPECT_EQ(ctrl->setInPatchHAMeter(), 0);
    EXPECT_EQ(bus.take(), meters);
    EXPECT_EQ(ctrl->setInPatchDanteMeter(), 0);
    // Entry 31 is the source word of the sixteenth pair, 0x1000 + 15. at() throws if the set came
    // out shorter.
    EXPECT_EQ(bus.take().at(31), reg(0x0402, 0x100f));
    const struct {
        // A pointer to member lets one loop run the five phones sets, which differ in their source
        // words alone.
        int32_t (fabCtrl::*set)();
        unsigned left, right;
    } phones[] = {
        {&fabCtrl::setOutPatchPhones, 40, 41},           {&fabCtrl::setOutPatchPhonesNone, 0x1800, 0x1800},
        {&fabCtrl::setOutPatchPhonesDiag1, 0x0800, 0x0801}, {&fabCtrl::setOutPatchPhonesDiag2, 32, 33},
        {&fabCtrl::setOutPatchPhonesInputDiag, 0x080e, 0x080f},
    };
    for (const auto& p : phones) {
        // unique_ptr has no ->* operator, hence the explicit dereference.
        EXPECT_EQ(((*ctrl).*p.set)(), 0);
        EXPECT_EQ(bus.take(), (Writes{"0x0400=0x0808", reg(0x0402, p.left), "0x0400=0x0809", reg(0x0402, p.right)}));
    }
    // Both numbers go out as they are, without the kind and channel conversion: 100 is 0x0064.
    EXPECT_EQ(ctrl->setOutPatchLQ9Direct(100, 3), 0);
    EXPECT_EQ(bus.take(), (Writes{"0x0400=0x0064", "0x0402=0x0003"}));
}

// A diagnostic set first selects each destination at 0x0400 to read its present source, which
// appears as a lone destination word, and then writes its own routes as pairs. The restore writes
// the same destinations with the saved words. The analogue set also routes the two phones outputs
// without saving them; these return to the fixed sources 40 and 41.
TEST_F(FabCtrlTest, DiagnosticSetsPutBackTheSavedSourcesExactly) {
    // The destinations each set changes, with the interface's patch-word base.
    const struct {
        const char* name;
        int32_t (fabCtrl::*set)();
        int32_t (fabCtrl::*restore)();
        Writes saved;  // the destinations read back, in order
        // Routes count double in the writes: "analogue in and out" makes 10 reads and 12 routes,
        // 10 + 2 * 12 = 34 writes.
        size_t routes;
        Writes after;  // what a restore writes after the saved words
    } sets[] = {
        {"dsp 1", &fabCtrl::setPatchDspDiag1, &fabCtrl::restorePatchDspDiag1,
         {"0x0400=0x0000", "0x0400=0x0008", "0x0400=0x0010", "0x0400=0x0018", "0x0400=0x0020", "0x0400=0x0028",
          "0x0400=0x0030"},
         7, {}},
        {"dsp 2", &fabCtrl::setPatchDspDiag2, &fabCtrl::restorePatchDspDiag2,
         {"0x0400=0x0038", "0x0400=0x0040", "0x0400=0x0048", "0x0400=0x0050", "0x0400=0x0058", "0x0400=0x0060",
          "0x0400=0x0068", "0x0400=0x0018", "0x0400=0x0020", "0x0400=0x0028", "0x0400=0x0030"},
         11, {}},
        {"analogue in and out", &fabCtrl::setPatchAinAoutDiag, &fabCtrl::restorePatchAinAoutDiag,
         {"0x0400=0x0800", "0x0400=0x0803", "0x0400=0x0804", "0x0400=0x0807", "0x0400=0x0000", "0x0400=0x0008",
          "0x0400=0x0010", "0x0400=0x0018", "0x0400=0x0020", "0x0400=0x0028"},
         12, {"0x0400=0x0808", "0x0402=0x0028", "0x0400=0x0809", "0x0402=0x0029"}},
        {"dante", &fabCtrl::setPatchDanteDiag, &fabCtrl::restorePatchDanteDiag, {"0x0400=0x1000", "0x0400=0x1008"},
         2, {}},
    };
    // Goes up before each set, from 0x1235 to 0x1238, so a word left over from an earlier set
    // cannot pass for the saved one.
    uint16_t word = 0x1234;
    for (const auto& s : sets) {
        FAB_BUS::readAnswers().patchDiag = ++word;  // what the hardware routes there now
        EXPECT_EQ(((*ctrl).*s.set)(), 0) << s.name;
        const Writes set = bus.take();
        // Fatal, because the iterator arithmetic on the next line relies on this length.
        ASSERT_EQ(set.size(), s.saved.size() + 2 * s.routes) << s.name;
        EXPECT_EQ(Writes(set.begin(), set.begin() + s.saved.size()), s.saved) << s.name;
        FAB_BUS::readAnswers().patchDiag = 0x7777;  // the restore writes what was saved, not what reads now
        EXPECT_EQ(((*ctrl).*s.restore)(), 0) << s.name;
        Writes expected;
        for (const std::string& destination : s.saved) {
            expected.push_back(destination);
            expected.push_back(reg(0x0402, word));
        }
        expected.insert(expected.end(), s.after.begin(), s.after.end());
        EXPECT_EQ(bus.take(), expected) << s.name;
    }
}

// The previous test counts the routes of this set; this one pins their content and order.
TEST_F(FabCtrlTest, TheSecondDspSetRoutesInItsOrder) {
    ASSERT_EQ(ctrl->setPatchDspDiag2(), 0);
    const Writes all = bus.take();
    // The first 11 writes are the destinations being read back, so the routes start after them.
    const Writes routes(all.begin() + 11, all.end());
    // Destination, then source. The two are numbered separately: as a destination 56 is input 1
    // (0x0038), as a source it is the first input insert. So {56, 24} feeds mix 1 into input 1.
    const unsigned pairs[][2] = {{56, 24}, {64, 32}, {72, 40}, {80, 48}, {88, 72}, {96, 80},
                                 {104, 88}, {24, 56}, {32, 64}, {40, 72}, {48, 80}};
    Writes expected;
    for (const auto& p : pairs) {
        expected.push_back(reg(0x0400, p[0]));
        expected.push_back(reg(0x0402, p[1]));
    }
    EXPECT_EQ(routes, expected);
}

}  // namespace
