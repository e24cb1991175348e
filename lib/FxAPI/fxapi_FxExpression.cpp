/*
 * Converts raw effect values to texts, knob angles, ratios and colours and back, and works out
 * encoder moves. Texts and displayed numbers come from the value information each expression
 * points to; the other conversions go to DefaultExpression once that pointer is known to be set,
 * and answer kFxExprNoInfo otherwise. Encoder targets are computed in 64 bits, saturated, and then
 * passed through rounding. One shared object per kind is kept in a collection that is filled on
 * first use.
 */
#include "FxAPI/fxapi_FxExpression.h"

#include <string.h>

#include "Expression/ExpressionCollection.h"
#include "klib/klib_string.h"

namespace FXAPI {

using Expression::PrmAttribute;

namespace {

constexpr uint32_t kKnobLow = 30;
constexpr uint32_t kKnobHigh = 330;

int32_t s32(const KVariant& v) { return v.toInt32(nullptr); }

// Clamps where a plain cast would wrap: INT32_MAX plus 10 stays INT32_MAX and does not turn
// negative.
int32_t saturate(int64_t v) {
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return (int32_t)v;
}

}  // namespace

FxExpression::FxExpression(const IGetFxValueInfo* info, uint32_t ownStep)
    : DefaultExpression(kKnobLow, kKnobHigh), m_Info(info), m_OwnStep(ownStep) {}

kerr_t FxExpression::rounding(KVariant& out, const KVariant& in, const PrmAttribute& attribute,
                              uint32_t fineness) const {
    if (m_Info == nullptr) return kFxExprNoInfo;
    return DefaultExpression::rounding(out, in, attribute, fineness);
}

kerr_t FxExpression::incDec(KVariant& out, const KVariant& in, const PrmAttribute& attribute, int32_t steps,
                            uint32_t speed, uint32_t fineness) const {
    if (m_Info == nullptr) return kFxExprNoInfo;
    if (m_OwnStep == 0) return DefaultExpression::incDec(out, in, attribute, steps, speed, fineness);
    const int64_t k = speedToDelta(attribute, speed, fineness);
    // A fine turn moves by the attribute's step, any other by the expression's own. With own step
    // 10, a speed factor of 1 and steps -3, a value of 100 gives a target of 70 before rounding.
    const int64_t unit = fineness == Expression::FINENESS_FINE ? (int64_t)s32(attribute.step) : (int64_t)m_OwnStep;
    const int64_t target = (int64_t)s32(in) + (int64_t)steps * k * unit;
    return rounding(out, KVariant((int)saturate(target)), attribute, fineness);
}

kerr_t FxExpression::toText(char* buffer, uint32_t& length, uint32_t size, const KVariant& value,
                            const PrmAttribute& /*attribute*/, uint16_t /*textForm*/) const {
    if (m_Info == nullptr) return kFxExprNoInfo;
    FxValueInfo info;
    (void)m_Info->get(info, value);
    // A text that does not fit gives the same code as missing value information. length is written
    // only on success and does not count the terminator.
    if (klib_strcpy_s(buffer, size, info.text) != 0) return kFxExprNoInfo;
    length = (uint32_t)strlen(buffer);
    return 0;
}

kerr_t FxExpression::fromText(KVariant& out, const char* text, uint32_t size, const PrmAttribute& attribute) const {
    if (m_Info == nullptr) return kFxExprNoInfo;
    const int32_t min = s32(attribute.minimum);
    const int32_t max = s32(attribute.maximum);
    // An empty range has no value that could show the text.
    if (min > max) return kFxExprNoMatch;
    FxValueInfo info;
    // A computed text is a number printed finer than its step, one text per
    // raw value; so the raw value the number reads back to is the only one
    // that can show it, and a wide range (a delay has 26991 raw values) need
    // not be searched. That holds for a text that ends within size (of a
    // longer one only a prefix is compared, and the search decides).
    const GetFxValueInfo_Step* step = dynamic_cast<const GetFxValueInfo_Step*>(m_Info);
    // n stops below both limits only if the terminator was found inside them. "12" with size 8
    // gives n = 2 and takes the short way; with size 2, n reaches size and the search decides.
    uint32_t n = 0;
    if (text != nullptr)
        while (n < size && n < sizeof info.text && text[n] != '\0') ++n;
    if (step != nullptr && text != nullptr && n < size && n < sizeof info.text) {
        int64_t guess = 0;
        // The guess is compared with the range while still 64 bits wide, so a huge number cannot
        // wrap into the range when it is narrowed to int below.
        if (!step->candidate(text, size + 1, guess) || guess < min || guess > max) return kFxExprNoMatch;
        (void)m_Info->get(info, KVariant((int)guess));
        // The guess is turned back into text and compared, so a number written in another way than
        // the table writes it is refused, as the search would refuse it.
        if (klib_strncmp(info.text, text, size + 1) != 0) return kFxExprNoMatch;
        out = (int)guess;
        return 0;
    }
    // The 64-bit counter lets the loop end even when max is INT32_MAX. Going upward makes the
    // lowest raw value win when several show the same text.
    for (int64_t v = min; v <= max; ++v) {
        (void)m_Info->get(info, KVariant((int)v));
        // size + 1 characters: the whole text must match, terminator included.
        if (klib_strncmp(info.text, text, size + 1) == 0) {
            out = (int)v;
            return 0;
        }
    }
    return kFxExprNoMatch;
}

// On failure the angle is set to 0, whereas fromDegree leaves its output untouched. toRatio and
// fromRatio differ in the same way.
kerr_t FxExpression::toDegree(uint32_t& angle, const KVariant& value, const PrmAttribute& attribute) const {
    if (m_Info == nullptr) {
        angle = 0;
        return kFxExprNoInfo;
    }
    return DefaultExpression::toDegree(angle, value, attribute);
}

kerr_t FxExpression::fromDegree(KVariant& out, uint32_t angle, const PrmAttribute& attribute) const {
    if (m_Info == nullptr) return kFxExprNoInfo;
    return DefaultExpression::fromDegree(out, angle, attribute);
}

kerr_t FxExpression::toRatio(uint32_t& ratio, uint32_t resolution, const KVariant& value,
                             const PrmAttribute& attribute) const {
    if (m_Info == nullptr) {
        ratio = 0;
        return kFxExprNoInfo;
    }
    return DefaultExpression::toRatio(ratio, resolution, value, attribute);
}

kerr_t FxExpression::fromRatio(KVariant& out, uint32_t ratio, uint32_t resolution,
                               const PrmAttribute& attribute) const {
    if (m_Info == nullptr) return kFxExprNoInfo;
    return DefaultExpression::fromRatio(out, ratio, resolution, attribute);
}

kerr_t FxExpression::toIndicator(Expression::ColorFormat* colours, uint32_t count, const KVariant& value) const {
    if (m_Info == nullptr) return kFxExprNoInfo;
    return DefaultExpression::toIndicator(colours, count, value);
}

kerr_t FxExpression::toColor(Expression::ColorFormat& colour, const KVariant& value) const {
    if (m_Info == nullptr) return kFxExprNoInfo;
    return DefaultExpression::toColor(colour, value);
}

kerr_t FxExpression::valueToIndex(uint32_t& index, const KVariant& value, const PrmAttribute& attribute) const {
    if (m_Info == nullptr) return kFxExprNoInfo;
    const double t = value.toDouble(nullptr);
    const int32_t min = s32(attribute.minimum);
    const int32_t max = s32(attribute.maximum);
    // Preset to the maximum, so an empty range and a number that is never reached both give it,
    // with status 0. If raw values 0, 1, 2 show 0, 5, 10, then asking for 6 gives 2, and so does
    // asking for 11.
    index = (uint32_t)max;
    if (min > max) return 0;
    FxValueInfo info;
    for (int64_t v = min; v <= max; ++v) {
        (void)m_Info->get(info, KVariant((int)v));
        if (info.value >= t) {
            index = (uint32_t)v;
            return 0;
        }
    }
    return 0;
}

// Unlike the base class, this counts in whole units from zero. From 12345 with unit 5000 and a
// speed factor of 1, q is 2, so one step up aims at 15000 and one step down at 5000.
kerr_t FxDelay2Expression::incDec(KVariant& out, const KVariant& in, const PrmAttribute& attribute, int32_t steps,
                                  uint32_t speed, uint32_t fineness) const {
    if (m_Info == nullptr) return kFxExprNoInfo;
    const bool fine = fineness == Expression::FINENESS_FINE;
    int64_t unit = fine ? (int64_t)s32(attribute.step) : 5000;
    // An attribute step of 0 would otherwise divide by zero in the next line.
    if (unit == 0) unit = 1;
    const int64_t q = (int64_t)s32(in) / unit;  // toward zero
    const int64_t k = speedToDelta(attribute, speed, fine ? (uint32_t)Expression::FINENESS_FINE : fineness);
    const int64_t target = (q + (int64_t)steps * k) * unit;
    return rounding(out, KVariant((int)saturate(target)), attribute, fineness);
}

const Expression::IExpressionCollection& getFxExpressionCollection() {
    // The position in this array is the key under which the expression is added, so a new entry in
    // the middle would shift the later kinds. The last entry shows the same texts as kind 1 but
    // turns in steps of 10. The objects are static because the collection is given their
    // addresses.
    static const FxExpression kinds[21] = {
        FxExpression(&getValueInfo_Step1),          FxExpression(&getValueInfo_Step01),
        FxExpression(&getValueInfo_Step001),        FxExpression(&getValueInfo_Frequency),
        FxExpression(&getValueInfo_Phase),          FxExpression(&getValueInfo_Table1),
        FxExpression(&getValueInfo_Table2),         FxExpression(&getValueInfo_Table3_EarlyRef),
        FxExpression(&getValueInfo_Table3_GateReverb), FxExpression(&getValueInfo_Table4),
        FxExpression(&getValueInfo_Table5),         FxExpression(&getValueInfo_Table6),
        FxExpression(&getValueInfo_Table7),         FxExpression(&getValueInfo_Table8),
        FxExpression(&getValueInfo_Table9),         FxExpression(&getValueInfo_Table10),
        FxExpression(&getValueInfo_Table11),        FxExpression(&getValueInfo_Table12),
        FxExpression(&getValueInfo_Table13),        FxExpression(&getValueInfo_Table14),
        FxExpression(&getValueInfo_Step01, 10),
    };
    // Kept apart from the array, whose elements are plain FxExpression objects: copying this one
    // in would lose its own incDec.
    static const FxDelay2Expression longDelay(&getValueInfo_Step1);
    // Filled once inside the static's initialisation, which the language
    // runs exactly once even when threads race for it.
    static Expression::ExpressionCollection collection;
    static const bool filled = [] {
        if (collection.size() == 0) {
            for (uint32_t kind = 0; kind < 21; ++kind) (void)collection.add(kind, &kinds[kind]);
            (void)collection.add(21, &longDelay);
        }
        return true;
    }();
    (void)filled;
    return collection;
}

}  // namespace FXAPI
