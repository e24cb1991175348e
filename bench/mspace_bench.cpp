// Allocation churn on one thread heap's space beside the same script on the C
// library's malloc/free (the baseline), in one binary.
#include "TMS/mspace/mspace.h"

#include <benchmark/benchmark.h>

#include <stdint.h>
#include <stdlib.h>

#include <random>
#include <vector>

namespace {

constexpr size_t kSlots = 1024;
constexpr size_t kOps = 1 << 16;

// Pre-drawn sizes and victim slots, identical for both allocators. Mixed:
// mostly small blocks with a tail up to 64 KiB; small: message-sized only.
struct Script {
    std::vector<uint32_t> sizes;
    std::vector<uint32_t> victims;
    explicit Script(bool small_only) {
        std::mt19937 rng(small_only ? 7 : 42);
        for (size_t i = 0; i < kOps; ++i) {
            unsigned r = rng() % 100;
            uint32_t n;
            if (small_only || r < 60)
                n = 8 + rng() % 248;
            else if (r < 90)
                n = 256 + rng() % 768;
            else if (r < 99)
                n = 1024 + rng() % 7168;
            else
                n = 8192 + rng() % 57344;
            sizes.push_back(n);
            victims.push_back((uint32_t)(rng() % kSlots));
        }
    }
};

const Script& script(bool small_only) {
    static const Script mixed(false);
    static const Script small(true);
    return small_only ? small : mixed;
}

template <class Alloc, class Free>
void churn(benchmark::State& state, Alloc alloc, Free release) {
    const Script& s = script(state.range(0) != 0);
    std::vector<void*> slots(kSlots, nullptr);
    for (auto _ : state) {
        for (size_t i = 0; i < kOps; ++i) {
            void*& slot = slots[s.victims[i]];
            if (slot != nullptr) release(slot);
            slot = alloc(s.sizes[i]);
            *(volatile char*)slot = 1;
        }
    }
    for (void*& slot : slots) {
        if (slot != nullptr) release(slot);
        slot = nullptr;
    }
    state.SetItemsProcessed((int64_t)state.iterations() * (int64_t)kOps);
}

void BM_LibcMalloc(benchmark::State& state) {
    churn(state, [](size_t n) { return malloc(n); }, [](void* p) { free(p); });
}

void BM_MspaceMalloc(benchmark::State& state) {
    mspace m = create_mspace(20000, 0);
    churn(state, [m](size_t n) { return mspace_malloc(m, n); }, [](void* p) { mspace_free(nullptr, p); });
    destroy_mspace(m);
}

// Arg 0: mixed sizes, arg 1: small blocks only.
BENCHMARK(BM_LibcMalloc)->Arg(0)->Arg(1);
BENCHMARK(BM_MspaceMalloc)->Arg(0)->Arg(1);

} // namespace

BENCHMARK_MAIN();
