// UTF-8 text to UTF-16 and the single-character UTF-8 decoders, over exactly
// the fuzzer's bytes (a heap buffer of that size, so a read behind it shows).
#include <stdint.h>
#include <stdlib.h>

#include <vector>

#include "klib/KUnicode.h"
#include "klib/klib_charcode.h"

static void check(bool ok) {
    if (!ok) abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!data || size > 0x10000) return 0;
    const char* text = (const char*)data;
    const unsigned int n = (unsigned int)size;

    const unsigned int need = Charcode_Utf8toUtf16(text, n, nullptr, 0);
    check(need >= 1 && need <= n + 1);
    std::vector<uint16_t> out(need);
    check(Charcode_Utf8toUtf16(text, n, out.data(), need) == need);
    check(out[need - 1] == 0);
    if (need > 1) {
        std::vector<uint16_t> small(need - 1);
        check(Charcode_Utf8toUtf16(text, n, small.data(), need - 1) == 0);
        bool terminated = false;
        for (uint16_t u : small) terminated = terminated || u == 0;
        check(terminated);
    }
    // Back to UTF-8: may refuse a lone high surrogate the lenient decoder let through.
    const unsigned int bytes = Charcode_Utf16toUtf8(out.data(), need, nullptr, 0);
    if (bytes) {
        std::vector<char> again(bytes);
        check(Charcode_Utf16toUtf8(out.data(), need, again.data(), bytes) == bytes);
    }

    for (unsigned int pos = 0; pos < n;) {
        KLIB::KUnicode u;
        KLIB::KChar c;
        unsigned int count = 0, ccount = 0;
        const kerr_t r = u.fromUTF8(data + pos, n - pos, &count);
        c.fromUTF8(data + pos, n - pos, &ccount);
        check(count == ccount && count <= n - pos && u.get() < 0x110000);
        check(KLIB_SUCCEEDED(r) || u.get() == 0xFFFD);
        if (count == 0) break;
        pos += count;
    }
    return 0;
}
