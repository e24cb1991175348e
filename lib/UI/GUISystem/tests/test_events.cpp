// Panel element ids, the throttled event sender and the touch-panel sender.
#include <gtest/gtest.h>

#include <vector>

#include "RigApp.h"
#include "UI/GUISystem/gui_Events.h"
#include "UI/GUISystem/gui_HUIEventSender.h"
#include "oswrap/tests/held_clock.h"

using namespace UIWidgets;

namespace {

// Covers the packing of panel ids, the order of the event types, and the two senders that turn
// panel input into Qt events. A Receiver stands at the far end and flattens what arrives into
// Received records and touch maps. HUIEventSenderCore is a singleton that posts, so a test has to
// pump the queue before it looks; the touch-panel sender delivers before send() returns. Both
// limit their rate by a clock that stands still until a test advances it, so what is held and what
// passes is exact.
struct Received {
    QEvent::Type type;
    uint32_t id;
    int ticks;
    unsigned value;
};

class Receiver : public QObject {
public:
    // Copies the needed values out at once, because Qt deletes a posted event after delivery.
    // Known types return true as handled; the rest go on to QObject.
    bool event(QEvent* e) override {
        if (e->type() == HUIEncoderEvent::EncoderTick) {
            auto* x = static_cast<HUIEncoderEvent*>(e);
            // For an encoder the value field holds the speed; for a potentiometer, below, it holds
            // the position and ticks stays 0.
            got.push_back({e->type(), x->panelId().value(), x->ticks(), x->speed()});
            return true;
        }
        if (e->type() == HUIPotentiometerEvent::PotentiometerEvent) {
            auto* x = static_cast<HUIPotentiometerEvent*>(e);
            got.push_back({e->type(), x->panelId().value(), 0, x->value()});
            return true;
        }
        if (e->type() == HUIButtonEvent::ButtonPress || e->type() == HUIButtonEvent::ButtonRelease ||
            e->type() == HUIButtonEvent::ButtonHold || e->type() == HUIButtonEvent::ButtonRepeat ||
            e->type() == HUITouchSenseEvent::TouchSenseEvent ||
            e->type() == HUITouchSenseEvent::TouchSenseTimeOutEvent) {
            // Buttons and touch sense carry nothing beyond type and id here, so the common base
            // class is enough to read them.
            got.push_back({e->type(), static_cast<HUIEvent*>(e)->panelId().value(), 0, 0});
            return true;
        }
        if (e->type() == HUITouchPanelEvent::PATouchPanel) {
            touches.push_back(static_cast<HUITouchPanelEvent*>(e)->points());
            return true;
        }
        return QObject::event(e);
    }
    std::vector<Received> got;
    std::vector<HUITouchPointMap> touches;
};

// The sender's interval runs on the held clock: only the test moves it.
class SenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        (void)rig::app();
        // The core outlives each test and refuses a second receiver, so it has to be reset before
        // initialize() can succeed.
        HUIEventSenderCore::getInstance().test_reset();
        ASSERT_EQ(HUIEventSenderCore::getInstance().initialize(&receiver, 30), RES_NONE);
    }
    // The receiver dies with the fixture; the reset makes the singleton let go of it first.
    void TearDown() override { HUIEventSenderCore::getInstance().test_reset(); }
    HUIEventSenderCore& core() { return HUIEventSenderCore::getInstance(); }
    oswraptest::HeldClock clock;
    Receiver receiver;
    // Target 2, course 0, function 8, group 0, number 0.
    const PanelId encoder{0x20080000u};
};

}  // namespace

