// Text drawn by the library held pixel by pixel against frames laid out
// here from the drawing rules and the fonts' glyph tables: pens advancing by
// cell widths, background boxes of a run cut where the previous one ended,
// reverse video, underlines two rows below the baseline, lines one pixel
// apart. Every frame is written as a PNG, with an atlas of each built-in font.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "MiniLcd/lcd_text.h"
#include "lcd_test_area.h"
#include "lcd_test_fonts.h"
#include "lcd_test_png.h"

namespace {

using lcdtest::Layout;
using lcdtest::TestArea;

// One run of characters with the attributes that hold for it.
struct Piece {
    std::string chars;
    uint32_t attribute = 0;  // LCD_ESC_...
    // Colours are 0xRRGGBB and count only when the matching colour bit is set in attribute.
    // Without the bit the layout below takes the caller's colour for fg and black for bg.
    uint32_t fg = 0, bg = 0;
};

// The escape sequence that sets exactly a piece's attributes.
std::string sequenceFor(const Piece& p) {
    // The leading 0 drops what the previous piece set, since the expected frame treats each piece
    // on its own. Colours go out as unpadded hex digits: reverse with yellow 0xFFFF00 on blue
    // 0x0000C0 becomes ESC [0;R;Fffff00;Gc0m.
    std::ostringstream s;
    s << "\x1b[0";
    if (p.attribute & LCD_ESC_T) s << ";T";
    if (p.attribute & LCD_ESC_B) s << ";B";
    if (p.attribute & LCD_ESC_I) s << ";I";
    if (p.attribute & LCD_ESC_UNDERLINE) s << ";U";
    if (p.attribute & LCD_ESC_REVERSE) s << ";R";
    if (p.attribute & LCD_ESC_FG_COLOR) s << ";F" << std::hex << p.fg << std::dec;
    if (p.attribute & LCD_ESC_BG_COLOR) s << ";G" << std::hex << p.bg << std::dec;
    s << "m";
    return s.str();
}

// Line breaks stay inside a piece's chars, so they reach the library after that piece's sequence,
// just as Expected::draw meets them.
std::string textOf(const std::vector<Piece>& pieces) {
    std::string t;
    for (const Piece& p : pieces) t += sequenceFor(p) + p.chars;
    return t;
}

// Turns 0xRRGGBB into the value a pixel of this layout holds: 0 or 1 on a mono area, the web
// colour id or the RGB565 word otherwise. Both frames can then be compared as plain numbers.
uint32_t nativeOf(const TestArea& t, uint32_t rgb) {
    T_COLOR c;
    lcd_MakeColor(&c, (uint8_t)(rgb >> 16), (uint8_t)(rgb >> 8), (uint8_t)rgb);
    if (t.mono()) return c.ubWebColorId != 0;
    return t.layout() == Layout::Web ? c.ubWebColorId : c.usRGB565;
}

// The frame lcd_DrawMltText should give for the pieces, laid out one
// character at a time (no wrapping: the texts fit their areas).
class Expected {
public:
    // The frame starts at 0 throughout, so pixels the text never touches must also be 0 in the
    // drawn area. The TestArea is held by reference and has to outlive this object.
    Expected(const TestArea& t, const T_FONT_COLLECTION* collection, uint32_t callerRgb)
        : t_(t), collection_(collection), caller_(callerRgb), px_((size_t)t.width() * t.height(), 0) {}

