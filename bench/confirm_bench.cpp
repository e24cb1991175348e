// The patch question's returns to default over fields of the installed
// descriptors with the console's link plug-ins attached (they run in every
// write): all input sources, and one AUX bus's output ports; beside them the
// same number of address reads and writes on a field without plug-ins (the
// baseline). "writes" is the number of parameters written per iteration.
#include <benchmark/benchmark.h>
#include <string.h>

#include <map>
#include <memory>
#include <string>

#include "MMS/Field.h"
#include "MMSFunc/tests/field_rig.h"
#include "MMS/MMSMutex.h"
#include "MMS/XmlParser.h"
#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneCore/PatchValue.h"
#include "OrvaneGUI/Confirm/View_ConfirmChangePatchSelect.h"
#include "OrvaneMMS/OrvaneMMSLinkPluginManager.h"
#include "oswrap/oswrap.h"

namespace {

using ORVANE::View_ConfirmChangePatchSelect;

using fieldrig::Broker;

MMS::Field* build(DeviceControl::MMSMutex& mutex, const std::string& name, ORVANE::OrvaneMMSLinkPluginManager* links,
                  unsigned int index) {
    static const char kDir[] = RV8_DESCRIPTOR_DIR;
    std::unique_ptr<MMS::Field> f(new MMS::Field(nullptr, &mutex, nullptr, nullptr, nullptr));
    const std::string file = "mms_" + name + ".xml";
    (void)f->startBuild();
    (void)MMS::XmlParser::Parse(f.get(), name.c_str(), 24, name.c_str(), 24, kDir, sizeof kDir, file.c_str(),
                                (unsigned int)file.size() + 1, MMS::BUILD_OPTION_NONE);
    (void)f->linkBuild(1);
    if (links != nullptr) (void)links->appendPlugin(f.get(), index);
    (void)f->finishBuild(1);
    return f.release();
}

// The console's 18 fields with their link plug-ins, as device control
// builds them, and a plain Processing field beside them.
struct Console {
    Console() {
        (void)oswrap_init();
        (void)MMSFUNC::setFieldBroker(&broker);
        MMSFUNC::FieldCollectionForKR family;
        for (unsigned int i = 0; i < family.fieldNum(); ++i) {
            const std::string name = family.fieldInfo(i)->name;
            fields[name].reset(build(mutex, name, &links, i));
            broker.fields[name] = fields[name].get();
        }
        (void)MMSFUNC::FieldCollectionForKR::initialize();
        (void)links.initialize(family);
        plain.reset(build(mutex, "Processing", nullptr, 0));
    }
    DeviceControl::MMSMutex mutex;
    Broker broker;
    ORVANE::OrvaneMMSLinkPluginManager links;
    std::map<std::string, std::unique_ptr<MMS::Field>> fields;
    std::unique_ptr<MMS::Field> plain;
};

Console& console() {
    static Console* c = new Console;  // kept to the end: the plug-ins hold the fields
    return *c;
}

// Every port of the three output groups of the plain field: its default and
// its value read, its default written.
void BM_Baseline_Confirm_PlainPortReadsAndWrites(benchmark::State& state) {
    unsigned long writes = 0;
    for (auto _ : state) {
        for (const char* path :
             {"Omni/OutputPort/Patch/Source", "USBToHost/OutputPort/Patch/Source", "Dante/OutputPort/Patch/Source"}) {
            MMSFUNC::MMSAddress a(console().plain.get(), "Processing", path);
            const unsigned int ports = a.getChMax(1) - a.getChMin(1) + 1;
            for (unsigned int i = 0; i < ports; ++i) {
                (void)a.setCh(1, i);
                const KVariant value = a.getDefault();
                benchmark::DoNotOptimize(a.getValue());
                benchmark::DoNotOptimize(a.setValue(value, 0, 1, 0, 0, 0));
                ++writes;
            }
        }
    }
    state.counters["writes"] = benchmark::Counter((double)writes / (double)state.iterations());
}
BENCHMARK(BM_Baseline_Confirm_PlainPortReadsAndWrites);

void BM_Confirm_DefaultInputPatchOfEveryInput(benchmark::State& state) {
    (void)console();
    for (auto _ : state) benchmark::DoNotOptimize(View_ConfirmChangePatchSelect::defaultInputPatch());
    state.counters["writes"] = 16 + 2 + 4;
}
BENCHMARK(BM_Confirm_DefaultInputPatchOfEveryInput);

void BM_Confirm_DefaultOutputPatchOfAnAUX(benchmark::State& state) {
    (void)console();
    const unsigned int aux2 = ORVANE::PatchValue(0, 33, 0, 0, 2).toData();
    MMSFUNC::FieldCollectionForKR fields;
    MMSFUNC::MMSAddress omni(&fields, 1, nullptr, "Omni/OutputPort/Patch/Source");
    for (auto _ : state) {
        // One port carries the bus again before each return.
        state.PauseTiming();
        (void)omni.setCh(1, 3);
        (void)omni.setValue(KVariant(aux2), 0, 1, 0, 0, 0);
        state.ResumeTiming();
        benchmark::DoNotOptimize(View_ConfirmChangePatchSelect::defaultOutputPatch(aux2));
    }
    state.counters["writes"] = 1;
}
BENCHMARK(BM_Confirm_DefaultOutputPatchOfAnAUX);

}  // namespace

BENCHMARK_MAIN();
