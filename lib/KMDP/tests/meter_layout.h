// The meter pool both ends of the meter link test make: slots of types 1, 2
// and 3 at scattered kinds, and the constant bytes the console end sends.
#ifndef KMDP_TESTS_METER_LAYOUT_H
#define KMDP_TESTS_METER_LAYOUT_H

#include "MeterPool/MeterPool.h"

namespace kmdptest {

struct SlotLayout {
    uint32_t kind;
    METERPOOL::MeterType type;
    uint32_t count;
    uint32_t holdTime;
};

const SlotLayout kLayout[] = {
    {0, METERPOOL::METER_TYPE_LEVEL, 48, 1000},
    {1, METERPOOL::METER_TYPE_LEVEL_M18, 16, 0},
    {5, METERPOOL::METER_TYPE_GR, 24, 0},
    {96, METERPOOL::METER_TYPE_LEVEL, 8, 500},
};

// The byte the console end holds at a point.
inline uint8_t sentByte(uint32_t kind, uint32_t position) { return (uint8_t)((kind * 7 + position * 3) % 120 + 1); }

// Slots with a fall rate that lets every write land at once.
inline void makeLayout(METERPOOL::MeterPool& pool) {
    for (const SlotLayout& s : kLayout) (void)pool.makePool(s.kind, "m", s.type, s.count, 127, s.holdTime);
}

}  // namespace kmdptest

#endif
