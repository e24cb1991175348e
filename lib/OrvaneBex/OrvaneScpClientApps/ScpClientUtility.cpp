#include "OrvaneBex/OrvaneScpClientApps/ScpClientUtility.h"

#include <string.h>

#include "klib/klib_cfg.h"

namespace ScpCltUtil {

namespace {

const int32_t kCltUtilFailed = (int32_t)0x80000000;

bool isDroppedVersionChar(char c) { return c == '\t' || c == '\n' || c == ' '; }

// Whole field of decimal digits that fits 32 bits.
bool readVersionNumber(const char* text, uint32_t& out) {
    if (text[0] == '\0') return false;
    uint64_t v = 0;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p < '0' || *p > '9') return false;
        v = v * 10 + (uint64_t)(*p - '0');
        if (v > 0xFFFFFFFFull) return false;
    }
    out = (uint32_t)v;
    return true;
}

char loweredAscii(char c) { return c >= 'A' && c <= 'Z' ? (char)(c - 'A' + 'a') : c; }

}  // namespace

int32_t splitToSubStrings(char* buffer, uint32_t slotSize, uint32_t fieldCount, const char* source,
                          uint32_t sourceLength, const char* delimiters, uint32_t& consumed) {
    if (!buffer || !source || !delimiters || slotSize < 2 || fieldCount == 0 || sourceLength == 0) return kCltUtilFailed;
    for (uint32_t f = 0; f < fieldCount; ++f) buffer[f * slotSize] = '\0';
    uint32_t field = 0;
    uint32_t fill = 0;
    uint32_t i = 0;
    for (; i < sourceLength; ++i) {
        const char c = source[i];
        if (c == '\0') break;
        if (c == delimiters[field]) {
            buffer[field * slotSize + fill] = '\0';
            ++field;
            fill = 0;
            if (field >= fieldCount) break;
            continue;
        }
        if (isDroppedVersionChar(c)) continue;
        if (fill < slotSize - 1) {
            char* slot = buffer + field * slotSize;
            slot[fill++] = c;
            slot[fill] = '\0';
        }
    }
    consumed += i;
    return 0;
}

int32_t round(KVariant& out, const KVariant& value, const KVariant& minimum, const KVariant& maximum) {
    switch (value.getType()) {
    case 0: {
        const int32_t v = value.toInt32(), lo = minimum.toInt32(), hi = maximum.toInt32();
        int32_t r = v;
        if (lo <= hi) {
            if (v < lo) r = lo;
            else if (v > hi) r = hi;
        } else {
            if (v > lo) r = lo;
            else if (v < hi) r = hi;
        }
        if (r != v) out = (int)r;
        return r != v ? 1 : 0;
    }
    case 1: {
        const uint32_t v = value.toUInt32(), lo = minimum.toUInt32(), hi = maximum.toUInt32();
        uint32_t r = v;
        if (lo <= hi) {
            if (v < lo) r = lo;
            else if (v > hi) r = hi;
        } else {
            if (v > lo) r = lo;
            else if (v < hi) r = hi;
        }
        if (r != v) out = (unsigned int)r;
        return r != v ? 1 : 0;
    }
    case 3: {
        const float v = value.toFloat(), lo = minimum.toFloat(), hi = maximum.toFloat();
        // Not a number compares with nothing: it would pass any range.
        if (v != v) {
            out = lo;
            return 1;
        }
        float r = v;
        if (lo <= hi) {
            if (v < lo) r = lo;
            else if (v > hi) r = hi;
        } else {
            if (v > lo) r = lo;
            else if (v < hi) r = hi;
        }
        if (r != v) out = r;
        return (r - v > 0.05f || v - r > 0.05f) ? 1 : 0;
    }
    case 2: out = value; return 0;
    default: return kCltUtilFailed;
    }
}

int32_t entryAssociateTable(uint32_t, uint32_t) { return 0; }

int32_t parseParamSetVer(ORVANE::ParamSetVerList& versions, const char* text, uint32_t length) {
    versions.clear();
    if (versions.capacity() == 0) versions.reserve(1);
    if (!text || length < 2) return kCltUtilFailed;
    const size_t room = versions.capacity();
    uint32_t counted = 0;
    uint32_t pos = 0;
    while (pos < length) {
        char fields[4][PARAMSETVER_FIELD_BYTES];
        uint32_t consumed = 0;
        (void)splitToSubStrings(&fields[0][0], PARAMSETVER_FIELD_BYTES, 4, text + pos, length - pos, ":..,",
                                consumed);
        ORVANE::ParamSetVer entry;
        if (readVersionNumber(fields[1], entry.major) && readVersionNumber(fields[2], entry.minor) &&
            readVersionNumber(fields[3], entry.sub)) {
            (void)entry.name.setString(fields[0], PARAMSETVER_FIELD_BYTES - 1);
            if (counted < room) {
                versions.push_back(entry);
            } else {
                // The name is the device's text: made fit for one log line.
                K_LOG("[W] parseParamSetVer: overflow : [%-5s] [%d].[%d].[%d].\n", KLIB::LogText(fields[0]).c_str(),
                      (int)entry.major, (int)entry.minor, (int)entry.sub);
            }
            ++counted;
        }
        pos += consumed;
        if (pos >= length || text[pos] == '\0') break;
        ++pos;
    }
    return versions.empty() ? kCltUtilFailed : 0;
}

int32_t compareParamSetVer(const ORVANE::ParamSetVer& left, const ORVANE::ParamSetVer& right) {
    if (left.name.getType() != 2) return ORVANE::PSV_NOT_TEXT;
    const char* l = left.name.toString();
    return compareParamSetVer(l ? l : "", left.major, left.minor, left.sub, right);
}

int32_t compareParamSetVer(const char* leftName, uint32_t major, uint32_t minor, uint32_t sub,
                           const ORVANE::ParamSetVer& right) {
    if (!leftName || right.name.getType() != 2) return ORVANE::PSV_NOT_TEXT;
    const char* r = right.name.toString();
    if (strcmp(leftName, r ? r : "") != 0) return ORVANE::PSV_OTHER_NAME;
    const uint32_t a[3] = {major, minor, sub};
    const uint32_t b[3] = {right.major, right.minor, right.sub};
    for (int i = 0; i < 3; ++i) {
        if (a[i] < b[i]) return ORVANE::PSV_OLDER;
        if (a[i] > b[i]) return ORVANE::PSV_NEWER;
    }
    return ORVANE::PSV_EQUAL;
}

uint32_t calcElapsedTime(uint32_t now, uint32_t then) { return now - then; }

uint32_t toNarrow(char* out, uint32_t size, const wchar_t* text) {
    if (!out || size == 0) return 0;
    uint32_t n = 0;
    if (text)
        for (; n + 1 < size && text[n] != 0; ++n) out[n] = text[n] > 0 && text[n] < 0x80 ? (char)text[n] : ' ';
    out[n] = '\0';
    return n;
}

bool equalsIgnoreCase(const char* left, const char* right) {
    if (!left || !right) return false;
    for (; *left && *right; ++left, ++right)
        if (loweredAscii(*left) != loweredAscii(*right)) return false;
    return *left == *right;
}

}  // namespace ScpCltUtil
