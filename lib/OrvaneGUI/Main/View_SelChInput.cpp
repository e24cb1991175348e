#include "OrvaneGUI/Main/View_SelChInput.h"

#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneCore/OrvaneProductInfo.h"

namespace ORVANE {

namespace {

const int kPositions = 40;
const int kStereoInputs = 4;
const int kStereoSlotBase = 60;

// The table row of the running product: RO3 1, ZA1 2, DA-VAVE 3, others 0.
int productRow() {
    switch (OrvaneProductInfo::getInstance()->productType()) {
    case PRODUCT_RO3: return 1;
    case PRODUCT_ZA1: return 2;
    case PRODUCT_DA_VAVE: return 3;
    default: return 0;
    }
}

// The channel position of an input (0 to 39) or -1 for other categories.
int position(int category, int index) {
    if (index < 0) return -1;
    if (category == OrvaneChInfo::CH_CAT_INPUT) return index;
    if (category == OrvaneChInfo::CH_CAT_INPUT_EXT) return index + OrvaneChInfo::getInputChNum();
    return -1;
}

// Local port of a position: each row repeats its inputs after its own count
// (ZA1 and DA-VAVE have none past 31).
uint32_t localPort(int row, int p) {
    if (p < 0 || p >= kPositions) return View_SelChInput::kNoPort;
    const int wrap = row == 0 ? 32 : (row == 1 ? 24 : 16);
    if (row >= 2 && p >= 32) return View_SelChInput::kNoPort;
    return (uint32_t)(p < wrap ? p : (p - wrap) % wrap);
}

}  // namespace

uint32_t View_SelChInput::getInputPortId(int category, int index) {
    if (index < 0) return kNoPort;
    if (category == OrvaneChInfo::CH_CAT_STIN) return index < kStereoInputs ? (uint32_t)index : kNoPort;
    return localPort(productRow(), position(category, index));
}

uint32_t View_SelChInput::getUSBPortId(int category, int index) {
    if (index < 0) return kNoPort;
    if (category == OrvaneChInfo::CH_CAT_STIN) {
        static const uint32_t kStereo[kStereoInputs] = {0, 0, 32, 33};
        return index < kStereoInputs ? kStereo[index] : kNoPort;
    }
    const int p = position(category, index);
    if (p < 0 || p >= kPositions) return kNoPort;
    return (uint32_t)(p < 32 ? p : p - 32);
}

uint32_t View_SelChInput::getSlotPortId(int category, int index) {
    if (index < 0) return kNoPort;
    if (category == OrvaneChInfo::CH_CAT_STIN) return (uint32_t)(index + kStereoSlotBase);
    const int p = position(category, index);
    return p < 0 ? kNoPort : (uint32_t)p;
}

}  // namespace ORVANE
