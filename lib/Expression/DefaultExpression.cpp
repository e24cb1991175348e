/*
 * Converts a parameter's stored number to and from steps, text, knob angles and ratios, using the
 * minimum, maximum, step and scale of the attribute passed in. Stepping and typed text both
 * compute a target in floating point, saturate it to 32 bits and leave the grid, the limits and
 * the status to rounding(). Stepping also takes an acceleration factor from speedToDelta(), which
 * in turn depends on getResolution(). The angle and ratio conversions are plain linear maps that
 * do not snap to the step. The table methods clear their result and report that they are
 * unsupported.
 */
#include "Expression/DefaultExpression.h"

#include <math.h>
#include <string.h>

#include "Expression/ExpressionHelpers_p.h"
#include "ParameterProc/Utilities.h"

namespace Expression {

using namespace detail;

namespace {

// Encoder acceleration: the share of the range left out of one step per speed.
const double kSpeedFactor[10] = {0.0,         0.516251755, 0.635580464, 0.717790849, 0.782491337,
                                 0.836666812, 0.883704193, 0.925530964, 0.963359838, 0.998008623};

}  // namespace

// Keeping m_Lo <= m_Hi lets the angle conversions subtract the unsigned angles without wrapping
// round.
DefaultExpression::DefaultExpression(uint32_t lo, uint32_t hi) : m_Lo(lo <= hi ? lo : hi), m_Hi(lo <= hi ? hi : lo) {}

// Picks the nearer of the two step multiples around the value. A value outside the range gives the
// limit together with EXPR_E_RANGE, so out is usable even when the status is an error.
kerr_t DefaultExpression::rounding(KVariant& out, const KVariant& in, const PrmAttribute& attribute,
                                   uint32_t /*fineness*/) const {
    // 64 bits keep the negated step, the multiples and the differences below from overflowing at
    // the ends of the 32-bit range.
    const int64_t v = readS32(in);
    const int64_t min = readS32(attribute.minimum);
    const int64_t max = readS32(attribute.maximum);
    if (v < min) {
        out = (int)min;
        return EXPR_E_RANGE;
    }
    if (v > max) {
        out = (int)max;
        return EXPR_E_RANGE;
    }
    int64_t s = readS32(attribute.step);
    if (s < 0) s = -s;
    if (s == 0) s = 1;
    // Multiples counted from 0, not from the minimum.
    int64_t q = v / s;
    // Division truncates towards zero, so a negative value needs one less to get the multiple
    // below it: -7 with step 5 gives -1, corrected to -2, hence -10 and -5 as neighbours.
    if (v % s != 0 && v < 0) --q;
    int64_t lower = q * s;
    int64_t upper = lower + s;
    // Limits that are off the grid stay reachable: with maximum 127 and step 10, 125 lies between
    // 120 and 127 and becomes 127.
    if (lower < min) lower = min;
    if (upper > max) upper = max;
    // The strict comparison sends a half-way value up: with step 10, 14 gives 10 and 15 gives 20.
    out = (int)((v - lower) < (upper - v) ? lower : upper);
    return EXPR_OK;
}

// Moves by step times steps times the acceleration factor. Turning on past an end gives the limit
// with EXPR_E_RANGE, the status of rounding().
kerr_t DefaultExpression::incDec(KVariant& out, const KVariant& in, const PrmAttribute& attribute, int32_t steps,
                                 uint32_t speed, uint32_t fineness) const {
    const double k = speedToDelta(attribute, speed, fineness);
    // Far beyond the range the target saturates instead of wrapping round.
    // A parameter without a step moves by one unit, as rounding counts it.
    const int32_t step = readS32(attribute.step) == 0 ? 1 : readS32(attribute.step);
    const double target = (double)readS32(in) + (double)step * (double)steps * k;
    return rounding(out, KVariant((int)truncS32(target)), attribute, fineness);
}

// Finds the length by really writing the text, so the two cannot disagree. A text value longer
// than 254 characters is reported as 254 with EXPR_E_BUFFER.
kerr_t DefaultExpression::getLength(uint32_t& length, const KVariant& value, const PrmAttribute& attribute,
                                    uint16_t textForm) const {
    char scratch[255];
    length = 0;
    return toText(scratch, length, sizeof scratch, value, attribute, textForm);
}

kerr_t DefaultExpression::toText(char* buffer, uint32_t& length, uint32_t size, const KVariant& value,
                                 const PrmAttribute& attribute, uint16_t textForm) const {
    length = 0;
    const int32_t v = readS32(value);
    // Checked before the kind of value is looked at, so text and block values must pass it too,
    // with whatever readS32() makes of them.
    if (v < readS32(attribute.minimum) || v > readS32(attribute.maximum)) return EXPR_E_RANGE;
    if (buffer == nullptr || size == 0) return EXPR_E_BUFFER;
    if (isText(value)) {
        const char* text = value.toString(nullptr);
        const size_t n = text == nullptr ? 0 : strlen(text);
        // Always terminated; a text that does not fit is cut and reported.
        const size_t copied = n < size ? n : size - 1;
        // memcpy() needs a valid pointer even for zero bytes, hence the empty string in place of
        // null.
        memcpy(buffer, text == nullptr ? "" : text, copied);
        buffer[copied] = '\0';
        length = (uint32_t)copied;
        return copied == n ? EXPR_OK : EXPR_E_BUFFER;
    }
    if (isBlock(value)) return EXPR_E_RANGE;
    length = ParameterProc::Utilities::sintToText(buffer, size, v, decimalsOf(attribute.scale));
    if (length == 0) return EXPR_E_BUFFER;
    if (textForm & TEXT_WITH_UNIT) return appendUnit(buffer, length, size, attribute, true);
    return EXPR_OK;
}

// Rounds half away from zero before the truncation: -1.26 with scale 10 is -12.6, then -13.1, then
// -13. rounding() afterwards applies step and range.
kerr_t DefaultExpression::fromText(KVariant& out, const char* text, uint32_t size,
                                   const PrmAttribute& attribute) const {
    if (text == nullptr) return EXPR_E_ARGUMENT;
    // The fraction counts: 1.5 with scale 10 is 15.
    const double x = leadingNumber(text, size) * (double)attribute.scale;
    const double rounded = x >= 0 ? x + 0.5 : x - 0.5;
    return rounding(out, KVariant((int)truncS32(rounded)), attribute, FINENESS_FINE);
}

// For a travel of 30 to 330 and a range of 0 to 100, the value 50 gives 180. An empty range would
// divide by zero and is refused with angle left unwritten.
kerr_t DefaultExpression::toDegree(uint32_t& angle, const KVariant& value, const PrmAttribute& attribute) const {
    const int32_t min = readS32(attribute.minimum);
    const int32_t max = readS32(attribute.maximum);
    if (max == min) return EXPR_E_ARGUMENT;
    const double travel = (double)(uint32_t)(m_Hi - m_Lo);
    // The signed difference can overflow; the unsigned one is right even from INT32_MIN to
    // INT32_MAX, where it is 4294967295.
    const double range = (double)(uint32_t)((uint32_t)max - (uint32_t)min);
    const double v = (double)readS32(value) - (double)min;
    angle = truncAngle((double)m_Lo + travel * v / range + 0.5);
    return EXPR_OK;
}

// Angles outside the travel stand for the limits. Inside it the result is truncated and may lie
// between two steps, as rounding() is not called.
kerr_t DefaultExpression::fromDegree(KVariant& out, uint32_t angle, const PrmAttribute& attribute) const {
    const int32_t min = readS32(attribute.minimum);
    const int32_t max = readS32(attribute.maximum);
    if (angle < m_Lo) {
        out = (int)min;
        return EXPR_OK;
    }
    if (angle > m_Hi) {
        out = (int)max;
        return EXPR_OK;
    }
    // Only an angle equal to both ends gets here, and the division below would be by zero.
    if (m_Hi == m_Lo) return EXPR_E_ARGUMENT;
    const double x = (double)min + ((double)max - (double)min) * (double)(angle - m_Lo) / (double)(m_Hi - m_Lo);
    out = (int)truncS32(x);
    return EXPR_OK;
}

// The positions run from 0 to resolution - 1: with 128 positions and a range of 0 to 100, the
// value 50 gives 63.5, rounded to 64.
kerr_t DefaultExpression::toRatio(uint32_t& ratio, uint32_t resolution, const KVariant& value,
                                  const PrmAttribute& attribute) const {
    const int32_t min = readS32(attribute.minimum);
    const int32_t max = readS32(attribute.maximum);
    if (resolution == 0 || max == min) {
        ratio = 0;
        return EXPR_E_ARGUMENT;
    }
    const double x = (double)(resolution - 1) * ((double)readS32(value) - (double)min) / ((double)max - (double)min);
    ratio = truncAngle(x + 0.5);
    return EXPR_OK;
}

// Needs two positions because it divides by resolution - 1. Position 64 of 128 on a range of 0 to
// 100 is 50.39 and gives 50; the last position gives the maximum exactly.
kerr_t DefaultExpression::fromRatio(KVariant& out, uint32_t ratio, uint32_t resolution,
                                    const PrmAttribute& attribute) const {
    if (resolution < 2) {
        out = 0;
        return EXPR_E_ARGUMENT;
    }
    const int32_t min = readS32(attribute.minimum);
    const int32_t max = readS32(attribute.maximum);
    if (ratio >= resolution - 1) {
        out = (int)max;
        return EXPR_OK;
    }
    const double x = (double)min + ((double)max - (double)min) * (double)ratio / (double)(resolution - 1);
    out = (int)truncS32(x >= 0 ? x + 0.5 : x - 0.5);
    return EXPR_OK;
}

kerr_t DefaultExpression::toIndicator(ColorFormat* colours, uint32_t count, const KVariant& /*value*/) const {
    // A count of 0 is accepted before the pointer is checked, so null is allowed with it.
    if (count == 0) return EXPR_OK;
    if (colours == nullptr) return EXPR_E_ARGUMENT;
    memset(colours, 0, sizeof(ColorFormat) * count);
    return EXPR_OK;
}

kerr_t DefaultExpression::toColor(ColorFormat& colour, const KVariant& /*value*/) const {
    colour = 0;
    return EXPR_OK;
}

// longest is not written, so a caller must not read it after this status.
kerr_t DefaultExpression::getTableNum(uint32_t& count, uint32_t* /*longest*/, uint16_t /*textForm*/) const {
    count = 0;
    return EXPR_E_UNSUPPORTED;
}

kerr_t DefaultExpression::getTableText(char* /*buffer*/, uint32_t& length, uint32_t /*size*/, uint32_t /*index*/,
                                       uint16_t /*textForm*/) const {
    length = 0;
    return EXPR_E_UNSUPPORTED;
}

kerr_t DefaultExpression::indexToValue(KVariant& out, uint32_t /*index*/, const PrmAttribute& /*attribute*/) const {
    out = 0;
    return EXPR_E_UNSUPPORTED;
}

kerr_t DefaultExpression::valueToIndex(uint32_t& index, const KVariant& /*value*/,
                                       const PrmAttribute& /*attribute*/) const {
    index = 0;
    return EXPR_E_UNSUPPORTED;
}

// The number of whole steps in the range, at least 1 so that it can serve as a divisor: -50 to 50
// with step 5 gives 20. A negative step counts by its size.
uint32_t DefaultExpression::getResolution(const PrmAttribute& attribute, uint32_t /*fineness*/) const {
    const int64_t step = readS32(attribute.step);
    if (step == 0) return 1;
    int64_t r = ((int64_t)readS32(attribute.maximum) - (int64_t)readS32(attribute.minimum)) / step;
    if (r < 0) r = -r;
    return r == 0 ? 1 : clampU32(r);
}

// Works out how many detents should cross the range at this speed and returns the steps each one
// takes. With 1000 steps, speed 1 gives 1000 detents of 1 step, and speed 10 gives 12 detents of
// 83 steps.
uint32_t DefaultExpression::speedToDelta(const PrmAttribute& attribute, uint32_t speed, uint32_t fineness) const {
    const uint32_t res = getResolution(attribute, fineness);
    if (res <= 10) return 1;
    // Speeds 0 and 1 share the first entry, and speeds above 10 use the last.
    const uint32_t i = speed == 0 ? 0 : (speed > 10 ? 9 : speed - 1);
    const double f = kSpeedFactor[i];
    uint64_t d = (uint64_t)((double)res - ((double)res - 10.0) * f + 0.5);
    if (d > res) d = res;
    // At least ten detents for the whole range, which also keeps the divisor away from 0.
    if (d < 10) d = 10;
    return (uint32_t)(res / d);
}

}  // namespace Expression
