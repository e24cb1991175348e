// The view "baseLayer" on the running panel: fader banks from the bank keys
// through the DCA list to the strips and the master strip, sends on fader,
// GEQ on fader, mute masters and the display keys.
#include <string>

#include "OrvaneHUI/HUIViewSection/OrvaneHUIViewSectionChStrip.h"
#include "OrvaneHUI/HUIViewSection/OrvaneHUIViewSectionDISPLAY.h"
#include "OrvaneHUI/HUIViewSection/OrvaneHUIViewSectionFaderBank.h"
#include "OrvaneHUI/HUIViewSection/OrvaneHUIViewSectionMaster.h"
#include "OrvaneHUI/HUIViewSection/OrvaneHUIViewSectionShells.h"
#include "UI/HUIEntity/Element/AppLedElement.h"
#include "view_fixture.h"

using namespace huitest;
using FaderBank::KindOfFaderBank;
using ORVANE::OrvaneChInfo;
using UIWidgets::HUIButtonEvent;
using UIWidgets::HUIEncoderEvent;

namespace {

const char kSelectedBank[] = "/ConsoleSetup/FaderBank:0/SelectedBank:0";
const char kCurrentUser[] = "/StaticSetup/UserAccount:0/CurrentUserIndex:0";
// The access value for user level 1, which applies once the current user index is 1. As the tests
// below use it, 0 leaves the normal banks open, 1 leads to bank 4, 2 to bank 5, and 3 moves a
// guest from bank 1 to bank 4.
const char kBankAccess[] = "/Security/UserAccount:0/RV8:0/UserLevel:1/PanelAccess:0/FaderBank:0";

// A bank key needs both names: the path finds its LED, while the number is what the board sends
// for the switch.
struct BankKey {
    const char* path;
    unsigned char number;
};
const BankKey kInput1{"PNFD/Input1", 11}, kInput2{"PNFD/Input2", 35}, kStIn{"PNFD/StIn", 19},
    kOutput{"PNFD/Output", 44}, kCustom1{"PNFD/Custom1", 27}, kCustom2{"PNFD/Custom2", 43};
// The position in this table is the character position in litKeys(), so reordering it changes the
// meaning of the expected strings. "010000" means that Input2 alone is lit.
const BankKey kBankKeys[] = {kInput1, kInput2, kStIn, kOutput, kCustom1, kCustom2};

// Writes a channel as category and id, so the ninth input reads "3:8". The id is signed: a channel
// info without a channel reads "0:-1".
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
        // A fatal assertion in a helper leaves just that helper, so press and release are wrapped
        // here, and callers wrap hold() in turn. Otherwise a test would go on after a key that was
        // never sent.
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
    // The first bank's master strip left to sends on fader (a placeholder).
    void startWithPlaceholderMaster() {
        // The steps are in a fixed order: the store has to be bound before it can be written, and
        // the strip source has to be written before the panel starts, so that the view finds it
        // when it opens.
        ASSERT_NO_FATAL_FAILURE(startRunning());
        ASSERT_NO_FATAL_FAILURE(bindStore());
        write("/ConsoleSetup/FaderBank:0/MasterStrip:0/Source:0", KVariant(OrvaneChInfo(1, -1, false).toData()));
        ASSERT_NO_FATAL_FAILURE(startPanel());
    }
    // Takes a plain number so that tests can loop over bank kinds; 0 is the first input bank, 1
    // the second and 3 the output bank.
    ORVANE::OrvaneHUIViewSectionChStrip* strips(int kind) { return layer()->chStripSection((KindOfFaderBank)kind); }
};

