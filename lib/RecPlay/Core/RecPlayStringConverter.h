// Conversion between the board's UTF-16 texts and the UTF-8 the recorder keeps.
#ifndef RECPLAY_CORE_RECPLAYSTRINGCONVERTER_H
#define RECPLAY_CORE_RECPLAYSTRINGCONVERTER_H

#include <stdint.h>

#include <string>

#include "RecPlay/Core/RecPlayTypes.h"

namespace RecPlay {

class RecPlayStringConverter {
public:
    // `count` 16-bit units at `data` (2 x count bytes) to UTF-8, up to a unit 0.
    // A unpaired surrogate becomes U+FFFD. Fails, leaving `out` unchanged, for
    // null data, an unknown type, an empty text or a cut last character.
    static uint32_t utf16to8(std::string& out, const unsigned char* data, unsigned count, UTF16TYPE type);
    // NUL-terminated UTF-8 of at most maxChars characters to little-endian
    // UTF-16 with a 16-bit zero terminator in `outLength` bytes. Fails when the
    // text does not fit whole; what fitted is then written and terminated.
    static uint32_t utf8to16(unsigned char* out, unsigned outLength, const unsigned char* utf8, unsigned maxChars);
    // True when the bytes are well-formed UTF-8 (shortest forms, no surrogates,
    // nothing above U+10FFFF) without control characters.
    static bool isPrintableUtf8(const char* text, size_t length);
};

}  // namespace RecPlay

#endif
