// UTF-16 text to UTF-8 and back, and the single-character UTF-16 decoders, over
// exactly the fuzzer's bytes (read as units in the machine's order).
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <memory>
#include <vector>

#include "klib/KUnicode.h"
#include "klib/klib_charcode.h"

static void check(bool ok) {
    if (!ok) abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!data || size > 0x10000) return 0;
    // An odd last byte is left out here; the decoder loop below still sees it.
    const unsigned int units = (unsigned int)(size / 2);
    // Sized to the units exactly, so a read past them leaves the heap block. Empty input still
    // gets one element.
    std::unique_ptr<uint16_t[]> in(new uint16_t[units ? units : 1]);
    memcpy(in.get(), data, units * 2);

    // A null output with capacity 0 asks for the size, terminator included; 0 is a refusal and
    // skips the round trip.
    const unsigned int need = Charcode_Utf16toUtf8(in.get(), units, nullptr, 0);
    if (need) {
        std::vector<char> out(need);
        check(Charcode_Utf16toUtf8(in.get(), units, out.data(), need) == need);
        check(out[need - 1] == 0);
        // One byte short must fail. At need 1 the capacity would be 0, the value used above to ask
        // for the size.
        if (need > 1) check(Charcode_Utf16toUtf8(in.get(), units, out.data(), need - 1) == 0);
        check(Charcode_Utf16toUtf8(in.get(), units, out.data(), need) == need);

        // Well-formed apart from lone low surrogates: the way back gives the
        // input without them.
        std::vector<uint16_t> expected;
        // Stops at the first zero unit. 0041 DC00 D83D DE00 gives 0041 D83D DE00: DC00 follows no
        // high surrogate, DE00 does.
        for (unsigned int i = 0; i < units && in[i] != 0; ++i)
            if (in[i] < 0xDC00 || in[i] > 0xDFFF || (i > 0 && in[i - 1] >= 0xD800 && in[i - 1] <= 0xDBFF))
                expected.push_back(in[i]);
        const unsigned int back = Charcode_Utf8toUtf16(out.data(), need - 1, nullptr, 0);
        // The terminator was not passed in, yet the result counts one of its own.
        check(back == expected.size() + 1);
        std::vector<uint16_t> again(back);
        check(Charcode_Utf8toUtf16(out.data(), need - 1, again.data(), back) == back);
        again.pop_back();
        check(again == expected);
    }

    for (int order = 0; order < 2; ++order) {
        for (unsigned int pos = 0; pos < size;) {
            KLIB::KUnicode u;
            KLIB::KChar c;
            unsigned int count = 0, ccount = 0;
            const unsigned int left = (unsigned int)(size - pos);
            if (order == 0) {
                u.fromUTF16BE(data + pos, left, &count);
                c.fromUTF16BE(data + pos, left, &ccount);
            } else {
                u.fromUTF16LE(data + pos, left, &count);
                c.fromUTF16LE(data + pos, left, &ccount);
            }
            check(count == ccount && count <= left && u.get() < 0x110000);
            // Without progress pos would stay put and the loop would never end.
            if (count == 0) break;
            pos += count;
        }
    }
    return 0;
}