// An id packs target and course into four bits each, then function, group and number into eight
// bits each. Targets end at 2 although their field could hold more; course ends at 15 and the
// others at 255.
TEST(PanelIdTest, PacksAndRefusesOutOfRangeParts) {
    struct Case {
        unsigned t, c, f, g, n;
        kerr_t result;
        uint32_t value;
    } cases[] = {
        {2, 0, 8, 0, 0, RES_NONE, 0x20080000u},  {0, 0, 4, 0, 0, RES_NONE, 0x00040000u},
        {1, 15, 255, 255, 255, RES_NONE, 0x1FFFFFFFu}, {3, 0, 0, 0, 0, ERR, 0xFFFFFFFFu},
        {0, 16, 0, 0, 0, ERR, 0xFFFFFFFFu},       {0, 0, 256, 0, 0, ERR, 0xFFFFFFFFu},
        {0, 0, 0, 256, 0, ERR, 0xFFFFFFFFu},      {0, 0, 0, 0, 256, ERR, 0xFFFFFFFFu},
    };
    for (const Case& k : cases) {
        // Starts from a usable id, so a refused set() is seen to overwrite it with the invalid
        // value 0xFFFFFFFF and not to leave the old one standing.
        PanelId id(0x00000203u);
        EXPECT_EQ(id.set(k.t, k.c, k.f, k.g, k.n), k.result) << k.t << "," << k.c << "," << k.f;
        EXPECT_EQ(id.value(), k.value);
        EXPECT_EQ(id.isValid(), k.result == RES_NONE);
    }
    PanelId id;
    // The largest values do not show a swapped field, so five different parts are read back;
    // packed they give 0x150B0207.
    ASSERT_EQ(id.set(1, 5, 11, 2, 7), RES_NONE);
    EXPECT_EQ(id.target(), 1u);
    EXPECT_EQ(id.course(), 5u);
    EXPECT_EQ(id.function(), 11u);
    EXPECT_EQ(id.group(), 2u);
    EXPECT_EQ(id.number(), 7u);
    // Ordered as unsigned numbers: target first.
    EXPECT_TRUE(PanelId(0x0FFFFFFFu).isLess(PanelId(0x10000000u)));
    EXPECT_TRUE(PanelId(0x20080000u).isGreater(PanelId(0x00040000u)));
}

TEST(EventTypesTest, ThirteenDistinctTypesInTableOrder) {
    // The type ids exist only after this call, so it comes before the table is filled.
    registerEventTypes();
    const QEvent::Type t[] = {GUIOpenViewEvent::EventTypeOpenView,     GUIRefreshViewEvent::EventTypeRefreshView,
                              GUICloseViewEvent::EventTypeCloseView,   GUINotificationEvent::EventTypeNotification,
                              HUIButtonEvent::ButtonPress,             HUIButtonEvent::ButtonRelease,
                              HUIButtonEvent::ButtonHold,              HUIButtonEvent::ButtonRepeat,
                              HUIEncoderEvent::EncoderTick,            HUIPotentiometerEvent::PotentiometerEvent,
                              HUITouchPanelEvent::PATouchPanel,        HUITouchSenseEvent::TouchSenseEvent,
                              HUITouchSenseEvent::TouchSenseTimeOutEvent};
    // Strictly falling ids also prove that no two types share one.
    for (size_t i = 1; i < sizeof t / sizeof t[0]; ++i) EXPECT_LT(t[i], t[i - 1]) << i;  // registered downwards
    EXPECT_STREQ(GUIOpenViewEvent("A", {}).eventName(), "???");
    EXPECT_STREQ(HUIEncoderEvent(PanelId(), 1, 0, false).eventName(), "HUIEncoderEvent");
}

TEST_F(SenderTest, FirstEncoderEventPostsAtOnceLaterOnesAreHeldAndFlushedAsOne) {
    EXPECT_EQ(core().sendEncoderEvent(encoder, 1, 2, false, false), RES_NONE);
    // The core posts instead of calling the receiver, so nothing arrives until the queue is
    // pumped.
    rig::pumpPosted();
    ASSERT_EQ(receiver.got.size(), 1u);
    EXPECT_EQ(receiver.got[0].ticks, 1);
    EXPECT_EQ(receiver.got[0].id, 0x20080000u);

    // The clock has not moved since the first event, so all three calls fall inside the 30 ms
    // interval and their ticks add up to 3.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(core().sendEncoderEvent(encoder, 1, 3, false, false), RES_NONE);
    rig::pumpPosted();
    EXPECT_EQ(receiver.got.size(), 1u) << "held within the interval";

    // The flush does not wait for the interval to end: the clock still stands where it was.
    EXPECT_EQ(core().checkPendingEvent(), RES_NONE);
    rig::pumpPosted();
    ASSERT_EQ(receiver.got.size(), 2u);
    EXPECT_EQ(receiver.got[1].ticks, 3);
    EXPECT_EQ(receiver.got[1].value, 3u);  // speed of the last held call
    // Nothing pending any more: another check posts nothing.
    EXPECT_EQ(core().checkPendingEvent(), RES_NONE);
    rig::pumpPosted();
    EXPECT_EQ(receiver.got.size(), 2u);
}

