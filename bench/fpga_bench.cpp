// The FPGA side of a scene recall: the seven input-side and three port
// patch recalls, the phantom and gain recalls (122 parameter reads, the
// routing and gain words built, the register writes going to a sink that
// drops them) beside the baseline: the same 122 getPrm reads alone.
// The FPGA thread's change walk after one gain change and after a recall's
// 122 changes, each beside its baseline: the same writes with isChangedFast
// on the changed roots alone.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <string.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "DravFPGA/fabHeadAmp.h"
#include "DravFPGA/fabPatch.h"
#include "DravFPGA/fab_RegisterBus.h"
#include "OrvaneCore/OrvaneFacadeCollection.h"
#include "OrvaneCore/fpga/OrvaneFpgaThread.h"
#include "MMS/Field.h"
#include "MMS/MMSMutex.h"
#include "MMS/XmlParser.h"
#include "devctrl/MMSInstanceBroker.h"
#include "devctrl/ReadonlyFacade.h"
#include "oswrap/oswrap.h"

namespace {

class DroppingSink : public FAB_BUS::IRegisterSink {
public:
    // The empty body keeps the cost of a real register target out of the timings, while the code
    // that builds the words and calls the sink still runs.
    void registerWritten(uint16_t, uint16_t) override {}
};

// One row stands for count parameters that differ in a single index. nodes is how many channel
// numbers go with the path, and channelNode is the position that runs from 0 to count - 1 while
// the others stay 0. For Omni, with 4 nodes and channelNode 1, the last read uses {0, 7, 0, 0}.
struct RecalledRead {
    const char* field;
    const char* path;
    unsigned int nodes, channelNode, count;
};

// What the recall reads, family by family.
const RecalledRead kRecalled[] = {
    {"Mixing", "InputChannel/Patch/Source", 3, 0, 16},
    {"Mixing", "StInChannel/Patch/Source", 3, 0, 2},
    {"Mixing", "FxRtnChannel/Patch/Source", 3, 0, 4},
    {"Mixing", "InputChannel/Insert/Module/Patch/Source", 5, 0, 16},
    {"Mixing", "Mix/Insert/Module/Patch/Source", 5, 0, 6},
    {"Mixing", "Matrix/Insert/Module/Patch/Source", 5, 0, 2},
    {"Mixing", "Stereo/Insert/Module/Patch/Source", 5, 0, 2},
    {"Processing", "Omni/OutputPort/Patch/Source", 4, 1, 8},
    {"Processing", "Dante/OutputPort/Patch/Source", 4, 1, 16},
    {"Processing", "USBToHost/OutputPort/Patch/Source", 4, 1, 18},
    {"Processing", "BuiltIn/InputPort/HeadAmp/48V", 4, 1, 16},
    {"Processing", "BuiltIn/InputPort/HeadAmp/Gain", 4, 1, 16},
};
// Kept by hand and must equal the sum of the counts above: 48 under Mixing, 42 output ports and 32
// head amp values. Both the read and the change benchmarks report their item rate from it, so a
// row added or resized needs this number changed too.
const int kRecalledReads = 122;

// The thread, not started: its hooks called here.
class BenchFpgaThread : public ORVANE::OrvaneFpgaThread {
public:
    // These forwarders run the hooks synchronously on the calling thread, so a benchmark loop
    // times the whole walk. Store calls them in the order init, build, changed.
    kerr_t init() { return onInitialize(TMS::AbstractMessage::getNullDataMap()); }
    kerr_t build() { return buildLocalFacade(); }
    kerr_t changed() { return onChangeMMSParam(); }
};

// Everything the benchmarks share. The setup order matters, and a failure in a checked step
// aborts, so no benchmark runs on a half-built store.
struct Store {
    DeviceControl::MMSMutex* mutex;
    std::map<std::string, std::unique_ptr<MMS::Field>> fields;
    std::map<std::string, std::unique_ptr<DeviceControl::ReadwriteFacade>> facades;
    DroppingSink sink;
    std::unique_ptr<ORVANE::fabPatch> router;
    std::unique_ptr<ORVANE::fabHeadAmp> amp;

