// The front end that holds one controller model per sub-CPU in this process
// and calls it directly: the drawing happens here, and the application reads
// the pixels through the LCD callbacks and getCompositeFrameBuff.
#ifndef MINILCD_MINILCDDIRECTAPI_H
#define MINILCD_MINILCDDIRECTAPI_H

#include "MiniLcd/IMiniLcdApi.h"
#include "MiniLcd/MiniLcdApi.h"

namespace MINILCD {

class MiniLcdDirectApi : public IMiniLcdApi {
public:
    struct IdRange {
        uint8_t first;
        uint8_t end;  // exclusive
    };

    MiniLcdDirectApi() = default;
    ~MiniLcdDirectApi() override;
    MiniLcdDirectApi(const MiniLcdDirectApi&) = delete;
    MiniLcdDirectApi& operator=(const MiniLcdDirectApi&) = delete;

    // cpuCount models, not yet initialised. 0x80000006 when they exist;
    // 0x80000003 for 0 or no memory.
    int32_t initialize(uint8_t cpuCount) override;
    // One CPU (255 refused): its model's initialize.
    int32_t initCPU(uint8_t cpu, uint8_t lcdCount, uint8_t ledCount) override;
    int32_t makeLCD(uint8_t cpu, uint8_t lcd, uint16_t width, uint16_t height, uint8_t bpp,
                    IFrameBuffCallback* callback) override;
    int32_t stopLCD(uint8_t cpu, uint8_t lcd) override;
    int32_t startLCD(uint8_t cpu, uint8_t lcd, bool force) override;
    int32_t deleteObjects(uint8_t cpu, uint8_t lcd) override;
    int32_t makePopup(uint8_t cpu, uint8_t lcd, uint8_t popup, uint16_t width, uint16_t height) override;
    int32_t movePopup(uint8_t cpu, uint8_t lcd, uint8_t popup, short x, short y) override;
    int32_t showPopup(uint8_t cpu, uint8_t lcd, uint8_t popup, bool show) override;
    // 0x80000001 for an interval index above 7, before any model is called.
    int32_t animatePopup(uint8_t cpu, uint8_t lcd, uint8_t popup, short x, short y, TimeLine::TIMELINE_TYPE curve,
                         uint8_t interval, bool repeat) override;
    int32_t makeRegion(uint8_t cpu, uint8_t lcd, uint8_t region, uint8_t frame, REGIONTYPE type,
                       uint8_t textLength, short x, short y, uint16_t width, uint16_t height) override;
    int32_t resizeRegion(uint8_t cpu, uint8_t lcd, uint8_t region, short x, short y, uint16_t width,
                         uint16_t height) override;
    int32_t setRegionColor(uint8_t cpu, uint8_t lcd, uint8_t region, COLORPAT pattern, BLINKSPEED speed,
                           bool foregroundBlink, bool backgroundBlink) override;
    // 0x80000001 for a font id without a font collection.
    int32_t setRegionFont(uint8_t cpu, uint8_t lcd, uint8_t region, uint8_t fontId, ENCTYPE encoding,
                          XALIGNMODE xMode, YALIGNMODE yMode, bool flag0, bool flag1, bool flag2, short xOffset,
                          short yOffset) override;
    int32_t setRegionBarType(uint8_t cpu, uint8_t lcd, uint8_t region, BARTYPE type, BARDIR direction) override;
    int32_t drawRegionText(uint8_t cpu, uint8_t lcd, uint8_t region, const char* text) override;
    int32_t drawRegionBitmap(uint8_t cpu, uint8_t lcd, uint8_t region, const uint8_t* data,
                             unsigned long length) override;
    int32_t drawRegionBar(uint8_t cpu, uint8_t lcd, uint8_t region, uint8_t from, uint8_t to) override;
    int32_t clearRegion(uint8_t cpu, uint8_t lcd, uint8_t region) override;
    int32_t setContrast(uint8_t cpu, uint8_t lcd, uint8_t contrast) override;
    int32_t setBasicBrightness(uint8_t cpu, uint8_t value) override;
    int32_t setLED(uint8_t cpu, uint8_t led, uint16_t b1, uint16_t b2, uint16_t b3, uint16_t b4) override;
    int32_t blinkLED(uint8_t cpu, uint8_t led, LIGHTBLINK_TYPE type, uint16_t b1, uint16_t b2, uint16_t b3,
                     uint16_t b4) override;
    int32_t changeMode(uint8_t cpu, CPUMODE mode) override;
    // 0 once initialised: there is no sub-CPU clock to correct.
    int32_t syncTrigger(uint32_t tick) override;

    // Every CPU's model; 0x80000008 when one failed (one never initialised
    // fails), the others still run.
    int32_t onTimer(uint32_t ms);
    // One CPU's answer; gNullFrameBuff before initialize or for a CPU at or
    // above the count (255 included).
    FrameBuff& getCompositeFrameBuff(uint8_t cpu, uint8_t lcd) const;
    FrameBuff& getFrameBuff(uint8_t cpu, uint8_t lcd, uint8_t popup) const;
    int32_t getCpuIdRange(IdRange& range, uint8_t cpu) const;
    bool checkRangeOver(int32_t value, int32_t min, int32_t max) const { return value < min || value > max; }

private:
    template <class F>
    int32_t forCpus(uint8_t cpu, F f);
    const MiniLcdApi* model(uint8_t cpu) const { return initialized_ && cpu < cpuCount_ ? &models_[cpu] : nullptr; }

    bool initialized_ = false;
    MiniLcdApi* models_ = nullptr;
    uint8_t cpuCount_ = 0;
};

}  // namespace MINILCD

#endif
