/*
 * Draws an uncompressed bitmap file straight into an 8- or 16-bpp image area. readHeader checks
 * the file and fills a FileLayout, draw picks the row loop for the pixel depth, drawRows clips and
 * finds the stored rows, and convertRow writes them in the area's format. lcd_DrawBitmapFileN also
 * checks rows and palette against the byte count before drawing; lcd_DrawBitmapFile relies on its
 * caller for a complete file.
 */
#include "MiniLcd/lcd_bitmapfile.h"

#include <string.h>

#include "MiniLcd/lcd_clip_p.h"
#include "MiniLcd/lcd_color_p.h"

namespace {

using lcdraster::narrow565;
using lcdraster::webIndexOf;

// Built from single bytes, so the fields may lie at any alignment and read the same on a host of
// either byte order.
uint16_t le16(const uint8_t* p) { return (uint16_t)(p[0] | p[1] << 8); }
uint32_t le32(const uint8_t* p) {
    return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}

struct FileLayout {
    uint32_t dataOffset;
    uint32_t width, height;  // the low 16 bits of the header's fields
    uint32_t depth;
    uint32_t stride;  // bytes of one stored row, padded to 4
};

// Rows are padded to a multiple of 4 bytes: at width 5, 8 bits give 8 bytes and 24 bits give 15
// padded to 16. Rows of 32 bits need no padding.
uint32_t strideOf(uint32_t depth, uint32_t width) {
    switch (depth) {
        case 8:
            return (width + 3) / 4 * 4;
        case 16:
            return (width + 1) / 2 * 4;
        case 24:
            return (3 * width + 3) / 4 * 4;
        default:
            return 4 * width;
    }
}

// The header checks, in their order.
uint32_t readHeader(const T_IMAGEAREA* area, const uint8_t* f, uint8_t alpha, FileLayout& out) {
    if (f[0] != 0x42 || f[1] != 0x4D) return LCD_ERR_BAD_DATA;
    if (le16(f + 6) != 0 || le16(f + 8) != 0) return LCD_ERR_BAD_DATA;
    if (le32(f + 14) != 40) return LCD_ERR_BAD_DATA;
    if (le16(f + 26) != 1) return LCD_ERR_BAD_DATA;
    if (le32(f + 30) != 0) return LCD_ERR_FORMAT;
    const uint32_t depth = le16(f + 28);
    if (depth != 1 && depth != 4 && depth != 8 && depth != 16 && depth != 24 && depth != 32) return LCD_ERR_FORMAT;
    if (area->ubFormat != LCD_FORMAT_8BPP && area->ubFormat != LCD_FORMAT_16BPP) return LCD_ERR_FORMAT;
    if (alpha != 255) return LCD_ERR_FORMAT;
    if (depth == 1 || depth == 4) return LCD_ERR_FORMAT;  // pass the header check, but are not drawn
    out.dataOffset = le32(f + 10);
    // With 16 bits a stride is at most 4 x 65535 bytes, so strideOf cannot overflow.
    out.width = le32(f + 18) & 0xFFFF;
    out.height = le32(f + 22) & 0xFFFF;
    out.depth = depth;
    out.stride = strideOf(depth, out.width);
    return LCD_OK;
}

// The file's own pixel as 8-bit red, green, blue.
struct Rgb {
    uint8_t r, g, b;
};

template <uint32_t Depth>
Rgb sourcePixel(const uint8_t* file, const uint8_t* row, uint32_t col) {
    if (Depth == 8) {
        // The palette follows the header directly, four bytes an entry in the order blue, green,
        // red; the fourth is not used.
        const uint8_t* entry = file + LCD_BMP_HEADER_BYTES + 4u * row[col];
        return {entry[2], entry[1], entry[0]};
    }
    if (Depth == 16) {
        const uint16_t v = le16(row + 2 * col);
        // The bits missing from each channel become 0, so 0xFFFF gives 248, 252, 248.
        return {(uint8_t)((v >> 8) & 0xF8), (uint8_t)((v >> 3) & 0xFC), (uint8_t)((v & 0x1F) << 3)};
    }
    // Steps 3 or 4 bytes a pixel; at 32 bits the fourth byte is ignored.
    const uint8_t* p = row + (Depth / 8) * col;
    return {p[2], p[1], p[0]};
}

template <uint32_t Depth>
void convertRow(const T_IMAGEAREA* area, const uint8_t* file, const uint8_t* row, uint32_t col, int64_t x, int64_t y,
                int64_t w) {
    if (area->ubFormat == LCD_FORMAT_16BPP) {
        // The area's rows are usWidth pixels apart, with no padding between them.
        uint16_t* dst = reinterpret_cast<uint16_t*>(area->pBuffer) + (size_t)y * area->usWidth + (size_t)x;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
        if (Depth == 16) {
            memcpy(dst, row + 2 * col, (size_t)w * 2);  // the file's RGB565 is the pixel itself
            return;
        }
#endif
        for (int64_t j = 0; j < w; ++j) {
            if (Depth == 16) {
                dst[j] = le16(row + 2 * (col + j));
            } else {
                const Rgb c = sourcePixel<Depth>(file, row, col + (uint32_t)j);
                dst[j] = narrow565(c.r, c.g, c.b);
            }
        }
        return;
    }
    uint8_t* dst = area->pBuffer + (size_t)y * area->usWidth + (size_t)x;
    for (int64_t j = 0; j < w; ++j) {
        const Rgb c = sourcePixel<Depth>(file, row, col + (uint32_t)j);
        dst[j] = webIndexOf(c.r, c.g, c.b);
    }
}

template <uint32_t Depth>
void drawRows(const T_IMAGEAREA* area, int32_t x, int32_t y, const uint8_t* file, const FileLayout& layout) {
    int64_t cx = x, w = layout.width, cy = y, h = layout.height;
    // The two calls cut cx, w, cy and h in place, and the single | makes both of them run.
    if ((lcdraster::clipSpanX(area, cx, w) | lcdraster::clipSpanY(area, cy, h)) & LCD_CLIP_OUT) return;
    for (int64_t k = 0; k < h; ++k) {
        const uint64_t imageRow = (uint64_t)(cy - y + k);
        // Rows are stored bottom-up. For a height of 10 drawn at y = -3 and clipped at 0, the
        // first visible image row is 3, which is stored row 10 - 1 - 3 = 6.
        const uint8_t* stored = file + layout.dataOffset + (size_t)(layout.height - 1 - imageRow) * layout.stride;
        convertRow<Depth>(area, file, stored, (uint32_t)(cx - x), cx, cy + k, w);
    }
}

void draw(const T_IMAGEAREA* area, int32_t x, int32_t y, const uint8_t* file, const FileLayout& layout) {
    switch (layout.depth) {
        case 8:
            return drawRows<8>(area, x, y, file, layout);
        case 16:
            return drawRows<16>(area, x, y, file, layout);
        case 24:
            return drawRows<24>(area, x, y, file, layout);
        // Only 32 is left here, since readHeader lets no other depth through.
        default:
            return drawRows<32>(area, x, y, file, layout);
    }
}

// The rows and, at 8 bits, every pixel's palette entry lie within the file.
bool holdsItsPixels(const uint8_t* file, uint32_t bytes, const FileLayout& layout) {
    // Summed in 64 bits, because a large dataOffset could wrap a 32-bit sum round to a small value
    // that passes.
    if ((uint64_t)layout.dataOffset + (uint64_t)layout.height * layout.stride > bytes) return false;
    if (layout.depth != 8) return true;
    // Pixel data at offset 118 leaves room for (118 - 54) / 4 = 16 entries, so a pixel value of 16
    // is refused.
    const uint32_t entries =
        layout.dataOffset > LCD_BMP_HEADER_BYTES ? (layout.dataOffset - LCD_BMP_HEADER_BYTES) / 4 : 0;
    // An 8-bit index cannot pass 255, so a full palette needs no scan of the pixels.
    if (entries >= 256) return true;
    for (uint32_t r = 0; r < layout.height; ++r) {
        const uint8_t* row = file + layout.dataOffset + (size_t)r * layout.stride;
        // Stops at the width, so the padding bytes may hold any value.
        for (uint32_t j = 0; j < layout.width; ++j)
            if (row[j] >= entries) return false;
    }
    return true;
}

}  // namespace

uint32_t lcd_DrawBitmapFile(const T_IMAGEAREA* area, int32_t x, int32_t y, const uint8_t* file, uint8_t alpha) {
    if (!area || !file) return LCD_ERR_ARGUMENT;
    FileLayout layout;
    const uint32_t status = readHeader(area, file, alpha, layout);
    if (status != LCD_OK) return status;
    draw(area, x, y, file, layout);
    return LCD_OK;
}

uint32_t lcd_DrawBitmapFileN(const T_IMAGEAREA* area, int32_t x, int32_t y, const uint8_t* file, uint32_t bytes,
                             uint8_t alpha) {
    if (!area || !file) return LCD_ERR_ARGUMENT;
    // Comes before readHeader, which reads header fields without knowing the file's size.
    if (bytes < LCD_BMP_HEADER_BYTES) return LCD_ERR_BAD_DATA;
    FileLayout layout;
    const uint32_t status = readHeader(area, file, alpha, layout);
    if (status != LCD_OK) return status;
    if (!holdsItsPixels(file, bytes, layout)) return LCD_ERR_BAD_DATA;
    draw(area, x, y, file, layout);
    return LCD_OK;
}
