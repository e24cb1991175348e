// The event recorder's two hot paths.
//
// - addMMSModel of the family's 18 cores over the installed descriptors (an
//   observer on every parameter instance), beside the baselines: the walk
//   alone (every instance's text address from the cores' own node walk) and
//   the least the job must do (that walk, then each instance's model data
//   looked up by number and one observer registered on it).
// - A dispatch of 20,000 changes while recording (notify() with the
//   recorder's observers, each change an event of the table), beside
//   notify() alone over the same changes of a field without observers, and
//   beside the least a recorder must do: notify() with one plain observer on
//   each parameter's model data that notes the clock and the value read (the
//   writes are outside the timing in all three).
#include <benchmark/benchmark.h>
#include <stdio.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QDateTime>
#include <QDir>
#include <QFile>

#include "MMS/Field.h"
#include "MMS/MMSMutex.h"
#include "MMS/Parameter.h"
#include "MMS/XmlParser.h"
#include "MMSFunc/FieldBroker.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "ModelFramework/ModelCore.h"
#include "ZiraZuzIzev/ContentsTableModel.h"
#include "ZiraZuzIzev/MMSEventTableModel.h"
#include "ZiraZuzIzev/ZiraZuzIzevModel.h"
#include "oswrap/oswrap.h"
#include "bench_temp.h"

