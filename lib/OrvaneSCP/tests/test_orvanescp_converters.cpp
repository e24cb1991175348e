// The sub-address converters: every class's counts and range on the
// product in use, the array conversions and the candidate rules of the mix
// buses and EQ bands.
#include <gtest/gtest.h>

#include <string>

#include "orvanescp_fixture.h"

namespace orvanescptest {
namespace {

using namespace ORVANE;
using namespace ORVANE::scpobjects;

// Checks the sub-address converters on their own, with plain arrays in place of the store. A test
// first fixes the product, because the counts and ranges a converter reports follow from it. It
// then asks for counts, probes the indices at and just past the end, and sends pairs through
// scp2mms and back through mms2scp. The candidate passed along says which of several store paths
// is meant, so the same stored index can stand for different SCP indices. This value is the
// failure result of both conversions.
constexpr int32_t kConvFail = (int32_t)0x80000000;

struct ConverterCase {
    const char* name;
    SCPMMS::ISubAddressConverter* converter;
    // Both must be at least 1: the loop takes xnum - 1 and ynum - 1 on unsigned values, and 0
    // would wrap to 4294967295.
    uint32_t xnum, ynum;
    // The candidate under which the last Y is valid (the EQ bands' high band
    // is the third path).
    uint32_t lastYCandidate;
    // A single converter tests its own axis only.
    bool single;
};

class Converters : public ::testing::Test {
protected:
    void SetUp() override { setProduct(PRODUCT_RV8); }
    // Derived fixtures that override SetUp alone still get RV8 put back here, so a test on another
    // product does not change the next one.
    void TearDown() override { setProduct(PRODUCT_RV8); }
};

// RV8: 16 inputs, 2 stereo inputs, 4 FX returns, 6 mixes and no extension,
// 2 matrices, 2 stereo buses, 2 FX buses, 2 monitor channels (one pair).
TEST_F(Converters, EveryClassCountsAndBoundsItsIndicesOnTheProductInUse) {
    // These three are built here with the axis they serve. The table below keeps their addresses,
    // so they have to live as long as the loop.
    SCPSubAddressConverter_FxBus fxBus(SCPSubAddressConverterBase::TYPE_X);
    SCPSubAddressConverter_Cue cue(SCPSubAddressConverterBase::TYPE_X);
    SCPSubAddressConverter_PEQBandParam band(SCPSubAddressConverterBase::TYPE_Y);
    // The send rows combine the counts of their two sides: 16 inputs and 6 mixes make InChToMix 16
    // by 6.
    const ConverterCase cases[] = {
        {"InputChannel", &converter_InputChannel, 16, 1, 0, true},
        {"StInChannel", &converter_StInChannel, 2, 1, 0, true},
        {"FxRtnChannel", &converter_FxRtnChannel, 4, 1, 0, true},
        {"MixChannel", &converter_MixChannel, 6, 1, 0, true},
        {"Matrix", &converter_Matrix, 2, 1, 0, true},
        {"FxBus", &fxBus, 2, 1, 0, true},
        {"Stereo", &converter_Stereo, 2, 1, 0, true},
        {"Cue", &cue, 1, 1, 0, true},
        {"Monitor", &converter_Monitor, 1, 1, 0, true},
        {"InputChLink", &converter_InputChLink, 9, 1, 0, true},
        {"PEQBandParam(Y)", &band, 1, 4, 2, true},
        {"DantePort", &converter_DantePort, 16, 1, 0, true},
        {"InChToFx", &converter_InChToFx, 16, 2, 0, false},
        {"InChToMix", &converter_InChToMix, 16, 6, 0, false},
        {"InChToMtrx", &converter_InChToMtrx, 16, 2, 0, false},
        {"StInChToFx", &converter_StInChToFx, 2, 2, 0, false},
        {"StInChToMix", &converter_StInChToMix, 2, 6, 0, false},
        {"StInChToMtrx", &converter_StInChToMtrx, 2, 2, 0, false},
        {"FxRtnChToFx", &converter_FxRtnChToFx, 4, 2, 0, false},
        {"FxRtnChToMix", &converter_FxRtnChToMix, 4, 6, 0, false},
        {"FxRtnChToMtrx", &converter_FxRtnChToMtrx, 4, 2, 0, false},
        {"MixToMatrix", &converter_MixToMatrix, 6, 2, 0, false},
        {"StToMtrx", &converter_StToMtrx, 2, 2, 0, false},
        {"StToFx", &converter_StToFx, 2, 2, 0, false},
        {"InputChLinkToMix", &converter_InputChLinkToMix, 9, 6, 0, false},
        {"InputChLinkToMatrix", &converter_InputChLinkToMatrix, 9, 2, 0, false},
        {"InputChLinkToFx", &converter_InputChLinkToFx, 9, 2, 0, false},
        {"PEQBandParamMix", &converter_PEQBandParamMix, 6, 4, 2, false},
        {"PEQBandParamMatrix", &converter_PEQBandParamMatrix, 2, 4, 2, false},
        {"InChToCue", &converter_InChToCue, 16, 1, 0, false},
        {"StInChToCue", &converter_StInChToCue, 2, 1, 0, false},
        {"FxRtnChToCue", &converter_FxRtnChToCue, 4, 1, 0, false},
        {"MixToCue", &converter_MixToCue, 6, 1, 0, false},
        {"MtrxToCue", &converter_MtrxToCue, 2, 1, 0, false},
        {"StToCue", &converter_StToCue, 2, 1, 0, false},
        {"FxBusToCue", &converter_FxBusToCue, 2, 1, 0, false},
        {"MixToMonitor", &converter_MixToMonitor, 6, 1, 0, false},
        {"MtrxToMonitor", &converter_MtrxToMonitor, 2, 1, 0, false},
        {"StToMonitor", &converter_StToMonitor, 2, 1, 0, false},
    };
    for (const ConverterCase& c : cases) {
        SCOPED_TRACE(c.name);
        SCPMMS::ISubAddressConverter& conv = *c.converter;
        EXPECT_EQ(conv.getXNum(0), c.xnum);
        EXPECT_EQ(conv.getYNum(0), c.ynum);
        // Rows whose last Y lies on another path are let through here whatever the answer. Band 0
        // of the matrix EQ is tested in EqBandsSplitOverThreePaths.
        EXPECT_TRUE(conv.isValid(0, 0, 0) || c.lastYCandidate != 0);
        EXPECT_TRUE(conv.isValid(c.xnum - 1, c.ynum - 1, c.lastYCandidate));
        // False for the band row alone: it is single with 4 Y values, so Y is its own axis and an
        // X past the end proves nothing.
        const bool testsX = !c.single || c.ynum == 1;
        // An index past the end must be refused on all three candidates, not just on the one that
        // holds the last valid index.
        for (uint32_t candidate = 0; candidate < 3; ++candidate) {
            if (testsX) EXPECT_FALSE(conv.isValid(c.xnum, 0, candidate)) << candidate;
            if (!c.single) EXPECT_FALSE(conv.isValid(0, c.ynum, candidate)) << candidate;
        }
        // Through the array: X on level 0, Y on level 1, and back.
        uint32_t index[5] = {};
        // InChToMix, for example, converts input 15 and mix 5 here. The EQ rows need their
        // candidate both ways, because band 3 is stored as 0 on the third path.
        ASSERT_EQ(conv.scp2mms(index, 5, 0, c.xnum - 1, 1, c.ynum - 1, c.lastYCandidate), 0);
        // 99 is above all counts in the table, so a result that was never written shows up.
        uint32_t x = 99, y = 99;
        ASSERT_EQ(conv.mms2scp(x, y, index, 5, 0, 1, c.lastYCandidate), 0);
        EXPECT_EQ(x, c.xnum - 1);
        EXPECT_EQ(y, c.ynum - 1);
        if (testsX) EXPECT_EQ(conv.scp2mms(index, 5, 0, c.xnum, 1, 0, 0), kConvFail);
        // An index without a path level must be 0.
        EXPECT_EQ(conv.scp2mms(index, 5, 0, 0, kNoLevel, 1, c.lastYCandidate), kConvFail);
    }
    // The default converter takes every pair.
    EXPECT_TRUE(converter_Default.isValid(1000, 7, 9));
    // The counts stay 1 by 1 although isValid accepts far larger pairs, so they are no bounds for
    // this converter.
    EXPECT_EQ(converter_Default.getXNum(0), 1u);
    EXPECT_EQ(converter_Default.getYNum(0), 1u);
}

TEST_F(Converters, ArrayConversionWritesOnlyTheLevelsThatExist) {
    // The 7s mark untouched entries: whatever still reads 7 after a call was not written.
    uint32_t index[5] = {7, 7, 7, 7, 7};
    EXPECT_EQ(converter_InputChannel.scp2mms(index, 5, 0, 15, kNoLevel, 0, 0), 0);
    EXPECT_EQ(index[0], 15u);
    EXPECT_EQ(index[1], 7u);
    EXPECT_EQ(converter_InputChannel.scp2mms(index, 5, 0, 16, kNoLevel, 0, 0), kConvFail);
    // No level for Y: only 0 converts.
    EXPECT_EQ(converter_InputChannel.scp2mms(index, 5, 0, 3, kNoLevel, 1, 0), kConvFail);
    // The default converter accepts any pair in isValid and still fails here, so the rule for a
    // missing level is separate from the range test.
    EXPECT_EQ(converter_Default.scp2mms(index, 5, 0, 3, kNoLevel, 1, 0), kConvFail);
    // X on level 3 beyond a count of 2: only the Y entry is written.
    uint32_t pair[5] = {7, 7, 7, 7, 7};
    // The result is 0 although X was dropped, so success does not mean that both indices were
    // stored. Y 1 passes because this converter tests X alone.
    EXPECT_EQ(converter_InputChannel.scp2mms(pair, 2, 3, 4, 1, 1, 0), 0);
    EXPECT_EQ(pair[0], 7u);
    EXPECT_EQ(pair[1], 1u);
    // Entry 3 exists in the array but lies outside the count of 2 handed over, and that count is
    // what must be respected.
    EXPECT_EQ(pair[3], 7u);
    uint32_t two[5] = {7, 7, 7, 7, 7};
    // The same holds for a converter that tests both axes: X 4 and Y 1 are in range, and still
    // just Y is written.
    EXPECT_EQ(converter_InChToMtrx.scp2mms(two, 2, 3, 4, 1, 1, 0), 0);
    EXPECT_EQ(two[0], 7u);
    EXPECT_EQ(two[1], 1u);
    EXPECT_EQ(two[3], 7u);
    // Back from the store: a missing level reads as 0, a missing array fails.
    const uint32_t stored[5] = {5, 6, 0, 0, 0};
    uint32_t x = 9, y = 9;
    EXPECT_EQ(converter_InputChannel.mms2scp(x, y, stored, 5, kNoLevel, 1, 0), 0);
    EXPECT_EQ(x, 0u);
    EXPECT_EQ(y, 6u);
    x = y = 9;
    // The failed call also clears x and y, so a caller that ignores the result sees 0 and not its
    // old 9s.
    EXPECT_EQ(converter_InputChannel.mms2scp(x, y, nullptr, 5, 0, 1, 0), kConvFail);
    EXPECT_EQ(x, 0u);
    EXPECT_EQ(y, 0u);
    EXPECT_EQ(converter_InputChannel.scp2mms(nullptr, 5, 0, 1, 1, 0, 0), kConvFail);
    // A count of 0 is an error, unlike the count of 2 above, which merely skips the levels beyond
    // it.
    EXPECT_EQ(converter_InputChannel.scp2mms(index, 0, 0, 1, 1, 0, 0), kConvFail);
}

TEST_F(Converters, MixCandidatesOnAConsoleWithoutExtension) {
    EXPECT_TRUE(converter_InChToMix.isValid(0, 5, 0));
    // Candidate 1 is the extension's path. RV8 has no extension, so even a mix that exists is
    // refused there, and mix 6 below fails on both paths.
    EXPECT_FALSE(converter_InChToMix.isValid(0, 5, 1));
    EXPECT_FALSE(converter_InChToMix.isValid(0, 6, 0));
    EXPECT_FALSE(converter_InChToMix.isValid(0, 6, 1));
    EXPECT_EQ(converter_InChToMix.getYNum(0), 6u);
    // One monitor pair; the cue bus is one index.
    EXPECT_TRUE(converter_MtrxToMonitor.isValid(1, 0, 0));
    // The two monitor channels form one pair and share index 0, so index 1 is already past the
    // end.
    EXPECT_FALSE(converter_MtrxToMonitor.isValid(0, 1, 0));
    EXPECT_EQ(converter_MtrxToMonitor.getYNum(0), 1u);
    EXPECT_FALSE(converter_InChToCue.isValid(0, 1, 0));
    EXPECT_EQ(converter_InChToCue.getYNum(0), 1u);
    EXPECT_TRUE(converter_InputChLink.isValid(8, 0, 0));
    EXPECT_FALSE(converter_InputChLink.isValid(9, 0, 0));
    EXPECT_TRUE(converter_DantePort.isValid(15, 0, 0));
    EXPECT_FALSE(converter_DantePort.isValid(16, 0, 0));
}

TEST_F(Converters, EqBandsSplitOverThreePaths) {
    // The two middle bands share the second path and are stored as band - 1, so band 2 becomes 1.
    // Bands 0 and 3 have a path to themselves and are stored as 0.
    const struct {
        uint32_t band, candidate, stored;
    } cases[] = {{0, 0, 0}, {1, 1, 0}, {2, 1, 1}, {3, 2, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.band);
        // Runs to 3, one past the last path, which no band may accept.
        for (uint32_t candidate = 0; candidate < 4; ++candidate)
            EXPECT_EQ(converter_PEQBandParamMatrix.isValid(1, c.band, candidate), candidate == c.candidate);
        uint32_t index[5] = {};
        ASSERT_EQ(converter_PEQBandParamMatrix.scp2mms(index, 5, 0, 1, 3, c.band, c.candidate), 0);
        EXPECT_EQ(index[0], 1u);
        EXPECT_EQ(index[3], c.stored);
        uint32_t x = 9, y = 9;
        ASSERT_EQ(converter_PEQBandParamMatrix.mms2scp(x, y, index, 5, 0, 3, c.candidate), 0);
        EXPECT_EQ(x, 1u);
        EXPECT_EQ(y, c.band);
    }
    uint32_t x = 0, y = 0;
    // This overload takes the stored pair itself instead of an array. Stored 0 on the third path
    // comes back as band 3.
    EXPECT_EQ(converter_PEQBandParamMatrix.mms2scp(x, y, 0, 0, 2), 0);
    EXPECT_EQ(y, 3u);
    // The third path holds a single band, so a stored 1 has no SCP band. Candidate 3 below names
    // no path at all.
    EXPECT_EQ(converter_PEQBandParamMatrix.mms2scp(x, y, 0, 1, 2), kConvFail);
    EXPECT_EQ(converter_PEQBandParamMatrix.mms2scp(x, y, 0, 1, 3), kConvFail);
    // The mix EQ tests X against the AUX range whatever the band.
    EXPECT_TRUE(converter_PEQBandParamMix.isValid(5, 3, 2));
    EXPECT_FALSE(converter_PEQBandParamMix.isValid(6, 3, 2));
}

// Overrides SetUp alone; the inherited TearDown returns to RV8.
class OlderConverters : public Converters {
protected:
    void SetUp() override { setProduct(PRODUCT_ZO5); }
};

// The older family: 8 mixes and 12 in the extension, 4 matrices, no FX bus.
TEST_F(OlderConverters, MixExtensionIsTheSecondPathFromZero) {
    // The count is the sum over both paths, 8 + 12 = 20, whatever single candidate a later call
    // names.
    EXPECT_EQ(converter_MixChannel.getXNum(0), 20u);
    EXPECT_TRUE(converter_MixChannel.isValid(19, 0, 1));
    EXPECT_FALSE(converter_MixChannel.isValid(19, 0, 0));
    EXPECT_FALSE(converter_MixChannel.isValid(20, 0, 1));
    // Mix 7 is the last one of the first path. The second path refuses it, so a mix converts on
    // one path and not on both.
    EXPECT_FALSE(converter_MixChannel.isValid(7, 0, 1));
    uint32_t index[5] = {};
    ASSERT_EQ(converter_MixChannel.scp2mms(index, 5, 0, 19, kNoLevel, 0, 1), 0);
    // 19 - 8 = 11, the last of the 12 extension entries; the way back adds the 8 again.
    EXPECT_EQ(index[0], 11u);
    uint32_t x = 0, y = 0;
    ASSERT_EQ(converter_MixChannel.mms2scp(x, y, index, 5, 0, kNoLevel, 1), 0);
    EXPECT_EQ(x, 19u);
    EXPECT_EQ(converter_MixChannel.scp2mms(index, 5, 0, 19, kNoLevel, 0, 2), kConvFail);
    // Sends from a mix to a matrix convert the mix the same way.
    ASSERT_EQ(converter_MixToMatrix.scp2mms(index, 5, 0, 10, 1, 3, 1), 0);
    // 10 - 8 = 2 for the mix, while matrix 3 is stored unshifted.
    EXPECT_EQ(index[0], 2u);
    EXPECT_EQ(index[1], 3u);
    EXPECT_EQ(converter_MixToMatrix.getYNum(0), 4u);
    // A product without FX buses gives a Y count of 0, and then even the pair 0, 0 is invalid.
    // Code that subtracts 1 from a count has to expect this.
    EXPECT_EQ(converter_InChToFx.getYNum(0), 0u);
    EXPECT_FALSE(converter_InChToFx.isValid(0, 0, 0));
}

}  // namespace
}  // namespace orvanescptest
