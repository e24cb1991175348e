// The one-knob EQ over a field of the installed descriptor, with the Mixing
// nodes in the manager's order: a depth write on a paired input in
// "Intensity" (the four band gains rescaled on both channels) and in "Vocal"
// (every tabled parameter of both banks morphed), beside a write that no
// node owns (the baseline). "writes" is the number of parameters the nodes
// wrote per iteration.
#include <benchmark/benchmark.h>
#include <stdio.h>
#include <string.h>

#include <memory>
#include <string>
#include <vector>

#include "MMS/Field.h"
#include "MMS/MMSMutex.h"
#include "MMS/XmlParser.h"
#include "MMSFunc/FieldCollection.h"
#include "OrvaneMMS/OrvaneBusType.h"
#include "OrvaneMMS/OrvaneDelayLink.h"
#include "OrvaneMMS/OrvaneGEQLink.h"
#include "OrvaneMMS/OrvaneMMSLinkPlugin.h"
#include "OrvaneMMS/OrvaneMMSStLinkInfo.h"
#include "OrvaneMMS/OrvaneMuteLink.h"
#include "OrvaneMMS/OrvaneOneKnobComp.h"
#include "OrvaneMMS/OrvaneOneKnobEQ.h"
#include "OrvaneMMS/OrvanePanLink.h"
#include "OrvaneMMS/OrvaneSendPointLink.h"
#include "OrvaneMMS/OrvaneStLink.h"
#include "oswrap/oswrap.h"

namespace {

// Runs a node and adds what it wrote to a shared count.
class Counting : public ORVANE::OrvaneMMSPluginNode {
public:
    Counting(ORVANE::OrvaneMMSPluginNode* inner, unsigned long* count) : m_Inner(inner), m_Count(count) {}
    kerr_t initialize() override {
        (void)m_Inner->setCollectionWrapper(getCollectionWrapper());
        return m_Inner->initialize();
    }
    kerr_t execute(const KVariant& value, const KVariant& previous, unsigned int level,
                   const ORVANE::MMS_FAST_ADDR& address, MMS::MMS_PLUGIN_STRUCT* call) override {
        const kerr_t r = m_Inner->execute(value, previous, level, address, call);
        if (r > 0) *m_Count += (unsigned long)r;
        return r;
    }

private:
    std::unique_ptr<ORVANE::OrvaneMMSPluginNode> m_Inner;
    unsigned long* m_Count;
};

class OneKnobMixing : public MMSFUNC::FieldCollection {
public:
    OneKnobMixing() {
        (void)oswrap_init();
        mixing.reset(new MMS::Field(nullptr, &mutex, nullptr, nullptr, nullptr));
        static const char kDir[] = RV8_DESCRIPTOR_DIR;
        static const char kFile[] = "mms_Mixing.xml";
        mixing->startBuild();
        MMS::XmlParser::Parse(mixing.get(), "Mixing", 24, "Mixing", 24, kDir, sizeof kDir, kFile, sizeof kFile,
                              MMS::BUILD_OPTION_NONE);
        mixing->linkBuild(1);
        if (mixing->appendPlugin(&plugin, "Mixing", "/Mixing", 7) != 0) fprintf(stderr, "no link plug-in\n");
        mixing->finishBuild(1);
        // The Mixing root's nodes in the manager's order.
        for (ORVANE::OrvaneMMSPluginNode* n : std::vector<ORVANE::OrvaneMMSPluginNode*>{
                 new ORVANE::OrvaneStLink(this, &info), new ORVANE::OrvaneGEQLink(), new ORVANE::OrvanePanLink(),
                 new ORVANE::OrvaneOneKnobEQ(), new ORVANE::OrvaneOneKnobComp(), new ORVANE::OrvaneDelayLink(),
                 new ORVANE::OrvaneSendPointLink(this), new ORVANE::OrvaneBusType(),
                 new ORVANE::OrvaneMuteLinkMixing(this)}) {
            nodes.emplace_back(new Counting(n, &written));
            (void)plugin.registNode(nodes.back().get());
        }
        (void)plugin.initialize();
        // Inputs 0-1 and 2-3 paired, each pair's one-knob EQ on; 2-3 in "Vocal".
        write("InputChannel/Signal/Relation", {0}, KVariant(128u));
        write("InputChannel/Signal/Relation", {2}, KVariant(128u));
        write("InputChannel/PEQ/Bank/OneKnob/On", {0}, KVariant(1u));
        write("InputChannel/PEQ/Bank/OneKnob/On", {2}, KVariant(1u));
        write("InputChannel/PEQ/Bank/OneKnob/Mode", {2}, KVariant("Vocal", 16));
        written = 0;
    }
    ~OneKnobMixing() override { mixing.reset(); }
    MMS::IField* field(unsigned int index) override { return index == 0 ? mixing.get() : nullptr; }
    const MMSFUNC::FieldInfo* fieldInfo(unsigned int) const override { return &m_NullInfo; }
    unsigned int fieldNum() const override { return 19; }
    kerr_t releaseAll() override { return 0; }

    kerr_t write(const char* path, std::vector<unsigned int> at, const KVariant& value) {
        at.resize(5, 0);
        return mixing->setPrm(value, "Mixing", path, (unsigned int)strlen(path) + 1, at.data(), 5, 0, 1, 0, 0, 0,
                              nullptr);
    }

    DeviceControl::MMSMutex mutex;
    ORVANE::OrvaneMMSStLinkInfo info;
    ORVANE::OrvaneMMSLinkPlugin plugin;
    std::vector<std::unique_ptr<Counting>> nodes;
    std::unique_ptr<MMS::Field> mixing;  // goes before the plug-in and the nodes
    unsigned long written = 0;
};

OneKnobMixing& linked() {
    static OneKnobMixing l;
    return l;
}

void writeLoop(benchmark::State& state, const char* path, std::vector<unsigned int> at, const KVariant& a,
               const KVariant& b) {
    OneKnobMixing& l = linked();
    l.written = 0;
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;  // always a change
        benchmark::DoNotOptimize(l.write(path, at, flip ? a : b));
    }
    state.counters["writes"] = benchmark::Counter((double)l.written / (double)state.iterations());
}

void BM_Baseline_OneKnob_WriteOwnedByNoNode(benchmark::State& state) {
    writeLoop(state, "FxBus/Fader/Level", {0}, KVariant(-1000), KVariant(-1005));
}
BENCHMARK(BM_Baseline_OneKnob_WriteOwnedByNoNode)->Iterations(200000);

void BM_OneKnob_IntensityDepthOfAPair(benchmark::State& state) {
    writeLoop(state, "InputChannel/PEQ/Bank/OneKnob/Depth", {0}, KVariant(70u), KVariant(30u));
}
BENCHMARK(BM_OneKnob_IntensityDepthOfAPair)->Iterations(200000);

void BM_OneKnob_VocalDepthOfAPair(benchmark::State& state) {
    writeLoop(state, "InputChannel/PEQ/Bank/OneKnob/Depth", {2}, KVariant(70u), KVariant(30u));
}
BENCHMARK(BM_OneKnob_VocalDepthOfAPair)->Iterations(200000);

}  // namespace
