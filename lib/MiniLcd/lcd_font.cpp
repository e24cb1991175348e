/*
 * Binds the built-in font collections to their fonts and offers the two lookup steps that turn a
 * character code into a glyph. A collection points to a table of code ranges, and each range lists
 * fonts by style variation. A caller first gets a font from lcd_SearchFont, then passes it with
 * the same code to lcd_GetGlyphData. The tables are constant and hold only addresses, so lookups
 * share no changing state.
 */
#include "MiniLcd/lcd_font.h"

#include <string.h>

#include "MiniLcd/lcd_font_p.h"
#include "MiniLcd/lcd_fonts_p.h"

namespace {

// The null first font marks the end of a table, not the zero codes; without this entry a search
// would run past the array.
#define LCD_FONT_SELECT_END \
    {                       \
        0, 0, { nullptr }   \
    }

const T_FONT_SELECT kSelectMixer5x7p[] = {{0, 0xFFFF, {&lcd_Font_Mixer5x7p}}, LCD_FONT_SELECT_END};
const T_FONT_SELECT kSelectMixer6x6[] = {{0, 0xFFFF, {&lcd_Font_Mixer6x6}}, LCD_FONT_SELECT_END};
// Variation 1 picks Mixer5x7p; variations 2 to 5 are left null by the short initialiser and so use
// Mixer6x7.
const T_FONT_SELECT kSelectMixer6x7[] = {{0, 0xFFFF, {&lcd_Font_Mixer6x7, &lcd_Font_Mixer5x7p}}, LCD_FONT_SELECT_END};
// Codes 0x80 to 0x813F lie in neither range and are retried as the default code. The upper range
// has one font, so variation 1 changes nothing there.
const T_FONT_SELECT kSelectMixer6x7ext[] = {
    {0x20, 0x7F, {&lcd_Font_Mixer6x7, &lcd_Font_Mixer5x7p}},
    {0x8140, 0xF0FC, {&lcd_Font_mixer6x7ext}},
    LCD_FONT_SELECT_END,
};
const T_FONT_SELECT kSelectMixer7x10[] = {{0, 0xFFFF, {&lcd_Font_Mixer7x10}}, LCD_FONT_SELECT_END};
const T_FONT_SELECT kSelectMixer11x15[] = {{0, 0xFFFF, {&lcd_Font_Mixer11x15}}, LCD_FONT_SELECT_END};
// Covers only 0x20 to 0x39, so a letter such as 0x41 is in no range and goes through the default
// code.
const T_FONT_SELECT kSelectMixer16x19[] = {{0x20, 0x39, {&lcd_Font_Mixer16x19}}, LCD_FONT_SELECT_END};
// Variations 4 and 5 are null and fall back to h12r, the same font as variations 0 and 1.
const T_FONT_SELECT kSelectMPlus12[] = {
    {0, 0xFFFF, {&lcd_Font_mplus_h12r, &lcd_Font_mplus_h12r, &lcd_Font_mplus_h12b, &lcd_Font_mplus_h12bt}},
    LCD_FONT_SELECT_END,
};
const T_FONT_SELECT kSelectMPlus12b[] = {
    {0, 0xFFFF, {&lcd_Font_mplus_h12b, &lcd_Font_mplus_h12bt, &lcd_Font_mplus_h12b, &lcd_Font_mplus_h12bt}},
    LCD_FONT_SELECT_END,
};
const T_FONT_SELECT kSelectMPlus12bt[] = {
    {0, 0xFFFF, {&lcd_Font_mplus_h12bt, &lcd_Font_mplus_h12bt, &lcd_Font_mplus_h12bt, &lcd_Font_mplus_h12bt}},
    LCD_FONT_SELECT_END,
};
// Odd variations 1 and 3 switch to Mixer6x7, while 0 and 2 stay with h12b.
const T_FONT_SELECT kSelectMPlus12bMixer6x7[] = {
    {0, 0xFFFF, {&lcd_Font_mplus_h12b, &lcd_Font_Mixer6x7, &lcd_Font_mplus_h12b, &lcd_Font_Mixer6x7}},
    LCD_FONT_SELECT_END,
};
const T_FONT_SELECT kSelectMPlus12btMixer6x7[] = {
    {0, 0xFFFF, {&lcd_Font_mplus_h12bt, &lcd_Font_Mixer6x7, &lcd_Font_mplus_h12bt, &lcd_Font_Mixer6x7}},
    LCD_FONT_SELECT_END,
};

// The ranges ascend without overlapping, so their order does not affect which one matches. The
// last has no trailing comma because the tables add it after the macro.
#define LCD_RICOH_SHIFT_JIS_RANGES                                                        \
    {0x8140, 0x84BE, {&lcd_Font_NGMJ0SY09}}, {0x8740, 0x879C, {&lcd_Font_NGMEXSY09}},     \
        {0x8890, 0x9872, {&lcd_Font_NGMJ1SY09}}, {0x9890, 0xEAA4, {&lcd_Font_NGMJ2SY09}}, \
        {0xED40, 0xEEFC, {&lcd_Font_NGMI98SY09}}, {                                       \
        0xFA40, 0xFC4B, { &lcd_Font_NGMIBMSY09 }                                          \
    }

// 0x7F has its own font here, while the other two Ricoh tables leave it in the range that starts
// at 0x20.
const T_FONT_SELECT kSelectRicohMulti[] = {
    {0x20, 0x7E, {&lcd_Font_NGMHHCSY09}},
    {0x7F, 0x7F, {&lcd_Font_NGMDUMMY09}},
    {0x80, 0xFF, {&lcd_Font_NGMLATIN1SY09}},
    LCD_RICOH_SHIFT_JIS_RANGES,
    LCD_FONT_SELECT_END,
};
const T_FONT_SELECT kSelectRicohLatin1[] = {
    {0x20, 0x7F, {&lcd_Font_NGMHHCSY09}},
    {0x80, 0xFF, {&lcd_Font_NGMLATIN1SY09}},
    LCD_FONT_SELECT_END,
};
// Nothing covers 0x80 to 0xFF, so a single-byte code such as 0xB1 is retried as the default code.
const T_FONT_SELECT kSelectRicohShiftJis[] = {
    {0x20, 0x7F, {&lcd_Font_NGMHHCSY09}},
    LCD_RICOH_SHIFT_JIS_RANGES,
    LCD_FONT_SELECT_END,
};

#undef LCD_RICOH_SHIFT_JIS_RANGES
#undef LCD_FONT_SELECT_END

}  // namespace

