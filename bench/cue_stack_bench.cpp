// The cue stack over the six linked roots of the installed descriptors: a
// cue switched on and off in mix cue and in last cue, and one cue switch
// stored without the link plug-ins, beside a Volatile write that no node
// owns (the baseline).
#include <benchmark/benchmark.h>
#include <stdio.h>
#include <string.h>

#include <map>
#include <memory>
#include <string>

#include "OrvaneMMS/OrvaneCueStack.h"
#include "OrvaneMMS/OrvaneMMSLinkPluginManager.h"
#include "link_bench_fixture.h"
#include "bench_smoke.h"

namespace {

// Six field roots share one mutex and one plug-in manager. Each root gets its link plug-ins while
// it is built, and the manager is initialized once all six are in the map.
class LinkedRoots : public linkbench::Fields {
public:
    LinkedRoots() {
        (void)oswrap_init();
        const std::pair<unsigned int, const char*> roots[] = {{0, "Mixing"},   {1, "Processing"}, {3, "Setup"},
                                                              {5, "Security"}, {6, "Volatile"},   {12, "SceneInfo"}};
        for (const auto& r : roots) fields[r.first].reset(build(r.first, r.second));
        // Comes after the loop so that a lookup through field() can already find every root. A
        // failure is only printed, and the benchmarks still run.
        if (manager.initialize(*this) != 0) fprintf(stderr, "link nodes not all built\n");
    }
    MMS::IField* field(unsigned int index) override {
        // An index without a root gives null. write() uses the result unchecked, so its callers
        // must pass one of the six indexes built above.
        auto found = fields.find(index);
        return found != fields.end() ? found->second.get() : nullptr;
    }

    kerr_t write(unsigned int index, const char* root, const char* path, unsigned int ch, unsigned int value) {
        // The channel goes in the second of the five indices: channel 1 gives {0, 1, 0, 0, 0}. The
        // path length passed below counts the terminating null, so "Cue/Mode" is passed as 9.
        const unsigned int at[5] = {0, ch, 0, 0, 0};
        return field(index)->setPrm(KVariant(value), root, path, (unsigned int)strlen(path) + 1, at, 5, 0, 1, 0, 0, 0,
                                    nullptr);
    }
    void setMode(unsigned int mode) { (void)write(3, "Setup", "Cue/Mode", 0, mode); }

    // Declared first and so destroyed last: every root is built with a pointer to it.
    DeviceControl::MMSMutex mutex;
    // Before the fields: their roots hold its plug-ins until they go.
    ORVANE::OrvaneMMSLinkPluginManager manager;
    std::map<unsigned int, std::unique_ptr<MMS::Field>> fields;

private:
    // The caller takes ownership of the returned root.
    MMS::Field* build(unsigned int index, const char* name) {
        return linkbench::buildField(&mutex, name, [&](MMS::Field* f) {
            if (manager.appendPlugin(f, index) != 0) fprintf(stderr, "no link plug-in on %s\n", name);
        });
    }
};

LinkedRoots& linked() {
    // Built on first use and shared by all the benchmarks here, so whatever one leaves in the
    // fields is still there for the next.
    static LinkedRoots l;
    return l;
}

void BM_Baseline_VolatileWriteOwnedByNoNode(benchmark::State& state) {
    LinkedRoots& l = linked();
    unsigned int value = 0;
    for (auto _ : state) {
        // Alternates 1 and 0, so each write differs from the one before.
        value ^= 1u;
        benchmark::DoNotOptimize(l.write(6, "Volatile", "TemporaryRecallSafe/FxBus/On", 0, value));
    }
}
BENCHMARK(BM_Baseline_VolatileWriteOwnedByNoNode)->Iterations(rv8bench::iterations(200000));

// One on and one off per iteration.
void cueOnOff(benchmark::State& state, unsigned int mode) {
    LinkedRoots& l = linked();
    l.setMode(mode);
    for (auto _ : state) {
        // An iteration times two writes, against one in the baseline, and ends with the cue
        // switched off again.
        benchmark::DoNotOptimize(l.write(6, "Volatile", "Cue/InputChannel/On", 1, 1));
        benchmark::DoNotOptimize(l.write(6, "Volatile", "Cue/InputChannel/On", 1, 0));
    }
    // The roots are shared, so mode 0 is restored for whichever benchmark runs next.
    l.setMode(0);
}
void BM_CueStack_MixCueOnOff(benchmark::State& state) { cueOnOff(state, 0); }
BENCHMARK(BM_CueStack_MixCueOnOff)->Iterations(rv8bench::iterations(100000));
void BM_CueStack_LastCueOnOff(benchmark::State& state) { cueOnOff(state, 1); }
BENCHMARK(BM_CueStack_LastCueOnOff)->Iterations(rv8bench::iterations(100000));

void BM_CueStack_SetCueWithoutLinkPlugin(benchmark::State& state) {
    ORVANE::OrvaneCueStack* cue = linked().manager.getCueStack();
    // Looked up once, outside the timed loop.
    const MMS::PLUGIN_ADDR_INFO* input = cue->getAddressSet()->getAddr(ORVANE::CUESTACK_ADDR_INPUT);
    unsigned int value = 0;
    for (auto _ : state) {
        value ^= 1u;
        benchmark::DoNotOptimize(cue->setCueWithoutLinkPlugin(KVariant(value), input, 3));
    }
}
BENCHMARK(BM_CueStack_SetCueWithoutLinkPlugin)->Iterations(rv8bench::iterations(20000));

}  // namespace
