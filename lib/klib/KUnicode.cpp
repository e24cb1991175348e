/*
 * Converts single characters between a stored code point and UTF-8, UTF-16, wide, Latin-1 and
 * ASCII forms. The helpers in the unnamed namespace work on plain integers and know nothing of a
 * character type's range. Decoded values pass through setDecoded to set, which compares them with
 * D::LIMIT and stores D::REPLACEMENT for those that do not fit. Encoding runs the other way, from
 * m_value straight into a helper. The template bodies live here, so the two instantiations at the
 * end supply the code that users link to.
 */
#include "klib/KUnicode.h"

#include "klib/klib_string.h"

namespace KLIB {

namespace {

// Lets callers pass a null count when they do not need to know how far to advance.
void setCount(unsigned int* count, unsigned int n) {
    if (count) *count = n;
}

// One UTF-8 sequence in the RFC 2279 layout (up to 6 bytes). Overlong forms are
// accepted and further bytes are only checked for 0; the range check is the
// caller's, since the two character types have different ranges. Never reads
// beyond `length` bytes.
kerr_t decodeUtf8(const unsigned char* bytes, unsigned int length, unsigned int& value,
                  unsigned int& count) {
    // Null and short input leave the count at 0, meaning nothing was consumed; malformed input
    // sets it to 1, so a caller can step over the bad byte.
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
    // Catches bytes that cannot start a sequence here: the continuation bytes 0x80 to 0xBF, then
    // 0xC0, 0xC1, 0xFE and 0xFF.
    if (first < 0xC2 || first >= 0xFE) {
        count = 1;
        return KCHAR_E_MALFORMED;
    } else if (first < 0xE0) {
        // The mask keeps the payload bits of the first byte. Each longer form has one bit less:
        // five here, one in the six-byte form.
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
    // Must come before the loop, which reads up to bytes[n - 1] without looking at the length
    // again.
    if (length < n) return KCHAR_E_SHORT;
    unsigned int v = first & mask;
    for (unsigned int i = 1; i < n; ++i) {
        // A zero is taken as the end of the text and not as part of the sequence. With a count of
        // 1, a caller that steps on by the count still meets the zero.
        if (bytes[i] == 0) {
            count = 1;
            return KCHAR_E_MALFORMED;
        }
        // Each further byte adds six bits. For E2 82 AC the first byte gives 2, the second makes
        // it 0x82 and the third 0x20AC.
        v = (v << 6) | (bytes[i] & 0x3Fu);
    }
    value = v;
    count = n;
    return KCHAR_OK;
}

// Bytes the value takes in the RFC 2279 layout (1 to 6).
unsigned int utf8Length(unsigned int v) {
    // The limits follow from the payload bits of each length: 7, 11, 16, 21, 26 and 31.
    if (v < 0x80) return 1;
    if (v < 0x800) return 2;
    if (v < 0x10000) return 3;
    if (v < 0x200000) return 4;
    if (v < 0x4000000) return 5;
    return 6;
}

// The size is checked before the first write, so a buffer that is too small stays unchanged and
// the count is 0.
kerr_t encodeUtf8(unsigned int v, unsigned char* buffer, unsigned int size, unsigned int* count) {
    setCount(count, 0);
    if (!buffer) return KCHAR_E_NULL;
    const unsigned int n = utf8Length(v);
    if (size < n) return KCHAR_E_BUFFER_SMALL;
    if (n == 1) {
        buffer[0] = (unsigned char)v;
    } else {
        // Indexed by the sequence length; entries 0 and 1 are placeholders, since one-byte values
        // take the branch above.
        static const unsigned char lead[7] = {0, 0, 0xC0, 0xE0, 0xF0, 0xF8, 0xFC};
        // Runs from the last byte to the first because the lowest six bits go last. For 0x20AC it
        // writes AC, then 82, and leaves v at 2, which joins 0xE0 to give the first byte E2.
        for (unsigned int i = n - 1; i > 0; --i) {
            buffer[i] = (unsigned char)(0x80 | (v & 0x3F));
            v >>= 6;
        }
        buffer[0] = (unsigned char)(lead[n] | v);
    }
    setCount(count, n);
    return KCHAR_OK;
}

// Assembles the unit from single bytes, so neither the alignment of the buffer nor the byte order
// of the host matters.
unsigned int readUnit(const unsigned char* bytes, bool bigEndian) {
    return bigEndian ? (unsigned int)(bytes[0] << 8 | bytes[1]) : (unsigned int)(bytes[1] << 8 | bytes[0]);
}

void writeUnit(unsigned char* buffer, unsigned int unit, bool bigEndian) {
    buffer[bigEndian ? 0 : 1] = (unsigned char)(unit >> 8);
    buffer[bigEndian ? 1 : 0] = (unsigned char)(unit & 0xFF);
}

bool isHigh(unsigned int unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLow(unsigned int unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Each half carries ten bits: 0xD83D gives 0x3D and 0xDE00 gives 0x200, which together make
// 0xF600, and the offset makes 0x1F600. The masks let any second unit through, so callers that
// care must test it with isLow first.
unsigned int combine(unsigned int high, unsigned int low) {
    return 0x10000 + (((high & 0x3FF) << 10) | (low & 0x3FF));
}

// One UTF-16 character; a lone low surrogate is malformed, the unit after a high
// one is taken whatever it is. As decodeUtf8, the range check is the caller's.
kerr_t decodeUtf16(const unsigned char* bytes, unsigned int length, bool bigEndian,
                   unsigned int& value, unsigned int& count) {
    count = 0;
    if (!bytes) return KCHAR_E_NULL;
    if (length < 2) return KCHAR_E_SHORT;
    const unsigned int unit = readUnit(bytes, bigEndian);
    if (isLow(unit)) {
        count = 1;
        return KCHAR_E_MALFORMED;
    }
    if (!isHigh(unit)) {
        value = unit;
        count = 2;
        return KCHAR_OK;
    }
    // A high surrogate needs its second unit. The count stays 0, so the caller can try again from
    // the same position with more bytes.
    if (length < 4) return KCHAR_E_SHORT;
    value = combine(unit, readUnit(bytes + 2, bigEndian));
    count = 4;
    return KCHAR_OK;
}

kerr_t encodeUtf16(unsigned int v, unsigned char* buffer, unsigned int size, unsigned int* count,
                   bool bigEndian) {
    setCount(count, 0);
    if (!buffer) return KCHAR_E_NULL;
    if (v > 0xFFFF) {
        if (size < 4) return KCHAR_E_BUFFER_SMALL;
        // Takes off the offset that combine adds. 0x1F600 becomes 0xF600, whose upper bits 0x3D
        // give 0xD83D and whose low ten bits 0x200 give 0xDE00.
        v -= 0x10000;
        writeUnit(buffer, 0xD800 + (v >> 10), bigEndian);
        writeUnit(buffer + 2, 0xDC00 + (v & 0x3FF), bigEndian);
        setCount(count, 4);
        return KCHAR_OK;
    }
    if (size < 2) return KCHAR_E_BUFFER_SMALL;
    writeUnit(buffer, v, bigEndian);
    setCount(count, 2);
    return KCHAR_OK;
}

// The value as one byte of a code below `limit`, else the substitute.
kerr_t toByte(unsigned int v, unsigned int limit, char& out, char substitute) {
    // `out` is written on both paths, so a caller may ignore the result and still have a usable
    // byte. The limit is exclusive: 0x80 for ASCII, 0x100 for Latin-1.
    if (v < limit) {
        out = (char)(unsigned char)v;
        return KCHAR_OK;
    }
    out = substitute;
    return KCHAR_E_NOT_REPRESENTABLE;
}

}  // namespace

// A value out of range replaces the old content too, so the character does not keep a stale value
// after a failure.
template <class D, typename V>
kerr_t KCharBase<D, V>::set(unsigned int value) {
    if (value < D::LIMIT) {
        m_value = (V)value;
        return KCHAR_OK;
    }
    m_value = D::REPLACEMENT;
    return KCHAR_E_RANGE;
}

template <class D, typename V>
kerr_t KCharBase<D, V>::setDecoded(kerr_t result, unsigned int value, unsigned int n,
                                   unsigned int* count) {
    // Stored before the range check in set, so a well-formed sequence whose value the type cannot
    // hold still reports its full length and can be skipped.
    setCount(count, n);
    if (KLIB_FAILED(result)) {
        m_value = D::REPLACEMENT;
        return result;
    }
    return set(value);
}

// Where wchar_t is signed, the cast turns a negative value into a large unsigned one before set
// compares it with the limit.
template <class D, typename V>
kerr_t KCharBase<D, V>::fromWChar(wchar_t value) {
    return set((unsigned int)value);
}

// Joins two wide characters only when they form a high and low pair; otherwise the first is stored
// alone and the second is left for the next call. KString::assignWide passes 0 as the second at
// the end of its text, which can never complete a pair.
template <class D, typename V>
kerr_t KCharBase<D, V>::fromWChar(wchar_t first, wchar_t second, unsigned int* count) {
    if (isHigh((unsigned int)first) && isLow((unsigned int)second)) {
        // The pair is consumed even when its code point is out of the type's range.
        set(combine((unsigned int)first, (unsigned int)second));
        setCount(count, 2);
        return KCHAR_R_SURROGATE;
    }
    setCount(count, 1);
    return fromWChar(first);
}

template <class D, typename V>
kerr_t KCharBase<D, V>::fromLatin1(char value) {
    // Only the ASCII half is taken.
    const unsigned char b = (unsigned char)value;
    if (b < 0x80) return set(b);
    m_value = D::REPLACEMENT;
    return KCHAR_E_RANGE;
}

// fromLatin1 already accepts just the ASCII half, so only the failure code differs here. The
// character holds D::REPLACEMENT after a failure.
template <class D, typename V>
kerr_t KCharBase<D, V>::fromAscii(char value) {
    const kerr_t r = fromLatin1(value);
    return r == KCHAR_OK ? r : KCHAR_E_NOT_REPRESENTABLE;
}

template <class D, typename V>
kerr_t KCharBase<D, V>::fromUTF8(const unsigned char* bytes, unsigned int length, unsigned int* count) {
    // Both start at 0 because decodeUtf8 does not assign the value when it fails.
    unsigned int v = 0, n = 0;
    const kerr_t r = decodeUtf8(bytes, length, v, n);
    return setDecoded(r, v, n, count);
}

// Differs from fromUTF16LE only in the flag that tells readUnit which byte comes first. On success
// the count is in bytes, 2 or 4, not in units.
template <class D, typename V>
kerr_t KCharBase<D, V>::fromUTF16BE(const unsigned char* bytes, unsigned int length, unsigned int* count) {
    unsigned int v = 0, n = 0;
    const kerr_t r = decodeUtf16(bytes, length, true, v, n);
    return setDecoded(r, v, n, count);
}

template <class D, typename V>
kerr_t KCharBase<D, V>::fromUTF16LE(const unsigned char* bytes, unsigned int length, unsigned int* count) {
    unsigned int v = 0, n = 0;
    const kerr_t r = decodeUtf16(bytes, length, false, v, n);
    return setDecoded(r, v, n, count);
}

// Leaves m_value as it was, unlike the other failing conversions, which store D::REPLACEMENT.
template <class D, typename V>
kerr_t KCharBase<D, V>::fromMBCS(const unsigned char*, unsigned int) {
    return KCHAR_E_NOT_SUPPORTED;
}

template <class D, typename V>
kerr_t KCharBase<D, V>::toAscii(char& out, char substitute) const {
    return toByte(m_value, 0x80, out, substitute);
}

template <class D, typename V>
kerr_t KCharBase<D, V>::toLatin1(char& out, char substitute) const {
    return toByte(m_value, 0x100, out, substitute);
}

template <class D, typename V>
kerr_t KCharBase<D, V>::toWChar(wchar_t& out) const {
    out = (wchar_t)m_value;
    return KCHAR_OK;
}

template <class D, typename V>
kerr_t KCharBase<D, V>::toWChar(wchar_t& first, wchar_t& second, unsigned int* count) const {
    // Wide characters are 32-bit here: every code point fits in one.
    first = (wchar_t)m_value;
    second = 0;
    setCount(count, 1);
    return KCHAR_OK;
}

// The count is the number of bytes written, or 0 on failure, so a caller can add it to its
// position without testing the result first.
template <class D, typename V>
kerr_t KCharBase<D, V>::toUTF8(unsigned char* buffer, unsigned int size, unsigned int* count) const {
    return encodeUtf8(m_value, buffer, size, count);
}

template <class D, typename V>
kerr_t KCharBase<D, V>::toUTF16BE(unsigned char* buffer, unsigned int size, unsigned int* count) const {
    return encodeUtf16(m_value, buffer, size, count, true);
}

template <class D, typename V>
kerr_t KCharBase<D, V>::toUTF16LE(unsigned char* buffer, unsigned int size, unsigned int* count) const {
    return encodeUtf16(m_value, buffer, size, count, false);
}

template <class D, typename V>
kerr_t KCharBase<D, V>::toMBCS(unsigned char*, unsigned int, unsigned int* count) const {
    // Reports 0 bytes, so a caller that advances by the count stays where it is.
    setCount(count, 0);
    return KCHAR_E_NOT_SUPPORTED;
}

template <class D, typename V> bool KCharBase<D, V>::isBlank() const { return klib_isblank(m_value); }
template <class D, typename V> bool KCharBase<D, V>::isSpace() const { return klib_isspace(m_value); }
template <class D, typename V> bool KCharBase<D, V>::isPunct() const { return klib_ispunct(m_value); }
template <class D, typename V> bool KCharBase<D, V>::isDigit() const { return klib_isdigit(m_value); }
template <class D, typename V> bool KCharBase<D, V>::isHexDigit() const { return klib_isxdigit(m_value); }
template <class D, typename V> bool KCharBase<D, V>::isAlNum() const { return klib_isalnum(m_value); }
template <class D, typename V> bool KCharBase<D, V>::isAlphabet() const { return klib_isalpha(m_value); }
template <class D, typename V> bool KCharBase<D, V>::isUpper() const { return klib_isupper(m_value); }
template <class D, typename V> bool KCharBase<D, V>::isLower() const { return klib_islower(m_value); }
template <class D, typename V> bool KCharBase<D, V>::isPrint() const {
    // klib_isprint sees only values up to 127; anything above, 0x80 included, counts as printable.
    return m_value > 127 || klib_isprint(m_value);
}

// Changes the character in place and returns it as the derived type, so calls can be chained. The
// cast relies on D being the class that derives from this base.
template <class D, typename V>
D& KCharBase<D, V>::toUpper() {
    m_value = (V)klib_toupper(m_value);
    return static_cast<D&>(*this);
}

template <class D, typename V>
D& KCharBase<D, V>::toLower() {
    m_value = (V)klib_tolower(m_value);
    return static_cast<D&>(*this);
}

// Works on a copy: this character keeps its case, where toUpper would change it.
template <class D, typename V>
D KCharBase<D, V>::getUpperChar() const {
    return D(klib_toupper(m_value));
}

template <class D, typename V>
D KCharBase<D, V>::getLowerChar() const {
    return D(klib_tolower(m_value));
}

// A character type added later needs its own line here, or its users will fail to link.
template class KCharBase<KUnicode, unsigned int>;
template class KCharBase<KChar, unsigned char>;

}  // namespace KLIB