// A namespace-scope const is internal to its file by default; the extern declarations in
// lcd_font.h are what make these collections visible elsewhere.
const T_FONT_COLLECTION sFont_Mixer5x7p = {3, kSelectMixer5x7p};
const T_FONT_COLLECTION sFont_Mixer6x6 = {3, kSelectMixer6x6};
const T_FONT_COLLECTION sFont_Mixer6x7 = {3, kSelectMixer6x7};
const T_FONT_COLLECTION sFont_Mixer6x7ext = {3, kSelectMixer6x7ext};
const T_FONT_COLLECTION sFont_Mixer7x10 = {3, kSelectMixer7x10};
const T_FONT_COLLECTION sFont_Mixer11x15 = {3, kSelectMixer11x15};
const T_FONT_COLLECTION sFont_Mixer16x19 = {3, kSelectMixer16x19};
const T_FONT_COLLECTION sFont_MPlusHelvetica12 = {3, kSelectMPlus12};
const T_FONT_COLLECTION sFont_MPlusHelvetica12b = {3, kSelectMPlus12b};
const T_FONT_COLLECTION sFont_MPlusHelvetica12bt = {3, kSelectMPlus12bt};
const T_FONT_COLLECTION sFont_MPlusHelvetica12bMixer6x7 = {3, kSelectMPlus12bMixer6x7};
const T_FONT_COLLECTION sFont_MPlusHelvetica12btMixer6x7 = {3, kSelectMPlus12btMixer6x7};
const T_FONT_COLLECTION sFont_Ricoh9m_Multi = {4, kSelectRicohMulti};
const T_FONT_COLLECTION sFont_Ricoh9m_Latin1 = {4, kSelectRicohLatin1};
const T_FONT_COLLECTION sFont_Ricoh9m_ShiftJIS = {4, kSelectRicohShiftJis};

const T_FONT* lcd_SearchFont(const T_FONT_COLLECTION* collection, uint8_t variation, uint32_t code) {
    return lcdfont::searchFont(collection, variation, code);
}

uint32_t lcd_GetGlyphData(T_GLYPH* glyph, const T_FONT* font, uint32_t code) {
    if (!glyph) return LCD_ERR_ARGUMENT;
    if (lcdfont::glyphFor(glyph, font, code)) return LCD_OK;
    // Clearing after a failed lookup keeps data from an earlier glyph from being drawn by a caller
    // that reuses the structure.
    memset(glyph, 0, sizeof *glyph);
    return LCD_ERR_NO_GLYPH;
}
