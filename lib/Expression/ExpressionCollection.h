// An ordered map from kind id to an expression the collection does not own.
// Filled once before concurrent use, then only read; no lock.
#ifndef EXPRESSION_EXPRESSIONCOLLECTION_H
#define EXPRESSION_EXPRESSIONCOLLECTION_H

#include <map>

#include "Expression/IExpressionCollection.h"

namespace Expression {

class ExpressionCollection : public IExpressionCollection {
public:
    ExpressionCollection() = default;
    ~ExpressionCollection() override;
    ExpressionCollection(const ExpressionCollection&) = delete;
    ExpressionCollection& operator=(const ExpressionCollection&) = delete;

    kerr_t add(uint32_t kind, const IExpression* expression) override;
    kerr_t clear() override;
    const IExpression* get(uint32_t kind) const override;
    size_t size() const override;

private:
    std::map<uint32_t, const IExpression*> m_Entries;
};

}  // namespace Expression

#endif