TEST_F(PanelLayerTest, HoldingABankKeySelectsItsBankAndTheStripsFollowOnTheNextTick) {
    ASSERT_NO_FATAL_FAILURE(startPanel());
    ASSERT_NE(layer(), nullptr);
    EXPECT_EQ(layer()->currentBank(), FaderBank::FADERBANK_INPUT1);
    ASSERT_NO_FATAL_FAILURE(hold(kInput2, 40));
    // Holding the key writes the parameter first. The strips follow it later, which is why the
    // layer's own bank is checked only after a further run of 30 ms.
    EXPECT_EQ(read(kSelectedBank), 1u);
    run(30);
    EXPECT_EQ(layer()->currentBank(), FaderBank::FADERBANK_INPUT2);
    ASSERT_NE(strips(1), nullptr);
    EXPECT_TRUE(strips(1)->isShown());
    EXPECT_FALSE(strips(0)->isShown());
    // The second bank continues where the first ends: strip 1 shows "3:8" and strip 8 shows
    // "3:15". The channel ids count from 0, the strip numbers in the messages from 1.
    for (unsigned int i = 0; i < 8; ++i)
        EXPECT_EQ(channelText(strips(1)->strip(i).channel()), "3:" + std::to_string(8 + i)) << "strip " << i + 1;
    EXPECT_STREQ(strips(1)->strip(0).fader().parameterName(0).c_str(), "/Mixing/InputChannel:8/Fader:0/Level:0");
    EXPECT_EQ(litKeys(), "010000");
}

TEST_F(PanelLayerTest, ShortPressesAndTwoKeysOtherThanTheCustomPairSelectNothing) {
    ASSERT_NO_FATAL_FAILURE(startPanel());
    // The 20 ms press is too short and the 40 ms one used elsewhere is long enough, so the hold
    // time lies between them. Changing that time in the section can make either length
    // meaningless.
    ASSERT_NO_FATAL_FAILURE(hold(kOutput, 20));
    run(40);
    EXPECT_EQ(read(kSelectedBank), 0u) << "a 20 ms press";
    // Two keys held together form a mask of their table positions: Input1 is bit 0 and Output bit
    // 3, so 1 + 8 gives the 9 in the message. That pair belongs to no bank, and bank 0 stays
    // selected.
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
    // The second key follows 10 ms after the first, before the first has been down long enough to
    // select its own bank. The 40 ms run then counts for the pair.
    ASSERT_NO_FATAL_FAILURE(press(kCustom1));
    run(10);
    ASSERT_NO_FATAL_FAILURE(press(kCustom2));
    run(40);
    ASSERT_NO_FATAL_FAILURE(release(kCustom2));
    ASSERT_NO_FATAL_FAILURE(release(kCustom1));
    EXPECT_EQ(read(kSelectedBank), 6u);
    run(30);
    EXPECT_EQ(layer()->currentBank(), FaderBank::FADERBANK_REMOTE);
    // The remote bank has no key of its own, so the two keys of its gesture are lit together, the
    // last two places of the string.
    EXPECT_EQ(litKeys(), "000011");

    // A guest with every bank: the same gesture selects nothing, and
    // becoming the guest while on the remote bank moves to bank 0.
    set(kBankAccess, KVariant(0u));
    set(kCurrentUser, KVariant(1u));
    // The guest may use the normal banks here, but bank 6 is not among them, so the change of user
    // alone moved the selection from 6 to 0. The gesture repeated below must leave it there.
    EXPECT_EQ(read(kSelectedBank), 0u);
    ASSERT_NO_FATAL_FAILURE(press(kCustom1));
    ASSERT_NO_FATAL_FAILURE(press(kCustom2));
    run(40);
    ASSERT_NO_FATAL_FAILURE(release(kCustom2));
    ASSERT_NO_FATAL_FAILURE(release(kCustom1));
    EXPECT_EQ(read(kSelectedBank), 0u);
}

TEST_F(PanelLayerTest, AGuestSwitchedInMovesToABankItsAccessAllows) {
    // Each row gives the access value, the bank selected before the guest comes in, and the bank
    // expected afterwards. Row {0, 2, 2} is the case where the bank is allowed and stays; in {1,
    // 0, 4} bank 0 is not allowed and the selection moves to bank 4.
    const struct {
        unsigned int access, from, to;
    } rows[] = {{0, 6, 0}, {0, 2, 2}, {1, 0, 4}, {2, 6, 5}, {3, 1, 4}};
    ASSERT_NO_FATAL_FAILURE(startPanel());
    // Each row first goes back to user 0, so that switching to user 1 is a real change again. The
    // starting bank and the access are set while user 0 is current, before the guest's limits
    // apply.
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
    // With access 1 the change of user has already moved the selection from bank 0 to bank 4. The
    // holds below start from there, so a refused key shows as an unchanged 4.
    ASSERT_EQ(read(kSelectedBank), 4u);
    ASSERT_NO_FATAL_FAILURE(hold(kInput2, 40));
    EXPECT_EQ(read(kSelectedBank), 4u);
    ASSERT_NO_FATAL_FAILURE(hold(kCustom1, 40));
    EXPECT_EQ(read(kSelectedBank), 4u);
    ASSERT_NO_FATAL_FAILURE(hold(kCustom2, 40));
    EXPECT_EQ(read(kSelectedBank), 4u) << "custom 2 refused";
}

