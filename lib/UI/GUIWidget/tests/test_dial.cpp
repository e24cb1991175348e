// Dial drags in the five modes, the control reset, fineness by modifiers,
// keys, wheel and panel events.
#include <QTest>
#include <QTouchDevice>

#include "UI/GUIWidget/gui_PADial.h"
#include "WidgetFixture.h"

using namespace UIWidgets;

namespace {

class DialTest : public widgettest::WidgetTest {
protected:
    DialTest() {
        root.show();
        // An odd size has a true middle pixel, so offsets from (50, 50) are the same to all sides.
        dial.setGeometry(0, 0, 101, 101);  // centre (50, 50)
        dial.show();
        bind(dial, value);
    }
    // A drag from the centre to each point in turn, one move per point.
    void drag(std::initializer_list<QPoint> points, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        // The touch-down is at the centre, so a point's offset from (50, 50) is the drag distance.
        // Rig time moves on 30 ms before each move. The release repeats the last point and so
        // brings no movement of its own.
        press(dial, QPoint(50, 50), mods);
        QPoint last(50, 50);
        for (const QPoint& p : points) {
            rig::advanceMs(30);
            send(dial, QEvent::MouseMove, p, mods);
            last = p;
        }
        release(dial, last);
    }
    // The range is wide enough that none of the drags here runs into a limit, and 0 is its middle.
    rig::ScriptedModelData& value = param(0, -1000, 1000);
    PADial dial{&root};
};

}  // namespace

// One pixel along the longer axis is one step, and the shorter axis is dropped. For (53, 60) that
// is 3 right against 10 down, giving -10. For (45, 45) both are 5 long and the vertical one wins,
// so 5 up gives +5 although the finger also went left.
TEST_F(DialTest, LinearCountsTheLongerAxisUpAndRightPositive) {
    struct Case {
        QPoint to;
        int steps;
    } cases[] = {
        {QPoint(60, 47), 10},   // 10 right, 3 up
        {QPoint(53, 40), 10},   // 3 right, 10 up
        {QPoint(53, 60), -10},  // 3 right, 10 down
        {QPoint(55, 45), 5},    // equal: vertical
        {QPoint(45, 45), 5},
        {QPoint(40, 52), -10},
    };
    for (const Case& c : cases) {
        value.current = KVariant(0);
        drag({c.to});
        EXPECT_EQ(value.current.toInt32(), c.steps) << c.to.x() << "," << c.to.y();
    }
    value.current = KVariant(0);
    // Both moves name the same point, 5 above the touch-down. Each adds 5, so the sum is 10. If
    // moves were measured from the previous point, the second would add 0.
    drag({QPoint(50, 45), QPoint(50, 45)});
    EXPECT_EQ(value.current.toInt32(), 10) << "a finger held away keeps adding from the touch-down point";
}

// The other axis must not count even when it is much longer: (90, 40) is 40 right but 10 up and
// gives 10 in Vertical, while (57, 10) is 40 up but 7 right and gives 7 in Horizontal.
TEST_F(DialTest, OneAxisModes) {
    struct Case {
        PADial::OperationMode mode;
        QPoint to;
        int steps;
    } cases[] = {
        {PADial::Vertical, QPoint(90, 40), 10},
        {PADial::Horizontal, QPoint(57, 10), 7},
        {PADial::Horizontal, QPoint(40, 90), -10},
    };
    for (const Case& c : cases) {
        dial.setOperationMode(c.mode);
        value.current = KVariant(0);
        drag({c.to});
        EXPECT_EQ(value.current.toInt32(), c.steps) << c.mode;
    }
    // The loop leaves the dial in Horizontal, so that is the mode which has to survive the bad
    // value.
    dial.setOperationMode((PADial::OperationMode)5);
    EXPECT_EQ(dial.operationMode(), PADial::Horizontal) << "an unknown mode is ignored";
}

