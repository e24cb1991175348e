// The register functions: the write lines with their order and layout, and
// the reads of a platform without the register bus.
#include "DravFPGA/fab_api.h"
#include "fpga_test_util.h"

using fpgatest::FpgaTest;

namespace {

// Register writes as address=data, in the order they reached the bus.
typedef std::vector<std::string> Writes;

// Needs nothing beyond the base fixture: the register functions are free functions, and their
// effects show in the bus lines and in the values they hand back.
class FabRegisters : public FpgaTest {};

TEST_F(FabRegisters, EachWriteIsOneLineInOrder) {
    // Captureless lambdas convert to plain function pointers, which lets calls with different
    // arguments share one table. Per-channel registers lie two addresses apart, so gain 15 is
    // 0x0100 + 2 * 15 = 0x011e. In the masked row, interface 0x21 loses its top bit and becomes 1,
    // and channel 0x801 is cut to 11 bits, also 1, giving 0x0801. Negative trims go out in two's
    // complement: -16384 is 0xc000.
    const struct {
        const char* name;
        int32_t (*write)();
        Writes expected;
    } cases[] = {
        {"patch", [] { return fab_set_patch(1, 14, 1, 8); }, {"0x0400=0x0808", "0x0402=0x080e"}},
        {"patch if and channel masked", [] { return fab_set_patch(0x21, 0x801, 2, 0x7FF); },
         {"0x0400=0x17ff", "0x0402=0x0801"}},
        {"fixed data", [] { return fab_set_fixed_data(1, 0x55555555u); }, {"0x0714=0x5555", "0x0716=0x5555"}},
        {"fixed data halves", [] { return fab_set_fixed_data(0, 0x12345678u); }, {"0x0710=0x1234", "0x0712=0x5678"}},
        {"converter identification restart", [] { return fab_reset_adda_type(); }, {"0x000e=0x8000", "0x000e=0x0000"}},
        {"gain", [] { return fab_set_gain(15, 64); }, {"0x011e=0x0040"}},
        {"dante trim", [] { return fab_set_trim_danteOut(4, -16384); }, {"0x0208=0xc000"}},
        {"analogue out trim", [] { return fab_set_trim_analogOut(9, 0x4000); }, {"0x0232=0x4000"}},
        {"analogue in trim", [] { return fab_set_trim_analogIn(2, 18383); }, {"0x0244=0x47cf"}},
        {"mute", [] { return fab_set_sysMute(0x0101); }, {"0x0004=0x0101"}},
        {"hard mute", [] { return fab_set_hardMuteEna(5); }, {"0x000c=0x0005"}},
        {"recorder clock", [] { return fab_set_2tr_clock(1); }, {"0x0008=0x0001"}},
        {"phantom", [] { return fab_set_phantom(0x8001); }, {"0x0140=0x8001"}},
        {"gpio", [] { return fab_set_gpio_out(2); }, {"0x0302=0x0002"}},
        {"power down", [] { return fab_set_adda_pdwn(1); }, {"0x0500=0x0001"}},
        {"sampling mode", [] { return fab_set_adda_fsmode(1); }, {"0x0502=0x0001"}},
        {"patch restore", [] { return fab_set_patch_diag(2, 8, 0xBEEF); }, {"0x0400=0x1008", "0x0402=0xbeef"}},
        {"open and close", [] { return fab_apiInit() | fab_apiClose(); }, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.write(), 0) << c.name;
        EXPECT_EQ(bus.take(), c.expected) << c.name;
    }
}

TEST_F(FabRegisters, TheLineIsTheTraceFormat) {
    (void)fab_set_patch(1, 14, 1, 8);
    // Compares the raw lines, newline included, rather than the shortened form that take()
    // returns.
    EXPECT_EQ(bus.lines,
              (Writes{"write regAddress:0x0400 regData:0x0808\n", "write regAddress:0x0402 regData:0x080e\n"}));
    // Without a sink the lines go to standard output.
    FAB_BUS::IRegisterSink* mine = FAB_BUS::setRegisterSink(nullptr);
    // Capturing starts once the sink is detached. The sink is put back before the comparison, so a
    // mismatch cannot leave later writes going to standard output.
    testing::internal::CaptureStdout();
    (void)fab_set_gain(0, 0x1234);
    const std::string printed = testing::internal::GetCapturedStdout();
    (void)FAB_BUS::setRegisterSink(mine);
    EXPECT_EQ(printed, "write regAddress:0x0100 regData:0x1234\n");
}

TEST_F(FabRegisters, ReadsAnswerTheFixedWords) {
    uint16_t v = 0xFFFF;
    // These reads answer constants, apart from the clock, whose 1 is a starting value that a write
    // replaces.
    const struct {
        const char* name;
        int16_t (*read)(uint16_t*);
        uint16_t answer;
    } reads[] = {
        {"mute", fab_get_sysMute, 0x0000},       {"hard-mute enable", fab_get_hardMuteEna, 0x0004},
        {"hard-mute status", fab_get_hardMuteSts, 0x0004}, {"recorder clock", fab_get_2tr_clock, 0},
        {"identification", fab_get_adda_type, 0x0000},  {"sampling mode", fab_get_adda_fsmode, 0},
        {"phantom", fab_get_phantom, 0x0000},     {"gpio in", fab_get_gpio_in, 0x0003},
        {"gpio out", fab_get_gpio_out, 0x0000},   {"version", fab_get_version, 0x0213},
        {"clock", fab_get_system_clock, 1},
    };
    for (const auto& r : reads) {
        // Reset for each row, so a read that succeeds without storing its answer cannot pass on
        // the previous row's value.
        v = 0xFFFF;
        EXPECT_EQ(r.read(&v), 0) << r.name;
        EXPECT_EQ(v, r.answer) << r.name;
        EXPECT_EQ(r.read(nullptr), -1) << r.name;
    }
    EXPECT_EQ(fab_get_patch_diag(0, 0, nullptr), -1);
    EXPECT_EQ(fab_get_input_monitor(0, 0, nullptr), -1);
    EXPECT_EQ(fab_get_device_id(nullptr), -1);
    // Nothing has been taken since the test began, so this also shows that the successful reads in
    // the table put no line on the bus.
    EXPECT_TRUE(bus.take().empty()) << "a refused read writes nothing";

    EXPECT_EQ(fab_get_patch_diag(1, 0x1FF, &v), 0);
    EXPECT_EQ(v, 0x0000);
    uint32_t sample = 0;
    // Indirect reads first write which channel they want. Interface 2 with channel 0x103 selects 2
    // << 11 | 0x03 = 0x1003.
    EXPECT_EQ(fab_get_input_monitor(2, 0x103, &sample), 0);
    EXPECT_EQ(sample, 0x55555555u);
    EXPECT_EQ(bus.take(), (Writes{"0x0400=0x08ff", "0x0700=0x1003"})) << "the selection, channel cut to 8 bits";
}

TEST_F(FabRegisters, TheClockReadsWhatWasWritten) {
    uint16_t clock = 0;
    // The clock must be 1 before any write here, as in the read table, so a value set by one test
    // must not carry over into another.
    EXPECT_EQ(fab_get_system_clock(&clock), 0);
    EXPECT_EQ(clock, 1u);
    EXPECT_EQ(fab_set_system_clock(2), 0);
    EXPECT_EQ(bus.take(), Writes{"0x0006=0x0002"});
    EXPECT_EQ(fab_get_system_clock(&clock), 0);
    EXPECT_EQ(clock, 2u);
}

TEST_F(FabRegisters, TheDeviceIdSpellsFab) {
    uint32_t id = 0;
    ASSERT_EQ(fab_get_device_id(&id), 0);
    // The identifier is unpacked from the most significant byte down. Its last byte is zero, which
    // is why both strings are built with an explicit length of 4.
    const char bytes[4] = {(char)(id >> 24), (char)(id >> 16), (char)(id >> 8), (char)id};
    EXPECT_EQ(std::string(bytes, 4), std::string("FAB\0", 4));
}

}  // namespace
