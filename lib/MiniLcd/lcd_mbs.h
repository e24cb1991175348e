// Strings of Shift-JIS multibyte text (Mbs) and of 16-bit units (Wcs).
//
// A Shift-JIS character is one byte, or a lead byte (0x81..0x9F, 0xE0..0xFC)
// with the byte after it; 0x00 ends the string. Two ways of stepping:
//   plain   a lead byte takes the next byte whatever it is (except the
//           terminator): _MbsInc, _MbsDec, MbsGet, MbsPos, MbsChr, MbsRChr,
//           MbsStr, MbsPBrk and the search for the end of MbsCat's destination;
//   strict  a lead byte needs a trail byte (0x40..0x7E, 0x80..0xFC) after it and
//           is dropped otherwise: MbsLen, MbsPLen, MbsCpy, MbsNCpy, MbsSCpy and
//           the sources of MbsCat and MbsNCat. The comparisons read strictly
//           but stop at a lead byte without trail byte.
// Nothing steps past a terminator. Counts and sizes are in characters unless
// they say bytes. Null pointers give fixed results, never a crash, except in
// _MbsInc and MbsGet. Comparisons return differences of codes, and 1 when
// either string is null.
#ifndef MINILCD_LCD_MBS_H
#define MINILCD_LCD_MBS_H

#include <stddef.h>
#include <stdint.h>

// 1 when the low 8 bits are a lead (trail) byte, else 0.
int _IsMbsLeadByte(uint32_t byte);
int _IsMbsTrailByte(uint32_t byte);

// The next character's position (plain stepping).
const char* _MbsInc(const char* p);
// The start of the character holding the byte before pos, walking from start;
// null when start is not before pos.
const char* _MbsDec(const char* start, const char* pos);
// The code at p: lead << 8 | next byte for a lead byte, else the byte.
uint32_t MbsGet(const char* p);

size_t MbsLen(const char* s);                    // characters
size_t MbsSize(const char* s);                   // bytes before the terminator
size_t MbsPLen(const char* s, const char* end);  // characters that begin before end
const char* MbsPos(const char* s, size_t n);     // character n, or the terminator
const char* MbsSPos(const char* s, size_t n);    // n bytes on, at most to the terminator

// Copies and appends. The caller provides the room, except for MbsSCpy,
// which writes at most size bytes with its terminator. MbsNCpy and MbsNCat
// write no terminator when they stop at their count.
char* MbsCpy(char* dst, const char* src);
char* MbsNCpy(char* dst, const char* src, size_t n);
char* MbsCat(char* dst, const char* src);
char* MbsNCat(char* dst, const char* src, size_t n);
// Whole characters that fit in size - 1 bytes, then the terminator; returns
// the terminator's position.
char* MbsSCpy(char* dst, const char* src, size_t size);

// 0 equal, below 0 when a is smaller. A lead byte without trail byte reads as
// lead << 8 and ends the comparison.
int32_t MbsCmp(const char* a, const char* b);
int32_t MbsNCmp(const char* a, const char* b, size_t n);
int32_t MbsCmpNoCaps(const char* a, const char* b);  // a..z folded to A..Z

// The first (last) character equal to code; code 0 finds the terminator. A
// code whose bits 15..8 are a lead byte is a double-byte character (and finds
// nothing without a trail byte in bits 7..0); any other code is its low byte.
const char* MbsChr(const char* s, uint32_t code);
const char* MbsRChr(const char* s, uint32_t code);
// The first character start where every byte of sub follows; null for an empty s.
const char* MbsStr(const char* s, const char* sub);
// The first occurrence in s of the first character of set that occurs in s at all.
const char* MbsPBrk(const char* s, const char* set);
// Cuts the spaces before the terminator.
char* MbsRTrim(char* s);

size_t WcsLen(const uint16_t* s);                        // units before the zero unit
size_t WcsSize(const uint16_t* s);                       // bytes: 2 x WcsLen
size_t WcsPLen(const uint16_t* s, const uint16_t* end);  // units that begin before end
const uint16_t* WcsPos(const uint16_t* s, size_t n);     // n units on, at most to the zero unit
uint16_t* WcsCpy(uint16_t* dst, const uint16_t* src);
uint16_t* WcsCat(uint16_t* dst, const uint16_t* src);
// At most (size - 2) / 2 units, then the zero unit; returns its position.
uint16_t* WcsSCpy(uint16_t* dst, const uint16_t* src, size_t size);
int32_t WcsCmp(const uint16_t* a, const uint16_t* b);
// The first unit equal to unit (0 finds the zero unit; above 0xFFFF nothing).
const uint16_t* WcsChr(const uint16_t* s, uint32_t unit);

#endif
