// One mini-LCD: a composite frame buffer whose first layer is the full-size
// base layer (frame id 0, always shown) and whose later layers are popups
// (frame ids 1..255), with the list of regions drawn on them. Its timer tick
// blinks the regions, moves the animated popups and composes the LCD.
#ifndef MINILCD_MINILCDFRAMEBUFF_H
#define MINILCD_MINILCDFRAMEBUFF_H

#include "MiniLcd/CompositeFrameBuff.h"
#include "MiniLcd/Region.h"
#include "MiniLcd/TimeLine.h"

namespace MINILCD {

class VirtualFrameBuff;

class MiniLcdFrameBuff : public CompositeFrameBuff {
public:
    MiniLcdFrameBuff() = default;
    // Deletes the regions and popups; the composite frees the base layer.
    ~MiniLcdFrameBuff() override;

    // Regions, then layers, then the composition and the callback.
    int32_t run(uint32_t ms) override;
    // Makes the LCD: the composite, shown, and its base layer. 0x80000006
    // when made; 0x80000005 when the composite cannot be made; 0x80000003 or
    // 0x80000007 when the base layer cannot be.
    int32_t initialize(uint16_t width, uint16_t height, uint8_t bpp, IFrameBuffCallback* callback) override;
    int32_t addChild(FrameBuff& child) override;

    // Every region and every popup; the base layer keeps its pixels.
    int32_t deleteObjects();
    int32_t setContrast(uint8_t contrast);
    uint8_t getContrast() const { return contrast_; }
    // A nesting stop count for the application; nothing pauses.
    int32_t stopLCD();
    int32_t startLCD(bool force);
    bool isLCDRunning() const;
    // A hidden popup at (0, 0). 0x80000001 for popup 0; 0x80000008 when its
    // layer cannot be made (a zero side).
    int32_t makePopup(uint8_t popup, uint16_t width, uint16_t height);
    // A region of type 0 text, 1 bitmap, 2 bar on the layer frame, appended
    // to the region list. 0x80000004 without such a layer; 0x80000001 for
    // another type or a zero side; 0x80000003 without memory.
    int32_t makeRegion(uint8_t region, uint8_t frame, REGIONTYPE type, uint8_t textLength, short x, short y,
                       uint16_t width, uint16_t height);
    // The layer with the frame id, or gNullFrameBuff.
    FrameBuff& getFrameBuff(uint8_t id) const;
    // The first region with the id, or gNullRegion.
    Region& getRegion(uint8_t id) const;
    // 0x80000001 for popup 0; 0x80000004 for a popup not made; 0x80000005
    // when the layer refuses.
    int32_t movePopup(uint8_t popup, short x, short y);
    int32_t showPopup(uint8_t popup);
    int32_t hidePopup(uint8_t popup);
    // 0x80000005 for a popup not made or a time line refused.
    int32_t animatePopup(uint8_t popup, short x, short y, TimeLine::TIMELINE_TYPE curve, uint16_t durationMs,
                         uint8_t loops, bool reverse);

    Region* getFirstRegion() const { return regions_; }

private:
    VirtualFrameBuff* popupLayer(uint8_t popup) const;

    Region* regions_ = nullptr;
    int32_t stopCount_ = 0;
    uint8_t contrast_ = 0;
};

}  // namespace MINILCD

#endif
