// The parameter explorer's two hot paths.
//
// - refresh() of a monitoring list of 1,000 rows (every row re-reads its
//   address, type, value, limits, default and state and redraws what
//   changed), beside the least a refresh reads: 1,000 value() reads of the
//   same adaptors.
// - The model tree of the family's 18 cores over the installed descriptors
//   (a row per node, a file selector per model), beside the walk it is made
//   from: every node's name by childNodeName, depth first.
#include <benchmark/benchmark.h>
#include <stdio.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QDir>

#include "MMS/Field.h"
#include "MMS/MMSMutex.h"
#include "MMS/Parameter.h"
#include "MMS/XmlParser.h"
#include "MMSExplorer/ExplorerModelDataCollection.h"
#include "MMSExplorer/ModelParameterList.h"
#include "MMSExplorer/MonitoringParameterList.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "ModelFramework/ModelCore.h"
#include "oswrap/oswrap.h"
#include "bench_temp.h"

namespace {

// Passed both to subscribe() and to each ModelCore, so a core reads the field as the same task
// that was subscribed to it.
constexpr unsigned int kGui = 0x80000000u;
// The case names and the header speak of 1,000 rows, which is kGroups * kPerGroup, so a change
// here has to be carried over to them.
constexpr unsigned int kGroups = 10;
constexpr unsigned int kPerGroup = 100;
const char kRows[] = "Rows";

// A field "Rows": kGroups collections of kPerGroup 16-bit parameters.
std::unique_ptr<MMS::Field> rowsField(MMS::IMutex* mutex) {
    std::unique_ptr<MMS::Field> field(new MMS::Field(nullptr, mutex, nullptr, nullptr, nullptr));
    field->startBuild();
    // The sizes passed are 11 and 1,000: one more than the ten collections, and exactly the number
    // of parameters added below.
    field->createRoot(kRows, kRows, kGroups + 1, kGroups * kPerGroup, 0);
    const KVariant min(0u), max(60000u), zero(0u);
    for (unsigned int g = 0; g < kGroups; ++g) {
        char name[16];
        // "C" and the longest unsigned int, ten digits, need 12 bytes with the terminator, so 16
        // hold either name form.
        snprintf(name, sizeof name, "C%u", g);
        unsigned int index = 0;
        field->addCollectionFast(&index, kRows, nullptr, 0, name, 1);
        // The collection's index is copied here because the inner loop reuses index as the output
        // of each addPrmFast; reading it there would hang later parameters under the wrong parent.
        const unsigned int parent[1] = {index};
        for (unsigned int p = 0; p < kPerGroup; ++p) {
            snprintf(name, sizeof name, "P%u", p);
            field->addPrmFast(&index, kRows, parent, 1, name, 1, MMS::MMS_TYPE_UINT16, &min, &max, &zero, nullptr,
                              nullptr, nullptr, 0, 1, 0);
        }
    }
    // The build is closed only after the last parameter is in, and the task subscribes to the
    // finished field.
    field->linkBuild(1);
    field->finishBuild(1);
    field->subscribe(6, kGui, 1, false);
    return field;
}

// Set-up shared by the cases, built once. Members are destroyed in reverse order, so collections
// go before the cores they point to, cores before their fields, and the mutex last.
class Fixture {
public:
    Fixture() {
        // Qt picks its platform plugin while QApplication is constructed, so the variable must be
        // set first; without it the bench would need a display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // QApplication keeps using argc and argv for as long as it lives, and this one is never
        // deleted, so they are static rather than locals of the constructor.
        static int argc = 1;
        static char name[] = "mmsexplorer_bench";
        static char* argv[] = {name, nullptr};
        app = new QApplication(argc, argv);
        (void)oswrap_init();
        MMSFUNC::FieldCollectionForKR family;
        // Each family field passes through the whole chain: descriptor, build, subscription, core,
        // collection. A descriptor that cannot be parsed is reported on stderr and its field still
        // gets a core and a collection, so the three vectors keep matching indices.
        for (unsigned int i = 0; i < family.fieldNum(); ++i) {
            const std::string field = family.fieldInfo(i)->name;
            std::unique_ptr<MMS::Field> f(new MMS::Field(nullptr, &mutex, nullptr, nullptr, nullptr));
            const std::string file = "mms_" + field + ".xml";
            // An array rather than a pointer, so that sizeof counts the text with its terminator,
            // matching the size() + 1 given for the file name.
            static const char kDir[] = RV8_DESCRIPTOR_DIR;
            f->startBuild();
            if (MMS::XmlParser::Parse(f.get(), field.c_str(), 24, field.c_str(), 24, kDir, sizeof kDir, file.c_str(),
                                      (unsigned int)file.size() + 1, MMS::BUILD_OPTION_NONE) < 0)
                fprintf(stderr, "cannot build %s\n", field.c_str());
            f->linkBuild(1);
            f->finishBuild(1);
            f->subscribe(6, kGui, 1, false);
            // The core refers to the Field object itself. Moving the unique_ptr into fields
            // afterwards does not move that object, and the same holds when the vectors grow.
            cores.emplace_back(new ModelFramework::ModelCore(*f, true, nullptr, kGui));
            collections.emplace_back(new UI::ExplorerModelDataCollection(cores.back().get()));
            fields.push_back(std::move(f));
        }
        rows = rowsField(&mutex);
        rowsCore.reset(new ModelFramework::ModelCore(*rows, true, nullptr, kGui));
        rowsCollection.reset(new UI::ExplorerModelDataCollection(rowsCore.get()));
    }

