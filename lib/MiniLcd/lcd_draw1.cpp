// The two 1-bit sets: rows of (width + 7) / 8 bytes with the leftmost pixel
// in bit 7, and columns of (height + 7) / 8 bytes with the topmost pixel in
// bit 7. A set bit is a lit (white) pixel.
#include <string.h>

#include "MiniLcd/lcd_color.h"
#include "MiniLcd/lcd_drawsets.h"
#include "MiniLcd/lcd_raster_p.h"

namespace {

using lcdraster::Raster;
using lcdraster::Rule;

// Every alpha and raster mode comes down to one of four things done to a bit.
enum MonoAction : uint8_t { BIT_LEAVE, BIT_SET, BIT_CLEAR, BIT_TOGGLE };

// Changes only the bits in mask, which may cover several pixels; the neighbours sharing the byte
// keep their values.
inline void applyMono(uint8_t& byte, uint8_t mask, MonoAction action) {
    switch (action) {
        case BIT_SET:
            byte |= mask;
            break;
        case BIT_CLEAR:
            byte &= (uint8_t)~mask;
            break;
        case BIT_TOGGLE:
            byte ^= mask;
            break;
        case BIT_LEAVE:
            break;
    }
}

// The pixel layout handed to Raster. Columns swaps the axes: the bits of a line then run down the
// image, and a step to the right crosses a whole line.
template <bool Columns>
struct Mono {
    using Value = uint8_t;  // 1 lit, 0 dark
    struct Pen {
        MonoAction action;
    };
    // bit 0 is the byte's most significant bit.
    struct Cursor {
        uint8_t* p;
        uint8_t bit;
    };
    static constexpr bool kThickRunByPoint = false;

    static bool skipsPointEx(const T_COLOR*) { return false; }
    // Any index but 0 counts as lit here, even 1, the darkest blue, or a byte without a web
    // colour. This is looser than strictlyLit, which judges bitmap sources and palette ids.
    static Value value(const T_COLOR* colour) { return colour->ubWebColorId != 0; }

    // Reduces the rule and the new bit to one action, so no later loop needs to look at alpha or
    // mode again.
    static Pen pen(Value lit, Rule rule) {
        if (rule.kind == Rule::ALPHA) {
            if (rule.arg == 255) return {lit ? BIT_SET : BIT_CLEAR};
            // A bit cannot hold a partial mix: at alpha 1 to 254 a lit colour sets the bit and a
            // dark one leaves it. Alpha 0 leaves it in both cases.
            return {rule.arg != 0 && lit ? BIT_SET : BIT_LEAVE};
        }
        switch (rule.arg) {
            case LCDROP_COPY:
                return {lit ? BIT_SET : BIT_CLEAR};
            case LCDROP_OR:
                return {lit ? BIT_SET : BIT_LEAVE};
            case LCDROP_AND:
                // AND with 1 keeps the old bit and AND with 0 clears it, so only a dark colour
                // writes.
                return {lit ? BIT_LEAVE : BIT_CLEAR};
            case LCDROP_XOR:
                return {lit ? BIT_TOGGLE : BIT_LEAVE};
            case LCDROP_NOT:
                // This mode sets the bit whatever the colour is; neither lit nor the old pixel
                // counts.
                return {BIT_SET};
            default:
                return {BIT_LEAVE};
        }
    }

    // Bytes of one row (one column in the column layout).
    static uint32_t lineBytes(const T_IMAGEAREA* a) {
        return Columns ? (a->usHeight + 7u) / 8u : (a->usWidth + 7u) / 8u;
    }

    // The coordinates must lie inside the image, as nothing is checked here and a negative one
    // would turn into a huge unsigned offset. In rows of 20 pixels (3 bytes), x = 10, y = 3 gives
    // byte 3 x 3 + 1 = 10, bit 2.
    static Cursor at(const T_IMAGEAREA* a, int32_t x, int32_t y) {
        const uint32_t along = (uint32_t)(Columns ? x : y), across = (uint32_t)(Columns ? y : x);
        return {a->pBuffer + (size_t)along * lineBytes(a) + across / 8, (uint8_t)(across & 7)};
    }

