// Conversions and text helpers shared by the expression kinds. Every
// conversion from floating point saturates (NaN gives 0), so no text a user
// types can make a cast undefined.
#ifndef EXPRESSION_EXPRESSIONHELPERS_P_H
#define EXPRESSION_EXPRESSIONHELPERS_P_H

#include <math.h>
#include <stdint.h>
#include <string.h>

#include "Expression/IExpression.h"

namespace Expression {
namespace detail {

inline int32_t readS32(const KVariant& v) { return v.toInt32(nullptr); }
inline uint32_t readU32(const KVariant& v) { return v.toUInt32(nullptr); }
inline bool isText(const KVariant& v) { return v.getType() == 2; }
inline bool isBlock(const KVariant& v) { return v.getType() == 4; }
// A text conversion without a buffer to write to.
inline bool noBuffer(const char* buffer, uint32_t size) { return buffer == nullptr || size == 0; }

inline int64_t satS64(double x) {
    if (isnan(x)) return 0;
    if (x >= 9.2e18) return INT64_MAX;
    if (x <= -9.2e18) return INT64_MIN;
    return (int64_t)x;
}

inline int32_t clampS32(int64_t x) { return x > INT32_MAX ? INT32_MAX : (x < INT32_MIN ? INT32_MIN : (int32_t)x); }
inline uint32_t clampU32(int64_t x) { return x > (int64_t)UINT32_MAX ? UINT32_MAX : (x < 0 ? 0u : (uint32_t)x); }
inline int16_t clampS16(int64_t x) { return x > INT16_MAX ? INT16_MAX : (x < INT16_MIN ? INT16_MIN : (int16_t)x); }
inline uint16_t clampU16(int64_t x) { return x > UINT16_MAX ? UINT16_MAX : (x < 0 ? 0 : (uint16_t)x); }

// Truncation toward zero, saturated.
inline int32_t truncS32(double x) { return clampS32(satS64(x)); }
inline uint32_t truncU32(double x) { return clampU32(satS64(x)); }
// Truncated and cut to its low 16 bits, as the 16-bit kinds store a number.
inline int16_t cutS16(double x) { return (int16_t)(uint16_t)(uint32_t)truncS32(x); }
inline int16_t cutS16(int64_t x) { return (int16_t)(uint16_t)(uint32_t)clampS32(x); }
// An angle or ratio outside the travel keeps its sign's bit pattern.
inline uint32_t truncAngle(double x) { return (uint32_t)satS64(x); }

// Decimal places shown for a scale: 1 gives 0, 10 gives 1, 100 gives 2.
inline uint32_t decimalsOf(uint32_t scale) {
    uint32_t decimals = 0;
    while (scale >= 10) {
        scale /= 10;
        ++decimals;
    }
    return decimals;
}

// The leading decimal number of a text (leading white space, sign, digits,
// fraction), read at most limit characters (0: up to the NUL); 0 when there
// are no digits. Exponents and prefix letters end it.
double leadingNumber(const char* text, uint32_t limit);

// The leading decimal integer of a text, as atoi reads it, saturated.
int64_t leadingInteger(const char* text);

// A fixed word with its terminator; length counts the terminator.
kerr_t putWord(char* buffer, uint32_t& length, uint32_t size, const char* word);

// Appends the attribute's unit behind a terminated text whose length (with or
// without its terminator, per withNul) is length.
kerr_t appendUnit(char* buffer, uint32_t& length, uint32_t size, const PrmAttribute& attribute, bool withNul);

// min + (max - min) × (angle - lo) / (hi - lo) + 0.5 with the limits read as
// unsigned and the sum taken modulo 2^32; lo <= angle <= hi, lo < hi.
int32_t linearUnsigned(uint32_t lo, uint32_t hi, uint32_t angle, const PrmAttribute& attribute);

// Angle to value on a straight law: below lo the minimum, above hi the
// maximum, between them linearUnsigned put through the expression's own
// fine rounding; EXPR_E_ARGUMENT when lo == hi.
kerr_t linearUnsignedFromDegree(const IExpression& expression, uint32_t lo, uint32_t hi, KVariant& out,
                                uint32_t angle, const PrmAttribute& attribute);

// min + (max - min) × (a - lo) / (hi - lo) in 64-bit integers with the limits
// read as signed and the angle clamped into [lo, hi]; lo < hi.
int64_t linearSigned(uint32_t lo, uint32_t hi, uint32_t angle, const PrmAttribute& attribute);

// "%d"-style print bounded to size - 1 characters, last byte NUL; the
// printed length + 1, or 0 when nothing fitted.
uint32_t boundedPrint(char* buffer, uint32_t size, int printed);

}  // namespace detail
}  // namespace Expression

#endif
