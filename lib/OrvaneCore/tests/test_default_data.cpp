// The default data service and its rules over fields built from the
// installed descriptors, on the "RV8".
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "MMS/Field.h"
#include "MMS/XmlParser.h"
#include "MMSFunc/FieldCache.h"
#include "MMSFunc/IFxAddressTable.h"
#include "MMSFunc/IConsoleIdentity.h"
#include "MMSFunc/MMSFunction.h"
#include "MMSFunc/config/OrvaneModuleInfo.h"
#include "MMSFunc/tests/console_fixture.h"
#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneCore/OrvaneConsoleIdentity.h"
#include "OrvaneCore/OrvaneDefaultData.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneCore/PatchValue.h"
#include "core_fields.h"

using MMSFUNC::MMSAddress;
using ORVANE::OrvaneDefaultData;

namespace {

using namespace coretest;

// Two effect types with a few parameters, as the effect engine describes them.
class FxTable : public MMSFUNC::IFxAddressTable {
public:
    // Installs itself as the global table and keeps the one it replaces, which the destructor puts
    // back. Two such tables alive at once would have to go in reverse order of their making.
    FxTable() { m_Previous = MMSFUNC::setFxAddressTable(this); }
    ~FxTable() override { (void)MMSFUNC::setFxAddressTable(m_Previous); }
    const MMSFUNC::FxAddressInfo* getFxAddressInfo(const char* type, unsigned int param) override {
        // Checked before the type names, because each array below holds two entries. Any other
        // parameter or an unknown type gets null.
        if (param >= 2) return nullptr;
        if (strcmp(type, "RevHDHall") == 0) return &m_Hall[param];
        if (strcmp(type, "MonoDelay") == 0) return &m_Delay[param];
        if (strcmp(type, "ReverbStage") == 0) return &m_Stage[param];
        return nullptr;
    }

private:
    // The two values of a type differ from each other and from those of the other types, so an
    // expected number names one entry: 50 can come from the hall's "Size" alone, 20 from the
    // delay's "Feedback" alone.
    MMSFUNC::FxAddressInfo m_Hall[2] = {{"Time", KVariant(26)}, {"Size", KVariant(50)}};
    MMSFUNC::FxAddressInfo m_Delay[2] = {{"Delay", KVariant(340)}, {"Feedback", KVariant(20)}};
    MMSFUNC::FxAddressInfo m_Stage[2] = {{"Time", KVariant(12)}, {"Density", KVariant(40)}};
    MMSFUNC::IFxAddressTable* m_Previous;
};

class DefaultDataTest : public ::testing::Test {
protected:
    // The members below are already built when this body runs. The rule table is dropped after the
    // product type is set, so that the next use chooses it for the "RV8".
    DefaultDataTest() {
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_RV8);
        ORVANE::OrvaneChInfo::test_ResetProductType();
        OrvaneDefaultData::test_ResetMap();
        ORVANE::OrvaneConsoleIdentity::install();
    }
    // Takes back the global state that the constructor or a test has set, including the effect
    // mode, which one test changes. The console and the effect table still exist while this runs.
    ~DefaultDataTest() override {
        ORVANE::OrvaneConsoleIdentity::install(false);
        OrvaneDefaultData::test_ResetMap();
        (void)OrvaneDefaultData::setFxDefaultMode(OrvaneDefaultData::FX_DEFAULT_FOR_CH);
    }

    // Each index goes to the level of its position: {3, 0, 0} is element 3 at the outermost level
    // and 0 at the two below. Without indices the address is left as it was built. Failures are
    // EXPECTs, so the test goes on with the path named in the output.
    MMSAddress at(unsigned int field, const char* path, std::vector<unsigned int> indices = {}) {
        MMSAddress address(&console.collection, field, nullptr, path);
        EXPECT_TRUE(address.isResolved()) << path;
        for (unsigned int level = 0; level < indices.size(); ++level)
            EXPECT_EQ(address.setCh(level, indices[level]), 0) << path << " level " << level;
        return address;
    }
    // Hands back the value whatever the status says, so a test can check what a refused request
    // leaves behind.
    KVariant defaultOf(unsigned int field, const char* path, std::vector<unsigned int> indices, kerr_t* status) {
        KVariant value;
        *status = OrvaneDefaultData::getDefaultValue(value, at(field, path, indices));
        return value;
    }
    // Sets up a state that differs from the defaults. The ASSERT leaves this helper alone, so a
    // failed write is reported but the calling test carries on.
    void write(unsigned int field, const char* path, std::vector<unsigned int> indices, const KVariant& value) {
        MMSAddress address = at(field, path, indices);
        address.ignoreUserLevelRestriction();
        ASSERT_GE(address.setValue(value, 0, 1, 0, 0, 0), 0) << path;
    }
    KVariant read(unsigned int field, const char* path, std::vector<unsigned int> indices = {}) {
        return at(field, path, indices).getValue();
    }

