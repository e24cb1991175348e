// Levels and gains in hundredths of a decibel, pan positions, side-chain,
// dimmer and fade times and on/off switches. The knob laws put chosen values
// at chosen angles; the levels that can be switched off have a floor below
// which the value jumps to minus infinity.
#ifndef EXPRESSION_LEVELEXPRESSIONS_H
#define EXPRESSION_LEVELEXPRESSIONS_H

#include <array>

#include "Expression/NumericTableExpressionT.h"

namespace Expression {

// Stepping, text parsing and value-to-angle come from the table base, while the angle-to-value law
// is set here. A change to that law has to stay in line with the inherited toDegree, or the knob
// lands at a different angle from the one just dialled.
class AnalogInputGainExpression : public NumericTableExpressionT<short> {
public:
    AnalogInputGainExpression();
    // The text goes into the caller's buffer and its length comes back by reference. The method is
    // const, as are the other conversions, so an expression keeps no state between calls and takes
    // its parameter details from the attribute each time.
    kerr_t toText(char* buffer, uint32_t& length, uint32_t size, const KVariant& value, const PrmAttribute& attribute,
                  uint16_t textForm) const override;
    kerr_t fromDegree(KVariant& out, uint32_t angle, const PrmAttribute& attribute) const override;
};

// Differs from the table base in its printed form alone. Stepping, parsing and both knob
// directions are inherited, so whatever toText prints has to suit the inherited fromText if users
// may type it back.
class AutoMixerWeightExpression : public NumericTableExpressionT<short> {
public:
    AutoMixerWeightExpression();
    kerr_t toText(char* buffer, uint32_t& length, uint32_t size, const KVariant& value, const PrmAttribute& attribute,
                  uint16_t textForm) const override;
};

class ChannelGainExpression : public NumericTableExpressionT<short> {
public:
    ChannelGainExpression();
    kerr_t toText(char* buffer, uint32_t& length, uint32_t size, const KVariant& value, const PrmAttribute& attribute,
                  uint16_t textForm) const override;
    kerr_t toDegree(uint32_t& angle, const KVariant& value, const PrmAttribute& attribute) const override;
    kerr_t fromDegree(KVariant& out, uint32_t angle, const PrmAttribute& attribute) const override;

private:
    // Anchor of the knob law: 180 degrees stands for 0 dB. Both directions are overridden, so an
    // anchor moved for one must move for the other, or a value would not survive the trip to an
    // angle and back.
    uint32_t m_CentreAngle = 180;
    short m_CentreValue = 0;
};

class DimmerLevelExpression : public NumericTableExpressionT<short> {
public:
    DimmerLevelExpression();
    // The sign of steps gives the direction, but speed and fineness are unsigned. Multiplying them
    // directly turns a step back into a huge number: -1 times 2u is 4294967294. Convert to a
    // signed type first.
    kerr_t incDec(KVariant& out, const KVariant& in, const PrmAttribute& attribute, int32_t steps, uint32_t speed,
                  uint32_t fineness) const override;
    kerr_t toText(char* buffer, uint32_t& length, uint32_t size, const KVariant& value, const PrmAttribute& attribute,
                  uint16_t textForm) const override;
    kerr_t fromText(KVariant& out, const char* text, uint32_t size, const PrmAttribute& attribute) const override;
    kerr_t toDegree(uint32_t& angle, const KVariant& value, const PrmAttribute& attribute) const override;
    kerr_t fromDegree(KVariant& out, uint32_t angle, const PrmAttribute& attribute) const override;

private:
    // Knob position belonging to the floor value. Angles are unsigned, so compare before
    // subtracting: 20 - 35 wraps to 4294967281 instead of giving -15.
    uint32_t m_FloorAngle = 35;
    // In hundredths of a decibel, so -9600 is -96 dB. Stepping, text and knob conversions are all
    // overridden here and need to agree on where the jump to minus infinity happens.
    short m_FloorValue = -9600;
};

// Stepping, text in both directions and angle-to-value are specialised, while value-to-angle is
// inherited. A special value added to one of these has to be understood by the others as well.
class DynamicsGainExpression : public NumericTableExpressionT<short> {
public:
    DynamicsGainExpression();
    kerr_t incDec(KVariant& out, const KVariant& in, const PrmAttribute& attribute, int32_t steps, uint32_t speed,
                  uint32_t fineness) const override;
    kerr_t toText(char* buffer, uint32_t& length, uint32_t size, const KVariant& value, const PrmAttribute& attribute,
                  uint16_t textForm) const override;
    kerr_t fromText(KVariant& out, const char* text, uint32_t size, const PrmAttribute& attribute) const override;
    kerr_t fromDegree(KVariant& out, uint32_t angle, const PrmAttribute& attribute) const override;
};

// A slice of the range table (minus infinity, then -72 dB to 0 dB). Each
// instance works on its own copy: a slice starting at index 3 begins with
// minus infinity there.
class DynamicsRangeExpression : public NumericTableExpressionT<short> {
public:
    // One entry for minus infinity plus 73 for -72 dB to 0 dB, which fits one entry per whole
    // decibel: 1 + 73 = 74.
    static constexpr uint32_t kRangeTableCount = 74;

