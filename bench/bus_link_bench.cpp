// The bus and pair links of the Mixing root over a field of the installed
// descriptor, with the Mixing nodes in their order: a graphic-EQ band write
// of an L/R-linked mix (each write counts the gains of all 31 bands) and a
// bus-type change (every send to the pair reset), beside a write that no node
// owns (the baseline). "writes" is the number of parameters the nodes wrote
// per iteration.
#include <benchmark/benchmark.h>

#include "link_bench_fixture.h"
#include "OrvaneMMS/OrvaneBusType.h"
#include "OrvaneMMS/OrvaneDelayLink.h"
#include "OrvaneMMS/OrvaneGEQLink.h"
#include "OrvaneMMS/OrvaneMuteLink.h"
#include "OrvaneMMS/OrvanePanLink.h"
#include "OrvaneMMS/OrvaneSendPointLink.h"
#include "OrvaneMMS/OrvaneStLink.h"
#include "bench_smoke.h"

namespace {

class BusLinkedMixing : public linkbench::NodeMixing {
public:
    BusLinkedMixing() {
        // The Mixing root's nodes in the manager's order.
        start({new ORVANE::OrvaneStLink(this, &info), new ORVANE::OrvaneGEQLink(), new ORVANE::OrvanePanLink(),
               new ORVANE::OrvaneDelayLink(), new ORVANE::OrvaneSendPointLink(this), new ORVANE::OrvaneBusType(),
               new ORVANE::OrvaneMuteLinkMixing(this)});
        write("Mix/Signal/Relation", {4}, KVariant(128u));  // GEQ L/R link of mixes 4-5 on
        written = 0;
    }
};

BusLinkedMixing& linked() {
    static BusLinkedMixing l;
    return l;
}

void writeLoop(benchmark::State& state, const char* path, std::vector<unsigned int> at, const KVariant& a,
               const KVariant& b) {
    linkbench::writeLoop(state, linked(), path, at, a, b);
}

void BM_Baseline_BusLinks_WriteOwnedByNoNode(benchmark::State& state) {
    writeLoop(state, "FxBus/Fader/Level", {0}, KVariant(-1000), KVariant(-1005));
}
BENCHMARK(BM_Baseline_BusLinks_WriteOwnedByNoNode)->Iterations(rv8bench::iterations(1000000));

void BM_BusLinks_GEQBandWriteOf31Bands(benchmark::State& state) {
    writeLoop(state, "Mix/GEQ/Band/Gain", {4, 0, 10}, KVariant(300), KVariant(-300));
}
BENCHMARK(BM_BusLinks_GEQBandWriteOf31Bands)->Iterations(rv8bench::iterations(200000));

void BM_BusLinks_BusTypeChange(benchmark::State& state) {
    writeLoop(state, "Mix/BusType", {0}, KVariant("FIXED", 8), KVariant("VARI", 8));
}
BENCHMARK(BM_BusLinks_BusTypeChange);

}  // namespace
