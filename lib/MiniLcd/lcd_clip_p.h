// The clip arithmetic behind the clip functions and every primitive, in 64
// bits so that coordinates far outside the image cannot wrap into it.
#ifndef MINILCD_LCD_CLIP_P_H
#define MINILCD_LCD_CLIP_P_H

#include <stdint.h>

#include "MiniLcd/lcd_types.h"

namespace lcdraster {

// Cuts the run (start, length) to lo..hi; lowBit and highBit name the cut ends.
// reverse: a negative length first turns the run to end at start.
inline uint8_t clipSpan(int64_t lo, int64_t hi, int64_t& start, int64_t& length, uint8_t lowBit, uint8_t highBit,
                        bool reverse = true) {
    uint8_t bits = 0;
    if (reverse && length < 0) {
        length = -length;
        start = start - length + 1;
        bits |= LCD_CLIP_REVERSED;
    }
    if (start < lo) {
        length -= lo - start;
        start = lo;
        bits |= lowBit;
    }
    if (start + length - 1 > hi) {
        length = hi - start + 1;
        bits |= highBit;
    }
    if (length <= 0) bits |= LCD_CLIP_OUT;
    return bits;
}

inline uint8_t clipSpanX(const T_IMAGEAREA* a, int64_t& x, int64_t& length, bool reverse = true) {
    return clipSpan(a->sClipLeft, a->sClipRight, x, length, LCD_CLIP_LEFT, LCD_CLIP_RIGHT, reverse);
}

inline uint8_t clipSpanY(const T_IMAGEAREA* a, int64_t& y, int64_t& length, bool reverse = true) {
    return clipSpan(a->sClipTop, a->sClipBottom, y, length, LCD_CLIP_TOP, LCD_CLIP_BOTTOM, reverse);
}

inline bool insideClip(const T_IMAGEAREA* a, int64_t x, int64_t y) {
    return x >= a->sClipLeft && x <= a->sClipRight && y >= a->sClipTop && y <= a->sClipBottom;
}

// Top row of a glyph's bitmap (and of its box) with the pen at baseline y.
inline int64_t glyphTop(const T_GLYPH* g, int64_t y) { return y + 1 - g->ubBmpHeight - g->cOffsetY; }

}  // namespace lcdraster

#endif
