/*
 * Checks the expression that works on a sorted table of numbers, with one table for normal and one
 * for fine steps. Values are rounded to the nearest entry, while steps, angles and fader positions
 * count in table indexes and stop at the ends. Refused input must leave the variant as it was,
 * which the tests show by presetting it. With an entry count of 0 the results must equal those of
 * DefaultExpression call by call.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Expression/DefaultExpression.h"
#include "Expression/NumericTableExpressionT.h"
#include "expression_test_support.h"

using namespace Expression;
using namespace exprtest;

namespace {

// -600 to 6600 in steps of 100: 73 entries.
std::vector<short> gainTable() {
    std::vector<short> t;
    for (int v = -600; v <= 6600; v += 100) t.push_back((short)v);
    return t;
}

class NumericTable : public ::testing::Test {
protected:
    NumericTable() : table(gainTable()), e(table.data(), 73, table.data(), 73, 30, 330) {}
    // The vector must stay declared before e: members are built in declaration order, and e is
    // given table.data() in the constructor.
    std::vector<short> table;
    NumericTableExpressionT<short> e;
    PrmAttribute a = attr(-600, 6600, 100, 100);
};

TEST_F(NumericTable, RoundingAndSteppingFollowTheTable) {
    // 150 is as far from 100 as from 200 and goes to the lower one. Values beyond the table end at
    // its first or last entry.
    struct Case {
        int in, out;
    } cases[] = {{149, 100}, {150, 100}, {151, 200}, {-1000, -600}, {7000, 6600}};
    for (const Case& c : cases) {
        KVariant out;
        EXPECT_EQ(0, e.rounding(out, KVariant(c.in), a, FINENESS_FINE)) << c.in;
        EXPECT_EQ(c.out, sint(out)) << c.in;
        EXPECT_EQ(0, out.getType());
    }
    KVariant out;
    EXPECT_EQ(0, e.incDec(out, KVariant(100), a, 2, 0, FINENESS_FINE));
    EXPECT_EQ(300, sint(out));
    // 100 is index 7, so 20 steps down end at index 0. In the next call the attribute's minimum of
    // 0 stops them earlier, though the table goes on to -600.
    EXPECT_EQ(0, e.incDec(out, KVariant(100), a, -20, 0, FINENESS_FINE));
    EXPECT_EQ(-600, sint(out));
    EXPECT_EQ(0, e.incDec(out, KVariant(100), attr(0, 6600, 100, 100), -20, 0, FINENESS_FINE));
    EXPECT_EQ(0, sint(out));
    EXPECT_EQ(73u, e.getResolution(a, FINENESS_NORMAL));
}

TEST_F(NumericTable, AngleAndRatioWorkOnTheIndex) {
    // 3000 is index 36 of 72 and stands at 180. 3050 lies halfway to index 37 and is not rounded
    // first: 30 + 36.5 * 300 / 72 = 182.
    struct Case {
        int value;
        uint32_t angle;
    } cases[] = {{-600, 30}, {6600, 330}, {3000, 180}, {3050, 182}, {-700, 30}, {6700, 330}};
    for (const Case& c : cases) {
        uint32_t angle = 0;
        EXPECT_EQ(0, e.toDegree(angle, KVariant(c.value), a));
        EXPECT_EQ(c.angle, angle) << c.value;
    }
    struct Back {
        uint32_t angle;
        int value;
    } backs[] = {{29, -600}, {180, 3000}, {332, 6600}};
    for (const Back& b : backs) {
        KVariant out;
        EXPECT_EQ(0, e.fromDegree(out, b.angle, a));
        EXPECT_EQ(b.value, sint(out)) << b.angle;
    }
    uint32_t ratio = 0;
    EXPECT_EQ(0, e.toRatio(ratio, 73, KVariant(1000), a));
    EXPECT_EQ(16u, ratio);
    EXPECT_EQ(0, e.toRatio(ratio, 73, KVariant(6600), a));
    EXPECT_EQ(72u, ratio);  // never beyond the last position
    KVariant out(123);
    EXPECT_EQ(0, e.fromRatio(out, 16, 73, a));
    EXPECT_EQ(1000, sint(out));
    out = 123;
    // One position leaves no distance to divide by; the call is refused and 123 stays.
    EXPECT_EQ(EXPR_E_ARGUMENT, e.fromRatio(out, 16, 1, a));
    EXPECT_EQ(123, sint(out));
}

TEST_F(NumericTable, TextParsesAndSnapsToTheFineTable) {
    KVariant out(7);
    EXPECT_EQ(0, parse(e, "12.34", a, out));
    EXPECT_EQ(1200, sint(out));
    out = 7;
    // A trailing letter refuses the whole text; the 12 before it is not used.
    EXPECT_EQ(EXPR_E_ARGUMENT, parse(e, "12x", a, out));
    EXPECT_EQ(7, sint(out));
    EXPECT_EQ(EXPR_E_ARGUMENT, e.fromText(out, nullptr, 10, a));
    EXPECT_EQ(0, parse(e, "1e30", a, out));  // limited, not wrapped
    EXPECT_EQ(6600, sint(out));
    EXPECT_EQ("12.00", textOf(e, KVariant(1200), a).text);
    EXPECT_EQ(6u, textOf(e, KVariant(1200), a).length);
    EXPECT_EQ(EXPR_E_BUFFER, textOf(e, KVariant(1200), a, TEXT_LONG, 7).status);
}

TEST_F(NumericTable, UnsignedInstancesStoreUnsignedValues) {
    const unsigned short t[] = {10, 20, 30};
    const NumericTableExpressionT<unsigned short> u(t, 3, t, 3, 30, 330);
    KVariant out;
    EXPECT_EQ(0, u.rounding(out, KVariant(100000u), uattr(0, 30), FINENESS_FINE));
    EXPECT_EQ(30u, uns(out));
    EXPECT_EQ(1, out.getType());
    // 4000000000 is beyond a signed 32-bit number, so limits and distances must be handled
    // unsigned or wider. 3000000000 is nearer to it than to 200000.
    const unsigned int big[] = {100, 200000, 4000000000u};
    const NumericTableExpressionT<unsigned int> w(big, 3, big, 3, 30, 330);
    EXPECT_EQ(0, w.rounding(out, KVariant(3000000000u), uattr(0, 4000000000u), FINENESS_FINE));
    EXPECT_EQ(4000000000u, uns(out));
    // -5 lies below the limits and gives the lowest entry, 100, instead of wrapping to a large
    // number.
    EXPECT_EQ(0, w.fromText(out, "-5", 10, uattr(0, 4000000000u)));
    EXPECT_EQ(100u, uns(out));
}

TEST_F(NumericTable, NormalAndFineTablesByFineness) {
    // 33 is 30 in the fine table but 0 in the normal one, so the two results show which table was
    // used.
    const short normal[] = {0, 100};
    const short fine[] = {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
    const NumericTableExpressionT<short> two(normal, 2, fine, 11, 30, 330);
    KVariant out;
    EXPECT_EQ(0, two.rounding(out, KVariant(33), attr(0, 100), FINENESS_FINE));
    EXPECT_EQ(30, sint(out));
    EXPECT_EQ(0, two.rounding(out, KVariant(33), attr(0, 100), FINENESS_NORMAL));
    EXPECT_EQ(0, sint(out));
    EXPECT_EQ(11u, two.getResolution(attr(0, 100), FINENESS_FINE));
    EXPECT_EQ(2u, two.getResolution(attr(0, 100), FINENESS_NORMAL));
    uint32_t angle = 0;
    // No fineness is passed here; 50 is the middle of either table.
    EXPECT_EQ(0, two.toDegree(angle, KVariant(50), attr(0, 100)));
    EXPECT_EQ(180u, angle);
}

// A table with count 0 answers as DefaultExpression in every operation.
TEST_F(NumericTable, NoTableFallsBackToTheDefault) {
    // The pointers are valid; the count of 0 alone selects the fallback.
    const NumericTableExpressionT<short> none(table.data(), 0, table.data(), 0, 30, 330);
    const DefaultExpression def(30, 330);
    const PrmAttribute b = attr(-100, 100, 10, 10);
    // Takes in values beyond both limits, on a step, and around half a step: 14 and 15.
    for (int v : {-150, -15, 0, 14, 15, 99, 150}) {
        KVariant o1, o2;
        EXPECT_EQ(def.rounding(o1, KVariant(v), b, 1), none.rounding(o2, KVariant(v), b, 1));
        EXPECT_EQ(sint(o1), sint(o2));
        EXPECT_EQ(def.incDec(o1, KVariant(v), b, 3, 5, 1), none.incDec(o2, KVariant(v), b, 3, 5, 1));
        EXPECT_EQ(sint(o1), sint(o2));
        uint32_t a1 = 0, a2 = 0;
        EXPECT_EQ(def.toDegree(a1, KVariant(v), b), none.toDegree(a2, KVariant(v), b));
        EXPECT_EQ(a1, a2);
        EXPECT_EQ(def.toRatio(a1, 50, KVariant(v), b), none.toRatio(a2, 50, KVariant(v), b));
        EXPECT_EQ(a1, a2);
        const Text t1 = textOf(def, KVariant(v), b), t2 = textOf(none, KVariant(v), b);
        EXPECT_EQ(t1.status, t2.status);
        EXPECT_EQ(t1.text, t2.text);
    }
    KVariant o1, o2;
    EXPECT_EQ(def.fromText(o1, "4.5", 4, b), none.fromText(o2, "4.5", 4, b));
    EXPECT_EQ(sint(o1), sint(o2));
    EXPECT_EQ(def.fromDegree(o1, 100, b), none.fromDegree(o2, 100, b));
    EXPECT_EQ(sint(o1), sint(o2));
    EXPECT_EQ(def.fromRatio(o1, 7, 20, b), none.fromRatio(o2, 7, 20, b));
    EXPECT_EQ(sint(o1), sint(o2));
    EXPECT_EQ(def.getResolution(b, 1), none.getResolution(b, 1));
}

TEST_F(NumericTable, TwoEntryTableAndARangeInsideOneStep) {
    const short two[] = {0, 100};
    const NumericTableExpressionT<short> e2(two, 2, two, 2, 30, 330);
    struct Case {
        int in, out;
    } cases[] = {{1, 0}, {51, 100}, {50, 0}};
    for (const Case& c : cases) {
        KVariant out;
        EXPECT_EQ(0, e2.rounding(out, KVariant(c.in), attr(0, 100), FINENESS_NORMAL)) << c.in;
        EXPECT_EQ(c.out, sint(out)) << c.in;
    }
    KVariant out;
    EXPECT_EQ(0, e2.incDec(out, KVariant(100), attr(0, 100), 1, 0, FINENESS_FINE));
    EXPECT_EQ(100, sint(out));
    EXPECT_EQ(0, e.incDec(out, KVariant(-500), a, -3, 0, FINENESS_FINE));
    EXPECT_EQ(-600, sint(out));
    // Limits of 20 and 70 lie within the table's one step: the maximum
    // still puts the fader at its top, the minimum at its bottom.
    uint32_t ratio = 99;
    EXPECT_EQ(0, e2.toRatio(ratio, 11, KVariant(70), attr(20, 70)));
    EXPECT_EQ(10u, ratio);
    EXPECT_EQ(0, e2.toRatio(ratio, 11, KVariant(20), attr(20, 70)));
    EXPECT_EQ(0u, ratio);
    out = 5;
    EXPECT_EQ(EXPR_E_ARGUMENT, e2.fromRatio(out, 0, 1, attr(0, 100)));
    EXPECT_EQ(5, sint(out));
}

}  // namespace
