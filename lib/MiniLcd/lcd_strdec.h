// String decoders: they read a text of one of the five string encodings one
// character at a time as a font code (single-byte codes 0x01..0xFF, Shift-JIS
// double-byte codes lead << 8 | trail, 0 for the end), so that measuring and
// drawing never see the encoding. strdec_GetDecoder picks one from the string
// encoding and the font collection's code kind.
#ifndef MINILCD_LCD_STRDEC_H
#define MINILCD_LCD_STRDEC_H

#include <stddef.h>
#include <stdint.h>

// String encodings, the first index of the decoder table.
enum : uint32_t {
    STRDEC_ENC_SINGLE_BYTE = 0,
    STRDEC_ENC_SHIFT_JIS = 1,
    STRDEC_ENC_UTF8 = 2,
    STRDEC_ENC_UTF16BE = 3,
    STRDEC_ENC_UTF16LE = 4,
    STRDEC_ENC_COUNT = 5,
};

// Font code kinds, the second index (a collection's ulCodeKind).
enum : uint32_t {
    STRDEC_CODE_KIND_SINGLE_BYTE = 3,  // the single-byte collections
    STRDEC_CODE_KIND_SHIFT_JIS = 4,    // the Shift-JIS collections
    STRDEC_CODE_KIND_COUNT = 5,
};

// What a Unicode character without a Shift-JIS code becomes.
enum : uint32_t { STRDEC_REPLACEMENT_CODE = 0x7F };

// One decoder: GetCode always, the other slots where the encoding has them
// (the string slots take the arguments of the Mbs function of their name).
typedef struct T_STRDECODER {
    // The code of the character at text; its length in bytes goes to *length.
    uint32_t (*GetCode)(const char* text, int32_t* length);
    // Writes one byte for the code; returns the bytes written.
    int32_t (*GetStr)(char* out, uint32_t code);
    size_t (*Len)(const char* s);
    char* (*Cpy)(char* dst, const char* src);
    char* (*Cat)(char* dst, const char* src);
    int32_t (*Cmp)(const char* a, const char* b);
    const char* (*Chr)(const char* s, uint32_t code);
    size_t (*Size)(const char* s);
    const char* (*Pos)(const char* s, size_t n);
    char* (*SCpy)(char* dst, const char* src, size_t size);
    size_t (*PLen)(const char* s, const char* end);
} T_STRDECODER;

// Shift-JIS reading alone; what a text region holds until its font is set.
extern const T_STRDECODER sDefaultStrDecoder;
// By string encoding, then font code kind; empty entries have no GetCode.
extern const T_STRDECODER sStrDecoderTable[STRDEC_ENC_COUNT][STRDEC_CODE_KIND_COUNT];

// The decoder for the pair (values above 4 count as 0); sDefaultStrDecoder
// for an empty entry. Never null.
const T_STRDECODER* strdec_GetDecoder(uint32_t encoding, uint32_t codeKind);

// The byte itself, length 1.
uint32_t strdec_GetCode_CharToChar(const char* text, int32_t* length);
// A Shift-JIS character: lead << 8 | trail with length 2 for a lead byte (its
// trail byte unchecked; length 1 when the terminator follows it), else the byte.
uint32_t strdec_GetCode_TcsToChar(const char* text, int32_t* length);
// One UTF-8 character: code points below 0x100 are their own code, others
// their Shift-JIS code, 0x7F without one. A stray or invalid lead byte is
// 0x7F of length 1; a sequence cut by the terminator 0x7F with a length that
// ends on the terminator; four-byte sequences are read whole.
uint32_t strdec_GetCode_UTF8toLatin1AndShiftJis(const char* text, int32_t* length);
// One 16-bit unit (length 2), converted as UTF-8 code points are; each half of
// a surrogate pair gives 0x7F. Big-endian: first byte high.
uint32_t strdec_GetCode_UTF16BEtoLatin1AndShiftJis(const char* text, int32_t* length);
uint32_t strdec_GetCode_UTF16LEtoLatin1AndShiftJis(const char* text, int32_t* length);

// Write the code below 0x80, else a space; return 1.
int32_t strdec_GetStr_CharToChar(char* out, uint32_t code);
int32_t strdec_GetStr_CharToTcs(char* out, uint32_t code);

#endif
