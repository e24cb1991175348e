// The 8-bit set: one web-colour index per pixel. Indexes are mixed and
// combined through their channel intensities; a value 216..255 carries no
// colour: written as it is at alpha 255, never mixed, and replaced when it is
// the old pixel.
#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include "MiniLcd/lcd_bitmapfile.h"
#include "MiniLcd/lcd_color_p.h"
#include "MiniLcd/lcd_drawsets.h"
#include "MiniLcd/lcd_raster_p.h"
#include "klib/klib_string.h"

namespace {

using lcdraster::hasWebColor;
using lcdraster::Raster;
using lcdraster::Rule;
using lcdraster::webIntensity;

uint8_t indexOfIntensities(uint32_t red, uint32_t green, uint32_t blue) {
    return lcdraster::webIndexOf((uint8_t)red, (uint8_t)green, (uint8_t)blue);
}

// new x weight + old x (255 - weight), / 256 per channel, back to the nearest levels.
uint8_t mixIndexes(uint8_t fresh, uint8_t old, uint8_t weight) {
    uint32_t c[3];
    for (int i = 0; i < 3; ++i) c[i] = (webIntensity(fresh, i) * weight + webIntensity(old, i) * (255u - weight)) >> 8;
    return indexOfIntensities(c[0], c[1], c[2]);
}

struct Web {
    using Value = uint8_t;
    enum Op : uint8_t { WEB_LEAVE, WEB_COPY, WEB_MIX, WEB_OR, WEB_AND, WEB_XOR };
    struct Pen {
        Op op;
        uint8_t value;
        uint8_t inverse;     // 255 - alpha, for mixing
        uint16_t mixed[3];   // the new intensities x alpha, for mixing
        uint8_t channel[3];  // the new intensities, for combining
    };
    struct Cursor {
        uint8_t* p;
    };
    static constexpr bool kThickRunByPoint = true;

    // The Ex point (and with it the Ex circle) draws nothing for a value
    // without a web colour, mode 0 included.
    static bool skipsPointEx(const T_COLOR* colour) { return !hasWebColor(colour->ubWebColorId); }
    static Value value(const T_COLOR* colour) { return colour->ubWebColorId; }

    static Pen pen(Value v, Rule rule) {
        Pen p{};
        p.value = v;
        const bool copy = rule.kind == Rule::ALPHA ? rule.arg == 255 : rule.arg == LCDROP_COPY;
        if (copy) {
            p.op = WEB_COPY;
        } else if (!hasWebColor(v)) {
            p.op = WEB_LEAVE;  // a value without colour is never mixed or combined
        } else if (rule.kind == Rule::ALPHA) {
            p.op = WEB_MIX;
            p.inverse = (uint8_t)(255 - rule.arg);
            for (int i = 0; i < 3; ++i) p.mixed[i] = (uint16_t)(webIntensity(v, i) * rule.arg);
        } else if (rule.arg == LCDROP_NOT) {
            p.op = WEB_COPY;  // level k becomes 5 - k in every channel, whatever the old pixel
            p.value = (uint8_t)(LCD_WEB_WHITE - v);
        } else if (rule.arg <= LCDROP_XOR) {
            p.op = rule.arg == LCDROP_OR ? WEB_OR : rule.arg == LCDROP_AND ? WEB_AND : WEB_XOR;
            for (int i = 0; i < 3; ++i) p.channel[i] = webIntensity(v, i);
        } else {
            p.op = WEB_LEAVE;
        }
        return p;
    }

    static Cursor at(const T_IMAGEAREA* a, int32_t x, int32_t y) {
        return {a->pBuffer + (size_t)y * a->usWidth + (size_t)x};
    }
    static void stepX(const T_IMAGEAREA*, Cursor& c) { ++c.p; }
    static void stepY(const T_IMAGEAREA* a, Cursor& c) { c.p += a->usWidth; }

    static void mixPixel(Cursor c, const Pen& pen) {
        const uint8_t old = *c.p;
        if (!hasWebColor(old)) {
            *c.p = pen.value;
            return;
        }
        uint32_t ch[3];
        for (int i = 0; i < 3; ++i) ch[i] = (pen.mixed[i] + webIntensity(old, i) * pen.inverse) >> 8;
        *c.p = indexOfIntensities(ch[0], ch[1], ch[2]);
    }

