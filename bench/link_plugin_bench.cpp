// The Mixing root's link plug-in over a field of the installed descriptor:
// writes of a parameter that no node owns and of a paired input's fader,
// beside the same writes into a field without plug-in (the baseline); making
// and breaking the pairs of inputs 0-1 and mixes 0-1, with the number of
// writes the stereo link makes for each.
#include <benchmark/benchmark.h>
#include <stdio.h>
#include <string.h>

#include <memory>
#include <string>

#include "OrvaneMMS/OrvaneMMSLinkPluginManager.h"
#include "OrvaneMMS/OrvaneStLink.h"
#include "link_bench_fixture.h"
#include "bench_smoke.h"

namespace {

// The Mixing plug-in that also keeps the result of its last run: the number
// of writes its nodes made.
class CountingPlugin : public ORVANE::OrvaneMMSLinkPlugin {
public:
    kerr_t execute(const KVariant& newValue, const KVariant* previousValue, unsigned int elementIndex,
                   const unsigned int* nodeIndices, const unsigned int* arrayIndices, unsigned int levels,
                   MMS::ILinkReason& reason, MMS::MMS_PLUGIN_STRUCT* context) override {
        last = ORVANE::OrvaneMMSLinkPlugin::execute(newValue, previousValue, elementIndex, nodeIndices, arrayIndices,
                                                    levels, reason, context);
        return last;
    }
    kerr_t last = 0;
};

class LinkedMixing : public linkbench::Fields {
public:
    LinkedMixing() : stLink(&countedFields, &info) {
        (void)oswrap_init();
        mixing.reset(build("Mixing", true));
        volatileField.reset(build("Volatile"));
        plain.reset(build("Mixing"));
        // A Mixing field whose stereo link reports its write counts.
        counted.reset(build("Mixing", false, &countingPlugin));
        countedFields.owner = this;
        (void)countingPlugin.registNode(&stLink);
        (void)countingPlugin.initialize();
        // Only Mixing is linked here: the other roots' plug-ins are missing,
        // which ends the set-up after the Mixing nodes.
        (void)manager.initialize(*this);
        write(mixing.get(), "InputChannel/Signal/Relation", 4, KVariant(128u));
    }
    MMS::IField* field(unsigned int index) override {
        return index == 0 ? mixing.get() : index == 6 ? volatileField.get() : nullptr;
    }

    static kerr_t write(MMS::IField* f, const char* path, unsigned int ch, const KVariant& value) {
        const unsigned int at[5] = {ch, 0, 0, 0, 0};
        return f->setPrm(value, "Mixing", path, (unsigned int)strlen(path) + 1, at, 5, 0, 1, 0, 0, 0, nullptr);
    }

    // Outlive the field they are attached to.
    CountingPlugin countingPlugin;
    ORVANE::OrvaneMMSStLinkInfo info;
    DeviceControl::MMSMutex mutex;
    ORVANE::OrvaneMMSLinkPluginManager manager;
    std::unique_ptr<MMS::Field> mixing, volatileField, plain, counted;

private:
    // The counted field in place of Mixing.
    struct CountedFields : public linkbench::Fields {
        MMS::IField* field(unsigned int index) override {
            return index == 0 ? owner->counted.get() : owner->field(index);
        }
        LinkedMixing* owner = nullptr;
    } countedFields;

public:
    ORVANE::OrvaneStLink stLink;

private:
    // The plug-in is attached between linking and finishing, as device
    // control does.
    MMS::Field* build(const char* name, bool withPlugin = false, MMS::ILinkPlugin* own = nullptr) {
        return linkbench::buildField(&mutex, name, [&](MMS::Field* f) {
            if (withPlugin && manager.appendPlugin(f, 0) != 0) fprintf(stderr, "no link plug-in on Mixing\n");
            if (own != nullptr && f->appendPlugin(own, "Mixing", "/Mixing", 7) != 0)
                fprintf(stderr, "no counting plug-in on Mixing\n");
        });
    }
};

LinkedMixing& linked() {
    static LinkedMixing l;
    return l;
}

void writeLoop(benchmark::State& state, MMS::IField* field, const char* path, unsigned int ch) {
    int level = -1000;
    for (auto _ : state) {
        level = level == -1000 ? -1005 : -1000;  // always a change
        benchmark::DoNotOptimize(LinkedMixing::write(field, path, ch, KVariant(level)));
    }
}

void BM_Baseline_WriteNoPlugin(benchmark::State& state) {
    writeLoop(state, linked().plain.get(), "FxBus/Fader/Level", 0);
}
BENCHMARK(BM_Baseline_WriteNoPlugin)->Iterations(rv8bench::iterations(1000000));

void BM_LinkPlugin_WriteOwnedByNoNode(benchmark::State& state) {
    writeLoop(state, linked().mixing.get(), "FxBus/Fader/Level", 0);
}
BENCHMARK(BM_LinkPlugin_WriteOwnedByNoNode)->Iterations(rv8bench::iterations(1000000));

void BM_Baseline_WriteInputFaderNoPlugin(benchmark::State& state) {
    writeLoop(state, linked().plain.get(), "InputChannel/Fader/Level", 4);
}
BENCHMARK(BM_Baseline_WriteInputFaderNoPlugin)->Iterations(rv8bench::iterations(1000000));

void BM_LinkPlugin_WritePairedInputFader(benchmark::State& state) {
    writeLoop(state, linked().mixing.get(), "InputChannel/Fader/Level", 4);
}
BENCHMARK(BM_LinkPlugin_WritePairedInputFader)->Iterations(rv8bench::iterations(1000000));

// One make and one break per iteration, in the field whose plug-in counts:
// "writes" is what the stereo link wrote for one make.
void pairCycle(benchmark::State& state, const char* path) {
    LinkedMixing& l = linked();
    MMS::IField* f = l.counted.get();
    kerr_t writes = 0;
    for (auto _ : state) {
        (void)LinkedMixing::write(f, path, 0, KVariant(128u));
        writes = l.countingPlugin.last;
        (void)LinkedMixing::write(f, path, 0, KVariant(0u));
        (void)LinkedMixing::write(f, path, 1, KVariant(0u));
    }
    state.counters["writes"] = (double)writes;
}
void BM_LinkPlugin_MakeBreakInputs01(benchmark::State& state) { pairCycle(state, "InputChannel/Signal/Relation"); }
BENCHMARK(BM_LinkPlugin_MakeBreakInputs01);
void BM_LinkPlugin_MakeBreakMixes01(benchmark::State& state) { pairCycle(state, "Mix/Signal/Relation"); }
BENCHMARK(BM_LinkPlugin_MakeBreakMixes01);

}  // namespace
