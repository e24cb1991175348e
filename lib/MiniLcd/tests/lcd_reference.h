// A second renderer for the raster layer, written pixel by pixel from the
// drawing rules with nothing shared with the library: every pixel is clipped
// on its own, every line walked from its start, every mix computed with the
// channel formulas. The frame tests hold the library's output against it.
#ifndef MINILCD_TESTS_LCD_REFERENCE_H
#define MINILCD_TESTS_LCD_REFERENCE_H

#include <stdint.h>

#include <cmath>
#include <vector>

#include "MiniLcd/lcd_types.h"
#include "lcd_test_area.h"

namespace lcdref {

using lcdtest::Layout;
// Coordinates are 64-bit so that start points, offsets and lengths from the int range can be added
// without overflow before clipping.
typedef long long ll;

// How a value meets the old pixel.
struct Rule {
    bool mode;  // false: arg is an alpha; true: arg is a raster mode
    int arg;
};

// Rounds an intensity of 0..255 to the nearest of the six web levels: 25 gives 0, 26 gives 1 and
// 255 gives 5.
inline int levelOf(int intensity) { return (int)std::floor(intensity / 51.0 + 0.5); }
// Splits a web index, 36 * red + 6 * green + blue, into its level for channel c. Levels stay
// within 0..5 just for indices up to 215, so callers deal with higher ones first.
inline int webLevel(int index, int c) { return c == 0 ? index / 36 : c == 1 ? index / 6 % 6 : index % 6; }
inline int webIntensity(int index, int c) { return 51 * webLevel(index, c); }
inline int webOf(const int ch[3]) { return 36 * levelOf(ch[0]) + 6 * levelOf(ch[1]) + levelOf(ch[2]); }
// Leaves the low bits of each channel at zero, so white 0xFFFF becomes 248, 252, 248 and not 255.
// The mixes in written depend on this.
inline void widen(uint32_t v, int ch[3]) {
    ch[0] = (int)(v >> 8) & 0xF8;
    ch[1] = (int)(v >> 3) & 0xFC;
    ch[2] = (int)(v & 0x1F) << 3;
}
// Cuts the low bits without rounding, which makes it the exact inverse of widen. Blue is not
// masked, so channels must lie within 0..255.
inline uint32_t narrow(const int ch[3]) { return (uint32_t)((ch[0] & 0xF8) << 8 | (ch[1] & 0xFC) << 3 | ch[2] >> 3); }

// Keeps an image as one plain value per pixel and draws into it. The shapes compute positions and
// end in put, which clips and then lets written combine old and new value; only file stores its
// pixels directly, after its own clip test.
class Reference {
public:
    // The image starts as zeros with the clip covering it entirely.
    Reference(Layout layout, int w, int h) : layout_(layout), w_(w), px_((size_t)w * h, 0) {
        setClip(0, 0, w - 1, h - 1);
    }

    Layout layout() const { return layout_; }
    bool mono() const { return layout_ == Layout::MonoRows || layout_ == Layout::MonoColumns; }
    uint32_t pixel(int x, int y) const { return px_[(size_t)y * w_ + x]; }
    void setPixel(int x, int y, uint32_t v) { px_[(size_t)y * w_ + x] = v; }
    // Edges are inclusive. They are not checked against the image, and since inClip is the sole
    // guard before px_ is accessed, a clip reaching outside the image would lead to accesses out
    // of bounds.
    void setClip(int l, int t, int r, int b) {
        cl_ = l;
        ct_ = t;
        cr_ = r;
        cb_ = b;
    }

    // ---- values --------------------------------------------------------

    uint32_t colourValue(const T_COLOR& c) const {
        // In the mono layouts any web index except 0 counts as a set pixel, unlike webSource,
        // which looks at the channels.
        if (mono()) return c.ubWebColorId != 0;
        return layout_ == Layout::Web ? c.ubWebColorId : c.usRGB565;
    }

