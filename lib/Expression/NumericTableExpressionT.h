// A parameter that may take only the values of one or two ascending tables:
// rounding, stepping, knob angle and fader ratio work on the table index.
// The fine table serves fine steps and the angle and ratio, the normal table
// coarse steps; without a table every operation is DefaultExpression's.
//
// Instances for short, unsigned short, int and unsigned int; values are read,
// limited to the type's range, looked up, printed and stored in that type.
#ifndef EXPRESSION_NUMERICTABLEEXPRESSIONT_H
#define EXPRESSION_NUMERICTABLEEXPRESSIONT_H

#include "Expression/DefaultExpression.h"

namespace Expression {

template <typename T>
class NumericTableExpressionT : public DefaultExpression {
public:
    // A count of 0 or a null table makes that table absent.
    NumericTableExpressionT(const T* normalTable, uint32_t normalCount, const T* fineTable, uint32_t fineCount,
                            uint32_t lo, uint32_t hi);

    kerr_t rounding(KVariant& out, const KVariant& in, const PrmAttribute& attribute,
                    uint32_t fineness) const override;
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
    uint32_t getResolution(const PrmAttribute& attribute, uint32_t fineness) const override;

    // The value limited to T's range, and T stored in its integer kind.
    static T read(const KVariant& value);
    static KVariant store(T value);

protected:
    struct Table {
        const T* entries;
        uint32_t count;
        bool present() const { return count != 0; }
    };
    Table byFineness(uint32_t fineness) const;
    Table fineFirst() const;
    // The parsed text × scale + 0.5, limited to T's range; false when unreadable.
    static bool parseScaled(const char* text, uint32_t size, const PrmAttribute& attribute, double factor, T& value);

    const T* m_NormalTable;
    uint32_t m_NormalCount;
    const T* m_FineTable;
    uint32_t m_FineCount;
};

extern template class NumericTableExpressionT<short>;
extern template class NumericTableExpressionT<unsigned short>;
extern template class NumericTableExpressionT<int>;
extern template class NumericTableExpressionT<unsigned int>;

}  // namespace Expression

#endif
