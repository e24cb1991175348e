// The Mixing root's link plug-in over a field of the installed descriptor:
// writes of a parameter that no node owns and of a paired input's fader,
// beside the same writes into a field without plug-in (the baseline); making
// and breaking the pairs of inputs 0-1 and mixes 0-1.
#include <benchmark/benchmark.h>
#include <stdio.h>
#include <string.h>

#include <memory>
#include <string>

#include "MMS/Field.h"
#include "MMS/MMSMutex.h"
#include "MMS/XmlParser.h"
#include "MMSFunc/FieldCollection.h"
#include "OrvaneMMS/OrvaneMMSLinkPluginManager.h"
#include "oswrap/oswrap.h"

namespace {

class LinkedMixing : public MMSFUNC::FieldCollection {
public:
    LinkedMixing() {
        (void)oswrap_init();
        mixing.reset(build("Mixing", true));
        volatileField.reset(build("Volatile"));
        plain.reset(build("Mixing"));
        // Only Mixing is linked here: the other roots' plug-ins are missing,
        // which ends the set-up after the Mixing nodes.
        (void)manager.initialize(*this);
        write(mixing.get(), "InputChannel/Signal/Relation", 4, KVariant(128u));
    }
    MMS::IField* field(unsigned int index) override {
        return index == 0 ? mixing.get() : index == 6 ? volatileField.get() : nullptr;
    }
    const MMSFUNC::FieldInfo* fieldInfo(unsigned int) const override { return &m_NullInfo; }
    unsigned int fieldNum() const override { return 19; }
    kerr_t releaseAll() override { return 0; }

    static kerr_t write(MMS::IField* f, const char* path, unsigned int ch, const KVariant& value) {
        const unsigned int at[5] = {ch, 0, 0, 0, 0};
        return f->setPrm(value, "Mixing", path, (unsigned int)strlen(path) + 1, at, 5, 0, 1, 0, 0, 0, nullptr);
    }

    DeviceControl::MMSMutex mutex;
    std::unique_ptr<MMS::Field> mixing, volatileField, plain;
    ORVANE::OrvaneMMSLinkPluginManager manager;

private:
    // The plug-in is attached between linking and finishing, as device
    // control does.
    MMS::Field* build(const char* name, bool withPlugin = false) {
        std::unique_ptr<MMS::Field> f(new MMS::Field(nullptr, &mutex, nullptr, nullptr, nullptr));
        const std::string file = std::string("mms_") + name + ".xml";
        static const char kDir[] = RV8_DESCRIPTOR_DIR;
        f->startBuild();
        MMS::XmlParser::Parse(f.get(), name, 24, name, 24, kDir, sizeof kDir, file.c_str(),
                              (unsigned int)file.size() + 1, MMS::BUILD_OPTION_NONE);
        f->linkBuild(1);
        if (withPlugin && manager.appendPlugin(f.get(), 0) != 0) fprintf(stderr, "no link plug-in on Mixing\n");
        f->finishBuild(1);
        return f.release();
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
BENCHMARK(BM_Baseline_WriteNoPlugin)->Iterations(1000000);

void BM_LinkPlugin_WriteOwnedByNoNode(benchmark::State& state) {
    writeLoop(state, linked().mixing.get(), "FxBus/Fader/Level", 0);
}
BENCHMARK(BM_LinkPlugin_WriteOwnedByNoNode)->Iterations(1000000);

void BM_Baseline_WriteInputFaderNoPlugin(benchmark::State& state) {
    writeLoop(state, linked().plain.get(), "InputChannel/Fader/Level", 4);
}
BENCHMARK(BM_Baseline_WriteInputFaderNoPlugin)->Iterations(1000000);

void BM_LinkPlugin_WritePairedInputFader(benchmark::State& state) {
    writeLoop(state, linked().mixing.get(), "InputChannel/Fader/Level", 4);
}
BENCHMARK(BM_LinkPlugin_WritePairedInputFader)->Iterations(1000000);

// One make and one break per iteration; "status" counts the writes the
// plug-in reported with its 0x800 flag.
void pairCycle(benchmark::State& state, const char* path) {
    MMS::IField* f = linked().mixing.get();
    unsigned int flagged = 0;
    for (auto _ : state) {
        flagged += (LinkedMixing::write(f, path, 0, KVariant(128u)) & 0x800) != 0;
        (void)LinkedMixing::write(f, path, 0, KVariant(0u));
        (void)LinkedMixing::write(f, path, 1, KVariant(0u));
    }
    state.counters["made"] = flagged;
}
void BM_LinkPlugin_MakeBreakInputs01(benchmark::State& state) { pairCycle(state, "InputChannel/Signal/Relation"); }
BENCHMARK(BM_LinkPlugin_MakeBreakInputs01);
void BM_LinkPlugin_MakeBreakMixes01(benchmark::State& state) { pairCycle(state, "Mix/Signal/Relation"); }
BENCHMARK(BM_LinkPlugin_MakeBreakMixes01);

}  // namespace
