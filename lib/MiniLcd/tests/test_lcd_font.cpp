// The built-in fonts and collections as they are fixed (names, boxes, cell
// widths, default codes, coverage, the collections' ranges and variations),
// the glyphs they hold, the font search and the glyph lookup.
#include <gtest/gtest.h>
#include <string.h>

#include <map>
#include <string>
#include <vector>

#include "MiniLcd/lcd_font.h"
#include "klib/klib_sjis.h"
#include "lcd_test_fonts.h"

namespace {

using lcdtest::fontNamed;

// Holds the expected shape of the built-in fonts and collections as tables and compares the
// compiled-in data with them. Range, with both ends included, is the unit of these tables;
// shiftJisRows cuts long double-byte spans into the ranges that can hold codes. The font tests
// reach fonts by name and walk their glyph blocks, the collection test walks the select tables,
// and the last two tests call the search and the glyph lookup directly. Glyph tests lean on hasInk
// or a like scan to tell a drawn bitmap from a blank one.
struct Range {
    uint32_t first, last;
};

// Every code of the Shift-JIS rows (lead byte, trail 0x40..0x7E or 0x80..0xFC) in first..last.
std::vector<Range> shiftJisRows(uint32_t first, uint32_t last) {
    std::vector<Range> out;
    for (uint32_t lead = first >> 8; lead <= last >> 8; ++lead) {
        // Values such as 0xA0 to 0xDF are no lead bytes, so a span like 0x9890 to 0xEAA4 has a gap
        // in the middle.
        if (!((lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC))) continue;
        for (Range half : {Range{0x40, 0x7E}, Range{0x80, 0xFC}}) {
            // Both halves are clamped to the span. With first = 0x8890 the lower half of lead 0x88
            // becomes 0x8890 to 0x887E, which is empty and dropped; with last = 0x84BE the upper
            // half of lead 0x84 ends at 0x84BE.
            const uint32_t a = std::max(lead << 8 | half.first, first), b = std::min(lead << 8 | half.last, last);
            if (a <= b) out.push_back({a, b});
        }
    }
    return out;
}

// The coverage must be in ascending order and start at 0x20 or above: the test scans from 0x20
// below the first range to 0x20 past the last, and a smaller start would wrap around in unsigned
// arithmetic.
struct FontCase {
    const char* name;
    uint8_t type;
    uint8_t width, height;
    int8_t offsetX, offsetY, cell;  // cell: type 0 only
    uint32_t defaultCode;
    std::vector<Range> coverage;
};

std::vector<FontCase> fontTable() {
    // Symbol codes shared by mixer6x7ext and the two bold mplus fonts; each side adds its own
    // ranges around them.
    const std::vector<Range> ext = {{0x817D, 0x817D}, {0x8187, 0x8187}, {0x81A3, 0x81A3}, {0x81A5, 0x81A5},
                                    {0x81A8, 0x81AB}, {0x83B0, 0x83B0}, {0x83B3, 0x83B3}};
    std::vector<Range> extMixer = ext, extMplus = {{0x20, 0x7F}, {0xA0, 0xFF}};
    extMixer.push_back({0xF050, 0xF069});
    // Inserted after the single-byte ranges and before the 0xF05F range to keep the list
    // ascending.
    extMplus.insert(extMplus.end(), ext.begin(), ext.end());
    extMplus.push_back({0xF05F, 0xF069});
    return {
        {"Mixer5x7p", 1, 5, 7, 0, 0, 0, 0x7F, {{0x20, 0x7F}}},
        {"Mixer6x6", 0, 5, 6, 0, 0, 6, 0x7F, {{0x20, 0x7F}}},
        {"Mixer6x7", 0, 5, 7, 0, 0, 6, 0x7F, {{0x20, 0x7F}}},
        {"mixer6x7ext", 1, 6, 7, 0, 0, 0, 0x7F, extMixer},
        {"Mixer7x10", 0, 6, 10, 0, 0, 7, 0x20, {{0x20, 0x7E}}},
        {"Mixer11x15", 0, 10, 15, 0, 0, 11, 0x7F, {{0x20, 0x7F}}},
        {"Mixer16x19", 0, 14, 19, 0, 0, 16, 0x20, {{0x20, 0x39}}},
        {"mplus_h12r", 1, 10, 14, -1, -3, 0, 0x20, {{0x20, 0x7F}, {0xA0, 0xFF}}},
        {"mplus_h12b", 1, 11, 14, -1, -3, 0, 0x7F, extMplus},
        {"mplus_h12bt", 1, 9, 14, -1, -3, 0, 0x7F, extMplus},
        {"NGMHHCSY09", 0, 5, 11, 0, -1, 5, 0x20, {{0x20, 0xFF}}},
        {"NGMDUMMY09", 0, 5, 11, 0, -1, 5, 0x20, {{0x7F, 0x7F}}},
        {"NGMLATIN1SY09", 1, 5, 11, 0, -1, 0, 0x20, {{0x80, 0xFF}}},
        {"NGMJ0SY09", 0, 10, 11, 0, -1, 10, 0x20, shiftJisRows(0x8140, 0x84BE)},
        {"NGMEXSY09", 0, 10, 11, 0, -1, 10, 0x20, shiftJisRows(0x8740, 0x879C)},
        {"NGMJ1SY09", 0, 10, 11, 0, -1, 10, 0x20, shiftJisRows(0x8890, 0x9872)},
        {"NGMJ2SY09", 0, 10, 11, 0, -1, 10, 0x20, shiftJisRows(0x9890, 0xEAA4)},
        {"NGMI98SY09", 0, 10, 11, 0, -1, 10, 0x20, shiftJisRows(0xED40, 0xEEFC)},
        {"NGMIBMSY09", 0, 10, 11, 0, -1, 10, 0x20, shiftJisRows(0xFA40, 0xFC4B)},
    };
}

// The block list has no count; a block with a null pGlyphs ends it, and its codes are not looked
// at.
bool inBlocks(const T_FONT* f, uint32_t code) {
    for (const T_GLYPH_BLOCK* b = f->pGlyphBlocks; b->pGlyphs; ++b)
        if (code >= b->ulFirstCode && code <= b->ulLastCode) return true;
    return false;
}

bool inRanges(const std::vector<Range>& ranges, uint32_t code) {
    for (const Range& r : ranges)
        if (code >= r.first && code <= r.last) return true;
    return false;
}

TEST(LcdBuiltInFonts, NamesBoxesCellsDefaultsAndCoverage) {
    const std::vector<FontCase> table = fontTable();
    // Equal sizes, together with each table name being found below, mean that a font added to a
    // collection but not to the table fails here.
    EXPECT_EQ(lcdtest::builtInFonts().size(), table.size());
    for (const FontCase& c : table) {
        SCOPED_TRACE(c.name);
        const T_FONT* f = fontNamed(c.name);
        // Stops the test on a missing font, as the lines below read through the pointer.
        ASSERT_NE(f, nullptr) << "no collection reaches it";
        EXPECT_EQ(f->ubTableType, c.type);
        EXPECT_EQ(f->ubBmpWidth, c.width);
        EXPECT_EQ(f->ubBmpHeight, c.height);
        EXPECT_EQ(f->cOffsetX, c.offsetX);
        EXPECT_EQ(f->cOffsetY, c.offsetY);
        // Type 1 fonts keep a cell width in each glyph record, so the 0 in their table rows is a
        // filler and is not compared.
        if (c.type == 0) EXPECT_EQ(f->cCellWidth, c.cell);
        EXPECT_EQ(f->cCellHeight, 0);
        EXPECT_EQ(f->ulDefaultCode, c.defaultCode);
        // Every code from below the first range to past the last, in the font
        // exactly when the table's ranges hold it.
        for (uint32_t code = c.coverage.front().first - 0x20; code <= c.coverage.back().last + 0x20; ++code)
            ASSERT_EQ(inBlocks(f, code), inRanges(c.coverage, code)) << std::hex << code;
    }
}

TEST(LcdBuiltInFonts, GlyphsStayInsideTheirFontBox) {
    for (const T_FONT* f : lcdtest::builtInFonts()) {
        SCOPED_TRACE(f->pFontName);
        // Both edges are included. For mplus_h12r, with offset -1 and width 10, the box runs from
        // column -1 to 8.
        const int boxLeft = f->cOffsetX, boxRight = f->cOffsetX + f->ubBmpWidth - 1;
        // Rows count downwards from the baseline at 0. With offset -3 and height 14 the bottom is
        // row 3 and the top is 3 - 14 + 1 = -10.
        const int boxBottom = -f->cOffsetY, boxTop = boxBottom - f->ubBmpHeight + 1;  // rows relative to the baseline
        int inked = 0;
        for (const T_GLYPH_BLOCK* b = f->pGlyphBlocks; b->pGlyphs; ++b)
            for (uint32_t code = b->ulFirstCode; code <= b->ulLastCode; ++code) {
                T_GLYPH g;
                ASSERT_EQ(lcd_GetGlyphData(&g, f, code), LCD_OK);
                ASSERT_NE(g.pBits, nullptr) << std::hex << code;
                EXPECT_EQ(g.cCellHeight, 0);
                EXPECT_GT(g.cCellWidth, 0) << std::hex << code;
                // A glyph may have an empty bitmap, but it still needs a bitmap pointer and a
                // positive cell width, which is why those checks come first.
                if (g.ubBmpWidth == 0 || g.ubBmpHeight == 0) continue;
                EXPECT_GE(g.cOffsetX, boxLeft) << std::hex << code;
                EXPECT_LE(g.cOffsetX + g.ubBmpWidth - 1, boxRight) << std::hex << code;
                EXPECT_LE(-g.cOffsetY, boxBottom) << std::hex << code;
                EXPECT_GE(-g.cOffsetY - g.ubBmpHeight + 1, boxTop) << std::hex << code;
                // Rows are padded to whole bytes, so a glyph 10 wide and 14 high takes 2 * 14 = 28
                // bytes.
                const int bytes = (g.ubBmpWidth + 7) / 8 * g.ubBmpHeight;
                for (int i = 0; i < bytes; ++i)
                    if (g.pBits[i]) {
                        // Counts glyphs, not bytes: the break leaves the scan at the first byte
                        // with ink.
                        ++inked;
                        break;
                    }
            }
        // Blank glyphs are allowed one by one, but a font in which nothing has ink fails.
        EXPECT_GT(inked, 0);
    }
    // The letters of the Latin fonts all have ink.
    for (const char* name : {"Mixer5x7p", "Mixer6x6", "Mixer6x7", "Mixer7x10", "Mixer11x15", "mplus_h12r", "mplus_h12b",
                             "mplus_h12bt", "NGMHHCSY09"})
        for (uint32_t code = 'A'; code <= 'z'; ++code) {
            // Skips the six punctuation codes that lie between Z and a.
            if (code > 'Z' && code < 'a') continue;
            T_GLYPH g;
            ASSERT_EQ(lcd_GetGlyphData(&g, fontNamed(name), code), LCD_OK);
            bool ink = false;
            for (int i = 0; i < (g.ubBmpWidth + 7) / 8 * g.ubBmpHeight; ++i) ink = ink || g.pBits[i];
            EXPECT_TRUE(ink) << name << " " << (char)code;
        }
}

// A null pointer or a bitmap without rows or columns counts as no ink, so callers need no check of
// their own before asking.
bool hasInk(const T_GLYPH& g) {
    if (g.pBits == nullptr) return false;
    for (int i = 0; i < (g.ubBmpWidth + 7) / 8 * g.ubBmpHeight; ++i)
        if (g.pBits[i]) return true;
    return false;
}

// Every character of JIS X 0208 (the non-kanji rows 1 to 8, the kanji of
// rows 16 to 84) but the ideographic space draws in the Shift-JIS
// collections, each through the font of its range.
TEST(LcdBuiltInFonts, EveryJisX0208CharacterDrawsInTheShiftJisCollections) {
    int characters = 0;
    std::string blank;
    for (int row = 1; row <= 84; ++row) {
        // Rows 9 to 15 lie between the non-kanji and the kanji.
        if (row > 8 && row < 16) continue;
        for (int cell = 1; cell <= 94; ++cell) {
            // Two rows share a lead byte. Rows 1 and 2 give 0x81 and row 62 gives 31 + 0x80 =
            // 0x9F; from row 63 on the base changes, 32 + 0xC0 = 0xE0, to jump over the
            // single-byte codes.
            const uint32_t lead = (uint32_t)(row + 1) / 2 + (row <= 62 ? 0x80 : 0xC0);
            // Odd rows take trails 0x40 to 0x9E and step over 0x7F: cell 63 gives 0x7E, cell 64
            // gives 0x80. Even rows take 0x9F to 0xFC. Row 16, cell 1 thus becomes 0x889F.
            const uint32_t trail = row % 2 ? (uint32_t)cell + (cell <= 63 ? 0x3F : 0x40) : (uint32_t)cell + 0x9E;
            const uint32_t code = lead << 8 | trail;
            const unsigned int character = klib_sjis2unicode((unsigned short)code);
            // Cells without a character convert to 0 or to the replacement character and are left
            // out, as is the space, which has no ink to find.
            if (character == 0 || character == 0xFFFD || character == 0x3000) continue;
            ++characters;
            for (const T_FONT_COLLECTION* c : {&sFont_Ricoh9m_Multi, &sFont_Ricoh9m_ShiftJIS}) {
                T_GLYPH g;
                const T_FONT* f = lcd_SearchFont(c, 0, code);
                // The order of the tests matters: the lookup needs a font, and hasInk may read the
                // glyph only after the lookup has filled it.
                if (f == nullptr || lcd_GetGlyphData(&g, f, code) != LCD_OK || !hasInk(g)) {
                    char text[48];
                    snprintf(text, sizeof text, " 0x%04X (U+%04X)", code, character);
                    blank += text;
                    // One entry per code is enough, even if both collections fail to draw it.
                    break;
                }
            }
        }
    }
    // The standard has 6879 characters, less the space skipped above. The count also keeps the
    // test from passing when the conversion finds next to nothing.
    EXPECT_EQ(characters, 6878) << "the characters of those rows";
    EXPECT_EQ(blank, "") << "draw nothing";
}

// The IBM extensions of code page 932, in both of their ranges: every
// character but the kanji draws (the Roman numerals, the small ones and the
// symbols), and a character found in both ranges draws the same.
TEST(LcdBuiltInFonts, EveryIbmExtensionCharacterButTheKanjiDraws) {
    const struct {
        const char* font;
        uint32_t first, last;
    } ranges[] = {{"NGMI98SY09", 0xED40, 0xEEFC}, {"NGMIBMSY09", 0xFA40, 0xFC4B}};
    // Bitmaps by Unicode character, as first drawn, to compare a later code of the same character
    // with.
    std::map<unsigned int, std::vector<uint8_t>> drawn;
    int symbols = 0;
    std::string blank, different;
    for (const auto& r : ranges)
        for (Range rows : shiftJisRows(r.first, r.last))
            for (uint32_t code = rows.first; code <= rows.last; ++code) {
                const unsigned int character = klib_sjis2unicode((unsigned short)code);
                // The unified ideographs and the compatibility ideographs.
                const bool kanji = (character >= 0x4E00 && character <= 0x9FFF) ||
                                   (character >= 0xF900 && character <= 0xFAFF);
                if (character == 0 || character == 0xFFFD || kanji) continue;
                // Counted before the lookup, so a glyph that fails to draw shows up in the list of
                // blanks and does not upset the total.
                ++symbols;
                T_GLYPH g;
                char text[24];
                snprintf(text, sizeof text, " 0x%04X", code);
                if (lcd_GetGlyphData(&g, fontNamed(r.font), code) != LCD_OK || !hasInk(g)) {
                    blank += text;
                    continue;
                }
                const std::vector<uint8_t> bits(g.pBits, g.pBits + (g.ubBmpWidth + 7) / 8 * g.ubBmpHeight);
                // emplace keeps an entry that is already there. A false second therefore means the
                // character was met before, and first points to its earlier bitmap.
                auto seen = drawn.emplace(character, bits);
                if (!seen.second && seen.first->second != bits) different += text;
            }
    EXPECT_EQ(symbols, 42) << "14 in the first range, 28 in the second";
    EXPECT_EQ(blank, "") << "draw nothing";
    EXPECT_EQ(different, "") << "draw otherwise than their character's other code";
}

// ---- collections ---------------------------------------------------------------

struct SelectCase {
    uint32_t first, last;
    std::vector<std::string> fonts;  // variations 0..3; the rest must be empty
};

// The ranges are listed in the order of the collection's own table, since the two are walked side
// by side.
struct CollectionCase {
    const T_FONT_COLLECTION* collection;
    uint32_t codeKind;
    std::vector<SelectCase> ranges;
};

TEST(LcdBuiltInCollections, RangesAndVariations) {
    const std::vector<SelectCase> sjis = {{0x8140, 0x84BE, {"NGMJ0SY09"}},  {0x8740, 0x879C, {"NGMEXSY09"}},
                                          {0x8890, 0x9872, {"NGMJ1SY09"}},  {0x9890, 0xEAA4, {"NGMJ2SY09"}},
                                          {0xED40, 0xEEFC, {"NGMI98SY09"}}, {0xFA40, 0xFC4B, {"NGMIBMSY09"}}};
    // The Multi collection splits the single-byte codes over three fonts, with 0x7F on its own,
    // while ShiftJIS has one range for 0x20 to 0x7F and none for 0x80 to 0xFF. Both then go on
    // with the same six double-byte ranges.
    std::vector<SelectCase> multi = {
        {0x20, 0x7E, {"NGMHHCSY09"}}, {0x7F, 0x7F, {"NGMDUMMY09"}}, {0x80, 0xFF, {"NGMLATIN1SY09"}}};
    multi.insert(multi.end(), sjis.begin(), sjis.end());
    std::vector<SelectCase> shiftJis = {{0x20, 0x7F, {"NGMHHCSY09"}}};
    shiftJis.insert(shiftJis.end(), sjis.begin(), sjis.end());
    const std::string r = "mplus_h12r", b = "mplus_h12b", bt = "mplus_h12bt";
    // Must stay in the order of lcdtest::collections(), because the loop pairs the two by index.
    const CollectionCase table[] = {
        {&sFont_Mixer5x7p, 3, {{0, 0xFFFF, {"Mixer5x7p"}}}},
        {&sFont_Mixer6x6, 3, {{0, 0xFFFF, {"Mixer6x6"}}}},
        {&sFont_Mixer6x7, 3, {{0, 0xFFFF, {"Mixer6x7", "Mixer5x7p"}}}},
        {&sFont_Mixer6x7ext, 3, {{0x20, 0x7F, {"Mixer6x7", "Mixer5x7p"}}, {0x8140, 0xF0FC, {"mixer6x7ext"}}}},
        {&sFont_Mixer7x10, 3, {{0, 0xFFFF, {"Mixer7x10"}}}},
        {&sFont_Mixer11x15, 3, {{0, 0xFFFF, {"Mixer11x15"}}}},
        {&sFont_Mixer16x19, 3, {{0x20, 0x39, {"Mixer16x19"}}}},
        {&sFont_MPlusHelvetica12, 3, {{0, 0xFFFF, {r, r, b, bt}}}},
        {&sFont_MPlusHelvetica12b, 3, {{0, 0xFFFF, {b, bt, b, bt}}}},
        {&sFont_MPlusHelvetica12bt, 3, {{0, 0xFFFF, {bt, bt, bt, bt}}}},
        {&sFont_MPlusHelvetica12bMixer6x7, 3, {{0, 0xFFFF, {b, "Mixer6x7", b, "Mixer6x7"}}}},
        {&sFont_MPlusHelvetica12btMixer6x7, 3, {{0, 0xFFFF, {bt, "Mixer6x7", bt, "Mixer6x7"}}}},
        {&sFont_Ricoh9m_Multi, 4, multi},
        {&sFont_Ricoh9m_Latin1, 4, {{0x20, 0x7F, {"NGMHHCSY09"}}, {0x80, 0xFF, {"NGMLATIN1SY09"}}}},
        {&sFont_Ricoh9m_ShiftJIS, 4, shiftJis},
    };
    // Checked before the loop, which indexes both tables up to 14.
    ASSERT_EQ(lcdtest::collections().size(), 15u);
    for (size_t i = 0; i < 15; ++i) {
        const CollectionCase& c = table[i];
        SCOPED_TRACE(lcdtest::collections()[i].first);
        ASSERT_EQ(c.collection, lcdtest::collections()[i].second);
        EXPECT_EQ(c.collection->ulCodeKind, c.codeKind);
        const T_FONT_SELECT* e = c.collection->pSelect;
        for (const SelectCase& want : c.ranges) {
            // Ends the test at the closing entry, so that the walk does not run on past the table.
            ASSERT_NE(e->apFont[0], nullptr) << "the table ends early";
            EXPECT_EQ(e->ulFirstCode, want.first);
            EXPECT_EQ(e->ulLastCode, want.last);
            for (size_t v = 0; v < LCD_FONT_VARIATIONS; ++v) {
                // A null slot reads as an empty name, which makes unlisted variations compare
                // equal only if the collection leaves them null too.
                const std::string got = e->apFont[v] ? e->apFont[v]->pFontName : "";
                EXPECT_EQ(got, v < want.fonts.size() ? want.fonts[v] : "") << "variation " << v;
            }
            ++e;
        }
        // After the last expected range the walk has to stand on the closing entry.
        EXPECT_EQ(e->apFont[0], nullptr) << "more ranges than the table";
    }
}

// ---- search and lookup ------------------------------------------------------------

TEST(LcdFontSearch, RangesVariationsAndTheDefaultCode) {
    // A code outside all ranges is searched a second time as a default code: 0x84BF is one past
    // the range that ends at 0x84BE, so it ends up with the font that holds 0x20. A variation that
    // a range lacks falls back to variation 0, as for 0x8187 with variation 1, but variation 6
    // finds nothing.
    struct Case {
        const T_FONT_COLLECTION* collection;
        uint8_t variation;
        uint32_t code;
        const char* font;  // null: none
    } cases[] = {
        {&sFont_MPlusHelvetica12, 2, 'A', "mplus_h12b"},
        {&sFont_MPlusHelvetica12, 3, 'A', "mplus_h12bt"},
        {&sFont_MPlusHelvetica12, 4, 'A', "mplus_h12r"},  // no variation 4: the variation-0 font
        {&sFont_MPlusHelvetica12, 5, 'A', "mplus_h12r"},
        {&sFont_MPlusHelvetica12, 6, 'A', nullptr},
        {&sFont_Mixer16x19, 0, 'A', "Mixer16x19"},  // no range: searched again as 0x20
        {&sFont_Mixer6x7ext, 0, 0x10, "Mixer6x7"},  // searched again as 0x7F
        {&sFont_Mixer6x7ext, 1, 0x8187, "mixer6x7ext"},
        {&sFont_Ricoh9m_Multi, 0, 0x7F, "NGMDUMMY09"},
        {&sFont_Ricoh9m_Multi, 0, 0x889F, "NGMJ1SY09"},
        {&sFont_Ricoh9m_ShiftJIS, 0, 0xB1, "NGMHHCSY09"},  // half-width katakana: the default's font
        {&sFont_Ricoh9m_ShiftJIS, 0, 0x84BF, "NGMHHCSY09"},
        {nullptr, 0, 'A', nullptr},
    };
    for (const Case& c : cases) {
        const T_FONT* f = lcd_SearchFont(c.collection, c.variation, c.code);
        // A null font becomes an empty name on both sides, so finding none can be compared like a
        // name.
        EXPECT_EQ(f ? std::string(f->pFontName) : "", c.font ? c.font : "")
            << std::hex << c.code << " variation " << (int)c.variation;
    }
    // A default code that no range holds either finds nothing; so does an empty collection.
    static const uint8_t bits[1] = {0};
    static const uint8_t* const glyphs[] = {bits};
    static const T_GLYPH_BLOCK blocks[] = {{0x41, 0x41, glyphs}, {0, 0, nullptr}};
    // The font holds 0x41 alone and names 0x50 as its default, which its only range leaves out.
    // Searching 0x42 therefore fails at both attempts.
    static const T_FONT font = {"Tiny", 0, 0, 0, 1, 0, 1, 1, 0, 0, 0x50, blocks};
    static const T_FONT_SELECT select[] = {{0x41, 0x41, {&font}}, {0, 0, {nullptr}}};
    static const T_FONT_SELECT empty[] = {{0, 0, {nullptr}}};
    const T_FONT_COLLECTION tiny = {3, select}, none = {3, empty};
    EXPECT_EQ(lcd_SearchFont(&tiny, 0, 0x41), &font);
    EXPECT_EQ(lcd_SearchFont(&tiny, 0, 0x42), nullptr);
    EXPECT_EQ(lcd_SearchFont(&none, 0, 0x41), nullptr);
}

TEST(LcdGlyphData, MetricsBitmapsAndRefusals) {
    T_GLYPH g;
    const T_FONT* mixer = fontNamed("Mixer6x7");
    ASSERT_EQ(lcd_GetGlyphData(&g, mixer, 'A'), LCD_OK);
    EXPECT_EQ(g.cCellWidth, 6);
    EXPECT_EQ(g.cCellHeight, 0);
    EXPECT_EQ(g.ubBmpWidth, 5);
    EXPECT_EQ(g.ubBmpHeight, 7);
    EXPECT_EQ(g.cOffsetX, 0);
    EXPECT_EQ(g.cOffsetY, 0);
    const T_GLYPH_BLOCK& block = mixer->pGlyphBlocks[0];
    // In a type 0 font the block points to an array of bitmap pointers, indexed by the distance
    // from the first code: for A in a block from 0x20 that is 0x41 - 0x20 = 33.
    EXPECT_EQ(g.pBits, static_cast<const uint8_t* const*>(block.pGlyphs)['A' - block.ulFirstCode]);

    // Records are handed over as they stand.
    const T_FONT* proportional = fontNamed("Mixer5x7p");
    ASSERT_EQ(lcd_GetGlyphData(&g, proportional, 'i'), LCD_OK);
    // In a type 1 font the block holds whole T_GLYPH records; i is record 0x69 - 0x20 = 73.
    const T_GLYPH& record = static_cast<const T_GLYPH*>(proportional->pGlyphBlocks[0].pGlyphs)['i' - 0x20];
    EXPECT_EQ(memcmp(&g, &record, sizeof g), 0);
    EXPECT_LT(g.cCellWidth, 6);  // narrower than the fixed cell

    // A code the font lacks is its default code's glyph: Mixer16x19 has no A.
    ASSERT_EQ(lcd_GetGlyphData(&g, fontNamed("Mixer16x19"), 'A'), LCD_OK);
    EXPECT_EQ(g.cCellWidth, 16);
    T_GLYPH space;
    ASSERT_EQ(lcd_GetGlyphData(&space, fontNamed("Mixer16x19"), ' '), LCD_OK);
    // The same address, not just equal bits, shows that the space's own glyph was returned.
    EXPECT_EQ(g.pBits, space.pBits);

    // What a failed lookup must leave behind. The glyph is filled with 0xAB before such calls, so
    // zeros found afterwards were written by the lookup.
    T_GLYPH cleared;
    memset(&cleared, 0, sizeof cleared);
    // mixer6x7ext holds neither A nor its default code 0x7F.
    memset(&g, 0xAB, sizeof g);
    EXPECT_EQ(lcd_GetGlyphData(&g, fontNamed("mixer6x7ext"), 'A'), LCD_ERR_NO_GLYPH);
    EXPECT_EQ(memcmp(&g, &cleared, sizeof g), 0);
    memset(&g, 0xAB, sizeof g);
    // A null font counts as a missing glyph and clears the output, whereas a null output further
    // down is an argument error.
    EXPECT_EQ(lcd_GetGlyphData(&g, nullptr, 'A'), LCD_ERR_NO_GLYPH);
    EXPECT_EQ(memcmp(&g, &cleared, sizeof g), 0);
    T_FONT odd = *mixer;
    // Only the table type differs from the good font; 2 is neither bitmap pointers nor records.
    odd.ubTableType = 2;
    EXPECT_EQ(lcd_GetGlyphData(&g, &odd, 'A'), LCD_ERR_NO_GLYPH);
    // A null pGlyphs in the first block ends the list at once, so neither A nor the default code
    // is found despite the range given.
    static const T_GLYPH_BLOCK noBlocks[] = {{0x20, 0x7F, nullptr}};
    odd = *mixer;
    odd.pGlyphBlocks = noBlocks;
    EXPECT_EQ(lcd_GetGlyphData(&g, &odd, 'A'), LCD_ERR_NO_GLYPH);
    EXPECT_EQ(lcd_GetGlyphData(nullptr, mixer, 'A'), LCD_ERR_ARGUMENT);
}

}  // namespace
