// Work buffers of the file cache come from the global heap (heap id 0).
#ifndef FILECACHE_FCACHE_HEAP_H
#define FILECACHE_FCACHE_HEAP_H

#include "klib/klib_heap.h"

namespace FILECACHE {

// Null when the global heap has no manager or is out of memory.
inline void* fcache_allocate(unsigned size, const char* label) {
    KLIB::IHeapManager* heap = KLIB::GetHeapManager(0);
    return heap ? heap->allocateMemory(size, KLIB::GetHeapDebugOutputMode(0), label) : nullptr;
}

inline void fcache_free(void* block) {
    if (block == nullptr) return;
    if (KLIB::IHeapManager* heap = KLIB::GetHeapManager(0))
        (void)heap->freeMemory(block, KLIB::GetHeapDebugOutputMode(0));
}

}  // namespace FILECACHE

#endif
