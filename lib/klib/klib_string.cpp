/*
 * Plain loops with explicit 32-bit bounds work on the caller's buffers and answer with kerr_t
 * codes; nothing is allocated and no state is kept. Null pointers are turned away before the first
 * access. Failures are negative, so the comparisons can return 0, 1 or 2 through the same type.
 * klib_strcpy_s, klib_memncpy and klib_memncmp forward to their siblings, so a change to one of
 * those changes both.
 */
#include "klib/klib_string.h"

#include <string.h>

// Positions are counted in 64 bits: a bound of 0xFFFFFFFF covers
// 0x100000000 positions in the functions that examine position max too.

uint32_t klib_strlen(const char* text, uint32_t max) {
    if (!text) return 0;
    uint32_t i = 0;
    while (i < max && text[i] != '\0') ++i;
    return i;
}

kerr_t klib_strnlen(const char* text, uint32_t max, uint32_t* count) {
    if (!text || !count) {
        if (count) *count = 0;
        return KERR_NULL;
    }
    // Position max is examined too: "abc" with max 3 finds its NUL at 3 and succeeds, while
    // klib_strnlen_s with size 3 stops before it and reports KERR_NOT_FOUND.
    for (uint64_t i = 0; i <= max; ++i) {
        if (text[i] == '\0') {
            *count = (uint32_t)i;
            return KERR_OK;
        }
    }
    *count = max;
    return KERR_NOT_FOUND;
}

kerr_t klib_strnlen_s(const char* text, uint32_t size, uint32_t* count) {
    if (!text || !count) {
        if (count) *count = 0;
        return KERR_NULL;
    }
    for (uint32_t i = 0; i < size; ++i) {
        if (text[i] == '\0') {
            *count = i;
            return KERR_OK;
        }
    }
    *count = size;
    return KERR_NOT_FOUND;
}

kerr_t klib_strncmp(const char* first, const char* second, uint32_t n) {
    if (!first || !second || n == 0) return KERR_NULL;
    const bool unlimited = (n == 0xFFFFFFFFu);
    for (uint32_t i = 0; unlimited || i < n; ++i) {
        // The signed cast fixes the order whatever the platform's plain char is: byte 0xE9 becomes
        // -23 and sorts below 'a', the opposite of klib_memcmp.
        const signed char a = (signed char)first[i];
        const signed char b = (signed char)second[i];
        if (a != b) return a > b ? KLIB_CMP_GREATER : KLIB_CMP_SMALLER;
        if (a == 0) break;
    }
    return KLIB_CMP_EQUAL;
}

kerr_t klib_strcpy(char* dest, uint32_t size, const char* src) {
    if (!dest || !src || size == 0) return KERR_NULL;
    uint32_t i = 0;
    // size is at least 1 here, so size - 1 cannot wrap. With size 4, "abcd" is stored as "abc" and
    // src[3] is still 'd', which gives KERR_CUT; "abc" ends there and gives KERR_OK.
    while (i < size - 1 && src[i] != '\0') {
        dest[i] = src[i];
        ++i;
    }
    dest[i] = '\0';
    // Stopped at the room limit with more to copy: the copy was cut.
    return src[i] == '\0' ? KERR_OK : KERR_CUT;
}

kerr_t klib_strcpy_s(char* dest, uint32_t size, const char* src) { return klib_strcpy(dest, size, src); }

kerr_t klib_strncpy(char* dest, const char* src, uint32_t n) {
    if (!dest || !src || n == 0) return KERR_NULL;
    uint32_t i = 0;
    while (i < n && src[i] != '\0') {
        dest[i] = src[i];
        ++i;
    }
    dest[i] = '\0';
    // A source of exactly n characters also counts as truncated, although all of it was copied:
    // src[n] is not looked at.
    return i == n ? KERR_R_TRUNCATED : KERR_OK;
}

kerr_t klib_strnchr(const char* text, char c, uint32_t n, char** out) {
    if (!text || n == 0 || !out) {
        if (out) *out = nullptr;
        return KERR_NULL;
    }
    for (uint64_t i = 0; i <= n; ++i) {
        // Tested before the NUL check, so that a search for '\0' finds the terminator instead of
        // ending at it.
        if (text[i] == c) {
            *out = const_cast<char*>(text + i);
            return KERR_OK;
        }
        if (text[i] == '\0') break;
    }
    *out = nullptr;
    return KERR_NOT_FOUND;
}

