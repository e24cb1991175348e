// Effect data of the older console family taken over into this platform's
// effects: effects without a counterpart become a bypassed reverb with
// default parameters, the older reverbs become this platform's reverbs, and
// the kept effects have their parameters moved to the new indices and their
// delay, frequency, size and stage values mapped to steps of the new tables.
//
// The new effects' type information comes from the effect layer
// (IFxTypeInfo.h); an effect whose type is unknown is left alone.
#ifndef MMSFUNC_CONFIG_FXDATACONVERTERFORDRAV_H
#define MMSFUNC_CONFIG_FXDATACONVERTERFORDRAV_H

#include "klib/klib_status.h"

namespace MMS {
class IField;
}

namespace MMSFUNC {

struct FxTypeInfo;

class FxDataConverterForDRAV {
public:
    FxDataConverterForDRAV() {}
    virtual ~FxDataConverterForDRAV() {}

    // Resolves the type information of every table row; 0.
    static kerr_t initialize();
    // Both effect units of the field; 0x80000000 without a field, else 0.
    static kerr_t convertFx(MMS::IField* field);
    static kerr_t replaceFx(MMS::IField* field, unsigned int unit, const FxTypeInfo* type);
    static kerr_t convertReverb(MMS::IField* field, unsigned int unit, const FxTypeInfo* type);
    static kerr_t convertFxParam(MMS::IField* field, unsigned int unit, const char* name);

    // Older values to step indices 0 ... 127 of the new value tables.
    static int fromKRCnvReverbInitialDelay(int value);
    static int fromKRCnvChorusFrequency(int value);
    static int fromKRCnvChorusModDelay(int value);
    static int fromKRCnvDualPitchDelay(int value);
    static int fromKRCnvEarlyRefRoomSize(int value);
    static int fromKRCnvPhaserStage(int value);

private:
    static bool m_initialized;
};

}  // namespace MMSFUNC

#endif
