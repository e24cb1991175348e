/*
 * Translates between OSC address texts and OscCommandData in both directions. Parsing cuts the
 * text at its slashes, sorts the parts after the command into address words and up to two indices,
 * and then shifts the indices to count from 0; building reverses this. Both directions read
 * indices through oscReadDecimal, so they share its limits.
 */
#include "OSCServer/OscCore/OscAddress.h"

#include <vector>

namespace KOSC {

const char* const OSC_ADDRESS_PREFIX = "/kosc:";

namespace {

// Must equal the length of OSC_ADDRESS_PREFIX, because parsing of the kind starts at this offset.
const size_t kOscPrefixLength = 6;

// Accepts a leading minus so that "-1" is taken as an index and then refused with origin 1,
// instead of joining the address. A lone "-" is a word.
bool isIndexPart(const std::string& part) {
    size_t i = 0;
    if (i < part.size() && part[i] == '-') ++i;
    if (i == part.size()) return false;
    for (; i < part.size(); ++i) {
        if (part[i] < '0' || part[i] > '9') return false;
    }
    return true;
}

// Stored from 0: the wire value minus 1; an unusable value empties the text.
bool indexFromWire(std::string& text) {
    // "1" becomes "0", while "0", "-1" and "4294967296" fail.
    uint32_t value = 0;
    if (!oscReadDecimal(text, value) || value == 0) {
        text.clear();
        return false;
    }
    text = std::to_string(value - 1);
    return true;
}

std::string indexToWire(const std::string& text, NetworkOrigin origin) {
    if (origin != NETWORK_ORIGIN_1) return text;
    uint32_t value = 0;
    // 0xFFFFFFFF has no successor in 32 bits, so it yields an empty text, which the caller treats
    // as no index.
    if (!oscReadDecimal(text, value) || value == 0xFFFFFFFFu) return std::string();
    return std::to_string((unsigned long)value + 1);
}

}  // namespace

bool oscReadDecimal(const std::string& text, uint32_t& value) {
    // Ten digits are enough for 4294967295 and cannot overflow the 64-bit sum. value is written
    // only on success.
    if (text.empty() || text.size() > 10) return false;
    uint64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (uint64_t)(c - '0');
    }
    if (v > 0xFFFFFFFFull) return false;
    value = (uint32_t)v;
    return true;
}

// With origin 1, "/kosc:get/a/b/c/5/2" gives kind "get", command "a", address "b/c", x "4" and y
// "1".
int32_t addressPatternToCommand(const std::string& pattern, OscCommandData& data, int32_t& error,
                                NetworkOrigin origin) {
    data = OscCommandData();
    error = 0;
    if (pattern.size() <= 5 || pattern.compare(0, kOscPrefixLength, OSC_ADDRESS_PREFIX) != 0) {
        error = OSC_E_UNKNOWN_COMMAND;
        return (int32_t)0x80000000;
    }
    size_t pos = kOscPrefixLength;
    size_t slash = pattern.find('/', pos);
    data.kind = pattern.substr(pos, slash == std::string::npos ? std::string::npos : slash - pos);
    if (slash != std::string::npos) {
        pos = slash + 1;
        slash = pattern.find('/', pos);
        data.command = pattern.substr(pos, slash == std::string::npos ? std::string::npos : slash - pos);
        std::vector<std::string> parts;
        while (slash != std::string::npos) {
            pos = slash + 1;
            if (pos == pattern.size()) break;  // a trailing "/" adds nothing
            slash = pattern.find('/', pos);
            parts.push_back(pattern.substr(pos, slash == std::string::npos ? std::string::npos : slash - pos));
        }
        int indices = 0;
        for (size_t i = 0; i < parts.size(); ++i) {
            if (isIndexPart(parts[i])) {
                // Only the last two parts may be numbers: in 3/a/b the 3 has three parts left from
                // its place, so parsing stops there.
                if (parts.size() - i > 2) {
                    error = OSC_E_UNKNOWN_ADDRESS;
                    break;
                }
                (indices++ == 0 ? data.x : data.y) = parts[i];
                continue;
            }
            if (!data.address.empty()) data.address += '/';
            data.address += parts[i];
        }
    }
    if (origin == NETWORK_ORIGIN_1) {
        if (!data.x.empty() && !indexFromWire(data.x)) error = OSC_E_INVALID_ARGUMENT;
        if (!data.y.empty() && !indexFromWire(data.y)) error = OSC_E_INVALID_ARGUMENT;
    }
    // Checked last, so this error replaces an earlier one; the loop above lets empty parts through
    // without complaint.
    if (pattern.find("//") != std::string::npos) error = OSC_E_UNKNOWN_ADDRESS;
    return error == 0 ? 0 : (int32_t)0x80000000;
}

void commandToMessage(const OscCommandData& data, std::string& message, NetworkOrigin origin) {
    // One allocation: the prefix, the parts, their slashes and two indices.
    message.clear();
    // The 32 covers 6 prefix characters, 4 slashes and two indices of 10 digits, 30 in all.
    message.reserve(32 + data.kind.size() + data.command.size() + data.address.size());
    message += OSC_ADDRESS_PREFIX;
    message += data.kind;
    if (!data.command.empty()) {
        message += '/';
        message += data.command;
    }
    if (data.kind == "error") return;
    if (!data.address.empty()) {
        message += '/';
        message += data.address;
    }
    const std::string x = indexToWire(data.x, origin);
    // Without x, y is dropped too, since a lone y would be read back as x.
    if (x.empty()) return;
    message += '/';
    message += x;
    const std::string y = indexToWire(data.y, origin);
    if (!y.empty()) {
        message += '/';
        message += y;
    }
}

}  // namespace KOSC
