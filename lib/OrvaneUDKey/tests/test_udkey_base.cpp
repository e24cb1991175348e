// The key executor base (LEDs, the key's own settings, observing) and the
// factory's table of assignments, over the console GUI root's models.
#include <memory>

#include "OrvaneUDKey/OrvaneUDKeySelect.h"
#include "udkey_fixture.h"

namespace {

using udkeytest::udKeyId;
using udkeytest::udKeyLed;
using udkeytest::UdProbeKey;
using udkeytest::kUdKeyTestFail;
using udkeytest::OrvaneUDKey;
using udkeytest::OrvaneUDKeyFactory;
typedef udkeytest::UdKeyTest UdKeyBaseTest;

// The LED state belongs to the key and not to the executor, so several executors built on key 2
// here write to the same value.
TEST_F(UdKeyBaseTest, LedPatternsGoToTheKeysStateOutsideDawMode) {
    // The stored state is the pattern's own number except for pattern 4, which is stored as 9.
    const uint32_t states[5] = {0, 1, 2, 3, 9};
    OrvaneUDKey key(udKeyId(11, 2), 0);
    for (uint32_t p = 0; p < 5; ++p) {
        EXPECT_EQ(key.setLED((OrvaneUDKey::LedPattern)p), 0) << p;
        EXPECT_EQ(number(udKeyLed(2)), states[p]) << p;
    }
    // Pattern 5 is one past the last: it is refused, and the 9 of the loop's last round stays.
    EXPECT_EQ(key.setLED((OrvaneUDKey::LedPattern)5), kUdKeyTestFail);
    EXPECT_EQ(number(udKeyLed(2)), 9u);

    // Not a user-defined key A to F: refused, nothing written.
    for (UIWidgets::PanelId id : {udKeyId(15, 0), udKeyId(11, 6), udKeyId(12, 1)}) {
        // The three ids fail in different ways: another function with a number in range, the right
        // function one past key F, and a neighbouring function.
        OrvaneUDKey other(id, 0);
        EXPECT_EQ(other.setLED(OrvaneUDKey::LED_ON), kUdKeyTestFail) << id.function() << "/" << id.number();
    }
    // Also shows that the refused ids wrote to no other key, such as key 1 for the id 12/1.
    for (unsigned k = 0; k < 6; ++k)
        if (k != 2) EXPECT_EQ(number(udKeyLed(k)), 0u) << k;

    // DAW mode: the fader bank 6, or the DAW keys on.
    struct Case {
        const char* name;
        unsigned bank, daw;
    } daw[] = {{"fader bank 6", 6, 0}, {"DAW keys on", 0, 1}};
    // Each round writes both values, so the second case puts the bank back to 0 and tests the
    // switch alone.
    for (const Case& c : daw) {
        write("/ConsoleSetup/FaderBank:0/SelectedBank:0", KVariant(c.bank));
        write("/ConsoleSetup/DAWRemote:0/DAWRemoteKeys:0/Enable:0", KVariant(c.daw));
        EXPECT_EQ(key.setLED(OrvaneUDKey::LED_ON), kUdKeyTestFail) << c.name;
        EXPECT_EQ(number(udKeyLed(2)), 9u) << c.name;
        {
            // Built only to be destroyed at the end of the block: its destructor would switch the
            // LED off, but in DAW mode the 9 has to survive.
            OrvaneUDKey gone(udKeyId(11, 2), 0);
        }
        EXPECT_EQ(number(udKeyLed(2)), 9u) << c.name << ": a deleted executor leaves a DAW LED alone";
    }
    write("/ConsoleSetup/FaderBank:0/SelectedBank:0", KVariant(0u));
    write("/ConsoleSetup/DAWRemote:0/DAWRemoteKeys:0/Enable:0", KVariant(0u));
    {
        // The same again outside DAW mode, where the destructor does write 0. The first executor
        // is still alive, yet its LED goes dark too, since both stand on key 2.
        OrvaneUDKey gone(udKeyId(11, 2), 0);
    }
    EXPECT_EQ(number(udKeyLed(2)), 0u) << "a deleted executor switches its LED off";
}

TEST_F(UdKeyBaseTest, AKeyReadsItsOwnSettingsAndNoKeyPastTheSix) {
    // Each key gets a different text, so reading a neighbour's settings would show.
    for (unsigned k = 0; k < 6; ++k) {
        const std::string node = "/ConsoleSetup/UserDefinedKeys:0/Bank:0/Key:" + std::to_string(k);
        writeText(node + "/Parameter2:0", "p2 of " + std::to_string(k));
        writeText(node + "/Option:0", "option of " + std::to_string(k));
    }
    // The same key number in another bank, to show that the settings come from bank 0.
    writeText("/ConsoleSetup/UserDefinedKeys:0/Bank:1/Key:3/Parameter2:0", "bank 1");
    OrvaneUDKey key(udKeyId(11, 3), 0);
    EXPECT_EQ(key.parameter2Text(), QStringLiteral("p2 of 3"));
    EXPECT_EQ(key.optionText(), QStringLiteral("option of 3"));
    // DAW items carry numbers up to 10: they read no key's settings.
    for (unsigned n : {6u, 8u, 10u, 255u}) {
        OrvaneUDKey item(udKeyId(11, n), 1);
        EXPECT_EQ(item.parameter2Text(), QString()) << n;
        EXPECT_EQ(item.optionText(), QString()) << n;
    }
    // A foot switch has no settings in the installed descriptors.
    OrvaneUDKey foot(udKeyId(15, 0), 0);
    EXPECT_EQ(foot.parameter2Text(), QString());
}

TEST_F(UdKeyBaseTest, ObservingOneParameter) {
    UdProbeKey key(udKeyId(11, 0), 0);
    // The address can only be resolved through the collection, so that has to be set first.
    EXPECT_EQ(key.setObservedAddress("/Mixing/InputChannel:0/Fader:0/On:0"), kUdKeyTestFail) << "no collection";
    ASSERT_EQ(key.setModelDataCollection(root->modelDataCollection()), 0);
    // An address that does not exist still returns 0; only observedModel() tells that nothing is
    // observed.
    EXPECT_EQ(key.setObservedAddress("/Mixing/NoSuchNode:0/On:0"), 0);
    EXPECT_EQ(key.observedModel(), nullptr);
    ASSERT_EQ(key.setObservedAddress("/Mixing/InputChannel:0/Fader:0/On:0"), 0);
    ASSERT_NE(key.observedModel(), nullptr);
    // Writing 0 and then 1 makes at least one real change whatever the value was before, hence "at
    // least one" below.
    write("/Mixing/InputChannel:0/Fader:0/On:0", KVariant(0u));
    write("/Mixing/InputChannel:0/Fader:0/On:0", KVariant(1u));
    EXPECT_GE(key.changes, 1);
    const int seen = key.changes;
    // Another parameter replaces the first.
    ASSERT_EQ(key.setObservedAddress("/Mixing/InputChannel:1/Fader:0/On:0"), 0);
    // The counter must stand still here: moving to channel 1 has to end the observation of channel
    // 0.
    write("/Mixing/InputChannel:0/Fader:0/On:0", KVariant(0u));
    EXPECT_EQ(key.changes, seen);
    EXPECT_EQ(key.unsetObservedAddress(), 0);
    EXPECT_EQ(key.observedModel(), nullptr);
    // Written to the address observed last, so a count here would mean that unsetting left the
    // observer registered.
    write("/Mixing/InputChannel:1/Fader:0/On:0", KVariant(0u));
    EXPECT_EQ(key.changes, seen);
}

TEST_F(UdKeyBaseTest, TheFactoryTableAndWhatItBuilds) {
    const std::vector<OrvaneUDKeyFactory::ItemInfo>& table = OrvaneUDKeyFactory::itemInfoTable();
    // 38 fixed rows, then 6 + 2 + 2 rows for the buses, 48 in all; the loop below starts at the
    // first bus row.
    ASSERT_EQ(table.size(), 38u + 6u + 2u + 2u);
    std::vector<unsigned> busSubIds;
    for (size_t i = 38; i < table.size(); ++i) {
        EXPECT_EQ(table[i].function, "SENDS ON FADER");
        EXPECT_EQ(table[i].kind, 20u);
        busSubIds.push_back(table[i].subId);
    }
    // The order is that of the rows and not of the numbers: 17 and 18 stand before 15 and 16.
    EXPECT_EQ(busSubIds, (std::vector<unsigned>{1, 2, 3, 4, 5, 6, 17, 18, 15, 16}));
    // The bus rows are found by the packed channel number written as decimal text. Category 14
    // with id 1 is the second matrix, which has sub id 18. The string is a named variable because
    // the case table keeps only its c_str().
    const std::string matrix2 = std::to_string(ORVANE::OrvaneChInfo(14, 1, false).toData());
    const struct Case {
        const char *function, *parameter1;
        int kind, subId;  // -1: no row
    } cases[] = {
        {"CH SELECT", "DEC", 4, 1},        {"CH SELECT", "SPECIFIC CH", 4, 2}, {"SENDS ON FADER", matrix2.c_str(), 20, 18},
        {"DAW REMOTE", "DAW REMOTE", 21, 1}, {"SCENE", "D RECALL STORE", 19, 6}, {"Cue", "SPECIFIC CH", -1, 0},
        {"", "", -1, 0},                   {"TAP TEMPO", "", -1, 0},            {"CH SELECT", "dec", -1, 0},
    };
    // "dec" finds no row although "DEC" does, so the match is case-sensitive. An unknown function,
    // an unknown parameter and two empty texts give null as well.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.function) + " / " + c.parameter1);
        const OrvaneUDKeyFactory::ItemInfo* row =
            OrvaneUDKeyFactory::findItem(QString::fromUtf8(c.function), QString::fromUtf8(c.parameter1));
        if (c.kind < 0) {
            EXPECT_EQ(row, nullptr);
            continue;
        }
        ASSERT_NE(row, nullptr);
        EXPECT_EQ((int)row->kind, c.kind);
        EXPECT_EQ((int)row->subId, c.subId);
    }

