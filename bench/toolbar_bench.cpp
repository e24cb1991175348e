// The toolbar's meter field as its 60 ms timer repaints it: every channel's
// bar read from the meter pool and drawn from parts of the bar images into
// a 295 x 45 field. Baseline: the same pixmap parts (lit, unlit, lamp per
// bar) drawn at the same places without reading the pool or the tables.
#include <benchmark/benchmark.h>

#include <memory>

#include <QImage>
#include <QPainter>

#include "OrvaneCore/OrvaneMeterPool.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/Main/View_ToolBar.h"
#include "RigApp.h"
#include "RigConsole.h"
#include "RigDraw.h"

namespace {

using ORVANE::OrvaneMeterPool;
using ORVANE::View_ToolBar;

// Everything the two cases share. The order matters: the application comes first because Qt's
// pixmaps and widgets need it, and the view is opened before its instance is fetched from the
// holder.
struct Rig {
    Rig() {
        (void)rig::app();
        (void)rig::registerPlaceholderResources(RV8_IMAGE_TABLE);
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_RV8);
        console.reset(new rig::RigConsole());
        console->scripted.add(View_ToolBar::kServicesTabAddress, KVariant(0u));
        console->scripted.add("/Setup/Meter:0/Input:0/Point:0", KVariant(0u));
        console->scripted.add("/Setup/Meter:0/Output:0/Point:0", KVariant(0u));
        holder.reset(new UIWidgets::DefaultViewHolder<View_ToolBar>(nullptr, "LayerToolBar", "View_ToolBar", true));
        (void)console->system().addViewHolder(*holder);
        (void)console->system().openView(QStringLiteral("View_ToolBar"), {});
        toolbar = qobject_cast<View_ToolBar*>(holder->instance());
        OrvaneMeterPool& pool = OrvaneMeterPool::getInstance();
        // Gives slots 0 to 15 of each of the seven categories a different level, from 70 up to 70
        // + 3 * 15 = 115, which still fits the uint8_t.
        for (unsigned int category : {toolbar->inputCategory(), toolbar->stInCategory(), toolbar->fxReturnCategory(),
                                      toolbar->fxBusCategory(), toolbar->auxCategory(), toolbar->stereoCategory(),
                                      toolbar->matrixCategory()})
            for (uint32_t i = 0; i < 16; ++i) (void)pool.setData(category, i, (uint8_t)(70 + 3 * i), false);
    }
    std::unique_ptr<rig::RigConsole> console;
    // Declared after console, so it is destroyed first; toolbar below only borrows the instance
    // this holder hands out.
    std::unique_ptr<UIWidgets::DefaultViewHolder<View_ToolBar>> holder;
    View_ToolBar* toolbar = nullptr;
};

Rig& theRig() {
    // Built on the first call and kept. Both cases call this before their timed loop, so the setup
    // is never measured.
    static Rig r;
    return r;
}

void BM_ToolBarMeterField(benchmark::State& state) {
    Rig& r = theRig();
    QImage image(295, 45, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // Created inside the loop here and in the baseline, so both figures include starting and
        // ending a painter.
        QPainter p(&image);
        r.toolbar->paintMeterField(p, QRect(0, 0, 295, 45));
    }
}
BENCHMARK(BM_ToolBarMeterField);

void BM_Baseline_SameBarPartsWithoutThePool(benchmark::State& state) {
    // Needed only for its side effect: the application and the placeholder images must exist
    // before the pixmaps below are loaded.
    Rig& r = theRig();
    (void)r;
    const QPixmap mono(QStringLiteral(":/ToolBar/toolbar_meter_mono"));
    const QPixmap monoOff(QStringLiteral(":/ToolBar/toolbar_meter_mono_off"));
    const QPixmap lamp(QStringLiteral(":/ToolBar/toolbar_meter_over_mono_off"));
    QImage image(295, 45, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter p(&image);
        p.fillRect(QRect(0, 0, 295, 45), Qt::black);
        // 16 inputs, 2 + 4 stereo sides, 2 + 6 buses, 2 STEREO, 2 matrices.
        for (int i = 0; i < 34; ++i) {
            // Bars sit 8 pixels apart, from x = 11 to x = 275, and h runs from 4 to 23. For i =
            // 10, x is 91 and h is 14: the unlit part fills rows 12 to 29 and the lit part rows 30
            // to 43, so together they cover all 32 rows without overlap.
            const int x = 11 + 8 * i, h = 4 + (i % 20);
            p.drawPixmap(x, 12, monoOff, 0, 0, 5, 32 - h);
            p.drawPixmap(x, 44 - h, mono, 0, 32 - h, 5, h);
            p.drawPixmap(x, 5, lamp);
        }
        p.setPen(QColor(0x78, 0x78, 0x78));
        p.drawLine(0, 1, 0, 44);
        // Falls in the gap between bar 20, which ends at x = 175, and bar 21, which starts at x =
        // 179.
        p.drawLine(177, 5, 177, 43);
        p.drawLine(294, 1, 294, 44);
    }
}
BENCHMARK(BM_Baseline_SameBarPartsWithoutThePool);

}  // namespace

BENCHMARK_MAIN();
