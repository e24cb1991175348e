// A region that shows a bitmap with its top-left corner at the region's.
// Bitmaps arrive as bytes, whole or in pieces by offset, in the wire form:
//   0  width, 2 bytes        2  height, 2 bytes       4  format: 0 one bit a
//   pixel (rows of (width + 7) / 8 bytes, bit 7 leftmost, set = white), 2 one
//   web-colour index a pixel, 6 run-length coded web-colour indexes
//   5  key flag (web-colour bitmaps only; non-zero: pixels equal to the key
//      byte are not drawn)
//   6  key byte              7  pixel byte count, 2 bytes
//   9  the pixel bytes
// multi-byte numbers big-endian. The pieces are gathered into a buffer made
// with the region, and the bitmap is drawn once its last byte is in.
#ifndef MINILCD_BITMAPREGION_H
#define MINILCD_BITMAPREGION_H

#include "MiniLcd/Region.h"

namespace MINILCD {

enum : uint32_t {
    WIRE_BITMAP_HEADER = 9,
    WIRE_BITMAP_MAX = 65536,  // the most bytes a bitmap can be addressed by (16-bit offsets)
};

class BitmapRegion : public Region {
public:
    BitmapRegion() = default;
    ~BitmapRegion() override;

    // Takes length bytes of a wire bitmap at offset (offset 0 begins a new
    // one; a piece must follow the bytes already taken) and draws the bitmap
    // when it is complete. 0 with nothing done for no bytes. 0x80000001, the
    // bitmap dropped, for a piece out of order or beyond the buffer, a header
    // that is no wire bitmap (unknown format, zero side, a pixel count that
    // does not match the size or does not fit) or a run-length stream that
    // ends early; 0x80000002 for a format the layer's pixels cannot show (only
    // web-colour bitmaps at 1 bit per pixel, run-length ones only at 8);
    // 0x80000005 without a buffer.
    int32_t drawBitmap(uint16_t offset, const uint8_t* data, unsigned long length) override;

    // Room for the wire bitmaps the region shows: the header and up to one
    // byte a pixel of the region, at most 65,536 bytes in all.
    int32_t makeBuffer(uint16_t width, uint16_t height);

private:
    int32_t drop(int32_t status) {
        received_ = 0;
        return status;
    }
    int32_t drawWhole(uint32_t pixelBytes);

    uint8_t* buffer_ = nullptr;
    uint32_t capacity_ = 0;
    uint32_t received_ = 0;
};

}  // namespace MINILCD

#endif