    // The ASSERT macros need a void function. When one fails it leaves only draw, and the calling
    // test goes on to compare a half-finished frame, so read the first failure first.
    void draw(const std::vector<Piece>& pieces, int x, int y) {
        // Indexed by the low three attribute bits. Eight combinations share six font variations: 4
        // and 5 both give 4, while 6 and 7 both give 5.
        static const uint8_t kVariations[8] = {0, 1, 2, 3, 4, 4, 5, 5};
        // px and py are the pen: py is the baseline row, and a glyph with no vertical offset has
        // its last row on it.
        int px = x, py = y, pending = 0;
        bool run = false;
        // First column to the right of the last background box; it means something only while run
        // is true.
        int runEnd = 0;
        for (const Piece& p : pieces)
            for (char ch : p.chars) {
                if (ch == '\n') {
                    // The break is only counted here because the line height comes from the font
                    // of the next character, which may belong to another piece. A break at the
                    // very end of the text therefore moves nothing.
                    ++pending;
                    continue;
                }
                const T_FONT* font = lcd_SearchFont(collection_, kVariations[p.attribute & 7], (uint8_t)ch);
                ASSERT_NE(font, nullptr);
                if (pending) {
                    // With a font box 7 rows high, one break moves the baseline 8 rows and two
                    // breaks move it 16.
                    py += pending * (1 + font->ubBmpHeight);
                    px = x;
                    // A box on the new line must not be cut against the end of the line above.
                    run = false;
                    pending = 0;
                }
                T_GLYPH g;
                ASSERT_EQ(lcd_GetGlyphData(&g, font, (uint8_t)ch), LCD_OK);
                const bool reverse = p.attribute & LCD_ESC_REVERSE;
                const uint32_t fg = p.attribute & LCD_ESC_FG_COLOR ? p.fg : caller_;
                const uint32_t bg = p.attribute & LCD_ESC_BG_COLOR ? p.bg : 0;
                // Reverse video paints a box even without a background colour; the box then takes
                // the foreground colour and the ink turns black.
                if (p.attribute & (LCD_ESC_BG_COLOR | LCD_ESC_REVERSE)) {
                    int bx = px + font->cOffsetX, bw = font->ubBmpWidth;
                    // Boxes can be wider than the pen's advance, and a full box would wipe the
                    // right edge of the previous glyph. With a 7 pixel box at 10, runEnd is 17;
                    // the next box at 16 is cut to start at 17 with width 6, and still ends at 23.
                    if (run && bx < runEnd) {
                        bw -= runEnd - bx;
                        bx = runEnd;
                    }
                    run = true;
                    runEnd = bx + bw;
                    const int top = py + 1 - font->ubBmpHeight - font->cOffsetY;
                    for (int yy = top; yy < top + font->ubBmpHeight; ++yy)
                        for (int xx = bx; xx < bx + bw; ++xx) set(xx, yy, reverse ? fg : bg);
                } else {
                    // A character without a box breaks the run, so the next box is painted at its
                    // full width again.
                    run = false;
                }
                const uint32_t ink = reverse ? bg : fg;
                // Glyph rows are padded to whole bytes with the leftmost pixel in the top bit: a 9
                // pixel row takes 2 bytes, and column 9 would be mask 0x40 of the second byte.
                const int rowBytes = (g.ubBmpWidth + 7) / 8;
                const int top = py + 1 - g.ubBmpHeight - g.cOffsetY;
                for (int r = 0; r < g.ubBmpHeight; ++r)
                    for (int c = 0; c < g.ubBmpWidth; ++c)
                        if (g.pBits[r * rowBytes + c / 8] & (0x80 >> (c % 8))) set(px + g.cOffsetX + c, top + r, ink);
                // The line spans the cell from the pen, not the glyph's bitmap, so underlines of
                // neighbouring characters join without gaps.
                if (p.attribute & LCD_ESC_UNDERLINE)
                    for (int c = 0; c < g.cCellWidth; ++c) set(px + c, py + 2, ink);
                px += g.cCellWidth;
            }
    }

    uint32_t pixel(int x, int y) const { return px_[(size_t)y * t_.width() + x]; }
    const std::vector<uint32_t>& pixels() const { return px_; }

private:
    // Later calls overwrite earlier ones, which is why draw paints the box first, then the ink,
    // then the underline. All four clip edges are inclusive.
    void set(int x, int y, uint32_t rgb) {
        const T_IMAGEAREA* a = const_cast<TestArea&>(t_).area();
        if (x < a->sClipLeft || x > a->sClipRight || y < a->sClipTop || y > a->sClipBottom) return;
        px_[(size_t)y * t_.width() + x] = nativeOf(t_, rgb);
    }

