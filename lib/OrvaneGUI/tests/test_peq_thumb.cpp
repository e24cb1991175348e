// The parametric-EQ thumbnail on input channel 0: the flat curve and its
// 0 dB line inside the clip, a +18 dB bell at its pinned point, the
// one-knob colours, icon and depth text, and the knob stepping the depth.
#include <QFontMetrics>
#include <QSignalSpy>

#include "OrvaneGUI/Common/Widget_ModuleThumbEQ.h"
#include "peq_fixture.h"

using ORVANE::Widget_ModuleThumbEQ;

namespace {

const char kPeqThumbCh[] = "/Mixing/InputChannel:0/PEQ:0";

class PeqThumb : public peqtest::Peq {
protected:
    void SetUp() override {
        Peq::SetUp();
        if (HasFatalFailure()) return;
        page = new peqtest::ThumbPage;
        page->setParent(host.get());
        thumb = new Widget_ModuleThumbEQ(page);
        ASSERT_EQ(thumb->setChInfo(page->channel), 0);
        (void)thumb->refreshAddress(true);
        host->show();
        ASSERT_NE(thumb->modelData(2), nullptr) << "bound through the container's #SEL_CH";
    }
    kerr_t set(const char* path, const KVariant& v) { return write(QString(kPeqThumbCh) + path, v); }
    // The body as drawn now.
    void record(rig::DrawRecorder& device) {
        QPainter p(&device);
        (void)thumb->paintBody(p);
    }
    static std::vector<rig::DrawCall> curves(const rig::DrawRecorder& d) { return callsOf(d, rig::DrawCall::Path); }
    peqtest::ThumbPage* page = nullptr;
    Widget_ModuleThumbEQ* thumb = nullptr;
};

TEST_F(PeqThumb, FlatCurveAndTheZeroLineInsideTheClip) {
    ASSERT_GE(set("/On:0", KVariant(1u)), 0);
    ASSERT_GE(set("/Bank:0/HPF:0/On:0", KVariant(0u)), 0);
    EXPECT_EQ(thumb->objectName(), QString("EQ"));
    EXPECT_EQ(thumb->size(), QSize(97, 62));
    EXPECT_EQ(thumb->viewName(), QString("View_SelChEQ"));
    rig::DrawRecorder device(QSize(97, 62));
    record(device);
    const auto lines = callsOf(device, rig::DrawCall::Lines);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].lines[0], QLineF(8, 31, 87, 31));
    EXPECT_EQ(lines[0].pen.color(), QColor("#bbbbbb"));
    EXPECT_TRUE(lines[0].clipping);
    EXPECT_EQ(lines[0].clip.boundingRect(), QRect(11, 8, 75, 46)) << "x 11 to 85, y 8 to 53";
    const auto paths = curves(device);
    ASSERT_EQ(paths.size(), 1u) << "EQ on: one summed curve";
    const QRectF shape = paths[0].path.boundingRect();
    EXPECT_EQ(shape.height(), 0.0) << "zero height along the 0 dB line";
    EXPECT_EQ(shape.left(), 8.0);
    EXPECT_EQ(shape.right(), 87.0);
    EXPECT_EQ(paths[0].pen.color(), QColor(105, 255, 0, 205));
    EXPECT_EQ(paths[0].brush.color(), QColor(105, 255, 0, 51));
    const auto marks = callsOf(device, rig::DrawCall::Pixmap);
    ASSERT_EQ(marks.size(), 3u);
    EXPECT_EQ(marks[1].rects[0].topLeft(), QPointF(53, 13)) << "the 1 kHz column";
    EXPECT_TRUE(callsOf(device, rig::DrawCall::Text).empty()) << "no depth while one-knob is off";
}