    // A web-index source byte in this layout's pixels.
    uint32_t webSource(int index) const {
        // A bitmap byte is set in mono only if all three channels are above level 0: 43 (1, 1, 1)
        // gives 1, while 42 (1, 1, 0) gives 0.
        if (mono()) return index < 216 && webLevel(index, 0) && webLevel(index, 1) && webLevel(index, 2);
        if (layout_ == Layout::Web) return (uint32_t)index;
        // Indices above 215 have no colour in the cube and turn black here, whereas the web layout
        // keeps them as they are.
        if (index > 215) return 0;
        const int ch[3] = {webIntensity(index, 0), webIntensity(index, 1), webIntensity(index, 2)};
        return narrow(ch);
    }

    // Raster modes on whole values; inverse is what mode 4 writes.
    static uint32_t bitwise(uint32_t old, uint32_t v, int mode, uint32_t inverse) {
        switch (mode) {
            case 0:
                return v;
            case 1:
                return old | v;
            case 2:
                return old & v;
            case 3:
                return old ^ v;
            case 4:
                return inverse;
            default:
                return old;
        }
    }

    // Computes the new pixel from the old one and v, both already in the layout's own form. The
    // caller has done the clipping.
    uint32_t written(uint32_t old, uint32_t v, Rule rule) const {
        switch (layout_) {
            case Layout::MonoRows:
            case Layout::MonoColumns:
                // One bit cannot hold a mix: with an alpha between 1 and 254 a set source sets the
                // pixel and a clear source leaves it alone.
                if (!rule.mode) return rule.arg == 255 ? v : rule.arg == 0 ? old : (v ? 1 : old);
                return bitwise(old, v, rule.arg, 1);  // NOT sets the bit
            case Layout::Web: {
                // A plain copy is settled before the range test, so it can store values above 215
                // that the mixes and other raster modes refuse.
                const bool copy = rule.mode ? rule.arg == 0 : rule.arg == 255;
                if (copy) return v;
                if (v > 215) return old;
                if (!rule.mode) {
                    // An old value above 215 has no channels to mix with, so the new one replaces
                    // it whatever the alpha, even 0.
                    if (old > 215) return v;
                    int ch[3];
                    // The division is by 256, not 255, and cuts: white (215) over black at alpha
                    // 128 gives 255 * 128 / 256 = 127 per channel, level 2, hence index 86.
                    for (int c = 0; c < 3; ++c)
                        ch[c] =
                            (webIntensity((int)v, c) * rule.arg + webIntensity((int)old, c) * (255 - rule.arg)) / 256;
                    return (uint32_t)webOf(ch);
                }
                if (rule.arg > 4) return old;
                int ch[3];
                // Raster modes work on the channel intensities, not on the index, and the result
                // is rounded back to a level: levels 1 and 2 under OR are 51 | 102 = 119, which is
                // level 2. An old value above 215 counts as black, and mode 4 inverts the new
                // value, not the old.
                for (int c = 0; c < 3; ++c) {
                    const int n = webIntensity((int)v, c), o = old > 215 ? 0 : webIntensity((int)old, c);
                    ch[c] = rule.arg == 1 ? (n | o) : rule.arg == 2 ? (n & o) : rule.arg == 3 ? (n ^ o) : 255 - n;
                }
                return (uint32_t)webOf(ch);
            }
            default:
                if (!rule.mode) {
                    // Full alpha has to bypass the formula, which would darken: 248 * 255 / 256 is
                    // 247, and narrow cuts that to 240. Alpha 0 has no such exit, so there the old
                    // pixel does go through the formula and can darken.
                    if (rule.arg == 255) return v;
                    int a[3], b[3], ch[3];
                    widen(v, a);
                    widen(old, b);
                    for (int c = 0; c < 3; ++c) ch[c] = (a[c] * rule.arg + b[c] * (255 - rule.arg)) / 256;
                    return narrow(ch);
                }
                return bitwise(old, v, rule.arg, ~v & 0xFFFF);
        }
    }