kerr_t klib_memset(void* buffer, int value, uint32_t n) {
    if (!buffer || n == 0) return KERR_NULL;
    memset(buffer, value, n);
    return KERR_OK;
}

kerr_t klib_memsetlong(void* buffer, uint32_t value, uint32_t bytes) {
    // The words are stored through a uint32_t pointer, so address and length must both be
    // multiples of 4; a misfit gives the same code as a null buffer.
    if (!buffer || bytes == 0 || ((uintptr_t)buffer & 3u) != 0 || (bytes & 3u) != 0) return KERR_NULL;
    uint32_t* words = (uint32_t*)buffer;
    for (uint32_t i = 0; i < bytes / 4; ++i) words[i] = value;
    return KERR_OK;
}

kerr_t klib_memcpy(void* dest, const void* src, uint32_t n) {
    if (!dest || !src) return KERR_NULL;
    if (n) memcpy(dest, src, n);
    return KERR_OK;
}

kerr_t klib_memncpy(void* dest, const void* src, uint32_t n) { return klib_memcpy(dest, src, n); }

kerr_t klib_memcmp(const void* first, const void* second, uint32_t n) {
    if (!first || !second) return KERR_NULL;
    if (n == 0) return KLIB_CMP_EQUAL;
    const int r = memcmp(first, second, n);  // unsigned byte order
    // memcmp promises only the sign of its result, so it is folded into the three fixed values.
    return r == 0 ? KLIB_CMP_EQUAL : (r > 0 ? KLIB_CMP_GREATER : KLIB_CMP_SMALLER);
}

kerr_t klib_memncmp(const void* first, const void* second, uint32_t n) { return klib_memcmp(first, second, n); }

// ---- Character classes ----------------------------------------------------

int klib_isblank(int c) { return c == ' ' || c == '\t'; }
int klib_isspace(int c) { return c == ' ' || (c >= 9 && c <= 13); }
int klib_iscntrl(int c) { return (c >= 0 && c <= 31) || c == 127; }
int klib_isprint(int c) { return c >= 32 && c <= 126; }
int klib_isgraph(int c) { return c >= 33 && c <= 126; }
int klib_isdigit(int c) { return c >= '0' && c <= '9'; }
int klib_isupper(int c) { return c >= 'A' && c <= 'Z'; }
int klib_islower(int c) { return c >= 'a' && c <= 'z'; }
int klib_isalpha(int c) { return klib_isupper(c) || klib_islower(c); }
int klib_isalnum(int c) { return klib_isalpha(c) || klib_isdigit(c); }
int klib_ispunct(int c) { return klib_isgraph(c) && !klib_isalnum(c); }
int klib_isxdigit(int c) { return klib_isdigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }
int klib_toupper(int c) { return klib_islower(c) ? c - 'a' + 'A' : c; }
int klib_tolower(int c) { return klib_isupper(c) ? c - 'A' + 'a' : c; }

// ---- Byte order -------------------------------------------------------------

static void reverseBytes(uint8_t* p, uint32_t size) {
    // size must not be 0, or size - 1 would wrap; both callers check isSwapSize first. For size 4
    // the pairs 0/3 and 1/2 are swapped, then i passes j.
    for (uint32_t i = 0, j = size - 1; i < j; ++i, --j) {
        const uint8_t t = p[i];
        p[i] = p[j];
        p[j] = t;
    }
}

static bool isSwapSize(uint32_t size) { return size == 1 || size == 2 || size == 4 || size == 8; }

kerr_t klib_swapEndian(void* value, uint16_t size) {
    if (!value || !isSwapSize(size)) return KERR_INVALID_ARG;
    reverseBytes((uint8_t*)value, size);
    return KERR_OK;
}

kerr_t klib_swapEndianArray(void* buffer, uint32_t total, uint16_t elementSize) {
    if (!buffer || !isSwapSize(elementSize)) return KERR_INVALID_ARG;
    if (elementSize == 1) return KERR_OK;
    uint8_t* p = (uint8_t*)buffer;
    // Counting down what is left cannot wrap, since an element is taken off only while one fits. A
    // total of 10 with elements of 4 goes 10, 6, 2 and leaves the last 2 bytes alone.
    for (uint32_t left = total; left >= elementSize; left -= elementSize, p += elementSize)
        reverseBytes(p, elementSize);
    return KERR_OK;
}
