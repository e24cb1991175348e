// The geometry every primitive set shares: which pixels a point, run, hatch,
// line, outline, fill, circle, bitmap and glyph covers, in which order, and how
// the clip rectangle cuts them. A set supplies only its pixel format F:
//
//   F::Value                      a native pixel value
//   F::Pen                        what writing one pixel does (a value with an
//                                 alpha or a raster mode, prepared once per call)
//   F::pen(Value, Rule)           the pen for a value
//   F::value(const T_COLOR*)      the colour's drawing value
//   F::Cursor, F::at(area, x, y)  the address of a pixel inside the clip rectangle
//   F::stepX / F::stepY           move a cursor one pixel right / down
//   F::put(cursor, pen)           write one pixel
//   F::visit(pen, fn)             calls fn(write) with a writer of the pen's one
//                                 kind (write(cursor) writes a pixel), so loops
//                                 test the kind once; nothing for a pen that
//                                 leaves every pixel
//   F::runX / F::runY             write n > 0 pixels rightwards / downwards
//   F::fillRect                   write a w x h rectangle inside the clip rectangle
//   F::inkRow                     write the set bits of a glyph bit row
//   F::kThickRunByPoint           thick y-major lines decide each run by the line's
//                                 point (true) or by the run's first pixel
//   F::skipsPointEx(colour)       true when the Ex point slot draws nothing for it
//
// Coordinates are carried in 64 bits, so a far-away coordinate never wraps
// into the image.
#ifndef MINILCD_LCD_RASTER_P_H
#define MINILCD_LCD_RASTER_P_H

#include <stdint.h>

#include "MiniLcd/lcd_clip.h"
#include "MiniLcd/lcd_clip_p.h"
#include "MiniLcd/lcd_types.h"

namespace lcdraster {

// Loops read the record through a copy of their own: a pixel store cannot
// alias a local whose address stays in inlined code, so the clip edges, the
// buffer and the sizes stay in registers instead of being read again after
// every pixel written.
#define LCD_LOCAL_RECORD(a)             \
    const T_IMAGEAREA localRecord = *a; \
    a = &localRecord

// How a value is written: mixed by an alpha, or combined by a raster mode.
struct Rule {
    enum Kind : uint8_t { ALPHA, MODE };
    Kind kind;
    uint8_t arg;
    static constexpr Rule alpha(uint8_t a) { return {ALPHA, a}; }
    static constexpr Rule mode(uint8_t m) { return {MODE, m}; }
    static constexpr Rule copy() { return {ALPHA, 255}; }
};

inline uint8_t nextHatchBit(uint8_t bit) { return bit == 0x01 ? 0x80 : (uint8_t)(bit >> 1); }

// The pixel-by-pixel forms of the format hooks, for formats without a faster one.
template <class F>
struct PixelLoops {
    using Cursor = typename F::Cursor;

    template <bool AlongX>
    static void run(const T_IMAGEAREA* a, Cursor c, int64_t n, const typename F::Pen& pen) {
        LCD_LOCAL_RECORD(a);
        F::visit(pen, [&](const auto& write) {
            for (int64_t i = 0;;) {
                write(c);
                if (++i == n) break;
                AlongX ? F::stepX(a, c) : F::stepY(a, c);
            }
        });
    }

    static void rows(const T_IMAGEAREA* a, int64_t x, int64_t y, int64_t w, int64_t h, const typename F::Pen& pen) {
        for (int64_t row = 0; row < h; ++row) F::runX(a, F::at(a, (int32_t)x, (int32_t)(y + row)), w, pen);
    }

    // The set bits first .. first + w - 1 of a bit row, bit 7 of each byte first.
    static void ink(const T_IMAGEAREA* a, Cursor c, const uint8_t* bits, int64_t first, int64_t w,
                    const typename F::Pen& pen) {
        LCD_LOCAL_RECORD(a);
        F::visit(pen, [&](const auto& write) {
            for (int64_t j = 0;;) {
                const int64_t s = first + j;
                if (bits[s >> 3] & (0x80 >> (s & 7))) write(c);
                if (++j == w) break;
                F::stepX(a, c);
            }
        });
    }
};

template <class F>
struct Raster {
    using Pen = typename F::Pen;
    using Cursor = typename F::Cursor;