    // ---- geometry ------------------------------------------------------

    bool inClip(ll x, ll y) const { return x >= cl_ && x <= cr_ && y >= ct_ && y <= cb_; }

    void put(ll x, ll y, uint32_t v, Rule rule) {
        if (inClip(x, y)) setPixel((int)x, (int)y, written(pixel((int)x, (int)y), v, rule));
    }

    // A run; pattern 255 is solid, otherwise its bit 7 falls on the first visible pixel.
    void run(bool vertical, ll x, ll y, ll length, uint32_t v, Rule rule, int pattern = 255) {
        // A negative length runs left or up and still includes (x, y): x = 5 with length -3 covers
        // 3, 4 and 5. The run is then walked from its low end, so a pattern too starts at the left
        // or top.
        if (length < 0) {
            length = -length;
            (vertical ? y : x) -= length - 1;
        }
        int visible = 0;
        for (ll i = 0; i < length; ++i) {
            const ll px = vertical ? x : x + i, py = vertical ? y + i : y;
            if (!inClip(px, py)) continue;
            // The counter advances on visible pixels only, so clipping the start of a run shifts
            // the pattern along with it.
            if (pattern & (0x80 >> (visible++ % 8))) put(px, py, v, rule);
        }
    }

    template <class Fn>
    static void walkLine(ll x0, ll y0, ll x1, ll y1, Fn fn) {
        // Walks one pixel per step along the longer axis and leaves out the end point, so a line
        // of no length visits nothing. From (0,0) to (4,2) it visits (0,0), (1,1), (2,1) and
        // (3,2).
        const ll dx = std::llabs(x1 - x0), dy = std::llabs(y1 - y0);
        const ll sx = x1 > x0 ? 1 : -1, sy = y1 > y0 ? 1 : -1;
        const bool xMajor = dx >= dy;
        const ll n = xMajor ? dx : dy;
        // The error is kept doubled to stay in integers. Starting at -n puts the minor step at the
        // half-way point, and a tie steps at once because the test is err >= 0.
        ll err = -n, x = x0, y = y0;
        for (ll i = 0; i < n; ++i) {
            fn(x, y, xMajor);
            err += 2 * (xMajor ? dy : dx);
            if (err >= 0) {
                (xMajor ? y : x) += xMajor ? sy : sx;
                err -= 2 * n;
            }
            (xMajor ? x : y) += xMajor ? sx : sy;
        }
    }

    void line(ll x0, ll y0, ll x1, ll y1, uint32_t v, Rule rule, int thickness) {
        if (thickness == 0) return;
        // Thicknesses 2 and 3 grow right or down from the line. From 4 on the stroke is roughly
        // centred: 4 covers offsets -1 to 2, 5 covers -2 to 2.
        const ll back = thickness >= 4 ? (thickness - 1) / 2 : 0;
        const bool byPoint = layout_ == Layout::Web || layout_ == Layout::Rgb565;
        walkLine(x0, y0, x1, y1, [&](ll x, ll y, bool xMajor) {
            if (thickness == 1) return put(x, y, v, rule);
            if (xMajor) {
                // A thick line drops its whole cross-section when the point on the line is outside
                // the clip, even if part of the stroke would be visible; what passes is still
                // clipped by put.
                if (!inClip(x, y)) return;
                for (int k = 0; k < thickness; ++k) put(x, y - back + k, v, rule);
            } else {
                // For steep lines the layouts differ: web and RGB565 test the point on the line,
                // the mono ones the leftmost pixel of the stroke. The two differ from thickness 4
                // on, where back is no longer 0.
                if (!inClip(byPoint ? x : x - back, y)) return;
                for (int k = 0; k < thickness; ++k) put(x - back + k, y, v, rule);
            }
        });
    }

