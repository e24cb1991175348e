// The channel EQ rebuilt for drawing: categories without filters, the
// pass-filter slopes, bands a category lacks, outer bands switched to pass
// filters; and the response grid with NaN frequencies and overlapping runs.
#include <gtest/gtest.h>

#include <math.h>
#include <string.h>

#include <set>

#include "OrvaneGUI/Common/SelChModule/EqResponseCurves.h"
#include "OrvaneGUI/Common/SelChModule/calc_EQ.h"

using namespace ORVANE;

namespace {

calc_EQ::EqMemoryData peqSnapshot() {
    calc_EQ::EqMemoryData in{};
    in.on = 1;
    for (auto& f : in.filter) {
        f.frequency = 10000;  // 1 kHz in tenths
        f.frequencyScale = 10;
        f.gain = 600;
        f.gainScale = 100;
        f.q = 2000;
        f.qScale = 1000;
        f.on = 1;
        f.slope = 12;
    }
    return in;
}

}  // namespace

TEST(PeqMaths, CategoryAboveFifteenWritesNothing) {
    calc_EQ calc(48000, 4);
    T_FILTER_PRMS<6> out;
    memset(&out, 0xA5, sizeof out);
    T_FILTER_PRMS<6> before = out;
    EXPECT_EQ(calc.doParamUpdate(out, (OrvaneChInfo::ChCategory)16, peqSnapshot()), (kerr_t)0x80000000u);
    EXPECT_EQ(memcmp(&out, &before, sizeof out), 0);
    EXPECT_EQ(calc_EQ(48000, 9).bands(), 4u);
}

TEST(PeqMaths, HighPassSlopesOnInputChannels) {
    const struct {
        unsigned category, slope, on;
        unsigned type;  // ignored when gain is 0 by a refused slope
        float q, gain;
    } kCases[] = {
        {3, 6, 1, 7, 0.707106f, 1.0f},   {3, 12, 1, 5, 0.707106f, 1.0f}, {3, 18, 1, 7, 0.707106f, 1.0f},
        {4, 24, 1, 5, 0.5411961f, 1.0f}, {3, 12, 0, 5, 0.707106f, 0.0f}, {3, 30, 1, 99, 0.0f, 0.0f},
        {9, 12, 1, 99, 0.0f, 0.0f},  // no high-pass on an AUX
    };
    calc_EQ calc(48000, 4);
    for (const auto& c : kCases) {
        calc_EQ::EqMemoryData in = peqSnapshot();
        in.filter[calc_EQ::SLOT_HPF].slope = c.slope;
        in.filter[calc_EQ::SLOT_HPF].on = c.on;
        T_FILTER_PRMS<6> out{};
        ASSERT_EQ(calc.doParamUpdate(out, (OrvaneChInfo::ChCategory)c.category, in), 0);
        const T_FILTER_PRM& hpf = out.prm[calc_EQ::SLOT_HPF];
        SCOPED_TRACE(testing::Message() << "category " << c.category << " slope " << c.slope);
        EXPECT_EQ(hpf.gain, c.gain);
        if (c.type == 99) continue;
        EXPECT_EQ(hpf.type, c.type);
        EXPECT_EQ(hpf.q, c.q);
        EXPECT_EQ(hpf.frequency, 1000.0f);
    }
}

