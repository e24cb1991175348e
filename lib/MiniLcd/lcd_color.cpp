/*
 * Builds the web-cube tables with constexpr functions, so they hold their values before dynamic
 * initialisation, and fills the three forms of a T_COLOR, taking the web index from the intensity
 * table.
 */
#include "MiniLcd/lcd_color.h"

namespace {

constexpr std::array<uint8_t, 256> levelsOfIntensities() {
    std::array<uint8_t, 256> t{};
    // Adding 25 rounds to the nearest level: 25 gives 50 / 51 = 0, 26 gives 1, and 255 gives 280 /
    // 51 = 5.
    for (int i = 0; i < 256; ++i) t[i] = (uint8_t)((i + 25) / 51);  // nearest multiple of 51
    return t;
}

constexpr std::array<std::array<uint8_t, 3>, 216> levelsOfIndexes() {
    std::array<std::array<uint8_t, 3>, 216> t{};
    for (int i = 0; i < 216; ++i) t[i] = {(uint8_t)(i / 36), (uint8_t)(i / 6 % 6), (uint8_t)(i % 6)};
    return t;
}

}  // namespace

const std::array<uint8_t, 256> ubDepth256to6 = levelsOfIntensities();
const std::array<uint8_t, 6> ubDepth6to256 = {0, 51, 102, 153, 204, 255};
const std::array<std::array<uint8_t, 3>, 216> ubSplitWebColor = levelsOfIndexes();

uint32_t lcd_MakeColor(T_COLOR* colour, uint8_t red, uint8_t green, uint8_t blue) {
    if (!colour) return LCD_ERR_ARGUMENT;
    colour->ulRGB888 = (uint32_t)red << 16 | (uint32_t)green << 8 | blue;
    colour->usRGB565 = (uint16_t)((red & 0xF8) << 8 | (green & 0xFC) << 3 | blue >> 3);
    // The levels are base-6 digits, so the largest index is 180 + 30 + 5 = 215 and fits a byte.
    colour->ubWebColorId = (uint8_t)(36 * ubDepth256to6[red] + 6 * ubDepth256to6[green] + ubDepth256to6[blue]);
    return LCD_OK;
}

uint32_t lcd_MakeColorEx(T_COLOR* colour, uint32_t rgb888, uint16_t rgb565, uint8_t webColorId) {
    if (!colour) return LCD_ERR_ARGUMENT;
    colour->ulRGB888 = rgb888;
    colour->usRGB565 = rgb565;
    colour->ubWebColorId = webColorId;
    return LCD_OK;
}
