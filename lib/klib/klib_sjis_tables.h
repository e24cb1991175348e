// The generated Shift-JIS tables behind klib_sjis2unicode and klib_unicode2sjis
// (klib_sjis_tables.cpp, written by scripts/gen-sjis-tables.py).
#ifndef KLIB_KLIB_SJIS_TABLES_H
#define KLIB_KLIB_SJIS_TABLES_H

#include <stdint.h>

enum {
    KLIB_SJIS_LEAD_BYTES = 60,
    KLIB_SJIS_TRAIL_BYTES = 188,
    KLIB_SJIS2UNICODE_ENTRIES = KLIB_SJIS_LEAD_BYTES * KLIB_SJIS_TRAIL_BYTES,
    KLIB_UNICODE2SJIS_ENTRIES = 0x10000,
};

extern const uint16_t klib_sjis2unicode_table[KLIB_SJIS2UNICODE_ENTRIES];
extern const uint16_t klib_unicode2sjis_table[KLIB_UNICODE2SJIS_ENTRIES];

#endif
