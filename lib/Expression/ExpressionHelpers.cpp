/*
 * Supplies the number parsing, bounded text writing and straight angle laws that the expression
 * kinds build on. The functions keep no state; a text length they answer counts the terminator,
 * except where appendUnit is told otherwise. The angle laws read the limits from the attribute
 * with each call.
 */
#include "Expression/ExpressionHelpers_p.h"

#include <ctype.h>

namespace Expression {
namespace detail {

double leadingNumber(const char* text, uint32_t limit) {
    if (text == nullptr) return 0.0;
    const uint64_t end = limit == 0 ? UINT64_MAX : limit;
    uint64_t i = 0;
    while (i < end && text[i] != '\0' && isspace((unsigned char)text[i])) ++i;
    bool negative = false;
    if (i < end && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    double value = 0.0;
    while (i < end && isdigit((unsigned char)text[i])) value = value * 10.0 + (text[i++] - '0');
    if (i < end && text[i] == '.') {
        ++i;
        // The fraction as one integer over a power of ten keeps 12.34 exact to the last bit.
        uint64_t fraction = 0;
        double divisor = 1.0;
        while (i < end && isdigit((unsigned char)text[i])) {
            // Digits are taken up while the divisor is below 1e17, so fraction stays under 10^17
            // and fits 64 bits; later digits are skipped but still consumed.
            if (divisor < 1e17) {
                fraction = fraction * 10 + (uint64_t)(text[i] - '0');
                divisor *= 10.0;
            }
            ++i;
        }
        value += (double)fraction / divisor;
    }
    return negative ? -value : value;
}

int64_t leadingInteger(const char* text) {
    if (text == nullptr) return 0;
    const char* p = text;
    while (*p != '\0' && isspace((unsigned char)*p)) ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    int64_t value = 0;
    while (isdigit((unsigned char)*p)) {
        // Accumulation stops at eleven digits, far from 64-bit overflow yet beyond the 32-bit
        // range, so a caller's clampS32 still saturates.
        if (value < 10000000000LL) value = value * 10 + (*p - '0');
        ++p;
    }
    return negative ? -value : value;
}

kerr_t putWord(char* buffer, uint32_t& length, uint32_t size, const char* word) {
    const size_t n = strlen(word) + 1;
    if (buffer == nullptr || n > size) return EXPR_E_BUFFER;
    memcpy(buffer, word, n);
    length = (uint32_t)n;
    return EXPR_OK;
}

kerr_t appendUnit(char* buffer, uint32_t& length, uint32_t size, const PrmAttribute& attribute, bool withNul) {
    const uint32_t unitLength =
        attribute.unitLength < sizeof attribute.unitText ? attribute.unitLength : (uint32_t)sizeof attribute.unitText;
    if (unitLength == 0) return EXPR_OK;
    if ((uint64_t)length + unitLength >= size) return EXPR_E_BUFFER;
    // With withNul, length must be at least 1 and the unit overwrites the old terminator: "12"
    // with length 3 and a two-byte unit writes from index 2 and ends with length 5.
    const uint32_t end = withNul ? length - 1 : length;
    memcpy(buffer + end, attribute.unitText, unitLength);
    buffer[end + unitLength] = '\0';
    length += unitLength;
    return EXPR_OK;
}

int32_t linearUnsigned(uint32_t lo, uint32_t hi, uint32_t angle, const PrmAttribute& attribute) {
    const uint32_t min = readU32(attribute.minimum);
    const uint32_t max = readU32(attribute.maximum);
    const double share = (double)(angle - lo) / (double)(hi - lo);
    // Unsigned wrap-around makes negative limits work: for -100 to 100 the difference is 200, half
    // of it is 100, and the sum wraps back to 0.
    return (int32_t)(min + truncU32((double)(uint32_t)(max - min) * share + 0.5));
}

kerr_t linearUnsignedFromDegree(const IExpression& expression, uint32_t lo, uint32_t hi, KVariant& out,
                                uint32_t angle, const PrmAttribute& attribute) {
    // Both outside cases come before the hi == lo check and keep angle - lo from wrapping in
    // linearUnsigned.
    if (angle < lo) {
        out = attribute.minimum;
        return EXPR_OK;
    }
    if (angle > hi) {
        out = attribute.maximum;
        return EXPR_OK;
    }
    if (hi == lo) return EXPR_E_ARGUMENT;
    return expression.rounding(out, KVariant((int)linearUnsigned(lo, hi, angle, attribute)), attribute,
                               FINENESS_FINE);
}

int64_t linearSigned(uint32_t lo, uint32_t hi, uint32_t angle, const PrmAttribute& attribute) {
    const int64_t a = angle < lo ? lo : (angle > hi ? hi : angle);
    const int64_t min = readS32(attribute.minimum);
    const int64_t max = readS32(attribute.maximum);
    return min + (max - min) * (a - (int64_t)lo) / ((int64_t)hi - (int64_t)lo);
}

uint32_t boundedPrint(char* buffer, uint32_t size, int printed) {
    // size must be at least 1. Longer output is cut, and the result then counts only what was kept
    // plus the terminator.
    buffer[size - 1] = '\0';
    if (printed < 0) {
        buffer[0] = '\0';
        return 0;
    }
    const uint32_t n = (uint32_t)printed < size - 1 ? (uint32_t)printed : size - 1;
    return n + 1;
}

}  // namespace detail
}  // namespace Expression
