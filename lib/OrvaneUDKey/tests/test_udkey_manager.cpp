// The key manager over the console GUI root's models: which executor a
// panel key reaches, what an assignment change rebuilds, and the LED
// refreshes of the fader bank and the DAW-key switch.
#include <memory>

#include "OrvaneUDKey/OrvaneUDKeyManager.h"
#include "udkey_fixture.h"

namespace {

using ORVANE::OrvaneUDKeyManager;
using udkeytest::udKeyId;
using udkeytest::udKeyNode;
using udkeytest::UdProbeKey;

const char kUdManagerTestBank[] = "/ConsoleSetup/FaderBank:0/SelectedBank:0";
const char kUdManagerTestDAW[] = "/ConsoleSetup/DAWRemote:0/DAWRemoteKeys:0/Enable:0";
const char kUdManagerTestMode[] = "/ConsoleSetup/DAWRemote:0/DAWRemoteKeys:0/KeyMode1_2:0";

// Every executor the manager builds here is a probe that records its calls, which lets the tests
// tell which one was reached, rebuilt or refreshed.
class UdManagerTest : public udkeytest::UdKeyTest {
protected:
    // Keys 0 to 5 on CH SELECT / INC; CH SELECT and the DAW remote built as
    // probes.
    void SetUp() override {
        UdKeyTest::SetUp();
        if (HasFatalFailure()) return;
        (void)udkeytest::OrvaneUDKeyFactory::setMaker(4, &udkeytest::udMakeProbe);
        (void)udkeytest::OrvaneUDKeyFactory::setMaker(21, &udkeytest::udMakeProbe);
        // The makers and the assignments are in place before the manager is made, because its
        // constructor already builds the executors from them.
        for (unsigned k = 0; k < 6; ++k) {
            writeText(udKeyNode(k) + "/Function:0", "CH SELECT");
            writeText(udKeyNode(k) + "/Parameter1:0", "INC");
        }
        manager.reset(new OrvaneUDKeyManager(*root->modelDataCollection()));
    }
    void TearDown() override {
        // The manager works on the root's models, so it has to go before the base takes the root
        // down.
        manager.reset();
        UdKeyTest::TearDown();
    }
    UdProbeKey* probe(ORVANE::OrvaneUDKey* k) { return dynamic_cast<UdProbeKey*>(k); }
    // Tells one executor from its successor on the same key. Comparing pointers would not do, as a
    // new object may get the address of the deleted one. -1 stands for a key without executor.
    int serialOf(unsigned key) {
        UdProbeKey* p = probe(manager->key(key));
        return p != nullptr ? p->serial : -1;
    }

