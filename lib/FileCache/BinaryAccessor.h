// Fixed-width fields inside byte buffers: integers of 1, 2 or 4 bytes in
// either byte order, text and binary fields, padding to multiples of 4, and
// the one-byte scrambler of container blocks. Every function works in place
// on the caller's buffer, which must hold the given number of bytes.
#ifndef FILECACHE_BINARYACCESSOR_H
#define FILECACHE_BINARYACCESSOR_H

#include "klib/klib_status.h"

namespace FILECACHE {

class BinaryAccessor {
public:
    BinaryAccessor() = delete;

    // size 1, 2 or 4; another size is a debug break and gives 0.
    static unsigned getUInt(const unsigned char* p, unsigned size, bool bigEndian);
    // A 2-byte value is sign-extended; a 1-byte value is not.
    static int getInt(const unsigned char* p, unsigned size, bool bigEndian);
    // Store the low size bytes; another size is a debug break, stores nothing, 0.
    static kerr_t setUInt(unsigned char* p, unsigned size, unsigned value, bool bigEndian);
    static kerr_t setInt(unsigned char* p, unsigned size, int value, bool bigEndian);

    // Copies min(srcLength, dstSize - 1) bytes and a terminator.
    static kerr_t getString(char* dst, unsigned dstSize, const unsigned char* src,
                            unsigned srcLength);
    // Copies min(dstSize, srcLength) bytes, the rest of dst zeroed; a longer
    // source fills dst and fails.
    static kerr_t getBinary(unsigned char* dst, unsigned dstSize, const unsigned char* src,
                            unsigned srcLength);
    // The text up to its terminator or the field's size, the rest zeroed; a
    // text that fills the field has no terminator.
    static kerr_t setString(unsigned char* field, unsigned fieldSize, const char* text);
    static kerr_t setBinary(unsigned char* dst, unsigned dstSize, const unsigned char* src,
                            unsigned srcLength);
    static kerr_t fillData(unsigned char* p, unsigned n, unsigned char value);

    static bool isSameString(const unsigned char* field, unsigned fieldSize, const char* text);
    static bool isSameBinary(const unsigned char* a, unsigned aLength, const unsigned char* b,
                             unsigned bLength);

    // XOR with the mask (mask 0 leaves the bytes); the two are one operation.
    static kerr_t scrambleData(void* p, unsigned n, unsigned char mask);
    static kerr_t unscrambleData(void* p, unsigned n, unsigned char mask);

    static unsigned getPaddingSize(unsigned n) { return (4u - (n & 3u)) & 3u; }
    // Rounded up to a multiple of 4; sizes near 2^32 wrap, so callers that
    // hold sizes from outside use getAlignedSize64.
    static unsigned getAlignedSize(unsigned n) { return n + getPaddingSize(n); }
    static unsigned long long getAlignedSize64(unsigned n) {
        return (unsigned long long)n + getPaddingSize(n);
    }
};

}  // namespace FILECACHE

#endif
