/*
 * Moves integers, text and raw bytes between callers and fixed-width fields in buffers the callers
 * own. Signed integers go through the unsigned routines, and undoing the scrambler runs the same
 * XOR again. Nothing is kept between calls, so they can come in any order. Null buffers and zero
 * lengths are turned away with an error code, 0 or false. Text and binary fields are zero-padded
 * when written, and the text comparison relies on that padding.
 */
#include "FileCache/BinaryAccessor.h"

#include <string.h>

#include "FileCache/fcache_status.h"
#include "klib/klib_cfg.h"

namespace FILECACHE {

unsigned BinaryAccessor::getUInt(const unsigned char* p, unsigned size, bool bigEndian) {
    if (p == nullptr) return 0;
    switch (size) {
    case 1: return p[0];
    // Bytes 12 34 (hex) give 0x1234 big-endian and 0x3412 little-endian.
    case 2: return bigEndian ? (unsigned)(p[0] << 8 | p[1]) : (unsigned)(p[1] << 8 | p[0]);
    case 4:
        // Each shifted byte is widened to unsigned first; as an int, a top byte of 0x80 or more
        // would be shifted into the sign bit.
        return bigEndian ? ((unsigned)p[0] << 24 | (unsigned)p[1] << 16 | (unsigned)p[2] << 8 | p[3])
                         : ((unsigned)p[3] << 24 | (unsigned)p[2] << 16 | (unsigned)p[1] << 8 | p[0]);
    default: K_DBGBRK(); return 0;
    }
}

int BinaryAccessor::getInt(const unsigned char* p, unsigned size, bool bigEndian) {
    const unsigned v = getUInt(p, size, bigEndian);
    // The cast to short makes bit 15 the sign, so 0xFFFE comes back as -2 and not 65534.
    if (size == 2) return (int)(short)(unsigned short)v;
    return (int)v;
}

kerr_t BinaryAccessor::setUInt(unsigned char* p, unsigned size, unsigned value, bool bigEndian) {
    if (p == nullptr) return FCACHE_E_GENERAL;
    if (size != 1 && size != 2 && size != 4) {
        K_DBGBRK();
        return FCACHE_OK;
    }
    for (unsigned i = 0; i < size; ++i) {
        // For size 4 the shifts run 24, 16, 8, 0 big-endian and 0, 8, 16, 24 little-endian. Higher
        // bits are dropped: 0x12345 in 2 bytes big-endian is stored as 23 45.
        const unsigned shift = 8 * (bigEndian ? size - 1 - i : i);
        p[i] = (unsigned char)(value >> shift);
    }
    return FCACHE_OK;
}

kerr_t BinaryAccessor::setInt(unsigned char* p, unsigned size, int value, bool bigEndian) {
    return setUInt(p, size, (unsigned)value, bigEndian);
}

kerr_t BinaryAccessor::getString(char* dst, unsigned dstSize, const unsigned char* src,
                                 unsigned srcLength) {
    if (dst == nullptr || src == nullptr || dstSize == 0 || srcLength == 0) return FCACHE_E_GENERAL;
    // dstSize is at least 1 here, so the subtraction cannot wrap. Ten source bytes into a dst of 8
    // copy 7, and the cut still counts as success.
    const unsigned n = srcLength < dstSize - 1 ? srcLength : dstSize - 1;
    memcpy(dst, src, n);
    dst[n] = '\0';
    return FCACHE_OK;
}

kerr_t BinaryAccessor::getBinary(unsigned char* dst, unsigned dstSize, const unsigned char* src,
                                 unsigned srcLength) {
    if (dst == nullptr || src == nullptr || dstSize == 0 || srcLength == 0) return FCACHE_E_GENERAL;
    if (srcLength > dstSize) {
        memcpy(dst, src, dstSize);
        return FCACHE_E_GENERAL;
    }
    memcpy(dst, src, srcLength);
    memset(dst + srcLength, 0, dstSize - srcLength);
    return FCACHE_OK;
}

kerr_t BinaryAccessor::setString(unsigned char* field, unsigned fieldSize, const char* text) {
    if (field == nullptr || fieldSize == 0) return FCACHE_E_GENERAL;
    // n cannot exceed fieldSize, which keeps the padding length below from wrapping. A null text
    // zeroes the whole field.
    const unsigned n = text ? (unsigned)strnlen(text, fieldSize) : 0;
    if (n) memcpy(field, text, n);
    memset(field + n, 0, fieldSize - n);
    return FCACHE_OK;
}

kerr_t BinaryAccessor::setBinary(unsigned char* dst, unsigned dstSize, const unsigned char* src,
                                 unsigned srcLength) {
    // Unlike getBinary, a source that is too long is refused before a byte is written, so dst
    // keeps its old content.
    if (dst == nullptr || src == nullptr || dstSize == 0 || srcLength == 0 || srcLength > dstSize)
        return FCACHE_E_GENERAL;
    memcpy(dst, src, srcLength);
    memset(dst + srcLength, 0, dstSize - srcLength);
    return FCACHE_OK;
}

kerr_t BinaryAccessor::fillData(unsigned char* p, unsigned n, unsigned char value) {
    if (p == nullptr || n == 0) return FCACHE_E_GENERAL;
    memset(p, value, n);
    return FCACHE_OK;
}

bool BinaryAccessor::isSameString(const unsigned char* field, unsigned fieldSize, const char* text) {
    if (field == nullptr || text == nullptr || fieldSize == 0) return false;
    const unsigned n = (unsigned)strnlen(text, fieldSize);
    if (memcmp(field, text, n) != 0) return false;
    // The rest must be the zero padding setString leaves: "ab" matches 61 62 00 00 but not 61 62
    // 63 00.
    for (unsigned i = n; i < fieldSize; ++i)
        if (field[i] != 0) return false;
    return true;
}

bool BinaryAccessor::isSameBinary(const unsigned char* a, unsigned aLength, const unsigned char* b,
                                  unsigned bLength) {
    if (a == nullptr || b == nullptr || aLength == 0 || aLength != bLength) return false;
    return memcmp(a, b, aLength) == 0;
}

kerr_t BinaryAccessor::scrambleData(void* p, unsigned n, unsigned char mask) {
    if (p == nullptr || n == 0) return FCACHE_E_GENERAL;
    if (mask == 0) return FCACHE_OK;
    unsigned char* b = static_cast<unsigned char*>(p);
    for (unsigned i = 0; i < n; ++i) b[i] ^= mask;
    return FCACHE_OK;
}

kerr_t BinaryAccessor::unscrambleData(void* p, unsigned n, unsigned char mask) {
    // With mask 0x0F, 0x41 becomes 0x4E, and a second pass gives 0x41 again.
    return scrambleData(p, n, mask);
}

}  // namespace FILECACHE
