// Button types at press and release, the scroll wait, drag cancelling,
// confirmation and the drawn state.
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "RigDraw.h"
#include "WidgetFixture.h"

using namespace UIWidgets;

namespace {

// Counts the presses that reach it (those a child ignored).
class Parent : public PAWidget {
public:
    using PAWidget::PAWidget;
    int presses = 0;

protected:
    // The event is not ignored here, so a press that reaches this widget is counted once and goes
    // no further up to root.
    void mousePressEvent(QMouseEvent*) override { ++presses; }
};

// Each signal appends one word to log, so a test can check both which signals came and in what
// order. The buttons are children of parent, and parent is destroyed before the fixture base that
// holds root.
class ButtonTest : public widgettest::WidgetTest {
protected:
    // State i carries the value i, so the number in the bound parameter is also the state index.
    // The states argument must not exceed 4, the number of entries in kColours. The button belongs
    // to parent, and a test that builds several in a loop deletes each one itself. The wait is in
    // milliseconds, and 0 makes the press take effect at once.
    PAButton& button(PAButton::ButtonType type, unsigned states, int wait = 0) {
        PAButton* b = new PAButton(&parent, type, QStringLiteral("B"), wait);
        b->setGeometry(10, 10, 100, 60);
        for (unsigned i = 0; i < states; ++i) b->addState(KVariant(i), 0, "white", nullptr, nullptr,
                                                           PaintStateInfo::IMAGE_TYPE_COLOR, kColours[i], nullptr);
        bind(*b, value);
        QObject::connect(b, &PAButton::pressed, [this](PAButton*) { log << "pressed"; });
        QObject::connect(b, &PAButton::released, [this](PAButton*) { log << "released"; });
        QObject::connect(b, &PAButton::cancelled, [this](PAButton*) { log << "cancelled"; });
        QObject::connect(b, &PAButton::stateChanged, [this](PAButton*) { log << "state"; });
        return *b;
    }
    void tap(PAButton& b) {
        press(b, QPoint(20, 20));
        release(b, QPoint(20, 20));
    }
    static constexpr const char* kColours[4] = {"#0000FF", "#FF0000", "#00FF00", "#FFFF00"};
    // Starts at 0 with the limits 0 and 3, which covers the indexes of the four possible states.
    rig::ScriptedModelData& value = param(0, 0, 3);
    Parent parent{&root};
    QStringList log;
};

}  // namespace

// A toggle can be held by two sources at once, the finger and a call to press(). The state goes 0
// to 1 at the first press and survives that release. In the second round the finger lets go first,
// yet the state drops to 0 only at the call to release(), because that is the last hold.
TEST_F(ButtonTest, ToggleTurnsOnAtThePressAndOffOnlyAtTheSecondRelease) {
    PAButton& b = button(PAButton::Toggle, 2);
    press(b, QPoint(20, 20));
    EXPECT_EQ(b.currentState(), 1) << "on at the press";
    EXPECT_TRUE(b.isHandled());
    release(b, QPoint(20, 20));
    EXPECT_EQ(b.currentState(), 1) << "stays on at the release";
    EXPECT_FALSE(b.isHandled());
    press(b, QPoint(20, 20));
    EXPECT_EQ(b.currentState(), 1) << "still on while pressed again";
    // Called while the finger is still down, so the two holds overlap. The call succeeds but emits
    // no second "pressed", which is why the log ends with two entries for two finger presses.
    EXPECT_EQ(b.press(), RES_NONE);
    release(b, QPoint(20, 20));
    EXPECT_EQ(b.currentState(), 1) << "the program still holds it";
    EXPECT_TRUE(b.isPressed());
    EXPECT_EQ(b.release(), RES_NONE);
    EXPECT_EQ(b.currentState(), 0) << "off when the last source lets go";
    EXPECT_EQ(value.current.toUInt32(), 0u);
    EXPECT_EQ(log.count("pressed"), 2) << "the program's press added nothing: " << log.join(",").toStdString();
}

