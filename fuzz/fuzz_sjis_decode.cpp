// Shift-JIS byte text decoded code by code; every character found must encode
// to a code that decodes back to it.
#include <stdint.h>
#include <stdlib.h>

#include "klib/klib_sjis.h"

static void check(bool ok) {
    if (!ok) abort();
}

static bool isLead(unsigned int b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

static void roundTrip(unsigned short code) {
    const unsigned int u = klib_sjis2unicode(code);
    check(u <= 0xFFFF);
    if (code < 0x80) check(u == code);
    if (u == 0 || u == 0xFFFD || code < 0x100) return;
    const unsigned short back = klib_unicode2sjis(u);
    check(back > 0xFF && klib_sjis2unicode(back) == u);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!data) return 0;
    for (size_t i = 0; i < size;) {
        const unsigned int b = data[i];
        if (isLead(b) && i + 1 < size) {
            roundTrip((unsigned short)(b << 8 | data[i + 1]));
            i += 2;
        } else {
            roundTrip((unsigned short)b);
            ++i;
        }
    }
    // Any 16-bit value, and code points from the input the other way.
    for (size_t i = 0; i + 1 < size; i += 2) {
        roundTrip((unsigned short)(data[i] << 8 | data[i + 1]));
        const unsigned int cp = (unsigned int)(data[i] << 8 | data[i + 1]) | (i + 2 < size ? (unsigned int)data[i + 2] << 16 : 0u);
        const unsigned short code = klib_unicode2sjis(cp);
        if (cp > 0xFFFF) check(code == 0);
        if (code > 0xFF) check(klib_sjis2unicode(code) == cp);
    }
    return 0;
}
