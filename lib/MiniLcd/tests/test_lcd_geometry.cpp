// Which pixels each primitive covers, in which order and how clipping cuts
// it: the same for every set, so every case runs on every drawable layout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lcd_test_area.h"

namespace {

using lcdtest::Layout;
using lcdtest::TestArea;
using Pixels = std::vector<std::string>;

const T_COLOR kWhite = lcdtest::white();

class LcdGeometry : public testing::TestWithParam<Layout> {
protected:
    TestArea make(uint16_t w, uint16_t h) { return TestArea(GetParam(), w, h); }
};

TEST_P(LcdGeometry, RunsTurnNegativeLengthsAndCutAtTheClipEdges) {
    struct Case {
        const char* name;
        bool vertical;
        int x, y, length;
        Pixels lit;
    };
    const Case cases[] = {
        {"leftwards", false, 5, 1, -3, {"3,1", "4,1", "5,1"}},
        {"downwards", true, 2, 1, 3, {"2,1", "2,2", "2,3"}},
        {"upwards", true, 2, 3, -2, {"2,2", "2,3"}},
        {"cut both ends", false, -4, 0, 30, {"0,0", "1,0", "2,0", "3,0", "4,0", "5,0", "6,0", "7,0"}},
        {"row outside", false, 0, 9, 4, {}},
        {"column outside", true, 8, 0, 4, {}},
        {"zero length", false, 3, 3, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestArea t = make(8, 9);
        t.clip(0, 0, 7, 7);
        if (c.vertical)
            t.api()->DrawYLine(t.area(), c.x, c.y, c.length, &kWhite, 255);
        else
            t.api()->DrawXLine(t.area(), c.x, c.y, c.length, &kWhite, 255);
        EXPECT_EQ(t.lit(), c.lit);
    }
}

TEST_P(LcdGeometry, HatchPatternStartsOnTheFirstVisiblePixel) {
    TestArea t = make(16, 2);
    t.api()->DrawXLineHatch(t.area(), 0, 0, 10, &kWhite, 0xAA);
    t.clip(3, 0, 15, 1);
    t.api()->DrawXLineHatch(t.area(), 0, 1, 10, &kWhite, 0xAA);
    EXPECT_EQ(t.lit(), (Pixels{"0,0", "2,0", "4,0", "6,0", "8,0", "3,1", "5,1", "7,1", "9,1"}));

    // The pattern repeats every 8 pixels, from bit 7 downwards.
    TestArea v = make(1, 20);
    v.api()->DrawYLineHatch(v.area(), 0, 2, 17, &kWhite, 0xC1);
    EXPECT_EQ(v.lit(), (Pixels{"0,2", "0,3", "0,9", "0,10", "0,11", "0,17", "0,18"}));
}

TEST_P(LcdGeometry, OutlinesWriteEachBorderPixelOnce) {
    TestArea t = make(8, 8);
    // XOR shows how often a pixel is written: an even count leaves it dark.
    t.api()->DrawBoxLineEx(t.area(), 1, 1, 3, 3, &kWhite, LCDROP_XOR);
    EXPECT_EQ(t.lit(), (Pixels{"1,1", "2,1", "3,1", "1,2", "3,2", "1,3", "2,3", "3,3"}));
    TestArea one = make(4, 4);
    one.api()->DrawBoxLine(one.area(), 1, 1, 1, 1, &kWhite, 255);
    one.api()->DrawBoxLine(one.area(), 1, 1, 0, 3, &kWhite, 255);
    one.api()->DrawBoxLine(one.area(), 1, 1, 3, -3, &kWhite, 255);
    EXPECT_TRUE(one.lit().empty());
    // A 1-pixel-wide outline writes its middle twice (holes under XOR); its ends once.
    TestArea thin = make(4, 5);
    thin.api()->DrawBoxLineEx(thin.area(), 1, 0, 1, 4, &kWhite, LCDROP_XOR);
    EXPECT_EQ(thin.lit(), (Pixels{"1,0", "1,3"}));
}

TEST_P(LcdGeometry, LinesLeaveOutTheirEndAndStepByTheErrorTerm) {
    TestArea t = make(8, 4);
    t.api()->DrawLine(t.area(), 0, 0, 4, 2, &kWhite, 1, 255);
    EXPECT_EQ(t.lit(), (Pixels{"0,0", "1,1", "2,1", "3,2"}));
    // The order shows in a hatch pattern with one bit: the k-th point alone.
    const Pixels order = {"0,0", "1,1", "2,1", "3,2"};
    for (int k = 0; k < 4; ++k) {
        TestArea h = make(8, 4);
        h.api()->DrawLineHatch(h.area(), 0, 0, 4, 2, &kWhite, (uint8_t)(0x80 >> k));
        EXPECT_EQ(h.lit(), (Pixels{order[k]})) << "point " << k;
    }
    TestArea none = make(4, 4);
    none.api()->DrawLine(none.area(), 1, 1, 1, 1, &kWhite, 1, 255);
    none.api()->DrawLine(none.area(), 0, 0, 3, 3, &kWhite, 0, 255);
    EXPECT_TRUE(none.lit().empty());
    // A 45-degree line is x-major; a reversed one walks from its own start.
    TestArea diag = make(4, 4);
    diag.api()->DrawLineEx(diag.area(), 3, 3, 0, 0, &kWhite, LCDROP_COPY);
    EXPECT_EQ(diag.lit(), (Pixels{"1,1", "2,2", "3,3"}));
}

TEST_P(LcdGeometry, HatchLinesCountVisiblePointsOnly) {
    TestArea t = make(10, 1);
    t.clip(4, 0, 9, 0);
    t.api()->DrawLineHatch(t.area(), 0, 0, 10, 0, &kWhite, 0xAA);
    EXPECT_EQ(t.lit(), (Pixels{"4,0", "6,0", "8,0"}));
}

TEST_P(LcdGeometry, ThickLinesDrawRunsAcrossTheMajorAxis) {
    auto columnsOf = [](const TestArea& t, int y) {
        std::string s;
        for (int x = 0; x < t.width(); ++x) s += t.pixel(x, y) ? '#' : '.';
        return s;
    };
    for (int thickness : {3, 5}) {
        TestArea t = make(24, 16);
        t.api()->DrawLine(t.area(), 10, 10, 20, 10, &kWhite, (uint8_t)thickness, 255);
        const int first = thickness == 3 ? 10 : 8;
        for (int y = 0; y < 16; ++y)
            EXPECT_EQ(columnsOf(t, y), y >= first && y <= 12 ? "..........##########...." : "........................")
                << "thickness " << thickness << " row " << y;
    }
    // Thickness 2 extends right of a y-major line's points; 4 starts one to the left.
    TestArea two = make(8, 3);
    two.api()->DrawLine(two.area(), 3, 0, 3, 2, &kWhite, 2, 255);
    EXPECT_EQ(two.lit(), (Pixels{"3,0", "4,0", "3,1", "4,1"}));
    TestArea four = make(8, 1);
    four.api()->DrawLine(four.area(), 3, 0, 3, 1, &kWhite, 4, 255);
    EXPECT_EQ(four.lit(), (Pixels{"2,0", "3,0", "4,0", "5,0"}));
}

// A y-major line of thickness 5 near the left clip edge: the 1-bit sets decide
// each run by its first (left) pixel, the 8- and 16-bit sets by the line's point.
TEST_P(LcdGeometry, ThickRunsAtTheLeftEdgeAreDecidedByOnePixel) {
    const bool byPoint = GetParam() == Layout::Web || GetParam() == Layout::Rgb565;
    struct Case {
        int x;
        std::string row;  // columns 8..15 of every drawn row
    };
    const Case cases[] = {
        {9, "........"},                          // point outside: nothing anywhere
        {11, byPoint ? "..####.." : "........"},  // run 9..13: first pixel outside, point inside
        {12, "..#####."},                         // run 10..14 wholly inside
    };
    for (const Case& c : cases) {
        TestArea t = make(16, 6);
        t.clip(10, 0, 15, 5);
        t.api()->DrawLine(t.area(), c.x, 1, c.x, 4, &kWhite, 5, 255);
        for (int y = 0; y < 6; ++y) {
            std::string row;
            for (int x = 8; x < 16; ++x) row += t.pixel(x, y) ? '#' : '.';
            EXPECT_EQ(row, y >= 1 && y <= 3 ? c.row : "........") << "x " << c.x << " row " << y;
        }
    }
}

TEST_P(LcdGeometry, CirclesVisitTheirOctantsInOrder) {
    TestArea t = make(16, 16);
    t.api()->DrawCircle(t.area(), 10, 10, 2, &kWhite, LCD_OCTANT_ALL, 255);
    EXPECT_EQ(t.lit(), (Pixels{"9,8", "10,8", "11,8", "8,9", "12,9", "8,10", "12,10", "8,11", "12,11", "9,12", "10,12",
                               "11,12"}));
    // Axis points belong to two octants: XOR removes them; radius 0 writes its centre eight times.
    TestArea x = make(16, 16);
    x.api()->DrawCircleEx(x.area(), 10, 10, 2, &kWhite, LCD_OCTANT_ALL, LCDROP_XOR);
    x.api()->DrawCircleEx(x.area(), 3, 3, 0, &kWhite, LCD_OCTANT_ALL, LCDROP_XOR);
    EXPECT_EQ(x.lit(), (Pixels{"9,8", "11,8", "8,9", "12,9", "8,11", "12,11", "9,12", "11,12"}));
    // One octant: 3 o'clock up to 1:30, y pointing up on the display.
    TestArea o = make(16, 16);
    o.api()->DrawCircle(o.area(), 5, 10, 4, &kWhite, 0x01, 255);
    EXPECT_EQ(o.lit(), (Pixels{"8,7", "8,8", "9,9", "9,10"}));
    // The hatch decides whole steps: bit 7 the first, bit 6 the second.
    TestArea h = make(16, 16);
    h.api()->DrawCircleHatch(h.area(), 10, 10, 2, &kWhite, LCD_OCTANT_ALL, 0x40);
    EXPECT_EQ(h.lit(), (Pixels{"9,8", "11,8", "8,9", "12,9", "8,11", "12,11", "9,12", "11,12"}));
    TestArea none = make(4, 4);
    none.api()->DrawCircle(none.area(), 2, 2, -1, &kWhite, LCD_OCTANT_ALL, 255);
    none.api()->DrawCircleFill(none.area(), 2, 2, 0, &kWhite, LCD_OCTANT_ALL, 255);
    EXPECT_TRUE(none.lit().empty());
}

TEST_P(LcdGeometry, CircleFillsTakeTheLeftColumnAndLeaveTheRight) {
    TestArea t = make(8, 8);
    t.api()->DrawCircleFill(t.area(), 3, 3, 2, &kWhite, LCD_OCTANT_ALL, 255);
    EXPECT_EQ(t.lit(), (Pixels{"2,1", "3,1", "1,2", "2,2", "3,2", "4,2", "1,3", "2,3", "3,3", "4,3", "1,4", "2,4",
                               "3,4", "4,4", "2,5", "3,5"}));
}

TEST_P(LcdGeometry, FilledBoxesAreClippedOnceAndXorTwiceRestores) {
    TestArea t = make(12, 10);
    uint32_t seed = 7;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 12; ++x) {
            seed = seed * 1103515245u + 12345u;
            const uint32_t v = seed >> 16;
            t.setPixel(x, y, t.mono() ? v & 1 : GetParam() == Layout::Web ? v % 216 : v & 0xFFFF);
        }
    const std::vector<uint32_t> before = t.pixels();
    t.clip(2, 1, 9, 8);
    // Channels of 0 and 255 only: XOR of web intensities stays on the cube's levels.
    const T_COLOR c = lcdtest::rgb(255, 0, 255);
    t.api()->DrawBoxFillEx(t.area(), -3, -3, 10, 20, &c, LCDROP_XOR);
    const std::vector<uint32_t> once = t.pixels();
    EXPECT_NE(once, before);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 12; ++x)
            if (x < 2 || x > 6 || y < 1 || y > 8) ASSERT_EQ(once[y * 12 + x], before[y * 12 + x]) << x << "," << y;
    t.api()->DrawBoxFillEx(t.area(), -3, -3, 10, 20, &c, LCDROP_XOR);
    EXPECT_EQ(t.pixels(), before);
    t.api()->DrawBoxFill(t.area(), 0, 0, 12, 10, &c, 0);  // alpha 0 leaves mono and web pixels
    if (GetParam() != Layout::Rgb565) EXPECT_EQ(t.pixels(), before);
    const std::vector<uint32_t> now = t.pixels();
    t.api()->DrawBoxFillEx(t.area(), 0, 0, 12, 10, &c, 7);  // no such mode
    t.api()->DrawBoxFill(t.area(), 4, 4, 0, 3, &c, 255);
    t.api()->DrawBoxFill(t.area(), 4, 4, 3, -3, &c, 255);
    EXPECT_EQ(t.pixels(), now);
}

