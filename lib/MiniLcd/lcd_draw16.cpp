// The 16-bit set: one host-order RGB565 value per pixel. Mixing widens each
// channel to 8 bits by shifting (low bits left clear), mixes with a division
// by 256 and narrows again by dropping the low bits; raster modes are the
// bitwise operations on the 16-bit values.
#include <stddef.h>
#include <stdint.h>

#include "MiniLcd/lcd_bitmapfile.h"
#include "MiniLcd/lcd_color_p.h"
#include "MiniLcd/lcd_drawsets.h"
#include "MiniLcd/lcd_raster_p.h"

namespace {

using lcdraster::Raster;
using lcdraster::Rule;
using lcdraster::web565;

// Channels in 8-bit scale, held in 32 bits to leave room for products with a weight.
struct Channels {
    uint32_t r, g, b;
};

// Each channel keeps its place at the top of 8 bits: 0xFFFF becomes 248, 252, 248, not 255.
inline Channels widen(uint16_t v) {
    return {(uint32_t)(v >> 8) & 0xF8, (uint32_t)(v >> 3) & 0xFC, (uint32_t)(v & 0x1F) << 3};
}

// weight must be 0 to 255, or 255 - weight wraps. The weights add up to 255 but the division is by
// 256, so even equal colours come out lower: 248 with 248 gives 63240 >> 8 = 247.
inline Channels mixChannels(uint16_t first, uint16_t second, uint32_t weight) {
    const Channels a = widen(first), b = widen(second);
    return {(a.r * weight + b.r * (255 - weight)) >> 8, (a.g * weight + b.g * (255 - weight)) >> 8,
            (a.b * weight + b.b * (255 - weight)) >> 8};
}

// Mixing on the native channels: floor((c x w + o x (255 - w)) / 256) per
// 5- or 6-bit channel is exactly the mix of the widened 8-bit channels,
// narrowed again (the widened low bits are zero). Every sum fits 16 bits, so
// the loop over a run can be vectorised.
struct Lanes {
    // Sixteen bits are enough for a channel times a weight: at most 63 x 255 = 16065.
    uint16_t r, g, b;
};
inline Lanes lanesOf(uint16_t v, uint32_t weight) {
    return {(uint16_t)((v >> 11) * weight), (uint16_t)((v >> 5 & 0x3F) * weight), (uint16_t)((v & 0x1F) * weight)};
}

// The RGB565 layout handed to Raster. A Pen is prepared once per colour and rule, then used for
// points, runs, rectangles and glyph rows.
struct Rgb565 {
    using Value = uint16_t;
    enum Op : uint8_t { RGB_LEAVE, RGB_COPY, RGB_MIX, RGB_OR, RGB_AND, RGB_XOR };
    struct Pen {
        Op op;
        uint16_t value;
        // inverse and mixed are filled only for RGB_MIX; the other operations leave them zero and
        // use value alone.
        uint16_t inverse;  // 255 - alpha
        Lanes mixed;       // the colour's native channels x alpha
    };
    struct Cursor {
        uint16_t* p;
    };
    static constexpr bool kThickRunByPoint = true;

    static bool skipsPointEx(const T_COLOR*) { return false; }
    static Value value(const T_COLOR* colour) { return colour->usRGB565; }

    static Pen pen(Value v, Rule rule) {
        Pen p{};
        p.value = v;
        if (rule.kind == Rule::ALPHA) {
            if (rule.arg == 255) {
                p.op = RGB_COPY;
            } else {
                // Even alpha 0 mixes: each non-zero channel of the old pixel drops a step.
                p.op = RGB_MIX;
                p.inverse = (uint16_t)(255u - rule.arg);
                // The new colour's share is the same for every pixel, so it is multiplied once
                // here and only the old pixel's share remains for the loop.
                p.mixed = lanesOf(v, rule.arg);
            }
            return p;
        }
        switch (rule.arg) {
            case LCDROP_COPY:
                p.op = RGB_COPY;
                break;
            case LCDROP_OR:
                p.op = RGB_OR;
                break;
            case LCDROP_AND:
                p.op = RGB_AND;
                break;
            case LCDROP_XOR:
                p.op = RGB_XOR;
                break;
            case LCDROP_NOT:
                // The mode writes the complement of the new colour and never reads the old pixel,
                // so it becomes a plain copy.
                p.op = RGB_COPY;
                p.value = (uint16_t)~v;
                break;
            default:
                // Modes without a case draw nothing.
                p.op = RGB_LEAVE;
                break;
        }
        return p;
    }

