// EQ response curves: the parametric EQ's four bands on the panel's
// 422-point grid at step 3, the graphic EQ's 31 bands on 211 points, and
// the panel's cache redraw after one write, beside as many plain std::sin +
// std::log10 pairs as the curves evaluate (the baseline).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "Expression/ExpressionKindTable.h"
#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/Common/SelChModule/EqResponseCurves.h"
#include "OrvaneGUI/Common/SelChModule/Widget_SelChModuleEQ.h"
#include "OrvaneGUI/Common/SelChModule/calc_EQ.h"
#include "OrvaneGUI/Common/SelChModule/calc_GEQ.h"
#include "RigApp.h"
#include "RigDraw.h"
#include "ModelFramework/ModelCore.h"
#include "ModelFramework/ModelCoreCollection.h"
#include "RigModels.h"

namespace {

using namespace ORVANE;

// Holds one set of parametric EQ parameters and the coefficients worked out from them. The
// parameters must be filled first because calcCoef takes them as its input.
struct PeqFilters {
    PeqFilters() {
        calc_EQ calc(48000, 4);
        calc_EQ::EqMemoryData in{};
        in.on = 1;
        // Frequencies and gains pair up by index. Entries 0 and 1 have zero gain, and entries 2 to
        // 5, with gains 600, -900, 300 and 1200, are the four bands the benchmark evaluates.
        const unsigned freqs[6] = {800, 200000, 1250, 5000, 30000, 100000};
        const int gains[6] = {0, 0, 600, -900, 300, 1200};
        for (unsigned i = 0; i < 6; ++i) {
            in.filter[i] = {0, 1, 12, freqs[i], gains[i], 2000, 10, 100, 1000};
        }
        (void)calc.doParamUpdate(prms, OrvaneChInfo::CH_CAT_INPUT, in);
        (void)calc.calcCoef(coefs, prms);
    }
    T_FILTER_PRMS<6> prms{};
    T_FILTER_COEFS<6> coefs{};
};

struct GeqFilters {
    GeqFilters() {
        calc_GEQ calc(48000, 31);
        calc_GEQ::EqMemoryData in{};
        // The gains repeat every five bands as -600, -300, 0, 300, 600, so the curves are not all
        // flat. Band 7, for example, gets (7 % 5) * 300 - 600 = 0, and the last one, band 30, gets
        // -600.
        for (unsigned i = 0; i < 31; ++i) in.band[i] = {{0, 0, 0}, (int32_t)((i % 5) * 300 - 600), 100};
        (void)calc.doParamUpdate(prms, in);
        (void)calc.calcCoef(coefs, prms);
    }
    T_FILTER_PRMS<31> prms{};
    T_FILTER_COEFS<31> coefs{};
};

void BM_SinLog10Baseline(benchmark::State& state) {
    const int n = (int)state.range(0);
    double x = 0.001;
    for (auto _ : state) {
        double sum = 0;
        for (int i = 0; i < n; ++i) {
            // The argument moves with i, so the pairs differ within a round. As s * s lies between
            // 0 and 1, the logarithm's argument stays between 1.5 and 2.5 and is always valid.
            const double s = std::sin(x + i * 1e-4);
            sum += std::log10(1.5 + s * s);
        }
        benchmark::DoNotOptimize(sum);
    }
    // One item is one sin and log10 pair, and the curve benchmarks count one item per band and
    // point, so the items per second can be compared directly.
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_PeqFourBands422Step3(benchmark::State& state) {
    // The library may call this function several times while it looks for an iteration count. The
    // static keeps the filters from being worked out again on each call.
    static const PeqFilters f;
    EqResponseCurves<4> curves;
    (void)curves.setPointNum(422, 3);
    // The frequency update gets all six filters, but the response only the four from index 2 on.
    // Parameters and coefficients have to be offset by the same 2, or a band would be evaluated
    // with another one's coefficients.
    for (auto _ : state) {
        (void)curves.updateFrequencies(f.prms.prm, 6);
        (void)curves.calcResponse(f.prms.prm + 2, f.coefs.coef + 2, 4, 48000);
        benchmark::DoNotOptimize(curves.curves[4].data());
    }
    // The count comes from pointCount and not from 422, because the step of 3 and the added runs
    // decide how many points are evaluated.
    state.SetItemsProcessed(state.iterations() * 4 * curves.pointCount);
    state.counters["points"] = curves.pointCount;
}

void BM_Geq31Bands211(benchmark::State& state) {
    static const GeqFilters f;
    EqResponseCurves<31> curves;
    (void)curves.setPointNum(211, 1);
    for (auto _ : state) {
        (void)curves.updateFrequencies(f.prms.prm, 31);
        (void)curves.calcResponse(f.prms.prm, f.coefs.coef, 31, 48000);
        benchmark::DoNotOptimize(curves.curves[31].data());
    }
    state.SetItemsProcessed(state.iterations() * 31 * curves.pointCount);
}

// The panel on input channel 0; each round writes one gain and redraws.
struct PanelRig {
    PanelRig() : models({"Mixing", "ConsoleSetup", "ConsoleStatus", "Setup", "Volatile"}) {
        (void)rig::app();
        (void)rig::registerPlaceholderResources(RV8_IMAGE_TABLE);
        OrvaneProductInfo::getInstance()->test_SetApplicationType(APPLICATION_EDITOR);
        (void)kinds.registerKinds(models.expressions);
        host.reset(new UIWidgets::PAWidget);
        (void)host->setCollections(&models.collection(), &models.expressions);
        host->resize(480, 340);
        panel = new Widget_SelChModuleEQ(host.get());
        panel->resize(472, 334);
        host->show();
        (void)panel->setChInfo(OrvaneChInfo(OrvaneChInfo::CH_CAT_INPUT, 0, false));
        (void)host->setModelValue(QStringLiteral("/Mixing/InputChannel:0/PEQ:0/On:0"), KVariant(1u));
    }
    // The order of these members matters: they are destroyed in reverse, so the host goes before
    // the models and expressions that it was given by pointer. The panel is created with the host
    // as its parent and is only borrowed here.
    Expression::ExpressionKindTable kinds;
    rig::DescriptorModels models;
    std::unique_ptr<UIWidgets::PAWidget> host;
    Widget_SelChModuleEQ* panel = nullptr;
};

void BM_PanelCacheAfterOneWrite(benchmark::State& state) {
    static PanelRig r;
    int gain = 0;
    for (auto _ : state) {
        // The gain goes 0, 600, -600, 600 and so on, so each write changes the value. Write,
        // notify and cache refresh are all timed, in that order, because the panel has to learn of
        // the change before it redraws.
        gain = gain == 600 ? -600 : 600;
        (void)r.host->setModelValue(QStringLiteral("/Mixing/InputChannel:0/PEQ:0/Bank:0/Band:0/Gain:0"), KVariant(gain));
        (void)r.models.core("Mixing").notify();
        benchmark::DoNotOptimize(r.panel->refreshGraphCache());
    }
}

}  // namespace

// 4 bands x 157 points (the grid with its runs), and 31 x 211.
BENCHMARK(BM_SinLog10Baseline)->Arg(4 * 157)->Arg(31 * 211);
BENCHMARK(BM_PeqFourBands422Step3);
BENCHMARK(BM_Geq31Bands211);
BENCHMARK(BM_PanelCacheAfterOneWrite);
BENCHMARK_MAIN();
