// The focusable value label: taps, focus pulse, frame states and the encoder.
#include <QSignalSpy>
#include <QTest>

#include "OrvaneGUI/Common/Widget_FocusableLabel.h"
#include "common_widgets_fixture.h"

using ORVANE::Widget_FocusableLabel;

namespace {

const char kDelay[] = "/Mixing/InputChannel:0/Delay:0/Time:0";

// A label on a placeholder widget that is bound to an input's delay time. The host owns the
// placeholder and the placeholder owns the label, so neither pointer is deleted here.
class FocusableLabel : public commonwidgets::CommonWidgets {
protected:
    void SetUp() override {
        CommonWidgets::SetUp();
        placeholder = new UIWidgets::PAWidget(host.get());
        placeholder->setGeometry(10, 10, 120, 40);
        // The placeholder gets its geometry and its parameter before the label is created, because
        // the label takes both over from it.
        placeholder->setParameterName(QString(kDelay), 0, false);
        label = new Widget_FocusableLabel(placeholder);
        host->show();
        // In Qt a widget has the focus only inside the active window, so without this line the
        // hasFocus checks would fail.
        QApplication::setActiveWindow(host.get());
    }
    // Press and release are separate so that a test can take the focus away between them.
    void tapPress() { QTest::mousePress(label, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10)); }
    void tapRelease() { QTest::mouseRelease(label, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10)); }

    UIWidgets::PAWidget* placeholder = nullptr;
    Widget_FocusableLabel* label = nullptr;
};

