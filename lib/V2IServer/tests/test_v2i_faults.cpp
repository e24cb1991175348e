// The fault status history: momentary counts, stateful transitions, taking
// the history, fault codes and a full table.
#include <gtest/gtest.h>

#include <vector>

#include "v2i_fixture.h"

using namespace v2itest;
using V2I::FaultStatus;

namespace {

std::vector<FaultStatus> usedRecords(V2I::V2iParameterInfo& store) {
    std::vector<FaultStatus> all;
    EXPECT_EQ(0, store.getFaultStatusHistoryData(all));
    EXPECT_EQ(128u, all.size());
    std::vector<FaultStatus> used;
    for (const FaultStatus& f : all)
        if (f.inUse) used.push_back(f);
    return used;
}

kerr_t reportFault(V2I::V2iParameterInfo& store, uint32_t index, unsigned value, uint32_t i1 = 0) {
    return store.addV2iFaultStatusHistory(255, index, i1, 0, KVariant(value), eventInfo("seen"));
}

}  // namespace

TEST(V2iFaultHistory, AMomentaryFaultIsCountedUpTo255) {
    struct Case {
        int reports;
        uint32_t count;
    } cases[] = {{1, 1}, {3, 3}, {300, 255}};
    for (const Case& c : cases) {
        auto store = makeStore(fixtureTable().data());
        for (int i = 0; i < c.reports; ++i) ASSERT_EQ(0, reportFault(*store, kInterruptFault, 2));
        const auto used = usedRecords(*store);
        ASSERT_EQ(1u, used.size()) << c.reports;
        EXPECT_EQ(c.count, used[0].count) << c.reports;
        EXPECT_EQ((uint32_t)FaultStatus::KIND_MOMENTARY, used[0].kind);
        EXPECT_EQ(0x80010101u, used[0].faultCode);
        EXPECT_EQ(2u, used[0].value);
        EXPECT_STREQ("seen", used[0].info.text);
        EXPECT_EQ(77u, used[0].info.time.relativeSeconds);
    }
}

TEST(V2iFaultHistory, AStatefulFaultRecordsWhereItAppearsAndClears) {
    auto store = makeStore();
    for (unsigned v : {0u, 2u, 2u, 0u}) ASSERT_EQ(0, reportFault(*store, kBatteryFault, v));
    const auto used = usedRecords(*store);
    ASSERT_EQ(2u, used.size());
    EXPECT_EQ((uint32_t)FaultStatus::KIND_APPEARED, used[0].kind);
    EXPECT_EQ(2u, used[0].value);
    EXPECT_EQ(2u, used[0].count);
    EXPECT_EQ(0x80030001u, used[0].faultCode);
    EXPECT_EQ((uint32_t)FaultStatus::KIND_CLEARED, used[1].kind);
    EXPECT_EQ(2u, used[1].value);
    EXPECT_EQ(1u, used[1].count);
}

TEST(V2iFaultHistory, AFirstReportOfNoFaultOnlyStartsTracking) {
    auto store = makeStore();
    ASSERT_EQ(0, reportFault(*store, kWCMasterSyncFault, 0));
    ASSERT_EQ(0, reportFault(*store, kWCMasterSyncFault, 0));
    EXPECT_TRUE(usedRecords(*store).empty());
    ASSERT_EQ(0, reportFault(*store, kWCMasterSyncFault, 5));  // clamped to 3
    const auto used = usedRecords(*store);
    ASSERT_EQ(1u, used.size());
    EXPECT_EQ(3u, used[0].value);
    EXPECT_EQ(0x80060000u, used[0].faultCode);
}

TEST(V2iFaultHistory, AFaultStillPresentAfterATakeIsRecordedAgain) {
    auto store = makeStore();
    ASSERT_EQ(0, reportFault(*store, kBatteryFault, 2));
    ASSERT_EQ(1u, usedRecords(*store).size());
    ASSERT_EQ(0, reportFault(*store, kBatteryFault, 2));
    ASSERT_EQ(0, reportFault(*store, kBatteryFault, 0));
    const auto used = usedRecords(*store);
    ASSERT_EQ(2u, used.size());
    EXPECT_EQ((uint32_t)FaultStatus::KIND_APPEARED, used[0].kind);
    EXPECT_EQ(2u, used[0].value);
    EXPECT_EQ(1u, used[0].count);
    EXPECT_EQ((uint32_t)FaultStatus::KIND_CLEARED, used[1].kind);
}

