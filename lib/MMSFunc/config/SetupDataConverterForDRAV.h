// Setup data of the older console family taken over into this platform's
// parameters: recall-safe target masks of the older layout and the mute
// masters (which start off and unnamed here).
#ifndef MMSFUNC_CONFIG_SETUPDATACONVERTERFORDRAV_H
#define MMSFUNC_CONFIG_SETUPDATACONVERTERFORDRAV_H

#include "klib/klib_status.h"

namespace MMS {
class IField;
}

namespace MMSFUNC {

class SetupDataConverterForDRAV {
public:
    SetupDataConverterForDRAV() {}
    virtual ~SetupDataConverterForDRAV() {}

    static kerr_t initialize() { return 0; }
    // 0x80000000 without a field; else the sign bit of the two conversions.
    static kerr_t convertSetup(MMS::IField* field);
    static kerr_t convertRecallSafeForPrevKRv400(MMS::IField* field);
    static kerr_t convertMute(MMS::IField* field);

private:
    static bool m_initialized;
};

}  // namespace MMSFUNC

#endif