    // An old pixel without a web colour counts as black.
    static void combinePixel(Cursor c, const Pen& pen) {
        const uint8_t old = *c.p;
        uint32_t ch[3];
        for (int i = 0; i < 3; ++i) {
            const uint32_t o = hasWebColor(old) ? webIntensity(old, i) : 0;
            ch[i] = pen.op == WEB_OR    ? (o | pen.channel[i])
                    : pen.op == WEB_AND ? (o & pen.channel[i])
                                        : (o ^ pen.channel[i]);
        }
        *c.p = indexOfIntensities(ch[0], ch[1], ch[2]);
    }

    static void put(Cursor c, const Pen& pen) {
        switch (pen.op) {
            case WEB_COPY:
                *c.p = pen.value;
                return;
            case WEB_LEAVE:
                return;
            case WEB_MIX:
                return mixPixel(c, pen);
            default:
                return combinePixel(c, pen);
        }
    }

    struct Copy {
        uint8_t value;
        void operator()(Cursor c) const { *c.p = value; }
    };
    struct Mix {
        Pen pen;  // a copy: a pixel store could alias a reference
        void operator()(Cursor c) const { mixPixel(c, pen); }
    };
    struct Combine {
        Pen pen;  // a copy: a pixel store could alias a reference
        void operator()(Cursor c) const { combinePixel(c, pen); }
    };

    template <class Fn>
    static void visit(const Pen& pen, Fn fn) {
        switch (pen.op) {
            case WEB_COPY:
                fn(Copy{pen.value});
                break;
            case WEB_LEAVE:
                break;
            case WEB_MIX:
                fn(Mix{pen});
                break;
            default:
                fn(Combine{pen});
                break;
        }
    }

    static void runX(const T_IMAGEAREA* a, Cursor c, int64_t n, const Pen& pen) {
        if (pen.op == WEB_COPY && n >= 16) {
            klib_memset(c.p, pen.value, (uint32_t)n);
        } else {
            lcdraster::PixelLoops<Web>::run<true>(a, c, n, pen);
        }
    }

    static void runY(const T_IMAGEAREA* a, Cursor c, int64_t n, const Pen& pen) {
        lcdraster::PixelLoops<Web>::run<false>(a, c, n, pen);
    }

    // Mixing and combining map every old value to one result: for a large
    // rectangle the 256 results are worked out once and looked up.
    static void fillRect(const T_IMAGEAREA* a, int64_t x, int64_t y, int64_t w, int64_t h, const Pen& pen) {
        if (pen.op == WEB_LEAVE) return;
        if (pen.op == WEB_COPY && x == 0 && w == a->usWidth) {
            klib_memset(at(a, 0, (int32_t)y).p, pen.value, (uint32_t)(w * h));
            return;
        }
        if (pen.op == WEB_COPY || w * h < 256) return lcdraster::PixelLoops<Web>::rows(a, x, y, w, h, pen);
        uint8_t result[256];
        for (int v = 0; v < 256; ++v) {
            result[v] = (uint8_t)v;
            put({&result[v]}, pen);
        }
        for (int64_t row = 0; row < h; ++row) {
            uint8_t* p = at(a, (int32_t)x, (int32_t)(y + row)).p;
            for (int64_t i = 0; i < w; ++i) p[i] = result[p[i]];
        }
    }

    static void inkRow(const T_IMAGEAREA* a, Cursor c, const uint8_t* bits, int64_t first, int64_t w, const Pen& pen) {
        lcdraster::PixelLoops<Web>::ink(a, c, bits, first, w, pen);
    }
};

using R8 = Raster<Web>;

// Web-index bytes are this set's own pixels.
void drawWebBytes8(const T_IMAGEAREA* a, int32_t x, int32_t y, const T_BITMAP* bmp, Rule rule) {
    R8::webSource(a, x, y, bmp, rule, [](uint8_t s) { return s; });
}

// ---- run-length streams ------------------------------------------------------

// No length known: the stream must code every pixel.
constexpr size_t kUnbounded = SIZE_MAX;

// Reads the codes of a stream of at most bytes bytes: each gives a value and
// how many pixels take it. The two values of an 0xFF code come as two codes
// of one pixel, so a second value that would follow the last pixel is never
// asked for.
class RleReader {
public:
    RleReader(const uint8_t* p, size_t bytes) : p_(p), bytes_(bytes) {}

