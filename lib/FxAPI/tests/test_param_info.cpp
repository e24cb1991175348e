// The effect type tables: lookups by plug-in name, index and address text,
// the converter, and the tables' own consistency.
#include <gtest/gtest.h>
#include <string.h>

#include <string>

#include "FxAPI/fxapi_FxAddressTable.h"
#include "FxAPI/fxapi_FxParamInfo.h"
#include "FxAPI/fxapi_FxTypeInfoTable.h"
#include "MMSFunc/IFxTypeInfo.h"
#include "MMSFunc/MMSFunction.h"
#include "MMSFunc/tests/mmsfunc_test_util.h"

using namespace FXAPI;

// Checks that names match whole and with their case, and that a failed lookup gives kFxNone for an
// index and null for a record.
TEST(FxParamInfo, TypeLookups) {
    EXPECT_EQ(getFxTypeIndex("PingPongDelay"), 17u);
    EXPECT_EQ(getFxTypeIndex("pingpongdelay"), kFxNone);
    EXPECT_EQ(getFxTypeIndex("Echo"), 11u);
    EXPECT_EQ(getFxTypeIndex("RevHDHall"), 0u);
    EXPECT_EQ(getFxTypeIndex("Echo2"), kFxNone);
    EXPECT_EQ(getFxTypeIndex(""), kFxNone);
    EXPECT_EQ(getFxTypeIndex(nullptr), kFxNone);
    // The table has 18 types, so 18 is the first index past its end.
    EXPECT_EQ(getFxTypeInfo(18u), nullptr);
    ASSERT_NE(getFxTypeInfo("Chorus"), nullptr);
    // Compares pointers: lookup by name and by index must lead to the same record, not to equal
    // copies.
    EXPECT_EQ(getFxTypeInfo("Chorus"), getFxTypeInfo(12u));
    EXPECT_EQ(getFxTypeInfo("NoSuchType"), nullptr);

    const FxAddressInfo* tempo = getFxAddressInfo("StereoDelay", 10);
    ASSERT_NE(tempo, nullptr);
    EXPECT_STREQ(tempo->name, "Tempo");
    EXPECT_EQ(tempo->defaultValue, 500);
    // Tempo at 10 is StereoDelay's last parameter, so 11 must give null.
    EXPECT_EQ(getFxAddressInfo("StereoDelay", 11), nullptr);
    EXPECT_EQ(getFxAddressInfo("NoSuchType", 0), nullptr);

    EXPECT_EQ(getFxAddressInfo("Chorus/Note"), 5u);
    // Without a slash and a parameter name the text is no address, even though the type exists.
    EXPECT_EQ(getFxAddressInfo("Chorus"), kFxNone);
    EXPECT_EQ(getFxAddressInfo("Chorus/NoSuch"), kFxNone);
    EXPECT_EQ(getFxAddressInfo("Chor/Note"), kFxNone);  // a prefix of a name is no name
    EXPECT_EQ(getFxAddressInfo("Echo/Tempo"), 15u);
    // The cast chooses the overload that takes an address text.
    EXPECT_EQ(getFxAddressInfo((const char*)nullptr), kFxNone);
}