TEST_F(PeqThumb, BellPeakLooksAndOneKnobDepth) {
    ASSERT_GE(set("/On:0", KVariant(1u)), 0);
    ASSERT_GE(set("/Bank:0/HPF:0/On:0", KVariant(0u)), 0);
    ASSERT_GE(set("/Bank:0/BandL:0/Type:0", KVariant(0u)), 0);
    ASSERT_GE(set("/Bank:0/BandL:0/Frequency:0", KVariant(10000u)), 0);
    ASSERT_GE(set("/Bank:0/BandL:0/Gain:0", KVariant(1800)), 0);
    ASSERT_GE(set("/Bank:0/BandL:0/Q:0", KVariant(2000u)), 0);
    {
        rig::DrawRecorder device(QSize(97, 62));
        record(device);
        const auto paths = curves(device);
        ASSERT_EQ(paths.size(), 1u);
        const auto& grid = thumb->bandCurves();
        unsigned j = 0;
        while (grid.frequencies[j] < 1000.0) ++j;
        EXPECT_NEAR(yAt(paths[0].path, grid.indices[j] + 8), 31.0 - 18.0 * 23 / 20, 1e-5) << "10.3 at the pinned point";
    }

    // One-knob on: magenta while the EQ is on, pale pink and a dimmed depth
    // while it is off.
    QSignalSpy focus(thumb, &Widget_ModuleThumbEQ::refreshFocus);
    EXPECT_FALSE(thumb->canFocus());
    ASSERT_GE(writeTagged(QString(kPeqThumbCh) + "/Bank:0/OneKnob:0/On:0", KVariant(1u), 0x25), 0);
    ASSERT_EQ(focus.count(), 1);
    EXPECT_EQ(focus[0][0].value<uint8_t>(), 0x25);
    EXPECT_TRUE(thumb->canFocus());
    ASSERT_GE(set("/Bank:0/OneKnob:0/Depth:0", KVariant(30u)), 0);
    const struct {
        unsigned eqOn;
        QColor line;
        double textOpacity;
        int icon;  // pixmaps: three marks then the icon
    } kLooks[] = {{1, QColor(255, 0, 140, 205), 1.0, 3}, {0, QColor(217, 195, 208, 205), 0.3, 3}};
    for (const auto& look : kLooks) {
        ASSERT_GE(set("/On:0", KVariant(look.eqOn)), 0);
        rig::DrawRecorder device(QSize(97, 62));
        record(device);
        const auto paths = curves(device);
        ASSERT_FALSE(paths.empty());
        EXPECT_EQ(paths.back().pen.color(), look.line) << "EQ on " << look.eqOn;
        const auto texts = callsOf(device, rig::DrawCall::Text);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, QString("30%"));
        EXPECT_DOUBLE_EQ(texts[0].opacity, look.textOpacity);
        const QPointF at = texts[0].points[0];
        const double right = at.x() + QFontMetricsF(texts[0].font).horizontalAdvance(texts[0].text);
        EXPECT_NEAR(right, 90.0, 1.0) << "right-aligned in (40, 3)-(89, 26)";
        EXPECT_GT(at.y(), 3.0);
        EXPECT_LT(at.y(), 26.0);
        const auto pixmaps = callsOf(device, rig::DrawCall::Pixmap);
        ASSERT_GT((int)pixmaps.size(), look.icon);
        EXPECT_EQ(pixmaps[(size_t)look.icon].rects[0].topLeft(), QPointF(10, 6));
    }

    // The knob (element 8) steps the depth; other elements pass.
    UIWidgets::HUIEncoderEvent knob(UIWidgets::PanelId(0x20080000u), 2, 0, false);
    EXPECT_TRUE(QCoreApplication::sendEvent(thumb, &knob));
    notifyAll();
    EXPECT_EQ(read("/Mixing/InputChannel:0/PEQ:0/Bank:0/OneKnob:0/Depth:0").toUInt32(), 32u);
    UIWidgets::HUIEncoderEvent other(UIWidgets::PanelId(0x00070000u), 2, 0, false);
    EXPECT_FALSE(QCoreApplication::sendEvent(thumb, &other));
    EXPECT_EQ(read("/Mixing/InputChannel:0/PEQ:0/Bank:0/OneKnob:0/Depth:0").toUInt32(), 32u);
}

}  // namespace
