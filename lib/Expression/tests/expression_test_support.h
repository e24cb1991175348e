// Small helpers of the expression tests: an attribute from its limits and the
// text of a value as a string.
#ifndef EXPRESSION_TESTS_EXPRESSION_TEST_SUPPORT_H
#define EXPRESSION_TESTS_EXPRESSION_TEST_SUPPORT_H

#include <string>

#include "Expression/IExpression.h"

namespace exprtest {

// Signed limits, for parameters whose values may be negative; uattr does the same with unsigned
// ones.
inline Expression::PrmAttribute attr(int min, int max, int step = 1, unsigned scale = 1) {
    Expression::PrmAttribute a;
    a.minimum = min;
    a.maximum = max;
    a.step = step;
    a.scale = scale;
    return a;
}

inline Expression::PrmAttribute uattr(unsigned min, unsigned max, unsigned step = 1, unsigned scale = 1) {
    Expression::PrmAttribute a;
    a.minimum = min;
    a.maximum = max;
    a.step = step;
    a.scale = scale;
    return a;
}

struct Text {
    kerr_t status;
    std::string text;
    uint32_t length;
};

// The size is what toText is told, while the real buffer has 256 bytes, so a test must not pass
// more than 256. On failure the text comes back empty and the length as toText left it.
inline Text textOf(const Expression::IExpression& e, const KVariant& v, const Expression::PrmAttribute& a,
                   uint16_t form = Expression::TEXT_LONG, uint32_t size = 64) {
    char buffer[256] = {};
    // A recognisable start value shows up if toText does not write the length.
    uint32_t length = 0xDEAD;
    const kerr_t status = e.toText(buffer, length, size, v, a, form);
    return Text{status, status == 0 ? std::string(buffer) : std::string(), length};
}

inline kerr_t parse(const Expression::IExpression& e, const char* text, const Expression::PrmAttribute& a,
                    KVariant& out) {
    // The size of 100 exceeds most test texts, so parsing has to stop at the terminating null.
    return e.fromText(out, text, 100, a);
}

inline int32_t sint(const KVariant& v) { return v.toInt32(nullptr); }
inline uint32_t uns(const KVariant& v) { return v.toUInt32(nullptr); }

}  // namespace exprtest

#endif