TEST_F(PanelLayerTest, ADCAGroupModeStartsOnTheFirstBankAndTheMasterFollowsOneTickLater) {
    // The fixture is started in separate steps because the selected bank must read 7 before the
    // view opens. Bank 7 has no strips to show, so the layer begins on the first bank instead.
    ASSERT_NO_FATAL_FAILURE(startRunning());
    ASSERT_NO_FATAL_FAILURE(bindStore());
    set(kSelectedBank, KVariant(7u));
    ASSERT_NO_FATAL_FAILURE(startPanel());
    EXPECT_EQ(layer()->currentBank(), FaderBank::FADERBANK_INPUT1);
    EXPECT_TRUE(strips(0)->isShown());

    set(kSelectedBank, KVariant(3u));
    // The wait goes in steps of 10 ms and ends after 30 ms, so the test depends on the change
    // arriving within a layer tick but not on where in the tick it was written.
    const unsigned int start = nowMs();
    while (layer()->currentBank() != FaderBank::FADERBANK_OUTPUT && nowMs() - start < 30) run(10);
    ASSERT_EQ(layer()->currentBank(), FaderBank::FADERBANK_OUTPUT) << "within one layer tick";
    EXPECT_TRUE(strips(3)->isShown());
    EXPECT_NE(layer()->masterSection()->bankKind(), FaderBank::FADERBANK_OUTPUT) << "not yet";
    // From here on this name is the time at which the strips changed and hides the strips()
    // helper, so the helper cannot be called in the rest of this test.
    const unsigned int strips = nowMs();
    while (layer()->masterSection()->bankKind() != FaderBank::FADERBANK_OUTPUT && nowMs() - strips < 30) run(10);
    EXPECT_EQ(layer()->masterSection()->bankKind(), FaderBank::FADERBANK_OUTPUT);
    // A difference above zero shows that at least one more run was needed, which proves that the
    // master did not change together with the strips.
    EXPECT_GT(nowMs() - strips, 0u);
}

// A preference written in the same tick as a bank change reaches the
// strips through the load, before its change event does.
TEST_F(PanelLayerTest, ABankLoadReadsTheAutoSelectPreferencesAgain) {
    ASSERT_NO_FATAL_FAILURE(startPanel());
    const char* prefs[] = {"/ConsoleSetup/Preference:0/AutoSelect:0/Input:0",
                           "/ConsoleSetup/Preference:0/AutoSelect:0/Output:0"};
    // The preference has to be off beforehand, otherwise the checks after the load would pass
    // without anything having been read again.
    ASSERT_FALSE(strips(1)->strip(0).isAutoSelInput(3));
    // Uses write() and not set(), so that the strips have not yet heard of the change when the
    // bank is loaded in the next step. What they know afterwards can then come only from the load.
    for (const char* p : prefs) ASSERT_NO_FATAL_FAILURE(write(p, KVariant(1u)));
    ASSERT_EQ(layer()->changeFaderBank(FaderBank::FADERBANK_INPUT2), 0);
    for (unsigned int i = 0; i < 8; ++i) {
        EXPECT_TRUE(strips(1)->strip(i).isAutoSelInput(3)) << "strip " << i + 1;
        EXPECT_TRUE(strips(1)->strip(i).isAutoSelOutput(13, false)) << "strip " << i + 1;
    }
    // So the fader of the first strip selects its channel at once.
    ASSERT_EQ(strips(1)->strip(0).entityChanged(strips(1)->strip(0).fader(),
                                                HUISYSTEM::IHUIFaderEventListener::REASON_VALUE),
              0);
    // Strip 1 of the second bank carries channel 3:8, so its fader must have stored exactly that
    // channel in packed form.
    EXPECT_EQ(read("/ConsoleSetup/Common:0/SelectedCH:0"), OrvaneChInfo(3, 8, false).toData());
    EXPECT_EQ(originOf("/ConsoleSetup/Common:0/SelectedCH:0"), 97);
}

