// One frame of the automixer page: the page and its eight strips rendered
// into a picture, every gain meter and level LED reading the meter pool,
// every ON key blinking (automixer on, group a bypassed) and the weight bars
// and group keys reading their parameters. Baseline: plain colour fills of
// the same areas (page, strips and each strip's parts), without images,
// pool or model reads.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <QImage>
#include <QPainter>

#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneCore/OrvaneMeterPool.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/Service/View_ServiceAutoMixer.h"
#include "OrvaneGUI/Service/Widget_AutoMixerChBase.h"
#include "OrvaneGUI/Service/Widget_AutomixerOnButton.h"
#include "RigApp.h"
#include "RigConsole.h"
#include "RigDraw.h"

namespace {

using ORVANE::OrvaneMeterPool;
using ORVANE::View_ServiceAutoMixer;
using ORVANE::Widget_AutoMixerChBase;

// Console, open page and model values shared by both benchmarks. The constructor can't report
// failure, so page stays null when the view did not open, and the users test for that.
struct AutomixerRig {
    AutomixerRig() {
        (void)rig::app();
        (void)rig::registerPlaceholderResources(RV8_IMAGE_TABLE);
        // Set before the console and the view are created, so whatever reads the product type
        // while they are being built already sees this one.
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_RV8);
        console.reset(new rig::RigConsole());
        rig::ScriptedCollection& s = console->scripted;
        s.add("/ConsoleSetup/Common:0/SelectedCH:0", KVariant(0u));
        s.add("/Setup/Automixer:0/Master:0/Bypass:0", KVariant(1u));
        s.add("/Setup/Automixer:0/Master:1/Bypass:0", KVariant(0u));
        // All eight channels are switched on in group 0, the one whose bypass is set above, which
        // is the state blinking() checks for. The weights differ per channel, from -1000 for id 0
        // to -1000 + 200 * 7 = 400 for id 7.
        for (int id = 0; id < 8; ++id) {
            const std::string ch = ORVANE::OrvaneChInfo(ORVANE::OrvaneChInfo::CH_CAT_INPUT, id, false).toString(0);
            s.add(ch + "/AutoMixer:0/On:0", KVariant(1u));
            s.add(ch + "/AutoMixer:0/Group:0", KVariant(0u));
            s.add(ch + "/AutoMixer:0/Weight:0", KVariant(-1000 + 200 * id));
        }
        holder.reset(new UIWidgets::DefaultViewHolder<View_ServiceAutoMixer>(nullptr, "LayerLibrary",
                                                                              "View_ServiceAutoMixerDrav", true));
        (void)console->system().addViewHolder(*holder);
        (void)console->system().openView(QStringLiteral("View_ServiceAutoMixerDrav"), {});
        // Null when no view was opened or when it is of another type.
        page = qobject_cast<View_ServiceAutoMixer*>(holder->instance());
        OrvaneMeterPool& pool = OrvaneMeterPool::getInstance();
        // Each channel gets its own level; the first series runs 60, 68 and so on up to 60 + 8 * 7
        // = 116.
        for (uint32_t i = 0; i < 8; ++i) {
            (void)pool.setData(OrvaneMeterPool::getCategory(25, 23), i, (uint8_t)(60 + 8 * i), false);
            (void)pool.setData(OrvaneMeterPool::getCategory(24, 23), i, (uint8_t)(0x90 + 16 * i), false);
        }
        // Comes after the pool is filled, so the refresh finds the levels in place.
        if (page != nullptr) (void)page->eventRefresh();
    }
    // True only with exactly eight strips, each having a blinking button, and with the shared
    // blink timer running; otherwise the timed frame would not be the intended one.
    bool blinking() const {
        if (page == nullptr || page->strips().size() != 8) return false;
        for (Widget_AutoMixerChBase* s : page->strips())
            if (s->onButton() == nullptr || !s->onButton()->isBlink()) return false;
        return ORVANE::OrvaneAutomixerChOnBlinkTimer::getInstance()->isRunning();
    }
    // Members are destroyed in reverse order, so the holder goes while the console it was added to
    // still exists. page is a plain pointer to the holder's view and owns nothing.
    std::unique_ptr<rig::RigConsole> console;
    std::unique_ptr<UIWidgets::DefaultViewHolder<View_ServiceAutoMixer>> holder;
    View_ServiceAutoMixer* page = nullptr;
};

// Built on the first call and kept until the program exits, so whichever benchmark runs first pays
// for the setup, outside its timed loop.
AutomixerRig& automixerRig() {
    static AutomixerRig r;
    return r;
}

void BM_AutomixerPageFrame(benchmark::State& state) {
    AutomixerRig& r = automixerRig();
    if (!r.blinking()) {
        // SkipWithError only marks the run as failed, so the return is needed to keep the loop
        // from starting.
        state.SkipWithError("the page did not open with eight blinking strips");
        return;
    }
    // Allocated once, before the loop, so that the timing covers rendering and not the allocation.
    QImage image(800, 434, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) r.page->render(&image);
}
BENCHMARK(BM_AutomixerPageFrame);

void BM_Baseline_PlainFillsOfTheSameAreas(benchmark::State& state) {
    AutomixerRig& r = automixerRig();
    if (r.page == nullptr) {
        state.SkipWithError("no page");
        return;
    }
    // Only the strips' positions are used while painting, so the list is fetched before timing
    // starts.
    const QList<Widget_AutoMixerChBase*> strips = r.page->strips();
    QImage image(800, 434, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter p(&image);
        p.fillRect(QRect(0, 0, 800, 434), QColor("#303030"));
        p.fillRect(QRect(90, 66, 646, 353), Qt::black);
        for (Widget_AutoMixerChBase* s : strips) {
            p.save();
            // The part rectangles are relative to the strip's corner. The save and restore around
            // them keep one strip's shift from adding to the next.
            p.translate(s->pos());
            p.fillRect(QRect(0, 0, 78, 340), QColor("#505050"));
            for (const QRect& part : {QRect(9, 0, 60, 30), QRect(33, 40, 14, 8), QRect(33, 68, 14, 111),
                                      QRect(53, 88, 16, 88), QRect(3, 185, 72, 48), QRect(9, 236, 60, 42),
                                      QRect(0, 286, 78, 52)})
                p.fillRect(part, QColor("#6e6e6e"));
            p.restore();
        }
        // The black area ends at x = 90 + 646 = 736, which is where these two squares begin.
        p.fillRect(QRect(736, 158, 52, 52), QColor("#a6a6a6"));
        p.fillRect(QRect(736, 258, 52, 52), QColor("#a6a6a6"));
    }
}
BENCHMARK(BM_Baseline_PlainFillsOfTheSameAreas);

}  // namespace

BENCHMARK_MAIN();
