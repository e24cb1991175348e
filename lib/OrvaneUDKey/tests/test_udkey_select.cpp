// The executors on the selected channel (stepping and choosing it, the EQ
// band of it), the remaining simple writers (effect bypass, oscillator,
// clear cue, set by SEL), and key A while the debug capture holds it.
#include <memory>

#include "OrvaneGUI/tests/panel_keys_fixture.h"
#include "OrvaneGUI/tests/warning_recorder.h"
#include "OrvaneUDKey/OrvaneUDKeyManager.h"
#include "OrvaneUDKey/OrvaneUDKeyOnOff.h"
#include "OrvaneUDKey/OrvaneUDKeySelect.h"
#include "udkey_fixture.h"

namespace {

using ORVANE::OrvaneChInfo;
using udkeytest::OrvaneUDKey;
using udkeytest::OrvaneUDKeyFactory;
using udkeytest::udKeyId;
using udkeytest::udKeyLed;
using udkeytest::udKeyNode;
typedef udkeytest::UdKeyTest UdSelectTest;

const char kUdSelTestSelected[] = "/ConsoleSetup/Common:0/SelectedCH:0";

// The band selection is held per channel category, not per channel: two inputs share one entry, an
// AUX has another. A check must read the entry for the category of the channel it selected.
std::string udSelTestBandSelect(int category) {
    return "/ConsoleStatus/GUI:0/PEQ:0/EQBandSelect:" + std::to_string(category);
}

// Parameter2 is not an argument: a caller that needs it writes it to the key's node before
// building. The result is null when the factory builds no key, which some checks expect.
std::unique_ptr<OrvaneUDKey> udSelTestBuild(ModelFramework::IModelDataCollection* models, unsigned key,
                                            const char* function, const char* parameter1) {
    return std::unique_ptr<OrvaneUDKey>(OrvaneUDKeyFactory::create(models, udKeyId(11, key), KVariant(function, 32),
                                                                   KVariant(parameter1, 32)));
}

class UdSelectWarnings : public UdSelectTest {
protected:
    void SetUp() override {
        UdSelectTest::SetUp();
        ASSERT_EQ(WMSG::WarningManager::getInstance()->registCallback(warnings), 0);
    }
    void TearDown() override {
        (void)WMSG::WarningManager::getInstance()->unregistCallback(warnings);
        UdSelectTest::TearDown();
    }
    void select(const OrvaneChInfo& channel) { write(kUdSelTestSelected, KVariant(channel.toData())); }
    guitest::WarningRecorder warnings;
};

TEST_F(UdSelectTest, IncAndDecStepTheSelectionWhileHeldAndSpecificChLightsWhileSelected) {
    ModelFramework::IModelDataCollection* models = root->modelDataCollection();
    std::unique_ptr<OrvaneUDKey> inc = udSelTestBuild(models, 0, "CH SELECT", "INC");
    std::unique_ptr<OrvaneUDKey> dec = udSelTestBuild(models, 1, "CH SELECT", "DEC");
    ASSERT_NE(dynamic_cast<ORVANE::OrvaneUDKeyChSelect*>(inc.get()), nullptr);
    ASSERT_NE(dec, nullptr);
    EXPECT_EQ(dec->subId(), 1u);
    const OrvaneChInfo input16(OrvaneChInfo::CH_CAT_INPUT, 15, false), stIn1(OrvaneChInfo::CH_CAT_STIN, 0, false),
        stIn2(OrvaneChInfo::CH_CAT_STIN, 1, false);
    write(kUdSelTestSelected, KVariant(input16.toData()));
    // Each step: the key, what it gets, the selection and the key's LED.
    const struct Step {
        OrvaneUDKey* key;
        int action;  // 0 press, 1 repeat, 2 release
        OrvaneChInfo selected;
        unsigned led;
    } steps[] = {{inc.get(), 0, stIn1, 1}, {inc.get(), 1, stIn2, 1}, {inc.get(), 2, stIn2, 0},
                 {dec.get(), 0, stIn1, 1}, {dec.get(), 1, input16, 1}, {dec.get(), 2, input16, 0}};
    // Input 16 is the last input, so INC crosses into the stereo inputs: the press gives ST IN 1
    // and the repeat ST IN 2. DEC walks the same way back. A release changes the LED but not the
    // selection. Each row starts from the selection the row before left, so their order matters.
    for (const Step& s : steps) {
        const unsigned key = s.key == inc.get() ? 0 : 1;
        SCOPED_TRACE("key " + std::to_string(key) + " action " + std::to_string(s.action));
        if (s.action == 0) EXPECT_EQ(s.key->press(), 0);
        if (s.action == 1) EXPECT_EQ(s.key->repeat(), 0);
        if (s.action == 2) EXPECT_EQ(s.key->release(), 0);
        settle();
        EXPECT_EQ(OrvaneChInfo(number(kUdSelTestSelected)), s.selected);
        EXPECT_EQ(number(udKeyLed(key)), s.led);
    }

    // SPECIFIC CH: lit exactly while its channel is selected, whoever chose it.
    const OrvaneChInfo input3(OrvaneChInfo::CH_CAT_INPUT, 2, false);
    // The channel is named by the decimal text of its toData number, which has to be in the node
    // before the key is built. The key starts dark because the steps above left input 16 selected.
    writeText(udKeyNode(2) + "/Parameter2:0", std::to_string(input3.toData()));
    std::unique_ptr<OrvaneUDKey> specific = udSelTestBuild(models, 2, "CH SELECT", "SPECIFIC CH");
    ASSERT_NE(specific, nullptr);
    EXPECT_EQ(number(udKeyLed(2)), 0u);
    EXPECT_EQ(specific->press(), 0);
    EXPECT_EQ(specific->release(), 0);
    settle();
    EXPECT_EQ(number(kUdSelTestSelected), input3.toData());
    EXPECT_EQ(number(udKeyLed(2)), 1u);
    write(kUdSelTestSelected, KVariant(stIn1.toData()));
    EXPECT_EQ(number(udKeyLed(2)), 0u) << "another channel selected elsewhere";
    write(kUdSelTestSelected, KVariant(input3.toData()));
    EXPECT_EQ(number(udKeyLed(2)), 1u);

    // A selection that names no channel is not stepped; a channel the
    // product lacks builds no SPECIFIC CH key.
    write(kUdSelTestSelected, KVariant(0x7FFFFFFFu));
    // The press reports 0 although no step was possible; the failure shows in the stepping method
    // itself, called directly in the next line. The selection must keep its number and not jump to
    // some other channel.
    EXPECT_EQ(inc->press(), 0);
    EXPECT_EQ(static_cast<ORVANE::OrvaneUDKeyChSelect*>(inc.get())->incDecChSelected(true), udkeytest::kUdKeyTestFail);
    settle();
    EXPECT_EQ(number(kUdSelTestSelected), 0x7FFFFFFFu);
    // Index 16 is one past input 16, whose index is 15, so the number names no channel here. The
    // text with a leading blank below is turned down as well.
    writeText(udKeyNode(3) + "/Parameter2:0", std::to_string(OrvaneChInfo(3, 16, false).toData()));
    EXPECT_EQ(udSelTestBuild(models, 3, "CH SELECT", "SPECIFIC CH"), nullptr);
    writeText(udKeyNode(3) + "/Parameter2:0", " 1");
    EXPECT_EQ(udSelTestBuild(models, 3, "CH SELECT", "SPECIFIC CH"), nullptr);
}

TEST_F(UdSelectWarnings, EqBandSelectByCategoryAndOneKnobMode) {
    ModelFramework::IModelDataCollection* models = root->modelDataCollection();
    const OrvaneChInfo input1(OrvaneChInfo::CH_CAT_INPUT, 0, false), stIn1(OrvaneChInfo::CH_CAT_STIN, 0, false),
        aux1(OrvaneChInfo::CH_CAT_AUX, 0, false);
    // The bands are not the key indexes: HPF is band 0, Low 2, Low-Mid 3 and High 5, as the cases
    // below show. "Mid" is not in the table, so its key is still built, but with band -1, and
    // warns when pressed.
    const char* names[] = {"HPF", "Low", "Low-Mid", "High-Mid", "High", "Mid"};
    std::vector<std::unique_ptr<OrvaneUDKey>> keys;
    for (unsigned k = 0; k < 6; ++k) {
        writeText(udKeyNode(k) + "/Parameter2:0", names[k]);
        keys.push_back(udSelTestBuild(models, k, "EQ", "BAND SELECT"));
        ASSERT_NE(dynamic_cast<ORVANE::OrvaneUDKeyEQ*>(keys.back().get()), nullptr) << k;
    }
    EXPECT_EQ(static_cast<ORVANE::OrvaneUDKeyEQ*>(keys[5].get())->band(), -1) << "a name the table lacks";
    for (const OrvaneChInfo& c : {input1, stIn1}) write((c.toString(0) + "/PEQ:0/Bank:0/OneKnob:0/On:0").c_str(), KVariant(0u));
    write(udSelTestBandSelect(5).c_str(), KVariant(2u));
    select(stIn1);
    (void)warnings.take();

    // Each case: the key pressed, the channel, the band selection of its
    // category afterwards and what was raised.
    const struct Case {
        const char* name;
        unsigned key;
        OrvaneChInfo channel;
        unsigned band;  // of the channel's category
        const char* warning;
        int lit;  // the key lit afterwards
    } cases[] = {
        {"Low-Mid on a stereo input", 2, stIn1, 3, nullptr, 2},
        {"HPF on a stereo input", 0, stIn1, 3, "WMID_UNAVAILABLE_KNOB", 2},
        {"HPF on an AUX", 0, aux1, 2, "WMID_UNAVAILABLE_KNOB", 1},
        {"a name the table lacks", 5, aux1, 2, "WMID_UNAVAILABLE_KNOB", 1},
        {"High on an AUX", 4, aux1, 5, nullptr, 4},
    };
    // Gives the AUX channels a known band of 2, which is Low. The refused presses on an AUX expect
    // this same value afterwards.
    write(udSelTestBandSelect(9).c_str(), KVariant(2u));
    // The rows build on each other: Low-Mid moves the stereo inputs to band 3, and the refused HPF
    // press in the next row must leave that 3 and key 2 lit. Warnings are emptied after the
    // channel change, so the list holds just what the key raised.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        select(c.channel);
        (void)warnings.take();
        EXPECT_EQ(keys[c.key]->press(), 0);
        EXPECT_EQ(keys[c.key]->release(), 0);
        settle();
        EXPECT_EQ(number(udSelTestBandSelect(c.channel.getCategory())), c.band);
        EXPECT_EQ(warnings.take(), c.warning ? std::vector<std::string>{c.warning} : std::vector<std::string>{});
        for (unsigned k = 0; k < 6; ++k)
            EXPECT_EQ(number(udKeyLed(k)), (unsigned)((int)k == c.lit)) << "key " << k;
    }

