// The graphic-EQ overview strip: rebuilding the curve and the dots of the
// visible bands into the 575 x 57 cache (31 bands designed, 541 response
// points each), and the 50 ms RTA repaint with a clean cache (background,
// 31 bars, highlight, one pixmap copy), beside drawing a precomputed
// 541-point polyline into the same pixmap (the baseline).
#include <benchmark/benchmark.h>

#include <math.h>

#include <memory>

#include <QPainter>
#include <QPixmap>
#include <QPolygonF>

#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneCore/OrvaneMeterPool.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/Common/Widget_GEQ.h"
#include "RigApp.h"
#include "RigDraw.h"
#include "ModelFramework/ModelCoreCollection.h"
#include "RigModels.h"

namespace {

using ORVANE::OrvaneChInfo;

class Page : public UIWidgets::PAWidget {
public:
    bool evaluateParameterAddress(const UIWidgets::PAWidget&, QString& address) const override {
        if (!address.contains(QLatin1String("#SEL_CH"))) return false;
        address.replace(QLatin1String("#SEL_CH"), QStringLiteral("/Mixing/Mix:3"));
        return true;
    }
};

struct Rig {
    Rig() : models({"Mixing", "ConsoleSetup", "ConsoleStatus", "Setup"}) {
        (void)rig::app();
        (void)rig::registerPlaceholderResources(RV8_IMAGE_TABLE);
        ORVANE::OrvaneProductInfo::getInstance()->test_SetApplicationType(ORVANE::APPLICATION_FIRMWARE);
        page.reset(new Page);
        (void)page->setCollections(&models.collection(), &models.expressions);
        page->resize(700, 440);
        editor = new ORVANE::Widget_GEQ(page.get(), ORVANE::Widget_GEQ::GEQ_TYPE_DEFAULT,
                                        OrvaneChInfo(OrvaneChInfo::CH_CAT_AUX, 3, 0), nullptr);
        editor->setGeometry(0, 0, 700, 440);
        page->show();
        (void)page->setModelValue(QStringLiteral("/Mixing/Mix:3/GEQ:0/On:0"), KVariant(1u));
        for (int b = 0; b < 31; b += 2) {
            (void)page->setModelValue(QStringLiteral("/Mixing/Mix:3/GEQ:0/Band:%1/Gain:0").arg(b),
                                      KVariant((int)(b % 4 ? 600 : -900)));
        }
        uint8_t levels[31];
        for (int i = 0; i < 31; ++i) levels[i] = (uint8_t)(70 + 2 * i);
        (void)ORVANE::OrvaneMeterPool::getInstance().setDataList(71, 0, levels, 31, false);
    }
    rig::DescriptorModels models;
    std::unique_ptr<Page> page;
    ORVANE::Widget_GEQ* editor = nullptr;
};

Rig& theRig() {
    static Rig r;
    return r;
}

void BM_PolylineBaseline(benchmark::State& state) {
    (void)theRig();
    QPixmap cache(575, 57);
    QPolygonF line;
    for (int i = 0; i < 541; ++i) line << QPointF(i + 18, 29 - 12 * sin(i / 40.0));
    for (auto _ : state) {
        cache.fill(Qt::transparent);
        QPainter p(&cache);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(Qt::white, 2));
        p.drawPolyline(line);
    }
}
BENCHMARK(BM_PolylineBaseline);

void BM_DrawGraphIntoCache(benchmark::State& state) {
    Rig& r = theRig();
    QPixmap cache(575, 57);
    for (auto _ : state) {
        cache.fill(Qt::transparent);
        QPainter p(&cache);
        benchmark::DoNotOptimize(r.editor->drawGraph(*r.editor->graphOverview(), p));
    }
}
BENCHMARK(BM_DrawGraphIntoCache);

void BM_RTARepaintCleanCache(benchmark::State& state) {
    Rig& r = theRig();
    QPixmap target(575, 57);
    r.editor->graphOverview()->render(&target);  // fills the cache once
    for (auto _ : state) r.editor->graphOverview()->render(&target);
}
BENCHMARK(BM_RTARepaintCleanCache);

}  // namespace

BENCHMARK_MAIN();