TEST_F(PanelLayerTest, AnotherProductHasNoSectionsToDriveAndAnswersEveryEventWithZero) {
    ASSERT_NO_FATAL_FAILURE(startPanel());
    info()->test_SetProductType(ORVANE::PRODUCT_ZO5);
    {
        // The block matters: the second layer is made and destroyed while the other product type
        // is set, and the type is put back only after it is gone. The fixture's own layer was made
        // before the change and keeps its sections.
        HUISYSTEM::ViewInfo otherInfo("otherLayer");
        ORVANE::OrvaneHUIViewLayerBase other(otherInfo, system.get());
        EXPECT_EQ(other.stripCount(), 0u);
        EXPECT_EQ(other.displaySection(), nullptr);
        EXPECT_EQ(other.masterSection(), nullptr);
        EXPECT_EQ(other.faderBankSection(), nullptr);
        EXPECT_NE(other.tapTempo(), nullptr) << "always made";
        EXPECT_EQ(other.parameterCount(), 0u) << "no bindings";
        EXPECT_GE(other.openView(HUISYSTEM::HUIOptions()), 0);
        // The same bank kind is answered with 0 here but refused on the RV8S below. Without
        // sections there is nothing to switch, and the call must still not look like a failure.
        EXPECT_EQ(other.changeFaderBank(FaderBank::FADERBANK_GROUP), 0);
        EXPECT_EQ(other.onTimer(ORVANE::OrvaneHUIViewLayerBase::LAYER_TIMER_ID, 1), 0);
        HUISYSTEM::HUIOptions options;
        options[HUISYSTEM::HUIString("PowerSaveMode")] = KVariant(1u);
        EXPECT_EQ(other.notification(options), 0);
    }
    info()->test_SetProductType(ORVANE::PRODUCT_RV8S);
    // On this product a kind without strips is refused and changes nothing.
    EXPECT_EQ(layer()->changeFaderBank(FaderBank::FADERBANK_GROUP), (kerr_t)0x80000000);
    EXPECT_EQ(layer()->currentBank(), FaderBank::FADERBANK_INPUT1);
}

namespace {

const char kSendsTarget[] = "/ConsoleSetup/Common:0/SendsOnFader:0/TargetBus:0";
const char kSelectedCH[] = "/ConsoleSetup/Common:0/SelectedCH:0";

}  // namespace

TEST_F(PanelLayerTest, SendsOnFaderCountsForTargetsOneToTwentyAtOpenAndLater) {
    ASSERT_NO_FATAL_FAILURE(startRunning());
    ASSERT_NO_FATAL_FAILURE(bindStore());
    write(kSendsTarget, KVariant(17u));
    ASSERT_NO_FATAL_FAILURE(startPanel());
    EXPECT_TRUE(layer()->sendsOnFader());
    EXPECT_EQ(layer()->sendsOnFaderTarget(), 17u);
    // Target 17 is the first matrix, so the fader of each strip must be bound to its channel's
    // send to matrix 0 and no longer to the channel's own level.
    for (unsigned int i = 0; i < 8; ++i)
        EXPECT_STREQ(strips(0)->strip(i).fader().parameterName(0).c_str(),
                     ("/Mixing/InputChannel:" + std::to_string(i) + "/ToMatrix:0/Level:0").c_str())
            << "strip " << i + 1;
    // The values 1 and 20 are the two ends of the range that counts as sends on fader. Zero stands
    // at both ends of the list, so leaving the mode is checked from 17 and from 20.
    const struct {
        unsigned int target;
        bool on;
    } rows[] = {{0, false}, {17, true}, {1, true}, {20, true}, {0, false}};
    for (const auto& r : rows) {
        set(kSendsTarget, KVariant(r.target));
        EXPECT_EQ(layer()->sendsOnFader(), r.on) << r.target;
        EXPECT_EQ(strips(0)->sendsOnFaderTarget(), r.target);
        EXPECT_EQ(layer()->masterSection()->sendsOnFaderTarget(), r.target);
    }
}

