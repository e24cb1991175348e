/*
 * Looks expressions up by kind id in a map of borrowed pointers, which must outlive their
 * registration because clearing or destroying the collection drops only the pointers.
 */
#include "Expression/ExpressionCollection.h"

namespace Expression {

ExpressionCollection::~ExpressionCollection() { m_Entries.clear(); }

kerr_t ExpressionCollection::add(uint32_t kind, const IExpression* expression) {
    if (expression == nullptr) return EXPR_E_ARGUMENT;
    // Null can stand for "absent" here because add refuses null expressions.
    if (get(kind) != nullptr) return EXPR_E_FAIL;
    m_Entries[kind] = expression;
    return EXPR_OK;
}

kerr_t ExpressionCollection::clear() {
    m_Entries.clear();
    return EXPR_OK;
}

const IExpression* ExpressionCollection::get(uint32_t kind) const {
    const auto it = m_Entries.find(kind);
    return it == m_Entries.end() ? nullptr : it->second;
}

size_t ExpressionCollection::size() const { return m_Entries.size(); }

}  // namespace Expression
