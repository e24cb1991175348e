// Address text conversion: dotted IPv4 and colon-separated IPv6.
#include <string.h>

#include "klib/klib_printf.h"
#include "vsock/vsock.h"

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The dotted form, octet by octet. The leniencies are the established ones:
// inside an octet that began with 1..9 any character other than a digit or a
// "." is passed over, and a "." inside the last octet is passed over too.
kerr_t parseIPv4(const char* text, uint8_t out[4]) {
    enum { kStart, kZero, kNumber } state = kStart;
    int octet = 0;
    uint32_t value = 0;
    uint8_t bytes[4] = {0, 0, 0, 0};
    for (const char* p = text; *p != '\0'; ++p) {
        const char c = *p;
        switch (state) {
        case kStart:
            if (c == '0') {
                state = kZero;
                value = 0;
            } else if (c >= '1' && c <= '9') {
                state = kNumber;
                value = (uint32_t)(c - '0');
            } else {
                return VSOCK_E_FAIL;
            }
            break;
        case kZero:
            if (octet == 3) return VSOCK_E_SYS;
            if (c != '.') return VSOCK_E_FAIL;
            bytes[octet++] = 0;
            state = kStart;
            break;
        case kNumber:
            if (isDigit(c)) {
                value = value * 10 + (uint32_t)(c - '0');
                if (value > 255) return VSOCK_E_FAIL;
            } else if (c == '.' && octet < 3) {
                bytes[octet++] = (uint8_t)value;
                state = kStart;
            }
            break;
        }
    }
    if (octet != 3 || state == kStart) return VSOCK_E_FAIL;
    bytes[3] = (uint8_t)value;
    memcpy(out, bytes, 4);
    return 0;
}

kerr_t parseIPv6(const char* text, uint8_t out[16]) {
    uint16_t head[8];
    uint16_t tail[8];
    int nHead = 0;
    int nTail = 0;
    bool compressed = false;
    bool hasV4 = false;
    bool v4AfterCompression = false;  // the dotted tail follows "::" directly
    uint8_t v4[4] = {0, 0, 0, 0};
    const char* p = text;
    if (p[0] == ':') {
        if (p[1] != ':') return VSOCK_E_FAIL;
        compressed = true;
        p += 2;
        if (*p == '\0') {
            memset(out, 0, 16);
            return 0;
        }
    }
    for (;;) {
        // One token: hexadecimal digits up to ":" or the end, or a dotted tail.
        const char* start = p;
        uint32_t value = 0;
        while (hexValue(*p) >= 0) {
            value = (value << 4) | (uint32_t)hexValue(*p);
            if (value > 0xFFFF) return VSOCK_E_FAIL;
            ++p;
        }
        if (*p == '.') {
            if (parseIPv4(start, v4) != 0) return VSOCK_E_FAIL;
            hasV4 = true;
            v4AfterCompression = compressed && nTail == 0;
            break;
        }
        if (p == start) return VSOCK_E_FAIL;  // empty group
        if (nHead + nTail >= 8) return VSOCK_E_FAIL;
        if (compressed)
            tail[nTail++] = (uint16_t)value;
        else
            head[nHead++] = (uint16_t)value;
        if (*p == '\0') break;
        if (*p != ':') return VSOCK_E_FAIL;
        ++p;
        if (*p == ':') {
            if (compressed) return VSOCK_E_FAIL;
            compressed = true;
            ++p;
            if (*p == '\0') break;
        } else if (*p == '\0') {
            return VSOCK_E_FAIL;  // a single trailing ":"
        }
    }
    const int groups = nHead + nTail + (hasV4 ? 2 : 0);
    if (groups > 8 || (compressed && groups > 7) || (!compressed && groups != 8)) return VSOCK_E_FAIL;
    if (hasV4) {
        // Only ::a.b.c.d and ::FFFF:a.b.c.d (or the same written out): every
        // group before the tail is zero except the one right before it, which
        // is zero or FFFF.
        const int explicitGroups = nHead + nTail;
        for (int i = 0; i < explicitGroups; ++i) {
            const uint16_t g = i < nHead ? head[i] : tail[i - nHead];
            const bool last = i == explicitGroups - 1 && !v4AfterCompression;
            if (g != 0 && !(last && g == 0xFFFF)) return VSOCK_E_FAIL;
        }
    }
    uint8_t bytes[16];
    memset(bytes, 0, sizeof bytes);
    for (int i = 0; i < nHead; ++i) {
        bytes[2 * i] = (uint8_t)(head[i] >> 8);
        bytes[2 * i + 1] = (uint8_t)head[i];
    }
    const int tailStart = 8 - nTail - (hasV4 ? 2 : 0);
    for (int i = 0; i < nTail; ++i) {
        bytes[2 * (tailStart + i)] = (uint8_t)(tail[i] >> 8);
        bytes[2 * (tailStart + i) + 1] = (uint8_t)tail[i];
    }
    if (hasV4) memcpy(bytes + 12, v4, 4);
    memcpy(out, bytes, 16);
    return 0;
}