TEST_F(PanelLayerTest, APlaceholderMasterStripShowsTheSendsTargetBus) {
    ASSERT_NO_FATAL_FAILURE(startWithPlaceholderMaster());
    ORVANE::OrvaneHUIViewSectionMaster* master = layer()->masterSection();
    ASSERT_NE(master, nullptr);
    // Places 0 to 7 are the eight strips of the bank, so place 8 is the master strip. Without a
    // placeholder there, the rows below would not show the target bus.
    ASSERT_EQ(layer()->stripCollection()->getChInfo(FaderBank::FADERBANK_INPUT1, 8).getCategory(), 1)
        << "the first bank's master strip is a placeholder";
    // Expected channel for each target. Targets 9 to 14 advance by two ids per step: 9 gives id 0,
    // and 14, five steps on, gives id 10. Target 0 falls back to the stereo bus 13:0, and 21 lies
    // past the last bus and gives no channel.
    const struct {
        unsigned int target;
        const char* shows;
    } rows[] = {{0, "13:0"}, {1, "9:0"}, {9, "10:0"}, {14, "10:10"}, {15, "15:0"}, {18, "14:1"}, {21, "0:-1"}};
    for (const auto& r : rows) {
        // The target bus parameter ends at 20: the section hears 21 directly.
        if (r.target <= 20)
            set(kSendsTarget, KVariant(r.target));
        else
            ASSERT_EQ(master->setSendsOnFaderMode(false, r.target), 0);
        EXPECT_EQ(channelText(master->strip().channel()), r.shows) << "target " << r.target;
    }
}

TEST_F(PanelLayerTest, TheMasterSelKeyWritesTheSelectedChannelOnPressAndKeepsAStereoBusPerBank) {
    ASSERT_NO_FATAL_FAILURE(startWithPlaceholderMaster());
    ORVANE::OrvaneHUIViewSectionMaster* master = layer()->masterSection();
    set(kSelectedCH, KVariant(0u));
    // The selected channel was set to 0 first, so the stored value can come only from this press.
    // It is cleared again before the release for the same reason.
    ASSERT_NO_FATAL_FAILURE(key("PNFD/SelMaster", 3, true));
    EXPECT_EQ(read(kSelectedCH), OrvaneChInfo(13, 0, false).toData());
    EXPECT_EQ(originOf(kSelectedCH), 149);
    set(kSelectedCH, KVariant(0u));
    ASSERT_NO_FATAL_FAILURE(key("PNFD/SelMaster", 3, false));
    EXPECT_EQ(read(kSelectedCH), 0u) << "the release writes nothing";
    // Pressed directly with another stereo bus: kept for this bank kind only.
    EXPECT_EQ(master->selSWStateChanged(OrvaneChInfo(13, 1, false), 8, true), 0);
    EXPECT_EQ(channelText(master->masterChannel(0)), "13:1");
    EXPECT_EQ(channelText(master->masterChannel(1)), "13:0");
    EXPECT_EQ(master->selSWStateChanged(OrvaneChInfo(9, 1, false), 8, true), 0);
    EXPECT_EQ(channelText(master->masterChannel(0)), "13:1") << "a mix bus is not kept";
}

