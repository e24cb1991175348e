// The data converters over the installed descriptors: older recall-safe
// target masks, effect types and parameters of the older family (through a
// test effect type table), the value steps, head-amp gains in exported
// data, effect-bus labels and mute masters.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "MMS/DataAccessor.h"
#include "MMSFunc/DataContainer.h"
#include "MMSFunc/DataConverter.h"
#include "MMSFunc/FieldCache.h"
#include "MMSFunc/IFxTypeInfo.h"
#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/config/FxDataConverterForDRAV.h"
#include "MMSFunc/config/MixingDataConverterForDRAV.h"
#include "MMSFunc/config/ProcessingDataConverterForDRAV.h"
#include "MMSFunc/config/SetupDataConverterForDRAV.h"
#include "console_fixture.h"

using MMSFUNC::FxDataConverterForDRAV;
using MMSFUNC::MMSAddress;
using mmsfunctest::Console;
using mmsfunctest::Descriptors;

namespace {

// A few effect types, enough for each conversion route.
const MMSFUNC::FxParamTypeInfo kHall[] = {
    {0, "ReverbTime", 0, 69, 19, 5}, {1, "RoomSize", 0, 4, 3, 0}, {2, "InitialDelay", 0, 127, 32, 13},
    {3, "HighDampFreq", 34, 60, 55, 15}};
// The numbers after a parameter's name are its position, minimum, maximum and default, followed by
// one value these tests do not check. The room type defaults to 9, 3 and 3 and has no fourth
// parameter, so its results can be told apart from the hall's.
const MMSFUNC::FxParamTypeInfo kRoom[] = {
    {0, "ReverbTime", 0, 69, 9, 5}, {1, "RoomSize", 0, 4, 3, 0}, {2, "InitialDelay", 0, 127, 3, 13}};
// The positions are those of the converted bank: an older chorus keeps HPF, LPF and Mix at 7, 8
// and 9, and they end up at 4, 5 and 6 here.
const MMSFUNC::FxParamTypeInfo kChorus[] = {{0, "Freq", 0, 127, 10, 6}, {1, "Depth", 0, 100, 50, 0},
                                            {2, "Fb", -99, 99, 0, 0},   {3, "Delay", 0, 127, 20, 7},
                                            {4, "HPF", 0, 104, 0, 6},  {5, "LPF", 16, 117, 117, 6},
                                            {6, "Mix", 0, 100, 100, 0}};

// Installs itself as the effect type table for its lifetime and puts the former table back when
// destroyed. The installation is in the constructor body, after the entries are built, so a lookup
// never meets a half-made table. Such objects must be destroyed in the reverse order of their
// creation, or the wrong table would be restored.
class TestFxTypes : public MMSFUNC::IFxTypeInfoTable {
public:
    TestFxTypes() { m_Previous = MMSFUNC::setFxTypeInfoTable(this); }
    ~TestFxTypes() override { (void)MMSFUNC::setFxTypeInfoTable(m_Previous); }
    // Names must match exactly, and an unlisted one gives a null pointer. The returned entry
    // belongs to this object and is valid only while it lives.
    const MMSFUNC::FxTypeInfo* getFxTypeInfo(const char* name) override {
        for (const MMSFUNC::FxTypeInfo& t : m_Types)
            if (strcmp(t.name, name) == 0) return &t;
        return nullptr;
    }

private:
    // Each count must equal the length of its parameter table, because the array is passed as a
    // bare pointer: 4 for the hall, 3 for the room and 7 for the chorus.
    const MMSFUNC::FxTypeInfo m_Types[3] = {{"RevHDHall", kHall, 4}, {"RevHDRoom", kRoom, 3}, {"Chorus", kChorus, 7}};
    MMSFUNC::IFxTypeInfoTable* m_Previous = nullptr;
};

// Wraps the live fields of three roots so that a test can write older values, run a converter on
// the field and read back the result. The table of effect types is declared after the console and
// is therefore removed first.
class ConverterTest : public ::testing::Test {
protected:
    MMS::IField* fx() { return console.field("FX"); }
    MMS::IField* setup() { return console.field("Setup"); }
    MMS::IField* mixing() { return console.field("Mixing"); }

