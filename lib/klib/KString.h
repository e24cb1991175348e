// A string of characters (KUnicode code points) with a capacity fixed at
// construction, in one storage block of a heap by id tagged with a label. Used
// where text is converted between encodings: the capacity is known in advance,
// so a conversion allocates once and never per character. No terminating NUL
// is stored. No locking.
//
// KJointString adds an offset table (owned by its user) that cuts the text into
// tokens, each ended by a NUL character; its comparisons start at the token the
// current index selects.
#ifndef KLIB_KSTRING_H
#define KLIB_KSTRING_H

#include <stdint.h>
#include <wchar.h>

#include <new>

#include "klib/KUnicode.h"
#include "klib/klib_heap.h"
#include "klib/klib_status.h"

namespace KLIB {

enum : kerr_t {
    KSTRING_E_FULL = (kerr_t)0x80000002,  // more characters than the capacity holds
    KSTRING_E_NULL = (kerr_t)0x80000005,  // null text
};

template <class C = KUnicode>
class KString {
public:
    // Room for `capacity` characters; capacity() is 0 when the heap refused.
    KString(uint32_t capacity, const char* label, HeapId heapId = 0) : m_data(nullptr), m_size(0), m_capacity(0) {
        if (capacity == 0) return;
        const uint64_t bytes = (uint64_t)capacity * sizeof(C);
        if (bytes > STORAGE_MAX_PAYLOAD) return;
        void* block = AllocateStorage(heapId, (unsigned int)bytes, label);
        if (!block) return;
        m_data = static_cast<C*>(block);
        for (uint32_t i = 0; i < capacity; ++i) new (&m_data[i]) C();
        m_capacity = capacity;
    }
    virtual ~KString() { (void)ReleaseStorage(m_data); }
    KString(const KString&) = delete;
    // Copies at most the capacity; the rest is cut.
    KString& operator=(const KString& other) {
        if (this == &other) return *this;
        m_size = 0;
        for (uint32_t i = 0; i < other.size() && m_size < m_capacity; ++i) m_data[m_size++] = other[i];
        return *this;
    }

