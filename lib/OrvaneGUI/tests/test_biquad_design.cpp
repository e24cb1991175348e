// The shared filter designer: its clamps (rate, low frequency, Q, and the
// guard below half the rate), every type's boost and cut against the
// formulas evaluated in double, the shapes that are designed at gain 0 and
// the unity record beyond type 11.
#include <gtest/gtest.h>

#include <math.h>

#include "OrvaneGUI/Common/SelChModule/calc_EQCommon.h"

using namespace ORVANE;

namespace {

// The defaults (b0 = 1, the rest 0) pass a signal unchanged. A branch of biquadReference that
// makes no set() call therefore yields unity, which is how the flat cases come out.
struct BiquadRef {
    double a1 = 0, a2 = 0, b0 = 1, b1 = 0, b2 = 0;
};

// The design table in double: the record a filter should get.
BiquadRef biquadReference(unsigned type, double q, double gain, double f, double fs) {
    // K is the frequency warped for the bilinear transform. A is taken from |gain|, so it is never
    // below 1: +9 and -9 both give about 2.818, and the sign is kept apart in boost and cut. sA is
    // the root needed by the second-order shelves.
    const double K = tan(M_PI * f / fs), K2 = K * K, A = pow(10.0, fabs(gain) / 20.0), sA = sqrt(A);
    const bool boost = gain > 0, cut = gain < 0;
    BiquadRef r;
    auto set = [&r](double a1, double a2, double b0, double b1, double b2) { r = {a1, a2, b0, b1, b2}; };
    switch (type) {
    case 0:
        if (boost) {
            const double D = 1 + K / q + K2;
            set(2 * (K2 - 1) / D, (1 - K / q + K2) / D, (1 + A * K / q + K2) / D, 2 * (K2 - 1) / D,
                (1 - A * K / q + K2) / D);
        } else if (cut) {
            // The cut is the boost with numerator and denominator exchanged, so the two cancel at
            // equal |gain|. The shelves below follow the same pattern.
            const double D = 1 + A * K / q + K2;
            set(2 * (K2 - 1) / D, (1 - A * K / q + K2) / D, (1 + K / q + K2) / D, 2 * (K2 - 1) / D,
                (1 - K / q + K2) / D);
        }
        break;
    case 1: {
        const double D = 1 + K / q + K2;
        // Here the sign of the gain selects the shape and its size is not used: a band-pass at 0
        // and above, a notch below 0.
        if (!cut) set(2 * (K2 - 1) / D, (1 - K / q + K2) / D, (K / q) / D, 0, -(K / q) / D);
        else set(2 * (K2 - 1) / D, (1 - K / q + K2) / D, (1 + K2) / D, 2 * (K2 - 1) / D, (1 + K2) / D);
        break;
    }
    case 2:
        // A low shelf: the gain is A at zero frequency and 1 at half the rate. Type 3 is its
        // mirror, with A at the top end. Neither uses q.
        if (boost) {
            const double D = (1 + K) * (1 + K);
            set(2 * (K2 - 1) / D, (1 - K) * (1 - K) / D, (1 + sA * K) * (1 + sA * K) / D, 2 * (A * K2 - 1) / D,
                (1 - sA * K) * (1 - sA * K) / D);
        } else if (cut) {
            const double D = (1 + sA * K) * (1 + sA * K);
            set(2 * (A * K2 - 1) / D, (1 - sA * K) * (1 - sA * K) / D, (1 + K) * (1 + K) / D, 2 * (K2 - 1) / D,
                (1 - K) * (1 - K) / D);
        }
        break;
    case 3:
        if (boost) {
            const double D = (1 + K) * (1 + K);
            set(2 * (K2 - 1) / D, (1 - K) * (1 - K) / D, (sA + K) * (sA + K) / D, 2 * (K2 - A) / D,
                (sA - K) * (sA - K) / D);
        } else if (cut) {
            const double D = (sA + K) * (sA + K);
            set(2 * (K2 - A) / D, (sA - K) * (sA - K) / D, (1 + K) * (1 + K) / D, 2 * (K2 - 1) / D,
                (1 - K) * (1 - K) / D);
        }
        break;
    case 4:
    case 5:
        // Low-pass (4) and high-pass (5). A negative gain means off and leaves the unity defaults;
        // types 6 and 7 do the same with first-order filters, whose a2 and b2 stay 0.
        if (!cut) {
            const double D = 1 + K / q + K2;
            if (type == 4) set(2 * (K2 - 1) / D, (1 - K / q + K2) / D, K2 / D, 2 * K2 / D, K2 / D);
            else set(2 * (K2 - 1) / D, (1 - K / q + K2) / D, 1 / D, -2 / D, 1 / D);
        }
        break;
    case 6:
        if (!cut) set((K - 1) / (K + 1), 0, K / (1 + K), K / (1 + K), 0);
        break;
    case 7:
        if (!cut) set((K - 1) / (K + 1), 0, 1 / (1 + K), -1 / (1 + K), 0);
        break;
    case 8:
        // First-order shelves, low for 8 and 10, high for 9 and 11. For a boost, types 8 and 9
        // keep the pole at f and move the zero by A; types 10 and 11 keep the zero at f and move
        // the pole. The end gains agree but the slopes lie at different frequencies, so the pairs
        // are not interchangeable.
        if (boost) set((K - 1) / (K + 1), 0, (1 + A * K) / (1 + K), (A * K - 1) / (1 + K), 0);
        else if (cut) set((A * K - 1) / (A * K + 1), 0, (1 + K) / (1 + A * K), (K - 1) / (1 + A * K), 0);
        break;
    case 9:
        if (boost) set((K - 1) / (K + 1), 0, (A + K) / (1 + K), (K - A) / (1 + K), 0);
        else if (cut) set((K - A) / (K + A), 0, (1 + K) / (A + K), (K - 1) / (A + K), 0);
        break;
    case 10:
        if (boost) set((K / A - 1) / (K / A + 1), 0, (1 + K) / (1 + K / A), (K - 1) / (1 + K / A), 0);
        else if (cut) set((K - 1) / (K + 1), 0, (1 + K / A) / (1 + K), (K / A - 1) / (1 + K), 0);
        break;
    case 11:
        if (boost) set((A * K - 1) / (A * K + 1), 0, A * (1 + K) / (1 + A * K), A * (K - 1) / (1 + A * K), 0);
        else if (cut) set((K - 1) / (K + 1), 0, (K + 1 / A) / (K + 1), (K - 1 / A) / (K + 1), 0);
        break;
    default: break;
    }
    return r;
}

EQ_COEF_DBL designed(unsigned rate, unsigned type, double q, double gain, double f) {
    EQ_COEF_DBL c;
    // A value no filter here produces, so a coefficient the designer leaves unwritten shows up in
    // the comparisons, the unity record included.
    for (float& v : c.coef) v = -99.0f;
    EXPECT_EQ(calcBiquadCoef(&c, rate, type, q, gain, f), 0);
    return c;
}

::testing::AssertionResult sameRecord(const EQ_COEF_DBL& a, const EQ_COEF_DBL& b) {
    // Compared exactly: a clamped input must lead to the same calculation as the limit itself. A
    // NaN also fails, as it differs from itself.
    for (int i = 0; i < 5; ++i)
        if (a.coef[i] != b.coef[i])
            return ::testing::AssertionFailure() << "coefficient " << i << ": " << a.coef[i] << " vs " << b.coef[i];
    return ::testing::AssertionSuccess();
}

// The record is stored as -a2, -a1, b2, b1, b0, so the 1 of unity sits last. A minus zero from the
// negated terms still compares equal to 0.
bool isUnity(const EQ_COEF_DBL& c) {
    return c.coef[0] == 0 && c.coef[1] == 0 && c.coef[2] == 0 && c.coef[3] == 0 && c.coef[4] == 1;
}

}  // namespace

