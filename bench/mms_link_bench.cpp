// A write to one member of a 16-member relative link (every other member
// follows in the same call) beside the same write on a plain field, and a
// write to an element of the link field that is no member.
#include <benchmark/benchmark.h>

#include "MMS/Field.h"
#include "MMS/LinkField.h"
#include "MMS/MMSStatus.h"
#include "MMS/Parameter.h"

using namespace MMS;

namespace {

// Ch[16] {Lv (-100000..100000)}, Solo
void buildRoot(IField& f) {
    const KVariant lo(-100000), hi(100000), zero(0);
    unsigned int index = 0, ch = 0;
    f.startBuild();
    f.createRoot("Bn", "Bn", 2, 2, 0);
    f.addPrmFast(&index, "Bn", nullptr, 0, "Solo", 1, MMS_TYPE_INT32, &lo, &hi, &zero, nullptr, nullptr, nullptr, 0,
                 0, 0);
    f.addCollectionFast(&ch, "Bn", nullptr, 0, "Ch", 16);
    const unsigned int at[1] = {ch};
    f.addPrmFast(&index, "Bn", at, 1, "Lv", 1, MMS_TYPE_INT32, &lo, &hi, &zero, nullptr, nullptr, nullptr, 0, 0, 0);
    f.linkBuild(1);
    f.finishBuild(1);
}

const unsigned int kLv[2] = {1, 0};
const unsigned int kFirst[2] = {0, 0};
const unsigned int kSolo[1] = {0};
const unsigned int kZero[1] = {0};

// Alternating values, so that every write changes the element.
void writeLoop(benchmark::State& state, IField& f, const unsigned int* fast, const unsigned int* index,
               unsigned int levels) {
    int value = 0;
    for (auto _ : state) {
        value ^= 1;
        kerr_t rc = f.setPrmFast(KVariant(value), "Bn", fast, index, levels, 0, 0, 0, 0, 1, nullptr);
        if (rc < 0) state.SkipWithError("write failed");
        benchmark::DoNotOptimize(rc);
    }
}

void BM_LinkWrite_RelativeLink16(benchmark::State& state) {
    LinkField f(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    buildRoot(f);
    unsigned int h = 0, id = 0;
    f.linkHndlOpen(&h);
    f.createLink(&id, "Bn", h, 1, 0);
    for (unsigned int ch = 0; ch < 16; ++ch) {
        const unsigned int index[2] = {ch, 0};
        if (f.addLinkPrm("Bn", id, kLv, index, 2, h, 1, 0) < 0) state.SkipWithError("member not added");
    }
    f.linkHndlClose(h);
    writeLoop(state, f, kLv, kFirst, 2);
}

void BM_LinkWrite_NoMember(benchmark::State& state) {
    LinkField f(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    buildRoot(f);
    writeLoop(state, f, kSolo, kZero, 1);
}

void BM_LinkWrite_PlainFieldBaseline(benchmark::State& state) {
    Field f(nullptr, nullptr, nullptr, nullptr, nullptr);
    buildRoot(f);
    writeLoop(state, f, kLv, kFirst, 2);
}

}  // namespace

BENCHMARK(BM_LinkWrite_RelativeLink16);
BENCHMARK(BM_LinkWrite_NoMember);
BENCHMARK(BM_LinkWrite_PlainFieldBaseline);
