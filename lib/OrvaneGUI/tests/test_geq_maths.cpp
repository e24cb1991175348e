// The 31-band response maths: the gain-dependent Q, the unity record, the
// peaking pair that cancels, and the 541-point curves against a magnitude
// computed here straight from the coefficients (to the single-precision
// 2 pi of the curve maths).
#include <gtest/gtest.h>

#include <complex>
#include <math.h>

#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/tests/console_fixture.h"
#include "OrvaneCore/OrvaneHUI/OrvaneHUILEDAccessor.h"
#include "OrvaneGUI/Common/SelChModule/EqResponseCurves.h"
#include "OrvaneGUI/Common/SelChModule/calc_GEQ.h"

using namespace ORVANE;

namespace {

// |H(e^jw)| in dB, evaluated as complex polynomials.
double magnitudeDb(const EQ_COEF_DBL& c, double f, double fs) {
    // z1 is a delay of one sample at frequency f, a point on the unit circle; its square is the
    // delay of two.
    const std::complex<double> z1 = std::polar(1.0, -2.0 * M_PI * f / fs);
    const std::complex<double> z2 = z1 * z1;
    const std::complex<double> num = (double)c.coef[4] + (double)c.coef[3] * z1 + (double)c.coef[2] * z2;
    // The feedback terms coef[1] and coef[0] are stored with the sign for adding in the recursion,
    // hence the minus here. The feedforward terms run from coef[4] for no delay down to coef[2],
    // so {0, 0, 0, 0, 1} gives 0 dB.
    const std::complex<double> den = 1.0 - (double)c.coef[1] * z1 - (double)c.coef[0] * z2;
    return 20.0 * log10(std::abs(num) / std::abs(den));
}

}  // namespace

TEST(GEQMathsTest, BandQFollowsTheGainMagnitude) {
    struct Case {
        float gain;
        float q;
    };
    // The upper end of a step belongs to it: 1.0 still gives 4.5 while 1.1 gives 5.0, and 18.0
    // gives 9 while 18.1 gives 10. Boost and cut share a Q, which lets them mirror each other.
    const Case cases[] = {{1.0f, 4.5f},  {-1.0f, 4.5f}, {1.1f, 5.0f},  {-1.1f, 5.0f}, {3.5f, 5.0f},
                          {3.6f, 5.6f},  {6.0f, 5.6f},  {8.5f, 6.3f},  {16.0f, 7.0f}, {17.0f, 8.0f},
                          {18.0f, 9.0f}, {-18.0f, 9.0f}, {18.1f, 10.0f}, {-18.1f, 10.0f}};
    calc_GEQ calc(48000, 31);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gain);
        EXPECT_EQ(calc_GEQ::qForGain(c.gain), c.q);
        // The designed band is the peaking filter at that Q.
        T_FILTER_PRM prm{0.0f, c.gain, 0.0f, 0};
        EQ_COEF_DBL got{}, want{};
        // Apart from the gain, prm holds zeros. Its frequency and Q must therefore come from the
        // band index and from the gain, not from the record.
        ASSERT_EQ(calc.calcCoefFor1Band(got, prm, 17), 0);
        (void)calcBiquadCoef(&want, 48000, 0, c.q, c.gain, calc_GEQ::bandFrequency(17));
        // Exact equality is meant: both sides should pass the same numbers through the same
        // formula.
        for (int k = 0; k < 5; ++k) EXPECT_EQ(got.coef[k], want.coef[k]) << k;
    }
}

TEST(GEQMathsTest, SnapshotMapsToBandsAndFlatBandsAreUnity) {
    calc_GEQ calc(48000, 31);
    calc_GEQ::EqMemoryData in{};
    in.on = 1;
    in.band[5].gain = -1250;
    in.band[5].gainScale = 100;
    in.band[6].gain = 700;
    in.band[6].gainScale = 0;  // no scale: 0 dB
    T_FILTER_PRMS<31> prms{};
    ASSERT_EQ(calc.doParamUpdate(prms, in), 0);
    EXPECT_EQ(prms.on, 1u);
    // The stored gain is an integer with its own divisor: -1250 / 100 = -12.5 dB.
    EXPECT_FLOAT_EQ(prms.prm[5].gain, -12.5f);
    EXPECT_EQ(prms.prm[6].gain, 0.0f);
    // The centres are exact tenths of a decade around 1000 Hz at band 17, not the rounded names:
    // band 0 is 1000 x 10^-1.7 = 19.95 and band 30 is 1000 x 10^1.3 = 19952.6.
    EXPECT_NEAR(prms.prm[0].frequency, 19.95f, 0.01f);
    EXPECT_FLOAT_EQ(prms.prm[17].frequency, 1000.0f);
    EXPECT_NEAR(prms.prm[30].frequency, 19952.6f, 0.1f);
    T_FILTER_COEFS<31> coefs{};
    ASSERT_EQ(calc.calcCoef(coefs, prms), 0);
    const float unity[5] = {0, 0, 0, 0, 1};
    // Band 6 belongs here although its raw gain is 700: without a scale it counts as 0 dB and gets
    // the unity record like the untouched bands.
    for (int band : {0, 6, 30}) {
        for (int k = 0; k < 5; ++k) EXPECT_EQ(coefs.coef[band].coef[k], unity[k]) << band << " " << k;
    }
    EXPECT_NE(coefs.coef[5].coef[4], 1.0f);
    // A missing output record is reported as -1 and not written through.
    EXPECT_EQ(calcBiquadCoef(nullptr, 48000, 0, 1, 1, 1000), -1);
}

