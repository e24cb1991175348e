// Node names and "/"-separated address texts.
#ifndef MMS_STRINGCONVERTER_H
#define MMS_STRINGCONVERTER_H

#include <stddef.h>

#include "MMS/MMSStatus.h"
#include "klib/klib_status.h"

namespace MMS {

class StringConverter {
public:
    // Copies a name of 1 to 23 characters (counted on at most 24) with its
    // terminator into a 24-byte destination; else 0x80000002.
    static kerr_t nodeNameCopy(char* destination, const char* name);
    // Whether two names, each counted on at most 24 characters, are the same.
    // One pass up to the first difference or terminator: every root call
    // names its root, so this runs on every write and every step of a change
    // walk. Unrolled: a usual name is a few characters, and the count and
    // its test would be half of each step.
    static bool isSameName(const char* first, const char* second) {
        if (!first || !second) return (!first || !*first) && (!second || !*second);
#pragma GCC unroll 24
        for (unsigned int k = 0; k < MMS_NAME_SIZE; ++k) {
            if (first[k] != second[k]) return false;
            if (first[k] == '\0') return true;
        }
        return true;
    }
    // Whether name is the stored name of `length` (1 to 23) characters: its
    // characters are compared in order, each only once those before it have
    // matched the stored ones (none of which is a terminator), so no byte past
    // the caller's terminator is read; the count known, each is one compare.
    __attribute__((always_inline)) static bool isStoredName(const char* stored, unsigned int length, const char* name) {
        const size_t end = length;  // indexes as wide as the address: one addressing mode each
        switch (length) {
#define MMS_NAME_BYTE(n)                                                   \
    case n:                                                                \
        if (name[end - n] != stored[end - n]) return false;                \
        [[fallthrough]];
            MMS_NAME_BYTE(23) MMS_NAME_BYTE(22) MMS_NAME_BYTE(21) MMS_NAME_BYTE(20) MMS_NAME_BYTE(19)
            MMS_NAME_BYTE(18) MMS_NAME_BYTE(17) MMS_NAME_BYTE(16) MMS_NAME_BYTE(15) MMS_NAME_BYTE(14)
            MMS_NAME_BYTE(13) MMS_NAME_BYTE(12) MMS_NAME_BYTE(11) MMS_NAME_BYTE(10) MMS_NAME_BYTE(9)
            MMS_NAME_BYTE(8) MMS_NAME_BYTE(7) MMS_NAME_BYTE(6) MMS_NAME_BYTE(5) MMS_NAME_BYTE(4)
            MMS_NAME_BYTE(3) MMS_NAME_BYTE(2)
#undef MMS_NAME_BYTE
        case 1:
            if (name[end - 1] != stored[end - 1]) return false;
            return name[end] == '\0';
        default:
            return isSameName(stored, name);
        }
    }
    // Splits an optional leading root name ("/Root/rest") off an address text.
    static kerr_t getRootName(const char** rootName, unsigned int* rootLength, const char** rest,
                              unsigned int* restLength, const char* text, unsigned int length);
    // Number of separators at the start; the whole length for an empty text or
    // one of separators only.
    static kerr_t separatorCounter(unsigned int* count, unsigned int length, const char* text);
    // Length of the first name and the characters to consume (the name and the
    // separators after it; the whole length when nothing but separators follows).
    static kerr_t getAddressFirstNameSize(unsigned int* nameLength, unsigned int* consumed, const char* text,
                                          unsigned int length);
    // Appends "/" (when the text is not empty or the flag is set) and the name;
    // writes no terminator, so the buffer must come zero-filled.
    static kerr_t appendStringAddress(char* buffer, unsigned int bufferSize, const char* name, bool leadingSeparator);
    // The length appendStringAddress would make of a text of *size characters.
    static kerr_t getAddressSize(unsigned int* size, const char* name, bool leadingSeparator);
};

}  // namespace MMS

#endif