    // The order matters: the effect table is destroyed first, so the earlier table is back in
    // place before the console goes.
    mmsfunctest::Console console{mmsfunctest::Descriptors::Installed, mmsfunctest::Console::familyFieldNames()};
    FxTable fx;
};

// The text shows the type as well as the value: a signed 26 reads 26, an unsigned one 0x0000001a
// and a string "26" in quotes. Comparing two texts thus catches a wrong type too.
std::string show(const KVariant& v) {
    switch (v.getType()) {
        case 0: return std::to_string(v.toInt32());
        case 1: {
            // Holds "0x", eight digits and the terminating null, 11 characters in all.
            char hex[16];
            snprintf(hex, sizeof hex, "0x%08x", v.toUInt32());
            return hex;
        }
        case 2: return std::string("\"") + v.toString() + "\"";
        case 5: return "-";
        default: return "?";
    }
}

// Checks the rules twice: what the initialisation stored against what each row answers, and all
// the answers against a golden text. The first finds a rule not applied, the second a rule whose
// answer changed.
TEST_F(DefaultDataTest, InitialisedUserDataMatchesTheRulesGolden) {
    ASSERT_EQ(OrvaneDefaultData::initializeUserData(true), 0);
    std::ostringstream dump;
    unsigned int rows = 0;
    const OrvaneDefaultData::DefaultValueInfo* table = OrvaneDefaultData::table(rows);
    // A row added or removed has to change this count and the golden file together.
    ASSERT_EQ(rows, 62u);
    for (unsigned int r = 0; r < rows; ++r) {
        MMSAddress address(&console.collection, table[r].fieldIndex, nullptr, table[r].path);
        dump << r << " " << console.collection.fieldInfo(table[r].fieldIndex)->name << "/" << table[r].path << ":";
        // A row whose path the descriptors lack still gets its line in the dump, so the golden
        // file also records which rows are bound.
        if (!address.isResolved()) {
            dump << " (not bound)\n";
            continue;
        }
        std::vector<KVariant> expected;
        // The row is passed along, so the answers come from that very rule and the list has one
        // entry for every element, in the order the stored values are read below.
        ASSERT_EQ(OrvaneDefaultData::getAllDefault(expected, address, 0, &table[r]), 0);
        for (const KVariant& v : expected) dump << " " << show(v);
        dump << "\n";
        // What the initialisation wrote is what the rule answers.
        MMSAddress all(address);
        // Widens a copy to all elements at every level, so that one getValues() call reads the
        // whole node.
        all.setAnyChAll();
        std::vector<KVariant> stored;
        ASSERT_GE(all.getValues(MMSAddress::OPE_VALUE, stored), 0);
        ASSERT_EQ(stored.size(), expected.size()) << table[r].path;
        // Elements for which the rule gives no value are skipped, as there is nothing to compare
        // the stored one with.
        for (size_t i = 0; i < stored.size(); ++i)
            if (expected[i].isValid()) EXPECT_EQ(show(stored[i]), show(expected[i])) << table[r].path << " #" << i;
    }
    const std::string golden = RV8_TEST_DATA_DIR "/fixtures/default_rules_rv8.txt";
    // With the variable set, the golden file is rewritten from this run and then read back, so the
    // comparison below cannot find a changed rule. The temporary stream closes at the end of the
    // statement, before the file is opened again.
    if (getenv("RV8_UPDATE_GOLDEN") != nullptr) std::ofstream(golden) << dump.str();
    std::ifstream in(golden);
    ASSERT_TRUE(in.good()) << golden;
    std::stringstream expected;
    expected << in.rdbuf();
    EXPECT_EQ(dump.str(), expected.str());
}