TEST(V2iFaultHistory, TakingTheHistoryLeavesFreeRecords) {
    auto store = makeStore();
    ASSERT_EQ(0, reportFault(*store, kBatteryFault, 1));
    std::vector<FaultStatus> taken(3);
    ASSERT_EQ(0, store->getFaultStatusHistoryData(taken));
    ASSERT_EQ(128u, taken.size());
    EXPECT_TRUE(taken[0].inUse);
    for (size_t i = 1; i < taken.size(); ++i) {
        EXPECT_FALSE(taken[i].inUse);
        EXPECT_EQ(0xFFFFFFFFu, taken[i].faultCode);
        EXPECT_EQ(1, taken[i].info.time.valid);
        EXPECT_EQ(0u, taken[i].kind);
    }
    EXPECT_TRUE(usedRecords(*store).empty());
}

TEST(V2iFaultHistory, ComposesFaultCodesFromTheFaultInformation) {
    auto store = makeStore();
    V2I::V2iFaultStatusHistoryInfoTable infos;
    struct Case {
        uint32_t index, i1;
        kerr_t result;
        uint32_t code;
    } cases[] = {
        {75, 0, 0, 0x80030001u},  {86, 0, 0, 0x80060000u}, {107, 0, 0, 0x84800001u}, {91, 0, 0, 0x81800001u},
        {91, 8, 0, 0x81800009u},  {91, 9, kFail, 0},       {95, 42, 0, 0x8009002Bu}, {111, 0, 0, 0x00000000u},
        {118, 0, 0, 0x00000700u},
    };
    for (const Case& c : cases) {
        uint32_t code = 0;
        EXPECT_EQ(c.result, store->calculateFaultType(code, infos.getFaultStatusInfo(c.index), c.i1, 0, KVariant(1u)))
            << c.index;
        if (c.result == 0) EXPECT_EQ(c.code, code) << c.index << " " << c.i1;
    }
    uint32_t code = 0;
    EXPECT_EQ(kFail, store->calculateFaultType(code, nullptr, 0, 0, KVariant(1u)));
    const V2I::FaultStatusInfo* sw = infos.getFaultStatusInfo(95);
    ASSERT_NE(nullptr, sw);
    EXPECT_EQ(9u, sw->group);
    EXPECT_EQ(43u, sw->limit);
}

TEST(V2iFaultHistory, RefusesEventsOutsideTheRowOrWithoutHistory) {
    auto store = makeStore();
    EXPECT_EQ(kFail, store->addV2iFaultStatusHistory(255, 99, 0, 2, KVariant(1u), eventInfo()));
    EXPECT_EQ(kFail, store->addV2iFaultStatusHistory(255, 75, 0, 0, KVariant(), eventInfo()));
    EXPECT_EQ(kFail, store->addV2iFaultStatusHistory(255, 161, 0, 0, KVariant(1u), eventInfo()));
    EXPECT_EQ(0, store->addV2iFaultStatusHistory(255, 65, 0, 0, KVariant(1u), eventInfo()));  // no history kept
    EXPECT_TRUE(usedRecords(*store).empty());
}

TEST(V2iFaultHistory, AFullHistoryRefusesNewEventsButStillCounts) {
    auto store = makeStore(fixtureTable().data());
    // Each change of the battery fault takes a record of its own.
    unsigned value = 1;
    int used = 0;
    while (used < 128) {
        ASSERT_EQ(0, reportFault(*store, kBatteryFault, value)) << used;
        value = value == 0 ? 1 : 0;
        ++used;
    }
    EXPECT_EQ(kFail, reportFault(*store, kInterruptFault, 1));
    EXPECT_EQ(kFail, reportFault(*store, kBatteryFault, value));
    const auto records = usedRecords(*store);
    EXPECT_EQ(128u, records.size());
    EXPECT_EQ(0, reportFault(*store, kInterruptFault, 1));
}
