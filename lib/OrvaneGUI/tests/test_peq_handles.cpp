// Editing the EQ on its handles: drags that write frequency and gain and
// place the handle from the new values, taps that toggle F and G, the band
// select memory, the knob and its push switch, SHIFT with its LED, and the
// two-finger pinch on Q.
#include <QtTest/QTest>

#include "OrvaneCore/OrvaneHUI/OrvaneHUILEDAccessor.h"
#include "MMSFunc/tests/console_fixture.h"
#include "RigApp.h"
#include "peq_fixture.h"

using ORVANE::OrvaneChInfo;
using ORVANE::Widget_SelChModuleEQ;

namespace {

// The knob assignment as the tests use it: 1 is frequency, 2 is gain and 3 is Q.
const char kEqKnobAssign[] = "/ConsoleStatus/GUI:0/View_SelChEQ:0/KnobAssign:0";

// Each test starts with input channel 0 bound, the low band as a flat bell at 200 Hz and the knob
// on frequency. The helpers send real Qt events, so the panel's own hit test and timers take part.
class PeqHandles : public peqtest::PeqPanel {
protected:
    void SetUp() override {
        peqtest::PeqPanel::SetUp();
        // A fatal assertion in the base setup returns from that function only, so the failure has
        // to be asked for before going on.
        if (HasFatalFailure()) return;
        bind(OrvaneChInfo(OrvaneChInfo::CH_CAT_INPUT, 0, false));
        bell("BandL", 2000, 0);  // 200 Hz, clear of HP (80 Hz) and the mid bands (1 kHz)
        // A middle value, from which the tests can step the Q both down and up.
        ASSERT_GE(set("/Bank:0/BandL:0/Q:0", KVariant(2000u)), 0);
        ASSERT_GE(write(QString(kEqKnobAssign), KVariant(1u)), 0);
    }
    UIWidgets::PAButton* h(unsigned tag) const { return panel->handle(tag); }
    // Returns with the press already evaluated, so a test can ask for the dragged handle straight
    // away.
    void press(const QPoint& at) {
        QTest::mousePress(panel->graph(), Qt::LeftButton, Qt::NoModifier, at);
        // The press is evaluated when the 100 ms press timer fires.
        ASSERT_TRUE(rig::pumpUntil([&] { return panel->pressTimer() == 0; }, 5000));
    }
    void moveTo(const QPoint& at) {
        rig::advanceMs(40);  // past the move throttle
        // No button as the cause but the left one in the held state is how Qt describes a move
        // during a drag.
        QMouseEvent e(QEvent::MouseMove, QPointF(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(panel->graph(), &e);
        notifyAll();
    }
    void release(const QPoint& at) {
        QTest::mouseRelease(panel->graph(), Qt::LeftButton, Qt::NoModifier, at);
        notifyAll();
    }
    // Unlike press(), this does not wait for the press timer between press and release. That makes
    // it a tap and not the start of a drag.
    void tap(UIWidgets::PAButton* handle) {
        const QPoint at = handle->geometry().center();
        QTest::mousePress(panel->graph(), Qt::LeftButton, Qt::NoModifier, at);
        release(at);
    }
    void key(unsigned element, QEvent::Type type, QWidget* to) {
        // The element number sits in the upper half of the panel id: 7 becomes 0x70000, the id of
        // SHIFT.
        UIWidgets::HUIButtonEvent e(UIWidgets::PanelId(element << 16), type);
        QCoreApplication::sendEvent(to, &e);
        notifyAll();
    }
    void turn(int ticks, QWidget* to) {
        UIWidgets::HUIEncoderEvent e(UIWidgets::PanelId(0x20080000u), ticks, 0, false);
        QCoreApplication::sendEvent(to, &e);
        notifyAll();
    }
    unsigned assign() const { return read(kEqKnobAssign).toUInt32(); }
    unsigned shiftLed() {
        // Neither on nor off, so a failed read cannot pass for a valid LED state.
        ORVANE::panelLEDStatus s = 9;
        (void)ORVANE::OrvaneHUILEDAccessor::getLEDStatus("Shift", s, 0);
        return s;
    }
    // The handle's position from the panel's own value-to-position map.
    QPoint expected(UIWidgets::PAButton* handle, unsigned freqSlot, unsigned width, unsigned gainSlot) {
        UIWidgets::ParameterAccessor a;
        const unsigned fx = a.position(panel->modelData(freqSlot), panel->expression(freqSlot), width);
        // A handle without a gain, marked by slot 0, stays on the middle line of the 214 pixel
        // plot.
        unsigned gy = 107;
        if (gainSlot != 0)
            gy = 214 - a.position(panel->modelData(gainSlot), panel->expression(gainSlot), 214);
        (void)handle;
        // Adds the plot's origin (8, 27) and takes off the distance from the handle's corner to
        // its anchor (41, 44). A frequency position of 100 without gain gives (67, 90).
        return QPoint((int)fx + 8 - 41, (int)gy + 27 - 44);
    }
};

// The drag is checked in both directions: the position must give the right values, and the values
// must give the position where the handle ends up.
TEST_F(PeqHandles, DragWritesFrequencyAndGainAndPlacesTheHandle) {
    UIWidgets::PAButton* l = h(Widget_SelChModuleEQ::TAG_L);
    const QPoint start = l->pos();
    EXPECT_EQ(start, expected(l, 12, 422, 13));
    const QPoint grab = l->geometry().center();
    press(grab);
    EXPECT_EQ(panel->draggedHandle(), l);
    ASSERT_TRUE(focusOn(l));
    EXPECT_TRUE(l->isHandled());
    const QPoint to = grab + QPoint(40, -40);
    moveTo(grab + QPoint(5, -4));
    EXPECT_EQ(l->pos(), start) << "under 11 pixels nothing moves";
    moveTo(to);
    // The centre (left + 40, top + 43) went to the maps: x - 8 on 422,
    // 214 - (y - 27) on 214.
    const QPoint centre = start + QPoint(40, -40) + QPoint(40, 43);
    UIWidgets::ParameterAccessor a;
    // The stored values have limited steps, so mapping them back may miss the pointer by a pixel.
    EXPECT_NEAR((int)a.position(panel->modelData(12), panel->expression(12), 422), centre.x() - 8, 1);
    EXPECT_NEAR((int)a.position(panel->modelData(13), panel->expression(13), 214), 214 - (centre.y() - 27), 1);
    EXPECT_GT(get("/Bank:0/BandL:0/Gain:0").toInt32(), 0);
    // The handle follows the stored values and not the pointer, so the two may differ slightly.
    EXPECT_EQ(l->pos(), expected(l, 12, 422, 13)) << "placed from the new values";
    release(to);
    EXPECT_EQ(panel->draggedHandle(), nullptr);
    EXPECT_FALSE(l->isHandled());

    // HP moves in frequency only.
    UIWidgets::PAButton* hp = h(Widget_SelChModuleEQ::TAG_HP);
    const int hpY = hp->y();
    const unsigned before = get("/Bank:0/HPF:0/Frequency:0").toUInt32();
    const QPoint hpGrab = hp->geometry().center() + QPoint(0, -30);  // above L's rectangle
    press(hpGrab);
    ASSERT_EQ(panel->draggedHandle(), hp);
    // The pointer also goes 35 pixels down, which must not show in the handle's y.
    moveTo(hpGrab + QPoint(30, 35));
    release(hpGrab + QPoint(30, 35));
    EXPECT_GT(get("/Bank:0/HPF:0/Frequency:0").toUInt32(), before);
    EXPECT_EQ(hp->y(), hpY);
    // The high-pass has its own horizontal resolution in place of the 422 used for the bands.
    EXPECT_EQ(hp->pos(), expected(hp, 3, panel->hpfResolution(), 0));
}

TEST_F(PeqHandles, TapsToggleTheAssignmentAndSelectionsAreRemembered) {
    UIWidgets::PAButton* l = h(Widget_SelChModuleEQ::TAG_L);
    UIWidgets::PAButton* lm = h(Widget_SelChModuleEQ::TAG_LM);
    // Moved away from the other 1 kHz bands so that a tap on its centre cannot hit one of them.
    ASSERT_GE(set("/Bank:0/Band:0/Frequency:0", KVariant(5000u)), 0);  // LM alone at 500 Hz
    tap(l);
    ASSERT_TRUE(focusOn(l));
    // The assignment would already be 2 if the selecting tap counted as a toggle.
    EXPECT_EQ(assign(), 1u) << "a tap on another handle only selects it";
    tap(l);
    EXPECT_EQ(assign(), 2u) << "a tap on the selected handle toggles F to G";
    tap(l);
    EXPECT_EQ(assign(), 1u);
    tap(lm);
    ASSERT_TRUE(focusOn(lm));
    // The selection is written to the shared band select, and the write of 5 below shows the
    // opposite way, from the stored number to the handle.
    EXPECT_EQ(read("/ConsoleStatus/GUI:0/PEQ:0/EQBandSelect:3").toUInt32(), 3u) << "LM for input channels";
    EXPECT_EQ(panel->selectedHandle(), lm);
    // The band select written elsewhere selects its handle.
    ASSERT_GE(write(QString("/ConsoleStatus/GUI:0/PEQ:0/EQBandSelect:3"), KVariant(5u)), 0);
    ASSERT_TRUE(focusOn(h(Widget_SelChModuleEQ::TAG_H)));
    EXPECT_EQ(panel->selectedHandle(), h(Widget_SelChModuleEQ::TAG_H));
}

TEST_F(PeqHandles, KnobAndItsPushSwitch) {
    UIWidgets::PAButton* l = h(Widget_SelChModuleEQ::TAG_L);
    // Selects the handle without a touch, so no tap can change the assignment.
    ASSERT_GE(panel->updateFocusTarget(l), 0);
    ASSERT_TRUE(focusOn(l));
    ASSERT_TRUE(panel->isVisibleQFG(0)) << "a bell shows Q";
    const unsigned q0 = get("/Bank:0/BandL:0/Q:0").toUInt32();
    const unsigned f0 = get("/Bank:0/BandL:0/Frequency:0").toUInt32();
    // On F a turn moves the frequency.
    turn(1, l);
    EXPECT_GT(get("/Bank:0/BandL:0/Frequency:0").toUInt32(), f0);
    // Pushed and turned on F: Q is edited, the release returns to F.
    key(8, UIWidgets::HUIButtonEvent::ButtonPress, l);
    turn(1, l);
    EXPECT_EQ(assign(), 3u);
    EXPECT_LT(get("/Bank:0/BandL:0/Q:0").toUInt32(), q0);
    key(8, UIWidgets::HUIButtonEvent::ButtonRelease, l);
    EXPECT_EQ(assign(), 1u);
    // On Q a +1 turn lowers the Q.
    ASSERT_GE(write(QString(kEqKnobAssign), KVariant(3u)), 0);
    const unsigned q1 = get("/Bank:0/BandL:0/Q:0").toUInt32();
    // The direction is reversed compared with frequency: clockwise or positive ticks make the Q
    // value smaller.
    turn(1, l);
    EXPECT_LT(get("/Bank:0/BandL:0/Q:0").toUInt32(), q1);
    // A push without a turn toggles.
    ASSERT_GE(write(QString(kEqKnobAssign), KVariant(1u)), 0);
    key(8, UIWidgets::HUIButtonEvent::ButtonPress, l);
    key(8, UIWidgets::HUIButtonEvent::ButtonRelease, l);
    EXPECT_EQ(assign(), 2u);
    // Turns for another element pass on.
    UIWidgets::HUIEncoderEvent other(UIWidgets::PanelId(0x00070000u), 1, 0, false);
    // The assignment is gain by now, so a turn wrongly accepted would change exactly this value.
    const int g = get("/Bank:0/BandL:0/Gain:0").toInt32();
    QCoreApplication::sendEvent(l, &other);
    notifyAll();
    EXPECT_EQ(get("/Bank:0/BandL:0/Gain:0").toInt32(), g);
}

TEST_F(PeqHandles, ShiftHeldResetsTheGainShortToggles) {
    mmsfunctest::Console lamps(mmsfunctest::Descriptors::Installed, {"ConsoleStatus"});
    ASSERT_GE(write(QString("/ConsoleStatus/GUI:0/Module:0"), KVariant(3u)), 0);
    UIWidgets::PAButton* l = h(Widget_SelChModuleEQ::TAG_L);
    (void)panel->updateFocusTarget(l);
    ASSERT_TRUE(focusOn(l));
    // +6 dB is away from the default of 0, which gives SHIFT something to reset and lights its
    // LED.
    ASSERT_GE(set("/Bank:0/BandL:0/Gain:0", KVariant(600)), 0);
    EXPECT_EQ(shiftLed(), 1u) << "the gain can be reset";
    // Short: F and G toggle.
    key(7, UIWidgets::HUIButtonEvent::ButtonPress, panel);
    key(7, UIWidgets::HUIButtonEvent::ButtonRelease, panel);
    EXPECT_EQ(assign(), 2u);
    EXPECT_EQ(get("/Bank:0/BandL:0/Gain:0").toInt32(), 600);
    // Held 500 ms: the gain goes to its default, the LED off.
    key(7, UIWidgets::HUIButtonEvent::ButtonPress, panel);
    // State 2 is reached while the key is still down. The reset belongs to the hold time and not
    // to the release.
    ASSERT_TRUE(rig::pumpUntil([&] { return panel->shiftState() == 2; }, 5000));
    notifyAll();
    EXPECT_EQ(get("/Bank:0/BandL:0/Gain:0").toInt32(), 0);
    EXPECT_EQ(shiftLed(), 0u);
    key(7, UIWidgets::HUIButtonEvent::ButtonRelease, panel);
    // The short press before left 2, so a toggle on this release would have given 1.
    EXPECT_EQ(assign(), 2u) << "a held SHIFT does not toggle";
    EXPECT_EQ(panel->shiftState(), 0u);
}

TEST_F(PeqHandles, TwoFingersCloserRaiseTheQ) {
    UIWidgets::PAButton* l = h(Widget_SelChModuleEQ::TAG_L);
    ASSERT_GE(panel->updateFocusTarget(l), 0);
    ASSERT_TRUE(focusOn(l));
    const unsigned q0 = get("/Bank:0/BandL:0/Q:0").toUInt32();
    // Static, so the touch device is created once and used again if the test is repeated.
    static QTouchDevice* const device = QTest::createTouchDevice();
    // The touch sequence is sent when the temporary object is destroyed at the end of the
    // statement, so both fingers arrive in one event.
    QTest::touchEvent(panel->graph(), device).press(0, QPoint(100, 150), panel->graph()).press(1, QPoint(200, 150), panel->graph());
    // Gets past the same move throttle as in moveTo().
    rig::advanceMs(40);
    // The distance shrinks from 100 to 90 pixels, with five pixels to a step.
    QTest::touchEvent(panel->graph(), device).move(0, QPoint(105, 150), panel->graph()).move(1, QPoint(195, 150), panel->graph());
    notifyAll();
    const unsigned q1 = get("/Bank:0/BandL:0/Q:0").toUInt32();
    EXPECT_GT(q1, q0) << "10 pixels closer: two steps up";
    QTest::touchEvent(panel->graph(), device).release(0, QPoint(105, 150), panel->graph()).release(1, QPoint(195, 150), panel->graph());
    // A touch with two fingers must not leave a press waiting that could later start a drag.
    EXPECT_EQ(panel->pressTimer(), 0);
}

}  // namespace
