// The on/off executors over the store: the latching toggle of CH ON, the cue
// with its auto select, the one channel parser, and a key event through the
// GUI root to the manager's executor.
#include <memory>

#include "OrvaneUDKey/OrvaneUDKeyManager.h"
#include "OrvaneUDKey/OrvaneUDKeyOnOff.h"
#include "udkey_fixture.h"

namespace {

using udkeytest::OrvaneUDKey;
using udkeytest::OrvaneUDKeyFactory;
using udkeytest::udKeyId;
using udkeytest::udKeyLed;
using udkeytest::udKeyNode;
// TEST_F takes the suite name from this alias, while setup, teardown and helpers stay those of the
// shared fixture.
typedef udkeytest::UdKeyTest UdOnOffTest;

const char kUdOnOffInput1On[] = "/Mixing/InputChannel:0/Fader:0/On:0";
// The packed channel value in decimal, the form Parameter2 holds. It names input 1, the channel
// whose On node is above.
const char kUdOnOffInput1[] = "201529033";

// Lets the factory build the executor for one key and hands its ownership to the caller. Function
// and Parameter1 come as arguments, but Parameter2 is read from the store, so a test writes it to
// the key's node first. The result is null when the factory refuses the combination.
std::unique_ptr<OrvaneUDKey> udOnOffBuild(ModelFramework::IModelDataCollection* models, unsigned key,
                                          const char* function, const char* parameter1) {
    return std::unique_ptr<OrvaneUDKey>(OrvaneUDKeyFactory::create(models, udKeyId(11, key), KVariant(function, 32),
                                                                   KVariant(parameter1, 32)));
}

// The parser accepts digits alone, with a value up to 30 bits. Signs, spaces, letters, an empty
// text and larger numbers return false and set the output to 0.
TEST_F(UdOnOffTest, AChannelIsTheWholeTextInUnsignedDecimal) {
    // 1073741823 is 0x3FFFFFFF, the largest value accepted. One more is refused although it still
    // fits uint32_t, and 99999999999 does not fit 32 bits at all.
    const struct Case {
        const char* text;
        bool ok;
        uint32_t packed;
    } cases[] = {{"201529033", true, 201529033u}, {"0", true, 0u},        {"1073741823", true, 0x3FFFFFFFu},
                 {"1073741824", false, 0u},       {"4294967295", false, 0u}, {"99999999999", false, 0u},
                 {"", false, 0u},                 {"-1", false, 0u},      {"+1", false, 0u},
                 {" 1", false, 0u},               {"1 ", false, 0u},      {"12a", false, 0u}};
    for (const Case& c : cases) {
        // No case expects 7, so a refusal that left the output untouched would fail the comparison
        // with 0.
        uint32_t packed = 7;
        EXPECT_EQ(OrvaneUDKey::parseChannelText(QString::fromLatin1(c.text), packed), c.ok) << c.text;
        EXPECT_EQ(packed, c.packed) << c.text;
    }
    // A text that names no channel builds no channel executor.
    for (const char* text : {"", "-1", "4294967295", " 1"}) {
        writeText(udKeyNode(0) + "/Parameter2:0", text);
        EXPECT_EQ(udOnOffBuild(root->modelDataCollection(), 0, "CH ON", "SPECIFIC CH"), nullptr) << text;
    }
    // Nor one the product lacks (input 17 of 16), nor a DCA (no channel on).
    for (const ORVANE::OrvaneChInfo& c : {ORVANE::OrvaneChInfo(3, 16, false), ORVANE::OrvaneChInfo(7, 0, false)}) {
        writeText(udKeyNode(0) + "/Parameter2:0", std::to_string(c.toData()));
        EXPECT_EQ(udOnOffBuild(root->modelDataCollection(), 0, "CH ON", "SPECIFIC CH"), nullptr) << c.toString(4);
    }
}

// The press switches an off channel on at once, and the release then has nothing to do. On a
// channel that was already on, the press changes nothing and the release switches it off. What a
// release does therefore depends on the state its press found.
TEST_F(UdOnOffTest, ChOnSwitchesOnAtThePressAndOffAtTheRelease) {
    writeText(udKeyNode(1) + "/Parameter2:0", kUdOnOffInput1);
    write(kUdOnOffInput1On, KVariant(0u));
    std::unique_ptr<OrvaneUDKey> key = udOnOffBuild(root->modelDataCollection(), 1, "CH ON", "SPECIFIC CH");
    // The cast gives null both for a refused build and for another executor type, so this one
    // check covers both.
    ASSERT_NE(dynamic_cast<ORVANE::OrvaneUDKeyChOn*>(key.get()), nullptr);
    EXPECT_EQ(number(udKeyLed(1)), 0u);
    // Each step: what it does, then the channel's on and the key's LED.
    const struct Step {
        const char* name;
        int action;  // 0 press, 1 release, 2 switched off elsewhere
        // One expected value serves the channel and the LED, since the LED has to match the
        // channel after each step.
        unsigned on;
    } steps[] = {{"press an off channel", 0, 1},  {"its release keeps it", 1, 1}, {"press an on channel", 0, 1},
                 {"its release switches off", 1, 0}, {"press", 0, 1},             {"off elsewhere", 2, 0},
                 {"the release writes nothing", 1, 0}};
    // The steps share one executor and one store, so each starts from the state the last one left.
    // Steps 5 to 7 go 0 to 1 by the press, 1 to 0 by the outside write, and stay at 0 through the
    // release. Reordering the rows changes what they test.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        if (s.action == 0) EXPECT_EQ(key->press(), 0);
        if (s.action == 1) EXPECT_EQ(key->release(), 0);
        if (s.action == 2) write(kUdOnOffInput1On, KVariant(0u));
        settle();
        EXPECT_EQ(number(kUdOnOffInput1On), s.on);
        EXPECT_EQ(number(udKeyLed(1)), s.on);
    }
}

