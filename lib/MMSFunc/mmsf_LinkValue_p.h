// Raw value helpers shared by the channel linkers: reading a stored number of
// a parameter's kind and width, and forming a result that stays inside it.
#ifndef MMSFUNC_MMSF_LINKVALUE_P_H
#define MMSFUNC_MMSF_LINKVALUE_P_H

#include <string.h>

#include <stdint.h>

#include "klib/KVariant.h"

namespace MMSFUNC {
namespace linkvalue {

constexpr int kKindSigned = 0;
constexpr int kKindUnsigned = 1;
constexpr int kKindFloat = 3;
constexpr int kKindInvalid = 5;

inline bool numericKind(int kind) { return kind == kKindSigned || kind == kKindUnsigned || kind == kKindFloat; }
inline bool validSize(unsigned int size) { return size == 1 || size == 2 || size == 4; }

inline long long readInteger(const unsigned char* p, int kind, unsigned int size) {
    if (kind == kKindSigned) {
        if (size == 1) return *(const int8_t*)p;
        int16_t v16;
        int32_t v32;
        if (size == 2) return (memcpy(&v16, p, 2), v16);
        return (memcpy(&v32, p, 4), v32);
    }
    if (size == 1) return *p;
    uint16_t u16;
    uint32_t u32;
    if (size == 2) return (memcpy(&u16, p, 2), u16);
    return (memcpy(&u32, p, 4), u32);
}

inline float readFloat(const unsigned char* p) {
    float f;
    memcpy(&f, p, sizeof f);
    return f;
}

// Kept within the value's own width, so that no sum overflows it.
inline long long clampToWidth(long long v, int kind, unsigned int size) {
    const unsigned int bits = size * 8;
    const long long lo = kind == kKindSigned ? -(1LL << (bits - 1)) : 0;
    const long long hi = kind == kKindSigned ? (1LL << (bits - 1)) - 1 : (long long)((1ULL << bits) - 1);
    return v < lo ? lo : (v > hi ? hi : v);
}

inline KVariant integerVariant(long long v, int kind, unsigned int size) {
    v = clampToWidth(v, kind, size);
    return kind == kKindSigned ? KVariant((int)v) : KVariant((unsigned int)v);
}

inline long long valueAsInteger(const KVariant& v) {
    return v.getType() == kKindUnsigned ? (long long)v.toUInt32() : (long long)v.toInt32();
}

}  // namespace linkvalue
}  // namespace MMSFUNC

#endif
