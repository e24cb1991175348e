#include "klib/klib_charcode.h"

#include "klib/KUnicode.h"

namespace {

// Positions are kept in 64 bits so that a count near 2^32 cannot wrap.
typedef uint64_t pos_t;

unsigned int finish(pos_t pos, unsigned int size) {
    const pos_t total = pos + 1;  // with the terminator
    if (size != 0 && total > size) return 0;
    if (total > 0xFFFFFFFFu) return 0;
    return (unsigned int)total;
}

unsigned int leadingOnes(unsigned char b) {
    unsigned int n = 0;
    while (n < 8 && (b & (0x80u >> n))) ++n;
    return n;
}

}  // namespace

unsigned int Charcode_Utf8toUtf16(const char* source, unsigned int sourceBytes, uint16_t* destination,
                                  unsigned int destinationUnits) {
    if (!source || (!destination && destinationUnits != 0)) return 0;
    if (destinationUnits != 0) destination[0] = 0;

    const unsigned char* in = (const unsigned char*)source;
    unsigned int end = 0;
    while (end < sourceBytes && in[end] != 0) ++end;

    static const unsigned char masks[7] = {0, 0, 0x1F, 0x0F, 0x07, 0x03, 0x01};
    pos_t pos = 0;
    unsigned int i = 0;
    while (i < end) {
        const unsigned char lead = in[i];
        uint32_t cp;
        if (lead < 0x80) {
            cp = lead;
            ++i;
        } else {
            const unsigned int n = leadingOnes(lead);
            if (n == 1 || n >= 7) {
                ++i;
                continue;
            }
            // A sequence cut off by the end of the input is dropped rather than
            // completed from whatever lies behind the input.
            if (end - i < n) break;
            cp = lead & masks[n];
            for (unsigned int k = 1; k < n; ++k) {
                const unsigned char c = in[i + k];
                if ((c & 0xC0) == 0x80) cp = (cp << 6) | (c & 0x3Fu);
            }
            i += n;
        }
        // UTF-16 has no form beyond U+10FFFF.
        if (cp > 0x10FFFF) cp = 0xFFFD;

        const unsigned int units = cp > 0xFFFF ? 2 : 1;
        if (destinationUnits != 0 && pos + units + 1 <= destinationUnits) {
            if (units == 1) {
                destination[pos] = (uint16_t)cp;
            } else {
                destination[pos] = (uint16_t)(((cp - 0x10000) >> 10) + 0xD800);
                destination[pos + 1] = (uint16_t)((cp & 0x3FF) | 0xDC00);
            }
            destination[pos + units] = 0;
        }
        pos += units;
    }
    return finish(pos, destinationUnits);
}

unsigned int Charcode_Utf16toUtf8(const uint16_t* source, unsigned int sourceUnits, char* destination,
                                  unsigned int destinationBytes) {
    if (!source || (!destination && destinationBytes != 0)) return 0;
    if (destinationBytes != 0) destination[0] = 0;

    unsigned int end = 0;
    while (end < sourceUnits && source[end] != 0) ++end;

    pos_t pos = 0;
    unsigned int i = 0;
    while (i < end) {
        const uint32_t u = source[i];
        uint32_t cp;
        if (u >= 0xDC00 && u <= 0xDFFF) {
            ++i;
            continue;
        }
        if (u >= 0xD800 && u <= 0xDBFF) {
            if (i + 1 >= end) return 0;
            const uint32_t low = source[i + 1];
            if (low < 0xDC00 || low > 0xDFFF) return 0;
            cp = (((u - 0xD800) << 10) | (low - 0xDC00)) + 0x10000;
            i += 2;
        } else {
            cp = u;
            ++i;
        }

        // At most U+10FFFF here, so at most 4 bytes.
        unsigned char bytes[4];
        unsigned int n = 0;
        (void)KLIB::KUnicode(cp).toUTF8(bytes, sizeof bytes, &n);
        if (destinationBytes != 0 && pos + n + 1 <= destinationBytes) {
            for (unsigned int k = 0; k < n; ++k) destination[pos + k] = (char)bytes[k];
            destination[pos + n] = 0;
        }
        pos += n;
    }
    return finish(pos, destinationBytes);
}
