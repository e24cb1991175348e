// An uncompressed bitmap in memory as a packed device-independent bitmap: a
// 40-byte header, the palette or bit masks, and rows stored top row first.
#ifndef MINILCD_BITMAPDATA_H
#define MINILCD_BITMAPDATA_H

#include <stdint.h>

namespace MINILCD {

class BitmapData {
public:
    BitmapData() = default;
    virtual ~BitmapData();
    BitmapData(const BitmapData&) = delete;
    BitmapData& operator=(const BitmapData&) = delete;

    // Builds the zeroed block with its header and palette; 0 without change
    // once built. 0x80000001 for a negative side; 0x80000004 for a depth
    // other than 1, 4, 8, 15, 16, 24, 32; 0x80000003 for a block above
    // 16,777,215 bytes or no memory.
    int32_t create(int32_t width, int32_t height, int32_t bpp);
    // The block and its size; 0x80000001 for a null out pointer.
    int32_t getFileData(const uint8_t** data, uint32_t* size) const;
    int32_t getWidth() const;
    int32_t getHeight() const;
    bool isInitialized() const { return initialized_; }
    // Entry index of a palette of 2, 16 or 256 colours; 0x80000002 otherwise.
    int32_t setPalette(uint32_t index, uint8_t red, uint8_t green, uint8_t blue);

    uint8_t* getPixels() const { return pixels_; }

    static void set4Byte(uint8_t* p, uint32_t value);
    static void set2Byte(uint8_t* p, uint16_t value);
    static uint32_t get4Byte(const uint8_t* p);
    static uint16_t get2Byte(const uint8_t* p);

private:
    bool initialized_ = false;
    uint8_t* block_ = nullptr;
    uint8_t* header_ = nullptr;
    uint8_t* palette_ = nullptr;
    uint8_t* pixels_ = nullptr;
    uint32_t headerSize_ = 40;
    uint32_t paletteSize_ = 0;
    uint32_t pixelSize_ = 0;
};

}  // namespace MINILCD

#endif
