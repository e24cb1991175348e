/*
 * Walks, measures, copies, compares and searches zero-terminated Shift-JIS and 16-bit strings
 * without allocating memory. The byte functions rest on one class table and two steppers:
 * plainLength drives the searches and position walks, strictNext drives MbsLen and the copies. The
 * copy and append functions built on strictCopy differ in the count they pass and in when they
 * write a terminator; compareMbs and findMbs serve the comparisons and character searches in the
 * same way. The Wcs functions stand apart and work on single 16-bit units.
 */
#include "MiniLcd/lcd_mbs.h"

#include <array>

namespace {

// These are separate bits because a byte can be both: 0x81 is a lead and a trail byte. Its role
// depends on the bytes before it, so walks must begin at a character start.
enum : uint8_t { MBS_LEAD = 1, MBS_TRAIL = 2 };

// Byte classes, one lookup per byte.
constexpr std::array<uint8_t, 256> kMbsClass = [] {
    std::array<uint8_t, 256> t{};
    for (int b = 0; b < 256; ++b) {
        if ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)) t[b] |= MBS_LEAD;
        if ((b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC)) t[b] |= MBS_TRAIL;
    }
    return t;
}();

// Where char is signed, bytes from 0x80 up would otherwise be negative and index outside
// kMbsClass.
inline uint8_t mbsByte(const char* p) { return (uint8_t)*p; }
inline bool mbsLead(uint8_t b) { return kMbsClass[b] & MBS_LEAD; }
inline bool mbsTrail(uint8_t b) { return kMbsClass[b] & MBS_TRAIL; }

// Plain stepping: a lead byte and whatever follows it, unless that is the terminator.
inline size_t plainLength(const char* p) { return mbsLead(mbsByte(p)) && p[1] != 0 ? 2 : 1; }

// Strict stepping: moves p over dropped lead bytes to the next character and
// returns its length, or 0 at the end (p then at the terminator).
inline size_t strictNext(const char*& p) {
    // The byte after a dropped lead byte is read again as a character of its own: 0x81 0x20 gives
    // the space with length 1. If that byte is the terminator, the second pass returns 0.
    for (;;) {
        const uint8_t b = mbsByte(p);
        if (b == 0) return 0;
        if (!mbsLead(b)) return 1;
        const uint8_t t = mbsByte(p + 1);
        if (mbsTrail(t)) return 2;
        ++p;  // a lead byte without trail byte is dropped
    }
}

// Copies up to n characters of src to dst by strict stepping; returns the
// bytes written through *written and true when src ended first.
inline bool strictCopy(char* dst, const char*& src, size_t n, size_t& written) {
    written = 0;
    for (size_t copied = 0; copied < n; ++copied) {
        const size_t len = strictNext(src);
        if (len == 0) return true;
        dst[written] = src[0];
        if (len == 2) dst[written + 1] = src[1];
        written += len;
        src += len;
    }
    // Reached when the count is used up, even if src now stands at its terminator: "abc" ends here
    // with n = 3, but returns true with n = 4.
    return false;
}

char* mbsEnd(char* s) {
    while (*s) s += plainLength(s);
    return s;
}

// One character of a comparison: its code, 0 once the string has ended. A
// lead byte without trail byte gives lead << 8 and ends the comparison.
inline uint32_t compareRead(const char*& p, bool& stop) {
    const uint8_t b = mbsByte(p);
    if (b == 0) return 0;
    if (mbsLead(b)) {
        const uint8_t t = mbsByte(p + 1);
        if (!mbsTrail(t)) {
            stop = true;
            return (uint32_t)b << 8;
        }
        p += 2;
        return (uint32_t)b << 8 | t;
    }
    ++p;
    return b;
}

// Double-byte codes lie above 0xFF, so folding leaves them alone.
inline uint32_t foldCase(uint32_t c) { return c >= 0x61 && c <= 0x7A ? c - 0x20 : c; }

int32_t compareMbs(const char* a, const char* b, size_t n, bool noCaps) {
    if (!a || !b) return 1;
    for (size_t i = 0; i < n; ++i) {
        bool stop = false;
        uint32_t ca = compareRead(a, stop), cb = compareRead(b, stop);
        if (noCaps) {
            ca = foldCase(ca);
            cb = foldCase(cb);
        }
        if (ca != cb) return (int32_t)(uint16_t)ca - (int32_t)(uint16_t)cb;
        // Equal codes with stop set mean that both strings hold the same lead byte without a trail
        // byte; what follows it is not compared.
        if (ca == 0 || stop) return 0;
    }
    return 0;
}

