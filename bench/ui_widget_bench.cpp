// Level meters on the GUI thread's paint path: 100 meters of 20 x 100
// painting background, bar and peak mark from pictures the style collection
// holds decoded (registered) and from pictures it decodes on every paint
// (unregistered), beside 100 plain fillRect calls of the same bars (the
// baseline).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include <QImage>
#include <QPainter>

#include "RigApp.h"
#include "RigDraw.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUISystem/gui_StyleCollection.h"
#include "UI/GUIWidget/gui_PAMeter.h"

using UIWidgets::PAMeter;
using UIWidgets::PaintStateInfo;

namespace {

const int kMeters = 100;
const QRect kArea(0, 0, 20, 100);

// A meter source with a fixed level, so each pass paints the same picture.
class Levels : public PAMeter::IPAMeterAccessor {
public:
    explicit Levels(uint8_t level) : m_Level(level) {}
    float levelDb() const override { return 0.0f; }
    uint8_t level() const override { return m_Level; }
    // The peak mark sits 10 steps above the bar and stops at 126: level 50 gives 60, level 120
    // gives 126. The sum is made in int, so it cannot wrap before the comparison.
    uint8_t peakLevel() const override { return (uint8_t)(m_Level + 10 > 126 ? 126 : m_Level + 10); }

private:
    uint8_t m_Level;
};

// One set of meters sharing a bar picture and a background picture. The two banks differ only in
// the picture names passed in.
struct Bank {
    Bank(const char* bar, const char* background) {
        for (int i = 0; i < kMeters; ++i) {
            // Spreads the levels over the full range by integer division: meter 0 gets 0, meter 50
            // gets 6300 / 99 = 63 and meter 99 gets 126.
            levels.emplace_back(new Levels((uint8_t)(i * 126 / (kMeters - 1))));
            std::unique_ptr<PAMeter> m(new PAMeter(nullptr));
            m->resize(kArea.size());
            m->setMeterAccessor(levels.back().get());
            m->setStateBar(PaintStateInfo::IMAGE_TYPE_PIXMAP, bar);
            m->setBackground(PaintStateInfo::IMAGE_TYPE_PIXMAP, background);
            meters.push_back(std::move(m));
        }
    }
    // The meters are given raw pointers to these accessors. Declared first, they are destroyed
    // after the meters that use them.
    std::vector<std::unique_ptr<Levels>> levels;
    std::vector<std::unique_ptr<PAMeter>> meters;
};

struct Canvas {
    // The comma expression starts the application before any member is built; the meters, being
    // widgets, cannot be constructed without it.
    Canvas() : image((rig::app(), kArea.size()), QImage::Format_ARGB32_Premultiplied) {
        const char* paths[] = {":/Bench/Meter/Bar", ":/Bench/Meter/Background", ":/Bench/Meter/BarOnce",
                               ":/Bench/Meter/BackgroundOnce"};
        std::vector<std::pair<QString, QImage>> images;
        for (const char* p : paths) images.emplace_back(p, rig::placeholderImage(p, kArea.size(), false));
        (void)rig::registerResourceImages(images);
        // Only the first pair of pictures is added to the collection. The two "Once" paths are
        // left out on purpose, which is what puts the second bank on the decoding path.
        UIWidgets::StyleCollection& styles = UIWidgets::StyleCollection::getInstance();
        (void)styles.addImage(":/Bench/Meter/Bar", true);
        (void)styles.addImage(":/Bench/Meter/Background", true);
        registered.reset(new Bank(":/Bench/Meter/Bar", ":/Bench/Meter/Background"));
        unregistered.reset(new Bank(":/Bench/Meter/BarOnce", ":/Bench/Meter/BackgroundOnce"));
    }
    QImage image;
    std::unique_ptr<Bank> registered;
    std::unique_ptr<Bank> unregistered;
};

Canvas& canvas() {
    static Canvas c;
    return c;
}

void BM_Baseline_FillRectBars(benchmark::State& state) {
    Canvas& c = canvas();
    QPainter p(&c.image);
    const QColor colour(PAMeter::DefaultBarColor);
    for (auto _ : state) {
        for (int i = 0; i < kMeters; ++i) {
            // The same formula as in Bank, so the baseline draws bars for the same levels.
            const int level = i * 126 / (kMeters - 1);
            // Scales 0 to 126 onto 100 pixels, rounding to the nearest. Level 63 gives 50, so the
            // bar fills rows 50 to 99; level 0 gives an empty rectangle.
            const int len = (int)((float)level * 100.0f / 126.0f + 0.5f);
            UIWidgets::DrawHelper::fillRect(p, QRect(0, 100 - len, 20, len), colour);
        }
    }
    state.SetItemsProcessed(state.iterations() * kMeters);
}
BENCHMARK(BM_Baseline_FillRectBars);

// The timed loop for both banks. Each meter paints straight into the shared image at the same
// place, so no window or event handling is involved.
void paintBank(benchmark::State& state, Bank& bank) {
    Canvas& c = canvas();
    QPainter p(&c.image);
    for (auto _ : state)
        for (const std::unique_ptr<PAMeter>& m : bank.meters) m->paintContents(p, kArea);
    // One item is one meter, as in the baseline, so the item rates compare directly.
    state.SetItemsProcessed(state.iterations() * kMeters);
}

void BM_MetersRegisteredImages(benchmark::State& state) { paintBank(state, *canvas().registered); }
BENCHMARK(BM_MetersRegisteredImages);

void BM_MetersUnregisteredImages(benchmark::State& state) { paintBank(state, *canvas().unregistered); }
BENCHMARK(BM_MetersUnregisteredImages);

}  // namespace

BENCHMARK_MAIN();
