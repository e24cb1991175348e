// The Dante status buttons' lamps over one 2-second cycle of their time
// line (40 ticks of 50 ms): the own-console and a remote-device button,
// each redrawing a lamp only when its frame changes, beside the baseline of
// repainting both indicators' lamps on every tick.
#include <benchmark/benchmark.h>

#include <memory>

#include <QApplication>
#include <QTimeLine>

#include "ModelFramework/ModelCoreCollection.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/Setting/Widget_DanteStatusButton.h"
#include "OrvaneGUI/Setting/Widget_LedIndicator.h"
#include "RigApp.h"
#include "RigDraw.h"
#include "RigModels.h"
#include "UI/GUIWidget/gui_PABase.h"

namespace {

const int kTicks = 40;

struct DanteBench {
    DanteBench() {
        (void)rig::app();
        static const int images = rig::registerPlaceholderResources(RV8_IMAGE_TABLE);
        (void)images;
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_RV8);
        models.reset(new rig::DescriptorModels({"Status"}));
        host.reset(new UIWidgets::PAWidget);
        (void)host->setCollections(&models->collection(), &models->expressions);
        host->resize(300, 100);
        own = new ORVANE::Widget_DanteStatusButton(host.get(), false);
        remote = new ORVANE::Widget_DanteStatusButton(host.get(), true);
        remote->move(120, 0);
        host->show();
        (void)own->start();
        (void)remote->setSelected(0);
        (void)remote->start();
        // Blinking, double and triple flashes: every lamp changes within a cycle.
        for (ORVANE::Widget_DanteStatusButton* b : {own, remote}) {
            b->timeLine()->stop();
            (void)b->systemIndicator()->startPattern((ORVANE::Widget_LedIndicator::LedPatternEnum)8);
            (void)b->syncIndicator()->startPattern((ORVANE::Widget_LedIndicator::LedPatternEnum)12);
        }
    }
    std::unique_ptr<rig::DescriptorModels> models;
    std::unique_ptr<UIWidgets::PAWidget> host;
    ORVANE::Widget_DanteStatusButton* own = nullptr;
    ORVANE::Widget_DanteStatusButton* remote = nullptr;
};

void BM_StatusButtonsTwoSeconds(benchmark::State& state) {
    DanteBench b;
    for (auto _ : state) {
        for (int t = 0; t < kTicks; ++t)
            for (ORVANE::Widget_DanteStatusButton* button : {b.own, b.remote})
                button->timeLine()->setCurrentTime(t * 50 + 10);
    }
    state.SetItemsProcessed(state.iterations() * kTicks * 2);
}
BENCHMARK(BM_StatusButtonsTwoSeconds)->Unit(benchmark::kMicrosecond);

// Baseline: every lamp of both indicators of both buttons repainted on
// every tick, whatever its frame.
void BM_BaselineRepaintEveryTick(benchmark::State& state) {
    DanteBench b;
    for (auto _ : state) {
        for (int t = 0; t < kTicks; ++t)
            for (ORVANE::Widget_DanteStatusButton* button : {b.own, b.remote})
                for (ORVANE::Widget_LedIndicator* led : {button->systemIndicator(), button->syncIndicator()})
                    for (UIWidgets::PABase* lamp : {led->leftLed(), led->rightLed()}) {
                        (void)lamp->addState(KVariant(0), UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP,
                                             (t & 1) != 0 ? ":/Setting/Dante/dantesetup_Status_Green"
                                                          : ":/Setting/Dante/dantesetup_Status_off");
                        lamp->repaint();
                    }
    }
    state.SetItemsProcessed(state.iterations() * kTicks * 2);
}
BENCHMARK(BM_BaselineRepaintEveryTick)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
