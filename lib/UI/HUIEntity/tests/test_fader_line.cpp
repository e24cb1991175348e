// A fader end to end over the simulated sub-CPU: a parameter written
// elsewhere puts a move on the line, and a position report from the
// sub-CPU writes the parameter with the strip's origin byte.
#include <gtest/gtest.h>

#include <string.h>

#include "UI/HUIEntity/Element/AppFaderElement.h"
#include "UI/HUIEntity/HUIFader.h"
#include "UI/HUIEntity/tests/fader_position_lib.h"
#include "UI/HUISystem/System/ParameterAccessor.h"
#include "UI/HUISystem/System/tests/panel_models.h"
#include "UI/HUISystem/System/tests/system_fakes.h"
#include "UI/PLIO/App/AppFader.h"
#include "UI/PLIO/tests/emulator/PLIOPanelRig.h"

using namespace HUISYSTEM;
using plioemu::Bytes;

namespace {

const char kLineLevel[] = "/Mixing/InputChannel:4/Fader:0/Level:0";
const unsigned char kLineOrigin = 0x35;

// Covers both directions of one fader. A model change passes through the entity and the fader
// application onto the line, and a report from the emulated sub-CPU comes back the same way into
// the model. Nothing arrives by itself: the test has to pump until the expected result shows.
class FaderLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(emulator.ok());
        ASSERT_TRUE(models.ok());
        ASSERT_EQ(system.initialize(mutex, 10, wake, models.collection, models.expressions), 0);
        (void)system.show();
        view.reset(new paneltest::PlainView(&system));
        (void)view->show();
        element = faders.getElement(4);
        ASSERT_NE(element, nullptr);
        ASSERT_EQ(_registElements("PNFD", "Fader5", {element}), 0);
        fader.reset(new HUIFader(view.get()));
        // This setter is expected to return 1, unlike the calls around it, which return 0.
        ASSERT_EQ(fader->setFaderPositionLib(&library), 1);
        ASSERT_EQ(fader->setChStripNo(4, kLineOrigin), 0);
        ASSERT_EQ(fader->setParameterName(kLineLevel, 0, false), 0);
        ASSERT_EQ(fader->initialize("PNFD/Fader5", 1), 0);
        faders.initParam(true);
        // The line starts last, once the element is registered and the entity bound to it, so no
        // report can arrive before there is something to receive it.
        ASSERT_EQ(rig.start({&faders}), 0);
    }
    void TearDown() override {
        // Closing the port first stops the traffic before the entity and view that would handle it
        // are destroyed.
        rig.closePort();
        fader.reset();
        view.reset();
        (void)_unregistElements("PNFD");
    }
    // Lends the parameter to fn and releases it afterwards, so fn must not keep the pointer. If
    // the lookup fails, the assertion ends only this helper and fn never runs.
    template <typename Fn>
    void withLevel(Fn fn) {
        ModelFramework::IModelData* d = nullptr;
        ASSERT_GE(models.collection.getModelData(d, kLineLevel, strlen(kLineLevel)), 0);
        ASSERT_NE(d, nullptr);
        fn(d);
        (void)d->release();
    }
    // The panel thread's turns, the clock held, until cond.
    bool pumpUntil(const std::function<bool()>& cond) {
        // Each turn announces model changes first and then runs the sync timer, so a new value can
        // reach the fader before the application gets its chance to send.
        return rig.pumpUntil([&] {
            models.notify();
            (void)faders.onSyncTimer(0);
            return cond();
        });
    }
    // Searches the whole list of received payloads, so a match counts even if other messages came
    // before or after it.
    bool sent(const Bytes& payload) {
        for (const Bytes& b : emulator.payloadsOf(0xC7))
            if (b == payload) return true;
        return false;
    }

    plioemu::SubCpuEmulator emulator;
    plioemu::PanelRig rig{emulator};
    PLIO::AppFader faders{8};
    paneltest::PanelModels models;
    PNLMutex mutex{"FaderLineTest"};
    paneltest::WakeCounter wake;
    paneltest::TestSystem system;
    std::unique_ptr<HUIView> view;
    fadertest::StraightPositionLib library;
    std::unique_ptr<HUIFader> fader;
    AppFaderElement* element = nullptr;
};

}  // namespace

