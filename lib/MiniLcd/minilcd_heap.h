// Objects of the mini-LCD model live in heap 0 behind the base library's
// 8-byte storage header, which here holds the element count (a single object
// is an array of one), so a block is destroyed and freed from its header alone.
#ifndef MINILCD_MINILCD_HEAP_H
#define MINILCD_MINILCD_HEAP_H

#include <stddef.h>
#include <stdint.h>

#include <new>
#include <utility>

#include "klib/klib_heap.h"

namespace MINILCD {

// Zero-filled room for count objects of size bytes; null for a count of 0, a
// block above 0xFFFFFF bytes or a refusal of the heap.
void* allocateObjects(uint32_t count, size_t size, const char* tag);
uint32_t objectCount(const void* objects);
// Returns a block to the heap of its header; null is ignored.
void freeObjects(void* objects);

template <class T, class... Args>
T* makeObject(const char* tag, Args&&... args) {
    static_assert(alignof(T) <= KLIB::STORAGE_HEADER_SIZE, "objects sit right behind the 8-byte header");
    void* p = allocateObjects(1, sizeof(T), tag);
    return p ? new (p) T(std::forward<Args>(args)...) : nullptr;
}

template <class T>
T* makeObjects(uint32_t count, const char* tag) {
    static_assert(alignof(T) <= KLIB::STORAGE_HEADER_SIZE, "objects sit right behind the 8-byte header");
    T* objects = static_cast<T*>(allocateObjects(count, sizeof(T), tag));
    if (objects)
        for (uint32_t i = 0; i < count; ++i) new (&objects[i]) T();
    return objects;
}

// One object, through its virtual destructor when held by its base class.
template <class T>
void destroyObject(T* object) {
    if (!object) return;
    object->~T();
    freeObjects(object);
}

template <class T>
void destroyObjects(T* objects) {
    if (!objects) return;
    const uint32_t count = objectCount(objects);
    for (uint32_t i = 0; i < count; ++i) objects[i].~T();
    freeObjects(objects);
}

}  // namespace MINILCD

#endif