    static void nextBit(Cursor& c) {
        if (++c.bit == 8) {
            c.bit = 0;
            ++c.p;
        }
    }
    static void stepX(const T_IMAGEAREA* a, Cursor& c) { Columns ? (void)(c.p += lineBytes(a)) : nextBit(c); }
    static void stepY(const T_IMAGEAREA* a, Cursor& c) { Columns ? nextBit(c) : (void)(c.p += lineBytes(a)); }

    static void put(Cursor c, Pen pen) { applyMono(*c.p, (uint8_t)(0x80 >> c.bit), pen.action); }

    // The writers carry their action in their type, so a loop compiled for one of them has no
    // switch per pixel.
    struct SetBit {
        void operator()(Cursor c) const { *c.p |= (uint8_t)(0x80 >> c.bit); }
    };
    struct ClearBit {
        void operator()(Cursor c) const { *c.p &= (uint8_t) ~(0x80 >> c.bit); }
    };
    struct ToggleBit {
        void operator()(Cursor c) const { *c.p ^= (uint8_t)(0x80 >> c.bit); }
    };

    // Chooses the writer once and hands it to fn, which holds the loop. For BIT_LEAVE fn is not
    // called at all, so it must not do work that is needed in that case too.
    template <class Fn>
    static void visit(Pen pen, Fn fn) {
        switch (pen.action) {
            case BIT_SET:
                fn(SetBit{});
                break;
            case BIT_CLEAR:
                fn(ClearBit{});
                break;
            case BIT_TOGGLE:
                fn(ToggleBit{});
                break;
            case BIT_LEAVE:
                break;
        }
    }

    // n bits within bytes: a partial first byte, whole bytes, a partial last one.
    static void bitRun(Cursor c, int64_t n, MonoAction action) {
        if (action == BIT_LEAVE) return;
        uint8_t* p = c.p;
        if (c.bit) {
            // The run may end inside its first byte, so count takes the smaller of n and the bits
            // left there.
            const int64_t count = n < 8 - c.bit ? n : 8 - c.bit;
            // The first factor drops the bits before the run, the second those after it: bit 2
            // with 3 pixels gives 0x3F & 0x7F8 = 0x38, which is bits 2 to 4.
            applyMono(*p++, (uint8_t)((0xFF >> c.bit) & (0xFF << (8 - c.bit - count))), action);
            n -= count;
        }
        const size_t whole = (size_t)(n / 8);
        // Toggling depends on the old bytes, so memset can serve only for setting and clearing.
        if (action == BIT_TOGGLE) {
            for (size_t i = 0; i < whole; ++i) p[i] ^= 0xFF;
        } else if (whole) {
            memset(p, action == BIT_SET ? 0xFF : 0x00, whole);
        }
        p += whole;
        // The tail starts at the top bit: 3 pixels left give the mask 0xE0. With nothing left the
        // byte is not touched, as it may lie past the buffer.
        if (n % 8) applyMono(*p, (uint8_t)(0xFF << (8 - n % 8)), action);
    }

    // n bits at the same position of bytes stride apart.
    static void strideRun(Cursor c, uint32_t stride, int64_t n, MonoAction action) {
        if (action == BIT_LEAVE) return;
        const uint8_t mask = (uint8_t)(0x80 >> c.bit);
        // n must be at least 1, since the count is tested only after a write. Leaving the loop
        // there also keeps p from stepping beyond the last line.
        for (uint8_t* p = c.p;; p += stride) {
            applyMono(*p, mask, action);
            if (--n == 0) break;
        }
    }

    // Pixels side by side share bytes only in the row layout; in the column layout they are a line
    // apart at the same bit. runY is the mirror image.
    static void runX(const T_IMAGEAREA* a, Cursor c, int64_t n, Pen pen) {
        Columns ? strideRun(c, lineBytes(a), n, pen.action) : bitRun(c, n, pen.action);
    }
    static void runY(const T_IMAGEAREA* a, Cursor c, int64_t n, Pen pen) {
        Columns ? bitRun(c, n, pen.action) : strideRun(c, lineBytes(a), n, pen.action);
    }

