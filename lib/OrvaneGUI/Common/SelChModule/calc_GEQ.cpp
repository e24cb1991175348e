/*
 * Turns raw graphic EQ gains into per-band parameters and then into biquad coefficients for
 * drawing, where the coefficient step reads only the gains and derives frequency and Q itself.
 */
#include "OrvaneGUI/Common/SelChModule/calc_GEQ.h"

#include <math.h>

namespace ORVANE {

calc_GEQ::calc_GEQ(unsigned sampleRate, unsigned bands)
    : m_SampleRate(sampleRate), m_Bands(bands < kMaxBands ? bands : kMaxBands) {}

float calc_GEQ::bandFrequency(int band) { return (float)(100.0 * pow(10.0, (band - 7) / 10.0)); }

float calc_GEQ::qForGain(float gain) {
    // Sign and hundredths are dropped: -12.0 dB gives 120 and so a Q of 7.
    const int c = (int)(10.0f * fabsf(gain));
    if (c <= 10) return 4.5f;
    if (c <= 35) return 5.0f;
    if (c <= 60) return 5.6f;
    if (c <= 85) return 6.3f;
    if (c <= 160) return 7.0f;
    if (c <= 170) return 8.0f;
    if (c <= 180) return 9.0f;
    return 10.0f;
}

kerr_t calc_GEQ::doParamUpdate(T_FILTER_PRMS<31>& out, const EqMemoryData& in) const {
    out.on = in.on;
    // Entries from m_Bands up keep the caller's values, yet calcCoef still reads all 31 gains.
    for (unsigned i = 0; i < m_Bands; ++i) {
        out.prm[i].frequency = bandFrequency((int)i);
        out.prm[i].gain = convParamValue(in.band[i].gain, in.band[i].gainScale);
        out.prm[i].type = 0;
    }
    return 0;
}

kerr_t calc_GEQ::calcCoef(T_FILTER_COEFS<31>& out, const T_FILTER_PRMS<31>& in) const {
    for (int i = 0; i < (int)kMaxBands; ++i) (void)calcCoefFor1Band(out.coef[i], in.prm[i], i);
    return 0;
}

kerr_t calc_GEQ::calcCoefFor1Band(EQ_COEF_DBL& out, const T_FILTER_PRM& in, int band) const {
    // A band out of range uses the nearest end band's frequency.
    if (band < 0) band = 0;
    if (band > 30) band = 30;
    (void)calcBiquadCoef(&out, m_SampleRate, 0, qForGain(in.gain), in.gain, bandFrequency(band));
    return 0;
}

}  // namespace ORVANE
