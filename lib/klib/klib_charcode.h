// Whole-text conversion between UTF-8 and UTF-16 (units in the machine's byte
// order). Both take a source length and stop earlier at a terminating zero; the
// output is always terminated when anything is written.
//
// A null destination with a size of 0 asks for the size only: the result is
// then the size the whole output needs, terminator included. Every failure
// (missing source, destination missing while a size is given, output too small,
// unpaired high surrogate) gives 0; a destination that was too small holds the
// longest part that fitted, terminated.
#ifndef KLIB_KLIB_CHARCODE_H
#define KLIB_KLIB_CHARCODE_H

#include <stdint.h>

// Returns the UTF-16 units written including the terminator, or 0. The decoder
// is lenient: overlong forms and encoded surrogates are taken as they come,
// stray continuation bytes and 0xFE/0xFF are skipped, a malformed continuation
// byte adds nothing; a sequence cut off by the end of the input is dropped and a
// value above U+10FFFF becomes U+FFFD.
unsigned int Charcode_Utf8toUtf16(const char* source, unsigned int sourceBytes, uint16_t* destination,
                                  unsigned int destinationUnits);

// Returns the UTF-8 bytes written including the terminator, or 0. A lone low
// surrogate is skipped; a high surrogate without a low one after it ends the
// conversion with 0.
unsigned int Charcode_Utf16toUtf8(const uint16_t* source, unsigned int sourceUnits, char* destination,
                                  unsigned int destinationBytes);

#endif