    static Pen alphaPen(const T_COLOR* colour, uint8_t alpha) { return F::pen(F::value(colour), Rule::alpha(alpha)); }
    static Pen modePen(const T_COLOR* colour, uint8_t mode) { return F::pen(F::value(colour), Rule::mode(mode)); }
    static Pen copyPen(const T_COLOR* colour) { return F::pen(F::value(colour), Rule::copy()); }

    static Cursor at(const T_IMAGEAREA* a, int64_t x, int64_t y) { return F::at(a, (int32_t)x, (int32_t)y); }

    static void point(const T_IMAGEAREA* a, int64_t x, int64_t y, const Pen& pen) {
        if (insideClip(a, x, y)) F::put(at(a, x, y), pen);
    }

    // Writes every point the walk hands over that lies inside the clip
    // rectangle. The plotter carries copies of the record and the writer (and
    // walks pass it on by value): a pixel store could otherwise alias what a
    // reference points to, and every point would read the record again.
    template <class Walk>
    static void points(const T_IMAGEAREA* a, const Pen& pen, Walk walk) {
        if (a->sClipRight < a->sClipLeft || a->sClipBottom < a->sClipTop) return;
        // With the rectangle not empty, one unsigned compare tests both edges.
        const uint64_t spanX = (uint64_t)(a->sClipRight - a->sClipLeft),
                       spanY = (uint64_t)(a->sClipBottom - a->sClipTop);
        F::visit(pen, [&](const auto& write) {
            walk([record = *a, write, spanX, spanY](int64_t x, int64_t y) {
                if ((uint64_t)(x - record.sClipLeft) <= spanX && (uint64_t)(y - record.sClipTop) <= spanY)
                    write(at(&record, x, y));
            });
        });
    }

    // ---- runs --------------------------------------------------------------

    static void xRun(const T_IMAGEAREA* a, int64_t x, int64_t y, int64_t length, const Pen& pen) {
        if (y < a->sClipTop || y > a->sClipBottom) return;
        if (clipSpanX(a, x, length) & LCD_CLIP_OUT) return;
        F::runX(a, at(a, x, y), length, pen);
    }

    static void yRun(const T_IMAGEAREA* a, int64_t x, int64_t y, int64_t length, const Pen& pen) {
        if (x < a->sClipLeft || x > a->sClipRight) return;
        if (clipSpanY(a, y, length) & LCD_CLIP_OUT) return;
        F::runY(a, at(a, x, y), length, pen);
    }

    // The pattern starts at bit 7 on the first pixel that survived clipping.
    template <bool AlongX>
    static void hatchRun(const T_IMAGEAREA* a, int64_t x, int64_t y, int64_t length, const Pen& pen, uint8_t pattern) {
        LCD_LOCAL_RECORD(a);
        if (pattern == 0xFF) return AlongX ? xRun(a, x, y, length, pen) : yRun(a, x, y, length, pen);
        if (AlongX ? (y < a->sClipTop || y > a->sClipBottom) : (x < a->sClipLeft || x > a->sClipRight)) return;
        if ((AlongX ? clipSpanX(a, x, length) : clipSpanY(a, y, length)) & LCD_CLIP_OUT) return;
        F::visit(pen, [&](const auto& write) {
            Cursor c = at(a, x, y);
            uint8_t bit = 0x80;
            for (int64_t i = 0;;) {
                if (pattern & bit) write(c);
                if (++i == length) break;
                bit = nextHatchBit(bit);
                AlongX ? F::stepX(a, c) : F::stepY(a, c);
            }
        });
    }

    // ---- lines -------------------------------------------------------------

