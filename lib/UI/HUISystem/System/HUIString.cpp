/*
 * Keeps a byte string in one malloc block. Constructors and assignments copy through copyToBuffer,
 * which reuses the block while the text fits, whereas += builds a new block of exact size and
 * operator+ rests on it. A null m_Data stands for an empty string that has not needed a block yet.
 */
#include "UI/HUISystem/System/HUIString.h"

#include <stdlib.h>
#include <string.h>

namespace HUISYSTEM {

HUIString::HUIString(const char* text) {
    if (text) (void)copyToBuffer(text, strlen(text));
}

HUIString::HUIString(const std::string& text) { (void)copyToBuffer(text.data(), text.size()); }

HUIString::HUIString(const HUIString& other) { (void)copyToBuffer(other.c_str(), other.m_Length); }

HUIString::~HUIString() { free(m_Data); }

bool HUIString::copyToBuffer(const char* text, unsigned long length) {
    bool ok = true;
    // Grows only when the text and its terminator do not fit: with capacity 6, 5 bytes stay in the
    // block and 6 bytes need a new one of 7.
    if (length > m_Length && length + 1 > m_Capacity) {
        char* grown = static_cast<char*>(malloc(length + 1));
        if (grown) {
            free(m_Data);
            m_Data = grown;
            m_Capacity = length + 1;
        } else {
            ok = false;
        }
    }
    if (!m_Data) return ok;
    // After a failed growth the text is cut to the old block: capacity 6 keeps 5 bytes.
    const unsigned long n = length < m_Capacity - 1 ? length : m_Capacity - 1;
    // The source may lie inside this same buffer, hence memmove.
    if (n) memmove(m_Data, text, n);
    m_Data[n] = '\0';
    m_Length = n;
    return ok;
}

HUIString& HUIString::operator=(const HUIString& other) {
    if (this != &other) (void)copyToBuffer(other.c_str(), other.m_Length);
    return *this;
}

HUIString& HUIString::operator=(const char* text) {
    if (!text) {
        clear();
        return *this;
    }
    (void)copyToBuffer(text, strlen(text));
    return *this;
}

HUIString& HUIString::operator=(const std::string& text) {
    (void)copyToBuffer(text.data(), text.size());
    return *this;
}

HUIString& HUIString::operator+=(const HUIString& other) {
    const unsigned long total = m_Length + other.m_Length;
    // Both parts are copied before the old block is freed, so s += s works and a failed allocation
    // changes nothing.
    char* joined = static_cast<char*>(malloc(total + 1));
    if (!joined) return *this;
    if (m_Length) memcpy(joined, m_Data, m_Length);
    if (other.m_Length) memcpy(joined + m_Length, other.m_Data, other.m_Length);
    joined[total] = '\0';
    free(m_Data);
    m_Data = joined;
    m_Capacity = total + 1;
    m_Length = total;
    return *this;
}

HUIString HUIString::operator+(const HUIString& other) const {
    HUIString out(*this);
    const unsigned long before = out.m_Length;
    out += other;
    // += reports no failure, so an unchanged length with something to append is the sign of one;
    // the result is then empty, not the left part alone.
    if (out.m_Length == before && other.m_Length) return HUIString();
    return out;
}

HUIString operator+(const HUIString& a, const char* b) { return a + HUIString(b); }
HUIString operator+(const char* a, const HUIString& b) { return HUIString(a) + b; }

unsigned int HUIString::indexOf(char c) const {
    for (unsigned long i = 0; i < m_Length; ++i)
        if (m_Data[i] == c) return (unsigned int)i;
    return 0xFFFFFFFFu;
}

void HUIString::clear() {
    if (!m_Data) return;
    m_Length = 0;
    m_Data[0] = '\0';
}

int HUIString::compare(const HUIString& other) const { return strcmp(c_str(), other.c_str()); }

}  // namespace HUISYSTEM