TEST_F(PanelLayerTest, GEQOnFaderHidesTheStripsUntilItEndsAndBankChangesKeepThemHidden) {
    const char geq[] = "/ConsoleStatus/Common:0/GEQOnFader:0/TargetGEQ:0";
    ASSERT_NO_FATAL_FAILURE(startPanel());
    ORVANE::OrvaneHUIViewSectionGEQOnFader* shell = layer()->geqOnFaderSection();
    ASSERT_NE(shell, nullptr);
    EXPECT_FALSE(shell->isShown());
    set(geq, KVariant(5u));
    EXPECT_TRUE(shell->isShown());
    EXPECT_EQ(shell->targetChannel(), 5u);
    EXPECT_FALSE(strips(0)->isShown());
    set(kSelectedBank, KVariant(1u));
    // The bank changes while the strips are hidden. The run gives the change time to reach the
    // layer, which must take over the new bank without bringing its strips into view.
    run(60);
    ASSERT_EQ(layer()->currentBank(), FaderBank::FADERBANK_INPUT2);
    for (int k = 0; k <= 6; ++k) EXPECT_FALSE(strips(k)->isShown()) << "kind " << k;
    EXPECT_TRUE(shell->isShown());
    // The count is taken before GEQ on fader ends. Ending it has to load the current bank again,
    // and a higher count afterwards is how that becomes visible.
    const unsigned int refreshes = layer()->tapTempo()->refreshCount();
    set(geq, KVariant(0u));
    EXPECT_FALSE(shell->isShown());
    // The strips that come back belong to the bank selected in the meantime, not to the one that
    // was shown when GEQ on fader began.
    EXPECT_TRUE(strips(1)->isShown());
    EXPECT_EQ(shell->targetChannel(), 0u);
    EXPECT_GT(layer()->tapTempo()->refreshCount(), refreshes) << "the bank change ran again";
    EXPECT_EQ(channelText(strips(1)->strip(0).channel()), "3:8");
}

TEST_F(PanelLayerTest, MuteMastersReachTheShownStripsAndTheMaster) {
    ASSERT_NO_FATAL_FAILURE(startPanel());
    // Each mute master is one bit of the mask, and the masters are added one after another: after
    // masters 0, 1 and 2 the value is 7, after six it is 63. Switching master 2 off again takes
    // away 4 and leaves 59.
    unsigned int mask = 0;
    for (unsigned int k = 0; k < 6; ++k) {
        set(("/Setup/MuteMaster:" + std::to_string(k) + "/On:0").c_str(), KVariant(1u));
        mask |= 1u << k;
        EXPECT_EQ(layer()->muteMasterMask(), mask);
        EXPECT_EQ(strips(0)->muteGroupMaster(), mask) << "master " << k;
    }
    set("/Setup/MuteMaster:2/On:0", KVariant(0u));
    EXPECT_EQ(strips(0)->muteGroupMaster(), mask & ~4u);
}

// ------------------------------------------------------------------ display

namespace {

const uint32_t kHome = 0x40000, kKnob = 0x20080000;

// The blink type an LED element was last given, over its colour slots.
int blinkTypeOf(const char* path) {
    // The cast gives null both for a missing LED and for one of another class. The result -1 keeps
    // that apart from 0, which means an LED that does not blink.
    auto* led = dynamic_cast<HUISYSTEM::AppLedElement*>(ledOf(path));
    if (!led) return -1;
    int type = 0;
    // The highest type over the six colour slots is returned, so one blinking colour is enough for
    // the LED to count as blinking.
    for (int c = 0; c < 6; ++c) {
        const int t = led->getLedInfo((HUISYSTEM::ILEDElement::LED_ELEMENT_INDIV_COLOR)c).blinkType;
        if (t > type) type = t;
    }
    return type;
}

}  // namespace

TEST_F(PanelLayerTest, TheHomeKeyGoesToTheGUIAndItsLEDShowsThePublishedState) {
    ASSERT_NO_FATAL_FAILURE(startPanel());
    (void)gui.take();
    ASSERT_NO_FATAL_FAILURE(key("PNFD/Home", 28, true));
    ASSERT_NO_FATAL_FAILURE(key("PNFD/Home", 28, false));
    EXPECT_EQ(gui.take(), (std::vector<GuiEvent>{buttonEvent(HUIButtonEvent::ButtonPress, kHome),
                                                 buttonEvent(HUIButtonEvent::ButtonRelease, kHome)}));
    // State 5 must give blink type 4 and state 2 blink type 1, while 1 is steadily on and 0 is
    // off. The lit column is compared only in the rows without a blink.
    const struct {
        unsigned int state;
        bool lit;
        int blink;
    } rows[] = {{5, true, 4}, {1, true, 0}, {0, false, 0}, {2, true, 1}};
    for (const auto& r : rows) {
        set("/ConsoleStatus/PanelLEDState:0/Home:0", KVariant((int32_t)r.state));
        // A blinking state leaves the colour to the blink.
        if (r.blink == 0) EXPECT_EQ(lit("PNFD/Home"), r.lit) << "state " << r.state;
        EXPECT_EQ(blinkTypeOf("PNFD/Home"), r.blink) << "state " << r.state;
    }
}

