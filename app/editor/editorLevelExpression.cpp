/*
 * Turns a stored level into the text of a value box and a typed text back into a stored level.
 * Both directions treat the low end specially, against the attribute's minimum, and leave the
 * number work to the shared text utilities.
 */
#include "editorLevelExpression.h"

#include <math.h>

#include "ParameterProc/Utilities.h"

namespace Expression {

namespace {

int32_t attributeS32(const KVariant& v) { return v.toInt32(nullptr); }

}  // namespace

const EditorLevelExpression& EditorLevelExpression::instance() {
    static const EditorLevelExpression shared;
    return shared;
}

kerr_t EditorLevelExpression::toText(char* buffer, uint32_t& length, uint32_t size, const KVariant& value,
                                     const PrmAttribute& attribute, uint16_t /*textForm*/) const {
    if (buffer == nullptr || size == 0) return EXPR_E_UNSUPPORTED;
    int16_t v = (int16_t)attributeS32(value);
    // A value at the minimum becomes -14000, which the short form below divides by 10 to -1400 and
    // prints with one decimal.
    if (v == (int16_t)attributeS32(attribute.minimum)) v = (int16_t)kMinimumShown;
    // Below -100 dB the hundredths are dropped (truncated), as the strip's
    // box is too narrow for both.
    length = v > -10000 ? ParameterProc::Utilities::sint16ToText(buffer, size, v, 2)
                        : ParameterProc::Utilities::sint16ToText(buffer, size, (int16_t)(v / 10), 1);
    return length == 0 ? EXPR_E_BUFFER : EXPR_OK;
}

kerr_t EditorLevelExpression::fromText(KVariant& out, const char* text, uint32_t size,
                                       const PrmAttribute& attribute) const {
    if (text == nullptr) return EXPR_E_ARGUMENT;
    // An empty or blank entry is no level (the parser would read it as 0 dB).
    bool digit = false;
    // The scan ends at size as well as at the terminator, so the text need not be terminated
    // within size.
    for (uint32_t i = 0; i < size && text[i] != '\0' && !digit; ++i) digit = text[i] >= '0' && text[i] <= '9';
    if (!digit) return EXPR_E_ARGUMENT;
    uint32_t status = 0;
    const double typed = ParameterProc::Utilities::textToDouble(text, size, &status);
    if (status == ParameterProc::Utilities::kTextFailure || !isfinite(typed)) return EXPR_E_ARGUMENT;
    const double minimum = attributeS32(attribute.minimum);
    const double maximum = attributeS32(attribute.maximum);
    double v = typed * (double)attribute.scale;
    // With a scale of 100, -138.5 becomes -13850 and drops to the minimum, while -138 stays unless
    // a limit moves it.
    if (v < kLowestTyped) v = minimum;
    if (v < minimum) v = minimum;
    if (v > maximum) v = maximum;
    // Limiting first keeps the cast within int32.
    out = KVariant((int32_t)v);
    return EXPR_OK;
}

}  // namespace Expression