// The angle grows clockwise: left of the centre is 90, above is 180 and right is 270. The point
// (10, 90) is 40 left and 40 down, halfway between down and left, hence 45.
TEST_F(DialTest, AngularReadsTheFingersAngleFromStraightDown) {
    dial.setOperationMode(PADial::Angular);
    struct Case {
        QPoint at;
        int degree;
    } cases[] = {{QPoint(50, 90), 0}, {QPoint(10, 50), 90}, {QPoint(50, 10), 180}, {QPoint(90, 50), 270},
                 {QPoint(10, 90), 45}};
    for (const Case& c : cases) {
        linear.degrees.clear();
        drag({c.at});
        // One drag has one move, so exactly one degree is expected. The press and the release must
        // not add any.
        ASSERT_EQ(linear.degrees.size(), 1u);
        EXPECT_EQ(linear.degrees[0], c.degree) << c.at.x() << "," << c.at.y();
    }
}

// Circular adds the change of the finger's angle to the knob's position instead of jumping to the
// finger. From (20, 20) to (80, 20) the finger goes from 135 to 225 degrees, measured as in the
// Angular mode, so the knob goes from 180 to about 270.
TEST_F(DialTest, CircularPassesTheTopWithoutAJump) {
    dial.setOperationMode(PADial::Circular);
    value.current = KVariant(0);  // 180 degrees on the linear knob travel
    linear.degrees.clear();
    press(dial, QPoint(20, 20));
    // The four moves turn the finger by roughly 22 degrees each, well under the 45 allowed below.
    // The third and fourth lie past the top, where a wrong angle difference would show as a jump.
    for (const QPoint& p : {QPoint(35, 12), QPoint(50, 10), QPoint(65, 12), QPoint(80, 20)}) move(dial, p);
    release(dial, QPoint(80, 20));
    ASSERT_EQ(linear.degrees.size(), 4u);
    for (size_t i = 1; i < linear.degrees.size(); ++i) {
        EXPECT_GT(linear.degrees[i], linear.degrees[i - 1]) << "clockwise raises the degree";
        EXPECT_LT(linear.degrees[i] - linear.degrees[i - 1], 45) << "no jump at the top";
    }
    EXPECT_NEAR(linear.degrees.back() - 180, 90, 2) << "a quarter turn from upper left to upper right";
}

// Control puts the value on its default at touch-down, so the starting 0 is lost: 500 plus 10
// pixels up is 510. Fine steps need Shift by itself, and adding Control or Alt gives normal ones
// again.
TEST_F(DialTest, ControlResetsAndShiftAloneIsFine) {
    value.defaultV = KVariant(500);
    value.current = KVariant(0);
    drag({QPoint(50, 40)}, Qt::ControlModifier);
    EXPECT_EQ(value.current.toInt32(), 510) << "reset to the default at touch-down, then the drag";

    struct Case {
        Qt::KeyboardModifiers mods;
        uint32_t fineness;
    } cases[] = {
        {Qt::ShiftModifier, Expression::FINENESS_FINE},
        {Qt::ShiftModifier | Qt::ControlModifier, Expression::FINENESS_NORMAL},
        {Qt::ShiftModifier | Qt::AltModifier, Expression::FINENESS_NORMAL},
        {Qt::NoModifier, Expression::FINENESS_NORMAL},
    };
    for (const Case& c : cases) {
        linear.finenesses.clear();
        drag({QPoint(50, 45)}, c.mods);
        // Reading back() of an empty vector is undefined, so the test stops here if nothing was
        // recorded.
        ASSERT_FALSE(linear.finenesses.empty());
        EXPECT_EQ(linear.finenesses.back(), c.fineness) << (int)c.mods;
    }
}