TEST(PeqMaths, BandsByCategoryAndPassFilterModes) {
    calc_EQ calc(48000, 4);
    // Input extension: the middle bands are absent, the outer ones mapped.
    calc_EQ::EqMemoryData in = peqSnapshot();
    in.filter[calc_EQ::SLOT_BAND_L].type = 1;
    in.filter[calc_EQ::SLOT_BAND_H].type = 1;
    T_FILTER_PRMS<6> out{};
    ASSERT_EQ(calc.doParamUpdate(out, OrvaneChInfo::CH_CAT_INPUT_EXT, in), 0);
    EXPECT_EQ(out.prm[calc_EQ::SLOT_BAND_LM].gain, 0.0f);
    EXPECT_EQ(out.prm[calc_EQ::SLOT_BAND_HM].gain, 0.0f);
    EXPECT_EQ(out.prm[calc_EQ::SLOT_BAND_L].type, 2u) << "low shelf";
    EXPECT_EQ(out.prm[calc_EQ::SLOT_BAND_H].type, 3u) << "high shelf";
    EXPECT_EQ(out.prm[calc_EQ::SLOT_BAND_L].gain, 6.0f);
    EXPECT_EQ(out.prm[calc_EQ::SLOT_BAND_L].q, 2.0f);
    EXPECT_EQ(out.on, 1u);

    // SUB: the low band as a high-pass, switched by its own on word; the
    // low-pass only at 6 and 12 dB.
    const struct {
        unsigned on, slope;
        float bandGain, lpfGain;
        unsigned lpfType;
    } kSub[] = {{1, 12, 1.0f, 1.0f, 4}, {0, 6, 0.0f, 0.0f, 6}, {1, 18, 1.0f, 0.0f, 0}, {1, 24, 1.0f, 0.0f, 0}};
    for (const auto& c : kSub) {
        in = peqSnapshot();
        in.filter[calc_EQ::SLOT_BAND_L].type = 2;
        in.filter[calc_EQ::SLOT_BAND_L].on = c.on;
        in.filter[calc_EQ::SLOT_LPF].on = c.on;
        in.filter[calc_EQ::SLOT_LPF].slope = c.slope;
        out = T_FILTER_PRMS<6>{};
        ASSERT_EQ(calc.doParamUpdate(out, OrvaneChInfo::CH_CAT_SUB, in), 0);
        SCOPED_TRACE(testing::Message() << "on " << c.on << " slope " << c.slope);
        const T_FILTER_PRM& low = out.prm[calc_EQ::SLOT_BAND_L];
        EXPECT_EQ(low.type, 5u);
        EXPECT_EQ(low.q, 0.707106f);
        EXPECT_EQ(low.gain, c.bandGain);
        EXPECT_EQ(out.prm[calc_EQ::SLOT_LPF].gain, c.lpfGain) << "18 and 24 dB are off";
        if (c.lpfType != 0) EXPECT_EQ(out.prm[calc_EQ::SLOT_LPF].type, c.lpfType);
        EXPECT_EQ(out.prm[calc_EQ::SLOT_HPF].gain, 0.0f) << "no high-pass on a SUB";
    }

    // A zero scale puts a band at 20 Hz; no bands at all on a DCA.
    in = peqSnapshot();
    in.filter[calc_EQ::SLOT_BAND_LM].frequencyScale = 0;
    ASSERT_EQ(calc.doParamUpdate(out, OrvaneChInfo::CH_CAT_AUX, in), 0);
    EXPECT_EQ(out.prm[calc_EQ::SLOT_BAND_LM].frequency, 20.0f);
    ASSERT_EQ(calc.doParamUpdate(out, OrvaneChInfo::CH_CAT_DCA, peqSnapshot()), 0);
    for (unsigned s = 0; s < 6; ++s) EXPECT_EQ(out.prm[s].gain, 0.0f) << s;
    T_FILTER_COEFS<6> coefs{};
    ASSERT_EQ(calc.calcCoef(coefs, out), 0);
    EXPECT_EQ(coefs.coef[calc_EQ::SLOT_BAND_L].coef[4], 1.0f) << "a flat peaking band is the unity record";
}

TEST(PeqMaths, GridSkipsUnusableFrequenciesAndKeepsOverlappingRuns) {
    // NaN and negative frequencies have no bin: the grid is the plain one.
    EqResponseCurves<2> plain, odd;
    ASSERT_EQ(plain.setPointNum(422, 3), 0);
    ASSERT_EQ(odd.setPointNum(422, 3), 0);
    T_FILTER_PRM none[2] = {};
    ASSERT_EQ(plain.updateFrequencies(none, 2), 0);
    T_FILTER_PRM bad[2] = {{std::nanf(""), 1.0f, 1.0f, 0}, {-100.0f, 1.0f, 1.0f, 0}};
    ASSERT_EQ(odd.updateFrequencies(bad, 2), 0);
    EXPECT_EQ(odd.indices, plain.indices);

    // Two filters one bin apart: both runs whole, ascending, each base
    // point once.
    EqResponseCurves<2> curves;
    ASSERT_EQ(curves.setPointNum(422, 3), 0);
    const double r = pow(1000.0, 1.0 / 421);
    const unsigned bin = 200;
    T_FILTER_PRM two[2] = {{(float)(20.0 * pow(r, bin + 0.5)), 1.0f, 1.0f, 0},
                           {(float)(20.0 * pow(r, bin + 1.5)), 1.0f, 1.0f, 0}};
    ASSERT_EQ(curves.updateFrequencies(two, 2), 0);
    std::set<double> seen;
    for (size_t i = 0; i < curves.indices.size(); ++i) {
        if (i > 0) ASSERT_LT(curves.indices[i - 1], curves.indices[i]) << "at " << i;
        seen.insert(curves.indices[i]);
    }
    for (unsigned k = bin; k < bin + 4; ++k) EXPECT_EQ(seen.count(k), 1u) << "base point " << k;
    EXPECT_EQ(curves.pointCount, curves.indices.size());
    EXPECT_EQ(curves.curves[0].size(), curves.pointCount);
}
