// The bit pattern of a float, for the value and number sources of the library.
#ifndef KLIB_KLIB_FLOAT_P_H
#define KLIB_KLIB_FLOAT_P_H

#include <stdint.h>
#include <string.h>

inline uint32_t klib_floatBits(float f) {
    uint32_t bits;
    memcpy(&bits, &f, sizeof bits);
    return bits;
}

#endif
