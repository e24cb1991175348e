// Measuring and drawing multi-language text: a text is read one character
// at a time through a string decoder, each code drawn with the glyph of the
// collection's font for the current style variation. Escape sequences in the
// text (ESC "[" items "m") switch variations, underline, reverse, hidden text,
// colours and line spacing.
//
// Code 0 ends a text, code 10 ends a line. Pens are baselines: a glyph's
// bitmap sits on the pen's y. Offsets are (x, y) and sizes (width, height),
// both set to 0 first; null outputs are skipped, a null state counts as
// cleared. Results point into the text: past the line feed that ended a
// line, at the terminator, or at the first character without a glyph.
// Measuring applies the sequences it passes to the caller's state; drawing
// works on a copy and never changes it.
#ifndef MINILCD_LCD_TEXT_H
#define MINILCD_LCD_TEXT_H

#include <stdint.h>

#include "MiniLcd/lcd_font.h"
#include "MiniLcd/lcd_strdec.h"
#include "MiniLcd/lcd_types.h"

// T_ESCAPE_SEQUENCE::ulAttribute.
enum : uint32_t {
    LCD_ESC_T = 0x01,  // the three variation bits
    LCD_ESC_B = 0x02,
    LCD_ESC_I = 0x04,
    LCD_ESC_UNDERLINE = 0x10,
    LCD_ESC_REVERSE = 0x20,
    LCD_ESC_HIDDEN = 0x40,
    LCD_ESC_LINE_SPACE = 0x80,  // lLineSpace given (else lines are 1 pixel apart)
    LCD_ESC_FG_COLOR = 0x100,   // ulFgColor given
    LCD_ESC_BG_COLOR = 0x200,   // ulBgColor given
};

enum : uint32_t { LCD_CODE_END = 0, LCD_CODE_LINE_FEED = 10, LCD_CODE_ESC = 27 };

// The text attributes; all zero at the start of a text.
typedef struct T_ESCAPE_SEQUENCE {
    uint32_t ulAttribute;
    uint32_t ulFgColor;  // 0xRRGGBB
    uint32_t ulBgColor;  // 0xRRGGBB
    int32_t lLineSpace;  // pixels between lines
} T_ESCAPE_SEQUENCE;

void lcd_InitEscapeSequence(T_ESCAPE_SEQUENCE* state);

// Applies the escape sequences that start at text and returns the position
// after the last valid one; text itself when none starts there. A malformed
// sequence is not applied and its start is returned. Null text gives null.
const char* lcd_GetMltEscapeSequence(T_ESCAPE_SEQUENCE* state, const char* text, const T_STRDECODER* decoder);

// The variation 0..5 of the T, B and I bits.
uint8_t lcd_GetFontVariation(const T_ESCAPE_SEQUENCE* state);

// Reads an optional sign and the digits below base (0-9, a-f, A-F), in 32-bit
// arithmetic without overflow check, into *value; returns the position after
// them. A null value returns text untouched; a null text sets 0 and returns null.
const char* lcd_MltStrToInteger(int32_t* value, const char* text, const T_STRDECODER* decoder, uint32_t base);

// One character after the sequences before it: offset (box x offset,
// 1 - box height - box y offset), size (cell width, cell height + box height).
const char* lcd_GetMltCharOffsetAndSize(int16_t offset[2], uint16_t size[2], const T_FONT_COLLECTION* collection,
                                        const char* text, const T_STRDECODER* decoder, T_ESCAPE_SEQUENCE* state);
// One line. The last glyph counts with its bitmap width, the others with their cells.
const char* lcd_GetMltStringOffsetAndSize(int16_t offset[2], uint16_t size[2], const T_FONT_COLLECTION* collection,
                                          const char* text, const T_STRDECODER* decoder, T_ESCAPE_SEQUENCE* state);
// At most count glyphs of one line; stops at the first glyph not measured.
const char* lcd_GetMltNStringOffsetAndSize(int16_t offset[2], uint16_t size[2], const T_FONT_COLLECTION* collection,
                                           const char* text, const T_STRDECODER* decoder, T_ESCAPE_SEQUENCE* state,
                                           uint32_t count);
// A whole text of several lines, with a state of its own.
const char* lcd_GetMltTextOffsetAndSize(int16_t offset[2], uint16_t size[2], const T_FONT_COLLECTION* collection,
                                        const char* text, const T_STRDECODER* decoder);

// Draw one line with the pen at (x, y) through the area's primitive set.
// Reverse video without a background colour reverses against black: the
// glyph's box is filled with the foreground colour and the glyph drawn black.
// Hidden text fills its background but draws no ink.
const char* lcd_DrawMltString(const T_IMAGEAREA* area, int32_t x, int32_t y, const char* text,
                              const T_STRDECODER* decoder, const T_FONT_COLLECTION* collection, const T_COLOR* colour,
                              uint8_t alpha, const T_ESCAPE_SEQUENCE* state);
const char* lcd_DrawMltNString(const T_IMAGEAREA* area, int32_t x, int32_t y, const char* text,
                               const T_STRDECODER* decoder, const T_FONT_COLLECTION* collection, const T_COLOR* colour,
                               uint8_t alpha, uint32_t count, const T_ESCAPE_SEQUENCE* state);
// A text of several lines from a cleared state. A glyph that would cross the
// clip rectangle's right edge starts a new line at x, unless it is the first
// of its line, which is drawn clipped. Stops, returning the character, when a
// new line's box would begin below the clip rectangle.
const char* lcd_DrawMltText(const T_IMAGEAREA* area, int32_t x, int32_t y, const char* text,
                            const T_STRDECODER* decoder, const T_FONT_COLLECTION* collection, const T_COLOR* colour,
                            uint8_t alpha);

#endif
