// Character value types of the base library: KUnicode (one Unicode code point)
// and its 8-bit twin KChar (one character of the Latin-1 range). Both share one
// interface: they classify, change case and convert one character at a time
// between code points and UTF-8, UTF-16 big/little endian, Latin-1, ASCII and
// wide characters. Plain values without virtual operations.
//
// Counts are bytes for byte encodings and units for wide characters; every count
// out-parameter may be null. Results are the status codes below.
#ifndef KLIB_KUNICODE_H
#define KLIB_KUNICODE_H

#include <wchar.h>

#include "klib/klib_status.h"

namespace KLIB {

// Results of the character conversions (the base library's shared codes).
enum : kerr_t {
    KCHAR_OK = KERR_OK,
    KCHAR_R_SURROGATE = KERR_R_SURROGATE,          // a wide surrogate pair was consumed
    KCHAR_E_NULL = KERR_INVALID_ARG,               // 0x80000001 null buffer
    KCHAR_E_BUFFER_SMALL = KERR_MALFORMED,         // 0x80000002 output buffer too small
    KCHAR_E_NOT_REPRESENTABLE = KERR_NULL,         // 0x80000003 not in ASCII / Latin-1
    KCHAR_E_SHORT = KERR_NOT_FOUND,                // 0x80000004 input too short, nothing consumed
    KCHAR_E_MALFORMED = KERR_CUT,                  // 0x80000005 malformed input
    KCHAR_E_RANGE = KERR_OUT_OF_RANGE,             // 0x80000007 out of the type's range, replaced
    KCHAR_E_NOT_SUPPORTED = KERR_NOT_SUPPORTED,    // 0x80000008
};

// The interface both types share, written once: the types differ only in their
// storage (Value) and in Derived::LIMIT, the first value they cannot hold, and
// Derived::REPLACEMENT, what a value out of range becomes. Defined for the two
// types in KUnicode.cpp.
template <class Derived, typename Value>
class KCharBase {
public:
    kerr_t set(unsigned int value);
    kerr_t fromWChar(wchar_t value);
    kerr_t fromWChar(wchar_t first, wchar_t second, unsigned int* count);
    kerr_t fromLatin1(char value);
    kerr_t fromAscii(char value);
    kerr_t fromUTF8(const unsigned char* bytes, unsigned int length, unsigned int* count);
    kerr_t fromUTF16BE(const unsigned char* bytes, unsigned int length, unsigned int* count);
    kerr_t fromUTF16LE(const unsigned char* bytes, unsigned int length, unsigned int* count);
    kerr_t fromMBCS(const unsigned char* bytes, unsigned int length);

    kerr_t toAscii(char& out, char substitute) const;
    kerr_t toLatin1(char& out, char substitute) const;
    kerr_t toWChar(wchar_t& out) const;
    kerr_t toWChar(wchar_t& first, wchar_t& second, unsigned int* count) const;
    kerr_t toUTF8(unsigned char* buffer, unsigned int size, unsigned int* count) const;
    kerr_t toUTF16BE(unsigned char* buffer, unsigned int size, unsigned int* count) const;
    kerr_t toUTF16LE(unsigned char* buffer, unsigned int size, unsigned int* count) const;
    kerr_t toMBCS(unsigned char* buffer, unsigned int size, unsigned int* count) const;

    bool isNull() const { return m_value == 0; }
    bool isBlank() const;
    bool isSpace() const;
    bool isPunct() const;
    bool isDigit() const;
    bool isHexDigit() const;
    bool isAlNum() const;
    bool isAlphabet() const;
    bool isUpper() const;
    bool isLower() const;
    bool isPrint() const;

    Derived& toUpper();
    Derived& toLower();
    Derived getUpperChar() const;
    Derived getLowerChar() const;

    Value get() const { return m_value; }

    bool operator==(const Derived& other) const { return m_value == other.get(); }
    bool operator!=(const Derived& other) const { return m_value != other.get(); }
    bool operator<(const Derived& other) const { return m_value < other.get(); }
    bool operator>(const Derived& other) const { return m_value > other.get(); }

protected:
    KCharBase() : m_value(0) {}

    Value m_value;

private:
    // Takes a decoder's result: its count, and its value or the replacement.
    kerr_t setDecoded(kerr_t result, unsigned int value, unsigned int n, unsigned int* count);
};

class KUnicode : public KCharBase<KUnicode, unsigned int> {
public:
    static constexpr unsigned int REPLACEMENT = 0xFFFD;
    static constexpr unsigned int LIMIT = 0x110000;  // first value that is no code point

    KUnicode() = default;
    KUnicode(unsigned int value) { set(value); }
    // An int literal is taken as a code point (keeps KUnicode(0x41) unambiguous).
    KUnicode(int value) { set((unsigned int)value); }
    KUnicode(wchar_t value) { fromWChar(value); }
    KUnicode(char value) { fromLatin1(value); }

    bool isHighSurrogate() const { return m_value >= 0xD800 && m_value <= 0xDBFF; }
    bool isLowSurrogate() const { return m_value >= 0xDC00 && m_value <= 0xDFFF; }
    bool isSurrogate() const { return m_value >= 0xD800 && m_value <= 0xDFFF; }
    static bool isHighSurrogate(unsigned short unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
    static bool isLowSurrogate(unsigned short unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }
    static bool isSurrogate(unsigned short unit) { return unit >= 0xD800 && unit <= 0xDFFF; }
};

// One 8-bit character (0 to 255); what it cannot hold becomes a blank.
class KChar : public KCharBase<KChar, unsigned char> {
public:
    static constexpr unsigned char REPLACEMENT = 0x20;
    static constexpr unsigned int LIMIT = 0x100;

    KChar() = default;
    KChar(unsigned int value) { set(value); }
    KChar(int value) { set((unsigned int)value); }
    KChar(wchar_t value) { fromWChar(value); }
    KChar(char value) { fromLatin1(value); }

    // An 8-bit character is never a surrogate.
    bool isHighSurrogate() const { return false; }
    bool isLowSurrogate() const { return false; }
    bool isSurrogate() const { return false; }
    static bool isHighSurrogate(unsigned short unit) { return KUnicode::isHighSurrogate(unit); }
    static bool isLowSurrogate(unsigned short unit) { return KUnicode::isLowSurrogate(unit); }
    static bool isSurrogate(unsigned short unit) { return KUnicode::isSurrogate(unit); }
};

extern template class KCharBase<KUnicode, unsigned int>;
extern template class KCharBase<KChar, unsigned char>;

}  // namespace KLIB

#endif
