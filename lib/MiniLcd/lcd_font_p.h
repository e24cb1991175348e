// The font search and glyph lookup, inline for the text walkers, which call
// them once per character.
#ifndef MINILCD_LCD_FONT_P_H
#define MINILCD_LCD_FONT_P_H

#include <stdint.h>

#include "MiniLcd/lcd_font.h"

namespace lcdfont {

// The list ends at the entry whose apFont[0] is null, so that slot must be set in each real entry;
// it doubles as the fallback for a missing variation. The first matching range wins where ranges
// overlap. The variation index is not checked here: searchFont does that first.
inline const T_FONT* fontInRanges(const T_FONT_SELECT* entry, uint8_t variation, uint32_t code) {
    for (; entry->apFont[0]; ++entry)
        if (code >= entry->ulFirstCode && code <= entry->ulLastCode)
            return entry->apFont[variation] ? entry->apFont[variation] : entry->apFont[0];
    return nullptr;
}

inline const T_FONT* searchFont(const T_FONT_COLLECTION* collection, uint8_t variation, uint32_t code) {
    if (!collection || !collection->pSelect || variation >= LCD_FONT_VARIATIONS) return nullptr;
    const T_FONT_SELECT* first = collection->pSelect;
    if (!first->apFont[0]) return nullptr;
    if (const T_FONT* font = fontInRanges(first, variation, code)) return font;
    // The default code comes from the first entry's base font but is searched through the whole
    // list, so its font may sit in another entry. Null comes back when no range holds it.
    return fontInRanges(first, variation, first->apFont[0]->ulDefaultCode);
}

inline const T_GLYPH_BLOCK* blockOf(const T_FONT* font, uint32_t code) {
    for (const T_GLYPH_BLOCK* block = font->pGlyphBlocks; block->pGlyphs; ++block)
        if (code >= block->ulFirstCode && code <= block->ulLastCode) return block;
    return nullptr;
}

// The block must be the one found for this same code, or the index leaves the table: in a block
// from 0x20, code 0x41 gives index 0x21.
inline void glyphOf(T_GLYPH* glyph, const T_FONT* font, const T_GLYPH_BLOCK* block, uint32_t code) {
    const uint32_t index = code - block->ulFirstCode;
    if (font->ubTableType == LCD_FONT_RECORDS) {
        *glyph = static_cast<const T_GLYPH*>(block->pGlyphs)[index];
        return;
    }
    // Here the table holds only bitmap pointers, so the font supplies one size and offset for its
    // glyphs.
    glyph->cCellWidth = font->cCellWidth;
    glyph->cCellHeight = font->cCellHeight;
    glyph->ubBmpWidth = font->ubBmpWidth;
    glyph->ubBmpHeight = font->ubBmpHeight;
    glyph->cOffsetX = font->cOffsetX;
    glyph->cOffsetY = font->cOffsetY;
    glyph->pBits = static_cast<const uint8_t* const*>(block->pGlyphs)[index];
}

// True with the glyph filled; false (glyph untouched) when there is none.
inline bool glyphFor(T_GLYPH* glyph, const T_FONT* font, uint32_t code) {
    if (!font || font->ubTableType > LCD_FONT_RECORDS || !font->pGlyphBlocks || !font->pGlyphBlocks->pGlyphs)
        return false;
    const T_GLYPH_BLOCK* block = blockOf(font, code);
    if (!block) {
        // The code itself is replaced because glyphOf derives its index from it.
        code = font->ulDefaultCode;
        block = blockOf(font, code);
        if (!block) return false;
    }
    glyphOf(glyph, font, block, code);
    return true;
}

}  // namespace lcdfont

#endif
