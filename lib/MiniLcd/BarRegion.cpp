#include "MiniLcd/BarRegion.h"

#include "MiniLcd/lcd_image.h"

namespace MINILCD {

int32_t BarRegion::setBarType(BARTYPE type, BARDIR direction) {
    settings_ = (uint8_t)((type & 0x0F) << 2 | (direction & 3));
    return MINILCD_OK;
}

int32_t BarRegion::drawBar(uint8_t from, uint8_t to) {
    if (!isAttached()) return MINILCD_E_NOT_READY;
    if (to < from) return MINILCD_E_RANGE;
    T_IMAGEAREA area;
    if (!regionArea(area)) return MINILCD_E_RANGE;
    const uint32_t type = settings_ >> 2 & 0x0F;
    const uint32_t direction = settings_ & 3;
    if (type > BARTYPE_MARKER) return MINILCD_E_RANGE;

    // Start, end and inset along the bar, in unsigned 32-bit arithmetic.
    const uint32_t length = direction <= BARDIR_UP ? height_ : width_;
    uint32_t s, e, g = 0, dot = 0;
    switch (type) {
        case BARTYPE_PLAIN:
            if (to == 0) {
                s = 1;
                e = 0;
            } else {
                s = from * (length - 1) >> 8;
                e = to == 255 ? length - 1 : to * (length - 1) >> 8;
            }
            break;
        case BARTYPE_FRAMED:
            g = 1;
            if (to == 0) {
                s = 0;
                e = 0;
            } else {
                s = (from * (length - 3) >> 8) + 1;
                e = to == 255 ? length - 2 : (to * (length - 3) >> 8) + 1;
            }
            break;
        case BARTYPE_ROUNDED:
            g = 2;
            s = ((from * (length - 5) + 128) >> 8) + 2;
            e = ((to * (length - 5) + 128) >> 8) + 2;
            break;
        default:
            dot = length > 3 ? 4 : 1;
            s = ((length - dot) * to + 128) >> 8;
            e = s + dot - 1;
            break;
    }
    const int32_t x = x_, y = y_, w = width_, h = height_;
    int16_t left, top, right, bottom;
    switch (direction) {
        case BARDIR_DOWN:
            left = (int16_t)(x + g), top = (int16_t)(y + s), right = (int16_t)(x + w - 1 - g),
            bottom = (int16_t)(y + e);
            break;
        case BARDIR_UP:
            left = (int16_t)(x + g), top = (int16_t)(y + h - 1 - e), right = (int16_t)(x + w - 1 - g),
            bottom = (int16_t)(y + h - 1 - s);
            break;
        case BARDIR_RIGHT:
            left = (int16_t)(x + s), top = (int16_t)(y + g), right = (int16_t)(x + e),
            bottom = (int16_t)(y + h - 1 - g);
            break;
        default:
            left = (int16_t)(x + w - 1 - e), top = (int16_t)(y + g), right = (int16_t)(x + w - 1 - s),
            bottom = (int16_t)(y + h - 1 - g);
            break;
    }

    const T_DRAWAPI* api = lcd_GetDrawAPI(&area);
    const T_COLOR bg = background(), fg = foreground();
    const bool corners = w > 4 && h > 4;
    auto cornersOf = [&](int32_t l, int32_t t, int32_t r, int32_t b) {
        api->DrawPoint(&area, l, t, &bg, 255);
        api->DrawPoint(&area, r, t, &bg, 255);
        api->DrawPoint(&area, l, b, &bg, 255);
        api->DrawPoint(&area, r, b, &bg, 255);
    };
    auto bar = [&] { api->DrawBoxFill(&area, left, top, right - left + 1, bottom - top + 1, &fg, 255); };

    api->DrawBoxFill(&area, x, y, w, h, &bg, 255);
    switch (type) {
        case BARTYPE_PLAIN:
            bar();
            break;
        case BARTYPE_FRAMED:
            api->DrawBoxLine(&area, x, y, w, h, &fg, 255);
            bar();
            break;
        case BARTYPE_ROUNDED:
            api->DrawBoxLine(&area, x, y, w, h, &fg, 255);
            if (corners) cornersOf(x, y, x + w - 1, y + h - 1);
            bar();
            if (corners) cornersOf(left, top, right, bottom);
            break;
        default:
            if (direction <= BARDIR_UP)
                api->DrawYLine(&area, x + w / 2, y + (int32_t)(dot / 2), (int32_t)(length - dot), &fg, 255);
            else
                api->DrawXLine(&area, x + (int32_t)(dot / 2), y + h / 2, (int32_t)(length - dot), &fg, 255);
            bar();
            if (corners) cornersOf(left, top, right, bottom);
            break;
    }
    lastFrom_ = from;
    lastTo_ = to;
    update();
    return MINILCD_OK;
}

int32_t BarRegion::onColorChanged() { return drawBar(lastFrom_, lastTo_); }

}  // namespace MINILCD