    // Calls fn(x, y, xMajor) for the points of the line from (x0, y0) towards
    // (x1, y1), the end point left out, in drawing order. Points whose major
    // coordinate lies outside the clip rectangle cannot show anything (thick runs
    // lie across the major axis): they are passed over by advancing the error
    // term in one step, so the points that are visited are exactly the ones a
    // point-by-point walk would give.
    template <class Fn>
    static void walkLine(const T_IMAGEAREA* a, int64_t x0, int64_t y0, int64_t x1, int64_t y1, Fn fn) {
        const int64_t dx = x1 > x0 ? x1 - x0 : x0 - x1;
        const int64_t dy = y1 > y0 ? y1 - y0 : y0 - y1;
        const bool xMajor = dx >= dy;
        const int64_t n = xMajor ? dx : dy, m = xMajor ? dy : dx;
        if (n == 0) return;
        const int64_t sMajor = (xMajor ? x1 > x0 : y1 > y0) ? 1 : -1;
        const int64_t sMinor = (xMajor ? y1 > y0 : x1 > x0) ? 1 : -1;
        int64_t major = xMajor ? x0 : y0, minor = xMajor ? y0 : x0;
        const int64_t lo = xMajor ? a->sClipLeft : a->sClipTop, hi = xMajor ? a->sClipRight : a->sClipBottom;
        int64_t first = sMajor > 0 ? lo - major : major - hi;
        int64_t last = sMajor > 0 ? hi - major : major - lo;
        if (first < 0) first = 0;
        if (last > n - 1) last = n - 1;
        if (first > last) return;
        int64_t err = -n;
        if (first > 0) {
            // After k points the minor coordinate has stepped (2mk + n) / (2n)
            // times and the error is back in -2n .. -1.
            const __int128 grown = (__int128)2 * m * first;
            const int64_t steps = (int64_t)((grown + n) / ((__int128)2 * n));
            err = (int64_t)(-n + grown - (__int128)2 * n * steps);
            minor += sMinor * steps;
            major += sMajor * first;
        }
        for (int64_t i = first; i <= last; ++i) {
            if (xMajor)
                fn(major, minor, true);
            else
                fn(minor, major, false);
            // Without a branch: whether the minor coordinate steps follows the
            // slope, which a branch predictor cannot learn.
            err += 2 * m;
            const int64_t step = -(int64_t)(err >= 0);
            minor += sMinor & step;
            err -= (2 * n) & step;
            major += sMajor;
        }
    }

    static void thinLine(const T_IMAGEAREA* a, int64_t x0, int64_t y0, int64_t x1, int64_t y1, const Pen& pen) {
        points(a, pen, [&](const auto& plot) {
            walkLine(a, x0, y0, x1, y1, [plot](int64_t x, int64_t y, bool) { plot(x, y); });
        });
    }

    static void line(const T_IMAGEAREA* a, int64_t x0, int64_t y0, int64_t x1, int64_t y1, const Pen& pen,
                     uint8_t thickness) {
        if (thickness == 0) return;
        if (thickness == 1) return thinLine(a, x0, y0, x1, y1, pen);
        // Runs of 2 or 3 start at the line's point; from 4 on they are centred.
        const int64_t back = thickness >= 4 ? (thickness - 1) / 2 : 0, t = thickness;
        F::visit(pen, [&](const auto& write) {
            walkLine(a, x0, y0, x1, y1, [record = *a, write, back, t](int64_t x, int64_t y, bool xMajor) {
                const T_IMAGEAREA* r = &record;
                // One pixel decides the run; its pixels outside the clip rectangle are cut off.
                if (!insideClip(r, !xMajor && !F::kThickRunByPoint ? x - back : x, y)) return;
                const int64_t lo = xMajor ? r->sClipTop : r->sClipLeft, hi = xMajor ? r->sClipBottom : r->sClipRight;
                int64_t start = xMajor ? y - back : x - back, end = start + t - 1;
                if (start < lo) start = lo;
                if (end > hi) end = hi;
                const int64_t n = end - start + 1;  // at least the deciding pixel
                Cursor c = xMajor ? at(r, x, start) : at(r, start, y);
                for (int64_t i = 0;;) {
                    write(c);
                    if (++i == n) break;
                    xMajor ? F::stepY(r, c) : F::stepX(r, c);
                }
            });
        });
    }

    // The pattern moves on visible points only.
    static void hatchLine(const T_IMAGEAREA* a, int64_t x0, int64_t y0, int64_t x1, int64_t y1, const Pen& pen,
                          uint8_t pattern) {
        LCD_LOCAL_RECORD(a);
        F::visit(pen, [&](const auto& write) {
            walkLine(a, x0, y0, x1, y1,
                     [record = *a, write, pattern, bit = (uint8_t)0x80](int64_t x, int64_t y, bool) mutable {
                         if (!insideClip(&record, x, y)) return;
                         if (pattern & bit) write(at(&record, x, y));
                         bit = nextHatchBit(bit);
                     });
        });
    }

