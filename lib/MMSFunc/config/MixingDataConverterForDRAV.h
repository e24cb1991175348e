// Mixing data of the older console family taken over into this platform's
// parameters: the input signal relation (the older family's pairs do not
// exist here) and the effect-bus labels (taken from the first effect-return
// channel of each bus).
#ifndef MMSFUNC_CONFIG_MIXINGDATACONVERTERFORDRAV_H
#define MMSFUNC_CONFIG_MIXINGDATACONVERTERFORDRAV_H

#include "klib/klib_status.h"

namespace MMS {
class IField;
}

namespace MMSFUNC {

class MixingDataConverterForDRAV {
public:
    MixingDataConverterForDRAV() {}
    virtual ~MixingDataConverterForDRAV() {}

    static kerr_t initialize() { return 0; }
    // 0x80000000 without a field; else the sign bit of the two conversions.
    static kerr_t convertMixing(MMS::IField* field);
    static kerr_t convertRelation(MMS::IField* field);
    static kerr_t convertLabel(MMS::IField* field);

private:
    static bool m_initialized;
};

}  // namespace MMSFUNC

#endif