// The first or last character start holding code (see MbsChr).
const char* findMbs(const char* s, uint32_t code, bool last) {
    if (!s) return nullptr;
    const uint8_t hi = (uint8_t)(code >> 8), lo = (uint8_t)code;
    const char* found = nullptr;
    if (mbsLead(hi)) {
        // This also catches the lead << 8 that MbsGet gives for a lead byte just before the
        // terminator, which MbsPBrk may pass on.
        if (!mbsTrail(lo)) return nullptr;
        for (const char* p = s; *p; p += plainLength(p))
            if (mbsByte(p) == hi && mbsByte(p + 1) == lo) {
                if (!last) return p;
                found = p;
            }
        return found;
    }
    if (lo == 0) return s + MbsSize(s);
    // Only character starts are tested, so 0x5C is not found in the trail byte of 0x83 0x5C.
    for (const char* p = s; *p; p += plainLength(p))
        if (mbsByte(p) == lo) {
            if (!last) return p;
            found = p;
        }
    return found;
}

}  // namespace

int _IsMbsLeadByte(uint32_t byte) { return mbsLead((uint8_t)byte) ? 1 : 0; }

int _IsMbsTrailByte(uint32_t byte) { return mbsTrail((uint8_t)byte) ? 1 : 0; }

const char* _MbsInc(const char* p) { return p + plainLength(p); }

// Looking back from pos cannot tell a lead from a trail byte, hence the walk from start. For 'A'
// 0x83 0x5C, both start + 2 and start + 3 give start + 1. The walk is bounded by pos alone and
// does not look for the terminator.
const char* _MbsDec(const char* start, const char* pos) {
    if (!start || !pos || !(start < pos)) return nullptr;
    const char* last = start;
    for (const char* p = start; p < pos; p += plainLength(p)) last = p;
    return last;
}

uint32_t MbsGet(const char* p) {
    const uint8_t b = mbsByte(p);
    return mbsLead(b) ? (uint32_t)b << 8 | mbsByte(p + 1) : b;
}

size_t MbsLen(const char* s) {
    if (!s) return 0;
    size_t count = 0;
    for (size_t len; (len = strictNext(s)) != 0; s += len) ++count;
    return count;
}

size_t MbsSize(const char* s) {
    if (!s) return 0;
    size_t n = 0;
    while (s[n]) ++n;
    return n;
}

size_t MbsPLen(const char* s, const char* end) {
    if (!s || !end || !(s < end)) return 0;
    size_t count = 0;
    while (s < end) {
        const uint8_t b = mbsByte(s);
        if (b == 0) break;
        if (mbsLead(b)) {
            const uint8_t t = mbsByte(s + 1);
            if (t == 0) break;
            if (!mbsTrail(t)) {
                ++s;  // dropped
                continue;
            }
            // The character counts even when its trail byte lies at end: 0x83 0x5C with end = s +
            // 1 gives 1.
            s += 2;
        } else {
            ++s;
        }
        ++count;
    }
    return count;
}

const char* MbsPos(const char* s, size_t n) {
    if (!s) return nullptr;
    for (; n > 0 && *s; --n) s += plainLength(s);
    return s;
}

const char* MbsSPos(const char* s, size_t n) {
    if (!s) return nullptr;
    size_t i = 0;
    while (i < n && s[i]) ++i;
    return s + i;
}

char* MbsCpy(char* dst, const char* src) {
    if (!dst) return nullptr;
    if (!src) {
        dst[0] = 0;
        return dst;
    }
    size_t written;
    strictCopy(dst, src, SIZE_MAX, written);
    dst[written] = 0;
    return dst;
}

// For n above 0, 2n bytes of room are enough, including the terminator when one is written.
char* MbsNCpy(char* dst, const char* src, size_t n) {
    if (!dst) return nullptr;
    if (!src) {
        dst[0] = 0;
        return dst;
    }
    if (n == 0) {
        // Nothing to copy: only an empty source still gets its terminator.
        if (strictNext(src) == 0) dst[0] = 0;
        return dst;
    }
    size_t written;
    if (strictCopy(dst, src, n, written)) dst[written] = 0;
    return dst;
}

char* MbsCat(char* dst, const char* src) {
    if (!dst || !src) return dst;
    char* end = mbsEnd(dst);
    size_t written;
    strictCopy(end, src, SIZE_MAX, written);
    end[written] = 0;
    return dst;
}

char* MbsNCat(char* dst, const char* src, size_t n) {
    if (!dst || !src || n == 0) return dst;
    char* end = mbsEnd(dst);
    size_t written;
    // When the count runs out, the old terminator of dst has been overwritten and no new one is
    // written, so the caller must add it.
    if (strictCopy(end, src, n, written)) end[written] = 0;
    return dst;
}

