// Meter byte conversions and the approximations behind them.
#include <math.h>

#include <gtest/gtest.h>

#include "MeterPool/MeterPool.h"
#include "MeterPool/mtrp_aprx.h"

using namespace METERPOOL;

namespace {

TEST(MeterValues, LinearLevelsToMeterBytes) {
    // 0.5 is -6.02 dB and gives 126 - 6 = 120; 5e-7 is just under -126 dB and gives 0, as do
    // negative levels and NaN.
    const struct {
        float level;
        int byte;
    } cases[] = {{1.0f, 126}, {2.0f, 127}, {0.5f, 120}, {0.3f, 116}, {0.1f, 106}, {1e-6f, 6},
                 {5e-7f, 0},  {0.0f, 0},   {-0.0f, 0},  {-0.5f, 0},  {NAN, 0}};
    for (const auto& c : cases) EXPECT_EQ(linearToMeterData(c.level, 0.0f), c.byte) << c.level;
    // The gain-reduction offset keeps a level just below 0 dB at 0 dB.
    EXPECT_EQ(linearToMeterData(0.9f, -0.08f), 126);
}

TEST(MeterValues, BytesToDecibelsAndDspReadings) {
    EXPECT_EQ(meterDataToDB(126), 0);
    EXPECT_EQ(meterDataToDB(127), 1);
    EXPECT_EQ(meterDataToDB(0), -126);
    EXPECT_EQ(meterDataToDB(200), 1);

    // Level bytes are the reading plus 144, the others the reading plus 126, held within 0 to 127,
    // or 0 to 126 for gain reduction. A reading of -128 gives 0 throughout, although the level sum
    // would be 16.
    const struct {
        int reading, level, m18, gr;
    } cases[] = {{-17, 127, 109, 109}, {-18, 126, 108, 108}, {-127, 17, 0, 0},
                 {-128, 0, 0, 0},      {5, 127, 127, 126},   {-10, 127, 116, 116}};
    for (const auto& c : cases) {
        EXPECT_EQ(dspToMeterData((int8_t)c.reading), c.level) << c.reading;
        EXPECT_EQ(dspToM18MeterData((int8_t)c.reading), c.m18) << c.reading;
        EXPECT_EQ(dspToGRMeterData((int8_t)c.reading), c.gr) << c.reading;
    }
}

TEST(MeterValues, Log10StaysWithinTwoTenThousandthsOfADecibel) {
    // 20 levels spread logarithmically over the meter range.
    for (int i = 0; i < 20; ++i) {
        // Runs from -126 dB to 0 dB in 19 equal steps of about 6.6 dB.
        const double level = 5.0118e-7 * pow(1.0 / 5.0118e-7, i / 19.0);
        const double exact = 20.0 * log10(level);
        const double approx = 20.0 * mtrp_aprx_log10((float)level);
        EXPECT_NEAR(approx, exact, 0.0002) << level;
    }
    // Exact, because both the exponent term and the mantissa fraction are 0.
    EXPECT_EQ(mtrp_aprx_log10(1.0f), 0.0f);
    EXPECT_FLOAT_EQ(mtrp_aprx_log10(0.0f), -37.92976f);
    EXPECT_FLOAT_EQ(mtrp_aprx_ln(0.0f), -87.3365f);
    EXPECT_EQ(mtrp_aprx_ln(-1.0f), 0.0f);
    EXPECT_EQ(mtrp_aprx_ln(INFINITY), 0.0f);
}

TEST(MeterValues, PowersAndExponential) {
    EXPECT_EQ(mtrp_aprx_pow10(0.0f), 1.0f);
    EXPECT_EQ(mtrp_aprx_pow10(2.0f), 100.0f);
    EXPECT_NEAR(mtrp_aprx_pow10(-1.0f), 0.1f, 1e-7f);
    EXPECT_NEAR(mtrp_aprx_pow10(0.5f), 3.1622777f, 2e-5f);
    EXPECT_NEAR(mtrp_aprx_exp(1.0f), 2.7182818f, 2e-5f);
    EXPECT_EQ(mtrp_aprx_exp(0.0f), 1.0f);
    // log10(2) times 10 is 3.0103, so the result is 1000 times 10^0.0103.
    EXPECT_NEAR(mtrp_aprx_pow(2.0f, 10.0f), 1024.0f, 0.05f);
    EXPECT_EQ(mtrp_aprx_pow(0.0f, 2.0f), 0.0f);
    EXPECT_EQ(mtrp_aprx_pow(3.0f, 0.0f), 1.0f);
}

}  // namespace
