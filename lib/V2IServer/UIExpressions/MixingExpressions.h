// Value expressions of three typical mixing parameters, each with fixed
// limits, a knob law and a step table per fineness: a parametric-EQ gain
// (-18.00 to +18.00 dB in hundredths), a pan position (-63 left to 63 right)
// and a send level on a fader law (minus infinity, -2147483648, up to
// +10.00 dB). Fineness 0 and 1 are the finest, 4 the coarsest; above 4 an
// operation answers 0x80000007 and leaves the handle alone.
#ifndef V2ISERVER_UIEXPRESSIONS_MIXINGEXPRESSIONS_H
#define V2ISERVER_UIEXPRESSIONS_MIXINGEXPRESSIONS_H

#include <array>

#include "V2IServer/UIExpressions/AbstractExpression.h"

namespace UIExpressions {

// Handles here are hundredths of a dB carried as two's-complement bits, so -18.00 dB is -1800 and
// travels as 0xFFFFF8F8. Convert a handle to int before comparing it with Minimum or Maximum: as
// unsigned words, the cuts would all lie above Maximum.
class PEQGainExpression : public AbstractExpression,
                          public IParameterExpression_v0,
                          public IDegreeExpression_v0,
                          public IIncDecExpression_v0,
                          public ITextExpression_v0 {
public:
    static constexpr int Default = 0;
    static constexpr int Minimum = -1800;
    static constexpr int Maximum = 1800;
    static constexpr int Nominal = 0;
    static constexpr const char* Title = "LEVEL";
    static constexpr const char* Unit = "dB";
    static constexpr unsigned Color = 0x00A8D94Cu;
    // The entry count is part of the type, so adding or removing a step means changing it here and
    // at the definition. An initialiser list that is too short compiles and fills the rest with 0,
    // which breaks an ascending order.
    static const std::array<int, 361> FineTable;
    static const std::array<int, 37> NormalTable;
    static const std::array<int, 5> ScaledTable;

    explicit PEQGainExpression(IExpressionDestroyObserver* observer) : AbstractExpression(observer) {}

    kerr_t getHandle(unsigned& handle, unsigned kind) const override;
    // The one non-const conversion. The others are const and hand their result back through the
    // first argument, so asking for a conversion does not by itself set the parameter.
    kerr_t setHandle(unsigned handle, unsigned kind) override;
    // Whole degrees from 30 to 330 give 301 angles for 3601 gains, so several gains share an
    // angle. A handle sent through handleToDegree and back may therefore return as a neighbour;
    // keep the handle, not the angle, as the stored value.
    kerr_t degreeToHandle(unsigned& handle, int degree, unsigned fineness) const override;
    kerr_t handleToDegree(int& degree, unsigned handle) const override;
    kerr_t escalate(unsigned& handle, int delta, unsigned fineness, unsigned speed) const override;
    kerr_t stringToHandle(unsigned& handle, const char* text, unsigned long length, unsigned fineness) const override;
    // Call this before handleToString with the same handle and option, and pass a buffer of at
    // least this size. The text kind sits in the upper half of option: 0x10000 asks for the title,
    // 0x20000 for the unit.
    kerr_t getLength(unsigned long& length, unsigned handle, unsigned option) const override;
    kerr_t handleToString(char* buffer, unsigned long length, unsigned handle, unsigned option) const override;

protected:
    // Each interface base brings its own IExpression, so a plain conversion of this to
    // IExpression* is ambiguous. Cast to the wanted interface first. A newly added interface base
    // must also be answered here, or callers asking by name cannot get it.
    IExpression* queryInterfaceEvent(const char* name) override;
    kerr_t dataAssignEvent(unsigned long count) override { return acceptBinding(count); }
    kerr_t dataChangedEvent(unsigned long index, unsigned kind) override { return forwardChange(index, kind); }
};

// Handles are signed pan steps: L63 is -63, carried as 0xFFFFFFC1, and the centre is 0. Unlike the
// other two classes it can also draw itself on an LED ring.
class PanExpression : public AbstractExpression,
                      public IParameterExpression_v0,
                      public IDegreeExpression_v0,
                      public IIncDecExpression_v0,
                      public ITextExpression_v0,
                      public IIndicatorExpression_v0 {
public:
    static constexpr int Default = 0;
    static constexpr int Minimum = -63;
    static constexpr int Maximum = 63;
    static constexpr int Nominal = 0;
    // Equal to kLitColour, which litRing writes, but a separate constant: changing one leaves the
    // other as it is.
    static constexpr unsigned Color = 0x00A8D94Cu;
    // 127 is the number of whole values from -63 to 63, both ends and the centre included.
    static const std::array<int, 127> FineTable;
    static const std::array<int, 27> NormalTable;
    static const std::array<int, 15> ScaledTable;
    static const std::array<int, 5> ListedTable;

    explicit PanExpression(IExpressionDestroyObserver* observer) : AbstractExpression(observer) {}

    kerr_t getHandle(unsigned& handle, unsigned kind) const override;
    kerr_t setHandle(unsigned handle, unsigned kind) override;
    kerr_t degreeToHandle(unsigned& handle, int degree, unsigned fineness) const override;
    kerr_t handleToDegree(int& degree, unsigned handle) const override;
    kerr_t escalate(unsigned& handle, int delta, unsigned fineness, unsigned speed) const override;
    // "L20", "r 15", "+7", "-7", "15", "CENTER"; starts from the bound value.
    kerr_t stringToHandle(unsigned& handle, const char* text, unsigned long length, unsigned fineness) const override;
    kerr_t getLength(unsigned long& length, unsigned handle, unsigned option) const override;
    kerr_t handleToString(char* buffer, unsigned long length, unsigned handle, unsigned option) const override;
    // pattern must have room for count words. For such a bipolar range litRing lights the middle
    // LED at 0 when count is odd and the middle pair when it is even: LED 7 of 15, LEDs 7 and 8 of
    // 16.
    kerr_t handleToPattern(unsigned* pattern, unsigned handle, unsigned count) const override;

protected:
    IExpression* queryInterfaceEvent(const char* name) override;
    kerr_t dataAssignEvent(unsigned long count) override { return acceptBinding(count); }
    kerr_t dataChangedEvent(unsigned long index, unsigned kind) override { return forwardChange(index, kind); }
};

// The range is not continuous: Minimum is a marker for silence, not a level in hundredths of a dB.
// Treat it apart before doing arithmetic, since subtracting a step from it overflows int.
class SendLevelExpression : public AbstractExpression,
                            public IParameterExpression_v0,
                            public IPositionExpression_v0,
                            public IDegreeExpression_v0,
                            public IIncDecExpression_v0,
                            public ITextExpression_v0 {
public:
    // Written as a subtraction because 2147483648 does not fit an int, so negating that literal
    // would not give an int expression. A new send starts silent, while Nominal is 0.00 dB.
    static constexpr int Default = -2147483647 - 1;
    static constexpr int Minimum = -2147483647 - 1;
    static constexpr int Maximum = 1000;
    static constexpr int Nominal = 0;
    static constexpr const char* Title = "LEVEL";
    static constexpr const char* Unit = "dB";
    static const std::array<int, 1025> FineTable;
    static const std::array<int, 40> NormalTable;
    static const std::array<int, 22> ScaledTable;
    static const std::array<int, 9> ListedTable;

    explicit SendLevelExpression(IExpressionDestroyObserver* observer) : AbstractExpression(observer) {}

    kerr_t setHandle(unsigned handle, unsigned kind) override;
    kerr_t getHandle(unsigned& handle, unsigned kind) const override;
    // Resolutions of at least 19; positions 0 to 2 are minus infinity.
    kerr_t positionToHandle(unsigned& handle, unsigned position, unsigned resolution, unsigned fineness) const override;
    // Positions 0, 1 and 2 share one handle, so at most one of them can survive a trip through
    // positionToHandle and back.
    kerr_t handleToPosition(unsigned& position, unsigned handle, unsigned resolution) const override;
    kerr_t degreeToHandle(unsigned& handle, int degree, unsigned fineness) const override;
    kerr_t handleToDegree(int& degree, unsigned handle) const override;
    kerr_t escalate(unsigned& handle, int delta, unsigned fineness, unsigned speed) const override;
    kerr_t stringToHandle(unsigned& handle, const char* text, unsigned long length, unsigned fineness) const override;
    kerr_t getLength(unsigned long& length, unsigned handle, unsigned option) const override;
    kerr_t handleToString(char* buffer, unsigned long length, unsigned handle, unsigned option) const override;

protected:
    // The conversion to IExpression* must name one of the five interface bases, as each holds an
    // IExpression of its own.
    IExpression* queryInterfaceEvent(const char* name) override;
    kerr_t dataAssignEvent(unsigned long count) override { return acceptBinding(count); }
    kerr_t dataChangedEvent(unsigned long index, unsigned kind) override { return forwardChange(index, kind); }
};

}  // namespace UIExpressions

#endif
