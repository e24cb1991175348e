// Ring of elements in storage of its own, taken from a heap by id.
//
// The storage is one block: the base library's 8-byte header (heap id, then the
// element count as a 24-bit big-endian number, then zeros) followed by
// `capacity` elements, each constructed as T(). It goes back to the heap named
// in its header. A full ring drops its oldest element on push. No locking and
// no logging: the owner guards the ring, and the data logger uses it while it
// holds its own lock.
#ifndef KLIB_KRINGBUFFER_H
#define KLIB_KRINGBUFFER_H

#include <stdint.h>

#include <new>

#include "klib/klib_heap.h"
#include "klib/klib_status.h"

namespace KLIB {

enum : kerr_t {
    KRING_E_CAPACITY = (kerr_t)0x80000001,   // capacity 0
    KRING_E_NOMEM = (kerr_t)0x80000002,      // capacity too large, no heap manager or no memory
    KRING_E_NOSTORAGE = (kerr_t)0x80000003,  // push into a ring without storage
};

enum : uint32_t { KRING_MAX_CAPACITY = 0xFFFFFF };

template <typename T>
class KRingBuffer {
    static_assert(alignof(T) <= STORAGE_HEADER_SIZE, "elements sit right behind the 8-byte header");

public:
    KRingBuffer() = default;
    virtual ~KRingBuffer() { release(); }
    KRingBuffer(const KRingBuffer&) = delete;
    KRingBuffer& operator=(const KRingBuffer&) = delete;

    // Frees storage the ring owns, then takes `capacity` fresh elements from
    // heap `heapId`. On failure the ring is left without storage, capacity 0.
    kerr_t initialize(HeapId heapId, uint32_t capacity, const char* label = "KLIB::KRingBuffer") {
        release();
        m_heapId = heapId;
        if (capacity == 0) return KRING_E_CAPACITY;
        if (capacity > KRING_MAX_CAPACITY) return KRING_E_NOMEM;
        IHeapManager* manager = GetHeapManager(heapId);
        if (!manager) return KRING_E_NOMEM;
        const uint64_t bytes = (uint64_t)STORAGE_HEADER_SIZE + (uint64_t)capacity * sizeof(T);
        if (bytes > 0xFFFFFFFFu || bytes > manager->getMaxBlock()) return KRING_E_NOMEM;
        unsigned char* block = static_cast<unsigned char*>(
            manager->allocateMemory((unsigned int)bytes, GetHeapDebugOutputMode(heapId), label));
        if (!block) return KRING_E_NOMEM;
        block[0] = heapId;
        block[1] = (unsigned char)(capacity >> 16);
        block[2] = (unsigned char)(capacity >> 8);
        block[3] = (unsigned char)capacity;
        block[4] = block[5] = block[6] = block[7] = 0;
        T* elements = reinterpret_cast<T*>(block + STORAGE_HEADER_SIZE);
        for (uint32_t i = 0; i < capacity; ++i) new (elements + i) T();
        m_storage = elements;
        m_capacity = capacity;
        m_ownership = OWNED;
        return KERR_OK;
    }

    // Destroys the elements and returns the block to the heap in its header;
    // afterwards the ring has no storage and capacity, size and indices are 0.
    void release() {
        if (m_storage && m_ownership == OWNED) {
            for (uint32_t i = 0; i < m_capacity; ++i) m_storage[i].~T();
            unsigned char* block = reinterpret_cast<unsigned char*>(m_storage) - STORAGE_HEADER_SIZE;
            const HeapId id = block[0];
            // A heap never leaves the table, so its manager is still there;
            // if it were not, keeping the block only leaks.
            if (IHeapManager* manager = GetHeapManager(id)) manager->freeMemory(block, GetHeapDebugOutputMode(id));
        }
        m_storage = nullptr;
        m_capacity = m_size = m_writeIndex = m_startIndex = 0;
        m_ownership = NONE;
    }

    // Forgets every element; storage and capacity stay.
    void clear() { m_size = m_writeIndex = m_startIndex = 0; }

    kerr_t push(const T& element) {
        if (!m_storage) return KRING_E_NOSTORAGE;
        if (m_size == m_capacity) {
            m_startIndex = m_startIndex + 1 == m_capacity ? 0 : m_startIndex + 1;
            --m_size;
        }
        m_storage[m_writeIndex] = element;
        m_writeIndex = m_writeIndex + 1 == m_capacity ? 0 : m_writeIndex + 1;
        ++m_size;
        return KERR_OK;
    }

    // Takes the oldest element out into `out`; false (nothing changed) when
    // the ring holds none.
    bool pop(T& out) {
        if (!m_storage || m_size == 0) return false;
        out = m_storage[m_startIndex];
        m_startIndex = m_startIndex + 1 == m_capacity ? 0 : m_startIndex + 1;
        --m_size;
        return true;
    }

    // The element `index` places after the oldest one held; null at or beyond
    // the number held.
    const T* at(uint32_t index) const {
        if (!m_storage || index >= m_size) return nullptr;
        uint32_t slot = m_startIndex + index;
        if (slot >= m_capacity) slot -= m_capacity;
        return m_storage + slot;
    }

    bool hasStorage() const { return m_storage != nullptr; }
    uint32_t capacity() const { return m_capacity; }
    uint32_t size() const { return m_size; }
    HeapId heapId() const { return m_heapId; }
    // The storage block's header, for checks; null without storage.
    const unsigned char* storageHeader() const {
        return m_storage ? reinterpret_cast<const unsigned char*>(m_storage) - STORAGE_HEADER_SIZE : nullptr;
    }

private:
    enum : uint8_t { NONE = 0, OWNED = 2 };

    T* m_storage = nullptr;
    uint32_t m_capacity = 0;
    uint32_t m_size = 0;
    uint32_t m_writeIndex = 0;
    uint32_t m_startIndex = 0;
    uint8_t m_ownership = NONE;
    HeapId m_heapId = 0;
};

}  // namespace KLIB

#endif
