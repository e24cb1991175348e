#include "MiniLcd/BitmapRegion.h"

#include "MiniLcd/lcd_drawsets.h"
#include "MiniLcd/lcd_image.h"
#include "klib/klib_heap.h"
#include "klib/klib_string.h"

namespace MINILCD {

namespace {

uint16_t big16(const uint8_t* p) { return (uint16_t)(p[0] << 8 | p[1]); }

}  // namespace

BitmapRegion::~BitmapRegion() { KLIB::ReleaseStorage(buffer_); }

int32_t BitmapRegion::makeBuffer(uint16_t width, uint16_t height) {
    if (buffer_) return MINILCD_E_TWICE;
    uint64_t bytes = WIRE_BITMAP_HEADER + (uint64_t)width * height;
    if (bytes > WIRE_BITMAP_MAX) bytes = WIRE_BITMAP_MAX;
    buffer_ = static_cast<uint8_t*>(KLIB::AllocateStorage(0, (unsigned int)bytes, "uint8_t"));
    capacity_ = buffer_ ? (uint32_t)bytes : 0;
    return buffer_ ? MINILCD_OK : MINILCD_E_NO_MEMORY;
}

int32_t BitmapRegion::drawBitmap(uint16_t offset, const uint8_t* data, unsigned long length) {
    if (!isAttached()) return MINILCD_E_NOT_READY;
    T_IMAGEAREA area;
    if (frame_->getImageArea(area) != MINILCD_OK) return MINILCD_E_RANGE;
    if (!data || length == 0) return MINILCD_OK;
    if (!buffer_) return MINILCD_E_NOT_READY;
    if (offset == 0) received_ = 0;
    if (offset != received_ || length > capacity_ - offset) return drop(MINILCD_E_RANGE);
    klib_memncpy(buffer_ + offset, data, (uint32_t)length);
    received_ += (uint32_t)length;
    if (received_ < WIRE_BITMAP_HEADER) return MINILCD_OK;

    // Checked as soon as the header is in, so a bad bitmap is refused early.
    const uint32_t width = big16(buffer_), height = big16(buffer_ + 2), format = buffer_[4];
    const uint32_t pixelBytes = big16(buffer_ + 7);
    uint64_t expected;
    switch (format) {
        case LCD_BITMAP_MONO:
            expected = (uint64_t)(width + 7) / 8 * height;
            break;
        case LCD_BITMAP_WEB:
            expected = (uint64_t)width * height;
            break;
        case LCD_BITMAP_RLE:
            expected = pixelBytes;
            break;
        default:
            return drop(MINILCD_E_RANGE);
    }
    if (width == 0 || height == 0 || pixelBytes == 0 || pixelBytes != expected ||
        (buffer_[5] && format != LCD_BITMAP_WEB) ||
        WIRE_BITMAP_HEADER + pixelBytes > capacity_ || received_ > WIRE_BITMAP_HEADER + pixelBytes)
        return drop(MINILCD_E_RANGE);
    if (received_ < WIRE_BITMAP_HEADER + pixelBytes) return MINILCD_OK;
    received_ = 0;
    return drawWhole(pixelBytes);
}

int32_t BitmapRegion::drawWhole(uint32_t pixelBytes) {
    T_IMAGEAREA area;
    if (!regionArea(area)) return MINILCD_E_RANGE;
    T_BITMAP bitmap;
    bitmap.usWidth = big16(buffer_);
    bitmap.usHeight = big16(buffer_ + 2);
    bitmap.ubFormat = buffer_[4];
    bitmap.ubKeyEnable = buffer_[5] ? 1 : 0;
    bitmap.ulKeyColor = buffer_[6];
    bitmap.pData = buffer_ + WIRE_BITMAP_HEADER;
    const uint32_t bpp = lcd_GetRealBppValue(&area);
    if (bitmap.ubFormat == LCD_BITMAP_RLE) {
        if (bpp != 8) return MINILCD_E_UNSUPPORTED;
        if (lcd_DrawBitmapRle8N(&area, x_, y_, &bitmap, pixelBytes, 255) != LCD_OK) return MINILCD_E_RANGE;
    } else {
        // The 1-bit sets show web-colour bitmaps only.
        if (bpp == 1 && bitmap.ubFormat != LCD_BITMAP_WEB) return MINILCD_E_UNSUPPORTED;
        lcd_GetDrawAPI(&area)->DrawBitmap(&area, x_, y_, &bitmap, 255);
    }
    update();
    return MINILCD_OK;
}

}  // namespace MINILCD
