#include "MiniLcd/BitmapData.h"

#include "MiniLcd/minilcd_types.h"
#include "klib/klib_heap.h"

namespace MINILCD {

namespace {

// Red, green, blue of the 16 colours of 4 bits per pixel.
const uint32_t kPalette16[16] = {0x000000, 0xFFFFFF, 0x808080, 0xC0C0C0, 0x800000, 0xFF0000, 0x808000, 0xFFFF00,
                                 0x008000, 0x00FF00, 0x008080, 0x00FFFF, 0x000080, 0x0000FF, 0x800080, 0xFF00FF};

// Unpadded row bytes; 0 for an unsupported depth.
uint64_t dibRowBytes(int64_t width, int32_t bpp) {
    switch (bpp) {
        case 1:
            return (uint64_t)(width + 7) / 8;
        case 4:
            return (uint64_t)(width + 1) / 2;
        case 8:
            return (uint64_t)width;
        case 15:
        case 16:
            return 2 * (uint64_t)width;
        case 24:
            return 3 * (uint64_t)width;
        case 32:
            return 4 * (uint64_t)width;
        default:
            return 0;
    }
}

bool supportedDepth(int32_t bpp) {
    return bpp == 1 || bpp == 4 || bpp == 8 || bpp == 15 || bpp == 16 || bpp == 24 || bpp == 32;
}

void setEntry(uint8_t* entry, uint32_t rgb) {
    entry[0] = (uint8_t)rgb;
    entry[1] = (uint8_t)(rgb >> 8);
    entry[2] = (uint8_t)(rgb >> 16);
    entry[3] = 0;
}

}  // namespace

BitmapData::~BitmapData() { KLIB::ReleaseStorage(block_); }

int32_t BitmapData::create(int32_t width, int32_t height, int32_t bpp) {
    if (initialized_) return MINILCD_OK;
    if (!supportedDepth(bpp)) return MINILCD_E_NOT_FOUND;
    if (width < 0 || height < 0) return MINILCD_E_RANGE;
    const uint64_t palette = bpp <= 8 ? 4u << bpp : (bpp <= 16 ? 12 : 0);
    const uint64_t row = (dibRowBytes(width, bpp) + 3) / 4 * 4;
    const uint64_t pixels = row * (uint64_t)height;
    const uint64_t total = headerSize_ + palette + pixels;
    if (total > KLIB::STORAGE_MAX_PAYLOAD) return MINILCD_E_NO_MEMORY;
    block_ = static_cast<uint8_t*>(KLIB::AllocateStorage(0, (unsigned int)total, "BitmapData"));
    if (!block_) return MINILCD_E_NO_MEMORY;
    header_ = block_;
    paletteSize_ = (uint32_t)palette;
    pixelSize_ = (uint32_t)pixels;
    palette_ = palette ? block_ + headerSize_ : nullptr;
    pixels_ = block_ + headerSize_ + palette;

    set4Byte(header_ + 0, headerSize_);
    set4Byte(header_ + 4, (uint32_t)width);
    set4Byte(header_ + 8, (uint32_t)-height);  // negative: top row first
    set2Byte(header_ + 12, 1);
    set2Byte(header_ + 14, (uint16_t)bpp);
    set4Byte(header_ + 16, (bpp == 15 || bpp == 16) ? 3 : 0);

    switch (bpp) {
        case 1:
            setEntry(palette_ + 4, 0xFFFFFF);
            break;
        case 4:
            for (uint32_t i = 0; i < 16; ++i) setEntry(palette_ + 4 * i, kPalette16[i]);
            break;
        case 8: {
            static const uint8_t kLevels[6] = {0, 51, 102, 153, 204, 255};
            for (uint32_t i = 0; i < 216; ++i)
                setEntry(palette_ + 4 * i,
                         (uint32_t)kLevels[i / 36] << 16 | (uint32_t)kLevels[i / 6 % 6] << 8 | kLevels[i % 6]);
            break;
        }
        case 15:
            set4Byte(palette_ + 0, 0x7C00);
            set4Byte(palette_ + 4, 0x03E0);
            set4Byte(palette_ + 8, 0x001F);
            break;
        case 16:
            set4Byte(palette_ + 0, 0xF800);
            set4Byte(palette_ + 4, 0x07E0);
            set4Byte(palette_ + 8, 0x001F);
            break;
        default:
            break;
    }
    initialized_ = true;
    return MINILCD_OK;
}

int32_t BitmapData::getFileData(const uint8_t** data, uint32_t* size) const {
    if (!data || !size) return MINILCD_E_RANGE;
    *data = block_;
    *size = block_ ? headerSize_ + paletteSize_ + pixelSize_ : 0;
    return MINILCD_OK;
}

int32_t BitmapData::getWidth() const { return header_ ? (int32_t)get4Byte(header_ + 4) : 0; }

int32_t BitmapData::getHeight() const { return header_ ? -(int32_t)get4Byte(header_ + 8) : 0; }

int32_t BitmapData::setPalette(uint32_t index, uint8_t red, uint8_t green, uint8_t blue) {
    if (!header_) return MINILCD_E_UNSUPPORTED;
    const uint32_t bpp = get2Byte(header_ + 14);
    if (bpp > 8 || index >= (1u << bpp)) return MINILCD_E_UNSUPPORTED;
    setEntry(palette_ + 4 * index, (uint32_t)red << 16 | (uint32_t)green << 8 | blue);
    return MINILCD_OK;
}

void BitmapData::set4Byte(uint8_t* p, uint32_t value) {
    p[0] = (uint8_t)value;
    p[1] = (uint8_t)(value >> 8);
    p[2] = (uint8_t)(value >> 16);
    p[3] = (uint8_t)(value >> 24);
}

void BitmapData::set2Byte(uint8_t* p, uint16_t value) {
    p[0] = (uint8_t)value;
    p[1] = (uint8_t)(value >> 8);
}

uint32_t BitmapData::get4Byte(const uint8_t* p) {
    return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}

uint16_t BitmapData::get2Byte(const uint8_t* p) { return (uint16_t)(p[0] | p[1] << 8); }

}  // namespace MINILCD