namespace {

// The changes are written under kWriter while every model core is built with kGui; each field is
// subscribed for both numbers.
constexpr unsigned int kGui = 0x80000000u;
constexpr unsigned int kWriter = 2;
// Together they give 200 x 100 = 20,000 parameters, which must not fall below kChanges: change()
// turns a running number into a group and a place in it and tests neither against the field.
constexpr unsigned int kGroups = 200;
constexpr unsigned int kPerGroup = 100;
const char kChanged[] = "Changes";

// Finds the installed fields by name for code that asks through the broker. It owns nothing: the
// pointers are those of the fields held by Fixture, so releaseField() only clears the caller's
// pointer.
class Broker : public MMSFUNC::IFieldBroker {
public:
    kerr_t getField(MMS::IField*& field, const char* name) override {
        // Null is replaced before the search, because building a std::string from a null pointer
        // is undefined. A name not in the map gives a null field and KERR_FAIL.
        auto it = fields.find(name != nullptr ? name : "");
        field = it == fields.end() ? nullptr : it->second;
        return field != nullptr ? 0 : KERR_FAIL;
    }
    kerr_t releaseField(MMS::IField*& field, const char*) override {
        field = nullptr;
        return 0;
    }
    std::map<std::string, MMS::IField*> fields;
};

// A field "Changes": kGroups collections of kPerGroup 16-bit parameters.
std::unique_ptr<MMS::Field> changesField(MMS::IMutex* mutex) {
    std::unique_ptr<MMS::Field> field(new MMS::Field(nullptr, mutex, nullptr, nullptr, nullptr));
    field->startBuild();
    // The room is fixed here, before anything is added: 201 collections, one more than the groups,
    // and 200 x 100 parameters. Raising kGroups or kPerGroup moves both along.
    field->createRoot(kChanged, kChanged, kGroups + 1, kGroups * kPerGroup, 0);
    const KVariant min(-30000), max(30000), zero(0);
    for (unsigned int g = 0; g < kGroups; ++g) {
        char name[16];
        snprintf(name, sizeof name, "C%u", g);
        unsigned int index = 0;
        field->addCollectionFast(&index, kChanged, nullptr, 0, name, 1);
        // The group's own index is copied out first, since the same variable is handed by address
        // to addPrmFast() for each parameter below.
        const unsigned int parent[1] = {index};
        for (unsigned int p = 0; p < kPerGroup; ++p) {
            snprintf(name, sizeof name, "P%u", p);
            field->addPrmFast(&index, kChanged, parent, 1, name, 1, MMS::MMS_TYPE_INT16, &min, &max, &zero, nullptr,
                              nullptr, nullptr, 0, 1, 0);
        }
    }
    // Linking and finishing come after the last parameter is added, and subscribing after that;
    // the fields read from descriptors follow the same order.
    field->linkBuild(1);
    field->finishBuild(1);
    field->subscribe(6, kGui, 1, false);
    field->subscribe(6, kWriter, 1, false);
    return field;
}

// Everything the benchmarks share, built once: the family's fields with one core each, and three
// equal "Changes" fields for the dispatch benchmarks. change() writes to a field, and the
// benchmark then calls notify() on the core over it.
class Fixture {
public:
    Fixture() {
        (void)oswrap_init();
        MMSFUNC::FieldCollectionForKR family;
        for (unsigned int i = 0; i < family.fieldNum(); ++i) {
            const std::string name = family.fieldInfo(i)->name;
            std::unique_ptr<MMS::Field> f(new MMS::Field(nullptr, &mutex, nullptr, nullptr, nullptr));
            const std::string file = "mms_" + name + ".xml";
            // An array and not a pointer, so that sizeof counts the whole path with its
            // terminating zero, as file.size() + 1 does for the file name.
            static const char kDir[] = RV8_DESCRIPTOR_DIR;
            f->startBuild();
            if (MMS::XmlParser::Parse(f.get(), name.c_str(), 24, name.c_str(), 24, kDir, sizeof kDir, file.c_str(),
                                      (unsigned int)file.size() + 1, MMS::BUILD_OPTION_NONE) < 0)
                fprintf(stderr, "cannot build %s\n", name.c_str());
            f->linkBuild(1);
            f->finishBuild(1);
            f->subscribe(6, kGui, 1, false);
            // The broker and the core keep the field's address while ownership goes to the list
            // below. Moving a unique_ptr does not move the object, so both stay valid, also when
            // the vector grows.
            broker.fields[name] = f.get();
            cores.emplace_back(new ModelFramework::ModelCore(*f, true, nullptr, kGui));
            fields.push_back(std::move(f));
        }
        (void)MMSFUNC::setFieldBroker(&broker);
        (void)MMSFUNC::FieldCollectionForKR::initialize();
        // One field and core for each dispatch benchmark: the recorder's observers and the plain
        // ones then never sit on the core that is timed without any, whatever order the benchmarks
        // run in.
        recorded = changesField(&mutex);
        alone = changesField(&mutex);
        plain = changesField(&mutex);
        recordedCore.reset(new ModelFramework::ModelCore(*recorded, true, nullptr, kGui));
        aloneCore.reset(new ModelFramework::ModelCore(*alone, true, nullptr, kGui));
        plainCore.reset(new ModelFramework::ModelCore(*plain, true, nullptr, kGui));
    }

    // Each of the first count parameters to a value it did not have.
    void change(MMS::Field& field, unsigned int count) {
        // One value per round, the same for all parameters: round 1 writes 1, round 19999 writes
        // 19999 and round 20000 writes 0. Neighbouring rounds thus differ, so each write is a real
        // change, and the values stay inside the parameters' -30000 to 30000.
        ++m_Round;
        const unsigned int zero[2] = {0, 0};
        for (unsigned int n = 0; n < count; ++n) {
            // The running number split into group and place: n = 12345 gives group 123, parameter
            // 45.
            const unsigned int fast[2] = {n / kPerGroup, n % kPerGroup};
            field.setPrmFast(KVariant((int)(m_Round % 20000)), kChanged, fast, zero, 2, 0, 0, 0, 0, kWriter, nullptr);
        }
    }

