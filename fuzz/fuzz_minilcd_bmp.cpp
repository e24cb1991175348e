// Bitmap files from outside, with their byte count, into 8- and 16-bit areas:
// no read past the input, nothing written outside the clip rectangle, nothing
// at all on refusal; an accepted file draws as the pointer-only form draws it.
#include <stdint.h>

#include <vector>

#include "MiniLcd/lcd_bitmapfile.h"
#include "fuzz_byte_reader.h"
#include "fuzz_minilcd_area.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4 || size > 65536) return 0;
    fuzzinput::Reader in{data, size};
    const uint8_t flags = in.byte();
    const int32_t x = (int8_t)in.byte(), y = (int8_t)in.byte();
    const uint16_t clip = (uint16_t)(in.byte() << 4 | flags >> 4);
    const uint8_t bpp = flags & 1 ? 16 : 8;
    const uint8_t alpha = flags & 2 ? 128 : 255;
    // The file alone, in a block of its own size: ASan sees any read past it.
    const std::vector<uint8_t> file(data + 4, data + size);
    const uint32_t bytes = (uint32_t)file.size();

    fuzzminilcd::PatternArea counted(40, 24, bpp, clip);
    const uint32_t status =
        lcd_DrawBitmapFileN(counted.area(), x, y, file.empty() ? nullptr : file.data(), bytes, alpha);
    fuzzinput::check(counted.untouchedOutsideClip());
    if (status != LCD_OK) {
        fuzzinput::check(counted.unchanged());
        return 0;
    }
    fuzzminilcd::PatternArea plain(40, 24, bpp, clip);
    fuzzinput::check(lcd_DrawBitmapFile(plain.area(), x, y, file.data(), alpha) == LCD_OK);
    fuzzinput::check(plain.sameAs(counted));
    return 0;
}
