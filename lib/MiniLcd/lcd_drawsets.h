// The primitive sets, one per pixel format, each 30 functions in the order of
// T_DRAWAPI plus its MergeColorId:
//   lcd_..._NULL  the null set (4-, 24-, 32-bpp and unknown formats): draws nothing
//   lcd_...1      1 bit per pixel, rows of (width + 7) / 8 bytes, bit 7 leftmost
//   lcd_...1Inv   1 bit per pixel stored by columns of (height + 7) / 8 bytes,
//                 bit 7 topmost; in no table row, called by name
//   lcd_...8      web-colour indexes, one byte per pixel
//   lcd_...16     RGB565, one host-order 16-bit value per pixel
// Every set draws the same pixels for the same call; the sets differ only in
// how a pixel is stored, mixed and combined, and in which bitmaps they read.
// The functions of a set are lcd_GetColorPaletteId<S>, lcd_SetColorPaletteId<S>,
// lcd_MergeColor<S>, lcd_DrawPoint<S> .. lcd_DrawGlyphWithClipping<S> (names as
// the T_DRAWAPI fields) and lcd_MergeColorId<S>.
#ifndef MINILCD_LCD_DRAWSETS_H
#define MINILCD_LCD_DRAWSETS_H

#include <stdint.h>

#include "MiniLcd/lcd_types.h"

#define LCD_DECLARE_DRAW_SET(S)                                                                                        \
    uint32_t lcd_GetColorPaletteId##S(const T_COLOR* colour);                                                          \
    void lcd_SetColorPaletteId##S(T_COLOR* colour, uint32_t value);                                                    \
    void lcd_MergeColor##S(T_COLOR* out, const T_COLOR* a, const T_COLOR* b, uint8_t weight);                          \
    void lcd_DrawPoint##S(const T_IMAGEAREA* area, int32_t x, int32_t y, const T_COLOR* colour, uint8_t alpha);        \
    void lcd_DrawPointEx##S(const T_IMAGEAREA* area, int32_t x, int32_t y, const T_COLOR* colour, uint8_t mode);       \
    void lcd_DrawXLine##S(const T_IMAGEAREA* area, int32_t x, int32_t y, int32_t length, const T_COLOR* colour,        \
                          uint8_t alpha);                                                                              \
    void lcd_DrawXLineEx##S(const T_IMAGEAREA* area, int32_t x, int32_t y, int32_t length, const T_COLOR* colour,      \
                            uint8_t mode);                                                                             \
    void lcd_DrawXLineHatch##S(const T_IMAGEAREA* area, int32_t x, int32_t y, int32_t length, const T_COLOR* colour,   \
                               uint8_t pattern);                                                                       \
    void lcd_DrawYLine##S(const T_IMAGEAREA* area, int32_t x, int32_t y, int32_t length, const T_COLOR* colour,        \
                          uint8_t alpha);                                                                              \
    void lcd_DrawYLineEx##S(const T_IMAGEAREA* area, int32_t x, int32_t y, int32_t length, const T_COLOR* colour,      \
                            uint8_t mode);                                                                             \
    void lcd_DrawYLineHatch##S(const T_IMAGEAREA* area, int32_t x, int32_t y, int32_t length, const T_COLOR* colour,   \
                               uint8_t pattern);                                                                       \
    void lcd_DrawLine##S(const T_IMAGEAREA* area, int32_t x0, int32_t y0, int32_t x1, int32_t y1,                      \
                         const T_COLOR* colour, uint8_t thickness, uint8_t alpha);                                     \
    void lcd_DrawLineEx##S(const T_IMAGEAREA* area, int32_t x0, int32_t y0, int32_t x1, int32_t y1,                    \
                           const T_COLOR* colour, uint8_t mode);                                                       \
    void lcd_DrawLineHatch##S(const T_IMAGEAREA* area, int32_t x0, int32_t y0, int32_t x1, int32_t y1,                 \
                              const T_COLOR* colour, uint8_t pattern);                                                 \
    void lcd_DrawBoxLine##S(const T_IMAGEAREA* area, int32_t x, int32_t y, int32_t width, int32_t height,              \
                            const T_COLOR* colour, uint8_t alpha);                                                     \
    void lcd_DrawBoxLineEx##S(const T_IMAGEAREA* area, int32_t x, int32_t y, int32_t width, int32_t height,            \
                              const T_COLOR* colour, uint8_t mode);                                                    \
    void lcd_DrawBoxLineHatch##S(const T_IMAGEAREA* area, int32_t x, int32_t y, int32_t width, int32_t height,         \
                                 const T_COLOR* colour, uint8_t pattern);                                              \
    void lcd_DrawBoxFill##S(const T_IMAGEAREA* area, int32_t x, int32_t y, int32_t width, int32_t height,              \
                            const T_COLOR* colour, uint8_t alpha);                                                     \
    void lcd_DrawBoxFillEx##S(const T_IMAGEAREA* area, int32_t x, int32_t y, int32_t width, int32_t height,            \
                              const T_COLOR* colour, uint8_t mode);                                                    \
    void lcd_DrawCircle##S(const T_IMAGEAREA* area, int32_t cx, int32_t cy, int32_t radius, const T_COLOR* colour,     \
                           uint8_t octants, uint8_t alpha);                                                            \
    void lcd_DrawCircleEx##S(const T_IMAGEAREA* area, int32_t cx, int32_t cy, int32_t radius, const T_COLOR* colour,   \
                             uint8_t octants, uint8_t mode);                                                           \
    void lcd_DrawCircleHatch##S(const T_IMAGEAREA* area, int32_t cx, int32_t cy, int32_t radius,                       \
                                const T_COLOR* colour, uint8_t octants, uint8_t pattern);                              \
    void lcd_DrawCircleFill##S(const T_IMAGEAREA* area, int32_t cx, int32_t cy, int32_t radius, const T_COLOR* colour, \
                               uint8_t octants, uint8_t alpha);                                                        \
    void lcd_DrawCircleFillEx##S(const T_IMAGEAREA* area, int32_t cx, int32_t cy, int32_t radius,                      \
                                 const T_COLOR* colour, uint8_t octants, uint8_t mode);                                \
    void lcd_DrawBitmap##S(const T_IMAGEAREA* area, int32_t x, int32_t y, const T_BITMAP* bitmap, uint8_t alpha);      \
    void lcd_DrawBitmapEx##S(const T_IMAGEAREA* area, int32_t x, int32_t y, const T_BITMAP* bitmap, uint8_t mode);     \
    void lcd_DrawBitmapFill##S(const T_IMAGEAREA* area, int32_t x, int32_t y, const T_BITMAP* bitmap,                  \
                               const T_COLOR* colour, uint8_t alpha);                                                  \
    void lcd_DrawBitmapFillEx##S(const T_IMAGEAREA* area, int32_t x, int32_t y, const T_BITMAP* bitmap,                \
                                 const T_COLOR* colour, uint8_t mode);                                                 \
    uint8_t lcd_DrawGlyph##S(const T_IMAGEAREA* area, int32_t x, int32_t y, const T_GLYPH* glyph,                      \
                             const T_COLOR* colour, uint8_t alpha);                                                    \
    uint8_t lcd_DrawGlyphWithClipping##S(const T_IMAGEAREA* area, int32_t x, int32_t y, const T_GLYPH* glyph,          \
                                         const T_COLOR* colour, uint8_t alpha);                                        \
    uint32_t lcd_MergeColorId##S(uint32_t a, uint32_t b, uint32_t weight)

