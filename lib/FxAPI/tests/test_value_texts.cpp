// Effect value texts and the effect expressions: texts of the tables, text
// entry, number search and encoder steps.
#include <gtest/gtest.h>
#include <string.h>

#include <set>
#include <string>

#include "FxAPI/fxapi_FxExpression.h"
#include "FxAPI/fxapi_FxParamInfo.h"
#include "FxAPI/fxapi_FxValueInfo.h"

using namespace FXAPI;
using Expression::PrmAttribute;

namespace {

// The bounds are stored as given, neither ordered nor checked, so a test can pass range(127, 0) to
// get a reversed range.
PrmAttribute range(int min, int max, int step = 1) {
    PrmAttribute a;
    a.minimum = min;
    a.maximum = max;
    a.step = step;
    a.scale = 1;
    return a;
}

const Expression::IExpression& kindOf(uint32_t kind) {
    const Expression::IExpression* e = getFxExpressionCollection().get(kind);
    EXPECT_NE(e, nullptr) << kind;
    return *e;
}

// The buffer is filled with 'x' first, so a toText that left out the terminating zero would show
// up as stray characters in the comparison. The default range is wide enough for all raw values in
// the case table, including those beyond the end of a kind's own table.
std::string text(uint32_t kind, int raw, const PrmAttribute& a = range(-100000, 100000)) {
    char buffer[32];
    memset(buffer, 'x', sizeof buffer);
    uint32_t length = 0;
    EXPECT_EQ(kindOf(kind).toText(buffer, length, sizeof buffer, KVariant(raw), a, Expression::TEXT_LONG), 0);
    return buffer;
}

// The result starts at -12345, a value outside the ranges used here. Tests of refused texts expect
// it back, which shows that a failed entry leaves the output alone. The length passed counts the
// terminating zero.
int fromText(uint32_t kind, const char* t, const PrmAttribute& a, kerr_t expected = 0) {
    KVariant out(-12345);
    EXPECT_EQ(kindOf(kind).fromText(out, t, (uint32_t)strlen(t) + 1, a), expected) << t;
    return out.toInt32();
}

}  // namespace

TEST(FxValueTexts, TextsOfTheKinds) {
    // Many rows sit where a table changes spacing or format: kind 5 goes from 5.0s at raw 47 to
    // 5.5s at raw 48, and kind 6 shows 1.00kHz at raw 68. Raw -1 and 118 of kind 6 have no row;
    // toText still answers 0 there, with an empty text.
    struct Case {
        uint32_t kind;
        int raw;
        const char* text;
    } cases[] = {
        {0, -30, "-30"},        {1, 15, "1.5"},          {2, 250, "2.50"},      {3, 0, "0.05"},
        {4, 3, "15"},           {5, 0, "0.3s"},          {5, 47, "5.0s"},       {5, 48, "5.5s"},
        {5, 58, "11.0s"},       {5, 69, "30.0s"},        {6, 0, "Thru"},        {6, 1, "21.2Hz"},
        {6, 27, "95.0Hz"},      {6, 28, "100Hz"},        {6, 35, "150Hz"},      {6, 68, "1.00kHz"},
        {6, 69, "1.06kHz"},     {6, 108, "10.0kHz"},     {6, 116, "16.0kHz"},   {6, 117, "Thru"},
        {6, 118, ""},           {6, -1, ""},             {7, 5, "Spring"},      {8, 1, "Type-B"},
        {9, 0, "----"},         {9, 9, "4"},             {9, 14, "1+1"},        {10, 0, "0.1"},
        {10, 127, "20.0"},      {11, 49, "2.06Hz"},      {11, 127, "39.70Hz"},  {12, 100, "10.0"},
        {12, 101, "11.1"},      {12, 127, "50.0"},       {13, 0, "0.1ms"},      {13, 127, "200.0ms"},
        {14, 127, "400.0"},     {15, 0, "20"},           {15, 34, "1.00k"},     {15, 60, "20.0k"},
        {16, 1, "ON"},          {17, 7, "16"},           {18, 63, "Center"},    {18, 0, "L63"},
        {18, 62, "L01"},        {18, 126, "R63"},        {19, 0, "E63>R"},      {19, 63, "E=R"},
        {19, 64, "E<R1"},       {19, 126, "E<R63"},      {20, 5000, "500.0"},   {21, 12345, "12345"},
    };
    for (const Case& c : cases) EXPECT_EQ(text(c.kind, c.raw), c.text) << "kind " << c.kind << " raw " << c.raw;

    // The text is cut to the buffer and then reported.
    char small[4];
    uint32_t length = 0;
    // Raw 68 reads "1.00kHz", eight bytes with its terminator, against the four of the buffer. The
    // null buffer below gets the same status although its stated size of 8 would be enough.
    EXPECT_EQ(kindOf(6).toText(small, length, sizeof small, KVariant(68), range(0, 117), Expression::TEXT_LONG),
              kFxExprNoInfo);
    EXPECT_EQ(kindOf(6).toText(nullptr, length, 8, KVariant(68), range(0, 117), Expression::TEXT_LONG),
              kFxExprNoInfo);
}

