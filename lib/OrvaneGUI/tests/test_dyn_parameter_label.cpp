// The parameter label: title and value places, colours and fonts, the dimmed
// look of a disabled or unbound label with its focus frame still pulsing,
// and "#SEL_CH" left to the screen without a channel of its own.
#include <QFontMetrics>
#include <QPainter>

#include "OrvaneGUI/Common/Widget_ParameterLabel.h"
#include "dynamics_fixture.h"

using ORVANE::OrvaneChInfo;
using ORVANE::Widget_ParameterLabel;

namespace {

// Ends up under "/Mixing/InputChannel:0" for the screen's channel, or under another input once the
// label has a channel of its own; the part after "#SEL_CH" stays as written.
const char kLabelAddress[] = "#SEL_CH/Comp:0/Bank:0/Compressor:0/Threshold:0";

class ParameterLabel : public dynamicstest::Dynamics {
protected:
    Widget_ParameterLabel* make() {
        auto* l = new Widget_ParameterLabel(screen);
        l->setParameterName(QString(kLabelAddress), 0, true);
        (void)l->setTitle(QStringLiteral("THRESH"));
        l->setGeometry(190, 8, 54, 39);
        l->show();
        return l;
    }
    // The recorder has the label's own 54 x 39 size, so the recorded points are in label
    // coordinates, with x 0 at its left edge.
    static std::vector<rig::DrawCall> record(Widget_ParameterLabel& l) {
        rig::DrawRecorder device(QSize(54, 39));
        l.render(&device);
        return device.calls;
    }
    // Returns the first match as a pointer into the caller's list, so that list has to stay alive
    // while the result is used; null means the text was not drawn.
    static const rig::DrawCall* text(const std::vector<rig::DrawCall>& calls, const QString& t) {
        for (const auto& c : calls)
            if (c.kind == rig::DrawCall::Text && c.text == t) return &c;
        return nullptr;
    }
};

TEST_F(ParameterLabel, TitleLeftValueRightDimmedWhenDisabled) {
    ASSERT_GE(write("/Mixing/InputChannel:0/Comp:0/Bank:0/Compressor:0/Threshold:0", KVariant((int32_t)-1200)), 0);
    Widget_ParameterLabel* l = make();
    EXPECT_EQ(l->objectName(), QString("Widget_ParameterLabel"));
    EXPECT_FALSE(l->useModel());
    // Read back from the label, so the test depends on where the value is drawn and not on how
    // -1200 is formatted.
    const QString value = l->valueText();
    ASSERT_FALSE(value.isEmpty());
    for (bool enabled : {true, false}) {
        l->setEnabled(enabled);
        const auto calls = record(*l);
        const rig::DrawCall* title = text(calls, "THRESH");
        const rig::DrawCall* shown = text(calls, value);
        ASSERT_NE(title, nullptr);
        ASSERT_NE(shown, nullptr);
        const double dim = enabled ? 1.0 : 0.3;
        EXPECT_DOUBLE_EQ(title->opacity, dim);
        EXPECT_DOUBLE_EQ(shown->opacity, dim);
        EXPECT_EQ(title->pen.color(), QColor("#bebebe"));
        EXPECT_EQ(shown->pen.color(), QColor(Qt::white));
        EXPECT_NEAR(title->points[0].x(), 2.0, 0.5) << "left from x 2";
        EXPECT_GE(title->points[0].y(), 3.0);
        EXPECT_LE(title->points[0].y(), 15.0);
        // The recorded point is the left end of the text, so its right end is that x plus the
        // advance in the font it was drawn with.
        const double right = shown->points[0].x() + QFontMetricsF(shown->font).horizontalAdvance(value);
        EXPECT_NEAR(right, 50.0, 1.5) << "right-aligned in x 0..49";
        EXPECT_GT(shown->points[0].y(), 15.0);
        EXPECT_LE(shown->points[0].y(), 37.0);
    }

    // Focused and unbound: the texts dimmed, the frame pulsing at its full range.
    l->hide();
    // Built by hand because make() would set an address; without one the label is unbound. The
    // first label is hidden since both take the same place.
    l = new Widget_ParameterLabel(screen);
    (void)l->setTitle(QStringLiteral("THRESH"));
    l->setGeometry(190, 8, 54, 39);
    l->show();
    l->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(focusOn(l));
    // Stopped so that the value read into t is still the one used when the label is rendered.
    l->timeLine().setPaused(true);
    l->timeLine().setCurrentTime(500);
    const double t = l->timeLine().currentValue();
    // Near 0 the frame's opacity would be almost 1 and the check below would say little about the
    // pulse.
    ASSERT_GT(t, 0.1);
    const auto calls = record(*l);
    ASSERT_NE(text(calls, "THRESH"), nullptr);
    EXPECT_DOUBLE_EQ(text(calls, "THRESH")->opacity, 0.3);
    bool frame = false;
    for (const auto& c : calls)
        if (c.kind == rig::DrawCall::Pixmap || c.kind == rig::DrawCall::Image) {
            frame = true;
            // The opacity falls from 1.0 at t 0 to 0.3 at t 1; at t 0.5 it is 0.65. Multiplying it
            // by the texts' 0.3 as well would give 0.195 and fail here.
            EXPECT_NEAR(c.opacity, (1 - t) * 0.7 + 0.3, 1e-6);
        }
    // Without this the loop would pass even if no frame had been drawn.
    EXPECT_TRUE(frame);
    (void)rig::grabWidget(*l, dir(), "parameter_label_focused_unbound");
}

TEST_F(ParameterLabel, ChannelOfItsOwnOrTheScreens) {
    Widget_ParameterLabel* l = make();
    EXPECT_EQ(l->addressCache(0).evaluatedAddress,
              QString("/Mixing/InputChannel:0/Comp:0/Bank:0/Compressor:0/Threshold:0"))
        << "the screen's channel";
    // The second argument picks the input: 3 here gives InputChannel:3. It replaces the screen's
    // channel for this label.
    ASSERT_EQ(l->setChInfo(OrvaneChInfo(3, 3, false)), 0);
    EXPECT_EQ(l->addressCache(0).evaluatedAddress,
              QString("/Mixing/InputChannel:3/Comp:0/Bank:0/Compressor:0/Threshold:0"));
    // A channel of -1 gives up the label's own one, so the address falls back to the screen's
    // input 0.
    ASSERT_EQ(l->setChInfo(OrvaneChInfo(-1, -1, false)), 0);
    EXPECT_EQ(l->addressCache(0).evaluatedAddress,
              QString("/Mixing/InputChannel:0/Comp:0/Bank:0/Compressor:0/Threshold:0"));

    // Unbound: dimmed as a disabled one.
    Widget_ParameterLabel unbound(screen);
    (void)unbound.setTitle(QStringLiteral("NONE"));
    // A size is enough here, as QWidget::render() also draws a widget that was never shown.
    unbound.resize(54, 39);
    const auto calls = record(unbound);
    const rig::DrawCall* title = text(calls, "NONE");
    ASSERT_NE(title, nullptr);
    EXPECT_DOUBLE_EQ(title->opacity, 0.3);
}

}  // namespace
