// The knobs handed to the touch-screen GUI in maintenance: what reaches
// "GUISystem" while the panel system sends and after it stopped, and that
// the panel events leave the elements when they go.
#include <string.h>

#include "OrvaneHUI/OrvaneHUIElementsAssign.h"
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

// The console's fader board has no user knobs: a board that has them, the
// common board's table under the fader board's name, answering at the next
// address behind the same bridge port.
TEST_F(PanelViewTest, UserKnobsOfABoardThatHasThemReachTheGUIOnlyWhileSending) {
    const uint8_t kKnobBoard = 0x31;
    const unsigned char kKnobB = 3;  // "UDefKnobB"'s encoder on that board
    ASSERT_NO_FATAL_FAILURE(startPanel(0));
    emulator.answerAlsoAt(kKnobBoard);
    ORVANE::OrvaneHUISubCPU board;
    const ORVANE::SubCPUInfo sizes = {200, 200, 16, 64, 9, 1, 0, 1, 1};
    ASSERT_EQ(board.initialize("PNFD", 0, 3, kKnobBoard, sizes, ORVANE::gPNCOM_Assign, *system, *system->wrapper(),
                               &timers),
              0);
    auto step = [&] {
        tick(0);
        PLIO::CommPortWrapperForUnderPort::SetupLock guard(*system->wrapper());
        (void)board.notifyUpdatePanel();
        (void)board.onReceiveSubCPUEvent();
    };
    ASSERT_EQ(board.plioStart(), 0);
    ASSERT_TRUE(waitReal([&] {
        step();
        return board.isConnected();
    })) << "the second board answers";
    ASSERT_EQ(board.startFunction(*system), 0);
    ASSERT_TRUE(waitReal([&] {
        step();
        return board.isApplicationStarted();
    }));
    HUISYSTEM::IEncoderElement* knobB = encoderOf("PNFD/UDefKnobB");
    ASSERT_NE(knobB, nullptr);

    (void)gui.take();
    ASSERT_EQ(system->onChangeRunMode(1), 0);
    ASSERT_NO_FATAL_FAILURE(turn(kKnobB, 3, true, kKnobBoard, &board));
    std::vector<GuiEvent> got = gui.take();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], (GuiEvent{HUIEncoderEvent::EncoderTick, 0xC0001u, 3, knobB->lastspeed(nullptr), false}));

    ASSERT_EQ(system->onChangeRunMode(0), 0);
    pump();
    ASSERT_NO_FATAL_FAILURE(turn(kKnobB, 3, false, kKnobBoard, &board));
    EXPECT_TRUE(gui.take().empty()) << "not sending any more";
    // The port's reader may still be sending the board's last frame from
    // its application stack: the port closes before the board goes, as at
    // the panel system's own end.
    ASSERT_EQ(system->wrapper()->close(), 0);
    EXPECT_EQ(board.finalize(), 0);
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
