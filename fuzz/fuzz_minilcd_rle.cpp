// Run-length bitmaps from outside, with their byte count, into an 8-bit area:
// no read past the input, nothing written outside the clip rectangle, nothing
// at all on refusal; an accepted stream draws as the DrawBitmap slot draws it.
#include <stdint.h>

#include <vector>

#include "MiniLcd/lcd_drawsets.h"
#include "fuzz_byte_reader.h"
#include "fuzz_minilcd_area.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 7 || size > 65536) return 0;
    fuzzinput::Reader in{data, size};
    T_BITMAP bmp = {};
    bmp.ubFormat = LCD_BITMAP_RLE;
    bmp.usWidth = in.byte() % 48;
    bmp.usHeight = in.byte() % 32;
    const int32_t x = (int8_t)in.byte(), y = (int8_t)in.byte();
    const uint8_t flags = in.byte();
    bmp.ubKeyEnable = flags & 1;
    bmp.ulKeyColor = flags & 2 ? 256u : in.byte();
    const uint8_t alpha = flags & 4 ? (uint8_t)(flags | 0x80) : 255;
    const uint16_t clip = (uint16_t)(in.byte() << 4 | flags >> 4);
    const std::vector<uint8_t> stream(data + in.at, data + size);  // ASan sees any read past it
    bmp.pData = stream.empty() ? nullptr : stream.data();

    fuzzminilcd::PatternArea counted(40, 24, 8, clip);
    const uint32_t status = lcd_DrawBitmapRle8N(counted.area(), x, y, &bmp, (uint32_t)stream.size(), alpha);
    fuzzinput::check(counted.untouchedOutsideClip());
    if (status != LCD_OK) {
        fuzzinput::check(status == LCD_ERR_BAD_DATA && counted.unchanged());
        return 0;
    }
    fuzzminilcd::PatternArea slot(40, 24, 8, clip);
    lcd_DrawBitmap8(slot.area(), x, y, &bmp, alpha);
    fuzzinput::check(slot.sameAs(counted));
    return 0;
}
