// One GEQ fader move on a band strip: the band guard (the GEQ's free bands
// counted over its 31 gains), the gain write and the hold evaluation, with
// 14 and with 15 bands of the GEQ in use. Beside it the baseline: 31 plain
// gain reads through MMSAddress, the least the band count has to do.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/tests/console_rig.h"
#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneCore/OrvaneMMSLinkControl.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneHUI/HUIViewSection/OrvaneHUIGEQBand.h"
#include "RigModels.h"

namespace {

const unsigned int kGEQMixingField = 0;

class GEQBenchRig {
public:
    GEQBenchRig() : store("/Mixing"), root(nullptr) {
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_RV8S);
        for (unsigned int b = 0; b < 31; ++b)
            (void)store.add("/Mixing/Mix:0/GEQ:0/Band:" + std::to_string(b) + "/Gain:0", KVariant(0));
        (void)root.setCollections(&store, nullptr);
        (void)gain.setAddress(&fields, kGEQMixingField, "Mixing", "Mix/GEQ/Band/Gain");
        band.reset(new ORVANE::OrvaneHUIGEQBand());
        (void)band->setIndexInSheet(1);
        (void)band->setSheetID(1);
        (void)band->setParent(&root);
        (void)band->initialize();
        (void)band->setBandInfo(&info, false);
        (void)links.initialize(fields);
    }
    // Bands 1 to used of Mix 1 boosted in the fields, the rest flat.
    void useBands(unsigned int used) {
        for (unsigned int b = 0; b < 31; ++b) {
            (void)gain.setChVector(0, 0, b, 0, 0);
            (void)gain.setValue(KVariant(b >= 1 && b <= used ? 300 : 0), 0, 1, 0, 0, 0);
        }
    }
    // What the panel does for one move of band 0's fader.
    void move() {
        bool refuse = false;
        (void)band->faderMoved(band->fader(), refuse);
        if (!refuse) (void)band->setGain(m_Up ? 200 : -200);
        m_Up = !m_Up;
        unsigned int available = 0;
        (void)links.getAvailableBands(ORVANE::OrvaneChInfo(9, 0, false), &available);
        (void)band->updateFaderLockStatus(available == 0);
    }
    int plainReads() {
        int sum = 0;
        for (unsigned int b = 0; b < 31; ++b) {
            (void)gain.setChVector(0, 0, b, 0, 0);
            sum += gain.getValue().toInt32();
        }
        return sum;
    }

    consolerig::Console<> console;
    MMSFUNC::FieldCollectionForKR fields;
    MMSFUNC::MMSAddress gain;
    rig::ScriptedCollection store;
    HUISYSTEM::HUIObject root;
    ORVANE::OrvaneGEQBandInfo info{(ORVANE::GEQBandChannel)1, 0, 0};
    std::unique_ptr<ORVANE::OrvaneHUIGEQBand> band;
    ORVANE::OrvaneMMSLinkControl links;

private:
    bool m_Up = true;
};

GEQBenchRig& rig() {
    static GEQBenchRig* r = new GEQBenchRig();
    return *r;
}

void BM_GEQFaderMove(benchmark::State& state) {
    GEQBenchRig& r = rig();
    r.useBands((unsigned int)state.range(0));
    for (auto _ : state) r.move();
}
BENCHMARK(BM_GEQFaderMove)->Arg(14)->Arg(15);

void BM_ThirtyOnePlainGainReads(benchmark::State& state) {
    GEQBenchRig& r = rig();
    for (auto _ : state) benchmark::DoNotOptimize(r.plainReads());
}
BENCHMARK(BM_ThirtyOnePlainGainReads);

}  // namespace

BENCHMARK_MAIN();