TEST_F(FaderLineTest, MovesGoOutAndReportsWriteTheParameter) {
    ASSERT_TRUE(pumpUntil([&] { return faders.sendFlags() == 0 && faders.commonDirty() == 0; }))
        << "the parameters went out";
    // Out of the application is not yet at the sub-CPU: the line is a pty.
    const Bytes parameters{0x11, 4,  0,  153, 1,  45, 2,  38, 3,  122, 4,  38, 5,   61, 6,  89, 7,  22, 8,  12,
                           9,    93, 10, 0,   11, 153, 12, 45, 13, 38, 14, 122, 15, 38, 16, 61, 17, 89, 18,
                           22,   19, 12, 20,  160, 21, 0,  22, 5};
    EXPECT_TRUE(emulator.waitFor([&] { return sent(parameters); }));

    KVariant v;
    withLevel([&](ModelFramework::IModelData* d) {
        // The value is derived from position 0x2A5 out of 1024 instead of being written as a
        // level, so the expected move follows directly: the high byte 0x02, then the low byte
        // 0xA5.
        ASSERT_EQ(ParameterAccessor::positionToValue(v, d, nullptr, 0x2A5, 1024), 0);
        ASSERT_GE(d->setValue(v, 0), 0);
    });
    ASSERT_TRUE(pumpUntil([&] { return sent({0x10, 4, 2, 0x02, 0xA5}); }));

    emulator.sendPlio(0xC7, {0x10, 4, 0, 0x02, 0xA0});  // the echo of the move
    // Waiting for the echoed 0x2A0 makes sure this report has been handled before the next one is
    // sent, so the two can't be mixed up.
    ASSERT_TRUE(pumpUntil([&] { return element->currentPosition(nullptr) == 0x2A0; }));
    emulator.sendPlio(0xC7, {0x10, 4, 0, 0x01, 0x00});
    unsigned int position = 0;
    unsigned char origin = 0;
    ASSERT_TRUE(pumpUntil(
        [&] {
            // Position and origin come from the same read, so the origin checked below belongs to
            // the write that produced 0x100.
            withLevel([&](ModelFramework::IModelData* d) {
                position = ParameterAccessor::position(d, nullptr, 1024, nullptr, &origin);
            });
            return position == 0x100;
        }));
    EXPECT_EQ(origin, kLineOrigin);
}

#include "UI/HUIEntity/Element/AppEncoderElement.h"
#include "UI/HUIEntity/HUIEncoder.h"
#include "UI/PLIO/App/AppEncoder.h"

namespace {

const char kEncoderLineLevel[] = "/Mixing/InputChannel:6/Fader:0/Level:0";

// The same arrangement for an encoder. The element taken with number 3 is the one the line
// messages call 3, and its clicks end up in the level parameter.
class EncoderLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(emulator.ok());
        ASSERT_TRUE(models.ok());
        ASSERT_EQ(system.initialize(mutex, 10, wake, models.collection, models.expressions), 0);
        (void)system.show();
        view.reset(new paneltest::PlainView(&system));
        (void)view->show();
        AppEncoderElement* element = encoders.getElement(3, 0, 1);
        ASSERT_NE(element, nullptr);
        ASSERT_EQ(_registElements("PNFD", "Knob4", {element}), 0);
        encoder.reset(new HUIEncoder(view.get()));
        ASSERT_EQ(encoder->setParameterName(kEncoderLineLevel, 0, false), 0);
        ASSERT_EQ(encoder->initialize("PNFD/Knob4", 1), 0);
        ASSERT_EQ(rig.start({&encoders}), 0);
    }
    void TearDown() override {
        rig.closePort();
        encoder.reset();
        view.reset();
        (void)_unregistElements("PNFD");
    }
    // Returns -99999 if the parameter can't be read. Two failed reads can't pass the test by
    // accident, since it waits for a difference of 2.
    int level() {
        ModelFramework::IModelData* d = nullptr;
        if (models.collection.getModelData(d, kEncoderLineLevel, strlen(kEncoderLineLevel)) < 0 || !d) return -99999;
        const int v = d->value(false, nullptr).toInt32();
        (void)d->release();
        return v;
    }

    plioemu::SubCpuEmulator emulator;
    plioemu::PanelRig rig{emulator};
    PLIO::AppEncoder encoders{2};
    paneltest::PanelModels models;
    PNLMutex mutex{"EncoderLineTest"};
    paneltest::WakeCounter wake;
    paneltest::TestSystem system;
    std::unique_ptr<HUIView> view;
    std::unique_ptr<HUIEncoder> encoder;
};

}  // namespace

TEST_F(EncoderLineTest, ClickRecordsStepTheParameterAndModesGoOut) {
    // The mode message has to show up at the sub-CPU before any clicks are sent, which proves that
    // the line works in the outgoing direction first.
    ASSERT_TRUE(rig.pumpUntil(
        [&] {
            for (const Bytes& b : emulator.payloadsOf(0x42))
                if (b == Bytes{0x11, 3, 1}) return true;
            return false;
        }))
        << "the mode after the reset, by encoder number";
    // The starting level is read rather than assumed, so the check rests only on the step: a click
    // count of 2 for encoder 3 raises the level by 2.
    const int before = level();
    emulator.sendPlio(0x42, {0x10, 3, 2});
    ASSERT_TRUE(rig.pumpUntil([&] { return level() == before + 2; }));
}
