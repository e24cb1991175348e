/*
 * Stores a short identifier by value and compares it with others, treating an empty or all-zero
 * one as unknown and therefore matching.
 */
#include "MMSFunc/DataHash.h"

#include "MMSFunc/MMSFuncStatus.h"

namespace MMSFUNC {

namespace {

bool allZero(const unsigned char* bytes, unsigned int length) {
    for (unsigned int i = 0; i < length; ++i) {
        if (bytes[i] != 0) return false;
    }
    return true;
}

}  // namespace

DataHash::DataHash(const DataHash& other) : m_Length(other.m_Length) {
    for (unsigned int i = 0; i < CAPACITY; ++i) m_Block[i] = other.m_Block[i];
}

DataHash& DataHash::operator=(const DataHash& other) {
    // The length check keeps the loop within the fixed block; a longer source leaves this hash as
    // it was.
    if (this == &other || other.m_Length > CAPACITY) return *this;
    // Bytes beyond the other's length keep their values: they are never read.
    for (unsigned int i = 0; i < other.m_Length; ++i) m_Block[i] = other.m_Block[i];
    m_Length = other.m_Length;
    return *this;
}

void DataHash::clear() {
    for (unsigned int i = 0; i < CAPACITY; ++i) m_Block[i] = 0;
    m_Length = 0;
}

kerr_t DataHash::initialize(const unsigned char* bytes, unsigned int length) {
    if (bytes == nullptr || length == 0 || length > CAPACITY) return MMSFUNC_E_GENERAL;
    for (unsigned int i = 0; i < length; ++i) m_Block[i] = bytes[i];
    m_Length = length;
    return MMSFUNC_OK;
}

bool DataHash::isMatch(const unsigned char* bytes, unsigned int length) const {
    if (bytes == nullptr || length == 0 || m_Length == 0) return true;
    // The wildcard tests come before the length test, so 16 zero bytes match a hash of any length.
    // Equality is therefore not transitive: two different hashes both equal a zero one, which
    // rules the operators out for sorted or hashed lookup.
    if (allZero(bytes, length) || allZero(m_Block, m_Length)) return true;
    if (length != m_Length) return false;
    for (unsigned int i = 0; i < length; ++i) {
        if (bytes[i] != m_Block[i]) return false;
    }
    return true;
}

}  // namespace MMSFUNC
