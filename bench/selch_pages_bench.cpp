// The gate and insert pages inside a console GUI root over the installed
// descriptors' fields, open on input 3: the gate page's ten meters painted
// per meter tick, beside ten fillRects of the same bars; 100 switches of the
// gate's type between GATE and DUCKING, each reported, so that the page
// re-binds every control to the other parameter set, beside the same writes
// to one counting observer; 1,000 writes of an OMNI output's patch on the
// insert page, so that the send key re-reads its ports each time, beside the
// same writes to one counting observer.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "MMSFunc/MMSAddress.h"
#include "ModelFramework/TempModelData.h"
#include "OrvaneCore/OrvaneMeterPool.h"
#include "OrvaneCore/PatchValue.h"
#include "OrvaneGUI/Common/Widget_Meter.h"
#include "OrvaneGUI/Common/Widget_PopupMenu.h"
#include "OrvaneGUI/Main/View_SelChGate.h"
#include "OrvaneGUI/Main/View_SelChInsert.h"
#include "OrvaneGUI/Main/view_SelChNavigation.h"
#include "OrvaneGUI/OrvaneGUIHelper.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "gui_root_bench.h"

namespace {

using guibench::console;
using guibench::Console;
using guibench::subscribeGUI;
using ORVANE::OrvaneChInfo;
using ORVANE::View_SelChGate;
using ORVANE::View_SelChInsert;
using ORVANE::Widget_Meter;

const char kPagesBenchSelected[] = "/ConsoleSetup/Common:0/SelectedCH:0";
// The indices here must agree with setChVector() in PagesBenchAddresses: 3 for the input channel
// in this address, 2 for the output port in the next. The observers listen on these strings while
// the writes go through the resolved addresses, so a mismatch leaves the observer count at zero.
const char kPagesBenchType[] = "/Mixing/InputChannel:3/Gate:0/Bank:0/Type:0";
const char kPagesBenchOmni[] = "/Processing/Omni:0/OutputPort:2/Patch:0/Source:0";
// Keep both counts even. The rounds alternate on i % 2, so with 100 the last i is 99, which writes
// GATE, and with 1,000 it is 999, which writes source 0. The checks after the timed loops expect
// those end states.
constexpr int kPagesBenchSwitches = 100;
constexpr int kPagesBenchPatchWrites = 1000;
// Written as another task writes, so that the GUI hears of each change.
constexpr unsigned int kPagesBenchWriter = 2;

OrvaneChInfo benchInput() { return OrvaneChInfo(OrvaneChInfo::CH_CAT_INPUT, 3, false); }

// Writes one value by its full address and returns false as soon as a step fails. The length
// passed to getModelData() counts the terminating zero.
bool writeModel(Console& c, const char* address, const KVariant& value) {
    ModelFramework::TempModelData d;
    ModelFramework::IModelData* raw = nullptr;
    ModelFramework::IModelDataCollection* models = c.root->modelDataCollection();
    if (models == nullptr || models->getModelData(raw, address, (unsigned long)strlen(address) + 1) < 0) return false;
    return d.initialize(raw) >= 0 && d.setValue(value, 0) >= 0;
}

struct PagesBenchAddresses {
    explicit PagesBenchAddresses(Console& c)
        : type(c.fields.at("Mixing").get(), "Mixing", "InputChannel/Gate/Bank/Type"),
          omni(c.fields.at("Processing").get(), "Processing", "Omni/OutputPort/Patch/Source") {
        // setChVector() runs only on resolved addresses, because && stops at the first failure.
        // Users must test ok before they touch type, omni or insertOut.
        ok = type.isResolved() && omni.isResolved() && type.setChVector(3, 0, 0, 0, 0) >= 0 &&
             omni.setChVector(0, 2, 0, 0, 0) >= 0;
        ORVANE::PatchValue v;
        // Computes the patch value that stands for insert send 0 of the bench input, which
        // writePatches() puts on the port. A failure here clears ok, and insertOut is then not
        // used.
        ok = ok && ORVANE::OrvaneGUIHelper::getInsOutPatchValue(benchInput(), 0, v) >= 0;
        insertOut = v.toData();
    }
    MMSFUNC::MMSAddress type, omni;
    unsigned insertOut = 0;
    bool ok = false;
};

PagesBenchAddresses& addresses() {
    // Resolved once, on the first call, and shared by all rounds, so the lookup is not repeated
    // per write. A failed resolve also stays: ok is not tried again.
    static PagesBenchAddresses* a = new PagesBenchAddresses(console());
    return *a;
}

// One round of type changes, each followed by its own report. It starts with DUCKING and ends with
// GATE, so from the second round on the first write is a change as well.
bool switchTypes(Console& c) {
    PagesBenchAddresses& a = addresses();
    if (!a.ok) return false;
    for (int i = 0; i < kPagesBenchSwitches; ++i) {
        const char* text = i % 2 == 0 ? "DUCKING" : "GATE";
        // The text length includes the terminating zero: 8 for DUCKING, 5 for GATE.
        if (a.type.setValue(KVariant(text, (unsigned)strlen(text) + 1), 0, 0, 0, 0, kPagesBenchWriter) < 0) return false;
        (void)c.root->onChangeMMSParam();
    }
    return true;
}

// The insert send of input 3 on the port and off it in turn.
bool writePatches(Console& c) {
    PagesBenchAddresses& a = addresses();
    if (!a.ok) return false;
    for (int i = 0; i < kPagesBenchPatchWrites; ++i) {
        if (a.omni.setValue(KVariant(i % 2 == 0 ? a.insertOut : 0u), 0, 0, 0, 0, kPagesBenchWriter) < 0) return false;
        (void)c.root->onChangeMMSParam();
    }
    return true;
}

class CountingObserver : public UIWidgets::PAWidget {
public:
    CountingObserver(QWidget* parent, Console& c, const char* address) : UIWidgets::PAWidget(parent) {
        (void)setCollections(c.root->modelDataCollection(), c.root->expressionCollection());
        setParameterName(QString::fromLatin1(address), 0, true);
        show();  // changes reach shown widgets only
    }
    // Counts reports without reading the value, so the baseline carries as little listener work as
    // possible.
    kerr_t modelValueChanged(unsigned int, const ModelFramework::IModelData&) override {
        ++count;
        return 0;
    }
    long count = 0;
};

// One holder per page, kept: the root holds the holders.
template <class V>
struct PageScreen {
    // Every early return leaves view null, and the benchmarks test that before they use the page.
    explicit PageScreen(const char* name)
        : page(nullptr, "LayerMain", name, true), navigation(nullptr, "LayerNavigation", "View_SelChNavigation", true) {
        Console& c = console();
        if (!c.ok || c.root->addViewHolder(page) != 0) return;
        (void)c.root->addViewHolder(navigation);  // the second page finds it there
        // The channel is selected and reported before the page opens, so the page starts out on
        // the bench input.
        if (!writeModel(c, kPagesBenchSelected, KVariant(benchInput().toData()))) return;
        (void)c.root->onChangeMMSParam();
        if (c.root->openView(QString::fromLatin1(name), UIWidgets::ViewOptions()) < 0) return;
        rig::pumpPosted();
        // The cast gives null if the holder has no instance or one of another class.
        view = qobject_cast<V*>(page.instance());
    }
    UIWidgets::DefaultViewHolder<V> page;
    UIWidgets::DefaultViewHolder<ORVANE::View_SelChNavigation> navigation;
    V* view = nullptr;
};

PageScreen<View_SelChGate>& gateScreen() {
    // The library may call a benchmark function several times while it settles on an iteration
    // count. The static makes sure the holder is added and the page opened only once.
    static auto* s = new PageScreen<View_SelChGate>("View_SelChGate");
    return *s;
}
PageScreen<View_SelChInsert>& insertScreen() {
    static auto* s = new PageScreen<View_SelChInsert>("View_SelChInsert");
    return *s;
}

void setMeterLevels() {
    // Input 3's key-in, input, gain-reduction and output meters at mid levels.
    ORVANE::OrvaneMeterPool& pool = ORVANE::OrvaneMeterPool::getInstance();
    // Channel index 3 is the bench input. The level 90 is also the 90 in the baseline's bar
    // height, so change both together.
    for (unsigned point : {6u, 11u, 12u, 13u})
        (void)pool.setData((uint32_t)ORVANE::OrvaneMeterPool::getCategory(0, point), 3u, (uint8_t)90, false);
}

void BM_BaselineTenMeterBarsFillRect(benchmark::State& state) {
    Console& c = console();
    if (!c.ok) return state.SkipWithError("no GUI root");
    QImage image(696, 434, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter p(&image);
        // The product is taken before the division: 215 * 90 / 126 is 153 in integers, whereas 90
        // / 126 first would give 0. The last of the ten bars covers x 592 to 599, inside the
        // image.
        for (int i = 0; i < (int)View_SelChGate::METER_NUM; ++i)
            p.fillRect(QRect(16 + i * 64, 147, 8, 215 * 90 / 126), Qt::green);
        benchmark::DoNotOptimize(image.bits());
    }
}
BENCHMARK(BM_BaselineTenMeterBarsFillRect)->Unit(benchmark::kMicrosecond);

void BM_GateTenMetersPerTick(benchmark::State& state) {
    (void)subscribeGUI(console());
    View_SelChGate* page = gateScreen().view;
    if (page == nullptr) return state.SkipWithError("no gate page");
    setMeterLevels();
    QImage image(696, 434, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter p(&image);
        // The meters paint straight into the image at their own geometry, without a paint event.
        // The painter is built inside the timed loop here and in the baseline, so its cost is in
        // both figures.
        for (unsigned i = 0; i < View_SelChGate::METER_NUM; ++i)
            if (Widget_Meter* m = page->meter(i)) (void)m->paintContents(p, m->geometry());
        benchmark::DoNotOptimize(image.bits());
    }
}
BENCHMARK(BM_GateTenMetersPerTick)->Unit(benchmark::kMicrosecond);

void BM_BaselineTypeSwitchesToCountingObserver(benchmark::State& state) {
    Console& c = console();
    if (!subscribeGUI(c)) return state.SkipWithError("no GUI root");
    // The observer lives on the stack, so it is gone when the function returns and adds nothing to
    // later benchmarks.
    CountingObserver observer(c.console->mainCourse().widget(), c, kPagesBenchType);
    for (auto _ : state)
        if (!switchTypes(c)) return state.SkipWithError("no write");
    if (observer.count == 0) state.SkipWithError("the observer heard nothing");
}
// The time is for a whole round: 5 ms would mean 50 microseconds per switch.
BENCHMARK(BM_BaselineTypeSwitchesToCountingObserver)->Unit(benchmark::kMillisecond);

void BM_TypeSwitchesOnGatePage(benchmark::State& state) {
    Console& c = console();
    (void)subscribeGUI(c);
    View_SelChGate* page = gateScreen().view;
    // A hidden page would not hear the changes, and the loop would time the bare writes.
    if (page == nullptr || !page->isVisible()) return state.SkipWithError("no gate page");
    for (auto _ : state)
        if (!switchTypes(c)) return state.SkipWithError("no write");
    // The last switch is back to GATE; one more shows the page still follows.
    auto* type = qobject_cast<UIWidgets::PAButton*>(page->byTag(View_SelChGate::TAG_TYPE_BUTTON));
    // Read before the extra switch below, which changes the title again.
    const QString last = type != nullptr ? type->title() : QString();
    PagesBenchAddresses& a = addresses();
    (void)a.type.setValue(KVariant("DUCKING", 8), 0, 0, 0, 0, kPagesBenchWriter);
    (void)c.root->onChangeMMSParam();
    // Read before the type goes back to GATE. Both titles are needed: GATE alone would also pass
    // on a page that never changed its text.
    const bool ducking = type != nullptr && type->title() == QLatin1String("DUCKING");
    (void)a.type.setValue(KVariant("GATE", 5), 0, 0, 0, 0, kPagesBenchWriter);
    (void)c.root->onChangeMMSParam();
    if (last != QLatin1String("GATE") || !ducking) state.SkipWithError("the page did not follow");
}
BENCHMARK(BM_TypeSwitchesOnGatePage)->Unit(benchmark::kMillisecond);

void BM_BaselineOutputPatchToCountingObserver(benchmark::State& state) {
    Console& c = console();
    if (!subscribeGUI(c)) return state.SkipWithError("no GUI root");
    CountingObserver observer(c.console->mainCourse().widget(), c, kPagesBenchOmni);
    for (auto _ : state)
        if (!writePatches(c)) return state.SkipWithError("no write");
    if (observer.count == 0) state.SkipWithError("the observer heard nothing");
}
BENCHMARK(BM_BaselineOutputPatchToCountingObserver)->Unit(benchmark::kMillisecond);

void BM_OutputPatchOnInsertPage(benchmark::State& state) {
    Console& c = console();
    (void)subscribeGUI(c);
    View_SelChInsert* page = insertScreen().view;
    if (page == nullptr || !page->isVisible()) return state.SkipWithError("no insert page");
    for (auto _ : state)
        if (!writePatches(c)) return state.SkipWithError("no write");
    // The last write takes the send off the port.
    auto* out = qobject_cast<UIWidgets::PAButton*>(page->byTag(View_SelChInsert::TAG_OUT));
    // The round ends with source 0 on the port, and the send key then shows dashes.
    if (out == nullptr || out->title() != QLatin1String("---")) state.SkipWithError("the page did not follow");
}
BENCHMARK(BM_OutputPatchOnInsertPage)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
