/*
 * Cuts runs, rectangles and glyph boxes to an image area's clip rectangle and reports which sides
 * were cut. The run and glyph functions widen their values to 64 bits and leave the cutting to the
 * clipSpan helpers; lcd_ClipImageArea changes the area's own rectangle instead.
 */
#include "MiniLcd/lcd_clip.h"

#include "MiniLcd/lcd_clip_p.h"

namespace {

// Brings a 64-bit result back to the caller's 32 bits by holding it at the nearest limit rather
// than letting it wrap.
int32_t saturate(int64_t v) {
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return (int32_t)v;
}

uint8_t clipRun(const T_IMAGEAREA* area, int32_t* start, int32_t* length, bool alongX) {
    if (!area || !start || !length) return 0;
    int64_t s = *start, n = *length;
    const uint8_t bits = alongX ? lcdraster::clipSpanX(area, s, n) : lcdraster::clipSpanY(area, s, n);
    *start = saturate(s);
    *length = saturate(n);
    return bits;
}

}  // namespace

uint8_t lcd_ClipX(const T_IMAGEAREA* area, int32_t* x, int32_t* length) { return clipRun(area, x, length, true); }

uint8_t lcd_ClipY(const T_IMAGEAREA* area, int32_t* y, int32_t* length) { return clipRun(area, y, length, false); }

uint8_t lcd_ClipImageArea(T_IMAGEAREA* area, int32_t x, int32_t y, int32_t width, int32_t height) {
    if (!area) return 0;
    if (width < 0 || height < 0) return LCD_CLIP_OUT;
    // Only moved inwards, so every new edge lies between the old edges and fits 16 bits.
    uint8_t bits = 0;
    if (area->sClipLeft < x) {
        area->sClipLeft = (int16_t)(x > INT16_MAX ? INT16_MAX : x);
        bits |= LCD_AREA_CLIP_LEFT;
    }
    if (area->sClipTop < y) {
        area->sClipTop = (int16_t)(y > INT16_MAX ? INT16_MAX : y);
        bits |= LCD_AREA_CLIP_TOP;
    }
    // The right and bottom edges are inclusive: x = 10 with width 5 ends at 14, and with width 0
    // at 9, left of its start. The sum is made in 64 bits so that a large x plus width cannot
    // overflow.
    const int64_t right = (int64_t)x + width - 1, bottom = (int64_t)y + height - 1;
    if (area->sClipRight > right) {
        area->sClipRight = (int16_t)(right < INT16_MIN ? INT16_MIN : right);
        bits |= LCD_AREA_CLIP_RIGHT;
    }
    if (area->sClipBottom > bottom) {
        area->sClipBottom = (int16_t)(bottom < INT16_MIN ? INT16_MIN : bottom);
        bits |= LCD_AREA_CLIP_BOTTOM;
    }
    return bits;
}

uint8_t lcd_IsGlyphClipped(const T_IMAGEAREA* area, int32_t x, int32_t y, const T_GLYPH* glyph) {
    if (!area || !glyph) return 0;
    int64_t left = (int64_t)x + glyph->cOffsetX;
    int64_t width = glyph->ubBmpWidth > glyph->cCellWidth ? glyph->ubBmpWidth : glyph->cCellWidth;
    int64_t top = lcdraster::glyphTop(glyph, y);
    int64_t height = glyph->ubBmpHeight > glyph->cCellHeight ? glyph->ubBmpHeight : glyph->cCellHeight;
    // The box's size is never negative; no turning round of negative lengths here.
    const uint8_t bx = lcdraster::clipSpanX(area, left, width, false);
    const uint8_t by = lcdraster::clipSpanY(area, top, height, false);
    return (uint8_t)(bx | by);
}

uint8_t lcd_IsAreaOverWrapped(const int16_t a[4], const int16_t b[4]) {
    if (!a || !b) return 0;
    // Two rectangles overlap only if neither ends before the other begins, on both axes: a right
    // edge of 10 meets a left edge of 10 but not one of 11.
    return a[2] >= b[0] && b[2] >= a[0] && a[3] >= b[1] && b[3] >= a[1] ? 1 : 0;
}
