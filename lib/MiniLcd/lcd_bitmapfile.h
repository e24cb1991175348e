// Uncompressed bitmap files (a 40-byte information header, rows bottom-up,
// 8-, 16-, 24- or 32-bit pixels) drawn whole into 8- and 16-bpp image areas,
// without mixing. The 8- and 16-bpp DrawBitmap slots call lcd_DrawBitmapFile
// for a bitmap of format 7 without a key.
#ifndef MINILCD_LCD_BITMAPFILE_H
#define MINILCD_LCD_BITMAPFILE_H

#include <stdint.h>

#include "MiniLcd/lcd_types.h"

enum : uint32_t { LCD_BMP_HEADER_BYTES = 54 };

// Draws the file image with its top-left corner at (x, y). The image must hold
// its header, the palette its indexes use and all its rows: only a pointer is
// given. 0 (also when nothing is visible); 0x80000005 for a bad signature, a
// reserved field not 0, an information header not of 40 bytes or planes not 1;
// 0x80000003 for compression, an area not of 8 or 16 bpp, alpha not 255, or
// bits per pixel other than 8, 16, 24, 32. The area is unchanged unless 0 is returned.
uint32_t lcd_DrawBitmapFile(const T_IMAGEAREA* area, int32_t x, int32_t y, const uint8_t* file, uint8_t alpha);

// The same for a file of bytes bytes from outside. Before anything is drawn it
// also answers 0x80000005 for a file shorter than its header, its palette or
// its rows, and for an 8-bit pixel past the palette, which ends where the
// pixel data begins (256 entries at most). 0x80000001 for a null area or file.
uint32_t lcd_DrawBitmapFileN(const T_IMAGEAREA* area, int32_t x, int32_t y, const uint8_t* file, uint32_t bytes,
                             uint8_t alpha);

#endif
