// The lock-screen image made from a 6000 x 4000 picture (read, fitted onto
// the canvas and saved) beside reading the same file and a bare
// QImage::scaled to the same rectangle; and a tutorial reload of 100 help
// pages beside loading the same files into QPixmaps (the baseline).
#include <benchmark/benchmark.h>

#include <memory>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>

#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/Confirm/View_ConfirmLoadImage.h"
#include "OrvaneGUI/Help/HelpViews.h"
#include "OrvaneGUI/Help/View_HelpTutorial.h"
#include "RigApp.h"
#include "RigConsole.h"
#include "bench_temp.h"

namespace {

using ORVANE::View_ConfirmLoadImage;

// Scratch writes this many page files, and BM_TutorialReload accepts a reload only when exactly
// this many pages come back.
const int kHelpPages = 100;

// A scratch installation: bin/, Resources/ with a settings file and 100
// English help pages, the user data folder, and the large picture.
struct Scratch {
    // The order matters: folders come first, because opening or saving a file does not create
    // them, and the settings file must be complete before the product info is initialized again at
    // the end.
    Scratch() {
        (void)rig::app();
        QDir root(dir.path());
        (void)root.mkpath(QStringLiteral("bin"));
        (void)root.mkpath(QStringLiteral("Resources/Help/English"));
        (void)root.mkpath(QStringLiteral("user"));
        QFile ini(root.filePath(QStringLiteral("Resources/SystemSetting.ini")));
        (void)ini.open(QIODevice::WriteOnly);
        (void)ini.write(("[ProductInfo]\nApplicationType = EDITOR\n[Setting]\nUserDataPath = " +
                         root.filePath(QStringLiteral("user")) + "\n")
                            .toUtf8());
        // Closing flushes the buffered text, so the settings are on disk when they are read.
        ini.close();
        QImage page(750, 448, QImage::Format_RGB32);
        for (int i = 0; i < kHelpPages; ++i) {
            // Hues run from 0 to 297 in steps of 3, inside the 0 to 359 that fromHsv accepts, so
            // each page has a different colour.
            page.fill(QColor::fromHsv(i * 3, 160, 200));
            // Numbers are padded to three digits: i = 0 gives 001.png and i = 99 gives 100.png.
            const QString name = QStringLiteral("Resources/Help/English/%1.png").arg(i + 1, 3, 10, QLatin1Char('0'));
            pages << root.filePath(name);
            (void)page.save(pages.back(), "PNG");
        }
        QImage big(6000, 4000, QImage::Format_RGB32);
        for (int y = 0; y < big.height(); ++y) {
            // Format_RGB32 keeps each pixel in 32 bits, which is why a row can be written as QRgb
            // values. The pattern changes from pixel to pixel: x 300, y 10 gives red 44, green 10
            // and blue 38.
            QRgb* line = reinterpret_cast<QRgb*>(big.scanLine(y));
            for (int x = 0; x < big.width(); ++x) line[x] = qRgb(x & 0xff, y & 0xff, (x ^ y) & 0xff);
        }
        picture = root.filePath(QStringLiteral("big.png"));
        (void)big.save(picture, "PNG");
        lockScreen = root.filePath(QStringLiteral("user/LockScreen.png"));
        // The executable folder is redirected first, then the product info is finalized and
        // initialized, so that it starts again from the scratch tree and not from the benchmark's
        // own folder.
        ORVANE::OrvaneProductInfo::test_SetExecutableDir(qPrintable(root.filePath(QStringLiteral("bin"))));
        ORVANE::OrvaneProductInfo* info = ORVANE::OrvaneProductInfo::getInstance();
        (void)info->finalize();
        (void)info->initialize();
    }
    rv8bench::TempDir dir;
    QStringList pages;
    QString picture;
    QString lockScreen;
};

// Built on the first call and kept until the process ends. Callers fetch it before their timed
// loop, so writing the pages and the large picture is not measured.
Scratch& scratch() {
    static Scratch* s = new Scratch();
    return *s;
}

void BM_LockScreenFromPicture(benchmark::State& state) {
    Scratch& s = scratch();
    for (auto _ : state) {
        QImage canvas;
        // A negative result means failure, and nothing is saved when making the canvas failed. The
        // time covers both steps, including writing the PNG over the previous one.
        if (View_ConfirmLoadImage::makeLockScreen(s.picture, canvas) < 0 ||
            View_ConfirmLoadImage::saveLockScreen(canvas, s.lockScreen) < 0)
            state.SkipWithError("lock screen not made");
        benchmark::DoNotOptimize(canvas);
    }
}
BENCHMARK(BM_LockScreenFromPicture)->Unit(benchmark::kMillisecond);

// Baseline: read, QImage::scaled to the fitted rectangle, save.
void BM_BareScaledPicture(benchmark::State& state) {
    Scratch& s = scratch();
    for (auto _ : state) {
        // Constructed inside the loop so that reading and decoding the file count, as they do in
        // the case this is compared with.
        const QImage image(s.picture);
        const QRect r = View_ConfirmLoadImage::fitRect(image.size());
        // The rectangle from fitRect already holds the fitted size, so the aspect ratio is ignored
        // here to hit that size exactly.
        const QImage scaled = image.scaled(r.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        (void)scaled.save(s.lockScreen, "PNG");
        benchmark::DoNotOptimize(scaled);
    }
}
BENCHMARK(BM_BareScaledPicture)->Unit(benchmark::kMillisecond);

void BM_TutorialReload(benchmark::State& state) {
    // The value is not used, but the call must come before the console: it writes the help pages
    // and points the product info at them.
    Scratch& s = scratch();
    (void)s;
    rig::RigConsole console;
    // Declared after the console, so the holder is destroyed first, while the system it was added
    // to still exists.
    std::unique_ptr<UIWidgets::ViewHolder> holder(
        ORVANE::createHelpHolder(nullptr, "LayerHelp", "View_HelpTutorial", true));
    (void)console.system().addViewHolder(*holder);
    (void)console.system().openView(QStringLiteral("View_HelpTutorial"), {});
    rig::pumpPosted();
    // The cast gives null when there is no instance or it is of another class, and the case is
    // then skipped.
    auto* tutorial = qobject_cast<ORVANE::View_HelpTutorial*>(holder->instance());
    if (tutorial == nullptr) {
        state.SkipWithError("no tutorial");
        return;
    }
    for (auto _ : state) {
        if (tutorial->reloadContents() != 0 || tutorial->pages().size() != (size_t)kHelpPages)
            state.SkipWithError("pages not loaded");
    }
    (void)console.system().closeView(QStringLiteral("LayerHelp"), QString());
    // Lets work posted by closing the view run while the holder and the console are still alive.
    rig::pumpPosted();
}
BENCHMARK(BM_TutorialReload)->Unit(benchmark::kMillisecond);

// Baseline: the same files into QPixmaps.
void BM_PixmapsOfThePages(benchmark::State& state) {
    Scratch& s = scratch();
    for (auto _ : state) {
        // A new vector for each iteration, so every page is loaded into an empty pixmap; creating
        // and releasing the pixmaps is part of the time.
        std::vector<QPixmap> pixmaps(s.pages.size());
        for (int i = 0; i < s.pages.size(); ++i) (void)pixmaps[(size_t)i].load(s.pages[i]);
        benchmark::DoNotOptimize(pixmaps);
    }
}
BENCHMARK(BM_PixmapsOfThePages)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
