// Small patch plates as a patch grid refreshes them: the periodic signal
// indicator of 128 type-0 plates (its 8 x 8 square alone, the cached face
// untouched), beside the baseline of repainting the same 128 plates whole
// with their faces redrawn.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include <QImage>

#include "OrvaneCore/OrvaneMeterPool.h"
#include "OrvaneCore/PatchValue.h"
#include "OrvaneGUI/Common/Widget_PatchPlate.h"
#include "RigApp.h"
#include "RigDraw.h"

using ORVANE::OrvaneMeterPool;
using ORVANE::PatchInfo;
using ORVANE::PatchValue;
using ORVANE::Widget_AbstractPlate;
using ORVANE::Widget_PatchPlate;

namespace {

const int kPlates = 128;

struct Grid {
    Grid() {
        (void)rig::app();
        static const int images = rig::registerPlaceholderResources(RV8_IMAGE_TABLE);
        (void)images;
        // Built-in inputs and Dante inputs at levels across the range.
        OrvaneMeterPool& pool = OrvaneMeterPool::getInstance();
        for (unsigned kind : {20u, 22u}) {
            const unsigned category = OrvaneMeterPool::getCategory(kind, 23);
            for (unsigned i = 0; i < 16; ++i) (void)pool.setData(category, i, (uint8_t)(50 + i * 5), false);
        }
        for (int i = 0; i < kPlates; ++i) {
            const unsigned category = i % 2 == 0 ? ORVANE::PATCH_CAT_INPUT : ORVANE::PATCH_CAT_DANTE;
            plates.emplace_back(new Widget_PatchPlate(nullptr, PatchInfo(PatchValue(0, category, 0, 0, i % 16).toData()),
                                                      Widget_AbstractPlate::TYPE_0, 0,
                                                      Widget_AbstractPlate::BACKGROUND_POPUP, false,
                                                      ":/Common/ChNamePlate/cnp_small", 0));
        }
        for (auto& p : plates) p->render(&image);  // every cache filled once
    }
    std::vector<std::unique_ptr<Widget_PatchPlate>> plates;
    QImage image{78, 53, QImage::Format_ARGB32_Premultiplied};
};

void BM_Plates128WholeRepaint(benchmark::State& state) {
    Grid grid;
    for (auto _ : state) {
        for (auto& p : grid.plates) {
            (void)p->refreshCache();
            p->render(&grid.image);
        }
        benchmark::DoNotOptimize(grid.image.bits());
    }
}

void BM_Plates128SignalIndicator(benchmark::State& state) {
    Grid grid;
    const QRegion square(Widget_AbstractPlate::kIndicatorRect);
    for (auto _ : state) {
        for (auto& p : grid.plates) {
            (void)p->updateSignalIndicator();
            p->render(&grid.image, QPoint(), square);
        }
        benchmark::DoNotOptimize(grid.image.bits());
    }
}

}  // namespace

BENCHMARK(BM_Plates128WholeRepaint);
BENCHMARK(BM_Plates128SignalIndicator);

BENCHMARK_MAIN();