    Store() {
        if (oswrap_init() != 0) abort();
        mutex = new DeviceControl::MMSMutex();
        for (const char* name : {"Mixing", "Processing", "Setup"}) {
            std::unique_ptr<MMS::Field> field(new MMS::Field(nullptr, mutex, nullptr, nullptr, nullptr));
            const std::string folder = RV8_DESCRIPTOR_DIR;
            const std::string file = std::string("mms_") + name + ".xml";
            // The chain runs left to right and stops at the first nonzero result, so a field is
            // linked only after its XML has parsed, and subscribed only after the build has
            // finished. The sizes passed for folder and file count the terminating zero.
            if (field->startBuild() != 0 ||
                MMS::XmlParser::Parse(field.get(), name, 24, name, 24, folder.c_str(), (unsigned)folder.size() + 1,
                                      file.c_str(), (unsigned)file.size() + 1, MMS::BUILD_OPTION_NONE) != 0 ||
                field->linkBuild(1) != 0 || field->finishBuild(1) != 0 || field->subscribe(0, 10, 1, false) != 0)
                abort();
            // The facade must take the raw pointer before the move on the next line, which leaves
            // field null. The object itself stays where it is, so the pointer remains good while
            // the map owns it.
            facades[name].reset(new DeviceControl::ReadwriteFacade(field.get(), 10));
            fields[name] = std::move(field);
        }
        (void)FAB_BUS::setRegisterSink(&sink);
        router.reset(new ORVANE::fabPatch());
        amp.reset(new ORVANE::fabHeadAmp());
        // Phantom master is set to 1 before the head amp connects to Setup, so the value is
        // already in place when it connects.
        const unsigned int zero[2] = {0, 0};
        (void)fields["Setup"]->setPrm(KVariant(1u), "Setup", "PhantomMaster/On", 17, zero, 2, 0, 0, 0, 0, 0, nullptr);
        if (amp->initialize() != 0 || amp->doConnectSetupMMS(facades["Setup"].get()) < 0) abort();

        // The thread takes its facades from a broker of these fields (the
        // three others it asks for are missing).
        if (broker.initialize(*mutex, nullptr) != 0) abort();
        // All three fields are registered before the broker is published and the thread is built,
        // because the thread gets its facades from there. The map keys own the name strings passed
        // here.
        for (auto& f : fields)
            if (broker.registerMmsInstance(f.second.get(), f.first.c_str(),
                                           DeviceControl::MMSInstanceBroker::PERMISSION_ALL, 0) != 0)
                abort();
        (void)ORVANE::setMMSInstanceBroker(&broker);
        thread = new BenchFpgaThread();
        (void)thread->init();
        (void)thread->build();
        // Separate handles from the broker for the change baselines, apart from the facades that
        // the recall reads use.
        for (const char* name : {"Mixing", "Processing", "Setup"}) {
            DeviceControl::IFacade* facade = nullptr;
            if (broker.getFacade(&facade, name, true, 0, 1, 0x30000) != 0) abort();
            watchers[name] = facade;
        }
        (void)thread->changed();
    }

    // Every parameter a recall reads, each to another value.
    void writeRecall(unsigned int round) {
        // The value is the parity of round + i, so successive rounds flip each parameter: index 3
        // gets 0 in round 1 and 1 in round 2. Without the flip, a later round would write what is
        // already stored.
        for (const RecalledRead& r : kRecalled) {
            // operator[] inserts a null pointer for an unknown key, so a field name in the table
            // must be one of those the constructor loads.
            MMS::Field* field = fields[r.field].get();
            const unsigned int size = (unsigned int)strlen(r.path) + 1;
            for (unsigned int i = 0; i < r.count; ++i) {
                // Five entries match the deepest path in the table. A row with more nodes needs a
                // larger array here and in the read baseline.
                unsigned int channels[5] = {};
                channels[r.channelNode] = i;
                (void)field->setPrm(KVariant((round + i) & 1u), r.field, r.path, size, channels, r.nodes, 0, 0, 0, 0,
                                    0, nullptr);
            }
        }
    }
    // Odd rounds write 1100 and even rounds 1000, always to port index 3, so consecutive calls
    // differ. The size 31 is the 30 characters of the path plus its terminating zero.
    void writeGain(unsigned int round) {
        const unsigned int channels[4] = {0, 3, 0, 0};
        (void)fields["Processing"]->setPrm(KVariant((int)(1000 + (round & 1u) * 100)), "Processing",
                                           "BuiltIn/InputPort/HeadAmp/Gain", 31, channels, 4, 0, 0, 0, 0, 0, nullptr);
    }
    bool changed(const char* root) {
        // The result code is dropped, so starting from 0 makes a call that leaves the flag
        // untouched count as no change.
        unsigned char flag = 0;
        (void)watchers[root]->isChangedFast(&flag, root, nullptr, nullptr, 0, 1);
        return flag != 0;
    }