// Each write puts in something other than the default, so a wrongful reset would change the bytes.
// The label in the mixing field is the counterpart: it has to be reset, which proves that the
// initialisation ran at all.
TEST_F(DefaultDataTest, CurrentMemoryInitialisationKeepsSecurityStaticSetupAndCalibration) {
    write(kSecurity, "UserAccount/RV8/Account/UserName", {0, 0, 1, 0}, KVariant("Bob", 32));
    write(kStaticSetup, "Brightness/Select", {}, KVariant(1));
    write(kStaticSetup, "UserAccount/CurrentUserIndex", {}, KVariant(2));
    write(kStaticSetup, "Dante/DDM/DomainInfo/ServerName", {}, KVariant("ddm.local", 32));
    write(kMixing, "InputChannel/Label/Name", {3, 0, 0}, KVariant("Snare", 8));
    struct Snapshot {
        unsigned int field;
        MMSFUNC::FieldCache cache;
    } before[3] = {{kSecurity, {}}, {kStaticSetup, {}}, {kCalibration, {}}};
    // Taken after the writes above, so the snapshots hold the changed values. The calibration
    // field is compared just as it was built.
    for (Snapshot& s : before) ASSERT_EQ(s.cache.storeFromField(console.collection.field(s.field), nullptr), 0);

    ASSERT_EQ(OrvaneDefaultData::initializeUserData(false), 0);
    for (Snapshot& s : before) {
        MMSFUNC::FieldCache after;
        ASSERT_EQ(after.storeFromField(console.collection.field(s.field), nullptr), 0);
        // Has to come before the memcmp, which reads this many bytes from both exports.
        ASSERT_EQ(after.exportDataSize(), s.cache.exportDataSize());
        EXPECT_EQ(memcmp(after.exportData(), s.cache.exportData(), after.exportDataSize()), 0)
            << console.collection.fieldInfo(s.field)->name;
    }
    EXPECT_STREQ(read(kMixing, "InputChannel/Label/Name", {3, 0, 0}).toString(), "ch 4");

    // A full initialisation resets them.
    ASSERT_EQ(OrvaneDefaultData::initializeUserData(true), 0);
    EXPECT_STREQ(read(kSecurity, "UserAccount/RV8/Account/UserName", {0, 0, 1, 0}).toString(), "Guest");
}

