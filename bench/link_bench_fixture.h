// What the link benches share: fields of the installed descriptors, a field
// collection's fixed answers, and the Mixing root with a caller's nodes, each
// counting what it writes.
#ifndef RV8_BENCH_LINK_BENCH_FIXTURE_H
#define RV8_BENCH_LINK_BENCH_FIXTURE_H

#include <benchmark/benchmark.h>
#include <stdio.h>
#include <string.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "MMS/Field.h"
#include "MMS/MMSMutex.h"
#include "MMS/XmlParser.h"
#include "MMSFunc/FieldCollection.h"
#include "OrvaneMMS/OrvaneMMSLinkPlugin.h"
#include "OrvaneMMS/OrvaneMMSPluginNode.h"
#include "OrvaneMMS/OrvaneMMSStLinkInfo.h"
#include "oswrap/oswrap.h"

namespace linkbench {

// The root's field built from "mms_<name>.xml"; attach (when given) runs
// between linking and finishing, where device control attaches plug-ins.
inline MMS::Field* buildField(DeviceControl::MMSMutex* mutex, const char* name,
                              const std::function<void(MMS::Field*)>& attach = nullptr) {
    std::unique_ptr<MMS::Field> f(new MMS::Field(nullptr, mutex, nullptr, nullptr, nullptr));
    const std::string file = std::string("mms_") + name + ".xml";
    static const char kDir[] = RV8_DESCRIPTOR_DIR;
    f->startBuild();
    MMS::XmlParser::Parse(f.get(), name, 24, name, 24, kDir, sizeof kDir, file.c_str(),
                          (unsigned int)file.size() + 1, MMS::BUILD_OPTION_NONE);
    f->linkBuild(1);
    if (attach) attach(f.get());
    f->finishBuild(1);
    return f.release();
}

// A collection's answers beside its fields.
class Fields : public MMSFUNC::FieldCollection {
public:
    const MMSFUNC::FieldInfo* fieldInfo(unsigned int) const override { return &m_NullInfo; }
    unsigned int fieldNum() const override { return 19; }
    kerr_t releaseAll() override { return 0; }
};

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

// The Mixing field with the link plug-in; the nodes, in the manager's
// order, come from the bench (they may take this collection and the info).
class NodeMixing : public Fields {
public:
    NodeMixing() {
        (void)oswrap_init();
        mixing.reset(buildField(&mutex, "Mixing", [this](MMS::Field* f) {
            if (f->appendPlugin(&plugin, "Mixing", "/Mixing", 7) != 0) fprintf(stderr, "no link plug-in\n");
        }));
    }
    ~NodeMixing() override { mixing.reset(); }
    MMS::IField* field(unsigned int index) override { return index == 0 ? mixing.get() : nullptr; }

    void start(const std::vector<ORVANE::OrvaneMMSPluginNode*>& list) {
        for (ORVANE::OrvaneMMSPluginNode* n : list) {
            nodes.emplace_back(new Counting(n, &written));
            (void)plugin.registNode(nodes.back().get());
        }
        (void)plugin.initialize();
    }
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

// Writes a and b in turn at the path; "writes" is what the nodes wrote per
// iteration.
inline void writeLoop(benchmark::State& state, NodeMixing& l, const char* path, std::vector<unsigned int> at,
                      const KVariant& a, const KVariant& b) {
    l.written = 0;
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;  // always a change
        benchmark::DoNotOptimize(l.write(path, at, flip ? a : b));
    }
    state.counters["writes"] = benchmark::Counter((double)l.written / (double)state.iterations());
}

}  // namespace linkbench

#endif