    static Cursor at(const T_IMAGEAREA* a, int32_t x, int32_t y) {
        // Rows are usWidth pixels apart with no padding, and the pointer counts 16-bit values, not
        // bytes. The buffer must be aligned for them, and the coordinates must already be inside
        // the image.
        return {reinterpret_cast<uint16_t*>(a->pBuffer) + (size_t)y * a->usWidth + (size_t)x};
    }
    static void stepX(const T_IMAGEAREA*, Cursor& c) { ++c.p; }
    static void stepY(const T_IMAGEAREA* a, Cursor& c) { c.p += a->usWidth; }

    static uint16_t mixed(uint16_t old, const Pen& pen) {
        // White over white at alpha 128: red is 31 x 128 + 31 x 127 = 7905, and 7905 >> 8 = 30,
        // one step below 31. The cast loses nothing, as both shares together stay within 16 bits.
        const uint32_t r = (uint16_t)(pen.mixed.r + (old >> 11) * pen.inverse) >> 8;
        const uint32_t g = (uint16_t)(pen.mixed.g + (old >> 5 & 0x3F) * pen.inverse) >> 8;
        const uint32_t b = (uint16_t)(pen.mixed.b + (old & 0x1F) * pen.inverse) >> 8;
        return (uint16_t)(r << 11 | g << 5 | b);
    }

    // Decides the operation anew for each pixel, which suits single points; runs go through visit.
    static void put(Cursor c, const Pen& pen) {
        switch (pen.op) {
            case RGB_COPY:
                *c.p = pen.value;
                return;
            case RGB_MIX:
                *c.p = mixed(*c.p, pen);
                return;
            case RGB_OR:
                *c.p |= pen.value;
                return;
            case RGB_AND:
                *c.p &= pen.value;
                return;
            case RGB_XOR:
                *c.p ^= pen.value;
                return;
            case RGB_LEAVE:
                return;
        }
    }

    struct Copy {
        uint16_t value;
        void operator()(Cursor c) const { *c.p = value; }
    };
    struct Mix {
        Pen pen;  // a copy: a pixel store could alias a reference
        void operator()(Cursor c) const { *c.p = mixed(*c.p, pen); }
    };
    struct Or {
        uint16_t value;
        void operator()(Cursor c) const { *c.p |= value; }
    };
    struct And {
        uint16_t value;
        void operator()(Cursor c) const { *c.p &= value; }
    };
    struct Xor {
        uint16_t value;
        void operator()(Cursor c) const { *c.p ^= value; }
    };

    // Calls fn with a writer of a type of its own for each operation, so a loop inside fn is
    // compiled once per operation and needs no switch. RGB_LEAVE skips the call.
    template <class Fn>
    static void visit(const Pen& pen, Fn fn) {
        switch (pen.op) {
            case RGB_COPY:
                fn(Copy{pen.value});
                break;
            case RGB_MIX:
                fn(Mix{pen});
                break;
            case RGB_OR:
                fn(Or{pen.value});
                break;
            case RGB_AND:
                fn(And{pen.value});
                break;
            case RGB_XOR:
                fn(Xor{pen.value});
                break;
            case RGB_LEAVE:
                break;
        }
    }

    static void runX(const T_IMAGEAREA*, Cursor c, int64_t n, const Pen& pen) {
        visit(pen, [&](const auto& write) {
            // The position comes from the index, not from a stepped cursor, which keeps the loop
            // simple enough to vectorise.
            for (int64_t i = 0; i < n; ++i) write(Cursor{c.p + i});
        });
    }

