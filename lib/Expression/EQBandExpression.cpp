/*
 * Keeps a private sorted copy of the band numbers and lends it to the numeric table base as both
 * its normal and its fine table, so that the knob angle depends on an entry's position and not on
 * its value.
 */
#include "Expression/EQBandExpression.h"

#include <algorithm>

namespace Expression {

EQBandExpression::EQBandExpression(const short* bands, uint32_t count)
    : NumericTableExpressionT<short>(nullptr, 0, nullptr, 0, 30, 330) {
    if (bands != nullptr) m_Bands.assign(bands, bands + count);
    std::sort(m_Bands.begin(), m_Bands.end());
    if (m_Bands.empty()) return;
    // Set only here because the base is constructed before m_Bands; the pointers stay valid while
    // the vector is not resized.
    m_NormalTable = m_FineTable = m_Bands.data();
    m_NormalCount = m_FineCount = (uint32_t)m_Bands.size();
}

kerr_t EQBandExpression::toDegree(uint32_t& angle, const KVariant& value, const PrmAttribute& attribute) const {
    // Below two entries the division by size - 1 has no meaning, so the base answers.
    if (m_Bands.size() < 2) return NumericTableExpressionT<short>::toDegree(angle, value, attribute);
    const int32_t v = value.toInt32();
    if (v < attribute.minimum.toInt32()) {
        angle = m_Lo;
        return EXPR_OK;
    }
    if (v > attribute.maximum.toInt32()) {
        angle = m_Hi;
        return EXPR_OK;
    }
    // The entry at or below the value; the first one below the table.
    const size_t above = (size_t)(std::upper_bound(m_Bands.begin(), m_Bands.end(), (short)read(value)) - m_Bands.begin());
    const size_t p = above == 0 ? 0 : above - 1;
    // With bands 1, 3, 5, 7 the value 6 gives p = 2 and 30 + 300 × 2 / 3 = 230.
    angle = (uint32_t)((double)m_Lo + (double)(m_Hi - m_Lo) * (double)p / (double)(m_Bands.size() - 1) + 0.5);
    return EXPR_OK;
}

}  // namespace Expression
