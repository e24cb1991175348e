// The view "baseLayer" on the running panel: fader banks from the bank keys
// through the DCA list to the strips and the master strip, sends on fader,
// GEQ on fader, mute masters and the display keys.
#include <string>

#include "OrvaneHUI/HUIViewSection/OrvaneHUIViewSectionChStrip.h"
#include "OrvaneHUI/HUIViewSection/OrvaneHUIViewSectionDISPLAY.h"
#include "OrvaneHUI/HUIViewSection/OrvaneHUIViewSectionFaderBank.h"
#include "OrvaneHUI/HUIViewSection/OrvaneHUIViewSectionMaster.h"
#include "OrvaneHUI/HUIViewSection/OrvaneHUIViewSectionShells.h"
#include "view_fixture.h"

using namespace huitest;
using FaderBank::KindOfFaderBank;
using ORVANE::OrvaneChInfo;
using UIWidgets::HUIButtonEvent;
using UIWidgets::HUIEncoderEvent;

namespace {

const char kSelectedBank[] = "/ConsoleSetup/FaderBank:0/SelectedBank:0";
const char kCurrentUser[] = "/StaticSetup/UserAccount:0/CurrentUserIndex:0";
const char kBankAccess[] = "/Security/UserAccount:0/RV8:0/UserLevel:1/PanelAccess:0/FaderBank:0";

struct BankKey {
    const char* path;
    unsigned char number;
};
const BankKey kInput1{"PNFD/Input1", 11}, kInput2{"PNFD/Input2", 35}, kStIn{"PNFD/StIn", 19},
    kOutput{"PNFD/Output", 44}, kCustom1{"PNFD/Custom1", 27}, kCustom2{"PNFD/Custom2", 43};
const BankKey kBankKeys[] = {kInput1, kInput2, kStIn, kOutput, kCustom1, kCustom2};

std::string channelText(const OrvaneChInfo& ch) {
    return std::to_string(ch.getCategory()) + ":" + std::to_string(ch.getId());
}

}  // namespace

class PanelLayerTest : public PanelViewTest {
protected:
    void press(const BankKey& k) { ASSERT_NO_FATAL_FAILURE(key(k.path, k.number, true)); }
    void release(const BankKey& k) { ASSERT_NO_FATAL_FAILURE(key(k.path, k.number, false)); }
    // A bank key held for ms.
    void hold(const BankKey& k, unsigned int ms) {
        ASSERT_NO_FATAL_FAILURE(press(k));
        run(ms);
        ASSERT_NO_FATAL_FAILURE(release(k));
    }
    // Which bank keys are lit, as a string of 0 and 1 in table order.
    static std::string litKeys() {
        std::string out;
        for (const BankKey& k : kBankKeys) out += lit(k.path) ? '1' : '0';
        return out;
    }
    ORVANE::OrvaneHUIViewSectionChStrip* strips(int kind) { return layer()->chStripSection((KindOfFaderBank)kind); }
};

TEST_F(PanelLayerTest, HoldingABankKeySelectsItsBankAndTheStripsFollowOnTheNextTick) {
    ASSERT_NO_FATAL_FAILURE(startPanel());
    ASSERT_NE(layer(), nullptr);
    EXPECT_EQ(layer()->currentBank(), FaderBank::FADERBANK_INPUT1);
    ASSERT_NO_FATAL_FAILURE(hold(kInput2, 40));
    EXPECT_EQ(read(kSelectedBank), 1u);
    run(30);
    EXPECT_EQ(layer()->currentBank(), FaderBank::FADERBANK_INPUT2);
    ASSERT_NE(strips(1), nullptr);
    EXPECT_TRUE(strips(1)->isShown());
    EXPECT_FALSE(strips(0)->isShown());
    for (unsigned int i = 0; i < 8; ++i)
        EXPECT_EQ(channelText(strips(1)->strip(i).channel()), "3:" + std::to_string(8 + i)) << "strip " << i + 1;
    EXPECT_STREQ(strips(1)->strip(0).fader().parameterName(0).c_str(), "/Mixing/InputChannel:8/Fader:0/Level:0");
    EXPECT_EQ(litKeys(), "010000");
}

TEST_F(PanelLayerTest, ShortPressesAndTwoKeysOtherThanTheCustomPairSelectNothing) {
    ASSERT_NO_FATAL_FAILURE(startPanel());
    ASSERT_NO_FATAL_FAILURE(hold(kOutput, 20));
    run(40);
    EXPECT_EQ(read(kSelectedBank), 0u) << "a 20 ms press";
    ASSERT_NO_FATAL_FAILURE(press(kInput1));
    ASSERT_NO_FATAL_FAILURE(press(kOutput));
    run(40);
    ASSERT_NO_FATAL_FAILURE(release(kOutput));
    ASSERT_NO_FATAL_FAILURE(release(kInput1));
    EXPECT_EQ(read(kSelectedBank), 0u) << "mask 9";
    EXPECT_EQ(litKeys(), "100000");
}

