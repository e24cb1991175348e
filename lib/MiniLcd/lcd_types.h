// Records and constants of the mini-LCD raster layer: the image area every
// drawing call writes into, the colour in its three forms, bitmaps, glyphs,
// clip bits, raster modes, the status codes and one row of the primitive
// table.
#ifndef MINILCD_LCD_TYPES_H
#define MINILCD_LCD_TYPES_H

#include <stddef.h>
#include <stdint.h>

// Statuses of the raster layer: 0 success, top bit set for failures.
enum : uint32_t {
    LCD_OK = 0,
    LCD_ERR_FREE = 0x80000000u,       // dis_free: null block, no heap manager or a heap error
    LCD_ERR_ARGUMENT = 0x80000001u,   // a null record (or a format code outside 1..6 to clear)
    LCD_ERR_NO_GLYPH = 0x80000002u,   // a font without a glyph for the code
    LCD_ERR_FORMAT = 0x80000003u,     // unsupported format, depth, compression or alpha; row too long
    LCD_ERR_NO_MEMORY = 0x80000004u,  // no buffer (also for a zero-size image)
    LCD_ERR_BAD_DATA = 0x80000005u,   // a bitmap file header refused; outside bytes too short or out of range
};

// Pixel format codes (T_IMAGEAREA::ubFormat), derived from the bits per pixel.
enum : uint8_t {
    LCD_FORMAT_1BPP = 1,
    LCD_FORMAT_4BPP = 2,
    LCD_FORMAT_8BPP = 3,
    LCD_FORMAT_16BPP = 4,
    LCD_FORMAT_24BPP = 5,
    LCD_FORMAT_32BPP = 6,
    LCD_FORMAT_COUNT = 7,  // codes from here on select the null set
};

// Clip result bits of lcd_ClipX, lcd_ClipY, lcd_IsGlyphClipped and the glyph slots.
enum : uint8_t {
    LCD_CLIP_LEFT = 0x01,
    LCD_CLIP_RIGHT = 0x02,
    LCD_CLIP_TOP = 0x04,
    LCD_CLIP_BOTTOM = 0x08,
    LCD_CLIP_REVERSED = 0x10,  // the length was negative: the run was turned to start at its other end
    LCD_CLIP_OUT = 0x20,       // nothing of the run is visible
};

// Bits of lcd_ClipImageArea, which numbers its edges in another order.
enum : uint8_t {
    LCD_AREA_CLIP_LEFT = 0x01,
    LCD_AREA_CLIP_TOP = 0x02,
    LCD_AREA_CLIP_RIGHT = 0x04,
    LCD_AREA_CLIP_BOTTOM = 0x08,
};

// Raster modes of the Ex slots; any other value leaves the pixel unchanged.
enum : uint8_t {
    LCDROP_COPY = 0,
    LCDROP_OR = 1,
    LCDROP_AND = 2,
    LCDROP_XOR = 3,
    LCDROP_NOT = 4,
};

// T_BITMAP::ubFormat.
enum : uint8_t {
    LCD_BITMAP_MONO = 0,  // 1 bit per pixel, rows of (width + 7) / 8 bytes, leftmost pixel in bit 7, set = white
    LCD_BITMAP_WEB = 2,   // one web-colour index per byte, rows of width bytes
    LCD_BITMAP_RLE = 6,   // run-length coded web-colour indexes (8-bpp areas only)
    LCD_BITMAP_FILE = 7,  // pData is a bitmap file image
};

// The whole circle for the octant mask of the circle slots.
enum : uint8_t { LCD_OCTANT_ALL = 0xFF };

