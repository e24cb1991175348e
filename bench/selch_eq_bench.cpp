// The parametric EQ page inside a console GUI root over the installed
// descriptors' fields: drawing the response graph into its cache, for a
// flat EQ and for all four bands at their narrowest Q, beside the baseline
// of drawing precomputed polylines of as many points with the same pens and
// fills; and one drag step of a band handle (the two writes and the move),
// beside the baseline of the same two writes made directly.
#include <benchmark/benchmark.h>

#include <cmath>

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "Expression/ExpressionKindTable.h"
#include "ModelFramework/TempModelData.h"
#include "OrvaneGUI/Main/view_SelChEQ.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "gui_root_bench.h"

namespace {

using guibench::console;
using guibench::Console;
using ORVANE::OrvaneChInfo;
using ORVANE::View_SelChEQ;

const char kEqBenchBand[] = "/Mixing/InputChannel:0/PEQ:0/Bank:0/";

bool writeValue(Console& c, const QString& address, const KVariant& value) {
    ModelFramework::TempModelData d;
    ModelFramework::IModelData* raw = nullptr;
    const QByteArray a = address.toLatin1();
    ModelFramework::IModelDataCollection* models = c.root->modelDataCollection();
    if (models == nullptr || models->getModelData(raw, a.constData(), (unsigned long)a.size() + 1) < 0) return false;
    return d.initialize(raw) >= 0 && d.setValue(value, 0) >= 0;
}

// The page opened on input channel 1 with the EQ on.
struct EqPageRig {
    EqPageRig() : holder(nullptr, "LayerMain", "View_SelChEQ", true) {
        Console& c = console();
        if (!c.ok) return;
        (void)kinds.registerKinds(*const_cast<Expression::IExpressionCollection*>(c.root->expressionCollection()));
        if (c.root->addViewHolder(holder) != 0) return;
        (void)writeValue(c, QStringLiteral("/ConsoleSetup/Common:0/SelectedCH:0"),
                         KVariant(OrvaneChInfo(OrvaneChInfo::CH_CAT_INPUT, 0, false).toData()));
        (void)writeValue(c, QStringLiteral("/Mixing/InputChannel:0/PEQ:0/On:0"), KVariant(1u));
        (void)c.root->onChangeMMSParam();
        if (c.root->openView(QStringLiteral("View_SelChEQ"), UIWidgets::ViewOptions()) < 0) return;
        rig::pumpPosted();
        page = qobject_cast<View_SelChEQ*>(holder.instance());
    }
    // Every band at gain g and its narrowest Q (or all flat for g = 0).
    void shape(int g) {
        Console& c = console();
        const char* bands[4] = {"BandL:0", "Band:0", "Band:1", "BandH:0"};
        const unsigned freqs[4] = {1000, 5000, 20000, 80000};
        for (unsigned i = 0; i < 4; ++i) {
            const QString b = QString::fromLatin1(kEqBenchBand) + QString::fromLatin1(bands[i]);
            (void)writeValue(c, b + "/Type:0", KVariant(0u));
            (void)writeValue(c, b + "/Frequency:0", KVariant(freqs[i]));
            (void)writeValue(c, b + "/Gain:0", KVariant(g));
            ModelFramework::TempModelData q;
            ModelFramework::IModelData* raw = nullptr;
            const QByteArray a = (b + "/Q:0").toLatin1();
            if (c.root->modelDataCollection()->getModelData(raw, a.constData(), (unsigned long)a.size() + 1) >= 0 &&
                q.initialize(raw) >= 0)
                (void)q.setValue(g == 0 ? q.defaultValue() : q.maximumValue(), 0);
        }
        (void)c.root->onChangeMMSParam();
        rig::pumpPosted();
    }
    Expression::ExpressionKindTable kinds;
    UIWidgets::DefaultViewHolder<View_SelChEQ> holder;
    View_SelChEQ* page = nullptr;
};

EqPageRig& eqRig() {
    static EqPageRig* r = new EqPageRig;  // kept: the root holds the holder
    return *r;
}

// The curves the page draws, as fixed polylines of the same point count.
void BM_BaselinePrecomputedPolylines(benchmark::State& state) {
    (void)rig::app();
    const int points = (int)state.range(0);
    QPixmap cache(640, 368);
    QPolygonF line;
    for (int i = 0; i < points; ++i) line << QPointF(21 + i * 600.0 / points, 180 + 60 * std::sin(i * 0.05));
    QPolygonF closed = line;
    closed.prepend(QPointF(21, 180));
    closed.append(QPointF(620, 180));
    QLinearGradient fade(21, 0, 600, 0);
    fade.setColorAt(0.1, QColor("#33c600"));
    const QPen pen(QBrush(fade), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    const QPixmap fill(640, 368);
    for (auto _ : state) {
        cache.fill(Qt::transparent);
        QPainter p(&cache);
        p.setClipRect(QRect(QPoint(21, 21), QPoint(622, 338)));
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(Qt::white));
        p.drawPolyline(line);
        QPainterPath path;
        path.addPolygon(closed);
        p.setPen(pen);
        p.drawPath(path);
        p.save();
        p.setClipPath(path, Qt::ReplaceClip);
        p.drawPixmap(0, 0, fill);
        p.restore();
    }
}
BENCHMARK(BM_BaselinePrecomputedPolylines)->Arg(150)->Arg(200)->Unit(benchmark::kMicrosecond);

void drawGraphRound(benchmark::State& state, int gain) {
    EqPageRig& r = eqRig();
    if (r.page == nullptr || r.page->graph() == nullptr) return state.SkipWithError("no page");
    r.shape(gain);
    (void)r.page->updateFocusTarget(r.page->handle(View_SelChEQ::TAG_LM));
    rig::pumpPosted();
    QPixmap cache(640, 368);
    for (auto _ : state) {
        cache.fill(Qt::transparent);
        QPainter p(&cache);
        benchmark::DoNotOptimize(r.page->drawGraph(*r.page->graph(), p));
    }
}

void BM_DrawGraphFlat(benchmark::State& state) { drawGraphRound(state, 0); }
BENCHMARK(BM_DrawGraphFlat)->Unit(benchmark::kMicrosecond);

void BM_DrawGraphAllBandsNarrowQ(benchmark::State& state) { drawGraphRound(state, 1200); }
BENCHMARK(BM_DrawGraphAllBandsNarrowQ)->Unit(benchmark::kMicrosecond);

// The two writes a drag step makes, without the page.
void BM_BaselineTwoWrites(benchmark::State& state) {
    Console& c = console();
    if (!c.ok) return state.SkipWithError("no GUI root");
    const QString f = QString::fromLatin1(kEqBenchBand) + "Band:0/Frequency:0";
    const QString g = QString::fromLatin1(kEqBenchBand) + "Band:0/Gain:0";
    unsigned i = 0;
    for (auto _ : state) {
        ++i;
        (void)writeValue(c, f, KVariant(2000u + (i % 200) * 10u));
        (void)writeValue(c, g, KVariant((int)(i % 200) * 10 - 1000));
    }
}
BENCHMARK(BM_BaselineTwoWrites)->Unit(benchmark::kMicrosecond);

void BM_SetHandlePositionPerMove(benchmark::State& state) {
    EqPageRig& r = eqRig();
    if (r.page == nullptr) return state.SkipWithError("no page");
    UIWidgets::PAButton* lm = r.page->handle(View_SelChEQ::TAG_LM);
    if (lm == nullptr) return state.SkipWithError("no handle");
    unsigned i = 0;
    for (auto _ : state) {
        ++i;
        benchmark::DoNotOptimize(r.page->setHandlePosition(*lm, QPoint(100 + (int)(i % 400), 60 + (int)(i % 200))));
        benchmark::DoNotOptimize(r.page->updateHandlePosition(*lm));
    }
}
BENCHMARK(BM_SetHandlePositionPerMove)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