// Each writer also terminates what it wrote; the sizes are the longest
// forms ("255.255.255.255", "FFFF") and the terminator.
size_t writeIPv4(char* out, const uint8_t* b) {
    uint32_t n = 0;
    (void)klib_snprintf(out, 16, &n, "%u.%u.%u.%u", (unsigned)b[0], (unsigned)b[1], (unsigned)b[2], (unsigned)b[3]);
    return n;
}

size_t putHex(char* out, uint16_t v) {
    uint32_t n = 0;
    (void)klib_snprintf(out, 5, &n, "%X", (unsigned)v);
    return n;
}

size_t writeIPv6(char* out, const uint8_t* b) {
    static const uint8_t kMappedPrefix[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF};
    if (memcmp(b, kMappedPrefix, 12) == 0) {
        memcpy(out, "::FFFF:", 7);
        return 7 + writeIPv4(out + 7, b + 12);
    }
    uint16_t g[8];
    for (int i = 0; i < 8; ++i) g[i] = (uint16_t)((b[2 * i] << 8) | b[2 * i + 1]);
    // The longest run of two or more zero groups; the first of equal runs.
    int bestStart = -1;
    int bestLen = 1;
    for (int i = 0; i < 8;) {
        if (g[i] != 0) {
            ++i;
            continue;
        }
        int j = i;
        while (j < 8 && g[j] == 0) ++j;
        if (j - i > bestLen) {
            bestStart = i;
            bestLen = j - i;
        }
        i = j;
    }
    size_t n = 0;
    for (int i = 0; i < 8; ++i) {
        if (i == bestStart) {
            out[n++] = ':';
            out[n++] = ':';
            i += bestLen - 1;
            continue;
        }
        if (i > 0 && i != bestStart + bestLen) out[n++] = ':';
        n += putHex(out + n, g[i]);
    }
    return n;
}

}  // namespace

kerr_t vsock_pton(int32_t family, const char* text, netc_addr* out) {
    if (text == nullptr || out == nullptr || (family != NETC_AF_INET && family != NETC_AF_INET6))
        return VSOCK_E_PAR;
    uint8_t bytes[16];
    memset(bytes, 0, sizeof bytes);
    const kerr_t r = family == NETC_AF_INET ? parseIPv4(text, bytes) : parseIPv6(text, bytes);
    if (r != 0) return r;
    out->family = (_E_NETC_AF)family;
    memcpy(out->addr, bytes, 16);
    out->scope_id = 0;
    return 0;
}

kerr_t vsock_ntop(const netc_addr* address, char* text, uint32_t size) {
    if (address == nullptr || text == nullptr || size == 0 ||
        (address->family != NETC_AF_INET && address->family != NETC_AF_INET6))
        return VSOCK_E_PAR;
    char buffer[48];
    const size_t n =
        address->family == NETC_AF_INET ? writeIPv4(buffer, address->addr) : writeIPv6(buffer, address->addr);
    if (n + 1 > size) return VSOCK_E_FAIL;
    memcpy(text, buffer, n);
    text[n] = '\0';
    return 0;
}
