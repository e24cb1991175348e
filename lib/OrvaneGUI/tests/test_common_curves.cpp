// Transfer curves of the compressor family: coefficients, curve points,
// polygon, the parameter slots and the module panel's meter dot.
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include <QPainter>

#include "OrvaneGUI/Common/Widget_CompCurve.h"
#include "common_widgets_fixture.h"

using ORVANE::Widget_AbstractCurve;
using ORVANE::Widget_CompCurve;

namespace {

// Helpers for building curves and reading their results. The curves get the host as parent, so a
// test need not delete them. One that is deleted earlier through a unique_ptr removes itself from
// its parent.
class Curves : public commonwidgets::CommonWidgets {
protected:
    Widget_CompCurve* curve(Widget_AbstractCurve::VIEWTYPE view, Widget_CompCurve::CompType type, QRectF graph) {
        return new Widget_CompCurve(host.get(), view, type, graph);
    }
    Widget_CompCurve* modulePanelCurve() {
        // The graph is 144 pixels wide and high for a range of 90 dB, from -72 to +18, so one dB
        // is 1.6 pixels. A level L sits at x = 2 + (L + 72) * 1.6 and y = 150 - (L + 72) * 1.6.
        // The pixel values expected in the tests below follow from this.
        Widget_CompCurve* c = curve(Widget_AbstractCurve::VIEWTYPE_MODULE, Widget_CompCurve::type_compressor,
                                    QRectF(2, 6, 144, 144));
        c->resize(148, 152);
        return c;
    }
    // A module panel curve bound to input 1's compressor and shown, at
    // -20 dB, 4:1, hard knee and no gain; null when a write fails.
    Widget_CompCurve* shownCompressorCurve();
    static std::vector<double> ys(const Widget_CompCurve& c, int t, int code, int knee, int gain, bool expander) {
        // Both buffers must hold pointCount() entries before the call, because the curve receives
        // bare pointers without a length. The x values are needed for the call but not returned.
        std::vector<double> x((size_t)c.pointCount()), y((size_t)c.pointCount());
        const kerr_t rc = expander ? c.getExpanderCaclData(t, code, knee, gain, x.data(), y.data())
                                   : c.getCompressorCaclData(t, code, knee, gain, x.data(), y.data());
        // An EXPECT, because googletest's ASSERT macros cannot be used in a function that returns
        // a value.
        EXPECT_EQ(rc, 0);
        return y;
    }
    static std::vector<rig::DrawCall> calls(rig::DrawRecorder& device, rig::DrawCall::Kind kind) {
        std::vector<rig::DrawCall> out;
        for (const rig::DrawCall& c : device.calls)
            if (c.kind == kind) out.push_back(c);
        return out;
    }
};

const char kThreshold[] = "/Mixing/InputChannel:0/Comp:0/Bank:0/Compressor:0/Threshold:0";
const char kRatio[] = "/Mixing/InputChannel:0/Comp:0/Bank:0/Compressor:0/Ratio:0";
const char kKnee[] = "/Mixing/InputChannel:0/Comp:0/Bank:0/Compressor:0/Knee:0";
const char kGain[] = "/Mixing/InputChannel:0/Comp:0/Bank:0/Compressor:0/Gain:0";
const char kOneKnob[] = "/Mixing/InputChannel:0/Comp:0/Bank:0/OneKnob:0/On:0";
const char kOn[] = "/Mixing/InputChannel:0/Comp:0/On:0";

// The slot numbers are fixed: 1 threshold, 2 ratio, 3 knee, 4 gain, 5 one-knob and 6 on. Swapping
// two of them would feed a value to the wrong part of the curve.
void bindCompressor(Widget_CompCurve& c) {
    c.setParameterName(QString(kThreshold), 1, false);
    c.setParameterName(QString(kRatio), 2, false);
    c.setParameterName(QString(kKnee), 3, false);
    c.setParameterName(QString(kGain), 4, false);
    c.setParameterName(QString(kOneKnob), 5, false);
    c.setParameterName(QString(kOn), 6, false);
}

Widget_CompCurve* Curves::shownCompressorCurve() {
    Widget_CompCurve* c = modulePanelCurve();
    bindCompressor(*c);
    // Host and curve are shown before the writes, since changes reach shown widgets only.
    host->show();
    c->show();
    // Levels are stored in hundredths of a dB and ratios in tenths, so -2000 is -20 dB and 40 is
    // 4:1. The length 5 for HARD counts the terminating zero. The first failed write ends the
    // chain and gives null, which callers must check.
    const bool written = write(kThreshold, KVariant(-2000)) >= 0 && write(kRatio, KVariant((unsigned char)40)) >= 0 &&
                         host->setModelValue(QString(kKnee), KVariant("HARD", 5)) >= 0 && write(kGain, KVariant(0)) >= 0;
    return written ? c : nullptr;
}

TEST(CurveCoefficients, RatioCodesAndKneeTexts) {
    const struct {
        int code;
        double compressor;
    } kCompressor[] = {{10, 0.0}, {20, 0.5}, {40, 0.75}, {15, 1.0 / 3.0}, {255, 1.0},
                       {0, 0.0},  {-5, 0.0}, {300, 1.0}};
    // The coefficient is 1 - 10 / code, the share of the excess that is taken away: 40 gives 1 -
    // 0.25 = 0.75. Codes below 10 count as 10 and codes above 255 as 255, where the result is
    // exactly 1.0 and not the 0.96 of the formula.
    for (const auto& row : kCompressor)
        EXPECT_DOUBLE_EQ(Widget_CompCurve::getCompressorCoefR(row.code), row.compressor) << "code " << row.code;
    const struct {
        int code;
        double expander;
    } kExpander[] = {{20, -1.0}, {40, -3.0}, {10, 0.0}, {0, 0.0}, {255, 1.0}, {300, 1.0}};
    // The expander uses 1 - code / 10, so 20 gives -1 and 40 gives -3. Code 255 is a case of its
    // own with 1.0, where the formula would give -24.5.
    for (const auto& row : kExpander)
        EXPECT_DOUBLE_EQ(Widget_CompCurve::getExpanderCoefR(row.code), row.expander) << "code " << row.code;
    const struct {
        const char* text;
        int knee;
    } kKnees[] = {{"HARD", 0}, {"SOFT-5", 5}, {"SOFT-2", 2}, {"soft-2", 2}, {"hard", 2}, {"", 2}, {"SOFT-9", 2}};
    // The texts are matched exactly, including case. Anything unknown, even an empty text or a
    // lower-case "hard", counts as knee 2.
    for (const auto& row : kKnees) EXPECT_EQ(Widget_CompCurve::getKneeValue(row.text), row.knee) << row.text;
    // The knee width is twice the knee value after limiting it to 0 to 5, so 9 becomes 5 and gives
    // 10, and -1 becomes 0.
    EXPECT_DOUBLE_EQ(Widget_CompCurve::getCompressorCoefK(9), 10.0) << "knee limited to 5";
    EXPECT_DOUBLE_EQ(Widget_CompCurve::getCompressorCoefK(-1), 0.0);
}

// Checks single levels against values worked out by hand, first for the hard knee, then across the
// soft knee, and finally for ratio codes out of range.
TEST_F(Curves, SinglePointsAndTheSoftKnee) {
    Widget_CompCurve* c = curve(Widget_AbstractCurve::VIEWTYPE_PAGE, Widget_CompCurve::type_compressor,
                                QRectF(0, 3, 180, 180));
    double in = 0, out = 0;
    ASSERT_EQ(c->CalcCompressor(-20, 40, 0, 0, &in, &out), 0);
    // An input of 0 dB is 20 dB above the threshold. At 4:1 three quarters of that go, so 0 - 20 *
    // 0.75 = -15.
    EXPECT_DOUBLE_EQ(out, -15.0);
    // Either pointer may be the missing one. The compressor is tried without its input and the
    // expander without its output, and both calls are refused.
    EXPECT_EQ(c->CalcCompressor(-20, 40, 0, 0, nullptr, &out), (kerr_t)0x80000000);
    EXPECT_EQ(c->CalcExpander(-20, 40, 0, 0, &in, nullptr), (kerr_t)0x80000000);
    in = -30;
    ASSERT_EQ(c->CalcExpander(-20, 20, 0, 3, &in, &out), 0);
    // The input is 10 dB below the threshold and the coefficient is -1, so another 10 dB are lost:
    // -30 - 10 + 3 of gain gives -37.
    EXPECT_DOUBLE_EQ(out, 3 + -30 + 10 * -1.0) << "below the threshold the expander falls away";

    // Knee 5 (W 10) and 4:1: the 1:1 line up to -30 dB, the 4:1 line from
    // -10 dB, continuous at both ends.
    auto y = [&](double x) {
        double o = 0;
        EXPECT_EQ(c->CalcCompressor(-20, 40, 5, 0, &x, &o), 0);
        return o;
    };
    // A step of 1e-7 into the knee may move the output by no more than about 1e-6. A jump where
    // the knee meets a straight line would be far larger and fail.
    const double eps = 1e-7;
    EXPECT_DOUBLE_EQ(y(-40), -40);
    EXPECT_NEAR(y(-30), -30, 1e-12);
    EXPECT_NEAR(y(-30 + eps), -30 + eps, 1e-6);
    EXPECT_LT(y(-25), -25) << "inside the knee the curve bends";
    // At the upper end of the knee the input is 10 dB above the threshold, so the 4:1 line gives
    // -10 - 7.5 = -17.5.
    EXPECT_NEAR(y(-10), -10 - 10 * 0.75, 1e-12);
    EXPECT_NEAR(y(-10 - eps), y(-10), 1e-6);
    EXPECT_DOUBLE_EQ(y(0), -20 * 0.75 - 0) << "on the 4:1 line: " << y(0);
    // Codes outside the store's range, given to the curve directly.
    in = 0;
    ASSERT_EQ(c->CalcCompressor(-20, 0, 0, 2, &in, &out), 0);
    EXPECT_DOUBLE_EQ(out, 2.0) << "code 0 acts as 10: the 1:1 line shifted by the gain";
    ASSERT_EQ(c->CalcCompressor(-20, -5, 0, 0, &in, &out), 0);
    EXPECT_DOUBLE_EQ(out, 0.0);
    ASSERT_EQ(c->CalcCompressor(-20, 300, 0, 0, &in, &out), 0);
    EXPECT_DOUBLE_EQ(out, -20.0) << "300 acts as 255: flat above the threshold";
}

TEST_F(Curves, GraphRectangleLimitsAndPolygon) {
    const struct {
        double width, height, keptWidth, keptHeight;
    } kRects[] = {{-5, 50, 90, 50}, {500, 144, 400, 144}, {144, -1, 144, 90}, {180, 401, 180, 400}};
    // Each side is limited separately: a negative one becomes 90 and one above 400 becomes 400,
    // while the position is kept. The scales must come from the limited sides, so a width of 500
    // gives 400 / 90 pixels per dB.
    for (const auto& row : kRects) {
        std::unique_ptr<Widget_CompCurve> c(curve(Widget_AbstractCurve::VIEWTYPE_PAGE,
                                                  Widget_CompCurve::type_compressor,
                                                  QRectF(1, 2, row.width, row.height)));
        EXPECT_EQ(c->graphRect(), QRectF(1, 2, row.keptWidth, row.keptHeight)) << row.width << "x" << row.height;
        EXPECT_DOUBLE_EQ(c->horizontalScale(), row.keptWidth / 90);
        EXPECT_DOUBLE_EQ(c->verticalScale(), row.keptHeight / 90);
    }

    Widget_CompCurve* c = modulePanelCurve();
    EXPECT_EQ(c->objectName(), QString("widget_GateCurve"));
    EXPECT_TRUE(c->polygon().isEmpty()) << "no curve before the first computation";
    // One point for each of the 144 pixel columns and one more for the closing edge.
    ASSERT_EQ(c->pointCount(), 145);
    const std::vector<double> y = ys(*c, -20, 40, 0, 0, false);
    // The first point is the left edge at -72 dB, below the threshold and without gain, so the
    // output equals the input.
    EXPECT_DOUBLE_EQ(y[0], -72.0);
    QPolygonF polygon;
    ASSERT_EQ(c->makePolygon(polygon, y.data()), 0);
    // Point 0 lies at -72 dB, right on the bottom edge, and adds nothing of its own. The other 144
    // points and the two corners make 146.
    ASSERT_EQ(polygon.size(), 144 + 2) << "columns 1 to 144 and the two bottom corners";
    EXPECT_EQ(polygon.first(), QPointF(2, 150)) << "starts at the bottom-left corner";
    EXPECT_EQ(polygon.last(), QPointF(146, 150));
    // A null array is refused, and the polygon is emptied as well, so the 146 points from before
    // do not survive the failed call.
    EXPECT_EQ(c->makePolygon(polygon, nullptr), (kerr_t)0x80000000);
    EXPECT_TRUE(polygon.isEmpty());
    // A curve below -72 dB leaves no points of its own.
    const std::vector<double> low = ys(*c, -20, 10, 0, -91, false);
    // With a gain of -91 dB even the right end at +18 dB comes out at -73, under the bottom of the
    // graph. What remains are the two corners.
    ASSERT_EQ(c->makePolygon(polygon, low.data()), 0);
    EXPECT_EQ(polygon.size(), 2);
}

// Checks how each type uses the bound slots. The compressor takes all six, the leveler has its own
// ratio and knee but takes the gain, and the de-esser replaces ratio, knee and gain with fixed
// values.
TEST_F(Curves, SlotsDriveTheCurveAndItsStyle) {
    Widget_CompCurve* c = shownCompressorCurve();
    ASSERT_NE(c, nullptr);
    ASSERT_GE(write(kOn, KVariant((unsigned char)1)), 0);
    c->setType(Widget_CompCurve::type_compressor);
    EXPECT_EQ(c->threshold(), -20);
    EXPECT_EQ(c->ratioCode(), 40);
    EXPECT_EQ(c->knee(), 0);
    EXPECT_EQ(c->on(), 1);
    EXPECT_EQ(c->oneKnob(), 0);
    EXPECT_EQ(c->meshImage(), QString(":/SelChView/GateComp/gatecomp_graph_on"));
    EXPECT_EQ(c->meterPointColor(), QColor("#33c600"));
    // The corner of the curve is the threshold on both axes. -20 dB is 52 dB above the bottom,
    // which is 83.2 pixels, so the point is (85.2, 66.8).
    EXPECT_EQ(c->getThresholdPos(), QPointF(52 * 1.6 + 2, 6 + 144 - 52 * 1.6));

    // A slot change updates that field only and marks the cache.
    ASSERT_GE(write(kOneKnob, KVariant((unsigned char)1)), 0);
    EXPECT_EQ(c->oneKnob(), 1);
    EXPECT_EQ(c->meterPointColor(), QColor("#ff0098"));
    EXPECT_TRUE(c->cacheRedrawMark());
    ASSERT_GE(write(kThreshold, KVariant(-1050)), 0);
    EXPECT_EQ(c->threshold(), -10) << "hundredths truncated toward zero";

    // The expander and the leveler keep the (0, 0) style; the de-esser is a
    // hard limit at its threshold whatever slots 2 to 4 hold.
    ASSERT_GE(write(kThreshold, KVariant(-2000)), 0);
    // A gain of 6 dB is stored on purpose: the de-esser must still report 0 and the leveler must
    // report 6.
    ASSERT_GE(write(kGain, KVariant(600)), 0);
    Widget_CompCurve* d = modulePanelCurve();
    bindCompressor(*d);
    d->setType(Widget_CompCurve::type_de_esser);
    EXPECT_EQ(d->ratioCode(), 255);
    EXPECT_EQ(d->knee(), 0);
    EXPECT_EQ(d->gain(), 0);
    // The store still holds On as 1, yet the mesh is the off picture, because this type does not
    // take its style from the flags.
    EXPECT_EQ(d->meshImage(), QString(":/SelChView/GateComp/gatecomp_graph_off"));
    const double flat = 150 - (-20 + 72) * 1.6;
    int above = 0;
    for (const QPointF& p : d->polygon()) {
        // Turns the pixel column back into dB, so each point can be checked against the side of
        // the threshold it lies on.
        const double x = (p.x() - 2) / 1.6 - 72;
        // Points on the bottom edge, among them the two corners, belong to the outline and not to
        // the curve.
        if (p.y() >= 150) continue;
        if (x > -20 + 1e-9) {
            EXPECT_DOUBLE_EQ(p.y(), flat) << "at " << x << " dB";
            ++above;
        } else {
            EXPECT_NEAR(p.y(), 150 - (x + 72) * 1.6, 1e-9) << "1:1 below the threshold";
        }
    }
    // Makes sure the loop did compare points. Columns 84 to 144 lie above -20 dB, so a full curve
    // gives 61 of them.
    EXPECT_GT(above, 40);
    Widget_CompCurve* l = modulePanelCurve();
    bindCompressor(*l);
    l->setType(Widget_CompCurve::type_leveler);
    // The store holds 40 and HARD, so 15 and 5 are the leveler's own values, while the gain of 6
    // comes from slot 4.
    EXPECT_EQ(l->ratioCode(), 15);
    EXPECT_EQ(l->knee(), 5);
    EXPECT_EQ(l->gain(), 6);
    EXPECT_EQ(l->on(), 0) << "only the compressor reads its flags";
}

// The polygon is computed again only when one of its numbers moved: after
// each change it is what a new curve of the same numbers computes.
TEST_F(Curves, ThePolygonFollowsEachOfItsNumbers) {
    Widget_CompCurve* c = shownCompressorCurve();
    ASSERT_NE(c, nullptr);
    c->setType(Widget_CompCurve::type_compressor);
    // Builds a second curve on the same parameters and with the current type, and lets it compute
    // from nothing. It is deleted on return, so just the polygon is compared.
    const auto fresh = [&] {
        std::unique_ptr<Widget_CompCurve> f(modulePanelCurve());
        bindCompressor(*f);
        f->setType(c->type());
        return f->polygon();
    };
    ASSERT_TRUE(c->polygon() == fresh());
    // Each step starts from what the one before it left, so the last threshold change is made with
    // the expander already set. An ASSERT inside a step leaves that step alone, and the loop
    // carries on with the comparisons.
    const struct {
        const char* what;
        std::function<void()> change;
    } kSteps[] = {
        {"threshold", [&] { ASSERT_GE(write(kThreshold, KVariant(-1000)), 0); }},
        {"ratio", [&] { ASSERT_GE(write(kRatio, KVariant((unsigned char)20)), 0); }},
        {"knee", [&] {
             // The length 7 again includes the terminating zero. This value is set through the
             // host, so the step sends the notifications itself.
             ASSERT_GE(host->setModelValue(QString(kKnee), KVariant("SOFT-5", 7)), 0);
             notifyAll();
         }},
        {"gain", [&] { ASSERT_GE(write(kGain, KVariant(600)), 0); }},
        {"type", [&] { c->setType(Widget_CompCurve::type_expander); }},
        {"threshold back", [&] { ASSERT_GE(write(kThreshold, KVariant(-2000)), 0); }},
    };
    for (const auto& step : kSteps) {
        const QPolygonF before = c->polygon();
        step.change();
        // Compared whole, not printed point by point.
        EXPECT_TRUE(c->polygon() != before) << step.what << ": the step moves the curve";
        EXPECT_TRUE(c->polygon() == fresh()) << step.what;
        (void)c->recalcGraphData();
        // Asking again without a change must not alter the polygon, whether or not it is computed
        // anew.
        EXPECT_TRUE(c->polygon() == fresh()) << step.what << ", asked again";
    }
}

// Places the meter dot for pairs of levels. The input is drawn 18 dB higher than given, the output
// as it is, and levels under -60 dB are drawn at -60.
TEST_F(Curves, MeterDotAndFill) {
    Widget_CompCurve* c = modulePanelCurve();
    c->setType(Widget_CompCurve::type_compressor);  // unbound: the construction values
    // The height of -60 dB, 12 dB above the bottom edge: 150 - 19.2 = 130.8. Outputs of -60 and
    // -100 both end up here.
    const double lineMinus60 = 6 + 144 - 12 * 1.6;
    const struct {
        // For an input of -30 the dot stands at -12 dB, so x = 60 * 1.6 + 2 = 98. For 110 the sum
        // of 128 no longer fits in eight bits and is held at 127. The fill needs both levels above
        // the floor.
        int input, output;
        double dotX, dotY;
        bool fill;
    } kCases[] = {
        {-30, -20, (-12 + 72) * 1.6 + 2, 150 - 52 * 1.6, true},
        {-30, -60, (-12 + 72) * 1.6 + 2, lineMinus60, false},
        {-30, -100, (-12 + 72) * 1.6 + 2, lineMinus60, false},
        {-60, -20, (-42 + 72) * 1.6 + 2, 150 - 52 * 1.6, false},  // input below -59: no fill
        {-100, -20, (-60 + 72) * 1.6 + 2, 150 - 52 * 1.6, false},
        // +18 in eight bits would wrap these to the far left; they stay right.
        {110, -20, (127 + 72) * 1.6 + 2, 150 - 52 * 1.6, true},
        {127, -20, (127 + 72) * 1.6 + 2, 150 - 52 * 1.6, true},
    };
    for (const auto& row : kCases) {
        c->setMeterLevel((int8_t)row.input, (int8_t)row.output);
        rig::DrawRecorder device(QSize(148, 152));
        {
            // The inner block ends the painter before the recorded calls are read.
            QPainter painter(&device);
            c->drawLevelMeterPoint(painter);
        }
        const auto dots = calls(device, rig::DrawCall::Ellipse);
        ASSERT_EQ(dots.size(), 1u) << row.input << "/" << row.output;
        EXPECT_NEAR(dots[0].rects[0].center().x(), row.dotX, 1e-6) << row.input << "/" << row.output;
        EXPECT_NEAR(dots[0].rects[0].center().y(), row.dotY, 1e-6) << row.input << "/" << row.output;
        EXPECT_EQ(dots[0].brush.color(), QColor("#cbe4c5"));
        // The fill shows up as a pixmap or an image call, and either is accepted. The dot itself
        // is drawn in all rows.
        EXPECT_EQ(!calls(device, rig::DrawCall::Pixmap).empty() || !calls(device, rig::DrawCall::Image).empty(),
                  row.fill)
            << row.input << "/" << row.output;
    }
}

// Counts how often the cached picture is redrawn: once for the first paint, not for a new meter
// level, and once more after refreshGraphCache.
TEST_F(Curves, CachedModuleGraphPicture) {
    Widget_CompCurve* c = modulePanelCurve();
    c->setObjectName("GraphCurve");
    bindCompressor(*c);
    ASSERT_GE(write(kThreshold, KVariant(-2000)), 0);
    ASSERT_GE(write(kRatio, KVariant((unsigned char)40)), 0);
    ASSERT_GE(write(kOn, KVariant((unsigned char)1)), 0);
    c->setType(Widget_CompCurve::type_compressor);
    ASSERT_EQ(c->setEnableGraphCache(true), 0);
    ASSERT_TRUE(c->hasGraphCache());
    c->setTitle("COMP");
    c->setMeterLevel(-30, -25);
    const QImage first = rig::grabWidget(*c, outputDir(), "comp_module_graph");
    ASSERT_EQ(first.size(), QSize(148, 152));
    EXPECT_EQ(c->cacheRedraws(), 1u);
    // Meter updates only copy the cache.
    c->setMeterLevel(-20, -15);
    (void)rig::grabWidget(*c, outputDir(), "comp_module_graph_meter");
    EXPECT_EQ(c->cacheRedraws(), 1u);
    // The refresh is counted once the next grab has painted the widget, so the grab has to come
    // before the count is read.
    ASSERT_EQ(c->refreshGraphCache(), 0);
    (void)rig::grabWidget(*c, outputDir(), "comp_module_graph_refreshed");
    EXPECT_EQ(c->cacheRedraws(), 2u);
    // The background outside the graph, the curve's corner over it.
    const QColor bg = rig::placeholderColour(":/SelChView/GateComp/gatecomp_graph_bg");
    // The graph ends at x = 146 and begins at y = 6, so this pixel shows plain background.
    EXPECT_EQ(first.pixel(147, 0), bg.rgba());
    // The corner (85.2, 66.8) is rounded to pixel (85, 67).
    const QPointF corner = c->getThresholdPos();
    EXPECT_NE(first.pixel(corner.toPoint()), bg.rgba()) << "the curve passes its corner";
    EXPECT_EQ(c->setEnableGraphCache(false), 0);
    EXPECT_FALSE(c->hasGraphCache());
}

}  // namespace