TEST_F(SenderTest, HeldTicksTravelWithTheNextEventAfterTheInterval) {
    ASSERT_EQ(core().sendEncoderEvent(encoder, 1, 0, false, false), RES_NONE);
    ASSERT_EQ(core().sendEncoderEvent(encoder, 1, 0, false, false), RES_NONE);  // held
    // Exactly 30 ms is enough to let the next event through.
    clock.advance(30);
    ASSERT_EQ(core().sendEncoderEvent(encoder, 1, 0, false, false), RES_NONE);
    rig::pumpPosted();
    ASSERT_EQ(receiver.got.size(), 2u);
    EXPECT_EQ(receiver.got[0].ticks + receiver.got[1].ticks, 3) << "no tick of the turn is lost";
    // The held tick and the new one travel together, 1 + 1, after the first event took its single
    // tick at once.
    EXPECT_EQ(receiver.got[1].ticks, 2);
}

TEST_F(SenderTest, RefusalsPostNothing) {
    // The value has to stay below the third argument, so 10 of 10 is refused while 9 of 128 is
    // accepted further down.
    EXPECT_EQ(core().sendPotentiometerEvent(PanelId(0x00030001u), 10, 10), ERR);
    // Button types run from 0 to 3.
    EXPECT_EQ(core().sendButtonEvent(PanelId(0x00040000u), 4), ERR);
    EXPECT_EQ(core().initialize(&receiver, 30), ERR) << "already has a receiver";
    // Pumping proves that the refused calls queued nothing, not merely that nothing has arrived
    // yet.
    rig::pumpPosted();
    EXPECT_TRUE(receiver.got.empty());

    // After a reset the core has no receiver, and each kind of send has to report that instead of
    // posting.
    core().test_reset();
    EXPECT_EQ(core().sendEncoderEvent(encoder, 1, 0, false), ERR);
    EXPECT_EQ(core().sendButtonEvent(encoder, 0), ERR);
    EXPECT_EQ(core().sendOpenViewEventRequest("A", {}), ERR);
    EXPECT_EQ(core().initialize(nullptr, 30), ERR);
}

TEST_F(SenderTest, ButtonsAreNeverHeldAndMapToTheirTypes) {
    const PanelId home(0x00040000u);
    // Indexed by the type number passed to sendButtonEvent(): 0 press, 1 hold, 2 repeat, 3
    // release.
    const QEvent::Type expected[] = {HUIButtonEvent::ButtonPress, HUIButtonEvent::ButtonHold,
                                     HUIButtonEvent::ButtonRepeat, HUIButtonEvent::ButtonRelease};
    // All four go out at the same clock reading for the same id; an encoder would have had the
    // last three held.
    for (unsigned type = 0; type < 4; ++type) EXPECT_EQ(core().sendButtonEvent(home, type), RES_NONE);
    rig::pumpPosted();
    ASSERT_EQ(receiver.got.size(), 4u);
    for (unsigned i = 0; i < 4; ++i) EXPECT_EQ(receiver.got[i].type, expected[i]);
}

TEST_F(SenderTest, PotentiometerAndTouchSenseKeepTheLatestHeldValue) {
    const PanelId pot(0x00030001u);
    ASSERT_EQ(core().sendPotentiometerEvent(pot, 1, 128), RES_NONE);
    ASSERT_EQ(core().sendPotentiometerEvent(pot, 5, 128), RES_NONE);
    // A position replaces the held one, where encoder ticks add up: 5 is dropped and only 9 is
    // flushed.
    ASSERT_EQ(core().sendPotentiometerEvent(pot, 9, 128), RES_NONE);
    // Touch sense has its own throttle, so its first event goes out at once although the
    // potentiometer with the same id has just posted.
    ASSERT_EQ(core().sendTouchSenseEvent(pot, true), RES_NONE);
    ASSERT_EQ(core().sendTouchSenseEvent(pot, false), RES_NONE);
    ASSERT_EQ(core().checkPendingEvent(), RES_NONE);
    rig::pumpPosted();
    ASSERT_EQ(receiver.got.size(), 4u);
    EXPECT_EQ(receiver.got[0].value, 1u);
    EXPECT_EQ(receiver.got[1].type, HUITouchSenseEvent::TouchSenseEvent);
    EXPECT_EQ(receiver.got[2].value, 9u);  // flushed: potentiometer before touch sense
    EXPECT_EQ(receiver.got[3].type, HUITouchSenseEvent::TouchSenseTimeOutEvent);
}

