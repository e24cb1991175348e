// Image areas, the allocator behind their buffers, colours, clipping and the
// choice of primitive set per format.
#include <gtest/gtest.h>
#include <string.h>

#include "MiniLcd/dis_malloc.h"
#include "MiniLcd/lcd_clip.h"
#include "MiniLcd/lcd_color.h"
#include "MiniLcd/lcd_drawsets.h"
#include "MiniLcd/lcd_image.h"
#include "klib/klib_heap.h"
#include "lcd_test_area.h"

namespace {

using lcdtest::rgb;

T_IMAGEAREA sentinelRecord() {
    T_IMAGEAREA a;
    memset(&a, 0xAB, sizeof a);
    return a;
}

bool sameRecord(const T_IMAGEAREA& a, const T_IMAGEAREA& b) { return memcmp(&a, &b, sizeof a) == 0; }

// ---- creation --------------------------------------------------------------

struct SizeCase {
    uint16_t width, height;
    uint8_t bpp;
    uint32_t rowBytes;
    uint8_t format;
};

TEST(LcdImageArea, BuffersHoldHeightRowsOfTheFormatsRowSize) {
    const SizeCase cases[] = {
        {20, 10, 1, 3, 1},   {20, 10, 4, 10, 2},  {20, 10, 8, 20, 3},       {20, 10, 16, 40, 4},
        {20, 10, 24, 60, 5}, {20, 10, 32, 80, 6}, {32767, 1, 16, 65534, 4}, {21845, 1, 24, 65535, 5},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " at " << (int)c.bpp);
        T_IMAGEAREA a;
        ASSERT_EQ(lcd_CreateImageArea(&a, c.width, c.height, c.bpp, 0x12345678, 0x9A), LCD_OK);
        EXPECT_EQ(a.ubFormat, c.format);
        EXPECT_EQ(lcd_GetRowBytes(a.ubFormat, a.usWidth), c.rowBytes);
        EXPECT_EQ(KLIB::GetStoragePayloadSize(a.pBuffer), c.rowBytes * c.height);
        EXPECT_EQ(KLIB::GetStorageHeapId(a.pBuffer), 0);
        EXPECT_EQ(a.sClipLeft, 0);
        EXPECT_EQ(a.sClipTop, 0);
        EXPECT_EQ(a.sClipRight, c.width - 1);
        EXPECT_EQ(a.sClipBottom, c.height - 1);
        EXPECT_EQ(a.ulParam, 0x12345678u);
        EXPECT_EQ(a.ubParam, 0x9A);
        EXPECT_EQ(lcd_GetRealBppValue(&a), c.bpp);
        for (uint32_t i = 0; i < c.rowBytes * c.height; ++i) ASSERT_EQ(a.pBuffer[i], 0) << i;
        EXPECT_EQ(lcd_DestroyImageArea(&a), LCD_OK);
    }
}

TEST(LcdImageArea, RefusalsLeaveTheRecordOrFillItWithoutBuffer) {
    struct Refusal {
        uint16_t width, height;
        uint8_t bpp;
        uint32_t status;
        bool untouched;
    };
    const Refusal cases[] = {
        {20, 10, 2, LCD_ERR_FORMAT, true},
        {20, 10, 12, LCD_ERR_FORMAT, true},
        {20, 10, 0, LCD_ERR_FORMAT, true},
        // A row above 65,535 bytes would wrap the 16-bit row size.
        {32768, 1, 16, LCD_ERR_FORMAT, true},
        {21846, 1, 24, LCD_ERR_FORMAT, true},
        {16384, 1, 32, LCD_ERR_FORMAT, true},
        // Clip edges are 16-bit: no image beyond 32,767.
        {32768, 1, 1, LCD_ERR_FORMAT, true},
        {1, 40000, 8, LCD_ERR_FORMAT, true},
        {0, 10, 8, LCD_ERR_NO_MEMORY, false},
        {10, 0, 1, LCD_ERR_NO_MEMORY, false},
        {4096, 4096, 8, LCD_ERR_NO_MEMORY, false},  // 16,777,216 bytes: one past the storage header's size field
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " at " << (int)c.bpp);
        T_IMAGEAREA a = sentinelRecord();
        const T_IMAGEAREA before = a;
        EXPECT_EQ(lcd_CreateImageArea(&a, c.width, c.height, c.bpp, 7, 8), c.status);
        if (c.untouched) {
            EXPECT_TRUE(sameRecord(a, before));
        } else {
            EXPECT_EQ(a.pBuffer, nullptr);
            EXPECT_EQ(a.usWidth, c.width);
            EXPECT_EQ(a.usHeight, c.height);
            EXPECT_EQ(a.sClipRight, c.width - 1);
            EXPECT_EQ(a.sClipBottom, c.height - 1);
            EXPECT_EQ(a.ulParam, 7u);
            EXPECT_EQ(a.ubParam, 8);
            EXPECT_EQ(lcd_ClearImageArea(&a), LCD_OK);  // nothing to fill is no failure
        }
    }
    EXPECT_EQ(lcd_CreateImageArea(nullptr, 1, 1, 1, 0, 0), LCD_ERR_ARGUMENT);
}

