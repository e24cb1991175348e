#include "MMS/CommonFunction.h"

#include <string.h>

#include "MMS/MMSStatus.h"
#include "klib/klib_string.h"

namespace MMS {

kerr_t CommonFunction::dirtyFlagRengeController(unsigned char* bits, unsigned int first, unsigned int count,
                                                int set) {
    if (!bits) return 0;
    if (count == 0) return MMS_CHANGED;
    unsigned int n = first;
    unsigned int end = first + count;
    if (end < first) end = 0xFFFFFFFFu;  // never wraps past the last bit number
    // Leading partial byte.
    while (n < end && (n & 7u)) {
        dirtyFlagController(bits, n, set);
        ++n;
    }
    unsigned int whole = (end - n) / 8;
    if (whole) {
        memset(bits + (n >> 3), set ? 0xFF : 0x00, whole);
        n += whole * 8;
    }
    while (n < end) {
        dirtyFlagController(bits, n, set);
        ++n;
    }
    return MMS_CHANGED;
}

bool CommonFunction::isRangeDirty(const unsigned char* bits, unsigned int first, unsigned int count) {
    if (!bits || count == 0) return false;
    unsigned int n = first;
    unsigned int end = first + count;
    while (n < end && (n & 7u)) {
        if (isDirty(bits, n)) return true;
        ++n;
    }
    while (end - n >= 8) {
        if (bits[n >> 3]) return true;
        n += 8;
    }
    while (n < end) {
        if (isDirty(bits, n)) return true;
        ++n;
    }
    return false;
}

bool CommonFunction::isBigEndian() {
    const unsigned int probe = 1;
    unsigned char first;
    memcpy(&first, &probe, 1);
    return first == 0;
}

kerr_t CommonFunction::swapEndian(void* pointer, unsigned int size) {
    // The base library refuses what this leaves alone (null, other sizes); a
    // size beyond 16 bits must not reach it cut to a size it would swap.
    if (size <= 8) klib_swapEndian(pointer, (uint16_t)size);
    return 0;
}

kerr_t CommonFunction::incrementVector(unsigned int* vector, const unsigned int* first, const unsigned int* last,
                                       unsigned int count) {
    if (!vector || !first || !last) return MMS_E_ARG;
    if (count == 0) return 0;
    for (unsigned int k = count; k-- > 0;) {
        if (first[k] > last[k]) return MMS_E_ARG;
        if (vector[k] < first[k] || vector[k] > last[k]) return MMS_E_NOT_FOUND;
        if (vector[k] < last[k]) {
            ++vector[k];
            return 0;
        }
        vector[k] = first[k];
    }
    return 8;
}

kerr_t CommonFunction::incrementDigit(unsigned int* value, unsigned int first, unsigned int last) {
    if (!value || last < first) return MMS_E_ARG;
    if (*value < first || *value > last) return MMS_E_NOT_FOUND;
    if (*value == last) return MMS_E_REFUSED;
    ++*value;
    return 0;
}

kerr_t Utility::toKVariantTypeInfo(int* kind, unsigned int* size, unsigned int typeCode, unsigned int stringLength) {
    int k;
    unsigned int s;
    if (typeCode == 0x100) {
        k = 1;
        s = 1;
    } else {
        s = typeCode & 0xFFu;
        switch ((typeCode >> 8) & 0xFFu) {
        case 0: k = 0; break;
        case 1: k = 1; break;
        case 2: k = 2; s = stringLength; break;
        case 3: k = 3; break;
        default: k = 5; break;
        }
    }
    if (kind) *kind = k;
    if (size) *size = s;
    return 0;
}

unsigned int Utility::getKVariantArrayLength(const unsigned int* first, const unsigned int* last, unsigned int count) {
    if (!last || count == 0) return 0;
    unsigned long long n = 1;
    for (unsigned int i = 0; i < count; ++i) {
        unsigned long long span;
        if (first) {
            if (last[i] < first[i]) return 0;
            span = (unsigned long long)last[i] - first[i] + 1;
        } else {
            span = (unsigned long long)last[i] + 1;
        }
        n *= span;
        if (n > 0xFFFFFFFFull) return 0xFFFFFFFFu;
    }
    return (unsigned int)n;
}

}  // namespace MMS
