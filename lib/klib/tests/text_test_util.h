// Helpers of the text encoding tests.
#ifndef KLIB_TESTS_TEXT_TEST_UTIL_H
#define KLIB_TESTS_TEXT_TEST_UTIL_H

#include <cstring>
#include <initializer_list>
#include <memory>
#include <vector>

namespace texttest {

// A heap copy of exactly the given elements, so that AddressSanitizer reports
// any read behind the end of the input. An empty input still gets a valid
// pointer (one element that the callee is not allowed to read).
template <typename T>
std::unique_ptr<T[]> exactCopy(const std::vector<T>& v) {
    std::unique_ptr<T[]> p(new T[v.empty() ? 1 : v.size()]);
    if (!v.empty()) std::memcpy(p.get(), v.data(), v.size() * sizeof(T));
    return p;
}

inline std::vector<unsigned char> bytes(std::initializer_list<int> list) {
    std::vector<unsigned char> v;
    for (int b : list) v.push_back((unsigned char)b);
    return v;
}

}  // namespace texttest

#endif
