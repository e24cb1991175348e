// Base64 decoding of arbitrary text, and encode/decode round trips of
// arbitrary bytes, all in heap blocks of exact size.
#include "klib/klib_base64.h"

#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <vector>

namespace {

void check(bool ok) {
    if (!ok) abort();
}

// The length query accepts or refuses the text first; only an accepted text is decoded, and even
// then the decoder may still answer KERR_MALFORMED.
void decodeText(const char* text, uint32_t length) {
    uint32_t size = 0;
    const kerr_t r = klib_getBase64DecodeLength(&size, text, length);
    if (r != KERR_OK) {
        check(r == KERR_MALFORMED);
        return;
    }
    // Four characters give at most three bytes, so a text of 8 may announce no more than 6.
    check(size <= length / 4 * 3);
    std::vector<uint8_t> out(size);
    // No accepted size can equal this start value, so a decoder that reports success without
    // setting the count is caught.
    uint32_t got = 0xFFFFFFFFu;
    const kerr_t d = klib_decodeBase64(size ? out.data() : nullptr, &got, size, text, length);
    check(d == KERR_OK || d == KERR_MALFORMED);
    if (d == KERR_OK) check(got == size);
    // One byte too little room must give KERR_NULL, even for text that is malformed. The guard
    // keeps size - 1 from wrapping at zero.
    if (size > 0) check(klib_decodeBase64(out.data(), &got, size - 1, text, length) == KERR_NULL);
}

void roundTrip(const uint8_t* data, uint32_t length) {
    const uint32_t need = klib_getBase64EncodeLength(data, length);
    std::vector<char> text(need ? need : 1);
    uint32_t written = 0;
    check(klib_encodeBase64(text.data(), &written, (uint32_t)text.size(), data, length) == KERR_OK);
    check(written == need);
    // The needed length counts the terminator: 3 bytes encode to 4 characters and need 5.
    const uint32_t chars = need ? need - 1 : 0;
    check(strlen(text.data()) == chars);
    uint32_t size = 0;
    check(klib_getBase64DecodeLength(&size, text.data(), chars) == KERR_OK);
    check(size == length);
    std::vector<uint8_t> back(size);
    uint32_t got = 0;
    check(klib_decodeBase64(size ? back.data() : nullptr, &got, size, text.data(), chars) == KERR_OK);
    check(got == length && (length == 0 || memcmp(back.data(), data, length) == 0));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The bound also keeps the casts to uint32_t lossless.
    if (size > 65536) return 0;
    std::vector<char> exact(data, data + size);  // no terminator: bounded by the length alone
    decodeText(exact.empty() ? nullptr : exact.data(), (uint32_t)size);
    roundTrip(size ? data : nullptr, (uint32_t)size);
    return 0;
}
