// The console test pages. The fader page built (372 rows through the
// console widget factory, bound to the "Mixing" field from the installed
// descriptors, on the image table's placeholders) and painted once at
// 800 x 480, and built alone, beside 372 plain QWidgets placed with
// setGeometry on a strip of the same width and painted (the baseline). One
// repaint of the moving colour bars at 800 x 480, beside one
// fillRect of the page (the baseline).
#include <benchmark/benchmark.h>

#include <memory>

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include "Expression/ExpressionKindTable.h"
#include "ModelFramework/ModelCoreCollection.h"
#include "OrvaneGUI/CheckPages/View_TestFader.h"
#include "OrvaneGUI/CheckPages/View_TestLcd.h"
#include "RigApp.h"
#include "RigConsole.h"
#include "RigDraw.h"
#include "RigModels.h"

namespace {

QImage& checkCanvas() {
    static QImage image(800, 480, QImage::Format_ARGB32_Premultiplied);
    return image;
}

// The rig's console over the descriptors' "Mixing", with the GUI's expressions.
struct CheckConsole {
    CheckConsole() : models({"Mixing"}), console(&models.collection()) {
        (void)rig::registerPlaceholderResources(RV8_IMAGE_TABLE);
        static const Expression::ExpressionKindTable kinds;
        (void)kinds.registerKinds(console.expressions);
    }
    rig::DescriptorModels models;
    rig::RigConsole console;
};

CheckConsole& checkConsole() {
    (void)rig::app();
    static CheckConsole* c = new CheckConsole();
    return *c;
}

void BM_FaderPageBuildAndPaint(benchmark::State& state) {
    CheckConsole& c = checkConsole();
    if (!c.models.ok()) {
        state.SkipWithError("no Mixing field");
        return;
    }
    UIWidgets::ViewInfo info("LayerHelp", "View_TestFader");
    for (auto _ : state) {
        {
            ORVANE::View_TestFader page(info, &c.console.mainWidget());
            page.render(&checkCanvas());
        }
        rig::pumpPosted();  // what the widgets posted goes with them
    }
    state.SetItemsProcessed(state.iterations() * 372);
}
BENCHMARK(BM_FaderPageBuildAndPaint)->Unit(benchmark::kMillisecond);

void BM_FaderPageBuildOnly(benchmark::State& state) {
    CheckConsole& c = checkConsole();
    UIWidgets::ViewInfo info("LayerHelp", "View_TestFader");
    for (auto _ : state) {
        {
            ORVANE::View_TestFader page(info, &c.console.mainWidget());
            benchmark::DoNotOptimize(page.chInfo(0));
        }
        rig::pumpPosted();
    }
    state.SetItemsProcessed(state.iterations() * 372);
}
BENCHMARK(BM_FaderPageBuildOnly)->Unit(benchmark::kMillisecond);

void BM_Baseline_PlainStripWidgets(benchmark::State& state) {
    (void)rig::app();
    for (auto _ : state) {
        rig::pumpPosted();
        QWidget page;
        page.resize(800, 480);
        QWidget* strip = new QWidget(&page);
        strip->setGeometry(0, 0, 4764, 480);
        for (int group = 0; group < 6; ++group)
            for (int tag = 0; tag < 62; ++tag) {
                QWidget* w = new QWidget(strip);
                w->setGeometry(28 + 74 * (tag < 44 ? tag : tag + 2), 10 + 80 * group, 54, 40);
            }
        page.render(&checkCanvas());
    }
    state.SetItemsProcessed(state.iterations() * 372);
}
BENCHMARK(BM_Baseline_PlainStripWidgets)->Unit(benchmark::kMillisecond);

void BM_MovingBarsRepaint(benchmark::State& state) {
    CheckConsole& c = checkConsole();
    UIWidgets::ViewInfo info("LayerHelp", "View_TestLcd");
    ORVANE::View_TestLcd page(info, &c.console.mainWidget());
    // Two taps on the right half: the moving bars (their timer never fires
    // here, no event loop runs).
    for (int i = 0; i < 2; ++i) {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(600, 240), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        (void)QCoreApplication::sendEvent(&page, &press);
    }
    if (page.pattern() != ORVANE::View_TestLcd::PATTERN_MOVING_BARS) {
        state.SkipWithError("not the moving bars");
        return;
    }
    for (auto _ : state) page.render(&checkCanvas());
}
BENCHMARK(BM_MovingBarsRepaint)->Unit(benchmark::kMicrosecond);

void BM_Baseline_PageFill(benchmark::State& state) {
    (void)rig::app();
    for (auto _ : state) {
        QPainter p(&checkCanvas());
        p.fillRect(QRect(0, 0, 800, 480), Qt::blue);
    }
}
BENCHMARK(BM_Baseline_PageFill)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
