// The sub-address converters run for every SCP get and set and for every
// store change reported to clients: the array scp2mms and mms2scp of each
// converter class on RV8 (channel counts asked of the product table on each
// call), beside a baseline that copies the five indices.
#include <benchmark/benchmark.h>

#include <string.h>

#include <string>

#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneSCP/OrvaneSCPObjects.h"

namespace {

using namespace ORVANE;
using namespace ORVANE::scpobjects;

struct BenchConverter {
    const char* name;
    SCPMMS::ISubAddressConverter* converter;
    uint32_t candidate;  // a candidate under which (0, 0) is valid
};

void BM_CopyFiveIndices(benchmark::State& state) {
    uint32_t index[5] = {1, 2, 3, 4, 5};
    uint32_t out[5] = {};
    for (auto _ : state) {
        benchmark::DoNotOptimize(index);
        memcpy(out, index, sizeof out);
        benchmark::DoNotOptimize(out);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CopyFiveIndices);

void benchScp2Mms(benchmark::State& state, SCPMMS::ISubAddressConverter* c, uint32_t candidate) {
    uint32_t index[5] = {};
    uint32_t x = 0, y = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(x);
        benchmark::DoNotOptimize(c->scp2mms(index, 5, 0, x, 1, y, candidate));
        benchmark::DoNotOptimize(index);
    }
}

void benchMms2Scp(benchmark::State& state, SCPMMS::ISubAddressConverter* c, uint32_t candidate) {
    const uint32_t index[5] = {0, 0, 0, 0, 0};
    uint32_t x = 0, y = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(index);
        benchmark::DoNotOptimize(c->mms2scp(x, y, index, 5, 0, 1, candidate));
        benchmark::DoNotOptimize(x);
        benchmark::DoNotOptimize(y);
    }
}

}  // namespace

int main(int argc, char** argv) {
    OrvaneProductInfo::getInstance()->test_SetProductType(PRODUCT_RV8);
    OrvaneChInfo::test_ResetProductType();
    static SCPSubAddressConverter_FxBus fxBus;
    static SCPSubAddressConverter_Cue cue;
    static SCPSubAddressConverter_PEQBandParam band;
    static const BenchConverter converters[] = {
        {"Default", &converter_Default, 0},
        {"InputChannel", &converter_InputChannel, 0},
        {"StInChannel", &converter_StInChannel, 0},
        {"FxRtnChannel", &converter_FxRtnChannel, 0},
        {"MixChannel", &converter_MixChannel, 0},
        {"Matrix", &converter_Matrix, 0},
        {"FxBus", &fxBus, 0},
        {"Stereo", &converter_Stereo, 0},
        {"Cue", &cue, 0},
        {"Monitor", &converter_Monitor, 0},
        {"InputChLink", &converter_InputChLink, 0},
        {"PEQBandParam", &band, 0},
        {"DantePort", &converter_DantePort, 0},
        {"InChToFx", &converter_InChToFx, 0},
        {"InChToMix", &converter_InChToMix, 0},
        {"InChToMtrx", &converter_InChToMtrx, 0},
        {"StInChToFx", &converter_StInChToFx, 0},
        {"StInChToMix", &converter_StInChToMix, 0},
        {"StInChToMtrx", &converter_StInChToMtrx, 0},
        {"FxRtnChToFx", &converter_FxRtnChToFx, 0},
        {"FxRtnChToMix", &converter_FxRtnChToMix, 0},
        {"FxRtnChToMtrx", &converter_FxRtnChToMtrx, 0},
        {"MixToMatrix", &converter_MixToMatrix, 0},
        {"StToMtrx", &converter_StToMtrx, 0},
        {"StToFx", &converter_StToFx, 0},
        {"InputChLinkToMix", &converter_InputChLinkToMix, 0},
        {"InputChLinkToMatrix", &converter_InputChLinkToMatrix, 0},
        {"InputChLinkToFx", &converter_InputChLinkToFx, 0},
        {"PEQBandParamMix", &converter_PEQBandParamMix, 0},
        {"PEQBandParamMatrix", &converter_PEQBandParamMatrix, 0},
        {"InChToCue", &converter_InChToCue, 0},
        {"StInChToCue", &converter_StInChToCue, 0},
        {"FxRtnChToCue", &converter_FxRtnChToCue, 0},
        {"MixToCue", &converter_MixToCue, 0},
        {"MtrxToCue", &converter_MtrxToCue, 0},
        {"StToCue", &converter_StToCue, 0},
        {"FxBusToCue", &converter_FxBusToCue, 0},
        {"MixToMonitor", &converter_MixToMonitor, 0},
        {"MtrxToMonitor", &converter_MtrxToMonitor, 0},
        {"StToMonitor", &converter_StToMonitor, 0},
    };
    for (const BenchConverter& c : converters) {
        benchmark::RegisterBenchmark((std::string("BM_Scp2Mms/") + c.name).c_str(), benchScp2Mms, c.converter,
                                     c.candidate);
        benchmark::RegisterBenchmark((std::string("BM_Mms2Scp/") + c.name).c_str(), benchMms2Scp, c.converter,
                                     c.candidate);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
