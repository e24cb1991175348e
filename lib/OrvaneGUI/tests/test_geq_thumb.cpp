// The graphic-EQ thumbnail's band indicators, scaled by band 0's range.
#include "OrvaneGUI/Common/Widget_ModuleThumbGEQ.h"
#include "geq_panel_fixture.h"

using namespace geqpanel;

namespace {

// Adds nothing to the shared fixture; it only gives these tests a suite name of their own.
class GeqThumb : public GeqPanel {};

TEST_F(GeqThumb, IndicatorsStandByGainAndBand0Range) {
    const struct {
        int value, y;
    } kCases[] = {{1500, 11}, {-1500, 49}, {750, 21}, {-1, 30}, {0, 30}};
    // The range runs from y 49 at its minimum up to y 11 at its maximum, 38 pixels of travel. 750
    // stands three quarters up: 49 - 28.5 = 20.5, expected as 21; -1 still lands on the centre,
    // 30.
    for (const auto& c : kCases) EXPECT_EQ(Widget_ModuleThumbGEQ::indicatorY(c.value, -1500, 1500), c.y) << c.value;
    // A tenth of the range with a tenth of the value gives the same y as 750 above, so only the
    // proportion counts.
    EXPECT_EQ(Widget_ModuleThumbGEQ::indicatorY(75, -150, 150), 21);

    Widget_ModuleThumbGEQ thumb(host.get(), 0);
    ASSERT_EQ(thumb.setChInfo(OrvaneChInfo(OrvaneChInfo::CH_CAT_AUX, 3, 0)), 0);
    EXPECT_EQ(thumb.viewName(), QString("View_SelChGEQ"));
    setGain(0, 1500);
    setGain(1, -1500);
    setGain(2, 750);
    setGain(3, -1);
    rig::DrawRecorder device(QSize(97, 62));
    {
        QPainter p(&device);
        ASSERT_EQ(thumb.paintBody(p), 0);
    }
    std::vector<QRectF> targets;
    for (const rig::DrawCall& c : device.calls)
        if (c.kind == rig::DrawCall::Pixmap && !c.rects.empty()) targets.push_back(c.rects[0]);
    ASSERT_EQ(targets.size(), 32u) << "the background and 31 indicators";
    const int ys[4] = {11, 49, 21, 30};
    for (unsigned i = 0; i < 31; ++i) {
        // Bands stand 2 pixels apart from x 17, so band 30 is at 77; entry 0 is the background,
        // hence i + 1.
        EXPECT_EQ(targets[i + 1].x(), 17 + 2 * (int)i) << i;
        if (i < 4) EXPECT_EQ(targets[i + 1].y(), ys[i]) << i;
    }
    (void)rig::grabWidget(thumb, rig::outputDir() + "/geq_panel", "thumb");
}

TEST_F(GeqThumb, WithoutBand0RangeOnlyTheBackground) {
    // An input channel has no graphic EQ.
    Widget_ModuleThumbGEQ thumb(host.get(), 0);
    ASSERT_EQ(thumb.setChInfo(OrvaneChInfo(OrvaneChInfo::CH_CAT_INPUT, 0, 0)), 0);
    rig::DrawRecorder device(QSize(97, 62));
    QPainter p(&device);
    // The background is drawn before the call fails, so one recorded call is left.
    EXPECT_EQ(thumb.paintBody(p), (kerr_t)0x80000000);
    p.end();
    EXPECT_EQ(device.calls.size(), 1u);
}

}  // namespace
