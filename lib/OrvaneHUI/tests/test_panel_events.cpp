// The knobs handed to the touch-screen GUI in maintenance: what reaches
// "GUISystem" while the panel system sends and after it stopped, and that
// the panel events leave the elements when they go.
#include <string.h>

#include "OrvaneHUI/OrvaneHUIPanelEventForGUI.h"
#include "view_fixture.h"

using namespace huitest;
using UIWidgets::HUIButtonEvent;
using UIWidgets::HUIEncoderEvent;

namespace {

const uint32_t kTouchAndTurn = 0x20080000;

// Counts what an element reports to it as second observer.
class CountingObserver : public HUISYSTEM::IHUIElementObserver {
public:
    kerr_t elementStateChanged(HUISYSTEM::IHUIElement&) override {
        ++changes;
        return 0;
    }
    kerr_t elementRequestLogging(HUISYSTEM::IHUIElement&) override { return 0; }
    int changes = 0;
};

}  // namespace

TEST_F(PanelViewTest, MaintenanceHandsTheTouchAndTurnKnobToTheGUIWithItsPushedFlag) {
    ASSERT_NO_FATAL_FAILURE(startPanel(0));
    (void)gui.take();
    ASSERT_EQ(system->onChangeRunMode(1), 0);
    HUISYSTEM::IEncoderElement* knob = encoderOf("PNFD/Touch&Turn");
    ASSERT_NE(knob, nullptr);

    ASSERT_NO_FATAL_FAILURE(turn(0, 3));
    std::vector<GuiEvent> got = gui.take();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].type, HUIEncoderEvent::EncoderTick);
    EXPECT_EQ(got[0].id, kTouchAndTurn);
    EXPECT_EQ(got[0].ticks, 3);
    EXPECT_EQ(got[0].speed, knob->lastspeed(nullptr));
    EXPECT_FALSE(got[0].pressed);

    ASSERT_NO_FATAL_FAILURE(key("PNFD/Touch&Turn", 20, true));
    ASSERT_NO_FATAL_FAILURE(turn(0, -2));
    ASSERT_NO_FATAL_FAILURE(key("PNFD/Touch&Turn", 20, false));
    got = gui.take();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0], buttonEvent(HUIButtonEvent::ButtonPress, kTouchAndTurn));
    EXPECT_EQ(got[1].ticks, -2);
    EXPECT_TRUE(got[1].pressed) << "turned while pushed";
    EXPECT_EQ(got[2], buttonEvent(HUIButtonEvent::ButtonRelease, kTouchAndTurn));
    ASSERT_NO_FATAL_FAILURE(turn(0, 1));
    got = gui.take();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_FALSE(got[0].pressed) << "the release cleared the flag";

    // Back in normal mode the knob belongs to the panel's own view again.
    ASSERT_EQ(system->onChangeRunMode(0), 0);
    pump();
    EXPECT_FALSE(system->panelEventForGUI()->isSending());
}

// The console's fader board has no user knobs: a knob element of a board
// that has them, reporting to its second observer as the PLIO elements do.
namespace {

class UserKnob : public HUISYSTEM::IUnknownElement, public HUISYSTEM::IEncoderElement {
public:
    kerr_t queryInterface(const char* name, HUISYSTEM::IHUIElement*& out) override {
        out = strcmp(name, "IEncoderElement") == 0 ? static_cast<HUISYSTEM::IEncoderElement*>(this) : nullptr;
        return out ? 0 : (kerr_t)0x80000002;
    }
    kerr_t registerObserver(HUISYSTEM::IHUIElementObserver&) override { return 0; }
    kerr_t unregisterObserver(HUISYSTEM::IHUIElementObserver&) override { return 0; }
    kerr_t registerSecondObserver(HUISYSTEM::IHUIElementObserver& o) override {
        if (second) return (kerr_t)0x80000002;
        second = &o;
        return 0;
    }
    kerr_t unregisterSecondObserver(HUISYSTEM::IHUIElementObserver& o) override {
        if (second == &o) second = nullptr;
        return 0;
    }
    int round(unsigned int*) const override { return 0; }
    int lastticks(unsigned int*) const override {
        const int t = ticks;
        ticks = 0;
        return t;
    }
    unsigned int lastspeed(unsigned int*) const override { return 4; }
    kerr_t getLoggingInfo(unsigned int& count) const override {
        count = 0;
        return 0;
    }
    void turn(int clicks) {
        ticks = clicks;
        if (second) (void)second->elementStateChanged(*static_cast<HUISYSTEM::IEncoderElement*>(this));
    }
    mutable int ticks = 0;
    HUISYSTEM::IHUIElementObserver* second = nullptr;
};

}  // namespace

