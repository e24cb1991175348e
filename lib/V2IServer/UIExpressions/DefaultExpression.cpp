/*
 * Converts a 32-bit parameter handle to and from degrees, steps, text and ring patterns. The
 * conversions take range, step, scale and unit from the attribute given to setParamAttribute, so
 * that has to be set before they give useful results, whereas getHandle and setHandle go to the
 * bound model data. Handles travel as unsigned but are mostly read as signed, so 0xFFFFFFFF stands
 * for -1. escalate and stringToHandle compute a raw number and leave the limits to
 * getRoundedValue, which reports kAdjusted when it had to clamp.
 */
#include "V2IServer/UIExpressions/DefaultExpression.h"

#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "V2IServer/UIExpressions/UIExpressionsShared_p.h"
#include "V2IServer/UIExpressions/Utilities.h"

namespace UIExpressions {

// Indexed by speed: the share of the way from the full step count down to MinResolution that
// speedToDelta goes. The entries rise, so a higher speed gives a bigger jump.
const double DefaultExpression::DefaultResolutionTable[10] = {0.0,         0.516251755, 0.635580464, 0.717790849,
                                                              0.782491337, 0.836666812, 0.883704193, 0.925530964,
                                                              0.963359838, 0.998008623};
const unsigned DefaultExpression::ScaleTable[6] = {1, 10, 100, 1000, 10000, 100000};

namespace {

// The leading decimal integer as atoi reads it (blanks, a sign, digits), but
// within length characters and the terminator, saturated to 32 bits.
int64_t leadingInteger(const char* text, unsigned long length) {
    unsigned long i = 0;
    // Reads past length give a terminator, which ends each loop below, so the text itself need not
    // be terminated.
    auto at = [&](unsigned long k) { return k < length ? text[k] : '\0'; };
    while (at(i) == ' ' || at(i) == '\t' || at(i) == '\n' || at(i) == '\v' || at(i) == '\f' || at(i) == '\r') ++i;
    bool negative = false;
    // One sign is taken; a second one is not a digit and leaves the result at 0.
    if (at(i) == '+' || at(i) == '-') negative = at(i++) == '-';
    int64_t v = 0;
    // Once v passes 2147483648 further digits are skipped, so the largest value built is
    // 21474836489, well within 64 bits. "99999999999" stops growing after ten digits and is
    // saturated below to 2147483647.
    for (; at(i) >= '0' && at(i) <= '9'; ++i)
        if (v <= (int64_t)INT32_MAX + 1) v = v * 10 + (at(i) - '0');
    if (negative) v = -v;
    if (v > INT32_MAX) v = INT32_MAX;
    if (v < INT32_MIN) v = INT32_MIN;
    return v;
}

}  // namespace

DefaultExpression::DefaultExpression(IExpressionDestroyObserver* observer) : AbstractExpression(observer) {}

kerr_t DefaultExpression::setParamAttribute(const ParamAttribute& attribute) {
    m_Attribute = attribute;
    return 0;
}

IExpression* DefaultExpression::queryInterfaceEvent(const char* name) {
    // The casts pick the base object that belongs to the requested name, since the interfaces are
    // separate bases of this class.
    return interfaceNamed(name, {{kParameterInterface, static_cast<IParameterExpression_v0*>(this)},
                                 {kDegreeInterface, static_cast<IDegreeExpression_v0*>(this)},
                                 {kIncDecInterface, static_cast<IIncDecExpression_v0*>(this)},
                                 {kTextInterface, static_cast<ITextExpression_v0*>(this)},
                                 {kIndicatorInterface, static_cast<IIndicatorExpression_v0*>(this)},
                                 {kTextValueInterface, static_cast<ITextValueExpression_v0*>(this)}});
}

kerr_t DefaultExpression::getHandle(unsigned& handle, unsigned kind) const { return readBoundHandle(*this, handle, kind); }

kerr_t DefaultExpression::setHandle(unsigned handle, unsigned kind) { return writeBoundHandle(*this, handle, kind); }

// Both outputs are written even when the answer is false; stepCount relies on that and ignores the
// result.
bool DefaultExpression::range(int& minimum, int& maximum) const {
    bool okMin = false, okMax = false;
    minimum = m_Attribute.minimum.toInt32(&okMin);
    maximum = m_Attribute.maximum.toInt32(&okMax);
    return okMin && okMax;
}

// Degrees outside the limits give the end values instead of an error.
kerr_t DefaultExpression::degreeToHandle(unsigned& handle, int degree, unsigned) const {
    int minimum, maximum;
    if (!range(minimum, maximum)) return kBadArgument;
    if (degree < MinDegree) {
        handle = (unsigned)minimum;
    } else if (degree > MaxDegree) {
        handle = (unsigned)maximum;
    } else {
        // The unsigned subtraction avoids signed overflow: -2147483648 to 2147483647 gives
        // 4294967295. This holds while minimum is not above maximum.
        const double span = (double)((uint32_t)maximum - (uint32_t)minimum);
        // The cast cuts toward zero: half way through 0 to 127 is 63.5 and gives 63, half way
        // through -64 to 63 is -0.5 and gives 0.
        handle = (unsigned)(int64_t)((double)minimum + span * (degree - MinDegree) / (MaxDegree - MinDegree));
    }
    return 0;
}

kerr_t DefaultExpression::handleToDegree(int& degree, unsigned handle) const {
    int minimum, maximum;
    // An empty range is refused because span, the divisor below, would be 0.
    if (!range(minimum, maximum) || minimum == maximum) return kBadArgument;
    // The distance is taken modulo 2^32, so negative handles work: -10 with a minimum of -64 gives
    // 54.
    const double offset = (double)(uint32_t)(handle - (uint32_t)minimum);
    const double span = (double)((uint32_t)maximum - (uint32_t)minimum);
    degree = (int)(offset * (MaxDegree - MinDegree) / span + MinDegree + 0.5);
    return 0;
}

// Counts whole steps between the limits: -64 to 63 with step 2 is 127 / 2 = 63. It is 0 for a zero
// step and negative when the step points away from maximum, which is why the callers take the
// magnitude.
int DefaultExpression::stepCount() const {
    int minimum = 0, maximum = 0;
    (void)range(minimum, maximum);
    const int step = m_Attribute.step.toInt32();
    if (step == 0) return 0;
    const int64_t n = ((int64_t)maximum - (int64_t)minimum) / step;
    return (int)n;
}

// Gives the number of steps that one click moves at this speed. Speeds are limited to 1 to 9, and
// a range of at most MinResolution steps moves by 1.
unsigned DefaultExpression::speedToDelta(unsigned speed) const {
    unsigned index = speed > 9 ? 9 : speed;
    if (index == 0) index = 1;
    const int n = stepCount();
    // Negated in 64 bits, because the lowest int has no positive counterpart in 32.
    const unsigned magnitude = n < 0 ? (unsigned)(-(int64_t)n) : (unsigned)n;
    if (n == 0 || magnitude <= MinResolution) return 1;
    // k is the step count that is left at this speed, and the result is how often it fits into the
    // full one. With MinResolution tiny beside magnitude, speed 1 leaves about 0.484 of it and
    // gives 2, speed 5 about 0.163 and gives 6. The bounds below keep k between MinResolution and
    // magnitude despite rounding.
    const unsigned k = (unsigned)(magnitude - (magnitude - MinResolution) * DefaultResolutionTable[index] + 0.5);
    const unsigned divisor = k < MinResolution ? MinResolution : (k < magnitude ? k : magnitude);
    return magnitude / divisor;
}

unsigned DefaultExpression::getResolution() const {
    const int n = stepCount();
    if (n == 0) return 1;
    return n < 0 ? (unsigned)(-(int64_t)n) : (unsigned)n;
}

// The scale is a power of ten: 2 gives 100. Values outside 1 to 5 count as no scaling, which also
// keeps the index inside the table.
unsigned DefaultExpression::getScale(ParamAttribute::EScale scale) {
    return scale >= 1 && scale <= 5 ? ScaleTable[scale] : 1;
}

kerr_t DefaultExpression::escalate(unsigned& handle, int delta, unsigned, unsigned speed) const {
    const uint32_t step = (uint32_t)m_Attribute.step.toInt32();
    // 32-bit two's-complement arithmetic, as the handle wraps.
    const uint32_t moved = speedToDelta(speed) * (uint32_t)delta * step + handle;
    KVariant out;
    // Passed as int so that the clamp compares signed values. With a range of 0 to 127 and step 1,
    // handle 2 moved by -3 wraps to 0xFFFFFFFF, which is -1 and clamps to 0; as unsigned it would
    // clamp to 127.
    const kerr_t r = getRoundedValue(out, KVariant((int)moved));
    if (KLIB_FAILED(r)) return r;
    handle = out.toUInt32();
    return r;
}

// Clamps to the limits and does not snap to a step. The comparison uses the type of the input, and
// the limits are sorted first, so swapped ones work too. With 0 to 127, an input of 200 gives 127
// and kAdjusted; types not listed pass through unchanged.
kerr_t DefaultExpression::getRoundedValue(KVariant& out, const KVariant& in) const {
    if (!in.isValid()) return kBadArgument;
    switch (in.getType()) {
        case 0: {
            const int a = m_Attribute.minimum.toInt32(), b = m_Attribute.maximum.toInt32();
            const int lo = a < b ? a : b, hi = a < b ? b : a, v = in.toInt32();
            out = v < lo ? lo : v > hi ? hi : v;
            return v < lo || v > hi ? kAdjusted : 0;
        }
        case 1: {
            const unsigned a = m_Attribute.minimum.toUInt32(), b = m_Attribute.maximum.toUInt32();
            const unsigned lo = a < b ? a : b, hi = a < b ? b : a, v = in.toUInt32();
            out = v < lo ? lo : v > hi ? hi : v;
            return v < lo || v > hi ? kAdjusted : 0;
        }
        case 3: {
            const float a = m_Attribute.minimum.toFloat(), b = m_Attribute.maximum.toFloat();
            const float lo = a < b ? a : b, hi = a < b ? b : a, v = in.toFloat();
            out = v < lo ? lo : v > hi ? hi : v;
            return v < lo || v > hi ? kAdjusted : 0;
        }
        default: out = in; return 0;
    }
}

kerr_t DefaultExpression::stringToHandle(unsigned& handle, const char* text, unsigned long length, unsigned) const {
    if (text == nullptr || length == 0) return kBadArgument;
    // The product is at most 2147483648 x 100000 and fits in 64 bits, so it can be saturated
    // afterwards. With scale 2, "12" becomes 1200.
    int64_t v = leadingInteger(text, length) * (int64_t)getScale(m_Attribute.scale);
    if (v > INT32_MAX) v = INT32_MAX;
    if (v < INT32_MIN) v = INT32_MIN;
    KVariant out;
    const kerr_t r = getRoundedValue(out, KVariant((int)v));
    if (KLIB_FAILED(r)) return r;
    handle = out.toUInt32();
    return r;
}

// The length is the same for any handle, and it is also the smallest buffer that handleToString
// accepts.
kerr_t DefaultExpression::getLength(unsigned long& length, unsigned, unsigned) const {
    length = kTextLength;
    return 0;
}

kerr_t DefaultExpression::handleToString(char* buffer, unsigned long length, unsigned handle, unsigned option) const {
    if (buffer == nullptr) return kNoText;
    if (length < kTextLength) return kBufferTooSmall;
    const int v = (int)handle;
    // A value outside the range is refused here, unlike in handleToPattern, which clamps it.
    if (v < m_Attribute.minimum.toInt32() || v > m_Attribute.maximum.toInt32()) return kOutOfRange;
    char number[32];
    if (Utilities::sintToText(number, sizeof number, v, (unsigned long)m_Attribute.scale) == 0) return kBadArgument;
    const size_t digits = strlen(number);
    const char* unit = (option & 1u) != 0 && m_Attribute.unit != nullptr ? m_Attribute.unit : "";
    const size_t unitLength = strlen(unit);
    // The full size is checked before the first copy, so a refusal leaves the buffer untouched: 5
    // digits and a 3-character unit need 9 bytes. The second copy brings the terminator, even for
    // an empty unit.
    if (digits + unitLength + 1 > length) return kBufferTooSmall;
    memcpy(buffer, number, digits);
    memcpy(buffer + digits, unit, unitLength + 1);
    return 0;
}

kerr_t DefaultExpression::handleToPattern(unsigned* pattern, unsigned handle, unsigned count) const {
    if (pattern == nullptr || count == 0) return kBadArgument;
    int minimum, maximum;
    if (!range(minimum, maximum)) return kBadArgument;
    int v = (int)handle;
    // Clamped after the conversion to signed, so litRing receives a value within the limits.
    if (v < minimum) v = minimum;
    if (v > maximum) v = maximum;
    litRing(pattern, count, v, minimum, maximum);
    return 0;
}

kerr_t copyTextValue(char* out, unsigned outLength, const char* in, unsigned inLength) {
    if (out == nullptr || in == nullptr) return kBadArgument;
    // The smaller length bounds the copy: 16 and 8 give 8. A zero on either side is refused, and a
    // nonzero answer from klib_strcpy is reported as kAdjusted.
    const unsigned n = outLength < inLength ? outLength : inLength;
    if (n == 0) return kBadArgument;
    return klib_strcpy(out, n, in) == 0 ? 0 : kAdjusted;
}

// Text values have no numeric form here, so both directions are the same bounded copy.
kerr_t DefaultExpression::textValueToHandle(char* out, unsigned outLength, const char* in, unsigned inLength) const {
    return copyTextValue(out, outLength, in, inLength);
}

kerr_t DefaultExpression::handleToTextValue(char* out, unsigned outLength, const char* in, unsigned inLength) const {
    return copyTextValue(out, outLength, in, inLength);
}

}  // namespace UIExpressions