    // Sets one channel index per level in the order given. A failed index is reported with its
    // path, but the address is still returned, since ASSERT cannot be used in a function with a
    // result.
    MMSAddress at(MMS::IField* field, const char* path, std::vector<unsigned int> indices) {
        MMSAddress a(field, nullptr, path);
        for (unsigned int l = 0; l < indices.size(); ++l) EXPECT_EQ(a.setCh(l, indices[l]), 0) << path;
        return a;
    }
    void put(MMS::IField* field, const char* path, std::vector<unsigned int> indices, const KVariant& v) {
        MMSAddress a = at(field, path, indices);
        ASSERT_EQ(a.setValue(v, 0, 1, 0, 0, 0), 0) << path;
    }
    KVariant get(MMS::IField* field, const char* path, std::vector<unsigned int> indices) {
        return at(field, path, indices).getValue();
    }
    // Reads the full 64 values, so comparing whole banks also catches values left beyond the
    // parameters of the effect.
    std::vector<int> bank(unsigned int unit) {
        std::vector<int> out;
        for (unsigned int n = 0; n < 64; ++n) out.push_back(get(fx(), "FX/Param/Bank/Value", {unit, 0, 0, n}).toInt32());
        return out;
    }
    // Writes only as many values as it is given; the rest of the bank keeps what it held.
    void setBank(unsigned int unit, const std::vector<int>& values) {
        for (unsigned int n = 0; n < values.size(); ++n)
            put(fx(), "FX/Param/Bank/Value", {unit, 0, 0, n}, KVariant(values[n]));
    }
    void setPlugin(unsigned int unit, const char* name) {
        put(fx(), "FX/Param/PluginName", {unit, 0, 0}, KVariant(name, 32));
    }
    std::string plugin(unsigned int unit, const char* path = "FX/Param/PluginName") {
        return get(fx(), path, {unit, 0, 0}).toString();
    }

