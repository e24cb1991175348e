// Status codes of the base library and the three-valued comparison result.
#ifndef KLIB_KLIB_STATUS_H
#define KLIB_KLIB_STATUS_H

#include <stdint.h>

typedef int32_t kerr_t;

// A code with the top bit set is a failure; zero and positive codes succeed.
// Success is tested by sign, never by comparing with zero (0x10000 and the
// positive remarks are successes too).
#define KLIB_SUCCEEDED(code) (((int32_t)(code)) >= 0)
#define KLIB_FAILED(code) (((int32_t)(code)) < 0)

enum : kerr_t {
    KERR_OK = 0,
    // Successes with a remark.
    KERR_R_UNTERMINATED = 1,    // text-to-value read a text not terminated in its limit
    KERR_R_RING_LEFT = 4,       // ring read left elements behind
    KERR_R_TRUNCATED = 5,       // strncpy reached its limit
    KERR_R_SURROGATE = 6,       // a wide surrogate pair was consumed

    KERR_FAIL = (kerr_t)0x80000000,
    KERR_INVALID_ARG = (kerr_t)0x80000001,
    KERR_MALFORMED = (kerr_t)0x80000002,     // malformed number, overflow, buffer too small
    KERR_NULL = (kerr_t)0x80000003,          // null pointer or zero size
    KERR_NOT_FOUND = (kerr_t)0x80000004,
    KERR_CUT = (kerr_t)0x80000005,           // result cut, malformed sequence, corrupt ring
    KERR_OUT_OF_RANGE = (kerr_t)0x80000007,
    KERR_NOT_SUPPORTED = (kerr_t)0x80000008,
};

// Value layer (KVariant, KVariantArray) codes.
enum : kerr_t {
    KVAR_OK = 0x10000,
    KVAR_E_ARG = (kerr_t)0x80010001,
    KVAR_E_NOMEM = (kerr_t)0x80010002,
};

// Comparison results of klib_strncmp, klib_memcmp and klib_memncmp.
enum {
    KLIB_CMP_EQUAL = 0,
    KLIB_CMP_GREATER = 1,
    KLIB_CMP_SMALLER = 2,
};

#endif