// With three states, Cycle wraps from 2 back to 0, ToggleOnRelease alternates between 0 and 1, and
// Select stays on 1 when tapped again. Push reads 0 after each tap because the check comes after
// the release.
TEST_F(ButtonTest, TypesSwitchStatesAsTheirTableSays) {
    struct Case {
        PAButton::ButtonType type;
        std::vector<int> after;  // the state after each tap, from state 0
    } cases[] = {
        {PAButton::Cycle, {1, 2, 0, 1}},
        {PAButton::ToggleOnRelease, {1, 0, 1}},
        {PAButton::Select, {1, 1}},
        {PAButton::Push, {0, 0}},
    };
    for (const Case& c : cases) {
        // The state lives in the shared parameter, so the last value of one type would carry over
        // to the next. Cycle, for example, ends on 1.
        value.current = KVariant(0u);
        PAButton& b = button(c.type, 3);
        for (size_t i = 0; i < c.after.size(); ++i) {
            tap(b);
            EXPECT_EQ(b.currentState(), c.after[i]) << "type " << c.type << " tap " << i;
        }
        delete &b;
    }
    PAButton& b = button(PAButton::Push, 2);
    // 5 is outside the known types. The call must fail and leave the type as it was.
    EXPECT_EQ(b.setButtonType((PAButton::ButtonType)5), ERR);
    EXPECT_EQ(b.buttonType(), PAButton::Push);
}

// The distance is |dx| + |dy| from the touch-down point (20, 20). At (40, 30) it is 20 + 10 = 30,
// which is still allowed, and at (41, 30) it is 31, which cancels. After that the real release
// must not add "released".
TEST_F(ButtonTest, ADraggedPushCancelsAndReleasesNothing) {
    PAButton& b = button(PAButton::Push, 2);
    press(b, QPoint(20, 20));
    move(b, QPoint(40, 30));  // 30: still a press
    EXPECT_EQ(log, QStringList{"pressed"});
    move(b, QPoint(41, 30));  // 31
    release(b, QPoint(41, 30));
    EXPECT_EQ(log, (QStringList{"pressed", "cancelled"}));
    EXPECT_FALSE(b.isPressed());
    log.clear();
    tap(b);
    EXPECT_EQ(log, (QStringList{"pressed", "released"})) << "the next touch is a plain press again";
}

// With a wait set, the touch may turn out to be a scroll, so the press is held back. The same
// limit of 30 decides: going past it during the wait drops the press for good, while staying
// within it lets the press come when the wait ends.
TEST_F(ButtonTest, ScrollWaitPressesOnlyAFingerThatStaysPut) {
    struct Case {
        QPoint to;
        bool presses;
    } cases[] = {
        {QPoint(40, 31), false},  // |dx| + |dy| = 31: the list scrolls
        {QPoint(0, 9), false},    // 31 the other way
        {QPoint(40, 30), true},   // 30: a press once the wait ends
    };
    for (const Case& c : cases) {
        log.clear();
        parent.presses = 0;
        PAButton& b = button(PAButton::Push, 2, 300);
        press(b, QPoint(20, 20));
        // Qt hands a mouse press on to the parent widget when the child ignores it, so this count
        // shows that the button let the event through.
        EXPECT_EQ(parent.presses, 1) << "the enclosing list sees the touch too";
        EXPECT_TRUE(log.isEmpty()) << "no press before the wait ends";
        move(b, c.to);
        if (c.presses) {
            // Polls until the signal arrives, with 3 seconds as the upper limit, so a slow machine
            // does not fail the test.
            EXPECT_TRUE(rig::pumpUntil([&] { return !log.isEmpty(); }, 3000));
            EXPECT_EQ(log, QStringList{"pressed"});
        } else {
            // Longer than the 300 ms wait, so a press that was merely late would show up in the
            // log.
            runFor(450);
            EXPECT_TRUE(log.isEmpty()) << c.to.x() << "," << c.to.y();
        }
        release(b, c.to);
        delete &b;
    }
}

// The release comes before the 300 ms are over, so it has to deliver the held-back press first and
// then itself. The state switches before "pressed" is emitted. Running on for 400 ms passes the
// point where the wait would have ended.
TEST_F(ButtonTest, ATapInsideTheWaitPressesAndReleasesTogether) {
    PAButton& b = button(PAButton::Toggle, 2, 300);
    press(b, QPoint(20, 20));
    EXPECT_TRUE(log.isEmpty());
    release(b, QPoint(20, 20));
    EXPECT_EQ(log, (QStringList{"state", "pressed", "released"}));
    EXPECT_EQ(b.currentState(), 1);
    runFor(400);
    EXPECT_EQ(log.size(), 3) << "the stopped wait presses nothing later";
}

