#include <gtest/gtest.h>

#include "Expression/StringTableKinds.h"
#include "expression_test_support.h"

using namespace Expression;
using namespace exprtest;

namespace {

const PrmAttribute kRows6 = attr(0, 5);

TEST(StringTable, TextForms) {
    const PanModeExpression panMode;
    EXPECT_EQ("Mono", textOf(panMode, KVariant(1), attr(0, 1), TEXT_LONG).text);
    EXPECT_EQ(4u, textOf(panMode, KVariant(1), attr(0, 1), TEXT_LONG).length);
    EXPECT_EQ("LCR", textOf(panMode, KVariant(1), attr(0, 1), TEXT_SHORT).text);
    EXPECT_EQ("LCR", textOf(panMode, KVariant(1), attr(0, 1), TEXT_SHORTEST).text);
    EXPECT_EQ(EXPR_E_RANGE, textOf(panMode, KVariant(2), attr(0, 1)).status);
    EXPECT_EQ(EXPR_E_UNSUPPORTED, textOf(panMode, KVariant(1), attr(0, 1), 3).status);
    EXPECT_EQ(EXPR_E_BUFFER, textOf(panMode, KVariant(1), attr(0, 1), TEXT_LONG, 4).status);
    EXPECT_EQ(EXPR_E_BUFFER, textOf(panMode, KVariant(1), attr(0, 1), TEXT_LONG, 0).status);

    const DynamicsDeEsserFilterTypeExpression filter;
    EXPECT_EQ("HIGH SHELF", textOf(filter, KVariant(1), attr(0, 1), TEXT_SHORT).text);
    EXPECT_EQ("HSLF", textOf(filter, KVariant(1), attr(0, 1), TEXT_SHORTEST).text);
    EXPECT_EQ("BELL", textOf(filter, KVariant(0), attr(0, 1), TEXT_SHORTEST).text);
    // A text value shows the name of its row.
    EXPECT_EQ("HSLF", textOf(filter, KVariant("high shelf", 20), attr(0, 1), TEXT_SHORTEST).text);
    EXPECT_EQ(EXPR_E_ARGUMENT, textOf(filter, KVariant("none", 20), attr(0, 1)).status);

    PrmAttribute unit = attr(0, 1);
    memcpy(unit.unitText, " x", 2);
    unit.unitLength = 2;
    EXPECT_EQ("BELL x", textOf(filter, KVariant(0), unit, TEXT_LONG | TEXT_WITH_UNIT).text);
    EXPECT_EQ(6u, textOf(filter, KVariant(0), unit, TEXT_LONG | TEXT_WITH_UNIT).length);
}

TEST(StringTable, NamesReadBackIgnoringCase) {
    const DynamicsKneeExpression knee;
    for (const char* text : {"soft-3", "SOFT-3", "s-3"}) {
        KVariant out;
        EXPECT_EQ(0, parse(knee, text, kRows6, out)) << text;
        EXPECT_EQ(3u, uns(out)) << text;
    }
    KVariant out(9);
    EXPECT_EQ(EXPR_E_ARGUMENT, parse(knee, "Soft", kRows6, out));
    EXPECT_EQ(9, sint(out));
    EXPECT_EQ(EXPR_E_ARGUMENT, knee.fromText(out, "Hard", 0, kRows6));

    const ChannelColorExpression colour;
    EXPECT_EQ(0, parse(colour, "red", attr(0, 8), out));
    EXPECT_EQ(5u, uns(out));
    EXPECT_EQ(EXPR_E_ARGUMENT, parse(colour, "", attr(0, 8), out));  // the empty row is never found
    uint32_t index = 0;
    EXPECT_EQ(EXPR_E_ARGUMENT, colour.searchStrings("", 1, index));
}

TEST(StringTable, StepsProduceShortNames) {
    const DynamicsKneeExpression knee;
    KVariant out;
    EXPECT_EQ(0, knee.incDec(out, KVariant(4), kRows6, 3, 10, FINENESS_NORMAL));
    EXPECT_STREQ("SOFT-5", out.toString());
    EXPECT_EQ(0, knee.incDec(out, KVariant("Hard", 8), kRows6, -1, 0, FINENESS_FINE));
    EXPECT_STREQ("HARD", out.toString());
    EXPECT_EQ(EXPR_E_ARGUMENT, knee.incDec(out, KVariant("", 8), kRows6, 1, 0, FINENESS_FINE));
    EXPECT_EQ(EXPR_E_RANGE, knee.incDec(out, KVariant((const unsigned char*)"x", 1), kRows6, 1, 0, FINENESS_FINE));
}

TEST(StringTable, AnglesOfRows) {
    const DynamicsKneeExpression knee;  // 6 rows
    struct Back {
        uint32_t angle;
        const char* name;
    } backs[] = {{30, "HARD"}, {180, "SOFT-3"}, {330, "SOFT-5"}, {400, "SOFT-5"}, {0, "HARD"}};
    for (const Back& b : backs) {
        KVariant out;
        EXPECT_EQ(0, knee.fromDegree(out, b.angle, kRows6));
        EXPECT_STREQ(b.name, out.toString()) << b.angle;
    }
    struct Case {
        uint32_t index, angle;
    } cases[] = {{0, 30}, {5, 330}, {6, 330}, {7, 330}, {1, 90}};
    for (const Case& c : cases) {
        uint32_t angle = 0;
        EXPECT_EQ(0, knee.toDegree(angle, KVariant(c.index), kRows6));
        EXPECT_EQ(c.angle, angle) << c.index;
    }
    uint32_t angle = 0;
    EXPECT_EQ(0, knee.toDegree(angle, KVariant("S-1", 8), kRows6));
    EXPECT_EQ(90u, angle);
    uint32_t ratio = 0;
    EXPECT_EQ(0, knee.toRatio(ratio, 11, KVariant(5), kRows6));
    EXPECT_EQ(10u, ratio);
    EXPECT_EQ(0, knee.toRatio(ratio, 11, KVariant(6), kRows6));
    EXPECT_EQ(11u, ratio);
    KVariant out;
    EXPECT_EQ(0, knee.fromRatio(out, 5, 11, kRows6));
    EXPECT_EQ(3u, uns(out));  // 2.5 + 0.5
    EXPECT_EQ(0, knee.fromRatio(out, 10, 11, kRows6));
    EXPECT_EQ(5u, uns(out));
}

TEST(StringTable, TableQueries) {
    const DynamicsKeyinSourceExpression keyin;
    uint32_t count = 0, longest = 0;
    EXPECT_EQ(0, keyin.getTableNum(count, &longest, TEXT_LONG));
    EXPECT_EQ(14u, count);
    EXPECT_EQ(21u, longest);
    EXPECT_EQ(0, keyin.getTableNum(count, &longest, TEXT_SHORT));
    EXPECT_EQ(13u, longest);
    count = 0;
    EXPECT_EQ(EXPR_E_UNSUPPORTED, keyin.getTableNum(count, &longest, 3));
    EXPECT_EQ(14u, count);
    EXPECT_EQ(0, keyin.getTableNum(count, nullptr, 3));
    EXPECT_EQ(14u, keyin.getResolution(attr(0, 13), FINENESS_FINE));

    char buffer[32];
    uint32_t length = 0;
    EXPECT_EQ(0, keyin.getTableText(buffer, length, sizeof buffer, 10, TEXT_SHORT));
    EXPECT_STREQ("MT POST DYNA", buffer);
    EXPECT_EQ(12u, length);
    EXPECT_EQ(EXPR_E_RANGE, keyin.getTableText(buffer, length, sizeof buffer, 14, TEXT_SHORT));
    EXPECT_EQ(EXPR_E_BUFFER, keyin.getTableText(buffer, length, 12, 10, TEXT_SHORT));
    const char* name = nullptr;
    EXPECT_EQ(0, keyin.get_String(name, 3, TEXT_SHORTEST));
    EXPECT_STREQ("Ch Pre Dynamics1", name);  // no shortest name: the long one
    EXPECT_EQ(EXPR_E_RANGE, keyin.get_String(name, 14, TEXT_LONG));
    EXPECT_EQ(nullptr, name);
    EXPECT_EQ(0u, keyin.searchMaxStrlen(3));

    // Both ends of min..max are valid rows.
    const ABSelectExpression ab;
    KVariant out;
    EXPECT_EQ(0, ab.indexToValue(out, 0, attr(0, 1)));
    EXPECT_EQ(0, ab.indexToValue(out, 1, attr(0, 1)));
    EXPECT_EQ(1u, uns(out));
    EXPECT_EQ(EXPR_E_RANGE, ab.indexToValue(out, 2, attr(0, 5)));
    EXPECT_EQ(EXPR_E_RANGE, ab.indexToValue(out, 0, attr(1, 1)));
    uint32_t index = 7;
    EXPECT_EQ(0, ab.valueToIndex(index, KVariant(1), attr(0, 1)));
    EXPECT_EQ(1u, index);
}

TEST(StringTable, ColoursAreCaseSensitive) {
    const ChannelColorExpression colour;
    struct Case {
        const char* name;
        ColorFormat word;
    } cases[] = {{"Red", 0x0000FF00u}, {"red", 0}, {"Blue", 0xFF000000u}, {"Yellow", 0x0FFFFF00u}, {"", 0}};
    for (const Case& c : cases) {
        ColorFormat word = 1;
        EXPECT_EQ(0, colour.toColor(word, KVariant(c.name, 16)));
        EXPECT_EQ(c.word, word) << c.name;
    }
    ColorFormat word = 1;
    EXPECT_EQ(0, colour.toColor(word, KVariant(5)));
    EXPECT_EQ(0u, word);
}

TEST(StringTable, WithoutATable) {
    const StringTableExpression none(nullptr, 0, 30, 330);
    EXPECT_EQ(EXPR_E_RANGE, textOf(none, KVariant(0), attr(0, 10)).status);
    EXPECT_EQ(EXPR_E_NO_TABLE, textOf(none, KVariant("x", 4), attr(0, 10)).status);
    KVariant out;
    EXPECT_EQ(EXPR_E_NO_TABLE, parse(none, "x", attr(0, 10), out));
    EXPECT_EQ(0, none.incDec(out, KVariant(3), attr(0, 10, 1), 2, 0, FINENESS_FINE));
    EXPECT_EQ(5, sint(out));
    uint32_t count = 0;
    EXPECT_EQ(EXPR_E_UNSUPPORTED, none.getTableNum(count, nullptr, TEXT_LONG));
    EXPECT_EQ(EXPR_E_UNSUPPORTED, none.indexToValue(out, 0, attr(0, 10)));

    const EffectTypeExpression effects;
    const IconNameExpression icons;
    uint32_t index = 0;
    EXPECT_EQ(0, effects.getTableNum(count, nullptr, TEXT_LONG));
    EXPECT_EQ(18u, count);
    EXPECT_EQ(0, effects.searchStrings("dualpitch", 10, index));
    EXPECT_EQ(17u, index);
    EXPECT_EQ(0, icons.getTableNum(count, nullptr, TEXT_LONG));
    EXPECT_EQ(56u, count);
    EXPECT_EQ(0, icons.searchStrings("BLANK", 6, index));
    EXPECT_EQ(55u, index);
}

}  // namespace
