/*
 * Maps PLIO application ids to the fixed-width labels that PLIOChecker prints; an id without a
 * case gives null and gets no entry there.
 */
#include "UI/PLIO/PLIOInterfaces.h"

namespace PLIO {

const char* applicationName(unsigned char id) {
    switch (id) {
    case APP_VERSION: return "APP   ";
    case APP_CONTROL: return "COMM  ";
    case APP_MINILCD: return "MLCD  ";
    case APP_METER: return "METER ";
    case APP_LED: return "LED   ";
    case APP_SWITCH: return "SW    ";
    case APP_ENCODER: return "ENC   ";
    case APP_TOUCH: return "TCH S ";
    case APP_VOLUME: return "VOL   ";
    case APP_EBUS_S: return "EBUS S";
    case APP_EBUS_L: return "EBUS L";
    case APP_FADER_OLD: return "FADER ";
    case APP_TOUCHPANEL: return "TCH P ";
    case APP_HEADAMP: return "HA    ";
    case APP_LCD: return "LCD   ";
    case APP_OLED: return "OLED  ";
    // Same label as APP_FADER_OLD, so only the dumped id byte tells the two apart.
    case APP_FADER: return "FADER ";
    default: return nullptr;
    }
}

}  // namespace PLIO
