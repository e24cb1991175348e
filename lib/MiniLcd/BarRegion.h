// A region that shows a level as a bar between two values of 0..255 along
// its height or width: plain, framed, framed with rounded corners, or a
// 4-pixel marker sliding along a line.
#ifndef MINILCD_BARREGION_H
#define MINILCD_BARREGION_H

#include "MiniLcd/Region.h"

namespace MINILCD {

class BarRegion : public Region {
public:
    BarRegion() = default;
    ~BarRegion() override = default;

    // Keeps the low 4 bits of the type and 2 of the direction; draws nothing.
    int32_t setBarType(BARTYPE type, BARDIR direction) override;
    // 0x80000001 for to < from or a type above 3, nothing drawn.
    int32_t drawBar(uint8_t from, uint8_t to) override;
    // Redraws the last values.
    int32_t onColorChanged() override;

private:
    uint8_t settings_ = BARTYPE_FRAMED << 2;  // direction 0..1, type 2..5
    uint8_t lastFrom_ = 0;
    uint8_t lastTo_ = 0;
};

}  // namespace MINILCD

#endif
