// The input ports that feed a channel: which local input, USB and
// expansion-slot port an input channel, input extension channel or stereo
// input takes, per product type. One table for the input page, the
// thumbnails, the module panels and the knob tips, so that all of them name
// the same ports: port ids are 0-based, kNoPort means no port, and callers
// show the id plus 1.
#ifndef ORVANEGUI_COMMON_INPUTPORTTABLE_H
#define ORVANEGUI_COMMON_INPUTPORTTABLE_H

#include <stdint.h>

namespace ORVANE {

struct InputPortTable {
    static constexpr uint32_t kNoPort = 0xFFFFFFFFu;
    // The local input port; the table row follows the product type.
    static uint32_t inputPort(int category, int index);
    static uint32_t usbPort(int category, int index);
    // Category 3 the index, 4 the index plus the input channel count, 5 the
    // index plus 60.
    static uint32_t slotPort(int category, int index);
};

}  // namespace ORVANE

#endif
