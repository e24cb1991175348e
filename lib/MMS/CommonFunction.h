// Placement arithmetic, flag bits and index boxes shared by the whole store.
//
// Flag areas (dirty bits, import flags, link flags) number their bits from the
// most significant bit of byte 0: bit n is mask 0x80 >> (n % 8) of byte n / 8.
#ifndef MMS_COMMONFUNCTION_H
#define MMS_COMMONFUNCTION_H

#include <stddef.h>

#include "klib/klib_status.h"

namespace MMS {

// Placement of a node in one of a root's areas: where element 0 starts and
// how much one element takes.
struct T_ADDR_INFO {
    unsigned int offset;
    unsigned int size;
};

// Element e of a node in one of a root's areas: the area moved to the node's
// element 0 and on by e elements; a null area stays null.
inline unsigned char* advance(unsigned char* area, const T_ADDR_INFO& info, unsigned int e) {
    return area ? area + info.offset + (size_t)e * info.size : nullptr;
}
inline const unsigned char* advance(const unsigned char* area, const T_ADDR_INFO& info, unsigned int e) {
    return area ? area + info.offset + (size_t)e * info.size : nullptr;
}
// The same for a bit number of a flag area.
inline unsigned int advance(unsigned int base, const T_ADDR_INFO& info, unsigned int e) {
    return base + info.offset + e * info.size;
}

class CommonFunction {
public:
    static unsigned int offsetCalculation(const T_ADDR_INFO& info, unsigned int n) {
        return info.offset + n * info.size;
    }
    static unsigned char* offsetCalculation(unsigned char* base, unsigned int offset, unsigned int size,
                                            unsigned int n) {
        return base + offset + (size_t)size * n;
    }

    // 0x100 after every set and after a clear that changed the bit; 0 after a
    // clear of a clear bit; null bits answer 0.
    static kerr_t dirtyFlagController(unsigned char* bits, unsigned int n, int set) {
        if (!bits) return 0;
        unsigned char mask = (unsigned char)(0x80u >> (n & 7u));
        unsigned char& byte = bits[n >> 3];
        if (set) {
            byte |= mask;
            return 0x100;
        }
        if (!(byte & mask)) return 0;
        byte &= (unsigned char)~mask;
        return 0x100;
    }
    // Sets or clears the count bits first .. first + count - 1; 0x100 (0 for
    // null bits); a count of 0 changes nothing.
    static kerr_t dirtyFlagRengeController(unsigned char* bits, unsigned int first, unsigned int count, int set);
    static int isDirty(const unsigned char* bits, unsigned int n) {
        if (!bits) return 0;
        return (bits[n >> 3] & (0x80u >> (n & 7u))) ? 1 : 0;
    }
    // True when any of the count bits from first is set.
    static bool isRangeDirty(const unsigned char* bits, unsigned int first, unsigned int count);

    static bool isBigEndian();
    // Reverses 2, 4 or 8 bytes in place; other sizes are left; answers 0.
    static kerr_t swapEndian(void* pointer, unsigned int size);

    // Odometer step over an index box, the last entry fastest: 0 stepped,
    // 8 when it wrapped back to the firsts, 0x80000002 / 0x80000006 on bad input.
    static kerr_t incrementVector(unsigned int* vector, const unsigned int* first, const unsigned int* last,
                                  unsigned int count);
    static kerr_t incrementDigit(unsigned int* value, unsigned int first, unsigned int last);
};

// The flag operations and type information for callers outside the store.
class Utility {
public:
    static int isDirty(const unsigned char* bits, unsigned int n) { return CommonFunction::isDirty(bits, n); }
    static kerr_t dirtyFlagController(unsigned char* bits, unsigned int n, int set) {
        return CommonFunction::dirtyFlagController(bits, n, set);
    }
    static kerr_t dirtyFlagRangeController(unsigned char* bits, unsigned int first, unsigned int count, int set) {
        return CommonFunction::dirtyFlagRengeController(bits, first, count, set);
    }
    // KVariant kind and element size of a store type code; outputs may be null.
    static kerr_t toKVariantTypeInfo(int* kind, unsigned int* size, unsigned int typeCode, unsigned int stringLength);
    // Elements of the index box (with first: product of last - first + 1, 0 when
    // a last is below its first; without: product of last + 1).
    static unsigned int getKVariantArrayLength(const unsigned int* first, const unsigned int* last, unsigned int count);
};

}  // namespace MMS

#endif
