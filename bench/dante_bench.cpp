// The Dante status buttons' lamps over one 2-second cycle of their time
// line (40 ticks of 50 ms): the own-console and a remote-device button,
// each redrawing a lamp only when its frame changes, beside the baseline of
// repainting both indicators' lamps on every tick. Then the setup page's
// I/O Device tab taking 160 remote-device status changes in one dispatch,
// beside the one reload that dispatch should cost; and the automatic patch
// setup page over a console GUI root taking the candidate states of all 32
// ports in one dispatch, beside 32 reads of those states through its slots.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <QApplication>
#include <QTimeLine>

#include "ModelFramework/ModelCoreCollection.h"
#include "ModelFramework/TempModelData.h"
#include "OrvaneGUI/Setting/SettingViews.h"
#include "OrvaneGUI/Setting/View_SettingDanteAutoSetup.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/Setting/Widget_DanteStatusButton.h"
#include "OrvaneGUI/Setting/Widget_LedIndicator.h"
#include "RigApp.h"
#include "RigDraw.h"
#include "RigModels.h"
#include "OrvaneGUI/Setting/View_SettingDanteSetup.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAButton.h"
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

// The automatic setup page opened over a GUI root that hears the store.
struct DanteAutoSetupBench {
    DanteAutoSetupBench() : c(guibench::console()) {
        if (!guibench::subscribeGUI(c)) return;
        holder.reset(ORVANE::createSettingHolder(nullptr, "LayerService", "View_SettingDanteAutoSetup", true));
        if (holder == nullptr || c.root->addViewHolder(*holder) != 0) return;
        if (c.root->openView(QStringLiteral("View_SettingDanteAutoSetup"), {}) < 0) return;
        rig::pumpPosted();
        page = qobject_cast<ORVANE::View_SettingDanteAutoSetup*>(holder->instance());
        // The worst evaluation: a 96 kHz Dante clock and no compact rack found.
        const char source[] = "DANTE96000";
        (void)write("/Setup/WordClock:0/Source:0", KVariant(source, (unsigned int)sizeof(source)));
        for (unsigned int d = 0; d < 2; ++d)
            for (unsigned int p = 0; p < 16; ++p) addresses.push_back(address(d, p).toStdString());
    }
    ~DanteAutoSetupBench() {
        if (holder != nullptr) (void)c.root->closeView(QStringLiteral("LayerService"), QString());
        rig::pumpPosted();
    }
    static QString address(unsigned int direction, unsigned int port) {
        return QStringLiteral("/Status/Dante:0/%1:%2/Patch:0/CandidateStatus:0")
            .arg(QLatin1String(direction == 0 ? "InputPort" : "OutputPort"))
            .arg(port);
    }
    bool write(const std::string& a, const KVariant& value) {
        ModelFramework::IModelData* raw = nullptr;
        ModelFramework::IModelDataCollection* models = c.root->modelDataCollection();
        if (models == nullptr || models->getModelData(raw, a.c_str(), (unsigned long)a.size() + 1) < 0) return false;
        ModelFramework::TempModelData d;
        return d.initialize(raw) >= 0 && d.setValue(value, 0) >= 0;
    }
    guibench::Console& c;
    std::unique_ptr<UIWidgets::ViewHolder> holder;
    ORVANE::View_SettingDanteAutoSetup* page = nullptr;
    std::vector<std::string> addresses;
};

void BM_AutoSetupThirtyTwoCandidatesInOneDispatch(benchmark::State& state) {
    DanteAutoSetupBench b;
    if (b.page == nullptr) return state.SkipWithError("no page");
    // Found and failed in turn: every port changes, and the search stays ended.
    unsigned int value = 5;
    for (auto _ : state) {
        value = value == 5 ? 2 : 5;
        for (const std::string& a : b.addresses)
            if (!b.write(a, KVariant(value))) return state.SkipWithError("no write");
        (void)b.c.root->onChangeMMSParam();
        // The page's one judgement after the dispatch; the cells' repaints
        // are Qt's and stay queued (merged) until a case lets them run.
        QCoreApplication::sendPostedEvents(b.page, QEvent::MetaCall);
    }
    rig::pumpPosted();
    if (b.page->candidates().states[1][15] != value) state.SkipWithError("the page heard nothing");
    if (b.page->applyButton() == nullptr || !b.page->applyButton()->isEnabled()) state.SkipWithError("no apply");
    state.SetItemsProcessed(state.iterations() * 32);
}
BENCHMARK(BM_AutoSetupThirtyTwoCandidatesInOneDispatch)->Unit(benchmark::kMicrosecond);

// Baseline: the 32 candidate states read once through the page's slots.
void BM_BaselineThirtyTwoSlotReads(benchmark::State& state) {
    DanteAutoSetupBench b;
    if (b.page == nullptr) return state.SkipWithError("no page");
    QStringList addresses;
    for (unsigned int d = 0; d < 2; ++d)
        for (unsigned int p = 0; p < 16; ++p) addresses << DanteAutoSetupBench::address(d, p);
    for (auto _ : state) {
        for (const QString& a : addresses) benchmark::DoNotOptimize(b.page->modelValue(a));
    }
    state.SetItemsProcessed(state.iterations() * 32);
}
BENCHMARK(BM_BaselineThirtyTwoSlotReads)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
