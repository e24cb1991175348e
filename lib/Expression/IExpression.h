// A value expression: the one place where a parameter's stored integer turns
// into what a user sees and touches (text, knob angle, fader ratio, indicator
// segments, colour) and back, with rounding to the parameter's step and
// encoder stepping with speed acceleration.
//
// One constant object serves every parameter of its kind; the parameter's
// limits come with each call. All operations are const and return a status:
// 0 success, the top bit set for an error (see ExpressionStatus).
#ifndef EXPRESSION_IEXPRESSION_H
#define EXPRESSION_IEXPRESSION_H

#include <stdint.h>

#include "Expression/PrmAttribute.h"
#include "klib/KVariant.h"
#include "klib/klib_status.h"

namespace Expression {

enum ExpressionStatus : kerr_t {
    EXPR_OK = 0,
    EXPR_CLAMPED = 2,                            // on/off switches: value clamped
    EXPR_E_FAIL = (kerr_t)0x80000000,
    EXPR_E_ARGUMENT = (kerr_t)0x80000003,        // bad argument, unreadable text, degenerate range
    EXPR_E_NO_TABLE = (kerr_t)0x80000004,
    EXPR_E_RANGE = (kerr_t)0x80000005,           // outside the range, or a kind the operation cannot take
    EXPR_E_BUFFER = (kerr_t)0x80000006,          // no buffer or buffer too small
    EXPR_E_UNSUPPORTED = (kerr_t)0x80000007,     // not supported, bad text form, (most texts) no buffer
};

// Granularity of rounding and stepping; anything other than fine is normal.
enum FinenessOption : uint32_t {
    FINENESS_FINE = 1,
    FINENESS_NORMAL = 2,
};

// Text forms: the low byte picks a text table's form, 0x100 appends the unit.
enum TextForm : uint16_t {
    TEXT_LONG = 1,
    TEXT_SHORT = 2,
    TEXT_SHORTEST = 4,
    TEXT_WITH_UNIT = 0x100,
};

// Blue in bits 31..24, green 23..16, red 15..8; bits 7..0 zero.
typedef uint32_t ColorFormat;
constexpr ColorFormat kIndicatorLit = 0xFFFFFFFFu;

class IExpression {
public:
    virtual kerr_t rounding(KVariant& out, const KVariant& in, const PrmAttribute& attribute,
                            uint32_t fineness) const = 0;
    virtual kerr_t incDec(KVariant& out, const KVariant& in, const PrmAttribute& attribute, int32_t steps,
                          uint32_t speed, uint32_t fineness) const = 0;
    virtual kerr_t getLength(uint32_t& length, const KVariant& value, const PrmAttribute& attribute,
                             uint16_t textForm) const = 0;
    virtual kerr_t toText(char* buffer, uint32_t& length, uint32_t size, const KVariant& value,
                          const PrmAttribute& attribute, uint16_t textForm) const = 0;
    virtual kerr_t fromText(KVariant& out, const char* text, uint32_t size, const PrmAttribute& attribute) const = 0;
    virtual kerr_t toDegree(uint32_t& angle, const KVariant& value, const PrmAttribute& attribute) const = 0;
    virtual kerr_t fromDegree(KVariant& out, uint32_t angle, const PrmAttribute& attribute) const = 0;
    virtual kerr_t toRatio(uint32_t& ratio, uint32_t resolution, const KVariant& value,
                           const PrmAttribute& attribute) const = 0;
    virtual kerr_t fromRatio(KVariant& out, uint32_t ratio, uint32_t resolution,
                             const PrmAttribute& attribute) const = 0;
    virtual kerr_t toIndicator(ColorFormat* colours, uint32_t count, const KVariant& value) const = 0;
    virtual kerr_t toColor(ColorFormat& colour, const KVariant& value) const = 0;
    virtual kerr_t getTableNum(uint32_t& count, uint32_t* longest, uint16_t textForm) const = 0;
    virtual kerr_t getTableText(char* buffer, uint32_t& length, uint32_t size, uint32_t index,
                                uint16_t textForm) const = 0;
    virtual kerr_t indexToValue(KVariant& out, uint32_t index, const PrmAttribute& attribute) const = 0;
    virtual kerr_t valueToIndex(uint32_t& index, const KVariant& value, const PrmAttribute& attribute) const = 0;
    // Number of steps over the range.
    virtual uint32_t getResolution(const PrmAttribute& attribute, uint32_t fineness) const = 0;
    // Multiplier of one encoder step at speed 0 to 10.
    virtual uint32_t speedToDelta(const PrmAttribute& attribute, uint32_t speed, uint32_t fineness) const = 0;
    virtual ~IExpression() = default;
};

// Every operation of the interface, for an expression that answers all of them.
#define EXPRESSION_OVERRIDES()                                                                                           \
    kerr_t rounding(KVariant& out, const KVariant& in, const PrmAttribute& attribute,                                    \
                    uint32_t fineness) const override;                                                                   \
    kerr_t incDec(KVariant& out, const KVariant& in, const PrmAttribute& attribute, int32_t steps, uint32_t speed,       \
                  uint32_t fineness) const override;                                                                     \
    kerr_t getLength(uint32_t& length, const KVariant& value, const PrmAttribute& attribute,                             \
                     uint16_t textForm) const override;                                                                  \
    kerr_t toText(char* buffer, uint32_t& length, uint32_t size, const KVariant& value, const PrmAttribute& attribute,   \
                  uint16_t textForm) const override;                                                                     \
    kerr_t fromText(KVariant& out, const char* text, uint32_t size, const PrmAttribute& attribute) const override;       \
    kerr_t toDegree(uint32_t& angle, const KVariant& value, const PrmAttribute& attribute) const override;               \
    kerr_t fromDegree(KVariant& out, uint32_t angle, const PrmAttribute& attribute) const override;                      \
    kerr_t toRatio(uint32_t& ratio, uint32_t resolution, const KVariant& value,                                          \
                   const PrmAttribute& attribute) const override;                                                        \
    kerr_t fromRatio(KVariant& out, uint32_t ratio, uint32_t resolution, const PrmAttribute& attribute) const override;  \
    kerr_t toIndicator(ColorFormat* colours, uint32_t count, const KVariant& value) const override;                      \
    kerr_t toColor(ColorFormat& colour, const KVariant& value) const override;                                           \
    kerr_t getTableNum(uint32_t& count, uint32_t* longest, uint16_t textForm) const override;                            \
    kerr_t getTableText(char* buffer, uint32_t& length, uint32_t size, uint32_t index,                                   \
                        uint16_t textForm) const override;                                                               \
    kerr_t indexToValue(KVariant& out, uint32_t index, const PrmAttribute& attribute) const override;                    \
    kerr_t valueToIndex(uint32_t& index, const KVariant& value, const PrmAttribute& attribute) const override;           \
    uint32_t getResolution(const PrmAttribute& attribute, uint32_t fineness) const override;                             \
    uint32_t speedToDelta(const PrmAttribute& attribute, uint32_t speed, uint32_t fineness) const override;

}  // namespace Expression

#endif
