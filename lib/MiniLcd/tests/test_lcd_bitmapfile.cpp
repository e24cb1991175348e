// Bitmap files built here byte by byte, drawn into 8- and 16-bit areas,
// through the pointer-only form and the form with a byte count.
#include <gtest/gtest.h>

#include <vector>

#include "MiniLcd/lcd_bitmapfile.h"
#include "MiniLcd/lcd_drawsets.h"
#include "lcd_test_area.h"
#include "lcd_test_bmp.h"

namespace {

using lcdtest::bmpFile;
using lcdtest::Layout;
using lcdtest::put16;
using lcdtest::put32;
using lcdtest::TestArea;
using V = std::vector<uint32_t>;

// 2 x 2 at 24 bits: top row red, green; bottom row blue, white.
std::vector<uint8_t> fourColours() { return bmpFile(24, 2, {{0, 0, 255, 0, 255, 0}, {255, 0, 0, 255, 255, 255}}); }

// Draws small bitmap files into test areas and compares the pixels or the status that comes back.
// Most cases start from the 2 x 2 file of fourColours, either whole or with one field or its
// length changed. The same bytes go through the pointer-only call, the counted call and the
// drawing slots that take a T_BITMAP record. Refusals are checked twice over, by their status and
// by an area that has no lit pixel.
TEST(LcdBitmapFile, RowsAreStoredBottomUp) {
    const std::vector<uint8_t> f = fourColours();
    ASSERT_EQ(f.size(), 54u + 16u);  // rows of 8 bytes: 6 pixel bytes and 2 of padding
    TestArea rgb(Layout::Rgb565, 2, 2);
    EXPECT_EQ(lcd_DrawBitmapFile(rgb.area(), 0, 0, f.data(), 255), LCD_OK);
    // The four values are red, green, blue and white in reading order, although the file holds the
    // blue and white row first.
    EXPECT_EQ(rgb.pixels(), (V{0xF800, 0x07E0, 0x001F, 0xFFFF}));
    TestArea web(Layout::Web, 2, 2);
    EXPECT_EQ(lcd_DrawBitmapFileN(web.area(), 0, 0, f.data(), (uint32_t)f.size(), 255), LCD_OK);
    // A web value is 36 * red + 6 * green + blue with levels 0 to 5, so red is 5 * 36 = 180, green
    // 5 * 6 = 30, blue 5 and white their sum, 215.
    EXPECT_EQ(web.pixels(), (V{180, 30, 5, 215}));
}

TEST(LcdBitmapFile, EveryDepthConvertsToTheAreasPixels) {
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        V web, rgb;
    };
    // Palette entry 0x3366FF has web levels 1, 2 and 5, which make 53, and becomes 0x333F in 5-6-5
    // bits. The 16-bit pixels are already 5-6-5, low byte first. The 32-bit pixel 33 66 99 12 is
    // blue, green, red and a fourth byte that has no effect on either result.
    const Case cases[] = {
        {"8 bits", bmpFile(8, 3, {{2, 0, 1}}, {0x000000, 0xFF0000, 0x3366FF}), V{36 + 2 * 6 + 5, 0, 180},
         V{0x333F, 0, 0xF800}},
        {"16 bits", bmpFile(16, 2, {{0x00, 0xF8, 0x1F, 0x00}}), V{180, 5}, V{0xF800, 0x001F}},
        {"32 bits", bmpFile(32, 2, {{0xFF, 0xFF, 0xFF, 0x00, 0x33, 0x66, 0x99, 0x12}}), V{215, 3 * 36 + 2 * 6 + 1},
         V{0xFFFF, 0x9B26}},
    };
    for (const Case& c : cases) {
        // The area is one row high and as wide as the expected list, so the list's length also
        // states the width of the image.
        TestArea web(Layout::Web, (uint16_t)c.web.size(), 1);
        EXPECT_EQ(lcd_DrawBitmapFileN(web.area(), 0, 0, c.file.data(), (uint32_t)c.file.size(), 255), LCD_OK);
        EXPECT_EQ(web.pixels(), c.web) << c.name;
        TestArea rgb(Layout::Rgb565, (uint16_t)c.rgb.size(), 1);
        EXPECT_EQ(lcd_DrawBitmapFile(rgb.area(), 0, 0, c.file.data(), 255), LCD_OK);
        EXPECT_EQ(rgb.pixels(), c.rgb) << c.name;
    }
}