TEST_F(DefaultDataTest, DefaultsOfSingleElements) {
    kerr_t status = 1;
    // Names count from one and pad the number to two places: index 4 gives "ch 5" with a blank,
    // index 9 gives "ch10".
    EXPECT_STREQ(defaultOf(kMixing, "InputChannel/Label/Name", {4, 0, 0}, &status).toString(), "ch 5");
    EXPECT_EQ(status, 0);
    EXPECT_STREQ(defaultOf(kMixing, "InputChannel/Label/Name", {9, 0, 0}, &status).toString(), "ch10");
    // The low digits carry the channel index 3. The console identity test takes the same word
    // apart into category 10 and channel 3.
    EXPECT_EQ(defaultOf(kMixing, "InputChannel/Patch/Source", {3, 0, 0}, &status).toUInt32(), 0x01400003u);
    EXPECT_EQ(defaultOf(kMixing, "FxRtnChannel/Patch/Source", {2, 0, 0}, &status).toUInt32(),
              ORVANE::PatchValue(0, ORVANE::PATCH_CAT_EFFECT, 0, 0, 16).toData());
    // A rule may decline: bank 1 has no default for this key, which shows as an invalid value
    // together with a failure code. Key 5 of bank 0 does have one.
    EXPECT_EQ(defaultOf(kConsoleSetup, "UserDefinedKeys/Bank/Key/Function", {0, 1, 2, 0}, &status).isValid(), false);
    EXPECT_EQ(status, (kerr_t)0x80000000);
    EXPECT_STREQ(defaultOf(kConsoleSetup, "UserDefinedKeys/Bank/Key/Function", {0, 0, 5, 0}, &status).toString(),
                 "TAP TEMPO");
    EXPECT_STREQ(defaultOf(kSetup, "MIDI/ProgramChange/Bank/ProgramNumber/AssignedNumber", {0, 0, 0, 99, 0}, &status)
                     .toString(),
                 "A00");
    EXPECT_STREQ(defaultOf(kSetup, "MIDI/ProgramChange/Bank/ProgramNumber/AssignedNumber", {0, 0, 1, 100, 0}, &status)
                     .toString(),
                 "");
    // No bank layouts are set by the fixture. The test with layouts expects this same word for a
    // bank in which no channel is found.
    EXPECT_EQ(defaultOf(kConsoleSetup, "FaderBank/Bank/SelectedCH", {0, 6, 0}, &status).toUInt32(), 0x44000000u);
    EXPECT_EQ(defaultOf(kConsoleSetup, "Common/SelectedCH", {0, 0}, &status).toUInt32(),
              ORVANE::OrvaneChInfo(ORVANE::OrvaneChInfo::CH_CAT_INPUT, 0, true).toData());

    // The pan link follows the mix's pairing at the moment it is asked.
    write(kMixing, "Mix/Signal/Relation", {2, 0, 0}, KVariant(1));
    EXPECT_EQ(defaultOf(kMixing, "Mix/Signal/PanLink", {2, 0, 0}, &status).toInt32(), 1);
    write(kMixing, "Mix/Signal/Relation", {2, 0, 0}, KVariant(0));
    EXPECT_EQ(defaultOf(kMixing, "Mix/Signal/PanLink", {2, 0, 0}, &status).toInt32(), 0);

    // Without a rule: the descriptor's default; through the address too.
    MMSAddress level = at(kMixing, "InputChannel/Fader/Level", {1, 0, 0});
    KVariant own;
    // Asks the descriptor directly, past the rules, to have something to hold the general answer
    // against.
    ASSERT_EQ(OrvaneDefaultData::getDefaultValueFromDescriptor(own, level), 0);
    EXPECT_EQ(defaultOf(kMixing, "InputChannel/Fader/Level", {1, 0, 0}, &status), own);
    EXPECT_STREQ(at(kMixing, "InputChannel/Label/Name", {6, 0, 0}).getDefault().toString(), "ch 7");
    KVariant none;
    // An address that was never bound is refused, and the value stays invalid.
    EXPECT_EQ(OrvaneDefaultData::getDefaultValue(none, MMSAddress()), (kerr_t)0x80000000);
    EXPECT_FALSE(none.isValid());

    std::vector<KVariant> names;
    // An address without indices yields one default for each of the six mixes, in order.
    ASSERT_EQ(OrvaneDefaultData::getDefaultValues(names, at(kMixing, "Mix/Label/Name")), 0);
    std::vector<std::string> texts;
    for (const KVariant& v : names) texts.push_back(v.toString());
    EXPECT_EQ(texts, (std::vector<std::string>{"Mix 1", "Mix 2", "Mix 3", "Mix 4", "Mix 5", "Mix 6"}));
}

// Twenty input channels, four more than the installed descriptors have, so the name rule can be
// asked about an index beyond its range. The default "none" is a text the rule does not give,
// which tells the two sources apart.
const char kWideMixing[] = R"(<function name="Mixing" collections="3" parameters="1" stringsize="64" version="01.00.00">
  <collections>
    <collection name="InputChannel" arraysize="20">
      <collection name="Label">
        <parameter name="Name" type="string"><maximum>8</maximum><default>none</default></parameter>
      </collection>
    </collection>
  </collections>
</function>)";