TEST(GEQMathsTest, BoostAndCutOfTheSameBandCancel) {
    EQ_COEF_DBL up{}, down{};
    (void)calcBiquadCoef(&up, 48000, 0, 2.0, 6.0, 1000.0);
    (void)calcBiquadCoef(&down, 48000, 0, 2.0, -6.0, 1000.0);
    // The frequency grows by 5 percent a step, which spaces the checks evenly on a logarithmic
    // axis. At each one the cut has to be the exact inverse of the boost.
    for (double f = 20.0; f <= 20000.0; f *= 1.05) {
        EXPECT_NEAR(magnitudeDb(up, f, 48000) + magnitudeDb(down, f, 48000), 0.0, 1e-4) << f;
    }
    EXPECT_NEAR(magnitudeDb(up, 1000.0, 48000), 6.0, 1e-3);
}

TEST(GEQMathsTest, CurvesMatchTheCoefficientsOnTheGrid) {
    calc_GEQ calc(48000, 31);
    calc_GEQ::EqMemoryData in{};
    // Each pair is a band and its gain in hundredths of a dB, so {10, -1500} is a cut of 15 dB.
    const int gains[4][2] = {{2, 600}, {10, -1500}, {17, 1200}, {29, -300}};
    for (const auto& g : gains) {
        in.band[g[0]].gain = g[1];
        in.band[g[0]].gainScale = 100;
    }
    // The remaining bands get a valid scale too, so they are flat because their gain is 0 and not
    // because the scale is missing.
    for (auto& b : in.band) b.gainScale = 100;
    T_FILTER_PRMS<31> prms{};
    T_FILTER_COEFS<31> coefs{};
    (void)calc.doParamUpdate(prms, in);
    (void)calc.calcCoef(coefs, prms);
    EqResponseCurves<31> curves;
    // 541 points make 540 equal logarithmic steps from 20 Hz to 20 kHz, 180 to a decade. The
    // stride of 1 keeps every point.
    ASSERT_EQ(curves.setPointNum(541, 1), 0);
    EXPECT_EQ(curves.baseFrequencies.front(), 20.0);
    EXPECT_EQ(curves.baseFrequencies.back(), 20000.0);
    ASSERT_EQ(curves.updateFrequencies(prms.prm, 31), 0);
    ASSERT_EQ(curves.pointCount, 541u);
    ASSERT_EQ(curves.calcResponse(prms.prm, coefs.coef, 31, 48000), 0);
    for (const auto& g : gains) {
        const unsigned band = (unsigned)g[0];
        // Finds the first grid point at or above the band's centre. That point holds the set gain
        // itself, so it is left out of the comparison with the computed magnitude.
        unsigned pinned = 0;
        while (curves.frequencies[pinned] < prms.prm[band].frequency) ++pinned;
        for (uint32_t j = 0; j < curves.pointCount; ++j) {
            if (j == pinned) {
                EXPECT_EQ(curves.curves[band][j], prms.prm[band].gain) << "the peak is pinned to the set gain";
                continue;
            }
            ASSERT_NEAR(curves.curves[band][j], magnitudeDb(coefs.coef[band], curves.frequencies[j], 48000), 1e-4)
                << band << " at " << curves.frequencies[j];
        }
    }
    for (uint32_t j = 0; j < curves.pointCount; j += 37) {
        double sum = 0;
        for (unsigned i = 0; i < 31; ++i) sum += curves.curves[i][j];
        // The entry after the 31 bands is the total. Gains in dB add up because the filters run in
        // series.
        EXPECT_DOUBLE_EQ(curves.curves[31][j], sum);
    }
    EXPECT_EQ(curves.curves[0][100], 0.0) << "a flat band is drawn flat";
    EqResponseCurves<31> tooFew;
    EXPECT_EQ(tooFew.setPointNum(1, 1), (kerr_t)0x80000000u);
    // The refused point count leaves no grid behind, so the next step has to fail as well instead
    // of working on nothing.
    EXPECT_EQ(tooFew.updateFrequencies(prms.prm, 31), (kerr_t)0x80000000u);
}