char* MbsSCpy(char* dst, const char* src, size_t size) {
    if (!dst) return nullptr;
    if (size == 0) return dst;
    if (!src) {
        dst[0] = 0;
        return dst;
    }
    size_t copied = 0;
    // A character that does not fit whole ends the copy: with size 4, 'A' 'B' 0x83 0x5C stops
    // after 2 bytes, since 2 + 2 exceeds 3. The return for size 0 above keeps size - 1 from
    // wrapping.
    for (size_t len; (len = strictNext(src)) != 0 && copied + len <= size - 1; src += len) {
        dst[copied] = src[0];
        if (len == 2) dst[copied + 1] = src[1];
        copied += len;
    }
    dst[copied] = 0;
    return dst + copied;
}

int32_t MbsCmp(const char* a, const char* b) { return compareMbs(a, b, SIZE_MAX, false); }

int32_t MbsNCmp(const char* a, const char* b, size_t n) { return compareMbs(a, b, n, false); }

int32_t MbsCmpNoCaps(const char* a, const char* b) { return compareMbs(a, b, SIZE_MAX, true); }

const char* MbsChr(const char* s, uint32_t code) { return findMbs(s, code, false); }

const char* MbsRChr(const char* s, uint32_t code) { return findMbs(s, code, true); }

const char* MbsStr(const char* s, const char* sub) {
    if (!s) return nullptr;
    if (!sub) return s;
    for (const char* p = s; *p; p += plainLength(p)) {
        size_t i = 0;
        while (sub[i] && p[i] == sub[i]) ++i;
        // The byte comparison cannot run past s, because its terminator differs from every nonzero
        // byte of sub.
        if (!sub[i]) return p;
    }
    return nullptr;
}

const char* MbsPBrk(const char* s, const char* set) {
    if (!s || !set) return nullptr;
    // The order of set decides, not the order of s: "abc" with set "cb" gives the position of c.
    for (const char* q = set; *q; q += plainLength(q))
        if (const char* found = MbsChr(s, MbsGet(q))) return found;
    return nullptr;
}

char* MbsRTrim(char* s) {
    if (!s) return nullptr;
    // Cutting byte by byte from the end splits no double-byte character, because 0x20 is not a
    // trail byte.
    size_t n = MbsSize(s);
    while (n > 0 && s[n - 1] == ' ') s[--n] = 0;
    return s;
}

size_t WcsLen(const uint16_t* s) {
    if (!s) return 0;
    size_t n = 0;
    while (s[n]) ++n;
    return n;
}

size_t WcsSize(const uint16_t* s) { return 2 * WcsLen(s); }

size_t WcsPLen(const uint16_t* s, const uint16_t* end) {
    if (!s || !end || !(s < end)) return 0;
    size_t n = 0;
    while (s + n < end && s[n]) ++n;
    return n;
}

const uint16_t* WcsPos(const uint16_t* s, size_t n) {
    if (!s) return nullptr;
    for (; n > 0 && *s; --n) ++s;
    return s;
}

uint16_t* WcsCpy(uint16_t* dst, const uint16_t* src) {
    if (!dst) return nullptr;
    size_t i = 0;
    // A null src leaves an empty string.
    if (src)
        for (; src[i]; ++i) dst[i] = src[i];
    dst[i] = 0;
    return dst;
}

uint16_t* WcsCat(uint16_t* dst, const uint16_t* src) {
    if (!dst || !src) return dst;
    WcsCpy(dst + WcsLen(dst), src);
    return dst;
}

uint16_t* WcsSCpy(uint16_t* dst, const uint16_t* src, size_t size) {
    if (!dst) return nullptr;
    // The size is in bytes. Below 2 not even the zero unit fits, so nothing is written, and size -
    // 2 cannot wrap below. With size 9, room is 3 units and at most 8 bytes are written.
    if (size < 2) return dst;
    size_t i = 0;
    if (src)
        for (const size_t room = (size - 2) / 2; i < room && src[i]; ++i) dst[i] = src[i];
    dst[i] = 0;
    return dst + i;
}

int32_t WcsCmp(const uint16_t* a, const uint16_t* b) {
    if (!a || !b) return 1;
    for (;; ++a, ++b) {
        // The zero unit takes part, so a string that is the beginning of a longer one compares as
        // smaller.
        if (*a != *b) return (int32_t)*a - (int32_t)*b;
        if (*a == 0) return 0;
    }
}

const uint16_t* WcsChr(const uint16_t* s, uint32_t unit) {
    if (!s || unit > 0xFFFF) return nullptr;
    for (;; ++s) {
        // Tested before the end check so that unit 0 finds the terminator.
        if (*s == unit) return s;
        if (*s == 0) return nullptr;
    }
}