    void hatchLine(ll x0, ll y0, ll x1, ll y1, uint32_t v, int pattern) {
        int visible = 0;
        walkLine(x0, y0, x1, y1, [&](ll x, ll y, bool) {
            if (!inClip(x, y)) return;
            // As in run, hidden pixels do not use up pattern bits. The pixels chosen are copied,
            // and the gaps keep the old image.
            if (pattern & (0x80 >> (visible++ % 8))) put(x, y, v, {false, 255});
        });
    }

    void outline(ll x, ll y, ll w, ll h, uint32_t v, Rule rule, int pattern = 255) {
        if (w <= 0 || h <= 0) return;
        // The four runs go round the rectangle and each stops short of the next corner, so with
        // both sides at least 2 no pixel is written twice, which would show under XOR or a mix. A
        // 4 by 3 outline takes 3 + 2 + 3 + 2 = 10 pixels. The pattern restarts on each side.
        run(false, x, y, w - 1, v, rule, pattern);
        run(true, x + w - 1, y, h - 1, v, rule, pattern);
        run(false, x + w - 1, y + h - 1, 1 - w, v, rule, pattern);
        run(true, x, y + h - 1, 1 - h, v, rule, pattern);
    }

    void box(ll x, ll y, ll w, ll h, uint32_t v, Rule rule) {
        for (ll j = 0; j < h; ++j)
            for (ll i = 0; i < w; ++i) put(x + i, y + j, v, rule);
    }

    // kind 0 outline, 1 hatch (pattern), 2 fill.
    void circle(ll cx, ll cy, ll r, int octants, uint32_t v, Rule rule, int kind, int pattern = 255) {
        if (r < 0) return;
        // Midpoint walk of one octant: a grows from 0, b shrinks from r, and the sign of d tells
        // whether b steps down. The other seven octants are mirrored from the same pair.
        ll a = 0, b = r, d = 3 - 2 * r;
        for (int step = 0; a <= b; ++step) {
            const ll px[8] = {cx + b, cx + b, cx - b, cx - b, cx + a, cx + a, cx - a, cx - a};
            const ll py[8] = {cy + a, cy - a, cy + a, cy - a, cy + b, cy - b, cy + b, cy - b};
            // The octant bit for each entry of px and py. The order of k is also the drawing
            // order, and octants that meet on a pixel, as at a = 0, each write it, which matters
            // for rules that depend on the old value.
            const int bit[8] = {0x80, 0x01, 0x10, 0x08, 0x40, 0x02, 0x20, 0x04};
            // Fill runs: from the centre column, or from the left end, b or a long.
            const ll fx[8] = {cx, cx, cx - b, cx - b, cx, cx, cx - a, cx - a};
            // A run of b pixels from cx ends at cx + b - 1, and one from cx - b ends at cx - 1, so
            // the fill does not reach the outline's rightmost column and radius 0 fills nothing.
            const ll fl[8] = {b, b, b, b, a, a, a, a};
            for (int k = 0; k < 8; ++k) {
                if (!(octants & bit[k])) continue;
                // The hatch bit follows the step, so the octants share one phase and clipped
                // points use up bits too, unlike in hatchLine.
                if (kind == 2)
                    run(false, fx[k], py[k], fl[k], v, rule);
                else if (kind == 0 || (pattern & (0x80 >> (step % 8))))
                    put(px[k], py[k], v, kind == 0 ? rule : Rule{false, 255});
            }
            if (d < 0) {
                // Both updates of d need the old a and b, so they come before the counters change.
                d += 4 * a + 6;
            } else {
                d += 4 * (a - b) + 10;
                --b;
            }
            ++a;
        }
    }

    // ---- clip bits -----------------------------------------------------

