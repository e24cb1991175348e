// Bounded string and memory functions, character classes, text-to-number
// conversion and byte order of the base library.
//
// Every function takes explicit bounds, never faults on a null pointer and
// reports through kerr_t (klib_status.h). Comparisons answer 0 equal,
// 1 first greater, 2 first smaller. No state, callable from any thread.
#ifndef KLIB_KLIB_STRING_H
#define KLIB_KLIB_STRING_H

#include <stdint.h>

#include "klib/klib_status.h"

// Category of a number read by klib_str2value.
typedef enum {
    CATEGORY_KLIB_UINT = 0,   // unsigned 32-bit integer
    CATEGORY_KLIB_SINT = 1,   // signed 32-bit integer
    CATEGORY_KLIB_FLOAT = 2,  // 32-bit float (the value holds its bit pattern)
} CATEGORY_KLIB_TYPE;

#ifdef __cplusplus
extern "C" {
#endif

// ---- Strings ------------------------------------------------------------

// Characters before the first NUL, at most max; reads at most max bytes.
// 0 for a null text.
uint32_t klib_strlen(const char* text, uint32_t max);

// Characters before the first NUL among positions 0..max, so a text of
// exactly max characters is found whole: the buffer must hold max + 1 bytes.
// 0 found; KERR_NOT_FOUND (count = max); KERR_NULL for a null text (count 0)
// or a null count.
kerr_t klib_strnlen(const char* text, uint32_t max, uint32_t* count);

// Characters before the first NUL within the first size bytes.
// 0 found; KERR_NOT_FOUND (count = size, also for size 0); KERR_NULL.
kerr_t klib_strnlen_s(const char* text, uint32_t size, uint32_t* count);

// Compares as signed 8-bit characters until they differ, the first text
// ends or n positions were equal; n 0xFFFFFFFF means no limit.
// 0, 1, 2; KERR_NULL for a null text or n 0.
kerr_t klib_strncmp(const char* first, const char* second, uint32_t n);

// Copies at most size - 1 characters and always terminates.
// 0 whole; KERR_CUT when cut; KERR_NULL for a null pointer or size 0.
kerr_t klib_strcpy(char* dest, uint32_t size, const char* src);
kerr_t klib_strcpy_s(char* dest, uint32_t size, const char* src);

// Copies up to n characters and the terminator (at most n + 1 bytes).
// 0 the source ended first; KERR_R_TRUNCATED (5) n characters were copied;
// KERR_NULL for a null pointer or n 0.
kerr_t klib_strncpy(char* dest, const char* src, uint32_t n);

// Looks for c at positions 0..n, stopping at the text's NUL (looking for NUL
// finds the terminator); the buffer must hold n + 1 bytes or be terminated.
// 0 and the address; KERR_NOT_FOUND and null; KERR_NULL (out set to null when
// given) for a null text, n 0 or a null out.
kerr_t klib_strnchr(const char* text, char c, uint32_t n, char** out);

// ---- Memory ---------------------------------------------------------------

kerr_t klib_memset(void* buffer, int value, uint32_t n);               // KERR_NULL for null or n 0
kerr_t klib_memsetlong(void* buffer, uint32_t value, uint32_t bytes);  // 4-byte aligned, bytes % 4 == 0
kerr_t klib_memcpy(void* dest, const void* src, uint32_t n);           // n may be 0; KERR_NULL for null
kerr_t klib_memncpy(void* dest, const void* src, uint32_t n);
kerr_t klib_memcmp(const void* first, const void* second, uint32_t n);  // unsigned bytes: 0, 1, 2
kerr_t klib_memncmp(const void* first, const void* second, uint32_t n);

// ---- Character classes (ASCII only; every byte above 126 is in no class) -

int klib_isblank(int c);
int klib_isspace(int c);
int klib_iscntrl(int c);
int klib_isprint(int c);
int klib_isgraph(int c);
int klib_ispunct(int c);
int klib_isdigit(int c);
int klib_isxdigit(int c);
int klib_isalpha(int c);
int klib_isalnum(int c);
int klib_isupper(int c);
int klib_islower(int c);
int klib_toupper(int c);
int klib_tolower(int c);

// ---- Text to number -----------------------------------------------------

// Reads at most n characters: leading blanks (space, tab) count, one sign
// after them does not, so up to n + 1 bytes may be read. Base 0 or 2..36;
// base 0 takes "0x" as 16 and a '0' before a digit as 8. No digits give 0
// with status 0. end (may be null) receives the address behind the last
// character consumed.
// KERR_INVALID_ARG for a null out or text or a bad base; KERR_MALFORMED on
// overflow (0x7FFFFFFF or 0xFFFFFFFF held); klib_strntol gives KERR_NULL on
// negative overflow (0x80000000 held). klib_strntoul negates the value for '-'.
kerr_t klib_strntol(int32_t* out, const char* text, char** end, int base, uint32_t n);
kerr_t klib_strntoul(uint32_t* out, const char* text, char** end, int base, uint32_t n);

// Decimal digits with an optional '.'; no exponent. KERR_INVALID_ARG for a
// null out or text, else 0.
kerr_t klib_strntod(double* out, const char* text, char** end, uint32_t n);

// One numeric literal in source-code notation (hex "0x1F"/"x1F", octal
// "017", decimal with fraction and exponent, suffixes f, u, l, ul). The text
// ends at its first NUL within n characters; when there is none the success
// result is KERR_R_UNTERMINATED (1). A float is returned as its bit pattern.
// KERR_INVALID_ARG for a null category or text or n 0; KERR_MALFORMED for a
// malformed number, which leaves both outputs untouched. value may be null.
kerr_t klib_str2value(uint32_t* value, CATEGORY_KLIB_TYPE* category, const char* text, uint32_t n);

// ---- Byte order -----------------------------------------------------------

// Reverses one value of size 1, 2, 4 or 8 in place; KERR_INVALID_ARG otherwise.
kerr_t klib_swapEndian(void* value, uint16_t size);

// Reverses each element in turn; a trailing part shorter than one element is
// left as it is. KERR_INVALID_ARG for a null buffer or an element size other
// than 1, 2, 4 or 8.
kerr_t klib_swapEndianArray(void* buffer, uint32_t total, uint16_t elementSize);

#ifdef __cplusplus
}  // extern "C"
#endif

// Markers around literal constants; each returns its argument unchanged.
static inline uint32_t K_CONSTANT_UINT(uint32_t v) { return v; }
static inline int32_t K_CONSTANT_SINT(int32_t v) { return v; }
static inline float K_CONSTANT_FLOAT(float v) { return v; }
static inline double K_CONSTANT_DOUBLE(double v) { return v; }
static inline const char* K_CONSTANT_STRING(const char* v) { return v; }

#endif
