// The selected-channel input page. For now it carries the port numbering of
// the older console family: which local input, USB and expansion-slot port
// feeds an input channel, input extension channel or stereo input, so that
// the input thumbnails, blocks and panels can name those ports. Port ids
// are 0-based; 0xFFFFFFFF means no port. Callers show the id plus 1.
#ifndef ORVANEGUI_MAIN_VIEW_SELCHINPUT_H
#define ORVANEGUI_MAIN_VIEW_SELCHINPUT_H

#include <stdint.h>

namespace ORVANE {

class View_SelChInput {
public:
    static constexpr uint32_t kNoPort = 0xFFFFFFFFu;

    // The local input port; the table row follows the product type.
    static uint32_t getInputPortId(int category, int index);
    static uint32_t getUSBPortId(int category, int index);
    // Category 3 the index, 4 the index plus the input channel count, 5 the
    // index plus 60.
    static uint32_t getSlotPortId(int category, int index);
};

}  // namespace ORVANE

#endif