    static void runY(const T_IMAGEAREA* a, Cursor c, int64_t n, const Pen& pen) {
        lcdraster::PixelLoops<Rgb565>::run<false>(a, c, n, pen);
    }

    // A large mixed rectangle looks its channels up: each of the 32 + 64 + 32
    // channel values mixes to one result, worked out once.
    static void fillRect(const T_IMAGEAREA* a, int64_t x, int64_t y, int64_t w, int64_t h, const Pen& pen) {
        const bool whole = x == 0 && w == a->usWidth;  // whole rows lie end to end
        // The tables cost 128 entries to build, so a smaller rectangle such as 20 x 20 = 400
        // pixels takes the direct loops, as does every operation except mixing.
        if (pen.op != RGB_MIX || w * h < 512) {
            // One run may cross row ends only because the rectangle covers the full width and rows
            // have no padding.
            if (whole) return runX(a, at(a, 0, (int32_t)y), w * h, pen);
            return lcdraster::PixelLoops<Rgb565>::rows(a, x, y, w, h, pen);
        }
        uint16_t red[32], green[64], blue[32];
        for (uint32_t v = 0; v < 64; ++v) {
            // Entries are stored already shifted to their channel's place, so a pixel is rebuilt
            // by OR alone. Red and blue have 32 values against 64 for green, hence the test on v.
            if (v < 32) red[v] = (uint16_t)(((pen.mixed.r + v * pen.inverse) >> 8) << 11);
            green[v] = (uint16_t)(((pen.mixed.g + v * pen.inverse) >> 8) << 5);
            if (v < 32) blue[v] = (uint16_t)((pen.mixed.b + v * pen.inverse) >> 8);
        }
        // A full-width rectangle is done in one pass of w x h pixels, any other in h passes of w.
        for (int64_t row = 0; row < (whole ? 1 : h); ++row) {
            uint16_t* p = at(a, (int32_t)x, (int32_t)(y + row)).p;
            const int64_t n = whole ? w * h : w;
            for (int64_t i = 0; i < n; ++i) {
                // The old pixel is read once, before the store that replaces it, as all three
                // lookups need it.
                const uint16_t o = p[i];
                p[i] = (uint16_t)(red[o >> 11] | green[o >> 5 & 0x3F] | blue[o & 0x1F]);
            }
        }
    }

    static void inkRow(const T_IMAGEAREA* a, Cursor c, const uint8_t* bits, int64_t first, int64_t w, const Pen& pen) {
        lcdraster::PixelLoops<Rgb565>::ink(a, c, bits, first, w, pen);
    }
};

using R16 = Raster<Rgb565>;

// Web-index bytes as their RGB565 values.
void drawWebBytes16(const T_IMAGEAREA* a, int32_t x, int32_t y, const T_BITMAP* bmp, Rule rule) {
    R16::webSource(a, x, y, bmp, rule, web565);
}

}  // namespace

// ---- colours -----------------------------------------------------------------

uint32_t lcd_GetColorPaletteId16(const T_COLOR* colour) { return colour->usRGB565; }

void lcd_SetColorPaletteId16(T_COLOR* colour, uint32_t value) {
    if (!colour) return;
    // Only the low 16 bits of value count. The widened low bits are zero, so lcd_MakeColor narrows
    // back to the same RGB565, while 0xFFFF gets the RGB888 form 0xF8FCF8 and the web index 215.
    const Channels c = widen((uint16_t)value);
    lcd_MakeColor(colour, (uint8_t)c.r, (uint8_t)c.g, (uint8_t)c.b);
}

void lcd_MergeColor16(T_COLOR* out, const T_COLOR* a, const T_COLOR* b, uint8_t weight) {
    if (!out) return;
    const Channels c = mixChannels(a->usRGB565, b->usRGB565, weight);
    // The mixed channels go in without narrowing, so ulRGB888 keeps low bits that usRGB565 drops:
    // 247 stays 247 in one and becomes 30 in the other. Since c is complete by now, out may be a
    // or b.
    lcd_MakeColor(out, (uint8_t)c.r, (uint8_t)c.g, (uint8_t)c.b);
}

