/*
 * Turns a meter level into a count of lit segments by table lookup, and a distance below full
 * scale into the offset at which that level's mark belongs.
 */
#include "Widget_EditorChStripMeter.h"

namespace ORVANE {

namespace {

// Levels 66 to 126; below them nothing is lit, and an over draws as 126.
const unsigned char kSegmentTable[] = {1,  2,  2,  2,  3,  3,  4,  4,  4,  4,  5,  6,  6,  7,  7,  8,
                                       8,  9,  9,  9,  10, 11, 11, 11, 12, 12, 13, 13, 13, 13, 14, 15,
                                       16, 17, 18, 19, 20, 21, 21, 22, 23, 24, 25, 26, 27, 28, 29, 31,
                                       32, 34, 35, 37, 38, 40, 41, 43, 44, 46, 47, 48, 49};
constexpr unsigned int kFirstLit = 66;
static_assert(sizeof kSegmentTable == 126 - kFirstLit + 1, "one entry per level 66 to 126");

}  // namespace

unsigned int Widget_EditorChStripMeter::segmentsOf(unsigned int level) {
    if (level > kLevels - 1) level = kLevels - 1;
    if (level < kFirstLit || level == kLevels - 1) return 0;
    return kSegmentTable[level - kFirstLit];
}

int Widget_EditorChStripMeter::convertMeterToPos(int height, unsigned int decibels) {
    // Distances above 127 stop at index 0, which avoids unsigned wrap-around and puts the mark at
    // the bottom.
    const unsigned int index = decibels <= kLevels - 1 ? kLevels - 1 - decibels : 0;
    const unsigned int h = (unsigned int)height;
    // Height 98 at 61 decibels: index 66, one segment, 98 - 98 * 1 / 49 = 96.
    return (int)(h - h * segmentsOf(index) / kSegments);
}

}  // namespace ORVANE
