// The process-wide SCP heap. Every SCP object and buffer is taken from it with
// the base library's 8-byte header in front (byte 0 the heap id, bytes 1 to 3
// the object count, most significant first, bytes 4 to 7 zero), so that it goes
// back to the heap it came from whatever heap is recorded later.
#ifndef SCP_SCPHEAP_H
#define SCP_SCPHEAP_H

#include <stdint.h>
#include <string.h>

#include <new>
#include <utility>

#include "klib/klib_heap.h"

namespace SCP {

// The heap recorded last; the global heap 0 until one is recorded.
KLIB::HeapId getScpHeapId();
void setScpHeapId(KLIB::HeapId id);

// A raw block for `count` objects of `size` bytes behind the header; null when
// the heap has no manager, refuses, or the count is 0 or above 0xFFFFFF.
void* scpAllocateBlock(uint32_t count, uint32_t size, const char* label);
// Returns a block to the heap of its header; 0, or 0x80000000 when that heap
// has no manager or reports a failure.
int32_t scpFreeBlock(void* objects);
// Header fields of a block from scpAllocateBlock.
uint32_t scpBlockCount(const void* objects);
KLIB::HeapId scpBlockHeapId(const void* objects);

template <class T, class... Args>
T* scpNew(const char* label, Args&&... args) {
    void* p = scpAllocateBlock(1, sizeof(T), label);
    if (p == nullptr) return nullptr;
    return new (p) T(std::forward<Args>(args)...);
}

// `count` default-constructed objects in one block.
template <class T>
T* scpNewArray(uint32_t count, const char* label) {
    void* p = scpAllocateBlock(count, sizeof(T), label);
    if (p == nullptr) return nullptr;
    T* objects = static_cast<T*>(p);
    for (uint32_t i = 0; i < count; ++i) new (&objects[i]) T();
    return objects;
}

// Destroys every object of the block and returns it; null is ignored.
template <class T>
int32_t scpDelete(T* objects) {
    if (objects == nullptr) return 0;
    const uint32_t count = scpBlockCount(objects);
    for (uint32_t i = 0; i < count; ++i) objects[i].~T();
    return scpFreeBlock(objects);
}

// Destroys one object through its (virtual) destructor and returns its block:
// for an object of a derived class made by scpNew and held by its base.
template <class T>
int32_t scpDeleteObject(T* object) {
    if (object == nullptr) return 0;
    object->~T();
    return scpFreeBlock(object);
}

}  // namespace SCP

#endif
