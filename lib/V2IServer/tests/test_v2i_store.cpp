// The store's update rules: allocation state, clamping, hold periods per
// reader, unsupported rows, the sensor history with averaging, and the
// texts of the enumerations reported as words.
#include <gtest/gtest.h>

#include "v2i_fixture.h"

using namespace v2itest;
using V2I::V2iParameterInfo;

TEST(V2iStore, EveryValueOperationWaitsForAllocation) {
    V2iParameterInfo store;
    KVariant v(5);
    EXPECT_EQ(kNotAllocated, store.getV2iParameter(255, kIntTemp, 0, 0, v));
    EXPECT_EQ(5, v.toInt32());
    EXPECT_EQ(kNotAllocated, store.setV2iParameter(255, kIntTemp, 0, 0, KVariant(1)));
    EXPECT_EQ(kNotAllocated, store.addV2iFaultStatusHistory(255, kBatteryFault, 0, 0, KVariant(2), eventInfo()));
    V2I::SensorHistoryHeaderInfo header{};
    EXPECT_EQ(kNotAllocated, store.getSensorHistoryInfo(header, 0));
    EXPECT_EQ(kFail, store.startStatistics());
    EXPECT_EQ(kFail, store.stopStatistics());
    uint8_t image[408] = {};
    EXPECT_EQ(kFail, store.importStatisticsData(image, sizeof(image)));
    EXPECT_EQ((uint32_t)V2iParameterInfo::STATUS_NONE, store.getStatus());
}

TEST(V2iStore, ClampsMonitoredValuesToTheRowLimits) {
    struct Case {
        int written, stored;
    } cases[] = {{12000, 10000}, {-4000, -3000}, {4321, 4321}, {10000, 10000}};
    for (const Case& c : cases) {
        auto store = makeStore();
        ASSERT_EQ(0, store->startStatistics());
        ASSERT_EQ(0, store->setV2iParameter(255, kIntTemp, 0, 0, KVariant(c.written)));
        EXPECT_EQ(c.stored, blockValue(store->getParameterDataBlock(0, kIntTemp))) << c.written;
        EXPECT_EQ(c.stored, blockValue(store->getParameterDataBlock(1, kIntTemp))) << c.written;
    }
}

TEST(V2iStore, EachReaderEndsOnlyItsOwnHoldPeriod) {
    auto store = makeStore();
    ASSERT_EQ(0, store->startStatistics());
    for (int v : {3000, 3500, 3200}) ASSERT_EQ(0, store->setV2iParameter(255, kIntTemp, 0, 0, KVariant(v)));
    EXPECT_EQ(3500, readInt(*store, 255, kIntTemp));  // factor 255 never ends a period
    EXPECT_EQ(3500, readInt(*store, 0, kIntTemp));
    V2I::V2iParameterDataBlock* first = store->getParameterDataBlock(0, kIntTemp);
    V2I::V2iParameterDataBlock* second = store->getParameterDataBlock(1, kIntTemp);
    ASSERT_NE(first, second);
    EXPECT_EQ(3200, blockValue(first));
    EXPECT_TRUE(first->isChanged(0, 0));
    EXPECT_EQ(3500, blockValue(second));
    EXPECT_EQ(3500, readInt(*store, 1, kIntTemp));
    EXPECT_EQ(3200, readInt(*store, 1, kIntTemp));
    EXPECT_EQ(3200, readInt(*store, 0, kIntTemp));
    // A new period starts with the first value after the read.
    ASSERT_EQ(0, store->setV2iParameter(255, kIntTemp, 0, 0, KVariant(1000)));
    EXPECT_EQ(1000, readInt(*store, 0, kIntTemp));
}

TEST(V2iStore, MinimumHoldKeepsTheLowestValueOfThePeriod) {
    auto store = makeStore();
    for (int v : {80, 40, 60}) ASSERT_EQ(0, store->setV2iParameter(255, kBattery, 0, 0, KVariant(v)));
    EXPECT_EQ(40, readInt(*store, 0, kBattery));
    EXPECT_EQ(60, readInt(*store, 0, kBattery));
}

TEST(V2iStore, UnsupportedRowsAcceptWritesAndRefuseReads) {
    auto store = makeStore();
    EXPECT_EQ(0, store->setV2iParameter(255, kEnvTemp, 0, 0, KVariant(0)));
    KVariant v(77);
    EXPECT_EQ(kFail, store->getV2iParameter(255, kEnvTemp, 0, 0, v));
    EXPECT_EQ(77, v.toInt32());
    EXPECT_EQ(kFail, store->getV2iParameter(255, 161, 0, 0, v));
    EXPECT_EQ(kFail, store->setV2iParameter(255, 161, 0, 0, KVariant(1)));
}