// The steps build on each other: the value goes 7, 8, 7 by keys, 6 by the wheel and 10 by the
// encoder. The edits column is a running total, so Return and Enter raise it by one each and the
// other keys leave it at 2.
TEST_F(DialTest, KeysWheelAndPanel) {
    int edits = 0;
    QObject::connect(&dial, &PADial::editTriggered, [&](PAWidget& w) {
        EXPECT_EQ(&w, &dial);
        ++edits;
    });
    value.current = KVariant(7);
    struct Case {
        int key;
        int value;
        int edits;
    } cases[] = {{Qt::Key_Return, 7, 1}, {Qt::Key_Enter, 7, 2}, {Qt::Key_PageUp, 8, 2}, {Qt::Key_PageDown, 7, 2},
                 {Qt::Key_A, 7, 2}};
    for (const Case& c : cases) {
        QKeyEvent e(QEvent::KeyPress, c.key, Qt::NoModifier);
        QApplication::sendEvent(&dial, &e);
        EXPECT_EQ(value.current.toInt32(), c.value) << c.key;
        EXPECT_EQ(edits, c.edits) << c.key;
    }

    // An angle delta of -120 is one notch of an ordinary wheel towards the user, so the value
    // falls by one step.
    QWheelEvent wheel(QPointF(50, 50), QPointF(50, 50), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&dial, &wheel);
    EXPECT_EQ(value.current.toInt32(), 6);
    EXPECT_EQ(linear.finenesses.back(), (uint32_t)Expression::FINENESS_FINE);

    HUIEncoderEvent turn(PanelId(0x20080000u), 4, 0, false);
    EXPECT_TRUE(QApplication::sendEvent(&dial, &turn));
    EXPECT_EQ(value.current.toInt32(), 10);
    EXPECT_EQ(linear.finenesses.back(), (uint32_t)Expression::FINENESS_NORMAL);
    // No release event follows, so the key still counts as held when the next turn arrives.
    HUIButtonEvent key(PanelId(0x20070000u), HUIButtonEvent::ButtonPress);
    EXPECT_TRUE(QApplication::sendEvent(&dial, &key));
    QApplication::sendEvent(&dial, &turn);
    EXPECT_EQ(linear.finenesses.back(), (uint32_t)Expression::FINENESS_FINE) << "a panel key held: fine";

    // A repeated touch event must not report a second start. Three events therefore give two
    // signals: true at the first touch and false at the timeout.
    std::vector<bool> operated;
    QObject::connect(&dial, &PADial::dialOperated, [&](bool on) { operated.push_back(on); });
    HUITouchSenseEvent touch(PanelId(0x20080000u), HUITouchSenseEvent::TouchSenseEvent);
    HUITouchSenseEvent gone(PanelId(0x20080000u), HUITouchSenseEvent::TouchSenseTimeOutEvent);
    QApplication::sendEvent(&dial, &touch);
    QApplication::sendEvent(&dial, &touch);
    QApplication::sendEvent(&dial, &gone);
    EXPECT_EQ(operated, (std::vector<bool>{true, false}));
}

TEST_F(DialTest, TouchTracksTheFirstFingerOnly) {
    // Static, so the touch device is created once per process even if the test is repeated.
    static QTouchDevice* device = QTest::createTouchDevice();
    dial.setOperationMode(PADial::Vertical);
    value.current = KVariant(0);
    // QTest::touchEvent sends its points when the temporary is destroyed at the end of the
    // statement. Each statement is thus one touch event, and the points chained in it arrive
    // together.
    QTest::touchEvent(&dial, device).press(1, QPoint(50, 50), &dial);
    rig::advanceMs(30);
    QTest::touchEvent(&dial, device).move(1, QPoint(50, 40), &dial);
    EXPECT_EQ(value.current.toInt32(), 10);
    rig::advanceMs(30);
    // Finger 1 stays 10 pixels above its touch-down point and is listed again, so this event adds
    // 10 as well. With the first move and the one that follows, that makes 30.
    QTest::touchEvent(&dial, device).move(1, QPoint(50, 40), &dial).press(2, QPoint(80, 80), &dial);
    rig::advanceMs(30);
    QTest::touchEvent(&dial, device).move(1, QPoint(50, 40), &dial).move(2, QPoint(80, 0), &dial);
    EXPECT_EQ(value.current.toInt32(), 30) << "the second finger changes nothing; the first adds its 10 each time";
    rig::advanceMs(30);
    QTest::touchEvent(&dial, device).release(1, QPoint(50, 40), &dial).release(2, QPoint(80, 0), &dial);
    rig::advanceMs(30);
    QTest::touchEvent(&dial, device).press(3, QPoint(50, 50), &dial);
    rig::advanceMs(30);
    // Finger 3 starts a fresh touch at (50, 50) and goes up 5, so 30 becomes 35. The id differs
    // from the first finger's, so tracking must follow the new touch and not a fixed id.
    QTest::touchEvent(&dial, device).move(3, QPoint(50, 45), &dial);
    EXPECT_EQ(value.current.toInt32(), 35) << "a new touch after the release is tracked";
    QTest::touchEvent(&dial, device).release(3, QPoint(50, 45), &dial);
}
