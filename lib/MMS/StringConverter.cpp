#include "MMS/StringConverter.h"

#include <string.h>

#include "MMS/MMSStatus.h"
#include "MMS/MMSSystem.h"

namespace MMS {

namespace {
const char kSeparator = '/';
}

kerr_t StringConverter::nodeNameCopy(char* destination, const char* name) {
    if (!destination || !name) return MMS_E_ARG;
    unsigned int n = mmsStrnlen(name, MMS_NAME_SIZE);
    if (n == 0 || n >= MMS_NAME_SIZE) return MMS_E_ARG;
    memcpy(destination, name, n);
    destination[n] = '\0';
    return 0;
}

kerr_t StringConverter::separatorCounter(unsigned int* count, unsigned int length, const char* text) {
    if (!count) return MMS_E_ARG;
    unsigned int n = 0;
    if (text) {
        while (n < length && text[n] == kSeparator) ++n;
        if (n == length || text[n] == '\0') n = length;
    } else {
        n = length;
    }
    *count = n;
    return 0;
}

kerr_t StringConverter::getAddressFirstNameSize(unsigned int* nameLength, unsigned int* consumed, const char* text,
                                                unsigned int length) {
    if (!nameLength || !consumed || !text || length == 0) return MMS_E_ARG;
    unsigned int n = 0;
    while (n < length && text[n] != kSeparator && text[n] != '\0') ++n;
    *nameLength = n;
    // The separators behind the name; nothing after them (or no separator at
    // all) consumes the whole text.
    unsigned int separators = 0;
    separatorCounter(&separators, length - n, text + n);
    *consumed = n + separators;
    return 0;
}

kerr_t StringConverter::getRootName(const char** rootName, unsigned int* rootLength, const char** rest,
                                    unsigned int* restLength, const char* text, unsigned int length) {
    if (!rootName || !rootLength || !rest || !restLength) return MMS_E_ARG;
    if (!text && length != 0) return MMS_E_NOT_FOUND;
    *rootName = nullptr;
    *rootLength = 0;
    *rest = nullptr;
    *restLength = 0;
    if (length == 0 || text[0] == '\0') return 0;
    unsigned int chars = mmsStrnlen(text, length);
    unsigned int count = chars + (chars < length ? 1 : 0);
    if (text[0] != kSeparator) {
        *rest = text;
        *restLength = count;
        return 0;
    }
    unsigned int skip = 0;
    while (skip < count && text[skip] == kSeparator) ++skip;
    const char* name = text + skip;
    unsigned int remaining = count - skip;
    unsigned int nameLength = 0, consumed = 0;
    kerr_t rc = getAddressFirstNameSize(&nameLength, &consumed, name, remaining);
    if (rc < 0) return rc;
    if (nameLength == 0) return MMS_E_ARG;  // separators only
    *rootName = name;
    *rootLength = nameLength;
    if (consumed < remaining && name[consumed] != '\0') {
        *rest = name + consumed;
        *restLength = remaining - consumed;
    }
    return 0;
}

kerr_t StringConverter::appendStringAddress(char* buffer, unsigned int bufferSize, const char* name,
                                            bool leadingSeparator) {
    if (!buffer || !name) return MMS_E_ARG;
    unsigned int current = mmsStrnlen(buffer, bufferSize);
    unsigned int nameLength = mmsStrnlen(name, MMS_NAME_SIZE);
    bool separator = current != 0 || leadingSeparator;
    unsigned long long need = (unsigned long long)current + nameLength + 1 + (separator ? 1 : 0);
    // Room for the separator, the name and the terminator the caller zeroed.
    if (need > bufferSize) return MMS_E_ARG;
    if (separator) buffer[current++] = kSeparator;
    memcpy(buffer + current, name, nameLength);
    return 0;
}

kerr_t StringConverter::getAddressSize(unsigned int* size, const char* name, bool leadingSeparator) {
    if (!size || !name) return MMS_E_ARG;
    unsigned int n = *size;
    n = n ? n + 1 : (leadingSeparator ? 1u : 0u);
    *size = n + mmsStrnlen(name, MMS_NAME_SIZE);
    return 0;
}

}  // namespace MMS
