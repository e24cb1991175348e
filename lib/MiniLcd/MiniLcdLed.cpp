/*
 * Mixes two sets of four brightness values by a weight that depends on the blink type and the
 * position of a time line. Setting a steady brightness or a blink only stores values and starts or
 * stops the time line; the mix is worked out when the brightness is read.
 */
#include "MiniLcd/MiniLcdLed.h"

namespace MINILCD {

int32_t MiniLcdLed::initialize() {
    for (int i = 0; i < 4; ++i) base_[i] = blink_[i] = 0;
    if (timeLine_.isRunning()) timeLine_.stop();
    type_ = LIGHTBLINK_OFF;
    return MINILCD_OK;
}

int32_t MiniLcdLed::setBrightness(uint16_t b1, uint16_t b2, uint16_t b3, uint16_t b4) {
    if (timeLine_.isRunning()) timeLine_.stop();
    // Both sets get the same values, so the LED is steady and a later blink starts from these as
    // its base.
    base_[0] = blink_[0] = b1;
    base_[1] = blink_[1] = b2;
    base_[2] = blink_[2] = b3;
    base_[3] = blink_[3] = b4;
    return MINILCD_OK;
}

// Leaves the base values alone, so the LED blinks between the last steady brightness and the new
// values. After initialize that base is 0.
int32_t MiniLcdLed::blink(LIGHTBLINK_TYPE type, uint16_t b1, uint16_t b2, uint16_t b3, uint16_t b4) {
    type_ = type;
    blink_[0] = b1;
    blink_[1] = b2;
    blink_[2] = b3;
    blink_[3] = b4;
    switch (type) {
        case LIGHTBLINK_SLOW:
        case LIGHTBLINK_LONG_ON:
        case LIGHTBLINK_FADE_UP:
            timeLine_.start(TimeLine::TIMELINE_LINEAR, 1000, 0, false);
            break;
        case LIGHTBLINK_FAST:
            timeLine_.start(TimeLine::TIMELINE_LINEAR, 200, 0, false);
            break;
        case LIGHTBLINK_FADE_UP_DOWN:
            timeLine_.start(TimeLine::TIMELINE_PINGPONG, 1000, 0, false);
            break;
        case LIGHTBLINK_TWO_FLASHES:
            // One loop instead of the 0 used for the repeating types: the pair of flashes plays
            // once.
            timeLine_.start(TimeLine::TIMELINE_LINEAR, 1000, 1, false);
            break;
        default:
            if (timeLine_.isRunning()) timeLine_.stop();
            break;
    }
    return MINILCD_OK;
}

float MiniLcdLed::blinkWeight() const {
    // A stopped time line gives weight 0, which shows the base brightness whatever type_ still
    // holds.
    if (!timeLine_.isRunning()) return 0.0f;
    const int32_t v = timeLine_.getCurrentValue(0, 100);
    switch (type_) {
        case LIGHTBLINK_SLOW:
        case LIGHTBLINK_FAST:
            return v < 50 ? 1.0f : 0.0f;
        case LIGHTBLINK_LONG_ON:
            return v < 80 ? 1.0f : 0.0f;
        case LIGHTBLINK_FADE_UP:
        case LIGHTBLINK_FADE_UP_DOWN:
            return (float)v / 100.0f;
        case LIGHTBLINK_TWO_FLASHES:
            // Lit for the first tenth of the run and again from 20 to 29, dark otherwise.
            return (v < 10 || (v >= 20 && v < 30)) ? 1.0f : 0.0f;
        default:
            return 0.0f;
    }
}

int32_t MiniLcdLed::getBrightness(uint16_t& b1, uint16_t& b2, uint16_t& b3, uint16_t& b4) const {
    const float w = blinkWeight();
    uint16_t* out[4] = {&b1, &b2, &b3, &b4};
    // With base 100, blink 200 and a weight of 0.25 this gives 75 + 50 = 125; the cast drops any
    // fraction.
    for (int i = 0; i < 4; ++i) *out[i] = (uint16_t)((float)base_[i] * (1.0f - w) + (float)blink_[i] * w);
    return MINILCD_OK;
}

}  // namespace MINILCD