    // False when the stream ends inside a code or before it.
    bool next(uint8_t& value, uint32_t& count) {
        if (pending_) {
            pending_ = false;
            value = second_;
            count = 1;
            return true;
        }
        uint8_t code, b, c;
        if (!take(code)) return false;
        count = 1;
        if (code <= 0xEF) {
            value = code;
        } else if (code <= 0xFD) {
            if (!take(value)) return false;
            count = (code & 0x0Fu) + 3u;
        } else if (code == 0xFE) {
            if (!take(b)) return false;
            if (b <= 0x0F) {
                value = (uint8_t)(0xF0 + b);
            } else {
                if (!take(c)) return false;
                value = c;
                count = b + 1u;
            }
        } else {
            if (!take(b)) return false;
            value = (uint8_t)(0xF0 + (b >> 4));
            second_ = (uint8_t)(0xF0 + (b & 0x0F));
            pending_ = true;
        }
        return true;
    }

private:
    bool take(uint8_t& out) {
        if (bytes_ == 0) return false;
        if (bytes_ != kUnbounded) --bytes_;
        out = *p_++;
        return true;
    }

    const uint8_t* p_;
    size_t bytes_;
    uint8_t second_ = 0;
    bool pending_ = false;
};

// Decodes the stream row by row from (x, y), a run going on from the end of
// one row to the start of the next, and (with draw) writes the part of each
// row segment inside the clip rectangle, clipped once. False when the stream
// ends before the last pixel. Everything the loop reads lives in locals: the
// pixel stores would otherwise make it read the records again after each one.
bool layRle(const T_IMAGEAREA* a, int32_t x, int32_t y, const T_BITMAP* bmp, size_t bytes, uint8_t alpha, bool draw) {
    RleReader in(bmp->pData, bytes);
    const uint32_t width = bmp->usWidth, height = bmp->usHeight;
    const int64_t left = a->sClipLeft, right = a->sClipRight, top = a->sClipTop, bottom = a->sClipBottom;
    const bool keyEnabled = bmp->ubKeyEnable != 0;
    const uint32_t key = bmp->ulKeyColor;
    uint8_t* const buffer = a->pBuffer;
    const size_t stride = a->usWidth;
    // At alpha 255 every value is written as it is: one pen, its value changed per code.
    Web::Pen pen = Web::pen(0, Rule::alpha(alpha));
    uint8_t value = 0;
    uint32_t count = 0;
    bool skipped = false;
    for (uint32_t r = 0; r < height; ++r) {
        const int64_t py = (int64_t)y + r;
        uint8_t* const line = draw && py >= top && py <= bottom ? buffer + (size_t)py * stride : nullptr;
        for (uint32_t col = 0; col < width;) {
            if (count == 0) {
                if (!in.next(value, count)) return false;
                skipped = keyEnabled && value == key;
                if (alpha == 255)
                    pen.value = value;
                else
                    pen = Web::pen(value, Rule::alpha(alpha));
            }
            const uint32_t n = count < width - col ? count : width - col;
            if (line && !skipped) {
                int64_t from = (int64_t)x + col, to = from + n - 1;
                if (from < left) from = left;
                if (to > right) to = right;
                if (alpha == 255) {
                    if (from == to)
                        line[from] = value;  // most codes are single pixels: no call for them
                    else if (from < to)
                        memset(line + from, value, (size_t)(to - from + 1));
                } else {
                    for (int64_t px = from; px <= to; ++px) Web::put({line + px}, pen);
                }
            }
            col += n;
            count -= n;
        }
    }
    return true;
}

}  // namespace

// ---- colours -----------------------------------------------------------------

uint32_t lcd_GetColorPaletteId8(const T_COLOR* colour) { return colour->ubWebColorId; }

void lcd_SetColorPaletteId8(T_COLOR* colour, uint32_t value) {
    if (!colour) return;
    const uint8_t index = (uint8_t)value;
    if (!hasWebColor(index)) {
        lcd_MakeColorEx(colour, 0, 0, index);  // keeps the value itself; its other forms are black
        return;
    }
    lcd_MakeColor(colour, webIntensity(index, 0), webIntensity(index, 1), webIntensity(index, 2));
}

void lcd_MergeColor8(T_COLOR* out, const T_COLOR* a, const T_COLOR* b, uint8_t weight) {
    if (!out) return;
    if (!hasWebColor(a->ubWebColorId)) {
        *out = *b;
    } else if (!hasWebColor(b->ubWebColorId)) {
        *out = *a;
    } else {
        uint32_t c[3];
        for (int i = 0; i < 3; ++i)
            c[i] =
                (webIntensity(a->ubWebColorId, i) * weight + webIntensity(b->ubWebColorId, i) * (255u - weight)) >> 8;
        lcd_MakeColor(out, (uint8_t)c[0], (uint8_t)c[1], (uint8_t)c[2]);
    }
}

