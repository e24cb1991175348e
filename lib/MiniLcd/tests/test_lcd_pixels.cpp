// How each set stores, mixes and combines its pixels, and which bitmap
// sources it reads.
#include <gtest/gtest.h>

#include <vector>

#include "MiniLcd/lcd_drawsets.h"
#include "lcd_test_area.h"

namespace {

using lcdtest::exColor;
using lcdtest::Layout;
using lcdtest::rgb;
using lcdtest::TestArea;

// ---- 1 bit -----------------------------------------------------------------

TEST(LcdMonoPixels, AlphaAndModesComeDownToSetClearToggleOrLeave) {
    struct Case {
        bool lit;
        bool rule;  // false: alpha, true: raster mode
        uint8_t arg;
        uint32_t overDark, overLit;
    };
    const Case cases[] = {
        {true, false, 255, 1, 1},         {false, false, 255, 0, 0},       {true, false, 128, 1, 1},
        {false, false, 128, 0, 1},        {true, false, 0, 0, 1},          {true, true, LCDROP_COPY, 1, 1},
        {false, true, LCDROP_COPY, 0, 0}, {true, true, LCDROP_OR, 1, 1},   {false, true, LCDROP_OR, 0, 1},
        {true, true, LCDROP_AND, 0, 1},   {false, true, LCDROP_AND, 0, 0}, {true, true, LCDROP_XOR, 1, 0},
        {false, true, LCDROP_XOR, 0, 1},  {false, true, LCDROP_NOT, 1, 1}, {true, true, 7, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.lit ? "lit" : "dark") << (c.rule ? " mode " : " alpha ") << (int)c.arg);
        const T_COLOR colour = c.lit ? rgb(255, 0, 0) : rgb(0, 0, 0);  // any web colour but black is lit
        TestArea t(Layout::MonoRows, 2, 1);
        t.setPixel(1, 0, 1);
        if (c.rule) {
            lcd_DrawXLineEx1(t.area(), 0, 0, 2, &colour, c.arg);
        } else {
            lcd_DrawXLine1(t.area(), 0, 0, 2, &colour, c.arg);
        }
        EXPECT_EQ(t.pixel(0, 0), c.overDark);
        EXPECT_EQ(t.pixel(1, 0), c.overLit);
    }
}

TEST(LcdMonoPixels, PaletteIdsAndWebSourcesNeedAllThreeChannels) {
    const T_COLOR w = lcdtest::white();
    EXPECT_EQ(lcd_GetColorPaletteId1(&w), 1u);
    const T_COLOR red = rgb(255, 0, 0), grey = rgb(51, 51, 51), none = exColor(0, 0, 240);
    EXPECT_EQ(lcd_GetColorPaletteId1(&red), 0u);
    EXPECT_EQ(lcd_GetColorPaletteId1(&grey), 1u);
    EXPECT_EQ(lcd_GetColorPaletteId1(&none), 0u);
    T_COLOR c;
    lcd_SetColorPaletteId1(&c, 9);
    EXPECT_EQ(c.ulRGB888, 0xFFFFFFu);
    lcd_SetColorPaletteId1(&c, 0);
    EXPECT_EQ(c.ulRGB888, 0u);
    lcd_SetColorPaletteId1(nullptr, 1);
    // Web-index sources: 180 (red) and 240 (no colour) stay dark, 43 (grey) lights.
    const uint8_t bytes[4] = {180, 43, 240, 215};
    const T_BITMAP bmp = {4, 1, LCD_BITMAP_WEB, 0, 0, bytes};
    TestArea t(Layout::MonoRows, 4, 1);
    lcd_DrawBitmap1(t.area(), 0, 0, &bmp, 255);
    EXPECT_EQ(t.pixels(), (std::vector<uint32_t>{0, 1, 0, 1}));
    // The 1-bit sets read web bitmaps only.
    const uint8_t mono[1] = {0xFF};
    const T_BITMAP bits = {4, 1, LCD_BITMAP_MONO, 0, 0, mono};
    TestArea m(Layout::MonoRows, 4, 1);
    lcd_DrawBitmap1(m.area(), 0, 0, &bits, 255);
    lcd_DrawBitmapFill1(m.area(), 0, 0, &bits, &w, 255);
    EXPECT_EQ(m.lit().size(), 0u);
}