    // A kind builds its own class unless a test stands in for it; an
    // invalid executor is dropped; a built one is initialised over the
    // collection.
    const KVariant select("CH SELECT", 32), dec("DEC", 32);
    ModelFramework::IModelDataCollection* models = root->modelDataCollection();
    {
        // No maker has been replaced yet, so this is the class that kind 4 normally builds; "DEC"
        // gives it sub id 1.
        std::unique_ptr<OrvaneUDKey> own(OrvaneUDKeyFactory::create(models, udKeyId(11, 1), select, dec));
        ASSERT_NE(dynamic_cast<ORVANE::OrvaneUDKeyChSelect*>(own.get()), nullptr);
        EXPECT_EQ(own->subId(), 1u);
    }
    ASSERT_NE(OrvaneUDKeyFactory::setMaker(4, &udkeytest::udMakeProbe), nullptr);
    // The flag is shared by all probes and is read while create() runs, so it has to be set before
    // the call and put back after it.
    UdProbeKey::valid = false;
    EXPECT_EQ(OrvaneUDKeyFactory::create(models, udKeyId(11, 1), select, dec), nullptr);
    // One made and one deleted: the factory itself destroys the executor it refuses, as the caller
    // gets only null.
    EXPECT_EQ(UdProbeKey::made, 1);
    EXPECT_EQ(UdProbeKey::deleted, 1);
    UdProbeKey::valid = true;
    std::unique_ptr<OrvaneUDKey> built(OrvaneUDKeyFactory::create(models, udKeyId(11, 1), select, dec));
    ASSERT_NE(built, nullptr);
    auto* probe = dynamic_cast<UdProbeKey*>(built.get());
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->subId(), 1u);
    // The caller must not initialise the key again; create() has already done it, with the
    // collection in place.
    EXPECT_EQ(probe->initialized, 1);
    EXPECT_EQ(probe->modelDataCollection(), models);
    EXPECT_EQ(OrvaneUDKeyFactory::create(models, udKeyId(11, 1), KVariant(4u), dec), nullptr) << "not a text";
}

}  // namespace