    QApplication* app = nullptr;  // kept to the end of the program
    DeviceControl::MMSMutex mutex;
    std::vector<std::unique_ptr<MMS::Field>> fields;
    std::vector<std::unique_ptr<ModelFramework::ModelCore>> cores;
    std::vector<std::unique_ptr<UI::ExplorerModelDataCollection>> collections;
    std::unique_ptr<MMS::Field> rows;
    std::unique_ptr<ModelFramework::ModelCore> rowsCore;
    std::unique_ptr<UI::ExplorerModelDataCollection> rowsCollection;
};

// Built on the first call, which each case makes before its timed loop, so parsing the descriptors
// is never measured.
Fixture& fixture() {
    static Fixture f;
    return f;
}

// Rows are numbered through the groups: n = 237 gives "C2:0/P37:0", with element 0 at both levels.
std::string rowAddress(unsigned int n) {
    return "C" + std::to_string(n / kPerGroup) + ":0/P" + std::to_string(n % kPerGroup) + ":0";
}

// The adaptors of the 1,000 rows, held as the rows hold them; each case
// releases them.
std::vector<UI::IExplorerModelData*> heldRows() {
    std::vector<UI::IExplorerModelData*> held;
    for (unsigned int n = 0; n < kGroups * kPerGroup; ++n) {
        UI::IExplorerModelData* data = nullptr;
        // A row without an adaptor is left out, so the result can be shorter than 1,000; the
        // baseline's "rows" counter shows how many were really read.
        if (fixture().rowsCollection->getModelData(rowAddress(n), data) >= 0 && data != nullptr)
            held.push_back(data);
    }
    return held;
}

// ---------------------------------------------------------------- refresh

void BM_Refresh_1000Rows(benchmark::State& state) {
    Fixture& f = fixture();
    UI::MonitoringParameterList list(nullptr, nullptr);
    (void)list.addModelCollection(*f.rowsCollection);
    for (unsigned int n = 0; n < kGroups * kPerGroup; ++n)
        (void)list.addMonitorItem(QLatin1String(kRows), QString::fromStdString(rowAddress(n)));
    // After SkipWithError the loop below runs no iterations, so a short list is reported as an
    // error and not as a fast refresh.
    if (list.topLevelItemCount() != (int)(kGroups * kPerGroup)) state.SkipWithError("rows missing");
    list.resize(800, 600);
    // Nothing writes to the field between iterations, so this measures refreshing rows whose
    // values stay the same.
    for (auto _ : state) benchmark::DoNotOptimize(list.refresh());
    state.counters["rows"] = list.topLevelItemCount();
}
BENCHMARK(BM_Refresh_1000Rows)->Unit(benchmark::kMicrosecond);

void BM_Refresh_1000ValueReads_Baseline(benchmark::State& state) {
    const std::vector<UI::IExplorerModelData*> held = heldRows();
    for (auto _ : state)
        for (UI::IExplorerModelData* data : held) benchmark::DoNotOptimize(data->value().toUInt32());
    // Each successful getModelData is paired with one release, made after the loop so that it
    // stays out of the timing.
    for (UI::IExplorerModelData* data : held) (void)data->release();
    state.counters["rows"] = (double)held.size();
}
BENCHMARK(BM_Refresh_1000ValueReads_Baseline)->Unit(benchmark::kMicrosecond);

// What a row's refresh reads, without its texts: where the refresh's time goes.
void BM_Refresh_1000RowsReadsOnly(benchmark::State& state) {
    const std::vector<UI::IExplorerModelData*> held = heldRows();
    for (auto _ : state)
        for (UI::IExplorerModelData* data : held) {
            // The error word is passed on but not examined; only the cost of the reads matters
            // here.
            unsigned int error = 0;
            benchmark::DoNotOptimize(data->address(&error));
            benchmark::DoNotOptimize(data->valueType(&error));
            benchmark::DoNotOptimize(data->value(&error).toUInt32());
            benchmark::DoNotOptimize(data->maximumValue(&error).toUInt32());
            benchmark::DoNotOptimize(data->minimumValue(&error).toUInt32());
            benchmark::DoNotOptimize(data->defaultValue().toUInt32());
            benchmark::DoNotOptimize(data->state());
        }
    for (UI::IExplorerModelData* data : held) (void)data->release();
}
BENCHMARK(BM_Refresh_1000RowsReadsOnly)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------- model tree

void BM_ModelTree_InstalledCores(benchmark::State& state) {
    Fixture& f = fixture();
    // The model files are listed from the current directory: an empty one.
    rv8bench::TempDir folder;
    // Remembered because the current directory belongs to the whole process and later cases would
    // otherwise inherit the temporary one.
    const QString home = QDir::currentPath();
    QDir::setCurrent(folder.path());
    int rows = 0;
    for (auto _ : state) {
        // A new tree for each iteration, so its construction is timed, and so is its destruction,
        // which happens at the end of the body after timing has resumed.
        UI::ModelParameterList tree(nullptr);
        for (auto& c : f.collections) benchmark::DoNotOptimize(tree.setModel(*c));
        state.PauseTiming();
        rows = tree.topLevelItemCount();
        state.ResumeTiming();
    }
    // Restored before folder goes out of scope, since some platforms refuse to remove a directory
    // that is still current.
    QDir::setCurrent(home);
    state.counters["models"] = rows;
}
BENCHMARK(BM_ModelTree_InstalledCores)->Unit(benchmark::kMillisecond);

// Counts the nodes below path, not path itself. The path is empty for the top or ends in "/",
// because child names are appended directly. Two children with three leaves each give (1 + 3) + (1
// + 3) = 8.
size_t walk(const UI::IExplorerModelDataCollection& c, const std::string& path) {
    unsigned int error = 0;
    const unsigned int children = c.sizeOfChildNodes(path, &error);
    // An error ends this branch with 0; the parent has already counted the node itself.
    if (error != 0) return 0;
    size_t nodes = 0;
    std::string name;
    for (unsigned int i = 0; i < children; ++i) {
        // A child whose name cannot be read is not counted, and its subtree is not entered, as no
        // path to it can be formed.
        if (c.childNodeName(path, i, &name) < 0) continue;
        nodes += 1 + walk(c, path + name + "/");
    }
    return nodes;
}

void BM_ModelTree_ChildNodeNameWalk_Baseline(benchmark::State& state) {
    Fixture& f = fixture();
    size_t nodes = 0;
    for (auto _ : state) {
        // Reset for each iteration, so the counter reports the nodes of one walk and not a sum
        // that grows with the iterations.
        nodes = 0;
        for (auto& c : f.collections) nodes += walk(*c, std::string());
        benchmark::DoNotOptimize(nodes);
    }
    state.counters["nodes"] = (double)nodes;
}
BENCHMARK(BM_ModelTree_ChildNodeNameWalk_Baseline)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
