// String decoders and the Shift-JIS and 16-bit string functions on terminated
// text from outside: every buffer is exactly as long as its contents, so a
// read or write past a terminator or a destination's size is seen. Decoders
// step by at least one byte until code 0 and never past the terminator;
// MbsSCpy and WcsSCpy stay inside their size.
#include <stdint.h>
#include <string.h>

#include <algorithm>
#include <vector>

#include "MiniLcd/lcd_mbs.h"
#include "MiniLcd/lcd_strdec.h"
#include "fuzz_byte_reader.h"

using fuzzinput::check;

namespace {

// Walks a text of `end` bytes before its terminator (unit terminators for the UTF-16 forms).
void walk(const T_STRDECODER* d, const char* text, size_t end) {
    // Every round advances by at least one byte, so GetCode is called at most end + 1 times. A
    // code of 0 before end also stops the walk and is accepted.
    size_t at = 0;
    for (;;) {
        // Position end is allowed because the terminator is read there. A step across it is caught
        // before the next read: with end 1, a length of 2 for the last byte gives at 2.
        check(at <= end);
        int32_t length = 0;
        if (d->GetCode(text + at, &length) == 0) return;
        check(length >= 1);
        at += (size_t)length;
    }
}

void strings(const char* s, const char* t, uint8_t n, uint32_t code) {
    const size_t size = MbsSize(s), len = MbsLen(s);
    check(len <= size);
    check(MbsPLen(s, s + size) == len);
    // The remainder keeps the end pointer between s and the terminator: size 3 and n 10 give s +
    // 2. That may fall inside a two-byte character, so the count is bounded by len, not fixed.
    check(MbsPLen(s, s + (n % (size + 1))) <= len);
    check(MbsPos(s, n) <= s + size && MbsPos(s, n) >= s);
    check(MbsSPos(s, n) == s + (n < size ? n : size));
    for (const char* p = s; *p; p = _MbsInc(p)) {
        check(_MbsInc(p) <= s + size);
        check(_MbsDec(s, _MbsInc(p)) == p);
    }
    check(MbsCmp(s, s) == 0 && MbsCmpNoCaps(s, s) == 0 && MbsNCmp(s, t, 0) == 0);
    (void)MbsCmp(s, t);
    (void)MbsNCmp(s, t, n);
    (void)MbsCmpNoCaps(t, s);
    const char* found = MbsChr(s, code);
    check(!found || (found >= s && found <= s + size));
    const char* last = MbsRChr(s, code);
    // Both searches must agree on whether code occurs, and the last hit may equal the first but
    // not precede it.
    check((found == nullptr) == (last == nullptr) && (!found || last >= found));
    const char* sub = MbsStr(s, t);
    check(!sub || (sub >= s && sub < s + size + 1 && memcmp(sub, t, strlen(t)) == 0));
    const char* brk = MbsPBrk(s, t);
    check(!brk || (brk >= s && brk <= s + size));

    // Copies into destinations of exactly the room they need.
    std::vector<char> copy(size + 1);
    MbsCpy(copy.data(), s);
    // The copy may have fewer bytes than s, so the joins below take their length from copy instead
    // of size.
    check(MbsLen(copy.data()) == len && MbsSize(copy.data()) <= size);
    // n can be far above size, for example 200 for a text of 3 bytes, so MbsNCpy must stop at the
    // terminator and not fill up to n.
    std::vector<char> counted(size + 1);
    MbsNCpy(counted.data(), s, n);
    // One byte is kept for n 0 so that there is a real address for MbsSCpy to hand back. For other
    // n it returns the place of the terminator, within the first n bytes.
    std::vector<char> bounded(n ? n : 1);
    char* zero = MbsSCpy(bounded.data(), s, n);
    check(n == 0 ? zero == bounded.data() : (zero >= bounded.data() && zero < bounded.data() + n && *zero == 0));
    if (n > size) check(strcmp(bounded.data(), copy.data()) == 0);
    const size_t tSize = MbsSize(t);
    std::vector<char> joined(size + tSize + 1);
    memcpy(joined.data(), copy.data(), MbsSize(copy.data()) + 1);
    MbsCat(joined.data(), t);
    std::vector<char> joinedN(size + tSize + 1);
    memcpy(joinedN.data(), copy.data(), MbsSize(copy.data()) + 1);
    MbsNCat(joinedN.data(), t, n);
    std::vector<char> trimmed(s, s + size + 1);
    MbsRTrim(trimmed.data());
    check(MbsSize(trimmed.data()) <= size);
}

void units(const uint16_t* s, const uint16_t* t, uint8_t n, uint32_t unit) {
    const size_t len = WcsLen(s);
    check(WcsSize(s) == 2 * len);
    check(WcsPLen(s, s + len) == len);
    check(WcsPos(s, n) == s + (n < len ? n : len));
    const uint16_t* found = WcsChr(s, unit);
    check(!found || (found >= s && found <= s + len && *found == unit));
    check(WcsCmp(s, s) == 0);
    (void)WcsCmp(s, t);
    std::vector<uint16_t> copy(len + 1);
    WcsCpy(copy.data(), s);
    check(WcsCmp(copy.data(), s) == 0);
    std::vector<uint16_t> joined(len + WcsLen(t) + 1);
    memcpy(joined.data(), copy.data(), (len + 1) * 2);
    WcsCat(joined.data(), t);
    check(WcsLen(joined.data()) == len + WcsLen(t));
    // WcsSCpy takes n as bytes, while WcsPos above takes it as units. Odd sizes round down: n 7
    // gives 3 units, with the terminator at index 2 at most. Below 2 bytes not even the terminator
    // fits.
    std::vector<uint16_t> bounded(n / 2 ? n / 2 : 1);
    uint16_t* zero = WcsSCpy(bounded.data(), s, n);
    check(n < 2 ? zero == bounded.data() : (zero >= bounded.data() && zero < bounded.data() + n / 2 && *zero == 0));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4 || size > 4096) return 0;
    fuzzinput::Reader in{data, size};
    const uint8_t encoding = in.byte(), kind = in.byte(), n = in.byte(), codeByte = in.byte();
    const uint8_t* body = data + in.at;
    const size_t bodySize = size - in.at;

