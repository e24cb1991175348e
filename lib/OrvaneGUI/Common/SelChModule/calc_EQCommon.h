// The filter records shared by the EQ drawers: one filter's parameters, one
// biquad coefficient record, and the designer that turns the first into the
// second by the bilinear transform. The screens rebuild their curves from
// parameter values with this; they never read the audio engine's filters.
#ifndef ORVANEGUI_COMMON_SELCHMODULE_CALC_EQCOMMON_H
#define ORVANEGUI_COMMON_SELCHMODULE_CALC_EQCOMMON_H

#include <stdint.h>

#include "klib/klib_status.h"

namespace ORVANE {

struct T_FILTER_PRM {
    float frequency;  // Hz
    float gain;       // dB; for the pass filters (types 4 to 7) the on flag, 1.0 or 0
    float q;
    uint32_t type;    // 0 peaking ... 11, see calcBiquadCoef
};

template <unsigned N>
struct T_FILTER_PRMS {
    T_FILTER_PRM prm[N];
    uint32_t on;  // the module's on word, copied through unchanged
};

// H(z) = (b0 + b1 z^-1 + b2 z^-2) / (1 + a1 z^-1 + a2 z^-2), stored as
// -a2, -a1, b2, b1, b0. The unity record is {0, 0, 0, 0, 1}.
struct EQ_COEF_DBL {
    float coef[5];
};

template <unsigned N>
struct T_FILTER_COEFS {
    EQ_COEF_DBL coef[N];
};

// Designs one filter of the given type (0 peaking, 1 band-pass/notch, 2/3
// second-order low/high shelf, 4/5 second-order low/high-pass, 6/7 first-order
// low/high-pass, 8 to 11 first-order shelves; 12 and above unity). The rate
// is taken as at least 44100 Hz, the frequency as 16 Hz up to 0.499 of the
// rate, Q as at least 0.1. -1 and nothing written for a null record.
int calcBiquadCoef(EQ_COEF_DBL* out, unsigned sampleRate, unsigned type, double q, double gain, double frequency);

// raw / scale as a float; 0 when the scale is 0.
inline float convParamValue(int32_t raw, uint32_t scale) {
    return scale == 0 ? 0.0f : (float)raw / (float)scale;
}

}  // namespace ORVANE

#endif
