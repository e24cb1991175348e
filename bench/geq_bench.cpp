// The graphic-EQ overview strip: rebuilding the curve and the dots of the
// visible bands into the 575 x 57 cache (31 bands designed, 541 response
// points each), and the 50 ms RTA repaint with a clean cache (background,
// 31 bars, highlight, one pixmap copy), beside drawing a precomputed
// 541-point polyline into the same pixmap (the baseline). On the
// selected-channel panel: 100 encoder ticks on a band fader (write, enabled
// band count, overview repaint) beside 100 plain writes of the same gain.
#include <benchmark/benchmark.h>

#include <math.h>

#include <memory>

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>

#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneCore/OrvaneMeterPool.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/Common/SelChModule/Widget_SelChModuleGEQ.h"
#include "OrvaneGUI/Common/Widget_GEQ.h"
#include "OrvaneGUI/Common/Widget_Slider.h"
#include "OrvaneGUI/OrvaneView.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "RigApp.h"
#include "RigDraw.h"
#include "Expression/ExpressionKindTable.h"
#include "ModelFramework/ModelCore.h"
#include "ModelFramework/ModelCoreCollection.h"
#include "RigModels.h"

namespace {

using ORVANE::OrvaneChInfo;

// Stands in for the screen around the widgets. An address with #SEL_CH gets that part replaced in
// place by mix 3's path, so #SEL_CH/GEQ:0/On:0 becomes /Mixing/Mix:3/GEQ:0/On:0. An address
// without it is left as it was and the call returns false.
class Page : public UIWidgets::PAWidget {
public:
    bool evaluateParameterAddress(const UIWidgets::PAWidget&, QString& address) const override {
        if (!address.contains(QLatin1String("#SEL_CH"))) return false;
        address.replace(QLatin1String("#SEL_CH"), QStringLiteral("/Mixing/Mix:3"));
        return true;
    }
};

// The models are declared before the page, so they are destroyed after it: the page was given
// pointers to their collection and expressions.
struct Rig {
    Rig() : models({"Mixing", "ConsoleSetup", "ConsoleStatus", "Setup"}) {
        (void)rig::app();
        (void)rig::registerPlaceholderResources(RV8_IMAGE_TABLE);
        ORVANE::OrvaneProductInfo::getInstance()->test_SetApplicationType(ORVANE::APPLICATION_FIRMWARE);
        page.reset(new Page);
        (void)page->setCollections(&models.collection(), &models.expressions);
        page->resize(700, 440);
        editor = new ORVANE::Widget_GEQ(page.get(), ORVANE::Widget_GEQ::GEQ_TYPE_DEFAULT,
                                        OrvaneChInfo(OrvaneChInfo::CH_CAT_AUX, 3, 0), nullptr);
        editor->setGeometry(0, 0, 700, 440);
        page->show();
        (void)page->setModelValue(QStringLiteral("/Mixing/Mix:3/GEQ:0/On:0"), KVariant(1u));
        // Only the 16 even bands get a gain here: 0, 4, ... 28 are cut to -900 and 2, 6, ... 30
        // raised to 600. The curve therefore swings both ways across the whole strip.
        for (int b = 0; b < 31; b += 2) {
            (void)page->setModelValue(QStringLiteral("/Mixing/Mix:3/GEQ:0/Band:%1/Gain:0").arg(b),
                                      KVariant((int)(b % 4 ? 600 : -900)));
        }
        uint8_t levels[31];
        // The levels climb from 70 for band 0 to 130 for band 30, which fits a uint8_t and gives
        // each bar its own height.
        for (int i = 0; i < 31; ++i) levels[i] = (uint8_t)(70 + 2 * i);
        (void)ORVANE::OrvaneMeterPool::getInstance().setDataList(71, 0, levels, 31, false);
    }
    rig::DescriptorModels models;
    std::unique_ptr<Page> page;
    ORVANE::Widget_GEQ* editor = nullptr;
};

// Built on the first call and shared from then on. Each benchmark reaches it before its timed
// loop, so the setup is not measured, and PanelRig borrows its page as the window.
Rig& theRig() {
    static Rig r;
    return r;
}

void BM_PolylineBaseline(benchmark::State& state) {
    (void)theRig();
    // A QPixmap needs the Qt application to exist, so the rig is built before this line.
    QPixmap cache(575, 57);
    QPolygonF line;
    // The points run from x 18 to 558 and stay within 12 pixels of y 29, so they fit the 575 x 57
    // pixmap. They are computed once, outside the loop, which leaves only clearing and stroking to
    // be timed.
    for (int i = 0; i < 541; ++i) line << QPointF(i + 18, 29 - 12 * sin(i / 40.0));
    for (auto _ : state) {
        cache.fill(Qt::transparent);
        // The painter lives for one iteration: it has to end before the next fill, because a
        // pixmap must not be filled while it is being painted on.
        QPainter p(&cache);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(Qt::white, 2));
        p.drawPolyline(line);
    }
}
BENCHMARK(BM_PolylineBaseline);

void BM_DrawGraphIntoCache(benchmark::State& state) {
    Rig& r = theRig();
    QPixmap cache(575, 57);
    for (auto _ : state) {
        cache.fill(Qt::transparent);
        QPainter p(&cache);
        // Calling drawGraph with a painter of its own runs the drawing on every iteration, without
        // going through the overview's paint event.
        benchmark::DoNotOptimize(r.editor->drawGraph(*r.editor->graphOverview(), p));
    }
}
BENCHMARK(BM_DrawGraphIntoCache);