    Console console{Descriptors::Installed, {"FX", "Setup", "Mixing"}};
    TestFxTypes types;
};

// Offers the field at index 3 only, the number the direct calls below pass for it, and has no raw
// data. A conversion through the container can thus work only on the live field.
class SetupField : public MMSFUNC::IDataContainer {
public:
    explicit SetupField(MMS::IField* f) : m_Field(f) {}
    const unsigned char* data(unsigned int) const override { return nullptr; }
    unsigned int dataSize(unsigned int) const override { return 0; }
    MMS::IField* field(unsigned int index) const override { return index == 3 ? m_Field : nullptr; }

private:
    MMS::IField* m_Field;
};

TEST_F(ConverterTest, RecallSafeTargetsOfOlderVersions) {
    struct Case {
        unsigned int before, after;
    };
    // Bit 6 marks an older mask: it is cleared and bits 8 and 9 are set in its place, so 0x41
    // becomes 0x301 and 0x340 becomes 0x300. In 0x3BF bit 6 is clear, so the mask stays as it is.
    const Case cases[] = {{0x41, 0x301}, {0x340, 0x300}, {0x3BF, 0x3BF}, {0, 0}};
    MMSFUNC::DataConverter converter;
    // Before initialize the converter refuses to work and reports an error instead of leaving the
    // data silently unconverted.
    ASSERT_EQ(converter.convert(0x100000, 3, setup(), 0, nullptr, nullptr), (kerr_t)0x80000002);
    ASSERT_EQ(converter.initialize(), 0);
    SetupField container(setup());
    for (const Case& c : cases) {
        put(setup(), "RecallSafe/KR/InputChannel/Target", {0, 0, 5, 0}, KVariant(c.before));
        // Flags without the selector bit, another field and data of V4.00 or later change nothing.
        EXPECT_EQ(converter.convert(0, 3, setup(), 0, nullptr, nullptr), 0);
        EXPECT_EQ(converter.convert(0x100000, 2, setup(), 0, nullptr, nullptr), 0);
        EXPECT_EQ(converter.convert(0x100000, &container, 0x56040000, nullptr, nullptr), 0);
        EXPECT_EQ(get(setup(), "RecallSafe/KR/InputChannel/Target", {0, 0, 5, 0}).toUInt32(), c.before);
        // V3.99 data converts; a value with bit 6 clear counts as nothing done.
        EXPECT_EQ(converter.convert(0x100000, &container, 0x56036300, nullptr, nullptr), c.before != c.after ? 1 : 0);
        EXPECT_EQ(get(setup(), "RecallSafe/KR/InputChannel/Target", {0, 0, 5, 0}).toUInt32(), c.after) << c.before;
    }
    // The cast picks the container overload, since a bare nullptr would not say which one is
    // meant. A null container counts as nothing to convert, not as an error.
    EXPECT_EQ(converter.convert(0x100000, (MMSFUNC::IDataContainer*)nullptr, 0, nullptr, nullptr), 0);
}

TEST_F(ConverterTest, SetupOfTheOlderFamily) {
    // The same mask rule applies as for the input channels: bit 6 goes, bits 8 and 9 come, and bit
    // 0 is kept.
    put(setup(), "RecallSafe/KR/Mix/Target", {0, 0, 2, 0}, KVariant(0x41u));
    put(setup(), "MuteMaster/On", {3, 0}, KVariant(1u));
    put(setup(), "MuteMaster/Name", {3, 0}, KVariant("Drums", 32));
    EXPECT_EQ(MMSFUNC::SetupDataConverterForDRAV::convertSetup(nullptr), (kerr_t)0x80000000);
    EXPECT_EQ(MMSFUNC::SetupDataConverterForDRAV::convertSetup(setup()), 0);
    EXPECT_EQ(get(setup(), "RecallSafe/KR/Mix/Target", {0, 0, 2, 0}).toUInt32(), 0x301u);
    // Only master 3 was given a state and a name, but the check covers the six masters to show
    // that they are left off and unnamed.
    for (unsigned int i = 0; i < 6; ++i) {
        EXPECT_EQ(get(setup(), "MuteMaster/On", {i, 0}).toUInt32(), 0u);
        EXPECT_STREQ(get(setup(), "MuteMaster/Name", {i, 0}).toString(), "");
    }
}

TEST_F(ConverterTest, ReplacedEffectBecomesBypassedReverbWithDefaults) {
    // This name is not in the test table, so there are no parameters to carry over and the unit
    // falls back to the hall reverb.
    setPlugin(1, "SingleDelay");
    // Filling the bank with 7 makes any value that the conversion fails to replace stand out.
    setBank(1, std::vector<int>(64, 7));
    EXPECT_EQ(FxDataConverterForDRAV::convertFx(fx()), 0);
    EXPECT_EQ(plugin(1), "RevHDHall");
    EXPECT_EQ(plugin(1, "FX/Param/LibraryName"), "RevHDHall");
    std::vector<int> expected(64, 0);
    // These are the defaults of the hall table for its four parameters; the remaining 60 values
    // must be cleared to 0.
    expected[0] = 19, expected[1] = 3, expected[2] = 32, expected[3] = 55;
    EXPECT_EQ(bank(1), expected);
    EXPECT_EQ(get(fx(), "FX/Bypass", {1, 0}).toUInt32(), 1u);
    // Unit 0 held this platform's own reverb and stays as it was.
    EXPECT_EQ(plugin(0), "RevHDHall");
    EXPECT_EQ(get(fx(), "FX/Bypass", {0, 0}).toUInt32(), 0u);
}

TEST_F(ConverterTest, OlderReverbKeepsTimeAndMapsInitialDelay) {
    setPlugin(0, "ReverbRoom");
    setBank(0, {200, 17, 5, 5});  // reverb time above the new range, initial delay 1.7 ms
    EXPECT_EQ(FxDataConverterForDRAV::convertFx(fx()), 0);
    EXPECT_EQ(plugin(0), "RevHDRoom");
    EXPECT_EQ(plugin(0, "FX/Param/LibraryName"), "RevHDHall");  // only the plug-in name changes
    const std::vector<int> b = bank(0);
    // The older time of 200 is limited to 69, the maximum in the room table.
    EXPECT_EQ(b[0], 69);
    // The room size comes from the table's default of 3. The 17 stored at this position was the
    // older initial delay, which moves to position 2 and becomes step 1.
    EXPECT_EQ(b[1], 3);
    EXPECT_EQ(b[2], 1);
    EXPECT_EQ(get(fx(), "FX/Bypass", {0, 0}).toUInt32(), 0u);
}

TEST_F(ConverterTest, OlderChorusMovesItsParameters) {
    setPlugin(0, "Chorus");
    // The filler 9 shows which older positions are carried over: it must survive at 1 and 2 and be
    // gone from position 7 onwards.
    std::vector<int> older(64, 9);
    older[0] = 0;    // 0.05 Hz
    older[3] = 100;  // 10.0 ms
    older[7] = 40, older[8] = 60, older[9] = 80;
    setBank(0, older);
    EXPECT_EQ(FxDataConverterForDRAV::convertFx(fx()), 0);
    std::vector<int> expected(64, 0);
    expected[0] = FxDataConverterForDRAV::fromKRCnvChorusFrequency(0);
    // Positions 1 and 2 are taken over unchanged, while the delay of 100 passes through its own
    // conversion, which gives step 100 for 10.0 ms.
    expected[1] = 9, expected[2] = 9, expected[3] = 100;
    // The values 40, 60 and 80 move from positions 7, 8 and 9, closing the gap left by the older
    // positions 4 to 6.
    expected[4] = 40, expected[5] = 60, expected[6] = 80;
    EXPECT_EQ(bank(0), expected);
}

TEST(FxValueSteps, OlderValuesToSteps) {
    struct Case {
        int (*conversion)(int);
        int value;
        int step;
    };
    // An older chorus frequency n means (n + 1) x 0.05 Hz, so 52 is 2.65 Hz and 793 is 39.70 Hz.
    // Inputs past the end, such as 794 or an initial delay of 2001, stay at step 127. The
    // modulation delay is not linear: 100 gives 100, but 155 gives only 105.
    const Case cases[] = {
        {&FxDataConverterForDRAV::fromKRCnvReverbInitialDelay, 17, 1},
        {&FxDataConverterForDRAV::fromKRCnvReverbInitialDelay, 0, 0},
        {&FxDataConverterForDRAV::fromKRCnvReverbInitialDelay, 2001, 127},
        {&FxDataConverterForDRAV::fromKRCnvReverbInitialDelay, 2000, 127},
        {&FxDataConverterForDRAV::fromKRCnvPhaserStage, 3, 8},
        // 2.65 Hz and 39.70 Hz meet their rows exactly.
        {&FxDataConverterForDRAV::fromKRCnvChorusFrequency, 52, 63},
        {&FxDataConverterForDRAV::fromKRCnvChorusFrequency, 793, 127},
        {&FxDataConverterForDRAV::fromKRCnvChorusFrequency, 794, 127},
        {&FxDataConverterForDRAV::fromKRCnvChorusModDelay, 100, 100},
        {&FxDataConverterForDRAV::fromKRCnvChorusModDelay, 155, 105},
        {&FxDataConverterForDRAV::fromKRCnvChorusModDelay, 501, 127},
        {&FxDataConverterForDRAV::fromKRCnvDualPitchDelay, 4000, 127},
        {&FxDataConverterForDRAV::fromKRCnvEarlyRefRoomSize, 1, 0},
        {&FxDataConverterForDRAV::fromKRCnvEarlyRefRoomSize, 200, 127},
    };
    for (const Case& c : cases) EXPECT_EQ(c.conversion(c.value), c.step) << c.value;
}

TEST_F(ConverterTest, EffectBusLabelsAndSignalRelation) {
    put(mixing(), "FxRtnChannel/Label/Name", {2, 0, 0}, KVariant("Verb", 32));
    put(mixing(), "FxRtnChannel/Label/Color", {2, 0, 0}, KVariant("Red", 8));
    put(mixing(), "InputChannel/Signal/Relation", {7, 0, 0}, KVariant(2u));
    EXPECT_EQ(MMSFUNC::MixingDataConverterForDRAV::convertMixing(nullptr), (kerr_t)0x80000000);
    EXPECT_EQ(MMSFUNC::MixingDataConverterForDRAV::convertMixing(mixing()), 0);
    // The label of return channel 2 arrives at effect bus 1, so the two indices differ; the name
    // and the colour are both copied.
    EXPECT_STREQ(get(mixing(), "FxBus/Label/Name", {1, 0, 0}).toString(), "Verb");
    EXPECT_STREQ(get(mixing(), "FxBus/Label/Color", {1, 0, 0}).toString(), "Red");
    // A relation of 2 is reset to 0 by the same conversion.
    EXPECT_EQ(get(mixing(), "InputChannel/Signal/Relation", {7, 0, 0}).toUInt32(), 0u);
}

TEST(HeadAmpGains, LimitedInExportedData) {
    Console console{Descriptors::Installed, {"Processing"}};
    MMS::IField* processing = console.field("Processing");
    struct Case {
        unsigned int port;
        int before, after;
    };
    // Gains are limited to the range 0 to 6400: -600 is raised to 0, 7000 is lowered to 6400, and
    // 3000 lies inside and must not change.
    const Case cases[] = {{0, -600, 0}, {5, 7000, 6400}, {15, 3000, 3000}};
    MMSFUNC::FieldCache cache;
    ASSERT_EQ(cache.storeFromField(processing, "Processing"), 0);
    // The exported bytes are copied into a buffer of the test's own, because the gains are edited
    // in it and the converter then changes it in place.
    std::vector<unsigned char> data(cache.exportData(), cache.exportData() + cache.exportDataSize());
    const char path[] = "BuiltIn/InputPort/HeadAmp/Gain";
    for (const Case& c : cases) {
        const unsigned int index[4] = {0, c.port, 0, 0};
        ASSERT_EQ(MMS::DataAccessor::setPrm(KVariant(c.before), data.data(), (unsigned int)data.size(), nullptr, path,
                                            sizeof path, index, 4, MMS::CATEGORY_SETTYPE_VALUE),
                  0);
    }
    // A null pointer is an error even when the size passed with it is not zero.
    EXPECT_EQ(MMSFUNC::ProcessingDataConverterForDRAV::convertGain(nullptr, 10), (kerr_t)0x80000000);
    EXPECT_EQ(MMSFUNC::ProcessingDataConverterForDRAV::convertGain(data.data(), (unsigned int)data.size()), 0);
    for (const Case& c : cases) {
        const unsigned int index[4] = {0, c.port, 0, 0};
        KVariant v;
        // The gain is read from the converted bytes, not from the live field, which this test does
        // not write.
        ASSERT_EQ(MMS::DataAccessor::getPrm(&v, data.data(), (unsigned int)data.size(), nullptr, path, sizeof path,
                                            index, 4),
                  0);
        EXPECT_EQ(v.toInt32(), c.after) << c.port;
    }
}

}  // namespace
