// CRC-32 of ISO-HDLC / IEEE 802.3, as in zlib: reflected polynomial
// 0xEDB88320, initial value 0xFFFFFFFF, final complement.
#ifndef KLIB_KLIB_CRC32_H
#define KLIB_KLIB_CRC32_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// The CRC-32 of the bytes; 0 for null data or length 0.
uint32_t klib_getCRC32(const void* data, uint32_t length);

// The CRC-32 of the data behind previous followed by these bytes, so
// klib_updateCRC32(klib_getCRC32(a), b) is the CRC-32 of a then b. Null data
// or length 0 return previous unchanged.
uint32_t klib_updateCRC32(uint32_t previous, const void* data, uint32_t length);

#ifdef __cplusplus
}
#endif

#endif
