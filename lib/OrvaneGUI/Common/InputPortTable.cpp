#include "OrvaneGUI/Common/InputPortTable.h"

#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneCore/OrvaneProductInfo.h"

namespace ORVANE {

namespace {

const int kSioPositions = 40;
const int kSioStereoInputs = 4;
const int kSioStereoSlotBase = 60;

// The table row of the running product: RO3 1, ZA1 2, DA-VAVE 3, others 0.
int sioProductRow() {
    switch (OrvaneProductInfo::getInstance()->productType()) {
    case PRODUCT_RO3: return 1;
    case PRODUCT_ZA1: return 2;
    case PRODUCT_DA_VAVE: return 3;
    default: return 0;
    }
}

// The channel position of an input (0 to 39) or -1 for other categories.
int sioPosition(int category, int index) {
    if (index < 0) return -1;
    if (category == OrvaneChInfo::CH_CAT_INPUT) return index;
    if (category == OrvaneChInfo::CH_CAT_INPUT_EXT) return index + OrvaneChInfo::getInputChNum();
    return -1;
}

// Local port of a position: each row repeats its inputs after its own count
// (ZA1 and DA-VAVE have none past 31).
uint32_t sioLocalPort(int row, int p) {
    if (p < 0 || p >= kSioPositions) return InputPortTable::kNoPort;
    const int wrap = row == 0 ? 32 : (row == 1 ? 24 : 16);
    if (row >= 2 && p >= 32) return InputPortTable::kNoPort;
    return (uint32_t)(p < wrap ? p : (p - wrap) % wrap);
}

}  // namespace

// Positions past the tables (no product has them) have no port rather than
// a guess.
uint32_t InputPortTable::inputPort(int category, int index) {
    if (index < 0) return kNoPort;
    if (category == OrvaneChInfo::CH_CAT_STIN) return index < kSioStereoInputs ? (uint32_t)index : kNoPort;
    return sioLocalPort(sioProductRow(), sioPosition(category, index));
}

uint32_t InputPortTable::usbPort(int category, int index) {
    if (index < 0) return kNoPort;
    if (category == OrvaneChInfo::CH_CAT_STIN) {
        static const uint32_t kStereo[kSioStereoInputs] = {0, 0, 32, 33};
        return index < kSioStereoInputs ? kStereo[index] : kNoPort;
    }
    const int p = sioPosition(category, index);
    if (p < 0 || p >= kSioPositions) return kNoPort;
    return (uint32_t)(p < 32 ? p : p - 32);
}

uint32_t InputPortTable::slotPort(int category, int index) {
    if (index < 0) return kNoPort;
    if (category == OrvaneChInfo::CH_CAT_STIN)
        return index < kSioStereoInputs ? (uint32_t)(index + kSioStereoSlotBase) : kNoPort;
    const int p = sioPosition(category, index);
    return p < 0 || p >= kSioPositions ? kNoPort : (uint32_t)p;
}

}  // namespace ORVANE
