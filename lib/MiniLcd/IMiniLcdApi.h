// What an application calls to drive the mini-LCDs and LEDs of every sub-CPU
// of a control surface: a CPU id (255: all), then the LCD, popup, region or
// LED on it. The direct front end draws here; the remote one sends every
// call as a command packet to the sub-CPU, which draws there.
#ifndef MINILCD_IMINILCDAPI_H
#define MINILCD_IMINILCDAPI_H

#include <stdint.h>

#include "MiniLcd/FrameBuff.h"
#include "MiniLcd/TimeLine.h"
#include "MiniLcd/minilcd_types.h"

namespace MINILCD {

class IMiniLcdApi {
public:
    virtual ~IMiniLcdApi() = default;

    virtual int32_t initialize(uint8_t cpuCount) = 0;
    virtual int32_t initCPU(uint8_t cpu, uint8_t lcdCount, uint8_t ledCount) = 0;
    virtual int32_t makeLCD(uint8_t cpu, uint8_t lcd, uint16_t width, uint16_t height, uint8_t bpp,
                            IFrameBuffCallback* callback) = 0;
    virtual int32_t stopLCD(uint8_t cpu, uint8_t lcd) = 0;
    virtual int32_t startLCD(uint8_t cpu, uint8_t lcd, bool force) = 0;
    virtual int32_t deleteObjects(uint8_t cpu, uint8_t lcd) = 0;
    virtual int32_t makePopup(uint8_t cpu, uint8_t lcd, uint8_t popup, uint16_t width, uint16_t height) = 0;
    virtual int32_t movePopup(uint8_t cpu, uint8_t lcd, uint8_t popup, short x, short y) = 0;
    virtual int32_t showPopup(uint8_t cpu, uint8_t lcd, uint8_t popup, bool show) = 0;
    // interval: an index 0..7 of getAnimateInterval; repeat runs endlessly.
    virtual int32_t animatePopup(uint8_t cpu, uint8_t lcd, uint8_t popup, short x, short y,
                                 TimeLine::TIMELINE_TYPE curve, uint8_t interval, bool repeat) = 0;
    virtual int32_t makeRegion(uint8_t cpu, uint8_t lcd, uint8_t region, uint8_t frame, REGIONTYPE type,
                               uint8_t textLength, short x, short y, uint16_t width, uint16_t height) = 0;
    virtual int32_t resizeRegion(uint8_t cpu, uint8_t lcd, uint8_t region, short x, short y, uint16_t width,
                                 uint16_t height) = 0;
    virtual int32_t setRegionColor(uint8_t cpu, uint8_t lcd, uint8_t region, COLORPAT pattern, BLINKSPEED speed,
                                   bool foregroundBlink, bool backgroundBlink) = 0;
    // The font by its id (getFontCollection) and the text position in one call.
    virtual int32_t setRegionFont(uint8_t cpu, uint8_t lcd, uint8_t region, uint8_t fontId, ENCTYPE encoding,
                                  XALIGNMODE xMode, YALIGNMODE yMode, bool flag0, bool flag1, bool flag2,
                                  short xOffset, short yOffset) = 0;
    virtual int32_t setRegionBarType(uint8_t cpu, uint8_t lcd, uint8_t region, BARTYPE type, BARDIR direction) = 0;
    // A whole NUL-terminated text that replaces the region's.
    virtual int32_t drawRegionText(uint8_t cpu, uint8_t lcd, uint8_t region, const char* text) = 0;
    // A wire bitmap (BitmapRegion.h).
    virtual int32_t drawRegionBitmap(uint8_t cpu, uint8_t lcd, uint8_t region, const uint8_t* data,
                                     unsigned long length) = 0;
    virtual int32_t drawRegionBar(uint8_t cpu, uint8_t lcd, uint8_t region, uint8_t from, uint8_t to) = 0;
    virtual int32_t clearRegion(uint8_t cpu, uint8_t lcd, uint8_t region) = 0;
    virtual int32_t setContrast(uint8_t cpu, uint8_t lcd, uint8_t contrast) = 0;
    virtual int32_t setBasicBrightness(uint8_t cpu, uint8_t value) = 0;
    virtual int32_t setLED(uint8_t cpu, uint8_t led, uint16_t b1, uint16_t b2, uint16_t b3, uint16_t b4) = 0;
    virtual int32_t blinkLED(uint8_t cpu, uint8_t led, LIGHTBLINK_TYPE type, uint16_t b1, uint16_t b2, uint16_t b3,
                             uint16_t b4) = 0;
    virtual int32_t changeMode(uint8_t cpu, CPUMODE mode) = 0;
    virtual int32_t syncTrigger(uint32_t tick) = 0;
};

}  // namespace MINILCD

#endif
