// Bitmap fonts and font collections: a collection maps code ranges to fonts
// for up to six style variations, a font maps runs of codes to glyphs. The
// built-in collections are constant data (the fonts' glyphs are generated
// tables, see scripts/minilcd-fontgen).
#ifndef MINILCD_LCD_FONT_H
#define MINILCD_LCD_FONT_H

#include <stdint.h>

#include "MiniLcd/lcd_types.h"

// T_FONT::ubTableType.
enum : uint8_t {
    LCD_FONT_BITMAPS = 0,  // glyph data: bitmap pointers; every glyph has the font box's metrics
    LCD_FONT_RECORDS = 1,  // glyph data: T_GLYPH records of their own metrics
};

enum : uint8_t { LCD_FONT_VARIATIONS = 6 };

// One run of consecutive codes; a table ends with an entry whose pGlyphs is null.
typedef struct T_GLYPH_BLOCK {
    uint32_t ulFirstCode;
    uint32_t ulLastCode;  // inclusive
    // Glyph code - ulFirstCode: a `const uint8_t* const[]` of bitmaps for
    // LCD_FONT_BITMAPS, a `const T_GLYPH[]` for LCD_FONT_RECORDS.
    const void* pGlyphs;
} T_GLYPH_BLOCK;

typedef struct T_FONT {
    const char* pFontName;
    uint8_t ubTableType;
    uint8_t ubReserved1;  // carried, never read
    uint8_t ubReserved2;  // carried, never read
    // The font box, laid out as T_GLYPH's metrics. Bitmap fonts take all six
    // for every glyph; for every font width, height and offsets are the box
    // that measuring, line advance and background fills use.
    int8_t cCellWidth;
    int8_t cCellHeight;
    uint8_t ubBmpWidth;
    uint8_t ubBmpHeight;
    int8_t cOffsetX;
    int8_t cOffsetY;
    uint32_t ulDefaultCode;  // stands in for a code the font lacks
    const T_GLYPH_BLOCK* pGlyphBlocks;
} T_FONT;

// One code range of a collection; a table ends with an entry whose first font is null.
typedef struct T_FONT_SELECT {
    uint32_t ulFirstCode;
    uint32_t ulLastCode;                        // inclusive
    const T_FONT* apFont[LCD_FONT_VARIATIONS];  // null entries fall back to entry 0
} T_FONT_SELECT;

typedef struct T_FONT_COLLECTION {
    uint32_t ulCodeKind;  // the font code kind for strdec_GetDecoder: 3 single-byte, 4 Shift-JIS
    const T_FONT_SELECT* pSelect;
} T_FONT_COLLECTION;

// The built-in collections.
extern const T_FONT_COLLECTION sFont_Mixer5x7p;
extern const T_FONT_COLLECTION sFont_Mixer6x6;
extern const T_FONT_COLLECTION sFont_Mixer6x7;
extern const T_FONT_COLLECTION sFont_Mixer6x7ext;
extern const T_FONT_COLLECTION sFont_Mixer7x10;
extern const T_FONT_COLLECTION sFont_Mixer11x15;
extern const T_FONT_COLLECTION sFont_Mixer16x19;
extern const T_FONT_COLLECTION sFont_MPlusHelvetica12;
extern const T_FONT_COLLECTION sFont_MPlusHelvetica12b;
extern const T_FONT_COLLECTION sFont_MPlusHelvetica12bt;
extern const T_FONT_COLLECTION sFont_MPlusHelvetica12bMixer6x7;
extern const T_FONT_COLLECTION sFont_MPlusHelvetica12btMixer6x7;
extern const T_FONT_COLLECTION sFont_Ricoh9m_Multi;
extern const T_FONT_COLLECTION sFont_Ricoh9m_Latin1;
extern const T_FONT_COLLECTION sFont_Ricoh9m_ShiftJIS;

// The font for a code in a variation (0..5): the first range holding the
// code, its variation's font or else its variation-0 font; a code in no range
// is searched once more as the main font's default code. Null for a null
// collection, a variation above 5, an empty collection, or no range found.
const T_FONT* lcd_SearchFont(const T_FONT_COLLECTION* collection, uint8_t variation, uint32_t code);

// Fills the glyph of a code (the font's default code standing in once for a
// code it lacks). 0; 0x80000001 for a null glyph; 0x80000002, the glyph
// cleared, for a null font, an unknown table type, a font without blocks or
// a code missing even as the default code.
uint32_t lcd_GetGlyphData(T_GLYPH* glyph, const T_FONT* font, uint32_t code);

#endif
