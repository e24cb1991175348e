// What the mini-LCD fuzz targets share: an image area with a known pattern
// and a clip rectangle inside it, and the checks that a drawing call wrote
// nothing outside the rectangle and nothing at all when it refused.
#ifndef FUZZ_FUZZ_MINILCD_AREA_H
#define FUZZ_FUZZ_MINILCD_AREA_H

#include <stdint.h>
#include <string.h>

#include <vector>

#include "MiniLcd/lcd_image.h"
#include "fuzz_byte_reader.h"

namespace fuzzminilcd {

class PatternArea {
public:
    // clip: four 3-bit insets from the edges.
    PatternArea(uint16_t width, uint16_t height, uint8_t bpp, uint16_t clip) {
        fuzzinput::check(lcd_CreateImageArea(&area_, width, height, bpp, 0, 0) == LCD_OK);
        bytes_ = lcd_GetRowBytes(area_.ubFormat, width) * height;
        for (uint32_t i = 0; i < bytes_; ++i) area_.pBuffer[i] = (uint8_t)(i * 37 + 11);
        area_.sClipLeft = (int16_t)(clip & 7);
        area_.sClipTop = (int16_t)(clip >> 3 & 7);
        area_.sClipRight = (int16_t)(width - 1 - (clip >> 6 & 7));
        area_.sClipBottom = (int16_t)(height - 1 - (clip >> 9 & 7));
        before_.assign(area_.pBuffer, area_.pBuffer + bytes_);
    }
    ~PatternArea() { lcd_DestroyImageArea(&area_); }
    PatternArea(const PatternArea&) = delete;
    PatternArea& operator=(const PatternArea&) = delete;

    T_IMAGEAREA* area() { return &area_; }

    bool unchanged() const { return memcmp(before_.data(), area_.pBuffer, bytes_) == 0; }
    bool sameAs(const PatternArea& other) const { return memcmp(other.area_.pBuffer, area_.pBuffer, bytes_) == 0; }

    // Every pixel outside the clip rectangle is as it was (its bit at 1 bpp, its bytes else).
    bool untouchedOutsideClip() const {
        const uint32_t pixelBytes = area_.ubFormat == LCD_FORMAT_16BPP ? 2 : 1;
        const uint32_t rowBytes = lcd_GetRowBytes(area_.ubFormat, area_.usWidth);
        for (int y = 0; y < area_.usHeight; ++y)
            for (int x = 0; x < area_.usWidth; ++x) {
                if (x >= area_.sClipLeft && x <= area_.sClipRight && y >= area_.sClipTop && y <= area_.sClipBottom)
                    continue;
                if (area_.ubFormat == LCD_FORMAT_1BPP) {
                    const uint32_t at = (uint32_t)y * rowBytes + (uint32_t)x / 8;
                    if ((before_[at] ^ area_.pBuffer[at]) & (0x80 >> (x % 8))) return false;
                    continue;
                }
                const uint32_t at = ((uint32_t)y * area_.usWidth + (uint32_t)x) * pixelBytes;
                if (memcmp(before_.data() + at, area_.pBuffer + at, pixelBytes) != 0) return false;
            }
        return true;
    }

private:
    T_IMAGEAREA area_;
    uint32_t bytes_ = 0;
    std::vector<uint8_t> before_;
};

}  // namespace fuzzminilcd

#endif
