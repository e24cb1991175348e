// The conversion interfaces of the value expressions and the model data they
// can be bound to. A handle is a parameter value as an unsigned 32-bit word
// (a signed value carried as its two's-complement bits). A caller asks an
// expression for each group of conversions by the interface's name, so it
// depends only on the conversions it uses.
//
// Status codes: 0 done, 1 done with the result adjusted (clamped, moved to
// a step, cut), 12 no buffer or no text, 0x80000001 handle out of range,
// 0x80000002 bad argument or nothing bound, 0x80000005 buffer too small,
// 0x80000007 interface, kind, fineness or text kind not supported.
#ifndef V2ISERVER_UIEXPRESSIONS_UIEXPRESSIONINTERFACES_H
#define V2ISERVER_UIEXPRESSIONS_UIEXPRESSIONINTERFACES_H

#include <stdint.h>

#include "klib/KVariant.h"

namespace UIComponents {

class IModelData;

class IModelDataObserver {
public:
    // Kinds the expressions react to: 1 the value changed, 16 its attributes.
    virtual kerr_t dataChanged(const IModelData& data, unsigned kind) = 0;
    virtual ~IModelDataObserver() {}
};

// Implemented by the GUI component layer, not by this library.
class IModelData {
public:
    virtual ~IModelData() {}
    // -1 no data, 1 not writable, 19 not bindable; other values usable.
    virtual int32_t state() const = 0;
    virtual int valueType(unsigned index) const = 0;
    virtual kerr_t reserved0() = 0;
    virtual kerr_t reserved1() = 0;
    virtual kerr_t setValue(const KVariant& value) = 0;
    virtual const KVariant& value(unsigned index, unsigned element) const = 0;
    virtual const KVariant& defaultValue(unsigned index) const = 0;
    virtual const KVariant& nominalValue(unsigned index) const = 0;
    virtual const KVariant& minimumValue(unsigned index) const = 0;
    virtual const KVariant& maximumValue(unsigned index) const = 0;
    virtual kerr_t registerObserver(IModelDataObserver& observer) = 0;
    virtual kerr_t unregisterObserver(IModelDataObserver& observer) = 0;
    // Gives back one reference the caller holds.
    virtual kerr_t release() = 0;
};

}  // namespace UIComponents

namespace UIExpressions {

constexpr kerr_t kAdjusted = 1;
constexpr kerr_t kNoText = 12;
constexpr kerr_t kOutOfRange = (kerr_t)0x80000001;
constexpr kerr_t kBadArgument = (kerr_t)0x80000002;
constexpr kerr_t kBufferTooSmall = (kerr_t)0x80000005;
constexpr kerr_t kUnsupported = (kerr_t)0x80000007;

// Value kinds of getHandle and setHandle.
enum : unsigned { KIND_VALUE = 0, KIND_DEFAULT = 1, KIND_MINIMUM = 2, KIND_MAXIMUM = 3, KIND_NOMINAL = 4 };
// Text kinds, bits 31 to 16 of a text option.
enum : unsigned { TEXT_VALUE = 0, TEXT_TITLE = 1, TEXT_UNIT = 2 };
inline unsigned textKind(unsigned option) { return option >> 16; }
inline unsigned textStyle(unsigned option) { return option & 0xFFFFu; }

class IExpression {
public:
    virtual ~IExpression() {}
};

class IExpressionObserver;

class IUnknownExpression : public IExpression {
public:
    virtual kerr_t queryInterface(const char* name, IExpression*& out) = 0;
    virtual kerr_t registerObserver(IExpressionObserver& observer) = 0;
    virtual kerr_t unregisterObserver(IExpressionObserver& observer) = 0;
    virtual kerr_t release() = 0;
};

class IExpressionObserver {
public:
    virtual ~IExpressionObserver() {}
    // Events: 1 the bound value changed or new data was bound, 3 the bound
    // data's attributes changed.
    virtual void expressionChanged(IUnknownExpression& expression, int event) = 0;
};

class IExpressionDestroyObserver {
public:
    virtual ~IExpressionDestroyObserver() {}
    virtual void expressionDestroyed(IUnknownExpression& expression) = 0;
};

class IDependModelExpression : public IExpression {
public:
    virtual kerr_t setModel(UIComponents::IModelData* const* models, unsigned long count) = 0;
    virtual kerr_t getModelSize(unsigned long& count) const = 0;
    virtual kerr_t getModelArry(UIComponents::IModelData** out, unsigned long capacity) const = 0;
};

class IParameterExpression_v0 : public IExpression {
public:
    virtual kerr_t getHandle(unsigned& handle, unsigned kind) const = 0;
    virtual kerr_t setHandle(unsigned handle, unsigned kind) = 0;
};

class IPositionExpression_v0 : public IExpression {
public:
    virtual kerr_t positionToHandle(unsigned& handle, unsigned position, unsigned resolution,
                                    unsigned fineness) const = 0;
    virtual kerr_t handleToPosition(unsigned& position, unsigned handle, unsigned resolution) const = 0;
};

// Knob angles: 30 the left stop, 180 the centre, 330 the right stop.
class IDegreeExpression_v0 : public IExpression {
public:
    virtual kerr_t degreeToHandle(unsigned& handle, int degree, unsigned fineness) const = 0;
    virtual kerr_t handleToDegree(int& degree, unsigned handle) const = 0;
};

class IIncDecExpression_v0 : public IExpression {
public:
    // speed 0 to 9: how fast the knob turns.
    virtual kerr_t escalate(unsigned& handle, int delta, unsigned fineness, unsigned speed) const = 0;
};

class ITextExpression_v0 : public IExpression {
public:
    virtual kerr_t stringToHandle(unsigned& handle, const char* text, unsigned long length,
                                  unsigned fineness) const = 0;
    // The buffer size the text needs, terminator included.
    virtual kerr_t getLength(unsigned long& length, unsigned handle, unsigned option) const = 0;
    virtual kerr_t handleToString(char* buffer, unsigned long length, unsigned handle, unsigned option) const = 0;
};

class IIndicatorExpression_v0 : public IExpression {
public:
    // count colour words of an LED ring; 0 an unlit LED.
    virtual kerr_t handleToPattern(unsigned* pattern, unsigned handle, unsigned count) const = 0;
};

class ITextValueExpression_v0 : public IExpression {
public:
    virtual kerr_t textValueToHandle(char* out, unsigned outLength, const char* in, unsigned inLength) const = 0;
    virtual kerr_t handleToTextValue(char* out, unsigned outLength, const char* in, unsigned inLength) const = 0;
};

}  // namespace UIExpressions

#endif
