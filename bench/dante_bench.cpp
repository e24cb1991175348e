// The Dante status buttons' lamps over one 2-second cycle of their time
// line (40 ticks of 50 ms): the own-console and a remote-device button,
// each redrawing a lamp only when its frame changes, beside the baseline of
// repainting both indicators' lamps on every tick. Then the setup page's
// I/O Device tab taking 160 remote-device status changes in one dispatch,
// beside the one reload that dispatch should cost.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <QApplication>
#include <QTimeLine>

#include "ModelFramework/ModelCoreCollection.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/Setting/Widget_DanteStatusButton.h"
#include "OrvaneGUI/Setting/Widget_LedIndicator.h"
#include "RigApp.h"
#include "RigDraw.h"
#include "RigModels.h"
#include "OrvaneGUI/Setting/SettingViews.h"
#include "OrvaneGUI/Setting/View_SettingDanteSetup.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "gui_root_bench.h"

namespace {

const int kTicks = 40;

struct DanteBench {
    DanteBench() {
        (void)rig::app();
        static const int images = rig::registerPlaceholderResources(RV8_IMAGE_TABLE);
        (void)images;
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_RV8);
        models.reset(new rig::DescriptorModels({"Status"}));
        host.reset(new UIWidgets::PAWidget);
        (void)host->setCollections(&models->collection(), &models->expressions);
        host->resize(300, 100);
        own = new ORVANE::Widget_DanteStatusButton(host.get(), false);
        remote = new ORVANE::Widget_DanteStatusButton(host.get(), true);
        remote->move(120, 0);
        host->show();
        (void)own->start();
        (void)remote->setSelected(0);
        (void)remote->start();
        // Blinking, double and triple flashes: every lamp changes within a cycle.
        for (ORVANE::Widget_DanteStatusButton* b : {own, remote}) {
            b->timeLine()->stop();
            (void)b->systemIndicator()->startPattern((ORVANE::Widget_LedIndicator::LedPatternEnum)8);
            (void)b->syncIndicator()->startPattern((ORVANE::Widget_LedIndicator::LedPatternEnum)12);
        }
    }
    std::unique_ptr<rig::DescriptorModels> models;
    std::unique_ptr<UIWidgets::PAWidget> host;
    ORVANE::Widget_DanteStatusButton* own = nullptr;
    ORVANE::Widget_DanteStatusButton* remote = nullptr;
};

void BM_StatusButtonsTwoSeconds(benchmark::State& state) {
    DanteBench b;
    for (auto _ : state) {
        for (int t = 0; t < kTicks; ++t)
            for (ORVANE::Widget_DanteStatusButton* button : {b.own, b.remote})
                button->timeLine()->setCurrentTime(t * 50 + 10);
    }
    state.SetItemsProcessed(state.iterations() * kTicks * 2);
}
BENCHMARK(BM_StatusButtonsTwoSeconds)->Unit(benchmark::kMicrosecond);

// Baseline: every lamp of both indicators of both buttons repainted on
// every tick, whatever its frame.
void BM_BaselineRepaintEveryTick(benchmark::State& state) {
    DanteBench b;
    for (auto _ : state) {
        for (int t = 0; t < kTicks; ++t)
            for (ORVANE::Widget_DanteStatusButton* button : {b.own, b.remote})
                for (ORVANE::Widget_LedIndicator* led : {button->systemIndicator(), button->syncIndicator()})
                    for (UIWidgets::PABase* lamp : {led->leftLed(), led->rightLed()}) {
                        (void)lamp->addState(KVariant(0), UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP,
                                             (t & 1) != 0 ? ":/Setting/Dante/dantesetup_Status_Green"
                                                          : ":/Setting/Dante/dantesetup_Status_off");
                        lamp->repaint();
                    }
    }
    state.SetItemsProcessed(state.iterations() * kTicks * 2);
}
BENCHMARK(BM_BaselineRepaintEveryTick)->Unit(benchmark::kMicrosecond);

// The setup page on its I/O Device tab, 16 devices patched.
ORVANE::View_SettingDanteSetup* danteBenchIoTab() {
    static ORVANE::View_SettingDanteSetup* page = [] {
        guibench::Console& c = guibench::console();
        (void)guibench::subscribeGUI(c);
        UIWidgets::ViewHolder* holder =
            ORVANE::createSettingHolder(nullptr, "LayerService", "View_SettingDanteSetup", true);
        if (holder == nullptr || c.root->addViewHolder(*holder) != 0) return (ORVANE::View_SettingDanteSetup*)nullptr;
        for (unsigned int slot = 0; slot < 16; ++slot) {
            const QString port = QStringLiteral("/Status/Dante:0/InputPort:%1/Patch:0/").arg(slot);
            (void)c.root->setModelValue(port + QStringLiteral("Status:0"), KVariant(1u));
            const QByteArray label = QStringLiteral("Stage-%1").arg(slot).toLatin1();
            (void)c.root->setModelValue(port + QStringLiteral("DeviceLabel:0"),
                                        KVariant(label.constData(), (unsigned int)label.size() + 1));
            (void)c.root->setModelValue(port + QStringLiteral("ModelName:0"), KVariant("BEX24-N", 8));
            (void)c.root->setModelValue(port + QStringLiteral("UnitID:0"), KVariant(slot));
            (void)c.root->setModelValue(QStringLiteral("/Status/Dante:0/RemoteDevice:%1/HeadAmp:0/Enable:0").arg(slot),
                                        KVariant(1u));
        }
        (void)c.root->openView(QStringLiteral("View_SettingDanteSetup"), UIWidgets::ViewOptions());
        rig::pumpPosted();
        auto* p = dynamic_cast<ORVANE::View_SettingDanteSetup*>(holder->instance());
        if (p == nullptr) return p;
        p->pressButton(qobject_cast<UIWidgets::PAButton*>(
            p->findChildByTag(ORVANE::View_SettingDanteSetup::TAG_IO_DEVICE_TAB, 0xFFFFFFFF)));
        rig::pumpPosted();
        return p;
    }();
    return page;
}

// Ten rounds over the 16 devices' status (1 and 2 in turn), then the
// dispatch's end.
void BM_IoTabStatusChangesInOneDispatch(benchmark::State& state) {
    ORVANE::View_SettingDanteSetup* page = danteBenchIoTab();
    if (page == nullptr || page->deviceList().size() != 16)
        return state.SkipWithError(("I/O Device tab rows: " + std::to_string(page ? (int)page->deviceList().size() : -1)).c_str());
    guibench::Console& c = guibench::console();
    QString status[16];
    for (unsigned int slot = 0; slot < 16; ++slot)
        status[slot] = QStringLiteral("/Status/Dante:0/InputPort:%1/Patch:0/Status:0").arg(slot);
    unsigned int value = 1;
    for (auto _ : state) {
        for (int round = 0; round < 10; ++round) {
            value = 3 - value;
            for (const QString& address : status) (void)c.root->setModelValue(address, KVariant(value));
        }
        rig::pumpPosted();
    }
    state.counters["rows"] = (double)page->deviceList().size();
}
BENCHMARK(BM_IoTabStatusChangesInOneDispatch)->Unit(benchmark::kMicrosecond);

// Baseline: the one rebuild of the list and table.
void BM_BaselineIoTabReload(benchmark::State& state) {
    ORVANE::View_SettingDanteSetup* page = danteBenchIoTab();
    if (page == nullptr || page->deviceList().size() != 16) return state.SkipWithError("no I/O Device tab of 16");
    for (auto _ : state) benchmark::DoNotOptimize(page->reload());
}
BENCHMARK(BM_BaselineIoTabReload)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