TEST_F(DefaultDataTest, OtherFieldObjectsGetDescriptorDefaultsButInitialiseByRule) {
    MMS::Field wide(nullptr, nullptr, nullptr, nullptr, nullptr);
    ASSERT_EQ(MMS::XmlParser::Parse(&wide, "Mixing", 7, "Mixing", 7, kWideMixing, sizeof kWideMixing,
                                    MMS::BUILD_OPTION_FINISH),
              0);
    // Bound to the field object itself and not through the console's collection. That makes the
    // difference below: the path has a rule, but the answer is the descriptor's "none".
    MMSAddress name(&wide, nullptr, "InputChannel/Label/Name");
    ASSERT_EQ(name.setCh(0, 16), 0);
    KVariant value;
    EXPECT_EQ(OrvaneDefaultData::getDefaultValue(value, name), 0);
    EXPECT_STREQ(value.toString(), "none");
    // Index 16 reaches the rule only here: the installed descriptors stop at 15.
    EXPECT_EQ(OrvaneDefaultData::m_DefaultValueInfo_DRAV[0].callback(value, name), (kerr_t)0x80000000);
    // The rule fails and still writes a text, so the value has to be judged together with the
    // status.
    EXPECT_STREQ(value.toString(), "???");

    // Here the field index says which rules apply, and the object passed in receives the values,
    // though it is no part of the collection.
    ASSERT_EQ(OrvaneDefaultData::initializeField(kMixing, &wide), 0);
    ASSERT_EQ(name.setCh(0, 15), 0);
    EXPECT_STREQ(name.getValue().toString(), "ch16");
    ASSERT_EQ(name.setCh(0, 17), 0);
    EXPECT_STREQ(name.getValue().toString(), "???");
    EXPECT_EQ(OrvaneDefaultData::initializeField(kStaticSetup, nullptr), (kerr_t)0x80000000);
}

TEST_F(DefaultDataTest, EffectDefaultsFollowTheStrategy) {
    kerr_t status = 0;
    // Makes rack 0 differ from its defaults, so that a strategy reading the current effect can be
    // told from one that does not.
    write(kFX, "FX/Param/PluginName", {0, 0, 0}, KVariant("MonoDelay", 32));
    write(kFX, "FX/MixBalance", {0, 0}, KVariant(42));
    // The channel strategy ignores the "MonoDelay" now loaded: parameter 1 answers 50, the "Size"
    // of the default "RevHDHall".
    EXPECT_EQ(defaultOf(kFX, "FX/Param/Bank/Value", {0, 0, 0, 1}, &status).toInt32(), 50);
    EXPECT_STREQ(defaultOf(kFX, "FX/Param/PluginName", {1, 0, 0}, &status).toString(), "MonoDelay");
    EXPECT_STREQ(defaultOf(kFX, "FX/Param/LibraryName", {0, 0, 0}, &status).toString(), "RevHDHall");

    ASSERT_EQ(OrvaneDefaultData::setFxDefaultMode(OrvaneDefaultData::FX_DEFAULT_FOR_FX), 0);
    // This strategy follows the loaded effect, so the same address now answers 20, the "Feedback"
    // of "MonoDelay". The current name and the current balance of 42 become their own defaults.
    EXPECT_EQ(defaultOf(kFX, "FX/Param/Bank/Value", {0, 0, 0, 1}, &status).toInt32(), 20);
    EXPECT_STREQ(defaultOf(kFX, "FX/Param/PluginName", {0, 0, 0}, &status).toString(), "MonoDelay");
    EXPECT_EQ(defaultOf(kFX, "FX/MixBalance", {0, 0}, &status).toInt32(), 42);
    // The initialisation returns to the factory effects.
    ASSERT_EQ(OrvaneDefaultData::initializeUserData(false), 0);
    EXPECT_STREQ(read(kFX, "FX/Param/PluginName", {0, 0, 0}).toString(), "RevHDHall");
    // Parameter 0 of "RevHDHall", its "Time". The effect mode set above did not carry over into
    // the initialisation, or "MonoDelay" would have stayed.
    EXPECT_EQ(read(kFX, "FX/Param/Bank/Value", {0, 0, 0, 0}).toInt32(), 26);

    // Insert effects: "ReverbStage" racks mix at 28, its "Density" at 78.
    ORVANE::InsFxStrategyForChDefault insert;
    // One address serves all three questions below. Its last index, 1, picks "Density", for which
    // the strategy answers 78 and not the 40 in the effect table.
    MMSAddress slot = at(kFX, "FX/Param/Bank/Value", {0, 0, 0, 1});
    KVariant v;
    EXPECT_EQ(insert.getMixBalanceDefault(v, slot), 0);
    EXPECT_EQ(v.toInt32(), 28);
    EXPECT_EQ(insert.getParamDefault(v, slot), 0);
    EXPECT_EQ(v.toInt32(), 78);
    EXPECT_EQ(insert.getLibraryNameDefault(v, slot), 0);
    EXPECT_STREQ(v.toString(), "ReverbStage");
}