// A T_DRAWAPI initialiser of set S.
#define LCD_DRAWAPI_ROW(S)                                                                                           \
    {                                                                                                                \
        lcd_GetColorPaletteId##S, lcd_SetColorPaletteId##S, lcd_MergeColor##S, lcd_DrawPoint##S, lcd_DrawPointEx##S, \
            lcd_DrawXLine##S, lcd_DrawXLineEx##S, lcd_DrawXLineHatch##S, lcd_DrawYLine##S, lcd_DrawYLineEx##S,       \
            lcd_DrawYLineHatch##S, lcd_DrawLine##S, lcd_DrawLineEx##S, lcd_DrawLineHatch##S, lcd_DrawBoxLine##S,     \
            lcd_DrawBoxLineEx##S, lcd_DrawBoxLineHatch##S, lcd_DrawBoxFill##S, lcd_DrawBoxFillEx##S,                 \
            lcd_DrawCircle##S, lcd_DrawCircleEx##S, lcd_DrawCircleHatch##S, lcd_DrawCircleFill##S,                   \
            lcd_DrawCircleFillEx##S, lcd_DrawBitmap##S, lcd_DrawBitmapEx##S, lcd_DrawBitmapFill##S,                  \
            lcd_DrawBitmapFillEx##S, lcd_DrawGlyph##S, lcd_DrawGlyphWithClipping##S                                  \
    }

LCD_DECLARE_DRAW_SET(_NULL);
LCD_DECLARE_DRAW_SET(1);
LCD_DECLARE_DRAW_SET(1Inv);
LCD_DECLARE_DRAW_SET(8);
LCD_DECLARE_DRAW_SET(16);

// Draws a run-length coded bitmap (format 6) with its top-left corner at (x, y)
// into an 8-bpp area. The stream must code all width x height pixels: it has
// no length. lcd_DrawBitmap8 calls it for format 6.
void lcd_DrawBitmapRle8(const T_IMAGEAREA* area, int32_t x, int32_t y, const T_BITMAP* bitmap, uint8_t alpha);
// The same for a stream of bytes bytes from outside: the stream is checked
// first and nothing is drawn unless it codes every pixel within its length.
// 0; 0x80000001 for a null area or bitmap; 0x80000003 for an area not of 8 bpp;
// 0x80000005 for a stream that ends early.
uint32_t lcd_DrawBitmapRle8N(const T_IMAGEAREA* area, int32_t x, int32_t y, const T_BITMAP* bitmap, uint32_t bytes,
                             uint8_t alpha);

#endif