    // The order of the members matters. They are destroyed from last to first, so the cores go
    // before the fields they refer to, and the fields before the mutex they were given.
    DeviceControl::MMSMutex mutex;
    Broker broker;
    std::vector<std::unique_ptr<MMS::Field>> fields;
    std::vector<std::unique_ptr<ModelFramework::ModelCore>> cores;
    std::unique_ptr<MMS::Field> recorded, alone, plain;
    std::unique_ptr<ModelFramework::ModelCore> recordedCore, aloneCore, plainCore;

private:
    unsigned int m_Round = 0;
};

// Built on the first call. Each benchmark calls it ahead of its timing loop, so parsing the
// descriptors is not measured.
Fixture& fixture() {
    static Fixture f;
    return f;
}

// ---------------------------------------------------------------- observing

void BM_AddMMSModel_InstalledCores(benchmark::State& state) {
    Fixture& f = fixture();
    size_t observed = 0;
    for (auto _ : state) {
        // A fresh model for each pass, so that no core is added to a model that already has it.
        // Making and destroying the model stay outside the timing; only the addMMSModel() calls
        // count.
        state.PauseTiming();
        std::unique_ptr<UI::ZiraZuzIzevModel> model(new UI::ZiraZuzIzevModel(nullptr));
        state.ResumeTiming();
        for (auto& core : f.cores) benchmark::DoNotOptimize(model->addMMSModel(core.get()));
        state.PauseTiming();
        model.reset();
        state.ResumeTiming();
    }
    (void)observed;
}
BENCHMARK(BM_AddMMSModel_InstalledCores)->Unit(benchmark::kMillisecond);

// Every instance's address by the core's own walk; with observe, each
// instance's model data looked up by number with one observer on it.
struct Counting : ModelFramework::IModelDataObserver {
    // Does nothing when told: the walk measures what registering an observer costs, and no
    // dispatch follows.
    void dataChanged(const ModelFramework::IModelData&, unsigned int) override {}
};

// Goes down depth first and collects the path of every node without children, such as "A/B",
// without indexes. The lengths passed include the terminating zero. On an error it returns at
// once, leaving out that node or its remaining siblings.
void walk(ModelFramework::ModelCore& core, const std::string& path, std::vector<std::string>& leaves) {
    unsigned int error = 0;
    const unsigned int children = core.sizeOfChildNodes(path.c_str(), path.size() + 1, &error);
    if (error != 0) return;
    if (children == 0) {
        leaves.push_back(path);
        return;
    }
    for (unsigned int i = 0; i < children; ++i) {
        const char* name = core.childNodeName(path.c_str(), path.size() + 1, i, nullptr, &error);
        if (error != 0) return;
        // The top has an empty path, so its children are named without a leading slash.
        walk(core, path.empty() ? std::string(name) : path + "/" + name, leaves);
    }
}

// Returns how many instances the core has. With observe, each model data obtained is also added to
// held, and the caller must unregister the observer from it and release it.
size_t walkAll(ModelFramework::ModelCore& core, bool observe, Counting& observer,
               std::vector<ModelFramework::IModelData*>& held) {
    std::vector<std::string> leaves;
    walk(core, "", leaves);
    const std::string root = std::string("/") + core.name();
    std::vector<unsigned int> number(core.numberAddressSize(), 0u);
    size_t count = 0;
    for (const std::string& leaf : leaves) {
        // The levels of the leaf, their counts probed along index 0.
        std::vector<std::string> parts;
        // Cuts the path at its slashes; the last part has none after it and ends the loop.
        for (size_t start = 0;;) {
            const size_t slash = leaf.find('/', start);
            parts.push_back(leaf.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
        // Grows by one level a turn, "A:0" and then "A:0/B:0", and asks for the count at each
        // depth. A level's count under index 0 is used for all indexes above it.
        std::string probe;
        std::vector<unsigned int> sizes;
        for (size_t level = 0; level < parts.size(); ++level) {
            probe += parts[level] + ":0";
            if (core.stringToNumber(number.data(), number.size(), probe.c_str(), probe.size() + 1) < 0) break;
            sizes.push_back(core.sizeOfAddressNumber(number.data(), number.size(), (unsigned int)level + 1, nullptr));
            probe += "/";
        }
        // A level that could not be resolved leaves too few counts, and the leaf is passed over
        // whole.
        if (sizes.size() != parts.size()) continue;
        // Runs through all index combinations like an odometer, the last level fastest. Counts of
        // 2 and 3 give six addresses, from 0,0 to 1,2.
        std::vector<unsigned int> index(parts.size(), 0u);
        for (;;) {
            std::string address = root;
            for (size_t l = 0; l < parts.size(); ++l) address += "/" + parts[l] + ":" + std::to_string(index[l]);
            ++count;
            if (observe) {
                ModelFramework::IModelData* data = nullptr;
                if (core.stringToNumber(number.data(), number.size(), address.c_str(), address.size() + 1) >= 0 &&
                    core.getModelData(data, number.data(), number.size()) >= 0 && data != nullptr) {
                    (void)data->registerObserver(observer);
                    held.push_back(data);
                }
            }
            // Keeps the building of the address in the measurement when nothing else reads it.
            benchmark::DoNotOptimize(address.data());
            // Steps the last index and carries to the left. With counts 2 and 3, 0,2 becomes 1,0
            // and stops with l at 1; 1,2 wraps in both places, l reaches 0 and the leaf is done.
            size_t l = parts.size();
            while (l > 0 && ++index[l - 1] >= sizes[l - 1]) index[--l] = 0;
            if (l == 0) break;
        }
    }
    return count;
}

void walkBenchmark(benchmark::State& state, bool observe) {
    Fixture& f = fixture();
    Counting observer;
    size_t count = 0;
    for (auto _ : state) {
        std::vector<ModelFramework::IModelData*> held;
        // Set back for each pass, so the counter shows the instances of one walk and not a sum
        // over the passes.
        count = 0;
        for (auto& core : f.cores) count += walkAll(*core, observe, observer, held);
        // Unregistering and releasing are left out of the timing, yet must happen in every pass,
        // or the observers would pile up on the shared cores.
        state.PauseTiming();
        for (ModelFramework::IModelData* data : held) {
            (void)data->unregisterObserver(observer);
            (void)data->release();
        }
        state.ResumeTiming();
    }
    state.counters["instances"] = (double)count;
}

void BM_WalkInstalledCores_Baseline(benchmark::State& state) { walkBenchmark(state, false); }
BENCHMARK(BM_WalkInstalledCores_Baseline)->Unit(benchmark::kMillisecond);

void BM_WalkAndObserveInstalledCores_Baseline(benchmark::State& state) { walkBenchmark(state, true); }
BENCHMARK(BM_WalkAndObserveInstalledCores_Baseline)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- recording

constexpr unsigned int kChanges = 20000;

void BM_Dispatch_Recording(benchmark::State& state) {
    Fixture& f = fixture();
    // The settings file lies in the current directory: a scratch one, whose
    // settings put the recording there too.
    rv8bench::TempDir folder;
    // Declared after the scratch folder and before the models, so on return the models go first,
    // then the old directory comes back, and only then is the folder destroyed.
    struct Back {
        QString home = QDir::currentPath();
        ~Back() { QDir::setCurrent(home); }
    } back;  // after the models are gone, which write their settings
    QDir::setCurrent(folder.path());
    {
        // The block ends the QFile, which closes and flushes it, before the recorder is made.
        QFile ini(QStringLiteral("ZiraZuzIzev.ini"));
        if (ini.open(QIODevice::WriteOnly)) ini.write(("[Record]\nOutputFolder = " + folder.path() + "\n").toUtf8());
    }
    UI::ZiraZuzIzevModel recorder(nullptr);
    UI::ContentsTableModel contents(nullptr, &recorder);
    UI::MMSEventTableModel events(nullptr, &recorder);
    (void)recorder.setContentsTableModel(&contents);
    (void)recorder.setMMSEventTableModel(&events);
    (void)recorder.initialize();
    (void)recorder.addMMSModel(f.recordedCore.get());
    if (recorder.setRecording() != 0 || !recorder.getIsRecording()) {
        state.SkipWithError("the recording does not start");
        (void)recorder.releaseModels();
        return;
    }
    (void)f.recordedCore->notify();
    for (auto _ : state) {
        state.PauseTiming();
        f.change(*f.recorded, kChanges);
        state.ResumeTiming();
        (void)f.recordedCore->notify();
        state.PauseTiming();
        // The table is emptied after every pass, so this is the count of one pass: 20,000 writes
        // must have given 20,000 events.
        if (events.getNumMMSEvents() != (int)kChanges) state.SkipWithError("changes missed");
        events.loadContentsFile(QFileInfo());  // empties the table
        state.ResumeTiming();
    }
    (void)recorder.releaseModels();
}
BENCHMARK(BM_Dispatch_Recording)->Unit(benchmark::kMillisecond);

// The price of the dispatch itself; what the recording benchmark takes beyond it is the recorder's
// share.
void BM_Dispatch_NotifyAlone_Baseline(benchmark::State& state) {
    Fixture& f = fixture();
    (void)f.aloneCore->notify();
    for (auto _ : state) {
        state.PauseTiming();
        f.change(*f.alone, kChanges);
        state.ResumeTiming();
        (void)f.aloneCore->notify();
    }
}
BENCHMARK(BM_Dispatch_NotifyAlone_Baseline)->Unit(benchmark::kMillisecond);

struct Noted {
    qint64 time;
    KVariant value;
};

struct Noting : ModelFramework::IModelDataObserver {
    void dataChanged(const ModelFramework::IModelData& data, unsigned int reason) override {
        // Calls for another reason leave no note, so the notes can be compared with the number of
        // changes.
        if (reason == ModelFramework::REASON_CHANGED) notes->push_back({QDateTime::currentMSecsSinceEpoch(), data.value()});
    }
    // Not tested for null in dataChanged(), so it must be set before the observer is registered.
    std::vector<Noted>* notes = nullptr;
};

void BM_Dispatch_PlainObservers_Baseline(benchmark::State& state) {
    Fixture& f = fixture();
    std::vector<Noted> notes;
    // Room for a whole pass up front: clear() keeps the capacity, so no reallocation falls into
    // the timing.
    notes.reserve(kChanges);
    Noting observer;
    observer.notes = &notes;
    std::vector<ModelFramework::IModelData*> held;
    std::vector<unsigned int> number(f.plainCore->numberAddressSize(), 0u);
    for (unsigned int g = 0; g < kGroups; ++g) {
        for (unsigned int p = 0; p < kPerGroup; ++p) {
            const std::string address = "C" + std::to_string(g) + ":0/P" + std::to_string(p) + ":0";
            ModelFramework::IModelData* data = nullptr;
            if (f.plainCore->getModelData(data, address.c_str(), address.size() + 1) < 0 || data == nullptr) continue;
            (void)data->registerObserver(observer);
            held.push_back(data);
        }
    }
    (void)f.plainCore->notify();
    for (auto _ : state) {
        state.PauseTiming();
        f.change(*f.plain, kChanges);
        // Also drops whatever the dispatch ahead of the loop noted.
        notes.clear();
        state.ResumeTiming();
        (void)f.plainCore->notify();
    }
    // Only the last pass is still in the notes. A parameter skipped above for want of model data
    // would show here as well.
    if (notes.size() != kChanges) state.SkipWithError("changes missed");
    // The observer lives on this stack while the core lives on in the fixture, so it must come off
    // every parameter before the function returns.
    for (ModelFramework::IModelData* data : held) {
        (void)data->unregisterObserver(observer);
        (void)data->release();
    }
}
BENCHMARK(BM_Dispatch_PlainObservers_Baseline)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
