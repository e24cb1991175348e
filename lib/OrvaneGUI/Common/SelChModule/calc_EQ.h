// The channel EQ rebuilt for drawing: a high-pass and a low-pass filter and
// up to four parametric bands, mapped from a snapshot of the raw parameter
// values and shaped by the channel category (which filters it has).
#ifndef ORVANEGUI_COMMON_SELCHMODULE_CALC_EQ_H
#define ORVANEGUI_COMMON_SELCHMODULE_CALC_EQ_H

#include <stdint.h>

#include "ModelFramework/IModelData.h"
#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneGUI/Common/SelChModule/calc_EQCommon.h"

namespace ORVANE {

class calc_EQ {
public:
    static constexpr unsigned kMaxBands = 4;
    // Filter slots of the records: the pass filters, then the bands.
    enum Slot : unsigned { SLOT_HPF = 0, SLOT_LPF = 1, SLOT_BAND_L = 2, SLOT_BAND_LM = 3, SLOT_BAND_HM = 4,
                           SLOT_BAND_H = 5, SLOT_COUNT = 6 };

    // One filter's raw values; each physical value is value / scale (0 for
    // a zero scale).
    struct FilterRecord {
        uint32_t type;  // bands: 0 peaking, 1 shelf, 2 pass-filter mode (outer bands)
        uint32_t on;    // pass filters and the outer bands' pass-filter mode
        uint32_t slope; // pass filters: 6, 12, 18 or 24 dB per octave
        uint32_t frequency;
        int32_t gain;
        uint32_t q;
        uint32_t frequencyScale;
        uint32_t gainScale;
        uint32_t qScale;
    };
    struct EqMemoryData {
        uint32_t on;
        FilterRecord filter[SLOT_COUNT];
    };

    calc_EQ(unsigned sampleRate, unsigned bands);

    unsigned sampleRate() const { return m_SampleRate; }
    unsigned bands() const { return m_Bands; }

    // 0x80000000 and nothing written for a category above 15.
    kerr_t doParamUpdate(T_FILTER_PRMS<6>& out, OrvaneChInfo::ChCategory category, const EqMemoryData& in) const;
    // Designs all six slots, whatever the band count.
    kerr_t calcCoef(T_FILTER_COEFS<6>& out, const T_FILTER_PRMS<6>& in) const;
    kerr_t calcCoefFor1Band(EQ_COEF_DBL& out, const T_FILTER_PRM& in) const;
    // Writes the frequency; for slope 6 or 12 also the type given for it,
    // the on switch as gain 1.0 or 0 and the Q (0); any other slope answers
    // 0x80000000 with only the frequency written.
    static kerr_t setFilterPrms(T_FILTER_PRM& out, unsigned on, float frequency, float q, unsigned slope,
                                unsigned typeFor6, unsigned typeFor12);
    // A band's record from its type, frequency, gain and Q parameters (any
    // may be null: its fields stay). A band in pass-filter mode (type 2)
    // has no gain; with fixedPassQ its Q is 0.7 of its scaling.
    static void readBand(FilterRecord& out, const ModelFramework::IModelData* type,
                         const ModelFramework::IModelData* frequency, const ModelFramework::IModelData* gain,
                         const ModelFramework::IModelData* q, bool fixedPassQ);
    // Whether the category has the band (0 low ... 3 high).
    static bool hasBand(unsigned category, unsigned band);

private:
    unsigned m_SampleRate;
    unsigned m_Bands;
};

}  // namespace ORVANE

#endif