TEST_F(PanelLayerTest, BothCustomKeysSelectTheRemoteBankForTheAdministratorOnly) {
    ASSERT_NO_FATAL_FAILURE(startPanel());
    ASSERT_NO_FATAL_FAILURE(press(kCustom1));
    run(10);
    ASSERT_NO_FATAL_FAILURE(press(kCustom2));
    run(40);
    ASSERT_NO_FATAL_FAILURE(release(kCustom2));
    ASSERT_NO_FATAL_FAILURE(release(kCustom1));
    EXPECT_EQ(read(kSelectedBank), 6u);
    run(30);
    EXPECT_EQ(layer()->currentBank(), FaderBank::FADERBANK_REMOTE);
    EXPECT_EQ(litKeys(), "000011");

    // A guest with every bank: the same gesture selects nothing, and
    // becoming the guest while on the remote bank moves to bank 0.
    set(kBankAccess, KVariant(0u));
    set(kCurrentUser, KVariant(1u));
    EXPECT_EQ(read(kSelectedBank), 0u);
    ASSERT_NO_FATAL_FAILURE(press(kCustom1));
    ASSERT_NO_FATAL_FAILURE(press(kCustom2));
    run(40);
    ASSERT_NO_FATAL_FAILURE(release(kCustom2));
    ASSERT_NO_FATAL_FAILURE(release(kCustom1));
    EXPECT_EQ(read(kSelectedBank), 0u);
}

TEST_F(PanelLayerTest, AGuestSwitchedInMovesToABankItsAccessAllows) {
    const struct {
        unsigned int access, from, to;
    } rows[] = {{0, 6, 0}, {0, 2, 2}, {1, 0, 4}, {2, 6, 5}, {3, 1, 4}};
    ASSERT_NO_FATAL_FAILURE(startPanel());
    for (const auto& r : rows) {
        set(kCurrentUser, KVariant(0u));
        set(kSelectedBank, KVariant(r.from));
        set(kBankAccess, KVariant(r.access));
        set(kCurrentUser, KVariant(1u));
        EXPECT_EQ(read(kSelectedBank), r.to) << "access " << r.access << " from " << r.from;
    }
}

TEST_F(PanelLayerTest, TheConsoleLockAndTheGuestsAccessBlockTheBankKeys) {
    ASSERT_NO_FATAL_FAILURE(startPanel());
    set("/Volatile/ConsoleLock:0/Lock:0", KVariant(1u));
    ASSERT_NO_FATAL_FAILURE(hold(kInput2, 40));
    EXPECT_EQ(read(kSelectedBank), 0u) << "locked";
    set("/Volatile/ConsoleLock:0/Lock:0", KVariant(0u));
    // Access 1: only custom bank 1 for the guest.
    set(kBankAccess, KVariant(1u));
    set(kCurrentUser, KVariant(1u));
    ASSERT_EQ(read(kSelectedBank), 4u);
    ASSERT_NO_FATAL_FAILURE(hold(kInput2, 40));
    EXPECT_EQ(read(kSelectedBank), 4u);
    ASSERT_NO_FATAL_FAILURE(hold(kCustom1, 40));
    EXPECT_EQ(read(kSelectedBank), 4u);
    ASSERT_NO_FATAL_FAILURE(hold(kCustom2, 40));
    EXPECT_EQ(read(kSelectedBank), 4u) << "custom 2 refused";
}

TEST_F(PanelLayerTest, ADCAGroupModeStartsOnTheFirstBankAndTheMasterFollowsOneTickLater) {
    ASSERT_NO_FATAL_FAILURE(startRunning());
    ASSERT_NO_FATAL_FAILURE(bindStore());
    set(kSelectedBank, KVariant(7u));
    ASSERT_NO_FATAL_FAILURE(startPanel());
    EXPECT_EQ(layer()->currentBank(), FaderBank::FADERBANK_INPUT1);
    EXPECT_TRUE(strips(0)->isShown());

    set(kSelectedBank, KVariant(3u));
    const unsigned int start = nowMs();
    while (layer()->currentBank() != FaderBank::FADERBANK_OUTPUT && nowMs() - start < 30) run(10);
    ASSERT_EQ(layer()->currentBank(), FaderBank::FADERBANK_OUTPUT) << "within one layer tick";
    EXPECT_TRUE(strips(3)->isShown());
    EXPECT_NE(layer()->masterSection()->bankKind(), FaderBank::FADERBANK_OUTPUT) << "not yet";
    const unsigned int strips = nowMs();
    while (layer()->masterSection()->bankKind() != FaderBank::FADERBANK_OUTPUT && nowMs() - strips < 30) run(10);
    EXPECT_EQ(layer()->masterSection()->bankKind(), FaderBank::FADERBANK_OUTPUT);
    EXPECT_GT(nowMs() - strips, 0u);
}