TEST_F(UdOnOffTest, CueWithAutoSelectAlsoSelectsTheChannel) {
    const char* cue = "/Volatile/Cue:0/InputChannel:0/On:0";
    const char* selected = "/ConsoleSetup/Common:0/SelectedCH:0";
    // Input 6, not the key's own channel, so it shows in the store when the selection moves.
    const uint32_t other = ORVANE::OrvaneChInfo(3, 5, false).toData();
    writeText(udKeyNode(2) + "/Parameter2:0", kUdOnOffInput1);
    write("/ConsoleSetup/Preference:0/AutoSelect:0/Cue:0", KVariant(1u));
    write(selected, KVariant(other));
    std::unique_ptr<OrvaneUDKey> key = udOnOffBuild(root->modelDataCollection(), 2, "CUE", "SPECIFIC CH");
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->press(), 0);
    settle();
    EXPECT_EQ(number(cue), 1u);
    EXPECT_EQ(number(selected), 201529033u);
    EXPECT_EQ(key->release(), 0);
    // The selection goes back to input 6 before the second press. Had it stayed on input 1, a
    // switch-off that wrongly selected the channel could not be told from one that left the
    // selection alone.
    write(selected, KVariant(other));
    // Both calls come before settle(), so the test fixes only that the pair switches the cue off,
    // not which of the two does it.
    EXPECT_EQ(key->press(), 0);
    EXPECT_EQ(key->release(), 0);
    settle();
    EXPECT_EQ(number(cue), 0u);
    EXPECT_EQ(number(selected), other) << "switching off leaves the selection";
}

