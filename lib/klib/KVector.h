// Growable array of plain values in storage from a heap by id (a storage block
// of the base library, tagged with the vector's label). Elements are copied as
// bytes, so only trivially copyable types are allowed. No locking.
#ifndef KLIB_KVECTOR_H
#define KLIB_KVECTOR_H

#include <stdint.h>
#include <string.h>

#include <type_traits>

#include "klib/klib_heap.h"
#include "klib/klib_status.h"

namespace KLIB {

enum : kerr_t { KVECTOR_E_NOMEM = (kerr_t)0x80000002 };

template <typename T>
class KVector {
    static_assert(std::is_trivially_copyable<T>::value, "elements are copied as bytes");

public:
    explicit KVector(HeapId heapId = 0, const char* label = "KLIB::KVector") : m_heapId(heapId), m_label(label) {}
    ~KVector() { ReleaseStorage(m_data); }
    KVector(const KVector&) = delete;
    KVector& operator=(const KVector&) = delete;

    // Room for at least `count` elements; 0, or KVECTOR_E_NOMEM (elements kept).
    kerr_t reserve(uint32_t count) {
        if (count <= m_capacity) return KERR_OK;
        const uint64_t bytes = (uint64_t)count * sizeof(T);
        if (bytes > STORAGE_MAX_PAYLOAD) return KVECTOR_E_NOMEM;
        T* data = static_cast<T*>(AllocateStorage(m_heapId, (unsigned int)bytes, m_label));
        if (!data) return KVECTOR_E_NOMEM;
        if (m_size) memcpy(static_cast<void*>(data), m_data, m_size * sizeof(T));
        ReleaseStorage(m_data);
        m_data = data;
        m_capacity = count;
        return KERR_OK;
    }

    kerr_t push_back(const T& value) {
        if (m_size == m_capacity) {
            const kerr_t r = reserve(m_capacity ? m_capacity * 2 : 4);
            if (KLIB_FAILED(r)) return r;
        }
        m_data[m_size++] = value;
        return KERR_OK;
    }

    // Forgets the elements; the reserved room stays.
    void clear() { m_size = 0; }

    uint32_t size() const { return m_size; }
    uint32_t capacity() const { return m_capacity; }
    bool empty() const { return m_size == 0; }
    T& operator[](uint32_t i) { return m_data[i]; }
    const T& operator[](uint32_t i) const { return m_data[i]; }
    T* begin() { return m_data; }
    T* end() { return m_data + m_size; }
    const T* begin() const { return m_data; }
    const T* end() const { return m_data + m_size; }

private:
    T* m_data = nullptr;
    uint32_t m_size = 0;
    uint32_t m_capacity = 0;
    HeapId m_heapId;
    const char* m_label;
};

}  // namespace KLIB

#endif
