/*
 * Turns a note value and a tempo into the raw value of a delay time or modulation rate and writes
 * it to the linked parameter. A constant table per effect type names the ids of the sync switch,
 * the tempo and the note/target pairs, and a generated handler passes its table to onTempoLink.
 * That function checks the switch, lets tempoTargetValue compute the value and writes the target.
 * It runs before the note or tempo itself is stored, so the new value has to come from its
 * argument and not from the access.
 */
#include "FxAPI/fxapi_TempoLink.h"

#include <math.h>

#include "Expression/PrmAttribute.h"
#include "FxAPI/fxapi_FxExpression.h"
#include "FxAPI/fxapi_FxModelAccess.h"
#include "FxAPI/fxapi_Shared_p.h"

namespace FXAPI {

namespace {


// Each pair is {note id, target id}: here note parameter 6 drives parameter 0.
const TempoLinkPair kMonoPairs[] = {{6, 0}};
const TempoLinkPair kStereoPairs[] = {{8, 0}, {9, 1}};
const TempoLinkPair kLCRPairs[] = {{12, 0}, {13, 1}, {14, 2}, {15, 3}};
const TempoLinkPair kEchoPairs[] = {{11, 0}, {12, 1}, {13, 2}, {14, 3}};
const TempoLinkPair kDualPitchPairs[] = {{13, 8}, {14, 9}};
const TempoLinkPair kModPairs4[] = {{5, 0}};
const TempoLinkPair kSymphonicPairs[] = {{4, 0}};
const TempoLinkPair kPhaserPairs[] = {{7, 0}};

// Expands to two initialisers, the pointer and the element count, so p must be an array and not a
// pointer.
#define PAIRS(p) p, (uint32_t)(sizeof p / sizeof p[0])

// Fractions of a whole note, by raw note value; 0 has no length.
const double kNoteFraction[15] = {0,         1.0 / 48, 1.0 / 24, 1.0 / 16, 1.0 / 12, 3.0 / 32, 1.0 / 8, 1.0 / 6,
                                  3.0 / 16, 1.0 / 4,  3.0 / 8,  1.0 / 2,  3.0 / 4,  1.0,      2.0};

// Truncates toward zero; a result outside 32 bits (a tempo written before
// its own limits) saturates, a NaN fails.
bool truncate(int32_t& out, double x) {
    if (isnan(x)) return false;
    // The limits are tested before the cast because converting an out-of-range double to int32_t
    // is undefined.
    if (x >= 2147483647.0) out = INT32_MAX;
    else if (x <= -2147483648.0) out = INT32_MIN;
    else out = (int32_t)x;
    return true;
}

bool read(const FxModelAccess* access, uint32_t id, int32_t& out) {
    KVariant v;
    if (access->value(id, v, nullptr) < 0) return false;
    out = v.toInt32(nullptr);
    return true;
}

}  // namespace

const TempoLinkIndex kTempoLinkMonoDelay = {5, 7, PAIRS(kMonoPairs), FX_PRMTYPE_DELAY};
const TempoLinkIndex kTempoLinkPingPongDelay = {5, 7, PAIRS(kMonoPairs), FX_PRMTYPE_DELAY};
const TempoLinkIndex kTempoLinkStereoDelay = {7, 10, PAIRS(kStereoPairs), FX_PRMTYPE_DELAY};
const TempoLinkIndex kTempoLinkDelayLCR = {11, 16, PAIRS(kLCRPairs), FX_PRMTYPE_DELAY};
const TempoLinkIndex kTempoLinkEcho = {10, 15, PAIRS(kEchoPairs), FX_PRMTYPE_DELAY};
const TempoLinkIndex kTempoLinkDualPitch = {12, 15, PAIRS(kDualPitchPairs), FX_PRMTYPE_DELAY_EXPR};
const TempoLinkIndex kTempoLinkChorus = {4, 6, PAIRS(kModPairs4), FX_PRMTYPE_FREQ_EXPR};
const TempoLinkIndex kTempoLinkFlange = {4, 6, PAIRS(kModPairs4), FX_PRMTYPE_FREQ_EXPR};
const TempoLinkIndex kTempoLinkSymphonic = {3, 5, PAIRS(kSymphonicPairs), FX_PRMTYPE_FREQ_EXPR};
const TempoLinkIndex kTempoLinkPhaser = {6, 8, PAIRS(kPhaserPairs), FX_PRMTYPE_FREQ_EXPR};

#undef PAIRS

double noteFraction(uint32_t note) { return note < 15 ? kNoteFraction[note] : 0; }

kerr_t tempoTargetValue(int32_t& result, const FxModelAccess* access, uint32_t target, int32_t note, int32_t tempo,
                        uint32_t targetKind) {
    if (note == 0) {
        result = 0;
        return 0;
    }
    // Note 0 has already returned, so it succeeds even with an unknown kind. From here on, result
    // stays untouched on failure.
    if (note < 0 || note > 14 || targetKind > FX_PRMTYPE_FREQ_EXPR) return kFail;
    // The tempo is a quarter note, hence the factor 4: note 6 at 500 gives 500 × (1/8 × 4) = 250
    // ms.
    const double length = (double)tempo * (kNoteFraction[note] * 4);
    switch (targetKind) {
    case FX_PRMTYPE_DELAY:
        return truncate(result, length * 10) ? 0 : kFail;
    case FX_PRMTYPE_RATE:
        // A tempo of 0 makes the quotient infinite, which truncate turns into INT32_MAX.
        return truncate(result, 20000 / length + 1) ? 0 : kFail;
    default:
        break;
    }
    const double x = targetKind == FX_PRMTYPE_DELAY_EXPR ? length : 1000 / length + 0.05;
    // Tested only here, so that the two kinds above also work with a null access.
    if (access == nullptr) return kFail;
    unsigned int kind = 0;
    if (access->kind(target, kind) < 0) return kFail;
    const Expression::IExpression* expression = getFxExpressionCollection().get(kind);
    if (expression == nullptr) return kFail;
    // The statuses below are ignored because a parameter may lack an attribute; a delay, for one,
    // can have no nominal value.
    Expression::PrmAttribute attribute;
    (void)access->defaultValue(target, attribute.defaultValue);
    (void)access->minimumValue(target, attribute.minimum);
    (void)access->maximumValue(target, attribute.maximum);
    (void)access->nominalValue(target, attribute.nominal);
    (void)access->stepValue(target, attribute.step);
    uint32_t index = 0;
    if (expression->valueToIndex(index, KVariant((float)x), attribute) != 0) return kFail;
    result = (int32_t)index;
    return 0;
}

bool onTempoLink(FxModelAccess* access, uint32_t id, int32_t newValue, unsigned char level,
                 const TempoLinkIndex& index, uint32_t targetKind) {
    if (access == nullptr) return false;
    int32_t sync = 0;
    if (!read(access, index.syncOn, sync)) return false;
    if (sync == 0) return true;
    if (id == index.tempo) {
        for (uint32_t p = 0; p < index.pairCount; ++p) {
            int32_t note = 0, result = 0;
            // A pair that can't be read or converted is skipped, so it holds back neither the
            // other pairs nor the tempo write.
            if (!read(access, index.pairs[p].note, note)) continue;
            if (tempoTargetValue(result, access, index.pairs[p].target, note, newValue, targetKind) != 0) continue;
            (void)access->setValue(index.pairs[p].target, KVariant((int)result), level, false);
        }
        return true;
    }
    for (uint32_t p = 0; p < index.pairCount; ++p) {
        if (index.pairs[p].note != id) continue;
        int32_t tempo = 0, result = 0;
        // For a note, unlike the tempo, a failure refuses the write, so the note doesn't change
        // without its target.
        if (!read(access, index.tempo, tempo)) return false;
        if (tempoTargetValue(result, access, index.pairs[p].target, newValue, tempo, targetKind) != 0) return false;
        // The final false writes the target without running a change handler for it.
        return access->setValue(index.pairs[p].target, KVariant((int)result), level, false) == 0;
    }
    // Reached when id is neither the tempo nor a note of this table.
    return false;
}

// The type name is pasted into both the function name and the table name, so each use needs a
// kTempoLink table of the same suffix.
#define TEMPO_HANDLER(type)                                                                            \
    bool onTempoLink_##type(FxModelAccess* access, uint32_t id, int32_t value, unsigned char level) { \
        return onTempoLink(access, id, value, level, kTempoLink##type, kTempoLink##type.targetKind);  \
    }

TEMPO_HANDLER(MonoDelay)
TEMPO_HANDLER(PingPongDelay)
TEMPO_HANDLER(StereoDelay)
TEMPO_HANDLER(DelayLCR)
TEMPO_HANDLER(Echo)
TEMPO_HANDLER(DualPitch)
TEMPO_HANDLER(Chorus)
TEMPO_HANDLER(Flange)
TEMPO_HANDLER(Symphonic)
TEMPO_HANDLER(Phaser)

#undef TEMPO_HANDLER

}  // namespace FXAPI
