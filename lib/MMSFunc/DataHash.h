// The 16-byte identity of a stored file (the identifier of its container
// header), kept with a list item so that a scene can tell, before it is
// recalled, whether it still belongs to the file it was read from or written to.
//
// An empty hash, or one whose bytes are all zero, is a wildcard that matches
// every hash.
#ifndef MMSFUNC_DATAHASH_H
#define MMSFUNC_DATAHASH_H

#include "klib/klib_status.h"

namespace MMSFUNC {

class DataHash {
public:
    static constexpr unsigned int CAPACITY = 16;

    DataHash() { clear(); }
    DataHash(const DataHash& other);
    DataHash& operator=(const DataHash& other);
    virtual ~DataHash() {}

    void clear();
    // 0x80000000, nothing changed, for null bytes or a length outside 1..16.
    kerr_t initialize(const unsigned char* bytes, unsigned int length);

    bool isValid() const { return m_Length != 0; }
    const unsigned char* block() const { return m_Block; }
    unsigned int blockSize() const { return m_Length; }
    unsigned int capacity() const { return CAPACITY; }

    bool isMatch(const unsigned char* bytes, unsigned int length) const;
    bool isMatch(const DataHash& other) const { return isMatch(other.m_Block, other.m_Length); }
    bool operator==(const DataHash& other) const { return isMatch(other); }
    bool operator!=(const DataHash& other) const { return !isMatch(other); }

private:
    unsigned char m_Block[CAPACITY];
    unsigned int m_Length;
};

}  // namespace MMSFUNC

#endif
