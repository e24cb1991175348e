/*
 * Turns one console word into a number and compares words without copying them. The conversions
 * all pass through convertU or convertS, which hand the word to the base library and give 0 for an
 * absent one. The six short forms drop the status, while toUInt and toInt reduce it to 0 or
 * 0x80000000. An absent word equals nothing in either comparison, not even another absent word.
 */
#include "dbgc/console/StringElement.h"

#include <string.h>

#include "klib/klib_string.h"

namespace DBGC {

namespace {

// Whole word; the base library stops at the first non-digit itself.
uint32_t wordLimit(const char* text) { return (uint32_t)strlen(text); }

// Writes out on both paths, which is what lets the callers pass an uninitialised variable.
kerr_t convertU(const char* text, int base, unsigned int* out) {
    uint32_t v = 0;
    if (!text) {
        *out = 0;
        return (kerr_t)0x80000000;
    }
    const kerr_t r = klib_strntoul(&v, text, nullptr, base, wordLimit(text));
    *out = v;
    return r;
}

kerr_t convertS(const char* text, int base, int* out) {
    int32_t v = 0;
    if (!text) {
        *out = 0;
        return (kerr_t)0x80000000;
    }
    const kerr_t r = klib_strntol(&v, text, nullptr, base, wordLimit(text));
    *out = v;
    return r;
}

}  // namespace

unsigned int StringElement::length() const { return m_text ? (unsigned int)strlen(m_text) : 0; }

unsigned int StringElement::hex2UInt() const {
    unsigned int v;
    (void)convertU(m_text, 16, &v);
    return v;
}
unsigned int StringElement::dec2UInt() const {
    unsigned int v;
    (void)convertU(m_text, 10, &v);
    return v;
}
unsigned int StringElement::bit2UInt() const {
    unsigned int v;
    (void)convertU(m_text, 2, &v);
    return v;
}
int StringElement::hex2Int() const {
    int v;
    (void)convertS(m_text, 16, &v);
    return v;
}
int StringElement::dec2Int() const {
    int v;
    (void)convertS(m_text, 10, &v);
    return v;
}
int StringElement::bit2Int() const {
    int v;
    (void)convertS(m_text, 2, &v);
    return v;
}

// The value is stored even when an error is returned, and value may be null when the status alone
// matters.
kerr_t StringElement::toUInt(int base, unsigned int* value) const {
    unsigned int v;
    const kerr_t r = convertU(m_text, base, &v);
    if (value) *value = v;
    return r < 0 ? (kerr_t)0x80000000 : 0;
}

kerr_t StringElement::toInt(int base, int* value) const {
    int v;
    const kerr_t r = convertS(m_text, base, &v);
    if (value) *value = v;
    return r < 0 ? (kerr_t)0x80000000 : 0;
}

bool StringElement::operator==(const char* text) const {
    if (!m_text || !text) return false;
    const char* a = m_text;
    const char* b = text;
    for (; *a && *b; ++a, ++b) {
        if (klib_toupper((unsigned char)*a) != klib_toupper((unsigned char)*b)) return false;
    }
    // The loop stops at the end of the shorter text, so equality here means that both ended: "top"
    // against "topx" compares the terminator with 'x' and fails.
    return *a == *b;
}

bool StringElement::isEqual(const char* text, bool caseSensitive) const {
    if (!m_text || !text) return false;
    if (caseSensitive) return strcmp(m_text, text) == 0;
    return *this == text;
}

}  // namespace DBGC