// Follows one converter from no type, through MonoDelay, to a failed change.
TEST(FxParamInfo, ConverterOnMonoDelay) {
    // A converter without a type must answer everything with nothing: zero counts, kFxNone and
    // null.
    FxAddressConverter none;
    EXPECT_EQ(none.paramNum(), 0u);
    EXPECT_EQ(none.fxType(), nullptr);
    EXPECT_EQ(none.paramId("Tempo"), kFxNone);
    EXPECT_EQ(none.addressInfo(0u), nullptr);

    FxAddressConverter c;
    ASSERT_EQ(c.changeFxType("MonoDelay"), 0);
    EXPECT_STREQ(c.fxType(), "MonoDelay");
    mmsfunctest::LogCapture log;
    EXPECT_EQ(c.paramId("Tempo"), 7u);
    // A type prefix is accepted as long as it names the converter's current type.
    EXPECT_EQ(c.paramId("MonoDelay/Tempo"), 7u);
    EXPECT_EQ(log.breaks(), 0u);
    // Echo/Tempo exists in the tables, but the converter is on MonoDelay: the prefix mismatch
    // gives no id and logs a break.
    EXPECT_EQ(c.paramId("Echo/Tempo"), kFxNone);
    EXPECT_EQ(log.breaks(), 1u);
    EXPECT_EQ(c.paramId("ReverbTime"), kFxNone);
    EXPECT_EQ(c.paramId(nullptr), kFxNone);
    EXPECT_EQ(c.paramNum(), 8u);
    EXPECT_EQ(c.addressInfo(8u), nullptr);
    ASSERT_NE(c.addressInfo("Delay"), nullptr);
    EXPECT_EQ(c.addressInfo("Delay")->maximum, 27000);
    EXPECT_EQ(c.meterNum(), 0u);
    EXPECT_EQ(c.meterId("Level"), kFxNone);
    EXPECT_EQ(c.meterInfo(0u), nullptr);

    // A name outside the list leaves no type.
    EXPECT_EQ(c.changeFxType("monodelay"), (kerr_t)0x80000000);
    EXPECT_EQ(c.paramNum(), 0u);
    EXPECT_EQ(c.fxType(), nullptr);
    EXPECT_EQ(c.paramId("Tempo"), kFxNone);
}

// Walks all the tables for rules the other code relies on; a new or changed effect type has to
// keep them.
TEST(FxParamInfo, TablesAreConsistent) {
    // Expected parameter counts in index order, for example 16 for Echo at 11 and 8 for
    // PingPongDelay at 17.
    const uint32_t counts[kFxTypeCount] = {7, 7, 7, 10, 10, 10, 10, 10, 8, 11, 17, 16, 7, 7, 6, 9, 16, 8};
    for (uint32_t t = 0; t < kFxTypeCount; ++t) {
        const FxTypeInfo* type = getFxTypeInfo(t);
        ASSERT_NE(type, nullptr);
        SCOPED_TRACE(type->name);
        // Looking the name up must lead back to the same index, so two types can't share a name.
        EXPECT_EQ(getFxTypeIndex(type->name), t);
        EXPECT_STREQ(type->typeName, type->name);
        EXPECT_EQ(type->parameterCount, counts[t]);
        EXPECT_EQ(type->meterCount, 0u);
        bool hasTempo = false;
        for (uint32_t p = 0; p < type->parameterCount; ++p) {
            const FxAddressInfo& info = type->parameters[p];
            SCOPED_TRACE(info.name);
            // The id has to equal the position, because parameters are addressed by index into the
            // table.
            EXPECT_EQ(info.id, p);
            EXPECT_EQ(info.step, 1);
            EXPECT_EQ(info.scale, 1u);
            // The default must lie within the range, or writing the defaults would store a value
            // that is out of limits.
            EXPECT_LE(info.minimum, info.defaultValue);
            EXPECT_GE(info.maximum, info.defaultValue);
            EXPECT_LE(info.kind, 21u);
            // The bank values are 32-bit: every range must fit them and the value type.
            EXPECT_NE(storeTypeOf(info.valueType), 0u);
            const std::string name = info.name;
            // The four-letter prefix also catches numbered names such as Note1 in effects with
            // several notes.
            const bool linked = name == "Tempo" || name.compare(0, 4, "Note") == 0;
            // The handler must be there for these names and absent for the rest. SyncOn has none,
            // so switching it on doesn't recompute a target by itself.
            EXPECT_EQ(info.handler != nullptr, linked);
            hasTempo = hasTempo || name == "Tempo";
            // Every name of a table is found again at its own position.
            FxAddressConverter c;
            ASSERT_EQ(c.changeFxType(type->name), 0);
            EXPECT_EQ(c.paramId(info.name), p);
        }
        // The synchronised types are exactly those with a Tempo.
        const std::string n = type->name;
        const bool synced = n == "MonoDelay" || n == "StereoDelay" || n == "DelayLCR" || n == "Echo" || n == "Chorus" ||
                            n == "Flange" || n == "Symphonic" || n == "Phaser" || n == "DualPitch" ||
                            n == "PingPongDelay";
        // Checked in both directions: a listed type without a Tempo fails, and so does an unlisted
        // type with one.
        EXPECT_EQ(hasTempo, synced);
    }
}

