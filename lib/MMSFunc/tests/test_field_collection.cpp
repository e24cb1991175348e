// The family's field collection: the table of descriptions, lookups in and
// out of range, and the fields fetched from and handed back to the broker.
#include <string.h>

#include "console_fixture.h"
#include "oswrap/tests/os_layer.h"

using MMSFUNC::FieldCollectionForKR;
using MMSFUNC::FieldInfo;
using mmsfunctest::Console;

namespace {

TEST(FieldCollectionTest, DescriptionsAndOutOfRange) {
    FieldCollectionForKR collection;
    ASSERT_EQ(collection.fieldNum(), 18u);
    struct Row {
        const char* name;
        const char* shortName;
        unsigned int backupMode;
    } rows[18] = {
        {"Mixing", "Mixing", 1},       {"Processing", "Process", 1},   {"FX", "FX", 1},
        {"Setup", "Setup", 1},         {"StaticSetup", "Static", 3},   {"Security", "Security", 1},
        {"Volatile", "Volatile", 0},   {"Status", "Status", 0},        {"Calibration", "Calib", 4},
        {"Property", "Property", 0},   {"SceneList", "SceneList", 2},  {"SceneStatus", "SceneStatus", 0},
        {"SceneInfo", "Scene", 1},     {"PresetInfo", "Preset", 1},    {"ProjectInfo", "Project", 0},
        {"ConsoleSetup", "CnsSetup", 1}, {"Diagnostics", "Diag", 0},   {"ConsoleStatus", "CnsStatus", 0},
    };
    for (unsigned int i = 0; i < 18; ++i) {
        const FieldInfo* info = collection.fieldInfo(i);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->index, i);
        EXPECT_STREQ(info->name, rows[i].name);
        EXPECT_STREQ(info->shortName, rows[i].shortName);
        EXPECT_EQ(info->backupMode, rows[i].backupMode) << i;
        // Only the fields that scenes carry.
        EXPECT_EQ(info->inScene, i <= 2) << i;
    }
    for (unsigned int index : {18u, 19u, 0xFFFFFFFFu}) {
        const FieldInfo* info = collection.fieldInfo(index);
        EXPECT_EQ(info, &MMSFUNC::FieldCollection::m_NullInfo);
        EXPECT_EQ(info->index, 0xFFFFFFFFu);
        EXPECT_EQ(info->name, nullptr);
        EXPECT_FALSE(info->inScene);
        EXPECT_EQ(info->backupMode, 0u);
    }
    EXPECT_EQ(collection.releaseAll(), 0);
}

TEST(FieldCollectionTest, FieldsComeFromTheBrokerAndGoBack) {
    mmsfunctest::OsWrapper os;
    FieldCollectionForKR before;
    EXPECT_EQ(before.field(3), nullptr);  // nothing bound yet
    // Without a broker nothing can be had.
    EXPECT_EQ(FieldCollectionForKR::finalize(), (kerr_t)0x80000000);
    EXPECT_EQ(FieldCollectionForKR::initialize(), (kerr_t)0x80000000);
    EXPECT_EQ(before.field(3), nullptr);

    {
        Console console;
        FieldCollectionForKR a, b;
        // Every collection object sees the one table.
        EXPECT_EQ(a.field(3), console.field("Setup"));
        EXPECT_EQ(b.field(3), console.field("Setup"));
        EXPECT_EQ(a.field(7), console.field("Status"));
        EXPECT_EQ(a.field(0), console.field("Mixing"));
        // Not registered: null, and the broker was asked for it by name only.
        EXPECT_EQ(a.field(1), nullptr);
        EXPECT_EQ(a.field(17), nullptr);
        EXPECT_EQ(a.field(18), nullptr);
        EXPECT_EQ(a.field(0xFFFFFFFF), nullptr);
        EXPECT_EQ(console.broker.references("Setup"), 1);

        EXPECT_EQ(FieldCollectionForKR::finalize(), 0);
        EXPECT_EQ(console.broker.references("Setup"), 0);
        EXPECT_EQ(console.broker.references("Status"), 0);
        EXPECT_EQ(a.field(3), nullptr);
        // A second initialisation takes the fields again.
        EXPECT_EQ(FieldCollectionForKR::initialize(), 0);
        EXPECT_EQ(b.field(3), console.field("Setup"));
        EXPECT_EQ(console.broker.references("Setup"), 1);
    }
    EXPECT_EQ(before.field(3), nullptr);
}

// Every store of a program's life initialises the collection again: it
// keeps its one semaphore, so more rounds than the OS wrapper has
// semaphores still find the fields.
TEST(FieldCollectionTest, InitialisingAgainKeepsItsOneSemaphore) {
    mmsfunctest::OsWrapper os;
    Console console;
    FieldCollectionForKR fields;
    for (int round = 0; round < OSWRAP_MAX_SEM + 10; ++round) {
        ASSERT_EQ(FieldCollectionForKR::finalize(), 0) << round;
        ASSERT_EQ(FieldCollectionForKR::initialize(), 0) << round;
        ASSERT_EQ(fields.field(3), console.field("Setup")) << round;
    }
}

// A new thread system ends and starts the OS wrapper within the process. The
// collection's semaphore, made in the old life, is made again in the new one,
// where its old id names another object's held lock; until the new store
// binds it, the collection hands out nothing of the old one.
TEST(FieldCollectionTest, ANewLifeOfTheOSWrapperMakesItsSemaphoreAgain) {
    uint16_t old = 0;
    {
        Console console;  // holds the first life's wrapper
        ASSERT_EQ(oswrap_VinqSem(&old, "FieldCollForKR"), 0);
    }
    oswraptest::CaseOsLayer os;
    oswraptest::HeldSlots held({old});
    ASSERT_TRUE(held.holds(old));
    FieldCollectionForKR fields;
    MMS::IField* found = nullptr;
    EXPECT_TRUE(oswraptest::endsWithin([&] { found = fields.field(3); }, 5000, held))
        << "a lock of the old life was taken";
    EXPECT_EQ(found, nullptr) << "nothing is bound in this life yet";
    Console console;
    EXPECT_TRUE(oswraptest::endsWithin([&] { found = fields.field(3); }, 5000, held));
    EXPECT_EQ(found, console.field("Setup"));
}

}  // namespace