TEST(LcdImageArea, ColumnLayoutIsSizedByColumns) {
    T_IMAGEAREA a;
    ASSERT_EQ(lcd_CreateImageArea1Inv(&a, 16, 3, 0, 0), LCD_OK);
    EXPECT_EQ(a.ubFormat, LCD_FORMAT_1BPP);
    EXPECT_EQ(KLIB::GetStoragePayloadSize(a.pBuffer), 16u);  // rows would need only 6
    lcd_DestroyImageArea(&a);
    EXPECT_EQ(lcd_CreateImageArea1Inv(&a, 5, 0, 0, 0), LCD_ERR_NO_MEMORY);
    EXPECT_EQ(lcd_CreateImageArea1Inv(nullptr, 5, 5, 0, 0), LCD_ERR_ARGUMENT);
}

TEST(LcdImageArea, DestroyClearsEveryFieldAndLeavesTheNullSet) {
    T_IMAGEAREA a;
    ASSERT_EQ(lcd_CreateImageArea(&a, 8, 8, 16, 1, 2), LCD_OK);
    EXPECT_EQ(lcd_DestroyImageArea(&a), LCD_OK);
    EXPECT_EQ(a.pBuffer, nullptr);
    EXPECT_EQ(a.usWidth + a.usHeight + a.ubFormat + a.ubParam, 0);
    EXPECT_EQ(a.sClipLeft | a.sClipTop | a.sClipRight | a.sClipBottom, 0);
    EXPECT_EQ(a.ulParam, 0u);
    EXPECT_EQ(lcd_GetRealBppValue(&a), 0u);
    EXPECT_EQ(lcd_GetDrawAPI(&a)->DrawPoint, lcd_DrawPoint_NULL);
    EXPECT_EQ(lcd_DestroyImageArea(&a), LCD_OK);  // a second time only clears
    EXPECT_EQ(lcd_DestroyImageArea(nullptr), LCD_ERR_ARGUMENT);
    EXPECT_EQ(lcd_GetRealBppValue(nullptr), 0u);
}

TEST(LcdImageArea, ClearZeroesTheBufferAndRefusesUnknownFormats) {
    T_IMAGEAREA a;
    ASSERT_EQ(lcd_CreateImageArea(&a, 10, 3, 8, 0, 0), LCD_OK);
    memset(a.pBuffer, 0x5A, 30);
    EXPECT_EQ(lcd_ClearImageArea(&a), LCD_OK);
    for (int i = 0; i < 30; ++i) EXPECT_EQ(a.pBuffer[i], 0);
    for (uint8_t code : {0, 7, 200}) {
        memset(a.pBuffer, 0x5A, 30);
        a.ubFormat = code;
        EXPECT_EQ(lcd_ClearImageArea(&a), LCD_ERR_ARGUMENT);
        EXPECT_EQ(a.pBuffer[0], 0x5A);
    }
    a.ubFormat = LCD_FORMAT_8BPP;
    lcd_DestroyImageArea(&a);
    EXPECT_EQ(lcd_ClearImageArea(nullptr), LCD_ERR_ARGUMENT);
}

