/*
 * Turns raw EQ parameter values into filter settings and then into biquad coefficients for
 * drawing. readBand fills the band records of a snapshot, doParamUpdate scales them and picks a
 * filter type for each slot, and calcCoef designs the six slots from the result. The channel
 * category decides which filters take part; one that does not is given gain 0 rather than being
 * removed. The object itself holds just the sample rate and the band count, so the snapshot and
 * the results belong to the caller.
 */
#include "OrvaneGUI/Common/SelChModule/calc_EQ.h"

namespace ORVANE {

namespace {

const float kCalcEQButterworthQ = 0.707106f;
const float kCalcEQFourthOrderQ = 0.5411961f;

// Bands per category: low, low-mid, high-mid, high.
const uint8_t kCalcEQBandTable[16][4] = {
    {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {1, 1, 1, 1},  // none, undefined, roll-out, input
    {1, 0, 0, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {0, 0, 0, 0},  // input ext, ST IN, FX return, DCA
    {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {0, 0, 0, 0},  // DAW, AUX, AUX ext, monitor
    {1, 0, 0, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {0, 0, 0, 0},  // SUB, stereo, matrix, FX bus
};

// Pass filters have no gain of their own, so their gain field carries the on switch; a value other
// than 1 counts as off.
float calcEQOnGain(uint32_t on) { return on == 1 ? 1.0f : 0.0f; }

// A raw value of 10000 with scale 10 gives 1000. The zero test avoids a division by zero for a
// record that was never filled.
float calcEQPhysical(uint32_t raw, uint32_t scale) { return scale == 0 ? 0.0f : (float)raw / (float)scale; }

}  // namespace

// The count is limited to 4 because it bounds the loop that indexes the band table and the slots
// after SLOT_BAND_L.
calc_EQ::calc_EQ(unsigned sampleRate, unsigned bands)
    : m_SampleRate(sampleRate), m_Bands(bands < kMaxBands ? bands : kMaxBands) {}

bool calc_EQ::hasBand(unsigned category, unsigned band) {
    return category < 16 && band < kMaxBands && kCalcEQBandTable[category][band] != 0;
}

kerr_t calc_EQ::setFilterPrms(T_FILTER_PRM& out, unsigned on, float frequency, float q, unsigned slope,
                              unsigned typeFor6, unsigned typeFor12) {
    out.frequency = frequency;
    if (slope != 6 && slope != 12) return (kerr_t)0x80000000u;
    out.type = slope == 6 ? typeFor6 : typeFor12;
    out.gain = calcEQOnGain(on);
    out.q = q;
    return 0;
}

// Several branches write just some of a slot's fields, and bands from m_Bands on are not touched.
// calcCoef reads all six slots regardless, so the caller should pass an initialised out.
kerr_t calc_EQ::doParamUpdate(T_FILTER_PRMS<6>& out, OrvaneChInfo::ChCategory category,
                              const EqMemoryData& in) const {
    // The cast makes a negative category a large number, so this one test covers both ends of the
    // table.
    if ((unsigned)category > 15) return (kerr_t)0x80000000u;
    const unsigned cat = (unsigned)category;

    T_FILTER_PRM& hpf = out.prm[SLOT_HPF];
    const FilterRecord& h = in.filter[SLOT_HPF];
    if (cat == OrvaneChInfo::CH_CAT_INPUT || cat == OrvaneChInfo::CH_CAT_INPUT_EXT) {
        const float f = calcEQPhysical(h.frequency, h.frequencyScale);
        // 18 dB is drawn as the first-order curve, 24 dB as one second-order
        // section with the fourth-order Butterworth's first Q.
        switch (h.slope) {
            case 6: case 12: (void)setFilterPrms(hpf, h.on, f, kCalcEQButterworthQ, h.slope, 7, 5); break;
            case 18: (void)setFilterPrms(hpf, h.on, f, kCalcEQButterworthQ, 6, 7, 5); break;
            // A switched-on 24 dB filter ends up as type 5 with gain 1.0 and Q 0.5411961.
            case 24: (void)setFilterPrms(hpf, h.on, f, kCalcEQFourthOrderQ, 12, 7, 5); break;
            default: hpf.frequency = f; hpf.gain = 0.0f; break;
        }
    } else {
        hpf.gain = 0.0f;
    }

    T_FILTER_PRM& lpf = out.prm[SLOT_LPF];
    const FilterRecord& l = in.filter[SLOT_LPF];
    if (cat == OrvaneChInfo::CH_CAT_SUB) {
        // Slopes other than 6 and 12 are refused by setFilterPrms after it has written the
        // frequency, so the filter is switched off here.
        if (setFilterPrms(lpf, l.on, calcEQPhysical(l.frequency, l.frequencyScale), kCalcEQButterworthQ, l.slope, 6, 4) != 0)
            lpf.gain = 0.0f;
    } else {
        lpf.gain = 0.0f;
    }

    out.on = in.on;

    for (unsigned i = 0; i < m_Bands; ++i) {
        T_FILTER_PRM& p = out.prm[SLOT_BAND_L + i];
        const FilterRecord& r = in.filter[SLOT_BAND_L + i];
        const float f = calcEQPhysical(r.frequency, r.frequencyScale);
        // A zero frequency, which also results from a zero scale, is replaced by 20 for the band
        // design.
        p.frequency = f == 0.0f ? 20.0f : f;
        if (kCalcEQBandTable[cat][i] == 0) {
            p.gain = 0.0f;
            continue;
        }
        p.gain = convParamValue(r.gain, r.gainScale);
        p.q = calcEQPhysical(r.q, r.qScale);
        // The outer bands translate the raw type: shelf becomes 2 for the low band and 3 for the
        // high band, pass mode becomes 5 and 4, the types the 12 dB high-pass and low-pass slots
        // use. Inner bands take the raw type unchanged.
        if (i == 0)
            p.type = r.type == 1 ? 2u : (r.type == 2 ? 5u : 0u);
        else if (i == kMaxBands - 1)
            p.type = r.type == 1 ? 3u : (r.type == 2 ? 4u : 0u);
        else
            p.type = r.type;
        // In pass mode the band's gain and Q from above are overwritten, the gain by the on switch
        // and the Q by the Butterworth value.
        if (p.type == 4 || p.type == 5) {
            p.frequency = f;
            p.gain = calcEQOnGain(r.on);
            p.q = kCalcEQButterworthQ;
        }
    }
    return 0;
}

void calc_EQ::readBand(FilterRecord& r, const ModelFramework::IModelData* type,
                       const ModelFramework::IModelData* frequency, const ModelFramework::IModelData* gain,
                       const ModelFramework::IModelData* q, bool fixedPassQ) {
    // The type is read first because the gain and Q below depend on it; with a null type they go
    // by the one already in the record.
    if (type != nullptr) r.type = type->value().toUInt32();
    if (frequency != nullptr) {
        r.frequency = frequency->value().toUInt32();
        r.frequencyScale = frequency->scalingValue();
    }
    if (gain != nullptr) {
        r.gain = r.type == 2 ? 0 : gain->value().toInt32();
        r.gainScale = gain->scalingValue();
    }
    if (q != nullptr) {
        r.qScale = q->scalingValue();
        // The scale must be stored before this line: with a scale of 1000 the fixed Q is stored as
        // 700, which scales back to 0.7.
        r.q = fixedPassQ && r.type == 2 ? (uint32_t)(r.qScale * 0.7) : q->value().toUInt32();
    }
}

kerr_t calc_EQ::calcCoefFor1Band(EQ_COEF_DBL& out, const T_FILTER_PRM& in) const {
    (void)calcBiquadCoef(&out, m_SampleRate, in.type, in.q, in.gain, in.frequency);
    return 0;
}

kerr_t calc_EQ::calcCoef(T_FILTER_COEFS<6>& out, const T_FILTER_PRMS<6>& in) const {
    for (unsigned i = 0; i < SLOT_COUNT; ++i) (void)calcCoefFor1Band(out.coef[i], in.prm[i]);
    return 0;
}

}  // namespace ORVANE