    DeviceControl::MMSInstanceBroker broker;
    BenchFpgaThread* thread = nullptr;
    std::map<std::string, DeviceControl::IFacade*> watchers;
};

// Built on first use and never deleted, so the sink, fields and thread stay valid for the whole
// run. Setup happens before the caller's timed loop, and later benchmarks reuse the same state.
Store& store() {
    static Store* s = new Store();
    return *s;
}

void BM_RecallReadsBaseline(benchmark::State& state) {
    Store& s = store();
    for (auto _ : state) {
        for (const RecalledRead& r : kRecalled) {
            DeviceControl::IFacade* facade = s.facades[r.field].get();
            const unsigned int size = (unsigned int)strlen(r.path) + 1;
            for (unsigned int i = 0; i < r.count; ++i) {
                unsigned int channels[5] = {};
                channels[r.channelNode] = i;
                KVariant value;
                benchmark::DoNotOptimize(facade->getPrm(&value, nullptr, nullptr, r.path, size, channels, r.nodes, 1));
                // The conversion to an integer is part of the baseline, and DoNotOptimize keeps
                // the compiler from discarding the result.
                benchmark::DoNotOptimize(value.toUInt32());
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * kRecalledReads);
}

void BM_FpgaRecallPass(benchmark::State& state) {
    Store& s = store();
    DeviceControl::IFacade* mixing = s.facades["Mixing"].get();
    DeviceControl::IFacade* processing = s.facades["Processing"].get();
    ORVANE::fabPatch& p = *s.router;
    for (auto _ : state) {
        // The calls follow the rows of kRecalled in order, so one iteration covers the same 122
        // parameters as the baseline, and the difference in time is the work beyond the reads.
        benchmark::DoNotOptimize(p.doRecalledPatchInput(mixing));
        benchmark::DoNotOptimize(p.doRecalledPatchStIn(mixing));
        benchmark::DoNotOptimize(p.doRecalledPatchFxRtn(mixing));
        benchmark::DoNotOptimize(p.doRecalledPatchInsInInput(mixing));
        benchmark::DoNotOptimize(p.doRecalledPatchInsInMix(mixing));
        benchmark::DoNotOptimize(p.doRecalledPatchInsInMatrix(mixing));
        benchmark::DoNotOptimize(p.doRecalledPatchInsInStereo(mixing));
        benchmark::DoNotOptimize(p.doRecalledPatchOmniOut(processing));
        benchmark::DoNotOptimize(p.doRecalledPatchDanteOut(processing));
        benchmark::DoNotOptimize(p.doRecalledPatchUSBOut(processing));
        benchmark::DoNotOptimize(s.amp->doRecalledPhantom(processing));
        benchmark::DoNotOptimize(s.amp->doRecalledGain(processing));
    }
    state.SetItemsProcessed(state.iterations() * kRecalledReads);
}

void BM_GainChangeBaseline(benchmark::State& state) {
    Store& s = store();
    unsigned int round = 0;
    for (auto _ : state) {
        // The write is inside the timed loop here and in the thread's case, so it cancels out when
        // the two are compared.
        s.writeGain(++round);
        benchmark::DoNotOptimize(s.changed("Processing"));
    }
}

void BM_FpgaChangedAfterGain(benchmark::State& state) {
    Store& s = store();
    unsigned int round = 0;
    for (auto _ : state) {
        s.writeGain(++round);
        benchmark::DoNotOptimize(s.thread->changed());
    }
}

void BM_RecallChangeBaseline(benchmark::State& state) {
    Store& s = store();
    unsigned int round = 0;
    for (auto _ : state) {
        s.writeRecall(++round);
        // The single | is deliberate: || would skip the Processing poll whenever Mixing had
        // changed, and the baseline would cover only one root.
        benchmark::DoNotOptimize(s.changed("Mixing") | s.changed("Processing"));
    }
    state.SetItemsProcessed(state.iterations() * kRecalledReads);
}

void BM_FpgaChangedAfterRecall(benchmark::State& state) {
    Store& s = store();
    unsigned int round = 0;
    for (auto _ : state) {
        s.writeRecall(++round);
        benchmark::DoNotOptimize(s.thread->changed());
    }
    state.SetItemsProcessed(state.iterations() * kRecalledReads);
}

}  // namespace

// Each baseline is registered just ahead of the case it is compared with, and by default they run
// in this order.
BENCHMARK(BM_RecallReadsBaseline);
BENCHMARK(BM_FpgaRecallPass);
BENCHMARK(BM_GainChangeBaseline);
BENCHMARK(BM_FpgaChangedAfterGain);
BENCHMARK(BM_RecallChangeBaseline);
BENCHMARK(BM_FpgaChangedAfterRecall);
BENCHMARK_MAIN();