// Bank 0 starts with an empty strip, then CH 3; bank 1 has none.
class Layouts : public ORVANE::IFaderBankLayouts {
public:
    // Tells three cases apart: bank 0 has strips, bank 1 exists but is empty, and from bank 2 on
    // the answer is false. The list is cleared first, so nothing of an earlier bank remains in it.
    bool getStrips(unsigned int bank, std::vector<unsigned int>& strips) override {
        strips.clear();
        if (bank == 0) {
            strips = {ORVANE::OrvaneChInfo::INVALID_DATA,
                      ORVANE::OrvaneChInfo(ORVANE::OrvaneChInfo::CH_CAT_INPUT, 2, true).toData()};
        }
        return bank < 2;
    }
};

TEST_F(DefaultDataTest, FaderBankSelectionTakesTheFirstChannelOfTheLayout) {
    Layouts layouts;
    // The layouts object is local to this test, so the former one has to be put back before the
    // end, or the global pointer would outlive it.
    ORVANE::IFaderBankLayouts* previous = OrvaneDefaultData::setFaderBankLayouts(&layouts);
    kerr_t status = 0;
    // The empty strip in front is passed over, and the first strip with a channel is taken.
    EXPECT_EQ(defaultOf(kConsoleSetup, "FaderBank/Bank/SelectedCH", {0, 0, 0}, &status).toUInt32(),
              ORVANE::OrvaneChInfo(ORVANE::OrvaneChInfo::CH_CAT_INPUT, 2, true).toData());
    // An empty bank and a bank without a layout end in the same fallback.
    EXPECT_EQ(defaultOf(kConsoleSetup, "FaderBank/Bank/SelectedCH", {0, 1, 0}, &status).toUInt32(), 0x44000000u);
    EXPECT_EQ(defaultOf(kConsoleSetup, "FaderBank/Bank/SelectedCH", {0, 5, 0}, &status).toUInt32(), 0x44000000u);
    (void)OrvaneDefaultData::setFaderBankLayouts(previous);
}

}  // namespace

namespace {

TEST_F(DefaultDataTest, ConsoleIdentityAnswersFromTheProduct) {
    using MMSFUNC::OrvaneModuleInfo;
    // 16 input channels and no extension channels on this platform.
    EXPECT_TRUE(OrvaneModuleInfo::isValid(1, 15));
    // Indices count from zero, so 15 is the last of the 16 inputs and 16 the first refused. Module
    // 16 has the single channel 0.
    EXPECT_FALSE(OrvaneModuleInfo::isValid(1, 16));
    EXPECT_TRUE(OrvaneModuleInfo::isValid(16, 0));
    EXPECT_FALSE(OrvaneModuleInfo::isValid(16, 1));
    // Goes there and back: the channel word becomes module 5, channel 2, and getChInfo() has to
    // give the same word again.
    const unsigned int mix3 = ORVANE::OrvaneChInfo(ORVANE::OrvaneChInfo::CH_CAT_AUX, 2, true).toData();
    OrvaneModuleInfo module(mix3);
    EXPECT_EQ(module, OrvaneModuleInfo(5, 2));
    EXPECT_EQ(module.getChInfo(), mix3);
    MMSFUNC::IConsoleIdentity* identity = MMSFUNC::getConsoleIdentity();
    ASSERT_NE(identity, nullptr);
    EXPECT_EQ(identity->getProductType(), (unsigned int)ORVANE::PRODUCT_RV8);
    unsigned int category = 0, channel = 0;
    ASSERT_TRUE(identity->decodePatchSource(0x01400003u, category, channel));
    EXPECT_EQ(category, 10u);
    EXPECT_EQ(channel, 3u);
    EXPECT_NE(identity->getDescriptorDir(), nullptr);
    EXPECT_EQ(identity->getDataPath(5),
              ORVANE::OrvaneProductInfo::getInstance()->dataPath(ORVANE::DATA_DIR_LIBRARY, false));
    // A number without a data directory gives an empty path, not a failure.
    EXPECT_EQ(identity->getDataPath(9), "");
}

}  // namespace