    // Byte strings: the body up to its first 0x00, then a second string after it.
    const size_t firstEnd = (size_t)(std::find(body, body + bodySize, 0) - body);
    std::vector<char> s(body, body + firstEnd);
    s.push_back(0);
    // Without a 0x00 in the body, rest is its end and t becomes empty. The bytes 41 42 00 43 give
    // s "AB" and t "C".
    const uint8_t* rest = firstEnd < bodySize ? body + firstEnd + 1 : body + bodySize;
    const size_t restSize = (size_t)(body + bodySize - rest);
    std::vector<char> t(rest, rest + (size_t)(std::find(rest, rest + restSize, 0) - rest));
    t.push_back(0);
    // The cast keeps a char above 0x7F from being sign-extended, so code stays within 16 bits.
    const uint32_t code = (uint32_t)codeByte << 8 | (uint8_t)(t.size() > 1 ? t[0] : 0x41);

    const T_STRDECODER* d = strdec_GetDecoder(encoding, kind);
    check(d && d->GetCode);
    if (encoding % 8 == STRDEC_ENC_UTF16BE || encoding % 8 == STRDEC_ENC_UTF16LE) {
        std::vector<char> text(body, body + bodySize / 2 * 2);
        size_t units16 = 0;
        while (units16 < text.size() / 2 && (text[2 * units16] || text[2 * units16 + 1])) ++units16;
        // A unit ends the text when both its bytes are 0. The five bytes 41 00 42 00 43 lose the
        // odd one, give two units and grow to 6 bytes with the terminator.
        text.resize(2 * units16 + 2, 0);
        text[2 * units16] = text[2 * units16 + 1] = 0;
        walk(d, text.data(), 2 * units16);
    } else {
        walk(d, s.data(), firstEnd);
    }
    if (d->GetStr) {
        char out[1];
        check(d->GetStr(out, code) == 1);
    }

    strings(s.data(), t.data(), n, code);

    // The extra zero unit terminates a body that has none, and copying avoids reading units from
    // an odd address.
    std::vector<uint16_t> w(bodySize / 2 + 1, 0), v(restSize / 2 + 1, 0);
    memcpy(w.data(), body, bodySize / 2 * 2);
    memcpy(v.data(), rest, restSize / 2 * 2);
    const size_t wl = WcsLen(w.data()), vl = WcsLen(v.data());
    w.resize(wl + 1);
    v.resize(vl + 1);
    units(w.data(), v.data(), n, code);
    return 0;
}