void BM_RTARepaintCleanCache(benchmark::State& state) {
    Rig& r = theRig();
    QPixmap target(575, 57);
    r.editor->graphOverview()->render(&target);  // fills the cache once
    // QWidget::render paints before it returns, so each iteration is one whole repaint. An
    // update() would only post a request, and several could merge into one.
    for (auto _ : state) r.editor->graphOverview()->render(&target);
}
BENCHMARK(BM_RTARepaintCleanCache);

// Claims to be the focused view whatever the real window state is.
class Screen : public ORVANE::OrvaneView {
public:
    Screen(UIWidgets::ViewInfo& info, QWidget* parent) : ORVANE::OrvaneView(info, parent) { resize(800, 434); }
    bool isCurrentFocusedView() const override { return true; }
};

// The panel on mix 3 with band 2's fader focused.
struct PanelRig {
    PanelRig() : models({"Mixing", "ConsoleSetup", "ConsoleStatus", "Setup", "Volatile"}) {
        // Inside the overview rig's window: one top-level window for the binary.
        QWidget* window = theRig().page.get();
        // Static, so the table outlives each PanelRig. It is registered anew for every rig,
        // because each has its own expressions, and before the host receives them.
        static const Expression::ExpressionKindTable kinds;
        (void)kinds.registerKinds(models.expressions);
        host.reset(new UIWidgets::PAWidget(window));
        (void)host->setCollections(&models.collection(), &models.expressions);
        host->resize(800, 480);
        screen = new Screen(info, host.get());
        (void)host->setModelValue(QStringLiteral("/ConsoleStatus/GUI:0/Module:0"), KVariant(4u));
        (void)host->setModelValue(QStringLiteral("/Mixing/Mix:3/GEQ:0/On:0"), KVariant(1u));
        panel = new ORVANE::Widget_SelChModuleGEQ(screen);
        panel->resize(250, 205);
        host->show();
        // Keyboard focus only takes effect in an active window, so the window is activated and
        // waited for before the fader asks for focus. Both waits give up after their limit without
        // reporting it; BM_EncoderTicks100 checks with a probe tick that the fader reacts.
        QApplication::setActiveWindow(window);
        (void)rig::pumpUntil([&] { return QApplication::activeWindow() == window; }, 2000);
        (void)panel->setChInfo(OrvaneChInfo(OrvaneChInfo::CH_CAT_AUX, 3, 0));
        settle();
        QWidget* f = panel->fader(2);
        if (f != nullptr) f->setFocus(Qt::OtherFocusReason);
        (void)rig::pumpUntil([&] { return f != nullptr && f->hasFocus(); }, 2000);
    }
    // Notifies the five cores the models were built with, then runs the event loop once. In the
    // other order, events posted by the notifications would still be queued on return.
    void settle() {
        for (const char* f : {"Mixing", "ConsoleSetup", "ConsoleStatus", "Setup", "Volatile"})
            (void)models.core(f).notify();
        QApplication::processEvents();
    }
    rig::DescriptorModels models;
    std::unique_ptr<UIWidgets::PAWidget> host;
    UIWidgets::ViewInfo info{"LayerMain", "View_SelChView"};
    Screen* screen = nullptr;
    ORVANE::Widget_SelChModuleGEQ* panel = nullptr;
};



void BM_PlainWrites100(benchmark::State& state) {
    PanelRig r;
    const QString band = QStringLiteral("/Mixing/Mix:3/GEQ:0/Band:2/Gain:0");
    QPixmap target(575, 57);
    int i = 0;
    for (auto _ : state) {
        // The gain alternates between -50 and 50, so each write in the loop differs from the one
        // before it. The counter carries on across iterations; as 100 is even, each batch starts
        // at -50 and ends at 50.
        for (int n = 0; n < 100; ++n, ++i) (void)r.host->setModelValue(band, KVariant((int)((i % 2) ? 50 : -50)));
        // One settle and one render per 100 writes, exactly as in BM_EncoderTicks100, so the two
        // results differ by what the event path adds.
        r.settle();
        r.panel->graphOverview()->render(&target);
    }
}
BENCHMARK(BM_PlainWrites100);

void BM_EncoderTicks100(benchmark::State& state) {
    PanelRig r;
    QWidget* fader = r.panel->fader(2);
    if (fader == nullptr) {
        state.SkipWithError("no fader for band 2");
        return;
    }
    const QString band = QStringLiteral("/Mixing/Mix:3/GEQ:0/Band:2/Gain:0");
    const int before = r.host->modelValue(band).toInt32();
    // A trial tick of +1. If the gain reads the same after settling, the ticks do not reach the
    // model and the case is skipped, since the loop would time events without effect.
    UIWidgets::HUIEncoderEvent probe(UIWidgets::PanelId(0x20080000u), 1, 1, false);
    (void)QApplication::sendEvent(fader, &probe);
    r.settle();
    if (r.host->modelValue(band).toInt32() == before) {
        state.SkipWithError("a tick wrote nothing");
        return;
    }
    QPixmap target(575, 57);
    // Starts at 1 so that the first timed tick is -1 and undoes the probe. From there the ticks
    // alternate, and the gain moves between two neighbouring values and does not drift towards a
    // limit.
    int i = 1;
    for (auto _ : state) {
        for (int n = 0; n < 100; ++n, ++i) {
            // The event can live on the stack because sendEvent delivers it before returning and
            // does not take ownership.
            UIWidgets::HUIEncoderEvent e(UIWidgets::PanelId(0x20080000u), (i % 2) ? -1 : 1, 1, false);
            (void)QApplication::sendEvent(fader, &e);
        }
        r.settle();
        r.panel->graphOverview()->render(&target);
    }
}
BENCHMARK(BM_EncoderTicks100);

}  // namespace

BENCHMARK_MAIN();
