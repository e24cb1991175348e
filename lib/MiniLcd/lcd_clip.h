// Clipping against an image area's clip rectangle. Coordinates are signed
// 32-bit; the results are the clip bits of lcd_types.h.
#ifndef MINILCD_LCD_CLIP_H
#define MINILCD_LCD_CLIP_H

#include <stdint.h>

#include "MiniLcd/lcd_types.h"

// Clip a run along x (y): a negative length is turned to end at the given
// coordinate (LCD_CLIP_REVERSED), then the start and length are cut to the clip
// rectangle (LEFT/RIGHT, TOP/BOTTOM); LCD_CLIP_OUT when nothing is left. 0 for
// a null pointer.
uint8_t lcd_ClipX(const T_IMAGEAREA* area, int32_t* x, int32_t* length);
uint8_t lcd_ClipY(const T_IMAGEAREA* area, int32_t* y, int32_t* length);

// Narrows the clip rectangle to its intersection with (x, y, width, height);
// never widens it. Bits LCD_AREA_CLIP_...; LCD_CLIP_OUT, unchanged, for a
// negative width or height; 0 for a null area. A zero width or height leaves an
// empty rectangle (right left of left, or bottom above top).
uint8_t lcd_ClipImageArea(T_IMAGEAREA* area, int32_t x, int32_t y, int32_t width, int32_t height);

// The clip bits of a glyph's box (the bitmap or the cell, whichever is larger)
// drawn with the pen at (x, y); 0 for a null area or glyph.
uint8_t lcd_IsGlyphClipped(const T_IMAGEAREA* area, int32_t x, int32_t y, const T_GLYPH* glyph);

// 1 when the inclusive rectangles (left, top, right, bottom) a and b share a
// pixel, a shared edge line included; 0 otherwise and for a null pointer.
uint8_t lcd_IsAreaOverWrapped(const int16_t a[4], const int16_t b[4]);

#endif
