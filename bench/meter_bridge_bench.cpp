// One frame of the meter bridge in x9, as its 60 ms timer repaints it: every
// block's background and meters painted into a picture, each meter reading
// its level and hold from the meter pool and resolving its fader (scene-fade
// state and level, two address look-ups) anew. Baseline: the same image parts
// (background, unlit and lit bar, lamps, peak line, fader mark) drawn at the
// same places from values fixed beforehand, without pool or model reads.
#include <benchmark/benchmark.h>

#include <memory>

#include <QImage>
#include <QPainter>

#include "OrvaneCore/OrvaneMeterPool.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/Service/View_ServiceMeter.h"
#include "RigApp.h"
#include "RigConsole.h"
#include "RigDraw.h"
#include "UI/GUIWidget/gui_PAButton.h"

namespace {

using ORVANE::OrvaneMeterPool;
using ORVANE::View_ServiceMeter;
typedef View_ServiceMeter VSM;

// Opens the page once and keeps a pointer to each block's background widget, so that the timed
// loops search no widget tree. A step that finds nothing leaves null pointers behind; the
// benchmarks test for those.
struct MeterBridgeRig {
    MeterBridgeRig() {
        (void)rig::app();
        (void)rig::registerPlaceholderResources(RV8_IMAGE_TABLE);
        // The product type is set before the console is built and the page opened.
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_RV8);
        console.reset(new rig::RigConsole());
        rig::ScriptedCollection& s = console->scripted;
        s.add("/ConsoleStatus/GUI:0/View_ServiceMeter:0/Tab:0/Page:0", KVariant(2u));
        s.add("/ConsoleSetup/Common:0/SelectedCH:0", KVariant(0u));
        s.add("/Setup/Meter:0/Input:0/Point:0", KVariant(2u));
        s.add("/Setup/Meter:0/Output:0/Point:0", KVariant(2u));
        // Every fader and scene-fade switch the x9 meters resolve.
        for (unsigned row = 0; row < 7; ++row) {
            // Each row gives 16 fader levels and 16 fade switches. Levels rise by 10 per channel,
            // 0 to 150, so neighbouring meters get different fader values; all fade switches are
            // 0.
            const VSM::ChParam& r = VSM::chParamTable[row];
            for (unsigned i = 0; i < 16; ++i) {
                s.add(VSM::channelAddress(r.faderPrefix, i).toStdString() + "Level:0", KVariant((int)(i * 10)));
                s.add(VSM::channelAddress(r.fadingOn, i).toStdString(), KVariant(0u));
            }
        }
        holder.reset(
            new UIWidgets::DefaultViewHolder<View_ServiceMeter>(nullptr, "LayerService", "View_ServiceMeter", true));
        (void)console->system().addViewHolder(*holder);
        (void)console->system().openView(QStringLiteral("View_ServiceMeter"), {});
        // The cast gives null when the view was not created or has another type; both benchmarks
        // then end with an error instead of running.
        page = qobject_cast<View_ServiceMeter*>(holder->instance());
        OrvaneMeterPool& pool = OrvaneMeterPool::getInstance();
        // Levels run from 70 for channel 0 to 115 for channel 15, the same in all seven kinds.
        for (unsigned kind = 0; kind < 7; ++kind)
            for (uint32_t i = 0; i < 16; ++i)
                (void)pool.setData(OrvaneMeterPool::getCategory(kind, 20), i, (uint8_t)(70 + 3 * i), false);
        for (unsigned b = 0; b < VSM::BLOCK_NUM; ++b) {
            // A tag is looked up twice: first the button under the x9 base, then the child with
            // the same tag inside that button, which is the background painted. Null is passed
            // down the chain, so a missing page or button gives a null block.
            UIWidgets::PAWidget* base = page != nullptr ? page->meterBase(VSM::MODE_X9) : nullptr;
            UIWidgets::PAWidget* button =
                base != nullptr ? base->findChildByTag(VSM::TAG_BLOCK_FIRST + b, 0xFFFFFFFF) : nullptr;
            blocks[b] = button != nullptr ? button->findChildByTag(VSM::TAG_BLOCK_FIRST + b, 0xFFFFFFFF) : nullptr;
        }
    }
    std::unique_ptr<rig::RigConsole> console;
    std::unique_ptr<UIWidgets::DefaultViewHolder<View_ServiceMeter>> holder;
    View_ServiceMeter* page = nullptr;
    UIWidgets::PAWidget* blocks[VSM::BLOCK_NUM] = {};
};

MeterBridgeRig& meterBridgeRig() {
    // Built on first use and shared by both benchmarks, which therefore paint the same widgets at
    // the same places.
    static MeterBridgeRig r;
    return r;
}