TEST_F(PanelViewTest, UserKnobsOfABoardThatHasThemReachTheGUIOnlyWhileSending) {
    ASSERT_NO_FATAL_FAILURE(startPanel(0));
    UserKnob knobB;
    ASSERT_EQ(HUISYSTEM::_registElements(HUISYSTEM::HUIString("PNFD"), HUISYSTEM::HUIString("UDefKnobB"),
                                         {static_cast<HUISYSTEM::IUnknownElement*>(&knobB)}),
              0);
    (void)gui.take();
    ASSERT_EQ(system->onChangeRunMode(1), 0);
    knobB.turn(3);
    std::vector<GuiEvent> got = gui.take();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], (GuiEvent{HUIEncoderEvent::EncoderTick, 0xC0001u, 3, 4, false}));

    ASSERT_EQ(system->onChangeRunMode(0), 0);
    pump();
    EXPECT_EQ(knobB.second, nullptr);
    knobB.turn(3);
    EXPECT_TRUE(gui.take().empty()) << "not sending any more";
    (void)HUISYSTEM::_registElements(HUISYSTEM::HUIString("PNFD"), HUISYSTEM::HUIString("UDefKnobB"), {});
}

TEST_F(PanelViewTest, StoppingBeforeStartingAndElementsOfOtherPathsSendNothing) {
    ASSERT_NO_FATAL_FAILURE(startPanel(0));
    ORVANE::OrvaneHUIPanelEventForGUI events;
    EXPECT_EQ(events.endSendEvent(), 0);
    // The fader board has no user knobs: their paths are skipped.
    EXPECT_EQ(events.startSendEvent(), 0);
    HUISYSTEM::IHUIElement* sel1 = ORVANE::OrvaneHUISubCPU::getSwitchElementDirectory("PNFD/Sel1");
    ASSERT_NE(sel1, nullptr);
    (void)gui.take();
    EXPECT_EQ(events.elementStateChanged(*sel1), 0);
    EXPECT_TRUE(gui.take().empty());
    EXPECT_EQ(events.endSendEvent(), 0);
}

// Deleted while sending (the panel system deletes it before it finalises
// the elements), it must not stay the elements' observer.
TEST_F(PanelViewTest, PanelEventsLeaveTheElementsWhenDeletedWhileSending) {
    ASSERT_NO_FATAL_FAILURE(startPanel(0));
    CountingObserver earlier;
    ORVANE::OrvaneHUIPanelEventForGUI keeper;
    ASSERT_EQ(keeper.registElementObserver(earlier), 0);
    {
        ORVANE::OrvaneHUIPanelEventForGUI events;
        ASSERT_EQ(events.startSendEvent(), 0);
    }
    // Under ASan a dangling observer would be used here.
    ASSERT_NO_FATAL_FAILURE(key("PNFD/Touch&Turn", 20, true));
    ASSERT_NO_FATAL_FAILURE(key("PNFD/Touch&Turn", 20, false));
    EXPECT_GE(earlier.changes, 2) << "the earlier second observer is restored";
    ASSERT_EQ(keeper.unregistElementObserver(earlier), 0);
}