TEST(LcdImageArea, EachFormatGetsItsRowOfThePrimitiveTable) {
    struct Row {
        uint8_t format;
        decltype(&lcd_DrawPoint1) point;
        decltype(&lcd_DrawGlyphWithClipping1) glyph;
    };
    const Row rows[] = {
        {0, lcd_DrawPoint_NULL, lcd_DrawGlyphWithClipping_NULL},
        {1, lcd_DrawPoint1, lcd_DrawGlyphWithClipping1},
        {2, lcd_DrawPoint_NULL, lcd_DrawGlyphWithClipping_NULL},
        {3, lcd_DrawPoint8, lcd_DrawGlyphWithClipping8},
        {4, lcd_DrawPoint16, lcd_DrawGlyphWithClipping16},
        {5, lcd_DrawPoint_NULL, lcd_DrawGlyphWithClipping_NULL},
        {6, lcd_DrawPoint_NULL, lcd_DrawGlyphWithClipping_NULL},
        {7, lcd_DrawPoint_NULL, lcd_DrawGlyphWithClipping_NULL},
        {255, lcd_DrawPoint_NULL, lcd_DrawGlyphWithClipping_NULL},
    };
    for (const Row& r : rows) {
        T_IMAGEAREA a;
        memset(&a, 0, sizeof a);
        a.ubFormat = r.format;
        EXPECT_EQ(lcd_GetDrawAPI(&a)->DrawPoint, r.point) << (int)r.format;
        EXPECT_EQ(lcd_GetDrawAPI(&a)->DrawGlyphWithClipping, r.glyph) << (int)r.format;
    }
    T_IMAGEAREA a;
    a.ubFormat = LCD_FORMAT_8BPP;
    const T_DRAWAPI* api = lcd_GetDrawAPI(&a);
    EXPECT_EQ(api->GetColorPaletteId, lcd_GetColorPaletteId8);
    EXPECT_EQ(api->DrawBitmapFillEx, lcd_DrawBitmapFillEx8);
    EXPECT_EQ(api->DrawCircleFill, lcd_DrawCircleFill8);
}

