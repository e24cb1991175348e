// A string of Unicode code points (KUnicode) with a capacity fixed at
// construction, in one storage block of a heap by id tagged with a label. Used
// where text is converted between encodings: the capacity is known in advance,
// so a conversion allocates once and never per character. No locking.
#ifndef KLIB_KSTRING_H
#define KLIB_KSTRING_H

#include <stdint.h>

#include "klib/KUnicode.h"
#include "klib/klib_heap.h"
#include "klib/klib_status.h"

namespace KLIB {

enum : kerr_t {
    KSTRING_E_FULL = (kerr_t)0x80000002,  // more code points than the capacity holds
    KSTRING_E_NULL = (kerr_t)0x80000005,  // null text
};

class KString {
public:
    // Room for `capacity` code points; capacity() is 0 when the heap refused.
    KString(uint32_t capacity, const char* label, HeapId heapId = 0);
    ~KString();
    KString(const KString&) = delete;
    KString& operator=(const KString&) = delete;

    // Replaces the content with the code points of UTF-8 text, up to a code
    // point 0 or `bytes` bytes (0xFFFFFFFF: up to the terminator). 0; the
    // decoder's failure for a malformed or cut sequence; KSTRING_E_FULL past the
    // capacity; KSTRING_E_NULL for null text. The content is left empty on failure.
    kerr_t assignUTF8(const char* text, uint32_t bytes = 0xFFFFFFFFu);
    // Appends one code point; KSTRING_E_FULL when the string is full.
    kerr_t append(const KUnicode& c);
    void clear() { m_size = 0; }

    uint32_t size() const { return m_size; }
    uint32_t capacity() const { return m_capacity; }
    bool empty() const { return m_size == 0; }
    const KUnicode& operator[](uint32_t i) const { return m_data[i]; }

private:
    KUnicode* m_data;
    uint32_t m_size;
    uint32_t m_capacity;
};

}  // namespace KLIB

#endif
