#include "klib/KString.h"

#include <new>

namespace KLIB {

KString::KString(uint32_t capacity, const char* label, HeapId heapId) : m_data(nullptr), m_size(0), m_capacity(0) {
    if (capacity == 0) return;
    const uint64_t bytes = (uint64_t)capacity * sizeof(KUnicode);
    if (bytes > STORAGE_MAX_PAYLOAD) return;
    void* block = AllocateStorage(heapId, (unsigned int)bytes, label);
    if (!block) return;
    m_data = static_cast<KUnicode*>(block);
    for (uint32_t i = 0; i < capacity; ++i) new (&m_data[i]) KUnicode();
    m_capacity = capacity;
}

KString::~KString() { (void)ReleaseStorage(m_data); }

kerr_t KString::append(const KUnicode& c) {
    if (m_size >= m_capacity) return KSTRING_E_FULL;
    m_data[m_size++] = c;
    return KERR_OK;
}

kerr_t KString::assignUTF8(const char* text, uint32_t bytes) {
    m_size = 0;
    if (!text) return KSTRING_E_NULL;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    uint32_t left = bytes;
    if (bytes == 0xFFFFFFFFu) {
        left = 0;
        while (p[left] != 0) ++left;
    }
    while (left > 0) {
        KUnicode c;
        unsigned int used = 0;
        const kerr_t r = c.fromUTF8(p, left, &used);
        if (KLIB_FAILED(r)) {
            m_size = 0;
            return r;
        }
        if (c.isNull()) break;
        if (m_size >= m_capacity) {
            m_size = 0;
            return KSTRING_E_FULL;
        }
        m_data[m_size++] = c;
        p += used;
        left -= used;
    }
    return KERR_OK;
}

}  // namespace KLIB