namespace {

// The older family's table is chosen by product type; most of its nodes are
// not authored in this platform's descriptors, so its rules are reached
// through the rows themselves there.
TEST_F(DefaultDataTest, OlderFamilyRules) {
    // The order matters: the product type comes first, then what was derived from it is dropped,
    // and the call to table() below chooses afresh.
    ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_DA_VAVE);
    ORVANE::OrvaneChInfo::test_ResetProductType();
    OrvaneDefaultData::test_ResetMap();
    unsigned int rows = 0;
    const OrvaneDefaultData::DefaultValueInfo* table = OrvaneDefaultData::table(rows);
    ASSERT_EQ(rows, 80u);
    // The cases below call rows by number. A row inserted before them would also shift this one,
    // so the mistake shows here first.
    EXPECT_STREQ(table[51].path, "FaderBank/Bank/SelectedCH");

    kerr_t status = 0;
    // The same key for which the "RV8" has no default.
    EXPECT_STREQ(defaultOf(kConsoleSetup, "UserDefinedKeys/Bank/Key/Function", {0, 1, 2, 0}, &status).toString(),
                 "SCENE");
    EXPECT_STREQ(defaultOf(kConsoleSetup, "UserDefinedKeys/Bank/Key/Parameter2", {0, 1, 5, 0}, &status).toString(),
                 "A00");
    EXPECT_EQ(defaultOf(kStaticSetup, "Preference/HomeKey/Mode", {0, 0, 0}, &status).toInt32(), 2);
    EXPECT_EQ(defaultOf(kStaticSetup, "Brightness/Bank/ScreenBrightness", {0, 1, 0}, &status).toInt32(), 13);
    EXPECT_STREQ(defaultOf(kMixing, "StInChannel/Label/Icon", {1, 0, 0}, &status).toString(), "Media3");

    // The rows used below take the channel index from the first level of whatever address they
    // get, so one label address of this wide field can stand in for nodes that the descriptors
    // lack.
    MMS::Field wide(nullptr, nullptr, nullptr, nullptr, nullptr);
    ASSERT_EQ(MMS::XmlParser::Parse(&wide, "Mixing", 7, "Mixing", 7, kWideMixing, sizeof kWideMixing,
                                    MMS::BUILD_OPTION_FINISH),
              0);
    MMSAddress element(&wide, nullptr, "InputChannel/Label/Name");
    struct Case {
        unsigned int row, index;
        const char* text;
    } cases[] = {
        {0, 19, "ch20"}, {1, 3, "StIn 2"}, {2, 1, "Rev"},      {3, 5, "Group 3"},  {4, 7, "Aux 8"},
        {5, 11, "Aux19/20"}, {6, 3, "Matrix 4"}, {8, 0, "Sub"}, {8, 1, "???"}, {9, 7, "DCA 8"},
    };
    // Rows 0, 4, 6 and 9 number single channels, index plus one: 19 gives "ch20". Rows 1 and 3
    // number pairs, half the index plus one: 3 gives "StIn 2" and 5 gives "Group 3". Row 8 has a
    // name for index 0 alone. The status is ignored and the text decides.
    for (const Case& c : cases) {
        KVariant v;
        ASSERT_EQ(element.setCh(0, c.index), 0);
        (void)table[c.row].callback(v, element);
        EXPECT_STREQ(v.toString(), c.text) << table[c.row].path << ":" << c.index;
    }
    KVariant v;
    ASSERT_EQ(element.setCh(0, 3), 0);
    EXPECT_EQ(table[34].callback(v, element), 0);  // pans: odd right, even left
    EXPECT_EQ(v.toInt32(), 63);
    // On this product the answer depends on the channel: index 3 gives 0 and index 1 gives 1.
    EXPECT_EQ(table[12].callback(v, element), 0);  // stereo input select on "DA-VAVE"
    EXPECT_EQ(v.toInt32(), 0);
    ASSERT_EQ(element.setCh(0, 1), 0);
    EXPECT_EQ(table[12].callback(v, element), 0);
    EXPECT_EQ(v.toInt32(), 1);

    // Puts the product back for the tests that follow. The table chosen for the older family is
    // dropped by the fixture's destructor.
    ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_RV8);
    ORVANE::OrvaneChInfo::test_ResetProductType();
}

}  // namespace