TEST(BiquadDesign, RateFrequencyAndQAreClampedFromBelow) {
    // Each pair sets a value below a limit against the limit: 32000 becomes 44100, 10 Hz becomes
    // 16 Hz and a Q of 0.05 becomes 0.1.
    EXPECT_TRUE(sameRecord(designed(32000, 0, 2.0, 6.0, 1000.0), designed(44100, 0, 2.0, 6.0, 1000.0)));
    EXPECT_TRUE(sameRecord(designed(48000, 0, 2.0, 6.0, 10.0), designed(48000, 0, 2.0, 6.0, 16.0)));
    EXPECT_TRUE(sameRecord(designed(48000, 0, 0.05, 6.0, 1000.0), designed(48000, 0, 0.1, 6.0, 1000.0)));
    // The gain has to be positive here: at a negative one type 5 gives unity for any Q and
    // frequency, and the comparison would show nothing.
    EXPECT_TRUE(sameRecord(designed(48000, 5, 0.0, 1.0, 0.0), designed(48000, 5, 0.1, 1.0, 16.0)));
}

TEST(BiquadDesign, EveryTypeBoostAndCutFollowsItsFormula) {
    const double kFrequencies[] = {40.0, 1000.0, 12000.0};
    for (unsigned type = 0; type <= 11; ++type) {
        for (double gain : {9.0, -9.0, 1.0}) {
            for (double f : kFrequencies) {
                const EQ_COEF_DBL c = designed(48000, type, 1.4, gain, f);
                const BiquadRef r = biquadReference(type, 1.4, gain, f, 48000.0);
                // The reference in the designer's storage order, with the feedback terms negated.
                const double want[5] = {-r.a2, -r.a1, r.b2, r.b1, r.b0};
                // The tolerance grows with the coefficient: near 0 it is 2e-5, for a value of -2
                // it is 6e-5.
                for (int i = 0; i < 5; ++i)
                    EXPECT_NEAR(c.coef[i], want[i], 2e-5 * (1.0 + fabs(want[i])))
                        << "type " << type << " gain " << gain << " f " << f << " coefficient " << i;
            }
        }
    }
}