TEST_F(FocusableLabel, StandsOnItsPlaceholder) {
    EXPECT_EQ(label->parentWidget(), placeholder);
    // The position is relative to the placeholder, which is why it is (0, 0) although the
    // placeholder itself stands at (10, 10).
    EXPECT_EQ(label->geometry(), QRect(0, 0, 120, 40));
    EXPECT_EQ(label->parameterList(), placeholder->parameterList());
    // With this policy Qt does not give focus on a click, so the focus after a tap comes from the
    // label's own handling.
    EXPECT_EQ(label->focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(label->useModel());
    EXPECT_EQ(label->frameBgImage(Widget_FocusableLabel::FRAME_STATE_FRAMED).background,
              QString(":/Common/TextBox/textbox_bg"));
    EXPECT_EQ(label->timeLine().duration(), 2000);
    // For a QTimeLine a loop count of 0 means that it repeats until it is stopped.
    EXPECT_EQ(label->timeLine().loopCount(), 0);
    ASSERT_EQ(label->setTitle("1.5 ms"), 0);
    EXPECT_TRUE(label->title().isEmpty()) << "the parameter's text, none without an expression";
    ASSERT_EQ(label->setUseModel(false), 0);
    EXPECT_EQ(label->title(), QString("1.5 ms")) << "its own title";
    Widget_FocusableLabel bare(nullptr);
    EXPECT_EQ(bare.parentWidget(), nullptr);
}

// What counts is whether the label had the focus when it was pressed. The first tap brings the
// focus and starts the pulse, and a later one is reported on release.
TEST_F(FocusableLabel, SecondTapIsReported) {
    QSignalSpy reported(label, &Widget_FocusableLabel::releasedOnFocus);
    QSignalSpy focus(label, &Widget_FocusableLabel::focusChanged);
    tapPress();
    tapRelease();
    EXPECT_TRUE(label->hasFocus());
    EXPECT_EQ(reported.count(), 0) << "the first tap only focuses";
    ASSERT_EQ(focus.count(), 1);
    EXPECT_TRUE(focus.at(0).at(0).toBool());
    EXPECT_EQ(label->timeLine().state(), QTimeLine::Running);
    tapPress();
    tapRelease();
    ASSERT_EQ(reported.count(), 1);
    EXPECT_EQ(reported.at(0).at(0).value<Widget_FocusableLabel*>(), label);

    // Pressed while focused, the focus lost before the release: still reported.
    tapPress();
    label->clearFocus();
    EXPECT_EQ(label->timeLine().state(), QTimeLine::NotRunning);
    ASSERT_EQ(focus.count(), 2);
    EXPECT_FALSE(focus.at(1).at(0).toBool());
    tapRelease();
    EXPECT_EQ(reported.count(), 2);
    // A release without a press must not be reported, which shows that the mark set by the press
    // is used up by one release.
    tapRelease();
    EXPECT_EQ(reported.count(), 2) << "cleared by the release";
}

TEST_F(FocusableLabel, FrameStatesAndRecords) {
    const QColor frame = rig::placeholderColour(":/Common/TextBox/textbox_frame_focus");
    const QColor background = rig::placeholderColour(":/Common/TextBox/textbox_bg");
    // Looks at pixel (2, 2), which is covered by the frame as well as the background, so its
    // colour tells which of them was drawn on top.
    auto corner = [&](const char* name) { return QColor(rig::grabWidget(*label, outputDir(), name).pixel(2, 2)); };
    // State 0: the background, and the pulsing frame while focused.
    EXPECT_EQ(corner("label_state0").rgb(), background.rgb());
    label->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(label->hasFocus());
    // Puts the pulse at its start, where the frame is fully opaque. At any later moment the colour
    // would be a mix with the background.
    label->timeLine().setCurrentTime(0);
    const QColor framed = corner("label_state0_focused");
    EXPECT_NE(framed.rgb(), background.rgb()) << "the frame drawn over it";
    EXPECT_EQ(framed.rgb(), frame.rgb()) << "at value 0 the frame is opaque";

    // State 2: nothing behind the text, focused or not.
    ASSERT_EQ(label->changeFrameState(Widget_FocusableLabel::FRAME_STATE_NONE), 0);
    // Taken before the focus is cleared, so that the two pictures differ in nothing but the focus.
    const QColor focusedNone = corner("label_state2_focused");
    label->clearFocus();
    const QColor plainNone = corner("label_state2");
    EXPECT_EQ(focusedNone.rgba(), plainNone.rgba());
    EXPECT_NE(focusedNone.rgb(), frame.rgb());
    EXPECT_NE(focusedNone.rgb(), background.rgb());

    Widget_FocusableLabel::BG_IMAGE_INFO info;
    info.background = "#123456";
    info.backgroundType = UIWidgets::PaintStateInfo::IMAGE_TYPE_COLOR;
    EXPECT_EQ(label->setFrameBgImage((Widget_FocusableLabel::FRAME_STATE)3, info), (kerr_t)0x80000000);
    EXPECT_EQ(label->frameBgImage(Widget_FocusableLabel::FRAME_STATE_FRAMED).background,
              QString(":/Common/TextBox/textbox_bg"))
        << "a refused record changes nothing";
    // The record for state 1 is stored first and shown once the label changes to that state.
    EXPECT_EQ(label->setFrameBgImage(Widget_FocusableLabel::FRAME_STATE_PLAIN, info), 0);
    ASSERT_EQ(label->changeFrameState(Widget_FocusableLabel::FRAME_STATE_PLAIN), 0);
    EXPECT_EQ(corner("label_state1").rgb(), QColor("#123456").rgb());
}

// The opacity is 1 - 0.7 * value, so 0.5 gives 0.65 and 1 gives 0.3. The value rises for one
// second and falls for the next, so the pulse repeats without a jump.
TEST_F(FocusableLabel, FrameOpacityAlongThePulse) {
    const struct {
        int ms;
        double value, opacity;
    } kPoints[] = {{0, 0.0, 1.0}, {500, 0.5, 0.65}, {1000, 1.0, 0.3}, {1500, 0.5, 0.65}, {2000, 0.0, 1.0}};
    for (const auto& p : kPoints) {
        const double v = label->timeLine().valueForTime(p.ms);
        EXPECT_NEAR(v, p.value, 1e-9) << p.ms << " ms";
        EXPECT_NEAR(Widget_FocusableLabel::frameOpacity(v), p.opacity, 1e-9) << p.ms << " ms";
    }
}

// Sends one turn up and one down straight to the label and reads the stored delay. Only the
// direction is checked, so the step size may change freely.
TEST_F(FocusableLabel, EncoderStepsTheParameter) {
    ASSERT_GE(host->setModelValue(QString(kDelay), KVariant(100u)), 0);
    UIWidgets::HUIEncoderEvent up(UIWidgets::PanelId(0x08000000), 3, 0, false);
    QCoreApplication::sendEvent(label, &up);
    const unsigned after = host->modelValue(QString(kDelay)).toUInt32();
    EXPECT_GT(after, 100u);
    UIWidgets::HUIEncoderEvent down(UIWidgets::PanelId(0x08000000), -3, 0, true);
    QCoreApplication::sendEvent(label, &down);
    // Compared with the value after the first turn, not with the 100 from the start, so the size
    // of the second step does not matter.
    EXPECT_LT(host->modelValue(QString(kDelay)).toUInt32(), after);
}

}  // namespace
