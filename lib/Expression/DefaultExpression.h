// The behaviour every expression falls back to: the stored value as a signed
// 32-bit integer on a straight line from the attribute's minimum to its
// maximum, shown as a fixed-point number with the scale's decimals.
#ifndef EXPRESSION_DEFAULTEXPRESSION_H
#define EXPRESSION_DEFAULTEXPRESSION_H

#include "Expression/IExpression.h"

namespace Expression {

class DefaultExpression : public IExpression {
public:
    // The knob travel's two angles in degrees; swapped when lo > hi.
    DefaultExpression(uint32_t lo, uint32_t hi);

    EXPRESSION_OVERRIDES()

    uint32_t lowAngle() const { return m_Lo; }
    uint32_t highAngle() const { return m_Hi; }

protected:
    uint32_t m_Lo;
    uint32_t m_Hi;
};

}  // namespace Expression

#endif
