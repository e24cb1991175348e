// The back-light entity through the LCD application: table levels by
// power-save mode, the disabled level, and where the value goes.
#include <gtest/gtest.h>

#include <vector>

#include "UI/HUIEntity/Element/AppEncoderElement.h"
#include "UI/HUIEntity/HUILcdCtrl.h"
#include "UI/HUISystem/System/tests/panel_models.h"
#include "UI/HUISystem/System/tests/system_fakes.h"
#include "UI/PLIO/App/AppLcd.h"

using namespace HUISYSTEM;

namespace {

const char kBrightnessSetting[] = "/Mixing/InputChannel:0/Fader:0/Level:0";

// The fixture follows a value through three stages: write() sets the model and announces the
// change, the entity turns the value into a level, and the LCD application queues a message that
// sent() collects. No thread or real panel is involved, so each expectation sees exactly what the
// calls before it queued.
class LcdCtrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(models.ok());
        ASSERT_EQ(system.initialize(mutex, 10, wake, models.collection, models.expressions), 0);
        (void)system.show();
        view.reset(new paneltest::PlainView(&system));
        (void)view->show();
        lcd = lcds.getElement(0);
        ASSERT_NE(lcd, nullptr);
        // Registering under "PNFD" and "Lcd" is what lets initialize("PNFD/Lcd", 1) find the
        // element, so it has to come before make(). The names live outside the fixture, which is
        // why TearDown removes them again.
        ASSERT_EQ(_registElements("PNFD", "Lcd", {lcd}), 0);
        (void)sent();
    }
    void TearDown() override {
        // The entity was built on the raw view pointer, so it goes before the view.
        ctrl.reset();
        view.reset();
        (void)_unregistElements("PNFD");
    }
    void write(int value) {
        ModelFramework::IModelData* d = nullptr;
        ASSERT_GE(models.collection.getModelData(d, kBrightnessSetting, strlen(kBrightnessSetting)), 0);
        ASSERT_NE(d, nullptr);
        ASSERT_GE(d->setValue(KVariant(value), 0), 0);
        (void)d->release();
        models.notify();
    }
    // Collecting empties the queue: the vector shrinks to the reported length, so an empty result
    // means nothing was sent since the last call. Calling it with the result dropped clears
    // earlier messages.
    std::vector<unsigned char> sent() {
        std::vector<unsigned char> out(255);
        unsigned long length = 0;
        unsigned char status = 0;
        EXPECT_EQ(lcds.event(out.data(), out.size(), length, nullptr, 0, status), 0);
        out.resize(length);
        return out;
    }
    // The enabled state is set before initialize(), because initialize() already sends a level:
    // the middle one when disabled, the one for the current value when enabled.
    HUILcdCtrl& make(bool enabled) {
        ctrl.reset(new HUILcdCtrl(view.get()));
        ctrl->setEnabled(enabled);
        EXPECT_EQ(ctrl->setParameterName(kBrightnessSetting, 0, false), 0);
        EXPECT_EQ(ctrl->initialize("PNFD/Lcd", 1), 0);
        return *ctrl;
    }

    paneltest::PanelModels models;
    PNLMutex mutex{"LcdCtrlTest"};
    paneltest::WakeCounter wake;
    paneltest::TestSystem system;
    std::unique_ptr<HUIView> view;
    PLIO::AppLcd lcds{2};
    AppLcdElement* lcd = nullptr;
    std::unique_ptr<HUILcdCtrl> ctrl;
};

typedef std::vector<unsigned char> Sent;

}  // namespace

TEST_F(LcdCtrlTest, LevelsByPowerSaveModeAndTheDisabledLevel) {
    write(20);
    HUILcdCtrl& c = make(false);
    EXPECT_EQ(sent(), (Sent{0x10, 0x7F})) << "disabled: the middle level";
    c.setEnabled(true);
    EXPECT_EQ(sent(), Sent{}) << "shown at the next update";
    (void)c.update(true, false, 0);
    EXPECT_EQ(sent(), (Sent{0x10, 0xFF}));
    ASSERT_EQ(c.setPowerSave(1), 0);
    EXPECT_EQ(sent(), (Sent{0x10, 0x40}));
    ASSERT_EQ(c.setPowerSave(2), 0);
    EXPECT_EQ(sent(), (Sent{0x10, 0x00}));
    // The call still returns 0 for mode 3, so only powerSave() shows that mode 2 stayed in force.
    ASSERT_EQ(c.setPowerSave(3), 0);
    EXPECT_EQ(c.powerSave(), 2u) << "mode 3 ignored";

    ASSERT_EQ(c.setPowerSave(1), 0);
    (void)sent();
    // Mode 1 is active here, yet value 13 first goes out as 97 and becomes 24 only when update()
    // reloads it.
    write(13);
    EXPECT_EQ(sent(), (Sent{0x10, 97})) << "a change shows the normal level";
    (void)c.update(true, false, 0);
    EXPECT_EQ(sent(), (Sent{0x10, 24})) << "the next reload the dimmed one";

    c.setEnabled(false);
    write(20);
    EXPECT_EQ(sent(), (Sent{0x10, 0x7F})) << "disabled whatever the value";
}

TEST_F(LcdCtrlTest, ValuesOutsideTheTableReadItsNearerEnd) {
    // The table runs from 1 to 20: -5 and 0 read the entry of 1, while 21 and 1000 read that of
    // 20.
    const struct {
        int value;
        unsigned char normal, dimmed;
    } cases[] = {{-5, 3, 1}, {0, 3, 1}, {1, 3, 1}, {10, 34, 8}, {20, 255, 64}, {21, 255, 64}, {1000, 255, 64}};
    for (const auto& c : cases) {
        EXPECT_EQ(HUILcdCtrl::normalLevel(c.value), c.normal) << c.value;
        EXPECT_EQ(HUILcdCtrl::dimmedLevel(c.value), c.dimmed) << c.value;
    }
    write(-5);
    HUILcdCtrl& c = make(true);
    EXPECT_EQ(sent(), (Sent{0x10, 3}));
    write(500);
    EXPECT_EQ(sent(), (Sent{0x10, 0xFF}));
    EXPECT_EQ(c.brightness(), 0xFF);
}
