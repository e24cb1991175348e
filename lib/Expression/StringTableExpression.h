// A parameter that chooses one of a few named alternatives, shown by name in
// up to three lengths. The value is the row index, or for text-valued
// parameters (channel colour, icon) one of the row's names.
#ifndef EXPRESSION_STRINGTABLEEXPRESSION_H
#define EXPRESSION_STRINGTABLEEXPRESSION_H

#include "Expression/DefaultExpression.h"

namespace Expression {

class StringTableExpression : public DefaultExpression {
public:
    // One row: the long name is always present, the others may be null.
    struct TableForm {
        const char* longName;
        const char* shortName;
        const char* shortestName;
    };

    // A count of 0 or a null table makes the table absent.
    StringTableExpression(const TableForm* rows, uint32_t count, uint32_t lo, uint32_t hi);

    kerr_t incDec(KVariant& out, const KVariant& in, const PrmAttribute& attribute, int32_t steps, uint32_t speed,
                  uint32_t fineness) const override;
    kerr_t toText(char* buffer, uint32_t& length, uint32_t size, const KVariant& value, const PrmAttribute& attribute,
                  uint16_t textForm) const override;
    kerr_t fromText(KVariant& out, const char* text, uint32_t size, const PrmAttribute& attribute) const override;
    kerr_t toDegree(uint32_t& angle, const KVariant& value, const PrmAttribute& attribute) const override;
    kerr_t fromDegree(KVariant& out, uint32_t angle, const PrmAttribute& attribute) const override;
    kerr_t toRatio(uint32_t& ratio, uint32_t resolution, const KVariant& value,
                   const PrmAttribute& attribute) const override;
    kerr_t fromRatio(KVariant& out, uint32_t ratio, uint32_t resolution, const PrmAttribute& attribute) const override;
    kerr_t getTableNum(uint32_t& count, uint32_t* longest, uint16_t textForm) const override;
    kerr_t getTableText(char* buffer, uint32_t& length, uint32_t size, uint32_t index,
                        uint16_t textForm) const override;
    kerr_t indexToValue(KVariant& out, uint32_t index, const PrmAttribute& attribute) const override;
    kerr_t valueToIndex(uint32_t& index, const KVariant& value, const PrmAttribute& attribute) const override;
    uint32_t getResolution(const PrmAttribute& attribute, uint32_t fineness) const override;

    // The row's name for a text form (1 long, 2 short, 4 shortest; the long
    // name stands in for an absent one).
    kerr_t get_String(const char*& name, uint32_t index, uint16_t textForm) const;
    // The first row with a name equal to the text, ignoring case.
    kerr_t searchStrings(const char* text, uint32_t size, uint32_t& index) const;
    uint32_t searchMaxStrlen(uint16_t textForm) const;

protected:
    bool hasTable() const { return m_Count != 0; }
    // Row index of a value: a name searched, else the number itself.
    kerr_t indexOfValue(const KVariant& value, uint32_t& index) const;
    const char* nameFor(uint32_t index, uint16_t textForm) const;
    const char* valueName(uint32_t index) const;

    const TableForm* m_Rows;
    uint32_t m_Count;
};

}  // namespace Expression

#endif