TEST_F(PanelLayerTest, TheTouchAndTurnKnobGoesToTheGUIWithItsHeldFlagInNormalMode) {
    ASSERT_NO_FATAL_FAILURE(startPanel());
    (void)gui.take();
    ASSERT_NO_FATAL_FAILURE(turn(0, 2));
    ASSERT_NO_FATAL_FAILURE(key("PNFD/Touch&Turn", 20, true));
    ASSERT_NO_FATAL_FAILURE(turn(0, -1));
    ASSERT_NO_FATAL_FAILURE(key("PNFD/Touch&Turn", 20, false));
    const std::vector<GuiEvent> got = gui.take();
    // The size is asserted because the checks below index the list directly. The four events must
    // come in the order of the gestures: turn, push, turn, release.
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0].type, HUIEncoderEvent::EncoderTick);
    EXPECT_EQ(got[0].id, kKnob);
    EXPECT_EQ(got[0].ticks, 2);
    EXPECT_FALSE(got[0].pressed);
    EXPECT_EQ(got[1], buttonEvent(HUIButtonEvent::ButtonPress, kKnob));
    // This turn was made with the knob held down, so its event carries the pressed flag, unlike
    // the first one. Turns and pushes share one id, and the event type tells them apart.
    EXPECT_EQ(got[2].ticks, -1);
    EXPECT_TRUE(got[2].pressed) << "turned while pushed";
    EXPECT_EQ(got[3], buttonEvent(HUIButtonEvent::ButtonRelease, kKnob));
}

TEST_F(PanelLayerTest, TheMainLCDFollowsTheBrightnessBankAndPowerSave) {
    ASSERT_NO_FATAL_FAILURE(startPanel());
    const ORVANE::OrvaneHUIViewSectionDISPLAY* display = layer()->displaySection();
    ASSERT_NE(display, nullptr);
    set("/StaticSetup/Brightness:0/Bank:0/ScreenBrightness:0", KVariant(20u));
    set("/StaticSetup/Brightness:0/Bank:1/ScreenBrightness:0", KVariant(1u));
    // Kept while bank 0 is selected and holds 20. Bank 1 holds 1, so the two banks have different
    // values to follow, and returning to bank 0 must bring back exactly this brightness.
    const unsigned char bank0 = display->mainLcd().brightness();
    set("/StaticSetup/Brightness:0/Select:0", KVariant(1u));
    // Selecting another brightness bank binds the LCD to that bank's parameter. Checking the name
    // as well as the level shows that later changes to the right bank will be followed.
    EXPECT_STREQ(display->mainLcd().parameterName(0).c_str(), "/StaticSetup/Brightness:0/Bank:1/ScreenBrightness:0");
    EXPECT_EQ(display->mainLcd().brightness(), HUISYSTEM::HUILcdCtrl::normalLevel(1)) << "at once";
    set("/StaticSetup/Brightness:0/Select:0", KVariant(0u));
    EXPECT_STREQ(display->mainLcd().parameterName(0).c_str(), "/StaticSetup/Brightness:0/Bank:0/ScreenBrightness:0");
    EXPECT_EQ(display->mainLcd().brightness(), bank0);

    // The list ends with 0, so leaving power save is checked after both saving modes. A single
    // notification has to reach the layer and be passed on to the LCD.
    for (unsigned int mode : {1u, 2u, 0u}) {
        HUISYSTEM::HUIOptions options;
        options[HUISYSTEM::HUIString("PowerSaveMode")] = KVariant(mode);
        ASSERT_EQ(layer()->notification(options), 0);
        EXPECT_EQ(display->mainLcd().powerSave(), mode);
        EXPECT_EQ(layer()->powerSaveMode(), mode);
    }
}
