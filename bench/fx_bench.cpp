// The effect vocabulary and strips. A slot's type is read back from its
// plug-in name whenever a screen shows it: the 18 names and a miss through
// getEffectType, beside the baseline of 18 case-blind QString compares per
// name. A strip is built each time an effect edit screen opens: the
// factory building all 14 tables (unbound: no model installed), beside the
// baseline of as many plain QWidgets placed with setGeometry.
#include <benchmark/benchmark.h>

#include <memory>

#include <QString>
#include <QWidget>

#include "OrvaneGUI/Common/EffectLayoutTables.h"
#include "OrvaneGUI/Common/EffectType.h"
#include "RigApp.h"
#include "RigDraw.h"

using ORVANE::EffectType;
using ORVANE::OrvaneWidgetFactory;

namespace {

const char* const kNames[19] = {"RevHDHall",   "RevHDRoom", "RevHDPlate",    "Q5Hall", "Q5Room", "Q5Plate",
                                "EarlyRef",    "GateReverb", "MonoDelay",    "StereoDelay", "DelayLCR", "Echo",
                                "PingPongDelay", "Chorus",  "Flange",        "Symphonic", "Phaser", "DualPitch",
                                "NoSuchEffect"};

void BM_EffectTypeOfEveryName(benchmark::State& state) {
    QString names[19];
    for (int i = 0; i < 19; ++i) names[i] = QString::fromLatin1(kNames[i]).toLower();
    for (auto _ : state) {
        for (const QString& n : names) benchmark::DoNotOptimize(EffectType::getEffectType(n));
    }
}
BENCHMARK(BM_EffectTypeOfEveryName);

void BM_Baseline_EighteenComparesPerName(benchmark::State& state) {
    QString names[19], table[18];
    for (int i = 0; i < 19; ++i) names[i] = QString::fromLatin1(kNames[i]).toLower();
    for (int i = 0; i < 18; ++i) table[i] = QString::fromLatin1(kNames[i]);
    for (auto _ : state) {
        for (const QString& n : names) {
            int found = 19;
            for (int i = 0; i < 18; ++i)
                if (n.compare(table[i], Qt::CaseInsensitive) == 0) {
                    found = i;
                    break;
                }
            benchmark::DoNotOptimize(found);
        }
    }
}
BENCHMARK(BM_Baseline_EighteenComparesPerName);

const EffectType::TypeEnum kFirstOfTable[14] = {
    EffectType::REV_HD_HALL,  EffectType::REV_HD_PLATE,    EffectType::REV_Q5_HALL, EffectType::EARLY_REF,
    EffectType::MONO_DELAY,   EffectType::STEREO_DELAY,    EffectType::DELAY_LCR,   EffectType::ECHO,
    EffectType::PING_PONG_DELAY, EffectType::CHORUS,       EffectType::FLANGE,      EffectType::SYMPHONIC,
    EffectType::PHASER,       EffectType::DUAL_PITCH};

void BM_FactoryBuildsEveryStrip(benchmark::State& state) {
    (void)rig::app();
    static const int images = rig::registerPlaceholderResources(RV8_IMAGE_TABLE);
    (void)images;
    for (auto _ : state) {
        for (EffectType::TypeEnum type : kFirstOfTable) {
            std::unique_ptr<QWidget> parent(new QWidget);
            OrvaneWidgetFactory factory;
            benchmark::DoNotOptimize(factory.create(parent.get(), ORVANE::getEffectLayoutTable(type)));
        }
    }
}
BENCHMARK(BM_FactoryBuildsEveryStrip)->Unit(benchmark::kMicrosecond);

void BM_Baseline_PlainWidgetsPlaced(benchmark::State& state) {
    (void)rig::app();
    for (auto _ : state) {
        for (EffectType::TypeEnum type : kFirstOfTable) {
            std::unique_ptr<QWidget> parent(new QWidget);
            const OrvaneWidgetFactory::WidgetData* rows = ORVANE::getEffectLayoutTable(type);
            for (int i = 0; rows[i].type != OrvaneWidgetFactory::WT_NONE; ++i)
                (new QWidget(parent.get()))->setGeometry(rows[i].x, rows[i].y, rows[i].width, rows[i].height);
        }
    }
}
BENCHMARK(BM_Baseline_PlainWidgetsPlaced)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
