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

    kerr_t rounding(KVariant& out, const KVariant& in, const PrmAttribute& attribute,
                    uint32_t fineness) const override;
    kerr_t incDec(KVariant& out, const KVariant& in, const PrmAttribute& attribute, int32_t steps, uint32_t speed,
                  uint32_t fineness) const override;
    kerr_t getLength(uint32_t& length, const KVariant& value, const PrmAttribute& attribute,
                     uint16_t textForm) const override;
    kerr_t toText(char* buffer, uint32_t& length, uint32_t size, const KVariant& value, const PrmAttribute& attribute,
                  uint16_t textForm) const override;
    kerr_t fromText(KVariant& out, const char* text, uint32_t size, const PrmAttribute& attribute) const override;
    kerr_t toDegree(uint32_t& angle, const KVariant& value, const PrmAttribute& attribute) const override;
    kerr_t fromDegree(KVariant& out, uint32_t angle, const PrmAttribute& attribute) const override;
    kerr_t toRatio(uint32_t& ratio, uint32_t resolution, const KVariant& value,
                   const PrmAttribute& attribute) const override;
    kerr_t fromRatio(KVariant& out, uint32_t ratio, uint32_t resolution, const PrmAttribute& attribute) const override;
    kerr_t toIndicator(ColorFormat* colours, uint32_t count, const KVariant& value) const override;
    kerr_t toColor(ColorFormat& colour, const KVariant& value) const override;
    kerr_t getTableNum(uint32_t& count, uint32_t* longest, uint16_t textForm) const override;
    kerr_t getTableText(char* buffer, uint32_t& length, uint32_t size, uint32_t index,
                        uint16_t textForm) const override;
    kerr_t indexToValue(KVariant& out, uint32_t index, const PrmAttribute& attribute) const override;
    kerr_t valueToIndex(uint32_t& index, const KVariant& value, const PrmAttribute& attribute) const override;
    uint32_t getResolution(const PrmAttribute& attribute, uint32_t fineness) const override;
    uint32_t speedToDelta(const PrmAttribute& attribute, uint32_t speed, uint32_t fineness) const override;

    uint32_t lowAngle() const { return m_Lo; }
    uint32_t highAngle() const { return m_Hi; }

protected:
    uint32_t m_Lo;
    uint32_t m_Hi;
};

}  // namespace Expression

#endif