TEST_P(LcdGeometry, WebBitmapsAreCutAtTheLeftEdge) {
    TestArea t = make(8, 2);
    const uint8_t bytes[4] = {0, 215, 215, 0};
    const T_BITMAP bmp = {4, 1, LCD_BITMAP_WEB, 0, 0, bytes};
    t.api()->DrawBitmap(t.area(), -2, 1, &bmp, 255);
    EXPECT_EQ(t.lit(), (Pixels{"0,1"}));
    // A key skips its bytes; without a key DrawBitmapFill paints the whole rectangle.
    const T_BITMAP keyed = {4, 1, LCD_BITMAP_WEB, 1, 215, bytes};
    TestArea k = make(8, 2);
    k.api()->DrawBitmapFill(k.area(), 2, 0, &keyed, &kWhite, 255);
    k.api()->DrawBitmapFill(k.area(), 2, 1, &bmp, &kWhite, 255);
    EXPECT_EQ(k.lit(), (Pixels{"2,0", "5,0", "2,1", "3,1", "4,1", "5,1"}));
}

TEST_P(LcdGeometry, GlyphsAreDrawnWholeOrClippedRowByRow) {
    // A 3 x 4 glyph: rows 101, 010, 111, 100; the bitmap's bottom row sits on the baseline.
    const uint8_t bits[4] = {0xA0, 0x40, 0xE0, 0x80};
    const T_GLYPH g = {4, 0, 3, 4, 1, 0, bits};
    TestArea t = make(8, 8);
    t.clip(0, 0, 7, 5);
    EXPECT_EQ(t.api()->DrawGlyph(t.area(), 0, 6, &g, &kWhite, 255), LCD_CLIP_BOTTOM);
    EXPECT_TRUE(t.lit().empty());
    EXPECT_EQ(t.api()->DrawGlyphWithClipping(t.area(), 0, 6, &g, &kWhite, 255), LCD_CLIP_BOTTOM);
    EXPECT_EQ(t.lit(), (Pixels{"1,3", "3,3", "2,4", "1,5", "2,5", "3,5"}));

    TestArea w = make(8, 8);
    EXPECT_EQ(w.api()->DrawGlyph(w.area(), 3, 4, &g, &kWhite, 255), 0);
    EXPECT_EQ(w.lit(), (Pixels{"4,1", "6,1", "5,2", "4,3", "5,3", "6,3", "4,4"}));
    TestArea c = make(8, 8);
    c.clip(6, 0, 7, 7);
    EXPECT_EQ(c.api()->DrawGlyphWithClipping(c.area(), 4, 4, &g, &kWhite, 255), LCD_CLIP_LEFT);
    EXPECT_EQ(c.lit(), (Pixels{"7,1", "6,2", "6,3", "7,3"}));
    // Without a bitmap only the cell is measured.
    const T_GLYPH space = {2, 0, 0, 0, 0, 0, nullptr};
    EXPECT_EQ(c.api()->DrawGlyphWithClipping(c.area(), 5, 4, &space, &kWhite, 255), LCD_CLIP_LEFT);
    EXPECT_EQ(c.api()->DrawGlyphWithClipping(c.area(), 20, 4, &space, &kWhite, 255), LCD_CLIP_RIGHT | LCD_CLIP_OUT);
    const T_GLYPH empty = {0, 0, 0, 0, 0, 0, nullptr};
    EXPECT_EQ(c.api()->DrawGlyphWithClipping(c.area(), -50, 4, &empty, &kWhite, 255), 0);
}

