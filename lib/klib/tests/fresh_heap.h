// A fresh heap under an id for one case. The heap table keeps a heap for the
// life of the process, so the id an earlier case (or run of the case) took is
// forgotten first; the heaps themselves stay for the process too.
#ifndef KLIB_TESTS_FRESH_HEAP_H
#define KLIB_TESTS_FRESH_HEAP_H

#include <gtest/gtest.h>

#include <deque>

#include "klib/klib_heap.h"

namespace klibtest {

template <typename Heap>
Heap& freshHeapAt(KLIB::HeapId id) {
    static std::deque<Heap> heaps;
    heaps.emplace_back();
    KLIB::test_ForgetHeapId(id);
    EXPECT_EQ(KLIB::SubscribeHeapId(id, heaps.back()), KERR_OK);
    return heaps.back();
}

}  // namespace klibtest

#endif