    // ---- rectangles --------------------------------------------------------

    // Four runs, each without its last pixel, so every corner is written once.
    template <class XRun, class YRun>
    static void outline(int64_t x, int64_t y, int64_t width, int64_t height, XRun xr, YRun yr) {
        if (width <= 0 || height <= 0) return;
        xr(x, y, width - 1);
        yr(x + width - 1, y, height - 1);
        xr(x + width - 1, y + height - 1, 1 - width);
        yr(x, y + height - 1, 1 - height);
    }

    static void boxLine(const T_IMAGEAREA* a, int64_t x, int64_t y, int64_t w, int64_t h, const Pen& pen) {
        outline(
            x, y, w, h, [&](int64_t px, int64_t py, int64_t n) { xRun(a, px, py, n, pen); },
            [&](int64_t px, int64_t py, int64_t n) { yRun(a, px, py, n, pen); });
    }

    static void boxLineHatch(const T_IMAGEAREA* a, int64_t x, int64_t y, int64_t w, int64_t h, const Pen& pen,
                             uint8_t pattern) {
        outline(
            x, y, w, h, [&](int64_t px, int64_t py, int64_t n) { hatchRun<true>(a, px, py, n, pen, pattern); },
            [&](int64_t px, int64_t py, int64_t n) { hatchRun<false>(a, px, py, n, pen, pattern); });
    }

    static void boxFill(const T_IMAGEAREA* a, int64_t x, int64_t y, int64_t w, int64_t h, const Pen& pen) {
        if (w <= 0 || h <= 0) return;
        if ((clipSpanX(a, x, w) | clipSpanY(a, y, h)) & LCD_CLIP_OUT) return;
        F::fillRect(a, x, y, w, h, pen);
    }

    // ---- circles -----------------------------------------------------------

    // Calls fn(a, b, step) for each step of the midpoint loop.
    template <class Fn>
    static void walkCircle(int64_t radius, Fn fn) {
        if (radius < 0) return;
        int64_t a = 0, b = radius, d = 3 - 2 * radius;
        for (uint32_t step = 0; a <= b; ++step) {
            fn(a, b, step);
            if (d < 0) {
                d += 4 * a + 6;
            } else {
                d += 4 * (a - b) + 10;
                --b;
            }
            ++a;
        }
    }

    // One point per selected octant, in the fixed octant order.
    template <class Put>
    static void octantPoints(int64_t cx, int64_t cy, int64_t a, int64_t b, uint8_t octants, Put put) {
        if (octants & 0x80) put(cx + b, cy + a);
        if (octants & 0x01) put(cx + b, cy - a);
        if (octants & 0x10) put(cx - b, cy + a);
        if (octants & 0x08) put(cx - b, cy - a);
        if (octants & 0x40) put(cx + a, cy + b);
        if (octants & 0x02) put(cx + a, cy - b);
        if (octants & 0x20) put(cx - a, cy + b);
        if (octants & 0x04) put(cx - a, cy - b);
    }

    static void circle(const T_IMAGEAREA* a, int64_t cx, int64_t cy, int64_t r, uint8_t octants, const Pen& pen) {
        points(a, pen, [&](const auto& plot) {
            walkCircle(r, [=](int64_t ca, int64_t cb, uint32_t) { octantPoints(cx, cy, ca, cb, octants, plot); });
        });
    }

    // Pattern bit 7 - (step mod 8) decides a whole step, visible or not.
    static void circleHatch(const T_IMAGEAREA* a, int64_t cx, int64_t cy, int64_t r, uint8_t octants, const Pen& pen,
                            uint8_t pattern) {
        points(a, pen, [&](const auto& plot) {
            walkCircle(r, [=](int64_t ca, int64_t cb, uint32_t step) {
                if (pattern & (0x80 >> (step & 7))) octantPoints(cx, cy, ca, cb, octants, plot);
            });
        });
    }

