// The address layer over a field of 10,000 parameter nodes (100 collections
// of 100 parameters), locked by the store's own mutex: one value read and
// written through MMSFUNC::MMSAddress, and a model core's notify with 1, 100
// and 10,000 observers of which one parameter changed, beside the store's own
// fast-address write (the baseline; each notify case includes one such write).
// A field cache's store and recall of the installed "Mixing" root, beside the
// field's own export and import of the same root (their baseline).
// An address write through the family's real user-level check (the guarded
// access filter, registered as the process's filter), beside the same write
// with ignoreUserLevelRestriction() (its baseline).
#include <benchmark/benchmark.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <memory>
#include <string>
#include <vector>

#include "MMS/Field.h"
#include "MMS/MMSMutex.h"
#include "MMS/Parameter.h"
#include "MMS/XmlParser.h"
#include "MMSFunc/FieldCache.h"
#include "MMSFunc/FieldCollection.h"
#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/ModelCore.h"
#include "MMSFunc/RecursiveMutex.h"
#include "MMSFunc/UserLevelFilter.h"
#include "oswrap/oswrap.h"

using MMSFUNC::MMSAddress;

namespace {

const char kRoot[] = "Bench";
constexpr unsigned int kGroups = 100;
constexpr unsigned int kPerGroup = 100;
// Writes are made as kWriting and notify() runs as kObserving. The two must differ, so that the
// core sees the writes as changes made by another task.
constexpr unsigned int kObserving = 1;
constexpr unsigned int kWriting = 2;

// A collection of exactly one field, for the model core.
class OneField : public MMSFUNC::FieldCollection {
public:
    explicit OneField(MMS::IField* field) : m_Field(field) {}
    // Index 0 is the one valid slot; others yield null.
    MMS::IField* field(unsigned int index) override { return index == 0 ? m_Field : nullptr; }
    const MMSFUNC::FieldInfo* fieldInfo(unsigned int) const override { return &m_NullInfo; }
    unsigned int fieldNum() const override { return 1; }
    kerr_t releaseAll() override { return 0; }

private:
    // Not owned: the fixture's unique_ptr keeps the field alive.
    MMS::IField* m_Field;
};

class Fixture {
public:
    // The initialisers depend on the declaration order mutex, field, collection: the field is
    // given the mutex's address, and the collection needs the finished field pointer. Reordering
    // the members would pass on a pointer that is not set yet.
    Fixture() : field(new MMS::Field(nullptr, &mutex, nullptr, nullptr, nullptr)), collection(field.get()) {
        field->startBuild();
        field->createRoot(kRoot, kRoot, kGroups + 1, kGroups * kPerGroup, 0);
        // The timed writes use 0 and 1, well inside these limits.
        const KVariant min(-1000), max(1000), zero(0);
        for (unsigned int g = 0; g < kGroups; ++g) {
            char name[16];
            snprintf(name, sizeof name, "C%u", g);
            unsigned int index = 0;
            field->addCollectionFast(&index, kRoot, nullptr, 0, name, 1);
            // Taken before the inner loop, where addPrmFast overwrites index with each parameter's
            // own.
            const unsigned int parent[1] = {index};
            for (unsigned int p = 0; p < kPerGroup; ++p) {
                snprintf(name, sizeof name, "P%u", p);
                field->addPrmFast(&index, kRoot, parent, 1, name, 1, MMS::MMS_TYPE_INT16, &min, &max, &zero, nullptr,
                                  nullptr, nullptr, 0, 1, 0);
            }
        }
        field->linkBuild(1);
        field->finishBuild(1);
        // Both tasks subscribe once the build is finished, since every case shares this field and
        // uses one or both of them.
        field->subscribe(0, kObserving, 1, false);
        field->subscribe(0, kWriting, 1, false);
    }

