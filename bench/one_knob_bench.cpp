// The one-knob EQ over a field of the installed descriptor, with the Mixing
// nodes in the manager's order: a depth write on a paired input in
// "Intensity" (the four band gains rescaled on both channels) and in "Vocal"
// (every tabled parameter of both banks morphed), beside a write that no
// node owns (the baseline). "writes" is the number of parameters the nodes
// wrote per iteration.
#include <benchmark/benchmark.h>

#include "link_bench_fixture.h"
#include "OrvaneMMS/OrvaneBusType.h"
#include "OrvaneMMS/OrvaneDelayLink.h"
#include "OrvaneMMS/OrvaneGEQLink.h"
#include "OrvaneMMS/OrvaneMuteLink.h"
#include "OrvaneMMS/OrvaneOneKnobComp.h"
#include "OrvaneMMS/OrvaneOneKnobEQ.h"
#include "OrvaneMMS/OrvanePanLink.h"
#include "OrvaneMMS/OrvaneSendPointLink.h"
#include "OrvaneMMS/OrvaneStLink.h"
#include "bench_smoke.h"

namespace {

class OneKnobMixing : public linkbench::NodeMixing {
public:
    OneKnobMixing() {
        // The Mixing root's nodes in the manager's order.
        start({new ORVANE::OrvaneStLink(this, &info), new ORVANE::OrvaneGEQLink(), new ORVANE::OrvanePanLink(),
               new ORVANE::OrvaneOneKnobEQ(), new ORVANE::OrvaneOneKnobComp(), new ORVANE::OrvaneDelayLink(),
               new ORVANE::OrvaneSendPointLink(this), new ORVANE::OrvaneBusType(),
               new ORVANE::OrvaneMuteLinkMixing(this)});
        // Inputs 0-1 and 2-3 paired, each pair's one-knob EQ on; 2-3 in "Vocal".
        write("InputChannel/Signal/Relation", {0}, KVariant(128u));
        write("InputChannel/Signal/Relation", {2}, KVariant(128u));
        write("InputChannel/PEQ/Bank/OneKnob/On", {0}, KVariant(1u));
        write("InputChannel/PEQ/Bank/OneKnob/On", {2}, KVariant(1u));
        write("InputChannel/PEQ/Bank/OneKnob/Mode", {2}, KVariant("Vocal", 16));
        written = 0;
    }
};

OneKnobMixing& linked() {
    static OneKnobMixing l;
    return l;
}

void writeLoop(benchmark::State& state, const char* path, std::vector<unsigned int> at, const KVariant& a,
               const KVariant& b) {
    linkbench::writeLoop(state, linked(), path, at, a, b);
}

void BM_Baseline_OneKnob_WriteOwnedByNoNode(benchmark::State& state) {
    writeLoop(state, "FxBus/Fader/Level", {0}, KVariant(-1000), KVariant(-1005));
}
BENCHMARK(BM_Baseline_OneKnob_WriteOwnedByNoNode)->Iterations(rv8bench::iterations(200000));

void BM_OneKnob_IntensityDepthOfAPair(benchmark::State& state) {
    writeLoop(state, "InputChannel/PEQ/Bank/OneKnob/Depth", {0}, KVariant(70u), KVariant(30u));
}
BENCHMARK(BM_OneKnob_IntensityDepthOfAPair)->Iterations(rv8bench::iterations(200000));

void BM_OneKnob_VocalDepthOfAPair(benchmark::State& state) {
    writeLoop(state, "InputChannel/PEQ/Bank/OneKnob/Depth", {2}, KVariant(70u), KVariant(30u));
}
BENCHMARK(BM_OneKnob_VocalDepthOfAPair)->Iterations(rv8bench::iterations(200000));

}  // namespace
