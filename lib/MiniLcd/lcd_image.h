// Image areas: creation, clearing and destruction, and the primitive table
// row for an area's pixel format.
#ifndef MINILCD_LCD_IMAGE_H
#define MINILCD_LCD_IMAGE_H

#include <stdint.h>

#include "MiniLcd/lcd_types.h"

// Largest width or height: the clip edges are signed 16-bit.
enum : uint32_t { LCD_MAX_EXTENT = 32767, LCD_MAX_ROW_BYTES = 65535 };

// Bytes of one row of the format (0 for an unknown code).
uint32_t lcd_GetRowBytes(uint8_t format, uint16_t width);

// Fills the record for width x height at 1, 4, 8, 16, 24 or 32 bits per pixel,
// clip rectangle the whole image, and allocates its zero-filled buffer.
// 0; 0x80000001 for a null record; 0x80000003, record untouched, for another
// depth, a width or height above 32,767 or a row above 65,535 bytes;
// 0x80000004 with the record filled and no buffer when the buffer cannot be
// had (zero size, above 0xFFFFFF bytes, no memory).
uint32_t lcd_CreateImageArea(T_IMAGEAREA* area, uint16_t width, uint16_t height, uint8_t bitsPerPixel, uint32_t param32,
                             uint8_t param8);
// As lcd_CreateImageArea at 1 bit per pixel, with the buffer sized for the
// column-ordered set (lcd_..1Inv): width columns of (height + 7) / 8 bytes.
// lcd_ClearImageArea sizes by rows; such an area is cleared with a black
// lcd_DrawBoxFill1Inv over the whole image.
uint32_t lcd_CreateImageArea1Inv(T_IMAGEAREA* area, uint16_t width, uint16_t height, uint32_t param32, uint8_t param8);
// Frees the buffer and zeroes every field. 0; 0x80000001 for a null record.
uint32_t lcd_DestroyImageArea(T_IMAGEAREA* area);
// Zeroes row size x height bytes. 0 (also when there is nothing to fill);
// 0x80000001 for a null record or a format code outside 1..6.
uint32_t lcd_ClearImageArea(T_IMAGEAREA* area);
// 1, 4, 8, 16, 24 or 32 for format codes 1..6; 0 otherwise and for null.
uint32_t lcd_GetRealBppValue(const T_IMAGEAREA* area);
// The primitive table row of the area's format; the null set for codes 0, 2,
// 5, 6 and 7 on. The area must not be null.
const T_DRAWAPI* lcd_GetDrawAPI(const T_IMAGEAREA* area);

#endif