TEST(V2iStore, IndicesOutsideTheShapeAndForeignFactorsChangeNothing) {
    auto store = makeStore();
    EXPECT_EQ(kFail, store->setV2iParameter(255, kDevFault, 0, 1, KVariant(2)));
    EXPECT_EQ(0, readInt(*store, 255, kDevFault));
    KVariant v;
    EXPECT_EQ(kFail, store->getV2iParameter(255, kDevFault, 0, 1, v));
    ASSERT_EQ(0, store->setV2iParameter(255, kDevFault, 0, 0, KVariant(2)));
    KVariant untouched(9);
    EXPECT_EQ(0, store->getV2iParameter(7, kDevFault, 0, 0, untouched));
    EXPECT_EQ(9, untouched.toInt32());
    EXPECT_EQ(kFail, store->setV2iParameter(7, kDevFault, 0, 0, KVariant(1)));
    EXPECT_EQ(kFail, store->setV2iParameter(255, kDevFault, 0, 0, KVariant(1.0f)));
    EXPECT_EQ(2, readInt(*store, 255, kDevFault));
}

TEST(V2iStore, WithoutCollectingAMonitoredValueStaysWithinItsLimits) {
    auto store = makeStore();
    ASSERT_EQ(0, store->setV2iParameter(255, kIntTemp, 0, 0, KVariant(12000)));
    EXPECT_EQ(10000, blockValue(store->getParameterDataBlock(0, kIntTemp)));
    EXPECT_EQ(10000, blockValue(store->getParameterDataBlock(1, kIntTemp)));
    // Statistics rows keep what they are given.
    ASSERT_EQ(0, store->setV2iParameter(255, kOnCount, 0, 0, KVariant(70000)));
    EXPECT_EQ(65535, readInt(*store, 255, kOnCount));
    ASSERT_EQ(0, store->setV2iParameter(255, kUpTimeFreqDist, 0, 2, KVariant(70000)));
    EXPECT_EQ(70000, readInt(*store, 255, kUpTimeFreqDist, 0, 2));
}

TEST(V2iStore, AveragesIntegrateTheValueOverUpTime) {
    auto store = makeStore(fixtureTable().data());
    ASSERT_EQ(0, store->setV2iParameter(255, kUpTimeLatest, 0, 0, KVariant(100u)));
    ASSERT_EQ(0, store->setV2iParameter(255, kEnvTemp, 0, 0, KVariant(5)));
    uint32_t since = 0;
    ASSERT_EQ(0, store->getSensorHistorySettingTime(since, kEnvTemp, 0, 0));
    EXPECT_EQ(100u, since);
    EXPECT_EQ(0, blockValue(store->getSensorHistoryDataBlock(kEnvTemp)));  // first sample: time only
    ASSERT_EQ(0, store->setV2iParameter(255, kUpTimeLatest, 0, 0, KVariant(160u)));
    ASSERT_EQ(0, store->setV2iParameter(255, kEnvTemp, 0, 0, KVariant(5)));
    EXPECT_EQ(300, blockValue(store->getSensorHistoryDataBlock(kEnvTemp)));
    ASSERT_EQ(0, store->setV2iParameter(255, kUpTimeLatest, 0, 0, KVariant(170u)));
    ASSERT_EQ(0, store->setV2iParameter(255, kEnvTemp, 0, 0, KVariant(-10)));
    EXPECT_EQ(200, blockValue(store->getSensorHistoryDataBlock(kEnvTemp)));

    struct Case {
        int sum, average;
    } cases[] = {{100, 3}, {29, 0}, {30, 1}, {-100, -4}, {-30, -1}};
    for (const Case& c : cases) {
        ASSERT_EQ(0, store->getSensorHistoryDataBlock(kEnvTemp)->set(0, 0, 0, KVariant(c.sum)));
        KVariant v;
        ASSERT_EQ(0, store->getV2iParameterSensorHistory(0, kEnvTemp, 0, 0, v));
        EXPECT_EQ(0, v.getType());
        EXPECT_EQ(c.average, v.toInt32()) << c.sum;
        EXPECT_FALSE(store->getSensorHistoryDataBlock(kEnvTemp)->isChanged(0, 0));
    }
    // After the read a new period starts from zero.
    ASSERT_EQ(0, store->setV2iParameter(255, kUpTimeLatest, 0, 0, KVariant(180u)));
    ASSERT_EQ(0, store->setV2iParameter(255, kEnvTemp, 0, 0, KVariant(2)));
    EXPECT_EQ(20, blockValue(store->getSensorHistoryDataBlock(kEnvTemp)));
}

