// One LED with four brightness channels: a base brightness and a blink
// brightness, mixed by a blink type's weight along a time line. The
// brightness is evaluated when it is read; nothing drives an LED on ticks.
#ifndef MINILCD_MINILCDLED_H
#define MINILCD_MINILCDLED_H

#include <stdint.h>

#include "MiniLcd/TimeLine.h"
#include "MiniLcd/minilcd_types.h"

namespace MINILCD {

class MiniLcdLed {
public:
    MiniLcdLed() = default;
    virtual ~MiniLcdLed() = default;

    // All values 0, steady.
    int32_t initialize();
    // Steady at the four values.
    int32_t setBrightness(uint16_t b1, uint16_t b2, uint16_t b3, uint16_t b4);
    // Blinks between the base brightness and the four values; an unknown
    // type, or 0, stays steady at the base brightness.
    int32_t blink(LIGHTBLINK_TYPE type, uint16_t b1, uint16_t b2, uint16_t b3, uint16_t b4);
    int32_t getBrightness(uint16_t& b1, uint16_t& b2, uint16_t& b3, uint16_t& b4) const;

private:
    // How much of the blink brightness shows now, 0..1.
    float blinkWeight() const;

    uint16_t base_[4] = {0, 0, 0, 0};
    uint16_t blink_[4] = {0, 0, 0, 0};
    TimeLine timeLine_;
    LIGHTBLINK_TYPE type_ = LIGHTBLINK_OFF;
};

}  // namespace MINILCD

#endif