namespace {

// The points' times and the 45 ms fold run on the held clock.
class TouchPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        (void)rig::app();
        receiver.setObjectName("GUISystem");
        // The sender is given no receiver by the tests; it finds the object named GUISystem below
        // the application, so both the name and the parent matter.
        receiver.setParent(QCoreApplication::instance());
    }
    // The receiver belongs to the fixture, so it is detached from the application before the
    // fixture destroys it.
    void TearDown() override { receiver.setParent(nullptr); }
    oswraptest::HeldClock clock;
    Receiver receiver;
};

}  // namespace

TEST_F(TouchPanelTest, RefusesWithoutReceiverOrForUnknownPoints) {
    receiver.setObjectName("Other");
    // No object bears the expected name when this sender is used, so setting a point and sending
    // both fail.
    HUITouchPanelEventSender lost;
    EXPECT_EQ(lost.setTouchPoint(0, HUITouchPoint::Status1, 0, 0, 0, 0), ERR);
    EXPECT_EQ(lost.send(), ERR);
    receiver.setObjectName("GUISystem");
    HUITouchPanelEventSender sender;
    EXPECT_EQ(sender.setTouchPoint(4, HUITouchPoint::Status1, 0, 0, 0, 0), ERR);
    // The x range runs from 10 to 10; with no width there is nothing to scale a sample by.
    EXPECT_EQ(sender.setRawRange(10, 0, 10, 100, 0, 5), ERR);
    EXPECT_EQ(sender.initialize(0, 3, 800, 480, 16), ERR) << "already has its receiver";
}

TEST_F(TouchPanelTest, NormalisesClampedSamplesAndForgetsLiftedPoints) {
    HUITouchPanelEventSender sender;
    ASSERT_EQ(sender.setRawRange(0, 0, 4095, 4095, 0, 255), RES_NONE);
    // x 5000 is clamped to 4095 and z 300 to 255, so both become 1.0; y becomes 2048 / 4095, a
    // little over one half. The last argument passes through unscaled.
    ASSERT_EQ(sender.setTouchPoint(1, HUITouchPoint::Status1, 5000, 2048, 300, 7), RES_NONE);
    const HUITouchPoint& p = sender.touchPoints()[1];
    EXPECT_DOUBLE_EQ(p.x(), 1.0);
    EXPECT_NEAR(p.y(), 2048.0 / 4095.0, 1e-12);
    EXPECT_DOUBLE_EQ(p.z(), 1.0);
    EXPECT_EQ(p.value(), 7u);

    ASSERT_EQ(sender.send(), RES_NONE);
    ASSERT_EQ(receiver.touches.size(), 1u);
    // The same status within 45 ms is folded into the next event.
    ASSERT_EQ(sender.setTouchPoint(1, HUITouchPoint::Status1, 100, 100, 0, 0), RES_NONE);
    // Folding is not a failure: send() still returns RES_NONE although nothing was delivered.
    ASSERT_EQ(sender.send(), RES_NONE);
    EXPECT_EQ(receiver.touches.size(), 1u);
    clock.advance(45);
    // No new sample is set here; the one folded earlier goes out once exactly 45 ms have passed.
    ASSERT_EQ(sender.send(), RES_NONE);
    ASSERT_EQ(receiver.touches.size(), 2u);

    // A lift is reported once with its status, then forgotten.
    ASSERT_EQ(sender.setTouchPoint(1, HUITouchPoint::Released, 100, 100, 0, 0), RES_NONE);
    // The clock has not moved since the last event: a changed status is not folded but delivered
    // at once.
    ASSERT_EQ(sender.send(), RES_NONE);
    ASSERT_EQ(receiver.touches.size(), 3u);
    EXPECT_EQ(receiver.touches[2][1].status(), HUITouchPoint::Released);
    EXPECT_TRUE(sender.touchPoints().isEmpty());
    ASSERT_EQ(sender.setTouchPoint(2, HUITouchPoint::Status1, 1, 1, 0, 0), RES_NONE);
    // The clock still stands, so a point that has just appeared is not folded either.
    ASSERT_EQ(sender.send(), RES_NONE);
    ASSERT_EQ(receiver.touches.size(), 4u);
    // The new event lists point 2 alone; the lifted point does not linger in it.
    EXPECT_FALSE(receiver.touches[3].contains(1));
}
