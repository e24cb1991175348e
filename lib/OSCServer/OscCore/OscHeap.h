// The OSC module's heap: the heap id given to the server factory, and blocks
// with the base library's 8-byte header (heap id, element count) so that each
// goes back to the heap it came from.
#ifndef OSCCORE_OSCHEAP_H
#define OSCCORE_OSCHEAP_H

#include <stdint.h>

#include "klib/klib_heap.h"

namespace KOSC {

KLIB::HeapId getOscHeapId();
void setOscHeapId(KLIB::HeapId id);

// Zero-filled room for `count` elements of `size` bytes; null for a count of
// 0 or above 0xFFFFFF, or a refusing heap.
void* oscAllocateBlock(uint32_t count, uint32_t size, const char* label);
int32_t oscFreeBlock(void* objects);

}  // namespace KOSC

#endif
