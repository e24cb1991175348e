#include "klib/klib_sjis.h"

#include "klib/klib_sjis_tables.h"

namespace {

// Position of a trail byte in a table row, or -1.
int trailIndex(unsigned int trail) {
    if (trail >= 0x40 && trail <= 0x7E) return (int)(trail - 0x40);
    if (trail >= 0x80 && trail <= 0xFC) return (int)(trail - 0x80 + 63);
    return -1;
}

// Row of a lead byte, or -1.
int leadIndex(unsigned int lead) {
    if (lead >= 0x81 && lead <= 0x9F) return (int)(lead - 0x81);
    if (lead >= 0xE0 && lead <= 0xFC) return (int)(lead - 0xE0 + 31);
    return -1;
}

}  // namespace

unsigned int klib_sjis2unicode(unsigned short code) {
    if (code < 0x80) return code;
    const int row = leadIndex(code >> 8);
    const int col = trailIndex(code & 0xFFu);
    if (row < 0 || col < 0) return 0xFFFD;
    return klib_sjis2unicode_table[row * KLIB_SJIS_TRAIL_BYTES + col];
}

unsigned short klib_unicode2sjis(unsigned int codePoint) {
    if (codePoint >= KLIB_UNICODE2SJIS_ENTRIES) return 0;
    return klib_unicode2sjis_table[codePoint];
}