    static int clipBits(ll lo, ll hi, ll start, ll length, int lowBit, int highBit) {
        // Cuts the span to lo..hi and reports which ends were cut; 0x20 means nothing is left.
        // With limits 0..9, start -3 and length 5 give lowBit alone, while start 12 and length 3
        // give highBit and 0x20.
        int bits = 0;
        if (start < lo) {
            length -= lo - start;
            start = lo;
            bits |= lowBit;
        }
        if (start + length - 1 > hi) {
            length = hi - start + 1;
            bits |= highBit;
        }
        if (length <= 0) bits |= 0x20;
        return bits;
    }

    // ---- glyphs --------------------------------------------------------

    int glyph(ll x, ll y, const T_GLYPH& g, uint32_t v, int alpha, bool clipping) {
        // y is the row of the glyph's bottom line when cOffsetY is 0: y = 20 and a height of 8
        // cover rows 13 to 20. A positive cOffsetY lifts the glyph.
        const ll left = x + g.cOffsetX, top = y + 1 - g.ubBmpHeight - g.cOffsetY;
        if (!clipping) {
            // Without clipping a glyph is drawn whole or not at all, judged by the larger of
            // bitmap and cell, so a cell that sticks out suppresses a bitmap that would have
            // fitted.
            const ll bw = g.ubBmpWidth > g.cCellWidth ? g.ubBmpWidth : g.cCellWidth;
            const ll bh = g.ubBmpHeight > g.cCellHeight ? g.ubBmpHeight : g.cCellHeight;
            const int bits = clipBits(cl_, cr_, left, bw, 1, 2) | clipBits(ct_, cb_, top, bh, 4, 8);
            if (bits & 0x0F) return bits;
            ink(g, left, top, v, alpha);
            return bits;
        }
        // A glyph without a bitmap, such as a blank, has its cell checked instead; a cell
        // dimension below 1 adds no bits.
        if (!g.ubBmpWidth || !g.ubBmpHeight) {
            int bits = 0;
            if (g.cCellWidth >= 1) bits |= clipBits(cl_, cr_, left, g.cCellWidth, 1, 2);
            if (g.cCellHeight >= 1) bits |= clipBits(ct_, cb_, top, g.cCellHeight, 4, 8);
            return bits;
        }
        const int bits = clipBits(cl_, cr_, left, g.ubBmpWidth, 1, 2) | clipBits(ct_, cb_, top, g.ubBmpHeight, 4, 8);
        ink(g, left, top, v, alpha);  // each pixel is clipped on its own
        return bits;
    }

    void ink(const T_GLYPH& g, ll left, ll top, uint32_t v, int alpha) {
        // Rows are padded to whole bytes with bit 7 leftmost. Clear bits are skipped, so the
        // background shows through.
        const int stride = (g.ubBmpWidth + 7) / 8;
        for (int r = 0; r < g.ubBmpHeight; ++r)
            for (int c = 0; c < g.ubBmpWidth; ++c)
                if (g.pBits[r * stride + c / 8] & (0x80 >> (c % 8))) put(left + c, top + r, v, {false, alpha});
    }

    // ---- bitmaps -------------------------------------------------------

    bool anyVisible(ll x, ll y, ll w, ll h) const {
        // An overlap test with inclusive edges; an empty rectangle is invisible.
        return w > 0 && h > 0 && x <= cr_ && x + w - 1 >= cl_ && y <= cb_ && y + h - 1 >= ct_;
    }

    // Each pixel of a format-2 (web) or format-0 (bits) bitmap: fn(screen x, screen y, source).
    template <class Fn>
    static void eachSource(const T_BITMAP& b, ll x, ll y, Fn fn) {
        for (int r = 0; r < b.usHeight; ++r)
            for (int c = 0; c < b.usWidth; ++c) {
                // Anything but a mono bitmap is read as one byte per pixel, so callers must have
                // sorted out the RLE and file formats.
                const int s = b.ubFormat == LCD_BITMAP_MONO
                                  ? b.pData[r * ((b.usWidth + 7) / 8) + c / 8] >> (7 - c % 8) & 1
                                  : b.pData[r * b.usWidth + c];
                fn(x + c, y + r, s);
            }
    }