    // One-knob on in Intensity mode on an input: only the HPF stays.
    const std::string oneKnob = input1.toString(0) + "/PEQ:0/Bank:0/OneKnob:0/";
    write((oneKnob + "On:0").c_str(), KVariant(1u));
    writeText(oneKnob + "Mode:0", "Intensity");
    // Band 3 is Low-Mid, so the refused press of Low is seen to leave it in place, while HPF,
    // still allowed in this mode, moves the selection to 0.
    write(udSelTestBandSelect(3).c_str(), KVariant(3u));
    select(input1);
    (void)warnings.take();
    EXPECT_EQ(keys[1]->press(), 0);
    settle();
    EXPECT_EQ(warnings.take(), std::vector<std::string>{"WMID_ONEKNOB_ENABLED"});
    EXPECT_EQ(number(udSelTestBandSelect(3)), 3u);
    EXPECT_EQ(keys[0]->press(), 0);
    settle();
    EXPECT_EQ(warnings.take(), std::vector<std::string>{});
    EXPECT_EQ(number(udSelTestBandSelect(3)), 0u);
    EXPECT_EQ(number(udKeyLed(0)), 1u);
    // Another mode locks every band the channel has.
    writeText(oneKnob + "Mode:0", "Vocal");
    // Band 0 is still selected and nothing was pressed, so the LED goes dark from the mode change
    // alone.
    EXPECT_EQ(number(udKeyLed(0)), 0u) << "the lock shows at once";
    for (unsigned k : {0u, 2u, 4u}) {
        EXPECT_EQ(keys[k]->press(), 0);
        EXPECT_EQ(warnings.take(), std::vector<std::string>{"WMID_ONEKNOB_ENABLED"}) << k;
    }