uint32_t lcd_MergeColorId16(uint32_t a, uint32_t b, uint32_t weight) {
    // The casts drop higher bits, which keeps the weight within the 0 to 255 that mixChannels
    // needs.
    const Channels c = mixChannels((uint16_t)a, (uint16_t)b, (uint8_t)weight);
    return lcdraster::narrow565(c.r, c.g, c.b);
}

// ---- bitmaps -----------------------------------------------------------------

void lcd_DrawBitmap16(const T_IMAGEAREA* area, int32_t x, int32_t y, const T_BITMAP* bitmap, uint8_t alpha) {
    if (!R16::bitmapVisible(area, x, y, bitmap)) return;
    // With the key enabled only web-index bitmaps are drawn. They must not reach the direct copy
    // below, which has no key test.
    if (bitmap->ubKeyEnable) {
        if (bitmap->ubFormat == LCD_BITMAP_WEB) drawWebBytes16(area, x, y, bitmap, Rule::alpha(alpha));
        return;
    }
    switch (bitmap->ubFormat) {
        case LCD_BITMAP_FILE:
            lcd_DrawBitmapFile(area, x, y, bitmap->pData, alpha);
            return;
        case LCD_BITMAP_WEB:
            // Below 255 the old pixels take part, so the conversion loop that follows, which only
            // overwrites, cannot be used.
            if (alpha != 255) return drawWebBytes16(area, x, y, bitmap, Rule::alpha(alpha));
            R16::walkBitmapRows(area, x, y, bitmap, bitmap->usWidth,
                                [](Rgb565::Cursor c, const uint8_t* src, int64_t col, int64_t w) {
                                    // src[col] belongs to the cursor's pixel, so both sides
                                    // advance together over the w visible pixels.
                                    for (int64_t j = 0; j < w; ++j) c.p[j] = web565(src[col + j]);
                                });
            return;
        case LCD_BITMAP_MONO:
            // Mixed with white as its widened channels (248, 252, 248) or with black.
            R16::monoSource(area, x, y, bitmap, Rgb565::pen(0xFFFF, Rule::alpha(alpha)),
                            Rgb565::pen(0x0000, Rule::alpha(alpha)));
            return;
        default:
            return;
    }
}

void lcd_DrawBitmapEx16(const T_IMAGEAREA* area, int32_t x, int32_t y, const T_BITMAP* bitmap, uint8_t mode) {
    // Copying equals alpha 255, so this mode handles every format lcd_DrawBitmap16 does; the
    // others take web-index bitmaps only.
    if (mode == LCDROP_COPY) return lcd_DrawBitmap16(area, x, y, bitmap, 255);
    if (bitmap->ubFormat == LCD_BITMAP_WEB) drawWebBytes16(area, x, y, bitmap, Rule::mode(mode));
}

void lcd_DrawBitmapFill16(const T_IMAGEAREA* area, int32_t x, int32_t y, const T_BITMAP* bitmap, const T_COLOR* colour,
                          uint8_t alpha) {
    if (bitmap->ubFormat == LCD_BITMAP_WEB) R16::maskFill(area, x, y, bitmap, R16::alphaPen(colour, alpha));
}

void lcd_DrawBitmapFillEx16(const T_IMAGEAREA* area, int32_t x, int32_t y, const T_BITMAP* bitmap,
                            const T_COLOR* colour, uint8_t mode) {
    // Copy mode leaves before the web-cube lookup below and gets its pen from alphaPen, like the
    // fill at alpha 255.
    if (mode == LCDROP_COPY) return lcd_DrawBitmapFill16(area, x, y, bitmap, colour, 255);
    if (bitmap->ubFormat != LCD_BITMAP_WEB) return;
    // The other modes combine the web-cube colour of the fill, as for source bytes.
    R16::maskFill(area, x, y, bitmap, Rgb565::pen(web565(colour->ubWebColorId), Rule::mode(mode)));
}

LCD_DEFINE_GEOMETRY_SLOTS(16, Rgb565)
