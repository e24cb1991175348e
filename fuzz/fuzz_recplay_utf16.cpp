// UTF-16 texts of the recorder board (file names) converted to UTF-8: the
// result is the exact UTF-8 of the text up to its first unit 0, with unpaired
// surrogates as U+FFFD, or a failure that leaves the output untouched.
#include <stdint.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "RecPlay/Core/RecPlayStringConverter.h"

namespace {

void check(bool ok) {
    if (!ok) abort();
}

// Surrogate values are not filtered here; reference() swaps them for U+FFFD first, so the
// three-byte branch never writes one.
void appendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += (char)cp;
    } else if (cp < 0x800) {
        out += (char)(0xC0 | cp >> 6);
        out += (char)(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += (char)(0xE0 | cp >> 12);
        out += (char)(0x80 | ((cp >> 6) & 0x3F));
        out += (char)(0x80 | (cp & 0x3F));
    } else {
        // For U+1F600 the four bytes come out as F0 9F 98 80.
        out += (char)(0xF0 | cp >> 18);
        out += (char)(0x80 | ((cp >> 12) & 0x3F));
        out += (char)(0x80 | ((cp >> 6) & 0x3F));
        out += (char)(0x80 | (cp & 0x3F));
    }
}

// A second decoder to compare with: type 1 reads big-endian, 2 little-endian, 0 big-endian unless
// a byte order mark says otherwise, and 3 fails. On false, out may hold a partial text.
bool reference(const uint8_t* p, size_t n, uint32_t type, std::string& out) {
    if (type > 2) return false;
    bool be = type != 2;
    size_t i = 0;
    if (type == 0 && n >= 2) {
        if (p[0] == 0xFF && p[1] == 0xFE) {
            be = false;
            i = 2;
        } else if (p[0] == 0xFE && p[1] == 0xFF) {
            i = 2;
        }
    }
    auto unit = [&](size_t at) { return be ? (uint32_t)(p[at] << 8 | p[at + 1]) : (uint32_t)(p[at + 1] << 8 | p[at]); };
    size_t points = 0;
    while (i < n) {
        const uint32_t u = unit(i);
        uint32_t cp = u;
        size_t used = 2;
        if (u >= 0xDC00 && u <= 0xDFFF) {
            cp = 0xFFFD;
        } else if (u >= 0xD800 && u <= 0xDBFF) {
            // A high surrogate in the last unit fails the whole text instead of becoming U+FFFD.
            if (n - i < 4) return false;
            const uint32_t low = unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // D83D DE00 gives 0x10000 + (0x3D << 10 | 0x200) = 0x1F600.
                cp = 0x10000 + ((u & 0x3FF) << 10 | (low & 0x3FF));
                used = 4;
            } else {
                // used stays 2, so the unit after the lone high surrogate is decoded on its own.
                cp = 0xFFFD;
            }
        }
        if (cp == 0) break;
        appendUtf8(out, cp);
        ++points;
        i += used;
    }
    // No units, a mark alone or a leading unit 0 counts as failure, not as an empty text.
    return points > 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > 4097) return 0;
    const uint32_t type = data[0] % 4;
    const unsigned count = (unsigned)((size - 1) / 2);
    // Exactly the 2 x count bytes in a block of their own.
    std::vector<uint8_t> text(data + 1, data + 1 + 2 * count);
    const uint8_t* bytes = text.empty() ? reinterpret_cast<const uint8_t*>("") : text.data();
    // The marker text shows whether a failed conversion wrote to its output.
    std::string out = "\x01untouched";
    const uint32_t r = RecPlay::RecPlayStringConverter::utf16to8(out, bytes, count, (RecPlay::UTF16TYPE)type);
    std::string want;
    const bool ok = reference(bytes, 2 * (size_t)count, type, want);
    check((r == 0) == ok);
    check(out == (ok ? want : std::string("\x01untouched")));
    return 0;
}