    const TestArea& t_;
    const T_FONT_COLLECTION* collection_;
    uint32_t caller_;
    std::vector<uint32_t> px_;
};

// x and y are the starting pen position, with y on the first baseline. The name also becomes part
// of the test name and the PNG names, so it must be unique and hold only letters, digits and
// underscores.
struct GoldenCase {
    const char* name;
    Layout layout;
    const T_FONT_COLLECTION* collection;
    int width, height, x, y;
    std::vector<Piece> pieces;
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of GoldenCase;
// failures then show the case's name instead of its raw bytes.
void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.name; }

class LcdTextGolden : public testing::TestWithParam<GoldenCase> {};

TEST_P(LcdTextGolden, TwoLinesWithBackgroundReverseAndUnderlineMatchTheirLayout) {
    const GoldenCase& c = GetParam();
    TestArea t(c.layout, (uint16_t)c.width, (uint16_t)c.height);
    ASSERT_TRUE(t.ok());
    // The same white in two forms: this one for the expected layout, the T_COLOR below for the
    // library. They have to be changed together.
    const uint32_t callerRgb = 0xFFFFFF;
    const T_COLOR caller = lcdtest::rgb(0xFF, 0xFF, 0xFF);
    const std::string text = textOf(c.pieces);
    const char* end = lcd_DrawMltText(t.area(), c.x, c.y, text.c_str(), strdec_GetDecoder(STRDEC_ENC_SINGLE_BYTE, 3),
                                      c.collection, &caller, 255);
    // The returned pointer must be the end of the text, so the escape sequences were consumed as
    // well as the characters.
    EXPECT_EQ(end, text.c_str() + text.size());
    Expected e(t, c.collection, callerRgb);
    e.draw(c.pieces, c.x, c.y);
    // Saved before the comparison, so that a failing case still leaves its picture; the expected
    // frame is written only on a difference.
    lcdtest::savePng(lcdtest::frameImage(c.layout, c.width, c.height, t.pixels()), std::string("text_") + c.name);
    int lit = 0;
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            lit += t.pixel(x, y) != 0;
            if (t.pixel(x, y) != e.pixel(x, y)) {
                lcdtest::savePng(lcdtest::frameImage(c.layout, c.width, c.height, e.pixels()),
                                 std::string("text_") + c.name + "_expected");
                FAIL() << "first difference at " << x << "," << y << ": drawn " << t.pixel(x, y) << ", laid out "
                       << e.pixel(x, y);
            }
        }
    EXPECT_GT(lit, 50);  // the frame holds the text, not just a blank area
}

const uint32_t kBlue = 0x0000C0, kGreen = 0x00FF00, kRed = 0xFF2000, kYellow = 0xFFFF00;