// One image in memory. Copies share the buffer; only the creator destroys it.
// Coordinates are absolute pixels; the clip rectangle (inclusive edges) alone
// limits drawing and must lie inside the image.
typedef struct T_IMAGEAREA {
    uint8_t* pBuffer;
    uint16_t usWidth;
    uint16_t usHeight;
    uint8_t ubFormat;
    int16_t sClipLeft;
    int16_t sClipTop;
    int16_t sClipRight;
    int16_t sClipBottom;
    uint32_t ulParam;  // kept for the creator; never read here
    uint8_t ubParam;   // kept for the creator; never read here
} T_IMAGEAREA;

// One colour in every form the sets read: 1- and 8-bpp sets ubWebColorId,
// 16-bpp sets usRGB565. Web indexes 216..255 mean "no colour" to the 8-bpp set.
typedef struct T_COLOR {
    uint32_t ulRGB888;     // red 23..16, green 15..8, blue 7..0
    uint16_t usRGB565;     // red 15..11, green 10..5, blue 4..0
    uint8_t ubWebColorId;  // 36 x red level + 6 x green level + blue level, levels 0..5
} T_COLOR;

typedef struct T_BITMAP {
    uint16_t usWidth;
    uint16_t usHeight;
    uint8_t ubFormat;     // LCD_BITMAP_...
    uint8_t ubKeyEnable;  // non-zero: source bytes equal to ulKeyColor are not drawn
    uint32_t ulKeyColor;  // compared as a 32-bit number with the source byte
    const uint8_t* pData;
} T_BITMAP;

// One character's bitmap. Drawn with the pen at (x, y) it covers columns
// x + cOffsetX .. + ubBmpWidth - 1 and rows y + 1 - ubBmpHeight - cOffsetY ..
// y - cOffsetY. The six metric bytes lead the record, as font tables lay them out.
typedef struct T_GLYPH {
    int8_t cCellWidth;   // pen advance to the right
    int8_t cCellHeight;  // pen advance downwards
    uint8_t ubBmpWidth;
    uint8_t ubBmpHeight;
    int8_t cOffsetX;       // bitmap's left column relative to the pen
    int8_t cOffsetY;       // how far the bitmap's bottom row lies above the baseline
    const uint8_t* pBits;  // rows top first, (ubBmpWidth + 7) / 8 bytes each, bit 7 leftmost, set = ink
} T_GLYPH;

static_assert(offsetof(T_GLYPH, pBits) == 8, "font records hold the bitmap pointer at byte 8");

