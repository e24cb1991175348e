// Node names and "/"-separated address texts.
#ifndef MMS_STRINGCONVERTER_H
#define MMS_STRINGCONVERTER_H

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
