// A key press end to end: the simulated sub-CPU sends a key frame over the
// serial line; on the panel tick the key entity writes its parameter, the
// model's change lights the key's LED, and the LED frame goes back out.
#include <gtest/gtest.h>

#include <string.h>

#include "UI/HUIEntity/Element/AppLedElement.h"
#include "UI/HUIEntity/Element/AppSwitchElement.h"
#include "UI/HUIEntity/HUISwitch.h"
#include "UI/HUISystem/System/tests/panel_models.h"
#include "UI/HUISystem/System/tests/system_fakes.h"
#include "UI/PLIO/App/AppLed.h"
#include "UI/PLIO/App/AppSwitch.h"
#include "UI/PLIO/tests/emulator/PLIOPanelRig.h"

using namespace HUISYSTEM;
using plioemu::Bytes;

namespace {

const char kSelect[] = "/Mixing/InputChannel:0/Fader:0/On:0";

// One key, one LED and one switch entity are tied together by the element name PNFD/SelMaster. The
// test drives the line through the emulator and checks the results in the parameter and in the
// frames sent back.
class KeyPressTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(emulator.ok());
        ASSERT_TRUE(models.ok());
        ASSERT_EQ(system.initialize(mutex, 10, wake, models.collection, models.expressions), 0);
        (void)system.show();
        view.reset(new paneltest::PlainView(&system));
        (void)view->show();
        // Index 5 is also the second byte of the key frames the test sends, as in 0x10 0x05 0x01.
        AppSwitchElement* key = keys.getElement(5);
        AppLedElement* led = leds.getElement(1, 20, 0xFFFF, 0xFFFF);
        ASSERT_EQ(_registElements("PNFD", "SelMaster", {key, led}), 0);
        // The parameter is 0 before the switch exists, so the press has a change to make and the
        // LED starts dark.
        write(0);
        sw.reset(new HUISwitch(view.get()));
        // The states are chosen by parameter value: 0 shows colour 0, which is off, and 1 shows
        // all bits set, which is on.
        ASSERT_EQ(sw->addState(KVariant(0u), 0, false), 0);
        ASSERT_EQ(sw->addState(KVariant(1u), 0xFFFFFFFFu, false), 0);
        ASSERT_EQ(sw->setParameterName(kSelect, 0, false), 0);
        ASSERT_EQ(sw->initialize("PNFD/SelMaster", 1), 0);
        (void)sw->setEnabled(true);
        ASSERT_EQ(rig.start({&leds, &keys}), 0);
    }
    // The port closes first, the switch goes before the view it was built on, and the elements are
    // unregistered once the switch that used them is gone.
    void TearDown() override {
        rig.closePort();
        sw.reset();
        view.reset();
        (void)_unregistElements("PNFD");
    }

    void write(unsigned int v) {
        ModelFramework::IModelData* d = nullptr;
        ASSERT_GE(models.collection.getModelData(d, kSelect, strlen(kSelect)), 0);
        ASSERT_GE(d->setValue(KVariant(v), 0), 0);
        (void)d->release();
        models.notify();
    }
    // Reads through the switch's own model data and hands out the tag kept with the value. origin
    // may be null when only the value matters.
    unsigned int value(unsigned char* origin) {
        unsigned char tag = 0;
        const unsigned int v = sw->modelData(0)->value(false, &tag).toUInt32();
        if (origin) *origin = tag;
        return v;
    }
    // The panel thread's turns, the clock held, until cond: element
    // updates and timers, the model's notices, then the LED application's
    // send check.
    bool pumpUntil(const std::function<bool()>& cond) {
        return rig.pumpUntil([&] {
            models.notify();
            leds.checkUpdate();
            return cond();
        });
    }
    // Searches every payload recorded for application 0x40, not just the latest, so a match proves
    // the key's work only if the frame was absent before the press.
    bool ledFrameSent(const Bytes& payload) {
        for (const Bytes& b : emulator.payloadsOf(0x40))
            if (b == payload) return true;
        return false;
    }

    plioemu::SubCpuEmulator emulator;
    plioemu::PanelRig rig{emulator};
    PLIO::AppSwitch keys{8};
    PLIO::AppLed leds{8, 8, 1};
    paneltest::PanelModels models;
    PNLMutex mutex{"KeyPressTest"};
    paneltest::WakeCounter wake;
    paneltest::TestSystem system;
    std::unique_ptr<HUIView> view;
    std::unique_ptr<HUISwitch> sw;
};

}  // namespace

TEST_F(KeyPressTest, AKeyFrameWritesTheParameterAndLightsTheLedOnTheLine) {
    // The start-up frames must be out first, or the absence check below would run too early to
    // prove anything.
    ASSERT_TRUE(pumpUntil([&] { return leds.sendFlags() == 0; })) << "the start-up state went out";
    EXPECT_FALSE(ledFrameSent({0x14, 0x02, 0x10}));

    emulator.sendPlio(0x41, {0x10, 0x05, 0x01});
    unsigned char origin = 0;
    ASSERT_TRUE(pumpUntil([&] { return value(&origin) == 1; }));
    EXPECT_EQ(origin, 0x90);
    EXPECT_TRUE(sw->isPressed());
    // LED 20: block 2, bit 4.
    EXPECT_TRUE(pumpUntil([&] { return ledFrameSent({0x14, 0x02, 0x10}); }));

    emulator.sendPlio(0x41, {0x10, 0x05, 0x00});
    // The value is already 1, so the test waits until the release has been handled; otherwise the
    // check below would pass without it.
    ASSERT_TRUE(pumpUntil([&] { return !sw->isPressed(); }));
    EXPECT_EQ(value(nullptr), 1u) << "the release after the turning-on press";
}
