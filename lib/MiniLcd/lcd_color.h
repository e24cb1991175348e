// Colours of the raster layer: the 216-colour web cube and its tables, and the
// constructors of T_COLOR.
#ifndef MINILCD_LCD_COLOR_H
#define MINILCD_LCD_COLOR_H

#include <stdint.h>

#include <array>

#include "MiniLcd/lcd_types.h"

// 8-bit intensity to the nearest web level 0..5 (multiples of 51).
extern const std::array<uint8_t, 256> ubDepth256to6;
// Web level to intensity: 0, 51, 102, 153, 204, 255.
extern const std::array<uint8_t, 6> ubDepth6to256;
// Red, green and blue levels of each web index 0..215.
extern const std::array<std::array<uint8_t, 3>, 216> ubSplitWebColor;

enum : uint8_t {
    LCD_WEB_BLACK = 0,
    LCD_WEB_RED = 180,
    LCD_WEB_WHITE = 215,
    LCD_WEB_COLOR_COUNT = 216,  // indexes from here on carry no colour
};

// Fills all three forms from 8-bit channels: RGB888 as given, RGB565 by
// dropping low bits, the web index from the nearest levels. 0; 0x80000001 for null.
uint32_t lcd_MakeColor(T_COLOR* colour, uint8_t red, uint8_t green, uint8_t blue);
// Stores the three forms as given, without checking that they agree.
uint32_t lcd_MakeColorEx(T_COLOR* colour, uint32_t rgb888, uint16_t rgb565, uint8_t webColorId);

#endif
