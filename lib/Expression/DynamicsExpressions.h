// Dynamics times (attack, release, hold, decay), compression ratios, filter
// frequency and Q, de-esser frequency and Q, filter slopes, the patch point
// of a channel and the left/right relation of a channel pair. Each table
// carries the series of allowed values, so knob, fader and encoder move
// through the same values.
#ifndef EXPRESSION_DYNAMICSEXPRESSIONS_H
#define EXPRESSION_DYNAMICSEXPRESSIONS_H

#include "Expression/NumericTableExpressionT.h"

namespace Expression {

// Declares the pair of text overrides for classes that both write and read their own format. The
// last declaration carries its own semicolon, so uses need none, and the macro is undefined at the
// end of the header.
#define EXPRESSION_TEXT_OPS                                                                                      \
    kerr_t toText(char* buffer, uint32_t& length, uint32_t size, const KVariant& value,                          \
                  const PrmAttribute& attribute, uint16_t textForm) const override;                              \
    kerr_t fromText(KVariant& out, const char* text, uint32_t size, const PrmAttribute& attribute) const override;

// Normal and fine steps share one series, so fineness does not change the values reached.
class DynamicsClassicCompAttackExpression : public NumericTableExpressionT<unsigned int> {
public:
    DynamicsClassicCompAttackExpression();
    EXPRESSION_TEXT_OPS
};

// Needs two counts because the fine series has nearly twice as many entries as the normal one.
class DynamicsClassicCompRatioExpression : public NumericTableExpressionT<unsigned short> {
public:
    // Used as the template argument when the table is built, so it has to equal the number of
    // values the normal runs produce.
    static constexpr uint32_t kNormalCount = 61;
    // The same rule applies to the fine runs: 121 values from 100 to 65535.
    static constexpr uint32_t kFineCount = 121;
    DynamicsClassicCompRatioExpression();
    EXPRESSION_TEXT_OPS
};

// Supplies only its table and end angles; text and knob handling are inherited unchanged.
class DynamicsClassicCompReleaseExpression : public NumericTableExpressionT<unsigned short> {
public:
    DynamicsClassicCompReleaseExpression();
};

// Replaces only the writing of text; reading it back is left to the base class.
class DynamicsDeEsserFrequencyExpression : public NumericTableExpressionT<unsigned int> {
public:
    // Sizes the array and is also passed to the base as the length of both series.
    static constexpr uint32_t kCount = 105;
    DynamicsDeEsserFrequencyExpression();
    kerr_t toText(char* buffer, uint32_t& length, uint32_t size, const KVariant& value, const PrmAttribute& attribute,
                  uint16_t textForm) const override;
};

// Writes its own text to blank out trailing zeros, so values of different precision keep the same
// width.
class DynamicsDeEsserQFExpression : public NumericTableExpressionT<unsigned short> {
public:
    static constexpr uint32_t kCount = 35;
    DynamicsDeEsserQFExpression();
    kerr_t toText(char* buffer, uint32_t& length, uint32_t size, const KVariant& value, const PrmAttribute& attribute,
                  uint16_t textForm) const override;
};

class DynamicsDecayExpression : public NumericTableExpressionT<unsigned int> {
public:
    DynamicsDecayExpression();
    EXPRESSION_TEXT_OPS
};

// The only time type here whose text changes between milliseconds and seconds.
class DynamicsHoldExpression : public NumericTableExpressionT<unsigned int> {
public:
    DynamicsHoldExpression();
    EXPRESSION_TEXT_OPS
};

// Uses a signed element type and no table, which is why fromDegree is overridden as well.
class DynamicsQXCompAttackExpression : public NumericTableExpressionT<short> {
public:
    DynamicsQXCompAttackExpression();
    EXPRESSION_TEXT_OPS
    kerr_t fromDegree(KVariant& out, uint32_t angle, const PrmAttribute& attribute) const override;
};

class DynamicsQXCompRatioExpression : public NumericTableExpressionT<unsigned short> {
public:
    // Counts the infinity entry at the end of the series too.
    static constexpr uint32_t kCount = 16;
    DynamicsQXCompRatioExpression();
    EXPRESSION_TEXT_OPS
};

class DynamicsQXCompReleaseExpression : public NumericTableExpressionT<unsigned int> {
public:
    DynamicsQXCompReleaseExpression();
    EXPRESSION_TEXT_OPS
};

// A slice of the 121 preferred frequencies from 20 Hz to 20 kHz (tenths of a hertz).
class FrequencyExpression : public NumericTableExpressionT<unsigned int> {
public:
    // The upper bound for any slice; start and count are cut to it.
    static constexpr uint32_t kTableCount = 121;
    static const unsigned int* frequencyTable();
    // start is an index, not a frequency: start 12 with count 24 covers 40 Hz to 150 Hz. Excess
    // values are cut instead of reported, and a start of 121 or more gives an empty slice.
    FrequencyExpression(uint32_t start, uint32_t count);
    kerr_t toText(char* buffer, uint32_t& length, uint32_t size, const KVariant& value, const PrmAttribute& attribute,
                  uint16_t textForm) const override;
};

// Passes null tables with a count of 0, so no series of allowed values exists for this type.
class GateAttackExpression : public NumericTableExpressionT<unsigned short> {
public:
    GateAttackExpression();
};

class PEQQExpression : public NumericTableExpressionT<unsigned short> {
public:
    static constexpr uint32_t kCount = 45;
    PEQQExpression();
    kerr_t toText(char* buffer, uint32_t& length, uint32_t size, const KVariant& value, const PrmAttribute& attribute,
                  uint16_t textForm) const override;
};

// Text is a fixed name instead of a number, and each name belongs to one multiple of ten.
class PatchPointExpression : public NumericTableExpressionT<unsigned short> {
public:
    PatchPointExpression();
    EXPRESSION_TEXT_OPS
};

// Minimum means right, maximum left.
class RelationExpression : public NumericTableExpressionT<unsigned short> {
public:
    RelationExpression();
    // Jumps straight to one end by the sign of steps, since there is nothing in between.
    kerr_t incDec(KVariant& out, const KVariant& in, const PrmAttribute& attribute, int32_t steps, uint32_t speed,
                  uint32_t fineness) const override;
    EXPRESSION_TEXT_OPS
    kerr_t toDegree(uint32_t& angle, const KVariant& value, const PrmAttribute& attribute) const override;
    // Must stay the counterpart of toDegree, with the switch exactly at the upper end angle.
    kerr_t fromDegree(KVariant& out, uint32_t angle, const PrmAttribute& attribute) const override;
};

// A slice of the slopes 6, 12, 18 and 24 dB per octave.
class SlopeExpression : public NumericTableExpressionT<unsigned short> {
public:
    // Indexes the four slopes: start 1 with count 10 is cut to 3 entries, 12, 18 and 24.
    SlopeExpression(uint32_t start, uint32_t count);
    EXPRESSION_TEXT_OPS
    kerr_t fromDegree(KVariant& out, uint32_t angle, const PrmAttribute& attribute) const override;
};

#undef EXPRESSION_TEXT_OPS

}  // namespace Expression

#endif