// Every slot of the null set, on a real 4-bpp buffer: nothing changes, not even an out colour.
TEST(LcdImageArea, NullSetDrawsNothingAndTouchesNoColour) {
    T_IMAGEAREA a;
    ASSERT_EQ(lcd_CreateImageArea(&a, 16, 8, 4, 0, 0), LCD_OK);
    const T_DRAWAPI* api = lcd_GetDrawAPI(&a);
    T_COLOR c = rgb(255, 255, 255);
    T_COLOR out = lcdtest::exColor(1, 2, 3);
    const uint8_t bits[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    const T_BITMAP bmp = {8, 1, LCD_BITMAP_WEB, 0, 0, bits};
    const T_GLYPH g = {8, 0, 8, 8, 0, 0, bits};
    EXPECT_EQ(api->GetColorPaletteId(&c), 0u);
    api->SetColorPaletteId(&out, 5);
    api->MergeColor(&out, &c, &c, 7);
    api->DrawPoint(&a, 1, 1, &c, 255);
    api->DrawPointEx(&a, 1, 1, &c, 0);
    api->DrawXLine(&a, 0, 1, 9, &c, 255);
    api->DrawXLineEx(&a, 0, 1, 9, &c, 0);
    api->DrawXLineHatch(&a, 0, 1, 9, &c, 0xFF);
    api->DrawYLine(&a, 1, 0, 9, &c, 255);
    api->DrawYLineEx(&a, 1, 0, 9, &c, 0);
    api->DrawYLineHatch(&a, 1, 0, 9, &c, 0xFF);
    api->DrawLine(&a, 0, 0, 9, 5, &c, 3, 255);
    api->DrawLineEx(&a, 0, 0, 9, 5, &c, 0);
    api->DrawLineHatch(&a, 0, 0, 9, 5, &c, 0xFF);
    api->DrawBoxLine(&a, 0, 0, 9, 5, &c, 255);
    api->DrawBoxLineEx(&a, 0, 0, 9, 5, &c, 0);
    api->DrawBoxLineHatch(&a, 0, 0, 9, 5, &c, 0xFF);
    api->DrawBoxFill(&a, 0, 0, 9, 5, &c, 255);
    api->DrawBoxFillEx(&a, 0, 0, 9, 5, &c, 0);
    api->DrawCircle(&a, 5, 4, 3, &c, 0xFF, 255);
    api->DrawCircleEx(&a, 5, 4, 3, &c, 0xFF, 0);
    api->DrawCircleHatch(&a, 5, 4, 3, &c, 0xFF, 0xFF);
    api->DrawCircleFill(&a, 5, 4, 3, &c, 0xFF, 255);
    api->DrawCircleFillEx(&a, 5, 4, 3, &c, 0xFF, 0);
    api->DrawBitmap(&a, 0, 0, &bmp, 255);
    api->DrawBitmapEx(&a, 0, 0, &bmp, 0);
    api->DrawBitmapFill(&a, 0, 0, &bmp, &c, 255);
    api->DrawBitmapFillEx(&a, 0, 0, &bmp, &c, 0);
    EXPECT_EQ(api->DrawGlyph(&a, 0, 7, &g, &c, 255), 0);
    EXPECT_EQ(api->DrawGlyphWithClipping(&a, 0, 7, &g, &c, 255), 0);
    EXPECT_EQ(lcd_MergeColorId_NULL(1, 2, 3), 0u);
    for (int i = 0; i < 64; ++i) ASSERT_EQ(a.pBuffer[i], 0) << i;
    EXPECT_EQ(out.ulRGB888, 1u);
    EXPECT_EQ(out.usRGB565, 2);
    EXPECT_EQ(out.ubWebColorId, 3);
    lcd_DestroyImageArea(&a);
}

// ---- the allocator ---------------------------------------------------------

TEST(LcdMemory, BlocksCarryTheStorageHeaderAndAreZeroed) {
    uint8_t* p = static_cast<uint8_t*>(dis_malloc(0x012345));
    ASSERT_NE(p, nullptr);
    const uint8_t header[8] = {0, 0x01, 0x23, 0x45, 0, 0, 0, 0};
    EXPECT_EQ(memcmp(p - 8, header, 8), 0);
    for (int i = 0; i < 0x012345; i += 97) ASSERT_EQ(p[i], 0);
    EXPECT_EQ(dis_free(p), LCD_OK);
    // Freed by whoever frees through the header.
    EXPECT_EQ(KLIB::ReleaseStorage(dis_malloc(16)), KERR_OK);
    EXPECT_EQ(dis_malloc(0), nullptr);
    EXPECT_EQ(dis_malloc(0x1000000), nullptr);
    void* largest = dis_malloc(0xFFFFFF);
    EXPECT_NE(largest, nullptr);
    EXPECT_EQ(dis_free(largest), LCD_OK);
    EXPECT_EQ(dis_free(nullptr), LCD_ERR_FREE);
}

// A block whose header names a heap without a manager is kept, and the failure reported.
TEST(LcdMemory, FreeThroughAnUnknownHeapFails) {
    uint8_t* p = static_cast<uint8_t*>(dis_malloc(4));
    ASSERT_NE(p, nullptr);
    p[-8] = 31;
    EXPECT_EQ(dis_free(p), LCD_ERR_FREE);
    p[-8] = 0;
    EXPECT_EQ(dis_free(p), LCD_OK);
}

// ---- colours ---------------------------------------------------------------

TEST(LcdColor, MakeColorFillsAllThreeForms) {
    struct Case {
        uint8_t r, g, b;
        uint32_t rgb888;
        uint16_t rgb565;
        uint8_t web;
    };
    const Case cases[] = {
        {255, 0, 0, 0xFF0000, 0xF800, 180},
        {25, 26, 255, 0x191AFF, 0x18DF, 11},
        {255, 255, 255, 0xFFFFFF, 0xFFFF, 215},
        {0, 0, 0, 0, 0, 0},
        {77, 128, 179, 0x4D80B3, 0x4C16, 2 * 36 + 3 * 6 + 4},
        {76, 127, 178, 0x4C7FB2, 0x4BF6, 1 * 36 + 2 * 6 + 3},
    };
    for (const Case& c : cases) {
        T_COLOR colour;
        ASSERT_EQ(lcd_MakeColor(&colour, c.r, c.g, c.b), LCD_OK);
        EXPECT_EQ(colour.ulRGB888, c.rgb888) << (int)c.r << "," << (int)c.g << "," << (int)c.b;
        EXPECT_EQ(colour.usRGB565, c.rgb565) << (int)c.r << "," << (int)c.g << "," << (int)c.b;
        EXPECT_EQ(colour.ubWebColorId, c.web) << (int)c.r << "," << (int)c.g << "," << (int)c.b;
    }
    EXPECT_EQ(lcd_MakeColor(nullptr, 1, 2, 3), LCD_ERR_ARGUMENT);
    T_COLOR ex;
    EXPECT_EQ(lcd_MakeColorEx(&ex, 0x123456, 0xF800, 240), LCD_OK);
    EXPECT_EQ(ex.ulRGB888, 0x123456u);
    EXPECT_EQ(ex.usRGB565, 0xF800);
    EXPECT_EQ(ex.ubWebColorId, 240);
    EXPECT_EQ(lcd_MakeColorEx(nullptr, 0, 0, 0), LCD_ERR_ARGUMENT);
}

TEST(LcdColor, LevelTablesRoundToTheNearestMultipleOf51) {
    for (int i = 0; i < 256; ++i) {
        const int level = ubDepth256to6[i];
        for (int other = 0; other < 6; ++other)
            ASSERT_LE(abs(i - 51 * level), abs(i - 51 * other)) << i;  // ties do not occur: 51 is odd
        ASSERT_EQ(ubDepth6to256[level] % 51, 0);
    }
    EXPECT_EQ(ubSplitWebColor[180][0], 5);
    EXPECT_EQ(ubSplitWebColor[180][1], 0);
    EXPECT_EQ(ubSplitWebColor[11][1], 1);
    EXPECT_EQ(ubSplitWebColor[11][2], 5);
}

// ---- clipping --------------------------------------------------------------

T_IMAGEAREA clipArea(int16_t left, int16_t top, int16_t right, int16_t bottom) {
    T_IMAGEAREA a;
    memset(&a, 0, sizeof a);
    a.sClipLeft = left;
    a.sClipTop = top;
    a.sClipRight = right;
    a.sClipBottom = bottom;
    return a;
}

TEST(LcdClip, RunsAreTurnedCutAndMarked) {
    struct Case {
        int32_t start, length;
        int32_t outStart, outLength;
        uint8_t bits;
    };
    const Case cases[] = {
        {5, -3, 3, 3, 0x10},
        {-2, 5, 0, 3, 0x01},
        {98, 5, 98, 2, 0x02},
        {120, 5, 120, -20, 0x22},
        {0, 100, 0, 100, 0},
        {-10, 5, 0, -5, 0x21},
        {10, 0, 10, 0, 0x20},
        {0, -1, 0, 1, 0x10},
        {-5, 200, 0, 100, 0x03},
        // Far coordinates do not wrap round into the clip range.
        {INT32_MAX, INT32_MAX, INT32_MAX, -2147483547, 0x22},
        {INT32_MIN, 10, 0, -2147483638, 0x21},
    };
    const T_IMAGEAREA a = clipArea(0, 0, 99, 99);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << ", " << c.length);
        int32_t x = c.start, n = c.length;
        EXPECT_EQ(lcd_ClipX(&a, &x, &n), c.bits);
        EXPECT_EQ(x, c.outStart);
        EXPECT_EQ(n, c.outLength);
        int32_t y = c.start, m = c.length;
        const uint8_t yBits = (uint8_t)((c.bits & 0x30) | (c.bits & 0x01 ? 0x04 : 0) | (c.bits & 0x02 ? 0x08 : 0));
        EXPECT_EQ(lcd_ClipY(&a, &y, &m), yBits);
        EXPECT_EQ(y, c.outStart);
        EXPECT_EQ(m, c.outLength);
    }
    int32_t x = 1, n = 1;
    EXPECT_EQ(lcd_ClipX(nullptr, &x, &n), 0);
    EXPECT_EQ(lcd_ClipX(&a, nullptr, &n), 0);
    EXPECT_EQ(lcd_ClipY(&a, &x, nullptr), 0);
}