    // Another input keeps the band subscription and takes its own one-knob
    // settings.
    auto* hpf = static_cast<ORVANE::OrvaneUDKeyEQ*>(keys[0].get());
    // The kept pointers show which subscriptions change with the channel. Input 2 shares the band
    // entry of its category with input 1, so that pointer stays; one-knob settings belong to the
    // channel, so the other changes. Moving to an AUX changes the category and with it the band
    // entry.
    ModelFramework::IModelData* bandModel = hpf->observedModel();
    ModelFramework::IModelData* firstOneKnob = hpf->oneKnobOnModel();
    const OrvaneChInfo input2(OrvaneChInfo::CH_CAT_INPUT, 1, false);
    write((input2.toString(0) + "/PEQ:0/Bank:0/OneKnob:0/On:0").c_str(), KVariant(0u));
    select(input2);
    EXPECT_EQ(hpf->observedModel(), bandModel);
    EXPECT_NE(hpf->oneKnobOnModel(), firstOneKnob);
    EXPECT_FALSE(hpf->isOneKnobOn());
    EXPECT_EQ(number(udKeyLed(0)), 1u) << "band 0 of the inputs, unlocked";
    select(aux1);
    EXPECT_NE(hpf->observedModel(), bandModel);
    EXPECT_EQ(hpf->category(), OrvaneChInfo::CH_CAT_AUX);
    EXPECT_EQ(number(udKeyLed(0)), 0u);
    // The key goes before the models it holds.
    keys.clear();
    // Changes the selection once more with the keys destroyed: a subscription left behind would
    // now call into a dead key.
    select(input1);
}

