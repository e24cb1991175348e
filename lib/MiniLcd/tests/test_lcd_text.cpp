// Escape sequences, measuring and drawing of multi-language text with the
// built-in fonts: states, variations, offsets and sizes, line feeds,
// wrapping, clipping, colours, hidden and reverse text.
#include <gtest/gtest.h>
#include <string.h>

#include <string>
#include <vector>

#include "MiniLcd/lcd_text.h"
#include "lcd_test_area.h"
#include "lcd_test_fonts.h"

namespace {

using lcdtest::Layout;
using lcdtest::TestArea;

const T_STRDECODER* bytes() { return strdec_GetDecoder(STRDEC_ENC_SINGLE_BYTE, 3); }
const T_STRDECODER* shiftJis() { return strdec_GetDecoder(STRDEC_ENC_SHIFT_JIS, 4); }

T_ESCAPE_SEQUENCE stateOf(uint32_t attribute, uint32_t fg = 0, uint32_t bg = 0, int32_t space = 0) {
    return T_ESCAPE_SEQUENCE{attribute, fg, bg, space};
}

bool sameState(const T_ESCAPE_SEQUENCE& a, const T_ESCAPE_SEQUENCE& b) {
    return a.ulAttribute == b.ulAttribute && a.ulFgColor == b.ulFgColor && a.ulBgColor == b.ulBgColor &&
           a.lLineSpace == b.lLineSpace;
}

// ---- escape sequences ---------------------------------------------------------

struct SequenceCase {
    const char* text;
    T_ESCAPE_SEQUENCE before;
    T_ESCAPE_SEQUENCE after;
    size_t consumed;  // bytes the function steps over
};

TEST(LcdEscapeSequence, ItemsAndMalformedSequences) {
    const T_ESCAPE_SEQUENCE none{}, bold = stateOf(LCD_ESC_B), all = stateOf(0x3F7, 0x123456, 0x654321, 9);
    const SequenceCase cases[] = {
        {"\x1b[Bm", none, stateOf(LCD_ESC_B), 4},
        {"\x1b[BTm", none, stateOf(LCD_ESC_B | LCD_ESC_T), 5},
        {"\x1b[Im", none, stateOf(LCD_ESC_I), 4},
        {"\x1b[U;R;vm", none, stateOf(LCD_ESC_UNDERLINE | LCD_ESC_REVERSE | LCD_ESC_HIDDEN), 8},
        {"\x1b[t;b;i;u;r;V;n;f;gm", all, stateOf(0, 0, 0, 0), 20},
        {"\x1b[F00FF00;Um", none, stateOf(LCD_ESC_FG_COLOR | LCD_ESC_UNDERLINE, 0x00FF00), 12},
        {"\x1b[F00FF00;Um\x1b[m", none, none, 15},  // an empty sequence clears everything
        {"\x1b[N-2m", none, stateOf(LCD_ESC_LINE_SPACE, 0, 0, -2), 6},
        {"\x1b[N+12;G1234567m", none, stateOf(LCD_ESC_LINE_SPACE | LCD_ESC_BG_COLOR, 0, 0x1234567, 12), 16},
        {"\x1b[FBm", none, stateOf(LCD_ESC_FG_COLOR, 0xB), 5},  // B is a hex digit here
        {"\x1b[F-1m", none, stateOf(LCD_ESC_FG_COLOR, 0xFFFFFFFF), 6},
        {"\x1b[F-m", none, stateOf(LCD_ESC_FG_COLOR, 0), 5},
        {"\x1b[U;0;Tm", none, stateOf(LCD_ESC_T), 8},  // 0 clears what came before it
        {"\x1b[;m", bold, bold, 4},                    // not empty: nothing cleared
        {"\x1b[m", bold, none, 3},
        {"\x1b[Vm", stateOf(LCD_ESC_HIDDEN | LCD_ESC_B), bold, 4},
        {"\x1b[Bm\x1b[Tm", none, stateOf(LCD_ESC_B | LCD_ESC_T), 8},
        // Malformed: the sequence is not applied and its start is returned.
        {"\x1b[1m", none, none, 0},
        {"\x1b[B", none, none, 0},
        {"\x1b[Bx", none, none, 0},
        {"\x1b"
         "B",
         none, none, 0},
        {"\x1b", none, none, 0},
        {"A\x1b[Bm", none, none, 0},
        {"\x1b[Bm\x1b[Xm", none, bold, 4},  // the first stays applied
        {"\x1b[Bm\x1bx", none, bold, 4},
    };
    for (const SequenceCase& c : cases) {
        SCOPED_TRACE(c.text);
        T_ESCAPE_SEQUENCE s = c.before;
        EXPECT_EQ(lcd_GetMltEscapeSequence(&s, c.text, bytes()), c.text + c.consumed);
        EXPECT_TRUE(sameState(s, c.after))
            << std::hex << s.ulAttribute << " " << s.ulFgColor << " " << s.ulBgColor << " " << std::dec << s.lLineSpace;
        // Without a state the sequences are only skipped.
        EXPECT_EQ(lcd_GetMltEscapeSequence(nullptr, c.text, bytes()), c.text + c.consumed);
    }
    EXPECT_EQ(lcd_GetMltEscapeSequence(nullptr, nullptr, bytes()), nullptr);
    T_ESCAPE_SEQUENCE s = all;
    lcd_InitEscapeSequence(&s);
    EXPECT_TRUE(sameState(s, none));
    lcd_InitEscapeSequence(nullptr);
}

TEST(LcdEscapeSequence, VariationsAndNumbers) {
    const uint8_t variations[8] = {0, 1, 2, 3, 4, 4, 5, 5};
    for (uint32_t bits = 0; bits < 8; ++bits) {
        const T_ESCAPE_SEQUENCE s = stateOf(bits | 0x3F0);
        EXPECT_EQ(lcd_GetFontVariation(&s), variations[bits]) << bits;
    }
    EXPECT_EQ(lcd_GetFontVariation(nullptr), 0);

    struct Case {
        const char* text;
        uint32_t base;
        int32_t value;
        size_t consumed;
    } cases[] = {
        {"123x", 10, 123, 3}, {"-1F;", 16, -31, 3},      {"+7", 10, 7, 2},
        {"19", 8, 1, 1},      {"ffffffff1", 16, -15, 9}, {"-", 10, 0, 1},
        {"x", 10, 0, 0},      {"aZ", 36, 10, 1},         {"4294967297", 10, 1, 10},
    };
    for (const Case& c : cases) {
        int32_t v = 77;
        EXPECT_EQ(lcd_MltStrToInteger(&v, c.text, bytes(), c.base), c.text + c.consumed) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
    int32_t v = 77;
    EXPECT_EQ(lcd_MltStrToInteger(&v, nullptr, bytes(), 10), nullptr);
    EXPECT_EQ(v, 0);
    const char* text = "12";
    EXPECT_EQ(lcd_MltStrToInteger(nullptr, text, bytes(), 10), text);
}

// ---- measuring -------------------------------------------------------------------

struct Measure {
    int16_t offset[2] = {99, 99};
    uint16_t size[2] = {99, 99};
    const char* end = nullptr;
};

Measure line(const T_FONT_COLLECTION* c, const char* text, uint32_t count = UINT32_MAX,
             T_ESCAPE_SEQUENCE* state = nullptr, const T_STRDECODER* d = bytes()) {
    Measure m;
    m.end = lcd_GetMltNStringOffsetAndSize(m.offset, m.size, c, text, d, state, count);
    return m;
}

#define EXPECT_MEASURE(m, ox, oy, w, h) \
    do {                                \
        EXPECT_EQ((m).offset[0], ox);   \
        EXPECT_EQ((m).offset[1], oy);   \
        EXPECT_EQ((m).size[0], w);      \
        EXPECT_EQ((m).size[1], h);      \
    } while (0)

TEST(LcdMeasure, OneLine) {
    const char* ab = "AB";
    Measure m = line(&sFont_Mixer6x7, ab);
    EXPECT_MEASURE(m, 0, -6, 11, 7);  // A with its cell, B with its bitmap
    EXPECT_EQ(m.end, ab + 2);
    Measure full;
    full.end = lcd_GetMltStringOffsetAndSize(full.offset, full.size, &sFont_Mixer6x7, ab, bytes(), nullptr);
    EXPECT_MEASURE(full, 0, -6, 11, 7);

    m = line(&sFont_Mixer6x7, ab, 1);
    EXPECT_MEASURE(m, 0, -6, 6, 7);
    EXPECT_EQ(m.end, ab + 1);

    // Count 0 measures nothing and stops at the first glyph, its sequences applied.
    const char* bold = "\x1b[BmAB";
    T_ESCAPE_SEQUENCE s{};
    m = line(&sFont_MPlusHelvetica12, bold, 0, &s);
    EXPECT_MEASURE(m, 0, 0, 0, 0);
    EXPECT_EQ(m.end, bold + 4);
    EXPECT_EQ(s.ulAttribute, LCD_ESC_B);

    const char* lines = "A\nB";
    m = line(&sFont_Mixer6x7, lines);
    EXPECT_MEASURE(m, 0, -6, 5, 7);  // A is the last glyph of its line
    EXPECT_EQ(m.end, lines + 2);

    m = line(&sFont_Mixer6x7, "");
    EXPECT_MEASURE(m, 0, 0, 0, 0);
    // The mplus box sits one column left of the pen and three rows below the baseline.
    m = line(&sFont_MPlusHelvetica12, "A");
    T_GLYPH a;
    ASSERT_EQ(lcd_GetGlyphData(&a, lcdtest::fontNamed("mplus_h12r"), 'A'), LCD_OK);
    EXPECT_MEASURE(m, -1, -10, a.ubBmpWidth, 14);

    // A character without glyph ends the line there.
    const char* missing =
        "A\x81\x40"
        "B";
    m = line(&sFont_Mixer6x7ext, missing, UINT32_MAX, nullptr, shiftJis());
    EXPECT_MEASURE(m, 0, -6, 6, 7);
    EXPECT_EQ(m.end, missing + 1);

    // Mixer16x19 has no A: the default space stands in, cell 16, bitmap 14.
    m = line(&sFont_Mixer16x19, "AA");
    EXPECT_MEASURE(m, 0, -18, 30, 19);

    m = line(&sFont_Mixer6x7, nullptr);
    EXPECT_EQ(m.end, nullptr);
    EXPECT_MEASURE(m, 0, 0, 0, 0);
    EXPECT_EQ(line(&sFont_Mixer6x7, ab, UINT32_MAX, nullptr, nullptr).end, ab);
    EXPECT_EQ(lcd_GetMltStringOffsetAndSize(nullptr, nullptr, &sFont_Mixer6x7, ab, bytes(), nullptr), ab + 2);
}

TEST(LcdMeasure, OneCharacterAndWholeTexts) {
    int16_t offset[2];
    uint16_t size[2];
    const char* text = "\x1b[UmA\nB";
    T_ESCAPE_SEQUENCE s{};
    EXPECT_EQ(lcd_GetMltCharOffsetAndSize(offset, size, &sFont_Mixer6x7, text, bytes(), &s), text + 5);
    EXPECT_EQ(offset[0], 0);
    EXPECT_EQ(offset[1], -6);
    EXPECT_EQ(size[0], 6);
    EXPECT_EQ(size[1], 7);
    EXPECT_EQ(s.ulAttribute, LCD_ESC_UNDERLINE);
    EXPECT_EQ(lcd_GetMltCharOffsetAndSize(offset, size, &sFont_Mixer6x7, text + 5, bytes(), &s), text + 6);
    EXPECT_EQ(size[0], 0);
    EXPECT_EQ(lcd_GetMltCharOffsetAndSize(offset, size, &sFont_Mixer6x7, text + 7, bytes(), &s), text + 7);
    EXPECT_EQ(size[1], 0);

    struct Case {
        const char* text;
        int w, h;
    } cases[] = {
        {"AB\nC", 11, 15},            // the second line 1 + 7 rows down
        {"\x1b[N-2mA\nB", 5, 12},     // -2 + 7
        {"\x1b[N3mAB\n\nC", 11, 27},  // two lines of 3 + 7
        {"A\n\n", 5, 7},              // line feeds without a glyph add nothing
        {"\nA", 5, 15},
    };
    for (const Case& c : cases) {
        const char* end = lcd_GetMltTextOffsetAndSize(offset, size, &sFont_Mixer6x7, c.text, bytes());
        EXPECT_EQ(end, c.text + strlen(c.text)) << c.text;
        EXPECT_EQ(offset[1], -6) << c.text;
        EXPECT_EQ(size[0], c.w) << c.text;
        EXPECT_EQ(size[1], c.h) << c.text;
    }
}

// ---- drawing ------------------------------------------------------------------------

constexpr int kW = 40, kH = 24;

struct Drawn {
    std::vector<uint32_t> pixels;
    const char* end;
};

Drawn drawText(const T_FONT_COLLECTION* c, const char* text, Layout layout = Layout::Rgb565, int x = 2, int y = 8,
               int clipRight = kW - 1, int clipBottom = kH - 1) {
    TestArea t(layout, kW, kH);
    t.clip(0, 0, clipRight, clipBottom);
    const T_COLOR white = lcdtest::white();
    Drawn d;
    d.end = lcd_DrawMltText(t.area(), x, y, text, bytes(), c, &white, 255);
    d.pixels = t.pixels();
    return d;
}

Drawn drawLine(const T_FONT_COLLECTION* c, const char* text, uint32_t count = UINT32_MAX,
               const T_ESCAPE_SEQUENCE* state = nullptr) {
    TestArea t(Layout::Rgb565, kW, kH);
    const T_COLOR white = lcdtest::white();
    Drawn d;
    d.end = lcd_DrawMltNString(t.area(), 2, 8, text, bytes(), c, &white, 255, count, state);
    d.pixels = t.pixels();
    return d;
}

// The pixels of one glyph drawn alone at a pen position.
std::vector<uint32_t> glyphAt(const char* fontName, uint32_t code, int x, int y) {
    TestArea t(Layout::Rgb565, kW, kH);
    T_GLYPH g;
    EXPECT_EQ(lcd_GetGlyphData(&g, lcdtest::fontNamed(fontName), code), LCD_OK);
    const T_COLOR white = lcdtest::white();
    t.api()->DrawGlyphWithClipping(t.area(), x, y, &g, &white, 255);
    return t.pixels();
}

std::vector<uint32_t> overlay(std::vector<uint32_t> a, const std::vector<uint32_t>& b) {
    for (size_t i = 0; i < a.size(); ++i)
        if (b[i]) a[i] = b[i];
    return a;
}

uint32_t at(const std::vector<uint32_t>& p, int x, int y) { return p[(size_t)y * kW + x]; }

int lit(const std::vector<uint32_t>& p) {
    int n = 0;
    for (uint32_t v : p) n += v != 0;
    return n;
}

TEST(LcdDrawText, VariationsPickTheirFonts) {
    const std::vector<uint32_t> regular = glyphAt("mplus_h12r", 'A', 2, 8), b = glyphAt("mplus_h12b", 'A', 2, 8),
                                bt = glyphAt("mplus_h12bt", 'A', 2, 8);
    ASSERT_NE(regular, b);
    ASSERT_NE(b, bt);
    EXPECT_EQ(drawText(&sFont_MPlusHelvetica12, "A").pixels, regular);
    EXPECT_EQ(drawText(&sFont_MPlusHelvetica12, "\x1b[BmA").pixels, b);
    EXPECT_EQ(drawText(&sFont_MPlusHelvetica12, "\x1b[BTmA").pixels, bt);
    EXPECT_EQ(drawText(&sFont_MPlusHelvetica12, "\x1b[ImA").pixels, regular);  // no variation 4
    EXPECT_EQ(drawText(&sFont_MPlusHelvetica12b, "A").pixels, b);
}

TEST(LcdDrawText, MalformedSequencesAreDrawnAsText) {
    // ESC gets the default glyph 0x7F; "[1m" follows as text.
    const Drawn bad = drawText(&sFont_Mixer6x7, "\x1b[1m");
    EXPECT_EQ(bad.pixels, drawText(&sFont_Mixer6x7, "\x7f[1m").pixels);
    EXPECT_GT(lit(bad.pixels), 20);
    // Mixer16x19 has no A: its default glyph is a space.
    const char* a = "A";
    const Drawn space = drawText(&sFont_Mixer16x19, a);
    EXPECT_EQ(lit(space.pixels), 0);
    EXPECT_EQ(space.end, a + 1);
}

TEST(LcdDrawText, LinesFeedsAndCounts) {
    const char* text = "AB\nC";
    const Drawn one = drawLine(&sFont_Mixer6x7, text);
    EXPECT_EQ(one.end, text + 3);  // after the line feed
    EXPECT_EQ(one.pixels, overlay(glyphAt("Mixer6x7", 'A', 2, 8), glyphAt("Mixer6x7", 'B', 8, 8)));
    const Drawn counted = drawLine(&sFont_Mixer6x7, text, 1);
    EXPECT_EQ(counted.end, text + 1);
    EXPECT_EQ(counted.pixels, glyphAt("Mixer6x7", 'A', 2, 8));

    // The next line of a text starts at x, box height + 1 further down.
    const Drawn two = drawText(&sFont_Mixer6x7, text);
    EXPECT_EQ(two.end, text + 4);
    EXPECT_EQ(two.pixels, overlay(one.pixels, glyphAt("Mixer6x7", 'C', 2, 16)));
    EXPECT_EQ(drawText(&sFont_Mixer6x7, "\x1b[N-3mA\nC").pixels,
              overlay(glyphAt("Mixer6x7", 'A', 2, 8), glyphAt("Mixer6x7", 'C', 2, 12)));

    // The caller's state is used and left as it was.
    const T_ESCAPE_SEQUENCE bold = stateOf(LCD_ESC_B);
    const Drawn b = drawLine(&sFont_MPlusHelvetica12, "A", UINT32_MAX, &bold);
    EXPECT_EQ(b.pixels, glyphAt("mplus_h12b", 'A', 2, 8));
    EXPECT_EQ(bold.ulAttribute, LCD_ESC_B);
}

TEST(LcdDrawText, WrappingAndClipping) {
    // Cells of 6: the fourth A would end at x = 2 + 18 + 5 > 21, so it goes on at x on the next line.
    const char* text = "AAAA";
    const Drawn wrapped = drawText(&sFont_Mixer6x7, text, Layout::Rgb565, 2, 8, 21);
    EXPECT_EQ(wrapped.end, text + 4);
    std::vector<uint32_t> want = glyphAt("Mixer6x7", 'A', 2, 8);
    for (int x : {8, 14}) want = overlay(want, glyphAt("Mixer6x7", 'A', x, 8));
    EXPECT_EQ(wrapped.pixels, overlay(want, glyphAt("Mixer6x7", 'A', 2, 16)));

    // A glyph wider than a 3-pixel clip rectangle is drawn clipped, once per line.
    const char* wide = "AB";
    const Drawn narrow = drawText(&sFont_Mixer6x7, wide, Layout::Rgb565, 0, 8, 2);
    EXPECT_EQ(narrow.end, wide + 2);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const std::vector<uint32_t>& whole =
                y <= 8 ? glyphAt("Mixer6x7", 'A', 0, 8) : glyphAt("Mixer6x7", 'B', 0, 16);
            ASSERT_EQ(at(narrow.pixels, x, y), x <= 2 ? at(whole, x, y) : 0u) << x << "," << y;
        }

    // A new line whose box would begin below the clip rectangle is not begun.
    const char* three = "A\nB\nC";
    const Drawn stopped = drawText(&sFont_Mixer6x7, three, Layout::Rgb565, 2, 6, kW - 1, 15);
    EXPECT_EQ(stopped.end, three + 4);
    EXPECT_EQ(stopped.pixels, overlay(glyphAt("Mixer6x7", 'A', 2, 6), glyphAt("Mixer6x7", 'B', 2, 14)));

    // A pen far right of the clip rectangle puts every glyph on a line of its own until the bottom.
    const char* far = "ABCDEFGH";
    const Drawn outside = drawText(&sFont_Mixer6x7, far, Layout::Rgb565, 60, 6);
    EXPECT_EQ(lit(outside.pixels), 0);
    EXPECT_EQ(outside.end, far + 3);
}

TEST(LcdDrawText, ColoursUnderlineReverseAndHidden) {
    const T_COLOR red = lcdtest::rgb(255, 0, 0), green = lcdtest::rgb(0, 255, 0), blue = lcdtest::rgb(0, 0, 255);
    auto colourOnly = [](std::vector<uint32_t> p, uint32_t value) {
        for (uint32_t& v : p) v = v ? value : 0;
        return p;
    };
    const std::vector<uint32_t> a = glyphAt("Mixer6x7", 'A', 2, 8), b = glyphAt("Mixer6x7", 'B', 8, 8);
    // Every F value takes effect, also right after another F colour.
    EXPECT_EQ(drawText(&sFont_Mixer6x7, "\x1b[FFF0000mA\x1b[F00FF00mB").pixels,
              overlay(colourOnly(a, red.usRGB565), colourOnly(b, green.usRGB565)));
    const Drawn greenUnder = drawText(&sFont_Mixer6x7, "\x1b[F00FF00;UmA");
    std::vector<uint32_t> want = colourOnly(a, green.usRGB565);
    for (int x = 2; x < 8; ++x) want[(size_t)10 * kW + x] = green.usRGB565;
    EXPECT_EQ(greenUnder.pixels, want);
    EXPECT_EQ(drawText(&sFont_Mixer6x7, "\x1b[F00FF00;Um\x1b[mA").pixels, a);

    // Underline: the row two below the baseline, as wide as the cell.
    const Drawn under = drawText(&sFont_Mixer6x7, "\x1b[UmA");
    for (int x = 0; x < kW; ++x) EXPECT_EQ(at(under.pixels, x, 10) != 0, x >= 2 && x < 8) << x;

    // Background: the font box of each glyph; reverse swaps the two colours.
    const Drawn bg = drawText(&sFont_Mixer6x7, "\x1b[G0000FFmA");
    const Drawn rev = drawText(&sFont_Mixer6x7, "\x1b[G0000FF;RmA");
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const bool box = x >= 2 && x < 7 && y >= 2 && y <= 8, ink = at(a, x, y) != 0;
            ASSERT_EQ(at(bg.pixels, x, y), ink ? lcdtest::white().usRGB565 : box ? blue.usRGB565 : 0u);
            ASSERT_EQ(at(rev.pixels, x, y), ink ? blue.usRGB565 : box ? lcdtest::white().usRGB565 : 0u);
        }
    // Reverse without a background colour reverses against black.
    const Drawn black = drawText(&sFont_Mixer6x7, "\x1b[RmA");
    for (int y = 2; y <= 8; ++y)
        for (int x = 2; x < 7; ++x) ASSERT_EQ(at(black.pixels, x, y), at(a, x, y) ? 0u : lcdtest::white().usRGB565);

