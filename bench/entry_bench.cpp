// The channel attribute page inside a console GUI root over the installed
// descriptors' fields (product 6). Its first construction (the 56 icon
// cells, 112 coloured icon pictures, the layout rows) beside the baseline
// of 112 coloured copies of one icon image (the pictures alone), and one
// typed character of the name written and read back beside a bare setValue
// of the same name parameter.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPixmap>

#include "ModelFramework/IModelData.h"
#include "OrvaneGUI/Keyboard/KeyboardViews.h"
#include "OrvaneGUI/Keyboard/View_KeyboardChAttribute.h"
#include "OrvaneGUI/Keyboard/Widget_LineEdit.h"
#include "OrvaneGUI/Keyboard/Widget_OrvaneLineEdit.h"
#include "OrvaneGUI/OrvaneGUIHelper.h"
#include "gui_root_bench.h"

namespace {

using ORVANE::View_KeyboardChAttribute;
using guibench::console;

// The page is opened once through the console root and shared by three benchmarks. If a setup step
// fails, the constructor returns early and page stays null, which the benchmarks turn into a skip
// instead of a crash.
struct AttributePage {
    AttributePage() {
        guibench::Console& c = console();
        holder.reset(ORVANE::createKeyboardHolder(nullptr, "LayerIncoming", "View_KeyboardChAttribute", true));
        // The tests run left to right, so the root is used only once c.ok is known to be true. The
        // holder has to be with the root before openView can ask for the view by name.
        if (!c.ok || holder == nullptr || c.root->addViewHolder(*holder) != 0) return;
        (void)c.root->setModelValue(QStringLiteral("/ConsoleSetup/Common:0/SelectedCH:0"),
                                    KVariant(ORVANE::OrvaneChInfo(ORVANE::OrvaneChInfo::CH_CAT_INPUT, 0, false).toData()));
        // Input channel 0 is already selected in the model at this point, so the page opens with a
        // channel to show. A negative result means the view did not open.
        if (c.root->openView(QStringLiteral("View_KeyboardChAttribute"), {}) < 0) return;
        rig::pumpPosted();
        // qobject_cast yields null for a missing instance or one of another class, so the null
        // test on page covers those cases too.
        page = qobject_cast<View_KeyboardChAttribute*>(holder->instance());
    }
    std::unique_ptr<UIWidgets::ViewHolder> holder;
    View_KeyboardChAttribute* page = nullptr;
};

AttributePage& attributePage() {
    static AttributePage* p = new AttributePage;  // kept: the page holds the models
    return *p;
}

// A second page is built from the same view info under the same parent, while the shared page
// stays open. The delete is inside the loop, so each timed round is one construction plus one
// destruction, and no pages pile up under the parent.
void BM_ChAttributeFirstConstruction(benchmark::State& state) {
    AttributePage& p = attributePage();
    if (p.page == nullptr) {
        state.SkipWithError("no page");
        return;
    }
    QWidget* layer = p.page->parentWidget();
    for (auto _ : state) {
        View_KeyboardChAttribute* built = new View_KeyboardChAttribute(p.holder->viewInfo(), layer);
        benchmark::DoNotOptimize(built->iconRecords().size());
        delete built;
    }
}

void BM_Baseline112ColouredIconCopies(benchmark::State& state) {
    (void)console();
    QImage source;
    (void)ORVANE::OrvaneGUIHelper::getChIcon(source, QStringLiteral("Kick"), ORVANE::OrvaneGUIHelper::CH_ICON_LARGE);
    // The loop below reads each scan line as 32-bit QRgb values, which is right only for a 32-bit
    // format such as ARGB32.
    source = source.convertToFormat(QImage::Format_ARGB32);
    const QRgb colours[2] = {QColor(Qt::gray).rgb(), QColor(Qt::white).rgb()};
    for (auto _ : state) {
        // The index's low bit picks the colour, so the 112 copies are 56 gray and 56 white ones.
        for (int i = 0; i < 112; ++i) {
            QImage copy = source.copy();
            for (int y = 0; y < copy.height(); ++y) {
                QRgb* line = reinterpret_cast<QRgb*>(copy.scanLine(y));
                // The colour's RGB replaces the pixel's while the pixel's own alpha is kept, so
                // the icon's shape survives. With gray, 0xFFA0A0A4, a pixel 0x80123456 becomes
                // 0x80A0A0A4.
                for (int x = 0; x < copy.width(); ++x)
                    line[x] = (colours[i & 1] & 0x00FFFFFFu) | (line[x] & 0xFF000000u);
            }
            QPixmap pixmap = QPixmap::fromImage(copy);
            benchmark::DoNotOptimize(pixmap.cacheKey());
        }
    }
}

void BM_TypedNameCharacterWrittenAndReadBack(benchmark::State& state) {
    AttributePage& p = attributePage();
    if (p.page == nullptr || p.page->nameEdit() == nullptr) {
        state.SkipWithError("no page");
        return;
    }
    QLineEdit* edit = p.page->nameEdit()->lineEdit()->lineEdit();
    bool flip = false;
    for (auto _ : state) {
        // Switching between A and B makes each setText a real change. QLineEdit does not report
        // textChanged for a text equal to the current one, so a constant letter would measure next
        // to nothing.
        flip = !flip;
        edit->setText(flip ? QStringLiteral("A") : QStringLiteral("B"));
        benchmark::DoNotOptimize(p.page->modelValueText(View_KeyboardChAttribute::MODEL_NAME).size());
    }
}

void BM_BaselineBareNameSetValue(benchmark::State& state) {
    AttributePage& p = attributePage();
    // A page that failed to open and a page without this parameter both end as null here, so one
    // test handles both.
    ModelFramework::IModelData* name =
        p.page != nullptr ? p.page->modelData(View_KeyboardChAttribute::MODEL_NAME) : nullptr;
    if (name == nullptr) {
        state.SkipWithError("no name parameter");
        return;
    }
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        benchmark::DoNotOptimize(name->setValue(KVariant(flip ? "A" : "B", 1), 0));
    }
}

BENCHMARK(BM_ChAttributeFirstConstruction)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Baseline112ColouredIconCopies)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypedNameCharacterWrittenAndReadBack)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BaselineBareNameSetValue)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
