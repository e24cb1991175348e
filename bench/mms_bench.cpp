// Writes into a parameter root of about 10,000 elements by fast address and
// by string address, beside a baseline write into an unordered_map of the
// same number of string keys.
#include <benchmark/benchmark.h>

#include <stdint.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "MMS/Collection.h"
#include "MMS/MMSStatus.h"
#include "MMS/Parameter.h"
#include "MMS/Root.h"
#include "MMS/RootList.h"

using namespace MMS;

namespace {

// One scalar of the root with its addresses worked out beforehand, so that the timed writes don't
// pay for making them. nodes and channels run in parallel, one entry per level of the tree: which
// node, and which index within it.
struct Element {
    std::vector<unsigned int> nodes, channels;
    std::string path;   // node path without indices
    std::string key;    // path with indices, for the baseline
};

// Mixing: InputChannel[128] {Gain, On, Pan, Eq[8] {Freq, Gain, Q}, Send[16] {Level, On}},
//         Output[40] {Level[16], Delay[16], On[8]}, Matrix[8] {Level[100]}
class Fixture {
public:
    // Builds the tree from the top down, since a child names its parents by the indices their own
    // calls returned, then finishes the build and lists the elements. There are 128 x (3 + 8 x 3 +
    // 16 x 2) = 7,552 input, 40 x 40 = 1,600 output and 8 x 100 = 800 matrix elements, 9,952
    // together.
    Fixture() {
        kerr_t status = 0;
        list = new RootList(&status, nullptr, nullptr, nullptr);
        list->append("Mixing", "Mixing", 16, 16, 0);
        root = list->get("Mixing");
        KVariant min(-1000), max(1000), zero(0), zeroU(0u), maxU(20000u);
        unsigned int index = 0;
        // parent holds the indices from the root downwards and is empty at the top level. Callers
        // must keep the returned copy, because the next call of either lambda reuses index.
        auto collection = [&](std::vector<unsigned int> parent, const char* name, unsigned int size) {
            root->addCollectionFast(&index, parent.data(), (unsigned int)parent.size(), name, size);
            return index;
        };
        auto prm = [&](std::vector<unsigned int> parent, const char* name, unsigned int size, unsigned int type) {
            // A type code with nothing above its low byte is treated as signed and limited to
            // -1000 to 1000; the others get at most 20000, and bits no limits. The written values
            // 0 and 1 fit them all.
            bool isSigned = (type >> 8) == 0;
            root->addPrmFast(&index, parent.data(), (unsigned int)parent.size(), name, size, type,
                             isSigned ? &min : nullptr, isSigned ? &max : (type == MMS_TYPE_BIT ? nullptr : &maxU),
                             isSigned ? &zero : &zeroU, nullptr, nullptr, nullptr, 0, 1, 0);
        };
        unsigned int in = collection({}, "InputChannel", 128);
        prm({in}, "Gain", 1, MMS_TYPE_INT16);
        prm({in}, "On", 1, MMS_TYPE_BIT);
        prm({in}, "Pan", 1, MMS_TYPE_INT16);
        unsigned int eq = collection({in}, "Eq", 8);
        prm({in, eq}, "Freq", 1, MMS_TYPE_UINT16);
        prm({in, eq}, "Gain", 1, MMS_TYPE_INT16);
        prm({in, eq}, "Q", 1, MMS_TYPE_UINT16);
        unsigned int send = collection({in}, "Send", 16);
        prm({in, send}, "Level", 1, MMS_TYPE_INT16);
        prm({in, send}, "On", 1, MMS_TYPE_BIT);
        unsigned int out = collection({}, "Output", 40);
        prm({out}, "Level", 16, MMS_TYPE_INT16);
        prm({out}, "Delay", 16, MMS_TYPE_UINT32);
        prm({out}, "On", 8, MMS_TYPE_BIT);
        unsigned int matrix = collection({}, "Matrix", 8);
        prm({matrix}, "Level", 100, MMS_TYPE_INT32);
        root->finishBuild(1);
        root->subscribe(0, 1, 1);

        unsigned int count = 0;
        root->getPrmNum(&count);
        for (unsigned int n = 0; n < count; ++n) {
            Element e;
            unsigned int fast[5] = {}, channel[5] = {}, levels = 0;
            // Five entries are enough, as the deepest elements, such as Freq in Eq, have three
            // levels. Only the first levels entries are kept.
            root->cnvPrmIndexToFastAddr(fast, channel, &levels, 5, n);
            e.nodes.assign(fast, fast + levels);
            e.channels.assign(channel, channel + levels);
            char text[128] = {};
            root->cnvFastToStrAddr(text, sizeof text, fast, levels, false);
            e.path = text;
            e.key = e.path;
            // The path is the same for all indices of a parameter, so without them the map would
            // hold one key per parameter. Level 5 of Output 3 gets ":3:5" appended.
            for (unsigned int c : e.channels) e.key += ":" + std::to_string(c);
            elements.push_back(e);
        }
    }
    // Only the list is deleted; root was obtained from it and must not be used afterwards.
    ~Fixture() { delete list; }

    RootList* list = nullptr;
    Root* root = nullptr;
    std::vector<Element> elements;
};

// Built once, on the first call, and shared by the three benchmarks.
Fixture& fixture() {
    static Fixture f;
    return f;
}

// Writes every element in turn, each pass flipping the value between 1 and 0,
// so that every write changes what is stored.
template <typename Write>
void writeEveryElement(benchmark::State& state, Write write) {
    Fixture& f = fixture();
    size_t i = 0;
    int value = 1;
    for (auto _ : state) {
        write(f.elements[i], value);
        // With 9,952 elements, writes 0 to 9,951 store 1, the next 9,952 store 0, and so on. The
        // index wraps here, so there must be at least one element.
        if (++i == f.elements.size()) {
            i = 0;
            value ^= 1;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_Write_FastAddress(benchmark::State& state) {
    Root* root = fixture().root;
    writeEveryElement(state, [root](const Element& e, int value) {
        benchmark::DoNotOptimize(root->setPrmFast(KVariant(value), e.nodes.data(), e.channels.data(),
                                                  (unsigned int)e.nodes.size(), 0, 0, 0, 0, 0, nullptr, 0));
    });
    state.counters["elements"] = (double)fixture().elements.size();
}

void BM_Write_StringAddress(benchmark::State& state) {
    Root* root = fixture().root;
    writeEveryElement(state, [root](const Element& e, int value) {
        // The path is resolved anew on each write, while the channels are passed as numbers, just
        // as for the fast address.
        benchmark::DoNotOptimize(root->setPrm(KVariant(value), e.path.c_str(), (unsigned int)e.path.size(),
                                              e.channels.data(), (unsigned int)e.channels.size(), 0, 0, 0, 0, 0,
                                              nullptr, 0));
    });
}

void BM_Write_UnorderedMapBaseline(benchmark::State& state) {
    std::unordered_map<std::string, int32_t> map;
    // Every key is inserted before timing starts, so the timed writes only look up existing
    // entries and never allocate or rehash.
    for (const Element& e : fixture().elements) map[e.key] = 0;
    writeEveryElement(state, [&map](const Element& e, int value) {
        map[e.key] = value;
        benchmark::ClobberMemory();
    });
}

}  // namespace

BENCHMARK(BM_Write_FastAddress);
BENCHMARK(BM_Write_StringAddress);
BENCHMARK(BM_Write_UnorderedMapBaseline);

BENCHMARK_MAIN();
