/*
 * Creates, clears and frees the pixel buffers described by T_IMAGEAREA records, and picks the
 * drawing functions that fit a record's pixel format. Both create functions check their arguments,
 * fill the record through fillRecord and only then allocate, so a failed allocation leaves a
 * described image with a null buffer. The format code stored there later drives the row size, the
 * depth lookup and the draw table. Destroying an area sets the code to 0, which selects the null
 * set.
 */
#include "MiniLcd/lcd_image.h"

#include "MiniLcd/dis_malloc.h"
#include "MiniLcd/lcd_drawsets.h"
#include "klib/klib_string.h"

namespace {

const uint8_t kBitsPerPixel[LCD_FORMAT_COUNT] = {0, 1, 4, 8, 16, 24, 32};

// The search starts at the 1-bit code so that a depth of 0 cannot match entry 0, which leaves 0
// free to mean no such format.
uint8_t formatOfDepth(uint8_t bitsPerPixel) {
    for (uint8_t code = LCD_FORMAT_1BPP; code < LCD_FORMAT_COUNT; ++code)
        if (kBitsPerPixel[code] == bitsPerPixel) return code;
    return 0;
}

// The record's fields for a new image; the buffer is allocated by the caller.
void fillRecord(T_IMAGEAREA* area, uint16_t width, uint16_t height, uint8_t format, uint32_t param32, uint8_t param8) {
    // The old pointer is overwritten, not freed, so a live buffer must be released before its
    // record is filled again.
    area->pBuffer = nullptr;
    area->usWidth = width;
    area->usHeight = height;
    area->ubFormat = format;
    area->sClipLeft = 0;
    area->sClipTop = 0;
    // Clip edges are inclusive: a width of 320 gives 319, and 0 gives -1, an empty rectangle.
    area->sClipRight = (int16_t)(width - 1);
    area->sClipBottom = (int16_t)(height - 1);
    area->ulParam = param32;
    area->ubParam = param8;
}

uint32_t allocateBuffer(T_IMAGEAREA* area, uint32_t bytes) {
    area->pBuffer = static_cast<uint8_t*>(dis_malloc(bytes));
    return area->pBuffer ? LCD_OK : LCD_ERR_NO_MEMORY;
}

const T_DRAWAPI kNullSet = LCD_DRAWAPI_ROW(_NULL);
const T_DRAWAPI kSet1 = LCD_DRAWAPI_ROW(1);
const T_DRAWAPI kSet8 = LCD_DRAWAPI_ROW(8);
const T_DRAWAPI kSet16 = LCD_DRAWAPI_ROW(16);

// Indexed by format code.
const T_DRAWAPI* const sDrawApiTable[LCD_FORMAT_COUNT] = {
    &kNullSet, &kSet1, &kNullSet, &kSet8, &kSet16, &kNullSet, &kNullSet,
};

}  // namespace

uint32_t lcd_GetRowBytes(uint8_t format, uint16_t width) {
    switch (format) {
        case LCD_FORMAT_1BPP:
            return (width + 7u) / 8u;
        case LCD_FORMAT_4BPP:
            return (width + 1u) / 2u;
        case LCD_FORMAT_8BPP:
            return width;
        case LCD_FORMAT_16BPP:
            return width * 2u;
        case LCD_FORMAT_24BPP:
            return width * 3u;
        case LCD_FORMAT_32BPP:
            return width * 4u;
        default:
            return 0;
    }
}

uint32_t lcd_CreateImageArea(T_IMAGEAREA* area, uint16_t width, uint16_t height, uint8_t bitsPerPixel, uint32_t param32,
                             uint8_t param8) {
    if (!area) return LCD_ERR_ARGUMENT;
    const uint8_t format = formatOfDepth(bitsPerPixel);
    if (!format) return LCD_ERR_FORMAT;
    // Rows are addressed with 16-bit sizes and clip edges are 16-bit: beyond
    // either, drawing would wrap (and overrun the buffer).
    const uint32_t rowBytes = lcd_GetRowBytes(format, width);
    if (width > LCD_MAX_EXTENT || height > LCD_MAX_EXTENT || rowBytes > LCD_MAX_ROW_BYTES) return LCD_ERR_FORMAT;
    fillRecord(area, width, height, format, param32, param8);
    // Under the limits above the product is at most 65,535 x 32,767, which fits in 32 bits.
    return allocateBuffer(area, rowBytes * height);
}

uint32_t lcd_CreateImageArea1Inv(T_IMAGEAREA* area, uint16_t width, uint16_t height, uint32_t param32, uint8_t param8) {
    if (!area) return LCD_ERR_ARGUMENT;
    if (width > LCD_MAX_EXTENT || height > LCD_MAX_EXTENT) return LCD_ERR_FORMAT;
    fillRecord(area, width, height, LCD_FORMAT_1BPP, param32, param8);
    // Each column is padded to whole bytes: 10 x 20 pixels take 10 x 3 = 30 bytes, where rows
    // would take 2 x 20 = 40. The format code is the same for both layouts, so the caller must
    // remember which one the area has.
    return allocateBuffer(area, (uint32_t)width * ((height + 7u) / 8u));
}

uint32_t lcd_DestroyImageArea(T_IMAGEAREA* area) {
    if (!area) return LCD_ERR_ARGUMENT;
    if (area->pBuffer) dis_free(area->pBuffer);
    fillRecord(area, 0, 0, 0, 0, 0);
    // For zero sizes fillRecord leaves both edges at -1; they are set to 0 afterwards.
    area->sClipRight = 0;
    area->sClipBottom = 0;
    return LCD_OK;
}

uint32_t lcd_ClearImageArea(T_IMAGEAREA* area) {
    // Code 0 is refused, so clearing a destroyed area reports an argument error.
    if (!area || area->ubFormat < LCD_FORMAT_1BPP || area->ubFormat >= LCD_FORMAT_COUNT) return LCD_ERR_ARGUMENT;
    // A zero-size image or a missing buffer has nothing to fill: still success.
    klib_memset(area->pBuffer, 0, lcd_GetRowBytes(area->ubFormat, area->usWidth) * area->usHeight);
    return LCD_OK;
}

uint32_t lcd_GetRealBppValue(const T_IMAGEAREA* area) {
    if (!area || area->ubFormat >= LCD_FORMAT_COUNT) return 0;
    return kBitsPerPixel[area->ubFormat];
}

const T_DRAWAPI* lcd_GetDrawAPI(const T_IMAGEAREA* area) {
    return sDrawApiTable[area->ubFormat < LCD_FORMAT_COUNT ? area->ubFormat : 0];
}
