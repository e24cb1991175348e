#include "RecPlay/Core/RecPlayStringConverter.h"

#include <new>

#include "klib/KString.h"
#include "klib/KUnicode.h"

namespace RecPlay {

namespace {

const char* const kHeapTag = "Unicode";

unsigned readUnit(const unsigned char* p, bool bigEndian) {
    return bigEndian ? (unsigned)(p[0] << 8 | p[1]) : (unsigned)(p[1] << 8 | p[0]);
}

}  // namespace

uint32_t RecPlayStringConverter::utf16to8(std::string& out, const unsigned char* data, unsigned count,
                                          UTF16TYPE type) {
    if (!data || type > UTF16TYPE_LE) return RECPLAY_NG;
    KLIB::KString points(count, kHeapTag);
    if (points.capacity() < count) return RECPLAY_NG;
    const unsigned char* p = data;
    uint64_t left = (uint64_t)count * 2;
    bool bigEndian = type != UTF16TYPE_LE;
    if (type == UTF16TYPE_AUTO && left >= 2) {
        if (p[0] == 0xFF && p[1] == 0xFE) {
            bigEndian = false;
            p += 2;
            left -= 2;
        } else if (p[0] == 0xFE && p[1] == 0xFF) {
            p += 2;
            left -= 2;
        }
    }
    while (left > 0) {
        KLIB::KUnicode c;
        unsigned used = 0;
        const kerr_t r = bigEndian ? c.fromUTF16BE(p, (unsigned)left, &used) : c.fromUTF16LE(p, (unsigned)left, &used);
        if (r == KLIB::KCHAR_E_MALFORMED) {
            // A lone trailing surrogate: replaced, and the next unit read from its own place.
            c = KLIB::KUnicode(KLIB::KUnicode::REPLACEMENT);
            used = 2;
        } else if (KLIB_FAILED(r)) {
            return RECPLAY_NG;
        } else if (used == 4 && !KLIB::KUnicode::isLowSurrogate((unsigned short)readUnit(p + 2, bigEndian))) {
            // A leading surrogate without its partner: replaced, the next unit kept.
            c = KLIB::KUnicode(KLIB::KUnicode::REPLACEMENT);
            used = 2;
        }
        if (c.isNull()) break;
        if (KLIB_FAILED(points.append(c))) return RECPLAY_NG;
        p += used;
        left -= used;
    }
    if (points.empty()) return RECPLAY_NG;
    const uint64_t room = (uint64_t)count * 4;
    unsigned char* buffer = new (std::nothrow) unsigned char[room + 1];
    if (!buffer) return RECPLAY_NG;
    uint64_t written = 0;
    for (uint32_t i = 0; i < points.size(); ++i) {
        if (written >= room) {
            delete[] buffer;
            return RECPLAY_NG;
        }
        unsigned n = 0;
        (void)points[i].toUTF8(buffer + written, (unsigned)(room - written), &n);
        if (n == 0) break;
        written += n;
    }
    buffer[written] = 0;
    out.assign(reinterpret_cast<const char*>(buffer), written);
    delete[] buffer;
    return RECPLAY_OK;
}

uint32_t RecPlayStringConverter::utf8to16(unsigned char* out, unsigned outLength, const unsigned char* utf8,
                                          unsigned maxChars) {
    if (!out || !utf8) return RECPLAY_NG;
    KLIB::KString points(maxChars, kHeapTag);
    if (points.capacity() < maxChars) return RECPLAY_NG;
    if (KLIB_FAILED(points.assignUTF8(reinterpret_cast<const char*>(utf8)))) return RECPLAY_NG;
    if (outLength < 2 || points.empty()) return RECPLAY_NG;
    const unsigned limit = outLength - 2;  // the terminator's place
    unsigned written = 0;
    uint32_t result = RECPLAY_OK;
    for (uint32_t i = 0; i < points.size(); ++i) {
        unsigned n = 0;
        if (written >= limit || KLIB_FAILED(points[i].toUTF16LE(out + written, limit - written, &n))) {
            // Texts are not cut silently.
            result = RECPLAY_NG;
            break;
        }
        written += n;
    }
    out[written] = 0;
    out[written + 1] = 0;
    return result;
}

bool RecPlayStringConverter::isPrintableUtf8(const char* text, size_t length) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    size_t i = 0;
    while (i < length) {
        const unsigned b = p[i];
        if (b < 0x80) {
            if (b < 0x20 || b == 0x7F) return false;
            ++i;
            continue;
        }
        unsigned n, v;
        if (b >= 0xC2 && b <= 0xDF) {
            n = 2, v = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            n = 3, v = b & 0x0F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            n = 4, v = b & 0x07;
        } else {
            return false;
        }
        if (length - i < n) return false;
        for (unsigned k = 1; k < n; ++k) {
            if ((p[i + k] & 0xC0) != 0x80) return false;
            v = v << 6 | (p[i + k] & 0x3F);
        }
        static const unsigned smallest[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (v < smallest[n] || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return false;
        // C1 control characters are as unprintable as the C0 ones.
        if (v >= 0x80 && v <= 0x9F) return false;
        i += n;
    }
    return true;
}

}  // namespace RecPlay
