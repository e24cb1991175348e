// Kind id to expression, as every user of parameters keeps it.
#ifndef EXPRESSION_IEXPRESSIONCOLLECTION_H
#define EXPRESSION_IEXPRESSIONCOLLECTION_H

#include <stddef.h>
#include <stdint.h>

#include "Expression/IExpression.h"

namespace Expression {

class IExpressionCollection {
public:
    virtual ~IExpressionCollection() = default;
    // 0x80000000 when the kind is already present (the first stays).
    virtual kerr_t add(uint32_t kind, const IExpression* expression) = 0;
    virtual kerr_t clear() = 0;
    // Null for a kind never added.
    virtual const IExpression* get(uint32_t kind) const = 0;
    virtual size_t size() const = 0;
};

}  // namespace Expression

#endif