TEST(FxValueTexts, TextEntryFindsTheFirstRawValue) {
    EXPECT_EQ(fromText(18, "R01", range(0, 126)), 64);
    EXPECT_EQ(fromText(18, "Center", range(0, 126)), 63);
    // Raw 7, 9 and 10 of this kind read "4-3", "4" and "4.", so a comparison that stopped at a
    // common prefix would pick the wrong row.
    EXPECT_EQ(fromText(9, "4", range(0, 14)), 9);
    EXPECT_EQ(fromText(9, "4.", range(0, 14)), 10);
    EXPECT_EQ(fromText(9, "4-3", range(0, 14)), 7);
    // Raw 0 reads "Thru" as well but lies below the minimum of 16, so the search goes on to 117.
    EXPECT_EQ(fromText(6, "Thru", range(16, 117)), 117);  // the range decides which "Thru"
    EXPECT_EQ(fromText(20, "500.0", range(10, 27000)), 5000);
    EXPECT_EQ(fromText(0, "-30", range(-99, 99)), -30);
    // Only the whole text matches; nothing outside the range.
    EXPECT_EQ(fromText(9, "4.0", range(0, 14), kFxExprNoMatch), -12345);
    EXPECT_EQ(fromText(18, "R0", range(0, 126), kFxExprNoMatch), -12345);
    // "1+1" is raw 14, one above the maximum given here.
    EXPECT_EQ(fromText(9, "1+1", range(0, 13), kFxExprNoMatch), -12345);
    // A reversed range holds no raw value for text entry, so even a text that exists in the table
    // is not found.
    EXPECT_EQ(fromText(9, "4", range(14, 0), kFxExprNoMatch), -12345);
    KVariant out(7);
    EXPECT_EQ(kindOf(9).fromText(out, nullptr, 4, range(0, 14)), kFxExprNoMatch);
    EXPECT_EQ(out.toInt32(), 7);
}

TEST(FxValueTexts, ComputedTextsNameOneRawValueEach) {
    // Text entry of the computed kinds goes straight to the raw value the
    // number reads back to instead of searching the range: the same answer
    // as long as every raw value's text reads back to it and no two raw
    // values show the same text.
    struct Range {
        uint32_t kind;
        int min;
        int max;
    } ranges[] = {{0, -1000, 2000}, {1, -1000, 1000}, {2, -1000, 1000}, {3, -1000, 1000},
                  {4, -1000, 1000}, {20, 10, 27000},  {21, 0, 30000}};
    for (const Range& r : ranges) {
        // The set is made anew for each kind, because uniqueness is only needed within one kind:
        // kinds 0 and 21 both show plain whole numbers and would collide.
        std::set<std::string> seen;
        // The cast relies on every entry of the collection being an FxExpression, which the
        // CollectionAndKnob test checks with dynamic_cast.
        const FxExpression& e = static_cast<const FxExpression&>(kindOf(r.kind));
        for (int raw = r.min; raw <= r.max; ++raw) {
            FxValueInfo info;
            ASSERT_EQ(e.valueInfo()->get(info, KVariant(raw)), 0);
            // insert reports false in second when the text is already in the set, that is, when an
            // earlier raw value of this kind showed the same text.
            EXPECT_TRUE(seen.insert(info.text).second) << "kind " << r.kind << " raw " << raw << " " << info.text;
            EXPECT_EQ(fromText(r.kind, info.text, range(r.min, r.max)), raw) << info.text;
        }
    }
    // Texts that only look like numbers of the range match nothing.
    const PrmAttribute delay = range(10, 27000);
    // Kind 20 shows tenths with exactly one decimal, so raw 5000 is "500.0" and no other spelling
    // of that number counts. "2700.1" and "0.9" are spelled correctly but would be raw 27001 and
    // 9, each one step outside the range.
    for (const char* t : {"500", "500.00", " 500.0", "500.0 ", "+500.0", "5e2", "2700.1", "0.9", "nan", ""})
        EXPECT_EQ(fromText(20, t, delay, kFxExprNoMatch), -12345) << t;
}

