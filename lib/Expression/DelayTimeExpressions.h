// A channel delay, stored in microseconds, shown in milliseconds, feet,
// meters (the distance sound travels), video frames at the console's frame
// rate or samples at its sampling rate. The frame and sample expressions
// forward every call to the rate expression selected process-wide; the
// selection runs on the GUI thread only.
#ifndef EXPRESSION_DELAYTIMEEXPRESSIONS_H
#define EXPRESSION_DELAYTIMEEXPRESSIONS_H

#include "Expression/NumericTableExpressionT.h"

namespace Expression {

#define EXPRESSION_DELAY_OPS                                                                                     \
    kerr_t incDec(KVariant& out, const KVariant& in, const PrmAttribute& attribute, int32_t steps,               \
                  uint32_t speed, uint32_t fineness) const override;                                             \
    kerr_t toText(char* buffer, uint32_t& length, uint32_t size, const KVariant& value,                          \
                  const PrmAttribute& attribute, uint16_t textForm) const override;                              \
    kerr_t fromText(KVariant& out, const char* text, uint32_t size, const PrmAttribute& attribute) const override; \
    kerr_t fromDegree(KVariant& out, uint32_t angle, const PrmAttribute& attribute) const override;

// Milliseconds with two decimals.
class DelayTimeExpression : public NumericTableExpressionT<unsigned int> {
public:
    DelayTimeExpression();
    EXPRESSION_DELAY_OPS
};

class DelayTimeFeetExpression : public NumericTableExpressionT<unsigned int> {
public:
    DelayTimeFeetExpression();
    EXPRESSION_DELAY_OPS
};

class DelayTimeMeterExpression : public NumericTableExpressionT<unsigned int> {
public:
    DelayTimeMeterExpression();
    EXPRESSION_DELAY_OPS
};

class DelayTimeFrameTableExpression : public NumericTableExpressionT<unsigned int> {
public:
    DelayTimeFrameTableExpression(double framesPerSecond, const unsigned int* normalTable, uint32_t normalCount,
                                  const unsigned int* fineTable, uint32_t fineCount, uint32_t lo, uint32_t hi);
    EXPRESSION_DELAY_OPS
    double rate() const { return m_Rate; }

private:
    double m_Rate;
};

class DelayTimeSampleTableExpression : public NumericTableExpressionT<unsigned int> {
public:
    DelayTimeSampleTableExpression(double samplesPerSecond, const unsigned int* normalTable, uint32_t normalCount,
                                   const unsigned int* fineTable, uint32_t fineCount, uint32_t lo, uint32_t hi);
    EXPRESSION_DELAY_OPS
    double rate() const { return m_Rate; }

private:
    double m_Rate;
};

#undef EXPRESSION_DELAY_OPS

// Every operation of the selected rate expression; getResolution and
// speedToDelta answer 0.
class DelayTimeForwardingExpression : public IExpression {
public:
    EXPRESSION_OVERRIDES()

protected:
    virtual const IExpression& target() const = 0;
};

class DelayTimeFrameExpression : public DelayTimeForwardingExpression {
public:
    // 0 and 1 select 30 fps, 2 and 3 29.97, 4 25, 5 24, 6 60, anything else 30.
    static kerr_t setFrameRateType(const KVariant& value);
    static const DelayTimeFrameTableExpression* m_pFrameTableExpression;

protected:
    const IExpression& target() const override { return *m_pFrameTableExpression; }
};

class DelayTimeSampleExpression : public DelayTimeForwardingExpression {
public:
    // A text naming "48000" or "96000" selects that rate; anything else keeps
    // the selection and answers 0x80000000.
    static kerr_t setSampleType(const KVariant& value);
    static const DelayTimeSampleTableExpression* m_pSampleTableExpression;

protected:
    const IExpression& target() const override { return *m_pSampleTableExpression; }
};

}  // namespace Expression

#endif
