// The general-purpose value expression: converts a handle by the numeric
// range, step and decimal scale of a ParamAttribute into texts, knob angles,
// accelerated knob steps and LED ring patterns, and back.
#ifndef V2ISERVER_UIEXPRESSIONS_DEFAULTEXPRESSION_H
#define V2ISERVER_UIEXPRESSIONS_DEFAULTEXPRESSION_H

#include "V2IServer/UIExpressions/AbstractExpression.h"

namespace UIExpressions {

struct ParamAttribute {
    enum EScale : int32_t { SCALE_0 = 0, SCALE_1, SCALE_2, SCALE_3, SCALE_4, SCALE_5 };
    KVariant minimum = KVariant(0);
    KVariant maximum = KVariant(0);
    KVariant reserved0 = KVariant(0);  // copied, never read
    KVariant reserved1 = KVariant(0);
    const char* unit = nullptr;
    EScale scale = SCALE_0;  // the handle is the shown value x 10^scale
    KVariant step = KVariant(1);
};

class DefaultExpression : public AbstractExpression,
                          public IParameterExpression_v0,
                          public IDegreeExpression_v0,
                          public IIncDecExpression_v0,
                          public ITextExpression_v0,
                          public IIndicatorExpression_v0,
                          public ITextValueExpression_v0 {
public:
    static constexpr int MinDegree = 30;
    static constexpr int MaxDegree = 330;
    static constexpr unsigned Color = 0x00A8D94Cu;
    static constexpr unsigned MinResolution = 10;
    static const double DefaultResolutionTable[10];
    static const unsigned ScaleTable[6];
    // The smallest buffer handleToString writes into (the number text's).
    static constexpr unsigned long kTextLength = 13;

    explicit DefaultExpression(IExpressionDestroyObserver* observer);

    kerr_t setParamAttribute(const ParamAttribute& attribute);
    const ParamAttribute& paramAttribute() const { return m_Attribute; }

    kerr_t getHandle(unsigned& handle, unsigned kind) const override;
    kerr_t setHandle(unsigned handle, unsigned kind) override;
    kerr_t degreeToHandle(unsigned& handle, int degree, unsigned fineness) const override;
    kerr_t handleToDegree(int& degree, unsigned handle) const override;
    kerr_t escalate(unsigned& handle, int delta, unsigned fineness, unsigned speed) const override;
    kerr_t stringToHandle(unsigned& handle, const char* text, unsigned long length, unsigned fineness) const override;
    // 13: the number text's buffer, terminator included.
    kerr_t getLength(unsigned long& length, unsigned handle, unsigned option) const override;
    // Option bit 0 adds the unit right after the number.
    kerr_t handleToString(char* buffer, unsigned long length, unsigned handle, unsigned option) const override;
    kerr_t handleToPattern(unsigned* pattern, unsigned handle, unsigned count) const override;
    kerr_t textValueToHandle(char* out, unsigned outLength, const char* in, unsigned inLength) const override;
    kerr_t handleToTextValue(char* out, unsigned outLength, const char* in, unsigned inLength) const override;

    // in limited to the range (in its own kind); 1 when it moved.
    kerr_t getRoundedValue(KVariant& out, const KVariant& in) const;
    unsigned speedToDelta(unsigned speed) const;
    unsigned getResolution() const;
    static unsigned getScale(ParamAttribute::EScale scale);

protected:
    IExpression* queryInterfaceEvent(const char* name) override;
    kerr_t dataAssignEvent(unsigned long count) override { return acceptBinding(count); }
    kerr_t dataChangedEvent(unsigned long index, unsigned kind) override { return forwardChange(index, kind); }

private:
    bool range(int& minimum, int& maximum) const;
    // Steps across the range (0 without a step), and the multiplier of speed.
    int stepCount() const;

    ParamAttribute m_Attribute;
};

// Copies in to out within the smaller length: 0 whole, 1 cut.
kerr_t copyTextValue(char* out, unsigned outLength, const char* in, unsigned inLength);

}  // namespace UIExpressions

#endif