TEST_F(UdSelectTest, EffectOscillatorClearCueAndSetBySel) {
    ModelFramework::IModelDataCollection* models = root->modelDataCollection();
    // Each case: the assignment, the parameter it switches ("" none) and
    // the latching toggle over it.
    const std::string aux2 = std::to_string(OrvaneChInfo(OrvaneChInfo::CH_CAT_AUX, 1, false).toData());
    const std::string dca1 = std::to_string(OrvaneChInfo(OrvaneChInfo::CH_CAT_DCA, 0, false).toData());
    // Model indexes count from 0, so "FX 2" lands on FX:1 and AUX 2, built with index 1, on Mix:1.
    // The rows with an empty address have nothing to switch: the key is still built, watches no
    // model, takes press and release without error and stays dark.
    const struct Case {
        const char *function, *parameter1, *parameter2, *address;
    } cases[] = {
        {"EFFECT", "BYPASS", "FX 2", "/FX/FX:1/Bypass:0"},
        {"EFFECT", "BYPASS", "INS FX 7", ""},
        {"OSCILLATOR", "OSCILLATOR ON", "", "/Volatile/Oscillator:0/On:0"},
        {"OSCILLATOR", "SPECIFIC CH", aux2.c_str(), "/Setup/Oscillator:0/SendAssign:0/Mix:1"},
        {"OSCILLATOR", "SPECIFIC CH", dca1.c_str(), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.function) + " / " + c.parameter1 + " / " + c.parameter2);
        writeText(udKeyNode(0) + "/Parameter2:0", c.parameter2);
        if (*c.address) write(c.address, KVariant(0u));
        std::unique_ptr<OrvaneUDKey> key = udSelTestBuild(models, 0, c.function, c.parameter1);
        ASSERT_NE(key, nullptr);
        if (!*c.address) {
            EXPECT_EQ(key->observedModel(), nullptr);
            EXPECT_EQ(key->press(), 0);
            EXPECT_EQ(key->release(), 0);
            EXPECT_EQ(number(udKeyLed(0)), 0u);
            continue;
        }
        // Press, release, press, release.
        const unsigned on[4] = {1, 1, 1, 0};
        // The first press turns the parameter on and the release keeps it. The second press leaves
        // it on too; it goes off at the second release, which gives 1, 1, 1, 0. The LED shows the
        // same value at each step.
        for (int step = 0; step < 4; ++step) {
            EXPECT_EQ(step % 2 == 0 ? key->press() : key->release(), 0) << step;
            settle();
            EXPECT_EQ(number(c.address), on[step]) << step;
            EXPECT_EQ(number(udKeyLed(0)), on[step]) << step;
        }
    }
    // An effect name the slots lack fails its initialisation.
    ORVANE::OrvaneUDKeyEffect effect(udKeyId(11, 0), 0);
    // This key is made without the factory. The node's Parameter2 still holds the DCA number from
    // the last row, which is no effect name, so initialize has to fail even though the models were
    // accepted.
    ASSERT_EQ(effect.setModelDataCollection(models), 0);
    EXPECT_EQ(effect.initialize(), udkeytest::kUdKeyTestFail);
    ORVANE::OrvaneUDKeyOscillator other(udKeyId(11, 0), 2);
    ASSERT_EQ(other.setModelDataCollection(models), 0);
    // The four calls run in the order written, before the loop body starts. After the failed
    // initialize the later calls must fail as well.
    for (kerr_t r : {other.initialize(), other.press(), other.release(), other.updateLED()})
        EXPECT_EQ(r, udkeytest::kUdKeyTestFail);

    // CLEAR CUE clears at the press and never lights.
    const char* active = "/Volatile/Cue:0/ActiveCategory:0";
    write(active, KVariant(3));
    std::unique_ptr<OrvaneUDKey> clear = udSelTestBuild(models, 1, "CLEAR CUE", "CLEAR CUE");
    ASSERT_NE(clear, nullptr);
    EXPECT_EQ(clear->press(), 0);
    EXPECT_EQ(clear->release(), 0);
    settle();
    EXPECT_EQ(read(active).toInt32(), 0);
    EXPECT_EQ(number(udKeyLed(1)), 0u);

    // SET BY SEL (no assignment names it): its mode while held.
    const char* mode = "/Volatile/PanelSEL:0/Mode:0";
    ORVANE::OrvaneUDKeySetBySel phase(udKeyId(11, 2), 1);
    ASSERT_EQ(phase.setModelDataCollection(models), 0);
    ASSERT_EQ(phase.initialize(), 0);
    // The mode is a text in the model: "Phase" for the argument 1 while the key is down, empty
    // again after the release.
    EXPECT_EQ(phase.press(), 0);
    settle();
    EXPECT_STREQ(read(mode).toString(), "Phase");
    EXPECT_TRUE(phase.isSetBySelMode());
    EXPECT_EQ(number(udKeyLed(2)), 1u);
    EXPECT_EQ(phase.release(), 0);
    settle();
    EXPECT_STREQ(read(mode).toString(), "");
    EXPECT_EQ(number(udKeyLed(2)), 0u);
    ORVANE::OrvaneUDKeySetBySel beyond(udKeyId(11, 2), 4);
    ASSERT_EQ(beyond.setModelDataCollection(models), 0);
    // The argument 4 names no mode. A key that failed to initialise must refuse the press too and
    // leave the mode text empty.
    EXPECT_EQ(beyond.initialize(), udkeytest::kUdKeyTestFail);
    EXPECT_EQ(beyond.press(), udkeytest::kUdKeyTestFail);
    settle();
    EXPECT_STREQ(read(mode).toString(), "");
}