    // The key is compared with the raw source value, before webSource converts it.
    static bool keyed(const T_BITMAP& b, int s) { return b.ubKeyEnable && (uint32_t)s == b.ulKeyColor; }

    void webBytes(const T_BITMAP& b, ll x, ll y, Rule rule) {
        eachSource(b, x, y, [&](ll px, ll py, int s) {
            if (!keyed(b, s)) put(px, py, webSource(s), rule);
        });
    }

    void bitmap(const T_BITMAP& b, ll x, ll y, Rule rule) {
        // Decides which combinations of layout, format and rule draw; the rest leave the image
        // untouched. Mono layouts and raster modes other than 0 accept web bitmaps only.
        if (mono()) {
            if (b.ubFormat == LCD_BITMAP_WEB) webBytes(b, x, y, rule);
            return;
        }
        if (rule.mode && rule.arg != 0) {
            if (b.ubFormat == LCD_BITMAP_WEB) webBytes(b, x, y, rule);
            return;
        }
        const int alpha = rule.mode ? 255 : rule.arg;
        // This tests the size in T_BITMAP, while file draws with the size in its own header, so a
        // file bitmap can be skipped here although its pixels would be visible.
        if (!anyVisible(x, y, b.usWidth, b.usHeight)) return;
        // Has to come before the key test, which would drop the bitmap: rle handles the key colour
        // itself.
        if (layout_ == Layout::Web && b.ubFormat == LCD_BITMAP_RLE) return rle(b, x, y, alpha);
        if (b.ubKeyEnable) {
            if (b.ubFormat == LCD_BITMAP_WEB) webBytes(b, x, y, {false, alpha});
            return;
        }
        if (b.ubFormat == LCD_BITMAP_FILE) {
            file(b.pData, x, y, alpha);
            return;
        }
        if (b.ubFormat == LCD_BITMAP_WEB) return webBytes(b, x, y, {false, alpha});
        if (b.ubFormat == LCD_BITMAP_MONO) {
            const uint32_t white = layout_ == Layout::Web ? 215 : 0xFFFF;
            // Clear bits are painted black, not left transparent as in ink.
            eachSource(b, x, y, [&](ll px, ll py, int s) { put(px, py, s ? white : 0, {false, alpha}); });
        }
    }

    void bitmapFill(const T_BITMAP& b, ll x, ll y, const T_COLOR& colour, Rule rule) {
        if (b.ubFormat != LCD_BITMAP_WEB) return;
        // Mode 0 becomes a plain copy first, so in RGB565 it uses the exact usRGB565 value. The
        // raster modes left over take the colour from the web index instead.
        if (rule.mode && rule.arg == 0) rule = {false, 255};
        uint32_t v = colourValue(colour);
        if (layout_ == Layout::Rgb565 && rule.mode) v = webSource(colour.ubWebColorId);
        eachSource(b, x, y, [&](ll px, ll py, int s) {
            if (!keyed(b, s)) put(px, py, v, rule);
        });
    }

    void rle(const T_BITMAP& b, ll x, ll y, int alpha) {
        const ll total = (ll)b.usWidth * b.usHeight;
        const uint8_t* p = b.pData;
        ll done = 0;
        // Pixels fill the rows in order and a run may cross a row end. Keyed pixels count too, or
        // what follows would shift; what exceeds the bitmap is dropped.
        auto pixel = [&](int value) {
            if (done >= total) return;
            const ll px = x + done % b.usWidth, py = y + done / b.usWidth;
            if (!keyed(b, value)) put(px, py, (uint32_t)value, {false, alpha});
            ++done;
        };
        // Ends on the pixel count, not on a data length, so pData must hold enough codes for the
        // whole bitmap.
        while (done < total) {
            const int code = *p++;
            // Values up to 0xEF stand for themselves. 0xF0 to 0xFD repeat the next byte 3 to 16
            // times.
            if (code <= 0xEF) {
                pixel(code);
            } else if (code <= 0xFD) {
                const int value = *p++;
                for (int i = 0; i < (code & 0x0F) + 3; ++i) pixel(value);
            } else if (code == 0xFE) {
                const int count = *p++;
                // After 0xFE a small byte is a single pixel of 0xF0 to 0xFF, which could not be
                // written directly; from 0x10 on it starts a run of 17 to 256 pixels.
                if (count <= 0x0F) {
                    pixel(0xF0 + count);
                } else {
                    const int value = *p++;
                    for (int i = 0; i < count + 1; ++i) pixel(value);
                }
            } else {
                // Two high values packed in one byte: 0xFF 0x3A gives 0xF3 and 0xFA.
                const int two = *p++;
                pixel(0xF0 + (two >> 4));
                pixel(0xF0 + (two & 0x0F));
            }
        }
    }