TEST(V2iStore, DescribesEachSensorHistoryElement) {
    auto store = makeStore();
    ASSERT_EQ(2u, store->getSensorHistoryHeaderInfoNum());
    V2I::SensorHistoryHeaderInfo h{};
    ASSERT_EQ(0, store->getSensorHistoryInfo(h, 0));
    EXPECT_EQ((uint32_t)kIntTemp, h.addressIndex);
    EXPECT_EQ(20001u, h.id);
    EXPECT_STREQ("V2I:Mon/IntTemp", h.address);
    EXPECT_EQ(16u, h.addressLength);
    EXPECT_EQ(0u, h.index1);
    EXPECT_EQ(0u, h.index2);
    ASSERT_EQ(0, store->getSensorHistoryInfo(h, 1));
    EXPECT_EQ((uint32_t)kFreqOffset, h.addressIndex);
    EXPECT_STREQ("V2I.DANTE:Mon/FreqOffset", h.address);
    EXPECT_EQ(kFail, store->getSensorHistoryInfo(h, 2));
    uint32_t n = 0;
    ASSERT_EQ(0, store->getSensorHistoryHeaderIndex(n, kFreqOffset, 0, 0));
    EXPECT_EQ(1u, n);
    EXPECT_EQ(kFail, store->getSensorHistoryHeaderIndex(n, kIntTemp, 0, 1));
    EXPECT_EQ(kFail, store->getSensorHistoryHeaderIndex(n, kBattery, 0, 0));
}

TEST(V2iStore, SensorHistoryKeepsTheMaximumUntilRead) {
    auto store = makeStore();
    for (int v : {3000, 4500, 3900}) ASSERT_EQ(0, store->setV2iParameter(255, kIntTemp, 0, 0, KVariant(v)));
    KVariant v;
    ASSERT_EQ(0, store->getV2iParameterSensorHistory(0, kIntTemp, 0, 0, v));
    EXPECT_EQ(4500, v.toInt32());
    ASSERT_EQ(0, store->setV2iParameter(255, kIntTemp, 0, 0, KVariant(2000)));
    ASSERT_EQ(0, store->getV2iParameterSensorHistory(0, kIntTemp, 0, 0, v));
    EXPECT_EQ(2000, v.toInt32());
    EXPECT_EQ(kFail, store->getV2iParameterSensorHistory(0, kBattery, 0, 0, v));
}

TEST(V2iStore, EnumerationsReportedAsTextGiveTheirTextLengths) {
    auto store = makeStore();
    int minimum = 0, maximum = 0;
    KVariant def;
    ASSERT_EQ(0, store->getParameterValueRange(minimum, maximum, def, kWCMasterSync));
    EXPECT_EQ(6, minimum);   // "Unlock", "Locked"
    EXPECT_EQ(14, maximum);  // "Trying to lock"
    EXPECT_EQ(1, def.getType());
    EXPECT_EQ(6u, def.toUInt32());
    ASSERT_EQ(0, store->getParameterValueRange(minimum, maximum, def, kIntTemp));
    EXPECT_EQ(-3000, minimum);
    EXPECT_EQ(10000, maximum);
    EXPECT_EQ(2500, def.toInt32());
    EXPECT_EQ(kFail, store->getParameterValueRange(minimum, maximum, def, 161));

    KVariant out;
    ASSERT_EQ(0, store->convertToCommunicationData(out, kClockMute, KVariant(1u)));
    EXPECT_STREQ("Muted: Clock sync", out.toString());
    ASSERT_EQ(0, store->convertToCommunicationData(out, kIntTemp, KVariant(2345)));
    EXPECT_EQ(0, out.getType());
    EXPECT_EQ(2345, out.toInt32());
    EXPECT_EQ(kFail, store->convertToCommunicationData(out, kClockMute, KVariant(3u)));
    EXPECT_FALSE(out.isValid());
}

TEST(V2iStore, CachesTheInterfacesEachExpressionOffers) {
    auto store = makeStore();
    const V2iParameterInfo::ExpressionCache* e = store->getExpressionCache(kClockMute);
    ASSERT_NE(nullptr, e);
    EXPECT_EQ(nullptr, e->value);
    EXPECT_NE(nullptr, e->text);
    EXPECT_NE(nullptr, e->position);
    EXPECT_EQ(nullptr, e->textValue);
    EXPECT_NE(nullptr, store->getExpressionCache(kIntTemp)->textValue);
    EXPECT_EQ(nullptr, store->getParameterDataBlock(2, kIntTemp));
    EXPECT_EQ(store->getParameterDataBlock(0, kOnCount), store->getParameterDataBlock(1, kOnCount));
    EXPECT_EQ(2, V2iParameterInfo::getKVariantType(V2I::V2iParameterDataBlock::TYPE_STRING));
    EXPECT_EQ(5, V2iParameterInfo::getKVariantType(V2I::V2iParameterDataBlock::TYPE_NONE));
}