// The mono case sets no colour bits, so its reverse pieces are black ink on boxes of the caller's
// white. Breaks sit at the end of a piece, which makes the following piece's font decide the line
// step.
INSTANTIATE_TEST_SUITE_P(
    Texts, LcdTextGolden,
    testing::Values(GoldenCase{"mixer6x7",
                               Layout::Rgb565,
                               &sFont_Mixer6x7,
                               64,
                               24,
                               2,
                               9,
                               {{"Ab", LCD_ESC_UNDERLINE | LCD_ESC_BG_COLOR, 0, kBlue},
                                {"cd", LCD_ESC_REVERSE | LCD_ESC_BG_COLOR | LCD_ESC_FG_COLOR, kYellow, kBlue},
                                {"e\n", 0},
                                {"Fg", LCD_ESC_FG_COLOR | LCD_ESC_UNDERLINE, kGreen},
                                {"hi", LCD_ESC_T | LCD_ESC_BG_COLOR, 0, kRed}}},
                    GoldenCase{"mplus12",
                               Layout::Rgb565,
                               &sFont_MPlusHelvetica12,
                               96,
                               36,
                               3,
                               12,
                               {{"Wave", LCD_ESC_BG_COLOR, 0, kBlue},
                                {"gj", LCD_ESC_B | LCD_ESC_UNDERLINE | LCD_ESC_BG_COLOR, 0, kRed},
                                {"Mix\n", LCD_ESC_REVERSE | LCD_ESC_FG_COLOR, kYellow},
                                {"Tb", LCD_ESC_T | LCD_ESC_B | LCD_ESC_BG_COLOR | LCD_ESC_REVERSE, kGreen, kBlue},
                                {"y!", LCD_ESC_UNDERLINE}}},
                    GoldenCase{"mono_reverse",
                               Layout::MonoRows,
                               &sFont_Mixer6x7,
                               48,
                               18,
                               1,
                               7,
                               {{"Rev", LCD_ESC_REVERSE},
                                {"u\n", LCD_ESC_UNDERLINE},
                                {"Ok", LCD_ESC_REVERSE | LCD_ESC_UNDERLINE}}}),
    [](const testing::TestParamInfo<GoldenCase>& info) { return std::string(info.param.name); });

// ---- atlases -----------------------------------------------------------------

TEST(LcdFontAtlas, EveryBuiltInFontIsWrittenGlyphByGlyph) {
    for (const T_FONT* font : lcdtest::builtInFonts()) {
        SCOPED_TRACE(font->pFontName);
        size_t glyphs = 0;
        // The block list ends at the entry without glyphs, and both codes of a block are
        // inclusive, hence the + 1.
        for (const T_GLYPH_BLOCK* b = font->pGlyphBlocks; b->pGlyphs; ++b) glyphs += b->ulLastCode - b->ulFirstCode + 1;
        const int columns = glyphs > 512 ? 64 : 16;
        const int cw = font->ubBmpWidth + 3, ch = font->ubBmpHeight + 3;
        // Rounded up so that a partly filled last row has its place: 100 glyphs in 16 columns give
        // 115 / 16 = 7 rows.
        const int rows = (int)((glyphs + columns - 1) / columns);
        TestArea t(Layout::Rgb565, (uint16_t)(columns * cw), (uint16_t)(rows * ch));
        ASSERT_TRUE(t.ok());
        const T_DRAWAPI* api = t.api();
        const T_COLOR box = lcdtest::rgb(40, 40, 90), ink = lcdtest::rgb(255, 255, 255);
        size_t i = 0, drawn = 0;
        // i runs on across blocks, so gaps between code ranges leave no empty cells. Glyph 17 of a
        // 16 column atlas lands in column 1 of row 1, one pixel in from the cell's corner.
        for (const T_GLYPH_BLOCK* b = font->pGlyphBlocks; b->pGlyphs; ++b)
            for (uint32_t code = b->ulFirstCode; code <= b->ulLastCode; ++code, ++i) {
                const int left = (int)(i % columns) * cw + 1, top = (int)(i / columns) * ch + 1;
                api->DrawBoxFill(t.area(), left, top, font->ubBmpWidth, font->ubBmpHeight, &box, 255);
                T_GLYPH g;
                ASSERT_EQ(lcd_GetGlyphData(&g, font, code), LCD_OK) << std::hex << code;
                // The box rule of Expected::draw solved for the pen: the box must start at left
                // and top, so the font's offsets are taken back out here.
                const int penX = left - font->cOffsetX, penY = top + font->ubBmpHeight + font->cOffsetY - 1;
                drawn += api->DrawGlyphWithClipping(t.area(), penX, penY, &g, &ink, 255) == 0;
            }
        EXPECT_EQ(drawn, glyphs) << "glyphs reaching out of the atlas";
        EXPECT_FALSE(lcdtest::savePng(lcdtest::frameImage(Layout::Rgb565, t.width(), t.height(), t.pixels(), 2),
                                      std::string("font_") + font->pFontName)
                         .isEmpty());
    }
}

}  // namespace