    // A bitmap file at (x, y); false when its header is refused.
    bool file(const uint8_t* f, ll x, ll y, int alpha) {
        auto u16 = [&](int at) { return (int)(f[at] | f[at + 1] << 8); };
        auto u32 = [&](int at) { return (uint32_t)u16(at) | (uint32_t)u16(at + 2) << 16; };
        if (f[0] != 'B' || f[1] != 'M' || u16(6) || u16(8) || u32(14) != 40 || u16(26) != 1) return false;
        const int depth = u16(28);
        // Uncompressed files only. A mono layout or an alpha other than 255 is refused as well, so
        // the pixels below can be stored without a mix.
        if (u32(30) != 0 || (depth != 8 && depth != 16 && depth != 24 && depth != 32) || mono() || alpha != 255)
            return false;
        const uint32_t offset = u32(10);
        const int w = (int)(u32(18) & 0xFFFF), h = (int)(u32(22) & 0xFFFF);
        // Rows are padded to multiples of 4 bytes: a width of 5 takes 8 bytes at depth 8, 12 at
        // 16, 16 at 24 and 20 at 32.
        const int stride = depth == 8    ? (w + 3) / 4 * 4
                           : depth == 16 ? (w + 1) / 2 * 4
                           : depth == 24 ? (3 * w + 3) / 4 * 4
                                         : 4 * w;
        for (int r = 0; r < h; ++r) {
            // The file stores its bottom row first.
            const uint8_t* row = f + offset + (size_t)(h - 1 - r) * stride;
            for (int c = 0; c < w; ++c) {
                int rgb[3];
                bool same565 = false;
                uint32_t v565 = 0;
                if (depth == 8) {
                    // The palette follows the 14-byte file header and the 40-byte info header,
                    // four bytes per entry in the order blue, green, red.
                    const uint8_t* e = f + 54 + 4 * row[c];
                    rgb[0] = e[2], rgb[1] = e[1], rgb[2] = e[0];
                } else if (depth == 16) {
                    // 16-bit pixels are read as 5-6-5 and reach an RGB565 image unchanged.
                    v565 = (uint32_t)(row[2 * c] | row[2 * c + 1] << 8);
                    widen(v565, rgb);
                    same565 = true;
                } else {
                    const uint8_t* e = row + depth / 8 * c;
                    rgb[0] = e[2], rgb[1] = e[1], rgb[2] = e[0];
                }
                uint32_t v;
                if (layout_ == Layout::Rgb565)
                    v = same565 ? v565 : narrow(rgb);
                else
                    v = (uint32_t)webOf(rgb);
                if (inClip(x + c, y + r)) setPixel((int)(x + c), (int)(y + r), v);
            }
        }
        return true;
    }

private:
    Layout layout_;
    int w_;
    // Inclusive clip edges: left, top, right, bottom.
    int cl_, ct_, cr_, cb_;
    // Row by row, w_ values per row: 0 or 1, a web index or an RGB565 value, depending on layout_.
    std::vector<uint32_t> px_;
};

}  // namespace lcdref

#endif