TEST(FxValueTexts, EveryTableTextReadsBack) {
    // A text shown for a raw value enters that value again (where two rows
    // share a text the first wins).
    for (uint32_t kind = 5; kind <= 19; ++kind) {
        // 128 is the largest row count that StepAndTableLookups expects; shorter tables leave the
        // loop when the lookup fails past their last row.
        for (int raw = 0; raw < 128; ++raw) {
            FxValueInfo info;
            const FxExpression& e = static_cast<const FxExpression&>(kindOf(kind));
            if (e.valueInfo()->get(info, KVariant(raw)) != 0) break;
            const int back = fromText(kind, info.text, range(0, 127));
            FxValueInfo again;
            (void)e.valueInfo()->get(again, KVariant(back));
            // Texts are compared rather than raw values because rows may share a text: raw 117 of
            // kind 6 reads "Thru" and comes back as 0. The check that follows, back no greater
            // than raw, pins down that the first such row wins.
            EXPECT_STREQ(again.text, info.text) << "kind " << kind << " raw " << raw;
            EXPECT_LE(back, raw);
        }
    }
}

TEST(FxValueTexts, NumbersToRawValues) {
    uint32_t index = 0;
    EXPECT_EQ(kindOf(11).valueToIndex(index, KVariant(2.0f), range(0, 127)), 0);
    EXPECT_EQ(index, 48u);
    // The last row of this kind is 39.70, so 50.0 lies beyond the table and ends at the maximum.
    EXPECT_EQ(kindOf(11).valueToIndex(index, KVariant(50.0f), range(0, 127)), 0);
    EXPECT_EQ(index, 127u);
    // Raw 49 stands for 2.06, so 2.05 is entered as that row although it is not an exact table
    // value.
    EXPECT_EQ(kindOf(11).valueToIndex(index, KVariant(2.05f), range(0, 127)), 0);
    EXPECT_EQ(index, 49u);
    // The number is given in the unit of the text, not as a raw value: 500.0 becomes raw 5000.
    EXPECT_EQ(kindOf(20).valueToIndex(index, KVariant(500.0f), range(10, 27000)), 0);
    EXPECT_EQ(index, 5000u);
    // Number search still succeeds on a reversed range, unlike text entry, which reports no match.
    EXPECT_EQ(kindOf(11).valueToIndex(index, KVariant(1.0f), range(127, 0)), 0);
    EXPECT_EQ(index, 0u);  // the maximum of a reversed range
}

TEST(FxValueTexts, EncoderSteps) {
    KVariant out;
    const PrmAttribute delay = range(10, 27000);
    // Kind 20 has an own step of 10 for normal turning, so one step gives 5010 and two steps down
    // give 4980. Fine turning uses the step of the range instead, here 1.
    EXPECT_EQ(kindOf(20).incDec(out, KVariant(5000), delay, 1, 1, Expression::FINENESS_NORMAL), 0);
    EXPECT_EQ(out.toInt32(), 5010);
    EXPECT_EQ(kindOf(20).incDec(out, KVariant(5000), delay, 1, 1, Expression::FINENESS_FINE), 0);
    EXPECT_EQ(out.toInt32(), 5001);
    EXPECT_EQ(kindOf(20).incDec(out, KVariant(5000), delay, -2, 1, Expression::FINENESS_NORMAL), 0);
    EXPECT_EQ(out.toInt32(), 4980);

    const PrmAttribute wide = range(0, 1000000);
    // The own step of kind 21 is 5000 and the result lands on a multiple of it: 15000, not 12345 +
    // 5000 = 17345.
    EXPECT_EQ(kindOf(21).incDec(out, KVariant(12345), wide, 1, 1, Expression::FINENESS_NORMAL), 0);
    EXPECT_EQ(out.toInt32(), 15000);
    // Fine turning takes the range's step of 10 and also lands on a multiple: 12350, not 12355.
    EXPECT_EQ(kindOf(21).incDec(out, KVariant(12345), range(0, 1000000, 10), 1, 1, Expression::FINENESS_FINE), 0);
    EXPECT_EQ(out.toInt32(), 12350);
    EXPECT_EQ(kindOf(21).incDec(out, KVariant(12345), wide, -1, 1, Expression::FINENESS_NORMAL), 0);
    EXPECT_EQ(out.toInt32(), 5000);  // down to 10000 first, then one step

    // The other kinds step as the default expression; far steps stay in range.
    EXPECT_EQ(kindOf(9).incDec(out, KVariant(9), range(0, 14), 1, 1, Expression::FINENESS_NORMAL), 0);
    EXPECT_EQ(out.toInt32(), 10);
    // 0x7FFFFFFF steps of 10 do not fit in 32 bits, so the sum must be limited to the range
    // instead of wrapping round. The next call checks the same at the lower end, where the limit
    // is INT32_MIN itself. Only the values are checked for these two calls, not the status.
    kindOf(20).incDec(out, KVariant(26990), delay, 0x7FFFFFFF, 10, Expression::FINENESS_NORMAL);
    EXPECT_EQ(out.toInt32(), 27000);
    kindOf(21).incDec(out, KVariant(-2000000000), range(INT32_MIN, INT32_MAX), -0x7FFFFFFF, 10,
                      Expression::FINENESS_NORMAL);
    EXPECT_EQ(out.toInt32(), INT32_MIN);
}

