// Common widgets that repaint often. The compressor module graph repainted
// once per meter update with its cached face (background and curve) and
// without it, beside a plain QPixmap copy of the same 148 x 152 area (the
// baseline). 40 type-2 name plates repainted after a label change (every
// face redrawn into its cache and copied), beside 40 plain QPixmap copies of
// the same 95 x 88 area.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include <QImage>
#include <QPainter>
#include <QPixmap>

#include "OrvaneGUI/Common/Widget_ChNamePlate.h"
#include "OrvaneGUI/Common/Widget_CompCurve.h"
#include "RigApp.h"
#include "RigDraw.h"

using ORVANE::OrvaneChInfo;
using ORVANE::Widget_AbstractCurve;
using ORVANE::Widget_ChNamePlate;
using ORVANE::Widget_CompCurve;

namespace {

const int kPlates = 40;

void setUp() {
    (void)rig::app();
    static const int images = rig::registerPlaceholderResources(RV8_IMAGE_TABLE);
    (void)images;
}

std::unique_ptr<Widget_CompCurve> moduleGraph(bool cached) {
    std::unique_ptr<Widget_CompCurve> c(
        new Widget_CompCurve(nullptr, Widget_AbstractCurve::VIEWTYPE_MODULE, Widget_CompCurve::type_compressor,
                             QRectF(2, 6, 144, 144)));
    c->resize(148, 152);
    c->setType(Widget_CompCurve::type_compressor);
    c->setTitle("COMP");
    if (cached) (void)c->setEnableGraphCache(true);
    return c;
}

void graphRepaint(benchmark::State& state, bool cached) {
    setUp();
    std::unique_ptr<Widget_CompCurve> c = moduleGraph(cached);
    QImage target(148, 152, QImage::Format_ARGB32_Premultiplied);
    int level = -40;
    for (auto _ : state) {
        level = level >= 0 ? -40 : level + 1;
        c->setMeterLevel((int8_t)level, (int8_t)(level / 2));
        c->render(&target);
    }
    benchmark::DoNotOptimize(target.bits());
    state.counters["cacheRedraws"] = c->cacheRedraws();
}

void BM_ModuleGraphCached(benchmark::State& state) { graphRepaint(state, true); }
void BM_ModuleGraphUncached(benchmark::State& state) { graphRepaint(state, false); }

void BM_ModuleGraphPixmapCopy(benchmark::State& state) {
    setUp();
    QPixmap face(148, 152);
    face.fill(Qt::darkBlue);
    QImage target(148, 152, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter p(&target);
        p.drawPixmap(0, 0, face);
    }
    benchmark::DoNotOptimize(target.bits());
}

void BM_NamePlates40AfterLabelChange(benchmark::State& state) {
    setUp();
    std::vector<std::unique_ptr<Widget_ChNamePlate>> plates;
    for (int i = 0; i < kPlates; ++i)
        plates.emplace_back(new Widget_ChNamePlate(nullptr, OrvaneChInfo(3, i % 16, false), Widget_ChNamePlate::TYPE_2,
                                                   0, Widget_ChNamePlate::BACKGROUND_MAIN, false,
                                                   ":/Common/ChNamePlate/cnp_withpan", 0));
    QImage target(95, 88, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // What a label change does to each plate: mark its face, then paint.
        for (auto& p : plates) {
            (void)p->refreshCache();
            p->render(&target, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        }
    }
    benchmark::DoNotOptimize(target.bits());
    state.counters["facePaints"] = benchmark::Counter((double)plates[0]->contentPaints(), benchmark::Counter::kAvgIterations);
}

void BM_NamePlates40PixmapCopy(benchmark::State& state) {
    setUp();
    QPixmap face(95, 88);
    face.fill(Qt::darkGreen);
    QImage target(95, 88, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        for (int i = 0; i < kPlates; ++i) {
            QPainter p(&target);
            p.drawPixmap(0, 0, face);
        }
    }
    benchmark::DoNotOptimize(target.bits());
}

BENCHMARK(BM_ModuleGraphPixmapCopy);
BENCHMARK(BM_ModuleGraphCached);
BENCHMARK(BM_ModuleGraphUncached);
BENCHMARK(BM_NamePlates40PixmapCopy);
BENCHMARK(BM_NamePlates40AfterLabelChange);

}  // namespace

BENCHMARK_MAIN();