TEST_P(LcdGeometry, FarCoordinatesNeverWrapIntoTheImage) {
    TestArea t = make(8, 8);
    const int32_t big = INT32_MAX - 2;
    t.api()->DrawBoxLine(t.area(), big, 2, 10, 3, &kWhite, 255);
    t.api()->DrawBoxFill(t.area(), big, big, 100, 100, &kWhite, 255);
    t.api()->DrawXLine(t.area(), big, 2, 10, &kWhite, 255);
    t.api()->DrawLine(t.area(), INT32_MIN, 3, INT32_MAX, 3, &kWhite, 1, 255);
    // A line from far away reaches the image at the same points a walk from its start would.
    std::vector<std::string> lit = t.lit();
    EXPECT_EQ(lit.size(), 8u);
    for (const std::string& p : lit) EXPECT_EQ(p.substr(p.find(',')), ",3");
    TestArea s = make(8, 8);
    s.api()->DrawLine(s.area(), -1000000, -1000000 / 2, 1000000, 1000000 / 2, &kWhite, 1, 255);
    EXPECT_EQ(s.lit(), (Pixels{"0,0", "1,1", "2,1", "3,2", "4,2", "5,3", "6,3", "7,4"}));
}

INSTANTIATE_TEST_SUITE_P(EverySet, LcdGeometry,
                         testing::Values(Layout::MonoRows, Layout::MonoColumns, Layout::Web, Layout::Rgb565),
                         [](const testing::TestParamInfo<Layout>& info) { return lcdtest::layoutName(info.param); });