void BM_MeterBridgeX9Frame(benchmark::State& state) {
    MeterBridgeRig& r = meterBridgeRig();
    // In another mode the x9 blocks would not be the ones on show, so the benchmark gives up
    // rather than time them.
    if (r.page == nullptr || r.page->meterMode() != VSM::MODE_X9) {
        state.SkipWithError("the page did not open in x9");
        return;
    }
    QImage image(768, 256, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // Each block is rendered at its offset from the x9 base, which puts the blocks side by
        // side in one picture as on the page.
        for (UIWidgets::PAWidget* bg : r.blocks)
            if (bg != nullptr) bg->render(&image, bg->mapTo(r.page->meterBase(VSM::MODE_X9), QPoint(0, 0)));
    }
}
BENCHMARK(BM_MeterBridgeX9Frame);

void BM_Baseline_SameImagePartsWithoutPoolOrModel(benchmark::State& state) {
    MeterBridgeRig& r = meterBridgeRig();
    if (r.page == nullptr) {
        state.SkipWithError("no page");
        return;
    }
    // Loaded ahead of the loop, so reading the images is not timed.
    const QPixmap backgrounds[4] = {QPixmap(QStringLiteral(":/Service/Meter/meter_x9_input_aux_bg")),
                                    QPixmap(QStringLiteral(":/Service/Meter/meter_x9_stinfx_bg")),
                                    QPixmap(QStringLiteral(":/Service/Meter/meter_x9_fx_mtrx_bg")),
                                    QPixmap(QStringLiteral(":/Service/Meter/meter_x9_stsubmon_bg"))};
    // Index into backgrounds for each block: blocks 0, 1 and 4 share the first picture, blocks 3
    // and 6 the third.
    static const int kBackgroundOfBlock[VSM::BLOCK_NUM] = {0, 0, 1, 2, 0, 3, 2};
    QImage image(768, 256, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter p(&image);
        for (unsigned b = 0; b < VSM::BLOCK_NUM; ++b) {
            UIWidgets::PAWidget* bg = r.blocks[b];
            if (bg == nullptr) continue;
            const QPoint at = bg->mapTo(r.page->meterBase(VSM::MODE_X9), QPoint(0, 0));
            p.save();
            p.translate(at);
            // Set after the translation, so the clip is in the block's own coordinates. The
            // restore at the end of the block undoes both.
            p.setClipRect(QRect(0, 0, bg->width(), bg->height()));
            p.drawPixmap(0, 0, backgrounds[kBackgroundOfBlock[b]]);
            const VSM::MeterBlockElementInfo& block = VSM::blockSetTable[VSM::MODE_X9][b];
            for (int m = 0; m < block.count; ++m) {
                const VSM::MeterInfo& meter = block.meters[m];
                // Picks the mono (4) or the other (5) image of each group: lit bar 4 or 5, unlit
                // bar 22 or 23, and the two lamps 28 or 29 and 34 or 35.
                const unsigned s = 4 + (meter.mono ? 0u : 1u);
                // Lit height in rows, fixed per meter: 40 for the first, 46 for the second, and so
                // on.
                const int h = 40 + 6 * m;
                // Unlit and lit parts together cover the 155 rows from 75 to 230 without overlap.
                // With h = 40 the unlit part fills rows 75 to 189 and the lit part rows 190 to
                // 229, taken from source row 115 on.
                p.drawPixmap(meter.barX, 75, r.page->meterImage(18 + s), 0, 0, meter.barWidth, 155 - h);
                p.drawPixmap(meter.barX, 230 - h, r.page->meterImage(s), 0, 155 - h, meter.barWidth, h);
                p.drawPixmap(meter.sigmaRect.rect(), r.page->meterImage(30 + s));
                p.drawPixmap(meter.overRect.rect(), r.page->meterImage(24 + s));
                // The peak line takes the two rows just above the lit part: 188 and 189 for h =
                // 40.
                p.fillRect(meter.barX, 228 - h, meter.barWidth, 2, QColor(0x57, 0x86, 0x22));
                p.fillRect(meter.barX - 1, 180 - 3, meter.barWidth + 2, 6, QColor(0xcc, 0xcc, 0xcc));
                p.setOpacity(0.3);
                p.fillRect(meter.barX - 1, 180, meter.barWidth + 2, 1, Qt::black);
                // The opacity must go back to 1 here, since the restore comes only after the
                // block's last meter; the fills and images that follow would otherwise be drawn
                // faint.
                p.setOpacity(1.0);
                p.fillRect(meter.ch.colourRect.rect(), Qt::gray);
            }
            p.restore();
        }
    }
}
BENCHMARK(BM_Baseline_SameImagePartsWithoutPoolOrModel);

}  // namespace

BENCHMARK_MAIN();
