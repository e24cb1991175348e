// The 31-band graphic EQ rebuilt for drawing: third-octave peaking bands at
// fixed frequencies whose Q narrows as the band's gain grows.
#ifndef ORVANEGUI_COMMON_SELCHMODULE_CALC_GEQ_H
#define ORVANEGUI_COMMON_SELCHMODULE_CALC_GEQ_H

#include <stdint.h>

#include "OrvaneGUI/Common/SelChModule/calc_EQCommon.h"

namespace ORVANE {

class calc_GEQ {
public:
    static constexpr unsigned kMaxBands = 31;

    // The raw snapshot a drawer fills: the GEQ on word and per band the raw
    // signed gain (word 3) and its scaling divisor (word 4).
    struct BandRecord {
        uint32_t reserved[3];
        int32_t gain;
        uint32_t gainScale;
    };
    struct EqMemoryData {
        uint32_t on;
        BandRecord band[kMaxBands];
    };

    calc_GEQ(unsigned sampleRate, unsigned bands);

    unsigned sampleRate() const { return m_SampleRate; }
    unsigned bands() const { return m_Bands; }

    // Frequencies, gains and type 0 for the bands; Q is left to calcCoef.
    kerr_t doParamUpdate(T_FILTER_PRMS<31>& out, const EqMemoryData& in) const;
    // Designs all 31 bands from their gains.
    kerr_t calcCoef(T_FILTER_COEFS<31>& out, const T_FILTER_PRMS<31>& in) const;
    kerr_t calcCoefFor1Band(EQ_COEF_DBL& out, const T_FILTER_PRM& in, int band) const;

    // 100 Hz * 10^((band - 7) / 10): band 0 19.95 Hz, band 17 1 kHz.
    static float bandFrequency(int band);
    // The Q a band of this gain uses.
    static float qForGain(float gain);

private:
    unsigned m_SampleRate;
    unsigned m_Bands;
};

}  // namespace ORVANE

#endif