    // Lines are filled bits in a row (a column in the column layout); whole
    // lines without padding bits lie end to end and fill as one run.
    static void fillRect(const T_IMAGEAREA* a, int64_t x, int64_t y, int64_t w, int64_t h, Pen pen) {
        if (pen.action == BIT_LEAVE) return;
        const int64_t lineBits = Columns ? a->usHeight : a->usWidth;
        // across counts the bits within a line and along the lines, whichever way the layout turns
        // them.
        const int64_t acrossStart = Columns ? y : x, across = Columns ? h : w, along = Columns ? w : h;
        // All three tests are needed: a run over several lines would otherwise hit pixels outside
        // the rectangle or padding bits. A full 16 x 4 image in rows becomes one run of 64 bits,
        // or 8 bytes, while a width of 12 goes line by line.
        if (acrossStart == 0 && across == lineBits && lineBits % 8 == 0)
            return bitRun(at(a, (int32_t)x, (int32_t)y), along * across, pen.action);
        for (int64_t i = 0; i < along; ++i)
            bitRun(Columns ? at(a, (int32_t)(x + i), (int32_t)y) : at(a, (int32_t)x, (int32_t)(y + i)), across,
                   pen.action);
    }

    // Glyph rows go into the row layout eight bits at a time, shifted into place.
    static void inkRow(const T_IMAGEAREA* a, Cursor c, const uint8_t* bits, int64_t first, int64_t w, Pen pen) {
        // In the column layout neighbouring pixels of a glyph row lie in different bytes, so
        // nothing can be written eight at a time.
        if (Columns) return lcdraster::PixelLoops<Mono>::ink(a, c, bits, first, w, pen);
        if (pen.action == BIT_LEAVE) return;
        uint8_t* p = c.p;
        // Eight pixels are exactly one byte, so p moves by one each time while c.bit stays valid
        // for the whole row.
        for (int64_t k = 0; k < w; k += 8, ++p) {
            const int64_t s = first + k;
            const int n = w - k < 8 ? (int)(w - k) : 8, shift = (int)(s & 7);
            const uint8_t* src = bits + (s >> 3);
            uint32_t chunk = (uint32_t)src[0] << 8;
            if (shift + n > 8) chunk |= src[1];  // only bits of the row are read
            // Moves the wanted source bits to the top of a byte and clears those past n. With s =
            // 5 and n = 6, shift is 5, both source bytes are used and the last mask is 0xFC. The
            // ones left are the ink; zeros leave the background alone for every action.
            chunk = ((chunk << shift) >> 8) & (0xFFu << (8 - n)) & 0xFF;
            const uint32_t placed = chunk << (8 - c.bit);  // high byte to p[0], low byte to p[1]
            applyMono(p[0], (uint8_t)(placed >> 8), pen.action);
            // Skips the second byte when no ink spills into it, since at the end of the last row
            // it may lie outside the buffer. With c.bit = 3, five of the eight bits go to p[0] and
            // three to p[1].
            if (placed & 0xFF) applyMono(p[1], (uint8_t)placed, pen.action);
        }
    }
};

using MonoRows = Mono<false>;
using MonoCols = Mono<true>;

// The strict rule of palette ids and bitmap sources: lit only when red, green
// and blue are all above level 0. Bytes without a web colour are dark.
bool strictlyLit(uint32_t index) {
    if (index >= LCD_WEB_COLOR_COUNT) return false;
    const auto& levels = ubSplitWebColor[index];
    // Index 43 has levels 1, 1, 1 and is lit; pure red, 180, has 5, 0, 0 and is dark.
    return levels[0] && levels[1] && levels[2];
}

// The 1-bit sets draw web-index bitmaps (format 2) only.
template <class F>
struct MonoBitmaps {
    using R = Raster<F>;

    static void draw(const T_IMAGEAREA* a, int32_t x, int32_t y, const T_BITMAP* bmp, Rule rule) {
        if (bmp->ubFormat == LCD_BITMAP_WEB) R::webSource(a, x, y, bmp, rule, [](uint8_t s) { return strictlyLit(s); });
    }