    std::unique_ptr<OrvaneUDKeyManager> manager;
};

TEST_F(UdManagerTest, APanelKeyReachesTheExecutorOfItsMode) {
    for (unsigned k = 0; k < 6; ++k) ASSERT_NE(probe(manager->key(k)), nullptr) << k;
    for (unsigned j = 0; j < 11; ++j) ASSERT_NE(probe(manager->dawKey(j)), nullptr) << j;
    // In DAW mode, keys 0 and 1 reach items 0 and 1 at key mode 0, and items 2 and 3 at mode 1.
    // The later keys are shifted by two, so key 2 reaches item 4 and key 8 item 10, the last one;
    // key 9 has none. Outside DAW mode, only keys 0 to 5 have an executor and the key mode does
    // not matter.
    const struct Case {
        const char* name;
        unsigned bank, enable, mode, kind, number;
        int key, daw;  // the executor expected: keys[key], dawKeys[daw], or none (-1, -1)
    } cases[] = {
        {"DAW bank, mode 0, key 1", 6, 0, 0, 11, 1, -1, 1}, {"DAW bank, mode 1, key 1", 6, 0, 1, 11, 1, -1, 3},
        {"DAW bank, mode 1, key 0", 6, 0, 1, 11, 0, -1, 2}, {"DAW bank, key 2", 6, 0, 0, 11, 2, -1, 4},
        {"DAW bank, key 8", 6, 0, 0, 11, 8, -1, 10},        {"DAW bank, key 9", 6, 0, 0, 11, 9, -1, -1},
        {"DAW bank, key 10", 6, 0, 1, 11, 10, -1, -1},      {"DAW keys on, bank 3, key 1", 3, 1, 0, 11, 1, -1, 1},
        {"DAW keys on, mode 1, key 1", 3, 1, 1, 11, 1, -1, 3}, {"normal, key 0", 0, 0, 1, 11, 0, 0, -1},
        {"normal, key 5", 3, 0, 0, 11, 5, 5, -1},           {"normal, key 6", 0, 0, 0, 11, 6, -1, -1},
        {"foot switch", 0, 0, 0, 15, 0, -1, -1},            {"foot switch in DAW mode", 6, 0, 0, 15, 0, -1, -1},
    };
    for (const Case& c : cases) {
        // Bank, switch and key mode are all written in each round, so no case depends on the one
        // before it.
        SCOPED_TRACE(c.name);
        write(kUdManagerTestBank, KVariant(c.bank));
        write(kUdManagerTestDAW, KVariant(c.enable));
        write(kUdManagerTestMode, KVariant(c.mode));
        ORVANE::OrvaneUDKey* expected = c.key >= 0 ? manager->key((unsigned)c.key)
                                                   : c.daw >= 0 ? manager->dawKey((unsigned)c.daw) : nullptr;
        EXPECT_EQ(manager->getUDKeyItem(udKeyId(c.kind, c.number)), expected);
    }

    // Press, hold, repeat and release reach the executor; a key without one
    // is ignored.
    write(kUdManagerTestBank, KVariant(0u));
    write(kUdManagerTestDAW, KVariant(0u));
    const UIWidgets::PanelId two = udKeyId(11, 2);
    EXPECT_EQ(manager->panelButtonPress(two), 0);
    EXPECT_EQ(manager->panelButtonHold(two), 0);
    EXPECT_EQ(manager->panelButtonRepeat(two), 0);
    EXPECT_EQ(manager->panelButtonRelease(two), 0);
    EXPECT_EQ(probe(manager->key(2))->events, (std::vector<std::string>{"press", "hold", "repeat", "release"}));
    // A key without executor returns 0, the same as a key that was handled.
    EXPECT_EQ(manager->panelButtonPress(udKeyId(11, 7)), 0);
    EXPECT_TRUE(probe(manager->key(1))->events.empty());
}

TEST_F(UdManagerTest, AnAssignmentChangeRebuildsItsKeyOnly) {
    int before[6];
    // The serials before the change; only that of key 4 may differ afterwards.
    for (unsigned k = 0; k < 6; ++k) before[k] = serialOf(k);
    writeText(udKeyNode(4) + "/Parameter2:0", "201529033");
    EXPECT_NE(serialOf(4), before[4]);
    for (unsigned k : {0u, 1u, 2u, 3u, 5u}) EXPECT_EQ(serialOf(k), before[k]) << k;

    // A value with status byte 0x21 refreshes the key's LED only.
    const int rebuilt = serialOf(4);
    const int leds = probe(manager->key(4))->ledUpdates;
    // The text changes too, yet the status byte decides: the executor stays and its LED is
    // refreshed exactly once.
    writeText(udKeyNode(4) + "/Parameter2:0", "201529034", 0x21);
    EXPECT_EQ(serialOf(4), rebuilt);
    EXPECT_EQ(probe(manager->key(4))->ledUpdates, leds + 1);

    // An assignment without a row leaves the key without executor.
    writeText(udKeyNode(3) + "/Function:0", "TAP TEMPO");
    // The old executor is removed and not kept: a press on this key must no longer run the former
    // assignment.
    EXPECT_EQ(manager->key(3), nullptr);
    EXPECT_EQ(manager->getUDKeyItem(udKeyId(11, 3)), nullptr);

    // Emptied so that the list holds only what refreshAllKeys() builds, in key order.
    UdProbeKey::built.clear();
    EXPECT_EQ(manager->refreshAllKeys(), 0);
    EXPECT_EQ(UdProbeKey::built, (std::vector<unsigned>{0, 1, 2, 4, 5})) << "key 3 has no row";
    // 6 is one past the last key, and is refused with the failure code.
    EXPECT_EQ(manager->reconstructUDKeyItem(6), (kerr_t)0x80000000);
}

TEST_F(UdManagerTest, BankAndDawSwitchRefreshTheLedsOfTheirSide) {
    // Adds up all six keys, so every key needs a probe; a key without one would be a null pointer
    // here.
    auto keyLeds = [&] {
        int n = 0;
        for (unsigned k = 0; k < 6; ++k) n += probe(manager->key(k))->ledUpdates;
        return n;
    };
    auto dawLeds = [&] {
        int n = 0;
        for (unsigned j = 0; j < 11; ++j) n += probe(manager->dawKey(j))->ledUpdates;
        return n;
    };
    // The steps build on each other: bank 2 has to leave DAW mode first, or switching the DAW keys
    // on would change nothing. Entering DAW mode refreshes the 11 items and no key, leaving it the
    // 6 keys and no item.
    struct Step {
        const char* name;
        const char* address;
        unsigned value;
        int keys, daw;  // LED refreshes on each side
    } steps[] = {{"bank 6", kUdManagerTestBank, 6, 0, 11},     {"bank 2", kUdManagerTestBank, 2, 6, 0},
                 {"DAW keys on", kUdManagerTestDAW, 1, 0, 11}, {"DAW keys off", kUdManagerTestDAW, 0, 6, 0}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        // The counters run on from the constructor and the earlier steps, so only the difference
        // counts.
        const int k0 = keyLeds(), d0 = dawLeds();
        write(s.address, KVariant(s.value));
        EXPECT_EQ(keyLeds() - k0, s.keys);
        EXPECT_EQ(dawLeds() - d0, s.daw);
    }
}

TEST_F(UdManagerTest, TheManagerDeletesItsExecutorsAtItsEnd) {
    const int made = UdProbeKey::made;
    // 6 keys and 11 DAW items, 17 executors, all built by the constructor.
    EXPECT_EQ(made, 6 + 11);
    manager.reset();
    // Deleted equals made, so the manager owns its executors and leaves none behind.
    EXPECT_EQ(UdProbeKey::deleted, made);
    // No executor hears a later change.
    writeText(udKeyNode(0) + "/Function:0", "CH ON");
    EXPECT_EQ(UdProbeKey::made, made);
}

}  // namespace
