// A non-owning view of one word of a debug-console line; a null pointer means
// the word is absent. Conversions read from the first character; an absent
// word converts to 0.
#ifndef DBGC_CONSOLE_STRINGELEMENT_H
#define DBGC_CONSOLE_STRINGELEMENT_H

#include "klib/klib_status.h"

namespace DBGC {

class StringElement {
public:
    StringElement() = default;
    StringElement(const char* text) : m_text(text) {}  // NOLINT: words bind implicitly
    StringElement(const StringElement&) = default;
    StringElement& operator=(const StringElement&) = default;
    StringElement& operator=(const char* text) {
        m_text = text;
        return *this;
    }
    virtual ~StringElement() = default;

    const char* c_str() const { return m_text; }
    operator const char*() const { return m_text; }
    char operator*() const { return m_text ? m_text[0] : '\0'; }
    unsigned int length() const;

    unsigned int hex2UInt() const;
    unsigned int dec2UInt() const;
    unsigned int bit2UInt() const;
    int hex2Int() const;
    int dec2Int() const;
    int bit2Int() const;
    // 0x80000000 when absent or the conversion reports an error (overflow).
    kerr_t toUInt(int base, unsigned int* value) const;
    kerr_t toInt(int base, int* value) const;

    // Case-insensitive; false when either text is absent.
    bool operator==(const char* text) const;
    bool operator!=(const char* text) const { return !(*this == text); }
    bool isEqual(const char* text, bool caseSensitive) const;

private:
    const char* m_text = nullptr;
};

}  // namespace DBGC

#endif
