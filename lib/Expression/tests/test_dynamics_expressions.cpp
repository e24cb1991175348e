/*
 * Checks how stored dynamics times, ratios, filter frequencies, Q values and routing choices turn
 * into text and back. The value tables are checked first by count, ends and order, because later
 * tests expect results that are entries of such tables. An attribute carries the limits, textOf
 * gives status, text and length for a stored value, and parse writes the value read from a text
 * into a variant. Variants are reused within a test, so the order of lines matters where a refused
 * text must leave the earlier value in place.
 */
#include <gtest/gtest.h>

#include "Expression/DynamicsExpressions.h"
#include "Expression/DynamicsTables.h"
#include "expression_test_support.h"

using namespace Expression;
using namespace exprtest;

namespace {

// The UTF-8 bytes of the infinity sign, then ":1". The colon is no hex digit, so it ends the last
// escape.
const char kInfRatio[] = "\xE2\x88\x9E:1";

// The table must have at least one entry, since table[count - 1] is read even when the count check
// has failed. The strict comparison refuses equal neighbours as well as falling ones.
template <typename T>
void expectAscending(const T* table, uint32_t count, uint32_t expectedCount, T first, T last, const char* name) {
    EXPECT_EQ(expectedCount, count) << name;
    EXPECT_EQ(first, table[0]) << name;
    EXPECT_EQ(last, table[count - 1]) << name;
    for (uint32_t i = 1; i < count; ++i) EXPECT_LT(table[i - 1], table[i]) << name << " at " << i;
}

TEST(DynamicsTables, CountsEndsAndAscent) {
    expectAscending(kClassicAttackTable, kClassicAttackCount, 284u, 10u, 80000u, "attack");
    // The casts are needed because T is deduced from the table, first and last together, and a
    // plain 62 would make it int against the table's unsigned short.
    expectAscending(kClassicReleaseTable, kClassicReleaseCount, 301u, (unsigned short)62, (unsigned short)9990,
                    "release");
    expectAscending(kDecayTable, kDecayCount, 169u, 3340u, 42700000u, "decay");
    expectAscending(kQXReleaseTable, kQXReleaseCount, 168u, 8500u, 42700000u, "qx release");
    expectAscending(kHoldTable, kHoldCount, 214u, 20u, 1960000u, "hold");
    for (uint32_t i = 0; i < 28; ++i) EXPECT_EQ(10 + i, kClassicAttackTable[i]);
    EXPECT_EQ(73120u, kClassicAttackTable[280]);
    EXPECT_EQ(9495, kClassicReleaseTable[297]);
    EXPECT_EQ(68, kClassicReleaseTable[5]);
    EXPECT_EQ(1690000u, kHoldTable[210]);
    EXPECT_EQ(160u, kHoldTable[6]);
    // From 10000 upwards both tables hold the same entries, shifted by one index: entry 167 here
    // is entry 168 there, the last of each.
    for (uint32_t i = 1; i < kQXReleaseCount; ++i) EXPECT_EQ(kQXReleaseTable[i], kDecayTable[i + 1]);
    EXPECT_EQ(10000u, kQXReleaseTable[1]);
    EXPECT_EQ(37600000u, kDecayTable[165]);
}

TEST(DynamicsTimes, ClassicAttack) {
    const DynamicsClassicCompAttackExpression attack;
    const PrmAttribute a = uattr(10, 80000, 1, 10);
    EXPECT_EQ("10.0m", textOf(attack, KVariant(100u), a).text);
    EXPECT_EQ(6u, textOf(attack, KVariant(100u), a).length);
    EXPECT_EQ(EXPR_E_ARGUMENT, textOf(attack, KVariant(5u), a).status);
    // A capacity of 11 is refused although this text needs only 6 with its terminator, so the
    // check does not go by the length of the text at hand.
    EXPECT_EQ(EXPR_E_BUFFER, textOf(attack, KVariant(100u), a, TEXT_LONG, 11).status);
    KVariant out;
    EXPECT_EQ(0, parse(attack, "10.0m", a, out));
    EXPECT_EQ(100u, uns(out));
    // 15.0m is 150 in stored units and comes back as 148, the table entry it snaps to.
    EXPECT_EQ(0, parse(attack, "15.0m", a, out));
    EXPECT_EQ(148u, uns(out));
    EXPECT_EQ(0, parse(attack, "8", a, out));  // 8 s: beyond the last entry
    EXPECT_EQ(80000u, uns(out));
}

TEST(DynamicsTimes, HoldDecayAndRelease) {
    const DynamicsHoldExpression hold;
    const PrmAttribute h = uattr(20, 1960000, 1, 100);
    struct Case {
        unsigned value;
        // Stored units are hundredths of a millisecond. 1960000 is 19600 ms and is printed as
        // 19.60 seconds, without the m; the decimals shrink as the number grows.
        const char* text;
    } cases[] = {{2000, "20.00m"}, {25000, "250.0m"}, {150000, "1500m"}, {1960000, "19.60"}, {20, "0.20m"}};
    for (const Case& c : cases) {
        const Text t = textOf(hold, KVariant(c.value), h);
        EXPECT_EQ(0, t.status) << c.value;
        EXPECT_EQ(c.text, t.text) << c.value;
        EXPECT_EQ(strlen(c.text) + 1, t.length);
    }
    KVariant out;
    EXPECT_EQ(0, parse(hold, "19.60", h, out));
    EXPECT_EQ(1960000u, uns(out));

    const DynamicsDecayExpression decay;
    const PrmAttribute d = uattr(3340, 42700000, 1, 100);
    EXPECT_EQ("100m", textOf(decay, KVariant(10000u), d).text);
    EXPECT_EQ("427", textOf(decay, KVariant(42700000u), d).text);
    EXPECT_EQ(0, parse(decay, "100m", d, out));
    EXPECT_EQ(10000u, uns(out));
    const DynamicsQXCompReleaseExpression release;
    EXPECT_EQ("85.0m", textOf(release, KVariant(8500u), uattr(8500, 42700000, 1, 100)).text);

    const DynamicsQXCompAttackExpression qxAttack;
    const PrmAttribute q = attr(0, 120, 1, 1);
    EXPECT_EQ("12m", textOf(qxAttack, KVariant(12), q).text);
    EXPECT_EQ(0, parse(qxAttack, "12m", q, out));
    EXPECT_EQ(12, sint(out));
    EXPECT_EQ(0, qxAttack.fromDegree(out, 180, q));
    EXPECT_EQ(60, sint(out));
}

TEST(DynamicsRatios, ClassicAndQX) {
    const DynamicsClassicCompRatioExpression classic;
    const PrmAttribute a = uattr(100, 65535, 1, 100);
    struct Case {
        unsigned value;
        // Two decimals, then one, then none as the ratio grows; the maximum of 65535 prints as
        // infinity instead of 655.35.
        const char* text;
    } cases[] = {{150, "1.50:1"}, {400, "4.0:1"}, {1000, "10:1"}, {65535, kInfRatio}};
    for (const Case& c : cases) EXPECT_EQ(c.text, textOf(classic, KVariant(c.value), a).text) << c.value;
    KVariant out(7u);
    EXPECT_EQ(0, parse(classic, "2.5:1", a, out));
    EXPECT_EQ(250u, uns(out));
    // Leading blanks are skipped and the :1 may be left out. 2.53 is 253, which snaps to 255.
    EXPECT_EQ(0, parse(classic, " 2.53", a, out));
    EXPECT_EQ(255u, uns(out));
    // 7 is a marker: both refused texts below, one without a number and one blank, must leave it
    // in place.
    out = 7u;
    EXPECT_EQ(EXPR_E_ARGUMENT, parse(classic, ":1", a, out));
    EXPECT_EQ(EXPR_E_ARGUMENT, parse(classic, "   ", a, out));
    EXPECT_EQ(7u, uns(out));
    EXPECT_EQ(0, classic.rounding(out, KVariant(233u), a, FINENESS_NORMAL));
    EXPECT_EQ(230u, uns(out));

    const DynamicsQXCompRatioExpression qx;
    const PrmAttribute q = uattr(10, 255, 1, 10);
    EXPECT_EQ("1.5:1", textOf(qx, KVariant(15u), q).text);
    EXPECT_EQ(kInfRatio, textOf(qx, KVariant(255u), q).text);
    EXPECT_EQ(0, parse(qx, "4:1", q, out));
    EXPECT_EQ(40u, uns(out));
}

TEST(FilterValues, FrequencyAndQ) {
    const FrequencyExpression frequency(0, 121);
    const PrmAttribute f = uattr(200, 200000, 1, 10);
    EXPECT_EQ("20.0", textOf(frequency, KVariant(200u), f).text);
    EXPECT_EQ("1.00k", textOf(frequency, KVariant(10000u), f).text);
    EXPECT_EQ("20.0k", textOf(frequency, KVariant(200000u), f).text);
    uint32_t angle = 0;
    EXPECT_EQ(0, frequency.toDegree(angle, KVariant(2000u), f));
    // 2000 is entry 40 of 121, so 40 of 120 intervals over 300 degrees: 30 + 40 * 300 / 120 = 130.
    EXPECT_EQ(130u, angle);
    const unsigned int* table = FrequencyExpression::frequencyTable();
    EXPECT_EQ(2000u, table[40]);
    for (uint32_t i = 0; i < FrequencyExpression::kTableCount; ++i) {
        if (i > 0) EXPECT_LT(table[i - 1], table[i]);
        // Each entry must survive the trip through its shortened text, so two entries that printed
        // alike would fail here.
        const Text t = textOf(frequency, KVariant(table[i]), f);
        KVariant out;
        EXPECT_EQ(0, parse(frequency, t.text.c_str(), f, out)) << t.text;
        EXPECT_EQ(table[i], uns(out)) << t.text;
    }
    // The slice begins at entry 28, which is 1000, so 200 lies below its first entry and rounds up
    // to it.
    const FrequencyExpression slice(28, 10);
    KVariant out;
    EXPECT_EQ(0, slice.rounding(out, KVariant(200u), f, FINENESS_FINE));
    EXPECT_EQ(1000u, uns(out));

    const DynamicsDeEsserQFExpression deEsserQ;
    const PrmAttribute q = uattr(50, 2500, 1, 100);
    struct Case {
        unsigned value;
        // Trailing zeros turn into blanks, and the point goes too when no decimals are left: 200
        // is a 2 with three blanks.
        const char* text;
    } qs[] = {{200, "2   "}, {250, "2.5 "}, {220, "2.2 "}, {125, "1.25"}};
    for (const Case& c : qs) EXPECT_EQ(c.text, textOf(deEsserQ, KVariant(c.value), q).text) << c.value;
    const PEQQExpression peqQ;
    const PrmAttribute p = uattr(100, 16000, 1, 100);
    // Unlike the de-esser Q, the point stays when both decimals are blank, so 16000 takes six
    // characters.
    struct Case peq[] = {{100, "1.  "}, {110, "1.1 "}, {125, "1.25"}, {16000, "160.  "}};
    for (const Case& c : peq) EXPECT_EQ(c.text, textOf(peqQ, KVariant(c.value), p).text) << c.value;
    EXPECT_EQ(0, parse(peqQ, "1.2", p, out));
    EXPECT_EQ(125u, uns(out));

    const DynamicsDeEsserFrequencyExpression deEsserFrequency;
    EXPECT_EQ("16.0k", textOf(deEsserFrequency, KVariant(160000u), uattr(8000, 160000, 1, 10)).text);
}

TEST(Routing, PatchPointRelationSlope) {
    const PatchPointExpression patch;
    const PrmAttribute a = uattr(10, 140);
    EXPECT_EQ("Pre Fader", textOf(patch, KVariant(100u), a).text);
    EXPECT_EQ(10u, textOf(patch, KVariant(100u), a).length);
    EXPECT_EQ("Pre Fader", textOf(patch, KVariant(104u), a).text);
    EXPECT_EQ("Pre Fader", textOf(patch, KVariant(105u), a).text);
    // The name has 14 characters, so 14 leaves no room for the terminator and 15 fits exactly.
    EXPECT_EQ(EXPR_E_BUFFER, textOf(patch, KVariant(60u), a, TEXT_LONG, 14).status);
    EXPECT_EQ("Pre Dynamics 1", textOf(patch, KVariant(60u), a, TEXT_LONG, 15).text);
    EXPECT_EQ(EXPR_E_ARGUMENT, textOf(patch, KVariant(150u), a).status);
    KVariant out;
    EXPECT_EQ(0, parse(patch, "post on", a, out));
    EXPECT_EQ(120u, uns(out));
    EXPECT_EQ(EXPR_E_ARGUMENT, parse(patch, "post", a, out));

    const RelationExpression relation;
    const PrmAttribute r = uattr(0, 255);
    EXPECT_EQ("Left", textOf(relation, KVariant(255u), r).text);
    EXPECT_EQ(5u, textOf(relation, KVariant(255u), r).length);
    EXPECT_EQ("Right", textOf(relation, KVariant(0u), r).text);
    EXPECT_EQ(6u, textOf(relation, KVariant(0u), r).length);
    // A step count of 0 still moves the value, here from 0 up to 255; -1 takes it back down.
    EXPECT_EQ(0, relation.incDec(out, KVariant(0u), r, 0, 0, FINENESS_FINE));
    EXPECT_EQ(255u, uns(out));
    EXPECT_EQ(0, relation.incDec(out, KVariant(255u), r, -1, 0, FINENESS_FINE));
    EXPECT_EQ(0u, uns(out));
    EXPECT_EQ(0, parse(relation, "left", r, out));
    EXPECT_EQ(255u, uns(out));
    EXPECT_EQ(EXPR_E_ARGUMENT, parse(relation, "up", r, out));
    uint32_t angle = 0;
    EXPECT_EQ(0, relation.toDegree(angle, KVariant(255u), r));
    EXPECT_EQ(330u, angle);

    const SlopeExpression slope(0, 4);
    const PrmAttribute s = uattr(6, 24);
    // The slope is stored positive and shown negative, so reading drops the sign: -12 becomes 12,
    // and -30 is refused because 30 exceeds 24.
    EXPECT_EQ("-18", textOf(slope, KVariant(18u), s).text);
    EXPECT_EQ(EXPR_E_ARGUMENT, parse(slope, "-30", s, out));
    EXPECT_EQ(0, parse(slope, "-12", s, out));
    EXPECT_EQ(12u, uns(out));
    EXPECT_EQ(0, slope.fromDegree(out, 180, s));
    EXPECT_EQ(12u, uns(out));
}

}  // namespace
