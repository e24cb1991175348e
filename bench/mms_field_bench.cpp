// Parameter fields, each case beside a baseline doing the same job by hand:
// - a write through the field facade (lock, root write, change flags for 1,
//   4 or 8 subscribers, wake-up), beside a locked store that checks the
//   address, keeps the value within its limits, marks the writer, sets one
//   flag per subscriber and calls a wake-up function;
// - the walk over the changed elements of 1,000 or 10,000 collection elements
//   of 100 parameter elements each, with 1, 10 or 1000 changed, beside a scan
//   of one change byte per element;
// - the dump and the restore of a field of 1 MB of values, beside memcpy of
//   the same bytes.
#include <benchmark/benchmark.h>

#include <stdint.h>
#include <string.h>

#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <vector>

#include "MMS/Field.h"
#include "MMS/MMSMutex.h"
#include "MMS/MMSStatus.h"
#include "MMS/XmlParser.h"

using namespace MMS;

namespace {

class CountingTrigger : public IEventFlagTrigger {
public:
    kerr_t trigger(unsigned char, unsigned int, T_TASK_LIST* tasks) override {
        T_TASK_LIST cursor = *tasks;
        while (getTaskItem(&cursor)) ++wakeups;
        return 0;
    }
    unsigned long long wakeups = 0;
};

std::unique_ptr<Field> buildField(IEventFlagTrigger* trigger, IMutex* mutex, const std::string& descriptor) {
    std::unique_ptr<Field> field(new Field(trigger, mutex, nullptr, nullptr, nullptr));
    if (XmlParser::Parse(field.get(), "Bench", 6, "Bench", 6, descriptor.data(), (unsigned int)descriptor.size(),
                         BUILD_OPTION_FINISH) != 0)
        abort();
    return field;
}

// ------------------------------------------------------------------- writes

const char* const kWriteDescriptor =
    "<function name=\"Bench\" collections=\"3\" parameters=\"3\"><collections>"
    "<collection name=\"Ch\" arraysize=\"64\"><parameter name=\"Level\" type=\"int16_t\">"
    "<minimum>-32768</minimum><maximum>1000</maximum><default>0</default></parameter>"
    "<collection name=\"Send\" arraysize=\"16\"><parameter name=\"Level\" type=\"int16_t\">"
    "<minimum>-32768</minimum><maximum>1000</maximum><default>0</default></parameter>"
    "<parameter name=\"On\" type=\"bit\"><maximum>1</maximum><default>1</default></parameter>"
    "</collection></collection></collections></function>";

void BM_FieldWrite_Facade(benchmark::State& state) {
    DeviceControl::MMSMutex mutex;
    CountingTrigger trigger;
    auto field = buildField(&trigger, &mutex, kWriteDescriptor);
    const unsigned int subscribers = (unsigned int)state.range(0);
    for (unsigned int id = 1; id <= subscribers; ++id) field->subscribe(0, id, 1, false);
    const unsigned int level[3] = {0, 1, 0};
    unsigned int channel[3] = {0, 0, 0};
    unsigned int n = 0;
    int value = 1;
    for (auto _ : state) {
        // Every element in turn, each time with a value that changes it.
        channel[0] = n >> 4;
        channel[1] = n & 15;
        benchmark::DoNotOptimize(
            field->setPrmFast(KVariant(value), "Bench", level, channel, 3, 0, 0, 0, 0, 1, nullptr));
        if (++n == 64 * 16) {
            n = 0;
            value = value == 1 ? -1 : 1;
        }
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["wakeups/write"] = (double)trigger.wakeups / (double)state.iterations();
}

// The same job by hand: a locked store, one flag per subscriber but the
// writer's, and a wake-up call over the subscribers. Like every write of a
// parameter it also checks the element's address (given as two indices, as
// the facade's is), keeps the value within the parameter's limits and marks
// the element with the writer's mark: a store that leaves these out does less
// than the job.
struct HandStore {
    std::shared_mutex lock;
    int16_t values[64 * 16] = {};
    uint8_t marks[64 * 16] = {};
    std::vector<std::vector<uint8_t>> flags;
    unsigned long long wakeups = 0;
};

void wakeAll(HandStore& s) {
    for (size_t i = 0; i < s.flags.size(); ++i) ++s.wakeups;
}

void BM_FieldWrite_LockedStoreBaseline(benchmark::State& state) {
    HandStore store;
    store.flags.assign((size_t)state.range(0), std::vector<uint8_t>(64 * 16));
    void (*volatile wake)(HandStore&) = wakeAll;
    unsigned int channel[2] = {0, 0};
    unsigned int n = 0;
    int value = 1;
    for (auto _ : state) {
        channel[0] = n >> 4;
        channel[1] = n & 15;
        benchmark::DoNotOptimize(channel);  // the address comes from the caller
        std::unique_lock<std::shared_mutex> hold(store.lock);
        if (channel[0] < 64 && channel[1] < 16) {
            const unsigned int at = channel[0] * 16 + channel[1];
            const int16_t v = (int16_t)(value > 1000 ? 1000 : value < -32768 ? -32768 : value);
            if (store.values[at] != v) {
                store.values[at] = v;
                store.marks[at] = 1;
                for (size_t id = 1; id < store.flags.size(); ++id) store.flags[id][at] = 1;  // subscriber 0 wrote
                wake(store);
            }
        }
        hold.unlock();
        benchmark::ClobberMemory();
        if (++n == 64 * 16) {
            n = 0;
            value = value == 1 ? -1 : 1;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

// ------------------------------------------------------------ changed walk

// Ch[size] x V[100]: 100,000 elements at the size 1000, 1,000,000 at 10,000.
std::string walkDescriptor(unsigned int size) {
    return "<function name=\"Bench\" collections=\"2\" parameters=\"1\"><collections>"
           "<collection name=\"Ch\" arraysize=\"" +
           std::to_string(size) +
           "\"><parameter name=\"V\" type=\"uint8_t\" arraysize=\"100\">"
           "<maximum>255</maximum><default>0</default></parameter></collection></collections></function>";
}

struct WalkFixture {
    explicit WalkFixture(unsigned int size) : elements(size * 100) {
        field = buildField(nullptr, nullptr, walkDescriptor(size));
        field->subscribe(0, 2, 1, false);
    }
    // Exactly count elements, spread over the whole field, flagged for subscriber 2.
    void flag(unsigned int count) {
        const unsigned int v[2] = {0, 0};
        const unsigned int step = elements / count;
        for (unsigned int n = 0; n < count; ++n) {
            const unsigned int element = n * step;
            const unsigned int channel[2] = {element / 100, element % 100};
            field->setPrmFast(KVariant(1u), "Bench", v, channel, 2, 0, 0, 0, 0, 1, nullptr);
        }
    }
    unsigned int elements;
    std::unique_ptr<Field> field;
};

// Arguments: changed elements, collection elements (the store size).
void BM_ChangedWalk_Field(benchmark::State& state) {
    WalkFixture f((unsigned int)state.range(1));
    const unsigned int changed = (unsigned int)state.range(0);
    f.flag(changed);
    unsigned long long found = 0;
    for (auto _ : state) {
        // From the start to the last changed element, without clearing.
        unsigned int fast[5] = {}, channel[5] = {}, levels = 0;
        unsigned int from[5] = {}, fromChannel[5] = {}, fromLevels = 0;
        while (f.field->getChangedPrmAddrFast(fast, channel, &levels, 5, "Bench", from, fromChannel, fromLevels, 0,
                                              2) >= 0) {
            ++found;
            memcpy(from, fast, sizeof from);
            memcpy(fromChannel, channel, sizeof fromChannel);
            fromLevels = levels;
        }
    }
    if (found != (unsigned long long)changed * state.iterations()) state.SkipWithError("walk found the wrong count");
    state.counters["changed"] = changed;
    state.counters["elements"] = f.elements;
}

// One change byte per element, scanned with memchr.
void BM_ChangedWalk_ByteScanBaseline(benchmark::State& state) {
    const unsigned int changed = (unsigned int)state.range(0);
    const unsigned int elements = (unsigned int)state.range(1) * 100;
    std::vector<uint8_t> flags(elements);
    for (unsigned int n = 0; n < changed; ++n) flags[n * (elements / changed)] = 1;
    unsigned long long found = 0;
    for (auto _ : state) {
        const uint8_t* p = flags.data();
        const uint8_t* end = p + flags.size();
        while ((p = static_cast<const uint8_t*>(memchr(p, 1, (size_t)(end - p)))) != nullptr) {
            ++found;
            ++p;
        }
        benchmark::DoNotOptimize(found);
    }
    state.counters["changed"] = changed;
    state.counters["elements"] = elements;
}

// ------------------------------------------------------------ dump, restore

// 256 x 1024 int32 = 1 MB of values.
const char* const kDumpDescriptor =
    "<function name=\"Bench\" collections=\"2\" parameters=\"1\"><collections>"
    "<collection name=\"Block\" arraysize=\"256\"><parameter name=\"V\" type=\"int32_t\" arraysize=\"1024\">"
    "<default>0</default></parameter></collection></collections></function>";

struct DumpFixture {
    DumpFixture() {
        field = buildField(nullptr, nullptr, kDumpDescriptor);
        field->getDumpSizeFast(&size);
        buffer.resize(size);
        // Two dumps that differ everywhere, so that a restore changes every value.
        for (int pass = 0; pass < 2; ++pass) {
            const unsigned int v[2] = {0, 0}, start[2] = {0, 0}, end[2] = {255, 1023};
            KVariantArray values(0, 4, 1);
            values.setValue(0, KVariant(pass ? 7 : -7));
            field->setPrmArrayFast(values, "Bench", v, start, end, 2, 0, 1, 0, 0, 0, 1, nullptr, 0);
            unsigned int written = 0;
            dumps[pass].resize(size);
            field->getDumpFast(dumps[pass].data(), &written, size, 0, 0, 0);
        }
    }
    std::unique_ptr<Field> field;
    unsigned int size = 0;
    std::vector<unsigned char> buffer, dumps[2];
};

void BM_Dump_Field(benchmark::State& state) {
    DumpFixture f;
    for (auto _ : state) {
        unsigned int written = 0;
        benchmark::DoNotOptimize(f.field->getDumpFast(f.buffer.data(), &written, f.size, 0, 0, 0));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed((int64_t)state.iterations() * f.size);
}

void BM_Restore_Field(benchmark::State& state) {
    DumpFixture f;
    int which = 0;
    for (auto _ : state) {
        // The restore may convert in place: it works on a fresh copy each time.
        state.PauseTiming();
        memcpy(f.buffer.data(), f.dumps[which].data(), f.size);
        state.ResumeTiming();
        benchmark::DoNotOptimize(f.field->setDumpFast(f.buffer.data(), f.size, nullptr, 0, 0, 0, 0, 0, nullptr));
        which ^= 1;
    }
    state.SetBytesProcessed((int64_t)state.iterations() * f.size);
}

void BM_DumpRestore_MemcpyBaseline(benchmark::State& state) {
    DumpFixture f;
    for (auto _ : state) {
        memcpy(f.buffer.data(), f.dumps[0].data(), f.size);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed((int64_t)state.iterations() * f.size);
}

}  // namespace

BENCHMARK(BM_FieldWrite_Facade)->Arg(1)->Arg(4)->Arg(8);
BENCHMARK(BM_FieldWrite_LockedStoreBaseline)->Arg(1)->Arg(4)->Arg(8);
BENCHMARK(BM_ChangedWalk_Field)->ArgsProduct({{1, 10, 1000}, {1000, 10000}});
BENCHMARK(BM_ChangedWalk_ByteScanBaseline)->ArgsProduct({{1, 10, 1000}, {1000, 10000}});
BENCHMARK(BM_Dump_Field)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Restore_Field)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DumpRestore_MemcpyBaseline)->Unit(benchmark::kMicrosecond);
