// The compressor panel's threshold handle as a finger drags it: 200 moves,
// each writing the threshold through the curve, placing the handle on the
// curve and redrawing the curve's cached graph after the model's change
// report, beside the baseline of 200 plain threshold writes with the same
// change reports and no panel listening.
#include <benchmark/benchmark.h>

#include <memory>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include "Expression/ExpressionKindTable.h"
#include "ModelFramework/ModelCore.h"
#include "ModelFramework/ModelCoreCollection.h"
#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/Common/SelChModule/Widget_SelChModuleComp.h"
#include "OrvaneGUI/Common/Widget_AbstractCurve.h"
#include "RigApp.h"
#include "RigDraw.h"
#include "RigModels.h"
#include "UI/GUIWidget/gui_PABase.h"

namespace {

// Moves per benchmark iteration. Both cases loop this many times, so a reported time covers 200
// steps, not one.
const int kMoves = 200;
const char kThreshold[] = "/Mixing/InputChannel:0/Comp:0/Bank:0/Compressor:0/Threshold:0";

struct Bench {
    Bench() {
        (void)rig::app();
        // A function-local static, so the images are registered once although each benchmark run
        // builds a new Bench.
        static const int images = rig::registerPlaceholderResources(RV8_IMAGE_TABLE);
        (void)images;
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_RV8);
        ORVANE::OrvaneChInfo::test_ResetProductType();
        models.reset(new rig::DescriptorModels({"Mixing", "ConsoleSetup", "ConsoleStatus"}));
        // One table serves every Bench, but the registration is repeated because each Bench has
        // its own expressions.
        static const Expression::ExpressionKindTable kinds;
        (void)kinds.registerKinds(models->expressions);
        host.reset(new UIWidgets::PAWidget);
        (void)host->setCollections(&models->collection(), &models->expressions);
        host->resize(400, 300);
    }
    void notify() {
        for (const char* f : {"Mixing", "ConsoleSetup", "ConsoleStatus"}) (void)models->core(f).notify();
    }
    // Declared before the host, which holds pointers into it: members are destroyed in reverse
    // order, so the host goes first.
    std::unique_ptr<rig::DescriptorModels> models;
    std::unique_ptr<UIWidgets::PAWidget> host;
};

void send(QWidget* w, QEvent::Type type, const QPoint& at) {
    // A move reports no button of its own, only the left one as held, which is how Qt describes a
    // drag. The same point serves as local and screen position.
    QMouseEvent e(type, QPointF(at), QPointF(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                  Qt::LeftButton, Qt::NoModifier);
    (void)QApplication::sendEvent(w, &e);
}

void BM_HandleDrag(benchmark::State& state) {
    Bench b;
    auto* panel = new ORVANE::Widget_SelChModuleComp(b.host.get());
    panel->resize(250, 220);
    b.host->show();
    (void)panel->setChInfo(ORVANE::OrvaneChInfo(3, 0, false));
    (void)b.host->setModelValue(QString(kThreshold), KVariant((int32_t)-2000));
    b.notify();
    UIWidgets::PABase* graph = panel->graphBase();
    const QPoint start(70, 80);
    send(graph, QEvent::MouseButtonPress, start);
    (void)rig::pumpUntil([&] { return !panel->isPressPending(); }, 2000);
    QImage image(150, 149, QImage::Format_ARGB32_Premultiplied);
    int i = 0;
    for (auto _ : state) {
        for (int m = 0; m < kMoves; ++m, ++i) {
            rig::advanceMs(40);  // past the widgets' move throttle
            // Even i goes to x = 50, odd i to x = 90, with y staying at 80. As i runs on across
            // iterations and kMoves is even, no two successive moves share a position.
            send(graph, QEvent::MouseMove, start + QPoint((i % 2) ? 20 : -20, 0));
            // Reported before the render, so that the curve is drawn with the threshold this move
            // wrote.
            b.notify();
            QPainter p(&image);
            panel->curve()->render(&p);
        }
    }
    send(graph, QEvent::MouseButtonRelease, start);
    // Has to be read while the panel still exists. The count is not divided by the iterations.
    state.counters["redraws"] = panel->curve()->cacheRedraws();
    delete panel;
}
BENCHMARK(BM_HandleDrag)->Unit(benchmark::kMicrosecond);

void BM_PlainThresholdWrites(benchmark::State& state) {
    Bench b;
    // Resolved once ahead of the loop, so the address lookup stays out of the measured time.
    ModelFramework::TempModelData data;
    (void)b.host->modelData(data, QString(kThreshold));
    int i = 0;
    for (auto _ : state) {
        for (int m = 0; m < kMoves; ++m, ++i) {
            // Alternates -3000 and -1000, so each write changes the value the previous one left.
            if (data.isValid()) (void)data.setValue(KVariant((int32_t)((i % 2) ? -1000 : -3000)), 0);
            b.notify();
        }
    }
}
BENCHMARK(BM_PlainThresholdWrites)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
