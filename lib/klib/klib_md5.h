// MD5 message digest (RFC 1321) with the reference interface.
#ifndef KLIB_KLIB_MD5_H
#define KLIB_KLIB_MD5_H

#include <stdint.h>

// The context record of the reference code; owned by the caller.
typedef struct {
    uint32_t state[4];    // A, B, C, D
    uint32_t count[2];    // message length in bits, low word first
    uint8_t buffer[64];   // the block being filled
} KLIB_MD5_CTX;

#ifdef __cplusplus
extern "C" {
#endif

void klib_MD5Init(KLIB_MD5_CTX* context);
void klib_MD5Update(KLIB_MD5_CTX* context, const void* data, uint32_t length);
// Pads, appends the bit count and writes the 16 raw digest bytes; the
// context is wiped afterwards.
void klib_MD5Final(uint8_t digest[16], KLIB_MD5_CTX* context);

#ifdef __cplusplus
}
#endif

#endif
