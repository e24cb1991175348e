// Patch routing from patch values: the category table, the change scan and
// the recall of every channel, over a scripted facade.
#include "DravFPGA/fabPatch.h"
#include "OrvaneCore/PatchValue.h"
#include "fpga_test_util.h"
#include "scripted_facade.h"

using fpgatest::FpgaTest;
using fpgatest::ScriptedFacade;
using ORVANE::fabPatch;
using ORVANE::PatchValue;

namespace {

// One entry per register write, in bus order, as address=data. A route takes two entries: 0x0400
// receives the destination, then 0x0402 the source. Both words hold the interface number from bit
// 11 upwards and the channel below it, so 0x0805 is interface 1, channel 5.
typedef std::vector<std::string> Writes;

// Packs a source into the 32-bit form that the patch fields store. The other three PatchValue
// parts stay zero because these tests vary just the category and the channel.
uint32_t patch(unsigned int category, unsigned int channel) { return PatchValue(0, category, 0, 0, channel).toData(); }

// Holds a router and a facade whose fields, changes and failures the tests script. A test sets a
// field, marks its vector as changed, calls the router and takes the bus lines. Taking empties the
// bus, so a check sees just what was written since the previous one.
class FabPatchTest : public FpgaTest {
protected:
    void SetUp() override {
        FpgaTest::SetUp();
        // The router is built once the base fixture is up, and anything its constructor writes is
        // then dropped, so a test body starts from an empty bus.
        router.reset(new fabPatch());
        (void)bus.take();
    }
    void TearDown() override {
        // The router goes before the base fixture is torn down, so its destructor still runs with
        // the test bus in place.
        router.reset();
        FpgaTest::TearDown();
    }
    std::unique_ptr<fabPatch> router;
    ScriptedFacade facade;
};

TEST(FabPatchConversion, CategoriesToSourceKinds) {
    // Mix, matrix, stereo, cue, monitor, oscillator and insert-send sources are valid for outputs
    // but give FAB_INPATCH_NONE for inputs. The effect channel is packed in two nibbles, the high
    // one counting pairs: 0x11 becomes 1 * 2 + 1 = 3. The unknown category 99 gives NONE both
    // ways, still with status 0 and its channel passed through.
    const struct {
        unsigned int category, channel;
        FAB_INPATCH in;
        FAB_OUTPATCH out;
        uint32_t channelOut;
    } cases[] = {
        {10, 3, FAB_INPATCH_ANALOG_IN, FAB_OUTPATCH_ANALOG_IN, 3},
        {11, 17, FAB_INPATCH_USB_IN, FAB_OUTPATCH_USB_IN, 17},
        {12, 15, FAB_INPATCH_DANTE_IN, FAB_OUTPATCH_DANTE_IN, 15},
        {33, 5, FAB_INPATCH_NONE, FAB_OUTPATCH_MIX, 5},
        {34, 1, FAB_INPATCH_NONE, FAB_OUTPATCH_MATRIX, 1},
        {35, 0, FAB_INPATCH_NONE, FAB_OUTPATCH_STEREO, 0},
        {40, 1, FAB_INPATCH_NONE, FAB_OUTPATCH_CUE, 1},
        {41, 0, FAB_INPATCH_NONE, FAB_OUTPATCH_MONITOR, 0},
        {42, 0, FAB_INPATCH_NONE, FAB_OUTPATCH_OSCILLATOR, 0},
        {50, 1, FAB_INPATCH_FX_OUT, FAB_OUTPATCH_FX_OUT, 1},
        {50, 0x10, FAB_INPATCH_FX_OUT, FAB_OUTPATCH_FX_OUT, 2},
        {50, 0x11, FAB_INPATCH_FX_OUT, FAB_OUTPATCH_FX_OUT, 3},
        {60, 1, FAB_INPATCH_REC_PLAY, FAB_OUTPATCH_REC_PLAY, 1},
        {158, 7, FAB_INPATCH_NONE, FAB_OUTPATCH_INS_INPUT, 7},
        {161, 2, FAB_INPATCH_NONE, FAB_OUTPATCH_INS_MIX, 2},
        {162, 1, FAB_INPATCH_NONE, FAB_OUTPATCH_INS_MATRIX, 1},
        {163, 1, FAB_INPATCH_NONE, FAB_OUTPATCH_INS_STEREO, 1},
        {99, 4, FAB_INPATCH_NONE, FAB_OUTPATCH_NONE, 4},
    };
    for (const auto& c : cases) {
        // The input kind and the channel start at values that no row expects, so a conversion that
        // left either one untouched would fail here.
        FAB_INPATCH in = FAB_INPATCH_FIXED_DATA;
        FAB_OUTPATCH out = FAB_OUTPATCH_INS_STEREO;
        uint32_t channel = 999;
        EXPECT_EQ(fabPatch::convInPatch(patch(c.category, c.channel), in, channel), 0);
        EXPECT_EQ(in, c.in) << c.category;
        EXPECT_EQ(channel, c.channelOut) << c.category;
        EXPECT_EQ(fabPatch::convOutPatch(patch(c.category, c.channel), out, channel), 0);
        EXPECT_EQ(out, c.out) << c.category;
    }
    // Stored data of zero converts without an error and must overwrite the preset MIX with NONE.
    FAB_OUTPATCH out = FAB_OUTPATCH_MIX;
    uint32_t channel = 9;
    EXPECT_EQ(fabPatch::convOutPatch(0, out, channel), 0) << "no assignment";
    EXPECT_EQ(out, FAB_OUTPATCH_NONE);
}

TEST_F(FabPatchTest, AChangedOmniOutputIsRouted) {
    // The port vectors carry the channel in their second index, here 5. Matrix sources start at
    // 0x20 on interface 0, so matrix channel 1 gives the source word 0x0021.
    facade.set("Omni/OutputPort/Patch/Source", {0, 5, 0, 0}, KVariant(patch(34, 1)));
    facade.change("Omni/OutputPort/Patch/Source", {{0, 5, 0, 0}});
    EXPECT_EQ(router->doChangedPatchOmniOut(&facade, "Current"), 0);
    EXPECT_EQ(bus.take(), (Writes{"0x0400=0x0805", "0x0402=0x0021"})) << "LQ9 33 to analogue 5";
    EXPECT_EQ(facade.roots, (Writes{"Current", "Current"}));
    EXPECT_EQ(router->doChangedPatchOmniOut(&facade, "Current"), 0);
    EXPECT_TRUE(bus.take().empty()) << "nothing changed since";
}

TEST_F(FabPatchTest, EachFamilyRoutesItsDestination) {
    // The channel's place in the vector depends on the family: first for the channel strips and
    // inserts, second for the ports, third for the recorder. Destinations add it to a base of
    // their own: the input inserts start at 0x50, so index 15 gives 0x005f. A source with no input
    // kind, such as the stereo insert send, still writes a route, with source word 0x1800, whereas
    // an out-of-range source channel writes nothing.
    const struct {
        const char* name;
        kerr_t (fabPatch::*changed)(DeviceControl::IFacade*, const char*);
        const char* path;
        std::vector<unsigned int> vector;
        uint32_t value;
        Writes writes;
    } cases[] = {
        {"effect 4 into input 1", &fabPatch::doChangedPatchInput, "InputChannel/Patch/Source", {0, 0, 0},
         patch(50, 0x11), {"0x0400=0x0038", "0x0402=0x0025"}},
        {"stereo insert send into input 3: silence", &fabPatch::doChangedPatchInput, "InputChannel/Patch/Source",
         {2, 0, 0}, patch(163, 1), {"0x0400=0x003a", "0x0402=0x1800"}},
        {"USB 2 into st in 2", &fabPatch::doChangedPatchStIn, "StInChannel/Patch/Source", {1, 0, 0}, patch(11, 1),
         {"0x0400=0x0049", "0x0402=0x0001"}},
        {"playback 2 into fx return 4", &fabPatch::doChangedPatchFxRtn, "FxRtnChannel/Patch/Source", {3, 0, 0},
         patch(60, 1), {"0x0400=0x004d", "0x0402=0x0013"}},
        {"Dante 3 into the input 16 insert", &fabPatch::doChangedPatchInsInInput,
         "InputChannel/Insert/Module/Patch/Source", {15, 0, 0, 0, 0}, patch(12, 2), {"0x0400=0x005f", "0x0402=0x1002"}},
        {"analogue 1 into the mix 6 insert", &fabPatch::doChangedPatchInsInMix, "Mix/Insert/Module/Patch/Source",
         {5, 0, 0, 0, 0}, patch(10, 0), {"0x0400=0x0065", "0x0402=0x0800"}},
        {"matrix insert", &fabPatch::doChangedPatchInsInMatrix, "Matrix/Insert/Module/Patch/Source", {1, 0, 0, 0, 0},
         patch(10, 1), {"0x0400=0x0015", "0x0402=0x0801"}},
        {"stereo insert", &fabPatch::doChangedPatchInsInStereo, "Stereo/Insert/Module/Patch/Source", {0, 0, 0, 0, 0},
         patch(10, 2), {"0x0400=0x0016", "0x0402=0x0802"}},
        {"cue into Dante out 16", &fabPatch::doChangedPatchDanteOut, "Dante/OutputPort/Patch/Source", {0, 15, 0, 0},
         patch(40, 1), {"0x0400=0x100f", "0x0402=0x002b"}},
        {"monitor into USB 18", &fabPatch::doChangedPatchUSBOut, "USBToHost/OutputPort/Patch/Source", {0, 17, 0, 0},
         patch(41, 0), {"0x0400=0x0011", "0x0402=0x002c"}},
        {"mix 3 insert send to the recorder", &fabPatch::doChangedPatchRecOut,
         "Recorder/Record/OutputPort/Patch/Source", {0, 0, 1, 0, 0}, patch(161, 2), {"0x0400=0x0013", "0x0402=0x0032"}},
        {"an out-of-range channel is refused", &fabPatch::doChangedPatchOmniOut, "Omni/OutputPort/Patch/Source",
         {0, 1, 0, 0}, patch(42, 1), {}},
    };
    for (const auto& c : cases) {
        facade.set(c.path, c.vector, KVariant(c.value));
        facade.change(c.path, {c.vector});
        // A refused route is not reported through the status: the scan answers 0 and the empty
        // write list is the sole sign of it.
        EXPECT_EQ(((*router).*c.changed)(&facade, "Current"), 0) << c.name;
        EXPECT_EQ(bus.take(), c.writes) << c.name;
    }
}

TEST_F(FabPatchTest, ThePortFamiliesSkipASingleIndexTheInsertsDoNot) {
    // The port families need the second index for the channel, so a vector of length one names no
    // port and is passed over before its field is read.
    facade.set("Omni/OutputPort/Patch/Source", {0}, KVariant(patch(10, 0)));
    facade.set("Omni/OutputPort/Patch/Source", {0, 2, 0, 0}, KVariant(patch(10, 4)));
    facade.change("Omni/OutputPort/Patch/Source", {{0}, {0, 2, 0, 0}});
    EXPECT_EQ(router->doChangedPatchOmniOut(&facade, "Current"), 0);
    EXPECT_EQ(facade.reads, Writes{"Omni/OutputPort/Patch/Source|0|2|0|0"}) << "the one-index vector is not read";
    EXPECT_EQ(bus.take(), (Writes{"0x0400=0x0802", "0x0402=0x0804"}));

    facade.reads.clear();
    // The insert families take the channel from the first index, so one index is enough: mix 4
    // lands on 0x60 + 4 = 0x0064.
    facade.set("Mix/Insert/Module/Patch/Source", {4}, KVariant(patch(12, 0)));
    facade.change("Mix/Insert/Module/Patch/Source", {{4}});
    EXPECT_EQ(router->doChangedPatchInsInMix(&facade, "Current"), 0);
    EXPECT_EQ(facade.reads, Writes{"Mix/Insert/Module/Patch/Source|4"});
    EXPECT_EQ(bus.take(), (Writes{"0x0400=0x0064", "0x0402=0x1000"}));

    // A failed read skips that vector and the scan goes on.
    facade.reads.clear();
    // Input 0 was never given a value, so its read fails, yet it still counts in the read log.
    // Input 1 follows and is routed.
    facade.change("InputChannel/Patch/Source", {{0, 0, 0}, {1, 0, 0}});
    facade.set("InputChannel/Patch/Source", {1, 0, 0}, KVariant(patch(10, 9)));
    EXPECT_EQ(router->doChangedPatchInput(&facade, "Current"), 0);
    EXPECT_EQ(facade.reads.size(), 2u);
    EXPECT_EQ(bus.take(), (Writes{"0x0400=0x0039", "0x0402=0x0809"}));
}

TEST_F(FabPatchTest, ARecallReadsEveryChannelAndAnswersTheLastRead) {
    // Channels 0 and 1 are left unset so that their reads fail. Outputs 16 and 17 fall back to
    // analogue source 0, which keeps the source channels below 16.
    for (unsigned int i = 2; i < 18; ++i)
        facade.set("USBToHost/OutputPort/Patch/Source", {0, i, 0, 0}, KVariant(patch(10, i < 16 ? i : 0)));
    EXPECT_EQ(router->doRecalledPatchUSBOut(&facade), 0);
    EXPECT_EQ(facade.reads.size(), 18u) << "the first two fail, all are read";
    EXPECT_EQ(facade.reads.front(), "USBToHost/OutputPort/Patch/Source|0|0|0|0");
    EXPECT_EQ(bus.take().size(), 2u * 16);

    facade.reads.clear();
    // With the last channel failing too, 15 of the 18 are routed. The status is that of the final
    // read, so the failures on channels 0 and 1 went unreported in the recall before, while this
    // one is returned.
    facade.failing.insert(ScriptedFacade::key("USBToHost/OutputPort/Patch/Source", {0, 17, 0, 0}));
    EXPECT_EQ(router->doRecalledPatchUSBOut(&facade), DeviceControl::ReadonlyFacade::kNoField);
    EXPECT_EQ(facade.reads.size(), 18u);
    EXPECT_EQ(bus.take().size(), 2u * 15);

    // The recorder's channel node is the third.
    facade.set("Recorder/Record/OutputPort/Patch/Source", {0, 0, 1, 0, 0}, KVariant(patch(35, 1)));
    // The fields are set in reverse to show that the recall goes by channel number: recorder 0
    // (0x0012) is written before recorder 1 (0x0013).
    facade.set("Recorder/Record/OutputPort/Patch/Source", {0, 0, 0, 0, 0}, KVariant(patch(35, 0)));
    EXPECT_EQ(router->doRecalledPatchRecOut(&facade), 0);
    EXPECT_EQ(bus.take(), (Writes{"0x0400=0x0012", "0x0402=0x001e", "0x0400=0x0013", "0x0402=0x001f"}));
}

TEST_F(FabPatchTest, InitialRoutingAndMissingParts) {
    EXPECT_EQ(router->initialize(), 0);
    const Writes all = bus.take();
    // One fixed-data word of two lines comes first, then 34 routes of two lines each, 70 lines in
    // total. The checks below pin the start and the end of that sequence.
    ASSERT_EQ(all.size(), 2u + 32 + 32 + 4);
    EXPECT_EQ(Writes(all.begin(), all.begin() + 2), (Writes{"0x0710=0x0000", "0x0712=0x0000"}));
    EXPECT_EQ(Writes(all.end() - 4, all.end()),
              (Writes{"0x0400=0x0808", "0x0402=0x0028", "0x0400=0x0809", "0x0402=0x0029"}));
    // A null facade is refused with an error status before anything reaches the bus, for a change
    // scan and for a recall alike.
    EXPECT_EQ(router->doChangedPatchInput(nullptr, "Current"), (kerr_t)0x80000000);
    EXPECT_EQ(router->doRecalledPatchDanteOut(nullptr), (kerr_t)0x80000000);
    EXPECT_TRUE(bus.take().empty());
    // This alternative start writes 42 routes, two lines each, so 84 lines.
    EXPECT_EQ(router->testInitialize1(), 0);
    EXPECT_EQ(bus.take().size(), 2u * (8 + 2 + 16 + 16));
}

}  // namespace
