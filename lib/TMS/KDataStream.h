// Fixed-capacity FIFO of whole objects, with its slots taken once from a heap
// by heap id.
//
// The slot array sits behind the base library's 8-byte allocation header
// (heap id, 24-bit element count), so it goes back to the heap it came from.
// It does not lock: the owner guards every call.
#ifndef TMS_KDATASTREAM_H
#define TMS_KDATASTREAM_H

#include <stdint.h>
#include <string.h>

#include <new>
#include <type_traits>
#include <utility>

#include "klib/klib_heap.h"
#include "klib/klib_status.h"

namespace KLIB {

namespace detail {

constexpr uint32_t kMaxSlots = 0xFFFFFF;

template <typename T>
T* allocateSlots(HeapId heap, uint32_t count, const char* label) {
    if (count == 0 || count > kMaxSlots) return nullptr;
    IHeapManager* manager = GetHeapManager(heap);
    if (manager == nullptr) return nullptr;
    const uint64_t bytes = (uint64_t)STORAGE_HEADER_SIZE + (uint64_t)count * sizeof(T);
    if (bytes > 0xFFFFFFFFull) return nullptr;
    uint8_t* block = static_cast<uint8_t*>(
        manager->allocateMemory((unsigned int)bytes, GetHeapDebugOutputMode(heap), label));
    if (block == nullptr) return nullptr;
    block[0] = heap;
    block[1] = (uint8_t)(count >> 16);
    block[2] = (uint8_t)(count >> 8);
    block[3] = (uint8_t)count;
    memset(block + 4, 0, 4);
    T* cells = reinterpret_cast<T*>(block + STORAGE_HEADER_SIZE);
    for (uint32_t i = 0; i < count; ++i) new (&cells[i]) T();
    return cells;
}

template <typename T>
void freeSlots(T* cells) {
    if (cells == nullptr) return;
    uint8_t* block = reinterpret_cast<uint8_t*>(cells) - STORAGE_HEADER_SIZE;
    const uint32_t count = ((uint32_t)block[1] << 16) | ((uint32_t)block[2] << 8) | block[3];
    for (uint32_t i = 0; i < count; ++i) cells[i].~T();
    IHeapManager* manager = GetHeapManager(block[0]);
    if (manager != nullptr) (void)manager->freeMemory(block, GetHeapDebugOutputMode(block[0]));
}

}  // namespace detail

// First in, first out. push moves into the slot at the write index; pop moves
// the oldest element out, leaving a default element in its slot.
template <typename T>
class KDataStream {
public:
    KDataStream() = default;
    virtual ~KDataStream() { detail::freeSlots(m_Slots); }
    KDataStream(const KDataStream&) = delete;
    KDataStream& operator=(const KDataStream&) = delete;

    // Replaces any previous slots (queued elements are dropped). 0; 0x80000000
    // for 0 slots, more than 0xFFFFFF or a failed allocation (no storage then).
    kerr_t initialize(HeapId heap, uint32_t count) {
        detail::freeSlots(m_Slots);
        m_Slots = nullptr;
        m_Capacity = m_Count = m_Write = m_Read = 0;
        m_HeapId = heap;
        if (count == 0) return (kerr_t)0x80000000;
        m_Slots = detail::allocateSlots<T>(heap, count, "KLIB::KDataStream");
        if (m_Slots == nullptr) return (kerr_t)0x80000000;
        m_Capacity = count;
        return 0;
    }

    bool hasStorage() const { return m_Slots != nullptr; }
    uint32_t capacity() const { return m_Capacity; }
    uint32_t count() const { return m_Count; }
    HeapId heapId() const { return m_HeapId; }
    bool isEmpty() const { return m_Count == 0; }
    bool isFull() const { return m_Count == m_Capacity; }
    uint32_t freeCount() const { return m_Capacity - m_Count; }

    // Read access to the slots, for a writer that empties the stream, fills it
    // from its start and hands count() elements from storage() on.
    const T* storage() const { return m_Slots; }
    uint32_t writeIndex() const { return m_Write; }
    uint32_t readIndex() const { return m_Read; }

    // False when full (the element is then left as it was).
    bool push(T&& element) {
        if (m_Count == m_Capacity) return false;
        m_Slots[m_Write] = std::move(element);
        m_Write = m_Write + 1 == m_Capacity ? 0 : m_Write + 1;
        ++m_Count;
        return true;
    }

    // False when empty.
    bool pop(T& element) {
        if (m_Count == 0) return false;
        element = std::move(m_Slots[m_Read]);
        m_Read = m_Read + 1 == m_Capacity ? 0 : m_Read + 1;
        --m_Count;
        return true;
    }

    // Block forms for plain bytes and other trivially copyable elements: as
    // many elements as fit (pushBlock) or as are queued (popBlock), at most n,
    // copied in at most two pieces around the end of the slots; the number
    // copied. Slots popped keep their contents, as a moved-from byte does.
    uint32_t pushBlock(const T* in, uint32_t n) {
        static_assert(std::is_trivially_copyable<T>::value, "block copies are for plain elements");
        const uint32_t room = m_Capacity - m_Count;
        const uint32_t take = n < room ? n : room;
        if (take == 0) return 0;
        const uint32_t first = take < m_Capacity - m_Write ? take : m_Capacity - m_Write;
        memcpy(m_Slots + m_Write, in, (size_t)first * sizeof(T));
        if (take > first) memcpy(m_Slots, in + first, (size_t)(take - first) * sizeof(T));
        m_Write = m_Write + take >= m_Capacity ? m_Write + take - m_Capacity : m_Write + take;
        m_Count += take;
        return take;
    }

    uint32_t popBlock(T* out, uint32_t n) {
        static_assert(std::is_trivially_copyable<T>::value, "block copies are for plain elements");
        const uint32_t take = n < m_Count ? n : m_Count;
        if (take == 0) return 0;
        const uint32_t first = take < m_Capacity - m_Read ? take : m_Capacity - m_Read;
        memcpy(out, m_Slots + m_Read, (size_t)first * sizeof(T));
        if (take > first) memcpy(out + first, m_Slots, (size_t)(take - first) * sizeof(T));
        m_Read = m_Read + take >= m_Capacity ? m_Read + take - m_Capacity : m_Read + take;
        m_Count -= take;
        return take;
    }

    void clear() { m_Count = m_Write = m_Read = 0; }

private:
    T* m_Slots = nullptr;
    uint32_t m_Capacity = 0;
    uint32_t m_Count = 0;
    uint32_t m_Write = 0;
    uint32_t m_Read = 0;
    HeapId m_HeapId = 0;
};

}  // namespace KLIB

#endif
