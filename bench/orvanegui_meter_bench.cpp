// Channel meters and cached thumbnails as the screens repaint them. 200
// meters of mixed kinds painted into one QImage from the meter pool, beside
// the baseline of 200 fillRects of the same bars. 50 module thumbnails with
// a cached body repainted over their meter regions only, beside full
// repaints of the same thumbnails (cache copy, frame and meter). 200
// standard meters in the program's own art painting themselves opaquely.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include <QImage>
#include <QPainter>

#include "OrvaneCore/OrvaneMeterPool.h"
#include "OrvaneGUI/Common/Widget_AbstractModuleThumb.h"
#include "OrvaneGUI/Common/Widget_Meter.h"
#include "RigApp.h"
#include "RigDraw.h"
#include "UI/GUISystem/art/gui_ArtPainter.h"
#include "UI/GUISystem/gui_StyleCollection.h"

using ORVANE::OrvaneMeterPool;
using ORVANE::Widget_AbstractModuleThumb;
using ORVANE::Widget_Meter;

namespace {

const int kMeters = 200;
const int kThumbs = 50;
const unsigned kKinds[] = {Widget_Meter::KIND_FADER, Widget_Meter::KIND_STANDARD, Widget_Meter::KIND_SELCH_STANDARD,
                           Widget_Meter::KIND_COMP_KEYIN, Widget_Meter::KIND_TOOLBAR};

void setUp() {
    (void)rig::app();
    static const int images = rig::registerPlaceholderResources(RV8_IMAGE_TABLE);
    (void)images;
    // Input channels' post-on meters at levels across the range.
    OrvaneMeterPool& pool = OrvaneMeterPool::getInstance();
    const unsigned category = OrvaneMeterPool::getCategory(0, 20);
    for (unsigned i = 0; i < 40; ++i) (void)pool.setData(category, i, (uint8_t)(60 + i * 2), false);
}

struct Meters {
    Meters() {
        for (int i = 0; i < kMeters; ++i) {
            std::unique_ptr<Widget_Meter> m(new Widget_Meter(nullptr, 0, 20, (unsigned)(i % 40)));
            (void)m->setStateBar(UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/Common/Meter/meter_fader_fg");
            (void)m->setKind(kKinds[i % 5], 0, 0, 8, 100);
            meters.push_back(std::move(m));
        }
    }
    std::vector<std::unique_ptr<Widget_Meter>> meters;
};

// Paints every meter of the set with draw(painter, meter, its place).
template <typename Draw>
void paintMeters(benchmark::State& state, Draw draw) {
    setUp();
    Meters set;
    QImage image(800, 480, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter p(&image);
        for (int i = 0; i < kMeters; ++i)
            draw(p, *set.meters[i], QRect(QPoint((i % 80) * 10, (i / 80) * 160), set.meters[i]->size()));
        benchmark::DoNotOptimize(image.bits());
    }
}

void BM_MeterBarsFillRect(benchmark::State& state) {
    paintMeters(state, [](QPainter& p, Widget_Meter& m, const QRect& r) {
        p.fillRect(QRect(r.topLeft(), QSize(r.width(), r.height() * m.meterAccessor().level() / 126)), Qt::green);
    });
}

void BM_Meters200MixedKinds(benchmark::State& state) {
    paintMeters(state, [](QPainter& p, Widget_Meter& m, const QRect& r) { (void)m.paintContents(p, r); });
}

// The standard meter's pictures as the program draws them (segments with
// see-through rows between them), in place of the placeholders.
void useOwnArt() {
    static const bool done = [] {
        std::vector<std::pair<QString, QImage>> images;
        for (const char* path : {":/Common/Meter/meter_standard_fg", ":/Common/Meter/meter_standard_bg",
                                 ":/Common/Meter/meter_standard_over_fg", ":/Common/Meter/meter_standard_over_bg"}) {
            const UIWidgets::ImageRow* row = rig::imageTable().find(QString::fromLatin1(path));
            if (row != nullptr) images.emplace_back(row->path, UIWidgets::Art::paint(*row));
        }
        const bool ok = rig::registerResourceImages(images);
        UIWidgets::StyleCollection::getInstance().forgetEmbeddedImages();
        return ok;
    }();
    (void)done;
}

// Each meter through its own paint event, as the screen repaints it.
void BM_Meters200OwnPaintOwnArt(benchmark::State& state) {
    setUp();
    useOwnArt();
    std::vector<std::unique_ptr<Widget_Meter>> set;
    for (int i = 0; i < kMeters; ++i) {
        std::unique_ptr<Widget_Meter> m(new Widget_Meter(nullptr, 0, 20, (unsigned)(i % 40)));
        (void)m->setStateBar(UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/Common/Meter/meter_standard_fg");
        (void)m->setBackground(UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/Common/Meter/meter_standard_bg");
        (void)m->setKind(Widget_Meter::KIND_STANDARD, 0, 0, 0, 0);
        set.push_back(std::move(m));
    }
    QImage image(800, 480, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        for (int i = 0; i < kMeters; ++i)
            set[i]->render(&image, QPoint((i % 80) * 10, (i / 80) * 220), QRegion(), QWidget::DrawChildren);
        benchmark::DoNotOptimize(image.bits());
    }
}

// A thumbnail whose body is costly and whose meter is a small bar.
class BenchThumb : public Widget_AbstractModuleThumb {
public:
    BenchThumb() : Widget_AbstractModuleThumb(nullptr, 0) {
        resize(97, 62);
        (void)setEnableCache(true);
    }
    const QRect meter{80, 4, 8, 54};
    bool isExactMatchMeter(const QRegion& region) override { return region == QRegion(meter); }
    kerr_t paintBody(QPainter& p) override {
        for (int y = 0; y < 62; y += 4) p.fillRect(QRect(0, y, 97, 2), QColor(40, 40 + y, 60));
        return 0;
    }
    kerr_t paintMeter(QPainter& p) override {
        p.fillRect(meter, Qt::green);
        return 0;
    }
};

void thumbs(benchmark::State& state, bool meterOnly) {
    setUp();
    std::vector<std::unique_ptr<BenchThumb>> set;
    for (int i = 0; i < kThumbs; ++i) set.emplace_back(new BenchThumb);
    QImage image(97, 62, QImage::Format_ARGB32_Premultiplied);
    for (auto& t : set) t->render(&image);  // fills every cache once
    for (auto _ : state) {
        for (auto& t : set) t->render(&image, QPoint(), meterOnly ? QRegion(t->meter) : QRegion(t->rect()));
        benchmark::DoNotOptimize(image.bits());
    }
}

void BM_Thumbs50FullRepaint(benchmark::State& state) { thumbs(state, false); }
void BM_Thumbs50MeterRegion(benchmark::State& state) { thumbs(state, true); }

}  // namespace

BENCHMARK(BM_MeterBarsFillRect);
BENCHMARK(BM_Meters200MixedKinds);
BENCHMARK(BM_Meters200OwnPaintOwnArt);
BENCHMARK(BM_Thumbs50FullRepaint);
BENCHMARK(BM_Thumbs50MeterRegion);

BENCHMARK_MAIN();
