// Pixel conversions the sets and the bitmap files share.
#ifndef MINILCD_LCD_COLOR_P_H
#define MINILCD_LCD_COLOR_P_H

#include <stdint.h>

#include <array>

#include "MiniLcd/lcd_color.h"

namespace lcdraster {

inline bool hasWebColor(uint32_t index) { return index < LCD_WEB_COLOR_COUNT; }

inline uint16_t narrow565(uint32_t red, uint32_t green, uint32_t blue) {
    return (uint16_t)((red & 0xF8) << 8 | (green & 0xFC) << 3 | (blue & 0xFF) >> 3);
}

inline uint8_t webIndexOf(uint8_t red, uint8_t green, uint8_t blue) {
    return (uint8_t)(36 * ubDepth256to6[red] + 6 * ubDepth256to6[green] + ubDepth256to6[blue]);
}

// The intensity of channel c (0 red, 1 green, 2 blue) of a web index 0..215.
inline uint8_t webIntensity(uint8_t index, int c) { return ubDepth6to256[ubSplitWebColor[index][c]]; }

// RGB565 of every byte as a web index; bytes without a web colour give black.
struct Web565Table {
    std::array<uint16_t, 256> value;
    constexpr Web565Table() : value() {
        const uint8_t intensity[6] = {0, 51, 102, 153, 204, 255};
        for (int i = 0; i < 216; ++i)
            value[i] = (uint16_t)((intensity[i / 36] & 0xF8) << 8 | (intensity[i / 6 % 6] & 0xFC) << 3 |
                                  intensity[i % 6] >> 3);
    }
};
inline constexpr Web565Table kWeb565{};

inline uint16_t web565(uint8_t index) { return kWeb565.value[index]; }

}  // namespace lcdraster

#endif
