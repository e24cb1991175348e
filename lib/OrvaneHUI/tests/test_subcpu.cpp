// The sub-CPU's own rules: the version byte, the brightness levels with
// light-up and power save, and when a firmware file needs an update.
#include "UI/PLIO/App/AppLed.h"
#include "klib/klib_version.h"
#include "panel_fixture.h"

using namespace huitest;

TEST(PanelSubCpu, VersionBytesSplitIntoMajorMinorSub) {
    const struct {
        unsigned char byte;
        int major, minor, sub;
    } rows[] = {{0x12, 0, 1, 2}, {0x52, 0, 4, 2}, {0x93, 1, 1, 3}, {0x3F, 0, 3, 15}, {0x40, 0, 3, 0}, {0xFF, 1, 7, 15}};
    for (const auto& r : rows) {
        int major = -1, minor = -1, sub = -1;
        ORVANE::exchangeVersion(r.byte, &major, &minor, &sub);
        EXPECT_EQ(major, r.major) << std::hex << (int)r.byte;
        EXPECT_EQ(minor, r.minor) << std::hex << (int)r.byte;
        EXPECT_EQ(sub, r.sub) << std::hex << (int)r.byte;
    }
}

TEST(PanelSubCpu, BrightnessLevelsMapPerGroupAndOutsideOneToTwentyToZero) {
    const struct {
        unsigned char group, level;
        unsigned short value;
    } rows[] = {{4, 7, 244}, {1, 7, 410}, {4, 15, 1151}, {2, 15, 2047}, {4, 20, 2303}, {1, 20, 4095},
                {1, 1, 6},   {4, 0, 0},   {1, 0, 0},     {4, 21, 0},    {1, 21, 0}};
    for (const auto& r : rows)
        EXPECT_EQ(ORVANE::OrvaneHUISubCPU::exchangeBrightnessToGroupValue(r.group, r.level), r.value)
            << "group " << (int)r.group << " level " << (int)r.level;
}

namespace {

// The last LED function byte the board received (light-up | fade << 1),
// -1 for none.
int lastLedFunction(const plioemu::SubCpuEmulator& emulator) {
    int last = -1;
    for (const Bytes& b : emulator.payloadsOf(0x40))
        if (b.size() >= 2 && b[0] == 0x16) last = b[1];
    return last;
}

}  // namespace

TEST_F(PanelTest, LedBrightnessSetsGroupValueAndLightUpAndIsAThirdInPowerSave) {
    ASSERT_NO_FATAL_FAILURE(startRunning());
    ORVANE::OrvaneHUISubCPU& cpu = system->subCpu();
    const struct {
        unsigned char group, level;
        bool lightUp, powerSave;
        unsigned short value;
        int function;  // -1: the function is not sent
    } rows[] = {
        {1, 20, false, false, 4095, 2}, {1, 20, false, true, 1365, 2}, {4, 1, true, false, 6, 2},
        {4, 1, true, true, 2, 2},       {4, 2, true, false, 12, 3},    {1, 10, true, false, 1100, 3},
        {1, 11, true, false, 1160, 2},  {1, 2, false, true, 4, 2},     {1, 0, false, true, 1, 2},
        {3, 5, true, false, 96, -1},
    };
    for (const auto& r : rows) {
        emulator.clear();
        (void)cpu.setPowerSave(r.powerSave);
        EXPECT_EQ(cpu.setLEDBrightness(r.group, r.level, r.lightUp), 0);
        EXPECT_TRUE(groupSent(r.group, r.value)) << "group " << (int)r.group << " level " << (int)r.level << ": "
                                                 << sentGroupValue(r.group);
        if (r.function < 0) {
            EXPECT_EQ(cpu.ledApp()->sendFlags() & PLIO::AppLed::FLAG_FUNCTION, 0) << "group 3";
            continue;
        }
        ASSERT_TRUE(waitReal([&] {
            (void)cpu.run();
            return lastLedFunction(emulator) >= 0;
        })) << "group " << (int)r.group << " level " << (int)r.level;
        EXPECT_EQ(lastLedFunction(emulator), r.function) << "group " << (int)r.group << " level " << (int)r.level;
    }
}

TEST_F(PanelTest, AFirmwareFileNeedsAnUpdateUnlessItIsTheBoardsVersionInEitherForm) {
    unsigned int v113 = 0, r113 = 0, v120 = 0;
    ASSERT_EQ(klib_encodeVersion(&v113, 1, 1, 1, 3, 'a'), 0);
    ASSERT_EQ(klib_encodeVersion(&r113, 0, 1, 1, 3, 'a'), 0);
    ASSERT_EQ(klib_encodeVersion(&v120, 1, 1, 2, 0, 'a'), 0);
    const struct {
        unsigned char version, mode;
        unsigned int file;
        bool required;
    } rows[] = {{0x93, 0, v113, false}, {0x93, 0, r113, false}, {0x93, 0, v120, true},
                {0x93, 1, v113, true},  {0x9A, 0, v113, true},  {0x9A, 0, 0, true}};
    for (const auto& r : rows) {
        system.reset();
        emulator.setProfile(r.version, r.mode);
        emulator.clear();
        ASSERT_NO_FATAL_FAILURE(startSystem());
        ASSERT_TRUE(waitReal([&] { return system->subCpu().isConnected(); }));
        EXPECT_EQ(system->subCpu().firmwareUpdateRequired(r.file), r.required)
            << std::hex << (int)r.version << " mode " << (int)r.mode << " file " << r.file;
    }
    // A board that does not answer needs nothing.
    system.reset();
    emulator.setSilent(true);
    ASSERT_NO_FATAL_FAILURE(startSystem());
    EXPECT_FALSE(system->subCpu().firmwareUpdateRequired(v120));
    EXPECT_EQ(system->subCpu().version(nullptr), 0);
}
