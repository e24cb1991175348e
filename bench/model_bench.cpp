// The parameter model over a field of 10,000 parameters (100 collections of
// 100), locked by the store's own mutex.
//
// - A model core's notify() after 1,000 and 10,000 changed parameters with
//   0, 1 and 3 observers on each changed parameter's object, beside the
//   baseline: the field's own getChangedPrmAddrFast walk over the same
//   changes (the writes themselves are outside the timing in both).
// - A facade's getPrmFast and setPrmFast beside the same field call.
#include <benchmark/benchmark.h>
#include <stdio.h>

#include <memory>
#include <vector>

#include "MMS/Field.h"
#include "MMS/MMSMutex.h"
#include "MMS/Parameter.h"
#include "ModelFramework/ModelCore.h"
#include "devctrl/ReadonlyFacade.h"

namespace {

const char kRoot[] = "Bench";
constexpr unsigned int kGroups = 100;
constexpr unsigned int kPerGroup = 100;
// The reading side: the changed walk, the model core and the reads use kGui, while writes use
// kWriter, so that they appear to the reader as another task's changes.
constexpr unsigned int kGui = 0x80000000u;
constexpr unsigned int kWriter = 2;

class Fixture {
public:
    Fixture() : field(new MMS::Field(nullptr, &mutex, nullptr, nullptr, nullptr)) {
        field->startBuild();
        field->createRoot(kRoot, kRoot, kGroups + 1, kGroups * kPerGroup, 0);
        // The limits have to contain what change() writes, which is 0 to 19999.
        const KVariant min(-30000), max(30000), zero(0);
        for (unsigned int g = 0; g < kGroups; ++g) {
            char name[16];
            snprintf(name, sizeof name, "C%u", g);
            unsigned int index = 0;
            field->addCollectionFast(&index, kRoot, nullptr, 0, name, 1);
            const unsigned int parent[1] = {index};
            for (unsigned int p = 0; p < kPerGroup; ++p) {
                snprintf(name, sizeof name, "P%u", p);
                field->addPrmFast(&index, kRoot, parent, 1, name, 1, MMS::MMS_TYPE_INT16, &min, &max, &zero, nullptr,
                                  nullptr, nullptr, 0, 1, 0);
            }
        }
        field->linkBuild(1);
        field->finishBuild(1);
        // Both tasks subscribe after the build is finished; the walk and the core then look for
        // kGui's pending changes.
        field->subscribe(6, kGui, 1, false);
        field->subscribe(6, kWriter, 1, false);
    }

    // Changes the first count parameters (each to a value it did not have).
    void change(unsigned int count) {
        // Raised before use, so the first round writes 1 over the initial 0. Consecutive rounds
        // differ even at the wrap: round 19999 writes 19999 and round 20000 writes 0.
        ++m_Round;
        const unsigned int zero[2] = {0, 0};
        for (unsigned int n = 0; n < count; ++n) {
            // n = 742 becomes {7, 42}. A count above 10,000 would run past the last collection.
            const unsigned int fast[2] = {n / kPerGroup, n % kPerGroup};
            field->setPrmFast(KVariant((int)(m_Round % 20000)), kRoot, fast, zero, 2, 0, 0, 0, 0, kWriter, nullptr);
        }
    }