    // The slice must lie inside the table, so start + count may not exceed 74. With start 3, for
    // example, count can be at most 71.
    DynamicsRangeExpression(uint32_t start, uint32_t count);
    // The tables point into the instance's own copy.
    DynamicsRangeExpression(const DynamicsRangeExpression&) = delete;
    // Declaring the copy operations also suppresses the implicit moves, so an instance keeps its
    // address for life. Containers that relocate their elements cannot hold it by value.
    DynamicsRangeExpression& operator=(const DynamicsRangeExpression&) = delete;
    kerr_t incDec(KVariant& out, const KVariant& in, const PrmAttribute& attribute, int32_t steps, uint32_t speed,
                  uint32_t fineness) const override;
    kerr_t toText(char* buffer, uint32_t& length, uint32_t size, const KVariant& value, const PrmAttribute& attribute,
                  uint16_t textForm) const override;
    kerr_t fromText(KVariant& out, const char* text, uint32_t size, const PrmAttribute& attribute) const override;
    kerr_t toDegree(uint32_t& angle, const KVariant& value, const PrmAttribute& attribute) const override;
    kerr_t fromDegree(KVariant& out, uint32_t angle, const PrmAttribute& attribute) const override;

    // Points at entry 0 of the whole 74-entry copy, not at the start of the slice. The pointer is
    // valid only as long as this instance lives.
    const short* rangeTable() const { return m_Range.data(); }

private:
    // Takes a finished table by reference and keeps its own copy, so the argument may be a
    // temporary.
    DynamicsRangeExpression(uint32_t start, uint32_t count, const std::array<short, kRangeTableCount>& range);

    // Base classes are constructed before this member. The base constructor may be handed its
    // address but must not read entries through it, as they are not yet filled in.
    std::array<short, kRangeTableCount> m_Range;
    uint32_t m_FloorAngle = 35;
    // Has no default, unlike the fixed floors of the other classes, so the constructor must set
    // it. It is declared after m_Range and can therefore be initialised from it.
    short m_FloorValue;
};

// Stepping and value-to-angle are inherited; text in both directions and angle-to-value are its
// own.
class DynamicsThresholdExpression : public NumericTableExpressionT<short> {
public:
    DynamicsThresholdExpression();
    kerr_t toText(char* buffer, uint32_t& length, uint32_t size, const KVariant& value, const PrmAttribute& attribute,
                  uint16_t textForm) const override;
    kerr_t fromText(KVariant& out, const char* text, uint32_t size, const PrmAttribute& attribute) const override;
    kerr_t fromDegree(KVariant& out, uint32_t angle, const PrmAttribute& attribute) const override;
};

// The fader: 43 normal steps and 1024 fine steps from minus infinity to +10 dB.
class LevelExpression : public NumericTableExpressionT<short> {
public:
    static constexpr uint32_t kNormalCount = 43;
    // Valid indices run from 0 to 1023. The table accessors return bare pointers, so these counts
    // are what bounds a loop over them.
    static constexpr uint32_t kFineCount = 1024;
    static const short* normalTable();
    static const short* fineTable();

