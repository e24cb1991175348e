// Private helpers of the value expressions.
#ifndef V2ISERVER_UIEXPRESSIONS_UIEXPRESSIONSSHARED_P_H
#define V2ISERVER_UIEXPRESSIONS_UIEXPRESSIONSSHARED_P_H

#include <string.h>

#include <initializer_list>
#include <utility>

#include "V2IServer/UIExpressions/UIExpressionInterfaces.h"

namespace UIExpressions {

constexpr char kParameterInterface[] = "IParameterExpression_v0";
constexpr char kPositionInterface[] = "IPositionExpression_v0";
constexpr char kDegreeInterface[] = "IDegreeExpression_v0";
constexpr char kIncDecInterface[] = "IIncDecExpression_v0";
constexpr char kTextInterface[] = "ITextExpression_v0";
constexpr char kIndicatorInterface[] = "IIndicatorExpression_v0";
constexpr char kTextValueInterface[] = "ITextValueExpression_v0";

constexpr unsigned kLitColour = 0x00A8D94Cu;
constexpr int kMinimumHandle = -2147483647 - 1;

// The interface of the given name among those an expression answers (exact
// comparison), or null.
inline IExpression* interfaceNamed(const char* name,
                                   std::initializer_list<std::pair<const char*, IExpression*>> answers) {
    for (const auto& a : answers)
        if (strcmp(name, a.first) == 0) return a.second;
    return nullptr;
}

// A bipolar LED ring lit from its centre towards v, which lies in
// minimum..maximum.
inline void litRing(unsigned* pattern, unsigned count, int v, int minimum, int maximum) {
    for (unsigned i = 0; i < count; ++i) pattern[i] = 0;
    const double c = (count - 1) * 0.5;
    if (v == 0) {
        pattern[(unsigned)c] = kLitColour;
        pattern[(unsigned)(c + 0.5)] = kLitColour;
        return;
    }
    long from, to;
    if (v > 0) {
        from = (long)c + ((double)(long)c < c ? 1 : 0);
        to = (long)(((double)v / maximum + 1.0) * c + 0.5);
    } else {
        from = (long)((1.0 - (double)v / minimum) * c);
        to = (long)c;
    }
    if (from < 0) from = 0;
    if (to > (long)count - 1) to = (long)count - 1;
    for (long p = from; p <= to; ++p) pattern[p] = kLitColour;
}

}  // namespace UIExpressions

#endif