TEST(FxAddressTable, ServesTheDefaultDataService) {
    // The installed table is process-wide, so the earlier one is kept and put back at the end for
    // the other tests.
    MMSFUNC::IFxAddressTable* before = MMSFUNC::getFxAddressTable();
    FxAddressTable::install();
    MMSFUNC::IFxAddressTable* table = MMSFUNC::getFxAddressTable();
    ASSERT_NE(table, nullptr);
    // The record comes back in MMSFUNC's own form, with the default as a KVariant instead of a
    // plain number.
    const MMSFUNC::FxAddressInfo* delay = table->getFxAddressInfo("MonoDelay", 0);
    ASSERT_NE(delay, nullptr);
    EXPECT_STREQ(delay->name, "Delay");
    EXPECT_EQ(delay->defValue.toInt32(), 5000);
    const MMSFUNC::FxAddressInfo* gain = table->getFxAddressInfo("Echo", 5);
    ASSERT_NE(gain, nullptr);
    EXPECT_STREQ(gain->name, "FeedbackGainR");
    EXPECT_EQ(gain->defValue.toInt32(), -30);
    EXPECT_STREQ(table->getFxAddressInfo("PingPongDelay", 7)->name, "Tempo");
    // PingPongDelay has 8 parameters, so 7 is the last valid index and 8 gives null.
    EXPECT_EQ(table->getFxAddressInfo("PingPongDelay", 8), nullptr);
    EXPECT_EQ(table->getFxAddressInfo("ReverbStage", 0), nullptr);  // not a type of this console
    EXPECT_EQ(table->getFxAddressInfo(nullptr, 0), nullptr);
    // Passing false takes the table out again, after which the getter must return null.
    FxAddressTable::install(false);
    EXPECT_EQ(MMSFUNC::getFxAddressTable(), nullptr);
    (void)MMSFUNC::setFxAddressTable(before);
}

TEST(FxTypeInfoTable, ServesTheDataConverters) {
    // The setter returns the table it replaces, so this one call both saves the old table and
    // starts the test with none.
    MMSFUNC::IFxTypeInfoTable* before = MMSFUNC::setFxTypeInfoTable(nullptr);
    EXPECT_EQ(MMSFUNC::getFxTypeInfo("RevHDHall"), nullptr);
    FxTypeInfoTable::install();
    const MMSFUNC::FxTypeInfo* hall = MMSFUNC::getFxTypeInfo("RevHDHall");
    ASSERT_NE(hall, nullptr);
    EXPECT_STREQ(hall->name, "RevHDHall");
    // The two functions differ by namespace: the installed MMSFUNC view must report as many
    // parameters as the FXAPI table behind it.
    EXPECT_EQ(hall->parameterCount, getFxTypeInfo("RevHDHall")->parameterCount);
    // Stops the test here if the record is too short, before index 2 is read below.
    ASSERT_GT(hall->parameterCount, 2u);
    EXPECT_STREQ(hall->parameters[2].name, "InitialDelay");
    EXPECT_EQ(hall->parameters[2].kind, 13u);  // the initial-delay table the converter maps onto
    EXPECT_EQ(hall->parameters[2].maximum, 127);
    EXPECT_EQ(MMSFUNC::getFxTypeInfo("SingleDelay"), nullptr);  // an older family's effect
    FxTypeInfoTable::install(false);
    (void)MMSFUNC::setFxTypeInfoTable(before);
}
