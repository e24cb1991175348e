// The statistics engine: what one write feeds into its rule's targets while
// collecting, and the collecting state itself.
#include <gtest/gtest.h>

#include <vector>

#include "v2i_fixture.h"

using namespace v2itest;

namespace {

struct StatWrite {
    uint32_t index, i1, i2;
    KVariant value;
};

struct StatExpect {
    uint32_t index, i1, i2;
    int value;
};

struct StatCase {
    const char* name;
    std::vector<StatWrite> writes;
    std::vector<StatExpect> expects;
};

}  // namespace

TEST(V2iStatistics, FeedsTheTargetsOfEachRuleWhileCollecting) {
    const std::vector<StatCase> cases = {
        {"temperature class",
         {{kIntTemp, 0, 0, KVariant(4000)}},
         {{kIntTempFreqDist, 0, 4, 1}, {kIntTemp, 0, 0, 4000}}},
        {"temperature clamped into the top class",
         {{kIntTemp, 0, 0, KVariant(25000)}},
         {{kIntTempFreqDist, 0, 7, 1}, {kIntTempFreqDist, 0, 4, 0}}},
        {"latest up-time raises the longest",
         {{kUpTimeLatest, 0, 0, KVariant(3600u)}},
         {{kUpTimeLatest, 0, 0, 3600}, {kUpTimeLongest, 0, 0, 3600}}},
        {"longest is not lowered",
         {{kUpTimeLatest, 0, 0, KVariant(3600u)}, {kUpTimeLatest, 0, 0, KVariant(100u)}},
         {{kUpTimeLatest, 0, 0, 100}, {kUpTimeLongest, 0, 0, 3600}}},
        {"up-time classes",
         {{kUpTimeUnnamed, 0, 0, KVariant(40000u)},
          {kUpTimeUnnamed, 0, 0, KVariant(50000u)},
          {kUpTimeUnnamed, 0, 0, KVariant(90000u)}},
         {{kUpTimeFreqDist, 0, 0, 1},
          {kUpTimeFreqDist, 0, 1, 1},
          {kUpTimeFreqDist, 0, 2, 1},
          {kUpTimeFreqDist, 0, 3, 0}}},
        {"fader odometer adds up",
         {{kFaderOdometer, 3, 0, KVariant(12u)}, {kFaderOdometer, 3, 0, KVariant(12u)}},
         {{kFaderOdometer, 3, 0, 24}, {kFaderOdometer, 2, 0, 0}}},
        {"each clock-mute write counts",
         {{kClockMute, 0, 0, KVariant(0u)}, {kClockMute, 0, 0, KVariant(1u)}, {kClockMute, 0, 0, KVariant(1u)}},
         {{kDanteMuted, 0, 0, 3}}},
        {"clock offset classes",
         {{kFreqOffset, 0, 0, KVariant(-40)}, {kFreqOffset, 0, 0, KVariant(5)}, {kFreqOffset, 0, 0, KVariant(6)}},
         {{kDanteFreqOffset, 0, 0, 1}, {kDanteFreqOffset, 0, 4, 1}, {kDanteFreqOffset, 0, 5, 1}}},
        {"power-on count is a latest value", {{kOnCount, 0, 0, KVariant(7u)}}, {{kOnCount, 0, 0, 7}}},
    };
    for (const StatCase& c : cases) {
        auto store = makeStore();
        ASSERT_EQ(0, store->startStatistics());
        for (const StatWrite& w : c.writes)
            EXPECT_EQ(0, store->setV2iParameter(255, w.index, w.i1, w.i2, w.value)) << c.name;
        for (const StatExpect& e : c.expects)
            EXPECT_EQ(e.value, blockValue(store->getParameterDataBlock(255, e.index), e.i1, e.i2))
                << c.name << ": row " << e.index << " (" << e.i1 << ", " << e.i2 << ")";
    }
}

TEST(V2iStatistics, CountsGrowPastTheRowMaximum) {
    auto store = makeStore();
    ASSERT_EQ(0, store->getParameterDataBlock(255, kDanteMuted)->set(0, 0, 0, KVariant(255u)));
    ASSERT_EQ(0, store->startStatistics());
    ASSERT_EQ(0, store->setV2iParameter(255, kClockMute, 0, 0, KVariant(2u)));
    EXPECT_EQ(256, blockValue(store->getParameterDataBlock(255, kDanteMuted)));
}

TEST(V2iStatistics, NotCollectingStoresTheWrittenValue) {
    auto store = makeStore();
    ASSERT_EQ(0, store->setV2iParameter(255, kFaderOdometer, 3, 0, KVariant(12u)));
    ASSERT_EQ(0, store->setV2iParameter(255, kFaderOdometer, 3, 0, KVariant(12u)));
    EXPECT_EQ(12, readInt(*store, 255, kFaderOdometer, 3, 0));
    ASSERT_EQ(0, store->setV2iParameter(255, kClockMute, 0, 0, KVariant(1u)));
    EXPECT_EQ(0, readInt(*store, 255, kDanteMuted));
    ASSERT_EQ(0, store->setV2iParameter(255, kOnCount, 0, 0, KVariant(7u)));
    EXPECT_EQ(7, readInt(*store, 255, kOnCount));
}

TEST(V2iStatistics, StartAndStopMoveBetweenCollectingAndStopped) {
    auto store = makeStore();
    EXPECT_FALSE(store->isStatisticsCollecting());
    EXPECT_EQ(0, store->stopStatistics());
    EXPECT_EQ((uint32_t)V2I::V2iParameterInfo::STATUS_ALLOCATED, store->getStatus());
    EXPECT_EQ(0, store->startStatistics());
    EXPECT_EQ(0, store->startStatistics());
    EXPECT_TRUE(store->isStatisticsCollecting());
    EXPECT_EQ(0, store->stopStatistics());
    EXPECT_EQ(0, store->stopStatistics());
    EXPECT_EQ((uint32_t)V2I::V2iParameterInfo::STATUS_STOPPED, store->getStatus());
    EXPECT_EQ(0, store->startStatistics());
    EXPECT_TRUE(store->isStatisticsCollecting());
}

TEST(V2iStatistics, AValueInNoClassIsNotCounted) {
    auto store = makeStore();
    ASSERT_EQ(0, store->startStatistics());
    // An unsigned up-time class table read with a float: no class holds it.
    EXPECT_EQ(kFail, store->setV2iParameter(255, kUpTimeUnnamed, 0, 0, KVariant(1.5f)));
    for (uint32_t k = 0; k < 4; ++k) EXPECT_EQ(0, readInt(*store, 255, kUpTimeFreqDist, 0, k));
}