// ---- where a pixel lives ---------------------------------------------------

TEST(LcdMonoLayout, RowsHoldTheLeftmostPixelInBit7) {
    TestArea t(Layout::MonoRows, 16, 8);
    const T_COLOR w = lcdtest::white();
    lcd_DrawPoint1(t.area(), 0, 0, &w, 255);
    lcd_DrawPoint1(t.area(), 15, 7, &w, 255);
    lcd_DrawPoint1(t.area(), 9, 3, &w, 255);
    EXPECT_EQ(t.area()->pBuffer[0], 0x80);
    EXPECT_EQ(t.area()->pBuffer[15], 0x01);
    EXPECT_EQ(t.area()->pBuffer[7], 0x40);
}

TEST(LcdMonoLayout, ColumnsHoldTheTopmostPixelInBit7) {
    TestArea t(Layout::MonoColumns, 4, 12);  // columns of 2 bytes
    const T_COLOR w = lcdtest::white();
    lcd_DrawPoint1Inv(t.area(), 0, 0, &w, 255);
    lcd_DrawPoint1Inv(t.area(), 3, 11, &w, 255);
    lcd_DrawYLine1Inv(t.area(), 1, 6, 4, &w, 255);  // bits 6, 7 of byte 2 and 0, 1 of byte 3
    EXPECT_EQ(t.area()->pBuffer[0], 0x80);
    EXPECT_EQ(t.area()->pBuffer[2], 0x03);
    EXPECT_EQ(t.area()->pBuffer[3], 0xC0);
    EXPECT_EQ(t.area()->pBuffer[7], 0x10);
}

}  // namespace