    // Each octant draws a horizontal run instead of its point: the shape takes
    // the outline's leftmost column and leaves out its rightmost.
    static void circleFill(const T_IMAGEAREA* a, int64_t cx, int64_t cy, int64_t r, uint8_t octants, const Pen& pen) {
        walkCircle(r, [&](int64_t ca, int64_t cb, uint32_t) {
            if (octants & 0x80) xRun(a, cx, cy + ca, cb, pen);
            if (octants & 0x01) xRun(a, cx, cy - ca, cb, pen);
            if (octants & 0x10) xRun(a, cx - cb, cy + ca, cb, pen);
            if (octants & 0x08) xRun(a, cx - cb, cy - ca, cb, pen);
            if (octants & 0x40) xRun(a, cx, cy + cb, ca, pen);
            if (octants & 0x02) xRun(a, cx, cy - cb, ca, pen);
            if (octants & 0x20) xRun(a, cx - ca, cy + cb, ca, pen);
            if (octants & 0x04) xRun(a, cx - ca, cy - cb, ca, pen);
        });
    }

    // ---- bitmaps -----------------------------------------------------------

    // Calls fn(cursor, source row, first source column, width) for each visible
    // row of the bitmap rectangle (x, y, usWidth, usHeight); rows lie stride
    // bytes apart. False when nothing of it is visible.
    template <class Fn>
    static bool walkBitmapRows(const T_IMAGEAREA* a, int64_t x, int64_t y, const T_BITMAP* bmp, uint32_t stride,
                               Fn fn) {
        LCD_LOCAL_RECORD(a);
        int64_t cx = x, w = bmp->usWidth, cy = y, h = bmp->usHeight;
        if ((clipSpanX(a, cx, w) | clipSpanY(a, cy, h)) & LCD_CLIP_OUT) return false;
        for (int64_t row = 0; row < h; ++row)
            fn(at(a, cx, cy + row), bmp->pData + (size_t)(cy - y + row) * stride, cx - x, w);
        return true;
    }

    static bool bitmapVisible(const T_IMAGEAREA* a, int64_t x, int64_t y, const T_BITMAP* bmp) {
        int64_t cx = x, w = bmp->usWidth, cy = y, h = bmp->usHeight;
        return !((clipSpanX(a, cx, w) | clipSpanY(a, cy, h)) & LCD_CLIP_OUT);
    }

    // Calls fn(cursor, source byte) for each visible pixel of a one-byte-per-pixel bitmap.
    template <class Fn>
    static void walkBytes(const T_IMAGEAREA* a, int64_t x, int64_t y, const T_BITMAP* bmp, Fn fn) {
        walkBitmapRows(a, x, y, bmp, bmp->usWidth, [&](Cursor c, const uint8_t* src, int64_t col, int64_t w) {
            for (int64_t j = 0;;) {
                fn(c, src[col + j]);
                if (++j == w) break;
                F::stepX(a, c);
            }
        });
    }

    // Calls fn(cursor, bit) for each visible pixel of a one-bit-per-pixel bitmap.
    template <class Fn>
    static void walkBits(const T_IMAGEAREA* a, int64_t x, int64_t y, const T_BITMAP* bmp, Fn fn) {
        walkBitmapRows(a, x, y, bmp, (bmp->usWidth + 7u) / 8u,
                       [&](Cursor c, const uint8_t* src, int64_t col, int64_t w) {
                           for (int64_t j = 0;;) {
                               const int64_t s = col + j;
                               fn(c, (uint8_t)((src[s >> 3] >> (7 - (s & 7))) & 1));
                               if (++j == w) break;
                               F::stepX(a, c);
                           }
                       });
    }

    static bool keyed(const T_BITMAP* bmp, uint8_t source) { return bmp->ubKeyEnable && source == bmp->ulKeyColor; }

    // Every visible byte of a web-index bitmap, as the set's value toValue(byte),
    // written by the rule; key bytes are skipped.
    template <class ToValue>
    static void webSource(const T_IMAGEAREA* a, int64_t x, int64_t y, const T_BITMAP* bmp, Rule rule, ToValue toValue) {
        walkBytes(a, x, y, bmp, [&](Cursor c, uint8_t s) {
            if (!keyed(bmp, s)) F::put(c, F::pen(toValue(s), rule));
        });
    }

    // A one-bit bitmap: set bits with one pen, clear bits with the other.
    static void monoSource(const T_IMAGEAREA* a, int64_t x, int64_t y, const T_BITMAP* bmp, const Pen& set,
                           const Pen& clear) {
        walkBits(a, x, y, bmp, [&](Cursor c, uint8_t bit) { F::put(c, bit ? set : clear); });
    }

