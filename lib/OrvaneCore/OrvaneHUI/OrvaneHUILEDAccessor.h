// Panel key lamps as parameters: a named LED's state lives under
// "/ConsoleStatus/PanelLEDState:0", where the panel view section that owns
// the key watches it. Works with or without a running panel thread, from
// any thread (each call builds its own address).
#ifndef ORVANECORE_ORVANEHUI_ORVANEHUILEDACCESSOR_H
#define ORVANECORE_ORVANEHUI_ORVANEHUILEDACCESSOR_H

#include <stdint.h>

#include "klib/klib_status.h"

namespace ORVANE {

typedef uint32_t panelLEDStatus;

class OrvaneHUILEDAccessor {
public:
    OrvaneHUILEDAccessor() = delete;

    // "Shift", "Home", ... at index bank; "UserDefinedKeyA" to "F" under
    // Bank:bank. 0, or the store's status when it refuses the write (an
    // unknown LED is simply not written: 0).
    static kerr_t setLEDStatus(const char* name, panelLEDStatus state, uint8_t bank);
    // 0 into state when the LED cannot be read. Always 0.
    static kerr_t getLEDStatus(const char* name, panelLEDStatus& state, uint8_t bank);
};

}  // namespace ORVANE

#endif
