// The EQ bands a knob may select on one channel: a short value that walks
// only through the band numbers of its table (sorted ascending on
// construction), over a knob travel from 30 to 330 degrees. A band between
// two entries stands at the entry below it; a one-entry table stands at 30
// degrees. Without entries every operation is DefaultExpression's.
#ifndef EXPRESSION_EQBANDEXPRESSION_H
#define EXPRESSION_EQBANDEXPRESSION_H

#include <vector>

#include "Expression/NumericTableExpressionT.h"

namespace Expression {

class EQBandExpression : public NumericTableExpressionT<short> {
public:
    EQBandExpression(const short* bands, uint32_t count);
    EQBandExpression(const EQBandExpression&) = delete;
    EQBandExpression& operator=(const EQBandExpression&) = delete;

    kerr_t toDegree(uint32_t& angle, const KVariant& value, const PrmAttribute& attribute) const override;

    const std::vector<short>& bands() const { return m_Bands; }

private:
    std::vector<short> m_Bands;
};

}  // namespace Expression

#endif
