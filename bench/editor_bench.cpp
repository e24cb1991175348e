// The main window's zoomed surface: one full repaint of the graphics view at
// 100, 150 and 200 % (the scene with the editor surface on its proxy, the
// opening screen shown in the console screen, drawn through the view's
// scale), beside a plain copy of an image of the same size and format
// (the baseline).
#include <benchmark/benchmark.h>

#include <QGraphicsView>
#include <QImage>
#include <QPainter>

#include "OrvaneClientGUI.h"
#include "OrvaneClientWindow.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGraphicsView.h"
#include "RigApp.h"
#include "RigDraw.h"
#include "UI/GUISystem/gui_GUISystem.h"

namespace {

QSize zoomedSize(unsigned int mode) {
    const float f = ORVANE::OrvaneClientWindow::scaleFactor(mode);
    return QSize(static_cast<int>(1280 * f), static_cast<int>(782 * f));
}

void BM_ZoomedSurfaceRepaint(benchmark::State& state) {
    (void)rig::app();
    static const int images = rig::registerPlaceholderResources(RV8_IMAGE_TABLE);
    (void)images;
    ORVANE::OrvaneProductInfo* info = ORVANE::OrvaneProductInfo::getInstance();
    (void)info->initialize();
    info->test_SetApplicationType(ORVANE::APPLICATION_EDITOR);
    (void)info->setProductType(ORVANE::PRODUCT_RV8, false);
    const unsigned int mode = static_cast<unsigned int>(state.range(0));
    // The GUI root opens its first screen on the surface it builds.
    ORVANE::OrvaneClientGUI gui;
    rig::pumpPosted();
    ORVANE::OrvaneClientWindow& window = *gui.window();
    (void)window.changeWindowScale(static_cast<ORVANE::WINDOW_SCALE_MODE>(mode));
    const QSize size = zoomedSize(mode);
    window.graphicsView()->resize(size);
    QImage target(size, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter p(&target);
        window.graphicsView()->render(&p);
        p.end();
        benchmark::DoNotOptimize(target.constBits());
    }
    state.SetLabel(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toStdString());
    state.SetItemsProcessed(state.iterations() * size.width() * size.height());
}
BENCHMARK(BM_ZoomedSurfaceRepaint)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_PlainImageCopy(benchmark::State& state) {
    (void)rig::app();
    const QSize size = zoomedSize(static_cast<unsigned int>(state.range(0)));
    QImage source(size, QImage::Format_ARGB32_Premultiplied);
    source.fill(Qt::darkGray);
    QImage target(size, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter p(&target);
        p.drawImage(0, 0, source);
        p.end();
        benchmark::DoNotOptimize(target.constBits());
    }
    state.SetLabel(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toStdString());
    state.SetItemsProcessed(state.iterations() * size.width() * size.height());
}
BENCHMARK(BM_PlainImageCopy)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
