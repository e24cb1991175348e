// The base library's own printf-style formatter.
//
// Conversions %d %u %x %X %c %s and %%, the flags '0', '-' and '+' and a
// field width; no precision, no length modifiers, no floating point.
// Integers are 32-bit. Any other conversion character ends the conversion
// without taking an argument and is printed as text ("%ld" prints "ld").
// Output beyond the destination is dropped silently; the destination is always
// terminated and the count (may be null) gets the characters written, without
// the terminator. 0, or KERR_FAIL for size 0, a null destination or a null
// format (nothing written). No allocation and no logging: the log hooks use it.
#ifndef KLIB_KLIB_PRINTF_H
#define KLIB_KLIB_PRINTF_H

#include <stdarg.h>
#include <stdint.h>
#include <wchar.h>

#include "klib/klib_cfg.h"
#include "klib/klib_status.h"

#ifdef __cplusplus
extern "C" {
#endif

kerr_t klib_snprintf(char* dest, uint32_t size, uint32_t* count, const char* format, ...)
    KLIB_FORMAT(format, 4, 5);
kerr_t klib_vsnprintf(char* dest, uint32_t size, uint32_t* count, const char* format, va_list args)
    KLIB_PRINTF_LIKE(4, 0);

// The same on 32-bit wide characters: size in wide characters, %s takes a
// wide string and %c a 32-bit character.
kerr_t klib_wsnprintf(wchar_t* dest, uint32_t size, uint32_t* count, const wchar_t* format, ...)
    KLIB_FORMAT_CHECKED(format);
kerr_t klib_wvsnprintf(wchar_t* dest, uint32_t size, uint32_t* count, const wchar_t* format, va_list args);

#ifdef __cplusplus
}
#endif

#endif
