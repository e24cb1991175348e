#include "MiniLcd/MiniLcdRemoteApi.h"

#include <string.h>

#include "MiniLcd/BitmapRegion.h"
#include "klib/klib_heap.h"

namespace MINILCD {

namespace {

bool validBpp(uint8_t bpp) {
    return bpp == 1 || bpp == 2 || bpp == 4 || bpp == 8 || bpp == 16 || bpp == 24 || bpp == 32;
}

}  // namespace

const char gMiniLcdModeWords[3][4] = {{'N', 'o', 'r', 'm'}, {'D', 'i', 'a', 'g'}, {'F', 'W', 'u', 'p'}};

MiniLcdRemoteApi::~MiniLcdRemoteApi() { KLIB::ReleaseStorage(buffer_); }

int32_t MiniLcdRemoteApi::initialize(uint8_t cpuCount) {
    if (initialized_) return MINILCD_E_TWICE;
    if (cpuCount == 0) return MINILCD_E_RANGE;
    buffer_ = static_cast<uint8_t*>(KLIB::AllocateStorage(0, capacity_, "uint8_t"));
    if (!buffer_) return MINILCD_E_NO_MEMORY;
    cpuCount_ = cpuCount;
    initialized_ = true;
    return MINILCD_OK;
}

int32_t MiniLcdRemoteApi::sendPacket(uint8_t cpu, const uint8_t*, unsigned long length) {
    return ((cpu == MINILCD_ALL || cpu < cpuCount_) && length <= capacity_) ? MINILCD_OK : MINILCD_E_SEND;
}

int32_t MiniLcdRemoteApi::initPacket(uint8_t command) {
    if (!buffer_ || capacity_ < 3) return MINILCD_E_SHORT;
    // Only the last packet's bytes can be set: the rest of the buffer is still clear.
    memset(buffer_, 0, length_ > capacity_ ? capacity_ : length_);
    buffer_[0] = 1;
    buffer_[1] = MINILCD_APPLICATION_ID;
    buffer_[2] = command;
    length_ = 3;
    return MINILCD_OK;
}

int32_t MiniLcdRemoteApi::addPacket(uint8_t byte) {
    if (!buffer_ || length_ >= capacity_) return MINILCD_E_SHORT;
    buffer_[length_++] = byte;
    ++buffer_[0];
    return MINILCD_OK;
}

int32_t MiniLcdRemoteApi::begin(uint8_t command) {
    status_ = initPacket(command);
    return status_;
}

void MiniLcdRemoteApi::add8(uint8_t byte) {
    const int32_t s = addPacket(byte);
    if (status_ == MINILCD_OK) status_ = s;
}

void MiniLcdRemoteApi::add16(uint16_t value) {
    add8((uint8_t)(value >> 8));
    add8((uint8_t)value);
}

int32_t MiniLcdRemoteApi::send(uint8_t cpu) {
    return status_ != MINILCD_OK ? status_ : sendPacket(cpu, buffer_, length_);
}

int32_t MiniLcdRemoteApi::initCPU(uint8_t cpu, uint8_t lcdCount, uint8_t ledCount) {
    if (!initialized_) return MINILCD_E_NOT_READY;
    if (lcdCount == 0) return MINILCD_E_RANGE;
    begin(MINILCD_CMD_INIT_CPU);
    add8(lcdCount);
    add8(ledCount);
    return send(cpu);
}

int32_t MiniLcdRemoteApi::makeLCD(uint8_t cpu, uint8_t lcd, uint16_t width, uint16_t height, uint8_t bpp,
                                  IFrameBuffCallback*) {
    if (!initialized_) return MINILCD_E_NOT_READY;
    if (!validBpp(bpp)) return MINILCD_E_RANGE;
    begin(MINILCD_CMD_MAKE_LCD);
    add8(lcd);
    add16(width);
    add16(height);
    add8(bpp);
    return send(cpu);
}

int32_t MiniLcdRemoteApi::stopLCD(uint8_t cpu, uint8_t lcd) {
    if (!initialized_) return MINILCD_E_NOT_READY;
    begin(MINILCD_CMD_STARTSTOP_LCD);
    add8(lcd);
    add8(MINILCD_STOP);
    return send(cpu);
}

int32_t MiniLcdRemoteApi::startLCD(uint8_t cpu, uint8_t lcd, bool force) {
    if (!initialized_) return MINILCD_E_NOT_READY;
    begin(MINILCD_CMD_STARTSTOP_LCD);
    add8(lcd);
    add8(force ? MINILCD_START_FORCED : MINILCD_START);
    return send(cpu);
}

int32_t MiniLcdRemoteApi::deleteObjects(uint8_t cpu, uint8_t lcd) {
    if (!initialized_) return MINILCD_E_NOT_READY;
    begin(MINILCD_CMD_DELETE_OBJECTS);
    add8(lcd);
    return send(cpu);
}

int32_t MiniLcdRemoteApi::makePopup(uint8_t cpu, uint8_t lcd, uint8_t popup, uint16_t width, uint16_t height) {
    if (!initialized_) return MINILCD_E_NOT_READY;
    if (popup == 0) return MINILCD_E_RANGE;
    begin(MINILCD_CMD_MAKE_POPUP);
    add8(lcd);
    add8(popup);
    add16(width);
    add16(height);
    return send(cpu);
}

int32_t MiniLcdRemoteApi::movePopup(uint8_t cpu, uint8_t lcd, uint8_t popup, short x, short y) {
    if (!initialized_) return MINILCD_E_NOT_READY;
    if (popup == 0) return MINILCD_E_RANGE;
    begin(MINILCD_CMD_MOVE_POPUP);
    add8(lcd);
    add8(popup);
    add16((uint16_t)x);
    add16((uint16_t)y);
    return send(cpu);
}

int32_t MiniLcdRemoteApi::showPopup(uint8_t cpu, uint8_t lcd, uint8_t popup, bool show) {
    if (!initialized_) return MINILCD_E_NOT_READY;
    if (popup == 0) return MINILCD_E_RANGE;
    begin(MINILCD_CMD_SHOW_POPUP);
    add8(lcd);
    add8(popup);
    add8(show ? 1 : 0);
    return send(cpu);
}

int32_t MiniLcdRemoteApi::animatePopup(uint8_t cpu, uint8_t lcd, uint8_t popup, short x, short y,
                                       TimeLine::TIMELINE_TYPE curve, uint8_t interval, bool repeat) {
    if (!initialized_) return MINILCD_E_NOT_READY;
    if (popup == 0 || curve > 15 || interval > 7) return MINILCD_E_RANGE;
    begin(MINILCD_CMD_ANIMATE_POPUP);
    add8(lcd);
    add8(popup);
    add16((uint16_t)x);
    add16((uint16_t)y);
    add8((uint8_t)(curve | interval << 4 | (repeat ? 0x80 : 0)));
    return send(cpu);
}

int32_t MiniLcdRemoteApi::makeRegion(uint8_t cpu, uint8_t lcd, uint8_t region, uint8_t frame, REGIONTYPE type,
                                     uint8_t textLength, short x, short y, uint16_t width, uint16_t height) {
    if (!initialized_) return MINILCD_E_NOT_READY;
    begin(MINILCD_CMD_MAKE_REGION);
    add8(lcd);
    add8(region);
    add8(frame);
    add8(type);
    add8(textLength);
    add16((uint16_t)x);
    add16((uint16_t)y);
    add16(width);
    add16(height);
    return send(cpu);
}

int32_t MiniLcdRemoteApi::resizeRegion(uint8_t cpu, uint8_t lcd, uint8_t region, short x, short y, uint16_t width,
                                       uint16_t height) {
    if (!initialized_) return MINILCD_E_NOT_READY;
    begin(MINILCD_CMD_RESIZE_REGION);
    add8(lcd);
    add8(region);
    add16((uint16_t)x);
    add16((uint16_t)y);
    add16(width);
    add16(height);
    return send(cpu);
}

int32_t MiniLcdRemoteApi::setRegionColor(uint8_t cpu, uint8_t lcd, uint8_t region, COLORPAT pattern,
                                         BLINKSPEED speed, bool foregroundBlink, bool backgroundBlink) {
    if (!initialized_) return MINILCD_E_NOT_READY;
    if (pattern > 1 || speed > 3) return MINILCD_E_RANGE;
    begin(MINILCD_CMD_SET_REGION_COLOR);
    add8(lcd);
    add8(region);
    add8((uint8_t)(pattern | speed << 4 | (backgroundBlink ? 0x40 : 0) | (foregroundBlink ? 0x80 : 0)));
    return send(cpu);
}

int32_t MiniLcdRemoteApi::setRegionFont(uint8_t cpu, uint8_t lcd, uint8_t region, uint8_t fontId,
                                        ENCTYPE encoding, XALIGNMODE xMode, YALIGNMODE yMode, bool flag0,
                                        bool flag1, bool flag2, short xOffset, short yOffset) {
    if (!initialized_) return MINILCD_E_NOT_READY;
    if (encoding > 31 || xMode > 2 || yMode > 2) return MINILCD_E_RANGE;
    begin(MINILCD_CMD_SET_REGION_FONT);
    add8(lcd);
    add8(region);
    add8(fontId);
    add8((uint8_t)(encoding | (flag2 ? 0x20 : 0) | (flag1 ? 0x40 : 0) | (flag0 ? 0x80 : 0)));
    add8((uint8_t)(yMode | xMode << 2));
    add16((uint16_t)xOffset);
    add16((uint16_t)yOffset);
    return send(cpu);
}

int32_t MiniLcdRemoteApi::setRegionBarType(uint8_t cpu, uint8_t lcd, uint8_t region, BARTYPE type,
                                           BARDIR direction) {
    if (!initialized_) return MINILCD_E_NOT_READY;
    if (type > 15 || direction > 3) return MINILCD_E_RANGE;
    begin(MINILCD_CMD_SET_REGION_BAR_TYPE);
    add8(lcd);
    add8(region);
    add8((uint8_t)(type | direction << 6));
    return send(cpu);
}

void MiniLcdRemoteApi::beginPiece(uint8_t command, uint8_t lcd, uint8_t region) {
    begin(command);
    add8(lcd);
    add8(region);
}

int32_t MiniLcdRemoteApi::drawRegionText(uint8_t cpu, uint8_t lcd, uint8_t region, const char* text) {
    if (!initialized_) return MINILCD_E_NOT_READY;
    const char* t = text ? text : "";
    beginPiece(MINILCD_CMD_DRAW_REGION_TEXT, lcd, region);
    add8(1);  // the first piece replaces the region's text
    uint32_t held = 0;
    for (size_t i = 0;; ++i) {
        const uint8_t c = (uint8_t)t[i];
        if (length_ >= capacity_) {
            if (held == 0 || send(cpu) != MINILCD_OK) return MINILCD_E_SEND;
            beginPiece(MINILCD_CMD_DRAW_REGION_TEXT, lcd, region);
            add8(0);
            held = 0;
        }
        add8(c);
        ++held;
        if (c == 0) break;
    }
    return send(cpu);
}

int32_t MiniLcdRemoteApi::drawRegionBitmap(uint8_t cpu, uint8_t lcd, uint8_t region, const uint8_t* data,
                                           unsigned long length) {
    if (!initialized_) return MINILCD_E_NOT_READY;
    if (length == 0) return MINILCD_OK;
    if (!data || length > WIRE_BITMAP_MAX) return MINILCD_E_RANGE;
    uint32_t held = 0;
    for (unsigned long i = 0; i < length; ++i) {
        if (i == 0 || length_ >= capacity_) {
            if (i != 0 && (held == 0 || send(cpu) != MINILCD_OK)) return MINILCD_E_SEND;
            beginPiece(MINILCD_CMD_DRAW_REGION_BITMAP, lcd, region);
            add16((uint16_t)i);
            held = 0;
        }
        add8(data[i]);
        ++held;
    }
    return send(cpu);
}

int32_t MiniLcdRemoteApi::drawRegionBar(uint8_t cpu, uint8_t lcd, uint8_t region, uint8_t from, uint8_t to) {
    if (!initialized_) return MINILCD_E_NOT_READY;
    begin(MINILCD_CMD_DRAW_REGION_BAR);
    add8(lcd);
    add8(region);
    add8(from);
    add8(to);
    return send(cpu);
}

int32_t MiniLcdRemoteApi::clearRegion(uint8_t cpu, uint8_t lcd, uint8_t region) {
    if (!initialized_) return MINILCD_E_NOT_READY;
    begin(MINILCD_CMD_CLEAR_REGION);
    add8(lcd);
    add8(region);
    return send(cpu);
}

int32_t MiniLcdRemoteApi::setContrast(uint8_t cpu, uint8_t lcd, uint8_t contrast) {
    if (!initialized_) return MINILCD_E_NOT_READY;
    begin(MINILCD_CMD_SET_CONTRAST);
    add8(lcd);
    add8(contrast);
    return send(cpu);
}

int32_t MiniLcdRemoteApi::setBasicBrightness(uint8_t cpu, uint8_t value) {
    if (!initialized_) return MINILCD_E_NOT_READY;
    begin(MINILCD_CMD_SET_BASIC_BRIGHTNESS);
    add8(value);
    return send(cpu);
}

int32_t MiniLcdRemoteApi::setLED(uint8_t cpu, uint8_t led, uint16_t b1, uint16_t b2, uint16_t b3, uint16_t b4) {
    if (!initialized_) return MINILCD_E_NOT_READY;
    begin(MINILCD_CMD_SET_LED);
    add8(led);
    add16(b1);
    add16(b2);
    add16(b3);
    add16(b4);
    return send(cpu);
}

int32_t MiniLcdRemoteApi::blinkLED(uint8_t cpu, uint8_t led, LIGHTBLINK_TYPE type, uint16_t b1, uint16_t b2,
                                   uint16_t b3, uint16_t b4) {
    if (!initialized_) return MINILCD_E_NOT_READY;
    if (type < 0 || type > 15) return MINILCD_E_RANGE;
    begin(MINILCD_CMD_BLINK_LED);
    add8(led);
    add8((uint8_t)type);
    add16(b1);
    add16(b2);
    add16(b3);
    add16(b4);
    return send(cpu);
}

int32_t MiniLcdRemoteApi::changeMode(uint8_t cpu, CPUMODE mode) {
    if (!initialized_) return MINILCD_E_NOT_READY;
    if (mode > CPUMODE_FIRMWARE_UPDATE) return MINILCD_E_RANGE;
    begin(MINILCD_CMD_CHANGE_MODE);
    for (char c : gMiniLcdModeWords[mode]) add8((uint8_t)c);
    return send(cpu);
}

int32_t MiniLcdRemoteApi::syncTrigger(uint32_t tick) {
    if (!initialized_) return MINILCD_E_NOT_READY;
    begin(MINILCD_CMD_SYNC_TRIGGER);
    add8((uint8_t)(tick >> 12));
    add8((uint8_t)(tick >> 8));
    add8((uint8_t)(tick >> 4));
    add8((uint8_t)tick);
    return send(MINILCD_ALL);
}

}  // namespace MINILCD
