// The calibration's builders of individual parameter blocks: defaults,
// aging, trial duties, sure drives, speed measurement, results and the
// stored calibration at start.
#include <string.h>

#include "OrvaneHUI/Diagnostics/OrvaneHUICalibration.h"

namespace ORVANE {

namespace {

// Written as a finished drive value, without convertDutyToValue, to the offsets that take the
// maximum powers in the other builders (0 and 11 in format 1, 10 and 17 in the other format), and
// in format 1 to 9 and 20 as well.
const unsigned char kAgingPower = 153;

// Keeps only the low eight bits, so a value above 255 wraps: 300 becomes 44.
unsigned char blockLow(unsigned int v) { return (unsigned char)v; }

// Four thirds of a duty of 46 % or more, capped at 100 %, as a drive value.
unsigned char boostedMaxPower(unsigned char duty) {
    // A duty of 46 gives 61.33 %, and 61.33 * 2.56 - 1 truncates to 156. From 75 % on the result
    // is 255; without the cap the product would no longer fit the byte.
    float d = (float)duty + (float)duty * 0.33333334f;
    if (d > 100.0f) d = 100.0f;
    return (unsigned char)(int)(d * 256.0f / 100.0f - 1.0f);
}

}  // namespace

// A record without an element is passed over, and the element's result is dropped, so one failing
// fader does not keep the builders' loops from serving the rest.
void OrvaneHUICalibration::sendBlock(FaderCalibRecord& record, unsigned char* block) {
    if (record.element) (void)record.element->setIndivParameter(block, FADER_INDIV_PARAM_SIZE);
}

// Overwrites only the power bytes of a block that already holds a copy of the type's table; u and
// d must be drive values, not duties. In format 1 each downward byte lies 11 after its upward
// partner (0/11, 3/14, 6/17, 9/20), in the other format 7 after it (4/11, 6/13, 10/17).
void OrvaneHUICalibration::buildIndividualBlock(INDIVIDUAL_PARAM_TYPE type, unsigned char u, unsigned char d,
                                                bool format1, unsigned char* b) const {
    if (format1) {
        switch (type) {
        case INDIV_PARAM_AGING:
            b[0] = b[9] = b[11] = b[20] = kAgingPower;
            break;
        case INDIV_PARAM_MOTOR:
            // The maximum gets the same value as the minimum written below, so a trial runs with
            // the duty under test at both ends.
            b[0] = b[3] = b[9] = u;
            b[11] = b[14] = b[20] = d;
            break;
        case INDIV_PARAM_DRIVE:
            // Bytes 0 and 11 keep the table's values here and are spread to their neighbours, so
            // this type depends on the table copy made by the caller.
            b[3] = b[9] = b[0];
            b[14] = b[20] = b[11];
            break;
        default:
            break;
        }
        b[6] = u;
        b[17] = d;
        return;
    }
    b[4] = b[6] = u;
    b[11] = b[13] = d;
    if (type == INDIV_PARAM_AGING) b[10] = b[17] = kAgingPower;
    if (type == INDIV_PARAM_MOTOR) {
        b[10] = u;
        b[17] = d;
    }
}

// For ALL_FADERS the selected faders are served and the duties come from the table, or from the
// records in the speed phase. For a single index neither the selection nor storeDuties is looked
// at, and only INDIV_PARAM_MOTOR takes the record's duties.
kerr_t OrvaneHUICalibration::setIndividualParameters(INDIVIDUAL_PARAM_TYPE type, bool storeDuties,
                                                     unsigned int fader) {
    unsigned char base1[FADER_INDIV_PARAM_SIZE], base0[FADER_INDIV_PARAM_SIZE];
    memcpy(base1, getIndivParam((unsigned char)type, true), sizeof base1);
    memcpy(base0, getIndivParam((unsigned char)type, false), sizeof base0);
    auto build = [&](FaderCalibRecord& r, unsigned char up, unsigned char down) {
        const bool format1 = r.faderType != 0;
        unsigned char block[FADER_INDIV_PARAM_SIZE];
        // Each fader starts from a fresh copy, so the bytes set for one do not leak into the next.
        memcpy(block, format1 ? base1 : base0, sizeof block);
        buildIndividualBlock(type, convertDutyToValue(up), convertDutyToValue(down), format1, block);
        sendBlock(r, block);
    };
    // Must come before the range check below, which would take ALL_FADERS for an index out of
    // range and return without sending.
    if (fader == ALL_FADERS) {
        for (unsigned int f = 0; f < m_faders.size(); ++f) {
            FaderCalibRecord& r = m_faders[f];
            if (!isSelected(f) || !r.element) continue;
            const bool format1 = r.faderType != 0;
            const unsigned char* table = format1 ? base1 : base0;
            // The table bytes at the minimum-power offsets are read as duties in percent; build()
            // replaces them in the block with the converted drive values.
            unsigned char up = table[format1 ? 6 : 4], down = table[format1 ? 17 : 11];
            // Storing wins over the speed phase: the record's duties are then overwritten by the
            // table's, not sent.
            if (storeDuties) {
                r.upDuty = up;
                r.downDuty = down;
            } else if (m_phase == PHASE_SPEED) {
                up = blockLow(r.upDuty);
                down = blockLow(r.downDuty);
            }
            build(r, up, down);
        }
        return 0;
    }
    if (fader >= m_faders.size()) return 0;
    FaderCalibRecord& r = m_faders[fader];
    if (!r.element) return 0;
    const bool format1 = r.faderType != 0;
    const unsigned char* table = format1 ? base1 : base0;
    unsigned char up = table[format1 ? 6 : 4], down = table[format1 ? 17 : 11];
    if (type == INDIV_PARAM_MOTOR) {
        up = blockLow(r.upDuty);
        down = blockLow(r.downDuty);
    }
    build(r, up, down);
    return 0;
}

// Only ALL_FADERS has an effect; a single index returns 0 with nothing sent.
kerr_t OrvaneHUICalibration::setIndividualParametersCollection(INDIVIDUAL_PARAM_TYPE type, unsigned int fader) {
    if (fader != ALL_FADERS) return 0;
    for (unsigned int f = 0; f < m_faders.size(); ++f) {
        FaderCalibRecord& r = m_faders[f];
        if (!isSelected(f) || !r.element) continue;
        const bool format1 = r.faderType != 0;
        unsigned char b[FADER_INDIV_PARAM_SIZE];
        memcpy(b, getIndivParam((unsigned char)type, format1), sizeof b);
        const unsigned char u = convertDutyToValue(blockLow(r.upDuty)), d = convertDutyToValue(blockLow(r.downDuty));
        const bool speed = m_phase == PHASE_SPEED;
        if (!format1) b[4] = u;
        b[6] = u;
        // The maxima in the record are already drive values, left by
        // setIndividualParametersPostCalib, so they are not converted again. Zero means none is
        // known and keeps the table's byte.
        if (speed && r.upMaxDuty) b[format1 ? 0 : 10] = blockLow(r.upMaxDuty);
        if (format1) {
            b[17] = d;
        } else {
            b[11] = b[13] = d;
        }
        // Offsets 11 and 17 swap roles between the formats: in format 1 byte 11 is the downward
        // maximum and 17 the minimum, in the other format 17 is the maximum and 11 the minimum.
        if (speed && r.downMaxDuty) b[format1 ? 11 : 17] = blockLow(r.downMaxDuty);
        sendBlock(r, b);
    }
    return 0;
}

kerr_t OrvaneHUICalibration::setIndividualParametersPostCalib() {
    for (unsigned int f = 0; f < m_faders.size(); ++f) {
        FaderCalibRecord& r = m_faders[f];
        if (!isSelected(f) || !r.element) continue;
        const bool format1 = r.faderType != 0;
        unsigned char b[FADER_INDIV_PARAM_SIZE];
        memcpy(b, getIndivParam(INDIV_PARAM_MOTOR, format1), sizeof b);
        // The maximum power: the upward duty plus 25 points, both directions.
        const unsigned char u = convertDutyToValue(blockLow(r.upDuty));
        // An upward duty of 20 gives a maximum duty of 45, converted to a drive value.
        const unsigned char m = convertDutyToValue(blockLow(r.upDuty + 25u));
        if (format1) {
            b[0] = m;
        } else {
            b[4] = u;
            b[10] = m;
        }
        b[6] = u;
        // From here the record mixes units: upDuty and downDuty stay in percent, while the two
        // maxima are drive values.
        r.upMaxDuty = m;
        const unsigned char d = convertDutyToValue(blockLow(r.downDuty));
        if (format1) {
            b[17] = d;
            b[11] = m;
        } else {
            b[11] = b[13] = d;
            b[17] = m;
        }
        r.downMaxDuty = m;
        sendBlock(r, b);
    }
    return 0;
}

kerr_t OrvaneHUICalibration::setFinishIndividualParameters() {
    for (unsigned int f = 0; f < m_faders.size(); ++f) {
        FaderCalibRecord& r = m_faders[f];
        if (!isSelected(f) || !r.element) continue;
        // A fader with an aging error or without a finished calibration gets no block; one that is
        // not linear gets it only in maintenance.
        if (r.agingErr || !r.isCalibration || !(m_maintenance || r.isLinear)) continue;
        const bool format1 = r.faderType != 0;
        unsigned char b[FADER_INDIV_PARAM_SIZE];
        memcpy(b, getIndivParam(INDIV_PARAM_DEFAULT, format1), sizeof b);
        const unsigned char u = convertDutyToValue(blockLow(r.upDuty));
        if (format1) {
            b[6] = u;
            (void)setMinPowRelatedParam(b, DIRECTION_UP, u, true);
        } else {
            b[4] = b[6] = u;
        }
        if (r.upMaxDuty) {
            if (format1) {
                b[0] = blockLow(r.upMaxDuty);
                (void)setMaxPowRelatedParam(b, DIRECTION_UP, blockLow(r.upMaxDuty), true);
            } else {
                b[10] = blockLow(r.upMaxDuty);
            }
        }
        const unsigned char d = convertDutyToValue(blockLow(r.downDuty));
        if (format1) {
            b[17] = d;
            (void)setMinPowRelatedParam(b, DIRECTION_DOWN, d, true);
        } else {
            b[11] = b[13] = d;
        }
        if (r.downMaxDuty) {
            if (format1) {
                b[11] = blockLow(r.downMaxDuty);
                (void)setMaxPowRelatedParam(b, DIRECTION_DOWN, blockLow(r.downMaxDuty), true);
            } else {
                b[17] = blockLow(r.downMaxDuty);
            }
        }
        sendBlock(r, b);
    }
    return 0;
}

kerr_t OrvaneHUICalibration::setStartUpIndividualParameters() {
    for (FaderCalibRecord& r : m_faders) {
        // Runs over all records, selected or not. Only when both duties are zero is the fader left
        // alone; one nonzero duty is enough to send a block.
        if (!r.element || (unsigned int)r.upDuty + r.downDuty == 0) continue;
        const bool format1 = r.faderType != 0;
        unsigned char b[FADER_INDIV_PARAM_SIZE];
        memcpy(b, getIndivParam(INDIV_PARAM_DEFAULT, format1), sizeof b);
        // The record holds drive values here, loaded from the store.
        const unsigned char u = blockLow(r.upDuty), d = blockLow(r.downDuty);
        const unsigned char upMax = blockLow(r.upMaxDuty), downMax = blockLow(r.downMaxDuty);
        if (format1) {
            b[6] = u;
            (void)setMinPowRelatedParam(b, DIRECTION_UP, u, true);
        } else {
            b[4] = b[6] = u;
        }
        if (upMax) b[format1 ? 0 : 10] = upMax;
        // Converted back to percent only for the comparison with 46; the block itself takes the
        // stored drive value.
        const unsigned char p = convertValueToDuty(u);
        if (p < 46) {
            if (format1) (void)setMaxPowRelatedParam(b, DIRECTION_UP, upMax, true);
        } else {
            // From 46 % on, the maximum computed from the minimum replaces the stored one written
            // just above, so this step has to follow it.
            const unsigned char x = boostedMaxPower(p);
            if (format1) {
                b[0] = x;
                (void)setMaxPowRelatedParam(b, DIRECTION_UP, x, true);
            } else {
                b[10] = x;
            }
        }
        if (format1) {
            b[17] = d;
            (void)setMinPowRelatedParam(b, DIRECTION_DOWN, d, true);
        } else {
            b[11] = b[13] = d;
        }
        if (downMax) b[format1 ? 11 : 17] = downMax;
        const unsigned char q = convertValueToDuty(d);
        if (q < 46) {
            if (format1) (void)setMaxPowRelatedParam(b, DIRECTION_DOWN, downMax, true);
        } else {
            const unsigned char y = boostedMaxPower(q);
            if (format1) {
                b[11] = y;
                (void)setMaxPowRelatedParam(b, DIRECTION_DOWN, y, true);
            } else {
                b[17] = y;
            }
        }
        sendBlock(r, b);
    }
    return 0;
}

}  // namespace ORVANE
