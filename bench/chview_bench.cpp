// The channel view inside a console GUI root over the installed
// descriptors' fields (product 6): a change of the selected channel within
// a category (thumbnails rebound) and across categories (rebuilt), beside
// binding the same thumbnails alone (the baseline); painting the whole view
// beside filling a picture of its size; and the filter designer over every
// type beside as many tan + pow pairs as it evaluates.
#include <benchmark/benchmark.h>

#include <cmath>

#include <QImage>
#include <QPainter>

#include "ModelFramework/TempModelData.h"
#include "OrvaneGUI/Common/SelChModule/calc_EQCommon.h"
#include "OrvaneGUI/Main/View_ChView.h"
#include "gui_root_bench.h"

namespace {

using ORVANE::OrvaneChInfo;
using ORVANE::View_ChView;

struct ChViewBench {
    ChViewBench() : holder(nullptr, "LayerChView", "View_ChView", true) {
        guibench::Console& c = guibench::console();
        if (!c.ok || c.root->addViewHolder(holder) != 0) return;
        if (c.root->openView(QStringLiteral("View_ChView"), UIWidgets::ViewOptions()) < 0) return;
        rig::pumpPosted();
        view = qobject_cast<View_ChView*>(holder.instance());
        ModelFramework::IModelDataCollection* models = c.root->modelDataCollection();
        static const char kAddress[] = "/ConsoleSetup/Common:0/SelectedCH:0";
        if (models == nullptr || models->getModelData(selected, kAddress, sizeof kAddress) < 0) view = nullptr;
    }
    // Writes the channel and hands the change to the view as the root's
    // dispatch does.
    void select(const OrvaneChInfo& channel) {
        ModelFramework::TempModelData d(selected);
        (void)d.setValue(KVariant(channel.toData()), 0);
        (void)view->modelValueChanged(0, *selected);
    }
    UIWidgets::DefaultViewHolder<View_ChView> holder;
    View_ChView* view = nullptr;
    ModelFramework::IModelData* selected = nullptr;
};

ChViewBench& chView() {
    static ChViewBench* b = new ChViewBench;  // kept: the root holds its holder
    return *b;
}

void BM_SelectWithinCategory(benchmark::State& state) {
    ChViewBench& b = chView();
    if (b.view == nullptr) return state.SkipWithError("no channel view");
    int id = 0;
    for (auto _ : state) {
        b.select(OrvaneChInfo(OrvaneChInfo::CH_CAT_INPUT, id, false));
        id = (id + 1) % 16;
    }
}
BENCHMARK(BM_SelectWithinCategory)->Unit(benchmark::kMicrosecond);

void BM_SelectAcrossCategories(benchmark::State& state) {
    ChViewBench& b = chView();
    if (b.view == nullptr) return state.SkipWithError("no channel view");
    bool flip = false;
    for (auto _ : state) {
        b.select(flip ? OrvaneChInfo(OrvaneChInfo::CH_CAT_INPUT, 0, false) : OrvaneChInfo(OrvaneChInfo::CH_CAT_AUX, 0, false));
        flip = !flip;
    }
}
BENCHMARK(BM_SelectAcrossCategories)->Unit(benchmark::kMicrosecond);

// Baseline: what a change within the category cannot avoid, binding the
// same thumbnails to the next channel.
void BM_BaselineBindThumbnails(benchmark::State& state) {
    ChViewBench& b = chView();
    if (b.view == nullptr) return state.SkipWithError("no channel view");
    b.select(OrvaneChInfo(OrvaneChInfo::CH_CAT_INPUT, 0, false));
    int id = 0;
    for (auto _ : state) {
        const OrvaneChInfo channel(OrvaneChInfo::CH_CAT_INPUT, id, false);
        for (auto* t : b.view->mainThumbnails() + b.view->subThumbnails()) (void)b.view->setThumbnailChInfo(*t, channel);
        id = (id + 1) % 16;
    }
    state.counters["thumbnails"] = b.view->mainThumbnails().size() + b.view->subThumbnails().size();
}
BENCHMARK(BM_BaselineBindThumbnails)->Unit(benchmark::kMicrosecond);

void BM_PaintView(benchmark::State& state) {
    ChViewBench& b = chView();
    if (b.view == nullptr) return state.SkipWithError("no channel view");
    b.select(OrvaneChInfo(OrvaneChInfo::CH_CAT_INPUT, 0, false));
    QImage picture(b.view->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        b.view->render(&picture);
        benchmark::DoNotOptimize(picture.bits());
    }
}
BENCHMARK(BM_PaintView)->Unit(benchmark::kMicrosecond);

// Baseline: one full-size image drawn over a picture of the view's size.
void BM_BaselineDrawBackground(benchmark::State& state) {
    (void)rig::app();
    QImage picture(800, 434, QImage::Format_ARGB32_Premultiplied);
    QImage background(800, 434, QImage::Format_ARGB32_Premultiplied);
    background.fill(Qt::darkGray);
    for (auto _ : state) {
        QPainter p(&picture);
        p.drawImage(0, 0, background);
        benchmark::DoNotOptimize(picture.bits());
    }
}
BENCHMARK(BM_BaselineDrawBackground)->Unit(benchmark::kMicrosecond);

void BM_DesignEveryType(benchmark::State& state) {
    ORVANE::EQ_COEF_DBL c;
    double f = 1000.0;
    for (auto _ : state) {
        for (unsigned type = 0; type < 12; ++type) {
            (void)ORVANE::calcBiquadCoef(&c, 48000, type, 1.4, type % 2 ? 6.0 : -6.0, f);
            benchmark::DoNotOptimize(c.coef[4]);
        }
        f = f < 20000.0 ? f * 1.01 : 1000.0;
    }
    state.SetItemsProcessed(state.iterations() * 12);
}
BENCHMARK(BM_DesignEveryType);

void BM_BaselineTanPow(benchmark::State& state) {
    double f = 1000.0;
    for (auto _ : state) {
        for (unsigned type = 0; type < 12; ++type) {
            const double k = std::tan(M_PI * f / 48000.0) + std::pow(10.0, (type % 2 ? 6.0 : -6.0) / 20.0);
            benchmark::DoNotOptimize(k);
        }
        f = f < 20000.0 ? f * 1.01 : 1000.0;
    }
    state.SetItemsProcessed(state.iterations() * 12);
}
BENCHMARK(BM_BaselineTanPow);

}  // namespace

BENCHMARK_MAIN();
