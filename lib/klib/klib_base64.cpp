#include "klib/klib_base64.h"

#include <string.h>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Sizes are computed in 64 bits so that lengths near 2^32 cannot wrap.
uint64_t encodeLength(uint64_t length) { return length == 0 ? 0 : (length + 2) / 3 * 4 + 1; }

// Value of each byte in the alphabet, or -1.
struct DecodeTable {
    int8_t value[256];
    constexpr DecodeTable() : value() {
        for (int i = 0; i < 256; ++i) value[i] = -1;
        for (int i = 0; i < 64; ++i) value[(unsigned char)kAlphabet[i]] = (int8_t)i;
    }
};

constexpr DecodeTable kDecode;

inline int sextet(char c) { return kDecode.value[(unsigned char)c]; }

}  // namespace

extern "C" {

uint32_t klib_getBase64EncodeLength(const void* data, uint32_t length) {
    if (!data) return 0;
    const uint64_t n = encodeLength(length);
    return n > 0xFFFFFFFFu ? 0 : (uint32_t)n;
}

kerr_t klib_encodeBase64(char* text, uint32_t* outSize, uint32_t capacity, const void* data, uint32_t length) {
    if (!text || capacity == 0) return KERR_INVALID_ARG;
    const uint64_t needed = data ? encodeLength(length) : 0;
    if (needed > capacity) return KERR_NULL;
    if (needed == 0) {
        text[0] = '\0';
        if (outSize) *outSize = 0;
        return KERR_OK;
    }
    const uint8_t* in = static_cast<const uint8_t*>(data);
    char* out = text;
    uint32_t i = 0;
    for (; length - i >= 3; i += 3) {
        const uint32_t v = ((uint32_t)in[i] << 16) | ((uint32_t)in[i + 1] << 8) | in[i + 2];
        *out++ = kAlphabet[(v >> 18) & 63];
        *out++ = kAlphabet[(v >> 12) & 63];
        *out++ = kAlphabet[(v >> 6) & 63];
        *out++ = kAlphabet[v & 63];
    }
    const uint32_t rest = length - i;
    if (rest > 0) {
        const uint32_t v = ((uint32_t)in[i] << 16) | (rest == 2 ? (uint32_t)in[i + 1] << 8 : 0u);
        *out++ = kAlphabet[(v >> 18) & 63];
        *out++ = kAlphabet[(v >> 12) & 63];
        *out++ = rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        *out++ = '=';
    }
    *out = '\0';
    if (outSize) *outSize = (uint32_t)needed;
    return KERR_OK;
}

kerr_t klib_getBase64DecodeLength(uint32_t* outSize, const char* text, uint32_t maxLength) {
    if (!outSize) return KERR_INVALID_ARG;
    uint32_t len = 0;
    if (text) {
        while (len < maxLength && text[len] != '\0') ++len;
    }
    if (len % 4 != 0) return KERR_MALFORMED;
    uint32_t n = len / 4 * 3;
    if (len > 0) {
        if (text[len - 2] == '=') n -= 2;
        else if (text[len - 1] == '=') n -= 1;
    }
    *outSize = n;
    return KERR_OK;
}

kerr_t klib_decodeBase64(void* bytes, uint32_t* outSize, uint32_t capacity, const char* text, uint32_t maxLength) {
    if (!text && maxLength != 0) return KERR_INVALID_ARG;
    uint32_t size = 0;
    const kerr_t r = klib_getBase64DecodeLength(&size, text, maxLength);
    if (KLIB_FAILED(r)) return r;
    if (capacity < size) return KERR_NULL;
    if (!bytes) {
        if (capacity != 0) return KERR_INVALID_ARG;
    } else {
        memset(bytes, 0, capacity);
    }
    uint8_t* out = static_cast<uint8_t*>(bytes);
    uint32_t written = 0;  // whole bytes emitted
    uint32_t acc = 0;
    unsigned bits = 0;
    // Bits at or beyond the decoded size are dropped; a partial byte keeps
    // the high bits it has got, also when a bad character stops decoding.
    auto flushPartial = [&]() {
        if (bits > 0 && written < size) out[written] = (uint8_t)(acc << (8 - bits));
    };
    for (uint32_t i = 0; i < maxLength; ++i) {
        const char c = text[i];
        if (c == '\0' || c == '=') break;
        const int v = sextet(c);
        if (v < 0) {
            flushPartial();
            return KERR_MALFORMED;
        }
        acc = (acc << 6) | (uint32_t)v;
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            if (written < size) out[written] = (uint8_t)(acc >> bits);
            ++written;
            acc &= (1u << bits) - 1u;
        }
    }
    flushPartial();
    if (outSize) *outSize = size;
    return KERR_OK;
}

}  // extern "C"
