#include "klib/klib_md5.h"

#include <string.h>

namespace {

// T[i] = floor(|sin(i + 1)| * 2^32).
const uint32_t kT[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};

// Per-round rotation amounts, four per round.
const unsigned kShift[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

inline uint32_t rotl(uint32_t x, unsigned n) { return (x << n) | (x >> (32 - n)); }

void transform(uint32_t state[4], const uint8_t block[64]) {
    uint32_t x[16];
    for (int i = 0; i < 16; ++i)  // words are little endian
        x[i] = (uint32_t)block[4 * i] | ((uint32_t)block[4 * i + 1] << 8) | ((uint32_t)block[4 * i + 2] << 16) |
               ((uint32_t)block[4 * i + 3] << 24);
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    for (int i = 0; i < 64; ++i) {
        const int round = i / 16;
        uint32_t f;
        int k;
        switch (round) {
            case 0: f = (b & c) | (~b & d); k = i; break;
            case 1: f = (b & d) | (c & ~d); k = (5 * i + 1) & 15; break;
            case 2: f = b ^ c ^ d; k = (3 * i + 5) & 15; break;
            default: f = c ^ (b | ~d); k = (7 * i) & 15; break;
        }
        const uint32_t t = d;
        d = c;
        c = b;
        b = b + rotl(a + f + x[k] + kT[i], kShift[round][i & 3]);
        a = t;
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

}  // namespace

extern "C" {

void klib_MD5Init(KLIB_MD5_CTX* context) {
    if (!context) return;
    context->state[0] = 0x67452301u;
    context->state[1] = 0xEFCDAB89u;
    context->state[2] = 0x98BADCFEu;
    context->state[3] = 0x10325476u;
    context->count[0] = context->count[1] = 0;
    memset(context->buffer, 0, sizeof context->buffer);
}

void klib_MD5Update(KLIB_MD5_CTX* context, const void* data, uint32_t length) {
    if (!context || !data || length == 0) return;
    const uint8_t* input = static_cast<const uint8_t*>(data);
    uint32_t index = (context->count[0] >> 3) & 0x3Fu;

    // 64-bit bit count with carry into the high word.
    const uint32_t bitsLow = length << 3;
    context->count[0] += bitsLow;
    if (context->count[0] < bitsLow) ++context->count[1];
    context->count[1] += length >> 29;

    uint32_t done = 0;
    const uint32_t partLen = 64 - index;
    if (length >= partLen) {
        memcpy(&context->buffer[index], input, partLen);
        transform(context->state, context->buffer);
        done = partLen;
        // Compared as a remainder so a length near 2^32 cannot wrap the bound.
        while (length - done >= 64) {
            transform(context->state, input + done);
            done += 64;
        }
        index = 0;
    }
    memcpy(&context->buffer[index], input + done, length - done);
}

void klib_MD5Final(uint8_t digest[16], KLIB_MD5_CTX* context) {
    if (!context) return;
    uint8_t bits[8];
    for (int i = 0; i < 4; ++i) {
        bits[i] = (uint8_t)(context->count[0] >> (8 * i));
        bits[i + 4] = (uint8_t)(context->count[1] >> (8 * i));
    }
    static const uint8_t padding[64] = {0x80};
    const uint32_t index = (context->count[0] >> 3) & 0x3Fu;
    const uint32_t padLen = index < 56 ? 56 - index : 120 - index;
    klib_MD5Update(context, padding, padLen);
    klib_MD5Update(context, bits, 8);
    if (digest) {
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) digest[4 * i + j] = (uint8_t)(context->state[i] >> (8 * j));
    }
    memset(context, 0, sizeof *context);
}

}  // extern "C"
