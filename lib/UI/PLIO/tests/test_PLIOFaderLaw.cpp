/*
 * Checks the conversion between fader positions and A/D readings, with inputs from 0 to 1023.
 * Survey points are stored per fader with fad_setadsurvey, then fad_correct_init judges them, and
 * fad_dt2ad and faddis_ad2dt convert each way. The points outlast a single test, so each test sets
 * them for all faders before it converts anything.
 */
#include <gtest/gtest.h>

#include "UI/PLIO/PLIOFaderLaw.h"

namespace {

void setAllFaders(const unsigned short* points) {
    for (int f = 0; f < FAD_FADER_COUNT; ++f) ASSERT_EQ(fad_setadsurvey(f, points), 0);
}

}  // namespace

TEST(PLIOFaderLawTest, StandardPointsGiveTheDetentsAndEndStops) {
    setAllFaders(FAD_AD_SURVEY_STANDARD);
    unsigned char valid[FAD_FADER_COUNT];
    ASSERT_TRUE(fad_correct_init(valid));
    EXPECT_EQ(valid[0], 1);
    struct Point {
        unsigned short position, reading;
    } forward[] = {{0, 0}, {423, 405}, {823, 777}, {1023, 1013}};
    for (const Point& p : forward) EXPECT_EQ(fad_dt2ad(0, 3, p.position), p.reading) << p.position;
    // Around 777, the reading of position 823, a band of readings gives the same position, so
    // small noise there does not move the result. From 1002 upwards the readings give the end
    // position 1023, although that position itself reads 1013.
    for (unsigned short a = 775; a <= 780; ++a) EXPECT_EQ(faddis_ad2dt(0, 3, a), 823) << a;
    for (unsigned short a = 1002; a <= 1023; ++a) EXPECT_EQ(faddis_ad2dt(0, 3, a), 1023) << a;
    EXPECT_EQ(faddis_ad2dt(0, 3, 405), 423);
    EXPECT_EQ(faddis_ad2dt(0, 3, 0), 0);
    EXPECT_EQ(fad_dt2ad(1, 3, 1), 7) << "linear";
    EXPECT_EQ(fad_dt2ad(1, 3, 0), 0);
    EXPECT_EQ(fad_dt2ad(1, 3, 1023), 1013);
    EXPECT_EQ(fad_dt2ad(0, 33, 500), 0) << "no such fader";
    EXPECT_EQ(faddis_ad2dt(0, 33, 500), 0);
    EXPECT_EQ(fad_setadsurvey(33, FAD_AD_SURVEY_STANDARD), (kerr_t)0x80000000);
}

TEST(PLIOFaderLawTest, ImplausiblePointsFallBackAndJustShortOnesAreAdjusted) {
    setAllFaders(FAD_AD_SURVEY_STANDARD);
    // Storing succeeds for both sets, as the points are judged only in fad_correct_init. In the
    // second, 346 lies 344 above P0 = 2, four short of the required 348, so P1 becomes 350 and the
    // fader still counts as valid.
    const unsigned short implausible[4] = {100, 300, 700, 1000};
    const unsigned short shortP1[4] = {2, 346, 777, 1010};
    ASSERT_EQ(fad_setadsurvey(1, implausible), 0);
    ASSERT_EQ(fad_setadsurvey(2, shortP1), 0);
    unsigned char valid[FAD_FADER_COUNT];
    EXPECT_FALSE(fad_correct_init(valid));
    EXPECT_EQ(valid[1], 0);
    EXPECT_EQ(valid[2], 1);
    EXPECT_EQ(fad_dt2ad(0, 1, 423), 405) << "the standard points stand in";
    EXPECT_EQ(fad_dt2ad(0, 2, 423), 350) << "P1 moved up to P0 + 348";
    EXPECT_EQ(faddis_ad2dt(0, 2, 350), 423);
}

TEST(PLIOFaderLawTest, NoConversionFallsAsItsInputRises) {
    const unsigned short sets[][4] = {{2, 405, 777, 1010}, {2, 346, 777, 1010}, {30, 400, 720, 990}};
    for (const auto& points : sets) {
        setAllFaders(points);
        (void)fad_correct_init(nullptr);
        for (int linear = 0; linear <= 1; ++linear) {
            unsigned short last = 0;
            for (unsigned short v = 0; v <= 1023; ++v) {
                const unsigned short r = fad_dt2ad(linear, 5, v);
                ASSERT_GE(r, last) << "position " << v << " linear " << linear << " set " << points[0];
                last = r;
            }
            last = 0;
            for (unsigned short a = 0; a <= 1023; ++a) {
                const unsigned short p = faddis_ad2dt(linear, 5, a);
                ASSERT_GE(p, last) << "reading " << a << " linear " << linear << " set " << points[0];
                ASSERT_LE(p, 1023);
                last = p;
            }
        }
        // Readings of the taper's own points come back close to their position.
        for (unsigned short v : {100, 300, 500, 700, 900}) {
            // There and back may differ by up to 4, since both conversions give whole numbers and
            // a detent maps several readings to one position.
            const int back = faddis_ad2dt(0, 5, fad_dt2ad(0, 5, v));
            EXPECT_NEAR(back, v, 4) << v;
        }
    }
}
