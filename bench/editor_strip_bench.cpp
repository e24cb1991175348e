// The editor's strip row on its hot paths: a meter tick of 16 stereo strips
// with 8 in view and random meter bytes (the rectangles repainted are
// counted), and a bank switch of the same length; beside filling as many
// rectangles and re-parenting 16 plain widgets (the baselines).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <memory>
#include <random>
#include <vector>

#include "Expression/ExpressionKindTable.h"
#include "MMSFunc/FieldBroker.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "MMSFunc/tests/console_fixture.h"
#include "ModelFramework/ModelCore.h"
#include "ModelFramework/ModelCoreCollection.h"
#include "OrvaneCore/OrvaneMeterPool.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneMMS/OrvaneMMSLinkConstants.h"
#include "RigApp.h"
#include "RigDraw.h"
#include "RigModels.h"
#include "UI/GUISystem/gui_PAWidget.h"
#include "widget_EditorChStrip.h"
#include "widget_EditorChStripSlider.h"
#include "widget_EditorChStripUnit.h"

namespace {

using ORVANE::OrvaneChInfo;
using ORVANE::Widget_EditorChStripUnit;
typedef QVector<Widget_EditorChStripUnit::StripChInfo> StripBenchList;

const char* const kStripBenchFields[] = {"Mixing", "Setup", "ConsoleSetup", "ConsoleStatus", "Volatile", "StaticSetup"};

StripBenchList stripBenchInputs(const std::vector<int>& ids) {
    StripBenchList out;
    for (int id : ids) out.push_back({OrvaneChInfo(OrvaneChInfo::CH_CAT_INPUT, id, false), 97});
    return out;
}

// The store, the link front's fields and one unit of 16 stereo inputs in a
// shown host 436 pixels wide: 8 strips in view. Built once for the program.
struct StripBenchWorld {
    StripBenchWorld() {
        (void)rig::app();
        ORVANE::OrvaneProductInfo* info = ORVANE::OrvaneProductInfo::getInstance();
        (void)info->initialize();
        info->test_SetApplicationType(ORVANE::APPLICATION_EDITOR);
        info->test_SetProductType(ORVANE::PRODUCT_RV8);
        OrvaneChInfo::test_ResetProductType();
        models.reset(new rig::DescriptorModels(
            std::vector<std::string>(std::begin(kStripBenchFields), std::end(kStripBenchFields))));
        static const Expression::ExpressionKindTable kinds;
        (void)kinds.registerKinds(models->expressions);
        for (const char* name : kStripBenchFields) broker.add(name, models->field(name));
        (void)MMSFUNC::setFieldBroker(&broker);
        (void)MMSFUNC::FieldCollectionForKR::initialize();
        host.reset(new UIWidgets::PAWidget);
        (void)host->setCollections(&models->collection(), &models->expressions);
        host->resize(436, 302);
        for (int id = 0; id < 16; ++id) {
            const QString relation = QStringLiteral("/Mixing/InputChannel:%1/Signal:0/Relation:0").arg(id);
            (void)host->setModelValue(relation, ORVANE::OrvaneMMSLinkConstants::get(
                                                    id % 2 == 0 ? ORVANE::LINK_RELATION_FIRST : ORVANE::LINK_RELATION_SECOND));
        }
        unit = new Widget_EditorChStripUnit(nullptr, true);
        (void)unit->setParent(host.get());
        unit->setGeometry(0, 0, 436, 302);
        host->show();
        std::vector<int> ids(16), swapped(16);
        for (int i = 0; i < 16; ++i) ids[(size_t)i] = i, swapped[(size_t)i] = (i + 8) % 16;
        first = stripBenchInputs(ids);
        second = stripBenchInputs(swapped);
        (void)unit->setChStripInfo(first);
        QApplication::processEvents();
    }
    std::unique_ptr<rig::DescriptorModels> models;
    mmsfunctest::TestBroker broker;
    std::unique_ptr<UIWidgets::PAWidget> host;
    Widget_EditorChStripUnit* unit = nullptr;
    StripBenchList first, second;
};

StripBenchWorld& stripBenchWorld() {
    static StripBenchWorld* world = new StripBenchWorld();
    return *world;
}

void BM_Baseline_FillMeterRects(benchmark::State& state) {
    (void)rig::app();
    QImage canvas(436, 302, QImage::Format_ARGB32_Premultiplied);
    std::mt19937 random(7);
    for (auto _ : state) {
        QPainter p(&canvas);
        // Two meters of each of the 8 strips in view.
        for (int s = 0; s < 8; ++s)
            for (int x : {10, 14}) p.fillRect(QRect(52 * s + 10 + x, 70, 3, 137), QColor::fromRgb(random()));
    }
}
BENCHMARK(BM_Baseline_FillMeterRects);

void BM_MeterTickSixteenStereo(benchmark::State& state) {
    StripBenchWorld& w = stripBenchWorld();
    ORVANE::OrvaneMeterPool& pool = ORVANE::OrvaneMeterPool::getInstance();
    const unsigned int category = ORVANE::OrvaneMeterPool::getCategory(0, 19);
    std::mt19937 random(7);
    double rects = 0;
    for (auto _ : state) {
        for (unsigned int ch = 0; ch < 16; ++ch) (void)pool.setData(category, ch, (uint8_t)(random() % 128), false);
        (void)w.unit->updateMeter();
        for (ORVANE::Widget_EditorChStrip* s : w.unit->strips())
            if (s != nullptr && s->fader() != nullptr) rects += s->fader()->meterRegion().rectCount();
        QApplication::processEvents();
    }
    state.counters["rects"] = benchmark::Counter(rects / (double)(state.iterations() ? state.iterations() : 1));
}
BENCHMARK(BM_MeterTickSixteenStereo);

void BM_Baseline_ReparentSixteenWidgets(benchmark::State& state) {
    (void)rig::app();
    QWidget a, b;
    std::vector<QWidget*> widgets;
    for (int i = 0; i < 16; ++i) widgets.push_back(new QWidget(&a));
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        for (QWidget* widget : widgets) widget->setParent(flip ? &b : &a);
    }
}
BENCHMARK(BM_Baseline_ReparentSixteenWidgets);

void BM_BankSwitchSameLength(benchmark::State& state) {
    StripBenchWorld& w = stripBenchWorld();
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        benchmark::DoNotOptimize(w.unit->setChStripInfo(flip ? w.second : w.first));
    }
}
BENCHMARK(BM_BankSwitchSameLength);

}  // namespace

BENCHMARK_MAIN();