// The executors run one after the other over the same store. Each has its own key number, 0 to 5,
// so one key's LED is not overwritten by another's.
TEST_F(UdOnOffTest, SendsOnFaderMuteMastersMonitorBrightnessAndAutomixer) {
    ModelFramework::IModelDataCollection* models = root->modelDataCollection();
    const char* target = "/ConsoleSetup/Common:0/SendsOnFader:0/TargetBus:0";
    // For SENDS ON FADER the packed bus goes into Parameter1, unlike the channel keys, which take
    // their channel from Parameter2.
    const std::string mix2 = std::to_string(ORVANE::OrvaneChInfo(9, 1, false).toData());
    const std::string matrix1 = std::to_string(ORVANE::OrvaneChInfo(14, 0, false).toData());
    // The target is a plain bus number, not a packed channel: 17 is matrix 1 and mix 2 is 2, the
    // same number toMix2 gives as its subId().
    write(target, KVariant(17u));
    // This option makes the press cue the bus as well, which the check of Mix:1 below relies on.
    writeText(udKeyNode(0) + "/Parameter2:0", "With Cue");
    writeText(udKeyNode(1) + "/Parameter2:0", "");
    std::unique_ptr<OrvaneUDKey> toMix2 = udOnOffBuild(models, 0, "SENDS ON FADER", mix2.c_str());
    std::unique_ptr<OrvaneUDKey> toMatrix1 = udOnOffBuild(models, 1, "SENDS ON FADER", matrix1.c_str());
    ASSERT_NE(toMix2, nullptr);
    ASSERT_NE(toMatrix1, nullptr);
    EXPECT_EQ(toMix2->subId(), 2u);
    EXPECT_EQ(number(udKeyLed(1)), 1u) << "matrix 1 is the target";
    EXPECT_EQ(toMix2->press(), 0);
    EXPECT_EQ(toMix2->release(), 0);
    settle();
    EXPECT_EQ(number(target), 2u);
    EXPECT_EQ(number("/Volatile/Cue:0/Mix:1/On:0"), 1u);
    EXPECT_EQ(number(udKeyLed(0)), 1u);
    EXPECT_EQ(number(udKeyLed(1)), 0u) << "the matrix 1 key goes dark";

    // ALL MUTE: off while one group is off; a press switches all six on.
    for (unsigned g = 0; g < 6; ++g) write(("/Setup/MuteMaster:" + std::to_string(g) + "/On:0").c_str(), KVariant(g < 5 ? 1u : 0u));
    std::unique_ptr<OrvaneUDKey> all = udOnOffBuild(models, 2, "MUTE MASTER", "ALL MUTE");
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(number(udKeyLed(2)), 0u);
    EXPECT_EQ(all->press(), 0);
    settle();
    for (unsigned g = 0; g < 6; ++g) EXPECT_EQ(number("/Setup/MuteMaster:" + std::to_string(g) + "/On:0"), 1u) << g;
    EXPECT_EQ(number(udKeyLed(2)), 1u);
    // Initialised again and gone: no group still tells it of a change.
    EXPECT_EQ(all->initialize(), 0);
    all.reset();
    write("/Setup/MuteMaster:0/On:0", KVariant(0u));

    // A monitor source toggles at each press; the release does nothing.
    const char* usb = "/Setup/Monitor:0/Source:0/UsbIn:0/On:0";
    write(usb, KVariant(0u));
    writeText(udKeyNode(3) + "/Parameter2:0", "USB 17/18");
    std::unique_ptr<OrvaneUDKey> source = udOnOffBuild(models, 3, "MONITOR", "SOURCE SELECT");
    ASSERT_NE(source, nullptr);
    // Starting from 0, three full key strokes must give 1, 0 and 1. A release that also toggled
    // would bring each round back to where it began.
    for (unsigned expected : {1u, 0u, 1u}) {
        EXPECT_EQ(source->press(), 0);
        EXPECT_EQ(source->release(), 0);
        settle();
        EXPECT_EQ(number(usb), expected);
        EXPECT_EQ(number(udKeyLed(3)), expected);
    }
    writeText(udKeyNode(3) + "/Parameter2:0", "USB 1/2");
    EXPECT_EQ(udOnOffBuild(models, 3, "MONITOR", "SOURCE SELECT"), nullptr) << "a source the table lacks";

    // Brightness: the bank toggles at the release, the key stays dark.
    const char* bank = "/StaticSetup/Brightness:0/Select:0";
    write(bank, KVariant(0u));
    std::unique_ptr<OrvaneUDKey> brightness = udOnOffBuild(models, 4, "BRIGHTNESS", "BANK CHANGE");
    ASSERT_NE(brightness, nullptr);
    EXPECT_EQ(brightness->press(), 0);
    settle();
    EXPECT_EQ(number(bank), 0u);
    EXPECT_EQ(brightness->release(), 0);
    settle();
    EXPECT_EQ(number(bank), 1u);
    EXPECT_EQ(number(udKeyLed(4)), 0u);

    // AUTOMIXER on input id 8 (input 9): nothing observed.
    writeText(udKeyNode(5) + "/Parameter2:0", std::to_string(ORVANE::OrvaneChInfo(3, 8, false).toData()));
    std::unique_ptr<OrvaneUDKey> automixer = udOnOffBuild(models, 5, "AUTOMIXER", "SPECIFIC CH");
    ASSERT_NE(automixer, nullptr);
    // This executor has no model to watch, and its press must still succeed.
    EXPECT_EQ(automixer->observedModel(), nullptr);
    EXPECT_EQ(automixer->press(), 0);
}

TEST_F(UdOnOffTest, AKeyEventThroughTheGUIRootTogglesKeyAsChannel) {
    // The manager builds the executor here, not the test, so the key's function and both
    // parameters are written before the manager exists.
    writeText(udKeyNode(0) + "/Function:0", "CH ON");
    writeText(udKeyNode(0) + "/Parameter1:0", "SPECIFIC CH");
    writeText(udKeyNode(0) + "/Parameter2:0", kUdOnOffInput1);
    write(kUdOnOffInput1On, KVariant(0u));
    root->setUDKeyManager(new ORVANE::OrvaneUDKeyManager(*root->modelDataCollection()));
    // The upper half is 0x000B, which is 11, the first argument given to udKeyId() above. The
    // lower half is 0, the key whose node was just written.
    const uint32_t keyA = 0x000B0000u;
    (void)console->sendButton(keyA, UIWidgets::HUIButtonEvent::ButtonPress);
    (void)console->sendButton(keyA, UIWidgets::HUIButtonEvent::ButtonRelease);
    settle();
    EXPECT_EQ(number(kUdOnOffInput1On), 1u);
    (void)console->sendButton(keyA, UIWidgets::HUIButtonEvent::ButtonPress);
    (void)console->sendButton(keyA, UIWidgets::HUIButtonEvent::ButtonRelease);
    settle();
    EXPECT_EQ(number(kUdOnOffInput1On), 0u);
    // A foot-switch event reaches no executor.
    (void)console->sendButton(0x000F0000u, UIWidgets::HUIButtonEvent::ButtonPress);
    // The channel is off at this point, so a press that did reach the CH ON executor would switch
    // it on and show.
    settle();
    EXPECT_EQ(number(kUdOnOffInput1On), 0u);
    // The manager was built on a reference to the root's model collection, so it is detached
    // before the fixture tears the root down.
    root->setUDKeyManager(nullptr);
}

}  // namespace