    // Hidden text keeps its background and leaves every other pixel as it was.
    TestArea t(Layout::Rgb565, kW, kH);
    const T_COLOR grey = lcdtest::rgb(120, 130, 140), white = lcdtest::white();
    t.api()->DrawBoxFill(t.area(), 0, 0, kW, kH, &grey, 255);
    const std::vector<uint32_t> before = t.pixels();
    lcd_DrawMltText(t.area(), 2, 8, "\x1b[v;UmAB", bytes(), &sFont_Mixer6x7, &white, 128);
    EXPECT_EQ(t.pixels(), before);
    lcd_DrawMltText(t.area(), 2, 8, "\x1b[v;G0000FFmA", bytes(), &sFont_Mixer6x7, &white, 255);
    EXPECT_EQ(at(t.pixels(), 3, 5), blue.usRGB565);
    lcd_DrawMltText(t.area(), 2, 8, "\x1b[vm\x1b[VmA", bytes(), &sFont_Mixer6x7, &white, 255);
    EXPECT_EQ(at(t.pixels(), 2, 8), lcdtest::white().usRGB565);  // V shows the text again
}

TEST(LcdDrawText, NullArgumentsDrawNothing) {
    TestArea t(Layout::Rgb565, kW, kH);
    const T_COLOR white = lcdtest::white();
    const char* text = "AB";
    EXPECT_EQ(lcd_DrawMltText(t.area(), 0, 8, nullptr, bytes(), &sFont_Mixer6x7, &white, 255), nullptr);
    EXPECT_EQ(lcd_DrawMltText(nullptr, 0, 8, text, bytes(), &sFont_Mixer6x7, &white, 255), text);
    EXPECT_EQ(lcd_DrawMltText(t.area(), 0, 8, text, nullptr, &sFont_Mixer6x7, &white, 255), text);
    EXPECT_EQ(lcd_DrawMltText(t.area(), 0, 8, text, bytes(), &sFont_Mixer6x7, nullptr, 255), text);
    EXPECT_EQ(lcd_DrawMltString(t.area(), 0, 8, text, bytes(), nullptr, &white, 255, nullptr), text);
    EXPECT_EQ(lit(t.pixels()), 0);
}

}  // namespace