TEST(LcdClip, ClipImageAreaOnlyNarrows) {
    struct Case {
        int32_t x, y, w, h;
        uint8_t bits;
        int16_t left, top, right, bottom;
    };
    const Case cases[] = {
        {10, 10, 20, 20, 0x0F, 10, 10, 29, 29},  // strictly inside
        {0, 0, 100, 50, 0x00, 0, 0, 99, 49},     // covering exactly
        {-5, -5, 200, 200, 0x00, 0, 0, 99, 49},  // covering more
        {50, -5, 200, 20, 0x09, 50, 0, 99, 14},
        {10, 10, 0, 5, 0x0F, 10, 10, 9, 14},  // zero width: empty, right left of left
        {10, 10, -1, 5, 0x20, 0, 0, 99, 49},  // negative: unchanged
        {40000, 0, 10, 10, 0x09, 32767, 0, 99, 9},
        {0, 0, 5, INT32_MAX, 0x04, 0, 0, 4, 49},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y << ", " << c.w << ", " << c.h);
        T_IMAGEAREA a = clipArea(0, 0, 99, 49);
        EXPECT_EQ(lcd_ClipImageArea(&a, c.x, c.y, c.w, c.h), c.bits);
        EXPECT_EQ(a.sClipLeft, c.left);
        EXPECT_EQ(a.sClipTop, c.top);
        EXPECT_EQ(a.sClipRight, c.right);
        EXPECT_EQ(a.sClipBottom, c.bottom);
    }
    EXPECT_EQ(lcd_ClipImageArea(nullptr, 0, 0, 1, 1), 0);
}

