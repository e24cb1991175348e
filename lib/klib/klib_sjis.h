// Single characters between Unicode and Shift-JIS (code page 932: JIS X 0208
// with the NEC special characters of row 13, the NEC-selected IBM extensions,
// the IBM extensions and the user-defined area 0xF040-0xF9FC at U+E000 onward).
#ifndef KLIB_KLIB_SJIS_H
#define KLIB_KLIB_SJIS_H

// `code` is a single byte below 0x80 or a double-byte code lead * 256 + trail.
// Returns the code point: the byte itself below 0x80, U+FFFD for a bad lead or
// trail byte (single bytes from 0x80 on, half-width katakana included), 0 for a
// well-formed double-byte code without a character.
unsigned int klib_sjis2unicode(unsigned short code);

// Returns the Shift-JIS code of a code point: a single byte for ASCII and the
// half-width katakana U+FF61-U+FF9F, else lead * 256 + trail; 0 for a code point
// without a code or above U+FFFF. A character with more than one code gets, as
// Windows does, the JIS code before the row 13 one, the row 13 code before the
// IBM extension, and the IBM extension before the NEC-selected one.
unsigned short klib_unicode2sjis(unsigned int codePoint);

#endif
