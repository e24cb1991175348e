// Enumeration expressions: a value that selects one of a fixed list of
// texts. EnumerateExpression is driven by a constant description; the eight
// subclasses each supply one. The handle is the item index, except in the
// text operations of the two Dante classes, which use the parameter value.
#ifndef V2ISERVER_UIEXPRESSIONS_ENUMERATEEXPRESSION_H
#define V2ISERVER_UIEXPRESSIONS_ENUMERATEEXPRESSION_H

#include <stdint.h>

#include "V2IServer/UIExpressions/AbstractExpression.h"

namespace UIExpressions {

class EnumerateExpression : public AbstractExpression,
                            public IParameterExpression_v0,
                            public IPositionExpression_v0,
                            public IDegreeExpression_v0,
                            public ITextExpression_v0,
                            public IIncDecExpression_v0 {
public:
    struct Data {
        uint64_t size;           // items, at least 2
        uint64_t maxTextLength;  // the longest text's buffer, terminator included
        const unsigned* fineness;  // per item: a stop at every fineness up to it
        const char* const* normalText;
        const char* const* altText;  // or null
        const char* title;           // or null
    };

    EnumerateExpression(const Data& data, IExpressionDestroyObserver* observer);
    const Data& data() const { return m_Data; }

    kerr_t getHandle(unsigned& handle, unsigned kind) const override;
    kerr_t setHandle(unsigned handle, unsigned kind) override;
    kerr_t positionToHandle(unsigned& handle, unsigned position, unsigned resolution, unsigned fineness) const override;
    kerr_t handleToPosition(unsigned& position, unsigned handle, unsigned resolution) const override;
    kerr_t degreeToHandle(unsigned& handle, int degree, unsigned fineness) const override;
    kerr_t handleToDegree(int& degree, unsigned handle) const override;
    kerr_t stringToHandle(unsigned& handle, const char* text, unsigned long length, unsigned fineness) const override;
    kerr_t getLength(unsigned long& length, unsigned handle, unsigned option) const override;
    kerr_t handleToString(char* buffer, unsigned long length, unsigned handle, unsigned option) const override;
    kerr_t escalate(unsigned& handle, int delta, unsigned fineness, unsigned speed) const override;

    // True when the handle moved to the nearest stop at that fineness.
    bool rounding(unsigned& handle, unsigned fineness) const;

protected:
    IExpression* queryInterfaceEvent(const char* name) override;
    kerr_t dataAssignEvent(unsigned long count) override { return acceptBinding(count); }
    kerr_t dataChangedEvent(unsigned long index, unsigned kind) override { return forwardChange(index, kind); }

private:
    bool isStop(uint64_t item, unsigned fineness) const;
    uint64_t nearestStop(uint64_t item, unsigned fineness) const;
    // The item of a computed index: itself when a stop (result 0), else the
    // nearest stop (result 1).
    kerr_t snapItem(unsigned& handle, uint64_t item, unsigned fineness, kerr_t exact) const;

    Data m_Data;
};

// The constants every description class carries; Enumerate is built from
// the others (no alternative texts, no title).
#define RV8_ENUM_DESCRIPTION(Class, items, longest)                                           \
public:                                                                                       \
    static constexpr uint64_t size = items;                                                   \
    static constexpr uint64_t maxTextLength = longest;                                        \
    static const unsigned fineness[size];                                                     \
    static const char* const normalText[size];                                                \
    static const Data Enumerate;                                                              \
    explicit Class(IExpressionDestroyObserver* observer) : EnumerateExpression(Enumerate, observer) {}

class OnOffEnumExpression : public EnumerateExpression {
    RV8_ENUM_DESCRIPTION(OnOffEnumExpression, 2, 4)
};

class FaultStatusEnumExpression : public EnumerateExpression {
    RV8_ENUM_DESCRIPTION(FaultStatusEnumExpression, 4, 8)
};

class ExtensionCountEnumExpression : public EnumerateExpression {
    RV8_ENUM_DESCRIPTION(ExtensionCountEnumExpression, 17, 3)
};

class LinkSpeedEnumExpression : public EnumerateExpression {
    RV8_ENUM_DESCRIPTION(LinkSpeedEnumExpression, 6, 14)
};

class WCMasterSyncEnumExpression : public EnumerateExpression {
    RV8_ENUM_DESCRIPTION(WCMasterSyncEnumExpression, 3, 15)
};

class WCDIOSyncEnumExpression : public EnumerateExpression {
    RV8_ENUM_DESCRIPTION(WCDIOSyncEnumExpression, 5, 21)
};

// Text operations on the state 0 to 10, or 255 for "Invalid".
class DanteClockSyncEnumExpression : public EnumerateExpression {
    RV8_ENUM_DESCRIPTION(DanteClockSyncEnumExpression, 12, 20)
    static constexpr unsigned InvalidStatus_Value = 255;

    kerr_t stringToHandle(unsigned& handle, const char* text, unsigned long length, unsigned fineness) const override;
    kerr_t getLength(unsigned long& length, unsigned handle, unsigned option) const override;
    kerr_t handleToString(char* buffer, unsigned long length, unsigned handle, unsigned option) const override;
};

// Text operations on the mute value 0, 1, 2, 4, 8 or 16.
class DanteClockMuteEnumExpression : public EnumerateExpression {
    RV8_ENUM_DESCRIPTION(DanteClockMuteEnumExpression, 6, 22)
    static const unsigned DanteClockMuteValueTable[size];

    kerr_t stringToHandle(unsigned& handle, const char* text, unsigned long length, unsigned fineness) const override;
    kerr_t getLength(unsigned long& length, unsigned handle, unsigned option) const override;
    kerr_t handleToString(char* buffer, unsigned long length, unsigned handle, unsigned option) const override;
};

}  // namespace UIExpressions

#undef RV8_ENUM_DESCRIPTION

#endif