    DeviceControl::MMSMutex mutex;
    std::unique_ptr<MMS::Field> field;

private:
    unsigned int m_Round = 0;
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

// One counter is registered on many objects, so calls adds up over all of them.
struct Counter : ModelFramework::IModelDataObserver {
    void dataChanged(const ModelFramework::IModelData&, unsigned int) override { ++calls; }
    unsigned long calls = 0;
};

void BM_Field_ChangedWalk(benchmark::State& state) {
    Fixture& f = fixture();
    const unsigned int changes = (unsigned int)state.range(0);
    // Two address buffers that take turns as output and as starting point. Words 0 and 1 hold the
    // fast address, the words from 2 on the element indices.
    unsigned int a[5] = {}, b[5] = {};
    for (auto _ : state) {
        state.PauseTiming();
        f.change(changes);
        state.ResumeTiming();
        // A previous address of zero levels makes the walk start at the beginning, so the level
        // counts are set anew in each iteration.
        unsigned int levelsA = 0, levelsB = 0, found = 0;
        unsigned int* cur = a;
        unsigned int* prev = b;
        unsigned int* curLevels = &levelsA;
        unsigned int* prevLevels = &levelsB;
        // Each call finds the next change after prev and writes it to cur; a negative result ends
        // the walk. The first call fills a, the second continues from a and fills b, and so on.
        while (f.field->getChangedPrmAddrFast(cur, cur + 2, curLevels, 2, kRoot, prev, prev + 2, *prevLevels, 1,
                                              kGui) >= 0) {
            ++found;
            // The address and its level count are swapped together; swapping only one would pair
            // an address with the other buffer's count.
            std::swap(cur, prev);
            std::swap(curLevels, prevLevels);
        }
        for (unsigned int& w : a) w = 0;
        for (unsigned int& w : b) w = 0;
        benchmark::DoNotOptimize(found);
    }
    // Items are changes rather than iterations, so the 1,000 and 10,000 runs, and the core's
    // notify, compare per change.
    state.SetItemsProcessed(state.iterations() * changes);
}

void BM_ModelCore_Notify(benchmark::State& state) {
    Fixture& f = fixture();
    const unsigned int changes = (unsigned int)state.range(0);
    const unsigned int observers = (unsigned int)state.range(1);
    ModelFramework::ModelCore core(*f.field, true, nullptr, kGui);
    std::vector<Counter> counters(observers);
    std::vector<ModelFramework::IModelData*> objects;
    // Without observers no data objects are requested, so that run shows what notify() costs when
    // there is nobody to tell.
    if (observers > 0) {
        for (unsigned int n = 0; n < changes; ++n) {
            // The level count, then two fast-address words, then two element indices: n = 742
            // gives {2, 7, 42, 0, 0}, five words in all.
            const unsigned int address[5] = {2, n / kPerGroup, n % kPerGroup, 0, 0};
            ModelFramework::IModelData* data = nullptr;
            core.getModelData(data, address, 5);
            // Each counter goes on each object, so three observers and 1,000 changes make 3,000
            // registrations.
            for (Counter& c : counters) data->registerObserver(c);
            objects.push_back(data);
        }
    }
    // Takes changes left by the set-up or by earlier cases, so the first timed notify meets only
    // its own round.
    core.notify();
    for (auto _ : state) {
        state.PauseTiming();
        f.change(changes);
        state.ResumeTiming();
        benchmark::DoNotOptimize(core.notify());
    }
    state.SetItemsProcessed(state.iterations() * changes);
    // The guard is needed because counters is empty in the runs without observers. A result near 1
    // means an observer was called once for each change.
    if (observers > 0)
        state.counters["calls/change"] = (double)counters[0].calls / ((double)state.iterations() * changes);
    // Observers are removed before each object is released, while the counters and the core still
    // exist.
    for (ModelFramework::IModelData* data : objects) {
        for (Counter& c : counters) data->unregisterObserver(c);
        data->release();
    }
}

const unsigned int kTarget[2] = {7, 42};
const unsigned int kZero[2] = {0, 0};

void BM_Field_GetPrmFast(benchmark::State& state) {
    Fixture& f = fixture();
    KVariant v;
    for (auto _ : state) benchmark::DoNotOptimize(f.field->getPrmFast(&v, nullptr, kRoot, kTarget, kZero, 2, 0, kGui));
    state.SetItemsProcessed(state.iterations());
}

void BM_Facade_GetPrmFast(benchmark::State& state) {
    Fixture& f = fixture();
    // The facade is given the task at construction, so its calls leave out the last argument of
    // the field's call. It is the same kGui as in the baseline, so both do the same read.
    DeviceControl::ReadwriteFacade facade(f.field.get(), kGui);
    KVariant v;
    for (auto _ : state) benchmark::DoNotOptimize(facade.getPrmFast(&v, nullptr, kRoot, kTarget, kZero, 2, 0));
    state.SetItemsProcessed(state.iterations());
}

void BM_Field_SetPrmFast(benchmark::State& state) {
    Fixture& f = fixture();
    // Alternates between 1 and 0, so successive writes in a run change the value.
    int value = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            f.field->setPrmFast(KVariant(value), kRoot, kTarget, kZero, 2, 0, 0, 0, 0, kWriter, nullptr));
        value ^= 1;
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_Facade_SetPrmFast(benchmark::State& state) {
    Fixture& f = fixture();
    // Built with kWriter to match the task of the direct write it is compared with.
    DeviceControl::ReadwriteFacade facade(f.field.get(), kWriter);
    int value = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(facade.setPrmFast(KVariant(value), kRoot, kTarget, kZero, 2, 0, 0, 0, 0, nullptr));
        value ^= 1;
    }
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(BM_Field_ChangedWalk)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
// The first argument is the number of changed parameters, the second the number of observers on
// each.
BENCHMARK(BM_ModelCore_Notify)
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Args({1000, 3})
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Args({10000, 3})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Field_GetPrmFast);
BENCHMARK(BM_Facade_GetPrmFast);
BENCHMARK(BM_Field_SetPrmFast);
BENCHMARK(BM_Facade_SetPrmFast);

BENCHMARK_MAIN();
