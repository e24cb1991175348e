// The editor's strip row on its hot paths: a meter tick of 16 stereo strips
// with 8 in view and random meter bytes (the rectangles repainted are
// counted), and bank switches of the same channels in another order and of
// other channels; beside filling as many rectangles, re-parenting 16 plain
// widgets, and hiding 16 and showing 8 plain widgets (the baselines); fader
// level writes to the channels of parked strips, beside as many to the
// channels of strips pooled hidden (the baseline).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <chrono>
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
#include "hidden_channels_bench.h"
#include "RigDraw.h"
#include "RigModels.h"
#include "UI/GUISystem/gui_PAWidget.h"
#include "widget_EditorChStrip.h"
#include "widget_EditorChStripSlider.h"
#include "widget_EditorChStripUnit.h"
#include "bench_smoke.h"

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
        // The strips paint their images as the program does.
        (void)rig::registerPlaceholderResources(RV8_IMAGE_TABLE);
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

// Each switch timed in wall time from the strip row's new list (what the
// strip view makes of the bank key's write) to the idle event loop (moves,
// shows, paint). A round of the argument's switches is timed in tenths:
// "growth" is the last tenth's time over the first's.
void bankSwitch(benchmark::State& state, const StripBenchList& a, const StripBenchList& b) {
    StripBenchWorld& w = stripBenchWorld();
    const long run = state.range(0);
    bool flip = false;
    for (auto _ : state) {
        double first = 0, last = 0, round = 0;
        for (long n = 0; n < run; ++n) {
            const auto t0 = std::chrono::steady_clock::now();
            flip = !flip;
            benchmark::DoNotOptimize(w.unit->setChStripInfo(flip ? b : a));
            (void)rig::runToIdle();
            const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            round += spent;
            if (n < run / 10) first += spent;
            if (n >= run - run / 10) last += spent;
        }
        state.SetIterationTime(round / (double)run);
        if (run >= 10) state.counters["growth"] = last / first;
    }
    (void)w.unit->setChStripInfo(w.first);
    (void)rig::runToIdle();
    state.SetItemsProcessed((int64_t)state.iterations() * run);
}

// The 16 inputs in another order: every strip kept, moved.
void BM_BankSwitchSameLength(benchmark::State& state) {
    StripBenchWorld& w = stripBenchWorld();
    bankSwitch(state, w.first, w.second);
}
BENCHMARK(BM_BankSwitchSameLength)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BankSwitchSameLength)->Arg(1000)->Iterations(rv8bench::iterations(1))->UseManualTime()->Unit(benchmark::kMicrosecond);

// The 16 inputs and 8 buses (6 AUX, 2 matrices): all 16 go to the pool, the
// 8 come out of it and read their state as they are shown.
void BM_BankSwitchOtherChannels(benchmark::State& state) {
    StripBenchWorld& w = stripBenchWorld();
    StripBenchList buses;
    for (int i = 0; i < 6; ++i) buses.push_back({OrvaneChInfo(OrvaneChInfo::CH_CAT_AUX, i, false), (uint8_t)(97 + i)});
    for (int i = 0; i < 2; ++i)
        buses.push_back({OrvaneChInfo(OrvaneChInfo::CH_CAT_MATRIX, i, false), (uint8_t)(103 + i)});
    bankSwitch(state, w.first, buses);
}
BENCHMARK(BM_BankSwitchOtherChannels)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BankSwitchOtherChannels)->Arg(1000)->Iterations(rv8bench::iterations(1))->UseManualTime()->Unit(benchmark::kMicrosecond);

// Fader level writes to the 16 inputs while 8 buses are shown, each round
// of 16 with the cores' reports and the frame after it: the inputs' strips
// stand parked out of view. The baseline writes as many levels of buses
// whose strips are pooled hidden.
void levelsWhileBusesShown(benchmark::State& state, const std::vector<OrvaneChInfo>& channels) {
    StripBenchWorld& w = stripBenchWorld();
    StripBenchList buses;
    for (int i = 0; i < 6; ++i) buses.push_back({OrvaneChInfo(OrvaneChInfo::CH_CAT_AUX, i, false), (uint8_t)(97 + i)});
    for (int i = 0; i < 2; ++i)
        buses.push_back({OrvaneChInfo(OrvaneChInfo::CH_CAT_MATRIX, i, false), (uint8_t)(103 + i)});
    (void)w.unit->setChStripInfo(buses);
    QApplication::processEvents();
    std::vector<QString> addresses;
    for (const OrvaneChInfo& channel : channels) {
        if (!w.unit->pooled(channel)) return state.SkipWithError("a channel shown in the row");
        addresses.push_back(QString::fromStdString(channel.toString(0) + "/Fader:0/Level:0"));
    }
    bool flip = false;
    for (auto _ : state) {
        for (const QString& at : addresses)
            if (w.host->setModelValue(at, KVariant((int32_t)(flip ? -1000 : -2000))) < 0)
                return state.SkipWithError("no write");
        for (const char* f : kStripBenchFields) (void)w.models->core(f).notify();
        QApplication::processEvents();
        flip = !flip;
    }
    state.SetItemsProcessed((int64_t)state.iterations() * (int64_t)channels.size());
    (void)w.unit->setChStripInfo(w.first);
    QApplication::processEvents();
}

void BM_LevelsOfParkedStrips(benchmark::State& state) {
    std::vector<OrvaneChInfo> inputs;
    for (int i = 0; i < 16; ++i) inputs.push_back(OrvaneChInfo(OrvaneChInfo::CH_CAT_INPUT, i, false));
    levelsWhileBusesShown(state, inputs);
}
BENCHMARK(BM_LevelsOfParkedStrips)->Unit(benchmark::kMicrosecond);

void BM_Baseline_LevelsOfPooledHiddenStrips(benchmark::State& state) {
    StripBenchWorld& w = stripBenchWorld();
    // Channels with a level whose strips no list of the program shows.
    const std::vector<OrvaneChInfo> others =
        benchchannels::beyondTheBanks([&](const OrvaneChInfo& channel, const std::string& level) {
            return w.unit->pooled(channel) && w.host->modelValue(QString::fromStdString(level)).isValid();
        });
    state.counters["channels"] = (double)others.size();
    levelsWhileBusesShown(state, others);
}
BENCHMARK(BM_Baseline_LevelsOfPooledHiddenStrips)->Unit(benchmark::kMicrosecond);

// The baseline of the switches, timed as they are: hiding 16 plain widgets
// in a shown window and showing 8 others, to the idle loop.
void BM_Baseline_Hide16Show8(benchmark::State& state) {
    (void)rig::app();
    QWidget window;
    window.resize(436, 302);
    std::vector<QWidget*> widgets;
    for (int i = 0; i < 24; ++i) {
        widgets.push_back(new QWidget(&window));
        widgets.back()->setGeometry(52 * (i % 16), 0, 50, 292);
    }
    window.show();
    QApplication::processEvents();
    bool flip = false;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        flip = !flip;
        for (size_t i = 0; i < widgets.size(); ++i) widgets[i]->setVisible((i < 16) == flip);
        (void)rig::runToIdle();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
}
BENCHMARK(BM_Baseline_Hide16Show8)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
