// Constant tables written as runs of equal steps, built at compile time.
// Each boundary value appears once; a table whose runs do not give exactly
// its count does not compile.
#ifndef EXPRESSION_TABLEBUILDER_P_H
#define EXPRESSION_TABLEBUILDER_P_H

#include <stddef.h>
#include <stdint.h>

#include <array>

namespace Expression {
namespace detail {

struct Run {
    int64_t first;
    int64_t last;
    int64_t step;
};

template <typename T, size_t N, size_t S>
constexpr std::array<T, N> buildTable(const Run (&runs)[S]) {
    std::array<T, N> table{};
    size_t n = 0;
    for (size_t r = 0; r < S; ++r) {
        for (int64_t v = runs[r].first; v <= runs[r].last; v += runs[r].step) {
            if (n > 0 && (int64_t)table[n - 1] >= v) continue;
            if (n == N) throw "table longer than its count";
            table[n++] = (T)v;
        }
    }
    if (n != N) throw "table shorter than its count";
    return table;
}

}  // namespace detail
}  // namespace Expression

#endif
