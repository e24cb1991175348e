// Bitmap files built byte by byte for tests.
#ifndef MINILCD_TESTS_LCD_TEST_BMP_H
#define MINILCD_TESTS_LCD_TEST_BMP_H

#include <stdint.h>

#include <algorithm>
#include <vector>

namespace lcdtest {

inline void put16(std::vector<uint8_t>& f, size_t at, uint32_t v) {
    f[at] = (uint8_t)v;
    f[at + 1] = (uint8_t)(v >> 8);
}

inline void put32(std::vector<uint8_t>& f, size_t at, uint32_t v) {
    put16(f, at, v);
    put16(f, at + 2, v >> 16);
}

// A file of image rows given top first (pixel bytes without padding), stored
// bottom-up and padded to 4 bytes, with an optional palette of 0x00RRGGBB entries.
inline std::vector<uint8_t> bmpFile(uint16_t depth, uint32_t width, const std::vector<std::vector<uint8_t>>& rows,
                                    const std::vector<uint32_t>& palette = {}) {
    const size_t stride = rows.empty() ? 0 : (rows[0].size() + 3) / 4 * 4;
    const size_t offset = 54 + 4 * palette.size();
    std::vector<uint8_t> f(offset + stride * rows.size(), 0);
    f[0] = 'B';
    f[1] = 'M';
    put32(f, 2, (uint32_t)f.size());
    put32(f, 10, (uint32_t)offset);
    put32(f, 14, 40);
    put32(f, 18, width);
    put32(f, 22, (uint32_t)rows.size());
    put16(f, 26, 1);
    put16(f, 28, depth);
    for (size_t i = 0; i < palette.size(); ++i) put32(f, 54 + 4 * i, palette[i]);
    for (size_t r = 0; r < rows.size(); ++r) {
        const size_t stored = rows.size() - 1 - r;
        std::copy(rows[r].begin(), rows[r].end(), f.begin() + (long)(offset + stored * stride));
    }
    return f;
}

}  // namespace lcdtest

#endif
