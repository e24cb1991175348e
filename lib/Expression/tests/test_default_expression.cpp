/*
 * Pins down the default numeric behaviour, the collection and the kind table. One shared constant
 * DefaultExpression serves the value tests; each call gets its limits, step and scale through an
 * attribute built on the spot. Many cases check the status and the output together, because a
 * range error still delivers the clamped value, whereas an argument error often leaves the output
 * as it was. The last two tests cover registration by number: the first entry for a key stays, and
 * several keys may share one object.
 */
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "Expression/DefaultExpression.h"
#include "Expression/ExpressionCollection.h"
#include "Expression/ExpressionKindTable.h"
#include "expression_test_support.h"

using namespace Expression;
using namespace exprtest;

namespace {

// AngleAndRatio expects value 0 at 30 degrees and 100 at 330, so the constructor has to put the
// two angles in order.
const DefaultExpression kDefault(330, 30);  // the angles come swapped

// Halves go towards the larger number: 15 becomes 20, but -15 becomes -10. A step of 0 leaves the
// value alone and a negative step counts by its size. Out of range input is clamped and reported,
// so 150 gives 100 with EXPR_E_RANGE.
TEST(DefaultExpression, RoundingSnapsToMultiplesOfTheStep) {
    struct Case {
        int step, in, out;
        kerr_t status;
    } cases[] = {
        {10, 14, 10, 0},   {10, 15, 20, 0},  {10, -15, -10, 0}, {10, -16, -20, 0}, {10, 150, 100, EXPR_E_RANGE},
        {10, -101, -100, EXPR_E_RANGE},      {0, 14, 14, 0},    {-10, 15, 20, 0},  {-10, 14, 10, 0},
    };
    for (const Case& c : cases) {
        KVariant out;
        EXPECT_EQ(c.status, kDefault.rounding(out, KVariant(c.in), attr(-100, 100, c.step), FINENESS_FINE)) << c.in;
        EXPECT_EQ(c.out, sint(out)) << c.in;
    }
    // A range narrower than one step keeps the result inside it.
    KVariant out;
    // With step 10 no multiple lies between 11 and 17, since 10 is below and 20 above. The test
    // therefore fixes the bounds and not the exact value.
    EXPECT_EQ(0, kDefault.rounding(out, KVariant(13), attr(11, 17, 10), FINENESS_FINE));
    EXPECT_GE(sint(out), 11);
    EXPECT_LE(sint(out), 17);
}

TEST(DefaultExpression, IncDecMovesByStepsAndClamps) {
    KVariant out;
    // Three steps of 5 from 10 give 25. Three steps back would give -5, which is clamped to 0 and
    // reported.
    EXPECT_EQ(0, kDefault.incDec(out, KVariant(10), attr(0, 100, 5), 3, 0, FINENESS_FINE));
    EXPECT_EQ(25, sint(out));
    EXPECT_EQ(EXPR_E_RANGE, kDefault.incDec(out, KVariant(10), attr(0, 100, 5), -3, 0, FINENESS_FINE));
    EXPECT_EQ(0, sint(out));
    // No wrap-around far beyond the range.
    EXPECT_EQ(EXPR_E_RANGE, kDefault.incDec(out, KVariant(2147483000), attr(0, 2000000000, 1000), 100000, 10,
                                            FINENESS_FINE));
    // The start is already above the maximum, and 100000 steps of 1000 would add at least
    // 100000000, past the largest 32-bit signed integer. The sum must be formed in a wider type or
    // limited beforehand.
    EXPECT_EQ(2000000000, sint(out));
    // Without a step (0) a turn moves by one unit.
    EXPECT_EQ(0, kDefault.incDec(out, KVariant(30), attr(0, 100, 0), 2, 0, FINENESS_FINE));
    EXPECT_EQ(32, sint(out));
}

TEST(DefaultExpression, TextOfNumbersAndTexts) {
    EXPECT_EQ((Text{0, "7", 2}.text), textOf(kDefault, KVariant(7), attr(0, 100)).text);
    // For numbers the length counts the terminating null: one digit gives 2.
    EXPECT_EQ(2u, textOf(kDefault, KVariant(7), attr(0, 100)).length);
    // The scale sets both divisor and decimals: -1250 at scale 100 is -12.50.
    EXPECT_EQ("-12.50", textOf(kDefault, KVariant(-1250), attr(-2000, 0, 1, 100)).text);
    const Text above = textOf(kDefault, KVariant(101), attr(0, 100));
    EXPECT_EQ(EXPR_E_RANGE, above.status);
    EXPECT_EQ(0u, above.length);
    // Too small for the formatter: reported, not passed off as an empty text.
    EXPECT_EQ(EXPR_E_BUFFER, textOf(kDefault, KVariant(7), attr(0, 100), TEXT_LONG, 12).status);
    uint32_t length = 0;
    // A missing buffer is reported like one that is too small, whatever size is claimed.
    EXPECT_EQ(EXPR_E_BUFFER, kDefault.toText(nullptr, length, 64, KVariant(7), attr(0, 100), TEXT_LONG));

    // A text value is copied; one that does not fit is cut, terminated and reported.
    KVariant name("Vocal", 16);
    // Limits do not apply to a text value.
    EXPECT_EQ("Vocal", textOf(kDefault, name, attr(-1, 1)).text);
    // Unlike for numbers, the length of a copied text leaves out the terminating null.
    EXPECT_EQ(5u, textOf(kDefault, name, attr(-1, 1)).length);
    char small[4];
    // Four bytes hold three characters and the terminator, so Vocal is cut to Voc.
    EXPECT_EQ(EXPR_E_BUFFER, kDefault.toText(small, length, sizeof small, name, attr(-1, 1), TEXT_LONG));
    EXPECT_STREQ("Voc", small);
    EXPECT_EQ(EXPR_E_RANGE, kDefault.toText(small, length, sizeof small, KVariant((const unsigned char*)"ab", 2),
                                            attr(-1, 1), TEXT_LONG));

    PrmAttribute withUnit = attr(0, 100, 1, 10);
    // The unit is copied without a terminator; unitLength says how much of it counts.
    memcpy(withUnit.unitText, "dB", 2);
    withUnit.unitLength = 2;
    EXPECT_EQ("1.5dB", textOf(kDefault, KVariant(15), withUnit, TEXT_LONG | TEXT_WITH_UNIT).text);
    // Five characters of 1.5dB plus the terminating null.
    EXPECT_EQ(6u, textOf(kDefault, KVariant(15), withUnit, TEXT_LONG | TEXT_WITH_UNIT).length);
    PrmAttribute longUnit = withUnit;
    // A unit that fills its whole array leaves no room for a null, so reading must stop at
    // unitLength.
    memset(longUnit.unitText, 'x', sizeof longUnit.unitText);
    longUnit.unitLength = sizeof longUnit.unitText;
    // The number and unit take 3 + 25 characters. A size of 29 is refused and 30 accepted, which
    // fixes the limit at one byte beyond text and terminator.
    const Text cut = textOf(kDefault, KVariant(15), longUnit, TEXT_LONG | TEXT_WITH_UNIT, 29);
    EXPECT_EQ(EXPR_E_BUFFER, cut.status);
    EXPECT_EQ("1.5" + std::string(25, 'x'), textOf(kDefault, KVariant(15), longUnit, TEXT_LONG | TEXT_WITH_UNIT, 30).text);
    // getLength counts as toText does: six characters of -12.50 and the terminator.
    EXPECT_EQ(0, kDefault.getLength(length, KVariant(-1250), attr(-2000, 0, 1, 100), TEXT_LONG));
    EXPECT_EQ(7u, length);
}

TEST(DefaultExpression, FromTextKeepsTheFraction) {
    KVariant out;
    // The typed number is multiplied by the scale: 12 at scale 100 is stored as 1200, and 1.5 at
    // scale 10 as 15.
    EXPECT_EQ(0, parse(kDefault, "12", attr(0, 10000, 1, 100), out));
    EXPECT_EQ(1200, sint(out));
    EXPECT_EQ(0, parse(kDefault, "1.5", attr(0, 100, 1, 10), out));
    EXPECT_EQ(15, sint(out));
    // Leading blanks and trailing characters are skipped, so -2.25 is read and stored as -225.
    EXPECT_EQ(0, parse(kDefault, " -2.25x", attr(-1000, 0, 1, 100), out));
    EXPECT_EQ(-225, sint(out));
    // Text without a number counts as 0 here, which is then checked against the limits: fine in
    // -10 to 10, clamped to 5 in 5 to 10. The delay kinds refuse such text instead.
    EXPECT_EQ(0, parse(kDefault, "abc", attr(-10, 10), out));
    EXPECT_EQ(0, sint(out));
    EXPECT_EQ(EXPR_E_RANGE, parse(kDefault, "abc", attr(5, 10), out));
    EXPECT_EQ(5, sint(out));
    EXPECT_EQ(EXPR_E_ARGUMENT, kDefault.fromText(out, nullptr, 10, attr(0, 1)));
    // Twenty digits exceed even a 64-bit integer, so the conversion must clamp before it narrows.
    EXPECT_EQ(EXPR_E_RANGE, parse(kDefault, "99999999999999999999", attr(0, 100, 1, 1000), out));
    EXPECT_EQ(100, sint(out));
}

TEST(DefaultExpression, AngleAndRatio) {
    const PrmAttribute a = attr(0, 100);
    // The travel of 300 degrees over 100 values gives 3 degrees each, so value 1 lies at 30 + 3 =
    // 33.
    struct Case {
        int value;
        uint32_t angle;
    } cases[] = {{0, 30}, {50, 180}, {100, 330}, {1, 33}};
    for (const Case& c : cases) {
        uint32_t angle = 0;
        EXPECT_EQ(0, kDefault.toDegree(angle, KVariant(c.value), a));
        EXPECT_EQ(c.angle, angle) << c.value;
    }
    uint32_t angle = 77;
    // Equal limits leave no span to divide by. The angle keeps its 77.
    EXPECT_EQ(EXPR_E_ARGUMENT, kDefault.toDegree(angle, KVariant(5), attr(5, 5)));
    EXPECT_EQ(77u, angle);

    KVariant out;
    // Angles outside the travel count as its nearer end and are not an error.
    EXPECT_EQ(0, kDefault.fromDegree(out, 29, a));
    EXPECT_EQ(0, sint(out));
    EXPECT_EQ(0, kDefault.fromDegree(out, 331, a));
    EXPECT_EQ(100, sint(out));
    // 181 is 151 degrees into the travel; 151 / 3 is about 50.3 and rounds to 50.
    EXPECT_EQ(0, kDefault.fromDegree(out, 181, a));
    EXPECT_EQ(50, sint(out));
    // Equal angles give no travel to divide by, so the output stays untouched.
    const DefaultExpression flat(100, 100);
    out = 9;
    EXPECT_EQ(EXPR_E_ARGUMENT, flat.fromDegree(out, 100, a));
    EXPECT_EQ(9, sint(out));

    uint32_t ratio = 0;
    // A resolution of 101 has positions 0 to 100, one for each value.
    EXPECT_EQ(0, kDefault.toRatio(ratio, 101, KVariant(37), a));
    EXPECT_EQ(37u, ratio);
    // In contrast to toDegree, a refused ratio is set to 0.
    EXPECT_EQ(EXPR_E_ARGUMENT, kDefault.toRatio(ratio, 0, KVariant(37), a));
    EXPECT_EQ(0u, ratio);
    // The last position is resolution - 1. Position 1 of 3 is halfway, -10 + 20 * 1 / 2 = 0, and
    // position 1 of 4 over -9 to 0 gives -9 + 9 / 3 = -6.
    EXPECT_EQ(0, kDefault.fromRatio(out, 1, 3, attr(-10, 10)));
    EXPECT_EQ(0, sint(out));
    EXPECT_EQ(0, kDefault.fromRatio(out, 2, 3, attr(-10, 10)));
    EXPECT_EQ(10, sint(out));
    EXPECT_EQ(0, kDefault.fromRatio(out, 1, 4, attr(-9, 0)));
    EXPECT_EQ(-6, sint(out));
    // With a single position, resolution - 1 is 0 and cannot be a divisor.
    EXPECT_EQ(EXPR_E_ARGUMENT, kDefault.fromRatio(out, 1, 1, attr(-9, 0)));
}

TEST(DefaultExpression, SpeedAccelerationAndUnsupportedOperations) {
    EXPECT_EQ(1u, kDefault.speedToDelta(attr(0, 100, 1), 1, FINENESS_FINE));
    EXPECT_EQ(10u, kDefault.speedToDelta(attr(0, 100, 1), 10, FINENESS_FINE));
    EXPECT_EQ(1u, kDefault.speedToDelta(attr(0, 100, 1), 0, FINENESS_FINE));
    // On a range of 8 steps, turning faster does not enlarge the move.
    for (uint32_t speed = 0; speed <= 12; ++speed) EXPECT_EQ(1u, kDefault.speedToDelta(attr(0, 8, 1), speed, 1));
    EXPECT_EQ(1u, kDefault.getResolution(attr(0, 100, 0), FINENESS_FINE));
    // Swapped limits still give 100 / 10 = 10; a range smaller than one step gives 1, not 0.
    EXPECT_EQ(10u, kDefault.getResolution(attr(100, 0, 10), FINENESS_FINE));
    EXPECT_EQ(1u, kDefault.getResolution(attr(0, 5, 10), FINENESS_FINE));

    // Nonzero start values show that unsupported operations clear their outputs as well as
    // returning an error.
    uint32_t count = 9, length = 9, index = 9;
    KVariant out(5);
    char buffer[8];
    EXPECT_EQ(EXPR_E_UNSUPPORTED, kDefault.getTableNum(count, nullptr, TEXT_LONG));
    EXPECT_EQ(EXPR_E_UNSUPPORTED, kDefault.getTableText(buffer, length, sizeof buffer, 0, TEXT_LONG));
    EXPECT_EQ(EXPR_E_UNSUPPORTED, kDefault.indexToValue(out, 0, attr(0, 1)));
    EXPECT_EQ(EXPR_E_UNSUPPORTED, kDefault.valueToIndex(index, KVariant(0), attr(0, 1)));
    EXPECT_EQ(0u, count + length + index);
    EXPECT_EQ(0, sint(out));
    ColorFormat colours[3] = {1, 2, 3};
    EXPECT_EQ(0, kDefault.toIndicator(colours, 3, KVariant(1)));
    EXPECT_EQ(0u, colours[0] | colours[1] | colours[2]);
}

TEST(ExpressionCollection, FirstRegistrationStays) {
    ExpressionCollection collection;
    // The collection hands back these very pointers and must not delete them, as both objects live
    // on the stack.
    const DefaultExpression e1(30, 330), e2(30, 300);
    EXPECT_EQ(0, collection.add(5, &e1));
    EXPECT_EQ(EXPR_E_FAIL, collection.add(5, &e2));
    EXPECT_EQ(&e1, collection.get(5));
    EXPECT_EQ(nullptr, collection.get(99));
    EXPECT_EQ(EXPR_E_ARGUMENT, collection.add(6, nullptr));
    EXPECT_EQ(1u, collection.size());
    EXPECT_EQ(0, collection.clear());
    EXPECT_EQ(0u, collection.size());
}

TEST(ExpressionKindTable, RegistersTheKindsWithSharedObjects) {
    // The collections point into this table, so it has to outlive them.
    static const ExpressionKindTable table;
    ExpressionCollection gui;
    EXPECT_EQ(0, table.registerKinds(gui));
    ASSERT_EQ(46u, gui.size());
    // Different keys may share one object, which is why pointers are compared here.
    EXPECT_EQ(gui.get(11), gui.get(24));
    EXPECT_EQ(gui.get(11), gui.get(28));
    EXPECT_EQ(gui.get(11), gui.get(35));
    EXPECT_EQ(gui.get(17), gui.get(38));
    EXPECT_EQ(gui.get(25), gui.get(29));
    EXPECT_NE(gui.get(11), gui.get(12));
    EXPECT_EQ(&table.level, gui.get(27));
    EXPECT_EQ(&table.fadeTime, gui.get(45));
    for (uint32_t k = 0; k < 46; ++k) EXPECT_NE(nullptr, gui.get(k)) << k;

    ExpressionCollection panel;
    // The second argument is the last key, so 44 registers keys 0 to 44, 45 in all. The third
    // replaces the object for key 17 and leaves key 38, which otherwise shares it, unchanged.
    EXPECT_EQ(0, table.registerKinds(panel, 44, &table.peqType));
    EXPECT_EQ(45u, panel.size());
    EXPECT_EQ(&table.peqType, panel.get(17));
    EXPECT_EQ(&table.peqQ, panel.get(38));

    ExpressionCollection names;
    EXPECT_EQ(0, table.registerKinds(names, 43));
    EXPECT_EQ(44u, names.size());
    // Registering again into a filled collection fails because its keys are taken.
    EXPECT_EQ(EXPR_E_FAIL, table.registerKinds(names, 43));
}

}  // namespace