    static void fill(const T_IMAGEAREA* a, int32_t x, int32_t y, const T_BITMAP* bmp, const T_COLOR* colour,
                     Rule rule) {
        if (bmp->ubFormat != LCD_BITMAP_WEB) return;
        // The fill colour goes through the loose rule of value, so pure red fills as lit although
        // a source byte of 180 draws as dark.
        R::maskFill(a, x, y, bmp, F::pen(F::value(colour), rule));
    }
};

}  // namespace

uint32_t lcd_GetColorPaletteId1(const T_COLOR* colour) { return strictlyLit(colour->ubWebColorId) ? 1 : 0; }

void lcd_SetColorPaletteId1(T_COLOR* colour, uint32_t value) {
    if (!colour) return;
    value ? lcd_MakeColor(colour, 255, 255, 255) : lcd_MakeColor(colour, 0, 0, 0);
}

void lcd_MergeColor1(T_COLOR* out, const T_COLOR* a, const T_COLOR* b, uint8_t weight) {
    if (!out) return;
    // Any weight but 0 gives the OR of the two colours, even 255; weight 0 gives b alone. The
    // result is worked out before out is written, so out may be a or b.
    const bool lit = weight ? (a->ubWebColorId != 0 || b->ubWebColorId != 0) : b->ubWebColorId != 0;
    lcd_SetColorPaletteId1(out, lit);
}

uint32_t lcd_MergeColorId1(uint32_t a, uint32_t b, uint32_t weight) {
    // Only the low byte of each argument counts: a weight of 256 acts as 0.
    if ((uint8_t)weight) return ((uint8_t)a || (uint8_t)b) ? 1 : 0;
    return (uint8_t)b ? 1 : 0;
}

// The palette rules do not depend on how the bits are laid out, so the column set forwards to the
// row set.
uint32_t lcd_GetColorPaletteId1Inv(const T_COLOR* colour) { return lcd_GetColorPaletteId1(colour); }
void lcd_SetColorPaletteId1Inv(T_COLOR* colour, uint32_t value) { lcd_SetColorPaletteId1(colour, value); }
void lcd_MergeColor1Inv(T_COLOR* out, const T_COLOR* a, const T_COLOR* b, uint8_t weight) {
    lcd_MergeColor1(out, a, b, weight);
}
uint32_t lcd_MergeColorId1Inv(uint32_t a, uint32_t b, uint32_t weight) { return lcd_MergeColorId1(a, b, weight); }

// Defines the four bitmap functions with suffix S on layout F. The plain and Ex forms differ only
// in the Rule they build from their last argument.
#define LCD_DEFINE_MONO_BITMAP_SLOTS(S, F)                                                                          \
    void lcd_DrawBitmap##S(const T_IMAGEAREA* area, int32_t x, int32_t y, const T_BITMAP* bitmap, uint8_t alpha) {  \
        MonoBitmaps<F>::draw(area, x, y, bitmap, Rule::alpha(alpha));                                               \
    }                                                                                                               \
    void lcd_DrawBitmapEx##S(const T_IMAGEAREA* area, int32_t x, int32_t y, const T_BITMAP* bitmap, uint8_t mode) { \
        MonoBitmaps<F>::draw(area, x, y, bitmap, Rule::mode(mode));                                                 \
    }                                                                                                               \
    void lcd_DrawBitmapFill##S(const T_IMAGEAREA* area, int32_t x, int32_t y, const T_BITMAP* bitmap,               \
                               const T_COLOR* colour, uint8_t alpha) {                                              \
        MonoBitmaps<F>::fill(area, x, y, bitmap, colour, Rule::alpha(alpha));                                       \
    }                                                                                                               \
    void lcd_DrawBitmapFillEx##S(const T_IMAGEAREA* area, int32_t x, int32_t y, const T_BITMAP* bitmap,             \
                                 const T_COLOR* colour, uint8_t mode) {                                             \
        MonoBitmaps<F>::fill(area, x, y, bitmap, colour, Rule::mode(mode));                                         \
    }

LCD_DEFINE_GEOMETRY_SLOTS(1, MonoRows)
LCD_DEFINE_MONO_BITMAP_SLOTS(1, MonoRows)
LCD_DEFINE_GEOMETRY_SLOTS(1Inv, MonoCols)
LCD_DEFINE_MONO_BITMAP_SLOTS(1Inv, MonoCols)