TEST_F(ButtonTest, ARefusedConfirmationKeepsTheState) {
    PAButton& b = button(PAButton::Toggle, 2);
    int asked = 0;
    // The answer travels back through the reference argument: false refuses the change. One tap
    // asks once, although it consists of a press and a release.
    QObject::connect(&b, &PAButton::confirmStateChange, [&](PAButton*, bool& consumed) {
        ++asked;
        consumed = false;
    });
    tap(b);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(b.currentState(), 0);
    EXPECT_FALSE(log.contains("state"));
    EXPECT_EQ(b.changeState(1, true), ERR);
    EXPECT_EQ(b.changeState(1, false), RES_NONE) << "without confirmation it switches";
    EXPECT_EQ(b.currentState(), 1);
    // Two states allow the indexes 0 and 1, so 2 and -1 are the nearest values outside on either
    // side.
    EXPECT_EQ(b.changeState(2, false), ERR);
    EXPECT_EQ(b.changeState(-1, false), ERR);
}

// There are three sources in turn: a bound parameter, whose value is matched against the state
// values, an address with no model behind it, which reads as -1, and the button's own index once
// useModel is off. In the last case a tap moves the index from 0 to 1 and leaves the parameter at
// the value it already had.
TEST_F(ButtonTest, StateComesFromTheModelOrTheButton) {
    PAButton& b = button(PAButton::Toggle, 2);
    value.current = KVariant(3u);
    EXPECT_EQ(b.currentState(), 0) << "a value matching no state reads as state 0";
    value.current = KVariant(1u);
    EXPECT_TRUE(b.isOnState());
    b.setParameterName(QStringLiteral("/Scripted/Nowhere:0/X:0"), 0, false);
    EXPECT_EQ(b.currentState(), -1) << "no model";
    EXPECT_EQ(b.changeState(1, false), RES_NONE) << "switches without writing";
    b.setUseModel(false);
    EXPECT_EQ(b.currentState(), 0);
    tap(b);
    EXPECT_EQ(b.currentState(), 1) << "its own state index";
    EXPECT_EQ(value.current.toUInt32(), 1u) << "the parameter is not written";
    EXPECT_EQ(b.setStateValue(5, KVariant(1u)), ERR);
}

// The probe at (5, 55) lies in the lower left corner of the 100 by 60 button, away from the title
// in the middle, so it reads the plain state colour.
TEST_F(ButtonTest, DrawsTheStateOfTheValueAndThePlaceholderWithoutStates) {
    PAButton& b = button(PAButton::Toggle, 2);
    b.setParameterName(addressOf(value), 0, false);
    struct Case {
        unsigned value;
        QColor centre;
    } cases[] = {{0, QColor("#0000FF")}, {1, QColor("#FF0000")}};
    for (const Case& c : cases) {
        value.current = KVariant(c.value);
        const QImage img = rig::grabWidget(b, rig::outputDir(), QString("button_state%1").arg(c.value));
        EXPECT_EQ(img.pixelColor(5, 55), c.centre) << c.value;
    }
    b.setParameterName(QStringLiteral("/Scripted/Nowhere:0/X:0"), 0, false);
    const QImage dim = rig::grabWidget(b, rig::outputDir(), "button_no_model");
    // Checked as a difference from the full colour, so the test does not depend on the exact
    // dimmed shade.
    EXPECT_NE(dim.pixelColor(5, 55), QColor("#0000FF")) << "without a model state 0 is drawn dimmed";
    b.clearStates();
    const QImage none = rig::grabWidget(b, rig::outputDir(), "button_no_states");
    EXPECT_NE(none.pixelColor(50, 30), QColor("#0000FF"));

    PABase base(&root);
    base.resize(20, 10);
    // The temporary string is gone at the end of this statement, before the widget is drawn. The
    // right colour in the grab therefore needs a copy made inside addState.
    EXPECT_EQ(base.addState(KVariant(1), PaintStateInfo::IMAGE_TYPE_COLOR, std::string("#00FF00").c_str()), 0);
    const QImage fill = rig::grabWidget(base, rig::outputDir(), "base_colour");
    EXPECT_TRUE(rig::allPixels(fill, QRect(0, 0, 20, 10), QColor("#00FF00"))) << "the colour path was copied";
    EXPECT_EQ(base.focusPolicy(), Qt::NoFocus);
}
