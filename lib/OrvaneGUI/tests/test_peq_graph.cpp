// The panel's response graph: one redraw per cache tick whatever the number
// of writes, the gain map of a +18 dB bell, analyser bars on the console
// only (with the channel's EQ output as source) and the background cycle.
#include <QtTest/QTest>

#include "OrvaneCore/OrvaneMeterPool.h"
#include "peq_fixture.h"

using ORVANE::APPLICATION_EDITOR;
using ORVANE::APPLICATION_FIRMWARE;
using ORVANE::OrvaneChInfo;
using ORVANE::Widget_SelChModuleEQ;

namespace {

using PeqGraph = peqtest::PeqPanel;

// The first half counts redraws around a burst of writes, the second draws the curve into a
// recorder and checks it against numbers.
TEST_F(PeqGraph, WritesBetweenTicksCostOneRedrawAndTheBellPeaks) {
    bind(OrvaneChInfo(OrvaneChInfo::CH_CAT_INPUT, 0, false));
    ASSERT_GE(set("/On:0", KVariant(1u)), 0);
    // With the high-pass off and the other gain at 0, the sum curve is the bell by itself.
    ASSERT_GE(set("/Bank:0/HPF:0/On:0", KVariant(0u)), 0);
    // Lets the redraw caused by the binding finish. Otherwise it would be counted with the one for
    // the burst.
    ASSERT_TRUE(rig::pumpUntil([&] { return !panel->graphDirty(); }, 5000));
    const unsigned before = panel->graphRedraws();
    // Ten writes from 0 to 900 mark the graph dirty, yet the counter may rise by one in total.
    for (int i = 0; i < 10; ++i) ASSERT_GE(set("/Bank:0/Band:0/Gain:0", KVariant(100 * i)), 0);
    EXPECT_TRUE(panel->graphDirty());
    EXPECT_EQ(panel->graphRedraws(), before) << "nothing drawn before the tick";
    ASSERT_TRUE(rig::pumpUntil([&] { return !panel->graphDirty(); }, 5000));
    EXPECT_EQ(panel->graphRedraws(), before + 1);

    // Frequencies are stored in tenths of a hertz and gains in hundredths of a decibel: this is 1
    // kHz at +18 dB.
    bell("BandL", 10000, 1800);
    // The burst left this band at 900, or +9 dB, which would add to the bell.
    ASSERT_GE(set("/Bank:0/Band:0/Gain:0", KVariant(0)), 0);
    rig::DrawRecorder device(QSize(434, 279));
    {
        QPainter p(&device);
        ASSERT_EQ(panel->drawGraph(p), 0);
    }
    const auto paths = callsOf(device, rig::DrawCall::Path);
    ASSERT_EQ(paths.size(), 1u) << "EQ on, nothing selected: the sum alone";
    // The grid gives the column whose frequency is the first at or above 1 kHz. The plot begins at
    // x 8, hence the offset added to it below.
    const auto& grid = panel->bandCurves();
    unsigned j = 0;
    while (grid.frequencies[j] < 1000.0) ++j;
    // The plot is 214 pixels high from y 27, with 0 dB in the middle at 107 and 20 dB per half. 18
    // / 20 * 107 is 96.3, plus 107 is 203.3, and 241 - 203.3 gives 37.7.
    EXPECT_NEAR(yAt(paths[0].path, grid.indices[j] + 8), 27 + 214 - (18.0 / 20 * 107 + 107), 1e-4) << "y 37.7";
    const QRectF shape = paths[0].path.boundingRect();
    EXPECT_EQ(shape.left(), 8.0);
    EXPECT_EQ(shape.right(), 428.0) << "one column before the 20 kHz point";
    // A QRect made of two points includes both, so the clip is 422 wide and 254 high.
    EXPECT_EQ(paths[0].clip.boundingRect(), QRect(QPoint(8, 7), QPoint(429, 260)));
    EXPECT_EQ(grid.frequencies.back(), 20000.0);
}

// Runs each test once as editor and once as firmware. The application type is set after the base
// setup and before a test binds a channel.
class PeqGraphApp : public peqtest::PeqPanel, public ::testing::WithParamInterface<ORVANE::ApplicationType> {
protected:
    void SetUp() override {
        peqtest::PeqPanel::SetUp();
        setApplication(GetParam());
    }
    bool firmware() const { return GetParam() == APPLICATION_FIRMWARE; }
};

TEST_P(PeqGraphApp, AnalyserBarsOnTheConsoleOnly) {
    // Cleared first, so that a target found after the binding was written by it. In the editor it
    // must stay 0.
    ASSERT_GE(write(QString("/Volatile/Meter:0/RTA:0/Target:0"), KVariant(0u)), 0);
    bind(OrvaneChInfo(OrvaneChInfo::CH_CAT_INPUT, 0, false));
    EXPECT_EQ(read("/Volatile/Meter:0/RTA:0/Target:0").toUInt32(), firmware() ? 0x03C18000u : 0u)
        << "the analyser listens to EQ output 0 of input channel 0";
    ORVANE::OrvaneMeterPool& pool = ORVANE::OrvaneMeterPool::getInstance();
    const METERPOOL::MeterPool::MeterInfo* rta = pool.getMeterInfo(71);
    ASSERT_NE(rta, nullptr);
    ASSERT_GE(pool.clearAllData(), 0);
    // Sized by the meter's own count, with silence everywhere but in the first four bars.
    std::vector<uint8_t> levels(rta->count(), 0);
    levels[0] = 126;
    levels[1] = 66;
    levels[2] = 65;
    levels[3] = 200;
    ASSERT_GE(pool.setDataList(71, 0, levels.data(), (unsigned)levels.size(), false), 0);
    const struct {
        unsigned offset;
        // At offset 0 the level 65 gives no bar, 66 gives one pixel and 126 the full 242, which
        // 200 does not exceed. An offset of 60 lifts all four to full height.
        int bars[4];
    } kCases[] = {{0, {242, 1, 0, 242}}, {60, {242, 242, 242, 242}}};
    for (const auto& c : kCases) {
        ASSERT_GE(write(QString("/ConsoleSetup/Preference:0/RTA:0/Offset:0"), KVariant(c.offset)), 0);
        rig::DrawRecorder device(QSize(434, 279));
        {
            QPainter p(&device);
            (void)panel->drawGraphBackground(*panel->graph(), p);
        }
        std::vector<QRectF> bars;
        // Bars are recognised among the drawn pixmaps by their width of 11.
        for (const auto& call : callsOf(device, rig::DrawCall::Pixmap))
            if (call.rects[0].width() == 11) bars.push_back(call.rects[0]);
        if (!firmware()) {
            EXPECT_TRUE(bars.empty()) << "no analyser in the editor";
            continue;
        }
        // A bar that was not drawn counts as height 0, as the third one may at offset 0.
        std::vector<int> heights(4, 0);
        for (const QRectF& r : bars) {
            // Bars stand 14 pixels apart from x 3, so a left edge of 17 is bar 1. The division
            // cuts off remainders, so the next line checks that the edge lies exactly on that
            // raster.
            const int i = (int)((r.left() - 3) / 14);
            EXPECT_EQ(r.left(), 3 + 14 * i);
            EXPECT_EQ(r.bottom(), 256.0) << "bars stand on y 256";
            if (i < 4) heights[(size_t)i] = (int)r.height();
        }
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(heights[(size_t)i], c.bars[i]) << "offset " << c.offset << " bar " << i << " (saturated, not wrapped)";
    }
    // The pool is shared by the whole process, so the levels must not stay behind for other tests.
    ASSERT_GE(pool.clearAllData(), 0);
}

TEST_P(PeqGraphApp, PressesBelowTheCurvesCycleTheBackground) {
    bind(OrvaneChInfo(OrvaneChInfo::CH_CAT_INPUT, 0, false));
    EXPECT_EQ(panel->backgroundMode(), 1u);
    // The analyser's timer runs in mode 1 alone, and both applications start in that mode.
    EXPECT_NE(panel->rtaTimer(), 0);
    // Four presses go once round the firmware's cycle of three and one step further. In the editor
    // they go twice round its cycle of two.
    const std::vector<unsigned> want = firmware() ? std::vector<unsigned>{2, 0, 1, 2} : std::vector<unsigned>{2, 0, 2, 0};
    std::vector<unsigned> seen;
    for (size_t i = 0; i < want.size(); ++i) {
        // Far from every handle, inside (0, 156)-(433, 269).
        QTest::mousePress(panel->graph(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 265));
        QTest::mouseRelease(panel->graph(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 265));
        seen.push_back(panel->backgroundMode());
        EXPECT_EQ(panel->rtaTimer() != 0, seen.back() == 1u);
    }
    EXPECT_EQ(seen, want) << "the editor skips the analyser: 1, 2, 0, 2, 0";
    // Above y 156 nothing cycles.
    const unsigned mode = panel->backgroundMode();
    QTest::mousePress(panel->graph(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 20));
    QTest::mouseRelease(panel->graph(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 20));
    EXPECT_EQ(panel->backgroundMode(), mode);
}

INSTANTIATE_TEST_SUITE_P(Apps, PeqGraphApp, ::testing::Values(APPLICATION_EDITOR, APPLICATION_FIRMWARE),
                         [](const ::testing::TestParamInfo<ORVANE::ApplicationType>& i) {
                             return std::string(i.param == APPLICATION_EDITOR ? "Editor" : "Firmware");
                         });

}  // namespace