// Key A while the debug capture is on: its events reach no executor.
class UdKeyDebugTest : public panelkeys::PanelKeysTest {
protected:
    // This test sends button events through the root and does not call an executor itself. The
    // product is set before the base fixture builds anything.
    void SetUp() override {
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_RV8);
        ORVANE::OrvaneChInfo::test_ResetProductType();
        panelkeys::PanelKeysTest::SetUp();
    }
    void TearDown() override {
        // The manager works on the root's models, so it is taken off the root before the base
        // fixture tears down.
        root->setUDKeyManager(nullptr);
        panelkeys::PanelKeysTest::TearDown();
        ORVANE::OrvaneChInfo::test_ResetProductType();
    }
    void setText(const std::string& address, const char* text) {
        ASSERT_GE(root->setModelValue(QString::fromStdString(address), KVariant(text, (unsigned int)strlen(text))), 0)
            << address;
    }
};

TEST_F(UdKeyDebugTest, KeyAReachesNoExecutorWhileDebugStateIsSet) {
    const char* on = "/Mixing/InputChannel:0/Fader:0/On:0";
    setValue(on, 0);
    setText(udKeyNode(0) + "/Function:0", "CH ON");
    setText(udKeyNode(0) + "/Parameter1:0", "SPECIFIC CH");
    setText(udKeyNode(0) + "/Parameter2:0", "201529033");
    // The assignment is written before the manager is built over the same models, so key A has its
    // function from the start.
    root->setUDKeyManager(new ORVANE::OrvaneUDKeyManager(*root->modelDataCollection()));
    auto pressAndRelease = [&] {
        (void)send(panelkeys::kUserKey, UIWidgets::HUIButtonEvent::ButtonPress);
        (void)send(panelkeys::kUserKey, UIWidgets::HUIButtonEvent::ButtonRelease);
        rig::pumpPosted();
    };
    pressAndRelease();
    // Shows first that the key does switch the channel. Without this, the silence under the debug
    // state could come from a key that was never set up.
    ASSERT_TRUE(rig::pumpUntil([&] { return value(on) == 1u; }, 5000)) << "the key works";
    publish({{"DebugState", 1}});
    ASSERT_TRUE(root->isCaptureEnabled());
    for (int i = 0; i < 2; ++i) pressAndRelease();
    // pumpUntil returns false when its time runs out, so this passes if the wait never saw a value
    // other than 1.
    EXPECT_FALSE(rig::pumpUntil([&] { return value(on) != 1u; }, 300));
    publish({{"DebugState", 0}});
    pressAndRelease();
    EXPECT_TRUE(rig::pumpUntil([&] { return value(on) == 0u; }, 5000)) << "key A is the key's again";
}

}  // namespace