uint32_t lcd_MergeColorId8(uint32_t a, uint32_t b, uint32_t weight) {
    const uint8_t fresh = (uint8_t)a, old = (uint8_t)b;
    if (!hasWebColor(fresh)) return old;
    if (!hasWebColor(old)) return fresh;
    return mixIndexes(fresh, old, (uint8_t)weight);
}

// ---- bitmaps -----------------------------------------------------------------

void lcd_DrawBitmap8(const T_IMAGEAREA* area, int32_t x, int32_t y, const T_BITMAP* bitmap, uint8_t alpha) {
    if (!R8::bitmapVisible(area, x, y, bitmap)) return;
    if (bitmap->ubFormat == LCD_BITMAP_RLE) return lcd_DrawBitmapRle8(area, x, y, bitmap, alpha);
    if (bitmap->ubKeyEnable) {
        if (bitmap->ubFormat == LCD_BITMAP_WEB) drawWebBytes8(area, x, y, bitmap, Rule::alpha(alpha));
        return;
    }
    switch (bitmap->ubFormat) {
        case LCD_BITMAP_FILE:
            lcd_DrawBitmapFile(area, x, y, bitmap->pData, alpha);
            return;
        case LCD_BITMAP_WEB:
            if (alpha != 255) return drawWebBytes8(area, x, y, bitmap, Rule::alpha(alpha));
            // Copied as they are, values without a web colour included.
            R8::walkBitmapRows(area, x, y, bitmap, bitmap->usWidth,
                               [](Web::Cursor c, const uint8_t* src, int64_t col, int64_t w) {
                                   klib_memncpy(c.p, src + col, (uint32_t)w);
                               });
            return;
        case LCD_BITMAP_MONO: {
            R8::monoSource(area, x, y, bitmap, Web::pen(LCD_WEB_WHITE, Rule::alpha(alpha)),
                           Web::pen(LCD_WEB_BLACK, Rule::alpha(alpha)));
            return;
        }
        default:
            return;
    }
}

void lcd_DrawBitmapEx8(const T_IMAGEAREA* area, int32_t x, int32_t y, const T_BITMAP* bitmap, uint8_t mode) {
    if (mode == LCDROP_COPY) return lcd_DrawBitmap8(area, x, y, bitmap, 255);
    if (bitmap->ubFormat == LCD_BITMAP_WEB) drawWebBytes8(area, x, y, bitmap, Rule::mode(mode));
}

void lcd_DrawBitmapFill8(const T_IMAGEAREA* area, int32_t x, int32_t y, const T_BITMAP* bitmap, const T_COLOR* colour,
                         uint8_t alpha) {
    if (bitmap->ubFormat == LCD_BITMAP_WEB) R8::maskFill(area, x, y, bitmap, R8::alphaPen(colour, alpha));
}

void lcd_DrawBitmapFillEx8(const T_IMAGEAREA* area, int32_t x, int32_t y, const T_BITMAP* bitmap, const T_COLOR* colour,
                           uint8_t mode) {
    if (bitmap->ubFormat == LCD_BITMAP_WEB) R8::maskFill(area, x, y, bitmap, R8::modePen(colour, mode));
}

void lcd_DrawBitmapRle8(const T_IMAGEAREA* area, int32_t x, int32_t y, const T_BITMAP* bitmap, uint8_t alpha) {
    layRle(area, x, y, bitmap, kUnbounded, alpha, true);
}

uint32_t lcd_DrawBitmapRle8N(const T_IMAGEAREA* area, int32_t x, int32_t y, const T_BITMAP* bitmap, uint32_t bytes,
                             uint8_t alpha) {
    if (!area || !bitmap || (bytes && !bitmap->pData)) return LCD_ERR_ARGUMENT;
    if (area->ubFormat != LCD_FORMAT_8BPP) return LCD_ERR_FORMAT;
    // Checked whole before the first pixel is written, so a short stream changes nothing.
    if (!layRle(area, x, y, bitmap, bytes, alpha, false)) return LCD_ERR_BAD_DATA;
    layRle(area, x, y, bitmap, bytes, alpha, true);
    return LCD_OK;
}

LCD_DEFINE_GEOMETRY_SLOTS(8, Web)