TEST(FxValueTexts, CollectionAndKnob) {
    const Expression::IExpressionCollection& c = getFxExpressionCollection();
    // The collection is one shared object: each call must return the same address.
    EXPECT_EQ(&c, &getFxExpressionCollection());
    EXPECT_EQ(c.size(), 22u);
    EXPECT_EQ(c.get(22), nullptr);
    for (uint32_t kind = 0; kind < 22; ++kind) {
        const FxExpression* e = dynamic_cast<const FxExpression*>(c.get(kind));
        ASSERT_NE(e, nullptr) << kind;
        EXPECT_NE(e->valueInfo(), nullptr);
        EXPECT_EQ(e->lowAngle(), 30u);
        EXPECT_EQ(e->highAngle(), 330u);
        // An own step of 0 means the kind has none and turns by the step of its range, as kind 9
        // does in EncoderSteps.
        EXPECT_EQ(e->ownStep(), kind == 20 ? 10u : kind == 21 ? 5000u : 0u);
    }
    EXPECT_NE(dynamic_cast<const FxDelay2Expression*>(c.get(21)), nullptr);

    // Every kind the parameter tables name is in the collection.
    for (uint32_t t = 0; t < kFxTypeCount; ++t) {
        const FxTypeInfo* type = getFxTypeInfo(t);
        for (uint32_t p = 0; p < type->parameterCount; ++p) EXPECT_NE(c.get(type->parameters[p].kind), nullptr);
    }

    uint32_t angle = 0;
    // The knob covers 300 degrees, from 30 to 330. Raw 63 is half of 0 to 126, so the angle is 30
    // + 150 = 180.
    EXPECT_EQ(kindOf(18).toDegree(angle, KVariant(63), range(0, 126)), 0);
    EXPECT_EQ(angle, 180u);

    // Without value information every operation answers 4.
    const FxExpression bare(nullptr);
    KVariant out;
    // The angle is preset to 99 so that the test can tell a written 0 from an untouched variable:
    // toDegree clears its output even when it fails.
    angle = 99;
    EXPECT_EQ(bare.toDegree(angle, KVariant(1), range(0, 10)), kFxExprNoInfo);
    EXPECT_EQ(angle, 0u);
    EXPECT_EQ(bare.fromText(out, "1", 2, range(0, 10)), kFxExprNoInfo);
    EXPECT_EQ(bare.rounding(out, KVariant(1), range(0, 10), 2), kFxExprNoInfo);
}

TEST(FxValueInfo, StepAndTableLookups) {
    FxValueInfo info;
    EXPECT_EQ(getValueInfo_Frequency.get(info, KVariant(1)), 0);
    EXPECT_DOUBLE_EQ(info.value, 0.1);
    EXPECT_STREQ(info.text, "0.10");
    EXPECT_EQ(getValueInfo_Table2.get(info, KVariant(69)), 0);
    EXPECT_DOUBLE_EQ(info.value, 1.06);  // kilohertz from 1 kHz on
    // This table keeps the plain number at 1000, while Table2 above changes its unit there.
    EXPECT_EQ(getValueInfo_Table10.get(info, KVariant(34)), 0);
    EXPECT_DOUBLE_EQ(info.value, 1000);
    EXPECT_EQ(getValueInfo_Table13.get(info, KVariant(0)), 0);
    EXPECT_DOUBLE_EQ(info.value, -63);
    EXPECT_EQ(getValueInfo_Table14.get(info, KVariant(126)), 0);
    EXPECT_DOUBLE_EQ(info.value, 127);
    // Raw 15 has no row. The same info still holds 127 from the lookup before, so the next two
    // checks prove that a failed lookup clears both text and value.
    EXPECT_EQ(getValueInfo_Table4.get(info, KVariant(15)), (kerr_t)0x80000000);
    EXPECT_STREQ(info.text, "");
    EXPECT_EQ(info.value, 0);
    const GetFxValueInfo_Step zero(nullptr, 0, 1);
    EXPECT_EQ(zero.get(info, KVariant(3)), (kerr_t)0x80000000);
    EXPECT_STREQ(info.text, "");
    const uint32_t counts[] = {getValueInfo_Table1.count(), getValueInfo_Table2.count(),
                               getValueInfo_Table5.count(), getValueInfo_Table6.count(),
                               getValueInfo_Table10.count(), getValueInfo_Table13.count()};
    // A count is one more than the last raw value: the 118 rows of Table2 are raw 0 to 117.
    const uint32_t expected[] = {70, 118, 128, 128, 61, 127};
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(counts[i], expected[i]);
}