// One row of the primitive table: the drawing functions of one pixel format.
// Lengths run from the given coordinate (negative: ending there); lines leave
// out their end point; widths, heights and lengths are signed.
typedef struct T_DRAWAPI {
    uint32_t (*GetColorPaletteId)(const T_COLOR* colour);
    void (*SetColorPaletteId)(T_COLOR* colour, uint32_t value);
    void (*MergeColor)(T_COLOR* out, const T_COLOR* a, const T_COLOR* b, uint8_t weight);
    void (*DrawPoint)(const T_IMAGEAREA* area, int32_t x, int32_t y, const T_COLOR* colour, uint8_t alpha);
    void (*DrawPointEx)(const T_IMAGEAREA* area, int32_t x, int32_t y, const T_COLOR* colour, uint8_t mode);
    void (*DrawXLine)(const T_IMAGEAREA* area, int32_t x, int32_t y, int32_t length, const T_COLOR* colour,
                      uint8_t alpha);
    void (*DrawXLineEx)(const T_IMAGEAREA* area, int32_t x, int32_t y, int32_t length, const T_COLOR* colour,
                        uint8_t mode);
    void (*DrawXLineHatch)(const T_IMAGEAREA* area, int32_t x, int32_t y, int32_t length, const T_COLOR* colour,
                           uint8_t pattern);
    void (*DrawYLine)(const T_IMAGEAREA* area, int32_t x, int32_t y, int32_t length, const T_COLOR* colour,
                      uint8_t alpha);
    void (*DrawYLineEx)(const T_IMAGEAREA* area, int32_t x, int32_t y, int32_t length, const T_COLOR* colour,
                        uint8_t mode);
    void (*DrawYLineHatch)(const T_IMAGEAREA* area, int32_t x, int32_t y, int32_t length, const T_COLOR* colour,
                           uint8_t pattern);
    void (*DrawLine)(const T_IMAGEAREA* area, int32_t x0, int32_t y0, int32_t x1, int32_t y1, const T_COLOR* colour,
                     uint8_t thickness, uint8_t alpha);
    void (*DrawLineEx)(const T_IMAGEAREA* area, int32_t x0, int32_t y0, int32_t x1, int32_t y1, const T_COLOR* colour,
                       uint8_t mode);
    void (*DrawLineHatch)(const T_IMAGEAREA* area, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                          const T_COLOR* colour, uint8_t pattern);
    void (*DrawBoxLine)(const T_IMAGEAREA* area, int32_t x, int32_t y, int32_t width, int32_t height,
                        const T_COLOR* colour, uint8_t alpha);
    void (*DrawBoxLineEx)(const T_IMAGEAREA* area, int32_t x, int32_t y, int32_t width, int32_t height,
                          const T_COLOR* colour, uint8_t mode);
    void (*DrawBoxLineHatch)(const T_IMAGEAREA* area, int32_t x, int32_t y, int32_t width, int32_t height,
                             const T_COLOR* colour, uint8_t pattern);
    void (*DrawBoxFill)(const T_IMAGEAREA* area, int32_t x, int32_t y, int32_t width, int32_t height,
                        const T_COLOR* colour, uint8_t alpha);
    void (*DrawBoxFillEx)(const T_IMAGEAREA* area, int32_t x, int32_t y, int32_t width, int32_t height,
                          const T_COLOR* colour, uint8_t mode);
    void (*DrawCircle)(const T_IMAGEAREA* area, int32_t cx, int32_t cy, int32_t radius, const T_COLOR* colour,
                       uint8_t octants, uint8_t alpha);
    void (*DrawCircleEx)(const T_IMAGEAREA* area, int32_t cx, int32_t cy, int32_t radius, const T_COLOR* colour,
                         uint8_t octants, uint8_t mode);
    void (*DrawCircleHatch)(const T_IMAGEAREA* area, int32_t cx, int32_t cy, int32_t radius, const T_COLOR* colour,
                            uint8_t octants, uint8_t pattern);
    void (*DrawCircleFill)(const T_IMAGEAREA* area, int32_t cx, int32_t cy, int32_t radius, const T_COLOR* colour,
                           uint8_t octants, uint8_t alpha);
    void (*DrawCircleFillEx)(const T_IMAGEAREA* area, int32_t cx, int32_t cy, int32_t radius, const T_COLOR* colour,
                             uint8_t octants, uint8_t mode);
    void (*DrawBitmap)(const T_IMAGEAREA* area, int32_t x, int32_t y, const T_BITMAP* bitmap, uint8_t alpha);
    void (*DrawBitmapEx)(const T_IMAGEAREA* area, int32_t x, int32_t y, const T_BITMAP* bitmap, uint8_t mode);
    void (*DrawBitmapFill)(const T_IMAGEAREA* area, int32_t x, int32_t y, const T_BITMAP* bitmap, const T_COLOR* colour,
                           uint8_t alpha);
    void (*DrawBitmapFillEx)(const T_IMAGEAREA* area, int32_t x, int32_t y, const T_BITMAP* bitmap,
                             const T_COLOR* colour, uint8_t mode);
    uint8_t (*DrawGlyph)(const T_IMAGEAREA* area, int32_t x, int32_t y, const T_GLYPH* glyph, const T_COLOR* colour,
                         uint8_t alpha);
    uint8_t (*DrawGlyphWithClipping)(const T_IMAGEAREA* area, int32_t x, int32_t y, const T_GLYPH* glyph,
                                     const T_COLOR* colour, uint8_t alpha);
} T_DRAWAPI;

#endif