    // Paints a pen through a web-index bitmap used as a mask: with a key on every
    // pixel whose byte is not the key, without one on the whole rectangle.
    static void maskFill(const T_IMAGEAREA* a, int64_t x, int64_t y, const T_BITMAP* bmp, const Pen& pen) {
        if (!bmp->ubKeyEnable) return boxFill(a, x, y, bmp->usWidth, bmp->usHeight, pen);
        F::visit(pen, [&](const auto& write) {
            walkBytes(a, x, y, bmp, [&](Cursor c, uint8_t s) {
                if (!keyed(bmp, s)) write(c);
            });
        });
    }

    // ---- glyphs ------------------------------------------------------------

    // Writes the ink of the glyph's bitmap rows top .. top + h - 1 and columns
    // left .. left + w - 1, the visible part of the bitmap at (x0, top0).
    static void glyphInk(const T_IMAGEAREA* a, const T_GLYPH* g, int64_t x0, int64_t top0, int64_t left, int64_t top,
                         int64_t w, int64_t h, const Pen& pen) {
        LCD_LOCAL_RECORD(a);
        const uint32_t stride = (g->ubBmpWidth + 7u) / 8u;
        for (int64_t row = 0; row < h; ++row)
            F::inkRow(a, at(a, left, top + row), g->pBits + (size_t)(top - top0 + row) * stride, left - x0, w, pen);
    }

    // Drawn only when the glyph's box lies wholly inside the clip rectangle.
    static uint8_t glyph(const T_IMAGEAREA* a, int64_t x, int64_t y, const T_GLYPH* g, const Pen& pen) {
        const uint8_t bits = lcd_IsGlyphClipped(a, (int32_t)x, (int32_t)y, g);
        if (bits & (LCD_CLIP_LEFT | LCD_CLIP_RIGHT | LCD_CLIP_TOP | LCD_CLIP_BOTTOM)) return bits;
        if (g->ubBmpWidth && g->ubBmpHeight) {
            const int64_t left = x + g->cOffsetX, top = glyphTop(g, y);
            glyphInk(a, g, left, top, left, top, g->ubBmpWidth, g->ubBmpHeight, pen);
        }
        return bits;
    }

    static uint8_t glyphClipped(const T_IMAGEAREA* a, int64_t x, int64_t y, const T_GLYPH* g, const Pen& pen) {
        int64_t left = x + g->cOffsetX, top = glyphTop(g, y);
        if (!g->ubBmpWidth || !g->ubBmpHeight) {
            // No bitmap: the clip bits of the cell.
            uint8_t bits = 0;
            int64_t cw = g->cCellWidth, ch = g->cCellHeight;
            if (cw >= 1) bits |= clipSpanX(a, left, cw);
            if (ch >= 1) bits |= clipSpanY(a, top, ch);
            return bits;
        }
        const int64_t x0 = left, top0 = top;
        int64_t w = g->ubBmpWidth, h = g->ubBmpHeight;
        const uint8_t bits = (uint8_t)(clipSpanX(a, left, w) | clipSpanY(a, top, h));
        if (!(bits & LCD_CLIP_OUT)) glyphInk(a, g, x0, top0, left, top, w, h, pen);
        return bits;
    }
};

}  // namespace lcdraster