TEST(LcdClip, OverlapIncludesSharedEdges) {
    struct Case {
        int16_t a[4], b[4];
        uint8_t overlap;
    };
    const Case cases[] = {
        {{0, 0, 9, 9}, {9, 9, 20, 20}, 1}, {{0, 0, 9, 9}, {10, 0, 20, 9}, 0},     {{0, 0, 9, 9}, {0, 10, 9, 20}, 0},
        {{5, 5, 6, 6}, {0, 0, 20, 20}, 1}, {{-5, -5, -1, -1}, {-1, -1, 0, 0}, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lcd_IsAreaOverWrapped(c.a, c.b), c.overlap);
        EXPECT_EQ(lcd_IsAreaOverWrapped(c.b, c.a), c.overlap);
    }
    const int16_t r[4] = {0, 0, 1, 1};
    EXPECT_EQ(lcd_IsAreaOverWrapped(nullptr, r), 0);
    EXPECT_EQ(lcd_IsAreaOverWrapped(r, nullptr), 0);
}

TEST(LcdClip, GlyphBoxIsTheLargerOfBitmapAndCell) {
    struct Case {
        int32_t x, y;
        T_GLYPH g;
        uint8_t bits;
    };
    const uint8_t bits[16] = {};
    // Clip 0..19 x 0..9; a 6 x 7 bitmap with its bottom row on the baseline covers rows y - 6 .. y.
    const Case cases[] = {
        {0, 9, {6, 0, 6, 7, 0, 0, bits}, 0x00},  {0, 10, {6, 0, 6, 7, 0, 0, bits}, 0x08},
        {0, 5, {6, 0, 6, 7, 0, 0, bits}, 0x04},  {-1, 9, {6, 0, 6, 7, 0, 0, bits}, 0x01},
        {14, 9, {6, 0, 6, 7, 0, 0, bits}, 0x00}, {14, 9, {8, 0, 6, 7, 0, 0, bits}, 0x02},  // the cell is wider
        {0, 9, {6, 0, 6, 7, 0, 3, bits}, 0x00},  {0, 9, {6, 12, 6, 7, 0, 0, bits}, 0x08},  // the cell is taller
        {30, 9, {6, 0, 6, 7, 0, 0, bits}, 0x22}, {0, 40, {6, 0, 6, 7, 0, 0, bits}, 0x28},
        {0, 9, {0, 0, 0, 0, 0, 0, bits}, 0x20},  {3, 9, {6, 0, 6, 7, -5, 0, bits}, 0x01},
    };
    T_IMAGEAREA a = clipArea(0, 0, 19, 9);
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i)
        EXPECT_EQ(lcd_IsGlyphClipped(&a, cases[i].x, cases[i].y, &cases[i].g), cases[i].bits) << "case " << i;
    EXPECT_EQ(lcd_IsGlyphClipped(nullptr, 0, 0, &cases[0].g), 0);
    EXPECT_EQ(lcd_IsGlyphClipped(&a, 0, 0, nullptr), 0);
}

}  // namespace
