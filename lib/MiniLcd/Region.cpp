#include "MiniLcd/Region.h"

#include "MiniLcd/lcd_clip.h"
#include "MiniLcd/lcd_color.h"
#include "MiniLcd/lcd_image.h"

namespace MINILCD {

namespace {

uint16_t blinkPeriodMs(BLINKSPEED speed) {
    switch (speed) {
        case BLINKSPEED_SLOW:
            return 2000;
        case BLINKSPEED_FAST:
            return 500;
        default:
            return 1000;
    }
}

T_COLOR shade(bool white) {
    T_COLOR c;
    lcd_MakeColor(&c, white ? 255 : 0, white ? 255 : 0, white ? 255 : 0);
    return c;
}

}  // namespace

Region::Region() : frame_(&gNullFrameBuff) {}

int32_t Region::initialize(FrameBuff& frame, uint8_t id, short x, short y, uint16_t width, uint16_t height) {
    if (isAttached()) return MINILCD_OK;
    if (width == 0 || height == 0) return MINILCD_E_RANGE;
    frame_ = &frame;
    id_ = id;
    x_ = x;
    y_ = y;
    width_ = width;
    height_ = height;
    return MINILCD_OK;
}

int32_t Region::addNext(Region& next) {
    if (!isAttached()) return MINILCD_E_NOT_READY;
    next_ = &next;
    return MINILCD_OK;
}

bool Region::regionArea(T_IMAGEAREA& area) const {
    if (frame_->getImageArea(area) != MINILCD_OK) return false;
    lcd_ClipImageArea(&area, x_, y_, width_, height_);
    return true;
}

T_COLOR Region::background() const {
    const bool p = colorBits_ & kPattern;
    const bool blinking = (colorBits_ & kPhase) && (colorBits_ & kBackgroundBlink);
    return shade(p != blinking);
}

T_COLOR Region::foreground() const {
    const bool p = colorBits_ & kPattern;
    const bool blinking = (colorBits_ & kPhase) && (colorBits_ & kForegroundBlink);
    return shade(!p != blinking);
}

int32_t Region::resize(short x, short y, uint16_t width, uint16_t height) {
    if (!isAttached()) return MINILCD_E_NOT_READY;
    const T_COLOR blank = shade(colorBits_ & kPattern);
    const FrameRect before = getRect();
    const FrameRect after = FrameRect::of(x, y, width, height);
    T_IMAGEAREA whole;
    if (frame_->getImageArea(whole) == MINILCD_OK) {
        const T_DRAWAPI* api = lcd_GetDrawAPI(&whole);
        T_IMAGEAREA a = whole;
        lcd_ClipImageArea(&a, x_, y_, width_, height_);
        api->DrawBoxFill(&a, x_, y_, width_, height_, &blank, 255);
        if (!after.isEmpty()) {
            a = whole;
            lcd_ClipImageArea(&a, x, y, width, height);
            api->DrawBoxFill(&a, x, y, width, height, &blank, 255);
        }
    }
    frame_->update(FrameRect::unite(before, after));
    x_ = x;
    y_ = y;
    width_ = width;
    height_ = height;
    return MINILCD_OK;
}

int32_t Region::setColor(COLORPAT pattern, bool foregroundBlink, bool backgroundBlink, BLINKSPEED speed) {
    if (!isAttached()) return MINILCD_E_NOT_READY;
    colorBits_ = (uint8_t)((colorBits_ & kPhase) | ((pattern & 1) ? kPattern : 0) |
                           (foregroundBlink ? kForegroundBlink : 0) | (backgroundBlink ? kBackgroundBlink : 0));
    if (foregroundBlink || backgroundBlink)
        blinkTimeLine_.start(TimeLine::TIMELINE_LINEAR, blinkPeriodMs(speed), 0, false);
    else if (blinkTimeLine_.isRunning())
        blinkTimeLine_.stop();
    return MINILCD_OK;
}

int32_t Region::setFont(const T_FONT_COLLECTION*, unsigned int, bool, bool, bool) { return MINILCD_E_UNSUPPORTED; }
int32_t Region::setTextPos(XALIGNMODE, YALIGNMODE, short, short) { return MINILCD_E_UNSUPPORTED; }
int32_t Region::setBarType(BARTYPE, BARDIR) { return MINILCD_E_UNSUPPORTED; }
int32_t Region::drawText(const char*, unsigned long, bool) { return MINILCD_E_UNSUPPORTED; }
int32_t Region::drawBitmap(uint16_t, const uint8_t*, unsigned long) { return MINILCD_E_UNSUPPORTED; }
int32_t Region::drawBar(uint8_t, uint8_t) { return MINILCD_E_UNSUPPORTED; }

int32_t Region::clear(short x, short y, uint16_t width, uint16_t height) {
    if (!isAttached()) return MINILCD_E_NOT_READY;
    T_IMAGEAREA a;
    if (frame_->getImageArea(a) == MINILCD_OK) {
        lcd_ClipImageArea(&a, x, y, width, height);
        const T_COLOR blank = shade(colorBits_ & kPattern);
        lcd_GetDrawAPI(&a)->DrawBoxFill(&a, x, y, width, height, &blank, 255);
    }
    return update();
}

int32_t Region::clear() { return clear(x_, y_, width_, height_); }

int32_t Region::update() {
    if (!isAttached()) return MINILCD_E_NOT_READY;
    return frame_->update(getRect());
}

int32_t Region::run(uint32_t) {
    if (!isAttached()) return MINILCD_E_NOT_READY;
    const bool on = blinkTimeLine_.isRunning() && blinkTimeLine_.getCurrentValue(0, 8) > 3;
    if (on != ((colorBits_ & kPhase) != 0)) {
        colorBits_ ^= kPhase;
        onColorChanged();
    }
    return MINILCD_OK;
}

int32_t Region::onColorChanged() { return MINILCD_OK; }

// ---- the null region ------------------------------------------------------------

int32_t NullRegion::initialize(FrameBuff&, uint8_t, short, short, uint16_t, uint16_t) { return MINILCD_OK; }
int32_t NullRegion::addNext(Region&) { return MINILCD_OK; }
int32_t NullRegion::setColor(COLORPAT, bool, bool, BLINKSPEED) { return MINILCD_OK; }
int32_t NullRegion::update() { return MINILCD_OK; }
int32_t NullRegion::run(uint32_t) { return MINILCD_OK; }
int32_t NullRegion::onColorChanged() { return MINILCD_OK; }

NullRegion gNullRegion;

}  // namespace MINILCD
