// The EQ band expression: knob angle, text and steps over a channel's band
// table, the one-entry table and the empty one.
#include <gtest/gtest.h>

#include "Expression/DefaultExpression.h"
#include "Expression/EQBandExpression.h"
#include "expression_test_support.h"

using namespace Expression;
using namespace exprtest;

namespace {

// There is no band 1, so from band 2 on the value and its table index differ: band 2 is index 1.
const short kInputBands[] = {0, 2, 3, 4, 5};

class EQBand : public ::testing::Test {
protected:
    EQBandExpression e{kInputBands, 5};
    PrmAttribute a = attr(0, 5);
};

TEST_F(EQBand, AngleFollowsTheTableIndex) {
    // Five entries share 300 degrees, 75 for each index: band 2 is index 1, at 30 + 75 = 105. Band
    // 1 takes the angle of 0, and -1 and 6 stop at the ends.
    struct Case {
        int band;
        uint32_t angle;
    } cases[] = {{0, 30}, {1, 30}, {2, 105}, {3, 180}, {4, 255}, {5, 330}, {-1, 30}, {6, 330}};
    for (const Case& c : cases) {
        uint32_t angle = 0;
        EXPECT_EQ(0, e.toDegree(angle, KVariant(c.band), a)) << c.band;
        EXPECT_EQ(c.angle, angle) << c.band;
    }
    // The nearest index wins: 100 is 70 degrees past 30, close to one interval, so it gives band
    // 2.
    struct Back {
        uint32_t angle;
        int band;
    } backs[] = {{0, 0}, {30, 0}, {100, 2}, {180, 3}, {300, 5}, {400, 5}};
    for (const Back& b : backs) {
        KVariant out;
        EXPECT_EQ(0, e.fromDegree(out, b.angle, a)) << b.angle;
        EXPECT_EQ(b.band, sint(out)) << b.angle;
    }
}

TEST_F(EQBand, TextSnapsToABandAndRefusesWhatIsNoNumber) {
    // 1.2 falls in the gap and goes down to 0 although 2 is closer. Values beyond the table end at
    // its first or last band.
    struct Case {
        const char* text;
        int band;
    } cases[] = {{"3", 3}, {"4.4", 4}, {"1.2", 0}, {"-7", 0}, {"99999999", 5}};
    for (const Case& c : cases) {
        KVariant out;
        EXPECT_EQ(0, parse(e, c.text, a, out)) << c.text;
        EXPECT_EQ(c.band, sint(out)) << c.text;
    }
    KVariant out(77);
    EXPECT_EQ((kerr_t)0x80000003, parse(e, "abc", a, out));
    EXPECT_EQ(77, sint(out)) << "a refused text leaves the value";
    EXPECT_EQ("3", textOf(e, KVariant(3), a).text);
    // The fourth attribute argument divides the value for display: 3 / 10 is 0.3.
    EXPECT_EQ("0.3", textOf(e, KVariant(3), attr(0, 50, 1, 10)).text);
}

TEST_F(EQBand, StepsWalkOnlyThroughTheBandsAndStopAtTheEnds) {
    struct Case {
        int from, steps, to;
    } cases[] = {{0, 1, 2}, {2, 1, 3}, {5, 1, 5}, {0, -1, 0}, {5, -2, 3}};
    for (const Case& c : cases) {
        KVariant out;
        EXPECT_EQ(0, e.incDec(out, KVariant(c.from), a, c.steps, 0, FINENESS_NORMAL)) << c.from;
        EXPECT_EQ(c.to, sint(out)) << c.from << " " << c.steps;
    }
}

TEST(EQBandTables, OneEntryStandsAt30AndNoEntryIsTheDefault) {
    // One entry leaves no interval to spread over the travel, so the angle and the steps below
    // lead back to 0.
    const short hpf[] = {0};
    EQBandExpression one(hpf, 1);
    const PrmAttribute a = attr(0, 5);
    uint32_t angle = 0;
    EXPECT_EQ(0, one.toDegree(angle, KVariant(0), a));
    EXPECT_EQ(30u, angle);
    KVariant out;
    EXPECT_EQ(0, one.fromDegree(out, 330, a));
    EXPECT_EQ(0, sint(out));
    EXPECT_EQ(0, one.incDec(out, KVariant(0), a, 3, 0, FINENESS_NORMAL));
    EXPECT_EQ(0, sint(out));

    // Sorted on construction.
    const short sub[] = {5, 1, 2};
    EQBandExpression sorted(sub, 3);
    EXPECT_EQ((std::vector<short>{1, 2, 5}), sorted.bands());

    EQBandExpression none(nullptr, 0);
    const DefaultExpression plain(30, 330);
    // The two start out different, so calls that wrote nothing would not compare equal.
    uint32_t got = 0, want = 1;
    EXPECT_EQ(0, none.toDegree(got, KVariant(3), a));
    EXPECT_EQ(0, plain.toDegree(want, KVariant(3), a));
    EXPECT_EQ(want, got);
    EXPECT_EQ(0, none.incDec(out, KVariant(1), a, 1, 0, FINENESS_NORMAL));
    EXPECT_EQ(2, sint(out));
}

}  // namespace
