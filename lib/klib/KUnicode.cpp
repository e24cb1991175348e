#include "klib/KUnicode.h"

namespace KLIB {

namespace {

// ASCII classes; every value above 126 is in no class.
bool asciiBlank(unsigned int c) { return c == ' ' || c == '\t'; }
bool asciiSpace(unsigned int c) { return c == ' ' || (c >= 9 && c <= 13); }
bool asciiDigit(unsigned int c) { return c >= '0' && c <= '9'; }
bool asciiUpper(unsigned int c) { return c >= 'A' && c <= 'Z'; }
bool asciiLower(unsigned int c) { return c >= 'a' && c <= 'z'; }
bool asciiAlpha(unsigned int c) { return asciiUpper(c) || asciiLower(c); }
bool asciiAlnum(unsigned int c) { return asciiAlpha(c) || asciiDigit(c); }
bool asciiHexDigit(unsigned int c) {
    return asciiDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}
bool asciiPrint(unsigned int c) { return c >= 32 && c <= 126; }
bool asciiPunct(unsigned int c) { return c >= 33 && c <= 126 && !asciiAlnum(c); }
unsigned int asciiToUpper(unsigned int c) { return asciiLower(c) ? c - ('a' - 'A') : c; }
unsigned int asciiToLower(unsigned int c) { return asciiUpper(c) ? c + ('a' - 'A') : c; }

void setCount(unsigned int* count, unsigned int n) {
    if (count) *count = n;
}

// One UTF-8 sequence in the RFC 2279 layout (up to 6 bytes). Overlong forms are
// accepted and further bytes are only checked for 0; the range check is the
// caller's, since the two character types have different ranges. Never reads
// beyond `length` bytes.
kerr_t decodeUtf8(const unsigned char* bytes, unsigned int length, unsigned int& value,
                  unsigned int& count) {
    count = 0;
    if (!bytes) return KCHAR_E_NULL;
    if (length == 0) return KCHAR_E_SHORT;
    const unsigned int first = bytes[0];
    if (first < 0x80) {
        value = first;
        count = 1;
        return KCHAR_OK;
    }
    unsigned int n;
    unsigned int mask;
    if (first < 0xC2 || first >= 0xFE) {
        count = 1;
        return KCHAR_E_MALFORMED;
    } else if (first < 0xE0) {
        n = 2, mask = 0x1F;
    } else if (first < 0xF0) {
        n = 3, mask = 0x0F;
    } else if (first < 0xF8) {
        n = 4, mask = 0x07;
    } else if (first < 0xFC) {
        n = 5, mask = 0x03;
    } else {
        n = 6, mask = 0x01;
    }
    if (length < n) return KCHAR_E_SHORT;
    unsigned int v = first & mask;
    for (unsigned int i = 1; i < n; ++i) {
        if (bytes[i] == 0) {
            count = 1;
            return KCHAR_E_MALFORMED;
        }
        v = (v << 6) | (bytes[i] & 0x3Fu);
    }
    value = v;
    count = n;
    return KCHAR_OK;
}

// Bytes the value takes in the RFC 2279 layout (1 to 6).
unsigned int utf8Length(unsigned int v) {
    if (v < 0x80) return 1;
    if (v < 0x800) return 2;
    if (v < 0x10000) return 3;
    if (v < 0x200000) return 4;
    if (v < 0x4000000) return 5;
    return 6;
}

kerr_t encodeUtf8(unsigned int v, unsigned int n, unsigned char* buffer, unsigned int size,
                  unsigned int* count) {
    setCount(count, 0);
    if (!buffer) return KCHAR_E_NULL;
    if (size < n) return KCHAR_E_BUFFER_SMALL;
    if (n == 1) {
        buffer[0] = (unsigned char)v;
    } else {
        static const unsigned char lead[7] = {0, 0, 0xC0, 0xE0, 0xF0, 0xF8, 0xFC};
        for (unsigned int i = n - 1; i > 0; --i) {
            buffer[i] = (unsigned char)(0x80 | (v & 0x3F));
            v >>= 6;
        }
        buffer[0] = (unsigned char)(lead[n] | v);
    }
    setCount(count, n);
    return KCHAR_OK;
}

unsigned int readUnit(const unsigned char* bytes, bool bigEndian) {
    return bigEndian ? (unsigned int)(bytes[0] << 8 | bytes[1]) : (unsigned int)(bytes[1] << 8 | bytes[0]);
}

void writeUnit(unsigned char* buffer, unsigned int unit, bool bigEndian) {
    buffer[bigEndian ? 0 : 1] = (unsigned char)(unit >> 8);
    buffer[bigEndian ? 1 : 0] = (unsigned char)(unit & 0xFF);
}

bool isHigh(unsigned int unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLow(unsigned int unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

unsigned int combine(unsigned int high, unsigned int low) {
    return 0x10000 + (((high & 0x3FF) << 10) | (low & 0x3FF));
}

}  // namespace

// ---------------------------------------------------------------------------
// KUnicode

kerr_t KUnicode::set(unsigned int value) {
    if (value < LIMIT) {
        m_value = value;
        return KCHAR_OK;
    }
    m_value = REPLACEMENT;
    return KCHAR_E_RANGE;
}

kerr_t KUnicode::fromWChar(wchar_t value) { return set((unsigned int)value); }

kerr_t KUnicode::fromWChar(wchar_t first, wchar_t second, unsigned int* count) {
    if (isHigh((unsigned int)first) && isLow((unsigned int)second)) {
        m_value = combine((unsigned int)first, (unsigned int)second);
        setCount(count, 2);
        return KCHAR_R_SURROGATE;
    }
    setCount(count, 1);
    return fromWChar(first);
}

kerr_t KUnicode::fromLatin1(char value) {
    const unsigned char b = (unsigned char)value;
    if (b < 0x80) {
        m_value = b;
        return KCHAR_OK;
    }
    m_value = REPLACEMENT;
    return KCHAR_E_RANGE;
}

kerr_t KUnicode::fromAscii(char value) {
    const kerr_t r = fromLatin1(value);
    return r == KCHAR_OK ? r : KCHAR_E_NOT_REPRESENTABLE;
}

kerr_t KUnicode::fromUTF8(const unsigned char* bytes, unsigned int length, unsigned int* count) {
    m_value = REPLACEMENT;
    unsigned int v = 0;
    unsigned int n = 0;
    const kerr_t r = decodeUtf8(bytes, length, v, n);
    setCount(count, n);
    if (KLIB_FAILED(r)) return r;
    return set(v);
}

kerr_t KUnicode::fromUTF16(const unsigned char* bytes, unsigned int length, unsigned int* count,
                           bool bigEndian) {
    m_value = REPLACEMENT;
    setCount(count, 0);
    if (!bytes) return KCHAR_E_NULL;
    if (length < 2) return KCHAR_E_SHORT;
    const unsigned int unit = readUnit(bytes, bigEndian);
    if (isLow(unit)) {
        setCount(count, 1);
        return KCHAR_E_MALFORMED;
    }
    if (!isHigh(unit)) {
        m_value = unit;
        setCount(count, 2);
        return KCHAR_OK;
    }
    if (length < 4) return KCHAR_E_SHORT;
    // The second unit is taken whatever it is.
    m_value = combine(unit, readUnit(bytes + 2, bigEndian));
    setCount(count, 4);
    return KCHAR_OK;
}

kerr_t KUnicode::fromUTF16BE(const unsigned char* bytes, unsigned int length, unsigned int* count) {
    return fromUTF16(bytes, length, count, true);
}

kerr_t KUnicode::fromUTF16LE(const unsigned char* bytes, unsigned int length, unsigned int* count) {
    return fromUTF16(bytes, length, count, false);
}

kerr_t KUnicode::fromMBCS(const unsigned char*, unsigned int) { return KCHAR_E_NOT_SUPPORTED; }

kerr_t KUnicode::toAscii(char& out, char substitute) const {
    if (m_value < 0x80) {
        out = (char)m_value;
        return KCHAR_OK;
    }
    out = substitute;
    return KCHAR_E_NOT_REPRESENTABLE;
}

kerr_t KUnicode::toLatin1(char& out, char substitute) const {
    if (m_value < 0x100) {
        out = (char)(unsigned char)m_value;
        return KCHAR_OK;
    }
    out = substitute;
    return KCHAR_E_NOT_REPRESENTABLE;
}

kerr_t KUnicode::toWChar(wchar_t& out) const {
    out = (wchar_t)m_value;
    return KCHAR_OK;
}

kerr_t KUnicode::toWChar(wchar_t& first, wchar_t& second, unsigned int* count) const {
    // Wide characters are 32-bit here: every code point fits in one.
    first = (wchar_t)m_value;
    second = 0;
    setCount(count, 1);
    return KCHAR_OK;
}

kerr_t KUnicode::toUTF8(unsigned char* buffer, unsigned int size, unsigned int* count) const {
    return encodeUtf8(m_value, utf8Length(m_value), buffer, size, count);
}

kerr_t KUnicode::toUTF16(unsigned char* buffer, unsigned int size, unsigned int* count,
                         bool bigEndian) const {
    setCount(count, 0);
    if (!buffer) return KCHAR_E_NULL;
    if (m_value > 0xFFFF) {
        if (size < 4) return KCHAR_E_BUFFER_SMALL;
        const unsigned int v = m_value - 0x10000;
        writeUnit(buffer, 0xD800 + (v >> 10), bigEndian);
        writeUnit(buffer + 2, 0xDC00 + (v & 0x3FF), bigEndian);
        setCount(count, 4);
        return KCHAR_OK;
    }
    if (size < 2) return KCHAR_E_BUFFER_SMALL;
    writeUnit(buffer, m_value, bigEndian);
    setCount(count, 2);
    return KCHAR_OK;
}

kerr_t KUnicode::toUTF16BE(unsigned char* buffer, unsigned int size, unsigned int* count) const {
    return toUTF16(buffer, size, count, true);
}

kerr_t KUnicode::toUTF16LE(unsigned char* buffer, unsigned int size, unsigned int* count) const {
    return toUTF16(buffer, size, count, false);
}

kerr_t KUnicode::toMBCS(unsigned char*, unsigned int, unsigned int* count) const {
    setCount(count, 0);
    return KCHAR_E_NOT_SUPPORTED;
}

bool KUnicode::isBlank() const { return asciiBlank(m_value); }
bool KUnicode::isSpace() const { return asciiSpace(m_value); }
bool KUnicode::isPunct() const { return asciiPunct(m_value); }
bool KUnicode::isDigit() const { return asciiDigit(m_value); }
bool KUnicode::isHexDigit() const { return asciiHexDigit(m_value); }
bool KUnicode::isAlNum() const { return asciiAlnum(m_value); }
bool KUnicode::isAlphabet() const { return asciiAlpha(m_value); }
bool KUnicode::isUpper() const { return asciiUpper(m_value); }
bool KUnicode::isLower() const { return asciiLower(m_value); }
bool KUnicode::isPrint() const { return m_value > 127 || asciiPrint(m_value); }

KUnicode& KUnicode::toUpper() {
    m_value = asciiToUpper(m_value);
    return *this;
}

KUnicode& KUnicode::toLower() {
    m_value = asciiToLower(m_value);
    return *this;
}

KUnicode KUnicode::getUpperChar() const { return KUnicode(asciiToUpper(m_value)); }
KUnicode KUnicode::getLowerChar() const { return KUnicode(asciiToLower(m_value)); }

// ---------------------------------------------------------------------------
// KChar

kerr_t KChar::set(unsigned int value) {
    if (value <= 0xFF) {
        m_value = (unsigned char)value;
        return KCHAR_OK;
    }
    m_value = REPLACEMENT;
    return KCHAR_E_RANGE;
}

kerr_t KChar::fromWChar(wchar_t value) { return set((unsigned int)value); }

kerr_t KChar::fromWChar(wchar_t first, wchar_t second, unsigned int* count) {
    if (isHigh((unsigned int)first) && isLow((unsigned int)second)) {
        m_value = REPLACEMENT;
        setCount(count, 2);
        return KCHAR_R_SURROGATE;
    }
    setCount(count, 1);
    return fromWChar(first);
}

kerr_t KChar::fromLatin1(char value) {
    const unsigned char b = (unsigned char)value;
    if (b < 0x80) {
        m_value = b;
        return KCHAR_OK;
    }
    m_value = REPLACEMENT;
    return KCHAR_E_RANGE;
}

kerr_t KChar::fromAscii(char value) {
    const kerr_t r = fromLatin1(value);
    return r == KCHAR_OK ? r : KCHAR_E_NOT_REPRESENTABLE;
}

kerr_t KChar::fromUTF8(const unsigned char* bytes, unsigned int length, unsigned int* count) {
    m_value = REPLACEMENT;
    unsigned int v = 0;
    unsigned int n = 0;
    const kerr_t r = decodeUtf8(bytes, length, v, n);
    setCount(count, n);
    if (KLIB_FAILED(r)) return r;
    return set(v);
}

kerr_t KChar::fromUTF16(const unsigned char* bytes, unsigned int length, unsigned int* count,
                        bool bigEndian) {
    m_value = REPLACEMENT;
    setCount(count, 0);
    if (!bytes) return KCHAR_E_NULL;
    if (length < 2) return KCHAR_E_SHORT;
    const unsigned int unit = readUnit(bytes, bigEndian);
    if (isLow(unit)) {
        setCount(count, 1);
        return KCHAR_E_MALFORMED;
    }
    if (!isHigh(unit)) {
        setCount(count, 2);
        return set(unit);
    }
    if (length < 4) return KCHAR_E_SHORT;
    // A pair is consumed whole; no 8-bit character lies beyond U+FFFF.
    setCount(count, 4);
    return KCHAR_E_RANGE;
}

kerr_t KChar::fromUTF16BE(const unsigned char* bytes, unsigned int length, unsigned int* count) {
    return fromUTF16(bytes, length, count, true);
}

kerr_t KChar::fromUTF16LE(const unsigned char* bytes, unsigned int length, unsigned int* count) {
    return fromUTF16(bytes, length, count, false);
}

kerr_t KChar::fromMBCS(const unsigned char*, unsigned int) { return KCHAR_E_NOT_SUPPORTED; }

kerr_t KChar::toAscii(char& out, char substitute) const {
    if (m_value < 0x80) {
        out = (char)m_value;
        return KCHAR_OK;
    }
    out = substitute;
    return KCHAR_E_NOT_REPRESENTABLE;
}

kerr_t KChar::toLatin1(char& out, char) const {
    out = (char)m_value;
    return KCHAR_OK;
}

kerr_t KChar::toWChar(wchar_t& out) const {
    out = (wchar_t)m_value;
    return KCHAR_OK;
}

kerr_t KChar::toWChar(wchar_t& first, wchar_t& second, unsigned int* count) const {
    first = (wchar_t)m_value;
    second = 0;
    setCount(count, 1);
    return KCHAR_OK;
}

kerr_t KChar::toUTF8(unsigned char* buffer, unsigned int size, unsigned int* count) const {
    return encodeUtf8(m_value, m_value < 0x80 ? 1 : 2, buffer, size, count);
}

kerr_t KChar::toUTF16(unsigned char* buffer, unsigned int size, unsigned int* count,
                      bool bigEndian) const {
    setCount(count, 0);
    if (!buffer) return KCHAR_E_NULL;
    if (size < 2) return KCHAR_E_BUFFER_SMALL;
    writeUnit(buffer, m_value, bigEndian);
    setCount(count, 2);
    return KCHAR_OK;
}

kerr_t KChar::toUTF16BE(unsigned char* buffer, unsigned int size, unsigned int* count) const {
    return toUTF16(buffer, size, count, true);
}

kerr_t KChar::toUTF16LE(unsigned char* buffer, unsigned int size, unsigned int* count) const {
    return toUTF16(buffer, size, count, false);
}

kerr_t KChar::toMBCS(unsigned char*, unsigned int, unsigned int* count) const {
    setCount(count, 0);
    return KCHAR_E_NOT_SUPPORTED;
}

bool KChar::isBlank() const { return asciiBlank(m_value); }
bool KChar::isSpace() const { return asciiSpace(m_value); }
bool KChar::isPunct() const { return asciiPunct(m_value); }
bool KChar::isDigit() const { return asciiDigit(m_value); }
bool KChar::isHexDigit() const { return asciiHexDigit(m_value); }
bool KChar::isAlNum() const { return asciiAlnum(m_value); }
bool KChar::isAlphabet() const { return asciiAlpha(m_value); }
bool KChar::isUpper() const { return asciiUpper(m_value); }
bool KChar::isLower() const { return asciiLower(m_value); }
bool KChar::isPrint() const { return m_value > 127 || asciiPrint(m_value); }

KChar& KChar::toUpper() {
    m_value = (unsigned char)asciiToUpper(m_value);
    return *this;
}

KChar& KChar::toLower() {
    m_value = (unsigned char)asciiToLower(m_value);
    return *this;
}

KChar KChar::getUpperChar() const { return KChar(asciiToUpper(m_value)); }
KChar KChar::getLowerChar() const { return KChar(asciiToLower(m_value)); }

}  // namespace KLIB
