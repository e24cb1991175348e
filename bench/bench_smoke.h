// CI runs every benchmark program once, only to see that each builds, runs
// every case to its end and crashes nowhere (scripts/bench-smoke). With
// RV8_BENCH_SMOKE set, fixed iteration counts and long measuring windows
// shrink to their least; the figures of such a run mean nothing.
#ifndef RV8_BENCH_BENCH_SMOKE_H
#define RV8_BENCH_BENCH_SMOKE_H

#include <cstdint>
#include <cstdlib>

namespace rv8bench {

inline bool smoke() {
    static const bool on = std::getenv("RV8_BENCH_SMOKE") != nullptr;
    return on;
}

// A case's fixed iteration count, one in a smoke run.
inline int64_t iterations(int64_t n) { return smoke() ? 1 : n; }

// A measuring window or workload size, its smoke value in a smoke run.
template <typename T>
inline T orSmoke(T full, T least) {
    return smoke() ? least : full;
}

}  // namespace rv8bench

#endif