// Defines the slots of set S whose work is pure geometry (points, runs, lines,
// rectangles, circles, glyphs) over the pixel format F.
#define LCD_DEFINE_GEOMETRY_SLOTS(S, F)                                                                                \
    void lcd_DrawPoint##S(const T_IMAGEAREA* area, int32_t x, int32_t y, const T_COLOR* colour, uint8_t alpha) {       \
        lcdraster::Raster<F>::point(area, x, y, lcdraster::Raster<F>::alphaPen(colour, alpha));                        \
    }                                                                                                                  \
    void lcd_DrawPointEx##S(const T_IMAGEAREA* area, int32_t x, int32_t y, const T_COLOR* colour, uint8_t mode) {      \
        if (F::skipsPointEx(colour)) return;                                                                           \
        lcdraster::Raster<F>::point(area, x, y, lcdraster::Raster<F>::modePen(colour, mode));                          \
    }                                                                                                                  \
    void lcd_DrawXLine##S(const T_IMAGEAREA* area, int32_t x, int32_t y, int32_t length, const T_COLOR* colour,        \
                          uint8_t alpha) {                                                                             \
        lcdraster::Raster<F>::xRun(area, x, y, length, lcdraster::Raster<F>::alphaPen(colour, alpha));                 \
    }                                                                                                                  \
    void lcd_DrawXLineEx##S(const T_IMAGEAREA* area, int32_t x, int32_t y, int32_t length, const T_COLOR* colour,      \
                            uint8_t mode) {                                                                            \
        lcdraster::Raster<F>::xRun(area, x, y, length, lcdraster::Raster<F>::modePen(colour, mode));                   \
    }                                                                                                                  \
    void lcd_DrawXLineHatch##S(const T_IMAGEAREA* area, int32_t x, int32_t y, int32_t length, const T_COLOR* colour,   \
                               uint8_t pattern) {                                                                      \
        lcdraster::Raster<F>::hatchRun<true>(area, x, y, length, lcdraster::Raster<F>::copyPen(colour), pattern);      \
    }                                                                                                                  \
    void lcd_DrawYLine##S(const T_IMAGEAREA* area, int32_t x, int32_t y, int32_t length, const T_COLOR* colour,        \
                          uint8_t alpha) {                                                                             \
        lcdraster::Raster<F>::yRun(area, x, y, length, lcdraster::Raster<F>::alphaPen(colour, alpha));                 \
    }                                                                                                                  \
    void lcd_DrawYLineEx##S(const T_IMAGEAREA* area, int32_t x, int32_t y, int32_t length, const T_COLOR* colour,      \
                            uint8_t mode) {                                                                            \
        lcdraster::Raster<F>::yRun(area, x, y, length, lcdraster::Raster<F>::modePen(colour, mode));                   \
    }                                                                                                                  \
    void lcd_DrawYLineHatch##S(const T_IMAGEAREA* area, int32_t x, int32_t y, int32_t length, const T_COLOR* colour,   \
                               uint8_t pattern) {                                                                      \
        lcdraster::Raster<F>::hatchRun<false>(area, x, y, length, lcdraster::Raster<F>::copyPen(colour), pattern);     \
    }                                                                                                                  \
    void lcd_DrawLine##S(const T_IMAGEAREA* area, int32_t x0, int32_t y0, int32_t x1, int32_t y1,                      \
                         const T_COLOR* colour, uint8_t thickness, uint8_t alpha) {                                    \
        lcdraster::Raster<F>::line(area, x0, y0, x1, y1, lcdraster::Raster<F>::alphaPen(colour, alpha), thickness);    \
    }                                                                                                                  \
    void lcd_DrawLineEx##S(const T_IMAGEAREA* area, int32_t x0, int32_t y0, int32_t x1, int32_t y1,                    \
                           const T_COLOR* colour, uint8_t mode) {                                                      \
        lcdraster::Raster<F>::thinLine(area, x0, y0, x1, y1, lcdraster::Raster<F>::modePen(colour, mode));             \
    }                                                                                                                  \
    void lcd_DrawLineHatch##S(const T_IMAGEAREA* area, int32_t x0, int32_t y0, int32_t x1, int32_t y1,                 \
                              const T_COLOR* colour, uint8_t pattern) {                                                \
        lcdraster::Raster<F>::hatchLine(area, x0, y0, x1, y1, lcdraster::Raster<F>::copyPen(colour), pattern);         \
    }                                                                                                                  \
    void lcd_DrawBoxLine##S(const T_IMAGEAREA* area, int32_t x, int32_t y, int32_t width, int32_t height,              \
                            const T_COLOR* colour, uint8_t alpha) {                                                    \
        lcdraster::Raster<F>::boxLine(area, x, y, width, height, lcdraster::Raster<F>::alphaPen(colour, alpha));       \
    }                                                                                                                  \
    void lcd_DrawBoxLineEx##S(const T_IMAGEAREA* area, int32_t x, int32_t y, int32_t width, int32_t height,            \
                              const T_COLOR* colour, uint8_t mode) {                                                   \
        lcdraster::Raster<F>::boxLine(area, x, y, width, height, lcdraster::Raster<F>::modePen(colour, mode));         \
    }                                                                                                                  \
    void lcd_DrawBoxLineHatch##S(const T_IMAGEAREA* area, int32_t x, int32_t y, int32_t width, int32_t height,         \
                                 const T_COLOR* colour, uint8_t pattern) {                                             \
        lcdraster::Raster<F>::boxLineHatch(area, x, y, width, height, lcdraster::Raster<F>::copyPen(colour), pattern); \
    }                                                                                                                  \
    void lcd_DrawBoxFill##S(const T_IMAGEAREA* area, int32_t x, int32_t y, int32_t width, int32_t height,              \
                            const T_COLOR* colour, uint8_t alpha) {                                                    \
        lcdraster::Raster<F>::boxFill(area, x, y, width, height, lcdraster::Raster<F>::alphaPen(colour, alpha));       \
    }                                                                                                                  \
    void lcd_DrawBoxFillEx##S(const T_IMAGEAREA* area, int32_t x, int32_t y, int32_t width, int32_t height,            \
                              const T_COLOR* colour, uint8_t mode) {                                                   \
        lcdraster::Raster<F>::boxFill(area, x, y, width, height, lcdraster::Raster<F>::modePen(colour, mode));         \
    }                                                                                                                  \
    void lcd_DrawCircle##S(const T_IMAGEAREA* area, int32_t cx, int32_t cy, int32_t radius, const T_COLOR* colour,     \
                           uint8_t octants, uint8_t alpha) {                                                           \
        lcdraster::Raster<F>::circle(area, cx, cy, radius, octants, lcdraster::Raster<F>::alphaPen(colour, alpha));    \
    }                                                                                                                  \
    void lcd_DrawCircleEx##S(const T_IMAGEAREA* area, int32_t cx, int32_t cy, int32_t radius, const T_COLOR* colour,   \
                             uint8_t octants, uint8_t mode) {                                                          \
        if (F::skipsPointEx(colour)) return;                                                                           \
        lcdraster::Raster<F>::circle(area, cx, cy, radius, octants, lcdraster::Raster<F>::modePen(colour, mode));      \
    }                                                                                                                  \
    void lcd_DrawCircleHatch##S(const T_IMAGEAREA* area, int32_t cx, int32_t cy, int32_t radius,                       \
                                const T_COLOR* colour, uint8_t octants, uint8_t pattern) {                             \
        lcdraster::Raster<F>::circleHatch(area, cx, cy, radius, octants, lcdraster::Raster<F>::copyPen(colour),        \
                                          pattern);                                                                    \
    }                                                                                                                  \
    void lcd_DrawCircleFill##S(const T_IMAGEAREA* area, int32_t cx, int32_t cy, int32_t radius, const T_COLOR* colour, \
                               uint8_t octants, uint8_t alpha) {                                                       \
        lcdraster::Raster<F>::circleFill(area, cx, cy, radius, octants,                                                \
                                         lcdraster::Raster<F>::alphaPen(colour, alpha));                               \
    }                                                                                                                  \
    void lcd_DrawCircleFillEx##S(const T_IMAGEAREA* area, int32_t cx, int32_t cy, int32_t radius,                      \
                                 const T_COLOR* colour, uint8_t octants, uint8_t mode) {                               \
        lcdraster::Raster<F>::circleFill(area, cx, cy, radius, octants, lcdraster::Raster<F>::modePen(colour, mode));  \
    }                                                                                                                  \
    uint8_t lcd_DrawGlyph##S(const T_IMAGEAREA* area, int32_t x, int32_t y, const T_GLYPH* glyph,                      \
                             const T_COLOR* colour, uint8_t alpha) {                                                   \
        return lcdraster::Raster<F>::glyph(area, x, y, glyph, lcdraster::Raster<F>::alphaPen(colour, alpha));          \
    }                                                                                                                  \
    uint8_t lcd_DrawGlyphWithClipping##S(const T_IMAGEAREA* area, int32_t x, int32_t y, const T_GLYPH* glyph,          \
                                         const T_COLOR* colour, uint8_t alpha) {                                       \
        return lcdraster::Raster<F>::glyphClipped(area, x, y, glyph, lcdraster::Raster<F>::alphaPen(colour, alpha));   \
    }

#endif
