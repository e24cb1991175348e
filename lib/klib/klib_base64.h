// Base64 text encoding (RFC 4648 standard alphabet, '=' padding, no line
// breaks).
#ifndef KLIB_KLIB_BASE64_H
#define KLIB_KLIB_BASE64_H

#include <stdint.h>

#include "klib/klib_status.h"

#ifdef __cplusplus
extern "C" {
#endif

// 4 * ceil(length / 3) + 1: the text and its terminator. 0 for null data,
// length 0, or a length whose text would not fit a 32-bit size.
uint32_t klib_getBase64EncodeLength(const void* data, uint32_t length);

// Encodes into text (capacity characters) and terminates it; outSize (may be
// null) gets the encode length, terminator included (0 for empty input).
// 0; KERR_INVALID_ARG for a null text or capacity 0; KERR_NULL when the
// capacity is below the encode length.
kerr_t klib_encodeBase64(char* text, uint32_t* outSize, uint32_t capacity, const void* data, uint32_t length);

// Decoded byte count of a text taken up to its first NUL, at most maxLength
// characters: length / 4 * 3, less the padding. 0 for a null or empty text.
// KERR_INVALID_ARG for a null outSize; KERR_MALFORMED when the length is not a
// multiple of 4.
kerr_t klib_getBase64DecodeLength(uint32_t* outSize, const char* text, uint32_t maxLength);

// Decodes into bytes (capacity bytes, all zeroed first). A NUL or the first
// '=' ends decoding. outSize (may be null) gets the decoded size on success.
// 0; KERR_INVALID_ARG for a null text with a non-zero maxLength, or null
// bytes with a non-zero capacity; KERR_MALFORMED for a bad length or a
// character outside the alphabet (the bytes decoded so far stay); KERR_NULL
// when the capacity is below the decoded size.
kerr_t klib_decodeBase64(void* bytes, uint32_t* outSize, uint32_t capacity, const char* text, uint32_t maxLength);

#ifdef __cplusplus
}
#endif

#endif