TEST(GEQMathsTest, CoarseGridKeepsARunAtEachFilter) {
    EqResponseCurves<1> curves;
    ASSERT_EQ(curves.setPointNum(541, 4), 0);
    T_FILTER_PRM f{1000.0f, 6.0f, 2.0f, 0};
    ASSERT_EQ(curves.updateFrequencies(&f, 1), 0);
    const double logr = log10(pow(1000.0, 1.0 / 540));
    // Cuts the filter's place on the fine grid to a whole index: 1.699 x 180 = 305.8 gives 305.
    const unsigned bin = (unsigned)(log10(1000.0 / 20.0) / logr);
    std::vector<double> want;
    // The expected list has full runs of four at the start, at the filter and at the end, with
    // each fourth point in between: 0 to 3, then 4, 8 up to 304, then 305 to 308.
    for (unsigned k = 0; k < 4; ++k) want.push_back(k);
    for (unsigned k = 4; k < bin; k += 4) want.push_back(k);
    for (unsigned k = bin; k < bin + 4; ++k) want.push_back(k);
    // The coarse steps restart after the run at the filter and not on multiples of four: 309, 313
    // up to 533. The final run, 537 to 540, ends exactly on the last point.
    unsigned next = bin + 4;
    while (next < 537) want.push_back(next), next += 4;
    for (unsigned k = 537; k < 541; ++k) want.push_back(k);
    EXPECT_EQ(curves.indices, want);
}

TEST(PanelLEDAccessorTest, NamedAndUserKeyLampsLiveInConsoleStatus) {
    mmsfunctest::Console console(mmsfunctest::Descriptors::Installed, {"ConsoleStatus"});
    auto read = [&](const char* path, unsigned b, unsigned k) {
        MMSFUNC::MMSAddress a(&console.collection, 17, "ConsoleStatus", path);
        (void)a.setChVector(0, b, k, 0, 0);
        return a.getValue().toInt32();
    };
    ORVANE::panelLEDStatus state = 7;
    struct Case {
        const char* name;
        unsigned state;
        uint8_t bank;
        const char* path;
        unsigned b, k;
    };
    // The letter picks the key index, C being 2, and the bank picks the first index. The rows for
    // C in banks 0 and 1 use different values so that a mix-up of banks would show.
    const Case cases[] = {{"Shift", 1, 0, "PanelLEDState/Shift", 0, 0},
                          {"Shift", 0, 0, "PanelLEDState/Shift", 0, 0},
                          {"UserDefinedKeyC", 9, 0, "PanelLEDState/Bank/UserDefinedKey", 0, 2},
                          {"UserDefinedKeyC", 3, 1, "PanelLEDState/Bank/UserDefinedKey", 1, 2},
                          {"UserDefinedKeyA", 2, 1, "PanelLEDState/Bank/UserDefinedKey", 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OrvaneHUILEDAccessor::setLEDStatus(c.name, c.state, c.bank), 0);
        EXPECT_EQ(read(c.path, c.b, c.k), (int)c.state);
        EXPECT_EQ(OrvaneHUILEDAccessor::getLEDStatus(c.name, state, c.bank), 0);
        EXPECT_EQ(state, c.state);
    }
    // A letter beyond F names no key: nothing is written, nothing fails.
    EXPECT_EQ(OrvaneHUILEDAccessor::setLEDStatus("UserDefinedKeyG", 5, 0), 0);
    // 5 occurs nowhere in the table above, so finding it in any of the six keys would mean the
    // unknown letter had been written somewhere.
    for (unsigned k = 0; k < 6; ++k) EXPECT_NE(read("PanelLEDState/Bank/UserDefinedKey", 0, k), 5);
    EXPECT_EQ(OrvaneHUILEDAccessor::getLEDStatus("NoSuchLamp", state, 0), 0);
    // The variable still held 2 from the last case, so the 0 was put there by the call: an unknown
    // lamp reads as off.
    EXPECT_EQ(state, 0u);
}