TEST(LcdBitmapFile, ClippingCutsColumnsAndRows) {
    const std::vector<uint8_t> f = fourColours();
    TestArea t(Layout::Rgb565, 3, 3);
    EXPECT_EQ(lcd_DrawBitmapFile(t.area(), -1, 2, f.data(), 255), LCD_OK);  // second column, top row only
    EXPECT_EQ(t.pixels(), (V{0, 0, 0, 0, 0, 0, 0x07E0, 0, 0}));
    TestArea c(Layout::Rgb565, 3, 3);
    c.clip(1, 0, 2, 1);
    // Green is at column 1, row 1 of the area, index 1 * 3 + 1 = 4. The clip drops red in column 0
    // and the file's bottom row, which would land on row 2.
    EXPECT_EQ(lcd_DrawBitmapFile(c.area(), 0, 1, f.data(), 255), LCD_OK);
    EXPECT_EQ(c.pixels(), (V{0, 0, 0, 0, 0x07E0, 0, 0, 0, 0}));
    EXPECT_EQ(lcd_DrawBitmapFile(c.area(), 40, 40, f.data(), 255), LCD_OK);  // nothing visible is no failure
}

TEST(LcdBitmapFile, HeaderRefusalsLeaveTheAreaUnchanged) {
    struct Refusal {
        const char* name;
        size_t at;
        uint32_t value;
        int width;  // bytes written at `at`: 1, 2 or 4
        uint32_t status;
    };
    // Damage to the file's structure answers LCD_ERR_BAD_DATA; a compression or pixel depth that
    // is not drawn answers LCD_ERR_FORMAT.
    const Refusal cases[] = {
        {"signature", 0, 'X', 1, LCD_ERR_BAD_DATA},
        {"second signature byte", 1, 'N', 1, LCD_ERR_BAD_DATA},
        {"reserved 1", 6, 1, 2, LCD_ERR_BAD_DATA},
        {"reserved 2", 8, 1, 2, LCD_ERR_BAD_DATA},
        {"header of 12 bytes", 14, 12, 4, LCD_ERR_BAD_DATA},
        {"two planes", 26, 2, 2, LCD_ERR_BAD_DATA},
        {"compression 1", 30, 1, 4, LCD_ERR_FORMAT},
        {"12 bits", 28, 12, 2, LCD_ERR_FORMAT},
        {"4 bits", 28, 4, 2, LCD_ERR_FORMAT},
        {"1 bit", 28, 1, 2, LCD_ERR_FORMAT},
    };
    for (const Refusal& c : cases) {
        // A fresh copy for each case keeps the patched field the only thing wrong, so the status
        // can be put down to it.
        std::vector<uint8_t> f = fourColours();
        if (c.width == 1) f[c.at] = (uint8_t)c.value;
        if (c.width == 2) put16(f, c.at, c.value);
        if (c.width == 4) put32(f, c.at, c.value);
        for (Layout layout : {Layout::Web, Layout::Rgb565}) {
            TestArea t(layout, 2, 2);
            EXPECT_EQ(lcd_DrawBitmapFile(t.area(), 0, 0, f.data(), 255), c.status) << c.name;
            EXPECT_EQ(lcd_DrawBitmapFileN(t.area(), 0, 0, f.data(), (uint32_t)f.size(), 255), c.status) << c.name;
            EXPECT_EQ(t.lit().size(), 0u) << c.name;
        }
    }
    const std::vector<uint8_t> f = fourColours();
    TestArea t(Layout::Rgb565, 2, 2);
    // The file is good here: the last argument of 254 in place of 255 is what gets it turned down.
    EXPECT_EQ(lcd_DrawBitmapFile(t.area(), 0, 0, f.data(), 254), LCD_ERR_FORMAT);
    TestArea mono(Layout::MonoRows, 2, 2);
    EXPECT_EQ(lcd_DrawBitmapFile(mono.area(), 0, 0, f.data(), 255), LCD_ERR_FORMAT);
    EXPECT_EQ(mono.lit().size(), 0u);
    EXPECT_EQ(t.lit().size(), 0u);
    EXPECT_EQ(lcd_DrawBitmapFile(nullptr, 0, 0, f.data(), 255), LCD_ERR_ARGUMENT);
    EXPECT_EQ(lcd_DrawBitmapFileN(t.area(), 0, 0, nullptr, 70, 255), LCD_ERR_ARGUMENT);
}

