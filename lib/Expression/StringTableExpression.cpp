#include "Expression/StringTableExpression.h"

#include <string.h>

#include "Expression/ExpressionHelpers_p.h"
#include "ParameterProc/Utilities.h"

namespace Expression {

using namespace detail;
namespace U = ParameterProc::Utilities;

StringTableExpression::StringTableExpression(const TableForm* rows, uint32_t count, uint32_t lo, uint32_t hi)
    : DefaultExpression(lo, hi), m_Rows(count != 0 ? rows : nullptr), m_Count(rows != nullptr ? count : 0) {}

const char* StringTableExpression::nameFor(uint32_t index, uint16_t textForm) const {
    const TableForm& row = m_Rows[index];
    switch (textForm & 0xFF) {
        case TEXT_LONG: return row.longName;
        case TEXT_SHORT: return row.shortName != nullptr ? row.shortName : row.longName;
        case TEXT_SHORTEST: return row.shortestName != nullptr ? row.shortestName : row.longName;
        default: return nullptr;
    }
}

// Values produced as text use the short name.
const char* StringTableExpression::valueName(uint32_t index) const {
    const TableForm& row = m_Rows[index];
    return row.shortName != nullptr ? row.shortName : row.longName;
}

kerr_t StringTableExpression::get_String(const char*& name, uint32_t index, uint16_t textForm) const {
    name = nullptr;
    if (index >= m_Count) return EXPR_E_RANGE;
    const uint32_t form = textForm & 0xFF;
    if (form != TEXT_LONG && form != TEXT_SHORT && form != TEXT_SHORTEST) return EXPR_E_UNSUPPORTED;
    name = nameFor(index, textForm);
    return EXPR_OK;
}

kerr_t StringTableExpression::searchStrings(const char* text, uint32_t size, uint32_t& index) const {
    if (text == nullptr || size == 0) return EXPR_E_ARGUMENT;
    if (!hasTable()) return EXPR_E_NO_TABLE;
    for (uint32_t i = 0; i < m_Count; ++i) {
        const TableForm& row = m_Rows[i];
        if (U::_strcmpi(row.longName, text) == 0 || U::_strcmpi(row.shortName, text) == 0 ||
            U::_strcmpi(row.shortestName, text) == 0) {
            index = i;
            return EXPR_OK;
        }
    }
    return EXPR_E_ARGUMENT;
}

uint32_t StringTableExpression::searchMaxStrlen(uint16_t textForm) const {
    const uint32_t form = textForm & 0xFF;
    if (!hasTable() || (form != TEXT_LONG && form != TEXT_SHORT && form != TEXT_SHORTEST)) return 0;
    size_t longest = 0;
    for (uint32_t i = 0; i < m_Count; ++i) {
        const char* name = nameFor(i, textForm);
        const size_t n = name != nullptr ? strlen(name) : 0;
        if (n > longest) longest = n;
    }
    return (uint32_t)longest;
}

kerr_t StringTableExpression::indexOfValue(const KVariant& value, uint32_t& index) const {
    if (isText(value)) {
        const char* text = value.toString(nullptr);
        if (text == nullptr || text[0] == '\0') return EXPR_E_ARGUMENT;
        return searchStrings(text, value.getStringLength(nullptr), index);
    }
    if (isBlock(value)) return EXPR_E_RANGE;
    index = readU32(value);
    return EXPR_OK;
}

kerr_t StringTableExpression::incDec(KVariant& out, const KVariant& in, const PrmAttribute& attribute, int32_t steps,
                                     uint32_t speed, uint32_t fineness) const {
    if (!hasTable()) return DefaultExpression::incDec(out, in, attribute, steps, speed, fineness);
    int64_t index = 0;
    if (isText(in)) {
        uint32_t found = 0;
        const kerr_t r = indexOfValue(in, found);
        if (r != EXPR_OK) return r;
        index = found;
    } else if (isBlock(in)) {
        return EXPR_E_RANGE;
    } else {
        index = readS32(in);
    }
    // One row per step, whatever the speed.
    int64_t j = index + steps;
    if (j < 0) j = 0;
    if (j > (int64_t)m_Count - 1) j = (int64_t)m_Count - 1;
    const char* name = valueName((uint32_t)j);
    if (name != nullptr) out.setString(name, (unsigned)strlen(name));
    return EXPR_OK;
}

kerr_t StringTableExpression::toText(char* buffer, uint32_t& length, uint32_t size, const KVariant& value,
                                     const PrmAttribute& attribute, uint16_t textForm) const {
    if (buffer == nullptr || size == 0) return EXPR_E_BUFFER;
    uint32_t index = 0;
    if (isText(value)) {
        const char* text = value.toString(nullptr);
        if (text == nullptr || text[0] == '\0') return EXPR_E_ARGUMENT;
        const kerr_t r = searchStrings(text, value.getStringLength(nullptr), index);
        if (r != EXPR_OK) return r;
    } else if (isBlock(value)) {
        return EXPR_E_RANGE;
    } else {
        length = 0;
        index = readU32(value);
        if (index >= m_Count) return EXPR_E_RANGE;
    }
    const uint32_t form = textForm & 0xFF;
    if (form != TEXT_LONG && form != TEXT_SHORT && form != TEXT_SHORTEST) return EXPR_E_UNSUPPORTED;
    const char* name = nameFor(index, textForm);
    if (name == nullptr) return DefaultExpression::toText(buffer, length, size, value, attribute, textForm);
    const size_t n = strlen(name);
    if (n >= size) return EXPR_E_BUFFER;
    memcpy(buffer, name, n);
    memset(buffer + n, 0, size - n);
    length = (uint32_t)n;
    if (textForm & TEXT_WITH_UNIT) return appendUnit(buffer, length, size, attribute, false);
    return EXPR_OK;
}

kerr_t StringTableExpression::fromText(KVariant& out, const char* text, uint32_t size,
                                       const PrmAttribute& /*attribute*/) const {
    uint32_t index = 0;
    const kerr_t r = searchStrings(text, size, index);
    if (r != EXPR_OK) return r;
    out = (unsigned int)index;
    return EXPR_OK;
}

kerr_t StringTableExpression::toDegree(uint32_t& angle, const KVariant& value,
                                       const PrmAttribute& /*attribute*/) const {
    uint32_t index = 0;
    const kerr_t r = indexOfValue(value, index);
    if (r != EXPR_OK) return r;
    // An index beyond the last row stays at the end of the travel.
    if (index >= m_Count || m_Count == 1) {
        angle = m_Count == 1 && index == 0 ? m_Lo : m_Hi;
        return EXPR_OK;
    }
    const float a = (float)m_Lo + (float)(m_Hi - m_Lo) * (float)index / (float)(m_Count - 1) + 0.5f;
    angle = (uint32_t)a;
    return EXPR_OK;
}

kerr_t StringTableExpression::fromDegree(KVariant& out, uint32_t angle, const PrmAttribute& /*attribute*/) const {
    if (!hasTable()) return EXPR_E_ARGUMENT;
    const uint32_t a = angle < m_Lo ? m_Lo : (angle > m_Hi ? m_Hi : angle);
    uint32_t i = 0;
    if (m_Hi != m_Lo) i = (uint32_t)((float)(a - m_Lo) * (float)(m_Count - 1) / (float)(m_Hi - m_Lo) + 0.5f);
    if (i >= m_Count) return EXPR_E_ARGUMENT;
    const char* name = valueName(i);
    if (name != nullptr) out.setString(name, (unsigned)strlen(name));
    return EXPR_OK;
}

kerr_t StringTableExpression::toRatio(uint32_t& ratio, uint32_t resolution, const KVariant& value,
                                      const PrmAttribute& /*attribute*/) const {
    if (resolution == 0) {
        ratio = 0;
        return EXPR_E_ARGUMENT;
    }
    const uint32_t index = readU32(value);
    // Past the last row: one beyond the travel, as for a value with no row.
    if (m_Count != 0 && index < m_Count) {
        ratio = m_Count == 1 ? 0
                             : (uint32_t)((float)(resolution - 1) * (float)index / (float)(m_Count - 1) + 0.5f);
    } else {
        ratio = resolution;
    }
    return EXPR_OK;
}

kerr_t StringTableExpression::fromRatio(KVariant& out, uint32_t ratio, uint32_t resolution,
                                        const PrmAttribute& attribute) const {
    if (resolution < 2) {
        out = 0;
        return EXPR_E_ARGUMENT;
    }
    if (!hasTable()) return DefaultExpression::fromRatio(out, ratio, resolution, attribute);
    uint32_t i = m_Count - 1;
    if (ratio < resolution - 1) i = (uint32_t)((float)ratio * (float)(m_Count - 1) / (float)(resolution - 1) + 0.5f);
    if (i > m_Count - 1) i = m_Count - 1;
    out = (unsigned int)i;
    return EXPR_OK;
}

kerr_t StringTableExpression::getTableNum(uint32_t& count, uint32_t* longest, uint16_t textForm) const {
    if (!hasTable()) return EXPR_E_UNSUPPORTED;
    count = m_Count;
    if (longest == nullptr) return EXPR_OK;
    const uint32_t form = textForm & 0xFF;
    if (form != TEXT_LONG && form != TEXT_SHORT && form != TEXT_SHORTEST) return EXPR_E_UNSUPPORTED;
    *longest = searchMaxStrlen(textForm);
    return EXPR_OK;
}

kerr_t StringTableExpression::getTableText(char* buffer, uint32_t& length, uint32_t size, uint32_t index,
                                           uint16_t textForm) const {
    if (!hasTable()) return EXPR_E_UNSUPPORTED;
    if (index >= m_Count) return EXPR_E_RANGE;
    const uint32_t form = textForm & 0xFF;
    if (form != TEXT_LONG && form != TEXT_SHORT && form != TEXT_SHORTEST) return EXPR_E_UNSUPPORTED;
    const char* name = nameFor(index, textForm);
    const size_t n = name != nullptr ? strlen(name) : 0;
    if (buffer == nullptr || n >= size) return EXPR_E_BUFFER;
    memcpy(buffer, name != nullptr ? name : "", n);
    buffer[n] = '\0';
    length = (uint32_t)n;
    return EXPR_OK;
}

// The last row is a valid index: min..max both included.
kerr_t StringTableExpression::indexToValue(KVariant& out, uint32_t index, const PrmAttribute& attribute) const {
    if (!hasTable()) return EXPR_E_UNSUPPORTED;
    if (index < m_Count && index >= readU32(attribute.minimum) && index <= readU32(attribute.maximum)) {
        out = (unsigned int)index;
        return EXPR_OK;
    }
    return EXPR_E_RANGE;
}

kerr_t StringTableExpression::valueToIndex(uint32_t& index, const KVariant& value,
                                           const PrmAttribute& attribute) const {
    if (!hasTable()) return EXPR_E_UNSUPPORTED;
    const uint32_t v = readU32(value);
    if (v < m_Count && v >= readU32(attribute.minimum) && v <= readU32(attribute.maximum)) {
        index = v;
        return EXPR_OK;
    }
    return EXPR_E_RANGE;
}

uint32_t StringTableExpression::getResolution(const PrmAttribute& attribute, uint32_t fineness) const {
    uint32_t count = 0;
    if (getTableNum(count, nullptr, TEXT_LONG) == EXPR_OK && count > 0) return count;
    return DefaultExpression::getResolution(attribute, fineness);
}

}  // namespace Expression
