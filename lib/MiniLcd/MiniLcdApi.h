// The controller model of one sub-CPU: its mini-LCDs (with their popups and
// regions) and its LEDs, addressed by small ids, 255 meaning all of them. An
// operation on a range serves every member in id order and answers
// 0x80000008 when any of them failed. The timer call blinks, animates and
// composes every LCD, whose callback then hears of the changed rectangle.
#ifndef MINILCD_MINILCDAPI_H
#define MINILCD_MINILCDAPI_H

#include <stdint.h>

#include "MiniLcd/FrameBuff.h"
#include "MiniLcd/MiniLcdFrameBuff.h"
#include "MiniLcd/MiniLcdLed.h"
#include "MiniLcd/TimeLine.h"
#include "MiniLcd/lcd_font.h"
#include "MiniLcd/minilcd_types.h"

namespace MINILCD {

// Interval index 0..7 in ms (100, 300, 500, 750, 1000, 1500, 2000, 3000); 0 otherwise.
uint16_t getAnimateInterval(uint8_t index);
// 1..4 unchanged, everything else 0.
uint32_t getStrEncodingId(ENCTYPE encoding);
// The built-in font collection of id 0..14, else null.
const T_FONT_COLLECTION* getFontCollection(uint8_t id);
// 0 for modes 0..2, 0x80000000 otherwise; a hook that changes nothing here.
int32_t changeSubCPUMode(CPUMODE mode);
// Where a sub-CPU's clock would follow the main CPU's tick count; 0.
int32_t correctSubCPUTickCountMs(uint32_t ms);

class MiniLcdApi {
public:
    struct IdRange {
        uint8_t first;
        uint8_t end;  // exclusive
    };

    MiniLcdApi() = default;
    virtual ~MiniLcdApi();
    MiniLcdApi(const MiniLcdApi&) = delete;
    MiniLcdApi& operator=(const MiniLcdApi&) = delete;

    // lcdCount 1..254 LCDs, not yet made, and ledCount LEDs. 0x80000006 when
    // initialised, 0x80000001 for 0 or 255 LCDs, 0x80000003 without memory.
    int32_t initialize(uint8_t lcdCount, uint8_t ledCount);
    // Frees everything; initialize may follow.
    int32_t deleteAll();
    uint8_t getLcdNum() const { return lcdCount_; }
    uint8_t getLedNum() const { return ledCount_; }
    bool isInitialized() const { return initialized_; }
    // (id, id + 1), or (0, count) for 255; (0, 0) and 0x80000001 otherwise.
    int32_t getLcdIdRange(IdRange& range, uint8_t id) const;
    int32_t getLedIdRange(IdRange& range, uint8_t id) const;

    // One LCD (255 included: gNullFrameBuff), and one of its layers.
    FrameBuff& getCompositeFrameBuff(uint8_t lcd) const;
    FrameBuff& getFrameBuff(uint8_t lcd, uint8_t popup) const;

    int32_t makeLCD(uint8_t lcd, uint16_t width, uint16_t height, uint8_t bpp, IFrameBuffCallback* callback);
    int32_t stopLCD(uint8_t lcd);
    int32_t startLCD(uint8_t lcd, bool force);
    int32_t deleteObjects(uint8_t lcd);
    // Every LCD of the range made and running; false for a refused id or
    // before initialize.
    bool isLCDRunning(uint8_t lcd) const;

    // Popup 0 (the base layer) is refused with 0x80000001.
    int32_t makePopup(uint8_t lcd, uint8_t popup, uint16_t width, uint16_t height);
    int32_t movePopup(uint8_t lcd, uint8_t popup, short x, short y);
    int32_t showPopup(uint8_t lcd, uint8_t popup);
    int32_t hidePopup(uint8_t lcd, uint8_t popup);
    int32_t animatePopup(uint8_t lcd, uint8_t popup, short x, short y, TimeLine::TIMELINE_TYPE curve,
                         uint16_t durationMs, uint8_t loops, bool reverse);
    // Shown on every LCD of the range that has it, and at least one has it;
    // popup 0 is always shown. False for a refused id or before initialize.
    bool isPopupVisible(uint8_t lcd, uint8_t popup) const;

    int32_t makeRegion(uint8_t lcd, uint8_t region, uint8_t frame, REGIONTYPE type, uint8_t textLength, short x,
                       short y, uint16_t width, uint16_t height);
    // Every LCD of the range has it; false for a refused id or before initialize.
    bool isRegionExist(uint8_t lcd, uint8_t region) const;
    // On every LCD of the range that has the region; the others are skipped.
    int32_t resizeRegion(uint8_t lcd, uint8_t region, short x, short y, uint16_t width, uint16_t height);
    int32_t setRegionColor(uint8_t lcd, uint8_t region, COLORPAT pattern, BLINKSPEED speed, bool foregroundBlink,
                           bool backgroundBlink);
    int32_t setRegionFont(uint8_t lcd, uint8_t region, const T_FONT_COLLECTION* font, unsigned int encoding,
                          bool flag0, bool flag1, bool flag2);
    int32_t setRegionTextPos(uint8_t lcd, uint8_t region, XALIGNMODE xMode, YALIGNMODE yMode, short xOffset,
                             short yOffset);
    int32_t setRegionBarType(uint8_t lcd, uint8_t region, BARTYPE type, BARDIR direction);
    int32_t drawRegionText(uint8_t lcd, uint8_t region, const char* text, unsigned long length, bool replace);
    int32_t drawRegionBitmap(uint8_t lcd, uint8_t region, uint16_t offset, const uint8_t* data,
                             unsigned long length);
    int32_t drawRegionBar(uint8_t lcd, uint8_t region, uint8_t from, uint8_t to);
    int32_t clearRegion(uint8_t lcd, uint8_t region);

    int32_t setContrast(uint8_t lcd, uint8_t contrast);
    // One LCD only; out is 0 on failure.
    int32_t getContrast(uint8_t lcd, uint8_t& contrast) const;
    int32_t setBasicBrightness(uint8_t value);
    int32_t getBasicBrightness(uint8_t& value) const;

    int32_t setLED(uint8_t led, uint16_t b1, uint16_t b2, uint16_t b3, uint16_t b4);
    // One LED only: its brightness now; all 0 on failure.
    int32_t getLED(uint8_t led, uint16_t& b1, uint16_t& b2, uint16_t& b3, uint16_t& b4) const;
    int32_t blinkLED(uint8_t led, LIGHTBLINK_TYPE type, uint16_t b1, uint16_t b2, uint16_t b3, uint16_t b4);

    int32_t changeMode(CPUMODE mode);
    int32_t syncTrigger(uint32_t ms);
    // Runs every LCD; 0 once initialised, whatever the LCDs answer.
    int32_t onTimer(uint32_t ms);

private:
    template <class F>
    int32_t forLcds(uint8_t lcd, F f);
    template <class F>
    int32_t forRegions(uint8_t lcd, uint8_t region, F f);
    template <class F>
    int32_t forLeds(uint8_t led, F f);

    bool initialized_ = false;
    MiniLcdFrameBuff* lcds_ = nullptr;
    MiniLcdLed* leds_ = nullptr;
    uint8_t lcdCount_ = 0;
    uint8_t ledCount_ = 0;
    uint8_t basicBrightness_ = 255;
};

}  // namespace MINILCD

#endif
