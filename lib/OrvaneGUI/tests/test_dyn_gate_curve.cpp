// The gate and ducker transfer curves: the tables against their formulas,
// the polygon's riser, the level dot's floor, the looks, and parameters that
// cannot be divided by their scaling.
#include "OrvaneGUI/Common/Widget_GateCurve.h"
#include "RigLog.h"
#include "dynamics_fixture.h"

using ORVANE::Widget_AbstractCurve;
using ORVANE::Widget_GateCurve;

namespace {

// Expected gate entry for level L, threshold t and range r, all in dB. Entries are shifted by 72,
// so -72 dB is 0 and +30 dB is 102. At or above the threshold the level passes unchanged, below it
// the range is added, and a range of -70 closes the gate fully. With t -40 and r -20, level -50
// gives -50 + 72 - 20 = 2.
int gateFormula(int L, int t, int r) {
    if (L >= t) return L + 72;
    if (r == -70) return 0;
    const int v = L + 72 + r;
    return v < 0 ? 0 : (v > 102 ? 102 : v);
}
// The ducker works the other way round: the range applies from the threshold upwards, and both
// branches sit one higher than the gate's unity line. With t -40 and r -20, level -50 gives 23 and
// level -40 gives 13.
int duckingFormula(int L, int t, int r) {
    const int v = L < t ? L + 73 : L + 73 + r;
    return v < 0 ? 0 : (v > 104 ? 104 : v);
}

class GateCurve : public dynamicstest::Dynamics {
protected:
    Widget_GateCurve* make(Widget_GateCurve::GateType type) {
        auto* c = new Widget_GateCurve(host.get(), Widget_AbstractCurve::VIEWTYPE_MODULE, type,
                                       QRectF(2.0, 6.0, 144.0, 144.0));
        c->setGeometry(0, 6, 150, 149);
        c->show();  // hidden widgets hear no changes
        return c;
    }
};

TEST(GateTables, EveryEntryFollowsTheFormulas) {
    for (int t : {-72, -40, 20})
        for (int r : {0, -20, -70}) {
            // The limit of 31 is exclusive, so levels -72 to 30 fill exactly 103 entries. A
            // shorter array would be overrun.
            int gate[103], duck[103], keyG = 0, keyD = 0;
            ASSERT_EQ(Widget_GateCurve::CalGate(t, r, 31, gate, &keyG), 0);
            ASSERT_EQ(Widget_GateCurve::CalDucking(t, r, 31, duck, &keyD), 0);
            // The key is the threshold's index in the table, for example -40 + 72 = 32.
            EXPECT_EQ(keyG, t + 72);
            EXPECT_EQ(keyD, t + 72);
            for (int L = -72; L <= 30; ++L) {
                EXPECT_EQ(gate[L + 72], gateFormula(L, t, r)) << "gate t " << t << " r " << r << " L " << L;
                EXPECT_EQ(duck[L + 72], duckingFormula(L, t, r)) << "duck t " << t << " r " << r << " L " << L;
            }
        }
    int values[103], key = 0;
    EXPECT_EQ(Widget_GateCurve::CalGate(0, 0, 31, nullptr, &key), (kerr_t)0x80000000);
    EXPECT_EQ(Widget_GateCurve::CalDucking(0, 0, 31, values, nullptr), (kerr_t)0x80000000);
    // 77 is a marker that the call must leave alone. The empty range still counts as success.
    values[0] = 77;
    EXPECT_EQ(Widget_GateCurve::CalGate(-40, -20, -72, values, &key), 0);
    EXPECT_EQ(values[0], 77) << "a limit below -71 fills nothing";
}

TEST_F(GateCurve, PolygonRisesAtTheThreshold) {
    Widget_GateCurve* c = make(Widget_GateCurve::type_gate);
    // The graph shows 90 dB over 144 pixels, which is 1.6 pixels per dB. gx and gy are the corner
    // of the rectangle given in make().
    const double sx = 144.0 / 90, sy = 144.0 / 90, gx = 2.0, gy = 6.0;
    int values[103], key = 0;
    ASSERT_EQ(Widget_GateCurve::CalGate(-40, -20, 31, values, &key), 0);
    for (int i = 0; i <= 31; ++i) EXPECT_EQ(values[i], i <= 20 ? 0 : i - 20) << i;
    EXPECT_EQ(values[31], 11);
    QPolygonF p;
    ASSERT_EQ(c->makePolygon(p, values, key), 0);
    // One bottom corner, 91 points for columns 0 to 90, one extra point for the riser, and the
    // closing corner.
    ASSERT_EQ(p.size(), 1 + 91 + 1 + 1);
    EXPECT_EQ(p.first(), QPointF(gx, gy + 90 * sy));
    EXPECT_EQ(p.last(), QPointF(90 * sx + gx, gy + 90 * sy));
    EXPECT_EQ(p[1 + 31], QPointF(31 * sx + gx, (90 - 11) * sy + gy));
    // At the key column the closed line goes on for one more dB, from 11 to 12, which is the same
    // as 89 - 11 from the top. The next point has the same x, so the step is vertical.
    EXPECT_EQ(p[1 + 32], QPointF(32 * sx + gx, (89 - 11) * sy + gy)) << "the riser's foot";
    EXPECT_EQ(p[1 + 33], QPointF(32 * sx + gx, (90 - 32) * sy + gy)) << "onto the unity line";
    EXPECT_EQ(c->makePolygon(p, nullptr, 0), (kerr_t)0x80000000);
    // The polygon still held the points of the earlier call, so a failed call has to empty it.
    EXPECT_TRUE(p.isEmpty());

    // Above +18 dB the key is never met: no riser.
    ASSERT_EQ(Widget_GateCurve::CalGate(20, -20, 31, values, &key), 0);
    ASSERT_EQ(c->makePolygon(p, values, key), 0);
    // The key is 20 + 72 = 92, past the last column 90, so the extra point drops out.
    EXPECT_EQ(p.size(), 1 + 91 + 1);

    // Levels under -60 dB are held at -60, that is column 12, so the dot stays inside the graph.
    EXPECT_EQ(c->getLevelMeterPoint(-100, -100), c->getLevelMeterPoint(-60, -60));
    EXPECT_EQ(c->getLevelMeterPoint(-60, -60), QPointF(12 * sx + gx, 144 - 12 * sy + gy));
}

TEST_F(GateCurve, FollowsItsParametersAndLooks) {
    Widget_GateCurve* c = make(Widget_GateCurve::type_gate);
    const char* kThresh = "/Mixing/InputChannel:0/Gate:0/Bank:0/Gate:0/Threshold:0";
    const char* kRange = "/Mixing/InputChannel:0/Gate:0/Bank:0/Gate:0/Range:0";
    const char* kOn = "/Mixing/InputChannel:0/Gate:0/On:0";
    // The model keeps hundredths of a dB, so -4000 is read back as -40 by the curve.
    ASSERT_GE(write(kThresh, KVariant((int32_t)-4000)), 0);
    ASSERT_GE(write(kRange, KVariant((int32_t)-2000)), 0);
    c->setParameterName(QString(kThresh), 1, false);
    c->setParameterName(QString(kRange), 2, false);
    c->setParameterName(QString(kOn), 3, false);
    EXPECT_EQ(c->threshold(), -260) << "nothing read before the first recalculation";
    ASSERT_EQ(c->recalcGraphData(), 0);
    EXPECT_EQ(c->threshold(), -40);
    EXPECT_EQ(c->range(), -20);
    EXPECT_EQ(c->meterPointColor(), QColor("#cbe4c5"));
    EXPECT_EQ(c->meshImage(), QString(":/SelChView/GateComp/gatecomp_graph_off"));
    EXPECT_EQ(c->getThresholdPos(), QPointF(32 * 1.6 + 2, 144 - 32 * 1.6 + 6));

    // No recalculation is called from here on: the visible curve follows the writes by itself.
    ASSERT_GE(write(kOn, KVariant(1u)), 0);
    EXPECT_EQ(c->on(), 1);
    EXPECT_EQ(c->meterPointColor(), QColor("#33c600"));
    EXPECT_EQ(c->meshImage(), QString(":/SelChView/GateComp/gatecomp_graph_on"));
    ASSERT_GE(write(kThresh, KVariant((int32_t)-1000)), 0);
    EXPECT_EQ(c->threshold(), -10);

    // Ducking; then a type of neither kind keeps the polygon.
    ASSERT_EQ(c->setType(Widget_GateCurve::type_ducking), 0);
    // The polygon is copied, so it can still be compared after the next type change.
    const QPolygonF ducking = c->polygon();
    EXPECT_EQ(ducking[1], QPointF(2, (90 - 1) * 1.6 + 6)) << "one dB above unity below the threshold";
    (void)c->setType((Widget_GateCurve::GateType)5);
    EXPECT_EQ(c->polygon(), ducking);
}

TEST_F(GateCurve, ScalingOfZeroKeepsTheLevelAndLogs) {
    rig::ScriptedCollection scripted;
    Expression::ExpressionCollection expressions;
    // Locals are destroyed in reverse order, so the curve goes before its parent and the parent
    // before the collections it was given.
    UIWidgets::PAWidget owner;
    (void)owner.setCollections(&scripted, &expressions);
    rig::ScriptedModelData& t = scripted.add("/Scripted/Gate:0/Threshold:0", KVariant((int32_t)-4000));
    rig::ScriptedModelData& r = scripted.add("/Scripted/Gate:0/Range:0", KVariant((int32_t)-2000));
    t.scale = 100;
    r.scale = 0;
    Widget_GateCurve c(&owner, Widget_AbstractCurve::VIEWTYPE_MODULE, Widget_GateCurve::type_gate,
                       QRectF(2.0, 6.0, 144.0, 144.0));
    c.setParameterName(QStringLiteral("/Scripted/Gate:0/Threshold:0"), 1, false);
    c.setParameterName(QStringLiteral("/Scripted/Gate:0/Range:0"), 2, false);
    // The capture starts right before the recalculation, so the single line counted below belongs
    // to it.
    rig::LogCapture logs;
    ASSERT_EQ(c.recalcGraphData(), 0);
    EXPECT_EQ(c.threshold(), -40);
    EXPECT_EQ(c.range(), -56) << "kept";
    ASSERT_EQ(logs.lines().size(), 1u);
    EXPECT_NE(logs.lines()[0].find("scaling 0"), std::string::npos);
}

}  // namespace