    // Replaces the content with the code points of UTF-8 text, up to a code
    // point 0 or `bytes` bytes (0xFFFFFFFF: up to the terminator). 0; the
    // decoder's failure for a malformed or cut sequence; KSTRING_E_FULL past the
    // capacity; KSTRING_E_NULL for null text. The content is left empty on failure.
    kerr_t assignUTF8(const char* text, uint32_t bytes = 0xFFFFFFFFu) {
        m_size = 0;
        if (!text) return KSTRING_E_NULL;
        const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
        uint32_t left = bytes;
        if (bytes == 0xFFFFFFFFu) {
            left = 0;
            while (p[left] != 0) ++left;
        }
        while (left > 0) {
            C c;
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
    // Latin-1 (or ASCII) text up to its NUL or `count` characters
    // (0xFFFFFFFF: up to the NUL). 0; KSTRING_E_FULL when the capacity stopped
    // it (what fitted is kept); KSTRING_E_NULL for null text (left empty).
    kerr_t assignLatin1(const char* text, uint32_t count = 0xFFFFFFFFu) {
        m_size = 0;
        if (!text) return KSTRING_E_NULL;
        for (uint32_t i = 0; i < count && text[i] != 0; ++i) {
            if (m_size >= m_capacity) return KSTRING_E_FULL;
            // A Latin-1 byte is its code point (the character's fromLatin1
            // takes only the ASCII half).
            (void)m_data[m_size++].set((unsigned char)text[i]);
        }
        return KERR_OK;
    }
    kerr_t assignAscii(const char* text, uint32_t count = 0xFFFFFFFFu) {
        m_size = 0;
        if (!text) return KSTRING_E_NULL;
        for (uint32_t i = 0; i < count && text[i] != 0; ++i) {
            if (m_size >= m_capacity) return KSTRING_E_FULL;
            (void)m_data[m_size++].fromAscii(text[i]);
        }
        return KERR_OK;
    }
    // Wide text (surrogate pairs joined) with the same results.
    kerr_t assignWide(const wchar_t* text, uint32_t count = 0xFFFFFFFFu) {
        m_size = 0;
        if (!text) return KSTRING_E_NULL;
        uint32_t i = 0;
        while (i < count && text[i] != 0) {
            if (m_size >= m_capacity) return KSTRING_E_FULL;
            unsigned int used = 1;
            const wchar_t second = i + 1 < count ? text[i + 1] : 0;
            (void)m_data[m_size++].fromWChar(text[i], second, &used);
            i += used == 0 ? 1 : used;
        }
        return KERR_OK;
    }
    // Appends one character; KSTRING_E_FULL when the string is full.
    kerr_t append(const C& c) {
        if (m_size >= m_capacity) return KSTRING_E_FULL;
        m_data[m_size++] = c;
        return KERR_OK;
    }
    void clear() { m_size = 0; }

    // Compares the characters from `pos` with a Latin-1 text, exactly (mode 0)
    // or ignoring letter case (mode 1): true when they match and the string
    // ends, or holds a NUL character, right after them.
    bool compare(uint32_t pos, const char* text, int mode = 0) const {
        if (!text) return false;
        uint32_t i = pos;
        for (const char* p = text; *p != 0; ++p, ++i) {
            if (i >= m_size) return false;
            C want;
            (void)want.set((unsigned char)*p);
            C have = m_data[i];
            if (mode == 1) {
                want.toLower();
                have.toLower();
            }
            if (!(have == want)) return false;
        }
        return i >= m_size || m_data[i].isNull();
    }

    // Letter case in place up to the first NUL character.
    void toUpper() {
        for (uint32_t i = 0; i < m_size && !m_data[i].isNull(); ++i) m_data[i].toUpper();
    }
    void toLower() {
        for (uint32_t i = 0; i < m_size && !m_data[i].isNull(); ++i) m_data[i].toLower();
    }

    uint32_t size() const { return m_size; }
    uint32_t capacity() const { return m_capacity; }
    bool empty() const { return m_size == 0; }
    const C& operator[](uint32_t i) const { return m_data[i]; }
    C& operator[](uint32_t i) { return m_data[i]; }
    const C* data() const { return m_data; }

protected:
    C* m_data;
    uint32_t m_size;
    uint32_t m_capacity;
};

template <class C = KUnicode>
class KJointString : public KString<C> {
public:
    KJointString(uint32_t capacity, const char* label, HeapId heapId = 0) : KString<C>(capacity, label, heapId) {}

    // The offset table stays its owner's; entry k is where token k starts.
    void setOffsetTable(uint32_t* table, uint32_t capacity) {
        m_offsets = table;
        m_offsetCapacity = table ? capacity : 0;
    }
    uint32_t* offsetTable() const { return m_offsets; }
    uint32_t offsetCapacity() const { return m_offsetCapacity; }

    uint32_t count() const { return m_count; }
    void setCount(uint32_t n) { m_count = n; }
    uint32_t currentIndex() const { return m_current; }
    void setCurrentIndex(uint32_t i) { m_current = i; }
    // Where the current token starts; the size when there is none.
    uint32_t currentOffset() const {
        if (m_offsets == nullptr || m_current >= m_offsetCapacity) return this->m_size;
        return m_offsets[m_current];
    }
    bool compareCurrent(const char* text, int mode = 0) const { return this->compare(currentOffset(), text, mode); }

    // Count 0, current index 0, offsets zeroed, text emptied. Only the entries
    // up to count + 1 are ever written, so only those need zeroing.
    void reset() {
        this->m_size = 0;
        const uint32_t used = m_count + 2 < m_offsetCapacity ? m_count + 2 : m_offsetCapacity;
        for (uint32_t i = 0; i < used; ++i) m_offsets[i] = 0;
        m_count = 0;
        m_current = 0;
    }

private:
    uint32_t* m_offsets = nullptr;
    uint32_t m_offsetCapacity = 0;
    uint32_t m_current = 0;
    uint32_t m_count = 0;
};

extern template class KString<KUnicode>;
extern template class KJointString<KUnicode>;

}  // namespace KLIB

#endif