TEST(BiquadDesign, FlatGainsAndUnknownTypes) {
    // Designed at gain 0: the band-pass and the pass filters (the drawer
    // tests the gain field); the shelves and the peak are flat.
    const struct {
        unsigned type;
        bool unity;
    } kCases[] = {{0, true}, {1, false}, {2, true}, {3, true},  {4, false}, {5, false}, {6, false},
                  {7, false}, {8, true}, {9, true}, {10, true}, {11, true}, {12, true}, {40, true}};
    for (const auto& c : kCases) {
        const EQ_COEF_DBL got = designed(48000, c.type, 2.0, 0.0, 1000.0);
        EXPECT_EQ(isUnity(got), c.unity) << "type " << c.type;
        if (c.unity) continue;
        // The types that are not flat at gain 0 must match the reference's no-cut branch, not
        // merely differ from unity.
        const BiquadRef r = biquadReference(c.type, 2.0, 0.0, 1000.0, 48000.0);
        EXPECT_NEAR(got.coef[4], r.b0, 1e-6) << "type " << c.type;
        EXPECT_NEAR(got.coef[2], r.b2, 1e-6) << "type " << c.type;
    }
    // Beyond type 11 every gain gives unity; off pass filters too.
    EXPECT_TRUE(isUnity(designed(48000, 12, 2.0, 6.0, 1000.0)));
    EXPECT_TRUE(isUnity(designed(48000, 5, 0.7, -1.0, 1000.0)));
}

TEST(BiquadDesign, FrequenciesAtAndAboveHalfTheRateStayFinite) {
    for (unsigned type = 0; type <= 11; ++type) {
        // At 24000 the tangent in K has its pole and above it K can turn negative. The guard holds
        // f at 0.499 * 48000 = 23952 Hz, where K is about 318.
        for (double f : {24000.0, 30000.0, 1e9}) {
            for (double gain : {6.0, -6.0, 1.0}) {
                const EQ_COEF_DBL c = designed(48000, type, 0.7, gain, f);
                for (int i = 0; i < 5; ++i)
                    EXPECT_TRUE(std::isfinite(c.coef[i])) << "type " << type << " f " << f << " gain " << gain;
                // Designed as the frequency just below half the rate.
                EXPECT_TRUE(sameRecord(c, designed(48000, type, 0.7, gain, 0.499 * 48000.0)))
                    << "type " << type << " f " << f;
            }
        }
    }
}
