// Image areas of the four drawable layouts for tests: created, read and
// written pixel by pixel by their own addressing, with the set that draws them.
#ifndef MINILCD_TESTS_LCD_TEST_AREA_H
#define MINILCD_TESTS_LCD_TEST_AREA_H

#include <stdint.h>
#include <string.h>

#include <string>
#include <vector>

#include "MiniLcd/lcd_color.h"
#include "MiniLcd/lcd_drawsets.h"
#include "MiniLcd/lcd_image.h"

namespace lcdtest {

// The order matters: TestArea uses the value as index into its depth table.
enum class Layout { MonoRows, MonoColumns, Web, Rgb565 };

inline const char* layoutName(Layout l) {
    switch (l) {
        case Layout::MonoRows:
            return "mono";
        case Layout::MonoColumns:
            return "mono_columns";
        case Layout::Web:
            return "web";
        default:
            return "rgb565";
    }
}

// Drawing set for column-wise mono areas, which api() returns in place of a lookup through
// lcd_GetDrawAPI. Being static, it outlives the call.
inline const T_DRAWAPI* columnSet() {
    static const T_DRAWAPI set = LCD_DRAWAPI_ROW(1Inv);
    return &set;
}

// Owns one image area from constructor to destructor. Copying is disabled because two copies would
// destroy the same area. Creation can fail, so check ok() before touching pixels.
class TestArea {
public:
    TestArea(Layout layout, uint16_t width, uint16_t height) : layout_(layout) {
        // The destructor hands area_ to the library even after a failed creation, so its fields
        // need defined values from the start.
        memset(&area_, 0, sizeof area_);
        // Bits per pixel in the order of Layout. The second entry just holds the place, since
        // column areas have a create function without a depth.
        static const uint8_t depth[] = {1, 1, 8, 16};
        ok_ = (layout == Layout::MonoColumns
                   ? lcd_CreateImageArea1Inv(&area_, width, height, 0, 0)
                   : lcd_CreateImageArea(&area_, width, height, depth[(int)layout], 0, 0)) == LCD_OK;
    }
    ~TestArea() { lcd_DestroyImageArea(&area_); }
    TestArea(const TestArea&) = delete;
    TestArea& operator=(const TestArea&) = delete;

    bool ok() const { return ok_; }
    Layout layout() const { return layout_; }
    T_IMAGEAREA* area() { return &area_; }
    const T_DRAWAPI* api() const { return layout_ == Layout::MonoColumns ? columnSet() : lcd_GetDrawAPI(&area_); }
    int width() const { return area_.usWidth; }
    int height() const { return area_.usHeight; }
    bool mono() const { return layout_ == Layout::MonoRows || layout_ == Layout::MonoColumns; }

    // Writes the fields directly, with no check against the image size; values must fit 16 bits.
    void clip(int left, int top, int right, int bottom) {
        area_.sClipLeft = (int16_t)left;
        area_.sClipTop = (int16_t)top;
        area_.sClipRight = (int16_t)right;
        area_.sClipBottom = (int16_t)bottom;
    }

    // Reads the buffer by its own address arithmetic, not through the drawing set under test.
    // Coordinates are not checked.
    uint32_t pixel(int x, int y) const {
        const uint8_t* b = area_.pBuffer;
        switch (layout_) {
            case Layout::MonoRows:
                return b[y * ((width() + 7) / 8) + x / 8] >> (7 - x % 8) & 1;
            case Layout::MonoColumns:
                // Columns are stored one after another, padded to whole bytes, with bit 7 at the
                // top: at height 12 a column takes 2 bytes, so (3, 9) is bit 6 of byte 7.
                return b[x * ((height() + 7) / 8) + y / 8] >> (7 - y % 8) & 1;
            case Layout::Web:
                return b[y * width() + x];
            default: {
                uint16_t v;
                // memcpy reads the value in the machine's byte order without requiring an aligned
                // address.
                memcpy(&v, b + 2 * (y * width() + x), 2);
                return v;
            }
        }
    }

    // Uses the same addressing as pixel(). In mono any value but 0 sets the bit and its neighbours
    // in the byte stay; web keeps the low 8 bits of v, RGB565 the low 16.
    void setPixel(int x, int y, uint32_t v) {
        uint8_t* b = area_.pBuffer;
        switch (layout_) {
            case Layout::MonoRows: {
                uint8_t& byte = b[y * ((width() + 7) / 8) + x / 8];
                const uint8_t m = (uint8_t)(0x80 >> x % 8);
                byte = v ? byte | m : byte & ~m;
                break;
            }
            case Layout::MonoColumns: {
                uint8_t& byte = b[x * ((height() + 7) / 8) + y / 8];
                const uint8_t m = (uint8_t)(0x80 >> y % 8);
                byte = v ? byte | m : byte & ~m;
                break;
            }
            case Layout::Web:
                b[y * width() + x] = (uint8_t)v;
                break;
            default: {
                const uint16_t s = (uint16_t)v;
                memcpy(b + 2 * (y * width() + x), &s, 2);
            }
        }
    }

    // Every pixel, row by row.
    std::vector<uint32_t> pixels() const {
        // The order matches the storage of lcdref::Reference, so index y * width + x means the
        // same pixel in both.
        std::vector<uint32_t> out;
        for (int y = 0; y < height(); ++y)
            for (int x = 0; x < width(); ++x) out.push_back(pixel(x, y));
        return out;
    }

    // The lit pixels as "x,y" in row order, for short geometric checks.
    std::vector<std::string> lit() const {
        // Lit means not 0, so in the web and RGB565 layouts any value except 0 is listed.
        std::vector<std::string> out;
        for (int y = 0; y < height(); ++y)
            for (int x = 0; x < width(); ++x)
                if (pixel(x, y)) out.push_back(std::to_string(x) + "," + std::to_string(y));
        return out;
    }

private:
    Layout layout_;
    T_IMAGEAREA area_;
    bool ok_ = false;
};

inline T_COLOR rgb(uint8_t r, uint8_t g, uint8_t b) {
    T_COLOR c;
    lcd_MakeColor(&c, r, g, b);
    return c;
}

inline T_COLOR white() { return rgb(255, 255, 255); }
inline T_COLOR black() { return rgb(0, 0, 0); }

// Passes the three forms of a colour separately, so a test can make them disagree and see which
// one a layout uses.
inline T_COLOR exColor(uint32_t rgb888, uint16_t rgb565, uint8_t web) {
    T_COLOR c;
    lcd_MakeColorEx(&c, rgb888, rgb565, web);
    return c;
}

}  // namespace lcdtest

#endif