    LevelExpression();
    kerr_t toText(char* buffer, uint32_t& length, uint32_t size, const KVariant& value, const PrmAttribute& attribute,
                  uint16_t textForm) const override;
    kerr_t toDegree(uint32_t& angle, const KVariant& value, const PrmAttribute& attribute) const override;
    kerr_t fromDegree(KVariant& out, uint32_t angle, const PrmAttribute& attribute) const override;
    // Fills an array owned by the caller, with count as its number of elements. No attribute is
    // passed, so the colours depend on the value without the parameter's own limits.
    kerr_t toIndicator(ColorFormat* colours, uint32_t count, const KVariant& value) const override;
};

class MSDecodeSideGainExpression : public NumericTableExpressionT<short> {
public:
    MSDecodeSideGainExpression();
    kerr_t incDec(KVariant& out, const KVariant& in, const PrmAttribute& attribute, int32_t steps, uint32_t speed,
                  uint32_t fineness) const override;
    kerr_t toText(char* buffer, uint32_t& length, uint32_t size, const KVariant& value, const PrmAttribute& attribute,
                  uint16_t textForm) const override;
    kerr_t fromText(KVariant& out, const char* text, uint32_t size, const PrmAttribute& attribute) const override;
    kerr_t toDegree(uint32_t& angle, const KVariant& value, const PrmAttribute& attribute) const override;
    kerr_t fromDegree(KVariant& out, uint32_t angle, const PrmAttribute& attribute) const override;

private:
    // This law has two anchors, -90 dB at 35 degrees and 0 dB at 270 degrees. Keep the floor angle
    // below the centre angle, since their unsigned difference, here 235, would otherwise wrap.
    uint32_t m_FloorAngle = 35;
    short m_FloorValue = -9000;
    uint32_t m_CentreAngle = 270;
    short m_CentreValue = 0;
};

// Works without a value table, so stepping, text, knob and ratio conversions are all overridden
// here and must agree on the same limits.
class PEQGainExpression : public DefaultExpression {
public:
    PEQGainExpression();
    kerr_t incDec(KVariant& out, const KVariant& in, const PrmAttribute& attribute, int32_t steps, uint32_t speed,
                  uint32_t fineness) const override;
    kerr_t toText(char* buffer, uint32_t& length, uint32_t size, const KVariant& value, const PrmAttribute& attribute,
                  uint16_t textForm) const override;
    kerr_t fromText(KVariant& out, const char* text, uint32_t size, const PrmAttribute& attribute) const override;
    kerr_t toDegree(uint32_t& angle, const KVariant& value, const PrmAttribute& attribute) const override;
    kerr_t fromDegree(KVariant& out, uint32_t angle, const PrmAttribute& attribute) const override;
    // Takes the position as two integers. Any scaling by them should multiply before dividing, as
    // 1 / 4 is 0 in integer arithmetic.
    kerr_t fromRatio(KVariant& out, uint32_t ratio, uint32_t resolution, const PrmAttribute& attribute) const override;
};

class PEQInputLevelExpression : public NumericTableExpressionT<short> {
public:
    PEQInputLevelExpression();
    kerr_t toText(char* buffer, uint32_t& length, uint32_t size, const KVariant& value, const PrmAttribute& attribute,
                  uint16_t textForm) const override;
    kerr_t toDegree(uint32_t& angle, const KVariant& value, const PrmAttribute& attribute) const override;
    kerr_t fromDegree(KVariant& out, uint32_t angle, const PrmAttribute& attribute) const override;

private:
    // Puts 0 dB at 270 degrees, as the side gain does, but with no floor anchor.
    uint32_t m_CentreAngle = 270;
    short m_CentreValue = 0;
};

// Uses an int table where the other table classes here use short, so code shared between them must
// not assume the element type.
class PanExpression : public NumericTableExpressionT<int> {
public:
    PanExpression();
    kerr_t toText(char* buffer, uint32_t& length, uint32_t size, const KVariant& value, const PrmAttribute& attribute,
                  uint16_t textForm) const override;
    kerr_t fromText(KVariant& out, const char* text, uint32_t size, const PrmAttribute& attribute) const override;
    kerr_t toDegree(uint32_t& angle, const KVariant& value, const PrmAttribute& attribute) const override;
    kerr_t fromDegree(KVariant& out, uint32_t angle, const PrmAttribute& attribute) const override;
};

// Printing is its own but parsing is inherited, so check a new printed form against the default
// parser.
class FadeTimeExpression : public DefaultExpression {
public:
    FadeTimeExpression();
    kerr_t toText(char* buffer, uint32_t& length, uint32_t size, const KVariant& value, const PrmAttribute& attribute,
                  uint16_t textForm) const override;
};

// Minimum is OFF, maximum ON; a clamped rounding reports 2.
class OnOffExpression : public DefaultExpression {
public:
    OnOffExpression();
    // The result is delivered through out even when it was clamped. A caller that accepts zero
    // alone as success would discard a usable value when 2 comes back.
    kerr_t rounding(KVariant& out, const KVariant& in, const PrmAttribute& attribute,
                    uint32_t fineness) const override;
    kerr_t toText(char* buffer, uint32_t& length, uint32_t size, const KVariant& value, const PrmAttribute& attribute,
                  uint16_t textForm) const override;
    kerr_t fromText(KVariant& out, const char* text, uint32_t size, const PrmAttribute& attribute) const override;
};

}  // namespace Expression

#endif