TEST(LcdMonoPixels, MergingOrsUnlessTheWeightIsZero) {
    struct Case {
        uint32_t a, b, weight, id;
    };
    const Case cases[] = {{1, 0, 1, 1}, {0, 1, 1, 1},     {0, 0, 9, 0},    {1, 0, 0, 0},
                          {0, 1, 0, 1}, {0x100, 0, 1, 0}, {1, 0, 0x100, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(lcd_MergeColorId1(c.a, c.b, c.weight), c.id) << c.a << " " << c.b << " " << c.weight;
        EXPECT_EQ(lcd_MergeColorId1Inv(c.a, c.b, c.weight), c.id);
    }
    const T_COLOR red = rgb(255, 0, 0), k = lcdtest::black();
    T_COLOR out;
    lcd_MergeColor1(&out, &red, &k, 1);
    EXPECT_EQ(out.ulRGB888, 0xFFFFFFu);
    lcd_MergeColor1(&out, &red, &k, 0);
    EXPECT_EQ(out.ulRGB888, 0u);
}

// ---- 16 bits ---------------------------------------------------------------

uint32_t draw16(uint16_t old, const T_COLOR& c, bool mode, uint8_t arg) {
    TestArea t(Layout::Rgb565, 1, 1);
    t.setPixel(0, 0, old);
    mode ? lcd_DrawPointEx16(t.area(), 0, 0, &c, arg) : lcd_DrawPoint16(t.area(), 0, 0, &c, arg);
    return t.pixel(0, 0);
}

TEST(LcdRgbPixels, MixingWidensByShiftingAndDividesBy256) {
    struct Case {
        const char* name;
        uint16_t old;
        T_COLOR colour;
        bool mode;
        uint8_t arg;
        uint32_t result;
    };
    const Case cases[] = {
        {"red", 0x1234, rgb(255, 0, 0), false, 255, 0xF800},
        {"white at 128 over black", 0x0000, rgb(255, 255, 255), false, 128, 0x7BEF},
        {"red at 128 over blue", 0x001F, rgb(255, 0, 0), false, 128, 0x780F},
        {"black at 0 over white", 0xFFFF, rgb(0, 0, 0), false, 0, 0xF7DE},
        {"not red", 0x1234, rgb(255, 0, 0), true, LCDROP_NOT, 0x07FF},
        {"red or blue", 0x001F, rgb(255, 0, 0), true, LCDROP_OR, 0xF81F},
        {"and", 0xF0F0, exColor(0, 0x3C3C, 0), true, LCDROP_AND, 0x3030},
        {"xor", 0xF0F0, exColor(0, 0x3C3C, 0), true, LCDROP_XOR, 0xCCCC},
        {"copy", 0xF0F0, exColor(0, 0x3C3C, 0), true, LCDROP_COPY, 0x3C3C},
        {"mode 9", 0x1234, rgb(255, 0, 0), true, 9, 0x1234},
    };
    for (const Case& c : cases) EXPECT_EQ(draw16(c.old, c.colour, c.mode, c.arg), c.result) << c.name;
    EXPECT_EQ(lcd_MergeColorId16(0xFFFF, 0x0000, 255), 0xF7DEu);
    EXPECT_EQ(lcd_MergeColorId16(0xF800, 0x001F, 128), 0x780Fu);
    T_COLOR out;
    const T_COLOR w = lcdtest::white(), k = lcdtest::black();
    lcd_MergeColor16(&out, &w, &k, 128);
    EXPECT_EQ(out.ulRGB888, 0x7C7E7Cu);  // 124, 126, 124: not narrowed first
    lcd_SetColorPaletteId16(&out, 0xFFFF);
    EXPECT_EQ(out.ulRGB888, 0xF8FCF8u);
    EXPECT_EQ(lcd_GetColorPaletteId16(&w), 0xFFFFu);
}

TEST(LcdRgbPixels, BitmapSourcesAndKeys) {
    const uint8_t web[6] = {0, 11, 180, 215, 216, 255};
    const T_BITMAP webBmp = {6, 1, LCD_BITMAP_WEB, 0, 0, web};
    TestArea t(Layout::Rgb565, 6, 1);
    lcd_DrawBitmap16(t.area(), 0, 0, &webBmp, 255);
    // Bytes without a web colour draw black.
    EXPECT_EQ(t.pixels(), (std::vector<uint32_t>{0x0000, 0x019F, 0xF800, 0xFFFF, 0x0000, 0x0000}));

    const uint8_t mono[1] = {0xA0};
    const T_BITMAP monoBmp = {3, 1, LCD_BITMAP_MONO, 0, 0, mono};
    TestArea m(Layout::Rgb565, 3, 1);
    m.setPixel(1, 0, 0x1234);
    lcd_DrawBitmapEx16(m.area(), 0, 0, &monoBmp, LCDROP_XOR);  // other modes read web bitmaps only
    EXPECT_EQ(m.pixels(), (std::vector<uint32_t>{0, 0x1234, 0}));
    lcd_DrawBitmapEx16(m.area(), 0, 0, &monoBmp, LCDROP_COPY);
    EXPECT_EQ(m.pixels(), (std::vector<uint32_t>{0xFFFF, 0x0000, 0xFFFF}));
    lcd_DrawBitmap16(m.area(), 0, 0, &monoBmp, 128);  // mixed with the widened white (248, 252, 248)
    EXPECT_EQ(m.pixels(), (std::vector<uint32_t>{0xF7DE, 0x0000, 0xF7DE}));

    // A key above 255 matches no byte; a key drops the mono format altogether.
    const T_BITMAP key256 = {6, 1, LCD_BITMAP_WEB, 1, 256, web};
    TestArea k(Layout::Rgb565, 6, 1);
    lcd_DrawBitmap16(k.area(), 0, 0, &key256, 255);
    EXPECT_EQ(k.pixel(3, 0), 0xFFFFu);
    const T_BITMAP key180 = {6, 1, LCD_BITMAP_WEB, 1, 180, web};
    TestArea s(Layout::Rgb565, 6, 1);
    for (int x = 0; x < 6; ++x) s.setPixel(x, 0, 0x1111);
    lcd_DrawBitmap16(s.area(), 0, 0, &key180, 255);
    EXPECT_EQ(s.pixels(), (std::vector<uint32_t>{0x0000, 0x019F, 0x1111, 0xFFFF, 0x0000, 0x0000}));
    const T_BITMAP monoKeyed = {3, 1, LCD_BITMAP_MONO, 1, 7, mono};
    TestArea n(Layout::Rgb565, 3, 1);
    lcd_DrawBitmap16(n.area(), 0, 0, &monoKeyed, 255);
    EXPECT_EQ(n.lit().size(), 0u);

    // Fills: alpha and mode 0 paint the colour's RGB565; other modes its web-cube colour.
    const T_COLOR odd = exColor(0, 0x1234, 180);
    TestArea f(Layout::Rgb565, 6, 2);
    lcd_DrawBitmapFill16(f.area(), 0, 0, &key180, &odd, 255);
    lcd_DrawBitmapFillEx16(f.area(), 0, 1, &key180, &odd, LCDROP_OR);
    EXPECT_EQ(f.pixels(), (std::vector<uint32_t>{0x1234, 0x1234, 0, 0x1234, 0x1234, 0x1234, 0xF800, 0xF800, 0, 0xF800,
                                                 0xF800, 0xF800}));
}

// ---- 8 bits ----------------------------------------------------------------

uint32_t draw8(uint8_t old, const T_COLOR& c, bool mode, uint8_t arg) {
    TestArea t(Layout::Web, 1, 1);
    t.setPixel(0, 0, old);
    mode ? lcd_DrawBoxFillEx8(t.area(), 0, 0, 1, 1, &c, arg) : lcd_DrawPoint8(t.area(), 0, 0, &c, arg);
    return t.pixel(0, 0);
}

TEST(LcdWebPixels, IndexesMixThroughTheirIntensities) {
    const T_COLOR none = exColor(0, 0, 240);
    const T_COLOR grey1 = rgb(51, 51, 51);  // index 43, levels 1, 1, 1
    struct Case {
        const char* name;
        uint8_t old;
        T_COLOR colour;
        bool mode;
        uint8_t arg;
        uint32_t result;
    };
    const Case cases[] = {
        {"red", 9, rgb(255, 0, 0), false, 255, 180},
        {"white at 128 over black", 0, lcdtest::white(), false, 128, 86},
        {"red at 128 over blue", 5, rgb(255, 0, 0), false, 128, 74},
        {"alpha 0", 77, lcdtest::white(), false, 0, 77},
        {"no colour at 255", 3, none, false, 255, 240},
        {"no colour at 100", 3, none, false, 100, 3},
        {"over no colour at 100", 240, rgb(255, 0, 0), false, 100, 180},
        {"not red", 17, rgb(255, 0, 0), true, LCDROP_NOT, 35},
        {"43 or 86", 86, grey1, true, LCDROP_OR, 86},
        {"43 and 86", 86, grey1, true, LCDROP_AND, 43},
        {"43 xor 86", 86, grey1, true, LCDROP_XOR, 86},
        {"mode 7", 86, grey1, true, 7, 86},
        {"no colour xor", 86, none, true, LCDROP_XOR, 86},
        {"no colour copied", 86, none, true, LCDROP_COPY, 240},
        {"or over no colour", 240, grey1, true, LCDROP_OR, 43},  // the old pixel counts as black
    };
    for (const Case& c : cases) EXPECT_EQ(draw8(c.old, c.colour, c.mode, c.arg), c.result) << c.name;

    EXPECT_EQ(lcd_MergeColorId8(215, 0, 128), 86u);
    EXPECT_EQ(lcd_MergeColorId8(250, 7, 99), 7u);
    EXPECT_EQ(lcd_MergeColorId8(7, 250, 99), 7u);
    EXPECT_EQ(lcd_MergeColorId8(0x1D7, 0x100, 0x180), 86u);  // low bytes only
    T_COLOR out;
    const T_COLOR w = lcdtest::white(), k = lcdtest::black();
    lcd_MergeColor8(&out, &w, &k, 128);
    EXPECT_EQ(out.ulRGB888, 0x7F7F7Fu);
    EXPECT_EQ(out.ubWebColorId, 86);
    lcd_MergeColor8(&out, &none, &w, 9);
    EXPECT_EQ(out.ulRGB888, w.ulRGB888);
    lcd_MergeColor8(&out, &w, &none, 9);
    EXPECT_EQ(out.ubWebColorId, 215);
    lcd_SetColorPaletteId8(&out, 86);
    EXPECT_EQ(out.ulRGB888, 0x666666u);
    lcd_SetColorPaletteId8(&out, 240);  // keeps the value; the other forms are black
    EXPECT_EQ(out.ubWebColorId, 240);
    EXPECT_EQ(out.ulRGB888, 0u);
    EXPECT_EQ(lcd_GetColorPaletteId8(&none), 240u);
}

TEST(LcdWebPixels, ExPointsAndCirclesSkipValuesWithoutColour) {
    const T_COLOR none = exColor(0, 0, 240);
    TestArea t(Layout::Web, 8, 8);
    lcd_DrawPointEx8(t.area(), 1, 1, &none, LCDROP_COPY);
    lcd_DrawCircleEx8(t.area(), 4, 4, 2, &none, LCD_OCTANT_ALL, LCDROP_COPY);
    EXPECT_EQ(t.lit().size(), 0u);
    lcd_DrawXLineEx8(t.area(), 0, 0, 2, &none, LCDROP_COPY);
    lcd_DrawLineEx8(t.area(), 0, 1, 2, 1, &none, LCDROP_COPY);
    EXPECT_EQ(t.pixel(0, 0), 240u);
    EXPECT_EQ(t.pixel(1, 0), 240u);
    EXPECT_EQ(t.pixel(1, 1), 240u);
}

TEST(LcdWebPixels, BitmapSourcesAndKeys) {
    const uint8_t mono[1] = {0xA0};
    const T_BITMAP monoBmp = {3, 1, LCD_BITMAP_MONO, 0, 0, mono};
    TestArea m(Layout::Web, 3, 1);
    lcd_DrawBitmap8(m.area(), 0, 0, &monoBmp, 255);
    EXPECT_EQ(m.pixels(), (std::vector<uint32_t>{215, 0, 215}));

    // Web bytes are copied as they are at alpha 255; otherwise each goes through the pixel rules.
    const uint8_t web[4] = {7, 240, 215, 180};
    const T_BITMAP webBmp = {4, 1, LCD_BITMAP_WEB, 0, 0, web};
    TestArea c(Layout::Web, 4, 1);
    lcd_DrawBitmap8(c.area(), 0, 0, &webBmp, 255);
    EXPECT_EQ(c.pixels(), (std::vector<uint32_t>{7, 240, 215, 180}));
    TestArea h(Layout::Web, 4, 1);
    lcd_DrawBitmap8(h.area(), 0, 0, &webBmp, 128);
    EXPECT_EQ(h.pixels(), (std::vector<uint32_t>{0, 0, 86, 72}));
    TestArea x(Layout::Web, 4, 1);
    lcd_DrawBitmapEx8(x.area(), 0, 0, &webBmp, LCDROP_NOT);
    EXPECT_EQ(x.pixels(), (std::vector<uint32_t>{208, 0, 0, 35}));
    TestArea mx(Layout::Web, 3, 1);
    lcd_DrawBitmapEx8(mx.area(), 0, 0, &monoBmp, LCDROP_OR);  // other modes read web bitmaps only
    EXPECT_EQ(mx.lit().size(), 0u);

    const T_BITMAP keyed = {4, 1, LCD_BITMAP_WEB, 1, 215, web};
    TestArea k(Layout::Web, 4, 1);
    for (int i = 0; i < 4; ++i) k.setPixel(i, 0, 1);
    lcd_DrawBitmap8(k.area(), 0, 0, &keyed, 255);
    EXPECT_EQ(k.pixels(), (std::vector<uint32_t>{7, 240, 1, 180}));
    const T_COLOR red = rgb(255, 0, 0);
    lcd_DrawBitmapFill8(k.area(), 0, 0, &keyed, &red, 255);
    EXPECT_EQ(k.pixels(), (std::vector<uint32_t>{180, 180, 1, 180}));
    lcd_DrawBitmapFillEx8(k.area(), 0, 0, &keyed, &red, LCDROP_NOT);
    EXPECT_EQ(k.pixels(), (std::vector<uint32_t>{35, 35, 1, 35}));
}

// ---- run-length bitmaps ----------------------------------------------------

std::vector<uint32_t> rle(uint16_t w, uint16_t h, const std::vector<uint8_t>& code, uint8_t alpha = 255,
                          uint8_t background = 100, int x = 0, int clipLeft = 0, uint8_t key = 0,
                          uint32_t keyColor = 0) {
    TestArea t(Layout::Web, w, h);
    for (int y = 0; y < h; ++y)
        for (int i = 0; i < w; ++i) t.setPixel(i, y, background);
    t.clip(clipLeft, 0, w - 1, h - 1);
    const T_BITMAP bmp = {w, h, LCD_BITMAP_RLE, key, keyColor, code.data()};
    lcd_DrawBitmap8(t.area(), x, 0, &bmp, alpha);
    return t.pixels();
}

TEST(LcdRunLength, CodesAndRunsAcrossRows) {
    using V = std::vector<uint32_t>;
    EXPECT_EQ(rle(4, 2, {0xF1, 0x07, 0x05, 0xFF, 0x1A, 0x09}), (V{7, 7, 7, 7, 5, 241, 250, 9}));
    // At alpha 128 the two values of the 0xFF code have no colour: left unchanged.
    EXPECT_EQ(rle(4, 2, {0xF1, 0x07, 0x05, 0xFF, 0x1A, 0x09}, 128, 0), (V{0, 0, 0, 0, 2, 0, 0, 1}));
    V seventeen(17, 42);
    seventeen.push_back(100);
    seventeen.push_back(100);
    seventeen.push_back(100);
    EXPECT_EQ(rle(10, 2, {0xFE, 0x10, 0x2A, 0x64, 0x64, 0x64}), seventeen);
    EXPECT_EQ(rle(2, 1, {0xFE, 0x03, 0x01}), (V{243, 1}));
    EXPECT_EQ(rle(3, 1, {0xFD, 0x09}), (V{9, 9, 9}));                // 16 pixels, cut at the last one
    EXPECT_EQ(rle(3, 1, {0x01, 0x02, 0xFF, 0x34}), (V{1, 2, 243}));  // the second of the pair is dropped
    // Drawn at x -3 on an area clipped at 0: the first three columns are decoded, not drawn.
    EXPECT_EQ(rle(5, 1, {0x01, 0x02, 0x03, 0x04, 0x05}, 255, 100, -3), (V{4, 5, 100, 100, 100}));
    EXPECT_EQ(rle(5, 1, {0xF2, 0x08}, 255, 100, 0, 2), (V{100, 100, 8, 8, 8}));
    EXPECT_EQ(rle(3, 1, {0x01, 0x02, 0x01}, 255, 100, 0, 0, 1, 1), (V{100, 2, 100}));
}

TEST(LcdRunLength, BoundedStreamsAreCheckedBeforeDrawing) {
    const std::vector<uint8_t> good = {0xF1, 0x07, 0x05, 0xFF, 0x1A, 0x09, 0x77};
    struct Case {
        uint32_t bytes;
        uint32_t status;
    };
    // 6 bytes code all 8 pixels; every shorter cut ends inside the image, or inside a code.
    const Case cases[] = {{7, LCD_OK},           {6, LCD_OK},           {5, LCD_ERR_BAD_DATA},
                          {4, LCD_ERR_BAD_DATA}, {1, LCD_ERR_BAD_DATA}, {0, LCD_ERR_BAD_DATA}};
    for (const Case& c : cases) {
        TestArea t(Layout::Web, 4, 2);
        std::vector<uint8_t> exact(good.begin(), good.begin() + c.bytes);  // nothing readable past the count
        const T_BITMAP bmp = {4, 2, LCD_BITMAP_RLE, 0, 0, exact.data()};
        EXPECT_EQ(lcd_DrawBitmapRle8N(t.area(), 0, 0, &bmp, c.bytes, 255), c.status) << c.bytes;
        if (c.status == LCD_OK)
            EXPECT_EQ(t.pixels(), (std::vector<uint32_t>{7, 7, 7, 7, 5, 241, 250, 9}));
        else
            EXPECT_EQ(t.lit().size(), 0u) << c.bytes;
    }
    TestArea t(Layout::Web, 4, 2);
    const T_BITMAP bmp = {4, 2, LCD_BITMAP_RLE, 0, 0, good.data()};
    const T_BITMAP empty = {0, 9, LCD_BITMAP_RLE, 0, 0, nullptr};
    EXPECT_EQ(lcd_DrawBitmapRle8N(t.area(), 0, 0, &empty, 0, 255), LCD_OK);
    EXPECT_EQ(lcd_DrawBitmapRle8N(nullptr, 0, 0, &bmp, 7, 255), LCD_ERR_ARGUMENT);
    EXPECT_EQ(lcd_DrawBitmapRle8N(t.area(), 0, 0, nullptr, 7, 255), LCD_ERR_ARGUMENT);
    TestArea wide(Layout::Rgb565, 4, 2);
    EXPECT_EQ(lcd_DrawBitmapRle8N(wide.area(), 0, 0, &bmp, 7, 255), LCD_ERR_FORMAT);
    // Other sets do not read run-length bitmaps.
    lcd_DrawBitmap16(wide.area(), 0, 0, &bmp, 255);
    EXPECT_EQ(wide.lit().size(), 0u);
}

}  // namespace