    DeviceControl::MMSMutex mutex;
    std::unique_ptr<MMS::Field> field;
    OneField collection;
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

// Parameter P42 of collection C7, number 7 * 100 + 42 = 742 when the nodes are counted through.
const unsigned int kTarget[2] = {7, 42};
// Element indices for the two levels. Collections and parameters are added with one element each,
// so 0 is the only index.
const unsigned int kZero[2] = {0, 0};

void BM_Store_SetPrmFast(benchmark::State& state) {
    Fixture& f = fixture();
    // The value alternates 1, 0, 1, so within a run each write differs from the one before and
    // none repeats the stored value.
    int value = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(f.field->setPrmFast(KVariant(value), kRoot, kTarget, kZero, 2, 0, 0, 0, 0, kWriting,
                                                     nullptr));
        value ^= 1;
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_Address_SetValue(benchmark::State& state) {
    Fixture& f = fixture();
    // Built once outside the loop, so the case measures setValue() and not the construction of the
    // address.
    MMSAddress address(f.field.get(), kRoot, kTarget, 2);
    int value = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(address.setValue(KVariant(value), 0, 0, 0, 0, kWriting));
        value ^= 1;
    }
    state.SetItemsProcessed(state.iterations());
}

// The read's baseline: the same element read straight from the store.
void BM_Store_GetPrmFast(benchmark::State& state) {
    Fixture& f = fixture();
    KVariant value;
    for (auto _ : state)
        benchmark::DoNotOptimize(f.field->getPrmFast(&value, nullptr, kRoot, kTarget, kZero, 2, 0, kWriting));
    state.SetItemsProcessed(state.iterations());
}

void BM_Address_GetValue(benchmark::State& state) {
    Fixture& f = fixture();
    MMSAddress address(f.field.get(), kRoot, kTarget, 2);
    KVariant value;
    for (auto _ : state) benchmark::DoNotOptimize(address.getValue(value));
    state.SetItemsProcessed(state.iterations());
}

// The bench field as field 0, and "StaticSetup" and "Security" from the
// installed descriptors as fields 4 and 5, which the access filter reads.
class UserLevelFields : public MMSFUNC::FieldCollection {
public:
    // The loads run in the constructor's body, when m_Mutex already exists; both loaded fields
    // share it, while the bench field keeps the fixture's own.
    explicit UserLevelFields(MMS::IField* bench) : m_Bench(bench) {
        load(m_Static, "StaticSetup");
        load(m_Security, "Security");
    }
    MMS::IField* field(unsigned int index) override {
        // Slots 1 to 3 are empty and yield null. fieldNum() still says 6, so that indices 4 and 5
        // are in range.
        return index == 0 ? m_Bench : index == 4 ? m_Static.get() : index == 5 ? m_Security.get() : nullptr;
    }
    const MMSFUNC::FieldInfo* fieldInfo(unsigned int) const override { return &m_NullInfo; }
    unsigned int fieldNum() const override { return 6; }
    kerr_t releaseAll() override { return 0; }

private:
    // Replaces field with one built from "mms_<name>.xml". The steps are chained with ||, so the
    // first negative result stops the build and aborts the program; the filter is never given a
    // half-built field.
    void load(std::unique_ptr<MMS::Field>& field, const char* name) {
        field.reset(new MMS::Field(nullptr, &m_Mutex, nullptr, nullptr, nullptr));
        const std::string dir = RV8_DESCRIPTOR_DIR;
        const std::string file = std::string("mms_") + name + ".xml";
        if (field->startBuild() < 0 ||
            MMS::XmlParser::Parse(field.get(), name, 24, name, 24, dir.c_str(), (unsigned int)dir.size() + 1,
                                  file.c_str(), (unsigned int)file.size() + 1, MMS::BUILD_OPTION_NONE) < 0 ||
            field->linkBuild(1) < 0 || field->finishBuild(1) < 0)
            abort();
    }
    // Declared before the two fields that are given its address, so it is destroyed after them.
    DeviceControl::MMSMutex m_Mutex;
    MMS::IField* m_Bench;
    std::unique_ptr<MMS::Field> m_Static, m_Security;
};

// Both cases run this same body and differ only in ignore, so the difference between their times
// is the cost of the user-level check.
void addressWriteUnderFilter(benchmark::State& state, bool ignore) {
    Fixture& f = fixture();
    // The mutex's named semaphore needs the OS wrapper.
    static const bool started = oswrap_init() >= 0;
    // These statics are initialised once, in order, on the first call: OS wrapper, fields, mutex,
    // filter, then initialize(). The benchmark library enters the function many times, and both
    // cases share the one filter.
    static UserLevelFields fields(f.field.get());
    static MMSFUNC::RecursiveMutex mutex("UserLevelFilter");
    static MMSFUNC::ExclusiveUserLevelFilter filter;
    static const kerr_t ready = filter.initialize(fields, mutex);
    // The results are static too, so a failed set-up skips later calls as well. The return comes
    // before the filter is registered, leaving the process's filter as it was.
    if (!started || !mutex.isValid() || ready != 0) {
        state.SkipWithError("the access filter cannot be initialised");
        return;
    }
    // The filter applies to the whole process, so the previous one is kept and put back after the
    // loop; otherwise plain address cases that run later would pay for the check as well.
    MMSFUNC::IUserLevelFilter* previous = MMSFUNC::setUserLevelFilter(&filter);
    MMSAddress address(f.field.get(), kRoot, kTarget, 2);
    if (ignore) address.ignoreUserLevelRestriction();
    int value = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(address.setValue(KVariant(value), 0, 0, 0, 0, kWriting));
        value ^= 1;
    }
    (void)MMSFUNC::setUserLevelFilter(previous);
    state.SetItemsProcessed(state.iterations());
}

void BM_Address_SetValue_UserLevelCheck(benchmark::State& state) { addressWriteUnderFilter(state, false); }
void BM_Address_SetValue_IgnoringUserLevel(benchmark::State& state) { addressWriteUnderFilter(state, true); }

// Counts its notifications, so that a case can show its observers were really called.
class Counter : public MMSFUNC::IModelObserver {
public:
    void onModelChanged(const MMSAddress&, bool) override { ++calls; }
    unsigned long calls = 0;
};

// One write by another task, then one notify of the observing task's core.
void BM_ModelCore_Notify(benchmark::State& state) {
    Fixture& f = fixture();
    MMSFUNC::ModelCore core;
    // Index 0 selects the bench field from the one-field collection. The core is initialised
    // before any observer is registered with it.
    core.initialize("Bench", &f.collection, 0, kRoot, true);
    const unsigned int observers = (unsigned int)state.range(0);
    // Sized once and not grown afterwards, because the core is handed pointers to the elements.
    std::vector<Counter> counters(observers);
    // Observer 0 watches the written parameter, the others the remaining nodes.
    for (unsigned int i = 0; i < observers; ++i) {
        // Starts at the written parameter and wraps round: i = 0 gives 742, i = 9257 gives 9999
        // and i = 9258 gives 0. With 10,000 observers each node therefore has exactly one.
        const unsigned int node = (kTarget[0] * kPerGroup + kTarget[1] + i) % (kGroups * kPerGroup);
        const unsigned int fast[2] = {node / kPerGroup, node % kPerGroup};
        core.registerObserver(&counters[i], MMSAddress(f.field.get(), kRoot, fast, 2));
    }
    // Other cases write to the same field, so changes may be waiting; taking them here keeps them
    // out of the first timed notify.
    core.notify(kObserving);  // start from a clean slate
    int value = 1;
    for (auto _ : state) {
        // The write stays inside the timing because each notify needs a fresh change; subtract the
        // store's write case to get the notify alone.
        f.field->setPrmFast(KVariant(value), kRoot, kTarget, kZero, 2, 0, 0, 0, 0, kWriting, nullptr);
        benchmark::DoNotOptimize(core.notify(kObserving));
        value ^= 1;
    }
    state.SetItemsProcessed(state.iterations());
    // counters[0] watches the written parameter, so about 1 means each write reached it once. It
    // also means the case needs an argument of at least 1.
    state.counters["calls"] = (double)counters[0].calls / (double)state.iterations();
}

// The "Mixing" field built from its installed descriptor.
struct MixingField {
    MixingField() : field(new MMS::Field(nullptr, &mutex, nullptr, nullptr, nullptr)) {
        // sizeof counts the terminator, as does the 7 passed for the six letters of "Mixing".
        static const char kFile[] = "mms_Mixing.xml";
        // Stricter than the filter's loader: parse, link and finish must return exactly 0, so a
        // positive result aborts too.
        if (field->startBuild() < 0 ||
            MMS::XmlParser::Parse(field.get(), "Mixing", 7, "Mixing", 7, RV8_DESCRIPTOR_DIR,
                                  (unsigned int)strlen(RV8_DESCRIPTOR_DIR) + 1, kFile, sizeof kFile,
                                  MMS::BUILD_OPTION_NONE) != 0 ||
            field->linkBuild(1) != 0 || field->finishBuild(1) != 0)
            abort();
        field->subscribe(0, kObserving, 1, false);
    }
    DeviceControl::MMSMutex mutex;
    std::unique_ptr<MMS::Field> field;
};

// Separate from the main fixture and built on first use, so runs that select no "Mixing" case do
// not need its descriptor.
MixingField& mixing() {
    static MixingField m;
    return m;
}

void BM_Field_ExportImportMixing(benchmark::State& state) {
    MMS::IField* field = mixing().field.get();
    unsigned int size = 0;
    // Asked once, before the loop, so the buffer is allocated outside the timing and reused by
    // every iteration.
    if (field->getExportDataSize(&size, "Mixing", nullptr, 0, 1) < 0) abort();
    std::vector<unsigned char> buffer(size);
    for (auto _ : state) {
        unsigned int length = 0;
        // The export sets length and the import reads just that many bytes. Because of ||, the
        // import runs only after a successful export.
        if (field->exportData(buffer.data(), &length, size, "Mixing", nullptr, 0, nullptr, 0, 1, 1, 0, 0, 1,
                              nullptr) < 0 ||
            field->importData(buffer.data(), length, nullptr, 0, "Mixing", nullptr, 0, nullptr, 0, 0, 1, 0x03, 0,
                              nullptr) < 0)
            abort();
    }
    // One iteration counts the size once for the export and import together, as the cache case
    // does for store and recall, so the two rates compare directly.
    state.SetBytesProcessed((int64_t)state.iterations() * size);
}

void BM_FieldCache_StoreRecallMixing(benchmark::State& state) {
    MMS::IField* field = mixing().field.get();
    // One cache serves all iterations, each of which stores before it recalls.
    MMSFUNC::FieldCache cache;
    for (auto _ : state) {
        if (cache.storeFromField(field, "Mixing") != 0 ||
            cache.recallToField(field, "Mixing", nullptr, 0, false, false, true) != 0)
            abort();
    }
    // Read after the loop, when the cache has been filled by a store.
    state.SetBytesProcessed((int64_t)state.iterations() * cache.exportDataSize());
}

}  // namespace

BENCHMARK(BM_Field_ExportImportMixing);
BENCHMARK(BM_FieldCache_StoreRecallMixing);
BENCHMARK(BM_Store_SetPrmFast);
BENCHMARK(BM_Address_SetValue);
BENCHMARK(BM_Store_GetPrmFast);
BENCHMARK(BM_Address_GetValue);
BENCHMARK(BM_Address_SetValue_IgnoringUserLevel);
BENCHMARK(BM_Address_SetValue_UserLevelCheck);
// The largest argument equals the number of parameters in the field, so there every node is
// observed.
BENCHMARK(BM_ModelCore_Notify)->Arg(1)->Arg(100)->Arg(10000);

BENCHMARK_MAIN();
