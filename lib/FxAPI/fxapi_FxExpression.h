// The value expressions of effect parameters: texts from the effect value
// tables, knob and ratio behaviour of the default expression, and encoder
// steps of the parameter's own size. The collection is keyed by the kind of
// the effect parameter tables.
#ifndef FXAPI_FXEXPRESSION_H
#define FXAPI_FXEXPRESSION_H

#include "Expression/DefaultExpression.h"
#include "Expression/IExpressionCollection.h"
#include "FxAPI/fxapi_FxValueInfo.h"

namespace FXAPI {

// Answer of an expression that has no value information, and of a text
// that no value of the range shows.
constexpr kerr_t kFxExprNoInfo = 4;
constexpr kerr_t kFxExprNoMatch = 5;

class FxExpression : public Expression::DefaultExpression {
public:
    // ownStep 0: encoder steps as the default expression.
    FxExpression(const IGetFxValueInfo* info, uint32_t ownStep = 0);

    kerr_t rounding(KVariant& out, const KVariant& in, const Expression::PrmAttribute& attribute,
                    uint32_t fineness) const override;
    kerr_t incDec(KVariant& out, const KVariant& in, const Expression::PrmAttribute& attribute, int32_t steps,
                  uint32_t speed, uint32_t fineness) const override;
    // The table's text, always terminated; 4 when it does not fit.
    kerr_t toText(char* buffer, uint32_t& length, uint32_t size, const KVariant& value,
                  const Expression::PrmAttribute& attribute, uint16_t textForm) const override;
    // The first raw value of the attribute's range whose text is exactly the
    // given one; 5 when none.
    kerr_t fromText(KVariant& out, const char* text, uint32_t size,
                    const Expression::PrmAttribute& attribute) const override;
    kerr_t toDegree(uint32_t& angle, const KVariant& value, const Expression::PrmAttribute& attribute) const override;
    kerr_t fromDegree(KVariant& out, uint32_t angle, const Expression::PrmAttribute& attribute) const override;
    kerr_t toRatio(uint32_t& ratio, uint32_t resolution, const KVariant& value,
                   const Expression::PrmAttribute& attribute) const override;
    kerr_t fromRatio(KVariant& out, uint32_t ratio, uint32_t resolution,
                     const Expression::PrmAttribute& attribute) const override;
    kerr_t toIndicator(Expression::ColorFormat* colours, uint32_t count, const KVariant& value) const override;
    kerr_t toColor(Expression::ColorFormat& colour, const KVariant& value) const override;
    // The first raw value of the range whose number reaches the given one,
    // else the maximum (a raw value, not a row position).
    kerr_t valueToIndex(uint32_t& index, const KVariant& value,
                        const Expression::PrmAttribute& attribute) const override;

    const IGetFxValueInfo* valueInfo() const { return m_Info; }
    uint32_t ownStep() const { return m_OwnStep; }

protected:
    const IGetFxValueInfo* m_Info;
    uint32_t m_OwnStep;
};

// Long delays: a value first drops to a multiple of the step toward zero,
// then moves by whole steps (5000 normally, the attribute's step when fine).
class FxDelay2Expression : public FxExpression {
public:
    explicit FxDelay2Expression(const IGetFxValueInfo* info) : FxExpression(info, 5000) {}
    kerr_t incDec(KVariant& out, const KVariant& in, const Expression::PrmAttribute& attribute, int32_t steps,
                  uint32_t speed, uint32_t fineness) const override;
};

// The process-wide collection of the 22 effect expression kinds (0 to 21),
// made on first use.
const Expression::IExpressionCollection& getFxExpressionCollection();

}  // namespace FXAPI

#endif
