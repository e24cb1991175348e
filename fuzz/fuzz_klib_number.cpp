// Text-to-number conversion on arbitrary bytes. The text sits in a heap block
// of exactly the bytes the functions may read, so any read beyond the bound
// trips AddressSanitizer.
#include "klib/klib_string.h"

#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <vector>

namespace {

void check(bool ok) {
    if (!ok) abort();
}

bool oneOf(kerr_t r, kerr_t a, kerr_t b = KERR_OK, kerr_t c = KERR_OK) { return r == a || r == b || r == c; }

// klib_strntol, klib_strntoul and klib_strntod read positions 0..n (the sign
// does not count), so they get n = size - 1 over a block of size bytes.
void numbers(const char* text, uint32_t n, int base) {
    int32_t l = 0;
    uint32_t ul = 0;
    double d = 0;
    char* endL = nullptr;
    char* endU = nullptr;
    char* endD = nullptr;
    const kerr_t rl = klib_strntol(&l, text, &endL, base, n);
    const kerr_t ru = klib_strntoul(&ul, text, &endU, base, n);
    const kerr_t rd = klib_strntod(&d, text, &endD, n);
    const bool goodBase = base == 0 || (base >= 2 && base <= 36);
    if (!goodBase) {
        check(rl == KERR_INVALID_ARG && ru == KERR_INVALID_ARG);
    } else {
        check(oneOf(rl, KERR_OK, KERR_MALFORMED, KERR_NULL));
        check(oneOf(ru, KERR_OK, KERR_MALFORMED));
        // Both consume the same characters; without overflow the values agree bit for bit.
        check(endL == endU);
        check(endL >= text && endL <= text + n + 1);
        if (rl == KERR_OK && ru == KERR_OK) check((uint32_t)l == ul);
    }
    check(rd == KERR_OK);
    check(endD >= text && endD <= text + n + 1);
}

// klib_str2value reads positions 0..n-1.
void value(const char* text, uint32_t n) {
    uint32_t v = 0xA5A5A5A5u;
    CATEGORY_KLIB_TYPE cat = CATEGORY_KLIB_FLOAT;
    const kerr_t r = klib_str2value(&v, &cat, text, n);
    if (n == 0) {
        check(r == KERR_INVALID_ARG);
    } else if (r == KERR_MALFORMED) {
        check(v == 0xA5A5A5A5u && cat == CATEGORY_KLIB_FLOAT);
    } else {
        check(r == KERR_OK || r == KERR_R_UNTERMINATED);
        check(cat == CATEGORY_KLIB_UINT || cat == CATEGORY_KLIB_SINT || cat == CATEGORY_KLIB_FLOAT);
        check((r == KERR_R_UNTERMINATED) == (memchr(text, 0, n) == nullptr));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > 4096) return 0;
    const int base = data[0] % 38;  // 0..37: 1 and 37 are refused
    const size_t len = size - 1;

    std::vector<char> exact(data + 1, data + size);  // exactly len bytes
    if (len > 0) numbers(exact.data(), (uint32_t)(len - 1), base);
    value(exact.empty() ? "" : exact.data(), (uint32_t)len);

    // Terminated text without a limit.
    std::vector<char> text(data + 1, data + size);
    text.push_back('\0');
    numbers(text.data(), 0xFFFFFFFFu, base);
    value(text.data(), 0xFFFFFFFFu);
    return 0;
}