// Outside bytes: a short file or an index past the palette is refused before anything is drawn.
TEST(LcdBitmapFile, TheCountedFormRefusesWhatItCannotRead) {
    const std::vector<uint8_t> f = fourColours();
    TestArea none(Layout::Rgb565, 2, 2);
    // A count of zero with a valid pointer is bad data, not a bad argument as a null pointer is.
    EXPECT_EQ(lcd_DrawBitmapFileN(none.area(), 0, 0, f.data(), 0, 255), LCD_ERR_BAD_DATA);
    // The header takes 54 bytes, so 20 and 53 end inside it and 54 leaves no pixels. 69 lacks just
    // the last byte, which is row padding, and is refused all the same.
    for (uint32_t cut : {20u, 53u, 54u, 69u}) {
        std::vector<uint8_t> exact(f.begin(), f.begin() + cut);  // nothing readable past the count
        TestArea t(Layout::Rgb565, 2, 2);
        EXPECT_EQ(lcd_DrawBitmapFileN(t.area(), 0, 0, exact.data(), cut, 255), LCD_ERR_BAD_DATA) << cut;
        EXPECT_EQ(t.lit().size(), 0u) << cut;
    }
    // A palette of two entries (the pixel data begins right after it): index 2 lies past it.
    const std::vector<uint8_t> indexed = bmpFile(8, 3, {{1, 0, 2}}, {0x000000, 0xFFFFFF});
    // The first two indices, 1 and 0, are good, so an area without lit pixels shows that the
    // indices are checked before drawing starts.
    TestArea t(Layout::Web, 3, 1);
    EXPECT_EQ(lcd_DrawBitmapFileN(t.area(), 0, 0, indexed.data(), (uint32_t)indexed.size(), 255), LCD_ERR_BAD_DATA);
    EXPECT_EQ(t.lit().size(), 0u);
    const std::vector<uint8_t> fits = bmpFile(8, 3, {{1, 0, 1}}, {0x000000, 0xFFFFFF});
    EXPECT_EQ(lcd_DrawBitmapFileN(t.area(), 0, 0, fits.data(), (uint32_t)fits.size(), 255), LCD_OK);
    EXPECT_EQ(t.pixels(), (V{215, 0, 215}));
    // A height that asks for more rows than the file holds.
    std::vector<uint8_t> tall = fourColours();
    // Three rows of 8 bytes need 54 + 24 = 78 bytes and the file has 70.
    put32(tall, 22, 0xFFFF0003);  // only the low 16 bits count: 3 rows
    EXPECT_EQ(lcd_DrawBitmapFileN(t.area(), 0, 0, tall.data(), (uint32_t)tall.size(), 255), LCD_ERR_BAD_DATA);
}

TEST(LcdBitmapFile, DrawBitmapSlotsReachFilesWithoutAKey) {
    const std::vector<uint8_t> f = fourColours();
    const T_BITMAP file = {2, 2, LCD_BITMAP_FILE, 0, 0, f.data()};
    // Differs from the record above in its fourth field alone, which is enough for the slot to
    // draw nothing.
    const T_BITMAP keyed = {2, 2, LCD_BITMAP_FILE, 1, 0, f.data()};
    TestArea rgb(Layout::Rgb565, 2, 2);
    lcd_DrawBitmap16(rgb.area(), 0, 0, &keyed, 255);
    EXPECT_EQ(rgb.lit().size(), 0u);
    lcd_DrawBitmapEx16(rgb.area(), 0, 0, &file, LCDROP_COPY);
    EXPECT_EQ(rgb.pixels(), (V{0xF800, 0x07E0, 0x001F, 0xFFFF}));
    TestArea web(Layout::Web, 2, 2);
    lcd_DrawBitmap8(web.area(), 0, 0, &file, 255);
    EXPECT_EQ(web.pixels(), (V{180, 30, 5, 215}));
    // The record's size serves the visibility test only; the file's header gives the size drawn.
    const T_BITMAP empty = {0, 2, LCD_BITMAP_FILE, 0, 0, f.data()};
    TestArea none(Layout::Web, 2, 2);
    lcd_DrawBitmap8(none.area(), 0, 0, &empty, 255);
    EXPECT_EQ(none.lit().size(), 0u);
    const T_BITMAP corner = {1, 1, LCD_BITMAP_FILE, 0, 0, f.data()};
    TestArea whole(Layout::Web, 2, 2);
    lcd_DrawBitmap8(whole.area(), 0, 0, &corner, 255);
    EXPECT_EQ(whole.pixels(), (V{180, 30, 5, 215}));
}

}  // namespace
